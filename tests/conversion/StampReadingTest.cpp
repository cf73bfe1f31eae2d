/*
 * These tests follow a stamp from text to serial. ReadInteger accepts a strict 32-bit integer or
 * gives nothing; UnixStampToSerial cuts the text at the first dot, reads what comes before it and
 * raises EConvertError if that is no integer. ShiftByMinutes then moves the serial by a zone
 * offset. Serials are compared to the last bit, and a final walk across the 32-bit range checks
 * them against the standard library's calendar.
 */
#include "StampReading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "RowName.h"
#include "ZoneShift.h"

namespace kestrova {
namespace {

struct IntegerRow {
    const char* Name;
    std::string_view Text;
    std::int32_t Value;
};

class ReadIntegerValidTest : public testing::TestWithParam<IntegerRow> {};

TEST_P(ReadIntegerValidTest, GivesTheValue) {
    EXPECT_EQ(ReadInteger(GetParam().Text), GetParam().Value) << GetParam().Text;
}

// Decimal texts must lie within the signed range, but hex digits give the 32-bit pattern, so
// $80000000 is the minimum and $FFFFFFFF is -1. Leading zeros do not count towards the size. The
// minimum is written as a subtraction because 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Texts, ReadIntegerValidTest,
                         testing::ValuesIn(std::vector<IntegerRow>{
                             {"Zero", "0", 0},
                             {"Decimal", "42", 42},
                             {"LeadingBlanks", "  42", 42},
                             {"Plus", "+42", 42},
                             {"LeadingZero", "042", 42},
                             {"MinusZero", "-0", 0},
                             {"Minus", "-42", -42},
                             {"DollarHex", "$2a", 42},
                             {"ZeroXHex", "0x2A", 42},
                             {"ZeroCapitalXHex", "0X2a", 42},
                             {"XHex", "x2A", 42},
                             {"CapitalXHex", "X2a", 42},
                             {"Maximum", "2147483647", 2147483647},
                             {"PlusMaximum", "+2147483647", 2147483647},
                             {"Minimum", "-2147483648", -2147483647 - 1},
                             {"MaximumAfterZeros", "00000000002147483647", 2147483647},
                             {"HexMaximum", "$7FFFFFFF", 2147483647},
                             {"HexMinimum", "$80000000", -2147483647 - 1},
                             {"HexAllOnes", "$FFFFFFFF", -1},
                             {"HexAllOnesAfterZeros", "$0000000000ffffffff", -1},
                         }),
                         RowName<IntegerRow>);

struct InvalidRow {
    const char* Name;
    std::string_view Text;
};

class ReadIntegerInvalidTest : public testing::TestWithParam<InvalidRow> {};

TEST_P(ReadIntegerInvalidTest, GivesNothing) {
    // The result is an optional, so a rejected text cannot be confused with a valid zero.
    EXPECT_EQ(ReadInteger(GetParam().Text), std::nullopt) << GetParam().Text;
}

// Blanks are allowed only in front, and a sign only before decimal digits. Overflow must be
// noticed while reading: 18446744073709551658 is 2^64 + 42 and would pass for 42 if a 64-bit sum
// wrapped. The row with a NUL byte gives its length, 3, because a view made from the pointer alone
// would end at the NUL and hold a valid "4".
INSTANTIATE_TEST_SUITE_P(Texts, ReadIntegerInvalidTest,
                         testing::ValuesIn(std::vector<InvalidRow>{
                             {"Empty", ""},
                             {"BlanksAlone", "  "},
                             {"PlusAlone", "+"},
                             {"MinusAlone", "-"},
                             {"DollarAlone", "$"},
                             {"XAlone", "x"},
                             {"ZeroXAlone", "0x"},
                             {"TrailingBlank", "42 "},
                             {"LeadingTab", "\t42"},
                             {"BlankBetweenDigits", "4 2"},
                             {"BlankAfterTheSign", "- 42"},
                             {"TwoSigns", "--42"},
                             {"MinusDollarHex", "-$2A"},
                             {"MinusZeroXHex", "-0x2A"},
                             {"PlusDollarHex", "+$2A"},
                             {"PlusXHex", "+x2A"},
                             {"AboveMaximum", "2147483648"},
                             {"BelowMinimum", "-2147483649"},
                             {"PlusAboveMaximum", "+2147483648"},
                             {"TwentyNines", "99999999999999999999"},
                             {"Above64Bits", "18446744073709551617"},
                             {"Wraps64BitsTo42", "18446744073709551658"},
                             {"MinusAbove64Bits", "-18446744073709551617"},
                             {"Wraps64BitsTo42AfterZeros", "000000000018446744073709551658"},
                             {"HexAbove32Bits", "$100000000"},
                             {"HexWraps64BitsTo42", "$10000000000000002A"},
                             {"HexWithALetterPastF", "0x1g"},
                             {"Exponent", "1e9"},
                             {"Grouping", "1,000"},
                             {"Colon", "12:00"},
                             {"BinaryPrefix", "0b101"},
                             {"NulBetweenDigits", std::string_view("4\0"
                                                                   "2",
                                                                   3)},
                         }),
                         RowName<InvalidRow>);

TEST(UnixStampToSerialTest, PlacesTheEpochAndWholeDaysExactly) {
    // 25569 is the number of days from 1899-12-30 to 1970-01-01. Whole and half days are exact in
    // binary, so these values can be compared without a tolerance.
    EXPECT_EQ(UnixStampToSerial("0"), 25569.0);
    EXPECT_EQ(UnixStampToSerial("86400"), 25570.0);
    EXPECT_EQ(UnixStampToSerial("-86400"), 25568.0);
    EXPECT_EQ(UnixStampToSerial("43200"), 25569.5);
}

TEST(UnixStampToSerialTest, DropsTheFractionUnread) {
    struct Row {
        std::string_view Text;
        std::string_view Same;
    };
    // The cut is at the first dot, so "1.2.3" is 1 and "$ff.ff" is 255. Dropping the fraction
    // moves towards zero: -1.9 gives -1, not -2.
    for (const Row& row : {Row{"12.9", "12"}, Row{"12.abc", "12"}, Row{"1.2.3", "1"},
                           Row{"-1.9", "-1"}, Row{"$ff.ff", "255"}, Row{"42.", "42"}}) {
        EXPECT_EQ(UnixStampToSerial(row.Text), UnixStampToSerial(row.Same)) << row.Text;
    }
}

struct SerialRow {
    std::string_view Stamp;
    std::int64_t Minutes;  // the zone shift; 0 for the serial as read
    // Written in hexadecimal so that the literal names one exact double, with no decimal rounding
    // in between.
    TDateSerial Serial;
};

// GoogleTest finds this function through the row's namespace and uses it in failure messages,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const SerialRow& row, std::ostream* out) {
    *out << row.Stamp << " shifted by " << row.Minutes << " minutes";
}

