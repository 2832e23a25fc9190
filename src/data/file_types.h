#pragma once
// Staging shapes of the driver and project files: what a reader fills before
// anything in memory changes, and what a writer is given.
#include <array>

#include "common/variant.h"
#include "data/loudspeaker.h"

namespace zeph {

constexpr int kDriverParameterCount = parameter::Count;  // parameters 0..50
constexpr int kDriverCurveCount = stored_curve::Count;      // ResponseMod, ResponseArg, ImpedanceMod, ImpedanceArg
constexpr int kGridPointCount = kGridPoints;      // grid points 0..500

using DriverParameterValues = std::array<Variant, kDriverParameterCount>;
// Point-major, in the order the files write them: curves 0..3 of point 0,
// then of point 1, and so on.
using DriverCurveTable = std::array<std::array<float, kDriverCurveCount>, kGridPointCount>;
// Curves 0 and 1 of one graph, points 0..500.
using GraphCurvePair = std::array<std::array<float, kGridPointCount>, 2>;

}  // namespace zeph
