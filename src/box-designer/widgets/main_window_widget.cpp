#include "box-designer/widgets/main_window_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <algorithm>
#include <cmath>
#include <functional>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include "common/files.h"
#include "common/help_page.h"
#include "shared-windows/widgets/help_viewer.h"
#include "common/program_registry.h"
#include "common/ui_services.h"
#include "platform/program_location.h"
#include "platform/system_language_qt.h"
#include "data/project_record.h"
#include "box-designer/procedures/edit_transaction.h"
#include "box-designer/procedures/main_window_placement.h"
#include "shared-windows/widgets/curl_text_fetcher.h"
#include "shared-windows/widgets/custom_menu.h"
#include "shared-windows/widgets/language_flag.h"
#include "shared-windows/widgets/splash_window.h"
#include "box-designer/widgets/mdi_window_host.h"
#include "box-designer/widgets/project_window_widget.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/procedures/driver_loading.h"
#include "box-designer/procedures/tool_windows.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/widgets/mdi_layout_host.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/widgets/owner_shown_first.h"
#include "box-designer/state/main_window_layout.h"
#include "box-designer/state/project_panel_layout.h"
#include "box-designer/models/simulation_driver.h"
#include "platform/desktop_shell.h"
#include "platform/state_follower.h"
#include "platform/window_effects.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {
namespace {

constexpr const char* kLegalNotice = "Copyright \u00a9 2026 Zeph";
constexpr const char* kCredits = "Zeph loudspeaker design team";
constexpr const char* kDescriptionEnglish =
    "Design and simulation of the low-frequency response and of the alignments of a loudspeaker system.";
constexpr const char* kDescriptionItalian =
    "Progettazione e simulazione della risposta alle basse frequenze e degli allineamenti di un sistema di "
    "altoparlanti.";
// Top bar: 525 twips high, in kBoxDesignerBlue; the main window RGB (70, 70, 70).
const QColor kBackgroundColour(70, 70, 70);
namespace places = main_window_places;

QString Q(const std::string& text) { return QString::fromStdString(text); }

int Px(double twips) { return static_cast<int>(twips / ScreenTwipsPerPixelX() + 0.5); }

// The flags: 22 by 13 pixels on a 26 by 17 button.
const FlagMeasures kFlagMeasures{QSize(22, 13), 3, 1, 6, 4, 5, 3, QColor(40, 40, 40), QSize(26, 17)};

QIcon GlobeIcon() {
    QPixmap picture(places::kWebLinkIconPixels, places::kWebLinkIconPixels);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.4));
    p.setBrush(QColor(0, 110, 170));
    p.drawEllipse(QRectF(2, 2, 16, 16));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(6.5, 2, 7, 16));
    p.drawLine(QPointF(2, 10), QPointF(18, 10));
    p.drawLine(QPointF(10, 2), QPointF(10, 18));
    return QIcon(picture);
}

}  // namespace

