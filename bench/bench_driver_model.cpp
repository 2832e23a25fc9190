// Speed of the driver's own calculation: completing the parameters from a
// data sheet and computing its response and impedance over the 501 points.
// Target: median at most 20 microseconds.
#include <benchmark/benchmark.h>

#include "data/loudspeaker.h"

namespace {

zeph::clsLoudspeaker DataSheetDriver() {
    using namespace zeph;
    clsLoudspeaker spk;
    const std::pair<int, float> values[] = {
        {parameter::Fs, 30},    {parameter::Re, 6},       {parameter::Sd, 300},  {parameter::Vas, 50},
        {parameter::Qts, 0.4f}, {parameter::Qes, 0.5f},   {parameter::Le, 0.9f}, {parameter::Fa, 4000},
        {parameter::Qa, 0.7f},  {parameter::Slope, 1.5f}, {parameter::D, 200},
    };
    for (const auto& [index, value] : values) spk.SetParameter(index, Variant(value));
    return spk;
}

void BM_ComputesParametersAndCurves(benchmark::State& state) {
    // The derivation gives the same values when it runs again on its own
    // results, so one driver serves every iteration.
    zeph::clsLoudspeaker spk = DataSheetDriver();
    zeph::SpeakerCurveArray curves(5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(spk.ComputesParameters(false));
        spk.ComputesCurvesInArray(curves);
        benchmark::DoNotOptimize(curves.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComputesParametersAndCurves)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
