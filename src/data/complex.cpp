/*
 * Forms complex arguments in degrees, one value at a time or over a whole column, and builds
 * complex values from polar form. The column version makes three passes over the degrees array:
 * the quotients im/re are written into it, AtanBatch replaces them in place with their
 * arctangents, and a last pass turns each arctangent into degrees by the sign of re. The scalar
 * and column results therefore follow the same steps.
 */
#include "data/complex.h"

#include <cmath>

#include "data/batch_math.h"

namespace zeph {

namespace {

ZEPH_COLUMN_KERNEL void ArgumentQuotients(const double* __restrict re, const double* __restrict im, std::size_t n,
                                          double* __restrict quotients) {
    for (std::size_t k = 0; k < n; ++k) quotients[k] = ArgumentQuotient(re[k], im[k]);
}

// The arctangents turned into the arguments in degrees, in place.
ZEPH_COLUMN_KERNEL void ArgumentsInDegrees(const double* __restrict re, std::size_t n, double* __restrict degrees) {
    for (std::size_t k = 0; k < n; ++k) degrees[k] = ArgumentDegrees(re[k], degrees[k]);
}
}  // namespace

double ComplexArgDeg(const Complex& z) { return ArgumentDegrees(z.re, std::atan(ArgumentQuotient(z.re, z.im))); }

Complex ComplexFromPolar(double magnitude, double angleDegrees) {
    const double b = RadiansFromDegrees(angleDegrees);
    return {std::cos(b) * magnitude, magnitude * std::sin(b)};
}

void ComplexArgDegBatch(const ComplexColumns& z, std::vector<double>& degrees) {
    const std::size_t n = z.size();
    // Resizing first lets degrees hold the quotients, the arctangents and the final degrees in
    // turn, with no working column of its own.
    degrees.resize(n);
    ArgumentQuotients(z.re.data(), z.im.data(), n, degrees.data());
    AtanBatch(degrees.data(), degrees.data(), n);
    ArgumentsInDegrees(z.re.data(), n, degrees.data());
}

}  // namespace zeph
