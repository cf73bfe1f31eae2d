// Reading a Unix stamp typed by the user.
//
// A stamp is a whole number of seconds since 1970-01-01 00:00:00, decimal or hexadecimal, in
// the range of a signed 32-bit integer, optionally followed by a fraction that is dropped unread:
//
//   UnixStampToSerial("0")           // 25569.0, 1970-01-01 00:00:00
//   UnixStampToSerial("  86400.9")   // 25570.0, 1970-01-02 00:00:00
//   UnixStampToSerial("$FFFFFFFF")   // -1 second, 1969-12-31 23:59:59
//   UnixStampToSerial("12:00")       // throws EConvertError("'12:00' is not a valid integer
//   value")
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "DateSerial.h"

namespace kestrova {

// A part of a text: `Length` bytes from byte `Offset`.
struct TTextSpan {
    std::size_t Offset = 0;
    std::size_t Length = 0;

    friend bool operator==(const TTextSpan&, const TTextSpan&) = default;
};

// Text that is not a valid number. what() is the message shown to the user; Quoted() is the
// part of it that is the user's own text, so that a display can set it apart from the fixed
// words around it.
//
//   EConvertError error("'abc' is not a valid integer value", {1, 3});   // Quoted() {1, 3}
class EConvertError : public std::runtime_error {
public:
    // A message that quotes none of the user's text.
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}

    // A message that quotes the user's text in bytes `quoted` of `message`.
    EConvertError(const std::string& message, TTextSpan quoted)
        : std::runtime_error(message), FQuoted(quoted) {}

    // Returns where the user's text stands in what(); {0, 0} when the message quotes none.
    TTextSpan Quoted() const noexcept { return FQuoted; }

private:
    TTextSpan FQuoted;
};

// Returns the signed 32-bit integer that `text` spells, or nothing when it spells none.
// Syntax: leading blanks (spaces only); then either a sign "+" or "-" followed by decimal
// digits, or a hexadecimal prefix ("$", "x", "X", "0x", "0X") followed by at most eight
// significant hexadecimal digits read as two's complement, or decimal digits alone.
// Nothing may follow the digits. Out-of-range values are not clamped: they spell nothing.
std::optional<std::int32_t> ReadInteger(std::string_view text) noexcept;

// Returns the calendar reading of the Unix stamp `text`, taken as UTC: the integer part (all
// before the first ".") in seconds, divided by 86,400 and added to UnixEpochSerial. The result
// lies in (713.0, 50425.0): 1901-12-13 20:45:52 to 2038-01-19 03:14:07.
// Throws EConvertError "'<integer part>' is not a valid integer value", quoting the integer part
// at byte 1, when the integer part is not a valid integer.
TDateSerial UnixStampToSerial(std::string_view text);

}  // namespace kestrova
