#include "ZoneShift.h"

#include "StampReading.h"

namespace kestrova {

std::optional<std::int64_t> CurrentZoneBias(const TimeZoneSource& zone) {
    TimeZoneInformation info;
    switch (zone.GetTimeZoneInformation(info)) {
        // A zone without daylight time is always in standard time.
        case ZoneState::NoDaylightTime:
        case ZoneState::StandardTime:
            return std::int64_t{info.Bias} + info.StandardBias;
        case ZoneState::DaylightTime:
            return std::int64_t{info.Bias} + info.DaylightBias;
        case ZoneState::CannotTell:
            break;
    }
    return std::nullopt;
}

TDateSerial ShiftByMinutes(TDateSerial serial, std::int64_t minutes) noexcept {
    const long double shifted = static_cast<long double>(serial) * MinutesPerDay + minutes;
    return static_cast<TDateSerial>(shifted / MinutesPerDay);
}

namespace {

template <class Formats>
ConversionOutcome Convert(std::string_view text, bool sourceIsGmt, const TimeZoneSource& zone,
                          const Formats& formats) {
    using enum ConversionOutcome::TextKind;
    if (!sourceIsGmt) {
        return {ResultText, SerialToText(UnixStampToSerial(text), formats)};
    }
    const std::optional<std::int64_t> bias = CurrentZoneBias(zone);
    if (!bias) {
        return {ZoneMessage, std::string(kestrova::ZoneMessage)};
    }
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
