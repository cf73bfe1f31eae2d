// Our header comes before <windows.h>, whose TIME_ZONE_ID_ macros would rewrite our constants
// of the same names; the result is passed through as Windows gives it.
#include "Win32TimeZone.h"

#include <windows.h>

namespace kestrova {

std::uint32_t TWin32TimeZone::GetTimeZoneInformation(TimeZoneInformation& info) const {
    TIME_ZONE_INFORMATION zone{};
    const DWORD result = ::GetTimeZoneInformation(&zone);
    info.Bias = zone.Bias;
    info.StandardBias = zone.StandardBias;
    info.DaylightBias = zone.DaylightBias;
    return result;
}

}  // namespace kestrova
