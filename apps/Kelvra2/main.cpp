#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <QEventLoop>
#include <QTime>

#include "shared-windows/widgets/background_update_check.h"
#include "shared-windows/widgets/curl_text_fetcher.h"
#include "shared-windows/widgets/splash_window.h"
#include "shared-windows/widgets/update_check.h"
#include "driver-editor/widgets/kelvra_main_window.h"
#include "platform/program_location.h"
#include "platform/qt_ui_services.h"
#include "platform/curl_report_sender.h"
#include "platform/system_language_qt.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    QApplication app(argc, argv);
    app.setApplicationName("Kelvra2");

    zeph::CurlReportSender reportSender;
    zeph::KelvraStartupEnvironment env;
    env.identity = zeph::ProgramIdentity::ForUser(zeph::kKelvraProductName, zeph::kKelvraFolderWord,
                                                  zeph::ProgramFilePath());
    env.programFolder = zeph::ProgramFolder(zeph::kKelvraProgramName);
    env.systemLanguage = zeph::DesktopSystemLanguage;
    env.reportSender = &reportSender;
    env.versionMajor = KELVRA_VERSION_MAJOR;
    env.versionMinor = KELVRA_VERSION_MINOR;
    env.versionRevision = KELVRA_VERSION_REVISION;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const double twips = zeph::KelvraMainForm::kTwipsPerPixel;
        env.screen.WidthTwips = static_cast<std::int32_t>(screen->availableGeometry().width() * twips);
        env.screen.HeightTwips = static_cast<std::int32_t>(screen->availableGeometry().height() * twips);
        env.screen.TwipsPerPixelX = env.screen.TwipsPerPixelY = twips;
    }

    zeph::KelvraMainWindow window;
    zeph::KelvraSession& session = window.Session();
    zeph::QtUiServices ui(&window, zeph::kKelvraProgramName);
    session.ctx.Ui = &ui;
    session.ctx.UpdateCheckAvailable = !zeph::UpdateFolderAddress(KELVRA_UPDATE_ADDRESS).empty();
    // "/h": registered in paths.set, nothing shown, no setting written.
    if (!window.StartUp(env, arguments)) return 0;
    zeph::UseQtTranslations(session.language->CurrentLanguage());

    // The splash window, unless "/s": the start-up waits until it has gone.
    if (!session.commandLine.OpzioneSenzaSplash) {
        zeph::SplashWindow splash(zeph::KelvraMainForm::SplashTexts(session), false,
                                  QString::fromStdString(session.language->CurrentLanguage()));
        QEventLoop wait;
        QObject::connect(&splash, &zeph::SplashWindow::finished, &wait, &QEventLoop::quit);
        splash.show();
        if (splash.isVisible()) wait.exec();
    }
    // The update check: without an https update folder in the build it checks
    // nothing. Its options are taken from the settings as they stand at
    // start-up; it runs once the window shows, its fetch on a worker thread.
    const QTime now = QTime::currentTime();
    const zeph::UpdateCheckOptions updateOptions = zeph::KelvraUpdateOptions(
        *session.settings, {env.versionMajor, env.versionMinor, env.versionRevision}, KELVRA_UPDATE_ADDRESS,
        zeph::UpdateQuery(now.hour(), now.minute(), now.second()));
    zeph::CurlTextFetcher fetcher;
    zeph::BackgroundUpdateCheck updateCheck;  // after the fetcher: it waits for a fetch still running
    zeph::SaveSettingsAtStartUp(session);
    window.PrepareStartUp();
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.RunStartAction(); });
    QTimer::singleShot(0, &window, [&] {
        updateCheck.Start(fetcher, zeph::UpdateCheckAddress(updateOptions),
                          [&](bool fetched, const std::string& body) {
                              try {
                                  const zeph::UpdateOffer offer =
                                      zeph::CheckFetchedVersion(session.ctx, updateOptions, fetched, body);
                                  if (!offer.newer) return;
                                  zeph::DesktopShell shell;
                                  zeph::OfferUpdate(session.ctx, shell, offer, updateOptions.automatic,
                                                    session.ctx.LanguageString(zeph::kUpdateQuestionString));
                              } catch (const std::exception& e) {
                                  session.reporter->SegnalaErrore(
                                      zeph::ErrorFromException(e, zeph::kKelvraProgramName));
                              }
                          });
    });
    return app.exec();
}
