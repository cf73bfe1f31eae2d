#include "DateTimeText.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrova {
namespace {

// 2000-02-29 13:05:09.007, a Tuesday.
const TDateSerial LeapDayAfternoon = 36585.0 + 47'109'007.0 / MillisecondsPerDay;

constexpr TDateSerial AtSecond(int second) {
    return UnixEpochSerial + second / 86400.0;
}

struct PatternRow {
    std::string_view pattern;
    std::string_view text;
};

class RenderPatternTest : public testing::TestWithParam<PatternRow> {};

TEST_P(RenderPatternTest, RendersWithTheDefaultFormats) {
    EXPECT_EQ(RenderPattern(GetParam().pattern, LeapDayAfternoon, TRegionalFormats{}),
              GetParam().text)
        << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(Dates, RenderPatternTest,
                         testing::ValuesIn(std::vector<PatternRow>{
                             {"d/m/y", "29/2/00"},
                             {"dd.mm.yyyy", "29.02.2000"},
                             {"D-M-YYYY", "29-2-2000"},
                             {"ddd dddd", "Tue Tuesday"},
                             {"mmm mmmm mmmmmm", "Feb February February"},
                             {"y yy yyy yyyyy", "00 00 2000 2000"},
                             {"ddddd", "2/29/00"},
                             {"dddddd ddddddd", "February 29, 2000 February 29, 2000"},
                             {"aaa aaaa AAAA", "Tue Tuesday Tuesday"},
                             {"dD", "2929"},
                             {"yyyy\xE5\xB9\xB4m\xE6\x9C\x88"
                              "d\xE6\x97\xA5",
                              "2000\xE5\xB9\xB4"
                              "2\xE6\x9C\x88"
                              "29\xE6\x97\xA5"},
                         }));

INSTANTIATE_TEST_SUITE_P(Times, RenderPatternTest,
                         testing::ValuesIn(std::vector<PatternRow>{
                             {"h:n:s.z", "13:5:9.7"},
                             {"hh:nn:ss.zzz zz zzzz", "13:05:09.007 07 007"},
                             {"t", "1:05 pm"},
                             {"tt TTT", "1:05:09 pm 1:05:09 pm"},
                             {"c", "2/29/00 1:05:09 pm"},
                         }));

// An m run reads as the minute when the closest letter before it, outside quotes, is an h.
INSTANTIATE_TEST_SUITE_P(MinuteAfterHour, RenderPatternTest,
                         testing::ValuesIn(std::vector<PatternRow>{
                             {"hh:mm", "13:05"},
                             {"H:M", "13:5"},
                             {"h:mmmm", "13:05"},
                             {"hh 'x' mm", "13 x 05"},
                             {"hh x mm", "13 x 02"},
                             {"hh:nn mm", "13:05 02"},
                             {"h\xC3\xA9mm",
                              "13\xC3\xA9"
                              "02"},
                             {"mm hh", "02 13"},
                         }));

// The hour goes on the 12-hour clock when an AM/PM token follows before any further h, or has
// been rendered earlier in the pattern.
INSTANTIATE_TEST_SUITE_P(TwelveHourClock, RenderPatternTest,
                         testing::ValuesIn(std::vector<PatternRow>{
                             {"h AMPM", "1 pm"},
                             {"h ampm", "1 pm"},
                             {"h AM/PM", "1 PM"},
                             {"h am/pm", "1 pm"},
                             {"h Am/pM", "1 pM"},
                             {"h A/P", "1 P"},
                             {"h a/p", "1 p"},
                             {"h h a/p", "13 1 p"},
                             {"AM/PM h", "PM 1"},
                             {"h 'a/p'", "13 a/p"},
                             {"h aaa", "13 Tue"},
                             {"h ab AMPM", "13 ab pm"},
                             {"hh nn AMPM", "01 05 pm"},
                         }));

INSTANTIATE_TEST_SUITE_P(Literals, RenderPatternTest,
                         testing::ValuesIn(std::vector<PatternRow>{
                             {"'d' \"m\" y", "d m 00"},
                             {"'it''s'", "its"},
                             {"'unclosed d", "unclosed d"},
                             {"\"unclosed 'd", "unclosed 'd"},
                             {"ab, q. 1-2_", "ab, q. 1-2_"},
                             {"e ee g gg|", "2000 2000  |"},
                             {"", ""},
                         }));

struct ClockRow {
    int second;
    std::string_view text;
};

class SerialToTextTest : public testing::TestWithParam<ClockRow> {};

TEST_P(SerialToTextTest, RendersShortDateAndLongTimeWithTheDefaults) {
    EXPECT_EQ(SerialToText(AtSecond(GetParam().second), TRegionalFormats{}), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Clock, SerialToTextTest,
                         testing::ValuesIn(std::vector<ClockRow>{
                             {0, "1/1/70"},
                             {1, "1/1/70 12:00:01 am"},
                             {11 * 3600 + 59 * 60 + 59, "1/1/70 11:59:59 am"},
                             {12 * 3600, "1/1/70 12:00:00 pm"},
                             {13 * 3600, "1/1/70 1:00:00 pm"},
                             {86399, "1/1/70 11:59:59 pm"},
                             {86400, "1/2/70"},
                         }));

TEST(SerialToTextTest, LeavesOutTheTimeBelowOneSecondAfterMidnight) {
    EXPECT_EQ(SerialToText(UnixEpochSerial + 0.999 / 86400, TRegionalFormats{}), "1/1/70");
}

// Formats of a day-month-year locale with its own separators and names.
TRegionalFormats CustomFormats() {
    TRegionalFormats formats;
    formats.DateSep = '.';
    formats.TimeSep = 'h';
    formats.DatePatternShort = "dd/mm/yyyy";
    formats.TimePatternLong = "hh:mm:ss";
    formats.MonthAbbrevs[1] = "f\xC3\xA9v.";
    formats.DayNames[2] = "mardi";
    return formats;
}

TEST(RegionalFormatsRenderingTest, SeparatorsAndNamesComeFromTheFormats) {
    const TRegionalFormats formats = CustomFormats();
    EXPECT_EQ(SerialToText(LeapDayAfternoon, formats), "29.02.2000 13h05h09");
    EXPECT_EQ(RenderPattern("dddd d mmm, d-m", LeapDayAfternoon, formats),
              "mardi 29 f\xC3\xA9v., 29-2");
}

TEST(RegionalFormatsRenderingTest, EmptySeparatorsRenderAsNothing) {
    TRegionalFormats formats;
    formats.DateSep = '\0';
    formats.TimeSep = '\0';
    EXPECT_EQ(RenderPattern("d/m/yy hh:nn", LeapDayAfternoon, formats), "29200 1305");
}

TEST(RegionalFormatsRenderingTest, ReferencesNestTwoLevelsDeep) {
    TRegionalFormats formats;
    formats.DatePatternShort = "[c|ddddd|t]";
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
    formats.DatePatternShort = "ddddd ddddd";
    EXPECT_EQ(SerialToText(UnixEpochSerial, formats), " ");
}

TEST(BoundedTextTest, CutsAt256Bytes) {
    const std::string pattern(300, 'x');
    EXPECT_EQ(RenderPattern(pattern, UnixEpochSerial, {}), std::string(256, 'x'));
    EXPECT_EQ(RenderPattern(std::string(256, 'x') + "d", UnixEpochSerial, {}),
              std::string(256, 'x'));
}

TEST(BoundedTextTest, CutsOnlyBetweenCharacters) {
    // A two-byte character that would straddle the limit is dropped whole, and nothing after
    // it is added even where it would fit.
    const std::string pattern = std::string(255, 'x') + "\xC3\xA9" + "x";
    EXPECT_EQ(RenderPattern(pattern, UnixEpochSerial, {}), std::string(255, 'x'));

    TRegionalFormats formats;
    formats.DayNames[4] = std::string(100, 'x') + "\xE2\x82\xAC";  // 103 bytes, ends in a euro
    EXPECT_EQ(RenderPattern("dddd dddd dddd", UnixEpochSerial, formats),
              formats.DayNames[4] + " " + formats.DayNames[4] + " " + std::string(48, 'x'));
}

TEST(BoundedTextTest, DropsEverythingAfterACut) {
    // The date's last character is cut, leaving a byte unused; the blank before the time must
    // not take it, in either rendering.
    TRegionalFormats formats;
    formats.DatePatternShort = std::string(255, 'x') + "\xC3\xA9";
    EXPECT_EQ(SerialToText(AtSecond(1), formats), std::string(255, 'x'));
    EXPECT_EQ(SerialToText(AtSecond(1), TPreparedFormats(formats)), std::string(255, 'x'));
}

TEST(BoundedTextTest, BoundsLongCompositions) {
    TRegionalFormats formats;
    formats.DatePatternShort.clear();
    for (int i = 0; i < 30; ++i) {
        formats.DatePatternShort += "dddd ";  // "Thursday " for the epoch
    }
    const std::string text = SerialToText(AtSecond(1), formats);
    EXPECT_EQ(text.size(), MaxTextBytes);
    EXPECT_TRUE(text.starts_with("Thursday Thursday "));
}

// Prepared formats must render exactly as the formats they were made from, whatever the
// patterns hold.
TEST(PreparedFormatsTest, RenderAsTheFormatsTheyWereMadeFrom) {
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
    formats.DateSep = '\0';
    for (const std::string_view date : patterns) {
        for (const std::string_view time : patterns) {
            formats.DatePatternShort = date;
            formats.DatePatternLong = time;
            formats.TimePatternShort = date;
            formats.TimePatternLong = time;
            const TPreparedFormats prepared(formats);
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
    EXPECT_EQ(prepared.Formats(), formats);
    EXPECT_EQ(SerialToText(UnixEpochSerial, prepared), std::string(256, 'x'));
}

}  // namespace
}  // namespace kestrova
