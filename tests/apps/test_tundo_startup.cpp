#include <gtest/gtest.h>

#include "common/error_report.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QLocale>

#include "apps/tundo_window_fixture.h"
#include "support/full_disk.h"
#include "support/service_test_support.h"
#include "apps/kelvra_home.h"
#include "apps/tundo_home.h"
#include "box-designer/widgets/startup.h"
#include "common/files.h"
#include "common/numbers.h"
#include "driver-editor/widgets/kelvra_main_window.h"

using namespace zeph;
using zeph::testing::FullDisk;
using zeph::testing::ReadBytes;
using zeph::testing::ScriptedUi;
using zeph::testing::KelvraEnvironmentInHome;
using zeph::testing::TempFolder;
using zeph::testing::TundoEnvironmentInHome;
using zeph::testing::WriteBytes;

namespace {

class TundoStartup : public ::testing::Test {
protected:
    void SetUp() override {
        session.ctx.Ui = &ui;
        env = TundoEnvironmentInHome(home.path(), "italiano");
    }
    std::string DataRoot() const { return home / ".local/share/Zeph"; }

    TempFolder home;
    ScriptedUi ui;
    TundoStartupEnvironment env;
    TundoSession session;
};

TEST_F(TundoStartup, RegisterOnlyWritesTheRegistryAndEnds) {
    EXPECT_FALSE(RunStartupBeforeWindows(session, env, {"/h"}));
    std::string registry = ReadBytes(DataRoot() + "/paths.set");
    EXPECT_EQ(registry.rfind("\"3.1.0\"\r\n1,0,0\r\n\"Tundo\"\r\n\"/opt/zeph/Tundo5/Tundo5\"\r\n", 0), 0u) << registry;
    EXPECT_FALSE(FileExists(DataRoot() + "/Tundo/Tundo.env"));
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_TRUE(ui.shown.empty());
    // The language of the system was chosen and the error texts follow it.
    EXPECT_EQ(session.language->CurrentLanguage(), "italiano.lng");
    EXPECT_EQ(session.settings->Environment[tundo_settings::FileLingua], Variant("italiano.lng"));
    EXPECT_EQ(session.ctx.ErrorTexts[11], session.language->LanguageString(265));
    EXPECT_FALSE(session.ctx.ErrorTexts[11].empty());
    EXPECT_EQ(session.help.FileAiuto, env.programFolder + "/help-it.html");
    EXPECT_TRUE(session.help.AiutoPresente);
    EXPECT_EQ(session.ctx.VersioneProgramma, "v5.0.0");
}

TEST_F(TundoStartup, AProjectUnderHomeDoesNotEndTheProgram) {
    EXPECT_TRUE(RunStartupBeforeWindows(session, env, {"/home/x/box.pgt", "/s"}));
    EXPECT_EQ(session.commandLine.FileLineaComandi, "/home/x/box.pgt");
    EXPECT_TRUE(session.commandLine.OpzioneSenzaSplash);
    EXPECT_FALSE(session.commandLine.OpzioneSoloPercorsi);
}

// A project named relative to the folder the program starts in is that
// folder's file from the start: the save dialog and the last project name
// it in full, wherever the program works later.
TEST_F(TundoStartup, AProjectNamedRelativeToTheStartFolderIsNamedInFull) {
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::path(DataRoot()) / "Boxes";
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::current_path(folder / "sub");
    const std::filesystem::path started = std::filesystem::current_path();
    const bool goesOn = RunStartupBeforeWindows(session, env, {"../box.tundo", "/s"});
    std::filesystem::current_path(before);
    EXPECT_TRUE(goesOn);
    EXPECT_EQ(session.commandLine.FileLineaComandi, (started.parent_path() / "box.tundo").string());
}

TEST_F(TundoStartup, TheStoredLanguageWinsOverTheSystems) {
    std::filesystem::create_directories(DataRoot() + "/Tundo");
    std::string text;
    for (int i = 0; i < kSettingsCount; ++i) text += i == tundo_settings::FileLingua ? "\"english.lng\"\r\n" : "\r\n";
    WriteBytes(DataRoot() + "/Tundo/Tundo.env", text);
    EXPECT_TRUE(RunStartupBeforeWindows(session, env, {}));
    EXPECT_EQ(session.language->CurrentLanguage(), "english.lng");
    EXPECT_EQ(session.ctx.LanguageString(312), kReportQuestion);
}

TEST_F(TundoStartup, AFailingStepIsReportedAndTheNextOneRuns) {
    // The system's language can be told once, while the language files are
    // listed; asked again when the language is chosen, it fails.
    int calls = 0;
    env.systemLanguage = [&calls]() -> std::string {
        if (calls++ > 0) throw std::runtime_error("the system language cannot be told");
        return "italiano";
    };
    ui.answers = {true};  // send the report
    EXPECT_FALSE(RunStartupBeforeWindows(session, env, {"/H"}));
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_NE(ui.asked[0].find("the system language cannot be told"), std::string::npos) << ui.asked[0];
    EXPECT_NE(ui.asked[0].find("- Environment: Tundo5"), std::string::npos);
    // Italian question, since the language was already loaded.
    EXPECT_NE(ui.asked[0].find(session.language->LanguageString(312)), std::string::npos);
    // The report was saved in the data folder and the user was told where.
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find(DataRoot() + "/Tundo/"), std::string::npos);
    // The later steps ran.
    EXPECT_TRUE(session.commandLine.OpzioneSoloPercorsi);
}

