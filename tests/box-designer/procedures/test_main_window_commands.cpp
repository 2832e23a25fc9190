/*
 * Tests the main window's procedures in two layers. Pure functions come first: placement from a
 * stored record and the screen, the caption, the menu tree and the key-to-command map. Then come
 * session commands (new project, save, first action at start, exit) run through fixtures.
 * MainWindowCommandsTest hooks a RecordingHost and a scripted driver loader into the session's
 * main form, and answers for questions and file dialogs are queued in ScriptedUi before each
 * command. ExitTest adds a settings file and two placement records that the exit sequence writes.
 */
#include <gtest/gtest.h>

#include <deque>

#include "box-designer/procedures/project_open_fixture.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"
#include "common/window_placement.h"
#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/procedures/main_window_commands.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "box-designer/procedures/main_window_placement.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "support/recording_host.h"

using namespace zeph;
using namespace zeph::testing;

namespace {

// ---- Placement and caption ---------------------------------------------------------

TEST(MainWindowPlacementTest, SmallScreensAreFilledAndOthersKeepOrCorrectTheStoredPlacement) {
    const ScreenGeometry small{15, 15, 1024 * 15, 768 * 15};
    const ScreenGeometry wide{15, 15, 1920 * 15, 1080 * 15};
    PosizioneFinestra stored{1500, 1200, 9000, 15000, 2, 0};

    MainWindowPlacement p = PlaceMainWindow(stored, small, 600, 8000);
    EXPECT_TRUE(p.maximise);
    EXPECT_EQ(p.record, (PosizioneFinestra{45, 45, 768 * 15 - 90, 1024 * 15 - 90, 0, 0}));

    // One pixel wider than 1024 is no longer small: the stored record comes back unchanged and
    // unmaximised, even with its WindowState of 2.
    p = PlaceMainWindow(stored, ScreenGeometry{15, 15, 1025 * 15, 768 * 15}, 600, 8000);
    EXPECT_FALSE(p.maximise);
    EXPECT_EQ(p.record, stored);

    // First run (all zeros): the window takes the screen's free area, or
    // on a screen narrower than 1200 pixels or lower than the content,
    // 1200 pixels and the content's height (900 pixels when there is no
    // content height), centred.
    struct FirstRun {
        ScreenGeometry screen;
        double contentHeight;
        std::int32_t width, height;
    };
    // Worked row 4: the screen is 16500 twips wide, so the width falls back to 18000 and the
    // height is 8600, which is 8000 plus the 600 passed as third argument.
    const FirstRun firstRuns[] = {
        {wide, 8000, 1920 * 15, 1080 * 15},
        {{15, 15, 1280 * 15, 800 * 15}, 8000, 1280 * 15, 800 * 15},
        {{15, 15, 1366 * 15, 768 * 15}, 0, 1366 * 15, 900 * 15},
        {{15, 15, 1100 * 15, 500 * 15}, 8000, 18000, 8600},
        {{15, 15, 1100 * 15, 500 * 15}, 0, 18000, 900 * 15},
    };
    for (const FirstRun& f : firstRuns) {
        SCOPED_TRACE(std::to_string(f.screen.widthTwips / 15) + "x" + std::to_string(f.screen.heightTwips / 15));
        p = PlaceMainWindow(PosizioneFinestra{}, f.screen, 600, f.contentHeight);
        EXPECT_EQ(p.record.Width, f.width);
        EXPECT_EQ(p.record.Height, f.height);
        // Centring is plain halving and may go negative, for example (16500 - 18000) / 2 = -750,
        // or (11520 - 13500) / 2 = -990 for the 900-pixel height on a 768-pixel screen.
        EXPECT_EQ(p.record.Left, static_cast<std::int32_t>((f.screen.widthTwips - f.width) / 2));
        EXPECT_EQ(p.record.Top, static_cast<std::int32_t>((f.screen.heightTwips - f.height) / 2));
        EXPECT_EQ(p.record.WindowState, 0);
        EXPECT_FALSE(p.maximise);
    }

    // A width of 3000 twips is replaced and the window centred; 3001 stays.
    p = PlaceMainWindow(PosizioneFinestra{300, 300, 9000, 3000, 0, 0}, wide, 600, 8000);
    EXPECT_EQ(p.record.Width, 1920 * 15);
    EXPECT_EQ(p.record.Left, 0);
    EXPECT_EQ(p.record.Height, 9000);
    p = PlaceMainWindow(PosizioneFinestra{300, 300, 9000, 3001, 0, 0}, wide, 600, 8000);
    EXPECT_EQ(p.record, (PosizioneFinestra{300, 300, 9000, 3001, 0, 0}));

    // Closed while minimised, it opens in its normal state; maximised stays.
    p = PlaceMainWindow(PosizioneFinestra{300, 300, 9000, 15000, 1, 0}, wide, 600, 8000);
    EXPECT_EQ(p.record, (PosizioneFinestra{300, 300, 9000, 15000, 0, 0}));
    p = PlaceMainWindow(PosizioneFinestra{300, 300, 9000, 15000, 2, 0}, wide, 600, 8000);
    EXPECT_EQ(p.record.WindowState, 2);

    // A position beyond the right edge stays as stored.
    p = PlaceMainWindow(PosizioneFinestra{40000, 300, 9000, 15000, 0, 0}, wide, 600, 8000);
    EXPECT_EQ(p.record.Left, 40000);
}

TEST(MainWindowPlacementTest, CaptionNamesProductVersionAndNotice) {
    // The product gets "-Pc", then a space and the version, then " - " and the notice.
    EXPECT_EQ(MainWindowCaption("Tundo", "v5.0.14", "(c) Zeph"), "Tundo-Pc v5.0.14 - (c) Zeph");
}

// ---- Menus and keys ------------------------------------------------------------------

TEST(MenuTreeTest, CaptionsJoinTheirStringsAndSubMenusHangFromTheirParents) {
    // Stands in for the language lookup so each caption shows which string numbers it was built
    // from.
    auto ls = [](int n) { return "LS" + std::to_string(n); };
    const auto& tree = MenuTree();
    // A missing name throws with that name, failing the test instead of reading a bad entry.
    auto find = [&](const std::string& name) -> const MenuEntry& {
        for (const MenuEntry& e : tree)
            if (name == e.name) return e;
        throw std::runtime_error(name);
    };
    // The cases cover one string with "..." appended, two strings joined by a space, one plain
    // string, and an entry with no string giving an empty caption.
    EXPECT_EQ(MenuCaption(find("mnuFileNuovoProgetto"), ls), "LS4...");
    EXPECT_EQ(MenuCaption(find("mnuGraficoCopia"), ls), "LS202 LS203");
    EXPECT_EQ(MenuCaption(find("mnuFileEsce"), ls), "LS5");
    EXPECT_EQ(MenuCaption(find("mnuVisualizzaImpedenza"), ls), "");
    // Every submenu index must point to an earlier entry of the same menu that carries no command,
    // so a parent already exists when entries are walked in order.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const MenuEntry& e = tree[i];
        if (e.submenu < 0) continue;
        // at() throws on an index past the end, so a dangling parent fails loudly.
        const MenuEntry& parent = tree.at(static_cast<std::size_t>(e.submenu));
        EXPECT_EQ(parent.command, MenuCommand::None) << e.name;
        EXPECT_EQ(parent.menu, e.menu) << e.name;
        EXPECT_LT(static_cast<std::size_t>(e.submenu), i);
    }
    EXPECT_EQ(MenuCaption(find("mnuGraficoCopiaIndex(1)"), ls), "LS44");
    EXPECT_EQ(find("mnuGraficoCopiaIndex(1)").command, MenuCommand::CopyImpedance);
}

