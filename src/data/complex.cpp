#include "data/complex.h"

#include <cmath>

#include "common/model_constants.h"
#include "data/batch_math.h"

namespace zeph {

namespace {
using constants::kPi;
constexpr double kRadiansPerDegree = 0.017453292519943278;

// The quotients im / re whose arctangents are the arguments; 0 where re is
// 0. Written without a branch, so that it runs on vector lanes.
ZEPH_COLUMN_KERNEL void ArgumentQuotients(const double* __restrict re, const double* __restrict im, std::size_t n,
                                          double* __restrict quotients) {
    for (std::size_t k = 0; k < n; ++k) {
        const double r = re[k];
        const double nonZero = static_cast<double>(r != 0.0);
        quotients[k] = im[k] / (r + (1.0 - nonZero)) * nonZero;
    }
}

// The arctangents turned into the arguments in degrees, in place.
ZEPH_COLUMN_KERNEL void ArgumentDegrees(const double* __restrict re, std::size_t n, double* __restrict degrees) {
    for (std::size_t k = 0; k < n; ++k) {
        const double r = re[k], atan = degrees[k], shifted = atan + kPi;
        const double a = r > 0.0 ? atan : r < 0.0 ? shifted : 0.0;
        degrees[k] = a / kRadiansPerDegree;
    }
}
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
    ArgumentQuotients(z.re.data(), z.im.data(), n, degrees.data());
    AtanBatch(degrees.data(), degrees.data(), n);
    ArgumentDegrees(z.re.data(), n, degrees.data());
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
