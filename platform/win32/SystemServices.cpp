// The system services of the Windows build.
#include "SystemServices.h"

#include <windows.h>

#include "Win32LocaleInfo.h"
#include "Win32TimeZone.h"

namespace kestrova {

const LocaleInfoSource& SystemLocaleInfo() {
    static const TWin32LocaleInfo Source;
    return Source;
}

const TimeZoneSource& SystemTimeZone() {
    static const TWin32TimeZone Source;
    return Source;
}

void UseUsersLocale() {
    SetThreadLocale(GetUserDefaultLCID());
}

}  // namespace kestrova
