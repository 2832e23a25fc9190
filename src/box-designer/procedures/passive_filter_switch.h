#pragma once
// The passive filter's switch: opens and closes its window and switches the
// filter into and out of the totals through slot 119, totalling again.
namespace zeph {

struct ProjectSession;

// Shows the filter window, ticks its menu item and arranges the windows.
void ApriFiltroPassivo(ProjectSession& s);
// Switches the filter off, closes its window, unticks the menu item and
// arranges the windows. A value typed into the window and not committed is
// dropped, not stored.
void ChiudiFiltroPassivo(ProjectSession& s);
// The window and its boxes follow a filter switched off: they show what the
// project holds, the switches cleared, the window closed, its menu item
// unticked.
void ClosePassiveFilterWindow(ProjectSession& s);
// Switches the filter into or out of the totals; nothing happens when the
// state is already `on`.
void AbilitaFiltroPassivo(ProjectSession& s, bool on, bool fromWindowBox, bool fromGraphBox);

}  // namespace zeph
