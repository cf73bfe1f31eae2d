#include "CentredPlace.h"

#include <algorithm>

namespace kestrova {
namespace {

// One axis: the centred start, no further than `extent` before the end of [low, low + span),
// and never before `low`.
int Place(int centreStart, int centreSpan, int low, int span, int extent) {
    const int centred = centreStart + (centreSpan - extent) / 2;
    return std::max(low, std::min(centred, low + span - extent));
}

}  // namespace

TPlacePoint CentredPlace(TPlaceSize size, const TPlaceRect& centreOn,
                         const TPlaceRect& keepInside) noexcept {
    return {Place(centreOn.Left, centreOn.Width, keepInside.Left, keepInside.Width, size.Width),
            Place(centreOn.Top, centreOn.Height, keepInside.Top, keepInside.Height, size.Height)};
}

}  // namespace kestrova