TEST(ShortcutKeysTest, CtrlLettersAndFunctionKeys) {
    struct Case {
        int key, shift;
        MenuCommand command;
    } cases[] = {
        {78, 2, MenuCommand::NewProject}, {78, 3, MenuCommand::NewProject}, {78, 6, MenuCommand::NewProject},
        {78, 0, MenuCommand::None},       {78, 1, MenuCommand::None},       {79, 2, MenuCommand::Open},
        {83, 2, MenuCommand::Save},       {80, 2, MenuCommand::Print},      {80, 0, MenuCommand::None},
        {112, 0, MenuCommand::Help},      {118, 0, MenuCommand::Properties}, {118, 2, MenuCommand::Properties},
        {120, 0, MenuCommand::ClearCurves}, {113, 0, MenuCommand::Room},   {116, 0, MenuCommand::ActiveFilter},
        {117, 0, MenuCommand::PassiveFilter},      {119, 0, MenuCommand::None},      {65, 2, MenuCommand::None},
    };
    // Letter keys (78 N, 79 O, 83 S, 80 P) act only with a shift mask containing 2: 3 and 6 work,
    // 0 and 1 do not. Function keys map with mask 0, and F7 also with 2. F8 (119) and Ctrl+A map
    // to None.
    for (const Case& c : cases) EXPECT_EQ(ShortcutCommand(c.key, c.shift), c.command) << c.key << "/" << c.shift;
}

