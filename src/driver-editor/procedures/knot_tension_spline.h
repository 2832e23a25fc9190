#pragma once
// Spline under tension through points at arbitrary, strictly rising
// abscissas, evaluated at other abscissas. The abscissas are normalised to
// 0..1 over the knots' range before the tension applies, so for evenly
// spaced knots this is the same spline as the resampling of the driver
// numerics (point j at j / (n - 1)).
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

}  // namespace zeph
