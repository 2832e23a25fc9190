#pragma once
// The procedures of the project window: loading and captions, the box-type,
// alignment, absorbent and empty/filled choices, the focus of the value
// boxes, the OK (commit: recompute, then the undo copy), the +/- buttons,
// the keys of the value and drive-level boxes, the mouse wheel, Esc (undo),
// and the hand-off to the vent program. The widget forwards its events here.
#include <string>

#include "box-designer/procedures/edit_transaction.h"
#include "box-designer/state/project_window.h"

namespace zeph {

struct ProjectSession;

// The file names of the vent-program hand-off, inside a private folder.
inline constexpr const char* kVentProjectFileName = "TempProject.tundo";
inline constexpr const char* kVentAnswerFileName = "TempVentName.tmp";

// Installs the handlers of the window's lists, options and value boxes over
// the session's own; running it again changes nothing. The main window runs
// it once after building the session, the widget again when it is created.
void InstallProjectWindowProcedures(ProjectSession& s);

// Load: the window state is loaded when it is not (drive level from the
// preferences unless a project is being opened), with the commit held off,
// and the captions are set. Unload: the window is no longer loaded.
void LoadProjectWindow(ProjectSession& s);
void UnloadProjectWindow(ProjectSession& s);
// Every caption, tooltip and the box-type list from the current language.
void SetProjectWindowCaptions(ProjectSession& s);

// ---- Lists and options -------------------------------------------------

// The box type's picture and panel; nothing is computed.
void BoxTypeChanged(ProjectSession& s);
// The user picks a box type in the list: what waits in any window is taken
// first (CommitEdit; a value refused keeps the type shown), then its panel,
// and, in an open project, the results of the type's own stored values
// computed without a message, or no results at all when they cannot be
// computed.
void ChooseBoxType(ProjectSession& s, int type);
// The user picks an alignment in the list: what waits in any window is
// taken first (a value refused keeps the alignment the list had), then the
// list's change handler applies it (AlignmentChanged), and the alignment
// applied takes the undo copy.
void ChooseAlignment(ProjectSession& s, int entry);
// The chosen alignment is stored and applied, the focus frame moves onto
// the list and the graphs are redrawn; no undo copy is taken (the list
// changed by a model's solution is no choice of the user's). True when an
// alignment entry (or "---") of the box type was applied, false when it was
// refused or nothing ran.
bool AlignmentChanged(ProjectSession& s);
// The user picks entry `entry` of absorbent list 1 or 2: what waits in any
// window is taken first (a value refused keeps the entry the list had),
// then the list's change handler applies it (AbsorbentChanged).
void ChooseAbsorbent(ProjectSession& s, int list, int entry);
// An absorbent choice (list 1 or 2): the symmetric type keeps both lists and
// slots on the chosen entry, the double reflex stores each list in its own
// slot; then the alignment is applied again when one is chosen (taking the
// undo copy), otherwise the window commits.
void AbsorbentChanged(ProjectSession& s, int list);
// The sealed box's empty (false) or filled (true) option is chosen: what
// waits in any window is taken first, and a value refused keeps the option
// chosen before.
void ChooseEmptyFull(ProjectSession& s, bool filled);

// ---- Focus, commit and stepping ----------------------------------------------

// A value box took the focus: colours reset, the frame around an input box
// (not while an alignment is applied), the box remembered. The project is
// not changed: the edited row is stored by typing, Enter, the arrows, the
// wheel and the step buttons.
void ValueBoxGotFocus(ProjectSession& s, int field);
// StoreEditedField and KeepComputedFromField: edit_transaction.h.

// The OK image: the edit of the project window (CommitEdit), its box solved
// again from the panel with what waits in every window, then the undo copy;
// with "/c" the command-line project file is written again. Nothing while a
// window loads or a panel is rebuilt. False when refused.
bool ConfirmProject(ProjectSession& s);
// A click on the OK image: ConfirmProject, which leaves a project that was
// unchanged so when the values stay as they were.
void ProjectOkClick(ProjectSession& s);
// A +1 or -1 button of row `row`: step, make it the edited row, commit.
void PlusMinusClick(ProjectSession& s, int row, int direction);
// Esc: back to the undo copy, recomputed; the panel follows the restored
// box type. What the other windows hold waiting stays in their boxes.
void RevertChanges(ProjectSession& s);
// A wheel notch (rotation +1 away from the user, -1 towards) with the
// pointer over value box `fieldUnderPointer` (-1: over none). Acts only on
// the remembered box, and commits.
void WheelScroll(ProjectSession& s, int rotation, int fieldUnderPointer);

// ---- Keys ----------------------------------------------------------------------

// What the widget does with a typed character after the procedure ran.
struct KeyOutcome {
    bool pass = false;              // the box takes the key as a text box does
    bool rewriteClipboard = false;  // first the clipboard becomes RewritePastedNumber of its text
    std::string refusal;            // a refused value: the message naming the range the box takes
};

// A character typed into value box `field` (input box when bold).
KeyOutcome ValueBoxKeyPress(ProjectSession& s, int field, char32_t key);
// A key pressed in value box `field`: the arrows step and recompute (no undo
// copy); Insert, Delete and Backspace pass in an input box only. True when
// the key goes on to the box.
bool ValueBoxKeyDown(ProjectSession& s, int field, int keyCode);
// The same for the drive-level boxes.
KeyOutcome DriveBoxKeyPress(ProjectSession& s, ProjectWindow::DriveBox box, char32_t key);
bool DriveBoxKeyDown(ProjectWindow::DriveBox box, int keyCode);
// Enter in the power box: 0 to 1000 W is stored with its voltage and
// committed (CommitEdit), also while the box shows no results yet; another
// value is painted red and takes the focus (false).
bool PowerBoxEnter(ProjectSession& s);
// Enter in the lower-limit box: 20 Hz or more is stored and committed;
// another value is painted red (false).
bool LowerLimitBoxEnter(ProjectSession& s);

// ---- Vent program --------------------------------------------------------------

// Vent button 5 or 15: the project is stored in a private folder, the vent
// program runs on it and the window waits; an answer file left beside the
// project has its path stored in slot 144 (button 5) or 145 (button 15).
// Nothing is computed.
void RunVentProgram(ProjectSession& s, int button);

}  // namespace zeph
