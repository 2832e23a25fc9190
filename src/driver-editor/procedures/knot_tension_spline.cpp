#include "driver-editor/procedures/knot_tension_spline.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <span>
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

// A query inside the knots' range: entry p of `at`, at tq (normalised), in
// the interval of knots u - 1 .. u.
struct Query {
    std::size_t p;
    double tq;
    std::size_t u;
};

// Solves the coefficients of the run of knots first .. first + len - 1, whose
// normalised abscissas are t[0 .. len - 1], with the coefficient 0 at both
// ends of the run, and evaluates the queries whose intervals lie in it.
void SolveRun(const double* t, std::size_t len, std::size_t first, std::span<const std::span<const double>> ys,
              double s, std::span<const Query> queries, std::span<const std::span<double>> outs) {
    const std::size_t series = ys.size();
    const double s2 = s * s;
    auto spacing = [&](std::size_t i) { return t[i + 1] - t[i]; };  // interval i: knots i .. i + 1

    // Coefficients z: 0 at both ends, the inner ones from a tridiagonal system
    // that is strictly diagonally dominant, so no pivot vanishes. All series
    // are eliminated in one pass, sharing the factors. Work arrays are written
    // before they are read: no need to clear them (a file may hold millions
    // of points).
    std::vector<std::unique_ptr<double[]>> z(series);
    for (auto& zq : z) {
        zq = std::make_unique_for_overwrite<double[]>(len);
        zq[0] = 0.0;
        zq[len - 1] = 0.0;
    }
    if (len > 2) {
        const std::size_t m = len - 2;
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
                const double* y = ys[q].data() + first;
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
        const double* y = ys[q].data() + first;
        const double* zq = z[q].get();
        for (const Query& query : queries) {
            const std::size_t u = query.u - first;
            const double hu = spacing(u - 1);
            const double a = t[u] - query.tq;
            const double b = query.tq - t[u - 1];
            double value = (a * (y[u - 1] - zq[u - 1] / s2) + b * (y[u] - zq[u] / s2)) / hu;
            if (zq[u - 1] != 0.0 || zq[u] != 0.0)
                value += (zq[u - 1] * std::sinh(s * a) + zq[u] * std::sinh(s * b)) / (s2 * std::sinh(s * hu));
            outs[q][query.p] = value;
        }
    }
}

// Where each entry of `at` falls: an end value written at once for a query at
// or beyond an end of the knots, the rest returned with their intervals, the
// first knot at or above them (`knotAtOrAbove` over 1 .. n - 1).
template <typename Search>
std::vector<Query> PlaceQueries(std::size_t n, double x0, double span, std::span<const std::span<const double>> ys,
                                std::span<const double> at, std::span<const std::span<double>> outs,
                                Search knotAtOrAbove) {
    std::vector<Query> queries;
    queries.reserve(at.size());
    for (std::size_t p = 0; p < at.size(); ++p) {
        const double tq = std::clamp((at[p] - x0) / span, 0.0, 1.0);
        if (tq <= 0.0 || tq >= 1.0) {
            for (std::size_t q = 0; q < ys.size(); ++q) outs[q][p] = tq <= 0.0 ? ys[q][0] : ys[q][n - 1];
            continue;
        }
        queries.push_back({p, tq, knotAtOrAbove(tq)});
    }
    return queries;
}

}  // namespace

bool TensionSplineAt(std::span<const double> x, std::span<const std::span<const double>> ys, double tension,
                     std::span<const double> at, std::span<const std::span<double>> outs) {
    const std::size_t n = x.size();
    assert(n >= 2 && outs.size() == ys.size() && tension > 0);
    const double x0 = x[0];
    const double span = x[n - 1] - x[0];

    auto t = std::make_unique_for_overwrite<double[]>(n);
    for (std::size_t i = 0; i < n; ++i) t[i] = (x[i] - x0) / span;
    t[n - 1] = 1.0;
    // Knots too close to be told apart after normalising cannot carry a spline.
    for (std::size_t i = 1; i < n; ++i)
        if (!(t[i] > t[i - 1])) return false;

    const std::vector<Query> queries = PlaceQueries(n, x0, span, ys, at, outs, [&](double tq) {
        return static_cast<std::size_t>(std::lower_bound(t.get() + 1, t.get() + n - 1, tq) - t.get());
    });
    SolveRun(t.get(), n, 0, ys, tension, queries, outs);
    return true;
}

void TensionSplineNear(std::size_t n, const KnotAbscissa& x, std::span<const std::span<const double>> ys,
                       double tension, std::span<const double> at, std::span<const std::span<double>> outs,
                       std::size_t reach) {
    assert(n >= 2 && outs.size() == ys.size() && tension > 0);
    const double x0 = x(0);
    const double span = x(n - 1) - x0;
    auto place = [&](std::size_t i) { return i == n - 1 ? 1.0 : (x(i) - x0) / span; };
    // Where the runs would cover most knots anyway, every knot is placed once;
    // otherwise only those the search and the runs ask for.
    std::vector<double> placed;
    if (n <= (2 * reach + 1) * std::max<std::size_t>(at.size(), 1)) {
        placed.resize(n);
        for (std::size_t i = 0; i < n; ++i) placed[i] = place(i);
    }
    auto position = [&](std::size_t i) { return placed.empty() ? place(i) : placed[i]; };

    std::vector<Query> queries = PlaceQueries(n, x0, span, ys, at, outs, [&](double tq) {
        std::size_t lo = 1, hi = n - 1;  // the knot sought lies in lo .. hi
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (position(mid) < tq) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    });
    std::stable_sort(queries.begin(), queries.end(), [](const Query& a, const Query& b) { return a.u < b.u; });

    std::vector<double> t;
    std::size_t q = 0;
    while (q < queries.size()) {
        // A run: the reach around this query's interval, widened while the
        // next query's reach overlaps it.
        const std::size_t first = queries[q].u - 1 - std::min(reach, queries[q].u - 1);
        std::size_t last = std::min(n - 1, queries[q].u + reach);
        std::size_t end = q + 1;
        while (end < queries.size() && queries[end].u - 1 - std::min(reach, queries[end].u - 1) <= last) {
            last = std::min(n - 1, queries[end].u + reach);
            ++end;
        }
        const std::size_t len = last - first + 1;
        const double* runPlaces = placed.empty() ? nullptr : placed.data() + first;
        if (!runPlaces) {
            t.resize(len);
            for (std::size_t i = 0; i < len; ++i) t[i] = place(first + i);
            runPlaces = t.data();
        }
        SolveRun(runPlaces, len, first, ys, tension, std::span<const Query>(queries.data() + q, end - q), outs);
        q = end;
    }
}

bool TensionSplineAt(std::span<const double> x, std::span<const double> y, double tension,
                     std::span<const double> at, std::span<double> out) {
    const std::span<const double> ys[1] = {y};
    const std::span<double> outs[1] = {out};
    return TensionSplineAt(x, ys, tension, at, outs);
}

}  // namespace zeph
