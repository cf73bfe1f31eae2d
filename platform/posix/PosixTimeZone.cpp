#include "PosixTimeZone.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "ZoneSetting.h"

namespace kestrova {
namespace {

constexpr std::time_t SecondsPerDay = 86'400;
constexpr int DaysAround = 183;  // half a year either side of now

// The local time's offset at one moment.
struct TLocalOffset {
    long Seconds;  // east of UTC
    bool Daylight;
};

std::optional<TLocalOffset> LocalOffsetAt(std::time_t moment) {
    std::tm fields{};
    if (localtime_r(&moment, &fields) == nullptr) {
        return std::nullopt;
    }
    return TLocalOffset{fields.tm_gmtoff, fields.tm_isdst > 0};
}

// Returns the offset, in daylight time when `daylight` is set and in standard time otherwise,
// of the day nearest to `moment` within half a year either side that has one.
std::optional<long> NearestOffset(std::time_t moment, bool daylight) {
    for (int day = 1; day <= DaysAround; ++day) {
        for (const std::time_t step : {SecondsPerDay, -SecondsPerDay}) {
            const auto offset = LocalOffsetAt(moment + day * step);
            if (offset && offset->Daylight == daylight) {
                return offset->Seconds;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> ZoneSetting() {
    const char* setting = std::getenv("TZ");
    return setting == nullptr ? std::nullopt : std::optional<std::string_view>(setting);
}

std::int32_t MinutesWest(long secondsEast) {
    return static_cast<std::int32_t>(-secondsEast / 60);
}

}  // namespace

TPosixTimeZone::TPosixTimeZone(TClock clock) : Clock(std::move(clock)) {}

std::uint32_t TPosixTimeZone::GetTimeZoneInformation(TimeZoneInformation& info) const {
    tzset();
    if (!ZoneSettingResolves(ZoneSetting())) {
        return TIME_ZONE_ID_INVALID;
    }
    const std::time_t now = Clock();
    const auto current = LocalOffsetAt(now);
    if (!current) {
        return TIME_ZONE_ID_INVALID;
    }
    if (current->Daylight) {
        // Where daylight time lasts all year, the standard offset is the C library's own.
        const long standard = NearestOffset(now, false).value_or(-timezone);
        info = {MinutesWest(standard), 0, MinutesWest(current->Seconds - standard)};
        return TIME_ZONE_ID_DAYLIGHT;
    }
    const auto daylight = NearestOffset(now, true);
    info = {MinutesWest(current->Seconds), 0,
            daylight ? MinutesWest(*daylight - current->Seconds) : 0};
    return daylight ? TIME_ZONE_ID_STANDARD : TIME_ZONE_ID_UNKNOWN;
}

}  // namespace kestrova
