#include "ErrorBoxBound.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RowName.h"
#include "WorkArea.h"

namespace {

using kestrova::ErrorBoxLines;
using kestrova::TErrorBoxBound;

std::string Lines(int count) {
    std::string text = "line";
    for (int line = 1; line < count; ++line) {
        text += "\nline";
    }
    return text;
}

std::string Stamps(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "1700000000 ";
    }
    return text;
}

// Half the work area of the primary monitor, in the system's message font.
TEST(ErrorBoxBoundTest, MeasuresAtHalfTheWorkArea) {
    const TErrorBoxBound bound(nullptr);
    const RECT workArea = kestrova::WorkArea(nullptr);
    EXPECT_EQ(bound.MaxWidth(), (workArea.right - workArea.left) / 2);
    EXPECT_GT(bound.LineHeight(), 0);
    const SIZE wrapped = bound.TextSize(Stamps(200), bound.MaxWidth());
    EXPECT_LE(wrapped.cx, bound.MaxWidth()) << "words wrap at the bound";
    EXPECT_GT(wrapped.cy, ErrorBoxLines * bound.LineHeight());
}

struct TFitCase {
    const char* Name;
    std::string Text;
    bool Fits;
};

void PrintTo(const TFitCase& row, std::ostream* out) {
    *out << row.Name;
}

class ErrorBoxFitTest : public testing::TestWithParam<TFitCase> {};

TEST_P(ErrorBoxFitTest, AcceptsAFewLinesNoneWiderThanTheBound) {
    const TErrorBoxBound bound(nullptr);
    EXPECT_EQ(bound.Fits(GetParam().Text), GetParam().Fits);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorBoxFitTest,
    testing::ValuesIn(std::vector<TFitCase>{
        {"Short", "'abc' is not a valid integer value.", true},
        {"Empty", "", true},
        {"AsManyLinesAsAllowed", Lines(ErrorBoxLines), true},
        {"OneLineTooMany", Lines(ErrorBoxLines + 1), false},
        {"OneWordWiderThanTheBound", std::string(2000, 'x'), false},
        // A break opportunity after "…" lets the text wrap at the bound, but not in a box that
        // wraps narrower: the word up to the next blank is what counts.
        {"WordWithABreakInside", std::string(100, '7') + "\u2026" + std::string(100, '7'), false},
        {"ManyWords", Stamps(200), false},
    }),
    kestrova::RowName<TFitCase>);

}  // namespace
