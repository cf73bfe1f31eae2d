#include "StampReading.h"

#include <cstdint>
#include <string>

namespace kestrova {
namespace {

constexpr std::int64_t MaxPositive = 2'147'483'647;
constexpr std::int64_t MaxNegative = 2'147'483'648;  // the magnitude of the smallest value
constexpr std::int64_t MaxDecimalBeforeDigit = 214'748'364;
constexpr std::uint32_t MaxHexBeforeDigit = 0x0FFF'FFFF;

constexpr bool IsDecimalDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// Returns the value of hexadecimal digit `c`, or -1 when it is none.
constexpr int HexDigitValue(char c) noexcept {
    if (IsDecimalDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Returns the magnitude spelt by `digits`, all decimal, or nothing when there are none, any
// other character stands among them, or the magnitude passes `limit`.
std::optional<std::int64_t> ReadDecimalDigits(std::string_view digits,
                                              std::int64_t limit) noexcept {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;  // [0, 2147483649]
    for (const char c : digits) {
        const auto digit = static_cast<unsigned char>(c - '0');
        if (digit > 9 || value > MaxDecimalBeforeDigit) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    if (value > limit) {
        return std::nullopt;
    }
    return value;
}

// Returns the value spelt by decimal `digits` with the sign `negative`, or nothing when it
// is not in the 32-bit range.
std::optional<std::int32_t> SignedDecimal(std::string_view digits, bool negative) noexcept {
    const auto magnitude = ReadDecimalDigits(digits, negative ? MaxNegative : MaxPositive);
    if (!magnitude) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -*magnitude : *magnitude);
}

// Returns the 32-bit two's complement value spelt by `digits`, all hexadecimal, at most eight
// of them significant, or nothing.
std::optional<std::int32_t> ReadHexDigits(std::string_view digits) noexcept {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0 || value > MaxHexBeforeDigit) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

// Returns the length of the hexadecimal prefix at the start of `text`: 1 for "$", "x", "X";
// 2 for "0x", "0X"; 0 when there is none.
std::size_t HexPrefixLength(std::string_view text) noexcept {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return 1;
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return 2;
    }
    return 0;
}

// The part of the stamp text that is read: everything before the first ".".
std::string_view IntegerPart(std::string_view text) noexcept {
    return text.substr(0, text.find('.'));
}

// `text` without its leading blanks (spaces only).
std::string_view SkipBlanks(std::string_view text) noexcept {
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    return text.substr(start);
}

}  // namespace

std::optional<std::int32_t> ReadInteger(std::string_view text) noexcept {
    text = SkipBlanks(text);
    if (text.starts_with('-') || text.starts_with('+')) {
        return SignedDecimal(text.substr(1), text.front() == '-');
    }
    if (const std::size_t prefix = HexPrefixLength(text); prefix > 0) {
        return ReadHexDigits(text.substr(prefix));
    }
    return SignedDecimal(text, false);
}

TDateSerial UnixStampToSerial(std::string_view text) {
    const std::string_view integerPart = IntegerPart(text);
    const std::optional<std::int32_t> seconds = ReadInteger(integerPart);
    if (!seconds) {
        // The user's text is placed in the message as data, never read as a format.
        throw EConvertError("'" + std::string(integerPart) + "' is not a valid integer value",
                            {1, integerPart.size()});
    }
    const long double days = static_cast<long double>(*seconds) / SecondsPerDay;
    return static_cast<TDateSerial>(days + static_cast<long double>(UnixEpochSerial));
}

}  // namespace kestrova
