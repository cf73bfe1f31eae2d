// The system services of a POSIX build.
#include "SystemServices.h"

#include <clocale>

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

void UseUsersLocale() {
    std::setlocale(LC_ALL, "");
}

}  // namespace kestrova
