// Reading a measurement file onto the grid, beside a plain reader of the same
// file: a from_chars pass over each line's three numbers into columns, then
// the same resampling onto the grid. The reader of 1M lines should take at
// most twice the plain reader's time.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/frequency_grid.h"
#include "driver-editor/procedures/knot_tension_spline.h"
#include "driver-editor/procedures/measured_curve_file.h"

namespace {

// `lines` points from 2 Hz to 200 kHz, evenly spaced in log frequency, as a
// measurement program exports them: a level with ripple, a phase that turns.
const std::string& MeasurementFile(std::size_t lines) {
    static std::vector<std::pair<std::size_t, std::string>> made;
    for (const auto& [n, text] : made)
        if (n == lines) return text;
    std::string text;
    text.reserve(40u * lines);
    const double ratio = std::pow(100000.0, 1.0 / static_cast<double>(lines - 1));
    double f = 2.0;
    char line[80];
    for (std::size_t k = 0; k < lines; ++k, f *= ratio) {
        const double x = static_cast<double>(k) / static_cast<double>(lines);
        const int n = std::snprintf(line, sizeof line, "%.9g %.3f %.2f\n", f, 80.0 + 3 * std::sin(x * 40),
                                    std::remainder(-720.0 * x * 7, 360.0));
        text.append(line, static_cast<std::size_t>(n));
    }
    made.emplace_back(lines, std::move(text));
    return made.back().second;
}

void BM_ReadMeasuredCurve(benchmark::State& state) {
    const std::string& text = MeasurementFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        zeph::MeasuredCurve curve;
        benchmark::DoNotOptimize(zeph::ReadMeasuredCurve(text, false, curve));
        benchmark::DoNotOptimize(curve.Magnitude.data());
    }
}
BENCHMARK(BM_ReadMeasuredCurve)->Arg(1000)->Arg(64000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Three numbers a line, nothing else looked at: no comments, headings, units,
// byte-order marks or checks.
void BM_PlainCurveReader(benchmark::State& state) {
    const std::string& text = MeasurementFile(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<double> frequency, magnitude, phase;
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            double v[3];
            for (double& value : v) {
                while (p < end && *p == ' ') ++p;
                p = std::from_chars(p, end, value).ptr;
            }
            frequency.push_back(v[0]);
            magnitude.push_back(v[1]);
            phase.push_back(v[2]);
            while (p < end && *p != '\n') ++p;
            ++p;
        }
        const int lo = zeph::GridPointAtOrAbove(frequency.front());
        const int hi = std::min(zeph::GridPointAtOrAbove(frequency.back()), zeph::kGridLast);
        zeph::UnwrapPhase(phase.data(), phase.size());
        std::vector<double> at, magnitudeOut(static_cast<std::size_t>(hi - lo + 1)), phaseOut(magnitudeOut.size());
        for (int k = lo; k <= hi; ++k) at.push_back(std::log10(static_cast<double>(zeph::GridFrequency(k))));
        const std::span<const double> values[2] = {magnitude, phase};
        const std::span<double> results[2] = {magnitudeOut, phaseOut};
        zeph::TensionSplineNear(frequency.size(), [&](std::size_t i) { return std::log10(frequency[i]); }, values,
                                zeph::kCurveTension, at, results);
        benchmark::DoNotOptimize(magnitudeOut.data());
    }
}
BENCHMARK(BM_PlainCurveReader)->Arg(1000)->Arg(64000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
