/*
 * Starts the driver editor: the Qt application and its style, then a start-up environment with the
 * program's names, version, a report sender and the screen, then the main window, whose session
 * gets Qt-based message and dialog services. If the start-up ends the program, it returns 0 before
 * any window is shown.
 */
#include <QApplication>

#include "driver-editor/widgets/kelvra_main_window.h"
#include "platform/application_style.h"
#include "platform/curl_report_sender.h"
#include "platform/desktop_environment.h"
#include "platform/qt_ui_services.h"
#include "platform/system_language_qt.h"
#include "shared-windows/widgets/update_check.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program's own arguments: Qt has taken its options ("-platform
    // offscreen") out of them.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    app.setApplicationName(zeph::kKelvraProgramName);
    zeph::UseApplicationStyle();

    zeph::CurlReportSender reportSender;
    zeph::KelvraStartupEnvironment env;
    zeph::FillDesktopEnvironment(env, zeph::kKelvraNames, &reportSender, KELVRA_VERSION_MAJOR, KELVRA_VERSION_MINOR,
                                 KELVRA_VERSION_REVISION);
    env.screen = zeph::DesktopScreenMetrics();

    zeph::KelvraMainWindow window;
    zeph::KelvraSession& session = window.Session();
    zeph::QtUiServices ui(&window, zeph::kKelvraProgramName);
    session.ctx.Ui = &ui;
    // Update checks are offered only when the built-in update address gives a non-empty folder
    // address.
    session.ctx.UpdateCheckAvailable = !zeph::UpdateFolderAddress(KELVRA_UPDATE_ADDRESS).empty();
    // "/h": registered in paths.set, nothing shown, no setting written.
    if (!window.StartUp(env, arguments)) return 0;
    // Translations follow the language the session holds once the start-up has run.
    zeph::UseQtTranslations(session.language->CurrentLanguage());
    window.Start(env, KELVRA_UPDATE_ADDRESS);
    return app.exec();
}
