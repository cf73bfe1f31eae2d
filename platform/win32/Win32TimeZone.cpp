/*
 * Asks Windows anew on each call, keeping nothing between calls, and translates the answer into
 * the program's own biases and state.
 */
#include "Win32TimeZone.h"

#include <windows.h>

namespace kestrova {

ZoneState TWin32TimeZone::GetTimeZoneInformation(TimeZoneInformation& info) const {
    TIME_ZONE_INFORMATION zone{};
    // Without the leading ::, the name would find this method instead.
    const DWORD result = ::GetTimeZoneInformation(&zone);
    // Copied before the result is checked, so info is overwritten even when the state is
    // CannotTell.
    info.Bias = zone.Bias;
    info.StandardBias = zone.StandardBias;
    info.DaylightBias = zone.DaylightBias;
    switch (result) {
        case TIME_ZONE_ID_UNKNOWN:
            return ZoneState::NoDaylightTime;
        case TIME_ZONE_ID_STANDARD:
            return ZoneState::StandardTime;
        case TIME_ZONE_ID_DAYLIGHT:
            return ZoneState::DaylightTime;
        default:  // TIME_ZONE_ID_INVALID, or an answer Windows does not document
            return ZoneState::CannotTell;
    }
}

}  // namespace kestrova
