// The text the error box shows for an error's message: the message with its final period, the
// user's own text in it set apart so that nothing in it can reorder the fixed words, and, when
// the whole would not fit the box, the middle of the user's text left out.
//
//   ErrorDisplayText("'abc' is not a valid integer value", {1, 3}, anything)
//   // "'\u2068abc\u2069' is not a valid integer value."
//   ErrorDisplayText("'1234567890' is not a valid integer value", {1, 10}, fewerThan45Bytes)
//   // "'\u20681234…890\u2069' is not a valid integer value."
//
// Plain standard C++, for every front end; the front end says what fits its box.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "StampReading.h"

namespace kestrova {

// Whether the box can show `text` whole, within the screen, in its own font.
using TFitsInBox = std::function<bool(std::string_view text)>;

// At most this many characters of the user's text are ever shown: a box of a few lines at half
// the widest screen holds fewer, and no more than this is ever measured.
inline constexpr std::size_t MaxShownCharacters = 1000;

// Returns ErrorBoxText(message) with bytes `quoted` of `message`, the user's text, placed in a
// first-strong isolate (U+2068 ... U+2069, with as many more as the user's own isolate marks
// need to stay balanced). When that text is longer than MaxShownCharacters characters, or
// `fits` rejects it, the user's text loses its middle, replaced by "…", keeping as many of its
// first and last characters as `fits` accepts (at least none). Characters are UTF-8 sequences;
// the fixed words of the message and its final period are always whole. `fits` is called about
// a dozen times, never with more than MaxShownCharacters characters of the user's text.
// A message that quotes nothing (`quoted` {0, 0}) is ErrorBoxText(message) as it stands.
// `isolate` false leaves the isolate marks out, for a display that draws them as visible marks
// and has found that the user's text holds nothing that could reorder the words around it; the
// elision is the same.
std::string ErrorDisplayText(std::string_view message, TTextSpan quoted, const TFitsInBox& fits,
                             bool isolate = true);

}  // namespace kestrova
