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

struct TReorderCase {
    const wchar_t* Text;
    bool CanReorder;
};

class ReorderAroundTest : public testing::TestWithParam<TReorderCase> {};

TEST_P(ReorderAroundTest, SeesRightToLeftTextArabicDigitsAndControls) {
    EXPECT_EQ(kestrova::CanReorderAround(GetParam().Text), GetParam().CanReorder);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReorderAroundTest,
                         testing::ValuesIn(std::vector<TReorderCase>{
                             {L"1700000000 1700000001", false},
                             {L"<b>bold</b> &amp; \u65e5\u672c \u200b\ufeff \ufffd\t\r\n", false},
                             {L"\u200e", false},       // the left-to-right mark
                             {L"abc \u05d0", true},    // Hebrew
                             {L"\u0645", true},        // Arabic
                             {L"\u0661\u0662", true},  // Arabic-Indic digits
                             {L"\u200f", true},        // the right-to-left mark
                             {L"\u202a", true},        // an embedding
                             {L"\u202c", true},        // the pop of one
                             {L"\u202e", true},        // an override
                             {L"\u2066", true},        // an isolate
                             {L"\u2069", true},        // the pop of one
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