MainWindowWidget::MainWindowWidget(TundoSession& session, const TundoStartupEnvironment& env, QWidget* parent)
    : QMainWindow(parent), ts_(session), env_(env), shell_(std::make_unique<DesktopShell>()) {
    setObjectName("mdiMainForm");
    setWindowTitle("Tundo5");
    project_ = std::make_unique<ProjectSession>(ts_.ctx, ts_.settings->Environment);
    InstallProjectWindowHandlers(*project_);
    // The title's "*" and the name plate follow the project, whoever changes
    // it: a command's own dialog (New Project's driver) shows them as they stand.
    StateFollower::Instance().Follow(this, [this] {
        setWindowModified(ShowsUnsavedChanges(*project_));
        const QString name = Q(project_->mdiMainForm.lblNomeProgetto.Caption);
        if (lblNomeProgetto_ && lblNomeProgetto_->text() != name) lblNomeProgetto_->setText(name);
    });
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    mdi_->setBackground(kBackgroundColour);
    // Windows that a layout puts beyond the client area are reached by
    // scrolling it.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->viewport()->setMouseTracking(true);
    mdi_->viewport()->installEventFilter(this);
    setCentralWidget(mdi_);
    host_ = std::make_unique<MdiWindowHost>(mdi_, *project_);
    project_->mdiMainForm.Host = host_.get();
    project_->mdiMainForm.ShortcutHandler = [this](int keyCode, int shift) { GestioneShortcut(keyCode, shift); };
    // The driver loader with the hand-off to the driver program, and the
    // tool windows' handlers.
    project_->driverHandOff.registry = &ts_.registry;
    project_->driverHandOff.documentsFolder = env_.identity.documentsFolder;
    project_->driverHandOff.shell = shell_.get();
    // On a machine where the driver program has never run, the registry has
    // no entry for it: the one built or installed with this program is
    // found beside it and registers itself.
    project_->driverHandOff.driverProgramCandidates = CompanionDriverPrograms(ProgramFilePath());
    project_->driverHandOff.ReloadRegistry = [this] {
        try {
            ts_.registry.CaricaPercorsi(ts_.ctx, env_.identity);
        } catch (const RegistryError&) {
            // The entries read completely are kept; the hand-off goes on
            // with the program it found.
        }
    };
    InstallDriverLoading(*project_);
    InstallToolWindowHandlers(*project_);
    InstallProjectWindowProcedures(*project_);
    project_->commandLine = ts_.commandLine;
    // The layout manager moves the MDI sub-windows, the first loaded first.
    layoutHost_ = std::make_unique<MdiLayoutHost>(*mdi_, [this] {
        std::vector<std::pair<ChildWindow, QMdiSubWindow*>> loaded;
        for (ChildWindow w : host_->LoadOrder()) {
            QWidget* widget = host_->Widget(w);
            auto* sub = widget ? qobject_cast<QMdiSubWindow*>(widget->parentWidget()) : nullptr;
            if (sub) loaded.emplace_back(w, sub);
        }
        return loaded;
    });
    project_->modLayout.SetHost(layoutHost_.get());
    // A layout takes in the windows that the logic has opened just before
    // asking for it (a filter window shown, the project windows of a project
    // just opened): their widgets are made first, so that their sizes count.
    layoutHandler_ = project_->mdiMainForm.LayoutHandler;
    // The windows that the layout places for the first time, and those the
    // program has shown again (a filter window whose values an alignment
    // has just set), are there for the user to see: the document area
    // scrolls to show them.
    project_->mdiMainForm.LayoutHandler = [this](int mode, bool forced) {
        if (!syncingForLayout_) {
            ScopedFlag<bool> syncing(syncingForLayout_, true);
            host_->SyncWithState();
        }
        std::vector<ChildWindow> opened = layoutHost_->UnplacedWindows();
        const auto add = [&opened](const std::vector<ChildWindow>& more) {
            for (ChildWindow w : more)
                if (std::find(opened.begin(), opened.end(), w) == opened.end()) opened.push_back(w);
        };
        add(host_->TakeShownWindows());
        if (layoutHandler_) layoutHandler_(mode, forced);
        add(host_->TakeShownWindows());
        // A restore moves no view: it shows the project the user had.
        if (project_->mdiMainForm.KeepView) opened.clear();
        layoutHost_->ScrollToShow(opened);
    };
    // Clicks on the configuration and filter windows restore the stacking
    // order of the child windows.
    qApp->installEventFilter(this);

    // Project and driver folders of this program's registry entry.
    productsFolder_ = ts_.registry.Paths().ProjectsFolder;
    project_->ProjectsFolder = productsFolder_;
    context_.settings = ts_.settings.get();
    context_.dataFolder = ts_.registry.Paths().DataFolder;
    context_.placementFile = ts_.registry.Paths().INIFilePath;
    // The room window keeps its own placement record: it starts as the one
    // read from the placement file and is what the exit writes back.
    project_->frmAmbiente.PosizioneFinestraAmbiente = ts_.PosizioneFinestraAmbiente;
    context_.placements = {&ts_.PosizioneFinestraPrincipale, &project_->frmAmbiente.PosizioneFinestraAmbiente};
    context_.folders.registryProjectsFolder = &productsFolder_;
    context_.showHelp = [this] { ShowHelp(); };
    context_.showAbout = [this] { ShowAbout(); };

    BuildMenus();
    BuildTopBar();
    InizializzaCaptions();
    // The flags start disabled; the first language choice enables one.
    flags_[0]->setEnabled(false);
    flags_[1]->setEnabled(false);
    const int current = ts_.language->CurrentLanguage() == "italiano.lng" ? 1 : 0;
    flags_[1 - current]->setEnabled(true);
    resize(places::kDefaultWidthPixels, places::kDefaultHeightPixels);
}

MainWindowWidget::~MainWindowWidget() {
    qApp->removeEventFilter(this);
    project_->mdiMainForm.LayoutHandler = layoutHandler_;
    project_->modLayout.SetHost(nullptr);
    project_->mdiMainForm.Host = nullptr;
    project_->mdiMainForm.ShortcutHandler = nullptr;
    // Child widgets refer to the project session: they go first.
    delete mdi_;
    mdi_ = nullptr;
}