// ---- Sessions with a host, a driver loader and scripted answers -----------------------

class MainWindowCommandsTest : public ProjectOpenTest {
protected:
    // Routes questions to the scripted UI, wires host and loader into the session, and points the
    // data folder at the test directory.
    MainWindowCommandsTest() {
        ctx.Ui = &cui;
        Attach();
        mw.dataFolder = dir;
    }
    // Must run again after Restart(), which gives a fresh main form without these hooks.
    void Attach() {
        session->mdiMainForm.Host = &host;
        session->mdiMainForm.LoadSpeakerHandler = [this](const std::string& path, bool silent) {
            // Records each load, with " silent" appended for quiet loads, so tests can check which
            // paths were tried and how.
            driverLoads.push_back(path + (silent ? " silent" : ""));
            // A failed load is signalled only through ErroreCalcolo. On success both the project's
            // and the configured speaker become the same known driver.
            ctx.ErroreCalcolo = !driverLoadSucceeds;
            if (driverLoadSucceeds) {
                session->ProjectSpeaker = GoldenWoofer();
                session->ConfiguredSpeaker = GoldenWoofer();
            }
        };
    }
    // A calculated project that the user has changed.
    void OpenModifiedProject() {
        Open(Write("box.tundo", Project(1)));
        ASSERT_FALSE(ctx.ErroreCalcolo);
        ASSERT_NE(session->P().Aperto, 0);
        // Any slot change marks the calculated project as modified, which is what triggers the
        // save question.
        session->Slot(slot::Autore) = Variant("Changed by hand");
    }

    ScriptedUi cui;
    // Logs window operations as "dialog N" or "unload N" strings and answers modal dialogs from
    // dialogAnswers.
    RecordingHost host;
    MainWindowContext mw;
    std::vector<std::string> driverLoads;
    // Set to false to play a cancelled or failed driver load.
    bool driverLoadSucceeds = true;
};

TEST_F(MainWindowCommandsTest, NewProjectAsksAboutAModifiedProjectFirst) {
    OpenModifiedProject();
    const std::string saved = Path("saved.tundo");

    // Yes saves and starts nothing new. The question names the project.
    cui.threeWay = {MessageAnswer::Yes};
    cui.files = {saved};
    NewProjectCommand(*session, mw);
    // Exactly one three-way question was asked, and it was string 440.
    EXPECT_EQ(cui.askedThreeWay, std::vector<std::string>{"text 440"});
    EXPECT_TRUE(FileExists(saved));
    EXPECT_FALSE(Modificato(*session));
    // An empty log shows that no window was opened or closed after saving.
    EXPECT_TRUE(host.log.empty());
    EXPECT_NE(session->P().Aperto, 0);

    // Cancel ends it too.
    session->Slot(slot::Autore) = Variant("Changed again");
    cui.threeWay = {MessageAnswer::Cancel};
    NewProjectCommand(*session, mw);
    EXPECT_TRUE(host.log.empty());
    EXPECT_NE(session->P().Aperto, 0);

    // No goes on: the properties dialog is shown over the project, and once
    // it is accepted every child window closes, the last opened first.
    host.ShowWindow(ChildWindow::Graphs);
    host.ShowWindow(ChildWindow::Room);
    host.log.clear();
    cui.threeWay = {MessageAnswer::No};
    host.dialogAnswers = {true};
    NewProjectCommand(*session, mw);
    ASSERT_GE(host.log.size(), 3u);
    EXPECT_EQ(host.log[0], "dialog " + std::to_string(static_cast<int>(ChildWindow::Properties)));
    EXPECT_EQ(host.log[1], "unload " + std::to_string(static_cast<int>(ChildWindow::Room)));
    EXPECT_EQ(host.log[2], "unload " + std::to_string(static_cast<int>(ChildWindow::Graphs)));
}

