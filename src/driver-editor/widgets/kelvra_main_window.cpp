#include "driver-editor/widgets/kelvra_main_window.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include "platform/number_box.h"
#include "shared-windows/widgets/background_update_check.h"
#include "shared-windows/widgets/curl_text_fetcher.h"
#include "shared-windows/widgets/splash_window.h"

namespace zeph {

KelvraMainWindow::KelvraMainWindow(QWidget* parent)
    : KelvraWindowOwner(), KelvraMainForm(KelvraWindowOwner::session, &(KelvraWindowOwner::shell), parent) {
    // The full caption is set once the start-up has read the version.
    setWindowTitle("Kelvra2");
}

KelvraMainWindow::~KelvraMainWindow() = default;

bool KelvraMainWindow::StartUp(const KelvraStartupEnvironment& env, const std::vector<std::string>& arguments) {
    // Every number on screen shows the separator of the user's locale.
    ApplyLocaleDecimalSeparator();
    // What the start-up says waits for the window, to show over it rather
    // than alone on the screen.
    ProgramContext& ctx = KelvraWindowOwner::session.ctx;
    bool goOn = false;
    HoldMessagesWhile(ctx, startupMessages_, [&] {
        goOn = RunKelvraStartupBeforeWindows(KelvraWindowOwner::session, env, arguments);
    });
    // "/h": no window comes.
    if (!goOn) ShowHeldMessages(*ctx.Ui, startupMessages_);
    return goOn;
}

void KelvraMainWindow::Start(const KelvraStartupEnvironment& env, const std::string& updateAddress) {
    KelvraSession& session = KelvraWindowOwner::session;
    if (!session.commandLine.OpzioneSenzaSplash) {
        SplashWindow splash(SplashTexts(session), false, QString::fromStdString(session.language->CurrentLanguage()));
        QEventLoop wait;
        QObject::connect(&splash, &SplashWindow::finished, &wait, &QEventLoop::quit);
        splash.show();
        if (splash.isVisible()) wait.exec();
    }
    // The update check's options are taken from the settings as they stand
    // at start-up; it runs once the window shows, its fetch on a worker thread.
    const QTime now = QTime::currentTime();
    updateOptions_ = KelvraUpdateOptions(*session.settings, {env.versionMajor, env.versionMinor, env.versionRevision},
                                         updateAddress, UpdateQuery(now.hour(), now.minute(), now.second()));
    fetcher_ = std::make_unique<CurlTextFetcher>();
    updateCheck_ = std::make_unique<BackgroundUpdateCheck>();
    HoldMessagesWhile(session.ctx, startupMessages_, [&] {
        SaveSettingsAtStartUp(session);
        PrepareStartUp();
    });
    show();
    // What the start-up said (a damaged "paths.set", settings that cannot be
    // written) shows over the window, before the start action.
    QTimer::singleShot(0, this, [this, &session] {
        ShowHeldMessages(*session.ctx.Ui, startupMessages_);
        RunStartAction();
    });
    QTimer::singleShot(0, this, [this, &session] {
        updateCheck_->Start(*fetcher_, UpdateCheckAddress(updateOptions_),
                            [this, &session](bool fetched, const std::string& body) {
                                try {
                                    const UpdateOffer offer =
                                        CheckFetchedVersion(session.ctx, updateOptions_, fetched, body);
                                    if (!offer.newer) return;
                                    DesktopShell shell;
                                    OfferUpdate(session.ctx, shell, offer, updateOptions_.automatic,
                                                session.ctx.LanguageString(kUpdateQuestionString));
                                } catch (const std::exception& e) {
                                    session.reporter->SegnalaErrore(ErrorFromException(e, kKelvraProgramName));
                                }
                            });
    });
}

ScreenMetrics DesktopScreenMetrics() {
    ScreenMetrics metrics;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const double twips = kTwipsPerPixel;
        metrics.WidthTwips = static_cast<std::int32_t>(screen->availableGeometry().width() * twips);
        metrics.HeightTwips = static_cast<std::int32_t>(screen->availableGeometry().height() * twips);
        metrics.TwipsPerPixelX = metrics.TwipsPerPixelY = twips;
    }
    return metrics;
}

UpdateCheckOptions KelvraUpdateOptions(const SettingsFile& settings, const ProgramVersion& program,
                                       const std::string& updateAddress, const std::string& query) {
    UpdateCheckOptions options;
    options.enabled = settings.Environment[kelvra_settings::Aggiornamento].toBool();
    options.automatic = settings.Environment[kelvra_settings::AggiornamentoAutomatico].toBool();
    options.baseAddress = UpdateFolderAddress(updateAddress);
    options.program = program;
    options.query = query;
    return options;
}

}  // namespace zeph
