#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "apps/tundo_window_fixture.h"
#include "apps/user_at_the_window.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"
#include "support/language_file.h"
#include "support/program_timer_count.h"
#include "support/read_only_folder.h"
#include "support/service_test_support.h"
#include "support/widget_colours.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/widgets/main_window_widget.h"
#include "box-designer/widgets/startup.h"
#include "common/files.h"
#include "shared-windows/widgets/custom_menu.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/widgets/project_window_factory.h"
#include "box-designer/widgets/project_window_widget.h"
#include "box-designer/widgets/tool_window_widget.h"
#include "box-designer/widgets/mdi_window_host.h"
#include "box-designer/procedures/project_session.h"
#include "data/project_record.h"
#include "box-designer/state/configuration_window.h"

using namespace zeph;
using zeph::testing::ScriptedUi;
using zeph::testing::TempFolder;
using zeph::testing::RealWindows;
using zeph::testing::ScriptedFetcher;
using zeph::testing::SubOf;
using zeph::testing::TundoWindow;

namespace {

// The main window lies whole on the screen's free area, whatever place was
// stored: a first run fills it, a stored place on it is kept, and one beyond
// its edges (stored on a larger screen) comes back onto it.
TEST_F(TundoWindow, MainWindowIsPlacedWholeOnTheScreen) {
    Launch();
    struct Case {
        const char* name;
        PosizioneFinestra stored;  // Left, Top, Height, Width (twips), state
        QRect expected;
    };
    const QRect screen(0, 0, 1280, 800);
    const Case cases[] = {
        {"first run", {}, screen},
        {"on the screen", {1500, 1200, 9000, 15000, 0, 0}, QRect(100, 80, 1000, 600)},
        {"beyond the right edge", {40000, 1200, 9000, 15000, 0, 0}, QRect(280, 80, 1000, 600)},
        {"beyond the bottom edge", {1500, 30000, 9000, 15000, 0, 0}, QRect(100, 200, 1000, 600)},
        {"beyond both", {60000, 60000, 9000, 15000, 0, 0}, QRect(280, 200, 1000, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.PosizioneFinestraPrincipale = c.stored;
        window->ImpostaFinestraPrincipale(screen);
        EXPECT_EQ(QRect(window->pos(), window->size()), c.expected);
    }
}

// Closed while minimised, the program opens in its normal state: started
// minimised, the messages and questions of the start (the last project, a
// file named to it) stood over a window the user could not see.
TEST_F(TundoWindow, AWindowClosedMinimisedOpensInItsNormalState) {
    Launch();
    session.PosizioneFinestraPrincipale = {1500, 1200, 9000, 15000, 1, 0};
    window->ImpostaFinestraPrincipale(QRect(0, 0, 1280, 800));
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(QRect(window->pos(), window->size()), QRect(100, 80, 1000, 600));
}

TEST_F(TundoWindow, StartsWithTheMenuBarTheCaptionAndTheProjectMenusDisabled) {
    Launch();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString().rfind("Tundo-Pc v5.0.0 - ", 0), 0u);
    EXPECT_EQ(window->Splash(), nullptr);  // "/s"
    EXPECT_TRUE(FileExists(DataFolder() + "/Tundo.env"));
    QCoreApplication::processEvents();  // where a check would have begun
    EXPECT_EQ(fetcher.calls, 0);  // no update address: no check

    CustomMenu* bar = window->MenuBarControl();
    ASSERT_EQ(bar->Buttons().size(), 5u);
    EXPECT_EQ(bar->Buttons()[0].caption, "File");
    EXPECT_EQ(bar->Buttons()[4].caption, "?");
    // The project-name plate stands 240 twips right of the buttons.
    EXPECT_GT(window->ProjectNameLabel()->x(), bar->ControlLeftOriginPixels());

    EXPECT_FALSE(window->Action("mnuFileSalvaProgetto")->isEnabled());
    EXPECT_FALSE(window->Action("mnuGraficoCopia")->isEnabled());
    EXPECT_TRUE(window->Action("mnuFileNuovoProgetto")->isEnabled());
    EXPECT_FALSE(window->Action("mnuFileCondividiProgetto")->isVisible());
    EXPECT_TRUE(window->Action("mnuProgettoAmbiente")->isVisible());
    EXPECT_FALSE(window->Action("mnuProgettoAmbiente")->isEnabled());
    EXPECT_TRUE(window->Action("mnuAiuto")->isEnabled());  // the help page exists
    EXPECT_EQ(window->Action("mnuFileNuovoProgetto")->text(), "New project...\tCtrl+N");
    EXPECT_EQ(window->Action("mnuGraficoCopia")->text(), "Copy image");
    EXPECT_EQ(window->Project().P().Aperto, 0);
    // English is in use: only the Italian flag can be clicked.
    EXPECT_FALSE(window->Flag(0)->isEnabled());
    EXPECT_TRUE(window->Flag(1)->isEnabled());
}

TEST_F(TundoWindow, TheLanguageFlagSwitchesCaptionsAndTheStoredLanguage) {
    Launch();
    window->FlagClicked(1);
    EXPECT_EQ(session.language->CurrentLanguage(), "italiano.lng");
    EXPECT_EQ(session.settings->Environment[tundo_settings::FileLingua], Variant("italiano.lng"));
    EXPECT_EQ(window->MenuBarControl()->Buttons()[1].caption, "Progetto");
    EXPECT_EQ(window->Action("mnuFileEsce")->text(), "Esci");
    EXPECT_EQ(session.ctx.ErrorTexts[11], session.language->LanguageString(265));
    EXPECT_TRUE(window->Flag(0)->isEnabled());
    EXPECT_FALSE(window->Flag(1)->isEnabled());
}

// The flag of the language in use is disabled and keeps its colours; the
// other one shows its colours too.
TEST_F(TundoWindow, BothFlagsKeepTheirColoursWhicheverLanguageIsInUse) {
    Launch();
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        window->FlagClicked(language);
        ASSERT_FALSE(window->Flag(language)->isEnabled());
        EXPECT_TRUE(zeph::testing::ShowsColour(window->Flag(0), zeph::testing::kEnglishFlagRed));
        EXPECT_TRUE(zeph::testing::ShowsColour(window->Flag(1), zeph::testing::kItalianFlagRed));
    }
}

TEST_F(TundoWindow, CtrlNStartsANewProjectThroughThePropertiesDialog) {
    Launch();
    int dialogs = 0;
    RegisterChildWindow(ChildWindow::Properties, [&dialogs](ProjectSession&, QWidget* parent) -> QWidget* {
        ++dialogs;
        auto* d = new QDialog(parent);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs, 1);
    QTest::keyClick(window.get(), Qt::Key_N);  // without Ctrl: nothing
    EXPECT_EQ(dialogs, 1);
    // The menu bar passes its keys on too.
    QTest::keyClick(window->MenuBarControl(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 2);
    RegisterChildWindow(ChildWindow::Properties, nullptr);
}

TEST_F(TundoWindow, TheHostCreatesChildWindowsOnceAndUnloadingDeletesThem) {
    Launch();
    int created = 0;
    RegisterChildWindow(ChildWindow::Room, [&created](ProjectSession&, QWidget*) -> QWidget* {
        ++created;
        auto* w = new QLabel("room");
        w->setObjectName("frmAmbiente");
        return w;
    });
    MdiWindowHost& host = window->Host();
    host.ShowWindow(ChildWindow::Room);
    host.ShowWindow(ChildWindow::Room);
    EXPECT_EQ(created, 1);
    ASSERT_TRUE(host.IsLoaded(ChildWindow::Room));
    QPointer<QWidget> room = host.Widget(ChildWindow::Room);
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
    window->Refresh();
    EXPECT_TRUE(window->Action("mnuVisualizzaAmbiente")->isVisible());

    host.UnloadWindow(ChildWindow::Room);
    EXPECT_FALSE(host.IsLoaded(ChildWindow::Room));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(room.isNull());

    // A window without a factory is not shown, and a dialog without one
    // answers Cancel.
    host.ShowWindow(ChildWindow::ActiveFilter);
    EXPECT_FALSE(host.IsLoaded(ChildWindow::ActiveFilter));
    EXPECT_FALSE(host.ShowDialog(ChildWindow::Print));

    // The logic state opens and closes windows through the host.
    window->Project().frmAmbiente.Loaded = true;
    window->Project().frmAmbiente.Visible = true;
    host.SyncWithState();
    EXPECT_TRUE(host.IsLoaded(ChildWindow::Room));
    window->Project().frmAmbiente.Loaded = false;
    host.SyncWithState();
    EXPECT_FALSE(host.IsLoaded(ChildWindow::Room));
    RegisterChildWindow(ChildWindow::Room, nullptr);
}

TEST_F(TundoWindow, ClosingWritesThePlacementAndTheSettings) {
    Launch();
    RemoveFile(DataFolder() + "/Tundo.env");
    window->move(200, 150);
    window->resize(900, 600);
    window->close();
    EXPECT_TRUE(FileExists(DataFolder() + "/Tundo.env"));
    PosizioneFinestra read;
    CaricaINIFile(session.ctx, session.registry.Paths().INIFilePath, {&read});
    EXPECT_EQ(read.Width, 900 * 15);
    EXPECT_EQ(read.Height, 600 * 15);
    EXPECT_EQ(read.WindowState, 0);
}

TEST_F(TundoWindow, WithTheSplashTheFirstActionWaitsUntilItHasGone) {
    env.updateServerAddress = "https://updates.example.org/tundo";
    ASSERT_TRUE(RunStartupBeforeWindows(session, env, {}));
    session.settings->Environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);
    session.settings->Environment[tundo_settings::Aggiornamento] = Variant(true);
    window = std::make_unique<MainWindowWidget>(session, env);
    QSignalSpy finished(window.get(), &MainWindowWidget::startupFinished);
    window->Start(&fetcher);
    ASSERT_NE(window->Splash(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->StartupFinished());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fetcher.calls, 0);  // the update check waits for the window
    EXPECT_TRUE(ui.asked.empty());  // the update question waits for the splash window
    window->Splash()->close();  // a click: the fade-out starts
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.asked.empty(); }, 10000));
    EXPECT_EQ(fetcher.calls, 1);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0], session.language->LanguageString(159));
}