TEST_F(MainWindowCommandsTest, NewProjectShowsTheProjectWindowsAndAsksForTheDriver) {
    // With no modified project nothing is asked. The configured speaker file goes to the loader,
    // not silently, after the dialog is accepted.
    session->files.SpeakerFile = "/home/u/Speakers/w.spk";
    host.dialogAnswers = {true};
    NewProjectCommand(*session, mw);
    EXPECT_TRUE(session->frmProgetto.Visible);
    EXPECT_TRUE(session->frmConfigurazione.Visible);
    EXPECT_TRUE(session->frmGrafici.Visible);
    EXPECT_TRUE(host.IsLoaded(ChildWindow::Project));
    EXPECT_TRUE(host.IsLoaded(ChildWindow::Graphs));
    EXPECT_TRUE(Modificato(*session));
    EXPECT_TRUE(session->mdiMainForm.mnuFileCaricaAltoparlante.Enabled);
    EXPECT_EQ(driverLoads, std::vector<std::string>{"/home/u/Speakers/w.spk"});
    EXPECT_NE(session->P().Aperto, 0);
}

TEST_F(MainWindowCommandsTest, NewProjectWithACancelledDriverLeavesTheProjectClosed) {
    // The loader refuses, so the project stays unopened and Save stays disabled even though the
    // project window is visible.
    driverLoadSucceeds = false;
    host.dialogAnswers = {true};
    NewProjectCommand(*session, mw);
    EXPECT_TRUE(session->frmProgetto.Visible);
    EXPECT_EQ(session->P().Aperto, 0);
    EXPECT_FALSE(session->mdiMainForm.mnuFileSalvaProgetto.Enabled);

    // No driver loader at all counts as a cancelled load.
    session->mdiMainForm.LoadSpeakerHandler = nullptr;
    // With no handler, CaricaAltoparlante still reports an error rather than leaving ErroreCalcolo
    // clear.
    CaricaAltoparlante(*session);
    EXPECT_TRUE(ctx.ErroreCalcolo);
}

TEST_F(MainWindowCommandsTest, NewProjectWithTheDialogCancelledReloadsTheLastProject) {
    Write(kLastProjectFileName, Project(0));
    host.ShowWindow(ChildWindow::Project);
    // Cancelling the properties dialog unloads the project window and reopens the autosave file
    // without loading any driver.
    host.dialogAnswers = {false};
    NewProjectCommand(*session, mw);
    EXPECT_FALSE(host.IsLoaded(ChildWindow::Project));
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_NE(session->P().Aperto, 0);  // the last project is open again
    EXPECT_TRUE(driverLoads.empty());

    // Without a last project the main window stays empty.
    RemoveFile(Path(kLastProjectFileName));
    // Drops the reopened project so the next run starts with no autosave file and nothing open.
    Restart();
    Attach();
    host.dialogAnswers = {false};
    NewProjectCommand(*session, mw);
    EXPECT_EQ(session->P().Aperto, 0);
    EXPECT_FALSE(ctx.ErroreCalcolo);
}

TEST_F(MainWindowCommandsTest, SaveProposesTheProjectNameForTheAutosaveFile) {
    Open(Write(kLastProjectFileName, Project(1)));
    // The project was opened from the autosave file, yet the proposed name comes from NomeProgetto
    // plus ".tundo".
    session->Slot(slot::NomeProgetto) = Variant("Cabinet");
    // A ScriptedUi with no files queued cancels its save dialog, and SaveProjectCommand then
    // returns an empty path.
    ScriptedUi ui;  // the save dialog is cancelled
    ctx.Ui = &ui;
    EXPECT_EQ(SaveProjectCommand(*session, mw), "");
    ASSERT_EQ(ui.SaveDialogs().size(), 1u);
    EXPECT_EQ(GetFileName(ui.lastProposed), "Cabinet.tundo");
    EXPECT_TRUE(Modificato(*session));  // cancelled: unchanged

    ctx.Ui = &cui;
    cui.files = {Path("Cabinet.tundo")};
    EXPECT_EQ(SaveProjectCommand(*session, mw), Path("Cabinet.tundo"));
    EXPECT_FALSE(Modificato(*session));
}

// ---- First action and exit ----------------------------------------------------------

