// The time zone of Windows, as it is at the moment of asking.
//
//   TimeZoneInformation info;
//   TWin32TimeZone().GetTimeZoneInformation(info)   // ZoneState::DaylightTime, Bias 300 in a
//                                                   // New York summer
#pragma once

#include "ZoneShift.h"

namespace kestrova {

// backed by GetTimeZoneInformation
class TWin32TimeZone final : public TimeZoneSource {
public:
    // Returns the state that GetTimeZoneInformation answers (TIME_ZONE_ID_UNKNOWN is a zone
    // without daylight time) and fills `info` with its Bias, StandardBias and DaylightBias.
    ZoneState GetTimeZoneInformation(TimeZoneInformation& info) const override;
};

}  // namespace kestrova
