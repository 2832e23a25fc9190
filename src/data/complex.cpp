#include "data/complex.h"

#include <cmath>

#include "common/model_constants.h"
#include "data/batch_math.h"

namespace zeph {

namespace {
using constants::kPi;
constexpr double kRadiansPerDegree = 0.017453292519943278;
}  // namespace

double ComplexArgDeg(const Complex& z) {
    double a = 0.0;
    if (z.re > 0.0) {
        a = std::atan(z.im / z.re);
    } else if (z.re < 0.0) {
        a = std::atan(z.im / z.re) + kPi;
    }
    return a / kRadiansPerDegree;
}

Complex ComplexFromPolar(double magnitude, double angleDegrees) {
    const double b = angleDegrees * kPi / 180.0;
    return {std::cos(b) * magnitude, magnitude * std::sin(b)};
}

void ComplexArgDegBatch(const ComplexColumns& z, std::vector<double>& degrees) {
    const std::size_t n = z.size();
    degrees.resize(n);
    // The quotient is formed everywhere, by 1 where the real part is 0, so
    // that the loop has no branch.
    for (std::size_t k = 0; k < n; ++k) {
        const double quotient = z.im[k] / NonZeroDivisor(z.re[k]);
        degrees[k] = quotient * (z.re[k] != 0.0 ? 1.0 : 0.0);
    }
    AtanBatch(degrees.data(), degrees.data(), n);
    for (std::size_t k = 0; k < n; ++k) {
        const double a = z.re[k] > 0.0 ? degrees[k] : z.re[k] < 0.0 ? degrees[k] + kPi : 0.0;
        degrees[k] = a / kRadiansPerDegree;
    }
}

void ComplexFromPolarBatch(const float* magnitudes, const float* anglesDegrees, ComplexColumns& z) {
    const std::size_t n = z.size();
    for (std::size_t k = 0; k < n; ++k) z.im[k] = static_cast<double>(anglesDegrees[k]) * kPi / 180.0;
    SinCosBatch(z.im.data(), z.im.data(), z.re.data(), n);
    for (std::size_t k = 0; k < n; ++k) {
        const double magnitude = magnitudes[k];
        z.re[k] = z.re[k] * magnitude;
        z.im[k] = magnitude * z.im[k];
    }
}

}  // namespace zeph