QAction* MainWindowWidget::Action(const std::string& name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindowWidget::Trap(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        ts_.reporter->Report(e, kTundoProgramName);
    } catch (...) {
        ts_.reporter->SegnalaErrore(ErrorInfo{0, "unknown failure", kTundoProgramName});
    }
}

// ---- Menus and top bar -----------------------------------------------------------

void MainWindowWidget::BuildMenus() {
    for (int i = 0; i < 5; ++i) {
        topMenus_[i] = new QMenu(this);
        topMenus_[i]->setObjectName(QString("mnuMenu(%1)").arg(i));
        connect(topMenus_[i], &QMenu::aboutToShow, this, &MainWindowWidget::Refresh);
    }
    const auto& tree = MenuTree();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const MenuEntry& entry = tree[i];
        QMenu* parentMenu = topMenus_[entry.menu];
        if (entry.submenu >= 0) parentMenu = subMenus_[tree[static_cast<std::size_t>(entry.submenu)].name];
        if (std::string(entry.name).empty()) {
            parentMenu->addSeparator();
            continue;
        }
        const bool hasChildren = std::any_of(tree.begin(), tree.end(), [i](const MenuEntry& e) {
            return e.submenu == static_cast<int>(i);
        });
        QAction* action = nullptr;
        if (hasChildren) {
            QMenu* sub = parentMenu->addMenu(QString());
            sub->setObjectName(entry.name);
            subMenus_[entry.name] = sub;
            action = sub->menuAction();
        } else {
            action = parentMenu->addAction(QString());
            const MenuCommand command = entry.command;
            connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        }
        action->setObjectName(entry.name);
        actions_[entry.name] = action;
    }
    for (const char* checkable : {"mnuProgettoFiltroAttivo", "mnuProgettoFiltroPassivo", "mnuProgettoAmbiente",
                                  "mnuVisualizzaLayoutVerticale", "mnuVisualizzaLayoutFloating",
                                  "mnuVisualizzaProgetto", "mnuVisualizzaConfigurazione",
                                  "mnuVisualizzaFiltroAttivo", "mnuVisualizzaFiltroPassivo", "mnuVisualizzaAmbiente",
                                  "mnuVisualizzaRisposta", "mnuVisualizzaImpedenza"})
        actions_[checkable]->setCheckable(true);
}

void MainWindowWidget::BuildTopBar() {
    picMenu_ = new QWidget(this);
    picMenu_->setObjectName("picMenu");
    picMenu_->setAutoFillBackground(true);
    QPalette palette = picMenu_->palette();
    palette.setColor(QPalette::Window, FromBgr(kBoxDesignerBlue));
    picMenu_->setPalette(palette);
    picMenu_->setFixedHeight(Px(places::kTopBarHeight));
    picMenu_->setMouseTracking(true);
    picMenu_->installEventFilter(this);
    setMenuWidget(picMenu_);

    customMenu_ = new CustomMenu(picMenu_);
    customMenu_->SetMenus({topMenus_[0], topMenus_[1], topMenus_[2], topMenus_[3], topMenus_[4]});
    connect(customMenu_, &CustomMenu::keyDown, this, &MainWindowWidget::GestioneShortcut);

    lblNomeProgetto_ = new QLabel(picMenu_);
    lblNomeProgetto_->setTextFormat(Qt::PlainText);  // the project's name as typed
    lblNomeProgetto_->setObjectName("lblNomeProgetto");
    lblNomeProgetto_->setAlignment(Qt::AlignCenter);
    lblNomeProgetto_->setFixedSize(Px(places::kNamePlateWidth), Px(places::kNamePlateHeight));
    lblNomeProgetto_->setStyleSheet(
        "QLabel { color: white; font-weight: bold; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #5a5a5a, stop:1 #2e2e2e); border: 1px solid #1c1c1c; border-radius: 4px; }");

    for (int i = 0; i < 2; ++i) {
        flags_[i] = NewLanguageFlagButton(picMenu_, i, kFlagMeasures);
        flags_[i]->setObjectName(QString("picFlag(%1)").arg(i));
        flags_[i]->setCursor(Qt::PointingHandCursor);
        connect(flags_[i], &QToolButton::clicked, this, [this, i] { FlagClicked(i); });
    }
    webLink_ = new QToolButton(picMenu_);
    webLink_->setObjectName("imgWebLink");
    webLink_->setIcon(GlobeIcon());
    webLink_->setIconSize(QSize(places::kWebLinkIconPixels, places::kWebLinkIconPixels));
    webLink_->setAutoRaise(true);
    webLink_->setCursor(Qt::PointingHandCursor);
    // The product pages are settings of the installation; none is set, so
    // the link is not shown.
    webLink_->setVisible(false);
}

