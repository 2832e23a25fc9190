// Reading a measurement file of a million lines onto the grid: it should
// take well under a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "driver-editor/procedures/measured_curve_file.h"

namespace {

std::string MillionLineFile() {
    std::string text;
    text.reserve(40u * 1000000u);
    const double ratio = std::pow(100000.0, 1.0 / 999999.0);
    double f = 2.0;
    char line[64];
    for (int k = 0; k < 1000000; ++k, f *= ratio) {
        int n = std::snprintf(line, sizeof line, "%.9g %.3f %.2f\n", f, 80.0 + std::sin(k * 1e-4), -90.0);
        text.append(line, static_cast<std::size_t>(n));
    }
    return text;
}

void BM_ReadMillionLineCurve(benchmark::State& state) {
    const std::string text = MillionLineFile();
    for (auto _ : state) {
        zeph::MeasuredCurve curve;
        benchmark::DoNotOptimize(zeph::ReadMeasuredCurve(text, false, curve));
        benchmark::DoNotOptimize(curve.Magnitude.data());
    }
}
BENCHMARK(BM_ReadMillionLineCurve)->Unit(benchmark::kMillisecond);

}  // namespace
