#pragma once
// What the project open needs of the project windows until their own
// windows stand: the box-type list with its four types, the panel that a
// box-type choice builds (the rows' values, the alignment list, the absorbent
// lists and the empty/filled options the models read), showing the project
// windows, the graph titles with the flag boxes, and the handlers of the
// project windows' lists and boxes.
#include <array>
#include <functional>

namespace zeph {

struct ProjectSession;
struct Progetto;
class UiServices;

// Language strings of the box-type names: sealed, vented, symmetric
// band-pass, double-reflex band-pass.
inline constexpr std::array<int, 4> kBoxTypeNameStrings = {148, 149, 150, 151};
// The product name under which the program registry finds the vent program.
inline constexpr const char* kVentProgramName = "Horlex";
// Language strings of the graph titles, on the screen and in print.
inline constexpr int kResponseTitleString = 43;
inline constexpr int kImpedanceTitleString = 44;
// Language strings of the absorbent choices: none, some, full. The first
// and the last also caption the empty/filled options of the chambers.
inline constexpr int kNoAbsorbentString = 154;
inline constexpr int kWithAbsorbentString = 155;
inline constexpr int kFullAbsorbentString = 156;

// Installs the handlers of the project windows: the box-type and alignment
// lists and the filter windows the models' solutions open and close; fills
// the box-type list. Whoever builds a session runs it once, before the
// windows are used, and then InstallToolWindowHandlers (tool_windows.h),
// which connects the filter and room switches' boxes, in their own windows
// and in the graph window.
void InstallProjectWindowHandlers(ProjectSession& s);
// The graph window's active filter flag: switches the stored filter in or
// out. With no filter stored, ticking it takes the filter the open window
// shows (its proposal or values typed there), as the window's own tick does;
// a value refused leaves the flag and the filter off, and is told.
void ActiveFilterFlagClicked(ProjectSession& s);

// Empties the box-type list and fills it with the four type names; nothing
// is selected and no handler runs.
void FillBoxTypeList(ProjectSession& s);
// The box-type list's change handler: the entry becomes TipoSistema (slot 9)
// and that type's panel is built with AggiornamentoInCorso set. Nothing is
// computed.
void BoxTypeListChanged(ProjectSession& s);
// The alignment list's change handler: stores the entry in the box type's
// alignment slot and applies that alignment, then redraws. False when the
// alignment was refused or its box could not be computed (its message
// shown).
bool AlignmentListChanged(ProjectSession& s);
// The user's own change to a filter (switching it on or off, committing its
// values) commits a vented alignment that waits for its commit (edited
// field -1): the box keeps the values the alignment gave, computed from the
// field they came from, and a reopen computes them with the filters as the
// user set them instead of applying the alignment again, which sets the
// active filter of its own and closes the passive one.
void CommitWaitingAlignment(ProjectSession& s);
// Builds the panel of box type 0..3 (another type builds nothing): rows
// hidden and emptied, then the type's rows shown with their captions and
// values (two decimals), inputs bold with their step buttons, the vent
// buttons when the vent program is registered, the alignment list filled and set from the type's
// alignment slot, the absorbent lists and the empty/filled options set from
// their slots, and the focus on row 0. The vented panel gives Ql 5 when the
// record holds 0. The sealed and vented types have no absorbent choice: their
// panels empty both absorbent lists, so a choice made for a band-pass box
// does not change their volumes.
void ShowBoxTypePanel(ProjectSession& s, int type);
// Whether box type 0..3 holds no values of its own: none of its input rows
// holds a number but 0 (the leakage Q of 5 its panel gives aside) and it has no
// alignment chosen, as a type the user only chose in the type list. Such a
// box waits for its values, as a new project's box: a box-type choice or an
// open computes nothing for it and says nothing about it.
bool HoldsNoBoxValues(const ProjectSession& s, int type);
// After a language switch: the record's box type selected again in the
// refilled type list, the panel's headings and captions, and the alignment
// and absorbent lists refilled with their entries kept, all without a
// handler running. Values, marks, the focus and texts not yet confirmed stay
// exactly as they were.
void RefreshPanelCaptions(ProjectSession& s);

// Loads the project window when it is not loaded. A window loaded for a new
// project takes the drive-level preferences into the record; while a
// project is being opened (CaricamentoProgetto) the opened project keeps its
// own drive level, added resistance and mass.
void LoadProjectWindowState(ProjectSession& s);
// Shows the project, configuration and graph windows and arranges them
// (forced). Nothing is computed: an open solves its project once the
// windows stand, and a new project's box waits for its first value.
void MostraFinestreProgetto(ProjectSession& s);

// The active filter, the passive filter and the room as the record holds
// them. One switched on shows its window with the record's values, its box
// and the graph window's box ticked, and its curves computed. One switched
// off is closed with `closeWhenOff`; otherwise its boxes are unticked and
// its curve hidden as switching it off does, the alignment list left alone,
// and an open window shows the record's values.
void ShowStoredSwitches(ProjectSession& s, bool closeWhenOff);
// A restore (Esc, the undo image, a recalled memory): the record becomes the
// live project with the driver configured as it says and the filter and
// room switches, their windows and the graph window's boxes showing what it
// computes with; then its box is solved from it as a candidate
// (SolveCandidate), the graph histories are emptied, and the project window
// shows the restored box type's panel and drive level. A window of a switch
// that is off stays open. A box that showed no results (ShowsNoResults) is
// computed too; one the restored values cannot give then shows none,
// without a message. A box that showed results and cannot be computed for
// the restored record (another driver since) says why and shows none, its
// boxes showing the restored values.
void RestoreProjectAndSwitches(ProjectSession& s, const Progetto& record);
// Esc and the undo image: the undo copy restored as above. A box that
// showed no results when the copy was kept is computed silently as well,
// and shows none again for that reason where it cannot be computed.
void RestoreUndoCopy(ProjectSession& s);

// The graph titles and print titles with the project name, the main
// window's project-name label, and the flag boxes set from their slots.
void SettaTitoliGrafici(ProjectSession& s);
// Each flag box of the graph window mirrors its slot (82, 119, 169).
void SettaCheckBoxGrafici(ProjectSession& s);

}  // namespace zeph
