#pragma once
// Small services that the two band-pass models share.
#include <array>
#include <cstddef>

namespace zeph {

struct ProjectSession;

namespace bandpass {

// Switches the active filter out of the totals and closes its window
// without touching the alignment list: the flag is cleared first, both of
// the filter's check boxes are unticked and its OK image greyed, then the
// window is closed as usual. The band-pass models end with the filter off,
// but the alignment that was chosen stays chosen.
void SwitchOffActiveFilter(ProjectSession& s);

// The passband level of a box response: the level at the grid point inside
// centre +- 2 Hz (both bounds as single precision numbers) that lies
// highest; when no grid point lies that close, the level at the grid point
// nearest the centre (the lower of two as near). `levels` holds the box
// level of every grid point and `frequencies` their frequencies, which rise
// from point to point.
float PassbandLevel(const float* frequencies, const float* levels, std::size_t count, double centre);

}  // namespace bandpass
}  // namespace zeph