TEST_F(MainWindowCommandsTest, FirstActionFollowsTheCommandLineThenSettingsTwoOneZero) {
    // s0, s1 and s2 stand for CaricaFileAvvio, CaricaUltimoProgetto and WizardAvvio. An existing
    // command-line file wins over everything. Otherwise WizardAvvio gives NewProject, then the
    // last project, then the open dialog, then nothing. A missing file or a folder falls through
    // to the settings.
    const std::string existing = Write("cmd.pgt", Project(0));
    struct Case {
        std::string file;
        bool s0, s1, s2;
        FirstAction action;
    } cases[] = {
        {existing, true, true, true, FirstAction::OpenCommandLineFile},
        {Path("missing.pgt"), false, true, false, FirstAction::LastProject},
        {dir, false, false, false, FirstAction::Nothing},  // a folder is no file
        {"", true, true, true, FirstAction::NewProject},
        {"", true, true, false, FirstAction::LastProject},
        {"", true, false, false, FirstAction::OpenDialog},
        {"", false, false, false, FirstAction::Nothing},
    };
    for (const Case& c : cases) {
        CommandLine line;
        line.FileLineaComandi = c.file;
        environment[tundo_settings::CaricaFileAvvio] = Variant(c.s0);
        environment[tundo_settings::CaricaUltimoProgetto] = Variant(c.s1);
        environment[tundo_settings::WizardAvvio] = Variant(c.s2);
        EXPECT_EQ(ChooseFirstAction(line, environment), c.action) << c.file << c.s0 << c.s1 << c.s2;
    }

    session->commandLine.FileLineaComandi = existing;
    // Opening the command-line file at start counts no dialog.
    RunFirstAction(*session, mw, FirstAction::OpenCommandLineFile);
    EXPECT_NE(session->P().Aperto, 0);
    EXPECT_EQ(cui.dialogs, 0);  // silently
}

class ExitTest : public MainWindowCommandsTest {
protected:
    ExitTest() {
        // Exit writes settings to Tundo.env and the two placement records, main first, to
        // Tundo.ini.
        settings = std::make_unique<SettingsFile>(Path("Tundo.env"), TundoSettingDefaults());
        mw.settings = settings.get();
        mw.placementFile = Path("Tundo.ini");
        mw.placements = {&mainPlacement, &roomPlacement};
    }
    std::string LastProject() const { return Path(kLastProjectFileName); }

    std::unique_ptr<SettingsFile> settings;
    // The room record is left default-constructed; only the main one is checked on reading back.
    PosizioneFinestra mainPlacement{100, 200, 9000, 15000, 0, 0}, roomPlacement;
};

TEST_F(ExitTest, WithNoProjectOpenNothingIsAskedAndTheFilesAreWritten) {
    const std::string before = "old";
    WriteFileAtomic(LastProject(), before);
    ExitSequence(*session, mw);
    EXPECT_TRUE(cui.askedThreeWay.empty());
    EXPECT_TRUE(cui.asked.empty());
    EXPECT_TRUE(FileExists(LastProject()));
    EXPECT_TRUE(FileExists(Path("Tundo.env")));
    PosizioneFinestra read;
    // Reads the first stored record back, proving the main placement was written in first
    // position.
    CaricaINIFile(ctx, Path("Tundo.ini"), {&read});
    EXPECT_EQ(read, mainPlacement);
}

// A full disk at exit: neither the window places nor the settings can be
// written. Each file is named in a plain message (the second is still tried
// after the first failed), no error report is offered, and what was on disk
// stays whole.
TEST_F(ExitTest, AFullDiskIsToldForEachFileAndKeepsWhatWasThere) {
    // Known contents on disk show afterwards that failed writes left both files byte for byte.
    WriteFileAtomic(Path("Tundo.env"), "#TRUE#\r\n");
    WriteFileAtomic(Path("Tundo.ini"), std::string(40, '\1'));
    settings->ApplyDefaults();
    {
        // Writes fail only while this object lives; the block closes it before the files are read
        // back.
        FullDisk full;
        ExitSequence(*session, mw);
    }
    EXPECT_TRUE(cui.asked.empty());
    // One message per file, both with the same two strings, and no yes/no question such as an
    // error-report offer.
    ASSERT_EQ(cui.shown.size(), 2u);
    const std::string told =
        "text " + std::to_string(file_texts::Unwritten) + " text " + std::to_string(file_texts::LeftAsItWas);
    EXPECT_EQ(cui.shown[0].text, told);
    EXPECT_EQ(cui.shown[1].text, told);
    EXPECT_EQ(ReadBytes(Path("Tundo.env")), "#TRUE#\r\n");
    EXPECT_EQ(ReadBytes(Path("Tundo.ini")), std::string(40, '\1'));
}

