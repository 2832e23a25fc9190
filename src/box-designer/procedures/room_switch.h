#pragma once
// The room switch: opens and closes the room window and switches the room's
// gain (response curve 5) into and out of the totals through slot 169.
namespace zeph {

struct ProjectSession;

// Shows the room window (loading it first), ticks its Project menu item and
// arranges the windows.
void MostraAmbiente(ProjectSession& s);
// Switches the room off, unloads its window, unticks the menu item, hides
// and disables the room curve and arranges the windows.
void ChiudiAmbiente(ProjectSession& s);
// Switches the room into or out of the totals. The two flags name the check
// box whose click made the change; that box is not set again. Nothing
// happens when slot 169 already holds `on`. A room the room window would
// refuse (a size not above 0, a position below 0) is not switched on: both
// boxes stay clear, the window opens with that value marked and the focus
// in it, and a message says what the room needs.
void AbilitaAmbiente(ProjectSession& s, bool on, bool fromRoomWindow, bool fromGraphWindow);

}  // namespace zeph
