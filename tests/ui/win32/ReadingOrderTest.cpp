#include "ReadingOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TDirectionCase {
    const wchar_t* Text;
    bool RightToLeft;
};

class ReadingOrderTest : public testing::TestWithParam<TDirectionCase> {};

TEST_P(ReadingOrderTest, FollowsTheFirstStrongCharacter) {
    EXPECT_EQ(kestrova::BeginsRightToLeft(GetParam().Text), GetParam().RightToLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingOrderTest,
    testing::ValuesIn(std::vector<TDirectionCase>{
        {L"11/14/2023 10:13:20 PM", false},
        {L"14\u200f/11\u200f/2023 10:13:20 \u0645", true},  // ar-EG: the right-to-left mark
        {L"14/11/2023 10:13:20 \u0645", true},              // digits are weak: the letter
        {L"\u05d0\u05d1 12:00", true},                      // Hebrew first
        {L"2023/11/14 \u4e0b\u5348 10:13:20", false},       // Chinese is left to right
        {L"12:00", false},                                  // nothing strong
        {L"", false},
    }));

// Edit2 takes right-to-left reading order for such a result and gives it up for the next.
TEST(ReadingOrderEditTest, IsSetPerText) {
    const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20,
                                      nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    const auto rightToLeft = [&] {
        return (GetWindowLongPtrW(edit, GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_RIGHT)) ==
               (WS_EX_RTLREADING | WS_EX_RIGHT);
    };
    kestrova::SetReadingOrderFor(edit, "14\u200f/11\u200f/2023 10:13:20 \u0645");
    EXPECT_TRUE(rightToLeft());
    kestrova::SetReadingOrderFor(edit, "11/14/2023 10:13:20 PM");
    EXPECT_FALSE(rightToLeft());
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    DestroyWindow(edit);
}

}  // namespace