TEST_F(ExitTest, KeepingTheLastProjectStoresItOrAsksFirst) {
    OpenModifiedProject();
    // Keeping the last project with no confirmation writes the autosave file silently.
    environment[tundo_settings::CaricaUltimoProgetto] = Variant(true);
    environment[tundo_settings::ConfermaSalvataggio] = Variant(false);
    ExitSequence(*session, mw);
    EXPECT_TRUE(FileExists(LastProject()));
    EXPECT_TRUE(cui.askedThreeWay.empty());

    // With the confirmation on, No leaves the file as it was.
    WriteFileAtomic(LastProject(), "as it was");
    environment[tundo_settings::ConfermaSalvataggio] = Variant(true);
    // The answer false declines question 158, and the file keeps its earlier text.
    cui.answers = {false};
    ExitSequence(*session, mw);
    EXPECT_EQ(cui.asked, std::vector<std::string>{"text 158"});
    std::string text;
    ReadTextFile(LastProject(), text);
    EXPECT_EQ(text, "as it was");
}

TEST_F(ExitTest, WithoutTheLastProjectTheSaveQuestionAndTheAutosaveFileGoes) {
    OpenModifiedProject();
    environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);

    // Unmodified: no question, the autosave file is deleted.
    WriteFileAtomic(LastProject(), "x");
    // Marks the project saved, so exit asks nothing and deletes the autosave file because the last
    // project is not kept.
    NoteProjectSaved(*session);
    ExitSequence(*session, mw);
    EXPECT_TRUE(cui.askedThreeWay.empty());
    EXPECT_FALSE(FileExists(LastProject()));

    // Modified, Cancel: the exit is called off; nothing is stored, written
    // or deleted, and the project keeps its changes.
    WriteFileAtomic(LastProject(), "x");
    // Removing the settings file shows that a cancelled exit does not write it again.
    RemoveFile(Path("Tundo.env"));
    session->Slot(slot::Autore) = Variant("Changed since");
    cui.threeWay = {MessageAnswer::Cancel};
    // An unchanged dialog count means Cancel opened no save dialog.
    const int dialogsBefore = cui.dialogs;
    EXPECT_FALSE(ExitSequence(*session, mw));
    EXPECT_EQ(cui.askedThreeWay, std::vector<std::string>{"text 440"});
    EXPECT_EQ(cui.dialogs, dialogsBefore);
    std::string kept;
    ASSERT_TRUE(ReadTextFile(LastProject(), kept));
    EXPECT_EQ(kept, "x");
    EXPECT_FALSE(FileExists(Path("Tundo.env")));
    EXPECT_TRUE(Modificato(*session));
    EXPECT_NE(session->P().Aperto, 0);
    EXPECT_EQ(session->Slot(slot::Autore), Variant("Changed since"));

    // Yes with the save dialog cancelled: nothing was saved, so the exit is
    // called off as well.
    cui.threeWay = {MessageAnswer::Yes};
    // An empty file name is a cancelled save dialog, so nothing was saved and the exit stops as
    // with Cancel.
    cui.files = {""};
    EXPECT_FALSE(ExitSequence(*session, mw));
    EXPECT_TRUE(FileExists(LastProject()));
    EXPECT_TRUE(Modificato(*session));

    // No: the program exits without saving, and the autosave file goes.
    cui.threeWay = {MessageAnswer::No};
    const int dialogsBeforeNo = cui.dialogs;
    // No saves nothing, opens no dialog, deletes the autosave file and still writes the settings.
    EXPECT_TRUE(ExitSequence(*session, mw));
    EXPECT_EQ(cui.dialogs, dialogsBeforeNo);
    EXPECT_FALSE(FileExists(LastProject()));
    EXPECT_TRUE(FileExists(Path("Tundo.env")));

    // Yes with the save dialog answered: the project is stored.
    cui.threeWay = {MessageAnswer::Yes};
    cui.files = {Path("kept.tundo")};
    EXPECT_TRUE(ExitSequence(*session, mw));
    EXPECT_TRUE(FileExists(Path("kept.tundo")));
}

TEST_F(ExitTest, StoringIntoTheAutosaveFileItselfIsNotUndoneByItsDeletion) {
    Open(Write(kLastProjectFileName, Project(1)));
    session->Slot(slot::Autore) = Variant("Changed by hand");
    environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);
    cui.threeWay = {MessageAnswer::Yes};
    // Saving into the autosave path itself needs the overwrite confirmation, and the deletion that
    // follows at exit must not remove what was just stored.
    cui.files = {LastProject()};
    cui.answers = {true};  // overwrite
    ExitSequence(*session, mw);
    EXPECT_TRUE(FileExists(LastProject()));
}