void MainWindowWidget::PlaceTopBar() {
    if (!picMenu_) return;
    customMenu_->setGeometry(0, 0, picMenu_->width(), CustomMenu::kButtonHeight);
    customMenu_->LayoutBackground();
    const int plateLeft = customMenu_->ControlLeftOriginPixels() + Px(places::kGap);
    lblNomeProgetto_->move(plateLeft, Px(places::kNamePlateTop));
    flags_[0]->move(lblNomeProgetto_->geometry().right() + 1 + Px(places::kGap), Px(places::kFlagTop));
    flags_[1]->move(flags_[0]->geometry().right() + 1 + Px(places::kGap), Px(places::kFlagTop));
    webLink_->move(picMenu_->width() - webLink_->width() - Px(places::kGap), Px(places::kWebLinkTop));
    lblNomeProgetto_->raise();
    flags_[0]->raise();
    flags_[1]->raise();
    webLink_->raise();
}

void MainWindowWidget::InizializzaCaptions() {
    auto ls = [this](int n) { return ts_.ctx.LanguageString(n); };
    for (int i = 0; i < 5; ++i) topMenus_[i]->setTitle(Q(ls(kTopMenuStrings[i])));
    for (const MenuEntry& entry : MenuTree()) {
        if (std::string(entry.name).empty()) continue;
        QString text = Q(MenuCaption(entry, ls));
        if (*entry.shortcut) text += "\t" + QString(entry.shortcut);  // a label only: the keys act elsewhere
        actions_[entry.name]->setText(text);
    }
    flags_[0]->setToolTip(Q(ls(kEnglishFlagString)));
    flags_[1]->setToolTip(Q(ls(kItalianFlagString)));
}

void MainWindowWidget::Refresh() {
    const std::vector<ChildWindow> before = host_->LoadOrder();
    host_->SyncWithState();
    // A window that the logic showed after its last layout (the graph window
    // of a project just opened) takes its place in the layout in force.
    const std::vector<ChildWindow> after = host_->LoadOrder();
    const bool added = std::any_of(after.begin(), after.end(), [&before](ChildWindow w) {
        return std::find(before.begin(), before.end(), w) == before.end() && LayoutOrderOf(w) >= 0;
    });
    if (added && !project_->mdiMainForm.AvvioInCorso && !isMinimized())
        project_->mdiMainForm.ApplicaLayout(project_->LayoutMode(), false);
    const MainWindow& m = project_->mdiMainForm;
    auto mirror = [this](const char* name, const MenuItemState& state) {
        QAction* a = actions_[name];
        a->setEnabled(state.Enabled);
        a->setChecked(state.Checked);
        a->setVisible(state.Visible);
    };
    mirror("mnuFileStampaProgetto", m.mnuFileStampaProgetto);
    mirror("mnuFileSalvaProgetto", m.mnuFileSalvaProgetto);
    mirror("mnuFileProprieta", m.mnuFileProprieta);
    mirror("mnuFileCaricaAltoparlante", m.mnuFileCaricaAltoparlante);
    mirror("mnuGraficoCancellaCurve", m.mnuGraficoCancellaCurve);
    mirror("mnuGraficoCopia", m.mnuGraficoCopia);
    mirror("mnuGraficoSalva", m.mnuGraficoSalva);
    mirror("mnuGraficoProprieta", m.mnuGraficoProprieta);
    mirror("mnuProgettoFiltroAttivo", m.mnuProgettoFiltroAttivo);
    mirror("mnuProgettoFiltroPassivo", m.mnuProgettoFiltroPassivo);
    mirror("mnuProgettoAmbiente", m.mnuProgettoAmbiente);
    actions_["mnuFileCondividiProgetto"]->setVisible(false);
    actions_["mnuAiuto"]->setEnabled(helpEnabled_);
    // The layout items are ticked by the layout routines: neither is ticked
    // before the first layout of the run. The graph window's item reads the
    // caption that the layouts and the language switch give it.
    const GraphViewMenu& view = project_->frmGrafici.viewMenu;
    actions_["mnuVisualizzaLayoutVerticale"]->setChecked(view.mnuVisualizzaLayoutVerticale.Checked);
    actions_["mnuVisualizzaLayoutFloating"]->setChecked(view.mnuVisualizzaLayoutFloating.Checked);
    if (!view.mnuVisualizzaRispostaCaption.empty())
        actions_["mnuVisualizzaRisposta"]->setText(Q(view.mnuVisualizzaRispostaCaption));
    // The View items: shown while their window exists, ticked while active.
    QWidget* active = mdi_->activeSubWindow() ? mdi_->activeSubWindow()->widget() : nullptr;
    const std::pair<const char*, ChildWindow> views[] = {
        {"mnuVisualizzaProgetto", ChildWindow::Project},
        {"mnuVisualizzaConfigurazione", ChildWindow::Configuration},
        {"mnuVisualizzaFiltroAttivo", ChildWindow::ActiveFilter},
        {"mnuVisualizzaFiltroPassivo", ChildWindow::PassiveFilter},
        {"mnuVisualizzaAmbiente", ChildWindow::Room},
        {"mnuVisualizzaRisposta", ChildWindow::Graphs},
    };
    for (const auto& [name, window] : views) {
        actions_[name]->setVisible(host_->IsLoaded(window));
        actions_[name]->setChecked(host_->IsLoaded(window) && host_->Widget(window) == active);
    }
    // The floating impedance window is a window of its own: it shows and
    // ticks its item itself. The item has no caption of its own; it reads
    // as the window's.
    QAction* impedance = actions_["mnuVisualizzaImpedenza"];
    impedance->setVisible(view.mnuVisualizzaImpedenza.Visible);
    impedance->setChecked(view.mnuVisualizzaImpedenza.Checked);
    if (impedance->text().isEmpty()) impedance->setText(Q(project_->modLayout.FinestraFloating.lblCaption.Caption));
    lblNomeProgetto_->setText(Q(m.lblNomeProgetto.Caption));
    setWindowModified(ShowsUnsavedChanges(*project_));
}

