/*
 * Checks TWin32TimeZone against the zone the host really runs in, and two library functions that
 * take it as their source. TZ picks a row of expected biases; a TZ outside the table skips the
 * test, so one run covers at most one zone. Expectations that depend on the season are worked out
 * from the state the call returns.
 */
#include "Win32TimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "ConvertStamp.h"
#include "DateTimeText.h"

namespace {

using kestrova::TimeZoneInformation;
using kestrova::TWin32TimeZone;

using kestrova::ZoneState;

// What Windows says for the host's zone, which Wine takes from TZ.
struct TZoneCase {
    std::string_view Tz;
    // Minutes to add to local time to get UTC, so zones east of Greenwich are negative: Kolkata,
    // at +5:30, has -330.
    std::int32_t Bias;
    std::int32_t StandardBias;
    std::optional<std::int32_t> DaylightBias;  // when the zone has daylight time
};

const TZoneCase ZoneCases[] = {
    {"America/New_York", 300, 0, -60},
    {"Asia/Kolkata", -330, 0, std::nullopt},
    {"UTC", 0, 0, std::nullopt},
};

std::optional<TZoneCase> HostZone() {
    const char* tz = std::getenv("TZ");
    for (const TZoneCase& row : ZoneCases) {
        // The match is on the exact spelling, so an alias of a listed zone gives no row, as does
        // an unset TZ.
        if (tz && row.Tz == tz) {
            return row;
        }
    }
    return std::nullopt;
}

TEST(Win32TimeZoneTest, PassesTheHostsZoneThrough) {
    const auto zone = HostZone();
    if (!zone) {
        GTEST_SKIP() << "no expectation for this TZ";
    }
    TimeZoneInformation info;
    const ZoneState result = TWin32TimeZone().GetTimeZoneInformation(info);
    EXPECT_EQ(info.Bias, zone->Bias);
    EXPECT_EQ(info.StandardBias, zone->StandardBias);
    if (zone->DaylightBias) {
        EXPECT_EQ(info.DaylightBias, *zone->DaylightBias);
        // Either state is right, depending on the date of the run.
        EXPECT_TRUE(result == ZoneState::StandardTime || result == ZoneState::DaylightTime)
            << static_cast<int>(result);
    } else {
        EXPECT_EQ(result, ZoneState::NoDaylightTime);
    }
}

// The bias in force now, from the real zone: standard or daylight as the clock says.
TEST(Win32TimeZoneTest, GivesTheBiasInForceNow) {
    const auto zone = HostZone();
    if (!zone) {
        GTEST_SKIP() << "no expectation for this TZ";
    }
    TimeZoneInformation info;
    const bool daylight = TWin32TimeZone().GetTimeZoneInformation(info) == ZoneState::DaylightTime;
    // The seasonal bias is added to the base one: New York gives 300 + 0 = 300 in winter and 300 -
    // 60 = 240 in summer.
    const std::int64_t expected =
        zone->Bias + (daylight ? *zone->DaylightBias : zone->StandardBias);
    EXPECT_EQ(kestrova::CurrentZoneBias(TWin32TimeZone()), expected);
}

TEST(Win32TimeZoneTest, ConvertsStampZeroToLocalTime) {
    const auto zone = HostZone();
    if (!zone || zone->DaylightBias) {
        GTEST_SKIP() << "needs a zone without daylight time";
    }
    const auto outcome =
        kestrova::ConvertStamp("0", true, TWin32TimeZone(), kestrova::TRegionalFormats{});
    // Stamp 0 is midnight UTC on 1 January 1970. Kolkata shows it as 5:30 in the morning; in UTC
    // it stays midnight, and the text is then the date alone.
    const char* expected = zone->Bias == -330 ? "1/1/70 5:30:00 am" : "1/1/70";
    EXPECT_EQ(outcome.Text, expected);
}

}  // namespace
