/*
 * Computes second-order high-pass and low-pass level and phase from one shared denominator, and
 * gives HighLowPass2Filter a one-point entry.
 */
#include "data/transfer_functions.h"

#include "common/model_constants.h"

#include <cmath>

namespace zeph {

namespace {


float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// The denominator (x^2 - 1) - j*x/Q of the normalised response: its
// magnitude, and the phase that both filters start from.
void Denominator(float fc, float q, float f, float& x, float& m, float& phase) {
    x = f / fc;
    const float im = -x / q;
    const float re = x * x - 1.0f;
    m = std::sqrt(im * im + re * re);
    // Far below fc, re is near -1 and the arctangent near 0, so the 180 shift and the wrap give
    // about +180. At fc, re is 0 and the phase is +90 for a positive q.
    if (re != 0.0f) {
        phase = std::atan(-im / re) * 180.0f / constants::kPiSingle;
    } else {
        phase = Sign(-im) * 90.0f;
    }
    if (re < 0.0f) phase = phase - 180.0f;
    if (std::fabs(phase) >= 180.0f) phase = phase - Sign(phase) * 360.0f;
}

}  // namespace

void HighPass2(float fc, float q, float gain, float f, float& level, float& phase) {
    float x = 0.0f, m = 0.0f;
    Denominator(fc, q, f, x, m, phase);
    level = std::log(x * x / m) * constants::kDecibelFactorSingle + gain;
}

void LowPass2(float fc, float q, float gain, float f, float& level, float& phase) {
    float x = 0.0f, m = 0.0f;
    Denominator(fc, q, f, x, m, phase);
    // The low-pass phase is the high-pass phase less 180, running from 0 down to -180.
    phase = phase - 180.0f;
    level = std::log(1.0f / m) * constants::kDecibelFactorSingle + gain;
}

}  // namespace zeph

namespace zeph {

void HighLowPass2(float fcHigh, float qHigh, bool withLowPass, float fcLow, float qLow, float f, float& level,
                  float& phase) {
    HighLowPass2Filter(fcHigh, qHigh, withLowPass, fcLow, qLow).At(f, level, phase);
}

}  // namespace zeph
