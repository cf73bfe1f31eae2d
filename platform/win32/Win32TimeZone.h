// The time zone of Windows, as it is at the moment of asking.
//
//   TimeZoneInformation info;
//   TWin32TimeZone().GetTimeZoneInformation(info)   // TIME_ZONE_ID_DAYLIGHT, Bias 300 in a
//                                                   // New York summer
#pragma once

#include <cstdint>

#include "ZoneShift.h"

namespace kestrova {

// backed by GetTimeZoneInformation
class TWin32TimeZone final : public TimeZoneSource {
public:
    // Returns the result of GetTimeZoneInformation unchanged and fills `info` with its Bias,
    // StandardBias and DaylightBias.
    std::uint32_t GetTimeZoneInformation(TimeZoneInformation& info) const override;
};

}  // namespace kestrova
