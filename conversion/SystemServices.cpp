#include "SystemServices.h"

namespace kestrova {
namespace {

// The process's regional formats. Written at start-up and on settings changes, read by every
// conversion, all on the user-interface thread.
TRegionalFormats& ProcessFormats() noexcept {
    static TRegionalFormats formats;
    return formats;
}

}  // namespace

const TRegionalFormats& RegionalFormats() noexcept {
    return ProcessFormats();
}

void LoadRegionalFormats() {
    ProcessFormats() = LoadRegionalFormats(SystemLocaleInfo());
}

std::string SerialToText(TDateSerial serial) {
    return SerialToText(serial, RegionalFormats());
}

ConversionOutcome ConvertStamp(std::string_view text, bool sourceIsGmt) {
    return ConvertStamp(text, sourceIsGmt, SystemTimeZone(), RegionalFormats());
}

}  // namespace kestrova
