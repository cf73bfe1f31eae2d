#include "StrftimeFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "RowName.h"

namespace kestrova {
namespace {

struct TDateFormatRow {
    const char* Name;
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
    {"DayMonthYearDots", "%d.%m.%Y", "dd.mm.yyyy", "."},
    {"MonthDayYearSlashes", "%m/%d/%Y", "mm/dd/yyyy", "/"},
    {"SlashThenDash", "%d/%m-%Y", "dd/mm-yyyy", "/"},
    {"DashThenSlash", "%Y-%m/%d", "yyyy-mm'/'dd", "-"},
    {"ColonSeparator", "%d:%m", "dd':'mm", ":"},
    {"NoSeparator", "%Y%m%d", "yyyymmdd", ""},
    {"JapaneseLetters", "%Y年%m月%d日", "yyyy年mm月dd日", "年"},
    // Every conversion with letters:
    {"EveryNameConversion", "%A %a %B %b %h %y", "dddd ddd mmmm mmm mmm yy", " "},
    {"UnpaddedConversions", "%e.%-m.%-d", "d.m.d", "."},
    {"UsDateConversion", "%D", "mm/dd/yy", "/"},
    {"IsoDateConversion", "%F", "yyyy-mm-dd", "-"},
    // The format's own letters and quotes are quoted; so are the runs of one letter that touch.
    {"BasqueLetters", "%a, %Y.eko %bren %da", "ddd, yyyy.'eko' mmm'ren' dd'a'", ", "},
    {"MalteseLetters", "%A, %d ta %b, %Y", "dddd, dd 'ta' mmm, yyyy", ", "},
    {"LetterSeparator", "%d z %m", "dd 'z' mm", " z "},
    {"QuoteSeparators", "%Y'%m\"%d", "yyyy\"'\"mm'\"'dd", "'"},
    {"TouchingRuns", "%d%d", "dd''dd", ""},
    {"PercentSign", "%%%d", "%dd", std::nullopt},
    {"TrailingPercent", "%d%", "dd%", std::nullopt},
    // Flags: "-" leaves the padding out, "0" pads with zeros; the case flags change no digit.
    {"FlagMinus", "%-e.%m.%Y", "d.mm.yyyy", "."},
    {"FlagZero", "%0e.%-m.%Y", "dd.m.yyyy", "."},
    {"CaseFlags", "%#d.%m.%^Y", "dd.mm.yyyy", "."},
    // The era's year and the locale's own digits are read as the plain forms, in their order:
    // Thai, Persian, Oriya, Burmese and Literary Chinese short dates.
    {"ThaiEraYear", "%d/%m/%Ey", "dd/mm/yyyy", "/"},
    {"EraYearFirst", "%Ey.%m.%d", "yyyy.mm.dd", "."},
    {"PersianOwnDigits", "%Oy/%Om/%Od", "yy/mm/dd", "/"},
    {"OriyaOwnDigits", "%Od-%Om-%Oy", "dd-mm-yy", "-"},
    {"BurmeseOwnDigits", "%OC%Oy %b %Od %A", "yyyy mmm dd dddd", " "},
    {"LiteraryChineseOwnDigits", "%OC%Oy年%B%Od日", "yyyy年mmmmdd日", "年"},
    {"CenturyAndYear", "%C%y", "yyyy", std::nullopt},
    // A flag on the year of the century keeps the two apart: %C%-y writes 205 for 2005.
    {"CenturyAndUnpaddedYear", "%C%-y", std::nullopt, ""},
    {"EraNameAndYear", "%EC %EY %-Oe", "gg yyyy d", " "},
    // Conversions without pattern letters make the pattern unreadable.
    {"DayOfTheYear", "%j.%Y", std::nullopt, "."},
    {"CenturyApart", "%C.%y", std::nullopt, "."},
    {"UnpaddedYearOfTheCentury", "%d.%m.%-y", std::nullopt, "."},
    {"BlankPaddedDay", "%_d.%m.%Y", std::nullopt, "."},
    {"FieldWidth", "%2d.%m.%Y", std::nullopt, "."},
    {"HourInTheDate", "%d.%m.%Y %H", std::nullopt, "."},
    {"UppercaseDayName", "%^a %d", std::nullopt, " "},
    {"SwappedCaseMonthName", "%#b %d", std::nullopt, " "},
    {"AlternativeMonthName", "%Ob %d", std::nullopt, " "},
    {"EraDay", "%Ed.%OY", std::nullopt, "."},
    // The own digits of the whole year are no form the year of the century has (%Oy).
    {"OwnDigitsOfTheWholeYear", "%d.%m.%OY", std::nullopt, "."},
    {"UnpaddedEraYear", "%-Ey.%m", std::nullopt, "."},
    // Padded by any flag, the era's year is no longer the year's form.
    {"BlankPaddedEraYear", "%d/%m/%_Ey", std::nullopt, "/"},
    {"ZeroPaddedEraYear", "%d/%m/%0Ey", std::nullopt, "/"},
    {"FlagAfterTheModifier", "%E-d.%m", std::nullopt, "."},
    {"EraDate", "%Ex", std::nullopt, std::nullopt},
    {"UppercaseEraName", "%^EC %EY", std::nullopt, " "},  // a case flag changes the era's name
    {"SwappedCaseEraName", "%#EC %EY", std::nullopt, " "},
    {"FieldWidthOfTheEraYear", "%4Ey.%m", std::nullopt, "."},
    {"DateConversion", "%x", std::nullopt, std::nullopt},
    {"TimeConversion", "%r", std::nullopt, std::nullopt},
    // A modifier at the very end: nothing past it is read.
    {"FlagAtTheEnd", "%d.%m.%-", std::nullopt, "."},
    {"ModifierAtTheEnd", "%d.%m.%E", std::nullopt, "."},
};

INSTANTIATE_TEST_SUITE_P(Formats, DateFormatTest, testing::ValuesIn(DateFormats),
                         RowName<TDateFormatRow>);

struct TTimeFormatRow {
    const char* Name;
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
    {"TConversion", "%T", "", ":", true, true, std::nullopt},
    {"RConversion", "%R", "", ":", true, true, std::nullopt},
    {"DotsOnTheTwentyFourHourClock", "%H.%M.%S", "", ".", true, true, std::nullopt},
    {"BlankPaddedHour", "%k:%M:%S", "", ":", true, false, std::nullopt},
    {"UnpaddedHour", "%-H:%M", "", ":", true, false, std::nullopt},
    {"ZeroFlagOnTheBlankPaddedHour", "%0k:%M", "", ":", true, true, std::nullopt},
    {"RWithItsFormat", "%r", "%I:%M:%S %p", ":", false, true, false},
    {"LowercaseMarker", "%l:%M:%S %P", "", ":", false, false, false},
    {"BlankPaddedTwelveHour", "%_I:%M %p", "", ":", false, false, false},
    {"JapaneseMarkerFirst", "%p%I時%M分%S秒", "", "時", false, true, true},
    {"ZoneFirst", "%Z %I:%M:%S %p", "", ":", false, true, false},
    {"DanishLetters", "kl. %H.%M %z", "", ".", true, true, std::nullopt},
    {"LetterSeparator", "%HH%M", "", "H", true, true, std::nullopt},
    {"HourAlone", "%H", "", std::nullopt, true, true, std::nullopt},
    {"NoHour", "%M:%S %p", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"RWithoutItsFormat", "%r", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"RAsItsOwnFormat", "%r", "%r", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    // The locale's own digits are read as Western ones; the last padding flag counts; a case
    // flag changes only the marker's case.
    {"OwnDigits", "%OH:%OM", "", ":", true, true, std::nullopt},
    {"LastFlagZero", "%-0H:%M", "", ":", true, true, std::nullopt},
    {"LastFlagMinus", "%0-H:%M", "", ":", true, false, std::nullopt},
    {"UppercaseMarkerFirst", "%^p %OI:%M", "", ":", false, true, true},
    // No pattern letters write an hour with a field width or in an era form (E): no hour, and
    // no marker in an era form or of the locale's own digits.
    {"EraHour", "%EH:%M", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"FieldWidth", "%3H:%M", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"EraTwelveHour", "%El:%M %p", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"EraMarker", "%Ep %I:%M", "", ":", false, true, std::nullopt},
    {"OwnDigitsMarker", "%Op %I:%M", "", ":", false, true, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Formats, TimeFormatTest, testing::ValuesIn(TimeFormats),
                         RowName<TTimeFormatRow>);

}  // namespace
}  // namespace kestrova
