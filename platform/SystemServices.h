// The program's own regional formats and the system services behind them.
//
// The process holds one set of regional formats (prepared for rendering), loaded from the system's
// regional settings at start-up and again whenever the system announces a change of settings, and
// read by every conversion. All of it is used from the user-interface thread only.
//
//   LoadProcessFormats();                       // at start-up
//   ConvertStamp(Edit1->text(), CheckBox1->isChecked());
//
// SystemLocaleInfo() and SystemTimeZone() are answered by the system's own folder, posix/ or
// win32/; the rest is in ProcessFormats.cpp.
#pragma once

#include <string>
#include <string_view>

#include "DateTimeText.h"
#include "LocaleInfoSource.h"
#include "ZoneShift.h"

namespace kestrova {

// The regional settings of the operating system.
const LocaleInfoSource& SystemLocaleInfo();

// The time zone of the operating system, asked anew at every call.
const TimeZoneSource& SystemTimeZone();

// Returns the process's regional formats: the defaults until LoadProcessFormats() runs.
const TRegionalFormats& RegionalFormats();

// Replaces the process's regional formats with those SystemLocaleInfo() gives now.
void LoadProcessFormats();

// SerialToText() with the process's regional formats.
std::string SerialToText(TDateSerial serial);

// ConvertStamp() with the system's time zone and the process's regional formats.
ConversionOutcome ConvertStamp(std::string_view text, bool sourceIsGmt);

}  // namespace kestrova
