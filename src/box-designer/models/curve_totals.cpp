// Totals, power curves and the response analysis of the simulation driver.
#include "box-designer/models/curve_totals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "common/numbers.h"
#include "data/batch_math.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/model_session.h"

namespace zeph {

namespace {
using Values = std::array<float, kGridPoints>;

Values& CurveValues(BodeGraph& graph, int curve) { return graph.Curve(curve).Values; }

// The curves a total adds, and the switches (1 or 0) that take each in.
struct TotalTerms {
    const float* boxSpl;
    const float* boxPhase;
    const float* boxExcursion;
    const float* passiveGain;
    const float* passivePhase;
    const float* activeGain;
    const float* activePhase;
    const float* roomGain;
    const float* roomPhase;
    float P, A, R;
};

// The decibel terms of the power curves: of Xmx, of the drive power and of
// the 1000 W clip.
struct PowerTerms {
    float X, G, C;
};

// With kTotals the totals, with kPower the power curves, from the same points. A
// switched-off term is multiplied by 0, not left out: a value that is not
// finite still shows in the total. A switch is 1 or 0, so the product of the
// active filter's gain and its switch in single precision, widened, is the
// product in double precision the power curves take.
template <bool kTotals, bool kPower>
[[gnu::always_inline]] inline void CurveColumnsBody(const TotalTerms& t, std::size_t n, float* __restrict totalSpl,
                                                   float* __restrict totalPhase, float* __restrict totalExcursion,
                                                   PowerTerms pt, float* __restrict maxPower,
                                                   float* __restrict maxSpl) {
    const float P = t.P, A = t.A, R = t.R;
    const float* __restrict boxSpl = t.boxSpl;
    const float* __restrict boxPhase = t.boxPhase;
    const float* __restrict boxExcursion = t.boxExcursion;
    const float* __restrict passiveGain = t.passiveGain;
    const float* __restrict passivePhase = t.passivePhase;
    const float* __restrict activeGain = t.activeGain;
    const float* __restrict activePhase = t.activePhase;
    const float* __restrict roomGain = t.roomGain;
    const float* __restrict roomPhase = t.roomPhase;
    for (std::size_t k = 0; k < n; ++k) {
        const float filterGain = A * activeGain[k];
        if constexpr (kTotals) {
            totalSpl[k] = static_cast<float>(static_cast<double>(boxSpl[k]) + P * passiveGain[k] + filterGain +
                                             R * roomGain[k]);
            totalPhase[k] = static_cast<float>(static_cast<double>(boxPhase[k]) + P * passivePhase[k] +
                                               A * activePhase[k] + R * roomPhase[k]);
            totalExcursion[k] =
                static_cast<float>(static_cast<double>(boxExcursion[k]) + P * passiveGain[k] + filterGain);
        }
        if constexpr (kPower) {
            // A filter that attenuates ahead of the driver lets that much
            // more power in.
            const double m0 = static_cast<double>(pt.X) - boxExcursion[k] - pt.G + pt.C;
            const double unclipped = m0 - static_cast<double>(filterGain);
            const double m = unclipped > 30 ? 30.0 : unclipped;
            maxPower[k] = static_cast<float>(m);
            // The driver gets the amplifier's power through the filter:
            // below the 1000 W clip that is the power reaching Xmx whatever
            // the filter; where the clip engages, the level drops by the
            // power clipped.
            const double level = m + static_cast<double>(filterGain);
            maxSpl[k] = static_cast<float>(static_cast<double>(boxSpl[k]) + level - 6);
        }
    }
}

ZEPH_COLUMN_KERNEL void TotalColumns(const TotalTerms& t, std::size_t n, float* __restrict totalSpl,
                                     float* __restrict totalPhase, float* __restrict totalExcursion) {
    CurveColumnsBody<true, false>(t, n, totalSpl, totalPhase, totalExcursion, PowerTerms{}, nullptr, nullptr);
}

ZEPH_COLUMN_KERNEL void PowerColumns(const TotalTerms& t, std::size_t n, PowerTerms pt, float* __restrict maxPower,
                                     float* __restrict maxSpl) {
    CurveColumnsBody<false, true>(t, n, nullptr, nullptr, nullptr, pt, maxPower, maxSpl);
}

ZEPH_COLUMN_KERNEL void TotalAndPowerColumns(const TotalTerms& t, std::size_t n, float* __restrict totalSpl,
                                             float* __restrict totalPhase, float* __restrict totalExcursion,
                                             PowerTerms pt, float* __restrict maxPower, float* __restrict maxSpl) {
    CurveColumnsBody<true, true>(t, n, totalSpl, totalPhase, totalExcursion, pt, maxPower, maxSpl);
}

// The terms of the power curves: a driver without Xmx gets 1 mm in the
// configured driver first. Without a drive power there are none, and the
// power curves keep their last values.
std::optional<PowerTerms> PowerCurveTerms(ModelSession& s) {
    if (!(s.ConfiguredSpeaker.ParameterSingle(parameter::Xmx) > 0))
        s.ConfiguredSpeaker.SetParameter(parameter::Xmx, Variant(1));
    const float pg = s.SlotNumber(slot::Pg);
    if (!(pg > 0)) return std::nullopt;
    const float xmx = s.ConfiguredSpeaker.ParameterSingle(parameter::Xmx);
    const float C = static_cast<float>(std::log(1000.0) / std::log(10.0) * 10.0);
    const float G = static_cast<float>(C - 10.0 * (std::log(static_cast<double>(pg)) / std::log(10.0)));
    const float X = static_cast<float>(20.0 * (std::log(static_cast<double>(xmx)) / std::log(10.0)));
    return PowerTerms{X, G, C};
}

TotalTerms TermsOf(BodeGraph& r, bool passive, bool active, bool room) {
    return TotalTerms{CurveValues(r, response_curve::BoxSpl).data(),
                      CurveValues(r, response_curve::BoxPhase).data(),
                      CurveValues(r, response_curve::BoxExcursion).data(),
                      CurveValues(r, response_curve::PassiveFilterGain).data(),
                      CurveValues(r, response_curve::PassiveFilterPhase).data(),
                      CurveValues(r, response_curve::ActiveFilterGain).data(),
                      CurveValues(r, response_curve::ActiveFilterPhase).data(),
                      CurveValues(r, response_curve::RoomGain).data(),
                      CurveValues(r, response_curve::RoomPhase).data(),
                      passive ? 1.0f : 0.0f,
                      active ? 1.0f : 0.0f,
                      room ? 1.0f : 0.0f};
}

// Where a level is above reference - 3 dB (1), where below (-1); a level
// that is not a number is neither (0).
ZEPH_COLUMN_KERNEL void ThresholdSides(const float* __restrict level, std::size_t n, double reference,
                                       signed char* __restrict side) {
    for (std::size_t k = 0; k < n; ++k) {
        const double d = static_cast<double>(level[k]) - reference;
        side[k] = static_cast<signed char>((d > -3 ? 1 : 0) - (d < -3 ? 1 : 0));
    }
}

// The highest level of a column, levels that are not a number left out;
// minus infinity for none. Eight running maxima side by side, one a vector
// lane; the order does not change a maximum.
ZEPH_COLUMN_KERNEL float HighestLevel(const float* __restrict level, std::size_t n) {
    using Lanes = float __attribute__((vector_size(32)));
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    Lanes top = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        Lanes v;
        std::memcpy(&v, level + k, sizeof v);
        top = v > top ? v : top;
    }
    float highest = kNone;
    for (int j = 0; j < 8; ++j) highest = top[j] > highest ? top[j] : highest;
    for (; k < n; ++k) highest = level[k] > highest ? level[k] : highest;
    return highest;
}
}  // namespace

