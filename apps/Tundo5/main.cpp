#include <QApplication>

#include "box-designer/widgets/startup.h"
#include "box-designer/widgets/main_window_widget.h"
#include "shared-windows/widgets/update_check.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/preferences_dialog_widget.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/widgets/project_window_factory.h"
#include "box-designer/widgets/report_factory.h"
#include "box-designer/widgets/tool_window_factory.h"
#include "platform/application_style.h"
#include "platform/desktop_environment.h"
#include "platform/qt_ui_services.h"
#include "platform/curl_report_sender.h"
#include "platform/system_language_qt.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program's own arguments: Qt has taken its options ("-platform
    // offscreen") out of them.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    app.setApplicationName(zeph::kTundoProgramName);
    zeph::UseApplicationStyle();

    zeph::CurlReportSender reportSender;
    zeph::TundoStartupEnvironment env;
    zeph::FillDesktopEnvironment(env, zeph::kTundoNames, &reportSender, TUNDO_VERSION_MAJOR, TUNDO_VERSION_MINOR,
                                 TUNDO_VERSION_REVISION);
    env.updateServerAddress = zeph::UpdateFolderAddress(TUNDO_UPDATE_ADDRESS);

    zeph::TundoSession session;
    session.ctx.Title = "Tundo5";
    // Message boxes and file dialogs of the start-up already show; they are
    // owned by the main window once it exists.
    zeph::QtUiServices ui(nullptr, session.ctx.Title);
    session.ctx.Ui = &ui;
    // "/h": registered in paths.set, nothing shown, no setting written.
    if (!zeph::RunStartupBeforeWindows(session, env, arguments)) return 0;
    zeph::UseQtTranslations(session.language->CurrentLanguage());

    // The child windows' widgets, created when they are first shown.
    zeph::RegisterMainWindowWidgets();
    zeph::RegisterGraphWindowWidgets();
    zeph::RegisterProjectWindowWidgets();
    zeph::RegisterConfigurationWindowWidgets();
    zeph::RegisterToolWindowWidgets();
    zeph::RegisterReportWidgets([&session] { return session.language->CurrentLanguage(); });

    zeph::MainWindowWidget window(session, env);
    ui.SetOwner(&window);
    // The main window shows itself once the splash window has gone and the
    // first action has run.
    window.Start();
    return app.exec();
}