// ---- Commands --------------------------------------------------------------------------

void MainWindowWidget::RunCommand(MenuCommand command) {
    const std::pair<MenuCommand, ChildWindow> focus[] = {
        {MenuCommand::ViewProject, ChildWindow::Project},
        {MenuCommand::ViewConfiguration, ChildWindow::Configuration},
        {MenuCommand::ViewActiveFilter, ChildWindow::ActiveFilter},
        {MenuCommand::ViewPassiveFilter, ChildWindow::PassiveFilter},
        {MenuCommand::ViewRoom, ChildWindow::Room},
        {MenuCommand::ViewGraphs, ChildWindow::Graphs},
    };
    for (const auto& [c, window] : focus) {
        if (c != command) continue;
        if (QWidget* w = host_->Widget(window)) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) mdi_->setActiveSubWindow(sub);
            w->setFocus();
            // The window asked for comes into sight.
            layoutHost_->ScrollToShow({window});
        }
        Refresh();
        return;
    }
    if (command == MenuCommand::Exit) {
        close();
        return;
    }
    EseguiComando(*project_, context_, command);
    Refresh();
}

void MainWindowWidget::GestioneShortcut(int keyCode, int shift) {
    const MenuCommand command = ShortcutCommand(keyCode, shift);
    if (command != MenuCommand::None && ShortcutEnabled(*project_, command)) RunCommand(command);
}

void MainWindowWidget::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCodeFromQt(event->key());
    if (ShortcutCommand(code, ShiftFromQt(event->modifiers())) == MenuCommand::None) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    GestioneShortcut(code, ShiftFromQt(event->modifiers()));
}

void MainWindowWidget::FlagClicked(int index) {
    if (index < 0 || index > 1) return;
    // What waits in any window is taken first, as a command takes it: the
    // switch then re-captions windows that show only values in force. A
    // value refused is told in the language it was typed in, and the
    // language stays.
    if (!CommitEdit(*project_, EditStart::Command)) {
        Refresh();
        return;
    }
    // A language that cannot be taken leaves the flags and the windows alone.
    if (!CambiaLingua(index)) return;
    flags_[0]->setEnabled(false);
    flags_[1]->setEnabled(false);
    flags_[1 - index]->setEnabled(true);
    customMenu_->Initialize();
    PlaceTopBar();
    if (project_->P().Aperto != 0) GraphsAfterLanguageSwitch(*project_);
    Refresh();
}

