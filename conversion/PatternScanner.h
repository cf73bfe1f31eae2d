// The one walk over a date-time pattern. Internal to the conversion library.
//
// ScanPattern() reads a pattern from left to right and tells a handler what each part of it
// stands for; the handler renders it at once, or records it to render many times later. All
// that depends on the pattern alone (which run is a minute, which hour is on the 12-hour
// clock, what is quoted) is decided here, so every handler renders alike.
#pragma once

#include <cstddef>
#include <string_view>

#include "PatternLetters.h"

namespace kestrova::detail {

// Numbers a pattern can show.
enum class TNumber : unsigned char {
    Day,
    Month,
    YearOfCentury,  // year mod 100, always two digits
    Year,           // at least four digits
    EraYear,
    Hour,
    HourOfHalfDay,  // the 12-hour clock: 0 shows as 12, 13 to 23 as 1 to 11
    Minute,
    Second,
    Millisecond,
};

// Texts a pattern can show, taken from the regional formats.
enum class TName : unsigned char { DayAbbrev, DayName, MonthAbbrev, MonthName, AmPmText };

// The patterns of the regional formats that a pattern can name, and the composition of the
// short date and long time.
enum class TPatternRef : unsigned char { DateShort, DateLong, TimeShort, TimeLong, Composition };

constexpr bool IsQuote(char c) noexcept {
    return c == '\'' || c == '"';
}
constexpr bool IsAscii(char c) noexcept {
    return static_cast<unsigned char>(c) < 0x80;
}
constexpr bool IsAsciiLetter(char c) noexcept {
    return ToLower(c) >= 'a' && ToLower(c) <= 'z';
}

// Letters that begin a token, in either case.
constexpr bool IsPatternLetter(char c) noexcept {
    switch (ToLower(c)) {
        case 'a':
        case 'c':
        case 'd':
        case 'e':
        case 'g':
        case 'h':
        case 'm':
        case 'n':
        case 's':
        case 't':
        case 'y':
        case 'z':
            return true;
        default:
            return false;
    }
}

// Characters copied as they stand: everything but tokens, quotes and the two separators.
constexpr bool IsLiteral(char c) noexcept {
    return !IsPatternLetter(c) && !IsQuote(c) && c != '/' && c != ':';
}

// Whether `text` begins with one of the tokens that put the hour on a 12-hour clock.
constexpr bool StartsWithAmPmToken(std::string_view text) noexcept {
    return StartsWithToken(text, "am/pm") || StartsWithToken(text, "a/p") ||
           StartsWithToken(text, "ampm");
}

// Returns the position just past the quoted text that opens at `open`; an unclosed quote runs
// to the end.
constexpr std::size_t QuoteEnd(std::string_view pattern, std::size_t open) noexcept {
    const std::size_t close = pattern.find(pattern[open], open + 1);
    return close == std::string_view::npos ? pattern.size() : close + 1;
}

// Whether, scanning forward from `from`, the first a outside quotes, met before any further h,
// begins an AM/PM token.
constexpr bool AmPmFollows(std::string_view pattern, std::size_t from) noexcept {
    std::size_t i = from;
    while (i < pattern.size()) {
        const char c = ToLower(pattern[i]);
        if (IsQuote(c)) {
            i = QuoteEnd(pattern, i);
        } else if (c == 'h') {
            return false;
        } else if (c == 'a') {
            return StartsWithAmPmToken(pattern.substr(i));
        } else {
            ++i;
        }
    }
    return false;
}

// A handler has:
//   bool Done() const;                        // stop the walk: the output is full
//   void Literal(std::string_view text);      // copied as it stands
//   void DateSep();  void TimeSep();
//   void Number(TNumber number, int minDigits);
//   void Name(TName name);
//   void AmPmLetters(std::string_view am, std::string_view pm);  // as written in the pattern
//   void Pattern(TPatternRef pattern);        // a pattern of the formats, or the composition
template <class Handler>
class TPatternScanner {
public:
    TPatternScanner(std::string_view pattern, Handler& handler)
        : FPattern(pattern), FHandler(handler) {}

    void Scan() {
        std::size_t i = 0;
        while (i < FPattern.size() && !FHandler.Done()) {
            i = ScanAt(i);
        }
    }

private:
    // Reads what begins at `i` and returns the position after it.
    std::size_t ScanAt(std::size_t i) {
        const char c = FPattern[i];
        if (IsQuote(c)) {
            const std::size_t close = FPattern.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? FPattern.size() : close;
            FHandler.Literal(FPattern.substr(i + 1, end - i - 1));
            return close == std::string_view::npos ? end : end + 1;
        }
        if (c == '/') {
            FHandler.DateSep();
            return i + 1;
        }
        if (c == ':') {
            FHandler.TimeSep();
            return i + 1;
        }
        if (IsLiteral(c)) {
            return ScanLiteralRun(i);
        }
        if (ToLower(c) == 'a') {
            return ScanAToken(i);
        }
        return ScanRun(i);
    }

