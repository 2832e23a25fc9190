#include "box-designer/models/band_pass_common.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/control_state.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/model_session.h"

namespace zeph::bandpass {

void SwitchOffActiveFilter(ModelSession& s) {
    s.Slot(slot::FiltroAttivoAbilitato) = Variant(false);
    CloseActiveFilter(s, true);
}

ProjectMarks::ProjectMarks(ModelSession& s) : looks_(s.Fields().KeepLooks()) { s.refusedBoxes = {}; }

void ProjectMarks::Refused(ModelSession& s) const {
    BoxFields& w = s.Fields();
    w.PutBackLooks(looks_);
    bool named = false;
    for (int i = 0; i < BoxFields::kFieldCount; ++i) {
        if (!s.refusedBoxes[static_cast<std::size_t>(i)]) continue;
        w.EvidenziaCampo(i, true);
        named = true;
    }
    const int edited = w.EditedByUser();
    if (!named && edited >= 0 && edited < BoxFields::kFieldCount) w.EvidenziaCampo(edited, true);
}

void RefuseBox(ModelSession& s, int field) {
    s.Fields().EvidenziaCampo(field, true);
    if (field >= 0 && field < BoxFields::kFieldCount) s.refusedBoxes[static_cast<std::size_t>(field)] = true;
}

namespace {

// The definition itself, one point after another.
float PassbandLevelByScan(const float* frequencies, const float* levels, std::size_t count, double centre) {
    const float low = static_cast<float>(centre - 2);
    const float high = static_cast<float>(centre + 2);
    std::size_t nearest = 0;
    double nearestDistance = HUGE_VAL;
    bool inside = false;
    float level = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float f = frequencies[i];
        if (f >= low && f <= high) {
            inside = true;
            level = levels[i];
        }
        const double distance = std::fabs(static_cast<double>(f) - centre);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = i;
        }
    }
    return inside ? level : levels[nearest];
}

}  // namespace

float PassbandLevel(const float* frequencies, const float* levels, std::size_t count, double centre) {
    // A centre that is not a finite number is left to the scan, which has
    // no nearest point for it but the first.
    if (count == 0 || !std::isfinite(centre)) return PassbandLevelByScan(frequencies, levels, count, centre);
    const float* end = frequencies + count;
    // The frequencies rise from point to point: the highest point inside
    // the window is the last one not above its upper bound.
    const float low = static_cast<float>(centre - 2);
    const float high = static_cast<float>(centre + 2);
    const float* last = std::upper_bound(frequencies, end, high);
    if (last != frequencies && *(last - 1) >= low) return levels[last - 1 - frequencies];
    // The nearest point is the first at or above the centre or the one
    // before it; of two as near, the lower.
    const float* above =
        std::lower_bound(frequencies, end, centre, [](float f, double c) { return static_cast<double>(f) < c; });
    auto distance = [&](std::size_t k) { return std::fabs(static_cast<double>(frequencies[k]) - centre); };
    std::size_t nearest = 0;
    if (above == end) {
        nearest = count - 1;
    } else if (above != frequencies) {
        const auto k = static_cast<std::size_t>(above - frequencies);
        nearest = distance(k - 1) <= distance(k) ? k - 1 : k;
    }
    // Far from the grid the distances round to one value: the first point
    // at the least distance, as the walk from the first point finds it.
    while (nearest > 0 && distance(nearest - 1) == distance(nearest)) --nearest;
    return levels[nearest];
}

}  // namespace zeph::bandpass