// A damaged settings file is bad input, not a program fault: a plain message
// in the program's language names the file and says the defaults are used,
// no error report is offered, and the start-up goes on.
TEST_F(TundoStartup, ADamagedSettingsFileGivesAPlainMessageAndTheStartUpGoesOn) {
    std::filesystem::create_directories(DataRoot() + "/Tundo");
    const std::string path = DataRoot() + "/Tundo/Tundo.env";
    WriteBytes(path, "#TRUE#\r\n#FALSE#\r\n");  // cut short
    EXPECT_FALSE(RunStartupBeforeWindows(session, env, {"/H"}));
    EXPECT_TRUE(ui.asked.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find(path), std::string::npos) << ui.shown[0].text;
    EXPECT_NE(ui.shown[0].text.find("danneggiato"), std::string::npos) << ui.shown[0].text;
    // The settings file kept what it held; the later steps ran.
    EXPECT_EQ(session.settings->Environment[tundo_settings::CaricaUltimoProgetto], Variant(false));
    EXPECT_TRUE(session.commandLine.OpzioneSoloPercorsi);
}

// A damaged settings file that chose English on an Italian system: it was
// told in Italian while the program then ran in English, and said "the
// default values are used" while the values read before the damage were
// kept. It is told in the language the program runs in, and says so.
TEST_F(TundoStartup, ADamagedSettingsFileIsToldInTheLanguageKeptFromIt) {
    std::filesystem::create_directories(DataRoot() + "/Tundo");
    const std::string path = DataRoot() + "/Tundo/Tundo.env";
    std::string text;
    for (int i = 0; i < 20; ++i) text += i == tundo_settings::FileLingua ? "\"english.lng\"\r\n" : "#FALSE#\r\n";
    WriteBytes(path, text);  // cut short after twenty values
    EXPECT_FALSE(RunStartupBeforeWindows(session, env, {"/H"}));
    EXPECT_EQ(session.language->CurrentLanguage(), "english.lng");
    ASSERT_EQ(ui.shown.size(), 1u);
    const std::string& message = ui.shown[0].text;
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find("the values that could be read are kept"), std::string::npos) << message;
    EXPECT_NE(message.find("51 values were expected"), std::string::npos) << message;
    EXPECT_EQ(message.find("danneggiato"), std::string::npos) << message;
    EXPECT_EQ(session.settings->Environment[tundo_settings::CaricaUltimoProgetto], Variant(false));  // kept
}

// A damaged window-position file or program registry is bad input too: a
// plain message in the program's language names it, no error report is offered, and the start-up goes
// on with the windows' default places and this program registered.
TEST_F(TundoStartup, ADamagedPlacementOrRegistryFileGivesAPlainMessageAndTheStartUpGoesOn) {
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"placement cut short", "Tundo.ini", "short"},
        {"registry cut short", "paths.set", "\"3.1.0\"\r\n1,0,0\r\n\"Kelvra\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder fresh;
        env.identity.appDataFolder = fresh / ".local/share";
        env.identity.documentsFolder = fresh / "Documents";
        const std::string root = fresh / ".local/share/Zeph";
        std::filesystem::create_directories(root);
        WriteBytes(root + "/" + c.file, c.bytes);
        ScriptedUi seen;
        TundoSession run;
        run.ctx.Ui = &seen;
        EXPECT_FALSE(RunStartupBeforeWindows(run, env, {"/H"}));
        EXPECT_TRUE(seen.asked.empty());
        ASSERT_EQ(seen.shown.size(), 1u);
        EXPECT_NE(seen.shown[0].text.find(root + "/" + c.file), std::string::npos) << seen.shown[0].text;
        // In the system's language, although the registry is read before
        // any language is loaded.
        EXPECT_NE(seen.shown[0].text.find("sono usati i valori predefiniti"), std::string::npos) << seen.shown[0].text;
        EXPECT_EQ(run.PosizioneFinestraPrincipale, PosizioneFinestra{});
        EXPECT_GT(run.registry.TrovaProgramma("Tundo"), 0);
        EXPECT_TRUE(run.commandLine.OpzioneSoloPercorsi);
    }
}

