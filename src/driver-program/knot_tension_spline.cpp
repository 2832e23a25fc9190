#include "driver-program/knot_tension_spline.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace zeph {

namespace {

// 1/h - s/sinh(s h): the off-diagonal term, by its series where the direct
// difference of two large numbers would lose its digits.
double OffDiagonal(double s, double h) {
    double x = s * h;
    if (x < 1e-2) {
        double x2 = x * x;
        return s * x * (1.0 / 6.0 - x2 * 7.0 / 360.0);
    }
    return 1.0 / h - s / std::sinh(x);
}

// s coth(s h) - 1/h: each interval's share of the diagonal.
double DiagonalShare(double s, double h) {
    double x = s * h;
    if (x < 1e-2) {
        double x2 = x * x;
        return s * x * (1.0 / 3.0 - x2 / 45.0);
    }
    return s * std::cosh(x) / std::sinh(x) - 1.0 / h;
}

}  // namespace

void TensionSplineAt(std::span<const double> x, std::span<const double> y, double tension,
                     std::span<const double> at, std::span<double> out) {
    const std::size_t n = x.size();
    assert(n >= 2 && y.size() == n && out.size() == at.size() && tension > 0);
    const double x0 = x[0];
    const double span = x[n - 1] - x[0];
    const double s = tension;
    const double s2 = s * s;

    // Normalised knots and their spacings.
    std::vector<double> t(n), h(n - 1);
    for (std::size_t i = 0; i < n; ++i) t[i] = (x[i] - x0) / span;
    t[n - 1] = 1.0;
    for (std::size_t i = 0; i + 1 < n; ++i) h[i] = t[i + 1] - t[i];

    // Coefficients z: 0 at both ends, the inner ones from a tridiagonal system
    // that is strictly diagonally dominant, so no pivot vanishes.
    std::vector<double> z(n, 0.0);
    if (n > 2) {
        const std::size_t m = n - 2;
        std::vector<double> gamma(m), rhs(m);
        double beta = 0;
        for (std::size_t r = 0; r < m; ++r) {
            const std::size_t k = r + 1;  // knot of this row
            double sub = OffDiagonal(s, h[k - 1]);
            double diag = DiagonalShare(s, h[k - 1]) + DiagonalShare(s, h[k]);
            double right = s2 * ((y[k + 1] - y[k]) / h[k] - (y[k] - y[k - 1]) / h[k - 1]);
            if (r == 0) {
                beta = diag;
                rhs[r] = right / beta;
            } else {
                gamma[r] = OffDiagonal(s, h[k - 1]) / beta;
                beta = diag - sub * gamma[r];
                rhs[r] = (right - sub * rhs[r - 1]) / beta;
            }
        }
        for (std::size_t r = m - 1; r-- > 0;) rhs[r] -= gamma[r + 1] * rhs[r + 1];
        for (std::size_t r = 0; r < m; ++r) z[r + 1] = rhs[r];
    }

    std::size_t u = 1;  // the interval knots u - 1 .. u
    for (std::size_t q = 0; q < at.size(); ++q) {
        double tq = (at[q] - x0) / span;
        tq = std::clamp(tq, 0.0, 1.0);
        if (tq <= 0.0) {
            out[q] = y[0];
            continue;
        }
        if (tq >= 1.0) {
            out[q] = y[n - 1];
            continue;
        }
        if (tq < t[u - 1]) u = 1;  // queries need not rise
        while (u < n - 1 && t[u] < tq) ++u;
        const double hu = h[u - 1];
        const double a = t[u] - tq;
        const double b = tq - t[u - 1];
        double value = (a * (y[u - 1] - z[u - 1] / s2) + b * (y[u] - z[u] / s2)) / hu;
        if (z[u - 1] != 0.0 || z[u] != 0.0) {
            const double sh = std::sinh(s * hu);
            value += (z[u - 1] * std::sinh(s * a) + z[u] * std::sinh(s * b)) / (s2 * sh);
        }
        out[q] = value;
    }
}

}  // namespace zeph
