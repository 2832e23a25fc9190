#pragma once
// The active filter's switch: opens and closes its window and switches the
// filter into and out of the totals through slot 82, totalling again.
namespace zeph {

struct ProjectSession;

// Shows the filter window, ticks its menu item and arranges the windows.
void MostraFiltroAttivo(ProjectSession& s);
// Switches the filter off, closes its window, unticks the menu item, hides
// its curve and arranges the windows.
void ChiudiFiltroAttivo(ProjectSession& s);
// The window and its boxes follow a filter a solve switched in with its
// values (an alignment's assisting filter): shown, its values written as
// stored, its switches ticked.
void ShowActiveFilterSwitchedIn(ProjectSession& s);
// The window and its boxes follow a filter switched off: its switches
// cleared, the window closed, its menu item unticked.
void CloseActiveFilterWindow(ProjectSession& s);
// A band-pass box has no active filter (its model switches the filter off
// at every solve): the user's switch-on is refused with a word, true then.
bool ActiveFilterRefusedForBox(ProjectSession& s);
// Switches the filter into or out of the totals. The two flags name the
// check box that made the change. Nothing happens when the state is already
// `enabled`. Switching off resets the alignment list to "---".
void AbilitaFiltroAttivo(ProjectSession& s, bool enabled, bool fromWindowBox, bool fromGraphBox);

// The open window's proposal, when the project holds no filter: by box
// type, sealed, the graphed column's resonance and Q with the invert box
// ticked; vented or band-pass, the box's -3 dB frequency and Q 0.71 with the
// invert box clear; no type, nothing. The proposal, its inversion with it,
// is stored nothing: it waits, marked pending, until the user takes it (the
// Update image, Enter, the invert box or the window's own tick).
void ProposeActiveFilter(ProjectSession& s);

}  // namespace zeph
