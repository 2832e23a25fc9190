#include "data/complex.h"

#include <cmath>

namespace zeph {

namespace {
constexpr double kPi = 3.14159265358979;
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

}  // namespace zeph
