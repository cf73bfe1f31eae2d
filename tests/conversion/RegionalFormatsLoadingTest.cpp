/*
 * These tests load TRegionalFormats from a fake locale that knows only the items it is given. An
 * item that is missing or too long leaves its default in place, and what an empty item does
 * depends on its kind. Time patterns are not read but composed from three clock settings, and date
 * patterns are rewritten according to calendar and language.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DateTimeText.h"
#include "FakeSources.h"
#include "RowName.h"

namespace kestrova {
namespace {

using Items = std::map<LocaleItem, std::string>;

TEST(LoadRegionalFormatsTest, NothingReadableGivesEveryDefault) {
    const TRegionalFormats formats = LoadRegionalFormats(TFakeLocaleInfo{});
    EXPECT_EQ(formats, TRegionalFormats{});
    // The time patterns are composed even when no setting can be read, so the result must still
    // equal the defaults.
    EXPECT_EQ(formats.TimePatternShort, "h:mm AMPM");
    EXPECT_EQ(formats.TimePatternLong, "h:mm:ss AMPM");
}

TEST(LoadRegionalFormatsTest, ReadsTextItemsAsTheyStand) {
    const TRegionalFormats formats = LoadRegionalFormats(TFakeLocaleInfo{{
        {LocaleItem::DateSeparator, "."},
        {LocaleItem::TimeSeparator, "h"},
        {LocaleItem::ShortDatePattern, "dd/MM/yyyy"},
        {LocaleItem::LongDatePattern, "dddd d MMMM yyyy"},
        {LocaleItem::MorningMarker, ""},
        {LocaleItem::AfternoonMarker, "nachm."},
    }});
    EXPECT_EQ(formats.DateSep, '.');
    EXPECT_EQ(formats.TimeSep, 'h');
    EXPECT_EQ(formats.DatePatternShort, "dd/MM/yyyy");
    EXPECT_EQ(formats.DatePatternLong, "dddd d MMMM yyyy");
    // An empty marker is a valid setting and replaces the default, unlike an empty month name,
    // which does not.
    EXPECT_EQ(formats.AmText, "");
    EXPECT_EQ(formats.PmText, "nachm.");
}

TEST(LoadRegionalFormatsTest, SeparatorsAreOneByteOrEmpty) {
    struct Row {
        std::optional<std::string> Item;
        char Separator;
    };
    // A text of one byte is taken and an empty one means no separator. Two characters, or one
    // character of three bytes, do not fit a char and give the default.
    for (const Row& row : {Row{"-", '-'}, Row{"", '\0'}, Row{"--", '/'}, Row{"\xE3\x83\xBB", '/'},
                           Row{std::nullopt, '/'}}) {
        Items items;
        // A row without an item leaves both entries out of the map, which the fake reports as
        // unreadable.
        if (row.Item) {
            items[LocaleItem::DateSeparator] = *row.Item;
            items[LocaleItem::TimeSeparator] = *row.Item;
        }
        const TRegionalFormats formats = LoadRegionalFormats(TFakeLocaleInfo{items});
        EXPECT_EQ(formats.DateSep, row.Separator) << row.Item.value_or("(unreadable)");
        // In the rows a slash stands for the default, and the default of the time separator is a
        // colon.
        EXPECT_EQ(formats.TimeSep, row.Separator == '/' ? ':' : row.Separator);
    }
}

TEST(LoadRegionalFormatsTest, ReadsNamesSundayFirstAndKeepsDefaultsForEmptyOnes) {
    Items items;
    const char* const days[] = {"lundi",    "mardi",  "mercredi", "jeudi",
                                "vendredi", "samedi", "dimanche"};
    // The locale counts days from Monday and the formats from Sunday, so item 6, "dimanche", must
    // arrive at index 0 and item 0, "lundi", at index 1.
    for (std::uint32_t day = 0; day < 7; ++day) {
        items[DayNameItem(day)] = days[day];
        // Takes the first three bytes of the name, so "mercredi" becomes "mer.".
        items[DayAbbreviationItem(day)] = std::string(days[day], 3) + ".";
    }
    items[MonthNameItem(0)] = "janvier";
    // An empty name would leave a gap in rendered dates, so "December" is expected to stay.
    items[MonthNameItem(11)] = "";
    items[MonthAbbreviationItem(1)] = "f\xC3\xA9vr.";
    const TRegionalFormats formats = LoadRegionalFormats(TFakeLocaleInfo{items});

    EXPECT_EQ(formats.DayNames[0], "dimanche");
    EXPECT_EQ(formats.DayNames[1], "lundi");
    EXPECT_EQ(formats.DayNames[6], "samedi");
    EXPECT_EQ(formats.DayAbbrevs[0], "dim.");
    EXPECT_EQ(formats.DayAbbrevs[3], "mer.");
    EXPECT_EQ(formats.MonthNames[0], "janvier");
    // This month was never given, so it shows that defaults are kept name by name and not for the
    // list as a whole.
    EXPECT_EQ(formats.MonthNames[1], "February");
    EXPECT_EQ(formats.MonthNames[11], "December");
    EXPECT_EQ(formats.MonthAbbrevs[1], "f\xC3\xA9vr.");
}

TEST(LoadRegionalFormatsTest, ItemsLongerThan255BytesCannotBeRead) {
    // The two texts lie on either side of the limit: MaxItemBytes is still read, one byte more is
    // not.
    const std::string longest(MaxItemBytes, 'd');
    const std::string tooLong(MaxItemBytes + 1, 'd');
    EXPECT_EQ(LoadRegionalFormats(TFakeLocaleInfo{{{LocaleItem::ShortDatePattern, longest}}})
                  .DatePatternShort,
              longest);
    EXPECT_EQ(LoadRegionalFormats(TFakeLocaleInfo{{{LocaleItem::ShortDatePattern, tooLong}}})
                  .DatePatternShort,
              "m/d/yy");
    // A name that is too long is replaced by its default, not shortened.
    EXPECT_EQ(LoadRegionalFormats(TFakeLocaleInfo{{{MonthNameItem(0), tooLong}}}).MonthNames[0],
              "January");
}

struct ClockRow {
    const char* Name;
    // An empty optional makes the setting unreadable, which is different from a setting with an
    // empty text.
    std::optional<std::string> LeadingZero, Clock, MarkerFirst;
    std::string_view ShortPattern, LongPattern;
};

class TimePatternCompositionTest : public testing::TestWithParam<ClockRow> {};

TEST_P(TimePatternCompositionTest, ComposesFromTheClockSettings) {
    const ClockRow& row = GetParam();
    Items items;
    if (row.LeadingZero)
        items[LocaleItem::HourLeadingZero] = *row.LeadingZero;
    if (row.Clock)
        items[LocaleItem::TwentyFourHourClock] = *row.Clock;
    if (row.MarkerFirst)
        items[LocaleItem::MarkerBeforeTime] = *row.MarkerFirst;
    const TRegionalFormats formats = LoadRegionalFormats(TFakeLocaleInfo{items});
    EXPECT_EQ(formats.TimePatternShort, row.ShortPattern);
    EXPECT_EQ(formats.TimePatternLong, row.LongPattern);
}

// Settings are read as numbers, and anything but zero means yes. A text that is no number, such as
// "24h", counts as zero and so gives a 12-hour clock. The marker position matters only on that
// clock, since a 24-hour pattern has no marker.
INSTANTIATE_TEST_SUITE_P(
    Settings, TimePatternCompositionTest,
    testing::ValuesIn(std::vector<ClockRow>{
        {"TwelveHour", "0", "0", "0", "h:mm AMPM", "h:mm:ss AMPM"},
        {"TwentyFourHourPadded", "1", "1", "0", "hh:mm", "hh:mm:ss"},
        {"TwentyFourHourHasNoMarker", "0", "1", "1", "h:mm", "h:mm:ss"},
        {"TwelveHourPaddedMarkerFirst", "1", "0", "1", "AMPM hh:mm", "AMPM hh:mm:ss"},
        {"OtherNumbersCountAsOne", "2", "0", "-1", "AMPM hh:mm", "AMPM hh:mm:ss"},
        // Any non-zero number counts: a 24-hour clock, leading zeros.
        {"MinusOneAndTwoCountAsOne", "-1", "2", "1", "hh:mm", "hh:mm:ss"},
        {"MinusOneClockIsTwentyFourHour", "0", "-1", "0", "h:mm", "h:mm:ss"},
        {"TextsThatAreNoNumbersCountAsZero", "x", "24h", std::nullopt, "h:mm AMPM", "h:mm:ss AMPM"},
        {"LeadingBlankAndHexNumbers", " 1", "$0", "0x1", "AMPM hh:mm", "AMPM hh:mm:ss"},
    }),
    RowName<ClockRow>);

struct EraRow {
    const char* Name;
    std::string Calendar;
    // Qualified because the member has the same name as its type, which would otherwise change
    // meaning inside the struct.
    kestrova::Language Language;
    std::string_view Pattern;
    std::string_view Rewritten;
};

class EraRewriteTest : public testing::TestWithParam<EraRow> {};

TEST_P(EraRewriteTest, RewritesBothDatePatterns) {
    const EraRow& row = GetParam();
    // Both date patterns get the same text, so a rewrite applied to only one of them fails the
    // test.
    const TFakeLocaleInfo source{{{LocaleItem::CalendarType, row.Calendar},
                                  {LocaleItem::ShortDatePattern, std::string(row.Pattern)},
                                  {LocaleItem::LongDatePattern, std::string(row.Pattern)}},
                                 row.Language};
    const TRegionalFormats formats = LoadRegionalFormats(source);
    EXPECT_EQ(formats.DatePatternShort, row.Rewritten);
    EXPECT_EQ(formats.DatePatternLong, row.Rewritten);
}

// Calendars 3, 4 and 5 turn each year letter into e and the pair gg into ggg, while a single g
// stays. Under the others, Japanese, Chinese and Korean drop each g, even inside quotes, so
// "Ggyyyy'g'" becomes "yyyy''"; other languages keep the pattern as it is.
INSTANTIATE_TEST_SUITE_P(
    Calendars, EraRewriteTest,
    testing::ValuesIn(std::vector<EraRow>{
        {"EraCalendarJapanese", "3", Language::Japanese, "gg yyyy/MM/dd", "ggg eeee/MM/dd"},
        {"EraCalendarCapitalLetters", "4", Language::Other, "Gg yy-M-d", "ggg ee-M-d"},
        {"EraCalendarEveryYearLetter", "5", Language::Korean, "y Y g", "e e g"},
        {"EraCalendarLongYearRun", "3", Language::Other, "YYYYY", "eeeee"},
        {"GregorianJapaneseLosesG", "1", Language::Japanese, "gg yyyy/MM/dd", " yyyy/MM/dd"},
        {"GregorianChineseLosesEveryG", "2", Language::Chinese, "Ggyyyy'g'", "yyyy''"},
        {"GregorianKoreanWithoutG", "1", Language::Korean, "yyyy", "yyyy"},
        {"GregorianKoreanLosesG", "1", Language::Korean, "gg yyyy-MM-dd", " yyyy-MM-dd"},
        {"GregorianOtherKeepsG", "1", Language::Other, "gg yyyy", "gg yyyy"},
        {"UnreadableCalendarIsGregorian", "x", Language::Other, "gg yy", "gg yy"},
    }),
    RowName<EraRow>);

}  // namespace
}  // namespace kestrova
