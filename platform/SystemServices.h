// The program's own regional formats and the system services behind them.
//
// The process holds one set of regional formats (prepared for rendering), loaded from the system's
// regional settings at start-up and again whenever the system announces a change of settings, and
// read by every conversion. All of it is used from the user-interface thread only.
//
//   ReloadRegionalFormats();                    // at start-up, and after a change of settings
//   ConvertStamp(Edit1->text(), CheckBox1->isChecked());
//   TStampConverter convert = SystemStampConverter();   // the same, as a value to hand on
//
// SystemLocaleInfo(), SystemTimeZone() and UseUsersLocale() are answered by the system's own
// folder, posix/ or win32/; the rest is in ProcessFormats.cpp.
#pragma once

#include <string>
#include <string_view>

#include "ConvertStamp.h"
#include "DateTimeText.h"
#include "LocaleInfoSource.h"

namespace kestrova {

// The regional settings of the operating system.
const LocaleInfoSource& SystemLocaleInfo();

// The time zone of the operating system, asked anew at every call.
const TimeZoneSource& SystemTimeZone();

// Makes the user's locale the one the process's regional settings are read in: on POSIX the
// environment's (LC_ALL, else LC_TIME, else LANG) for the whole process; on Windows the user's
// default locale for the thread.
void UseUsersLocale();

// Returns the process's regional formats: the defaults until ReloadRegionalFormats() runs.
const TRegionalFormats& RegionalFormats();

// Makes the user's locale the process's (UseUsersLocale()) and replaces the process's regional
// formats with those SystemLocaleInfo() gives for it: at start-up, and whenever the system
// announces a change of settings.
void ReloadRegionalFormats();

// SerialToText() with the process's regional formats.
std::string SerialToText(TDateSerial serial);

// ConvertStamp() with the system's time zone and the process's regional formats.
ConversionOutcome ConvertStamp(std::string_view text, bool sourceIsGmt);

// Returns the converter of the running program: ConvertStamp() above, the system's time zone
// asked at every Source-is-GMT reading, the process's regional formats as they are at each call.
TStampConverter SystemStampConverter();

}  // namespace kestrova
