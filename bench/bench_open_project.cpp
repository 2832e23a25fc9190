// Tundo5's main window started as a user starts it, 1920 x 1080 on the
// offscreen platform, until every window is painted: with a vented project
// ("/s" and the project's path) and bare ("/s" alone). The first should take
// at most 1.2 times the second.
//
// And the language switch (a click on the other flag) with the project open,
// until every window is painted again: median at most 15 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "started_tundo.h"

namespace {

using namespace zeph;
using namespace zeph::bench;

void StartRepeatedly(benchmark::State& state, const std::vector<std::string>& arguments, bool withProject) {
    PrivateHome home("bench-open");
    for (auto _ : state) {
        auto program = std::make_unique<StartedTundo>(home.path(), arguments);
        state.PauseTiming();
        const bool good = program->StartedWithProject(withProject);
        program.reset();
        Settle();
        state.ResumeTiming();
        if (!good) {
            state.SkipWithError("the program did not start as asked");
            return;
        }
    }
}

void BM_BareMainWindow(benchmark::State& state) { StartRepeatedly(state, {"/s"}, false); }
BENCHMARK(BM_BareMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenProjectWindows(benchmark::State& state) { StartRepeatedly(state, {"/s", kVentedProject}, true); }
BENCHMARK(BM_OpenProjectWindows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void LanguageSwitchTundo(benchmark::State& state) {
    PrivateHome home("bench-open");
    StartedTundo program(home.path(), {"/s", kVentedProject});
    if (!program.StartedWithProject(true)) {
        state.SkipWithError("the program did not start with the project");
        return;
    }
    int language = 1;
    for (auto _ : state) {
        program.Window().FlagClicked(language);
        Settle();
        language ^= 1;
    }
}
BENCHMARK(LanguageSwitchTundo)->Name("BM_LanguageSwitch/Tundo5")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return zeph::bench::RunQtBenchmarks(argc, argv, [] {
        zeph::bench::RegisterTundoChildWindows();
        benchmark::RunSpecifiedBenchmarks();
    });
}
