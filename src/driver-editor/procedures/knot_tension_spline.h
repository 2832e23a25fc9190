#pragma once
// Spline under tension through points at arbitrary, strictly rising
// abscissas, evaluated at other abscissas. The abscissas are normalised to
// 0..1 over the knots' range before the tension applies, so for evenly
// spaced knots this is the same spline as the resampling of the driver
// numerics (point j at j / (n - 1)).
#include <cstddef>
#include <functional>
#include <span>

namespace zeph {

// x: knots, strictly rising, at least 2; false, with `out` untouched, when
// two knots cannot be told apart once normalised. y: values at the knots. at: where
// to evaluate (values outside the knots' range are clamped to it). out:
// receives one value per entry of `at`. tension > 0.
bool TensionSplineAt(std::span<const double> x, std::span<const double> y, double tension,
                     std::span<const double> at, std::span<double> out);
// The same for several series of values over the same knots, which share the
// work on the knots.
bool TensionSplineAt(std::span<const double> x, std::span<const std::span<const double>> ys, double tension,
                     std::span<const double> at, std::span<const std::span<double>> outs);

// Knot i's abscissa, asked for only where it is needed.
using KnotAbscissa = std::function<double(std::size_t)>;

// How far, in knots, the value at a point still depends on the knots around
// it: each knot's pull on its neighbour's coefficient is at most half its own
// (the system is diagonally dominant by a factor 2 at every tension and
// spacing), so beyond 64 knots a knot's share is below 2^-63 of the value.
constexpr std::size_t kSplineReach = 64;

// The spline of TensionSplineAt over `n` knots, from the knots near the
// queries only: a file may hold millions of knots and the grid asks for a
// few hundred values. The knots from `reach` before to `reach` after each
// query's interval are gathered into runs, and each run's system is solved
// alone, its coefficient at an end that is not an end of all the knots taken
// as 0. A run that spans every knot gives TensionSplineAt's values to the
// bit; elsewhere they differ in the last bits of a double (see kSplineReach).
// The knots must rise once normalised (the caller has checked); `ys` hold all
// n values of each series.
void TensionSplineNear(std::size_t n, const KnotAbscissa& x, std::span<const std::span<const double>> ys,
                       double tension, std::span<const double> at, std::span<const std::span<double>> outs,
                       std::size_t reach = kSplineReach);

}  // namespace zeph
