#include "StrftimeFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace kestrova {
namespace {

struct TDateFormatRow {
    std::string_view Format;
    std::optional<std::string> Pattern;
    std::optional<std::string> Separator;
};

void PrintTo(const TDateFormatRow& row, std::ostream* out) {
    *out << row.Format;
}

class DateFormatTest : public testing::TestWithParam<TDateFormatRow> {};

TEST_P(DateFormatTest, ReadsAsPatternAndSeparator) {
    EXPECT_EQ(DatePatternOf(GetParam().Format), GetParam().Pattern);
    EXPECT_EQ(DateSeparatorOf(GetParam().Format), GetParam().Separator);
}

const TDateFormatRow DateFormats[] = {
    // The separator is the format's own text: "/" stands for it only where it is "/".
    {"%d.%m.%Y", "dd.mm.yyyy", "."},
    {"%m/%d/%Y", "mm/dd/yyyy", "/"},
    {"%d/%m-%Y", "dd/mm-yyyy", "/"},
    {"%Y-%m/%d", "yyyy-mm'/'dd", "-"},
    {"%d:%m", "dd':'mm", ":"},
    {"%Y%m%d", "yyyymmdd", ""},
    {"%Y年%m月%d日", "yyyy年mm月dd日", "年"},
    // Every conversion with letters:
    {"%A %a %B %b %h %y", "dddd ddd mmmm mmm mmm yy", " "},
    {"%e.%-m.%-d", "d.m.d", "."},
    {"%D", "mm/dd/yy", "/"},
    {"%F", "yyyy-mm-dd", "-"},
    // The format's own letters and quotes are quoted; so are the runs of one letter that touch.
    {"%a, %Y.eko %bren %da", "ddd, yyyy.'eko' mmm'ren' dd'a'", ", "},
    {"%A, %d ta %b, %Y", "dddd, dd 'ta' mmm, yyyy", ", "},
    {"%d z %m", "dd 'z' mm", " z "},
    {"%Y'%m\"%d", "yyyy\"'\"mm'\"'dd", "'"},
    {"%d%d", "dd''dd", ""},
    {"%%%d", "%dd", std::nullopt},
    {"%d%", "dd%", std::nullopt},
    // Flags: "-" leaves the padding out, "0" pads with zeros; the case flags change no digit.
    {"%-e.%m.%Y", "d.mm.yyyy", "."},
    {"%0e.%-m.%Y", "dd.m.yyyy", "."},
    {"%#d.%m.%^Y", "dd.mm.yyyy", "."},
    // The era's year and the locale's own digits are read as the plain forms, in their order:
    // Thai, Persian, Oriya, Burmese and Literary Chinese short dates.
    {"%d/%m/%Ey", "dd/mm/yyyy", "/"},
    {"%Ey.%m.%d", "yyyy.mm.dd", "."},
    {"%Oy/%Om/%Od", "yy/mm/dd", "/"},
    {"%Od-%Om-%Oy", "dd-mm-yy", "-"},
    {"%OC%Oy %b %Od %A", "yyyy mmm dd dddd", " "},
    {"%OC%Oy年%B%Od日", "yyyy年mmmmdd日", "年"},
    {"%C%y", "yyyy", std::nullopt},
    // A flag on the year of the century keeps the two apart: %C%-y writes 205 for 2005.
    {"%C%-y", std::nullopt, ""},
    {"%EC %EY %-Oe", "gg yyyy d", " "},
    // Conversions without pattern letters make the pattern unreadable.
    {"%j.%Y", std::nullopt, "."},
    {"%C.%y", std::nullopt, "."},
    {"%d.%m.%-y", std::nullopt, "."},
    {"%_d.%m.%Y", std::nullopt, "."},
    {"%2d.%m.%Y", std::nullopt, "."},
    {"%d.%m.%Y %H", std::nullopt, "."},
    {"%^a %d", std::nullopt, " "},
    {"%#b %d", std::nullopt, " "},
    {"%Ob %d", std::nullopt, " "},
    {"%Ed.%OY", std::nullopt, "."},
    // The own digits of the whole year are no form the year of the century has (%Oy).
    {"%d.%m.%OY", std::nullopt, "."},
    {"%-Ey.%m", std::nullopt, "."},
    // Padded by any flag, the era's year is no longer the year's form.
    {"%d/%m/%_Ey", std::nullopt, "/"},
    {"%d/%m/%0Ey", std::nullopt, "/"},
    {"%E-d.%m", std::nullopt, "."},
    {"%Ex", std::nullopt, std::nullopt},
    {"%^EC %EY", std::nullopt, " "},  // a case flag changes the era's name
    {"%#EC %EY", std::nullopt, " "},
    {"%4Ey.%m", std::nullopt, "."},
    {"%x", std::nullopt, std::nullopt},
    {"%r", std::nullopt, std::nullopt},
    // A modifier at the very end: nothing past it is read.
    {"%d.%m.%-", std::nullopt, "."},
    {"%d.%m.%E", std::nullopt, "."},
};

INSTANTIATE_TEST_SUITE_P(Formats, DateFormatTest, testing::ValuesIn(DateFormats));

struct TTimeFormatRow {
    std::string_view Format;
    std::string_view AmpmFormat;
    std::optional<std::string> Separator;
    std::optional<bool> TwentyFourHour;
    std::optional<bool> LeadingZero;
    std::optional<bool> MarkerBefore;
};

void PrintTo(const TTimeFormatRow& row, std::ostream* out) {
    *out << row.Format << " with %r " << row.AmpmFormat;
}

class TimeFormatTest : public testing::TestWithParam<TTimeFormatRow> {};

TEST_P(TimeFormatTest, ReadsAsSeparatorAndClock) {
    const TTimeFormatRow& row = GetParam();
    EXPECT_EQ(TimeSeparatorOf(row.Format, row.AmpmFormat), row.Separator);
    const auto hour = HourFormOf(row.Format, row.AmpmFormat);
    EXPECT_EQ(hour ? std::optional(hour->TwentyFourHour) : std::nullopt, row.TwentyFourHour);
    EXPECT_EQ(hour ? std::optional(hour->LeadingZero) : std::nullopt, row.LeadingZero);
    EXPECT_EQ(MarkerBeforeHour(row.Format, row.AmpmFormat), row.MarkerBefore);
}

const TTimeFormatRow TimeFormats[] = {
    {"%T", "", ":", true, true, std::nullopt},
    {"%R", "", ":", true, true, std::nullopt},
    {"%H.%M.%S", "", ".", true, true, std::nullopt},
    {"%k:%M:%S", "", ":", true, false, std::nullopt},
    {"%-H:%M", "", ":", true, false, std::nullopt},
    {"%0k:%M", "", ":", true, true, std::nullopt},
    {"%r", "%I:%M:%S %p", ":", false, true, false},
    {"%l:%M:%S %P", "", ":", false, false, false},
    {"%_I:%M %p", "", ":", false, false, false},
    {"%p%I時%M分%S秒", "", "時", false, true, true},
    {"%Z %I:%M:%S %p", "", ":", false, true, false},
    {"kl. %H.%M %z", "", ".", true, true, std::nullopt},
    {"%HH%M", "", "H", true, true, std::nullopt},
    {"%H", "", std::nullopt, true, true, std::nullopt},
    {"%M:%S %p", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"%r", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"%r", "%r", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    // The locale's own digits are read as Western ones; the last padding flag counts; a case
    // flag changes only the marker's case.
    {"%OH:%OM", "", ":", true, true, std::nullopt},
    {"%-0H:%M", "", ":", true, true, std::nullopt},
    {"%0-H:%M", "", ":", true, false, std::nullopt},
    {"%^p %OI:%M", "", ":", false, true, true},
    // No pattern letters write an hour with a field width or in an era form (E): no hour, and
    // no marker in an era form or of the locale's own digits.
    {"%EH:%M", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"%3H:%M", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"%El:%M %p", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"%Ep %I:%M", "", ":", false, true, std::nullopt},
    {"%Op %I:%M", "", ":", false, true, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Formats, TimeFormatTest, testing::ValuesIn(TimeFormats));

}  // namespace
}  // namespace kestrova
