// The system services of a POSIX build.
#include "SystemServices.h"

#include "PosixLocaleInfo.h"
#include "PosixTimeZone.h"

namespace kestrova {

const LocaleInfoSource& SystemLocaleInfo() {
    static const TPosixLocaleInfo Source;
    return Source;
}

const TimeZoneSource& SystemTimeZone() {
    static const TPosixTimeZone Zone;
    return Zone;
}

}  // namespace kestrova
