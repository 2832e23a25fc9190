// Totals, power curves and the response analysis of the simulation driver.
#include <cmath>
#include <limits>

#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/project_session.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {
using Values = std::array<float, kGridPoints>;

Values& CurveValues(BodeGraph& graph, int curve) { return graph.Curve(curve).Values; }
}  // namespace

void AggiornaGrafici(ProjectSession& s) {
    if (s.AggiornamentoInCorso) return;
    const bool passive = s.SlotBool(slot::FiltroPassivoAbilitato);
    const bool active = s.SlotBool(slot::FiltroAttivoAbilitato);
    const bool room = s.SlotBool(slot::AmbienteAbilitato);
    // The filter takes the box as its load: a box edit changes its curves.
    if (passive) CalcolaCurveFiltroPassivo(s);

    BodeGraph& r = s.Response();
    BodeGraph& z = s.Impedance();
    const float P = passive ? 1.0f : 0.0f;
    const float A = active ? 1.0f : 0.0f;
    const float R = room ? 1.0f : 0.0f;
    Values& totalSpl = CurveValues(r, response_curve::TotalSpl);
    Values& totalPhase = CurveValues(r, response_curve::TotalPhase);
    Values& totalExcursion = CurveValues(r, response_curve::TotalExcursion);
    const Values& roomGain = CurveValues(r, response_curve::RoomGain);
    const Values& roomPhase = CurveValues(r, response_curve::RoomPhase);
    const Values& activeGain = CurveValues(r, response_curve::ActiveFilterGain);
    const Values& activePhase = CurveValues(r, response_curve::ActiveFilterPhase);
    const Values& passiveGain = CurveValues(r, response_curve::PassiveFilterGain);
    const Values& passivePhase = CurveValues(r, response_curve::PassiveFilterPhase);
    const Values& boxSpl = CurveValues(r, response_curve::BoxSpl);
    const Values& boxPhase = CurveValues(r, response_curve::BoxPhase);
    const Values& boxExcursion = CurveValues(r, response_curve::BoxExcursion);
    for (int i = 0; i <= r.Points(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        totalSpl[k] = static_cast<float>(static_cast<double>(boxSpl[k]) + P * passiveGain[k] + A * activeGain[k] +
                                         R * roomGain[k]);
        totalPhase[k] = static_cast<float>(static_cast<double>(boxPhase[k]) + P * passivePhase[k] +
                                           A * activePhase[k] + R * roomPhase[k]);
        totalExcursion[k] =
            static_cast<float>(static_cast<double>(boxExcursion[k]) + P * passiveGain[k] + A * activeGain[k]);
    }
    const int impedanceSource = passive ? impedance_curve::FilterImpedance : impedance_curve::BoxImpedance;
    const int phaseSource = passive ? impedance_curve::FilterImpedancePhase : impedance_curve::BoxImpedancePhase;
    CurveValues(z, impedance_curve::TotalImpedance) = CurveValues(z, impedanceSource);
    CurveValues(z, impedance_curve::TotalImpedancePhase) = CurveValues(z, phaseSource);

    CalcolaCurvePotenza(s);

    switch (s.SlotInteger(slot::TipoSistema)) {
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

    if (s.frmGrafici.chkAggiornaGrafici.Value() > 0) CancellaCurve(s);

    r.CurvesChanged(true);
    z.CurvesChanged(true);
}

void CalcolaCurvePotenza(ProjectSession& s) {
    if (!(s.ConfiguredSpeaker.ParameterSingle(parameter::Xmx) > 0))
        s.ConfiguredSpeaker.SetParameter(parameter::Xmx, Variant(1));
    const float pg = s.SlotNumber(slot::Pg);
    // Without a drive power there is no maximum power; the curves keep their
    // last values.
    if (!(pg > 0)) return;
    const float xmx = s.ConfiguredSpeaker.ParameterSingle(parameter::Xmx);
    const float C = static_cast<float>(std::log(1000.0) / std::log(10.0) * 10.0);
    const float G = static_cast<float>(C - 10.0 * (std::log(static_cast<double>(pg)) / std::log(10.0)));
    const float X = static_cast<float>(20.0 * (std::log(static_cast<double>(xmx)) / std::log(10.0)));
    const double A = s.SlotBool(slot::FiltroAttivoAbilitato) ? 1.0 : 0.0;

    BodeGraph& r = s.Response();
    const Values& boxExcursion = CurveValues(r, response_curve::BoxExcursion);
    const Values& boxSpl = CurveValues(r, response_curve::BoxSpl);
    const Values& activeGain = CurveValues(r, response_curve::ActiveFilterGain);
    Values& maxPower = CurveValues(r, response_curve::MaxPower);
    Values& maxSpl = CurveValues(r, response_curve::MaxSpl);
    for (int i = 0; i <= r.Points(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The power at which the box excursion reaches Xmx. A filter that
        // attenuates ahead of the driver lets that much more power in.
        const double m0 = static_cast<double>(X) - boxExcursion[k] - G + C;
        double m = m0 - A * activeGain[k];
        if (m > 30) m = 30;
        maxPower[k] = static_cast<float>(m);
        // The driver gets the amplifier's power through the filter: below
        // the 1000 W clip that is the power reaching Xmx whatever the
        // filter; where the clip engages, the level drops by the power
        // clipped.
        const double level = m + A * activeGain[k];
        maxSpl[k] = static_cast<float>(static_cast<double>(boxSpl[k]) + level - 6);
    }
    r.CurveEnabled(response_curve::MaxPower, true);
    r.CurveEnabled(response_curve::MaxSpl, true);
}

void AnalizzaRisposta(ProjectSession& s, bool low, bool high, bool excursion, float reference) {
    double f3 = low ? 0.0 : s.Slot(slot::F3dB).toDouble();
    double f3u = high ? 0.0 : s.Slot(slot::F3dBu).toDouble();
    double xMax = excursion ? 0.0 : s.Slot(slot::XMax).toDouble();
    double fxMax = excursion ? 0.0 : s.Slot(slot::FXMax).toDouble();
    const float flm = s.SlotNumber(slot::Flm);

    BodeGraph& r = s.Response();
    const Values& totalSpl = CurveValues(r, response_curve::TotalSpl);
    const Values& boxExcursion = CurveValues(r, response_curve::BoxExcursion);
    bool lowFound = false, highFound = false;
    float bestLevel = -std::numeric_limits<float>::infinity();
    for (int i = 0; i <= r.Points(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float f = r.Frequency(i);
        const double d = static_cast<double>(totalSpl[k]) - reference;
        if (low && d > -3 && !lowFound) {
            f3 = f;
            lowFound = true;
        } else if (high && lowFound && d < -3 && !highFound) {
            f3u = f;
            highFound = true;
        }
        // The excursion grows with its level, so only a level above the best
        // one so far can give a larger excursion.
        if (excursion && f > flm && boxExcursion[k] > bestLevel) {
            const double x = std::pow(10.0, static_cast<double>(boxExcursion[k]) / 20.0);
            if (x > xMax) {
                xMax = x;
                fxMax = f;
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
    ProjectWindow& w = s.frmProgetto;
    if (low) w.SetValue(7, Variant(f3));
    if (high) w.SetValue(17, Variant(f3u));
    if (excursion) {
        w.SetValue(8, Variant(fxMax));
        w.SetValue(9, Variant(xMax));
    }
}

}  // namespace zeph
