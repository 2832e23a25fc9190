#pragma once
// The range a measured curve's values lie in, for every reader of one: the
// .crw table, the curves a .speaker file or a project's driver stores, and
// the driver program's curve import. Beyond it a value is no measurement
// (a level of 1e30 dB, an impedance of -8 ohm), and the graphs and the box
// models would draw and compute with it as one.
#include <array>

#include "data/file_types.h"

namespace zeph {

struct MeasuredValueRange {
    double lowest;
    double highest;
    bool lowestTaken;  // whether `lowest` itself lies in the range

    bool Within(double value) const {
        return (lowestTaken ? value >= lowest : value > lowest) && value <= highest;
    }
};

// A response level, dB.
inline constexpr MeasuredValueRange kMeasuredLevelRange{-1000.0, 1000.0, true};
// An impedance magnitude, ohm: above 0, for a coil always has some
// resistance.
inline constexpr MeasuredValueRange kMeasuredImpedanceRange{0.0, 100000.0, false};

// Throw a FileFormatError (FileProblem::MeasuredLevel or
// FileProblem::MeasuredImpedance, naming the range) at line `line` when
// `value` lies outside its range.
void CheckMeasuredLevel(double value, int line);
void CheckMeasuredImpedance(double value, int line);

// The curves a driver stores are deviations from its model
// (clsLoudspeaker::MeasuredCurveBase): when `parameters` say they are
// present and give a model, the level and the impedance they stand for, the
// model's plus the stored deviation, are held to their ranges at the line
// each value was read from. A driver without a usable model draws none of
// them, and they are not checked.
using DriverCurveLines = std::array<std::array<int, kDriverCurveCount>, kGridPointCount>;
void CheckStoredCurves(const DriverParameterValues& parameters, const DriverCurveTable& curves,
                       const DriverCurveLines& lines);

}  // namespace zeph
