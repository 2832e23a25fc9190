#pragma once
// Resampling of a curve given as a list of points with a spline under
// tension. The curve is parametric in the point index: x and y are each
// interpolated against a parameter running uniformly from 0 at the first
// point to 1 at the last.
#include <vector>

namespace zeph {

struct PuntoCurva {
    double x = 0;
    double y = 0;
};

// Resamples `points` (N >= 2) onto `result`, whose size the caller sets
// (M + 1 points): output point i lies at parameter i/M, so output points fall
// at equal steps of the input index, not of x. The first and last output
// points are the first and last input points, and the spline passes through
// every input point; as `tension` grows it tends to straight lines between
// the points. Every point of `result` is overwritten. One input point fills
// the result with it; none leaves the result as it is. A tension that is not
// greater than 0 throws std::invalid_argument.
void RicampionaCurva(const std::vector<PuntoCurva>& points, double tension, std::vector<PuntoCurva>& result);

// Coefficients of the spline: one per input point (index k for point k), 0 at
// the first and the last point (natural ends), the inner ones from a
// tridiagonal system.
void CoefficientiSpline(const std::vector<PuntoCurva>& points, std::vector<PuntoCurva>& coefficients,
                        double tension);

// Solves an n x n tridiagonal system (sub-diagonal, diagonal, super-diagonal,
// n each, sub[0] and super[n-1] unused) for the x and y right-hand sides at
// once, by elimination without pivoting and back substitution. A pivot that is
// exactly 0 stops the solve: the rows eliminated so far keep their unfinished
// values and the rest keep 0. Returns false in that case.
bool RisolviTridiagonale(const std::vector<double>& sub, const std::vector<double>& diagonal,
                         const std::vector<double>& super, const std::vector<PuntoCurva>& right,
                         std::vector<PuntoCurva>& solution);

}  // namespace zeph
