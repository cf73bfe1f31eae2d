// The conversion command: a stamp text in, the text to show out, optionally moved from UTC to
// local time by the bias the computer's time zone has now. Both front ends and the desktop's
// search convert through it.
//
//   // In UTC+2 (Bias -120), standard time:
//   ConvertStamp("0", false, zone, formats)   // ResultText "1/1/70"
//   ConvertStamp("0", true, zone, formats)    // ResultText "1/1/70 2:00:00 am"
//   ConvertStamp("x", true, brokenZone, f)    // ZoneMessage, the text is not read
//   ConvertStamp("x", false, zone, formats)   // throws EConvertError
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "DateTimeText.h"
#include "ZoneShift.h"

namespace kestrova {

inline constexpr std::string_view ZoneMessage =
    "The operating system cannot determine the current time zone.";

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

// The conversion command with its zone and formats bound, as the window and the search hold it:
// the stamp text and the state of "Source is GMT" in, the outcome out. Throws EConvertError for
// invalid text. SystemServices.h gives the one bound to the system (SystemStampConverter()).
using TStampConverter = std::function<ConversionOutcome(std::string_view text, bool sourceIsGmt)>;

}  // namespace kestrova
