#include "ErrorDisplayText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RowName.h"

namespace kestrova {
namespace {

// The error that reading `text` as a stamp raises.
EConvertError ErrorFor(const std::string& text) {
    try {
        UnixStampToSerial(text);
    } catch (const EConvertError& error) {
        return error;
    }
    throw std::logic_error("'" + text + "' is a valid stamp");
}

std::string DisplayFor(const std::string& text, const TFitsInBox& fits) {
    const EConvertError error = ErrorFor(text);
    return ErrorDisplayText(error.what(), error.Quoted(), fits);
}

bool AnythingFits(std::string_view) {
    return true;
}

// A box that holds `bytes` bytes of text.
TFitsInBox AtMost(std::size_t bytes) {
    return [bytes](std::string_view text) { return text.size() <= bytes; };
}

// "U+2068", "U+2069" and the message's fixed words, for readable expectations.
const std::string Fsi = "\u2068";
const std::string Pdi = "\u2069";
const std::string Fixed = "' is not a valid integer value.";

struct TIsolateCase {
    const char* Name;
    std::string Text;
    std::string Shown;  // what the box shows between the quotes
};

class ErrorDisplayIsolateTest : public testing::TestWithParam<TIsolateCase> {};

// Whatever marks the user's text holds, it stands whole in an isolate of its own that it
// cannot close, and the fixed words follow with their final period.
TEST_P(ErrorDisplayIsolateTest, SetsTheUserTextApart) {
    EXPECT_EQ(DisplayFor(GetParam().Text, AnythingFits), "'" + GetParam().Shown + Fixed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorDisplayIsolateTest,
    testing::ValuesIn(std::vector<TIsolateCase>{
        {"Letters", "abc", Fsi + "abc" + Pdi},
        {"Empty", "", Fsi + Pdi},
        {"Markup", "<b>bold</b> &amp; <a href=\"x\">y</a>",
         Fsi + "<b>bold</b> &amp; <a href=\"x\">y</a>" + Pdi},
        {"FormatDirectives", "%s%n", Fsi + "%s%n" + Pdi},
        {"OverrideEndsWithTheIsolate", "\u202Eabc",
         Fsi + "\u202Eabc" + Pdi},  // an override ends with the isolate
        {"BalancedMarks", "\u2067\u05D0\u2069",
         Fsi + "\u2067\u05D0\u2069" + Pdi},  // balanced marks as they are
        {"StrayPop", "a\u2069b",
         Fsi + Fsi + "a\u2069b" + Pdi},  // a stray pop closes a mark of ours
        {"TwoStrayPops", "\u2069\u2069", Fsi + Fsi + Fsi + "\u2069\u2069" + Pdi},
        {"OpenIsolate", "\u2066x", Fsi + "\u2066x" + Pdi + Pdi},  // an open isolate is closed too
        {"PopThenOpen", "\u2069\u2068", Fsi + Fsi + "\u2069\u2068" + Pdi + Pdi},
        {"NoUtf8", "\xFF\xFE", Fsi + "\xFF\xFE" + Pdi},   // bytes that are no UTF-8, kept
        {"FractionLeftOut", "abc.5", Fsi + "abc" + Pdi},  // the fraction is no part of it
    }),
    RowName<TIsolateCase>);

struct TElisionCase {
    const char* Name;
    std::string Text;
    std::size_t Bytes;  // what the box holds
    std::string Shown;
};

class ErrorDisplayElisionTest : public testing::TestWithParam<TElisionCase> {};

// A text too long for the box keeps its first and last characters, as many as fit, and the
// fixed words stay whole.
TEST_P(ErrorDisplayElisionTest, LeavesOutTheMiddleOfTheUserText) {
    EXPECT_EQ(DisplayFor(GetParam().Text, AtMost(GetParam().Bytes)),
              "'" + Fsi + GetParam().Shown + Pdi + Fixed);
}

// The fixed part: the quotes, the isolate marks (3 bytes each) and the words with the period.
const std::size_t FixedBytes = 1 + 3 + 3 + Fixed.size();

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorDisplayElisionTest,
    testing::ValuesIn(std::vector<TElisionCase>{
        {"FitsWhole", "123456789x", FixedBytes + 10, "123456789x"},  // fits: shown whole
        {"EllipsisTakesThreeBytes", "123456789x", FixedBytes + 9,
         "123\u202689x"},  // "…" takes three bytes
        {"OddCharacterGoesFirst", "123456789x", FixedBytes + 8,
         "123\u20269x"},  // the odd character goes first
        {"FirstCharacterAndEllipsis", "123456789x", FixedBytes + 4, "1\u2026"},
        {"EllipsisAlone", "123456789x", FixedBytes + 3, "\u2026"},
        {"NothingFits", "123456789x", 0, "\u2026"},  // nothing fits: the words stay
        {"WholeCharacters", "\u65E5\u672C\u8A9E\u65E5\u672C", FixedBytes + 14,
         "\u65E5\u672C\u2026\u672C"},  // whole
        {"CharactersNotBytes", "a\u00E9\u00E9\u00E9b", FixedBytes + 7,
         "a\u00E9\u2026b"},  // characters only
    }),
    RowName<TElisionCase>);

TEST(ErrorDisplayText, ShowsAHugeTextByItsEnds) {
    std::string huge(10'000'000, '7');
    huge.front() = '1';
    huge.back() = '9';
    std::size_t calls = 0;
    std::size_t longest = 0;
    const std::string shown = DisplayFor(huge, [&](std::string_view text) {
        ++calls;
        longest = std::max(longest, text.size());
        return text.size() <= 300;
    });
    EXPECT_EQ(shown.size(), 300u);
    EXPECT_TRUE(shown.starts_with("'" + Fsi + "17"));
    EXPECT_TRUE(shown.ends_with("79" + Pdi + Fixed));
    EXPECT_LE(calls, 12u);
    EXPECT_LE(longest, FixedBytes + MaxShownCharacters + 3);
}

TEST(ErrorDisplayText, NeverShowsMoreThanItsLimitOfCharacters) {
    const std::string shown = DisplayFor(std::string(MaxShownCharacters + 1, '5'), AnythingFits);
    EXPECT_EQ(shown, "'" + Fsi + std::string(MaxShownCharacters / 2, '5') + "\u2026" +
                         std::string(MaxShownCharacters / 2, '5') + Pdi + Fixed);
    const std::string whole = DisplayFor(std::string(MaxShownCharacters, '5'), AnythingFits);
    EXPECT_EQ(whole, "'" + Fsi + std::string(MaxShownCharacters, '5') + Pdi + Fixed);
}

// Without the isolate marks the text is shown bare, and elided alike.
TEST(ErrorDisplayText, LeavesTheMarksOutWhenAsked) {
    const EConvertError error = ErrorFor("123456789x");
    EXPECT_EQ(ErrorDisplayText(error.what(), error.Quoted(), AnythingFits, false),
              "'123456789x" + Fixed);
    EXPECT_EQ(ErrorDisplayText(error.what(), error.Quoted(), AtMost(1 + Fixed.size() + 9), false),
              "'123\u202689x" + Fixed);
}

TEST(ErrorDisplayText, KeepsAMessageWithoutUserTextAsItIs) {
    EXPECT_EQ(ErrorDisplayText("Out of memory", {}, AnythingFits), "Out of memory.");
}

}  // namespace
}  // namespace kestrova
