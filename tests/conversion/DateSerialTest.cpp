/*
 * Checks how DecodeSerial splits a serial, a count of days from 1899-12-30 with the time of day as
 * its fraction, into calendar fields. The rows cover leap years, rounding to the nearest
 * millisecond, negative serials and values outside years 1 to 9999, which give the nearest end of
 * that range.
 */
#include "DateSerial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RowName.h"

namespace kestrova {
namespace {

constexpr double Milliseconds(int hour, int minute, int second, int millisecond) {
    return ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond;
}

// The time is added even when the day is negative, which matches the decoder: -0.25 is day -1 plus
// 0.75, so it means 18:00 on 1899-12-29.
constexpr TDateSerial Serial(double day, int hour = 0, int minute = 0, int second = 0,
                             int millisecond = 0) {
    // The quotient is seldom exact in binary; rounding to whole milliseconds in the decoder brings
    // back the intended time.
    return day + Milliseconds(hour, minute, second, millisecond) / MillisecondsPerDay;
}

struct DecodeRow {
    const char* Name;
    TDateSerial Serial;
    TDateTimeFields Fields;
};

class DecodeSerialTest : public testing::TestWithParam<DecodeRow> {};

TEST_P(DecodeSerialTest, GivesTheCalendarFields) {
    // The comparison covers the day of week and the milliseconds as well as the date.
    EXPECT_EQ(DecodeSerial(GetParam().Serial), GetParam().Fields);
}

// Fields: year, month, day, day of week (1 = Sunday), hour, minute, second, millisecond.
const DecodeRow DecodeRows[] = {
    {"DayZero", 0.0, {1899, 12, 30, 7, 0, 0, 0, 0}},
    {"UnixEpoch", UnixEpochSerial, {1970, 1, 1, 5, 0, 0, 0, 0}},
    {"Noon", 25569.5, {1970, 1, 1, 5, 12, 0, 0, 0}},
    {"NotALeapYear1900", 61.0, {1900, 3, 1, 5, 0, 0, 0, 0}},
    {"LeapDay2000", Serial(36585, 13, 5, 9, 7), {2000, 2, 29, 3, 13, 5, 9, 7}},
    {"LastSecondOf1999", Serial(36525, 23, 59, 59), {1999, 12, 31, 6, 23, 59, 59, 0}},
    {"LargestStamp", Serial(50424, 3, 14, 7), {2038, 1, 19, 3, 3, 14, 7, 0}},
    {"SmallestStamp", Serial(713, 20, 45, 52), {1901, 12, 13, 6, 20, 45, 52, 0}},
    {"RoundsDownBelowHalfAMillisecond", 25569 + 0.9994 / 86400, {1970, 1, 1, 5, 0, 0, 0, 999}},
    {"RoundsUpToTheNextSecond", 25569 + 0.9996 / 86400, {1970, 1, 1, 5, 0, 0, 1, 0}},
    {"NegativeCountsBackwards", -0.25, {1899, 12, 29, 6, 18, 0, 0, 0}},
    {"NegativeWholeDays", -693593.0, {1, 1, 1, 2, 0, 0, 0, 0}},
    {"BelowTheRangeGivesItsStart", -1e300, {1, 1, 1, 2, 0, 0, 0, 0}},
    {"AboveTheRangeGivesItsEnd", 1e300, {9999, 12, 31, 6, 23, 59, 59, 999}},
    {"InfinityGivesTheEnd",
     std::numeric_limits<double>::infinity(),
     {9999, 12, 31, 6, 23, 59, 59, 999}},
    {"NotANumberGivesDayZero", std::nan(""), {1899, 12, 30, 7, 0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Serials, DecodeSerialTest, testing::ValuesIn(DecodeRows),
                         RowName<DecodeRow>);

}  // namespace
}  // namespace kestrova
