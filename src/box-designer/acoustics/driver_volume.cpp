/*
 * Fills in the drivers' magnet volume from the magnet's diameter and depth when the driver data
 * give none, scaled by the number of drivers the arrangement places in the chamber.
 */
#include "box-designer/acoustics/driver_volume.h"

#include "common/model_constants.h"
#include "common/numbers.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"

namespace zeph {

namespace {
using constants::kPi;
constexpr int kSideBySide = 1;
}  // namespace

int DriversInChamber(int configurazione) { return configurazione == kSideBySide ? 2 : 1; }

bool EnsureDriverVolume(clsLoudspeaker& configured, int configurazione) {
    if (configured.ParameterSingle(parameter::MagnetVolume) > 0) return true;
    const double dm = ParseNumber(configured.Parameter(parameter::Dm).toText());
    const double am = ParseNumber(configured.Parameter(parameter::Am).toText());
    float volume = 0;
    const Checked one = Checked(kPi) * (dm / 2.0) * (dm / 2.0) * am / 1000000.0;
    // For example, Dm 100 and Am 20 give pi 2500 20 / 10^6, about 0.157, which doubles to about
    // 0.314 side by side. A failed store returns before SetParameter, so the parameter keeps its
    // old value.
    if (!(one * static_cast<double>(DriversInChamber(configurazione))).StoreTo(volume)) return false;
    configured.SetParameter(parameter::MagnetVolume, Variant(volume));
    return true;
}

}  // namespace zeph