// A server that does not answer never holds up the start-up: the window shows
// and the first action runs while the fetch still waits on its worker thread;
// the offer follows once the answer comes.
TEST_F(TundoWindow, ASlowUpdateServerNeverDelaysTheStartUp) {
    env.updateServerAddress = "https://updates.example.org/tundo";
    fetcher.hold = true;
    ASSERT_TRUE(RunStartupBeforeWindows(session, env, {"/s"}));
    session.settings->Environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);
    session.settings->Environment[tundo_settings::Aggiornamento] = Variant(true);
    window = std::make_unique<MainWindowWidget>(session, env);
    QSignalSpy finished(window.get(), &MainWindowWidget::startupFinished);
    window->Start(&fetcher);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(window->isVisible());
    // The fetch has begun on its own thread and is still waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetcher.calls == 1; }, 10000));
    QTest::qWait(50);  // the event loop keeps running meanwhile
    EXPECT_FALSE(fetcher.done);
    EXPECT_TRUE(ui.asked.empty());
    fetcher.hold = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.asked.empty(); }, 10000));
    EXPECT_EQ(ui.asked[0], session.language->LanguageString(159));
}

}  // namespace

namespace {

TEST_F(TundoWindow, AboutShowsTheSplashWindowInAboutModeAndExitCloses) {
    Launch();
    window->RunCommand(MenuCommand::About);
    SplashWindow* about = window->findChild<SplashWindow*>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->AboutMode());
    EXPECT_FALSE(about->CloseTimerActive());
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    about->TimeoutTick();
    EXPECT_TRUE(about->isVisible());

    RemoveFile(DataFolder() + "/Tundo.env");
    window->RunCommand(MenuCommand::Exit);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(FileExists(DataFolder() + "/Tundo.env"));
}

}  // namespace

namespace {

TEST_F(TundoWindow, AFailingFirstActionIsReportedAndTheWindowStillShows) {
    ASSERT_TRUE(RunStartupBeforeWindows(session, env, {"/s"}));
    session.settings->Environment[tundo_settings::WizardAvvio] = Variant(true);
    RegisterChildWindow(ChildWindow::Properties, [](ProjectSession&, QWidget*) -> QWidget* {
        throw std::runtime_error("the properties dialog could not be built");
    });
    window = std::make_unique<MainWindowWidget>(session, env);
    QSignalSpy finished(window.get(), &MainWindowWidget::startupFinished);
    window->Start(&fetcher);
    ASSERT_TRUE(finished.wait(10000));
    RegisterChildWindow(ChildWindow::Properties, nullptr);
    EXPECT_TRUE(window->isVisible());
    bool reported = false;
    for (const auto& m : ui.shown) reported |= m.text.find("could not be built") != std::string::npos;
    for (const auto& q : ui.asked) reported |= q.find("could not be built") != std::string::npos;
    EXPECT_TRUE(reported);
}

// A file named on the command line that cannot be opened (none of that name,
// or a folder with a project's extension) is said so, naming it, and the
// program starts as without it; the start went on in silence, as if nothing
// had been named. The message shows over the main window, not alone on the
// screen before it.
class UnopenableCommandLineFile : public TundoWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(UnopenableCommandLineFile, IsSaidSoAndTheStartGoesOn) {
    const bool folder = GetParam();
    const std::string named = home / "Documents/my box \xC3\xA0.tundo";
    if (folder) std::filesystem::create_directories(named);
    std::vector<bool> windowShown;
    ui.whileShown = [&](const std::string&) { windowShown.push_back(window && window->isVisible()); };
    Launch({"/s", named});
    EXPECT_EQ(windowShown, std::vector<bool>{true});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Project().P().Aperto, 0);
    ASSERT_EQ(ui.shown.size(), 1u) << (ui.shown.empty() ? "" : ui.shown.back().text);
    const zeph::testing::ShownMessage& message = ui.shown.front();
    EXPECT_EQ(message.icon, MessageIcon::Critical);
    EXPECT_NE(message.text.find("File: " + named), std::string::npos) << message.text;
    EXPECT_NE(message.text.find(std::strerror(folder ? EISDIR : ENOENT)), std::string::npos) << message.text;
}

