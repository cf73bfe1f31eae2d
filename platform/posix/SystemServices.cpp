// The system services of a POSIX build.
#include "SystemServices.h"

#include "PosixLocaleInfo.h"
#include "PosixTimeZone.h"

namespace kestrova {

const LocaleInfoSource& SystemLocaleInfo() {
    static const TPosixLocaleInfo source;
    return source;
}

const TimeZoneSource& SystemTimeZone() {
    static const TPosixTimeZone zone;
    return zone;
}

}  // namespace kestrova
