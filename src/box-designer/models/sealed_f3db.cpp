#include "box-designer/models/sealed_f3db.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "common/frequency_grid.h"
#include "data/batch_math.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/model_session.h"

namespace zeph {

namespace {
// The power ratio of the second-order high-pass at x^2 = (f/fc)^2, of
// squared total Q q2: its level is 10 log10 of it.
inline double PowerRatio(double x2, double q2) { return x2 * x2 / ((x2 - 1.0) * (x2 - 1.0) + x2 / q2); }

// PowerRatio at each of n frequencies, for resonance fc and total Q qtc.
ZEPH_COLUMN_KERNEL void HighPassPowerRatios(const float* __restrict f, std::size_t n, double fc, double qtc,
                                            double* __restrict ratios) {
    const double q2 = qtc * qtc;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = static_cast<double>(f[k]) / fc;
        ratios[k] = PowerRatio(x * x, q2);
    }
}

// Whether the level of each of n points, from the natural logarithm of its
// power ratio and the added gains, is above -3 dB: 1 surely, -1 surely not,
// 0 too near to tell (or not a number) without the scalar logarithm. The
// batched logarithm is within a few units in the last place of the scalar
// one, so a level this far from the threshold answers as the scalar one.
ZEPH_COLUMN_KERNEL void SidesOfThreshold(const double* __restrict logs, const float* __restrict gain,
                                         const float* __restrict room, std::size_t n, signed char* __restrict side) {
    constexpr double kDecibelsPerNeper = 4.3429448190325183;  // 10 / ln 10
    constexpr double kMargin = 1e-9;
    for (std::size_t k = 0; k < n; ++k) {
        const double level = kDecibelsPerNeper * logs[k] + (static_cast<double>(gain[k]) + room[k]);
        side[k] = static_cast<signed char>((level > -3.0 + kMargin ? 1 : 0) - (level < -3.0 - kMargin ? 1 : 0));
    }
}

// Whether no point of a block of the grid can be above -3 dB: the power
// ratio rises up to the block's last point f (x^2 (2 - 1/Q^2) < 2 there, and
// so at every lower point), its level is below 10 log10 2 dB times its
// binary exponent plus one, and no point adds more than the block's largest
// gain. A bound too near the threshold, or of a ratio that is not a normal
// number, leaves the block to be looked at point by point.
bool BlockSurelyBelow(double f, double fc, double qtc, const float* gain, const float* room, std::size_t count) {
    constexpr double kDecibelsPerBinade = 3.0102999566398120;  // 10 log10 2
    constexpr double kMargin = 1e-6;
    const double x = f / fc;
    const double x2 = x * x, q2 = qtc * qtc;
    if (!(x2 * (2.0 - 1.0 / q2) < 2.0 * (1.0 - kMargin))) return false;
    const double ratio = PowerRatio(x2, q2);
    if (!(ratio >= std::numeric_limits<double>::min() && ratio <= std::numeric_limits<double>::max())) return false;
    double added = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < count; ++k) added = std::max(added, static_cast<double>(gain[k]) + room[k]);
    return kDecibelsPerBinade * (std::ilogb(ratio) + 1) + added < -3.0 - kMargin;
}

// The first point of the grid at which a column's level, with the active
// filter's gain and the room's gain (each 0 where it is not switched in),
// rises above -3 dB, as the response analysis finds the point of the other
// box types on the response they draw. 0 when the response stays below it.
// The filter's and the room's curves are on the grid already. The grid is
// gone through a block at a time: a block surely below is passed over, the
// others get their levels formed together, and the scalar logarithm is
// taken only at a point too near the threshold to tell.
double ResponseColumnF3dB(const BodeGraph& r, double fc, double qtc, const float* gain, const float* room) {
    constexpr std::size_t kBlock = 16;
    const float* frequencies = r.FrequencyTable().data();
    const auto n = static_cast<std::size_t>(r.Points() + 1);
    std::array<double, kBlock> ratios, logs;
    std::array<signed char, kBlock> sides;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t count = std::min(kBlock, n - start);
        if (BlockSurelyBelow(frequencies[start + count - 1], fc, qtc, gain + start, room + start, count)) continue;
        HighPassPowerRatios(frequencies + start, count, fc, qtc, ratios.data());
        LogBatch(ratios.data(), logs.data(), count);
        SidesOfThreshold(logs.data(), gain + start, room + start, count, sides.data());
        for (std::size_t i = 0; i < count; ++i) {
            if (sides[i] < 0) continue;
            const std::size_t k = start + i;
            if (sides[i] > 0) return frequencies[k];
            const double level = 10.0 * std::log10(ratios[i]) + gain[k] + room[k];
            if (level > -3.0) return frequencies[k];
        }
    }
    return 0.0;
}
}  // namespace

void FindSealedF3dB(ModelSession& s) {
    BodeGraph& r = s.Response();
    static const std::array<float, kGridPoints> kNoGain{};
    const bool filterOn = s.SlotBool(slot::FiltroAttivoAbilitato) && ActiveFilterStored(s);
    const bool passiveOn = s.SlotBool(slot::FiltroPassivoAbilitato);
    const bool roomOn = s.SlotBool(slot::AmbienteAbilitato);
    if (!filterOn && !passiveOn && !roomOn) return;
    const float* filterGain = filterOn ? r.Curve(response_curve::ActiveFilterGain).Values.data() : kNoGain.data();
    // The passive filter's transfer is added in front of the active
    // filter's gain, as the totals add it.
    std::array<float, kGridPoints> filtersGain;
    if (passiveOn) {
        const float* passiveGain = r.Curve(response_curve::PassiveFilterGain).Values.data();
        for (std::size_t k = 0; k < filtersGain.size(); ++k) filtersGain[k] = filterGain[k] + passiveGain[k];
        filterGain = filtersGain.data();
    }
    const float* roomGain = roomOn ? r.Curve(response_curve::RoomGain).Values.data() : kNoGain.data();
    const int columns[][3] = {{slot::Fc, slot::Qtc, slot::F3dB}, {slot::FcPiena, slot::QtcPiena, slot::F3dBPiena}};
    for (const auto& c : columns) {
        const double fc = s.SlotSingle(c[0]), qtc = s.SlotSingle(c[1]);
        if (fc > 0 && qtc > 0) s.Slot(c[2]) = Variant(ResponseColumnF3dB(r, fc, qtc, filterGain, roomGain));
    }
}

}  // namespace zeph
