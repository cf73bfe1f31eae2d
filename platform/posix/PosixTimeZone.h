// The time zone of a POSIX system, as the C library resolves it (TZ, else /etc/localtime), told
// in the Windows terms of TimeZoneInformation.
//
//   // TZ=America/New_York, in July:
//   TPosixTimeZone().GetTimeZoneInformation(info)  // TIME_ZONE_ID_DAYLIGHT; Bias 300,
//                                                   // StandardBias 0, DaylightBias -60
//   // TZ=Asia/Kolkata:                             // TIME_ZONE_ID_UNKNOWN; Bias -330
//   // TZ=Foo/Bar:                                  // TIME_ZONE_ID_INVALID
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "ZoneShift.h"

namespace kestrova {

// Returns the moment it is now.
using TClock = std::function<std::time_t()>;

// backed by tzset(3) and localtime_r(3)
class TPosixTimeZone : public TimeZoneSource {
public:
    // `clock` tells the moment whose zone rules are asked for; the system clock by default.
    explicit TPosixTimeZone(TClock clock = [] { return std::time(nullptr); });

    // Reads the zone setting anew and fills `info` for the moment it is now: Bias, minutes west
    // of UTC in standard time; StandardBias 0; DaylightBias, minus the daylight saving amount.
    // Returns TIME_ZONE_ID_DAYLIGHT while daylight time is in force, TIME_ZONE_ID_STANDARD when
    // it is not but is within half a year either side, TIME_ZONE_ID_UNKNOWN when it is not in
    // that year at all. Returns TIME_ZONE_ID_INVALID, `info` untouched, when the setting names
    // no zone the C library can resolve.
    std::uint32_t GetTimeZoneInformation(TimeZoneInformation& info) const override;

private:
    TClock Clock;
};

}  // namespace kestrova
