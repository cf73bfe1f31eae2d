// A point in time as the system counts it: a day serial.
//
// The whole part of a TDateSerial counts days from 1899-12-30 (day 0); the fraction is the
// elapsed part of that day. It carries no time zone: it is a calendar reading.
//
//   TDateSerial epoch = UnixEpochSerial;   // 1970-01-01 00:00:00
//   TDateSerial noon = 25569.5;            // 1970-01-01 12:00:00
//
// DecodeSerial() breaks a serial into its calendar fields, in the proleptic Gregorian calendar.
#pragma once

#include <cstdint>

namespace kestrova {

using TDateSerial = double;  // days since 1899-12-30; fraction = part of the day

inline constexpr TDateSerial UnixEpochSerial =
    25569.0;  // 1970-01-01 00:00:00, stored, not computed
inline constexpr std::int64_t SecondsPerDay = 86'400;
inline constexpr std::int64_t MinutesPerDay = 1'440;
inline constexpr std::int64_t MillisecondsPerDay = 86'400'000;

// The earliest and latest moments DecodeSerial() tells apart: 0001-01-01 00:00:00.000 and
// 9999-12-31 23:59:59.999. Every serial made from a Unix stamp lies far inside.
inline constexpr TDateSerial MinDecodableSerial = -693'593.0;
inline constexpr TDateSerial MaxDecodableSerial = 2'958'466.0;

// The calendar fields of one moment.
struct TDateTimeFields {
    int Year = 0;         // [1, 9999]
    int Month = 0;        // [1, 12]
    int Day = 0;          // [1, 31]
    int DayOfWeek = 0;    // [1, 7], 1 = Sunday
    int Hour = 0;         // [0, 23]
    int Minute = 0;       // [0, 59]
    int Second = 0;       // [0, 59]
    int Millisecond = 0;  // [0, 999]

    friend bool operator==(const TDateTimeFields&, const TDateTimeFields&) = default;
};

// Returns the fields of `serial`, rounded to the nearest millisecond. The serial is read as a
// continuous count of days, so -0.25 is 1899-12-29 18:00:00. A serial outside
// [MinDecodableSerial, MaxDecodableSerial) gives the nearer end of that range; NaN gives day 0.
TDateTimeFields DecodeSerial(TDateSerial serial) noexcept;

}  // namespace kestrova
