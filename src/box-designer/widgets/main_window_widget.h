#pragma once
// The main window of the box designer: the top bar with the menu bar
// control, the project-name plate, the two language flags and the web link;
// a multiple-document area that holds the project, configuration and graph
// windows; the start-up from the splash window to the first action, and the
// exit. The commands themselves are plain procedures
// (box-designer/procedures/main_window_commands.h); this window shows
// their state.
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <string>

#include "box-designer/widgets/startup.h"
#include "box-designer/procedures/main_window_commands.h"
#include "shared-windows/widgets/splash_window.h"
#include "shared-windows/widgets/background_update_check.h"
#include "shared-windows/widgets/curl_text_fetcher.h"
#include "shared-windows/widgets/update_check.h"

class QMdiArea;
class QMenu;
class QAction;
class QLabel;
class QToolButton;

namespace zeph {

struct ProjectSession;
class CustomMenu;
class MdiWindowHost;
class MdiLayoutHost;
class DesktopShell;

class MainWindowWidget : public QMainWindow {
    Q_OBJECT
public:
    // `session` is the program state the start-up filled; `env` what it took
    // from the machine.
    MainWindowWidget(TundoSession& session, const TundoStartupEnvironment& env, QWidget* parent = nullptr);
    ~MainWindowWidget() override;

    // The rest of the start-up: splash window, settings written, menu bar,
    // placement and caption, new-project defaults; then, once the splash
    // window has gone, the first action and the window shown. The update
    // check starts after that, its fetch on a worker thread. `fetcher`
    // answers the update check (null: the program's own); it must outlive
    // the window.
    void Start(TextFetcher* fetcher = nullptr);
    bool StartupFinished() const { return startupFinished_; }

    QMdiArea* mdiArea() const { return mdi_; }
    ProjectSession& Project() { return *project_; }
    MdiWindowHost& Host() { return *host_; }
    MainWindowContext& Context() { return context_; }
    CustomMenu* MenuBarControl() const { return customMenu_; }
    SplashWindow* Splash() const { return splash_; }
    QAction* Action(const std::string& name) const;
    QToolButton* Flag(int index) const { return flags_[index]; }
    QLabel* ProjectNameLabel() const { return lblNomeProgetto_; }

    // The commands, the shortcut keys and the language flags.
    void RunCommand(MenuCommand command);
    void GestioneShortcut(int keyCode, int shift);
    void FlagClicked(int index);
    // Captions of the menus and flags in the current language.
    void InizializzaCaptions();
    // Caption and placement on a screen whose free area (without panels
    // and docks) is `available`, from the stored placement record.
    void ImpostaFinestraPrincipale(const QRect& available);
    // The menus and child windows follow the logic state.
    void Refresh();

signals:
    void startupFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTopBar();
    void BuildMenus();
    void PlaceTopBar();
    void AfterSplash();
    void StartUpdateCheck();
    void OfferUpdateNow();
    // False when the language cannot be taken (see SwitchLanguage).
    bool CambiaLingua(int index);
    void ShowAbout();
    // The texts of the splash window and of the About window.
    SplashOptions SplashTexts() const;
    void ShowHelp();
    void Trap(const std::function<void()>& step);

    TundoSession& ts_;
    TundoStartupEnvironment env_;
    std::unique_ptr<ProjectSession> project_;
    std::unique_ptr<MdiWindowHost> host_;
    std::unique_ptr<MdiLayoutHost> layoutHost_;
    std::unique_ptr<DesktopShell> shell_;
    MainWindowContext context_;
    QMdiArea* mdi_ = nullptr;
    QWidget* picMenu_ = nullptr;
    CustomMenu* customMenu_ = nullptr;
    QLabel* lblNomeProgetto_ = nullptr;
    QToolButton* flags_[2] = {nullptr, nullptr};
    QToolButton* webLink_ = nullptr;
    QMenu* topMenus_[5] = {};
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> subMenus_;
    QPointer<SplashWindow> splash_;
    UpdateOffer updateOffer_;
    UpdateCheckOptions updateOptions_;
    CurlTextFetcher curl_;
    TextFetcher* fetcher_ = &curl_;
    // Declared after the fetcher: it waits for a fetch still running.
    std::unique_ptr<BackgroundUpdateCheck> updateCheck_ = std::make_unique<BackgroundUpdateCheck>();
    bool helpEnabled_ = false;
    bool startupFinished_ = false;
    bool exiting_ = false;
    std::string productsFolder_;
    // The layout manager's handler, run after the windows are made.
    std::function<void(int mode, bool forced)> layoutHandler_;
    bool syncingForLayout_ = false;
    unsigned long long lastPressTime_ = 0;
};

}  // namespace zeph
