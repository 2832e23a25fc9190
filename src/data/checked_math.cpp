#include "data/checked_math.h"

#include "data/batch_math.h"

namespace zeph {

// A miss is remembered by a select, not counted: a floating-point count
// would have to be added up in order, one lane at a time, while the select
// runs on vector lanes.

ZEPH_COLUMN_KERNEL bool AllWithin(const double* values, std::size_t n, double low, double high) {
    double missed = 0;
    for (std::size_t k = 0; k < n; ++k) missed = (values[k] >= low && values[k] <= high) ? missed : 1.0;
    return missed == 0;
}

ZEPH_COLUMN_KERNEL bool AllWithin(const float* values, std::size_t n, float low, float high) {
    float missed = 0;
    for (std::size_t k = 0; k < n; ++k) missed = (values[k] >= low && values[k] <= high) ? missed : 1.0f;
    return missed == 0;
}

}  // namespace zeph
