// Fuzzes UnixStampToSerial() with the input as the stamp text.
//
// Every text gives either a serial inside (713, 50425) that stands for the stamp's seconds, or
// EConvertError whose message quotes the integer part exactly. Which of the two is decided a
// second way, by a reading of the integer syntax built on std::from_chars.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "StampReading.h"

namespace {

using kestrova::fuzz::Require;

constexpr bool IsDecimal(char c) noexcept {
    return c >= '0' && c <= '9';
}
constexpr bool IsHex(char c) noexcept {
    return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value that `text` spells: blanks, then a sign and decimal digits, a hexadecimal prefix
// and at most eight significant hexadecimal digits (two's complement), or decimal digits.
std::optional<std::int32_t> ExpectedInteger(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    bool negative = false;
    bool hex = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        hex = true;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        hex = true;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (!(hex ? IsHex(c) : IsDecimal(c))) {
            return std::nullopt;
        }
    }
    if (hex) {
        text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
        if (text.size() > 8) {
            return std::nullopt;
        }
        std::uint32_t bits = 0;
        std::from_chars(text.data(), text.data() + text.size(), bits, 16);
        return static_cast<std::int32_t>(bits);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc{} || magnitude > (negative ? 2'147'483'648u : 2'147'483'647u)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view integerPart = text.substr(0, text.find('.'));
    const std::optional<std::int32_t> expected = ExpectedInteger(integerPart);

    Require(kestrova::ReadInteger(integerPart) == expected, "ReadInteger agrees with the syntax");
    try {
        const kestrova::TDateSerial serial = kestrova::UnixStampToSerial(text);
        Require(expected.has_value(), "only a valid integer part gives a serial");
        Require(serial > 713.0 && serial < 50'425.0, "the serial lies in (713, 50425)");
        const long double seconds =
            (static_cast<long double>(serial) - kestrova::UnixEpochSerial) * 86'400;
        Require(std::llround(seconds) == *expected, "the serial stands for the stamp's seconds");
    } catch (const kestrova::EConvertError& error) {
        Require(!expected.has_value(), "a valid integer part raises no error");
        // what() is a C string: a NUL byte typed into the stamp ends the message there.
        const std::string message =
            "'" + std::string(integerPart) + "' is not a valid integer value";
        Require(error.what() == message.substr(0, message.find('\0')),
                "the message quotes the integer part");
    }
    return 0;
}