// "Stamp1700000000AsRead", "StampMinus3600ShiftedByMinus330".
std::string SerialRowName(const testing::TestParamInfo<SerialRow>& info) {
    // Test names may hold only letters, digits and underscores, so a minus sign has to be spelled
    // out.
    const auto spelled = [](std::string_view number) {
        return number.starts_with('-') ? "Minus" + std::string(number.substr(1))
                                       : std::string(number);
    };
    const SerialRow& row = info.param;
    // The shift is part of the name because names must be unique within a suite and the same stamp
    // appears with several shifts; 1700000000 comes with 0, 60 and -330.
    return "Stamp" + spelled(row.Stamp) +
           (row.Minutes == 0 ? "AsRead" : "ShiftedBy" + spelled(std::to_string(row.Minutes)));
}

class ExactSerialTest : public testing::TestWithParam<SerialRow> {};

// The serial to its last bit: seconds / 86,400 + 25,569 and (serial * 1,440 + minutes) / 1,440,
// each evaluated in extended precision and rounded once. The rows marked "double" come out one
// bit apart when the same sums are done in double arithmetic.
TEST_P(ExactSerialTest, IsTheExtendedPrecisionResultRoundedOnce) {
    const SerialRow& row = GetParam();
    // The shift starts from a serial already rounded to double, so a shifted row covers two
    // roundings, one for each step.
    const TDateSerial serial = UnixStampToSerial(row.Stamp);
    // EXPECT_EQ allows no difference, whereas EXPECT_DOUBLE_EQ would accept the one-bit errors
    // these rows are meant to catch. With zero minutes ShiftByMinutes is skipped, so the reading
    // is tested by itself.
    EXPECT_EQ(row.Minutes == 0 ? serial : ShiftByMinutes(serial, row.Minutes), row.Serial);
}

// Stamp 3600 shifted by 60 minutes is two hours past the epoch, 25569 + 1/12. That has no exact
// binary form, so the last digit of the literal, 6 after a row of fives, shows the rounding.
INSTANTIATE_TEST_SUITE_P(Stamps, ExactSerialTest,
                         testing::ValuesIn(std::vector<SerialRow>{
                             {"0", 0, 0x1.8f84p+14},
                             {"1", 0, 0x1.8f84000308b91p+14},
                             {"-1", 0, 0x1.8f83fffcf746fp+14},
                             {"1700000000", 0, 0x1.6179da12f684cp+15},
                             {"2147483647", 0, 0x1.89f04504ee2ccp+15},
                             {"2147483646", 0, 0x1.89f0450369d03p+15},   // double
                             {"-2000000000", 0, 0x1.2e9b425ed097bp+11},  // double
                             {"-2147483647", 0, 0x1.64eebec474cfdp+9},   // double
                             {"-2147483648", 0, 0x1.64eebe635dad5p+9},   // double
                             {"1700000000", 60, 0x1.6179ef684bda1p+15},
                             {"3600", 60, 0x1.8f84555555556p+14},        // double
                             {"1000000", 60, 0x1.8fb27684bda13p+14},     // double
                             {"-2147483648", 60, 0x1.64f413b8b302ap+9},  // double
                             {"1700000000", -330, 0x1.617964bda12f7p+15},
                             {"59", -330, 0x1.8f83160857fcfp+14},          // double
                             {"-3600", -330, 0x1.8f82eaaaaaaaap+14},       // double
                             {"2147483647", -330, 0x1.89efcfaf98d77p+15},  // double
                             {"-2147483648", -330, 0x1.64d1690e08580p+9},
                         }),
                         SerialRowName);

