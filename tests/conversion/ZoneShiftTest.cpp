#include "ZoneShift.h"

#include <gtest/gtest.h>

#include "FakeSources.h"
#include "StampReading.h"

namespace kestrova {
namespace {

using Kind = ConversionOutcome::Kind;

struct ZoneRow {
    const char* name;
    std::uint32_t result;
    TimeZoneInformation info;
    std::string_view stamp;
    std::string_view text;
};

class ConvertStampGmtTest : public testing::TestWithParam<ZoneRow> {};

TEST_P(ConvertStampGmtTest, MovesTheStampToLocalTime) {
    const ZoneRow& row = GetParam();
    const TFakeTimeZone zone{row.result, row.info};
    EXPECT_EQ(ConvertStamp(row.stamp, true, zone, TRegionalFormats{}),
              (ConversionOutcome{Kind::ResultText, std::string(row.text)}));
    EXPECT_EQ(zone.queries, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ConvertStampGmtTest,
    testing::ValuesIn(std::vector<ZoneRow>{
        {"EastInStandardTime", TIME_ZONE_ID_STANDARD, {-120, 0, -60}, "0", "1/1/70 2:00:00 am"},
        {"WestInDaylightTime", TIME_ZONE_ID_DAYLIGHT, {300, 0, -60}, "0", "12/31/69 8:00:00 pm"},
        {"StandardBiasCounts", TIME_ZONE_ID_STANDARD, {300, 15, -60}, "0", "12/31/69 6:45:00 pm"},
        {"HalfHourOffset", TIME_ZONE_ID_STANDARD, {-330, 0, 0}, "0", "1/1/70 5:30:00 am"},
        {"ZoneWithoutDaylightTime", TIME_ZONE_ID_UNKNOWN, {-330, 0, -60}, "0", "1/1/70 5:30:00 am"},
        {"LandsOnMidnight", TIME_ZONE_ID_STANDARD, {-60, 0, 0}, "-3600", "1/1/70"},
        {"LargestStampMovedEast",
         TIME_ZONE_ID_DAYLIGHT,
         {-600, 0, -60},
         "2147483647",
         "1/19/38 2:14:07 pm"},
        {"SmallestStampMovedWest",
         TIME_ZONE_ID_STANDARD,
         {720, 0, 0},
         "-2147483648",
         "12/13/01 8:45:52 am"},
        // Summed without wrapping: the moment lands before the first year and shows as its start.
        {"BiasesSumBeyond32Bits", TIME_ZONE_ID_DAYLIGHT, {INT32_MAX, 0, INT32_MAX}, "0", "1/1/01"},
    }),
    [](const auto& info) { return info.param.name; });

TEST(ConvertStampTest, SourceNotGmtShowsTheReadingUnchangedWithoutAskingTheZone) {
    const TFakeTimeZone zone{TIME_ZONE_ID_INVALID};
    EXPECT_EQ(ConvertStamp("0", false, zone, TRegionalFormats{}),
              (ConversionOutcome{Kind::ResultText, "1/1/70"}));
    EXPECT_EQ(ConvertStamp("90061.5", false, zone, TRegionalFormats{}),
              (ConversionOutcome{Kind::ResultText, "1/2/70 1:01:01 am"}));
    EXPECT_EQ(zone.queries, 0);
}

TEST(ConvertStampTest, AZoneThatCannotBeToldGivesTheZoneMessageWithoutReadingTheText) {
    for (const std::uint32_t result : {TIME_ZONE_ID_INVALID, 3u, 0x8000'0000u}) {
        const TFakeTimeZone zone{result};
        EXPECT_EQ(ConvertStamp("not a stamp", true, zone, TRegionalFormats{}),
                  (ConversionOutcome{Kind::ZoneMessage,
                                     "The operating system cannot determine the current time "
                                     "zone."}));
    }
}

TEST(ConvertStampTest, InvalidTextRaisesOnBothReadingsAfterTheZoneIsAsked) {
    const TFakeTimeZone zone{TIME_ZONE_ID_STANDARD};
    EXPECT_THROW(ConvertStamp("12:00", false, zone, TRegionalFormats{}), EConvertError);
    EXPECT_THROW(ConvertStamp("12:00", true, zone, TRegionalFormats{}), EConvertError);
    EXPECT_EQ(zone.queries, 1);
}

TEST(ShiftByMinutesTest, MovesByWholeMinutesExactly) {
    EXPECT_EQ(ShiftByMinutes(UnixEpochSerial, 0), UnixEpochSerial);
    EXPECT_EQ(ShiftByMinutes(UnixEpochSerial, 720), 25569.5);
    EXPECT_EQ(ShiftByMinutes(UnixEpochSerial, -1440), 25568.0);
    EXPECT_EQ(ShiftByMinutes(UnixStampToSerial("-3600"), 60), UnixEpochSerial);
}

}  // namespace
}  // namespace kestrova