void AggiornaGrafici(ModelSession& s) {
    if (s.AggiornamentoInCorso || s.ShowsNoResults()) return;
    const bool passive = s.SlotBool(slot::FiltroPassivoAbilitato);
    const bool active = s.SlotBool(slot::FiltroAttivoAbilitato);
    const bool room = s.SlotBool(slot::AmbienteAbilitato);
    // The filter takes the box as its load: a box edit changes its curves.
    if (passive) CalcolaCurveFiltroPassivo(s);
    // A box that reads results on the response with the filters' gains (the
    // sealed box's F-3dB) takes the passive filter's as it now stands.
    const int type = s.SlotInteger(slot::TipoSistema);
    if (type >= 0 && type < static_cast<int>(s.boxModels.size())) {
        if (auto changed = s.boxModels[static_cast<std::size_t>(type)].TotalsChanged) changed(s);
    }

    BodeGraph& r = s.Response();
    BodeGraph& z = s.Impedance();
    // The totals and the power curves in one pass over the grid.
    const TotalTerms terms = TermsOf(r, passive, active, room);
    float* totalSpl = CurveValues(r, response_curve::TotalSpl).data();
    float* totalPhase = CurveValues(r, response_curve::TotalPhase).data();
    float* totalExcursion = CurveValues(r, response_curve::TotalExcursion).data();
    if (const std::optional<PowerTerms> power = PowerCurveTerms(s)) {
        TotalAndPowerColumns(terms, kGridPoints, totalSpl, totalPhase, totalExcursion, *power,
                             CurveValues(r, response_curve::MaxPower).data(),
                             CurveValues(r, response_curve::MaxSpl).data());
        r.CurveEnabled(response_curve::MaxPower, true);
        r.CurveEnabled(response_curve::MaxSpl, true);
    } else {
        TotalColumns(terms, kGridPoints, totalSpl, totalPhase, totalExcursion);
    }
    const int impedanceSource = passive ? impedance_curve::FilterImpedance : impedance_curve::BoxImpedance;
    const int phaseSource = passive ? impedance_curve::FilterImpedancePhase : impedance_curve::BoxImpedancePhase;
    CurveValues(z, impedance_curve::TotalImpedance) = CurveValues(z, impedanceSource);
    CurveValues(z, impedance_curve::TotalImpedancePhase) = CurveValues(z, phaseSource);

    switch (type) {
        case 1:
        case 4:
            AnalizzaRisposta(s, true, false, true, s.ConfiguredSpeaker.ParameterSingle(parameter::Spl));
            break;
        case 2:
            AnalizzaRisposta(s, true, true, true, s.SlotNumber(slot::SplSim));
            break;
        case 3:
            AnalizzaRisposta(s, true, true, true, s.SlotNumber(slot::SplDR));
            break;
        default:
            break;
    }

    r.CurveEnabled(response_curve::TotalSpl, true);
    r.CurveEnabled(response_curve::TotalExcursion, true);
    r.CurveEnabled(response_curve::TotalPhase, false);
    z.CurveEnabled(impedance_curve::TotalImpedance, true);
    z.CurveEnabled(impedance_curve::TotalImpedancePhase, true);

    if (s.ClearsKeptCurves()) CancellaCurve(s);

    r.CurvesChanged(true);
    z.CurvesChanged(true);
}

