#include "driver-editor/procedures/knot_tension_spline.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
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

bool TensionSplineAt(std::span<const double> x, std::span<const std::span<const double>> ys, double tension,
                     std::span<const double> at, std::span<const std::span<double>> outs) {
    const std::size_t n = x.size();
    const std::size_t series = ys.size();
    assert(n >= 2 && outs.size() == series && tension > 0);
    const double x0 = x[0];
    const double span = x[n - 1] - x[0];
    const double s = tension;
    const double s2 = s * s;

    // Work arrays are written before they are read: no need to clear them
    // (a file may hold millions of points).
    auto t = std::make_unique_for_overwrite<double[]>(n);
    for (std::size_t i = 0; i < n; ++i) t[i] = (x[i] - x0) / span;
    t[n - 1] = 1.0;
    // Knots too close to be told apart after normalising cannot carry a spline.
    for (std::size_t i = 1; i < n; ++i)
        if (!(t[i] > t[i - 1])) return false;
    auto spacing = [&](std::size_t i) { return t[i + 1] - t[i]; };  // interval i: knots i .. i + 1

    // Coefficients z: 0 at both ends, the inner ones from a tridiagonal system
    // that is strictly diagonally dominant, so no pivot vanishes. All series
    // are eliminated in one pass, sharing the factors.
    std::vector<std::unique_ptr<double[]>> z(series);
    for (auto& zq : z) {
        zq = std::make_unique_for_overwrite<double[]>(n);
        zq[0] = 0.0;
        zq[n - 1] = 0.0;
    }
    if (n > 2) {
        const std::size_t m = n - 2;
        auto gamma = std::make_unique_for_overwrite<double[]>(m);
        double beta = 0;
        double hLeft = spacing(0);
        double offLeft = OffDiagonal(s, hLeft);
        double shareLeft = DiagonalShare(s, hLeft);
        for (std::size_t r = 0; r < m; ++r) {
            const std::size_t k = r + 1;  // knot of this row
            const double hRight = spacing(k);
            const double offRight = OffDiagonal(s, hRight);
            const double shareRight = DiagonalShare(s, hRight);
            const double diag = shareLeft + shareRight;
            if (r == 0) {
                gamma[r] = 0;
                beta = diag;
            } else {
                gamma[r] = offLeft / beta;
                beta = diag - offLeft * gamma[r];
            }
            for (std::size_t q = 0; q < series; ++q) {
                const std::span<const double> y = ys[q];
                const double right = s2 * ((y[k + 1] - y[k]) / hRight - (y[k] - y[k - 1]) / hLeft);
                z[q][k] = r == 0 ? right / beta : (right - offLeft * z[q][k - 1]) / beta;
            }
            hLeft = hRight;
            offLeft = offRight;
            shareLeft = shareRight;
        }
        for (std::size_t q = 0; q < series; ++q)
            for (std::size_t r = m - 1; r-- > 0;) z[q][r + 1] -= gamma[r + 1] * z[q][r + 2];
    }

    for (std::size_t q = 0; q < series; ++q) {
        const std::span<const double> y = ys[q];
        const double* zq = z[q].get();
        std::span<double> out = outs[q];
        std::size_t u = 1;  // the interval knots u - 1 .. u
        for (std::size_t p = 0; p < at.size(); ++p) {
            const double tq = std::clamp((at[p] - x0) / span, 0.0, 1.0);
            if (tq <= 0.0) {
                out[p] = y[0];
                continue;
            }
            if (tq >= 1.0) {
                out[p] = y[n - 1];
                continue;
            }
            if (tq < t[u - 1]) u = 1;  // queries need not rise
            while (u < n - 1 && t[u] < tq) ++u;
            const double hu = spacing(u - 1);
            const double a = t[u] - tq;
            const double b = tq - t[u - 1];
            double value = (a * (y[u - 1] - zq[u - 1] / s2) + b * (y[u] - zq[u] / s2)) / hu;
            if (zq[u - 1] != 0.0 || zq[u] != 0.0)
                value += (zq[u - 1] * std::sinh(s * a) + zq[u] * std::sinh(s * b)) / (s2 * std::sinh(s * hu));
            out[p] = value;
        }
    }
    return true;
}

bool TensionSplineAt(std::span<const double> x, std::span<const double> y, double tension,
                     std::span<const double> at, std::span<double> out) {
    const std::span<const double> ys[1] = {y};
    const std::span<double> outs[1] = {out};
    return TensionSplineAt(x, ys, tension, at, outs);
}

}  // namespace zeph