INSTANTIATE_TEST_SUITE_P(MissingOrAFolder, UnopenableCommandLineFile, ::testing::Bool());

// A save the system refuses is told in the program's language, with the
// system's reason in it; and a folder that takes no new file is named as
// what refused the save, the project's file in it being writable.
class RefusedSave : public TundoWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedSave, NamesTheFolderInTheProgramsLanguage) {
    const std::string language = GetParam();
    env = zeph::testing::TundoEnvironmentInHome(home.path(), language);
    const std::string folder = home / "Documents/box";
    std::filesystem::create_directories(folder);
    const std::string project = folder + "/p.tundo";
    std::filesystem::copy_file(zeph::testing::TestProject("vented.tundo"), project);
    const std::string before = zeph::testing::ReadBytes(project);
    Launch({"/s", project});
    ASSERT_NE(window->Project().P().Aperto, 0);
    ASSERT_EQ(session.language->CurrentLanguage(), language + ".lng");

    zeph::testing::ReadOnlyFolder readOnly(folder);
    if (!readOnly.Made()) GTEST_SKIP() << "no way to make a folder read-only here";
    ui.shown.clear();
    ui.saveAnswers.push_back(project);
    ui.answers.push_back(true);  // replace the file
    window->RunCommand(MenuCommand::Save);
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string expected =
        language == "italiano"
            ? "non si pu\xC3\xB2 scrivere nella cartella " + folder +
                  " (Permesso negato): il salvataggio vi crea un nuovo file accanto al vecchio"
            : "the folder " + folder + " cannot be written (Permission denied): the save makes a new file beside "
                                        "the old one";
    EXPECT_EQ(ui.shown[0].text, expected + "\rFile: " + project);
    EXPECT_EQ(zeph::testing::ReadBytes(project), before);
    EXPECT_EQ(window->Project().files.ProjectFile, project);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, RefusedSave, ::testing::Values("italiano", "english"));

