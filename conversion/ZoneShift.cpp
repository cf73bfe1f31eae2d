#include "ZoneShift.h"

#include "StampReading.h"

namespace kestrova {

std::optional<std::int64_t> CurrentZoneBias(const TimeZoneSource& zone) {
    TimeZoneInformation info;
    switch (zone.GetTimeZoneInformation(info)) {
        // A zone without daylight time answers "unknown" with a valid bias: it is always in
        // standard time.
        case TIME_ZONE_ID_UNKNOWN:
        case TIME_ZONE_ID_STANDARD:
            return std::int64_t{info.Bias} + info.StandardBias;
        case TIME_ZONE_ID_DAYLIGHT:
            return std::int64_t{info.Bias} + info.DaylightBias;
        default:
            return std::nullopt;
    }
}

TDateSerial ShiftByMinutes(TDateSerial serial, std::int64_t minutes) noexcept {
    const long double shifted = static_cast<long double>(serial) * MinutesPerDay + minutes;
    return static_cast<TDateSerial>(shifted / MinutesPerDay);
}

namespace {

template <class Formats>
ConversionOutcome Convert(std::string_view text, bool sourceIsGmt, const TimeZoneSource& zone,
                          const Formats& formats) {
    using enum ConversionOutcome::Kind;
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
