#include "ResultBoxFit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RowName.h"

namespace kestrova {
namespace {

struct TFitRow {
    const char* Name;
    TResultBoxMeasure Measure;
    TResultBoxFit Fit;
};

void PrintTo(const TFitRow& row, std::ostream* out) {
    *out << row.Name;
}

class ResultBoxFitTest : public testing::TestWithParam<TFitRow> {};

TEST_P(ResultBoxFitTest, GrowsToTheWidestTextNeverBelowStored) {
    const TResultBoxFit fit = FitResultBox(GetParam().Measure);
    EXPECT_EQ(fit.Width, GetParam().Fit.Width);
    EXPECT_EQ(fit.Growth, GetParam().Fit.Growth);
    EXPECT_EQ(fit.LabelShift, GetParam().Fit.LabelShift);
}

INSTANTIATE_TEST_SUITE_P(
    Measures, ResultBoxFitTest,
    testing::ValuesIn(std::vector<TFitRow>{
        // Text, caret and chrome fit inside the stored width: the box stays as stored.
        {"NarrowTextKeepsTheStoredWidth", {100, 1, 6, 121}, {121, 0, 0}},
        // Exactly the stored width: no growth.
        {"TextFillingTheStoredWidth", {114, 1, 6, 121}, {121, 0, 0}},
        // One pixel more than stored: the box grows by one, the caption does not move yet.
        {"OnePixelOver", {115, 1, 6, 121}, {122, 1, 0}},
        // A fraction of a pixel is a whole pixel: the text is never cut.
        {"FractionRoundsUp", {130.2, 1, 6, 121}, {138, 17, 8}},
        {"WholeWidthStaysWhole", {131.0, 1, 6, 121}, {138, 17, 8}},
        // A wider caret (Windows' caret width setting) and chrome count in full.
        {"WideCaret", {130, 3, 6, 121}, {139, 18, 9}},
        {"ThickFrameAndMargins", {130, 1, 14, 121}, {145, 24, 12}},
        // The stored width scaled to 144 DPI.
        {"ScaledStoredWidth", {190, 1, 9, 182}, {200, 18, 9}},
        // Nothing to show: the stored width.
        {"EmptyText", {0, 1, 6, 121}, {121, 0, 0}},
    }),
    RowName<TFitRow>);

}  // namespace
}  // namespace kestrova
