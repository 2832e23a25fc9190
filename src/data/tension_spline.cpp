/*
 * Resamples a point list with a spline under tension. CoefficientiSpline builds a tridiagonal
 * system for the inner points' curvature terms, and RisolviTridiagonale solves it for x and y at
 * once. RicampionaCurva then evaluates each output parameter on the knot interval that holds it.
 * The knots lie at equal parameter steps h = 1/(N-1), so every row and interval uses the same h.
 */
#include "data/tension_spline.h"

#include <cmath>
#include <stdexcept>

namespace zeph {

namespace {

double SinH(double u) { return (std::exp(u) - std::exp(-u)) / 2.0; }
double CosH(double u) { return (std::exp(u) + std::exp(-u)) / 2.0; }

}  // namespace

bool RisolviTridiagonale(const std::vector<double>& sub, const std::vector<double>& diagonal,
                         const std::vector<double>& super, const std::vector<PuntoCurva>& right,
                         std::vector<PuntoCurva>& solution) {
    const std::size_t n = diagonal.size();
    solution.assign(n, PuntoCurva{});
    if (n == 0) return true;
    // gamma[j] keeps super[j-1] divided by the previous row's pivot, which back substitution uses
    // to remove each row's upper term.
    std::vector<double> gamma(n, 0.0);
    double beta = diagonal[0];
    if (beta == 0.0) return false;
    solution[0].x = right[0].x / beta;
    solution[0].y = right[0].y / beta;
    for (std::size_t j = 1; j < n; ++j) {
        gamma[j] = super[j - 1] / beta;
        beta = diagonal[j] - sub[j] * gamma[j];
        if (beta == 0.0) return false;
        solution[j].x = (right[j].x - sub[j] * solution[j - 1].x) / beta;
        solution[j].y = (right[j].y - sub[j] * solution[j - 1].y) / beta;
    }
    // Runs j from n-2 down to 0; testing before the decrement stops the unsigned index before it
    // wraps.
    for (std::size_t j = n - 1; j-- > 0;) {
        solution[j].x -= gamma[j + 1] * solution[j + 1].x;
        solution[j].y -= gamma[j + 1] * solution[j + 1].y;
    }
    return true;
}

void CoefficientiSpline(const std::vector<PuntoCurva>& points, std::vector<PuntoCurva>& coefficients,
                        double tension) {
    const std::size_t count = points.size();
    coefficients.assign(count, PuntoCurva{});
    // Fewer than three points leave no inner row: all coefficients stay 0, and the resampling is
    // linear between the points.
    if (count < 3) return;
    const double h = 1.0 / static_cast<double>(count - 1);
    const double sigma = tension;
    const double e = 1.0 / h - sigma / SinH(sigma * h);
    const double d = 2.0 * sigma * CosH(sigma * h) / SinH(sigma * h) - 2.0 / h;
    const std::size_t rows = count - 2;
    std::vector<double> sub(rows, e), diagonal(rows, d), super(rows, e);
    std::vector<PuntoCurva> right(rows);
    const double factor = sigma * sigma / h;
    // Row k-1 holds the second difference at inner point k: x values 0, 1, 4 give 4 - 2 + 0 = 2,
    // times sigma squared over h.
    for (std::size_t k = 1; k + 1 < count; ++k) {
        right[k - 1].x = (points[k + 1].x - 2.0 * points[k].x + points[k - 1].x) * factor;
        right[k - 1].y = (points[k + 1].y - 2.0 * points[k].y + points[k - 1].y) * factor;
    }
    std::vector<PuntoCurva> solution;
    RisolviTridiagonale(sub, diagonal, super, right, solution);
    // Inner solution k lands at point k+1, so the end coefficients keep their 0.
    for (std::size_t k = 0; k < rows; ++k) coefficients[k + 1] = solution[k];
}

void RicampionaCurva(const std::vector<PuntoCurva>& points, double tension, std::vector<PuntoCurva>& result) {
    if (!(tension > 0.0) || !std::isfinite(tension)) {
        throw std::invalid_argument("spline tension must be greater than 0");
    }
    const std::size_t n = points.size();
    if (n == 0 || result.empty()) return;
    if (n == 1) {
        for (auto& p : result) p = points[0];
        return;
    }
    std::vector<PuntoCurva> z;
    CoefficientiSpline(points, z, tension);
    const double sigma = tension;
    const double sigma2 = sigma * sigma;
    const double h = 1.0 / static_cast<double>(n - 1);
    const double sinhSigmaH = SinH(sigma * h);
    const std::size_t m = result.size() - 1;

    result[0] = points[0];
    if (m == 0) return;
    for (std::size_t i = 1; i < m; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(m);
        // For N = 3 and M = 4, i = 1 gives t = 0.25, u = 1 and a = b = 0.25; i = 2 gives t = 0.5,
        // u = 2 and b = 0, so eval returns point 1.
        std::size_t u = static_cast<std::size_t>(std::floor(static_cast<double>(n - 1) * t)) + 1;
        // t stays below 1 for i < m, so u can pass N-1 only by rounding.
        if (u > n - 1) u = n - 1;
        const double a = static_cast<double>(u) * h - t;
        const double b = t - static_cast<double>(u - 1) * h;
        const double sa = SinH(sigma * a);
        const double sb = SinH(sigma * b);
        auto eval = [&](double p0, double p1, double z0, double z1) {
            return (a * (p0 - z0 / sigma2) + b * (p1 - z1 / sigma2)) / h + (z0 * sa + z1 * sb) / (sigma2 * sinhSigmaH);
        };
        result[i].x = eval(points[u - 1].x, points[u].x, z[u - 1].x, z[u].x);
        result[i].y = eval(points[u - 1].y, points[u].y, z[u - 1].y, z[u].y);
    }
    result[m] = points[n - 1];
}

}  // namespace zeph
