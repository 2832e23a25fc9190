#pragma once
// The box designer's main-window commands: the menu tree and its captions,
// the shortcut keys, New Project, Open and Save, the first action of the
// start-up and the exit sequence. Plain C++ over the project session; the Qt
// main window shows the menus and forwards its events here.
#include <functional>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/settings_file.h"
#include "box-designer/procedures/project_session.h"
#include "common/window_placement.h"
#include "data/project_files.h"
#include "box-designer/state/window_host.h"

namespace zeph {

struct ProjectSession;

// Language strings of the main window.
inline constexpr int kSaveNamedProjectString = 440;  // "%1" the project's name: save it?
// Said before that question at exit when another copy of the program has
// stored its project as the last project meanwhile.
inline constexpr int kLastProjectOfAnotherString = 320;
inline constexpr int kEnglishFlagString = 161;
inline constexpr int kItalianFlagString = 162;

// ---- Menu tree -----------------------------------------------------------------

enum class MenuCommand {
    None, NewProject, Open, Save, Share, Properties, LoadDriver, Print, Preferences, Exit,
    ActiveFilter, PassiveFilter, Room,
    VerticalLayout, FloatingLayout, ViewProject, ViewConfiguration, ViewActiveFilter, ViewPassiveFilter,
    ViewRoom, ViewGraphs, ViewImpedance,
    ClearCurves, CopyResponse, CopyImpedance, SaveResponse, SaveImpedance, PropertiesResponse,
    PropertiesImpedance,
    Help, About,
};

struct MenuEntry {
    const char* name;     // the item's name ("mnuFileNuovoProgetto"); "" for a separator
    int menu;             // top-level menu 0..4 (File, Project, View, Graph, Help)
    int submenu;          // -1, or the parent item's index in the table for a sub-menu item
    std::vector<int> strings;  // caption: these language strings joined by " "
    const char* suffix;   // appended to the caption ("..." or "")
    const char* shortcut; // the label shown ("Ctrl+N"), "" none
    MenuCommand command;
};

// The menu tree in menu order, separators included.
const std::vector<MenuEntry>& MenuTree();
// Language strings of the five top-level menus.
inline constexpr int kTopMenuStrings[5] = {1, 12, 9, 99, 144};
// The caption of an entry in the current language.
std::string MenuCaption(const MenuEntry& entry, const std::function<std::string(int)>& languageString);

// ---- Program state the commands need beyond the project session ---------------------

struct MainWindowContext {
    SettingsFile* settings = nullptr;     // written at start-up and exit
    std::string dataFolder;               // the program's data folder: "LastProject.tundo"
    std::string placementFile;            // the window-placement file ("" none)
    std::vector<PosizioneFinestra*> placements;  // main window, room window
    ProjectFolders folders;
    // The help page and the About window, which the Qt side provides.
    std::function<void()> showHelp;
    std::function<void()> showAbout;
};

// ---- Commands ------------------------------------------------------------------------

// New Project: the save question for a modified open project (Yes saves
// and ends here; Cancel, or a save that did not happen, ends here too), the
// record reset and the properties dialog, shown over the project still on
// screen (windows left without a project close first). Cancel there puts that
// project back as it was, unsaved changes included (the last project is
// loaded only when no project was on screen). Otherwise every child window
// is closed, the project windows are shown, the project counts as changed
// and the driver is asked for; a driver that loads opens the project. As
// Open, it takes a pending value first, empties the memories and hands a
// "/c" project back before it starts the new one.
void NewProjectCommand(ProjectSession& s, const MainWindowContext& mw);
// The title's "*": an open project that a save would now write otherwise
// than it was last opened or saved (Modificato), a value typed in the
// project window and not yet taken counted as a change, since the commands
// take it before they ask to save.
bool ShowsUnsavedChanges(const ProjectSession& s);
// The question before a command drops a modified open project: "save the
// project <name>?" with Yes, No and Cancel. True when the command may go on:
// nothing to lose, No, or Yes and the project was saved. Cancel, or a save
// that was cancelled or failed, gives false and changes nothing. `why`,
// when given, comes before the question.
bool AskToSaveChanges(ProjectSession& s, const MainWindowContext& mw, const std::string& why = {});
// Open: the save question for a modified project (Cancel, or a save that
// did not happen, ends here with ErroreCalcolo set), then the open dialog; a
// project that opens counts as unchanged. A value typed and not yet taken
// is taken first (a refused one ends the command, its message shown); the
// opened project keeps no memory of the one before, and a "/c" project is
// handed back into its file before another takes its place.
void OpenProjectCommand(ProjectSession& s, const MainWindowContext& mw);
// Save: the save dialog on the project's file, or on the project's name with
// ".tundo" when the project is new or came from "LastProject.tundo". Values
// typed in any window and not yet taken are taken first (CommitEdit); a
// refused one ends the command, its message shown. Returns the file written
// ("" when cancelled, refused or failed).
std::string SaveProjectCommand(ProjectSession& s, const MainWindowContext& mw);
// Load driver: what waits in any window is taken first (CommitEdit; a value
// refused stops the command with ErroreCalcolo set), then the driver open
// dialog on the project's driver file.
void CaricaAltoparlante(ProjectSession& s);

// Closes every child window, the most recently loaded first.
void CloseChildWindows(ProjectSession& s);

// Runs a menu command (Exit and the View focus commands are the Qt side's).
// Print takes the values typed and not yet taken first (CommitEdit); a
// refused one shows its message and opens no print dialog.
void EseguiComando(ProjectSession& s, const MainWindowContext& mw, MenuCommand command);

// The shortcut keys: Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+P (Shift and Alt not
// looked at), F1, F7 and F9, and the Project menu's F2 (room window), F5
// (active filter) and F6 (passive filter); every other key does nothing.
MenuCommand ShortcutCommand(int keyCode, int shift);
// False for the Project menu's window commands while their menu items are
// disabled (no project open): F2, F5 and F6 then do nothing, as their
// items do. The other keys act whether or not their items are enabled.
bool ShortcutEnabled(const ProjectSession& s, MenuCommand command);
void GestioneShortcut(ProjectSession& s, const MainWindowContext& mw, int keyCode, int shift);

// After a language switch has refilled the lists: the project's box type and
// driver arrangement selected again, while a calculated project is open and
// the start-up is over.
void ReselectLists(ProjectSession& s);

// ---- Start-up and exit ---------------------------------------------------------------

enum class FirstAction { OpenCommandLineFile, NewProject, LastProject, OpenDialog, Nothing };

// The command-line file when it exists as a file; else settings 2, 1 and 0,
// the first that is on.
FirstAction ChooseFirstAction(const CommandLine& commandLine, const SettingsArray& environment);
void RunFirstAction(ProjectSession& s, const MainWindowContext& mw, FirstAction action);

// The project record's new-project defaults and the project menus disabled.
void PrepareNewSession(ProjectSession& s);

// The answer to the exit question.
struct ExitDecision {
    bool proceed = true;  // false: the exit is called off, nothing changes
    std::string stored;   // the file the project was just saved into ("" none)
    bool asked = false;   // the save question was asked
};

// The exit question, asked while every window is still open. A value typed
// in any window and not yet taken is taken first, as Enter takes it
// (CommitEdit); a refused one calls the exit off, its message shown. Then, when the open
// project is modified, and either the last project is not kept or the
// project has no file of its own yet, "save the project <name>?" with Yes,
// No and Cancel. Yes saves through the save dialog; No exits without
// saving. Cancel, or a Yes whose save is cancelled, refused or fails, calls
// the exit off: the project, its windows and the last-project file stay. A
// modified project with a file of its own that is kept as the last project
// is not asked about: it comes back at the next start marked as changed.
ExitDecision ConfirmExit(ProjectSession& s, const MainWindowContext& mw);

// The project stored at exit, while every window is still open and shows
// it: the last project stored (after its question when settings item 19
// asks), or the last-project file deleted (unless the project was just saved
// into it); "/c" writes the project back into the command-line file, when
// the project is still the one that file gave (New Project or another file
// opened replaced it: then the new one keeps its own name). From
// here on, the windows that close change nothing in the project
// (UscitaInCorso). The last project that another copy of the program stored
// since this one started is neither replaced nor removed. A changed project
// left unasked because the last project keeps it is asked about after all
// when the last project cannot be stored, the user chose not to keep it
// (No to the question of settings item 19) or it is another copy's;
// false when that question calls the exit off (nothing else is stored, and
// the windows change the project again).
bool StoreAtExit(ProjectSession& s, const MainWindowContext& mw, const ExitDecision& decision);
// The rest of the exit once the child windows have closed and the main
// window's placement is in mw.placements[0]: the placement and settings
// files written.
void ExitSequence(ProjectSession& s, const MainWindowContext& mw, const ExitDecision& decision);
// The question, the store and then the sequence; false when the exit was
// called off.
bool ExitSequence(ProjectSession& s, const MainWindowContext& mw);

}  // namespace zeph
