#pragma once
// Complex arithmetic of the electro-acoustic circuits: impedances and
// acoustic quantities as pairs of doubles.
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/model_constants.h"

namespace zeph {

struct Complex {
    double re = 0;
    double im = 0;
};

// re^2 + im^2.
inline double ComplexNorm(const Complex& z) { return z.re * z.re + z.im * z.im; }
// sqrt(re^2 + im^2).
inline double ComplexAbs(const Complex& z) { return std::sqrt(ComplexNorm(z)); }
// Argument in degrees: atan(im/re), plus 180 degrees when re < 0, and 0 when
// re = 0 whatever im is. The result lies in -90..270, not folded into +-180.
double ComplexArgDeg(const Complex& z);
Complex ComplexFromPolar(double magnitude, double angleDegrees);

// The pieces of ComplexArgDeg for column loops, written without branches so
// that a loop over them runs on vector lanes. ArgumentQuotient is im / re,
// or 0 where re is 0; ArgumentDegrees turns the arctangent of that quotient
// into the argument in degrees by the sign of re (0 where re is 0 or NaN).
inline double ArgumentQuotient(double re, double im) {
    const double nonZero = static_cast<double>(re != 0.0);
    return im / (re + (1.0 - nonZero)) * nonZero;
}
// Both conversions multiply by a constant, for a division would cost a
// column loop more than the rest of its arithmetic.
inline double ArgumentDegrees(double re, double atanOfQuotient) {
    constexpr double kDegreesPerRadian = 1 / 0.017453292519943278;
    const double shifted = atanOfQuotient + constants::kPi;
    const double a = re > 0.0 ? atanOfQuotient : re < 0.0 ? shifted : 0.0;
    return a * kDegreesPerRadian;
}
inline double RadiansFromDegrees(double degrees) { return degrees * (constants::kPi / 180.0); }

// Complex values over the grid, kept as two columns so that their arguments
// are formed together (see batch_math.h).
struct ComplexColumns {
    std::vector<double> re, im;
    explicit ComplexColumns(std::size_t n) : re(n), im(n) {}
    std::size_t size() const { return re.size(); }
    void Set(std::size_t k, const Complex& z) {
        re[k] = z.re;
        im[k] = z.im;
    }
    Complex At(std::size_t k) const { return {re[k], im[k]}; }
};
// ComplexArgDeg of every value; degrees gets the columns' size and is not
// one of them.
void ComplexArgDegBatch(const ComplexColumns& z, std::vector<double>& degrees);
// The arithmetic runs at every grid point of the circuit models, so it is
// inline.
inline Complex ComplexAdd(const Complex& a, const Complex& b) { return {a.re + b.re, a.im + b.im}; }
inline Complex ComplexSub(const Complex& a, const Complex& b) { return {a.re - b.re, a.im - b.im}; }
inline Complex ComplexMul(const Complex& a, const Complex& b) {
    return {a.re * b.re - b.im * a.im, b.re * a.im + a.re * b.im};
}
// The divisor of ComplexDiv for b: |b|^2 + 1e-6.
inline double ComplexDivisor(const Complex& b) { return ComplexNorm(b) + 1e-6; }
// ComplexDiv(a, b) given the reciprocal of ComplexDivisor(b), for a loop that
// forms its reciprocals apart from the products that use them.
inline Complex ComplexDivByReciprocal(const Complex& a, const Complex& b, double inverse) {
    return {(a.re * b.re + a.im * b.im) * inverse, (b.re * a.im - a.re * b.im) * inverse};
}
// a / b with 1e-6 added to |b|^2: a zero divisor gives 0 and never fails.
inline Complex ComplexDiv(const Complex& a, const Complex& b) {
    return ComplexDivByReciprocal(a, b, 1.0 / ComplexDivisor(b));
}
// Two impedances in parallel, a*b/(a+b) through ComplexDiv.
inline Complex ComplexParallel(const Complex& a, const Complex& b) {
    return ComplexDiv(ComplexMul(a, b), ComplexAdd(a, b));
}
// Two impedances in series, a + b.
inline Complex ComplexSeries(const Complex& a, const Complex& b) { return ComplexAdd(a, b); }

}  // namespace zeph
