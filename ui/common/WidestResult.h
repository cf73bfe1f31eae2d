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
// from 1902 to 2037 (the whole years a Unix stamp reaches). Exact wherever a text's width is the
// sum of the widths of its parts (each field's text, the text between), as without kerning: it
// chooses the widest hour, minute and second in turn; tells the widths of every year's, month's,
// day's and day of the week's texts apart from the texts of each year's and each month's first
// day and of the first five weeks of a year; adds them up for every date of the range, the day
// of the week the date's own; and measures the eight dates widest by that sum, whole, for what
// kerning changes. Renders and measures about 340 texts.
std::string WidestResultText(const TRegionalFormats& formats, const TTextWidth& width);

}  // namespace kestrova
