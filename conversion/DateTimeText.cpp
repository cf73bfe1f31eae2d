#include "DateTimeText.h"

#include "PatternLetters.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova {
namespace {

using detail::StartsWithToken;
using detail::ToLower;

// Patterns that name other patterns go this many levels deep; deeper ones render as nothing.
constexpr int MaxNesting = 2;

constexpr bool IsContinuationByte(char c) noexcept {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
constexpr bool IsAscii(char c) noexcept {
    return static_cast<unsigned char>(c) < 0x80;
}
constexpr bool IsAsciiLetter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsQuote(char c) noexcept {
    return c == '\'' || c == '"';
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
std::size_t QuoteEnd(std::string_view pattern, std::size_t open) noexcept {
    const std::size_t close = pattern.find(pattern[open], open + 1);
    return close == std::string_view::npos ? pattern.size() : close + 1;
}

// Whether the hour token that ends just before `from` is on a 12-hour clock: scanning forward,
// the first a outside quotes, met before any further h, begins an AM/PM token.
bool AmPmFollows(std::string_view pattern, std::size_t from) noexcept {
    std::size_t i = from;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (IsQuote(c)) {
            i = QuoteEnd(pattern, i);
            continue;
        }
        if (ToLower(c) == 'h') {
            return false;
        }
        if (ToLower(c) == 'a') {
            return StartsWithAmPmToken(pattern.substr(i));
        }
        ++i;
    }
    return false;
}

// Text bounded to MaxTextBytes. A piece that does not fit is cut between characters and
// everything after it is dropped, so the text is always a prefix of the unbounded one.
class TBoundedText {
public:
    TBoundedText() { text_.reserve(64); }

    bool Full() const noexcept { return full_; }

    void Append(std::string_view piece) {
        if (full_) {
            return;
        }
        const std::size_t room = MaxTextBytes - text_.size();
        if (piece.size() <= room) {
            text_.append(piece);
            return;
        }
        std::size_t cut = room;
        while (cut > 0 && IsContinuationByte(piece[cut])) {
            --cut;
        }
        text_.append(piece.substr(0, cut));
        full_ = true;
    }

    // Appends `value`, in [0, 99999], with at least `minDigits` digits.
    void AppendNumber(int value, int minDigits) {
        char digits[8];
        char* end = digits + sizeof digits;
        char* begin = end;
        do {
            *--begin = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (end - begin < minDigits) {
            *--begin = '0';
        }
        Append(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    }

    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    bool full_ = false;
};

// Renders patterns for one moment into one bounded text.
class TPatternRenderer {
public:
    TPatternRenderer(TDateSerial serial, const TRegionalFormats& formats, TBoundedText& out)
        : fields_(DecodeSerial(serial)), formats_(formats), out_(out) {}

    // Renders `pattern` at nesting `level`, 1 for the outermost pattern.
    void Render(std::string_view pattern, int level) {
        if (level > MaxNesting) {
            return;
        }
        TPatternState state;
        std::size_t i = 0;
        while (i < pattern.size() && !out_.Full()) {
            i = RenderAt(pattern, i, level, state);
        }
    }

    // Renders the short date, then one blank and the long time unless the moment is midnight to
    // the second; the two patterns one level below `level`.
    void RenderComposition(int level) {
        Render(formats_.DatePatternShort, level + 1);
        if (fields_.Hour != 0 || fields_.Minute != 0 || fields_.Second != 0) {
            out_.Append(" ");
            Render(formats_.TimePatternLong, level + 1);
        }
    }

private:
    // What the walk over one pattern remembers.
    struct TPatternState {
        char lastLetter = '\0';  // the closest letter before, outside quotes; '\0' after a
                                 // multi-byte character
        bool amPmRendered = false;
    };

    // Renders what begins at `i` and returns the position after it.
    std::size_t RenderAt(std::string_view pattern, std::size_t i, int level, TPatternState& state) {
        const char c = pattern[i];
        if (IsQuote(c)) {
            return RenderQuoted(pattern, i);
        }
        if (c == '/' || c == ':') {
            const char sep = c == '/' ? formats_.DateSep : formats_.TimeSep;
            if (sep != '\0') {
                out_.Append(std::string_view(&sep, 1));
            }
            return i + 1;
        }
        if (IsLiteral(c)) {
            return RenderLiteralRun(pattern, i, state);
        }
        if (ToLower(c) == 'a') {
            return RenderAToken(pattern, i, state);
        }
        const std::size_t run = RunLength(pattern, i);
        RenderRun(pattern, i, run, level, state);
        state.lastLetter = c;
        return i + run;
    }

    // Copies the text between the quote at `open` and its closing quote, or the end.
    std::size_t RenderQuoted(std::string_view pattern, std::size_t open) {
        const std::size_t close = pattern.find(pattern[open], open + 1);
        if (close == std::string_view::npos) {
            out_.Append(pattern.substr(open + 1));
            return pattern.size();
        }
        out_.Append(pattern.substr(open + 1, close - open - 1));
        return close + 1;
    }

    // Copies the literal characters that begin at `i` in one piece.
    std::size_t RenderLiteralRun(std::string_view pattern, std::size_t i, TPatternState& state) {
        std::size_t end = i;
        while (end < pattern.size() && IsLiteral(pattern[end])) {
            if (IsAsciiLetter(pattern[end])) {
                state.lastLetter = pattern[end];
            } else if (!IsAscii(pattern[end])) {
                state.lastLetter = '\0';
            }
            ++end;
        }
        out_.Append(pattern.substr(i, end - i));
        return end;
    }

    // Renders the token that begins with the a at `i`: one of the AM/PM forms, a day name, or
    // the letter itself.
    std::size_t RenderAToken(std::string_view pattern, std::size_t i, TPatternState& state) {
        const std::string_view rest = pattern.substr(i);
        const bool morning = fields_.Hour < 12;
        std::size_t length = 1;
        if (StartsWithToken(rest, "am/pm")) {
            out_.Append(rest.substr(morning ? 0 : 3, 2));
            length = 5;
            state.amPmRendered = true;
        } else if (StartsWithToken(rest, "a/p")) {
            out_.Append(rest.substr(morning ? 0 : 2, 1));
            length = 3;
            state.amPmRendered = true;
        } else if (StartsWithToken(rest, "ampm")) {
            out_.Append(morning ? formats_.AmText : formats_.PmText);
            length = 4;
            state.amPmRendered = true;
        } else if (StartsWithToken(rest, "aaaa")) {
            out_.Append(formats_.DayNames[fields_.DayOfWeek - 1]);
            length = 4;
        } else if (StartsWithToken(rest, "aaa")) {
            out_.Append(formats_.DayAbbrevs[fields_.DayOfWeek - 1]);
            length = 3;
        } else {
            out_.Append(rest.substr(0, 1));
        }
        state.lastLetter = rest[length - 1];
        return i + length;
    }

    // Renders the run of `run` copies of the pattern letter at `i`.
    void RenderRun(std::string_view pattern, std::size_t i, std::size_t run, int level,
                   const TPatternState& state) {
        const int width = run >= 2 ? 2 : 1;
        switch (ToLower(pattern[i])) {
            // Date:
            case 'd':
                RenderDay(run, level);
                break;
            case 'm':
                if (ToLower(state.lastLetter) == 'h') {
                    out_.AppendNumber(fields_.Minute, width);
                } else {
                    RenderMonth(run);
                }
                break;
            case 'y':
                if (run <= 2) {
                    out_.AppendNumber(fields_.Year % 100, 2);
                } else {
                    out_.AppendNumber(fields_.Year, 4);
                }
                break;
            // Era: the Gregorian calendar's era names no year of its own, and has no name.
            case 'e':
                out_.AppendNumber(fields_.Year, width);
                break;
            case 'g':
                break;
            // Time:
            case 'h':
                RenderHour(width, state.amPmRendered || AmPmFollows(pattern, i + run));
                break;
            case 'n':
                out_.AppendNumber(fields_.Minute, width);
                break;
            case 's':
                out_.AppendNumber(fields_.Second, width);
                break;
            case 'z':
                out_.AppendNumber(fields_.Millisecond,
                                  static_cast<int>(std::min<std::size_t>(run, 3)));
                break;
            // Other patterns:
            case 't':
                Render(run == 1 ? formats_.TimePatternShort : formats_.TimePatternLong, level + 1);
                break;
            case 'c':
                RenderComposition(level);
                break;
        }
    }

    void RenderDay(std::size_t run, int level) {
        switch (run) {
            case 1:
            case 2:
                out_.AppendNumber(fields_.Day, static_cast<int>(run));
                break;
            case 3:
                out_.Append(formats_.DayAbbrevs[fields_.DayOfWeek - 1]);
                break;
            case 4:
                out_.Append(formats_.DayNames[fields_.DayOfWeek - 1]);
                break;
            case 5:
                Render(formats_.DatePatternShort, level + 1);
                break;
            default:
                Render(formats_.DatePatternLong, level + 1);
                break;
        }
    }

    void RenderMonth(std::size_t run) {
        if (run <= 2) {
            out_.AppendNumber(fields_.Month, static_cast<int>(run));
        } else if (run == 3) {
            out_.Append(formats_.MonthAbbrevs[fields_.Month - 1]);
        } else {
            out_.Append(formats_.MonthNames[fields_.Month - 1]);
        }
    }

    // Renders the hour; on the 12-hour clock 0 shows as 12 and 13 to 23 as 1 to 11.
    void RenderHour(int width, bool twelveHourClock) {
        int hour = fields_.Hour;
        if (twelveHourClock) {
            hour = hour % 12 == 0 ? 12 : hour % 12;
        }
        out_.AppendNumber(hour, width);
    }

    static std::size_t RunLength(std::string_view pattern, std::size_t i) noexcept {
        std::size_t end = i + 1;
        while (end < pattern.size() && pattern[end] == pattern[i]) {
            ++end;
        }
        return end - i;
    }

    const TDateTimeFields fields_;
    const TRegionalFormats& formats_;
    TBoundedText& out_;
};

}  // namespace

std::string RenderPattern(std::string_view pattern, TDateSerial serial,
                          const TRegionalFormats& formats) {
    TBoundedText out;
    TPatternRenderer(serial, formats, out).Render(pattern, 1);
    return out.Take();
}

std::string SerialToText(TDateSerial serial, const TRegionalFormats& formats) {
    TBoundedText out;
    TPatternRenderer(serial, formats, out).RenderComposition(1);
    return out.Take();
}

}  // namespace kestrova
