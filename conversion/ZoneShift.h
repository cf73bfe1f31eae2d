// The conversion command: a stamp text in, the text to show out, optionally moved from UTC to
// local time by the bias the computer's time zone has now.
//
//   // In UTC+2 (Bias -120), standard time:
//   ConvertStamp("0", false, zone, formats)   // ResultText "1/1/70"
//   ConvertStamp("0", true, zone, formats)    // ResultText "1/1/70 2:00:00 am"
//   ConvertStamp("x", true, brokenZone, f)    // ZoneMessage, the text is not read
//   ConvertStamp("x", false, zone, formats)   // throws EConvertError
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "DateSerial.h"
#include "DateTimeText.h"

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

inline constexpr std::string_view ZoneMessage =
    "The operating system cannot determine the current time zone.";

// Returns the bias in minutes in force now (Bias + StandardBias in standard time and in a zone
// without daylight time, Bias + DaylightBias in daylight time), or nothing when the zone
// cannot be told. Asks `zone` once.
std::optional<std::int64_t> CurrentZoneBias(const TimeZoneSource& zone);

// Returns `serial` moved by `minutes`, in (-2^31, 2^31) minutes for a meaningful result.
TDateSerial ShiftByMinutes(TDateSerial serial, std::int64_t minutes) noexcept;

// What the conversion command gives: a text for the output box, or the zone message.
struct ConversionOutcome {
    enum class TextKind { ResultText, ZoneMessage } Kind;
    std::string Text;

    friend bool operator==(const ConversionOutcome&, const ConversionOutcome&) = default;
};

// Converts the stamp `text`. With `sourceIsGmt` clear, its calendar reading is rendered as it
// is and the zone is not asked. With it set, the zone is asked first: when it cannot be told
// the outcome is the zone message and the text is not read; otherwise the reading is moved
// from UTC to local time by the bias in force now. Throws EConvertError for invalid text.
ConversionOutcome ConvertStamp(std::string_view text, bool sourceIsGmt, const TimeZoneSource& zone,
                               const TRegionalFormats& formats);
ConversionOutcome ConvertStamp(std::string_view text, bool sourceIsGmt, const TimeZoneSource& zone,
                               const TPreparedFormats& formats);

}  // namespace kestrova
