#include "box-designer/models/band_pass_common.h"

#include <cmath>

#include "box-designer/models/active_filter.h"
#include "box-designer/models/project_session.h"

namespace zeph::bandpass {

void SwitchOffActiveFilter(ProjectSession& s) {
    s.Slot(slot::FiltroAttivoAbilitato) = Variant(false);
    // The flag is already clear, so the boxes' own handlers find nothing to do.
    s.frmFiltroAttivo.chkEnabled.SetTicked(false);
    s.frmGrafici.chkFlagFiltroAttivo.SetTicked(false);
    s.frmFiltroAttivo.imgOk.Picture = s.frmFiltroAttivo.imgOkGreyed.Picture;
    ChiudiFiltroAttivo(s);
}

float PassbandLevel(const float* frequencies, const float* levels, std::size_t count, double centre) {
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

}  // namespace zeph::bandpass
