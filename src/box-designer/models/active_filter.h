#pragma once
// The active filter: a second-order high-pass ahead of the driver, with
// corner Ft (slot 80) and quality Qt (slot 81), optionally inverted (slot 83)
// to equalise the box's own roll-off. Its level and phase are response
// curves 7 and 8; slot 82 switches it into the totals.
namespace zeph {

struct ModelSession;

// Whether the project holds a filter: a corner and a Q above 0, committed
// in its window, set by an alignment or opened with the project.
bool ActiveFilterStored(const ModelSession& s);
// Whether the alignment stored for box type `type` is in force as far as
// the filter goes. A sealed or vented row that comes with an assisting
// filter is only while that filter is switched in as the row set it: not
// inverted, with the row's Q (another alignment's filter, or one typed
// since, is not the row's). Rows without a filter, and the rows of the
// other box types, are.
bool AlignmentFilterInForce(const ModelSession& s, int type);
// The box's results that the filter enters (the sealed box's largest
// excursion) follow a filter switched or changed, as a recompute would give.
void ActiveFilterChangedInBox(ModelSession& s);
// Curves 7 and 8 from Ft, Qt and the inversion; inverted, both the level and
// the phase are negated. A corner or Q of 0 or less gives a flat filter.
// The level curve is shown afterwards.
void CalcolaFiltroAttivo(ModelSession& s);
// The filter's level (dB) and phase (degrees) at one frequency.
void ActiveFilterResponseAt(float ft, float qt, bool inverted, float f, float& level, float& phase);
// Shows or hides curve 7 and puts its 0 dB line on the driver's level.
void MostraCurvaFiltroAttivo(ModelSession& s, bool show);
// The filter's curve, the box's results it enters and the totals follow
// its switch (slot 82), just stored as `on`.
void FollowActiveFilterSwitch(ModelSession& s, bool on);
// Switches the filter out of the totals (when it is in; without
// `keepAlignment` the alignment list then goes to "---") and hides its
// curve; its window is closed at the commit.
void CloseActiveFilter(ModelSession& s, bool keepAlignment);
// The assisting high-pass an alignment comes with: with a filter, Ft and Qt
// are set and switched in, the window showing them at the commit; without,
// they are 0 and the filter is switched out, the alignment list keeping
// the entry just chosen. Either way the filter is not inverted.
void SetAlignmentFilter(ModelSession& s, bool withFilter, float ft, float qt);

}  // namespace zeph
