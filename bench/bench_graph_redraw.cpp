// Speed of the graph's full redraw: 20 curves of 501 points drawn into an
// 800 x 480 image with grid, four side scales and title, as the graph windows
// show them. The median must stay within 4 ms.
//
// And a size change of the shown graph with 0, 100 or 1000 history traces,
// until it is painted again: with 1000 traces at most twice the time with
// none.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cmath>
#include <cstdlib>

#include "graph/model/bode_graph.h"
#include "graph/model/property_bag.h"
#include "bench_support.h"
#include "graph/widget/bode_graph_widget.h"

namespace {

using namespace zeph;

// 20 curves over the plot: responses, phases and impedances, some of them
// leaving the plot and coming back, some smoothed.
void FillCurves(BodeGraph& graph) {
    for (int c = 0; c < kGraphCurves; ++c) {
        graph.CurveSet(c, c % 2 ? "deg" : "dB", 0, Variant(false), c % 2 ? -180 : 50, c % 2 ? 360 : 50, 5, c % 2 ? 45 : 5,
                       "Curve " + std::to_string(c));
        for (int i = 0; i <= kGridLast; ++i) {
            const double f = graph.Frequency(i);
            const double v = c % 2 ? 180 * std::sin(i / 30.0 + c) : 75 + 30 * std::sin(i / (10.0 + c)) - 3 * std::log10(f);
            graph.Curves(c, i, static_cast<float>(v));
        }
        graph.CurveEnabled(c, true);
        graph.CurveVisible(c, true);
        graph.CurveSmoothing(c, c % 5 == 0);
    }
    for (int s = 0; s < kSideScales; ++s) {
        graph.ScaleCurve(s, static_cast<std::int16_t>(s));
        graph.ScaleCurveVisible(s, true);
    }
    graph.Title("Response");
    graph.GridStyle(2);
    graph.CurvesChanged(true);
}

void BM_FullRedraw20Curves(benchmark::State& state) {
    GraphSetup setup;
    BodeGraph graph(setup, PropertyBag());
    BodeGraphWidget widget(graph);
    widget.resize(800, 480);
    graph.SetControlSize(static_cast<std::int32_t>(800 * widget.TwipsPerPixelX()),
                         static_cast<std::int32_t>(480 * widget.TwipsPerPixelY()));
    FillCurves(graph);
    for (auto _ : state) {
        graph.DisegnaGrafico();
        benchmark::DoNotOptimize(widget.Image().constBits());
    }
    if (widget.Image().size() != QSize(800, 480)) state.SkipWithError("the image is not 800 x 480");
}
BENCHMARK(BM_FullRedraw20Curves)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GraphResizeWithHistory(benchmark::State& state) {
    GraphSetup setup;
    BodeGraph graph(setup, PropertyBag());
    QWidget window;
    BodeGraphWidget widget(graph, &window);
    window.resize(800, 480);
    widget.resize(800, 480);
    window.show();
    QApplication::processEvents();
    FillCurves(graph);
    graph.DisegnaGrafico();
    // Traces taken of the curves in turn, in their colours, as edits take them.
    for (int t = 0; t < state.range(0); ++t) graph.AddTrace(t % kGraphCurves, graph.CurveColor(t % kGraphCurves));
    graph.DisegnaGrafico();
    QApplication::processEvents();
    const QSize sizes[2] = {QSize(800, 480), QSize(790, 472)};
    int next = 1;
    for (auto _ : state) {
        widget.resize(sizes[next]);
        next ^= 1;
        widget.repaint();
    }
    state.counters["history"] = static_cast<double>(graph.HistoryPos() + 1);
}
BENCHMARK(BM_GraphResizeWithHistory)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return zeph::bench::RunQtBenchmarks(argc, argv); }
