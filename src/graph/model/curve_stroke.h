#pragma once
// The walk along one curve record that the screen and the printer share:
// from the pen-down to the pen-up point, clamped at the plot's top and
// bottom edges, smoothed in blocks when the curve's flag is on. While the
// curve lies beyond an edge it is drawn along that edge with the pen off;
// the first point back inside starts again from the edge. Only the points
// that hold the curve's data are drawn: nothing before its first or after
// its last.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graph/model/bode_graph.h"

namespace zeph {

// Points per smoothing block: 500 / 17 / smoothing, rounded: 29, 10 and 5 for
// 1, 3 and 6. Never below 1, so a stray setting cannot stall a redraw.
int SmoothingBlockLength(std::int32_t smoothing);

// Level of one smoothing block: the arithmetic mean of its values (levels in
// dB are often negative and keep their sign).
double BlockLevel(const float* values, int count);

// `Y` is the pen's vertical coordinate: whole twips on screen, unrounded on
// paper; `toY` turns a y of the graph into it. `pen` draws in the graph's
// twips:
//   pen.Dot(x, y)        the first point
//   pen.MoveTo(x, y)     moves without drawing
//   pen.LineTo(x, y)     draws a line to the point
//   pen.Clipped(bool)    true while the curve lies beyond an edge: the pen
//                        draws nothing until it is false again
template <typename Y, typename ToY, typename Pen>
void StrokeCurveRecord(const BodeGraph& graph, const GraphCurve& curve, int blockLength, Y top, Y bottom, ToY toY,
                       Pen& pen) {
    const GraphSettings& s = graph.Settings();
    const auto& xs = graph.XCoordTable();
    const int p0 = std::max<int>(std::clamp<int>(s.PenDownIndex, 0, kGridLast), curve.DataFirst);
    const int p1 = std::min<int>(std::clamp<int>(s.PenUpIndex, 0, kGridLast), curve.DataLast);
    if (p0 > p1) return;
    bool above = false, below = false;

    // A value that has no place (not a number) lies below the plot.
    auto yOf = [&](double v) -> Y {
        const double y = graph.ValueY(curve, v);
        if (std::isnan(y)) return bottom + 1;
        return toY(y);
    };

    pen.Dot(xs[static_cast<unsigned>(p0)], std::clamp(yOf(curve.Values[static_cast<unsigned>(p0)]), top, bottom));

    auto point = [&](int p, Y y) {
        const double x = xs[static_cast<unsigned>(p)];
        if (y <= top) {
            above = true;
            y = top;
        } else if (above) {
            above = false;
            y = top;
            pen.MoveTo(x, top);
        }
        if (y >= bottom) {
            below = true;
            y = bottom;
        } else if (below) {
            below = false;
            y = bottom;
            pen.MoveTo(x, bottom);
        }
        pen.LineTo(x, y);
        pen.Clipped(above || below);
    };

    if (!curve.Smoothed) {
        for (int p = p0 + 1; p <= p1; ++p) point(p, yOf(curve.Values[static_cast<unsigned>(p)]));
        return;
    }
    const int n = std::max(blockLength, 1);
    for (int first = p0 + 1; first <= p1; first += n) {
        const int last = std::min(first + n - 1, p1);
        const Y y = yOf(BlockLevel(&curve.Values[static_cast<unsigned>(first)], last - first + 1));
        for (int p = first; p <= last; ++p) point(p, y);
    }
}

}  // namespace zeph
