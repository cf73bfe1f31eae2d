// Where a dialog goes, for every front end: centred, and inside the part of the screen that
// windows may cover.
//
//   CentredPlace({300, 100}, {0, 0, 1024, 768}, {0, 0, 1024, 740})   // {362, 334}
//
// Plain standard C++; all in the same pixels.
#pragma once

namespace kestrova {

struct TPlaceSize {
    int Width = 0;
    int Height = 0;
};

struct TPlaceRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

struct TPlacePoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(const TPlacePoint&, const TPlacePoint&) = default;
};

// Returns the top left corner of a window of outer size `size` centred on `centreOn`, moved
// inside `keepInside` where it would stand out of it; a window larger than `keepInside` is put
// at its top left, so that the window's own top left (its caption) stays on the screen.
TPlacePoint CentredPlace(TPlaceSize size, const TPlaceRect& centreOn,
                         const TPlaceRect& keepInside) noexcept;

}  // namespace kestrova
