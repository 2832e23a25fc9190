#include "box-designer/models/sealed_f3db.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The filters' gains of n points: the active filter's with the passive
// filter's transfer added in front of it, as the totals add them.
ZEPH_COLUMN_KERNEL void AddPassiveGain(const float* __restrict filter, const float* __restrict passive, std::size_t n,
                                       float* __restrict sum) {
    for (std::size_t k = 0; k < n; ++k) sum[k] = filter[k] + passive[k];
}

// The largest sum of a filter gain and a room gain over n points, sums that
// are not a number left out; minus infinity for none. Four running maxima
// side by side, one a vector lane; the order does not change a maximum.
ZEPH_COLUMN_KERNEL double LargestAddedGain(const float* __restrict gain, const float* __restrict room, std::size_t n) {
    using Lanes = double __attribute__((vector_size(32)));
    using Singles = float __attribute__((vector_size(16)));
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    Lanes top = {kNone, kNone, kNone, kNone};
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        Singles g, r;
        std::memcpy(&g, gain + k, sizeof g);
        std::memcpy(&r, room + k, sizeof r);
        const Lanes v = __builtin_convertvector(g, Lanes) + __builtin_convertvector(r, Lanes);
        top = v > top ? v : top;
    }
    double largest = kNone;
    for (int j = 0; j < 4; ++j) largest = top[j] > largest ? top[j] : largest;
    for (; k < n; ++k) {
        const double v = static_cast<double>(gain[k]) + room[k];
        largest = v > largest ? v : largest;
    }
    return largest;
}

// The binary exponent of a normal number, as std::ilogb gives it.
int BinaryExponent(double v) { return static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7ff) - 1023; }

constexpr std::size_t kBlock = 16;
constexpr std::size_t kBlocks = (kGridPoints + kBlock - 1) / kBlock;

// The gains added to both columns' levels on the n points of the grid: the
// filters' (the active filter's, with the passive filter's transfer added
// in front of it as the totals add it) and the room's, each 0 where it is
// not switched in, and the largest sum of the two in each block of the
// grid. A block is formed when a column's search first reaches it, once for
// both columns.
class AddedGains {
public:
    AddedGains(std::size_t n, const float* filter, const float* passive, const float* room)
        : n_(std::min(n, static_cast<std::size_t>(kGridPoints))), filter_(filter), passive_(passive), room_(room) {}

    // Forms the blocks up to the one that starts at `start`.
    void Reach(std::size_t start) {
        for (; formed_ * kBlock <= start; ++formed_) {
            const std::size_t first = formed_ * kBlock;
            const std::size_t count = std::min(kBlock, n_ - first);
            if (passive_) AddPassiveGain(filter_ + first, passive_ + first, count, filters_.data() + first);
            largest_[formed_] = LargestAddedGain(Filter(first), room_ + first, count);
        }
    }
    // Of a block reached: its filters' gains and room gains from `start`,
    // and the largest sum of the two in it.
    const float* Filter(std::size_t start) const { return (passive_ ? filters_.data() : filter_) + start; }
    const float* Room(std::size_t start) const { return room_ + start; }
    double Largest(std::size_t start) const { return largest_[start / kBlock]; }
    std::size_t Points() const { return n_; }

private:
    std::size_t n_;
    const float* filter_;
    const float* passive_;
    const float* room_;
    std::array<float, kGridPoints> filters_;
    std::array<double, kBlocks> largest_;
    std::size_t formed_ = 0;
};

// Whether no point of a block of the grid can be above -3 dB: the power
// ratio rises up to the block's last point f (x^2 (2 - 1/Q^2) < 2 there, and
// so at every lower point), its level is below 10 log10 2 dB times its
// binary exponent plus one, and no point adds more than the block's largest
// gain. A bound too near the threshold, or of a ratio that is not a normal
// number, leaves the block to be looked at point by point.
bool BlockSurelyBelow(double f, double fc, double qtc, double largestGain) {
    constexpr double kDecibelsPerBinade = 3.0102999566398120;  // 10 log10 2
    constexpr double kMargin = 1e-6;
    const double x = f / fc;
    const double x2 = x * x, q2 = qtc * qtc;
    if (!(x2 * (2.0 - 1.0 / q2) < 2.0 * (1.0 - kMargin))) return false;
    const double ratio = PowerRatio(x2, q2);
    if (!(ratio >= std::numeric_limits<double>::min() && ratio <= std::numeric_limits<double>::max())) return false;
    return kDecibelsPerBinade * (BinaryExponent(ratio) + 1) + largestGain < -3.0 - kMargin;
}

// The first point of the grid at which a column's level, with the added
// gains, rises above -3 dB, as the response analysis finds the point of the
// other box types on the response they draw. 0 when the response stays
// below it. The gains' curves are on the grid already. The grid is gone
// through a block at a time: a block surely below is passed over, the
// others get their levels formed together, and the scalar logarithm is
// taken only at a point too near the threshold to tell.
double ResponseColumnF3dB(const BodeGraph& r, double fc, double qtc, AddedGains& gains) {
    const float* frequencies = r.FrequencyTable().data();
    const std::size_t n = gains.Points();
    std::array<double, kBlock> ratios, logs;
    std::array<signed char, kBlock> sides;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t count = std::min(kBlock, n - start);
        gains.Reach(start);
        if (BlockSurelyBelow(frequencies[start + count - 1], fc, qtc, gains.Largest(start))) continue;
        const float* gain = gains.Filter(start);
        const float* room = gains.Room(start);
        HighPassPowerRatios(frequencies + start, count, fc, qtc, ratios.data());
        LogBatch(ratios.data(), logs.data(), count);
        SidesOfThreshold(logs.data(), gain, room, count, sides.data());
        for (std::size_t i = 0; i < count; ++i) {
            if (sides[i] < 0) continue;
            if (sides[i] > 0) return frequencies[start + i];
            const double level = 10.0 * std::log10(ratios[i]) + gain[i] + room[i];
            if (level > -3.0) return frequencies[start + i];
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
    AddedGains gains(static_cast<std::size_t>(r.Points() + 1),
                     filterOn ? r.Curve(response_curve::ActiveFilterGain).Values.data() : kNoGain.data(),
                     passiveOn ? r.Curve(response_curve::PassiveFilterGain).Values.data() : nullptr,
                     roomOn ? r.Curve(response_curve::RoomGain).Values.data() : kNoGain.data());
    const int columns[][3] = {{slot::Fc, slot::Qtc, slot::F3dB}, {slot::FcPiena, slot::QtcPiena, slot::F3dBPiena}};
    for (const auto& c : columns) {
        const double fc = s.SlotSingle(c[0]), qtc = s.SlotSingle(c[1]);
        if (fc > 0 && qtc > 0) s.Slot(c[2]) = Variant(ResponseColumnF3dB(r, fc, qtc, gains));
    }
}

}  // namespace zeph