TEST_F(ExitTest, SlashCWritesTheProjectBackEvenWhenTheUserDeclinedToSave) {
    const std::string file = Write("handed.tundo", Project(0));
    std::string original;
    ReadTextFile(file, original);
    Open(file);
    session->Slot(slot::Autore) = Variant("Someone else");
    environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);
    cui.threeWay = {MessageAnswer::No};
    session->commandLine.FileLineaComandi = file;
    // With the return option set, the exit writes the current project back into the command-line
    // file even after No, new author included.
    session->commandLine.OpzioneRestituisci = true;
    ExitSequence(*session, mw);
    std::string written;
    ReadTextFile(file, written);
    EXPECT_NE(written, original);
    EXPECT_NE(written.find("Someone else"), std::string::npos);

    // A command-line file that has gone is not written again.
    RemoveFile(file);
    // Once the file is gone, the exit does not create it again.
    ExitSequence(*session, mw);
    EXPECT_FALSE(FileExists(file));
}

// A command-line file the start could not open (damaged, of another
// version, not a file) is the user's: the project the user goes on with is
// written into it neither by an OK nor at the exit with "/c".
TEST_F(ExitTest, SlashCNeverWritesIntoACommandLineFileTheStartCouldNotOpen) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"newer.tundo", "a project of a newer version\r\nnot readable here\r\n"},
        {"empty.tundo", ""},
        {"binary caff\xC3\xA8.pgt", std::string("\x00\xFF\x01\x80garbage", 12)},
    };
    environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Path(c.name);
        ASSERT_TRUE(WriteFileAtomic(file, c.bytes));
        session->commandLine.FileLineaComandi = file;
        session->commandLine.OpzioneRestituisci = true;
        // Cleared before each case so a mark left by the previous case cannot carry over.
        session->CommandLineFileUnread = false;
        cui.shown.clear();
        // Runs the start as the program does, so the refusal to open the file comes from the real
        // choice path.
        RunFirstAction(*session, mw, ChooseFirstAction(session->commandLine, environment));
        EXPECT_FALSE(cui.shown.empty());  // the refusal was said

        // The user goes on with another project, confirms it and leaves.
        OpenModifiedProject();
        ConfirmProject(*session);
        cui.threeWay = {MessageAnswer::No};
        EXPECT_TRUE(ExitSequence(*session, mw));
        std::string after;
        ASSERT_TRUE(ReadFileBytes(file, after));
        // Compared with == and reported by size only, since the binary case holds bytes unfit for
        // printing.
        EXPECT_TRUE(after == c.bytes) << "the file now holds " << after.size() << " bytes";
    }
}

}  // namespace

namespace {

TEST_F(MainWindowCommandsTest, ALanguageSwitchSelectsTheBoxTypeAndArrangementAgainOnlyForAnOpenProject) {
    Open(Write("box.tundo", Project(2)));
    ASSERT_NE(session->P().Aperto, 0);
    // The re-captioning refilled the lists and cleared their selection.
    FillBoxTypeList(*session);
    // Plays the language switch: the box-type list refilled and the configuration selection
    // cleared.
    session->frmConfigurazione.cmbConfigurazione.SetListIndex(-1);
    ASSERT_EQ(session->frmProgetto.cmbFunzionamento.ListIndex(), -1);

    session->mdiMainForm.AvvioInCorso = true;
    // While the start is in progress, ReselectLists leaves the lists alone.
    ReselectLists(*session);
    EXPECT_EQ(session->frmProgetto.cmbFunzionamento.ListIndex(), -1);

    session->mdiMainForm.AvvioInCorso = false;
    ReselectLists(*session);
    // After the start, box type 2 and the stored configuration index are selected again.
    EXPECT_EQ(session->frmProgetto.cmbFunzionamento.ListIndex(), 2);
    EXPECT_EQ(session->frmConfigurazione.cmbConfigurazione.ListIndex(), session->SlotInteger(slot::Configurazione));

    // With the project marked closed, nothing is reselected.
    session->P().Aperto = 0;
    FillBoxTypeList(*session);
    ReselectLists(*session);
    EXPECT_EQ(session->frmProgetto.cmbFunzionamento.ListIndex(), -1);
}

TEST_F(MainWindowCommandsTest, TheKeysOfTheWorkingWindowsReachTheMainWindowsHandler) {
    std::vector<std::pair<int, int>> keys;
    // The form's hook forwards keys only once ShortcutHandler is set; before that the key is
    // dropped.
    session->mdiMainForm.GestioneShortcut(78, 2);  // no handler yet: nothing
    session->mdiMainForm.ShortcutHandler = [&keys](int k, int s) { keys.emplace_back(k, s); };
    session->mdiMainForm.GestioneShortcut(120, 0);
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{120, 0}}));

    // The plain handler runs the commands whether or not their items are
    // enabled: F7 opens the properties dialog with no project open.
    ASSERT_FALSE(session->mdiMainForm.mnuFileProprieta.Enabled);
    GestioneShortcut(*session, mw, 118, 0);
    EXPECT_EQ(host.log, std::vector<std::string>{"dialog " + std::to_string(static_cast<int>(ChildWindow::Properties))});
    // Mask 6 still contains 2, so Ctrl+Alt+P reaches Print.
    GestioneShortcut(*session, mw, 80, 6);
    EXPECT_EQ(host.log.back(), "dialog " + std::to_string(static_cast<int>(ChildWindow::Print)));
}