// What the start-up has to say before the main window is there (a damaged
// "paths.set", a full disk on which the registry and the settings cannot be
// written) shows over the main window, as the first action's messages do,
// not alone on the screen before it; with the splash window, once it has gone.
TEST_F(TundoWindow, StartUpMessagesShowOverTheMainWindow) {
    struct Case {
        const char* name;
        bool fullDisk;
        bool splash;
        std::vector<std::string> files;  // named by the messages, in order
    };
    const Case cases[] = {
        {"damaged registry", false, false, {"/paths.set"}},
        {"damaged registry, splash", false, true, {"/paths.set"}},
        {"full disk", true, false, {"/paths.set", "/Tundo.env"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder fresh;
        env.identity.appDataFolder = fresh / ".local/share";
        env.identity.documentsFolder = fresh / "Documents";
        if (!c.fullDisk) {
            std::filesystem::create_directories(fresh / ".local/share/Zeph");
            zeph::testing::WriteBytes(fresh / ".local/share/Zeph/paths.set", "\"3.1.0\"\r\n1,0,0\r\n\"Kelvra\"\r\n");
        }
        ScriptedUi seen;
        TundoSession run;
        run.ctx.Ui = &seen;
        std::unique_ptr<MainWindowWidget> shown;
        std::vector<bool> over;
        seen.whileShown = [&](const std::string&) { over.push_back(shown && shown->isVisible()); };
        {
            std::optional<zeph::testing::FullDisk> full;
            if (c.fullDisk) full.emplace();
            ASSERT_TRUE(RunStartupBeforeWindows(run, env, c.splash ? std::vector<std::string>{} : std::vector<std::string>{"/s"}));
            run.settings->Environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);
            shown = std::make_unique<MainWindowWidget>(run, env);
            QSignalSpy finished(shown.get(), &MainWindowWidget::startupFinished);
            shown->Start(&fetcher);
            EXPECT_TRUE(seen.shown.empty()) << seen.shown.front().text;
            if (c.splash) {
                ASSERT_NE(shown->Splash(), nullptr);
                shown->Splash()->close();
            }
            if (!shown->StartupFinished()) {
                ASSERT_TRUE(finished.wait(10000));
            }
        }
        EXPECT_TRUE(shown->isVisible());
        ASSERT_EQ(seen.shown.size(), c.files.size());
        for (std::size_t i = 0; i < c.files.size(); ++i)
            EXPECT_NE(seen.shown[i].text.find(c.files[i]), std::string::npos) << seen.shown[i].text;
        EXPECT_EQ(over, std::vector<bool>(c.files.size(), true));
        EXPECT_TRUE(seen.asked.empty());
        ASSERT_TRUE(shown->close());
    }
}

// A damaged Italian language file (cut inside a text, or, read without a
// fault before, empty or cut at the end of a line, which blanked every
// caption): a click on the Italian flag says why the language stays, in the
// language in force, at every click, and changes nothing: the flags, the
// captions, the stored language and the help page stay. On an Italian
// system the start reads the file and tells it plainly, naming it; on an
// English one the file is first read at the first click, which says the
// same as every later one (it said only that the file is damaged).
using zeph::testing::LanguageFileDamage;
class DamagedLanguageFile : public TundoWindow,
                            public ::testing::WithParamInterface<std::tuple<const char*, LanguageFileDamage>> {};

TEST_P(DamagedLanguageFile, TheItalianFlagSaysWhyAndChangesNothing) {
    const auto [systemLanguage, damage] = GetParam();
    const bool readAtStart = systemLanguage == std::string("italiano");
    TempFolder program;
    for (const auto& entry : std::filesystem::directory_iterator(env.programFolder))
        std::filesystem::copy_file(entry.path(), program / entry.path().filename().string());
    env = zeph::testing::TundoEnvironmentInHome(home.path(), systemLanguage);
    env.programFolder = program.path();
    const std::string whole = zeph::testing::ReadBytes(program / "italiano.lng");
    zeph::testing::WriteBytes(program / "italiano.lng", zeph::testing::DamagedLanguageFile(whole, damage, 100));
    Launch();
    ASSERT_EQ(session.language->CurrentLanguage(), "english.lng");
    const auto toldAbout = [this] {
        return std::count_if(ui.said.begin(), ui.said.end(),
                             [](const std::string& text) { return text.find("italiano.lng") != std::string::npos; });
    };
    ASSERT_EQ(toldAbout(), readAtStart ? 1 : 0);
    EXPECT_TRUE(ui.asked.empty());
    if (readAtStart) {
        std::string plain = session.language->LanguageString(LanguageFileRules::BoxDesigner().readErrorString);
        ASSERT_NE(plain.find("%1"), std::string::npos);
        EXPECT_EQ(ui.ShownTexts(), std::vector<std::string>{plain.replace(plain.find("%1"), 2, "italiano.lng")});
    }
    const std::string caption = window->Action("mnuFileEsce")->text().toStdString();
    ASSERT_FALSE(caption.empty());
    const std::string help = session.help.FileAiuto;
    std::string why = session.language->LanguageString(kLanguageNotChangedString);
    ASSERT_NE(why.find("%1"), std::string::npos);
    why.replace(why.find("%1"), 2, "italiano.lng");
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        ASSERT_TRUE(window->Flag(1)->isEnabled());
        QTest::mouseClick(window->Flag(1), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(toldAbout(), (readAtStart ? 1 : 0) + click);
        EXPECT_EQ(ui.said.back(), why);
        EXPECT_EQ(session.language->CurrentLanguage(), "english.lng");
        EXPECT_EQ(session.settings->Environment[tundo_settings::FileLingua], Variant("english.lng"));
        EXPECT_EQ(window->Action("mnuFileEsce")->text().toStdString(), caption);
        EXPECT_EQ(session.help.FileAiuto, help);
        EXPECT_FALSE(window->Flag(0)->isEnabled());
        EXPECT_TRUE(window->Flag(1)->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(EachSystemLanguage, DamagedLanguageFile,
                         ::testing::Combine(::testing::Values("italiano", "english"),
                                            ::testing::Values(LanguageFileDamage::CutInsideAText,
                                                              LanguageFileDamage::Empty,
                                                              LanguageFileDamage::CutAtALineEnd)));

// Runs `whileAsked` while a Yes/No question is up.
class AskingUi : public ForwardingUiServices {
public:
    AskingUi(UiServices& inner, std::function<void(const std::string&)> whileAsked)
        : ForwardingUiServices(inner), whileAsked_(std::move(whileAsked)) {}
    bool AskYesNo(const std::string& text, MessageIcon icon) override {
        whileAsked_(text);
        return ForwardingUiServices::AskYesNo(text, icon);
    }

private:
    std::function<void(const std::string&)> whileAsked_;
};

// A program fault during the start-up (here a program file that is gone)
// asks whether to send its report over the main window, after what the
// start-up said before it; it was asked at once, before the window was there
// and before the message about a damaged "paths.set" that came first.
TEST_F(TundoWindow, AStartUpFaultAsksAboutItsReportOverTheMainWindow) {
    TempFolder program;
    for (const char* file : {"english.lng", "italiano.lng", "help-en.html", "help-it.html"})
        std::filesystem::copy_file(env.programFolder + "/" + file, program / file);
    env.programFolder = program.path();
    std::filesystem::create_directories(home / ".local/share/Zeph");
    zeph::testing::WriteBytes(home / ".local/share/Zeph/paths.set", "\"3.1.0\"\r\n1,0,0\r\n\"Kelvra\"\r\n");
    std::vector<bool> over;
    const auto seen = [&](const std::string&) { over.push_back(window && window->isVisible()); };
    ui.whileShown = seen;
    AskingUi asking(ui, seen);
    session.ctx.Ui = &asking;
    Launch();
    ASSERT_EQ(ui.said.size(), 2u);
    EXPECT_NE(ui.said[0].find("/paths.set"), std::string::npos) << ui.said[0];
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.said[1], ui.asked[0]);
    EXPECT_NE(ui.asked[0].find("alignments-en.set"), std::string::npos) << ui.asked[0];
    // Reports are kept, never sent: the question offers to keep one.
    EXPECT_NE(ui.asked[0].find("keep a report of this error"), std::string::npos) << ui.asked[0];
    EXPECT_EQ(over, (std::vector<bool>{true, true}));
    ui.whileShown = nullptr;
    session.ctx.Ui = &ui;
}

// A run on a full disk tells each file it could not write once: the
// settings that the start could not write, which the exit fails to write
// again unchanged, are not told a second time.
TEST_F(TundoWindow, AFullDiskTellsEachUnwrittenFileOnce) {
    zeph::testing::FullDisk full;
    Launch();
    ASSERT_TRUE(window->close());
    std::map<std::string, int> told;
    for (const std::string& text : ui.ShownTexts())
        for (const char* file : {"/paths.set", "/Tundo.env", "/Tundo.ini"})
            if (text.find(std::string(file) + " could not be written") != std::string::npos) ++told[file];
    const std::map<std::string, int> once = {{"/paths.set", 1}, {"/Tundo.env", 1}, {"/Tundo.ini", 1}};
    EXPECT_EQ(told, once);
    EXPECT_EQ(ui.shown.size(), 3u);
    EXPECT_TRUE(ui.asked.empty());
}

}  // namespace

namespace {

// Child windows of the sizes of the real ones, without their contents.
class SizedWindows {
public:
    SizedWindows() {
        Register(ChildWindow::Project, 464, 333);
        Register(ChildWindow::Configuration, 465, 347);
        Register(ChildWindow::Graphs, 597, 392);
    }
    ~SizedWindows() {
        for (ChildWindow w : {ChildWindow::Project, ChildWindow::Configuration, ChildWindow::Graphs})
            RegisterChildWindow(w, nullptr);
    }

private:
    static void Register(ChildWindow window, int width, int height) {
        RegisterChildWindow(window, [width, height](ProjectSession&, QWidget* parent) -> QWidget* {
            auto* w = new QWidget(parent);
            w->setFixedSize(width, height);
            return w;
        });
    }
};

// New Project as the first action: the document area has its real size
// before anything is laid out, and the properties dialog it begins with shows
// over the main window, not alone on the screen.
TEST_F(TundoWindow, TheFirstActionLaysOutInTheRealDocumentAreaAndItsDialogShowsOverTheWindow) {
    ASSERT_TRUE(RunStartupBeforeWindows(session, env, {"/s"}));
    session.settings->Environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);
    session.settings->Environment[tundo_settings::WizardAvvio] = Variant(true);
    QSize area;
    bool shown = true;
    RegisterChildWindow(ChildWindow::Properties, [&](ProjectSession&, QWidget* parent) -> QWidget* {
        area = window->mdiArea()->viewport()->size();
        shown = window->isVisible();
        auto* d = new QDialog(parent);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    window = std::make_unique<MainWindowWidget>(session, env);
    QSignalSpy finished(window.get(), &MainWindowWidget::startupFinished);
    window->Start(&fetcher);
    ASSERT_TRUE(finished.wait(10000));
    RegisterChildWindow(ChildWindow::Properties, nullptr);
    // The document area already had the first run's size: as wide as the
    // window and as high as the project window over the configuration window
    // with their gaps. (Shown this early, the window on the offscreen screen
    // settles up to 2 pixels larger once its frame is placed.)
    EXPECT_TRUE(shown);
    const QSize settled = window->mdiArea()->viewport()->size();
    EXPECT_LE(std::abs(area.width() - settled.width()), 2) << area.width() << " " << settled.width();
    EXPECT_LE(std::abs(area.height() - settled.height()), 2) << area.height() << " " << settled.height();
}

TEST_F(TundoWindow, WindowsTheLogicOpensTakeTheirPlacesInTheVerticalLayout) {
    SizedWindows sized;
    Launch();
    window->resize(1200, 800);
    ProjectSession& s = window->Project();

    // The logic opens the project and configuration windows and asks for the
    // layout before their widgets exist: they are made first and placed.
    s.frmProgetto.Loaded = s.frmProgetto.Visible = true;
    s.frmConfigurazione.Loaded = s.frmConfigurazione.Visible = true;
    s.mdiMainForm.ApplicaLayout(3, true);
    QMdiSubWindow* project = SubOf(*window, ChildWindow::Project);
    QMdiSubWindow* configuration = SubOf(*window, ChildWindow::Configuration);
    ASSERT_NE(project, nullptr);
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(project->pos(), QPoint(4, 4));
    EXPECT_EQ(configuration->pos(), QPoint(4, 4 + 333 + 4));

    // The graph window shown after the layout takes column 2 at the next look.
    s.frmGrafici.Visible = true;
    window->Refresh();
    QMdiSubWindow* graphs = SubOf(*window, ChildWindow::Graphs);
    ASSERT_NE(graphs, nullptr);
    const int viewport = window->mdiArea()->viewport()->width();
    EXPECT_EQ(graphs->x(), 4 + 465 + 4);
    EXPECT_EQ(graphs->x() + graphs->width(), viewport - 4);
    EXPECT_TRUE(window->Action("mnuVisualizzaLayoutVerticale")->isChecked());
    EXPECT_FALSE(window->Action("mnuVisualizzaLayoutFloating")->isChecked());
}

TEST_F(TundoWindow, AClickOnTheConfigurationWindowRestoresTheStackingOutsideTheFloatingLayout) {
    SizedWindows sized;
    Launch();
    MdiWindowHost& host = window->Host();
    for (ChildWindow w : {ChildWindow::Project, ChildWindow::Configuration, ChildWindow::Graphs}) host.ShowWindow(w);
    window->resize(1200, 800);
    window->RunCommand(MenuCommand::VerticalLayout);  // side by side: the click reaches the window
    const auto stacking = [this] {
        std::vector<ChildWindow> order;
        for (QMdiSubWindow* sub : window->mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
            for (ChildWindow w : window->Host().LoadOrder())
                if (window->Host().Widget(w) == sub->widget()) order.push_back(w);
        }
        return order;
    };
    struct Case {
        int mode;
        std::vector<ChildWindow> bottomToTop;
    };
    // Ordered: the configuration window goes back, the project and graph
    // windows to the front from the last loaded down, then the clicked window
    // on top. In the floating layout a click on the window already active
    // reorders nothing.
    const Case cases[] = {
        {3, {ChildWindow::Graphs, ChildWindow::Project, ChildWindow::Configuration}},
        {2, {ChildWindow::Project, ChildWindow::Configuration, ChildWindow::Graphs}},
    };
    for (const Case& c : cases) {
        for (ChildWindow w : {ChildWindow::Project, ChildWindow::Configuration, ChildWindow::Graphs})
            SubOf(*window, w)->raise();
        window->Project().Environment[tundo_settings::ModoLayout] = Variant(c.mode);
        QTest::mouseClick(host.Widget(ChildWindow::Configuration), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::qWait(20);
        EXPECT_EQ(stacking(), c.bottomToTop) << "mode " << c.mode;
    }
    // A click on a box of the window is not a click on its body.
    auto* box = new QLineEdit(host.Widget(ChildWindow::Configuration));
    box->setGeometry(40, 40, 80, 20);
    box->show();
    window->Project().Environment[tundo_settings::ModoLayout] = Variant(3);
    for (ChildWindow w : {ChildWindow::Project, ChildWindow::Graphs, ChildWindow::Configuration})
        SubOf(*window, w)->raise();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::qWait(20);
    EXPECT_EQ(stacking(), (std::vector<ChildWindow>{ChildWindow::Project, ChildWindow::Graphs,
                                                    ChildWindow::Configuration}));
}

TEST_F(TundoWindow, TheLayoutItemsFollowTheLayoutInForce) {
    Launch();
    window->RunCommand(MenuCommand::FloatingLayout);
    EXPECT_TRUE(window->Action("mnuVisualizzaLayoutFloating")->isChecked());
    EXPECT_FALSE(window->Action("mnuVisualizzaLayoutVerticale")->isChecked());
    EXPECT_EQ(window->Action("mnuVisualizzaRisposta")->text().toStdString(), session.language->LanguageString(63));
    // The floating window's item shows once the window has painted, and not
    // as an empty line.
    window->Project().modLayout.FinestraFloating.Painted(window->Project().frmGrafici.viewMenu);
    window->Refresh();
    EXPECT_TRUE(window->Action("mnuVisualizzaImpedenza")->isVisible());
    EXPECT_EQ(window->Action("mnuVisualizzaImpedenza")->text().toStdString(), session.language->LanguageString(44));
    window->RunCommand(MenuCommand::VerticalLayout);
    EXPECT_FALSE(window->Action("mnuVisualizzaImpedenza")->isVisible());
    EXPECT_TRUE(window->Action("mnuVisualizzaLayoutVerticale")->isChecked());
    EXPECT_FALSE(window->Action("mnuVisualizzaLayoutFloating")->isChecked());
    EXPECT_EQ(window->Action("mnuVisualizzaRisposta")->text().toStdString(), session.language->LanguageString(59));
}

// A language switch in the floating layout: the floating window names the
// impedance graph in the new language, as the graph's own title and the View
// menu item do; it kept the word of the language it was made in.
TEST_F(TundoWindow, TheFloatingWindowTakesTheNewLanguageWithTheGraphs) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    window->RunCommand(MenuCommand::FloatingLayout);
    window->Refresh();
    auto* floating = dynamic_cast<FloatingImpedanceWidget*>(window->Host().Widget(ChildWindow::FloatingImpedance));
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->CaptionLabel()->text().toStdString(), session.language->LanguageString(44));
    window->FlagClicked(1);
    window->Refresh();
    QCoreApplication::processEvents();
    const std::string impedance = session.language->LanguageString(44);
    ASSERT_EQ(session.language->CurrentLanguage(), "italiano.lng");
    EXPECT_EQ(floating->CaptionLabel()->text().toStdString(), impedance);
    EXPECT_EQ(window->Project().Impedance().Title(), impedance);
    // The label grew with its text.
    EXPECT_GE(floating->CaptionLabel()->width(),
              floating->CaptionLabel()->fontMetrics().horizontalAdvance(floating->CaptionLabel()->text()));
}

}  // namespace

namespace {

// The properties dialog of New Project, closed by OK.
void AcceptProperties() {
    RegisterChildWindow(ChildWindow::Properties, [](ProjectSession&, QWidget* parent) -> QWidget* {
        auto* d = new QDialog(parent);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
}

// Runs a step from inside the event loop, as a menu command runs: the
// windows that the step lets go are deleted only once it has ended.
void RunFromTheEventLoop(const std::function<void()>& step) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        step();
        loop.quit();
    });
    loop.exec();
}

// Lets the document area delete the windows it has let go.
void LetTheDeletesRun() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TEST_F(TundoWindow, TheRoomWindowsPlacementComesFromTheFileAndGoesBackAtExit) {
    RealWindows real;
    ASSERT_TRUE(RunStartupBeforeWindows(session, env, {"/s"}));
    session.settings->Environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);
    // As read from the placement file.
    session.PosizioneFinestraAmbiente = PosizioneFinestra{300, 450, 4000, 5000, 0};
    window = std::make_unique<MainWindowWidget>(session, env);
    QSignalSpy finished(window.get(), &MainWindowWidget::startupFinished);
    window->Start(&fetcher);
    if (!window->StartupFinished()) {
        ASSERT_TRUE(finished.wait(10000));
    }
    const PosizioneFinestra& room = window->Project().frmAmbiente.PosizioneFinestraAmbiente;
    EXPECT_EQ(room.Left, 300);
    EXPECT_EQ(room.Top, 450);
    EXPECT_EQ(room.Height, 4000);
    EXPECT_EQ(room.Width, 5000);

    // The room window moved by the user and closed: the file gets where it was.
    window->resize(1200, 800);
    MdiWindowHost& host = window->Host();
    host.ShowWindow(ChildWindow::Room);
    QCoreApplication::processEvents();
    QWidget* widget = host.Widget(ChildWindow::Room);
    ASSERT_NE(widget, nullptr);
    QWidget* frame = widget->parentWidget();
    frame->move(100, 60);
    const QSize size = frame->size();
    host.UnloadWindow(ChildWindow::Room);
    LetTheDeletesRun();
    window->close();
    PosizioneFinestra main, read;
    CaricaINIFile(session.ctx, session.registry.Paths().INIFilePath, {&main, &read});
    EXPECT_EQ(read.Left, 100 * 15);
    EXPECT_EQ(read.Top, 60 * 15);
    EXPECT_EQ(read.Width, size.width() * 15);
    EXPECT_EQ(read.Height, size.height() * 15);
}

// New Project unloads every window and makes the new ones before the
// document area has deleted the old: the late deletes leave the new windows
// loaded, in the View menu and standing after the next refresh.
TEST_F(TundoWindow, NewProjectTwiceLeavesEveryNewWindowLoaded) {
    RealWindows real;
    Launch();
    AcceptProperties();
    ProjectSession& s = window->Project();
    MdiWindowHost& host = window->Host();
    for (int run = 1; run <= 2; ++run) {
        RunFromTheEventLoop([&] {
            window->RunCommand(MenuCommand::NewProject);
            // The room window opened in the project, to be unloaded by the next.
            if (run == 1) window->RunCommand(MenuCommand::Room);
        });
        LetTheDeletesRun();
        window->Refresh();
        window->Refresh();
        SCOPED_TRACE(run);
        EXPECT_TRUE(s.frmProgetto.Loaded);
        EXPECT_TRUE(s.frmConfigurazione.Loaded);
        EXPECT_TRUE(s.frmConfigurazione.Visible);
        EXPECT_TRUE(s.frmGrafici.FinestraGraficiAperta);
        for (ChildWindow w : {ChildWindow::Project, ChildWindow::Configuration, ChildWindow::Graphs})
            EXPECT_TRUE(host.IsLoaded(w)) << static_cast<int>(w);
        EXPECT_EQ(host.IsLoaded(ChildWindow::Room), run == 1);
        EXPECT_EQ(s.frmAmbiente.Loaded, run == 1);
        EXPECT_TRUE(window->Action("mnuVisualizzaProgetto")->isVisible());
        EXPECT_TRUE(window->Action("mnuVisualizzaConfigurazione")->isVisible());
        EXPECT_TRUE(window->Action("mnuVisualizzaRisposta")->isVisible());
        EXPECT_TRUE(static_cast<bool>(s.frmConfigurazione.StateChanged));
    }
}

// A project opened in English shows its windows in English, the
// configuration window with the project's arrangement chosen in its list.
TEST_F(TundoWindow, AProjectOpenedShowsItsArrangementAndTheLanguageInUse) {
    RealWindows real;
    const std::string project = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/vented.tundo";
    Launch({"/s", project});
    ProjectSession& s = window->Project();
    ASSERT_NE(s.P().Aperto, 0);
    auto* configuration =
        dynamic_cast<ConfigurationWindowWidget*>(window->Host().Widget(ChildWindow::Configuration));
    ASSERT_NE(configuration, nullptr);
    const int arrangement = s.SlotInteger(slot::Configurazione);
    EXPECT_EQ(s.frmConfigurazione.cmbConfigurazione.ListIndex(), arrangement);
    EXPECT_EQ(configuration->ConfigurationList()->currentIndex(), arrangement);
    EXPECT_FALSE(configuration->ConfigurationList()->currentText().isEmpty());
    EXPECT_EQ(configuration->ConfigurationList()->itemText(0).toStdString(),
              session.language->LanguageString(config_text::FirstArrangement));
}

TEST_F(TundoWindow, F2F5AndF6ActWhereverTheFocusIsInTheWindow) {
    RealWindows real;
    const std::string project = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/vented.tundo";
    Launch({"/s", project});
    ProjectSession& s = window->Project();
    ASSERT_NE(s.P().Aperto, 0);
    window->show();
    // The focus in a value box of the project window, which takes the keys
    // it is given.
    QWidget* projectWindow = window->Host().Widget(ChildWindow::Project);
    ASSERT_NE(projectWindow, nullptr);
    QLineEdit* box = projectWindow->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    const struct {
        Qt::Key key;
        const bool& loaded;
    } keys[] = {{Qt::Key_F2, s.frmAmbiente.Loaded},
                {Qt::Key_F5, s.frmFiltroAttivo.Loaded},
                {Qt::Key_F6, s.frmFiltroPassivo.Loaded}};
    // Each key opens its window, or closes it when the project opened it.
    for (const auto& k : keys) {
        const bool before = k.loaded;
        QTest::keyClick(box, k.key);
        EXPECT_NE(k.loaded, before) << k.key;
        box->setFocus();
        QTest::keyClick(box, k.key);
        EXPECT_EQ(k.loaded, before) << k.key;
        box->setFocus();
    }
}

// Ctrl+S, Ctrl+O and Ctrl+P act from the alignment list (a combo box, which
// would take the letter to search its items) and from the box-type list, with
// the focus there by a click, after an alignment is picked, or after Esc.
TEST_F(TundoWindow, CtrlShortcutsActFromTheListsOfTheProjectWindow) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* projectWindow = dynamic_cast<ProjectWindowWidget*>(window->Host().Widget(ChildWindow::Project));
    ASSERT_NE(projectWindow, nullptr);
    int prints = 0;
    RegisterChildWindow(ChildWindow::Print, [&prints](ProjectSession&, QWidget* parent) -> QWidget* {
        ++prints;
        auto* d = new QDialog(parent);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    for (QComboBox* list : {projectWindow->AlignmentList(), projectWindow->TypeList()}) {
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_Escape);
        const auto opened = [this] { return ui.fileDialogs.size() - ui.SaveDialogs().size(); };
        const std::size_t saves = ui.SaveDialogs().size(), opens = opened();
        QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ui.SaveDialogs().size(), saves + 1) << list->objectName().toStdString();
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(opened(), opens + 1) << list->objectName().toStdString();
        list->setFocus(Qt::MouseFocusReason);
        const int printsBefore = prints;
        QTest::keyClick(list, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(prints, printsBefore + 1) << list->objectName().toStdString();
    }
    RegisterChildWindow(ChildWindow::Print, nullptr);
}

// A project's name is the user's text: the name plate shows it as typed,
// markup and all, and Save proposes a file name made from all of it.
TEST_F(TundoWindow, AProjectNameIsShownAsTypedAndProposedWhole) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    window->show();
    ProjectSession& s = window->Project();
    const std::string name = "Fresh & <b>bold</b>";
    s.Slot(slot::NomeProgetto) = Variant(name);
    s.mdiMainForm.lblNomeProgetto.Caption = name;
    s.files.ProjectFile.clear();
    window->Refresh();
    auto* plate = window->findChild<QLabel*>("lblNomeProgetto");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->text().toStdString(), name);
    EXPECT_EQ(plate->textFormat(), Qt::PlainText);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(ui.SaveDialogs().empty());
    EXPECT_EQ(GetFileName(ui.SaveDialogs().back().proposed), "Fresh & _b_bold__b_.tundo");
}

