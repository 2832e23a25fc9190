#pragma once
// A started box designer in a home of its own, for the tests of its main
// window.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QSignalSpy>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/main_window_commands.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/mdi_window_host.h"
#include "box-designer/widgets/preferences_dialog_widget.h"
#include "box-designer/widgets/project_window_factory.h"
#include "box-designer/widgets/report_factory.h"
#include "box-designer/widgets/startup.h"
#include "box-designer/widgets/tool_window_factory.h"
#include "box-designer/widgets/main_window_widget.h"
#include "apps/tundo_home.h"
#include "support/service_test_support.h"

namespace zeph::testing {

// Answers a newer version. The fetch runs on a worker thread: while `hold`
// is set it waits until the test lets it go.
class ScriptedFetcher : public TextFetcher {
public:
    std::atomic<int> calls{0};
    std::atomic<bool> hold{false};
    std::atomic<bool> done{false};
    bool Fetch(const std::string&, std::string& body) override {
        ++calls;
        while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        body = "9,0,0,Tundo-9.0.0.exe";
        done = true;
        return true;
    }
};

// One of the test projects of each box type.
inline std::string TestProject(const std::string& name) {
    return std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/" + name;
}

// A started program in a home of its own, with "/s" unless told otherwise.
class TundoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        session.ctx.Ui = &ui;
        env = TundoEnvironmentInHome(home.path(), "english");
    }
    void Launch(std::vector<std::string> arguments = {"/s"}) {
        ASSERT_TRUE(RunStartupBeforeWindows(session, env, arguments));
        // No project opens by itself unless a test asks for it.
        session.settings->Environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);
        window = std::make_unique<MainWindowWidget>(session, env);
        QSignalSpy finished(window.get(), &MainWindowWidget::startupFinished);
        window->Start(&fetcher);
        if (!window->StartupFinished()) {
            ASSERT_TRUE(finished.wait(10000));
        }
    }
    std::string DataFolder() const { return home / ".local/share/Zeph/Tundo"; }
    // Starts with one of the test projects of each box type open.
    void LaunchWithProject(const std::string& project) {
        Launch({"/s", TestProject(project)});
        ASSERT_NE(window->Project().P().Aperto, 0);
    }
    // Opens the passive-filter, active-filter and room windows not yet open.
    void OpenEveryToolWindow();

    zeph::testing::TempFolder home;
    zeph::testing::ScriptedUi ui;
    TundoStartupEnvironment env;
    TundoSession session;
    ScriptedFetcher fetcher;
    std::unique_ptr<MainWindowWidget> window;
};

// The test projects, one of each box type, for tests run on each.
inline auto EachBoxTypeProject() {
    return ::testing::Values("sealed.tundo", "vented.tundo", "symmetric.tundo", "double-reflex.tundo");
}
inline std::string BoxTypeTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    name = name.substr(0, name.find('.'));
    std::erase(name, '-');
    return name;
}

// The program's own child windows, registered as the program does.
class RealWindows {
public:
    RealWindows() {
        RegisterGraphWindowWidgets();
        RegisterProjectWindowWidgets();
        RegisterConfigurationWindowWidgets();
        RegisterToolWindowWidgets();
        RegisterMainWindowWidgets();
        RegisterReportWidgets();
    }
    ~RealWindows() {
        for (ChildWindow w : {ChildWindow::Graphs, ChildWindow::FloatingImpedance, ChildWindow::MemoryLabel,
                              ChildWindow::GraphPreferences, ChildWindow::Project, ChildWindow::Configuration,
                              ChildWindow::ActiveFilter, ChildWindow::PassiveFilter, ChildWindow::Room,
                              ChildWindow::Properties, ChildWindow::Print, ChildWindow::Preferences})
            RegisterChildWindow(w, nullptr);
    }
};

// The MDI sub-window that shows a child window, or null.
inline QMdiSubWindow* SubOf(MainWindowWidget& window, ChildWindow child) {
    QWidget* w = window.Host().Widget(child);
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}

inline void TundoWindow::OpenEveryToolWindow() {
    ProjectSession& s = window->Project();
    if (!s.frmFiltroAttivo.Loaded) window->RunCommand(MenuCommand::ActiveFilter);
    if (!s.frmFiltroPassivo.Loaded) window->RunCommand(MenuCommand::PassiveFilter);
    if (!s.frmAmbiente.Loaded) window->RunCommand(MenuCommand::Room);
}

}  // namespace zeph::testing