    // Reads the literal characters that begin at `i` as one piece.
    std::size_t ScanLiteralRun(std::size_t i) {
        std::size_t end = i;
        while (end < FPattern.size() && IsLiteral(FPattern[end])) {
            if (IsAsciiLetter(FPattern[end])) {
                FLastLetter = FPattern[end];
            } else if (!IsAscii(FPattern[end])) {
                FLastLetter = '\0';  // a multi-byte character breaks the hour-minute link
            }
            ++end;
        }
        FHandler.Literal(FPattern.substr(i, end - i));
        return end;
    }

    // Reads the token that begins with the a at `i`: one of the AM/PM forms, a day name, or the
    // letter itself.
    std::size_t ScanAToken(std::size_t i) {
        const std::string_view rest = FPattern.substr(i);
        std::size_t length = 1;
        if (StartsWithToken(rest, "am/pm")) {
            FHandler.AmPmLetters(rest.substr(0, 2), rest.substr(3, 2));
            length = 5;
            FAmPmSeen = true;
        } else if (StartsWithToken(rest, "a/p")) {
            FHandler.AmPmLetters(rest.substr(0, 1), rest.substr(2, 1));
            length = 3;
            FAmPmSeen = true;
        } else if (StartsWithToken(rest, "ampm")) {
            FHandler.Name(TName::AmPmText);
            length = 4;
            FAmPmSeen = true;
        } else if (StartsWithToken(rest, "aaaa")) {
            FHandler.Name(TName::DayName);
            length = 4;
        } else if (StartsWithToken(rest, "aaa")) {
            FHandler.Name(TName::DayAbbrev);
            length = 3;
        } else {
            FHandler.Literal(rest.substr(0, 1));
        }
        FLastLetter = rest[length - 1];
        return i + length;
    }

    // Reads the run of one pattern letter that begins at `i`.
    std::size_t ScanRun(std::size_t i) {
        const char letter = FPattern[i];
        std::size_t run = 1;
        while (i + run < FPattern.size() && FPattern[i + run] == letter) {
            ++run;
        }
        const int width = run >= 2 ? 2 : 1;
        switch (ToLower(letter)) {
            // Date:
            case 'd':
                ScanDay(run);
                break;
            case 'm':
                if (ToLower(FLastLetter) == 'h') {
                    FHandler.Number(TNumber::Minute, width);
                } else {
                    ScanMonth(run);
                }
                break;
            case 'y':
                if (run <= 2) {
                    FHandler.Number(TNumber::YearOfCentury, 2);
                } else {
                    FHandler.Number(TNumber::Year, 4);
                }
                break;
            // Era: the year of the era, and its name.
            case 'e':
                FHandler.Number(TNumber::EraYear, width);
                break;
            case 'g':
                break;
            // Time:
            case 'h':
                FHandler.Number(FAmPmSeen || AmPmFollows(FPattern, i + run) ? TNumber::HourOfHalfDay
                                                                            : TNumber::Hour,
                                width);
                break;
            case 'n':
                FHandler.Number(TNumber::Minute, width);
                break;
            case 's':
                FHandler.Number(TNumber::Second, width);
                break;
            case 'z':
                FHandler.Number(TNumber::Millisecond, run >= 3 ? 3 : static_cast<int>(run));
                break;
            // Other patterns:
            case 't':
                FHandler.Pattern(run == 1 ? TPatternRef::TimeShort : TPatternRef::TimeLong);
                break;
            case 'c':
                FHandler.Pattern(TPatternRef::Composition);
                break;
        }
        FLastLetter = letter;
        return i + run;
    }

    void ScanDay(std::size_t run) {
        switch (run) {
            case 1:
            case 2:
                FHandler.Number(TNumber::Day, static_cast<int>(run));
                break;
            case 3:
                FHandler.Name(TName::DayAbbrev);
                break;
            case 4:
                FHandler.Name(TName::DayName);
                break;
            case 5:
                FHandler.Pattern(TPatternRef::DateShort);
                break;
            default:
                FHandler.Pattern(TPatternRef::DateLong);
                break;
        }
    }

    void ScanMonth(std::size_t run) {
        if (run <= 2) {
            FHandler.Number(TNumber::Month, static_cast<int>(run));
        } else {
            FHandler.Name(run == 3 ? TName::MonthAbbrev : TName::MonthName);
        }
    }

    const std::string_view FPattern;
    Handler& FHandler;
    char FLastLetter = '\0';  // the closest letter before, outside quotes
    bool FAmPmSeen = false;   // an AM/PM token came earlier in the pattern
};

template <class Handler>
void ScanPattern(std::string_view pattern, Handler& handler) {
    TPatternScanner<Handler>(pattern, handler).Scan();
}

}  // namespace kestrova::detail