// Each file dialog starts where its files are: a graph's picture beside the
// project the user opened, or in the projects folder while the project is
// stored nowhere yet, its file type named in the language in use; a driver
// in the drivers folder.
TEST_F(TundoWindow, FileDialogsStartInTheFoldersOfTheirFiles) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    window->show();
    ProjectSession& s = window->Project();
    const std::string projectFolder = GetFilePath(s.files.ProjectFile);
    ASSERT_FALSE(projectFolder.empty());
    struct Case {
        MenuCommand command;
        int language;
        bool stored;
        std::string folder, fileType;
    };
    const Case cases[] = {
        {MenuCommand::SaveResponse, 0, true, projectFolder, "Image ("},
        {MenuCommand::SaveImpedance, 1, true, projectFolder, "Immagine ("},
        {MenuCommand::SaveResponse, 1, false, home / "Documents/Zeph/Boxes", "Immagine ("},
        {MenuCommand::SaveImpedance, 0, false, home / "Documents/Zeph/Boxes", "Image ("},
    };
    const auto withoutSlash = [](std::string folder) {
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command) * 10 + c.language + (c.stored ? 100 : 0));
        window->FlagClicked(c.language);
        if (!c.stored) s.files.ProjectFolder.clear();
        const std::size_t before = ui.SaveDialogs().size();
        window->RunCommand(c.command);
        ASSERT_EQ(ui.SaveDialogs().size(), before + 1);
        EXPECT_EQ(withoutSlash(ui.SaveDialogs().back().folder), withoutSlash(c.folder));
        EXPECT_EQ(ui.SaveDialogs().back().filter.rfind(c.fileType, 0), 0u) << ui.SaveDialogs().back().filter;
    }
    const std::size_t before = ui.fileDialogs.size();
    window->RunCommand(MenuCommand::LoadDriver);
    ASSERT_EQ(ui.fileDialogs.size(), before + 1);
    EXPECT_FALSE(ui.fileDialogs.back().save);
    EXPECT_EQ(withoutSlash(ui.fileDialogs.back().folder), home / "Documents/Zeph/Speakers");
}

