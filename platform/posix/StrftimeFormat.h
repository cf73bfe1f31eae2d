// The C library's strftime(3) formats of a locale, read as this program's regional items.
//
//   DatePatternOf("%d.%m.%Y")                  // "dd.mm.yyyy"
//   DatePatternOf("%m/%d/%Y")                  // "mm/dd/yyyy"
//   DatePatternOf("%a, %Y.eko %bren %da")      // "ddd, yyyy.'eko' mmm'ren' dd'a'"
//   DatePatternOf("%d/%m/%Ey")                 // "dd/mm/yyyy": the year, not the era's
//   DatePatternOf("%OC%Oy %b %Od")             // "yyyy mmm dd": Western digits
//   DatePatternOf("%j.%Y")                     // nothing: %j has no pattern letters
//   DateSeparatorOf("%d.%m.%Y")                // "."
//   TimeSeparatorOf("%r", "%I:%M:%S %p")       // ":"
//   HourFormOf("%T", "")                       // 24-hour clock, leading zero
//
// A time format may use %r, the locale's 12-hour format, given as `ampmFormat`; %T, %R, %D and
// %F stand for the formats the C library gives them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// Returns the pattern that prints what strftime prints for the date format `format`, or nothing
// when one of its conversions has no pattern letters. Letters, quotes and ":" of the format's
// own text are quoted; its "/" stands unquoted, for the date separator, only where
// DateSeparatorOf(format) is "/".
// The era and own-digit forms are read as their plain forms, in the same order: %Ey and %EY as
// the year, %Od, %Oe, %Om, %Oy as the day, month and year in Western digits, %C%y and %OC%Oy as
// the year, %EC as the era name (g, nothing in the Gregorian calendar). So the pattern keeps the
// locale's order of day, month and year, but shows neither the era's year nor the own digits.
std::optional<std::string> DatePatternOf(std::string_view format);

// Returns the text between the first two conversions of the date format `format` (empty when
// they touch), or nothing when it has fewer than two.
std::optional<std::string> DateSeparatorOf(std::string_view format);

// Returns the text between the hour conversion of the time format `format` and the conversion
// after it, or nothing when there is no such pair.
std::optional<std::string> TimeSeparatorOf(std::string_view format, std::string_view ampmFormat);

// How a time format writes the hour.
struct THourForm {
    bool TwentyFourHour;  // %H, %k; not %I, %l
    bool LeadingZero;     // %H, %I; not %k, %l, nor an unpadded %-H, %-I
};

// The time formats' hour and marker conversions are read as the date's numbers are: the locale's
// own digits (%OH, %OI) as Western ones; one with a field width or an era form (%EH, %Ep) writes
// what no pattern letters write, and counts as none.

// Returns how the first hour conversion of the time format `format` writes the hour, or nothing
// when it has none.
std::optional<THourForm> HourFormOf(std::string_view format, std::string_view ampmFormat);

// Returns whether the morning/afternoon marker (%p, %P) of the time format `format` comes before
// its hour, or nothing when it lacks either.
std::optional<bool> MarkerBeforeHour(std::string_view format, std::string_view ampmFormat);

}  // namespace kestrova