bool MainWindowWidget::CambiaLingua(int index) {
    // The language file, setting 14, the error texts and the help page.
    if (!SwitchLanguage(ts_, index)) return false;
    UseQtTranslations(ts_.language->CurrentLanguage());
    // Changing Qt's own translation queues a language change for every
    // window, which would caption every window a second time and repaint
    // every control in it: the windows take their captions below, once, and
    // the controls whose texts change repaint themselves.
    QCoreApplication::removePostedEvents(nullptr, QEvent::LanguageChange);
    InizializzaCaptions();
    // The open windows take their captions again; the project window's
    // box-type list is filled again in the new language.
    if (project_->frmProgetto.Loaded) SetProjectWindowCaptions(*project_);
    ConfigurationLanguageChanged(*project_);
    SetToolWindowCaptions(*project_);
    GraphWindowLanguageChanged(*project_);
    auto* projectWindow = dynamic_cast<ProjectWindowWidget*>(host_->Widget(ChildWindow::Project));
    ReselectLists(*project_);
    // Only the controls whose texts or choices changed repaint.
    if (projectWindow) projectWindow->Sync();
    return true;
}

void MainWindowWidget::ShowHelp() {
    ShowHelpPage(shell_.get(), ts_.language->ProgramFolder(), ts_.language->CurrentLanguage(), this);
}

SplashOptions MainWindowWidget::SplashTexts() const {
    SplashOptions options;
    options.productName = kTundoProductName;
    options.version = Q(ts_.ctx.VersioneProgramma);
    options.descriptionEnglish = kDescriptionEnglish;
    options.descriptionItalian = kDescriptionItalian;
    options.credits = kCredits;
    options.legalNotice = kLegalNotice;
    return options;
}