// A full disk at start-up: "paths.set" cannot be written before any language
// is loaded. It is not a fault of the program: once the language is chosen a
// plain message in it names the file and why, no error report is offered,
// and the registry already on disk stays whole.
TEST_F(TundoStartup, AFullDiskIsToldInTheChosenLanguageAndKeepsTheRegistry) {
    std::filesystem::create_directories(DataRoot());
    const std::string registry = DataRoot() + "/paths.set";
    const std::string before = "\"3.1.0\"\r\n1,0,0\r\n\"Kelvra\"\r\n\"/opt/k\"\r\n\"/d\"\r\n\"/p\"\r\n\"/o\"\r\n";
    WriteBytes(registry, before);
    {
        FullDisk full;
        EXPECT_FALSE(RunStartupBeforeWindows(session, env, {"/H"}));
    }
    EXPECT_TRUE(ui.asked.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("Non è stato possibile scrivere il file " + registry + " (", 0), 0u)
        << ui.shown[0].text;
    const std::string kept = "Il file già presente è rimasto com'era.";
    EXPECT_EQ(ui.shown[0].text.substr(ui.shown[0].text.size() - kept.size()), kept);
    EXPECT_EQ(ReadBytes(registry), before);
    EXPECT_GT(session.registry.TrovaProgramma("Tundo"), 0);
    EXPECT_TRUE(session.commandLine.OpzioneSoloPercorsi);
}

// The built program, in a home of its own.
class TundoProgram : public ::testing::Test {
protected:
    QProcess* Start(const QStringList& arguments) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("HOME", QString::fromStdString(home.path()));
        for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"}) e.remove(v);
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("ASAN_OPTIONS", "detect_leaks=0");
        process.setProcessEnvironment(e);
        process.setProgram(ZEPH_TUNDO5_EXE);
        process.setArguments(arguments);
        process.start();
        return &process;
    }
    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    TempFolder home;
    QProcess process;
};

