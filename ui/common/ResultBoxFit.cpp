/*
 * Takes the larger of the stored and needed widths, then derives growth and label shift from it.
 */
#include "ResultBoxFit.h"

#include <algorithm>
#include <cmath>

namespace kestrova {

TResultBoxFit FitResultBox(const TResultBoxMeasure& measure) noexcept {
    const int needed =
        static_cast<int>(std::ceil(measure.TextWidth)) + measure.CaretWidth + measure.Chrome;
    const int width = std::max(measure.StoredWidth, needed);
    const int growth = width - measure.StoredWidth;
    // Growth is never negative, so halving rounds down: 17 gives 8.
    return {width, growth, growth / 2};
}

}  // namespace kestrova
