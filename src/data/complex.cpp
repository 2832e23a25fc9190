#include "data/complex.h"

#include <cmath>

namespace zeph {

namespace {
constexpr double kPi = 3.14159265358979;
constexpr double kRadiansPerDegree = 0.017453292519943278;
constexpr double kDivisionGuard = 1e-6;
}  // namespace

double ComplexAbs(const Complex& z) { return std::sqrt(z.re * z.re + z.im * z.im); }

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

Complex ComplexAdd(const Complex& a, const Complex& b) { return {a.re + b.re, a.im + b.im}; }

Complex ComplexSub(const Complex& a, const Complex& b) { return {a.re - b.re, a.im - b.im}; }

Complex ComplexMul(const Complex& a, const Complex& b) {
    return {a.re * b.re - b.im * a.im, b.re * a.im + a.re * b.im};
}

Complex ComplexDiv(const Complex& a, const Complex& b) {
    const double d = b.re * b.re + b.im * b.im + kDivisionGuard;
    return {(a.re * b.re + a.im * b.im) / d, (b.re * a.im - a.re * b.im) / d};
}

Complex ComplexParallel(const Complex& a, const Complex& b) {
    return ComplexDiv(ComplexMul(a, b), ComplexAdd(a, b));
}

Complex ComplexSeries(const Complex& a, const Complex& b) { return ComplexAdd(a, b); }

}  // namespace zeph
