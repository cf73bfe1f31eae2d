/*
 * Reads the zone's bias and moves serials by minutes; neither step negates, so going from UTC to
 * local time takes the negated bias.
 */
#include "ZoneShift.h"

namespace kestrova {

std::optional<std::int64_t> CurrentZoneBias(const TimeZoneSource& zone) {
    TimeZoneInformation info;
    switch (zone.GetTimeZoneInformation(info)) {
        // A zone without daylight time is always in standard time.
        case ZoneState::NoDaylightTime:
        case ZoneState::StandardTime:
            // Widening Bias first makes the sum 64-bit, so extreme biases cannot overflow.
            return std::int64_t{info.Bias} + info.StandardBias;
        case ZoneState::DaylightTime:
            return std::int64_t{info.Bias} + info.DaylightBias;
        case ZoneState::CannotTell:
            break;
    }
    return std::nullopt;
}

TDateSerial ShiftByMinutes(TDateSerial serial, std::int64_t minutes) noexcept {
    // Serial 25569.0 moved by 120 becomes 36819360 + 120 minutes, then divides back to 25569.0833.
    const long double shifted = static_cast<long double>(serial) * MinutesPerDay + minutes;
    return static_cast<TDateSerial>(shifted / MinutesPerDay);
}

}  // namespace kestrova
