/*
 * Works out how many grid points one smoothing block spans and each block's mean level, which
 * StrokeCurveRecord draws as one flat step.
 */
#include "graph/model/curve_stroke.h"

#include <algorithm>

#include "common/rounding.h"

namespace zeph {

int SmoothingBlockLength(std::int32_t smoothing) {
    if (smoothing <= 0) return 1;
    const int n = RoundHalfEvenToInt16(500.0 / 17.0 / smoothing);
    return std::max(n, 1);
}

double BlockLevel(const float* values, int count) {
    if (count <= 0) return 0;
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += values[i];
    return sum / count;
}

}  // namespace zeph
