// How the output box (Edit2) grows to show the widest result whole, for every front end: the
// front end measures, this decides.
//
//   FitResultBox({.TextWidth = 130.2, .CaretWidth = 1, .Chrome = 6, .StoredWidth = 121})
//       // Width 138, Growth 17, LabelShift 8
//
// Plain standard C++; all widths in the same pixels.
#pragma once

namespace kestrova {

// What the box's width is made from.
struct TResultBoxMeasure {
    double TextWidth = 0;  // the widest result in the box's font, >= 0
    int CaretWidth = 1;    // the caret shown after the text's last character
    int Chrome = 0;        // what the box's outer width holds beside its text area: its frame
                           // and its text margins
    int StoredWidth = 0;   // the box's width in the stored layout, at the current scale
};

// The box's place and the form's, grown to fit.
struct TResultBoxFit {
    int Width = 0;       // the box's outer width
    int Growth = 0;      // how much wider than stored the box, and with it the form, is
    int LabelShift = 0;  // how far right of its stored place the box's caption (Label2) moves,
                         // so that it stays centred under the box as stored

    friend bool operator==(const TResultBoxFit&, const TResultBoxFit&) = default;
};

// Returns the box's width to show a text `TextWidth` wide whole (rounded up to a whole pixel),
// the caret after it and the chrome around it; never narrower than stored.
TResultBoxFit FitResultBox(const TResultBoxMeasure& measure) noexcept;

}  // namespace kestrova