struct ErrorRow {
    const char* Name;
    std::string_view Text;
    std::string_view Message;
};

class UnixStampErrorTest : public testing::TestWithParam<ErrorRow> {};

TEST_P(UnixStampErrorTest, RaisesWithTheIntegerPartQuoted) {
    try {
        // The result is not needed; only the exception matters here.
        UnixStampToSerial(GetParam().Text);
        // Without this line the test would pass when nothing is thrown, since the checks stand in
        // the catch block.
        ADD_FAILURE() << "no error for " << GetParam().Text;
    } catch (const EConvertError& error) {
        // Message is a string_view, so the characters are compared and not two pointers.
        EXPECT_EQ(error.what(), GetParam().Message);
        // The error says where in its message the user's text stands.
        const TTextSpan quoted = error.Quoted();
        // The span must cover the text before the first dot: "abc" at offset 1 and length 3 for
        // "abc.5". Without a dot, find gives npos and substr takes the whole text.
        EXPECT_EQ(std::string_view(error.what()).substr(quoted.Offset, quoted.Length),
                  GetParam().Text.substr(0, GetParam().Text.find('.')));
    }
}

// An empty integer part is an error even when a fraction follows, so ".5" is not read as zero.
// Percent signs must come through unchanged, which fails if the user's text is ever used as a
// format string.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnixStampErrorTest,
    testing::ValuesIn(std::vector<ErrorRow>{
        {"Empty", "", "'' is not a valid integer value"},
        {"DotAlone", ".", "'' is not a valid integer value"},
        {"FractionAlone", ".5", "'' is not a valid integer value"},
        {"LettersBeforeAFraction", "abc.5", "'abc' is not a valid integer value"},
        {"TrailingBlank", "42 ", "'42 ' is not a valid integer value"},
        {"AboveMaximum", "2147483648", "'2147483648' is not a valid integer value"},
        {"FormatDirectives", "%s%n%d", "'%s%n%d' is not a valid integer value"},
        {"AccentedLetter", "é1", "'é1' is not a valid integer value"},
    }),
    RowName<ErrorRow>);

// Every stamp's serial decodes to the moment that the standard library's civil calendar gives
// for the same count of seconds, to the second.
TEST(UnixStampToSerialTest, AgreesWithTheCivilCalendarAcrossTheWholeRange) {
    using namespace std::chrono;
    // 7,777 (7 x 11 x 101) shares no factor with 86,400 (2^7 x 3^3 x 5^2), so the walk's 552,266
    // stamps fall on every one of the day's 86,400 seconds.
    constexpr std::int64_t Step = 7'777;
    // The counter has 64 bits because the last step goes beyond INT32_MAX, which would overflow a
    // 32-bit counter.
    for (std::int64_t seconds = INT32_MIN; seconds <= INT32_MAX; seconds += Step) {
        // Each stamp goes through its text form, so reading, conversion and decoding are tested
        // together.
        const TDateTimeFields fields = DecodeSerial(UnixStampToSerial(std::to_string(seconds)));
        const sys_seconds moment{std::chrono::seconds{seconds}};
        // Rounds down, also before 1970: -1 belongs to the day before the epoch, at 23:59:59. A
        // plain duration_cast would round towards zero and leave a negative time of day.
        const sys_days day = floor<days>(moment);
        const year_month_day date{day};
        const hh_mm_ss time{moment - day};
        // The weekday gets 1 added because c_encoding counts from Sunday at 0 and the fields from
        // Sunday at 1. The milliseconds must be 0, so an error of half a millisecond or more in
        // the serial shows up.
        const TDateTimeFields expected{static_cast<int>(date.year()),
                                       static_cast<int>(static_cast<unsigned>(date.month())),
                                       static_cast<int>(static_cast<unsigned>(date.day())),
                                       static_cast<int>(weekday{day}.c_encoding()) + 1,
                                       static_cast<int>(time.hours().count()),
                                       static_cast<int>(time.minutes().count()),
                                       static_cast<int>(time.seconds().count()),
                                       0};
        // Stops at the first difference; a systematic error would otherwise report hundreds of
        // thousands of failures.
        ASSERT_EQ(fields, expected) << "stamp " << seconds;
    }
}

}  // namespace
}  // namespace kestrova
