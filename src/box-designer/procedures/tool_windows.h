#pragma once
// The procedures of the box designer's three tool windows: the passive
// filter, the active filter and the room. Each window commits its values
// into the project record, recomputes only its own curves, refreshes the
// totals and takes the undo copy; its check box switches its effect into
// the totals. The open, close and switch services themselves live with the
// models (MostraFiltroAttivo, ChiudiFiltroAttivo, AbilitaFiltroAttivo,
// ApriFiltroPassivo, ChiudiFiltroPassivo, AbilitaFiltroPassivo,
// MostraAmbiente, ChiudiAmbiente, AbilitaAmbiente); the Project menu reaches
// them through the toggles below; this header brings their declarations.
#include <string>

#include "box-designer/models/active_filter.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/edit_transaction.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/procedures/room_switch.h"
#include "box-designer/procedures/tool_window_edit.h"
#include "box-designer/state/tool_window_entry.h"

namespace zeph {

struct ProjectSession;
struct TextBoxState;

// Installs the handlers of the tool windows' check boxes on a session, their
// only home: the on/off boxes (which bring the window to the front; the
// passive filter's also commits) and the graph window's filter and room
// boxes, where a switch thrown takes the undo copy; the active filter's
// invert box (which stores the inversion and commits), and the Project
// menu's toggles. Call once, after the session is built and
// InstallProjectWindowHandlers ran.
void InstallToolWindowHandlers(ProjectSession& s);

// ---- Project menu -------------------------------------------------------------

// Each item opens its window when it is closed and closes it (switching its
// effect off) when it is open. Opening the active filter from the menu
// proposes a filter that suits the box (ProposeActiveFilter,
// active_filter_switch.h).
void MenuProgettoFiltroPassivo(ProjectSession& s);
void MenuProgettoFiltroAttivo(ProjectSession& s);
void MenuProgettoAmbiente(ProjectSession& s);

// The captions of every loaded tool window, for the language switch.
void SetToolWindowCaptions(ProjectSession& s);

// ---- Commits -------------------------------------------------------------------

// The window's OK: its edit (CommitEdit), with what waits in every other
// window. Nothing happens while a project is being opened. The graph
// window's undo image is disabled first; the first value out of range is
// painted red, asked to take the focus, and nothing is stored. Otherwise the
// boxes turn white and show the values in force, the values are stored, the
// window's curves and the totals are computed and the undo copy is taken.
// True when the values were stored.
//   passive filter: 0 <= C < 10000 µF, 0 <= L < 200 mH;
//   active filter:  0 < Ft < 3000 Hz, 0.1 < Qt < 20;
//   room:           sizes above 0 m, positions from 0 cm.
bool CommitPassiveFilter(ProjectSession& s);
bool CommitActiveFilter(ProjectSession& s);
bool CommitRoom(ProjectSession& s);
bool ToolWindowCommit(ProjectSession& s, ToolWindow window);
// Esc in the active filter window: its typing is taken back (a value its
// Enter refused too), the boxes showing the filter in force or the proposal
// again, and the undo copy becomes the live project again, recomputed; the
// other windows keep what they hold waiting.
void RevertActiveFilter(ProjectSession& s);

// ---- Value entry ---------------------------------------------------------------

// The boxes themselves, their count and labels: ToolWindowEdit (tool_window_edit.h).

// The step rule on one box (ScorriValore, ScrollTextValue): the box's text
// after one step up (+1) or down (-1). False when nothing was written.
bool ScorriValore(ProjectSession& s, ToolWindow window, int box, int direction);

// A typed character in an editable box. Sets the OK image's look, commits on
// Enter (a refused Enter gives the rule's refusal: what the box marked
// takes) and, on Esc in the active filter window, takes back its typing and
// restores the undo copy; returns the rule, whose action tells the widget
// whether the box takes the character and whether to rewrite the clipboard
// first.
struct ToolKeyOutcome : ToolKeyRule {
    std::string refusal;  // Enter refused a value: what the box marked takes
};
ToolKeyOutcome ToolWindowKeyPress(ProjectSession& s, ToolWindow window, int box, char32_t key);
// The text of an editable box changed by the user, however (typing, a
// paste, a cut): what the box shows is not in force until it is taken, and
// the OK image shows it pending.
void ToolWindowTextEdited(ProjectSession& s, ToolWindow window);
// A key-down in an editable box: Up and Down step the box and commit as the
// window's rule says.
void ToolWindowKeyDown(ProjectSession& s, ToolWindow window, int box, int keyCode);
// The +1 or -1 image of a box: one step, then the commit.
void ToolWindowPlusMinus(ProjectSession& s, ToolWindow window, int box, int direction);
// One wheel notch (+1 away from the user, -1 towards) over box `box` (-1:
// over no box). The filter windows step the box under the pointer; the room
// window only its remembered box. The commit follows a step.
void ToolWindowWheel(ProjectSession& s, ToolWindow window, int box, int rotation);
// A box took the focus: the room window remembers it.
void ToolWindowBoxFocus(ProjectSession& s, ToolWindow window, int box);

// ---- Frame ----------------------------------------------------------------------

// A click on the window or its title strip. The filter windows come to the
// front except in the floating layout; the room window always does.
void BringToFront(ProjectSession& s, ToolWindow window);
// Whether the title strip drags the window: the filter windows only in the
// floating layout, the room window always.
bool ToolWindowCanDrag(const ProjectSession& s, ToolWindow window);
// The close image: switches the window's effect off and closes it.
void ToolWindowClose(ProjectSession& s, ToolWindow window);

}  // namespace zeph
