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

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "box-designer/models/project_session.h"
#include "box-designer/state/project_window.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/mdi_window_host.h"
#include "box-designer/widgets/project_window_widget.h"
#include "box-designer/widgets/project_window_factory.h"
#include "box-designer/widgets/startup.h"
#include "box-designer/widgets/tool_window_factory.h"
#include "box-designer/widgets/tool_window_widget.h"
#include "box-designer/widgets/main_window_widget.h"
#include "graph/model/bode_graph.h"
#include "platform/qt_ui_services.h"

namespace {

using namespace zeph;

// The program started once for every run, as a user starts it with a
// project: "/s" and the project's path.
class RunningProgram {
public:
    RunningProgram() {
        char pattern[] = "/tmp/bench-enter-XXXXXX";
        home_ = mkdtemp(pattern);
        setenv("HOME", home_.c_str(), 1);
        env_.identity.productName = kTundoProductName;
        env_.identity.folderWord = kTundoFolderWord;
        env_.identity.programFile = "/opt/zeph/Tundo5/Tundo5";
        env_.identity.appDataFolder = home_ + "/.local/share";
        env_.identity.documentsFolder = home_ + "/Documents";
        env_.programFolder = std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5";
        env_.systemLanguage = [] { return std::string("english"); };
        session_.ctx.Title = "Tundo5";
        session_.ctx.Ui = &ui_;
        const std::string project = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/vented.tundo";
        if (!RunStartupBeforeWindows(session_, env_, {"/s", project})) return;
        RegisterGraphWindowWidgets();
        RegisterProjectWindowWidgets();
        RegisterConfigurationWindowWidgets();
        RegisterToolWindowWidgets();
        window_ = std::make_unique<TundoMainWindow>(session_, env_);
        ui_.SetOwner(window_.get());
        QSignalSpy finished(window_.get(), &TundoMainWindow::startupFinished);
        window_->Start();
        if (!window_->StartupFinished() && !finished.wait(10000)) return;
        window_->resize(1920, 1080);
        Settle();
        projectWindow_ = dynamic_cast<ProjectWindowWidget*>(window_->Host().Widget(ChildWindow::Project));
    }
    ~RunningProgram() {
        window_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    bool Ready() const { return projectWindow_ != nullptr && window_->Project().P().Aperto != 0; }
    ProjectSession& Project() { return window_->Project(); }
    ProjectWindowWidget& ProjectWindow() { return *projectWindow_; }

    // Runs what the event loop has waiting: layouts, paints, deferred deletes.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

private:
    std::string home_;
    QtUiServices ui_;
    TundoStartupEnvironment env_;
    TundoSession session_;
    std::unique_ptr<TundoMainWindow> window_;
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
        RunningProgram::Settle();
        state.ResumeTiming();

        QTest::keyClick(box, Qt::Key_Return);
        RunningProgram::Settle();
    }
    // Traces the edit found on the response graph, and the ones it took.
    state.counters["history"] = traces;
}
BENCHMARK(BM_EnterToRepaint)->Arg(0)->Arg(100)->Arg(1000)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        RunningProgram program;
        g_program = &program;
        benchmark::RunSpecifiedBenchmarks();
        g_program = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
