#pragma once
// Complex arithmetic of the electro-acoustic circuits: impedances and
// acoustic quantities as pairs of doubles.
namespace zeph {

struct Complex {
    double re = 0;
    double im = 0;
};

// sqrt(re^2 + im^2).
double ComplexAbs(const Complex& z);
// Argument in degrees: atan(im/re), plus 180 degrees when re < 0, and 0 when
// re = 0 whatever im is. The result lies in -90..270, not folded into +-180.
double ComplexArgDeg(const Complex& z);
Complex ComplexFromPolar(double magnitude, double angleDegrees);
Complex ComplexAdd(const Complex& a, const Complex& b);
Complex ComplexSub(const Complex& a, const Complex& b);
Complex ComplexMul(const Complex& a, const Complex& b);
// a / b with 1e-6 added to |b|^2: a zero divisor gives 0 and never fails.
Complex ComplexDiv(const Complex& a, const Complex& b);
// Two impedances in parallel, a*b/(a+b) through ComplexDiv.
Complex ComplexParallel(const Complex& a, const Complex& b);
// Two impedances in series, a + b.
Complex ComplexSeries(const Complex& a, const Complex& b);

}  // namespace zeph
