// The widest result the output box may have to show with the user's regional formats, so that
// the box can be made wide enough for every result before there is one.
//
//   WidestResultText(TRegionalFormats{}, widthInPixels)   // "12/28/08 10:58:58 pm", or the like
//
// Plain standard C++, for every front end; the front end measures in the box's own font.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "DateTimeText.h"

namespace kestrova {

// The width of `text` as the output box shows it, in any unit.
using TTextWidth = std::function<double(std::string_view text)>;

// Returns the widest by `width` of the texts SerialToText() gives with `formats` for moments
// from 1902 to 2037 (the whole years a Unix stamp reaches). Chooses in turn the widest month and
// day of the month (each with the widest day of the week that can go with it), hour, minute and
// second, then the widest year that holds that date on the same day of the week or another.
// Renders and measures about 480 texts.
std::string WidestResultText(const TRegionalFormats& formats, const TTextWidth& width);

}  // namespace kestrova
