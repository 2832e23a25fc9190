#pragma once
// The active filter: a second-order high-pass ahead of the driver, with
// corner Ft (slot 80) and quality Qt (slot 81), optionally inverted (slot 83)
// to equalise the box's own roll-off. Its level and phase are response
// curves 7 and 8; slot 82 switches it into the totals.
namespace zeph {

struct ProjectSession;

// Shows the filter window, ticks its menu item and arranges the windows.
void MostraFiltroAttivo(ProjectSession& s);
// Switches the filter off, closes its window, unticks the menu item, hides
// its curve and arranges the windows.
void ChiudiFiltroAttivo(ProjectSession& s);
// ChiudiFiltroAttivo for an alignment that has no filter: the alignment list
// keeps the entry just chosen, which the switch-off would reset to "---".
void CloseActiveFilterKeepingAlignment(ProjectSession& s);
// The assisting high-pass an alignment comes with: with a filter, Ft and Qt
// are set, shown and switched on; without, they are 0 and the filter is
// switched off, the alignment list keeping the entry just chosen. Either way
// the filter is not inverted.
void SetAlignmentFilter(ProjectSession& s, bool withFilter, float ft, float qt);
// Switches the filter into or out of the totals. The two flags name the
// check box that made the change. Nothing happens when the state is already
// `enabled`. Switching off resets the alignment list to "---".
void AbilitaFiltroAttivo(ProjectSession& s, bool enabled, bool fromWindowBox, bool fromGraphBox);
// Whether the project holds a filter: a corner and a Q above 0, committed
// in its window, set by an alignment or opened with the project.
bool ActiveFilterStored(const ProjectSession& s);
// The box's results that the filter enters (the sealed box's largest
// excursion) follow a filter switched or changed, as a recompute would give.
void ActiveFilterChangedInBox(ProjectSession& s);
// Curves 7 and 8 from Ft, Qt and the inversion; inverted, both the level and
// the phase are negated. A corner or Q of 0 or less gives a flat filter.
// The level curve is shown afterwards.
void CalcolaFiltroAttivo(ProjectSession& s);
// The filter's level (dB) and phase (degrees) at one frequency.
void ActiveFilterResponseAt(float ft, float qt, bool inverted, float f, float& level, float& phase);
// Shows or hides curve 7 and puts its 0 dB line on the driver's level.
void MostraCurvaFiltroAttivo(ProjectSession& s, bool show);

}  // namespace zeph
