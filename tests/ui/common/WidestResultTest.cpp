#include "WidestResult.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

double Bytes(std::string_view text) {
    return static_cast<double>(text.size());
}

TEST(WidestResult, TakesTheLongestNamesAndTwoDigitNumbers) {
    TRegionalFormats formats;
    formats.DatePatternShort = "dddd d mmmm yyyy";
    // The longest day and month names together, on a day that has them both.
    const std::string widest = WidestResultText(formats, Bytes);
    EXPECT_TRUE(widest.starts_with("Wednesday 1")) << widest;
    EXPECT_NE(widest.find(" September "), std::string::npos) << widest;
    EXPECT_EQ(widest.size(), std::string("Wednesday 10 September 2003 12:00:01 am").size());
}

TEST(WidestResult, MeasuresWithTheFrontEndsWidths) {
    // A font in which "1" is the widest figure and "p" wider than "a".
    const auto width = [](std::string_view text) {
        double sum = 0;
        for (const char c : text) {
            sum += c == '1' ? 3 : c == 'p' ? 2 : 1;
        }
        return sum;
    };
    EXPECT_EQ(WidestResultText(TRegionalFormats{}, width), "11/11/11 11:11:11 pm");
}

}  // namespace
}  // namespace kestrova
