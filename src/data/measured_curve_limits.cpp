#include "data/measured_curve_limits.h"

#include <cmath>

#include "common/text_record.h"
#include "data/driver_value_limits.h"
#include "data/loudspeaker.h"

namespace zeph {

namespace {

void CheckWithin(double value, MeasuredValueRange range, FileProblem problem, int line) {
    if (range.Within(value)) return;
    throw FileFormatError("measured value outside its range", problem, line, false,
                          {LimitText(range.lowest), LimitText(range.highest)});
}

// What a sum of two singles may lie beyond the range it was saved within:
// a stored deviation is a value less the model's, rounded to a single, and
// the model's added back gives it again only to that rounding.
constexpr double kStoredRounding = 1e-3;

}  // namespace

void CheckMeasuredLevel(double value, int line) {
    CheckWithin(value, kMeasuredLevelRange, FileProblem::MeasuredLevel, line);
}

void CheckMeasuredImpedance(double value, int line) {
    CheckWithin(value, kMeasuredImpedanceRange, FileProblem::MeasuredImpedance, line);
}

void CheckStoredCurves(const DriverParameterValues& parameters, const DriverCurveTable& curves,
                       const DriverCurveLines& lines) {
    clsLoudspeaker driver;
    for (int i = 0; i < kDriverParameterCount; ++i) driver.SetParameter(i, parameters[static_cast<std::size_t>(i)]);
    if (!driver.CurvesPresent()) return;
    const SpeakerCurveArray base = driver.MeasuredCurveBase();
    if (base.size() <= static_cast<std::size_t>(stored_curve::ImpedanceMod)) return;
    for (int point = 0; point < kGridPointCount; ++point) {
        const auto p = static_cast<std::size_t>(point);
        const double level = static_cast<double>(base[stored_curve::ResponseMod][p]) +
                             curves[p][stored_curve::ResponseMod];
        const double impedance = static_cast<double>(base[stored_curve::ImpedanceMod][p]) +
                                 curves[p][stored_curve::ImpedanceMod];
        if (!(std::fabs(level) <= kMeasuredLevelRange.highest + kStoredRounding))
            CheckMeasuredLevel(level, lines[p][stored_curve::ResponseMod]);
        if (!(impedance > kMeasuredImpedanceRange.lowest) ||
            !(impedance <= kMeasuredImpedanceRange.highest + kStoredRounding))
            CheckMeasuredImpedance(impedance, lines[p][stored_curve::ImpedanceMod]);
    }
}

}  // namespace zeph
