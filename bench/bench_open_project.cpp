// Tundo5's main window started as a user starts it, 1920 x 1080 on the
// offscreen platform, until every window is painted: with a vented project
// ("/s" and the project's path) and bare ("/s" alone). The first should take
// at most 1.2 times the second.
//
// And the language switch (a click on the other flag) with the project open,
// until every window is painted again: median at most 15 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSignalSpy>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "box-designer/models/project_session.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/project_window_factory.h"
#include "box-designer/widgets/startup.h"
#include "box-designer/widgets/tool_window_factory.h"
#include "box-designer/widgets/main_window_widget.h"
#include "platform/qt_ui_services.h"

namespace {

using namespace zeph;

const std::string kProject = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/vented.tundo";

// Runs what the event loop has waiting: layouts, paints, deferred deletes.
void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A private home for the settings each kind of run writes, so a bare start
// never finds a project of another run.
class PrivateHome {
public:
    PrivateHome() {
        char pattern[] = "/tmp/bench-open-XXXXXX";
        path_ = mkdtemp(pattern);
        setenv("HOME", path_.c_str(), 1);
    }
    ~PrivateHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The program from its start-up to its main window shown and painted.
class StartedProgram {
public:
    StartedProgram(const std::string& home, const std::vector<std::string>& arguments) {
        env_.identity.productName = kTundoProductName;
        env_.identity.folderWord = kTundoFolderWord;
        env_.identity.programFile = "/opt/zeph/Tundo5/Tundo5";
        env_.identity.appDataFolder = home + "/.local/share";
        env_.identity.documentsFolder = home + "/Documents";
        env_.programFolder = std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5";
        env_.systemLanguage = [] { return std::string("english"); };
        session_.ctx.Title = "Tundo5";
        session_.ctx.Ui = &ui_;
        if (!RunStartupBeforeWindows(session_, env_, arguments)) return;
        window_ = std::make_unique<TundoMainWindow>(session_, env_);
        ui_.SetOwner(window_.get());
        QSignalSpy finished(window_.get(), &TundoMainWindow::startupFinished);
        window_->Start();
        if (!window_->StartupFinished() && !finished.wait(10000)) return;
        window_->resize(1920, 1080);
        Settle();
        started_ = true;
    }
    ~StartedProgram() { window_.reset(); }
    bool Started() const { return started_; }
    TundoMainWindow& Window() { return *window_; }

private:
    QtUiServices ui_;
    TundoStartupEnvironment env_;
    TundoSession session_;
    std::unique_ptr<TundoMainWindow> window_;
    bool started_ = false;
};

void StartRepeatedly(benchmark::State& state, const std::vector<std::string>& arguments, bool withProject) {
    PrivateHome home;
    for (auto _ : state) {
        auto program = std::make_unique<StartedProgram>(home.Path(), arguments);
        state.PauseTiming();
        const bool good = program->Started() && (program->Window().Project().P().Aperto != 0) == withProject;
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

void BM_OpenProjectWindows(benchmark::State& state) { StartRepeatedly(state, {"/s", kProject}, true); }
BENCHMARK(BM_OpenProjectWindows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void LanguageSwitchTundo(benchmark::State& state) {
    PrivateHome home;
    StartedProgram program(home.Path(), {"/s", kProject});
    if (!program.Started() || program.Window().Project().P().Aperto == 0) {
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
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zeph::RegisterGraphWindowWidgets();
    zeph::RegisterProjectWindowWidgets();
    zeph::RegisterConfigurationWindowWidgets();
    zeph::RegisterToolWindowWidgets();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