TEST_F(MainWindowCommandsTest, F2F5AndF6OpenTheWindowsTheProjectMenuShowsThemFor) {
    std::vector<ChildWindow> toggled;
    session->mdiMainForm.ToolWindowMenuHandler = [&toggled](ChildWindow w) { toggled.push_back(w); };
    const std::pair<int, ChildWindow> keys[] = {
        {113, ChildWindow::Room}, {116, ChildWindow::ActiveFilter}, {117, ChildWindow::PassiveFilter}};

    // No project: the items are disabled and the keys do nothing.
    for (const auto& [key, window] : keys) {
        // Each key checks its command's enabled state first, so with no project the window handler
        // is never called.
        EXPECT_FALSE(ShortcutEnabled(*session, ShortcutCommand(key, 0))) << key;
        GestioneShortcut(*session, mw, key, 0);
    }
    EXPECT_TRUE(toggled.empty());

    OpenModifiedProject();
    const MainWindow& m = session->mdiMainForm;
    EXPECT_TRUE(m.mnuProgettoAmbiente.Visible);
    EXPECT_TRUE(m.mnuProgettoAmbiente.Enabled) << "the room item is shown and usable with a project open";
    for (const auto& [key, window] : keys) {
        GestioneShortcut(*session, mw, key, 0);
        ASSERT_FALSE(toggled.empty()) << key;
        EXPECT_EQ(toggled.back(), window) << key;
    }
    // One toggle per key, so no key fired twice.
    EXPECT_EQ(toggled.size(), 3u);
}

TEST_F(MainWindowCommandsTest, AnOpenedProjectShowsItsOwnCoilWiring) {
    // The handlers are installed before the window loads, so opening projects updates the coil
    // options.
    InstallConfigurationWindowHandlers(*session);
    LoadConfigurationWindow(*session);
    const ConfigurationWindow& w = session->frmConfigurazione;
    struct Case {
        int arrangement, coils;
        bool series, parallel, enabled;
    } cases[] = {
        {2, 1, true, false, true},   // series
        {2, 0, false, true, true},   // parallel, opened after a series project
        {3, 1, true, false, true},   // series again
        {0, 0, false, true, false},  // one driver, one coil: the options off, not the last project's
        {1, 0, false, true, true},
    };
    // Gives each case its own file name and labels failures; it is already incremented when
    // printed, so labels count from 1.
    int n = 0;
    for (const Case& c : cases) {
        ProjectFileData data = Project(0);
        data.values[slot::Configurazione] = Variant(c.arrangement);
        // Bobine 1 selects series and 0 parallel, except that arrangement 0 disables both options.
        data.values[slot::Bobine] = Variant(c.coils);
        Open(Write("coils" + std::to_string(n++) + ".tundo", data));
        ASSERT_FALSE(ctx.ErroreCalcolo) << n;
        EXPECT_EQ(session->SlotInteger(slot::Bobine), c.coils) << n;
        EXPECT_EQ(w.cmbConfigurazione.ListIndex(), c.arrangement) << n;
        EXPECT_EQ(w.optSerie.Value(), c.series) << n;
        EXPECT_EQ(w.optParallelo.Value(), c.parallel) << n;
        EXPECT_EQ(w.optSerie.Enabled, c.enabled) << n;
    }
}

}  // namespace
