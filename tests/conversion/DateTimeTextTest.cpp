/*
 * These tests render serials as text, either from a caller's pattern with RenderPattern or as
 * short date plus long time with SerialToText. Both take their separators, names and regional
 * patterns from TRegionalFormats, and both stop at 256 bytes. A pattern may refer to a regional
 * pattern, but references are followed only two levels deep, so one that names itself still ends.
 * SerialToText also accepts TPreparedFormats, and the last tests hold that route to the same
 * output as the plain formats.
 */
#include "DateTimeText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "RowName.h"

namespace kestrova {
namespace {

// 2000-02-29 13:05:09.007, a Tuesday.
const TDateSerial LeapDayAfternoon = 36585.0 + 47'109'007.0 / MillisecondsPerDay;

// Counts from midnight of 1970-01-01 and may run past the day: 86400 gives the next midnight.
constexpr TDateSerial AtSecond(int second) {
    return UnixEpochSerial + second / 86400.0;
}

// The serial of a moment of the proleptic Gregorian calendar, years 1 to 9999.
TDateSerial SerialAt(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                     int second = 0, int millisecond = 0) {
    using namespace std::chrono;
    // The calendar comes from the standard library, so the expected dates do not depend on the
    // code under test.
    const sys_days date =
        year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    // Serial 0 is 1899-12-30, so the distance in days is the whole part of the serial; 1970-01-01
    // gives 25569.
    const auto dayNumber = (date - sys_days{1899y / December / 30}).count();
    // A full day is 86,400,000 milliseconds, which fits a 32-bit int.
    const int milliseconds = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
    // Dividing as double keeps the time of day, which an integer division would cut to zero.
    return static_cast<double>(dayNumber) + milliseconds / static_cast<double>(MillisecondsPerDay);
}

struct PatternRow {
    const char* Name;
    std::string_view Pattern;
    std::string_view Text;
};

class RenderPatternTest : public testing::TestWithParam<PatternRow> {};

// Each pattern renders the same moment, chosen so that day, month, hour, minute and millisecond
// all differ and a mixed-up token shows in the text.
TEST_P(RenderPatternTest, RendersWithTheDefaultFormats) {
    EXPECT_EQ(RenderPattern(GetParam().Pattern, LeapDayAfternoon, TRegionalFormats{}),
              GetParam().Text)
        << GetParam().Pattern;
}

// The length of a run of one letter selects the form: d is the number, ddd the short name, ddddd
// the short date pattern. Runs longer than the longest form act like that form, as mmmmmm does. A
// change of case ends a run, so "dD" is two day numbers, "2929", where "dd" would give one.
INSTANTIATE_TEST_SUITE_P(Dates, RenderPatternTest,
                         testing::ValuesIn(std::vector<PatternRow>{
                             {"OneLetterEach", "d/m/y", "29/2/00"},
                             {"PaddedWithTheWholeYear", "dd.mm.yyyy", "29.02.2000"},
                             {"CapitalLetters", "D-M-YYYY", "29-2-2000"},
                             {"DayNames", "ddd dddd", "Tue Tuesday"},
                             {"MonthNames", "mmm mmmm mmmmmm", "Feb February February"},
                             {"YearRuns", "y yy yyy yyyyy", "00 00 2000 2000"},
                             {"ShortDatePattern", "ddddd", "2/29/00"},
                             {"LongDatePattern", "dddddd ddddddd",
                              "February 29, 2000 February 29, 2000"},
                             {"DayNamesByA", "aaa aaaa AAAA", "Tue Tuesday Tuesday"},
                             {"DayInMixedCase", "dD", "2929"},
                             {"JapaneseText",
                              "yyyy\xE5\xB9\xB4m\xE6\x9C\x88"
                              "d\xE6\x97\xA5",
                              "2000\xE5\xB9\xB4"
                              "2\xE6\x9C\x88"
                              "29\xE6\x97\xA5"},
                         }),
                         RowName<PatternRow>);

// The z run pads to its own length up to three digits, so 7 milliseconds show as 7, 07 and 007,
// and zzzz adds nothing more. The t, tt and c tokens bring in regional patterns, whose AM/PM
// marker puts the hour on the 12-hour clock.
INSTANTIATE_TEST_SUITE_P(Times, RenderPatternTest,
                         testing::ValuesIn(std::vector<PatternRow>{
                             {"OneLetterEach", "h:n:s.z", "13:5:9.7"},
                             {"PaddedWithMilliseconds", "hh:nn:ss.zzz zz zzzz",
                              "13:05:09.007 07 007"},
                             {"ShortTimePattern", "t", "1:05 pm"},
                             {"LongTimePattern", "tt TTT", "1:05:09 pm 1:05:09 pm"},
                             {"DateAndTimePattern", "c", "2/29/00 1:05:09 pm"},
                         }),
                         RowName<PatternRow>);

// An m run reads as the minute when the closest letter before it, outside quotes, is an h.
INSTANTIATE_TEST_SUITE_P(MinuteAfterHour, RenderPatternTest,
                         testing::ValuesIn(std::vector<PatternRow>{
                             {"AfterHour", "hh:mm", "13:05"},
                             {"CapitalsAfterHour", "H:M", "13:5"},
                             {"FourLettersAfterHour", "h:mmmm", "13:05"},
                             {"QuotedTextBetween", "hh 'x' mm", "13 x 05"},
                             {"LetterBetween", "hh x mm", "13 x 02"},
                             {"MarkerBetween", "hh AMPM mm", "01 pm 02"},
                             {"ShortMarkerBetween", "hh A/P mm", "01 P 02"},
                             {"MinuteBetween", "hh:nn mm", "13:05 02"},
                             {"AccentedLetterBetween", "h\xC3\xA9mm",
                              "13\xC3\xA9"
                              "02"},
                             {"BeforeHour", "mm hh", "02 13"},
                         }),
                         RowName<PatternRow>);

// The hour goes on the 12-hour clock when an AM/PM token follows before any further h, or has
// been rendered earlier in the pattern.
INSTANTIATE_TEST_SUITE_P(TwelveHourClock, RenderPatternTest,
                         testing::ValuesIn(std::vector<PatternRow>{
                             {"Ampm", "h AMPM", "1 pm"},
                             {"LowerAmpm", "h ampm", "1 pm"},
                             {"AmSlashPm", "h AM/PM", "1 PM"},
                             {"LowerAmSlashPm", "h am/pm", "1 pm"},
                             {"MixedAmSlashPm", "h Am/pM", "1 pM"},
                             {"ASlashP", "h A/P", "1 P"},
                             {"LowerASlashP", "h a/p", "1 p"},
                             {"OnlyTheLastHour", "h h a/p", "13 1 p"},
                             {"AmSlashPmFirst", "AM/PM h", "PM 1"},
                             {"AmpmFirst", "AMPM h", "pm 1"},
                             {"ASlashPFirst", "A/P h", "P 1"},
                             {"AmpmFirstPadded", "AMPM hh:mm:ss", "pm 01:05:09"},
                             {"QuotedTextBetween", "h 'x' AMPM", "1 x pm"},
                             {"DoubleQuotedTextBetween", "h \"xy\" a/p", "1 xy p"},
                             {"QuotedMarkerIsText", "h 'a/p'", "13 a/p"},
                             {"DayNameIsNoMarker", "h aaa", "13 Tue"},
                             {"OtherLettersBetween", "h ab AMPM", "13 ab pm"},
                             {"MinuteBetween", "hh nn AMPM", "01 05 pm"},
                         }),
                         RowName<PatternRow>);

// Either quote character starts literal text that runs to the next one of its kind, or to the end
// of the pattern if there is none; the other kind inside is plain text. Thus 'it''s' is two
// pieces, "it" and "s". Letters that form no token are copied, while g without an era leaves
// nothing and e shows the year.
INSTANTIATE_TEST_SUITE_P(Literals, RenderPatternTest,
                         testing::ValuesIn(std::vector<PatternRow>{
                             {"QuotedLetters", "'d' \"m\" y", "d m 00"},
                             {"TwoQuotedPieces", "'it''s'", "its"},
                             {"UnclosedQuote", "'unclosed d", "unclosed d"},
                             {"UnclosedDoubleQuote", "\"unclosed 'd", "unclosed 'd"},
                             {"PunctuationAndOtherLetters", "ab, q. 1-2_", "ab, q. 1-2_"},
                             {"EraLettersWithoutAnEra", "e ee g gg|", "2000 2000  |"},
                             {"Empty", "", ""},
                         }),
                         RowName<PatternRow>);

// Unlike PatternRow, each row brings its own serial, since here the size of the numbers matters.
struct MomentRow {
    const char* Name;
    TDateSerial Serial;
    std::string_view Pattern;
    std::string_view Text;
};

class NumberDigitsTest : public testing::TestWithParam<MomentRow> {};

// Padding is a minimum width and does not cut: 100 milliseconds stay "100" under z, zz and zzz.
// Year tokens differ: yy keeps the last two digits, so year 100 shows "00", while yyyy pads it to
// "0100" and e shows "100".
TEST_P(NumberDigitsTest, RendersEveryDigit) {
    EXPECT_EQ(RenderPattern(GetParam().Pattern, GetParam().Serial, TRegionalFormats{}),
              GetParam().Text)
        << GetParam().Pattern;
}

// Every number a pattern shows, at the values where its count of digits changes, with the
// one- and two-letter tokens.
INSTANTIATE_TEST_SUITE_P(
    DigitCounts, NumberDigitsTest,
    testing::ValuesIn(std::vector<MomentRow>{
        {"OneDigitEach", SerialAt(2009, 9, 9, 9, 9, 9, 9), "d dd m mm y yy h hh n nn s ss z zz zzz",
         "9 09 9 09 09 09 9 09 9 09 9 09 9 09 009"},
        {"TwoDigitsEach", SerialAt(1970, 10, 10, 10, 10, 10, 10),
         "d dd m mm y yy h hh n nn s ss z zz zzz", "10 10 10 10 70 70 10 10 10 10 10 10 10 10 010"},
        {"TwelveHourClockOneDigit", SerialAt(2009, 9, 9, 21), "h AMPM hh", "9 pm 09"},
        {"TwelveHourClockTwoDigits", SerialAt(1970, 10, 10, 22), "h AMPM hh", "10 pm 10"},
        {"Milliseconds99", SerialAt(1970, 1, 1, 0, 0, 0, 99), "z zz zzz", "99 99 099"},
        {"Milliseconds100", SerialAt(1970, 1, 1, 0, 0, 0, 100), "z zz zzz", "100 100 100"},
        {"Milliseconds999", SerialAt(1970, 1, 1, 0, 0, 0, 999), "z zz zzz", "999 999 999"},
        {"Year9", SerialAt(9, 1, 1), "yy yyyy e ee", "09 0009 9 09"},
        {"Year10", SerialAt(10, 1, 1), "yy yyyy e ee", "10 0010 10 10"},
        {"Year99", SerialAt(99, 1, 1), "yy yyyy e ee", "99 0099 99 99"},
        {"Year100", SerialAt(100, 1, 1), "yy yyyy e ee", "00 0100 100 100"},
        {"Year999", SerialAt(999, 1, 1), "yy yyyy e ee", "99 0999 999 999"},
        {"Year1000", SerialAt(1000, 1, 1), "yy yyyy e ee", "00 1000 1000 1000"},
        {"Year1012", SerialAt(1012, 1, 1), "yy yyyy e ee", "12 1012 1012 1012"},
        {"Year9999", SerialAt(9999, 1, 1), "yy yyyy e ee", "99 9999 9999 9999"},
    }),
    RowName<MomentRow>);

TEST(SerialToTextTest, RendersTensWithTwoDigits) {
    // The default date and time patterns show six numbers, and here each has two digits except the
    // year, which is cut to 70.
    EXPECT_EQ(SerialToText(SerialAt(1970, 10, 10, 10, 10, 10), TRegionalFormats{}),
              "10/10/70 10:10:10 am");
}

struct ClockRow {
    const char* Name;
    // Seconds after midnight of 1970-01-01; the last row passes the end of that day.
    int Second;
    std::string_view Text;
};

class SerialToTextTest : public testing::TestWithParam<ClockRow> {};

TEST_P(SerialToTextTest, RendersShortDateAndLongTimeWithTheDefaults) {
    EXPECT_EQ(SerialToText(AtSecond(GetParam().Second), TRegionalFormats{}), GetParam().Text);
}

// Exactly at midnight the time is left out, and one second later it appears as 12:00:01 am. Hours
// 0 and 12 both show as 12, so only the marker tells them apart.
INSTANTIATE_TEST_SUITE_P(Clock, SerialToTextTest,
                         testing::ValuesIn(std::vector<ClockRow>{
                             {"Midnight", 0, "1/1/70"},
                             {"OneSecondPast", 1, "1/1/70 12:00:01 am"},
                             {"LastSecondOfTheMorning", 11 * 3600 + 59 * 60 + 59,
                              "1/1/70 11:59:59 am"},
                             {"Noon", 12 * 3600, "1/1/70 12:00:00 pm"},
                             {"OnePm", 13 * 3600, "1/1/70 1:00:00 pm"},
                             {"LastSecondOfTheDay", 86399, "1/1/70 11:59:59 pm"},
                             {"NextMidnight", 86400, "1/2/70"},
                         }),
                         RowName<ClockRow>);

TEST(SerialToTextTest, LeavesOutTheTimeBelowOneSecondAfterMidnight) {
    // This moment decodes to 0:00:00 with 999 milliseconds, which the long time cannot show, so it
    // counts as midnight.
    EXPECT_EQ(SerialToText(UnixEpochSerial + 0.999 / 86400, TRegionalFormats{}), "1/1/70");
}

// Formats of a day-month-year locale with its own separators and names.
TRegionalFormats CustomFormats() {
    // Starts from the defaults, so whatever is not set below keeps its English value.
    TRegionalFormats formats;
    formats.DateSep = '.';
    // A separator is output text, not pattern text, so this h must not be taken for an hour token.
    formats.TimeSep = 'h';
    formats.DatePatternShort = "dd/mm/yyyy";
    formats.TimePatternLong = "hh:mm:ss";
    // Months count from January at 0 and days from Sunday at 0, so these are February and Tuesday,
    // the month and weekday of LeapDayAfternoon.
    formats.MonthAbbrevs[1] = "f\xC3\xA9v.";
    formats.DayNames[2] = "mardi";
    return formats;
}

TEST(RegionalFormatsRenderingTest, SeparatorsAndNamesComeFromTheFormats) {
    const TRegionalFormats formats = CustomFormats();
    EXPECT_EQ(SerialToText(LeapDayAfternoon, formats), "29.02.2000 13h05h09");
    // Only the slash stands for the date separator. The hyphen is literal and stays a hyphen,
    // although DateSep is a dot.
    EXPECT_EQ(RenderPattern("dddd d mmm, d-m", LeapDayAfternoon, formats),
              "mardi 29 f\xC3\xA9v., 29-2");
}

TEST(RegionalFormatsRenderingTest, SeparatorsAfterLiteralTextComeFromTheFormats) {
    TRegionalFormats formats;
    formats.DateSep = '-';
    formats.TimeSep = '.';
    // The slash and colon are replaced even when a blank comes before them instead of a token.
    EXPECT_EQ(RenderPattern("d /m hh :nn", LeapDayAfternoon, formats), "29 -2 13 .05");
}

TEST(RegionalFormatsRenderingTest, EmptySeparatorsRenderAsNothing) {
    TRegionalFormats formats;
    // A NUL byte means that there is no separator. It must not reach the text, where it would be
    // an invisible extra byte: "d/m/yy" becomes 29, 2 and 00 run together.
    formats.DateSep = '\0';
    formats.TimeSep = '\0';
    EXPECT_EQ(RenderPattern("d/m/yy hh:nn", LeapDayAfternoon, formats), "29200 1305");
}

TEST(RegionalFormatsRenderingTest, ReferencesNestTwoLevelsDeep) {
    TRegionalFormats formats;
    // The brackets and bars are literal, so they still show where the references between them come
    // out empty.
    formats.DatePatternShort = "[c|ddddd|t]";
    // Refers to the long time pattern, which is reached only if a third level is followed.
    formats.TimePatternShort = "<tt>";
    formats.TimePatternLong = "hh";
    // In the composition the regional patterns are the second level: what they name is empty,
    // but for the blank that the composition puts between date and time.
    EXPECT_EQ(SerialToText(LeapDayAfternoon, formats), "[ ||] 13");
    // From a pattern of the caller's, a regional pattern is the second level too.
    EXPECT_EQ(RenderPattern("t", LeapDayAfternoon, formats), "<>");
    EXPECT_EQ(RenderPattern("ddddd", LeapDayAfternoon, formats), "[ ||]");
}

TEST(RegionalFormatsRenderingTest, ASelfReferringPatternEnds) {
    TRegionalFormats formats;
    // Each ddddd names the pattern that holds it. Without a depth limit the rendering would never
    // end; with it, both come out empty and only the blank between them is left.
    formats.DatePatternShort = "ddddd ddddd";
    EXPECT_EQ(SerialToText(UnixEpochSerial, formats), " ");
}

// The limit holds whether one long literal crosses it or the text is already full when a token
// comes: the d after 256 bytes adds nothing.
TEST(BoundedTextTest, CutsAt256Bytes) {
    const std::string pattern(300, 'x');
    EXPECT_EQ(RenderPattern(pattern, UnixEpochSerial, {}), std::string(256, 'x'));
    EXPECT_EQ(RenderPattern(std::string(256, 'x') + "d", UnixEpochSerial, {}),
              std::string(256, 'x'));
}

TEST(BoundedTextTest, NumbersFillTheLastBytes) {
    // A number that just fits, and one cut at the limit.
    EXPECT_EQ(RenderPattern(std::string(252, 'x') + "yyyy", LeapDayAfternoon, {}),
              std::string(252, 'x') + "2000");
    // Two bytes are left, so 2000 is cut to "20". Digits are one byte each, so a number may be cut
    // between any two of them.
    EXPECT_EQ(RenderPattern(std::string(254, 'x') + "yyyy", LeapDayAfternoon, {}),
              std::string(254, 'x') + "20");
    // One byte is left for "007", and the leading zero takes it.
    EXPECT_EQ(RenderPattern(std::string(255, 'x') + "zzz", LeapDayAfternoon, {}),
              std::string(255, 'x') + "0");
}

TEST(BoundedTextTest, CutsOnlyBetweenCharacters) {
    // A two-byte character that would straddle the limit is dropped whole, and nothing after
    // it is added even where it would fit.
    const std::string pattern = std::string(255, 'x') + "\xC3\xA9" + "x";
    // The accented letter needs bytes 256 and 257. The x behind it would fit into byte 256, but
    // adding it would join text that does not belong together.
    EXPECT_EQ(RenderPattern(pattern, UnixEpochSerial, {}), std::string(255, 'x'));

    TRegionalFormats formats;
    formats.DayNames[4] = std::string(100, 'x') + "\xE2\x82\xAC";  // 103 bytes, ends in a euro
    // The epoch is a Thursday, index 4. Two names of 103 bytes and two blanks take 208 bytes,
    // which leaves 48 for the third name.
    EXPECT_EQ(RenderPattern("dddd dddd dddd", UnixEpochSerial, formats),
              formats.DayNames[4] + " " + formats.DayNames[4] + " " + std::string(48, 'x'));
}

TEST(BoundedTextTest, DropsEverythingAfterACut) {
    // The date's last character is cut, leaving a byte unused; the blank before the time must
    // not take it, in either rendering.
    TRegionalFormats formats;
    // 255 bytes and a two-byte letter make 257, one more than the limit.
    formats.DatePatternShort = std::string(255, 'x') + "\xC3\xA9";
    // One second past midnight is used because at midnight no blank and no time would follow the
    // date.
    EXPECT_EQ(SerialToText(AtSecond(1), formats), std::string(255, 'x'));
    EXPECT_EQ(SerialToText(AtSecond(1), TPreparedFormats(formats)), std::string(255, 'x'));
}

TEST(BoundedTextTest, BoundsLongCompositions) {
    TRegionalFormats formats;
    // The loop appends, so the default pattern has to go first.
    formats.DatePatternShort.clear();
    for (int i = 0; i < 30; ++i) {
        formats.DatePatternShort += "dddd ";  // "Thursday " for the epoch
    }
    // Thirty times nine bytes make 270, so the date alone passes the limit before the time is
    // reached.
    const std::string text = SerialToText(AtSecond(1), formats);
    // The text is plain ASCII, so the cut can fall exactly on the limit, with no byte left unused.
    EXPECT_EQ(text.size(), MaxTextBytes);
    EXPECT_TRUE(text.starts_with("Thursday Thursday "));
}

// Prepared formats must render exactly as the formats they were made from, whatever the
// patterns hold.
TEST(PreparedFormatsTest, RenderAsTheFormatsTheyWereMadeFrom) {
    // The list mixes ordinary patterns with those whose meaning depends on their surroundings: m
    // after an hour, a marker before or after the hour, an open quote, nested and self-naming
    // references, and the empty pattern.
    const std::string_view patterns[] = {
        "m/d/yy",       "dddd, mmmm d, yyyy",
        "h:mm:ss AMPM", "AMPM hh:mm:ss",
        "hh 'x' mm",    "h h a/p",
        "AM/PM h",      "'unclosed d",
        "c|ddddd|t|tt", "ddddd ddddd",
        "e g zzz A/P",  "h\xC3\xA9mm",
        "\"q\"d/m:y",   "",
    };
    TRegionalFormats formats;
    // An absent separator is an edge case of its own, so it is kept throughout the comparison.
    formats.DateSep = '\0';
    for (const std::string_view date : patterns) {
        for (const std::string_view time : patterns) {
            // Both values go into a date and a time pattern, so time tokens also appear in dates
            // and date tokens in times. With 14 patterns this gives 196 combinations.
            formats.DatePatternShort = date;
            formats.DatePatternLong = time;
            formats.TimePatternShort = date;
            formats.TimePatternLong = time;
            // Prepared anew for each pair, because the patterns have just been replaced.
            const TPreparedFormats prepared(formats);
            // Covers midnight, where the time is left out, an afternoon with all its parts set,
            // and a morning hour that shows as 12 on the 12-hour clock.
            for (const TDateSerial serial : {UnixEpochSerial, LeapDayAfternoon, AtSecond(1)}) {
                EXPECT_EQ(SerialToText(serial, prepared), SerialToText(serial, formats))
                    << "date pattern " << date << ", time pattern " << time;
            }
        }
    }
}

TEST(PreparedFormatsTest, KeepTheFormatsAndTheLimit) {
    TRegionalFormats formats;
    formats.DatePatternShort = std::string(300, 'x');
    const TPreparedFormats prepared(formats);
    // The 300-byte pattern is kept whole; the limit applies to the rendered text, not to the
    // stored formats.
    EXPECT_EQ(prepared.Formats(), formats);
    EXPECT_EQ(SerialToText(UnixEpochSerial, prepared), std::string(256, 'x'));
}

}  // namespace
}  // namespace kestrova
