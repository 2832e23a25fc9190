#pragma once
// Small services that the two band-pass models share.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "box-designer/models/box_fields.h"

namespace zeph {

struct ModelSession;

namespace bandpass {

// Switches the active filter out of the totals and closes its window
// without touching the alignment list: the flag is cleared first, both of
// the filter's check boxes are unticked and its OK image greyed, then the
// window is closed as usual. The band-pass models end with the filter off,
// but the alignment that was chosen stays chosen.
void SwitchOffActiveFilter(ModelSession& s);

// The passband level of a box response: the level at the grid point inside
// centre +- 2 Hz (both bounds as single precision numbers) that lies
// highest; when no grid point lies that close, the level at the grid point
// nearest the centre (the lower of two as near). `levels` holds the box
// level of every grid point and `frequencies` their frequencies, which rise
// from point to point.
float PassbandLevel(const float* frequencies, const float* levels, std::size_t count, double centre);

// The value boxes' marks as a solve found them. A solve clears the marks of
// the values it reads and marks what it finds on the way (a port below the
// smallest diameter). A solve the model refuses leaves the project with the
// values it had, and so with their marks: Refused() puts them back and marks
// the boxes the refusal named (RefuseBox), or the box the user committed
// when it named none.
class ProjectMarks {
public:
    // Starts a solve: no box is named yet.
    explicit ProjectMarks(ModelSession& s);
    void Refused(ModelSession& s) const;

private:
    BoxFields::Looks looks_;
};

// Marks a box whose value the solve refuses, naming it for ProjectMarks.
void RefuseBox(ModelSession& s, int field);

}  // namespace bandpass
}  // namespace zeph
