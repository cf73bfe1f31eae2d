#include "ErrorDisplayText.h"

#include <algorithm>

#include "ApplicationText.h"

namespace kestrova {
namespace {

// The bidirectional isolate marks, in UTF-8.
constexpr std::string_view LeftToRightIsolate = "\u2066";
constexpr std::string_view RightToLeftIsolate = "\u2067";
constexpr std::string_view FirstStrongIsolate = "\u2068";
constexpr std::string_view PopDirectionalIsolate = "\u2069";
constexpr std::string_view Ellipsis = "\u2026";

constexpr bool IsContinuationByte(char c) noexcept {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Returns the byte offset `count` characters after byte `from` of `text`, or its end.
std::size_t SkipForward(std::string_view text, std::size_t from, std::size_t count) noexcept {
    std::size_t at = from;
    for (; count > 0 && at < text.size(); --count) {
        do {
            ++at;
        } while (at < text.size() && IsContinuationByte(text[at]));
    }
    return at;
}

// Returns the byte offset `count` characters before the end of `text`, or 0.
std::size_t SkipBackward(std::string_view text, std::size_t count) noexcept {
    std::size_t at = text.size();
    for (; count > 0 && at > 0; --count) {
        do {
            --at;
        } while (at > 0 && IsContinuationByte(text[at]));
    }
    return at;
}

// Returns the number of characters in `text`, or `limit` + 1 when there are more.
std::size_t CountCharacters(std::string_view text, std::size_t limit) noexcept {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size() && count <= limit; at = SkipForward(text, at, 1)) {
        ++count;
    }
    return count;
}

// `text` in an isolate of its own. A pop that closes no isolate of the text's own would close
// ours early, and an isolate the text leaves open would swallow our closing pop: one more
// opening mark for each of the first, one more pop for each of the second.
std::string Isolated(std::string_view text) {
    std::size_t unmatchedPops = 0;
    std::size_t openIsolates = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(LeftToRightIsolate) || rest.starts_with(RightToLeftIsolate) ||
            rest.starts_with(FirstStrongIsolate)) {
            ++openIsolates;
        } else if (rest.starts_with(PopDirectionalIsolate)) {
            openIsolates > 0 ? --openIsolates : ++unmatchedPops;
        }
    }
    std::string isolated;
    for (std::size_t i = 0; i <= unmatchedPops; ++i) {
        isolated += FirstStrongIsolate;
    }
    isolated += text;
    for (std::size_t i = 0; i <= openIsolates; ++i) {
        isolated += PopDirectionalIsolate;
    }
    return isolated;
}

// `text` with its middle left out: its first and last characters, `kept` of them in all.
std::string Elided(std::string_view text, std::size_t kept) {
    const std::size_t headEnd = SkipForward(text, 0, (kept + 1) / 2);
    const std::size_t tailStart = std::max(headEnd, SkipBackward(text, kept / 2));
    return std::string(text.substr(0, headEnd)) + std::string(Ellipsis) +
           std::string(text.substr(tailStart));
}

}  // namespace

std::string ErrorDisplayText(std::string_view message, TTextSpan quoted, const TFitsInBox& fits,
                             bool isolate) {
    const std::string whole = ErrorBoxText(message);
    if (quoted == TTextSpan{}) {
        return whole;  // a message of the program's own, quoting nothing of the user's
    }
    const std::string_view user = message.substr(quoted.Offset, quoted.Length);
    const std::string_view before = std::string_view(whole).substr(0, quoted.Offset);
    const std::string_view after = std::string_view(whole).substr(quoted.Offset + user.size());
    const auto shown = [&](const std::string& userText) {
        return std::string(before) + (isolate ? Isolated(userText) : userText) + std::string(after);
    };

    const std::size_t characters = CountCharacters(user, MaxShownCharacters);
    if (characters <= MaxShownCharacters) {
        if (std::string text = shown(std::string(user)); fits(text)) {
            return text;
        }
    }
    // The most characters that fit, found by halving: fewer characters never fit worse.
    std::size_t fitting = 0;
    std::size_t tooMany = characters;  // at most MaxShownCharacters + 1
    while (tooMany - fitting > 1) {
        const std::size_t tried = fitting + (tooMany - fitting) / 2;
        if (fits(shown(Elided(user, tried)))) {
            fitting = tried;
        } else {
            tooMany = tried;
        }
    }
    return shown(Elided(user, fitting));
}

}  // namespace kestrova
