#include "SearchedStamp.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kestrova {
namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

// The decimal digits of a plausible stamp: from 100000000 (1973) on, up to ten digits; the
// window refuses those beyond its range.
constexpr std::size_t FewestDigits = 9, MostDigits = 10;
// The hexadecimal digits of a plausible stamp: 0x1000000 (1978) on, up to eight.
constexpr std::size_t FewestHexDigits = 7, MostHexDigits = 8;

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

// The length of the run of characters at the start of `text` for which `belongs` holds.
template <typename TPredicate>
std::size_t RunLength(std::string_view text, TPredicate belongs) {
    return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), belongs) -
                                    text.begin());
}

bool IsPlausibleDecimal(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    const std::size_t digits = RunLength(text, IsDigit);
    if (digits < FewestDigits || digits > MostDigits || text.front() == '0') {
        return false;
    }
    const std::string_view fraction = text.substr(digits);
    return fraction.empty() || (fraction.front() == '.' &&
                                RunLength(fraction.substr(1), IsDigit) + 1 == fraction.size());
}

bool IsPlausibleHexadecimal(std::string_view text) {
    static constexpr std::array<std::string_view, 5> Prefixes = {"$", "0x", "0X", "x", "X"};
    for (const std::string_view prefix : Prefixes) {
        if (text.starts_with(prefix)) {
            const std::string_view digits = text.substr(prefix.size());
            return digits.size() >= FewestHexDigits && digits.size() <= MostHexDigits &&
                   RunLength(digits, IsHexDigit) == digits.size();
        }
    }
    return false;
}

}  // namespace

std::optional<TSearchedStamp> SearchedStamp(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('@')) {
        return TSearchedStamp{text.substr(1), true};
    }
    if (IsPlausibleDecimal(text) || IsPlausibleHexadecimal(text)) {
        return TSearchedStamp{text, false};
    }
    return std::nullopt;
}

}  // namespace kestrova