// A picture of a graph given a name without an image extension is not
// written, and the message says which extensions to use, in the language in
// use.
TEST_F(TundoWindow, APictureNameWithoutAnImageExtensionIsToldTheExtensions) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    window->show();
    const struct {
        MenuCommand command;
        int language;
        const char* extensions;
    } cases[] = {
        {MenuCommand::SaveResponse, 0,
         "An image file's name must end in one of these extensions: .jpg, .gif, .png, .tif."},
        {MenuCommand::SaveImpedance, 1,
         "Il nome di un file d'immagine deve terminare con una di queste estensioni: .jpg, .gif, .png, .tif."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        window->FlagClicked(c.language);
        const std::string name = home / "Documents/graph";
        ui.saveAnswers = {name};
        ui.shown.clear();
        window->RunCommand(c.command);
        ASSERT_EQ(ui.shown.size(), 1u);
        const std::string& text = ui.shown[0].text;
        EXPECT_EQ(text.rfind(name + "\n", 0), 0u) << text;
        ASSERT_GE(text.size(), std::strlen(c.extensions));
        EXPECT_EQ(text.substr(text.size() - std::strlen(c.extensions)), c.extensions) << text;
        EXPECT_FALSE(FileExists(name));
    }
}

// The flag switch retranslates the room window's box labels with its
// titles: no Italian label stays in the English window, nor the reverse.
TEST_F(TundoWindow, TheRoomWindowsLabelsFollowTheLanguage) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    window->show();
    if (!window->Project().frmAmbiente.Loaded) window->RunCommand(MenuCommand::Room);
    QWidget* room = window->Host().Widget(ChildWindow::Room);
    ASSERT_NE(room, nullptr);
    const auto labels = [room] {
        QStringList texts;
        for (const QLabel* label : room->findChildren<QLabel*>()) texts << label->text();
        return texts;
    };
    const QStringList english = {"Width (m):", "Height (m):", "Depth (m):", "Volume (m³):", "Surface (m²):"};
    const QStringList italian = {"Larghezza (m):", "Altezza (m):", "Profondità (m):", "Superficie (m²):"};
    for (const int language : {0, 1, 0}) {
        // Clicked as the user does: the windows follow once the click is handled.
        QTest::mouseClick(window->Flag(language), Qt::LeftButton);
        zeph::testing::LetTheEventsRun();
        const QStringList shown = labels();
        for (const QString& text : language == 0 ? english : italian)
            EXPECT_TRUE(shown.contains(text)) << text.toStdString() << " in language " << language;
        for (const QString& text : language == 0 ? italian : QStringList{"Width (m):", "Surface (m²):"})
            EXPECT_FALSE(shown.contains(text)) << text.toStdString() << " in language " << language;
        EXPECT_TRUE(shown.contains("X (cm):"));
    }
}

