// Where the first and the last glyph of a line of dark text stand in a picture of it: above the
// middle of the line's ink (a quote mark) or below it (a period). The error box tests of both
// front ends read their drawn sentence back with it, to see which end it begins at.
//
//   LineEnds(width, height, [&](int x, int y) { return Dark(picture, x, y); })
//   // {true, true} for "'abc' is not a valid integer value." drawn left to right,
//   // {false, false} for the same words drawn right to left, period first
#pragma once

#include <algorithm>
#include <functional>
#include <utility>

namespace kestrova {

struct TLineEnds {
    bool FirstIsHigh = false;
    bool LastIsLow = false;
};

// The ends of the line in a `width` x `height` picture whose pixel (x, y) is ink when `inked`
// says so; a glyph is a run of columns with ink. A picture with no ink gives both false.
inline TLineEnds LineEnds(int width, int height, const std::function<bool(int x, int y)>& inked) {
    const auto columnInked = [&](int x) {
        for (int y = 0; y < height; ++y) {
            if (inked(x, y)) {
                return true;
            }
        }
        return false;
    };
    // The rows of ink in columns [from, to), as {top, bottom}.
    const auto rows = [&](int from, int to) {
        int top = height;
        int bottom = -1;
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < height; ++y) {
                if (inked(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return std::pair(top, bottom);
    };
    int first = 0;
    while (first < width && !columnInked(first)) {
        ++first;
    }
    if (first == width) {
        return {};
    }
    int last = width - 1;
    while (!columnInked(last)) {
        --last;
    }
    int firstEnd = first;
    while (firstEnd <= last && columnInked(firstEnd)) {
        ++firstEnd;
    }
    int lastStart = last;
    while (lastStart >= first && columnInked(lastStart)) {
        --lastStart;
    }
    const auto [top, bottom] = rows(first, last + 1);
    const int middle = (top + bottom) / 2;
    return {rows(first, firstEnd).second<middle, rows(lastStart + 1, last + 1).first> middle};
}

}  // namespace kestrova
