// Speed of one committed value edit in the running program: Tundo5's main
// window, 1920 x 1080 on the offscreen platform, with a vented project open.
// A new volume is typed into the project window and Enter is pressed; the
// time runs until the project is recomputed and every window the edit
// touched (both graphs included) is painted.
//
// The argument is the number of history traces each graph holds before the
// edit. Targets: median at most 4 ms with 0 traces, and the 1000-trace
// median at most 1.5 times the 0-trace median.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTest>
#include <array>
#include <string>

#include "box-designer/state/project_window.h"
#include "box-designer/widgets/mdi_window_host.h"
#include "box-designer/widgets/project_window_widget.h"
#include "graph/model/bode_graph.h"
#include "started_tundo.h"

namespace {

using namespace zeph;
using namespace zeph::bench;

// The program started once for every run, as a user starts it with a
// project: "/s" and the project's path.
class RunningProgram {
public:
    RunningProgram() : home_("bench-enter"), program_(home_.path(), {"/s", kVentedProject}) {
        if (program_.StartedWithProject(true))
            projectWindow_ =
                dynamic_cast<ProjectWindowWidget*>(program_.Window().Host().Widget(ChildWindow::Project));
    }

    bool Ready() const { return projectWindow_ != nullptr; }
    ProjectSession& Project() { return program_.Window().Project(); }
    ProjectWindowWidget& ProjectWindow() { return *projectWindow_; }

private:
    PrivateHome home_;
    StartedTundo program_;
    ProjectWindowWidget* projectWindow_ = nullptr;
};

RunningProgram* g_program = nullptr;

// Each graph holds `traces` history traces taken from its own curves, and
// has been drawn with them once.
void FillHistory(BodeGraph& graph, int traces) {
    // Clearing takes traces of the permanent curves at once: none are
    // permanent while it runs.
    std::array<bool, kGraphCurves> permanent{};
    for (int c = 0; c < kGraphCurves; ++c) {
        permanent[static_cast<std::size_t>(c)] = graph.CurvePermanent(c);
        graph.CurvePermanent(c, false);
    }
    graph.ClearHistory();
    for (int c = 0; c < kGraphCurves; ++c) graph.CurvePermanent(c, permanent[static_cast<std::size_t>(c)]);
    int source = 0;
    for (int t = 0; t < traces; ++t) {
        while (!graph.CurveEnabled(source) || !graph.CurveVisible(source)) source = (source + 1) % kGraphCurves;
        graph.AddTrace(source, graph.CurveColor(source));
        source = (source + 1) % kGraphCurves;
    }
    graph.DisegnaGrafico();
}

void BM_EnterToRepaint(benchmark::State& state) {
    if (!g_program || !g_program->Ready()) {
        state.SkipWithError("the program did not start with the project");
        return;
    }
    ProjectSession& s = g_program->Project();
    const int traces = static_cast<int>(state.range(0));
    // The box of the first row (the box volume of a vented project).
    constexpr int kField = 0;
    QLineEdit* box = g_program->ProjectWindow().ValueBox(kField);
    box->setFocus();
    const std::string values[2] = {"60", "61"};
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillHistory(s.Response(), traces);
        FillHistory(s.Impedance(), traces);
        s.frmProgetto.SetText(kField, values[next]);
        box->setText(QString::fromStdString(values[next]));
        next ^= 1;
        Settle();
        state.ResumeTiming();

        QTest::keyClick(box, Qt::Key_Return);
        Settle();
    }
    // Traces the edit found on the response graph, and the ones it took.
    state.counters["history"] = traces;
}
// A fixed count of edits: the untimed preparation of each (the history
// filled and drawn on both graphs) costs up to a hundred times the edit, so
// a count chosen from the edit's time made a run take many minutes.
BENCHMARK(BM_EnterToRepaint)->Arg(0)->Arg(100)->Arg(1000)->Iterations(60)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return zeph::bench::RunQtBenchmarks(argc, argv, [] {
        zeph::bench::RegisterTundoChildWindows();
        RunningProgram program;
        g_program = &program;
        benchmark::RunSpecifiedBenchmarks();
        g_program = nullptr;
    });
}
