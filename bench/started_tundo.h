#pragma once
// Tundo5 started as a user starts it, for the window benchmarks: the start-up
// before the windows, then the main window started; it places itself on the
// 1920 x 1080 screen (bench_support.h) at that size, shows and is painted
// once, at its final size.
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "apps/tundo_home.h"
#include "bench_support.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/project_window_factory.h"
#include "box-designer/widgets/startup.h"
#include "box-designer/widgets/tool_window_factory.h"
#include "box-designer/widgets/tool_window_widget.h"
#include "box-designer/widgets/main_window_widget.h"
#include "platform/qt_ui_services.h"

namespace zeph::bench {

// The vented project of the model tests.
inline const std::string kVentedProject =
    std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/vented.tundo";

// The child windows' widgets, as the program registers them before its
// main window.
inline void RegisterTundoChildWindows() {
    RegisterGraphWindowWidgets();
    RegisterProjectWindowWidgets();
    RegisterConfigurationWindowWidgets();
    RegisterToolWindowWidgets();
}

class StartedTundo {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    // `home`: where the settings go; `arguments`: the command line ("/s"
    // and maybe a project's path).
    StartedTundo(const std::string& home, const std::vector<std::string>& arguments) {
        env_ = zeph::testing::TundoEnvironmentInHome(home, "english");
        session_.ctx.Title = "Tundo5";
        session_.ctx.Ui = &ui_;
        if (!RunStartupBeforeWindows(session_, env_, arguments)) return;
        window_ = std::make_unique<MainWindowWidget>(session_, env_);
        ui_.SetOwner(window_.get());
        QSignalSpy finished(window_.get(), &MainWindowWidget::startupFinished);
        window_->Start();
        if (!window_->StartupFinished() && !finished.wait(10000)) return;
        Settle();
        // A start at another size (another screen) would measure another
        // start.
        started_ = window_->size() == QSize(kWidth, kHeight);
    }
    ~StartedTundo() { window_.reset(); }
    StartedTundo(const StartedTundo&) = delete;
    StartedTundo& operator=(const StartedTundo&) = delete;

    bool Started() const { return started_; }
    // Started, and with a project open or not as `withProject` says.
    bool StartedWithProject(bool withProject) const {
        return started_ && (window_->Project().P().Aperto != 0) == withProject;
    }
    MainWindowWidget& Window() { return *window_; }

private:
    QtUiServices ui_;
    TundoStartupEnvironment env_;
    TundoSession session_;
    std::unique_ptr<MainWindowWidget> window_;
    bool started_ = false;
};

}  // namespace zeph::bench
