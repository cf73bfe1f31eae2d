#include "SystemServices.h"

namespace kestrova {
namespace {

// The process's regional formats. Written at start-up and on settings changes, read by every
// conversion, all on the user-interface thread.
TPreparedFormats& ProcessFormats() {
    static TPreparedFormats formats;
    return formats;
}

}  // namespace

const TRegionalFormats& RegionalFormats() {
    return ProcessFormats().Formats();
}

void ReloadRegionalFormats() {
    UseUsersLocale();
    ProcessFormats() = TPreparedFormats(LoadRegionalFormats(SystemLocaleInfo()));
}

std::string SerialToText(TDateSerial serial) {
    return SerialToText(serial, ProcessFormats());
}

ConversionOutcome ConvertStamp(std::string_view text, bool sourceIsGmt) {
    return ConvertStamp(text, sourceIsGmt, SystemTimeZone(), ProcessFormats());
}

TStampConverter SystemStampConverter() {
    return [](std::string_view text, bool sourceIsGmt) { return ConvertStamp(text, sourceIsGmt); };
}

}  // namespace kestrova
