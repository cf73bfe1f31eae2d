// Which search texts the desktop's search answers: a search runs at every key the user types,
// so it speaks up only for a text that plausibly is a Unix stamp, or that the user marked as
// one with "@" (the habit of `date -d @1700000000`).
//
//   SearchedStamp("1700000000")     // {"1700000000", unmarked}
//   SearchedStamp("0x6553F100")     // {"0x6553F100", unmarked}
//   SearchedStamp(" @2024 ")        // {"2024", marked}
//   SearchedStamp("2024")           // nothing: a year far more likely than a stamp
//
// Whether the window accepts the stamp is the window's converter's business: what this offers
// is answered only when it converts.
#pragma once

#include <optional>
#include <string_view>

namespace kestrova {

struct TSearchedStamp {
    std::string_view Stamp;  // the text the window is given, a part of the searched text
    bool Marked = false;     // the user marked it with "@": a stamp by the user's word

    friend bool operator==(const TSearchedStamp&, const TSearchedStamp&) = default;
};

// Returns the stamp that the search text `text` offers, or nothing. White space around `text`
// means nothing and is dropped; then:
// - "@" and what follows it: what follows, as it stands (the window decides whether it is a
//   stamp: "@2024", "@-1", "@0x2A" are);
// - an optional sign and 9 or 10 decimal digits, the first of them not 0, then optionally a
//   fraction, "." and any number of digits ("1700000000.123456" as time.time() prints it, and
//   "1700000000." on the way there): the whole text;
// - a hexadecimal prefix the window reads ("$", "0x", "x", in either case) and 7 or 8 hex
//   digits of either case: the whole text;
// - nothing for any other text: a year, a price, a small number, a word, a phone number with
//   its leading 0.
std::optional<TSearchedStamp> SearchedStamp(std::string_view text);

}  // namespace kestrova
