#include "driver-editor/state/diameter_excursion_inputs.h"

#include <cmath>

#include "common/model_constants.h"
#include "data/loudspeaker.h"

namespace zeph {

namespace {
using constants::kPiSingle;
}

float DiameterFromArea(float sdSquareCm) {
    return static_cast<float>(2.0 * std::sqrt(static_cast<double>(sdSquareCm) / kPiSingle) * 10.0);
}

float ExcursionFromHeights(float hb, float ht) {
    return static_cast<float>(std::fabs(static_cast<double>(hb) - ht) / 2.0);
}

bool ApplyAreaInput(ParameterFields& fields, clsLoudspeaker& driver, float sdSquareCm) {
    if (!(sdSquareCm > 0.0f)) return false;
    const float d = DiameterFromArea(sdSquareCm);
    driver.SetParameter(parameter::Sd, sdSquareCm);
    // Two decimals: the calculator reads the diameter back from the box, and a
    // whole millimetre would move the area by up to 1 % (Sd 220 cm² read back
    // as 219.0) and Mms, Cms and Vas by twice that.
    WriteField(fields, parameter::D, d, 2);
    return true;
}

void AreaFollowsDiameter(clsLoudspeaker& driver, float previousD) {
    const float sd = driver.ParameterSingle(parameter::Sd);
    const float d = driver.ParameterSingle(parameter::D);
    if (sd > 0.0f) {
        if (d == previousD) return;
        // The D box shows the Sd input's diameter with two decimals.
        if (std::fabs(static_cast<double>(DiameterFromArea(sd)) - d) <= 0.005 + 1e-4) return;
    }
    driver.ComputesSd();
}

bool ApplyHeightsInput(ParameterFields& fields, float hb, float ht) {
    if (!(hb > 0.0f) || !(ht > 0.0f)) return false;
    WriteField(fields, parameter::Xmx, ExcursionFromHeights(hb, ht), 1);
    return true;
}

}  // namespace zeph
