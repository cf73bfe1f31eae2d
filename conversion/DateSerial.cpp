#include "DateSerial.h"

#include <cmath>
#include <cstdint>

namespace kestrova {
namespace {

// Days from 1899-12-30 (day 0 of a serial) to 1970-01-01 (day 0 of the civil algorithm).
constexpr std::int64_t SerialDaysBeforeCivilEpoch = 25'569;

// The decodable range in whole milliseconds since 1899-12-30.
constexpr std::int64_t MinMilliseconds =
    static_cast<std::int64_t>(MinDecodableSerial) * MillisecondsPerDay;
constexpr std::int64_t MaxMilliseconds =
    static_cast<std::int64_t>(MaxDecodableSerial) * MillisecondsPerDay - 1;

struct CivilDate {
    int Year;
    int Month;
    int Day;
};

// Returns the proleptic Gregorian date `days` after 1970-01-01, for days within a few million
// years of it. Counts in eras of 400 years, each 146,097 days long, starting on March 1 so that
// the leap day falls at the end of the year. This is Howard Hinnant's public-domain
// civil_from_days, from his paper "chrono-Compatible Low-Level Date Algorithms"
// (https://howardhinnant.github.io/date_algorithms.html).
CivilDate CivilFromDays(std::int64_t days) noexcept {
    days += 719'468;  // from 0000-03-01
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const std::int64_t dayOfEra = days - era * 146'097;  // [0, 146096]
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;  // [0, 399]
    const std::int64_t dayOfYear =
        dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);     // [0, 365]
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;            // [0, 11], 0 = March
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;  // [1, 31]
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;  // [1, 12]
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

// Returns the serial as whole milliseconds since 1899-12-30, rounded to the nearest (halves
// away from zero) and held inside the decodable range. Inside that range the product is below
// 2^48, so adding a half is exact and the truncation that follows rounds it.
std::int64_t SerialToMilliseconds(TDateSerial serial) noexcept {
    if (std::isnan(serial)) {
        return 0;
    }
    const double total = serial * static_cast<double>(MillisecondsPerDay);
    if (total <= static_cast<double>(MinMilliseconds)) {
        return MinMilliseconds;
    }
    if (total >= static_cast<double>(MaxMilliseconds)) {
        return MaxMilliseconds;
    }
    return static_cast<std::int64_t>(total < 0 ? total - 0.5 : total + 0.5);
}

// Floor division and its remainder, for counts that may be negative.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept {
    return a / b - (a % b < 0 ? 1 : 0);
}
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) noexcept {
    return a - FloorDiv(a, b) * b;
}

}  // namespace

TDateTimeFields DecodeSerial(TDateSerial serial) noexcept {
    const std::int64_t total = SerialToMilliseconds(serial);
    const std::int64_t dayNumber = FloorDiv(total, MillisecondsPerDay);  // day 0 is 1899-12-30
    const std::int64_t timeOfDay = FloorMod(total, MillisecondsPerDay);  // [0, 86399999]
    const std::int64_t wholeMinutes = timeOfDay / 60'000;                // [0, 1439]
    const std::int64_t remainder = timeOfDay % 60'000;                   // [0, 59999]
    const CivilDate date = CivilFromDays(dayNumber - SerialDaysBeforeCivilEpoch);

    TDateTimeFields fields;
    fields.Year = date.Year;
    fields.Month = date.Month;
    fields.Day = date.Day;
    fields.DayOfWeek = static_cast<int>(FloorMod(dayNumber + 6, 7)) + 1;  // day 0 is a Saturday
    fields.Hour = static_cast<int>(wholeMinutes / 60);
    fields.Minute = static_cast<int>(wholeMinutes % 60);
    fields.Second = static_cast<int>(remainder / 1'000);
    fields.Millisecond = static_cast<int>(remainder % 1'000);
    return fields;
}

}  // namespace kestrova
