#pragma once
// Small services that the two band-pass models share.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "box-designer/state/project_value_boxes.h"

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
// values it had, and so with their marks: Refused() puts them back, keeps
// the marks the refusal set on the boxes it named, and marks the box the
// user committed when it named none.
class MarksBeforeSolve {
public:
    explicit MarksBeforeSolve(const ProjectValueBoxes& w);
    // `findings`: boxes whose marks the solve sets for what it finds, not
    // for a refusal.
    void Refused(ProjectValueBoxes& w, std::initializer_list<int> findings) const;

private:
    std::array<BoxColours, ProjectValueBoxes::kFieldCount> colours_{};
};

}  // namespace bandpass
}  // namespace zeph
