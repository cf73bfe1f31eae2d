// The zone shift: the bias the computer's time zone has now, and a day serial moved by it.
//
//   // In UTC+2 (Bias -120), standard time:
//   CurrentZoneBias(zone)                      // -120
//   ShiftByMinutes(25569.0, 120)               // 25569.083333..., 1970-01-01 02:00:00
#pragma once

#include <cstdint>
#include <optional>

#include "DateSerial.h"

namespace kestrova {

// What a time zone is in at the moment of asking.
enum class ZoneState : std::uint8_t {
    NoDaylightTime,  // a zone that keeps standard time all year
    StandardTime,    // standard time in force
    DaylightTime,    // daylight time in force
    CannotTell,      // the zone cannot be told
};

// The biases of a time zone, in minutes, with the system's sign: UTC = local time + bias, so a
// zone east of Greenwich has a negative bias (UTC+2 has Bias -120).
struct TimeZoneInformation {
    std::int32_t Bias = 0;
    std::int32_t StandardBias = 0;  // added to Bias in standard time
    std::int32_t DaylightBias = 0;  // added to Bias in daylight time, -60 for most zones
};

// Answers the time zone of the system, as it is at the moment of asking.
class TimeZoneSource {
public:
    virtual ~TimeZoneSource() = default;

    // Fills `info` and returns the zone's state; returns ZoneState::CannotTell, `info` not to
    // be read, when the zone cannot be told.
    virtual ZoneState GetTimeZoneInformation(TimeZoneInformation& info) const = 0;
};

// Returns the bias in minutes in force now (Bias + StandardBias in standard time and in a zone
// without daylight time, Bias + DaylightBias in daylight time), or nothing when the zone
// cannot be told. Asks `zone` once.
std::optional<std::int64_t> CurrentZoneBias(const TimeZoneSource& zone);

// Returns `serial` moved by `minutes`, in (-2^31, 2^31) minutes for a meaningful result.
TDateSerial ShiftByMinutes(TDateSerial serial, std::int64_t minutes) noexcept;

}  // namespace kestrova
