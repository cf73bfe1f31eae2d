/*
 * Checks how text of mixed direction is judged and how an edit control is set for it.
 * BeginsRightToLeft and CanReorderAround are pure questions about a wide string, each run over its
 * own table. SetReadingOrderFor is tried on a real EDIT window with narrow strings, by reading
 * back the window's extended style after each call.
 */
#include "ReadingOrder.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct TDirectionCase {
    const char* Name;
    const wchar_t* Text;
    bool RightToLeft;
};

void PrintTo(const TDirectionCase& row, std::ostream* out) {
    *out << row.Name;
}

class ReadingOrderTest : public testing::TestWithParam<TDirectionCase> {};

TEST_P(ReadingOrderTest, FollowsTheFirstStrongCharacter) {
    EXPECT_EQ(kestrova::BeginsRightToLeft(GetParam().Text), GetParam().RightToLeft);
}

// DigitsThenArabic is ArabicResult without its U+200F marks: the digits, slashes and colons decide
// nothing, so the closing U+0645 does and the answer is still true. In EnglishResult the P of PM
// is the first strong character. A text with none, even an empty one, counts as left to right.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingOrderTest,
    testing::ValuesIn(std::vector<TDirectionCase>{
        {"EnglishResult", L"11/14/2023 10:13:20 PM", false},
        {"ArabicResult", L"14\u200f/11\u200f/2023 10:13:20 \u0645", true},  // the RLM first
        {"DigitsThenArabic", L"14/11/2023 10:13:20 \u0645", true},  // digits are weak: the letter
        {"HebrewFirst", L"\u05d0\u05d1 12:00", true},
        {"Chinese", L"2023/11/14 \u4e0b\u5348 10:13:20", false},  // left to right
        {"NothingStrong", L"12:00", false},
        {"Empty", L"", false},
    }),
    kestrova::RowName<TDirectionCase>);

struct TReorderCase {
    const char* Name;
    const wchar_t* Text;
    bool CanReorder;
};

void PrintTo(const TReorderCase& row, std::ostream* out) {
    *out << row.Name;
}

class ReorderAroundTest : public testing::TestWithParam<TReorderCase> {};

TEST_P(ReorderAroundTest, SeesRightToLeftTextArabicDigitsAndControls) {
    EXPECT_EQ(kestrova::CanReorderAround(GetParam().Text), GetParam().CanReorder);
}

// Being invisible is not what counts: U+200E, U+200B and U+FEFF give false. U+202A gives true
// although it embeds left-to-right text, and so do the characters that merely close an embedding
// or isolate. Arabic-Indic digits count as well, without any letter beside them.
INSTANTIATE_TEST_SUITE_P(Texts, ReorderAroundTest,
                         testing::ValuesIn(std::vector<TReorderCase>{
                             {"Stamps", L"1700000000 1700000001", false},
                             {"MarkupChineseAndBlanks",
                              L"<b>bold</b> &amp; \u65e5\u672c \u200b\ufeff \ufffd\t\r\n", false},
                             {"LeftToRightMark", L"\u200e", false},
                             {"Hebrew", L"abc \u05d0", true},
                             {"Arabic", L"\u0645", true},
                             {"ArabicIndicDigits", L"\u0661\u0662", true},
                             {"RightToLeftMark", L"\u200f", true},
                             {"Embedding", L"\u202a", true},
                             {"PopOfAnEmbedding", L"\u202c", true},
                             {"Override", L"\u202e", true},
                             {"Isolate", L"\u2066", true},
                             {"PopOfAnIsolate", L"\u2069", true},
                             {"Empty", L"", false},
                         }),
                         kestrova::RowName<TReorderCase>);

// Edit2 takes right-to-left reading order for such a result and gives it up for the next.
TEST(ReadingOrderEditTest, IsSetPerText) {
    // A popup without WS_VISIBLE needs no parent and never appears on screen. WS_EX_CLIENTEDGE is
    // there for the last check, as a style unrelated to reading order.
    const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20,
                                      nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    const auto rightToLeft = [&] {
        // Comparing with the whole mask, rather than with zero, demands both styles: reading order
        // and right alignment.
        return (GetWindowLongPtrW(edit, GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_RIGHT)) ==
               (WS_EX_RTLREADING | WS_EX_RIGHT);
    };
    kestrova::SetReadingOrderFor(edit, "14\u200f/11\u200f/2023 10:13:20 \u0645");
    EXPECT_TRUE(rightToLeft());
    // The same window is used again, so this call has to take away the styles that the first one
    // set.
    kestrova::SetReadingOrderFor(edit, "11/14/2023 10:13:20 PM");
    EXPECT_FALSE(rightToLeft());
    // The extended style is a single word of flags, so a change of direction must leave the other
    // bits as they were.
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    DestroyWindow(edit);
}

}  // namespace
