// Letter matching shared by the pattern renderer and the pattern rewriting of the loader.
// Internal to the conversion library.
#pragma once

#include <algorithm>
#include <string_view>

namespace kestrova::detail {

constexpr char ToLower(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

// Whether `text` begins with `token` (lower case), letters compared without regard to case.
constexpr bool StartsWithToken(std::string_view text, std::string_view token) noexcept {
    return text.size() >= token.size() &&
           std::equal(token.begin(), token.end(), text.begin(),
                      [](char t, char c) { return t == ToLower(c); });
}

}  // namespace kestrova::detail
