#pragma once
// Level and phase of the second-order high-pass and low-pass responses, in
// single precision as the models store them.
#include <cmath>

#include "common/model_constants.h"

namespace zeph {

// Second-order high-pass with corner `fc` (Hz) and quality `q` at frequency
// `f` (Hz): `level` in dB including `gain` (dB), `phase` in degrees, from +180
// far below fc through +90 at fc to 0 far above. fc, q and f are positive.
void HighPass2(float fc, float q, float gain, float f, float& level, float& phase);
// Second-order low-pass with the same arguments: phase from 0 far below fc
// through -90 at fc to -180 far above.
void LowPass2(float fc, float q, float gain, float f, float& level, float& phase);

}  // namespace zeph

namespace zeph {

// A second-order high-pass (corner fcHigh, quality qHigh) followed, when
// `withLowPass` is set, by a second-order low-pass (fcLow, qLow), both with
// gain 0. At() gives the sums of HighPass2 and LowPass2, to rounding, for one
// logarithm and one arctangent a point; the driver's response model computes
// every grid point this way.
class HighLowPass2Filter {
public:
    HighLowPass2Filter(float fcHigh, float qHigh, bool withLowPass, float fcLow, float qLow)
        : invFcHigh_(1.0f / fcHigh),
          invQHigh_(1.0f / qHigh),
          invFcLow_(withLowPass ? 1.0f / fcLow : 0.0f),
          invQLow_(withLowPass ? 1.0f / qLow : 0.0f),
          withLowPass_(withLowPass) {}

    void At(float f, float& level, float& phase) const {
        // Denominators D = (x^2 - 1) - j x/Q. The high-pass is x^2 / D1, with
        // phase -arg(D1) in (0, 180); the low-pass is 1 / D2, phase -arg(D2) - 180.
        const float x1 = f * invFcHigh_;
        float re = x1 * x1 - 1.0f;
        float im = -x1 * invQHigh_;
        float magnitude = std::sqrt(re * re + im * im);
        float offset = 0.0f;
        if (withLowPass_) {
            const float x2 = f * invFcLow_;
            const float re2 = x2 * x2 - 1.0f;
            const float im2 = -x2 * invQLow_;
            const float productRe = re * re2 - im * im2;
            const float productIm = re * im2 + im * re2;
            magnitude *= std::sqrt(re2 * re2 + im2 * im2);
            re = productRe;
            im = productIm;
            offset = -180.0f;
        }
        // -arg(D) from an arctangent of im/re: both arguments lie in (-180, 0),
        // so their sum lies in (-360, 0).
        float argument = 0.0f;
        if (re != 0.0f) {
            argument = std::atan(im / re) * kDegreesPerRadian;
            if (re < 0.0f) argument -= 180.0f;  // im/re of the left half-plane
        } else {
            argument = im < 0.0f ? -90.0f : (im > 0.0f ? 90.0f : 0.0f);
        }
        if (argument > 0.0f) argument -= 360.0f;
        phase = -argument + offset;
        level = std::log(x1 * x1 / magnitude) * kDecibelFactor;
    }

private:
    static constexpr float kDegreesPerRadian = 180.0f / constants::kPiSingle;
    static constexpr float kDecibelFactor = constants::kDecibelFactorSingle;
    float invFcHigh_, invQHigh_, invFcLow_, invQLow_;
    bool withLowPass_;
};

// One point of HighLowPass2Filter.
void HighLowPass2(float fcHigh, float qHigh, bool withLowPass, float fcLow, float qLow, float f, float& level,
                  float& phase);

}  // namespace zeph