void CalcolaCurvePotenza(ModelSession& s) {
    const std::optional<PowerTerms> power = PowerCurveTerms(s);
    if (!power) return;
    BodeGraph& r = s.Response();
    PowerColumns(TermsOf(r, false, s.SlotBool(slot::FiltroAttivoAbilitato), false), kGridPoints, *power,
                 CurveValues(r, response_curve::MaxPower).data(), CurveValues(r, response_curve::MaxSpl).data());
    r.CurveEnabled(response_curve::MaxPower, true);
    r.CurveEnabled(response_curve::MaxSpl, true);
}

void AnalizzaRisposta(ModelSession& s, bool low, bool high, bool excursion, float reference) {
    double f3 = low ? 0.0 : s.Slot(slot::F3dB).toDouble();
    double f3u = high ? 0.0 : s.Slot(slot::F3dBu).toDouble();
    double xMax = excursion ? 0.0 : s.Slot(slot::XMax).toDouble();
    double fxMax = excursion ? 0.0 : s.Slot(slot::FXMax).toDouble();
    const float flm = s.SlotNumber(slot::Flm);

    BodeGraph& r = s.Response();
    const float* frequency = r.FrequencyTable().data();
    const float* totalSpl = CurveValues(r, response_curve::TotalSpl).data();
    const float* boxExcursion = CurveValues(r, response_curve::BoxExcursion).data();
    // The lower point: the first above reference - 3 dB; the upper point is
    // searched only after it, as the first below.
    if (low) {
        std::array<signed char, kGridPoints> side;
        ThresholdSides(totalSpl, kGridPoints, reference, side.data());
        const auto* lowPoint = static_cast<const signed char*>(std::memchr(side.data(), 1, kGridPoints));
        if (lowPoint) {
            const auto k = static_cast<std::size_t>(lowPoint - side.data());
            f3 = frequency[k];
            const auto* highPoint = static_cast<const signed char*>(
                std::memchr(side.data() + k + 1, static_cast<unsigned char>(-1), kGridPoints - k - 1));
            if (high && highPoint) f3u = frequency[static_cast<std::size_t>(highPoint - side.data())];
        }
    }
    // The excursion grows with its level, so only a level above the best
    // one so far can give a larger excursion; the power of ten is formed
    // for those levels alone, and the search ends at the highest level.
    if (excursion) {
        // The grid rises: the points above Flm are the last ones.
        const auto start = static_cast<std::size_t>(
            std::upper_bound(frequency, frequency + kGridPoints, flm) - frequency);
        const float top = HighestLevel(boxExcursion + start, kGridPoints - start);
        float bestLevel = -std::numeric_limits<float>::infinity();
        for (std::size_t k = start; k < kGridPoints && bestLevel < top; ++k) {
            if (!(boxExcursion[k] > bestLevel)) continue;
            const double x = std::pow(10.0, static_cast<double>(boxExcursion[k]) / 20.0);
            if (x > xMax) {
                xMax = x;
                fxMax = frequency[k];
                bestLevel = boxExcursion[k];
            }
        }
    }
    if (low) s.Slot(slot::F3dB) = Variant(f3);
    if (high) s.Slot(slot::F3dBu) = Variant(f3u);
    if (excursion) {
        s.Slot(slot::XMax) = Variant(xMax);
        s.Slot(slot::FXMax) = Variant(fxMax);
    }
    BoxFields& w = s.Fields();
    if (low) w.SetValue(7, Variant(f3));
    if (high) w.SetValue(17, Variant(f3u));
    if (excursion) {
        w.SetValue(8, Variant(fxMax));
        w.SetValue(9, Variant(xMax));
    }
}

void CancellaStoriaGrafici(ModelSession& s) {
    s.Response().ClearHistory();
    s.Impedance().ClearHistory();
}

void CancellaCurve(ModelSession& s) {
    CancellaStoriaGrafici(s);
}

}  // namespace zeph