// Every caption of the program's dialogs reads clearly on its background:
// at least the contrast of large text (3:1), in both languages.
TEST_F(TundoWindow, TheDialogsCaptionsAreReadable) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (const int language : {0, 1}) {
        window->FlagClicked(language);
        for (const MenuCommand command : {MenuCommand::Properties, MenuCommand::Preferences, MenuCommand::Print,
                                          MenuCommand::PropertiesResponse, MenuCommand::PropertiesImpedance}) {
            zeph::testing::LeastContrast seen{0, "no dialog"};
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&seen, &poll] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (!dialog || !dialog->isVisible()) return;
                poll.stop();
                seen = zeph::testing::LeastTextContrast(dialog);
                seen.text = dialog->objectName().toStdString() + ": " + seen.text;
                if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
                else dialog->close();
            });
            poll.start(20);
            window->RunCommand(command);
            poll.stop();
            EXPECT_GE(seen.ratio, 3.0) << seen.text << " (command " << static_cast<int>(command) << ", language "
                                       << language << ")";
        }
    }
}

// Paint events of the project's windows (the document area's frames and
// everything in them), per widget.
class ChildWindowPaints : public QObject {
public:
    ChildWindowPaints() { qApp->installEventFilter(this); }
    ~ChildWindowPaints() override { qApp->removeEventFilter(this); }
    std::map<QObject*, int> paints;
    std::map<QObject*, std::string> names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        for (auto* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
                ++paints[watched];
                names[watched] = std::string(watched->metaObject()->className()) + " " +
                                 watched->objectName().toStdString() + " in " +
                                 (frame->widget() ? frame->widget()->objectName().toStdString() : "");
                break;
            }
        }
        return false;
    }
};

