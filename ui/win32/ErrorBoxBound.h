// How much the error box can show and stay readable within the screen: its text laid out as
// the message box lays it out, in the system's message font at the owner's DPI, at most
// ErrorBoxLines lines at half the width of the owner's monitor's work area, and no word wider
// than that. The message box wraps at a width of its own (Wine's at about a quarter of a
// 1024-pixel screen) and never breaks a word that does not fit there: it keeps the word whole
// up to the next blank, so the widest word, not the widest line, bounds the box's width.
//
//   const TErrorBoxBound bound(Form1.Handle());
//   bound.Fits("'abc' is not a valid integer value.")    // true
//   bound.Fits(std::string(2000, 'x'))                    // false: one word wider than the bound
#pragma once

#include <windows.h>

#include <string_view>

namespace kestrova {

// The most lines of text the error box shows.
inline constexpr int ErrorBoxLines = 4;

class TErrorBoxBound {
public:
    // Measures for a box owned by `owner` (nullptr: the primary monitor at the system's DPI).
    explicit TErrorBoxBound(HWND owner);
    ~TErrorBoxBound();
    TErrorBoxBound(const TErrorBoxBound&) = delete;
    TErrorBoxBound& operator=(const TErrorBoxBound&) = delete;

    // The size of `text` (UTF-8) word-wrapped at `width` pixels: a word wider than that stays
    // whole and makes its line wider, as in the message box.
    SIZE TextSize(std::string_view text, int width) const;

    // Whether `text` wraps into at most ErrorBoxLines lines at MaxWidth(), and none of its
    // blank-separated words is wider than MaxWidth().
    bool Fits(std::string_view text) const;

    // Half the width of the work area, in pixels.
    int MaxWidth() const noexcept { return FMaxWidth; }

    // The height of one line of text, in pixels.
    int LineHeight() const noexcept { return FLineHeight; }

private:
    HDC FDC;
    HFONT FFont;
    HGDIOBJ FOldFont;
    int FMaxWidth;
    int FLineHeight;
};

}  // namespace kestrova
