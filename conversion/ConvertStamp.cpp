/*
 * Chains stamp reading, an optional zone shift and rendering, with one template behind both public
 * overloads.
 */
#include "ConvertStamp.h"

#include "StampReading.h"

namespace kestrova {
namespace {

// The type of `formats` picks the SerialToText overload: regional patterns are scanned on each
// call, prepared ones replayed.
template <class Formats>
ConversionOutcome Convert(std::string_view text, bool sourceIsGmt, const TimeZoneSource& zone,
                          const Formats& formats) {
    using enum ConversionOutcome::TextKind;
    if (!sourceIsGmt) {
        return {ResultText, SerialToText(UnixStampToSerial(text), formats)};
    }
    // `using enum` makes plain ZoneMessage the enumerator here, so the message text needs its
    // namespace.
    const std::optional<std::int64_t> bias = CurrentZoneBias(zone);
    if (!bias) {
        return {ZoneMessage, std::string(kestrova::ZoneMessage)};
    }
    // The bias is UTC minus local time, hence the negation: -120 moves the reading 120 minutes
    // forward.
    const TDateSerial local = ShiftByMinutes(UnixStampToSerial(text), -*bias);
    return {ResultText, SerialToText(local, formats)};
}

}  // namespace

ConversionOutcome ConvertStamp(std::string_view text, bool sourceIsGmt, const TimeZoneSource& zone,
                               const TRegionalFormats& formats) {
    return Convert(text, sourceIsGmt, zone, formats);
}

ConversionOutcome ConvertStamp(std::string_view text, bool sourceIsGmt, const TimeZoneSource& zone,
                               const TPreparedFormats& formats) {
    return Convert(text, sourceIsGmt, zone, formats);
}

}  // namespace kestrova
