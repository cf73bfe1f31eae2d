/*
 * Checks by exact equality that shifting a day serial by minutes leaves no rounding error.
 */
#include "ZoneShift.h"

#include <gtest/gtest.h>

#include "StampReading.h"

namespace kestrova {
namespace {

TEST(ShiftByMinutesTest, MovesByWholeMinutesExactly) {
    EXPECT_EQ(ShiftByMinutes(UnixEpochSerial, 0), UnixEpochSerial);
    EXPECT_EQ(ShiftByMinutes(UnixEpochSerial, 720), 25569.5);
    EXPECT_EQ(ShiftByMinutes(UnixEpochSerial, -1440), 25568.0);
    // 3600 seconds is 1/24 day, inexact in binary, yet the sum must be exactly 25569.
    EXPECT_EQ(ShiftByMinutes(UnixStampToSerial("-3600"), 60), UnixEpochSerial);
}

}  // namespace
}  // namespace kestrova
