/*
 * These tests run stamp texts through ConvertStamp and compare the whole outcome, its kind as well
 * as its text. The zone is a fake that returns a fixed answer and counts the calls, which lets the
 * tests check the order of work too: a GMT source asks the zone before the text is read, and a
 * local source does not ask at all.
 */
#include "ConvertStamp.h"

#include <gtest/gtest.h>

#include "FakeSources.h"
#include "RowName.h"
#include "StampReading.h"

namespace kestrova {
namespace {

using Kind = ConversionOutcome::TextKind;

struct ZoneRow {
    const char* Name;
    ZoneState Result;
    // The biases are minutes to subtract from GMT: the general one, then one for standard and one
    // for daylight time. In standard time {300, 15, -60} sums to 315, so stamp 0 shows as 6:45 pm
    // of the day before.
    TimeZoneInformation Info;
    std::string_view Stamp;
    std::string_view Text;
};

class ConvertStampGmtTest : public testing::TestWithParam<ZoneRow> {};

TEST_P(ConvertStampGmtTest, MovesTheStampToLocalTime) {
    const ZoneRow& row = GetParam();
    const TFakeTimeZone zone{row.Result, row.Info};
    EXPECT_EQ(ConvertStamp(row.Stamp, true, zone, TRegionalFormats{}),
              (ConversionOutcome{Kind::ResultText, std::string(row.Text)}));
    // The count starts at zero with the fresh fake of each row, so this is one query per
    // conversion.
    EXPECT_EQ(zone.Queries, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ConvertStampGmtTest,
    testing::ValuesIn(std::vector<ZoneRow>{
        {"EastInStandardTime", ZoneState::StandardTime, {-120, 0, -60}, "0", "1/1/70 2:00:00 am"},
        {"WestInDaylightTime", ZoneState::DaylightTime, {300, 0, -60}, "0", "12/31/69 8:00:00 pm"},
        {"StandardBiasCounts", ZoneState::StandardTime, {300, 15, -60}, "0", "12/31/69 6:45:00 pm"},
        {"HalfHourOffset", ZoneState::StandardTime, {-330, 0, 0}, "0", "1/1/70 5:30:00 am"},
        {"ZoneWithoutDaylightTime",
         ZoneState::NoDaylightTime,
         {-330, 0, -60},
         "0",
         "1/1/70 5:30:00 am"},
        {"LandsOnMidnight", ZoneState::StandardTime, {-60, 0, 0}, "-3600", "1/1/70"},
        {"LargestStampMovedEast",
         ZoneState::DaylightTime,
         {-600, 0, -60},
         "2147483647",
         "1/19/38 2:14:07 pm"},
        {"SmallestStampMovedWest",
         ZoneState::StandardTime,
         {720, 0, 0},
         "-2147483648",
         "12/13/01 8:45:52 am"},
        // Summed without wrapping: the moment lands before the first year and shows as its start.
        {"BiasesSumBeyond32Bits",
         ZoneState::DaylightTime,
         {INT32_MAX, 0, INT32_MAX},
         "0",
         "1/1/01"},
    }),
    RowName<ZoneRow>);

TEST(ConvertStampTest, SourceNotGmtShowsTheReadingUnchangedWithoutAskingTheZone) {
    const TFakeTimeZone zone{ZoneState::CannotTell};
    EXPECT_EQ(ConvertStamp("0", false, zone, TRegionalFormats{}),
              (ConversionOutcome{Kind::ResultText, "1/1/70"}));
    // 90061 is 86400 + 3600 + 60 + 1, one day and 1:01:01 after the epoch; the ".5" is dropped.
    EXPECT_EQ(ConvertStamp("90061.5", false, zone, TRegionalFormats{}),
              (ConversionOutcome{Kind::ResultText, "1/2/70 1:01:01 am"}));
    EXPECT_EQ(zone.Queries, 0);
}

TEST(ConvertStampTest, AZoneThatCannotBeToldGivesTheZoneMessageWithoutReadingTheText) {
    // A state beyond the known ones counts as one that cannot be told.
    for (const ZoneState result : {ZoneState::CannotTell, static_cast<ZoneState>(200)}) {
        const TFakeTimeZone zone{result};
        // This text would raise EConvertError if it were read, so getting the message shows that
        // the zone is checked first.
        EXPECT_EQ(ConvertStamp("not a stamp", true, zone, TRegionalFormats{}),
                  (ConversionOutcome{Kind::ZoneMessage,
                                     "The operating system cannot determine the current time "
                                     "zone."}));
    }
}

TEST(ConvertStampTest, InvalidTextRaisesOnBothReadingsAfterTheZoneIsAsked) {
    const TFakeTimeZone zone{ZoneState::StandardTime};
    EXPECT_THROW(ConvertStamp("12:00", false, zone, TRegionalFormats{}), EConvertError);
    EXPECT_THROW(ConvertStamp("12:00", true, zone, TRegionalFormats{}), EConvertError);
    // Both conversions share the fake, and only the GMT one adds to the count, although it ends in
    // an exception.
    EXPECT_EQ(zone.Queries, 1);
}

}  // namespace
}  // namespace kestrova