// A start with a project paints each of the project's windows once, with
// every control in it, at the size it shows with.
TEST_F(TundoWindow, AStartWithAProjectPaintsEachWindowOnce) {
    RealWindows real;
    ChildWindowPaints counter;
    LaunchWithProject("vented.tundo");
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QWidget* project = window->Host().Widget(ChildWindow::Project);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(counter.paints[project], 1);
    EXPECT_GE(counter.paints.size(), 100u);
    for (const auto& [widget, count] : counter.paints)
        EXPECT_EQ(count, 1) << counter.names[widget] << " painted " << count << " times";
}

// A language switch repaints only the controls whose texts or choices change:
// what the screen shows after it is what painting the whole window afresh
// gives, in either language, and the lists still show the project's choices.
TEST_F(TundoWindow, ALanguageSwitchLeavesTheScreenAsAFreshPaintOfTheWindow) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    OpenEveryToolWindow();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    auto* projectWindow = dynamic_cast<ProjectWindowWidget*>(window->Host().Widget(ChildWindow::Project));
    ASSERT_NE(projectWindow, nullptr);
    const QString english = projectWindow->TypeList()->currentText();
    ASSERT_FALSE(english.isEmpty());
    for (int language : {1, 0}) {
        SCOPED_TRACE(language == 1 ? "Italian" : "English");
        window->FlagClicked(language);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QImage screen =
            QGuiApplication::primaryScreen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), fresh.size());
        int differing = 0;
        QRect where;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if (screen.pixel(x, y) != fresh.pixel(x, y)) ++differing, where |= QRect(x, y, 1, 1);
        EXPECT_EQ(differing, 0) << "differing pixels within " << where.x() << "," << where.y() << " "
                                << where.width() << "x" << where.height();
        EXPECT_GE(projectWindow->TypeList()->currentIndex(), 0);
        if (language == 1) {
            EXPECT_NE(projectWindow->TypeList()->currentText(), english);
        } else {
            EXPECT_EQ(projectWindow->TypeList()->currentText(), english);
        }
    }
}

// A project that stays untouched wakes no window: the windows follow the
// state when something has happened, not on a timer.
TEST_F(TundoWindow, AnUntouchedProjectFiresNoTimerOfTheWindows) {
    RealWindows real;
    const std::string project = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/vented.tundo";
    Launch({"/s", project});
    ProjectSession& s = window->Project();
    ASSERT_NE(s.P().Aperto, 0);
    // Every window a project shows is there, with the filter windows too.
    window->Host().ShowWindow(ChildWindow::PassiveFilter);
    window->Host().ShowWindow(ChildWindow::ActiveFilter);
    QTest::qWait(300);

    zeph::testing::ProgramTimerCount timers;
    QTest::qWait(2500);
    EXPECT_TRUE(timers.fired.empty()) << timers.fired.size() << " timers, the first of " << timers.fired.front();

    // A change that the models make shows once the event that made it is handled.
    auto* projectWindow = dynamic_cast<ProjectWindowWidget*>(window->Host().Widget(ChildWindow::Project));
    ASSERT_NE(projectWindow, nullptr);
    // The loop ends when it is next about to wait after the change. It once
    // ended on a 50 ms timer instead: on a loaded machine the windows' first
    // pass after they were shown took longer than that, the change and the
    // timer came due together, and the loop ended before it ever waited.
    // That first pass is made slow here on purpose.
    QEventLoop loop;
    bool changed = false, firstPass = true;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QMetaObject::Connection slowFirstPass =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (firstPass) QThread::msleep(80);
            firstPass = false;
        });
    QTimer::singleShot(0, &loop, [&] {
        s.frmProgetto.LblVar[0].Caption = "Changed elsewhere";
        changed = true;
    });
    const QMetaObject::Connection waiting =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
            if (changed) loop.quit();
        });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(slowFirstPass);
    QObject::disconnect(waiting);
    ASSERT_TRUE(changed);
    EXPECT_EQ(projectWindow->RowCaption(0)->text(), "Changed elsewhere");
}

}  // namespace

namespace {

TEST_F(TundoWindow, CancelOnTheExitQuestionKeepsTheProgramTheProjectAndTheLastProjectFile) {
    RealWindows real;
    const std::string project = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/sealed.tundo";
    Launch({"/s", project});
    ProjectSession& s = window->Project();
    ASSERT_NE(s.P().Aperto, 0);
    const std::string last = DataFolder() + "/LastProject.tundo";
    ASSERT_TRUE(WriteFileAtomic(last, "the previous run's project"));
    const Variant author = s.Slot(slot::Autore);
    s.Slot(slot::Autore) = Variant("Changed by hand");

    // The recording desktop answers the three-way question with Cancel.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Host().IsLoaded(ChildWindow::Project));
    EXPECT_TRUE(window->Host().IsLoaded(ChildWindow::Graphs));
    EXPECT_TRUE(Modificato(s));
    EXPECT_EQ(s.Slot(slot::Autore), Variant("Changed by hand"));
    std::string kept;
    ASSERT_TRUE(ReadTextFile(last, kept));
    EXPECT_EQ(kept, "the previous run's project");

    // Unchanged again, the program closes without a question.
    s.Slot(slot::Autore) = author;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
