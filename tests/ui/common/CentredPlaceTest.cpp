/*
 * Table-driven checks of where a window of a given size goes: it is centred on one rectangle, then
 * shifted just enough to lie inside a second one. Each row holds both rectangles and the expected
 * top left corner, and its name labels the test.
 */
#include "CentredPlace.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RowName.h"

namespace kestrova {
namespace {

struct TPlaceRow {
    const char* Name;
    TPlaceSize Size;
    TPlaceRect CentreOn;
    TPlaceRect KeepInside;
    TPlacePoint Place;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the row's own namespace;
// without it a failure would dump the row's raw bytes.
void PrintTo(const TPlaceRow& row, std::ostream* out) {
    *out << row.Name;
}

// Left, top, width, height: BesidePanel spans x from 64 to 1024.
constexpr TPlaceRect Screen{0, 0, 1024, 768};
constexpr TPlaceRect BelowPanel{0, 0, 1024, 740};   // a panel along the bottom
constexpr TPlaceRect BesidePanel{64, 0, 960, 768};  // a panel along the left
constexpr TPlaceRect SecondScreen{1024, -200, 1280, 1024};

class CentredPlaceTest : public testing::TestWithParam<TPlaceRow> {};

TEST_P(CentredPlaceTest, CentresInsideTheArea) {
    EXPECT_EQ(CentredPlace(GetParam().Size, GetParam().CentreOn, GetParam().KeepInside),
              GetParam().Place);
}

// Centring 720 high on 768 gives top 24 and bottom 744, past the panel's edge at 740, so the
// expected top is 20.
INSTANTIATE_TEST_SUITE_P(
    Windows, CentredPlaceTest,
    testing::ValuesIn(std::vector<TPlaceRow>{
        {"CentredOnTheScreen", {300, 100}, Screen, Screen, {362, 334}},
        {"OddRemainderRoundsTowardTheTopLeft", {301, 101}, Screen, Screen, {361, 333}},
        {"CentredOnTheAvailableArea", {300, 100}, BesidePanel, BesidePanel, {394, 334}},
        {"CentredOnTheScreenStillInsideTheWorkArea", {300, 100}, Screen, BelowPanel, {362, 334}},
        {"TallerThanTheRoomBelowMovesUp", {300, 720}, Screen, BelowPanel, {362, 20}},
        {"LeftOfTheWorkAreaMovesRight", {950, 100}, Screen, BesidePanel, {64, 334}},
        {"LargerThanTheAreaKeepsItsTopLeftOnIt", {1200, 900}, Screen, BelowPanel, {0, 0}},
        {"AnotherScreensCoordinates", {400, 200}, SecondScreen, SecondScreen, {1464, 212}},
    }),
    RowName<TPlaceRow>);

}  // namespace
}  // namespace kestrova
