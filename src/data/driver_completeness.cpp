#include "data/driver_completeness.h"

#include "data/data_sheet_values.h"
#include "data/loudspeaker.h"

namespace zeph {

std::vector<int> MissingDerivedValues(const clsLoudspeaker& driver) {
    auto given = [&driver](int p) { return driver.ParameterSingle(p) > 0.0f; };
    std::vector<int> missing;
    for (int p : kQualityParameters) {
        // A driver without a moving mass has no force factor to give.
        const bool needed = p != parameter::Bxl || given(parameter::Mms);
        if (needed && !given(p)) missing.push_back(p);
    }
    return missing;
}

}  // namespace zeph