void MainWindowWidget::ShowAbout() {
    auto* about = new SplashWindow(SplashTexts(), true, Q(ts_.language->CurrentLanguage()), this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
}

// ---- Start-up ------------------------------------------------------------------------

void MainWindowWidget::Start(TextFetcher* fetcher) {
    // What is said before the window shows (settings that cannot be
    // written) waits to show over it, as the earlier start-up's messages do.
    HoldMessagesWhile(ts_.ctx, ts_.startupMessages, [&] {
        MainWindow& m = project_->mdiMainForm;
        m.AvvioInCorso = true;
        Trap([&] {
            CaricaAllineamenti(project_->Allineamenti, ts_.language->ProgramFolder(), ts_.language->CurrentLanguage());
        });
        // The splash window, unless "/s".
        if (!ts_.commandLine.OpzioneSenzaSplash) {
            splash_ = new SplashWindow(SplashTexts(), false, Q(ts_.language->CurrentLanguage()));
            splash_->setAttribute(Qt::WA_DeleteOnClose);
            splash_->show();
        }
        // The update check's options as the settings stand at start-up; the
        // check itself runs once the window shows.
        if (fetcher) fetcher_ = fetcher;
        Trap([&] {
            UpdateCheckOptions& options = updateOptions_;
            options.enabled = project_->Environment[tundo_settings::Aggiornamento].toBool();
            options.automatic = project_->Environment[tundo_settings::AggiornamentoAutomatico].toBool();
            options.baseAddress = env_.updateServerAddress;
            options.program = {env_.versionMajor, env_.versionMinor, env_.versionRevision};
            const QTime now = QTime::currentTime();
            options.query = UpdateQuery(now.hour(), now.minute(), now.second());
        });
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Trap([&] {
            if (!ts_.settings->Path().empty()) ts_.settings->SalvaEnvironment(ts_.ctx);
        });
        Trap([&] {
            customMenu_->Initialize();
            customMenu_->SetBackGround(0);
        });
        helpEnabled_ = ts_.help.AiutoPresente;
        PlaceTopBar();
        Trap([&] {
            QRect available(0, 0, 1280, 800);
            if (QScreen* s = QGuiApplication::primaryScreen()) available = s->availableGeometry();
            ImpostaFinestraPrincipale(available);
        });
        Trap([&] { PrepareNewSession(*project_); });
        m.AvvioInCorso = false;
        Refresh();
    });

    const FirstAction first = ChooseFirstAction(project_->commandLine, project_->Environment);
    if (first == FirstAction::OpenCommandLineFile || !splash_ || !splash_->isVisible()) {
        // Once control is back in the event loop, so that a caller can
        // connect to startupFinished first.
        QTimer::singleShot(0, this, &MainWindowWidget::AfterSplash);
    } else {
        connect(splash_, &SplashWindow::finished, this, &MainWindowWidget::AfterSplash, Qt::QueuedConnection);
    }
}

void MainWindowWidget::AfterSplash() {
    if (startupFinished_) return;
    startupFinished_ = true;
    {
        // The first action runs before the window shows, so that a project
        // it opens is laid out once. What it says or asks (a file named on
        // the command line that cannot be opened, the properties a new
        // project begins with) shows over the window, not alone on the
        // screen; so does what the start-up said before
        // (a damaged "paths.set", settings that cannot be written), first.
        const auto showWindow = [this] {
            if (isVisible()) return;
            Refresh();
            show();
        };
        OwnerShownFirst overTheWindow(*ts_.ctx.Ui, showWindow);
        ScopedFlag<UiServices*> shownOver(ts_.ctx.Ui, &overTheWindow);
        DialogOwnerShownFirst dialogsOverTheWindow(*host_, showWindow);
        ScopedFlag<WindowHost*> dialogsShownOver(project_->mdiMainForm.Host, &dialogsOverTheWindow);
        ShowHeldMessages(*ts_.ctx.Ui, ts_.startupMessages);
        Trap([&] {
            RunFirstAction(*project_, context_, ChooseFirstAction(project_->commandLine, project_->Environment));
        });
    }
    Refresh();
    show();
    // Showing queues a repaint of every control shown with the window: taken
    // in before the window's first paint, they join it instead of painting
    // every window a second time just after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QApplication::restoreOverrideCursor();
    // The update check waits until the window is up and the event loop runs.
    QTimer::singleShot(0, this, &MainWindowWidget::StartUpdateCheck);
    emit startupFinished();
}

void MainWindowWidget::StartUpdateCheck() {
    updateCheck_->Start(*fetcher_, UpdateCheckAddress(updateOptions_), [this](bool fetched, const std::string& body) {
        Trap([&] { updateOffer_ = CheckFetchedVersion(ts_.ctx, updateOptions_, fetched, body); });
        if (!updateOffer_.newer) return;
        // The update offer never covers the splash window: with a file on
        // the command line the splash window may still be fading.
        if (splash_ && splash_->isVisible()) {
            connect(splash_, &SplashWindow::finished, this, &MainWindowWidget::OfferUpdateNow, Qt::QueuedConnection);
        } else {
            OfferUpdateNow();
        }
    });
}

void MainWindowWidget::OfferUpdateNow() {
    if (!updateOffer_.newer) return;
    const UpdateOffer offer = updateOffer_;
    updateOffer_ = UpdateOffer{};  // asked once
    Trap([&] {
        OfferUpdate(ts_.ctx, *shell_, offer, project_->Environment[tundo_settings::AggiornamentoAutomatico].toBool(),
                    ts_.ctx.LanguageString(kUpdateQuestionString));
    });
}

void MainWindowWidget::ImpostaFinestraPrincipale(const QRect& available) {
    // "[*]" shows a "*" while the open project has unsaved changes.
    setWindowTitle(Q(MainWindowCaption(kTundoProductName, ts_.ctx.VersioneProgramma, kLegalNotice)) + " [*]");
    ScreenGeometry screen;
    screen.twipsPerPixelX = ScreenTwipsPerPixelX();
    screen.twipsPerPixelY = ScreenTwipsPerPixelY();
    screen.widthTwips = available.width() * screen.twipsPerPixelX;
    screen.heightTwips = available.height() * screen.twipsPerPixelY;
    // The document area is the inner height: the frame and the top bar are
    // the overhead. The smallest window holds the project window over the
    // configuration window with their gaps.
    const double overhead =
        (frameGeometry().height() - geometry().height() + picMenu_->height()) * screen.twipsPerPixelY;
    const MainWindowPlacement placement =
        PlaceMainWindow(ts_.PosizioneFinestraPrincipale, screen, overhead, places::kMinimumContentHeight);
    ts_.PosizioneFinestraPrincipale = placement.record;
    const PosizioneFinestra& r = placement.record;
    QRect rect(static_cast<int>(r.Left / screen.twipsPerPixelX) + available.left(),
               static_cast<int>(r.Top / screen.twipsPerPixelY) + available.top(),
               static_cast<int>(r.Width / screen.twipsPerPixelX), static_cast<int>(r.Height / screen.twipsPerPixelY));
    // A window larger than the screen would hide its own top bar: it is
    // made to fit, keeping its place when that is on the screen.
    if (rect.width() > available.width()) rect.setLeft(available.left()), rect.setWidth(available.width());
    if (rect.height() > available.height()) rect.setTop(available.top()), rect.setHeight(available.height());
    // A place stored on a larger screen, beyond this one's edge, would leave
    // the window out of reach: it comes back onto the screen whole. The
    // record keeps what was stored until the exit stores the window's place.
    rect.moveLeft(std::clamp(rect.left(), available.left(), available.left() + available.width() - rect.width()));
    rect.moveTop(std::clamp(rect.top(), available.top(), available.top() + available.height() - rect.height()));
    move(rect.topLeft());
    resize(rect.size());
    // A window closed minimised comes back in its normal state (PlaceMainWindow).
    if (placement.maximise || r.WindowState == 2) setWindowState(Qt::WindowMaximized);
    // The first action may lay out the child windows before the window is
    // shown: the document area takes its size now, not at the first show.
    if (!isVisible()) {
        const int top = picMenu_->height();
        mdi_->setGeometry(0, top, width(), std::max(0, height() - top));
        QResizeEvent sized(mdi_->size(), QSize());
        QCoreApplication::sendEvent(mdi_, &sized);
    }
}

// ---- Events ------------------------------------------------------------------------------

void MainWindowWidget::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceTopBar();
    MainWindow& m = project_->mdiMainForm;
    if (!m.AvvioInCorso && !isMinimized())
        m.ApplicaLayout(project_->LayoutMode(), false);
}

void MainWindowWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) project_->mdiMainForm.Minimised = isMinimized();
    QMainWindow::changeEvent(event);
}

bool MainWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    if (!customMenu_ || !mdi_) return QMainWindow::eventFilter(watched, event);  // still being built
    if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        // A menu's shortcut acts from whichever control of the window has the
        // focus: a list or combo box would otherwise take Ctrl+S as a letter
        // to search for, and the key would never reach the window.
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code = KeyCodeFromQt(key->key());
        const int shift = ShiftFromQt(key->modifiers());
        if (ShortcutCommand(code, shift) != MenuCommand::None) {
            GestioneShortcut(code, shift);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // The press reaches each widget it passes on its way up: it is
        // taken once, on the first.
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->timestamp() != lastPressTime_ || press->timestamp() == 0) {
            lastPressTime_ = press->timestamp();
            // A click on the body of the window (its surface, caption strip
            // and labels) counts; one on a box, list or button does not.
            bool onControl = false;
            for (QWidget* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
                auto* sub = qobject_cast<QMdiSubWindow*>(w);
                if (!sub) {
                    const bool windowItself = qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr;
                    if (!windowItself)
                        onControl |= (w->focusPolicy() & Qt::ClickFocus) != 0 || qobject_cast<QAbstractButton*>(w);
                    continue;
                }
                if (sub->mdiArea() != mdi_ || onControl) break;
                for (ChildWindow window : host_->LoadOrder()) {
                    if (host_->Widget(window) != sub->widget()) continue;
                    // After the document area's own activation has raised it.
                    QTimer::singleShot(0, this, [this, window] {
                        if (host_->IsLoaded(window)) project_->modLayout.WindowClicked(window);
                    });
                }
                break;
            }
        }
    }
    if (event->type() == QEvent::MouseMove && (watched == picMenu_ || watched == mdi_->viewport()))
        customMenu_->Refresh();
    if (event->type() == QEvent::Resize && watched == picMenu_) PlaceTopBar();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindowWidget::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    // The question comes while every window is still there: Cancel keeps
    // the program as it is.
    ExitDecision decision;  // a question that fails does not keep the program open
    Trap([&] { decision = ConfirmExit(*project_, context_); });
    if (!decision.proceed) {
        event->ignore();
        Refresh();
        return;
    }
    exiting_ = true;
    // The project is stored as the user sees it, before any window closes.
    bool stored = true;
    Trap([&] { stored = StoreAtExit(*project_, context_, decision); });
    if (!stored) {
        exiting_ = false;
        event->ignore();
        Refresh();
        return;
    }
    // The child windows close first, each through its own close handling.
    std::vector<ChildWindow> loaded = host_->LoadOrder();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        if (QWidget* w = host_->Widget(*it)) {
            QWidget* owner = w;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) owner = sub;
            owner->close();
            delete owner;
        }
    }
    // The main window's placement, in twips.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    PosizioneFinestra& r = ts_.PosizioneFinestraPrincipale;
    const double tx = ScreenTwipsPerPixelX(), ty = ScreenTwipsPerPixelY();
    QRect origin(0, 0, 0, 0);
    if (QScreen* s = QGuiApplication::primaryScreen()) origin = s->availableGeometry();
    r.Left = static_cast<std::int32_t>(std::lround((normal.left() - origin.left()) * tx));
    r.Top = static_cast<std::int32_t>(std::lround((normal.top() - origin.top()) * ty));
    r.Width = static_cast<std::int32_t>(std::lround(normal.width() * tx));
    r.Height = static_cast<std::int32_t>(std::lround(normal.height() * ty));
    r.WindowState = isMaximized() ? 2 : (isMinimized() ? 1 : 0);
    Trap([&] { ExitSequence(*project_, context_, decision); });
    event->accept();
}

}  // namespace zeph