TEST_F(TundoProgram, RegistersInAFreshHomeAndEndsWithoutAWindow) {
    Start({"/h"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    std::string registry = ReadBytes(home / ".local/share/Zeph/paths.set");
    EXPECT_EQ(registry.rfind("\"3.1.0\"\r\n1,0,0\r\n\"Tundo\"\r\n", 0), 0u) << registry;
    EXPECT_NE(registry.find("/Tundo5/Tundo5\"\r\n"), std::string::npos);
    EXPECT_NE(registry.find(home / "Documents/Zeph/Boxes"), std::string::npos);
    EXPECT_TRUE(FolderExists(home / "Documents/Zeph/Docs/Tundo"));
    EXPECT_FALSE(FileExists(home / ".local/share/Zeph/Tundo/Tundo.env"));
}

TEST_F(TundoProgram, AProjectPathUnderHomeDoesNotEndIt) {
    Start({"/home/x/box.pgt"});
    ASSERT_TRUE(process.waitForStarted(10000));
    // The registry is written early in the start-up; a loaded machine may
    // take a while to get there.
    QDeadlineTimer deadline(30000);
    while (!FileExists(home / ".local/share/Zeph/paths.set") && !deadline.hasExpired() &&
           process.state() == QProcess::Running)
        process.waitForFinished(100);
    EXPECT_TRUE(FileExists(home / ".local/share/Zeph/paths.set"));
    EXPECT_FALSE(process.waitForFinished(2500));
    EXPECT_EQ(process.state(), QProcess::Running);
}

// A driver file named on the command line that cannot be opened (none of
// that name, or a folder with a driver's extension) is said so over Kelvra2's
// main window, not alone on the screen before it, and the window stays up.
class DriverEditorUnopenableFile : public ::testing::TestWithParam<bool> {};

TEST_P(DriverEditorUnopenableFile, IsSaidOverTheMainWindow) {
    TempFolder home;
    ScriptedUi ui;
    KelvraMainWindow window;
    window.Session().ctx.Ui = &ui;
    const KelvraStartupEnvironment env = KelvraEnvironmentInHome(home.path());
    const std::string named = home / "w\xC3\xA8 20.spk";
    if (GetParam()) std::filesystem::create_directories(named);
    std::vector<bool> windowShown;
    ui.whileShown = [&](const std::string&) { windowShown.push_back(window.isVisible()); };
    ASSERT_TRUE(window.StartUp(env, {"/s", named}));
    window.Start(env, "");
    QDeadlineTimer deadline(10000);
    while (ui.shown.empty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("File: " + named), std::string::npos) << ui.shown[0].text;
    EXPECT_EQ(windowShown, std::vector<bool>{true});
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.Session().AltoparlantePresente);
}

INSTANTIATE_TEST_SUITE_P(MissingOrAFolder, DriverEditorUnopenableFile, ::testing::Bool());

// What Kelvra2's start-up has to say before its window is there (a damaged
// "paths.set", a full disk on which the registry and the settings cannot be
// written) shows over the main window, not alone on the screen before it.
TEST(DriverEditorStartUp, MessagesShowOverTheMainWindow) {
    struct Case {
        const char* name;
        bool fullDisk;
        std::vector<std::string> files;  // named by the messages, in order
    };
    const Case cases[] = {
        {"damaged registry", false, {"/paths.set"}},
        {"full disk", true, {"/paths.set", "/Kelvra.env"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        if (!c.fullDisk) {
            std::filesystem::create_directories(home / ".local/share/Zeph");
            WriteBytes(home / ".local/share/Zeph/paths.set", "\"3.1.0\"\r\n1,0,0\r\n\"Tundo\"\r\n");
        }
        ScriptedUi ui;
        KelvraMainWindow window;
        window.Session().ctx.Ui = &ui;
        const KelvraStartupEnvironment env = KelvraEnvironmentInHome(home.path());
        std::vector<bool> over;
        ui.whileShown = [&](const std::string&) { over.push_back(window.isVisible()); };
        {
            std::optional<FullDisk> full;
            if (c.fullDisk) full.emplace();
            ASSERT_TRUE(window.StartUp(env, {"/s"}));
            window.Start(env, "");
        }
        QDeadlineTimer deadline(10000);
        while (ui.shown.size() < c.files.size() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_EQ(ui.shown.size(), c.files.size());
        for (std::size_t i = 0; i < c.files.size(); ++i)
            EXPECT_NE(ui.shown[i].text.find(c.files[i]), std::string::npos) << ui.shown[i].text;
        EXPECT_EQ(over, std::vector<bool>(c.files.size(), true));
        EXPECT_TRUE(ui.asked.empty());
        window.hide();
    }
}

// A settings folder that cannot be made (a file stands where it goes, as a
// home the user cannot write refuses it) is bad conditions: one plain
// message in the user's language at start-up, no error report, and neither
// the rest of the start nor the exit tells it again.
class UnwritableSettingsFolder : public ::testing::TestWithParam<const char*> {
protected:
    // The message expected, up to the reason.
    std::string Expected(const std::string& folder) const {
        if (std::string(GetParam()) == "italiano")
            return "Non è possibile scrivere nella cartella delle impostazioni " + folder + " (";
        return "The settings folder " + folder + " cannot be written (";
    }
    static void Block(const std::string& folder) {
        std::filesystem::create_directories(GetFilePath(folder));
        WriteBytes(folder, "a file where the folder should be");
    }
    TempFolder home;
    ScriptedUi ui;
};

TEST_P(UnwritableSettingsFolder, BoxDesignerSaysSoOnce) {
    const std::string folder = home / ".local/share/Zeph/Tundo";
    Block(folder);
    TundoSession session;
    session.ctx.Ui = &ui;
    const TundoStartupEnvironment env = TundoEnvironmentInHome(home.path(), GetParam());
    ASSERT_TRUE(RunStartupBeforeWindows(session, env, {"/s"}));
    zeph::testing::ScriptedFetcher fetcher;
    {
        MainWindowWidget window(session, env);
        QSignalSpy finished(&window, &MainWindowWidget::startupFinished);
        window.Start(&fetcher);
        if (!window.StartupFinished()) {
            ASSERT_TRUE(finished.wait(10000));
        }
        EXPECT_TRUE(window.close());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(ui.shown.size(), 1u) << ::testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(ui.shown[0].text.rfind(Expected(folder), 0), 0u) << ui.shown[0].text;
    EXPECT_TRUE(ui.asked.empty()) << "no error report is offered";
    EXPECT_TRUE(ui.askedThreeWay.empty());
}

TEST_P(UnwritableSettingsFolder, DriverEditorSaysSoOnce) {
    const std::string folder = home / ".local/share/Zeph/Kelvra";
    Block(folder);
    KelvraMainWindow window;
    window.Session().ctx.Ui = &ui;
    KelvraStartupEnvironment env = KelvraEnvironmentInHome(home.path());
    const std::string language = GetParam();
    env.systemLanguage = [language] { return language; };
    ASSERT_TRUE(window.StartUp(env, {"/s"}));
    window.Start(env, "");
    QDeadlineTimer deadline(10000);
    while (ui.shown.empty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(window.close());
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.shown.size(), 1u) << ::testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(ui.shown[0].text.rfind(Expected(folder), 0), 0u) << ui.shown[0].text;
    EXPECT_TRUE(ui.asked.empty()) << "no error report is offered";
}

INSTANTIATE_TEST_SUITE_P(Languages, UnwritableSettingsFolder, ::testing::Values("english", "italiano"));

// A program fault during Kelvra2's start-up (here the system's language,
// asked once while the language files are read, failing) asks whether to
// send its report over the main window; it was asked at once, before the
// window was there.
TEST(DriverEditorStartUp, AFaultAsksAboutItsReportOverTheMainWindow) {
    TempFolder home;
    KelvraStartupEnvironment env = KelvraEnvironmentInHome(home.path());
    int languageQueries = 0;
    env.systemLanguage = [&languageQueries]() -> std::string {
        if (languageQueries++ == 0) throw std::runtime_error("the system language cannot be told");
        return "english";
    };
    ScriptedUi ui;
    KelvraMainWindow window;
    // Whether the window is there while the question is up.
    struct Asking : ForwardingUiServices {
        using ForwardingUiServices::ForwardingUiServices;
        KelvraMainWindow* window = nullptr;
        std::vector<bool> over;
        bool AskYesNo(const std::string& text, MessageIcon icon) override {
            over.push_back(window->isVisible());
            return ForwardingUiServices::AskYesNo(text, icon);
        }
    } asking(ui);
    asking.window = &window;
    window.Session().ctx.Ui = &asking;
    std::vector<bool>& over = asking.over;
    ASSERT_TRUE(window.StartUp(env, {"/s"}));
    EXPECT_TRUE(ui.asked.empty());
    window.Start(env, "");
    QDeadlineTimer deadline(10000);
    while (ui.asked.empty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_NE(ui.asked[0].find("the system language cannot be told"), std::string::npos) << ui.asked[0];
    EXPECT_EQ(over, std::vector<bool>{true});
    EXPECT_TRUE(ui.shown.empty());
    window.hide();
}

// The decimal separator every number on screen shows is the locale's, set by
// the start-up of either program; a locale whose separator is neither "."
// nor "," shows ".".
struct LocaleSeparatorCase {
    QLocale::Language language;
    QLocale::Territory territory;
    char separator;
};

class StartUpSeparator : public ::testing::TestWithParam<LocaleSeparatorCase> {
protected:
    void SetUp() override {
        savedSeparator_ = LocaleDecimalSeparator();
        QLocale::setDefault(QLocale(GetParam().language, GetParam().territory));
        // The opposite of what the locale gives, so that the start-up must set it.
        SetLocaleDecimalSeparator(GetParam().separator == ',' ? '.' : ',');
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        SetLocaleDecimalSeparator(savedSeparator_);
    }
    TempFolder home;
    ScriptedUi ui;
    char savedSeparator_ = ',';
};

TEST_P(StartUpSeparator, BoxDesignerTakesTheLocales) {
    TundoSession session;
    session.ctx.Ui = &ui;
    TundoStartupEnvironment env = TundoEnvironmentInHome(home.path(), "english");
    RunStartupBeforeWindows(session, env, {"/h"});
    EXPECT_EQ(LocaleDecimalSeparator(), GetParam().separator);
    EXPECT_EQ(FormatNumber(Variant(45.5), 2), std::string("45") + GetParam().separator + "50");
}

TEST_P(StartUpSeparator, DriverEditorTakesTheLocales) {
    KelvraMainWindow window;
    window.Session().ctx.Ui = &ui;
    const KelvraStartupEnvironment env = KelvraEnvironmentInHome(home.path());
    window.StartUp(env, {"/h"});
    EXPECT_EQ(LocaleDecimalSeparator(), GetParam().separator);
    EXPECT_EQ(FormatSingle(6.4f, 1), std::string("6") + GetParam().separator + "4");
}

INSTANTIATE_TEST_SUITE_P(Locales, StartUpSeparator,
                         ::testing::Values(LocaleSeparatorCase{QLocale::Italian, QLocale::Italy, ','},
                                           LocaleSeparatorCase{QLocale::English, QLocale::UnitedStates, '.'},
                                           LocaleSeparatorCase{QLocale::German, QLocale::Germany, ','},
                                           LocaleSeparatorCase{QLocale::Arabic, QLocale::Egypt, '.'}));

}  // namespace
