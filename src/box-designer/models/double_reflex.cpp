// The double-reflex band-pass box: entry, solver, acoustic circuit and
// alignment.
#include "box-designer/models/double_reflex.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "data/batch_math.h"
#include "data/complex.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/band_pass_common.h"
#include "box-designer/models/box_fields.h"
#include "box-designer/models/drive_level.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/session.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {

constexpr int kErrorDoubleReflex = 19;  // the data are invalid or the calculation failed
constexpr int kErrorAlignment = 17;     // the alignment is not possible for this driver
constexpr int kPortWordString = 82;
constexpr int kPhaseSuffixString = 83;

constexpr float kSoundSpeedSquared =
    constants::kSpeedOfSoundDoubleReflex * constants::kSpeedOfSoundDoubleReflex;  // 119025
using constants::kTwoPi;

// Value boxes of the panel.
namespace value_box {
constexpr int Vb1 = 0, VolumeLordo1 = 1, Fb1 = 2, Ql1 = 3, Dt1 = 4, Lt1 = 5, Spl = 6;
constexpr int Vb2 = 10, VolumeLordo2 = 11, Fb2 = 12, Ql2 = 13, Dt2 = 14, Lt2 = 15;
}  // namespace value_box

// Loss Qs that every solve sets.
constexpr int kPortLossQ = 100000;
constexpr int kAbsorptionQ = 1000000;
constexpr int kDefaultLeakageQ = 5;

int EndFlag(const ProjectSession& s, int slotIndex) { return s.SlotBool(slotIndex) ? -1 : 0; }

bool Finite(double v) { return std::isfinite(v); }

// Sizes one port; marks its diameter box when the diameter is below the
// smallest one and goes on with it.
void SizePort(ProjectSession& s, float vb, float fb, float& dt, float& lt, int diameterBox) {
    CalcolaLunghezzaCondotto(s, vb, fb, dt, lt, EndFlag(s, slot::CorrezioneEstremo1),
                             EndFlag(s, slot::CorrezioneEstremo2));
    if (s.ctx.ErroreCalcolo) {
        s.frmProgetto.EvidenziaCampo(diameterBox, true);
        s.ctx.ErroreCalcolo = false;
    } else {
        s.frmProgetto.EvidenziaCampo(diameterBox, false);
    }
}

double TotalBoxQ(double qp, double ql, double qa) { return 1.0 / (1.0 / qp + (1.0 / ql + 1.0 / qa)); }

}  // namespace

void CalcolaDoppioReflex(ProjectSession& s, int /*campo*/, bool leggiCampi, bool daAllineamento) {
    s.ctx.ProceduraCorrente = "CalcolaDoppioReflex";
    ProjectWindow& w = s.frmProgetto;

    if (leggiCampi) {
        const float vb1 = w.Value(value_box::Vb1), fb1 = w.Value(value_box::Fb1), ql1 = w.Value(value_box::Ql1);
        const float vb2 = w.Value(value_box::Vb2), fb2 = w.Value(value_box::Fb2), ql2 = w.Value(value_box::Ql2);
        if (!(vb1 > 0) || !(fb1 > 0) || !(ql1 > 0) || !(vb2 > 0) || !(fb2 > 0) || !(ql2 > 0) || fb1 == fb2) {
            MostraErrore(s, kErrorDoubleReflex);
            return;
        }
    }

    for (int field : {value_box::Vb1, value_box::VolumeLordo1, value_box::Fb1, value_box::Ql1, value_box::Dt1,
                      value_box::Vb2, value_box::VolumeLordo2, value_box::Fb2, value_box::Ql2, value_box::Dt2}) {
        w.EvidenziaCampo(field, false);
    }

    if (leggiCampi) {
        // An edited volume or tuning leaves the chosen alignment.
        static constexpr std::array<std::array<int, 2>, 6> kAlignmentFields = {
            {{value_box::Vb1, slot::Vb1},
             {value_box::VolumeLordo1, slot::VolumeLordo1},
             {value_box::Fb1, slot::Fb1},
             {value_box::Vb2, slot::Vb2},
             {value_box::VolumeLordo2, slot::VolumeLordo2},
             {value_box::Fb2, slot::Fb2}}};
        for (const auto& [field, index] : kAlignmentFields) {
            const float v = w.Value(field);
            if (!daAllineamento && ShownValue(s.Slot(index)) != v) {
                w.cmbAllineamento.SetListIndex(0);
            }
            s.Slot(index) = Variant(v);
        }
        static constexpr std::array<std::array<int, 2>, 10> kFields = {{{value_box::Vb1, slot::Vb1},
                                                                        {value_box::VolumeLordo1, slot::VolumeLordo1},
                                                                        {value_box::Fb1, slot::Fb1},
                                                                        {value_box::Ql1, slot::Ql1},
                                                                        {value_box::Dt1, slot::Dt1},
                                                                        {value_box::Vb2, slot::Vb2},
                                                                        {value_box::VolumeLordo2, slot::VolumeLordo2},
                                                                        {value_box::Fb2, slot::Fb2},
                                                                        {value_box::Ql2, slot::Ql2},
                                                                        {value_box::Dt2, slot::Dt2}}};
        for (const auto& [field, index] : kFields) s.Slot(index) = Variant(w.Value(field));
    }

    s.ctx.ErroreCalcolo = false;
    CalcolaParametriDoppioReflex(s);
    if (s.ctx.ErroreCalcolo) return;
    CalcolaCurveDoppioReflex(s);
    if (s.ctx.ErroreCalcolo) return;

    if (s.SlotBool(slot::FiltroAttivoAbilitato)) ChiudiFiltroAttivo(s);

    static constexpr std::array<std::array<int, 2>, 12> kResults = {{{value_box::Vb1, slot::Vb1},
                                                                     {value_box::VolumeLordo1, slot::VolumeLordo1},
                                                                     {value_box::Fb1, slot::Fb1},
                                                                     {value_box::Ql1, slot::Ql1},
                                                                     {value_box::Dt1, slot::Dt1},
                                                                     {value_box::Lt1, slot::Lt1},
                                                                     {value_box::Vb2, slot::Vb2},
                                                                     {value_box::VolumeLordo2, slot::VolumeLordo2},
                                                                     {value_box::Fb2, slot::Fb2},
                                                                     {value_box::Ql2, slot::Ql2},
                                                                     {value_box::Dt2, slot::Dt2},
                                                                     {value_box::Lt2, slot::Lt2}}};
    for (const auto& [field, index] : kResults) w.SetValue(field, s.Slot(index), 2);
    w.SetValue(value_box::Spl, s.ConfiguredSpeaker.Parameter(parameter::Spl), 2);

    VerificaCampi(s);
    s.P().Aperto = -1;
    AbilitaMenuProgetto(s);
    s.Modificato = true;
}

void CalcolaParametriDoppioReflex(ProjectSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaParametriDoppioReflex";

    float dt1 = s.SlotSingle(slot::Dt1), lt1 = 0;
    float dt2 = s.SlotSingle(slot::Dt2), lt2 = 0;
    SizePort(s, s.SlotSingle(slot::Vb1), s.SlotSingle(slot::Fb1), dt1, lt1, value_box::Dt1);
    SizePort(s, s.SlotSingle(slot::Vb2), s.SlotSingle(slot::Fb2), dt2, lt2, value_box::Dt2);

    s.Slot(slot::Dt1) = Variant(dt1);
    s.Slot(slot::Lt1) = Variant(lt1);
    s.Slot(slot::Qp1) = Variant(kPortLossQ);
    s.Slot(slot::Dt2) = Variant(dt2);
    s.Slot(slot::Lt2) = Variant(lt2);
    s.Slot(slot::Qp2) = Variant(kPortLossQ);
    if (s.SlotSingle(slot::Ql1) == 0) s.Slot(slot::Ql1) = Variant(kDefaultLeakageQ);
    if (s.SlotSingle(slot::Ql2) == 0) s.Slot(slot::Ql2) = Variant(kDefaultLeakageQ);
    s.Slot(slot::Qa1) = Variant(kAbsorptionQ);
    s.Slot(slot::Qa2) = Variant(kAbsorptionQ);
    s.Slot(slot::Qb1) = Variant(TotalBoxQ(kPortLossQ, s.SlotSingle(slot::Ql1), kAbsorptionQ));
    s.Slot(slot::Qb2) = Variant(TotalBoxQ(kPortLossQ, s.SlotSingle(slot::Ql2), kAbsorptionQ));

    // Box 1 without the driver, box 2 with it; each with its own absorbent.
    float gross1 = 0, gross2 = 0, port1 = 0, port2 = 0;
    CalcolaVolumeLordo(s, s.SlotSingle(slot::Vb1), s.SlotSingle(slot::Fb1), dt1, gross1, port1, false, true,
                       s.SlotBool(slot::AssorbenteDR1));
    CalcolaVolumeLordo(s, s.SlotSingle(slot::Vb2), s.SlotSingle(slot::Fb2), dt2, gross2, port2, true, true,
                       s.SlotBool(slot::AssorbenteDR2));
    s.Slot(slot::VolumeCondotto1) = Variant(0);
    s.Slot(slot::VolumeCondotto2) = Variant(0);

    // The drivers' volume counts in box 2 (for two drivers side by side it
    // covers both); of a compound pair the outer driver sits in box 1.
    if (s.SlotInteger(slot::Configurazione) == 2) {
        gross1 = static_cast<float>(static_cast<double>(gross1) +
                                    s.ConfiguredSpeaker.ParameterSingle(parameter::MagnetVolume));
    }
    s.Slot(slot::VolumeLordo1) = Variant(gross1);
    s.Slot(slot::VolumeLordo2) = Variant(gross2);
}

void CalcolaCurveDoppioReflex(ProjectSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaCurveDoppioReflex";
    // As for the other boxes, a record without a drive level gets the
    // preferred one: the excursion has no level without it.
    RestoreDriveLevel(s);
    const clsLoudspeaker& d = s.ConfiguredSpeaker;
    bool failed = false;
    // A value that cannot be formed marks the run failed; its target keeps
    // what it held.
    auto store = [&failed](float& target, double value) {
        if (Finite(value)) {
            target = static_cast<float>(value);
        } else {
            failed = true;
        }
    };

    const double sd = d.ParameterSingle(parameter::Sd) / 10000.0;
    const double bl = d.ParameterSingle(parameter::Bxl);
    const double fs = d.ParameterSingle(parameter::Fs);
    const double qms = d.ParameterSingle(parameter::Qms);
    const double qts = d.ParameterSingle(parameter::Qts);
    const double re = d.ParameterSingle(parameter::Re);
    const double vas = d.ParameterSingle(parameter::Vas) / 1000.0;
    const double mmsGrams = d.ParameterSingle(parameter::Mms);
    const double mms = mmsGrams / 1000.0;
    const double spl = d.ParameterSingle(parameter::Spl);
    const double reSeries = s.SlotSingle(slot::ReConfigurazione);
    const double vb1 = s.SlotSingle(slot::Vb1) / 1000.0, vb2 = s.SlotSingle(slot::Vb2) / 1000.0;
    const double fb1 = s.SlotSingle(slot::Fb1), fb2 = s.SlotSingle(slot::Fb2);
    const double ql1 = s.SlotSingle(slot::Ql1), ql2 = s.SlotSingle(slot::Ql2);
    const double qa1 = s.SlotSingle(slot::Qa1), qa2 = s.SlotSingle(slot::Qa2);
    const double qp1 = s.SlotSingle(slot::Qp1), qp2 = s.SlotSingle(slot::Qp2);
    const double vg = s.SlotNumber(slot::Vg);
    const double rhoC2 = static_cast<double>(constants::kAirDensitySingle) * kSoundSpeedSquared;

    // Element values of the circuit. B turns an acoustic impedance Z into
    // the electrical impedance B / Z of the same element behind the motor.
    float B = 0, tauS = 0, tau1 = 0, tau2 = 0, Mad = 0, Cas = 0, Rat = 0, Rme = 0, Cme = 0, Lce = 0;
    float Cab1 = 0, Rab1 = 0, Gb1 = 0, Lb1 = 0, Cab2 = 0, Rab2 = 0, Gb2 = 0, Lb2 = 0;
    float Mav1 = 0, Rav1 = 0, Gv1 = 0, Cv1e = 0, Lv1e = 0, Mav2 = 0, Rav2 = 0, Gv2 = 0, Cv2e = 0, Lv2e = 0;
    float Ral1 = 0, Gl1 = 0, Ral2 = 0, Gl2 = 0;
    constexpr float Cav1 = 1, Cav2 = 1;  // the ports' compliance terms
    store(B, bl * bl / (sd * sd));
    store(tauS, 1.0 / (kTwoPi * fs));
    store(tau1, 1.0 / (kTwoPi * fb1));
    store(tau2, 1.0 / (kTwoPi * fb2));
    store(Mad, mms / (sd * sd));
    store(Cas, vas / rhoC2);
    store(Rat, tauS / (static_cast<double>(Cas) * qts));
    // The motional resistance behind the motor: the mechanical losses alone
    // (Qms), the electrical damping being Re itself in series.
    const double res = re * (qms / qts - 1);
    store(Rme, res);
    store(Cme, Mad / static_cast<double>(B));
    store(Lce, static_cast<double>(B) * Cas);
    store(Cab1, vb1 / rhoC2);
    store(Rab1, tau1 / (static_cast<double>(Cab1) * qa1));
    store(Gb1, B / static_cast<double>(Rab1));
    store(Lb1, static_cast<double>(B) * Cab1);
    store(Cab2, vb2 / rhoC2);
    store(Rab2, tau2 / (static_cast<double>(Cab2) * qa2));
    store(Gb2, B / static_cast<double>(Rab2));
    store(Lb2, static_cast<double>(B) * Cab2);
    store(Mav1, static_cast<double>(tau1) * tau1 / Cab1);
    store(Rav1, tau1 / (static_cast<double>(Cab1) * qp1));
    store(Gv1, B / static_cast<double>(Rav1));
    store(Cv1e, Mav1 / static_cast<double>(B));
    store(Lv1e, static_cast<double>(B) * Cav1);
    store(Mav2, static_cast<double>(tau2) * tau2 / Cab2);
    store(Rav2, tau2 / (static_cast<double>(Cab2) * qp2));
    store(Gv2, B / static_cast<double>(Rav2));
    store(Cv2e, Mav2 / static_cast<double>(B));
    store(Lv2e, static_cast<double>(B) * Cav2);
    store(Ral1, ql1 * tau1 / Cab1);
    store(Gl1, B / static_cast<double>(Ral1));
    store(Ral2, ql2 * tau2 / Cab2);
    store(Gl2, B / static_cast<double>(Ral2));
    const float fm = static_cast<float>((fb1 + fb2) / 2);

    float x0 = s.SlotSingle(slot::X0);
    store(x0, 1.41 * vg * bl * 1000000.0 / ((kTwoPi * fs) * (kTwoPi * fs) * mmsGrams * re));
    s.Slot(slot::X0) = Variant(x0);
    float resSlot = s.SlotSingle(slot::Res);
    store(resSlot, res);
    s.Slot(slot::Res) = Variant(resSlot);

    BodeGraph& r = s.Response();
    BodeGraph& z = s.Impedance();
    // Elements that could not be formed leave every curve as it was.
    if (!failed) {
        auto& spl0 = r.Curve(response_curve::BoxSpl).Values;
        auto& phase0 = r.Curve(response_curve::BoxPhase).Values;
        auto& excursion = r.Curve(response_curve::BoxExcursion).Values;
        auto& spl1 = r.Curve(response_curve::Port1Spl).Values;
        auto& phase1 = r.Curve(response_curve::Port1Phase).Values;
        auto& spl2 = r.Curve(response_curve::Port2Spl).Values;
        auto& phase2 = r.Curve(response_curve::Port2Phase).Values;
        auto& impedance = z.Curve(impedance_curve::BoxImpedance).Values;
        auto& impedancePhase = z.Curve(impedance_curve::BoxImpedancePhase).Values;
        const Complex one{1, 0};
        // The reactances 1 / (w C) are formed as (1 / w) (1 / C): one
        // division a point instead of one a capacitance.
        const double invCas = 1.0 / Cas, invCab1 = 1.0 / Cab1, invCab2 = 1.0 / Cab2;
        const double invCav1 = 1.0 / Cav1, invCav2 = 1.0 / Cav2;
        const double invCme = 1.0 / Cme, invCv1e = 1.0 / Cv1e, invCv2e = 1.0 / Cv2e;
        const auto n = static_cast<std::size_t>(r.Points() + 1);
        ComplexColumns P0(n), P1s(n), P2s(n), ZinS(n);
        std::vector<double> levels(4 * n);
        for (std::size_t k = 0; k < n; ++k) {
            const float f = r.Frequency(static_cast<int>(k));
            const float w = static_cast<float>(kTwoPi * f);
            const double wd = w;
            const double invW = 1.0 / wd;

            const Complex Zd{Rat, wd * Mad - invW * invCas};
            const Complex Zb1{Rab1, -invW * invCab1};
            const Complex Zb2{Rab2, -invW * invCab2};
            const Complex Zv1{Rav1, wd * Mav1 - invW * invCav1};
            const Complex Zv2{Rav2, wd * Mav2 - invW * invCav2};
            const Complex Zp1 = ComplexParallel(Zv1, Complex{Ral1, 0});
            const Complex Zp2 = ComplexParallel(Zv2, Complex{Ral2, 0});
            const Complex S1 = ComplexAdd(Zp1, Zb1);
            const Complex Z1 = ComplexDiv(ComplexMul(Zp1, Zb1), S1);
            const Complex S2 = ComplexAdd(Zp2, Zb2);
            const Complex Z2 = ComplexDiv(ComplexMul(Zp2, Zb2), S2);
            const Complex Zt = ComplexAdd(Zd, ComplexAdd(Z1, Z2));
            const Complex U = ComplexDiv(one, Zt);
            const Complex U1 = ComplexMul(U, ComplexDiv(Zb1, S1));
            const Complex U2 = ComplexMul(U, ComplexDiv(Zb2, S2));
            const Complex Uo = ComplexSub(U2, U1);
            const Complex K{0, wd * Mad};
            const Complex P = ComplexMul(K, Uo);
            const Complex P1 = ComplexMul(K, U1);
            const Complex P2 = ComplexMul(K, U2);

            P0.Set(k, P);
            P1s.Set(k, P1);
            P2s.Set(k, P2);
            // Excursion relative to the static one, U / (j w Cas). The
            // compliance is far too small for the divisor guard of
            // ComplexDiv, so the quotient is formed exactly.
            const Complex X = ComplexMul(U, Complex{0, -invW * invCas});
            levels[k] = ComplexAbs(P);
            levels[n + k] = ComplexAbs(P1);
            levels[2 * n + k] = ComplexAbs(P2);
            levels[3 * n + k] = ComplexAbs(X) * x0;

            const Complex Zm = ComplexParallel(Complex{Rme, 0},
                                               ComplexParallel(Complex{0, wd * Lce}, Complex{0, -invW * invCme}));
            const Complex Ze1 = ComplexAdd(
                ComplexAdd(Complex{Gl1, 0}, ComplexParallel(Complex{Gb1, 0}, Complex{0, wd * Lb1})),
                ComplexParallel(Complex{0, -invW * invCv1e},
                                ComplexParallel(Complex{Gv1, 0}, Complex{0, wd * Lv1e})));
            const Complex Ze2 = ComplexAdd(
                ComplexAdd(Complex{Gl2, 0}, ComplexParallel(Complex{Gb2, 0}, Complex{0, wd * Lb2})),
                ComplexParallel(Complex{0, -invW * invCv2e},
                                ComplexParallel(Complex{Gv2, 0}, Complex{0, wd * Lv2e})));
            const Complex Zin = ComplexAdd(Complex{reSeries, 0}, ComplexParallel(ComplexParallel(Ze1, Ze2), Zm));
            ZinS.Set(k, Zin);
            store(impedance[k], ComplexAbs(Zin));
        }
        // Levels and phases a whole column at a time.
        LogBatch(levels.data(), levels.data(), levels.size());
        std::vector<double> phaseP, phaseP1, phaseP2, phaseZin;
        ComplexArgDegBatch(P0, phaseP);
        ComplexArgDegBatch(P1s, phaseP1);
        ComplexArgDegBatch(P2s, phaseP2);
        ComplexArgDegBatch(ZinS, phaseZin);
        for (std::size_t k = 0; k < n; ++k) {
            // The driver's measured difference from its own model; it is no
            // part of the cone's motion.
            const double lx = d.ResponseMod(static_cast<int>(k));
            const double ax = d.ResponseArg(static_cast<int>(k));
            store(spl0[k], constants::kDecibelFactorSingle * levels[k] + spl + lx);
            store(phase0[k], phaseP[k] + ax);
            store(spl1[k], constants::kDecibelFactorSingle * levels[n + k] + spl + lx);
            store(phase1[k], phaseP1[k] + ax);
            store(spl2[k], constants::kDecibelFactorSingle * levels[2 * n + k] + spl + lx);
            store(phase2[k], phaseP2[k] + ax);
            store(excursion[k], constants::kDecibelFactorSingle * levels[3 * n + k]);
            store(impedancePhase[k], phaseZin[k]);
        }
        float splDR = s.SlotSingle(slot::SplDR);
        store(splDR, bandpass::PassbandLevel(r.FrequencyTable().data(), spl0.data(), spl0.size(), fm));
        s.Slot(slot::SplDR) = Variant(splDR);
    }

    for (int c : {response_curve::BoxSpl, response_curve::BoxPhase, response_curve::BoxExcursion,
                  response_curve::Port1Phase, response_curve::Port2Phase}) {
        r.CurveEnabled(c, false);
    }
    r.CurveEnabled(response_curve::Port1Spl, true);
    r.CurveEnabled(response_curve::Port2Spl, true);
    z.CurveEnabled(impedance_curve::BoxImpedance, false);
    z.CurveEnabled(impedance_curve::BoxImpedancePhase, false);
    const std::string port = s.LanguageString(kPortWordString);
    r.CurveCaption(response_curve::Port1Spl, port + "1");
    r.CurveCaption(response_curve::Port1Phase, port + "1 - " + s.LanguageString(kPhaseSuffixString));

    if (failed) {
        MostraErrore(s, kErrorDoubleReflex);
        s.ctx.ErroreCalcolo = true;
    }
}

void CalcolaAllineamentoDoppioReflex(ProjectSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaAllineamentoDoppioReflex";
    const double chosen = s.Slot(slot::AllineamentoDR).toDouble();
    if (chosen == 0) return;
    const int row = static_cast<int>(RoundHalfEven(chosen));
    std::array<double, 5> c{};
    try {
        for (int column = 1; column <= 5; ++column) {
            c[static_cast<std::size_t>(column - 1)] = s.Allineamenti.ColonneDoppioReflex(column, row);
        }
    } catch (const std::out_of_range&) {
        // A project can name a row that the tables of this run do not hold.
        MostraErrore(s, kErrorDoubleReflex);
        s.ctx.ErroreCalcolo = true;
        return;
    }
    const clsLoudspeaker& d = s.ConfiguredSpeaker;
    const double fs = d.ParameterSingle(parameter::Fs);
    const double vas = d.ParameterSingle(parameter::Vas);
    const double qts = d.ParameterSingle(parameter::Qts);
    if (!(qts >= 0.2 && qts <= 0.8)) {
        MostraErrore(s, kErrorAlignment);
        return;
    }
    const float fb1 = static_cast<float>(fs * c[0] / qts);
    const float vb1 = static_cast<float>(vas * qts * qts * c[1]);
    const float fb2 = static_cast<float>(fb1 * c[2] / std::pow(qts, c[3]));
    // Box 2 scales with the driver as box 1 does.
    const float vb2 = static_cast<float>(vas * std::pow(fb2 / fs, c[4]));
    s.Slot(slot::Vb1) = Variant(vb1);
    s.Slot(slot::Fb1) = Variant(fb1);
    s.Slot(slot::Vb2) = Variant(vb2);
    s.Slot(slot::Fb2) = Variant(fb2);

    // Both filters off; the alignment stays chosen.
    bandpass::SwitchOffActiveFilter(s);
    s.Slot(slot::FiltroAttivoInvertito) = Variant(false);
    s.Slot(slot::Ft) = Variant(0);
    s.Slot(slot::Qt) = Variant(0);
    ChiudiFiltroPassivo(s);

    ProjectWindow& w = s.frmProgetto;
    static constexpr std::array<std::array<int, 2>, 10> kShown = {{{value_box::Vb1, slot::Vb1},
                                                                   {value_box::VolumeLordo1, slot::VolumeLordo1},
                                                                   {value_box::Fb1, slot::Fb1},
                                                                   {value_box::Ql1, slot::Ql1},
                                                                   {value_box::Dt1, slot::Dt1},
                                                                   {value_box::Vb2, slot::Vb2},
                                                                   {value_box::VolumeLordo2, slot::VolumeLordo2},
                                                                   {value_box::Fb2, slot::Fb2},
                                                                   {value_box::Ql2, slot::Ql2},
                                                                   {value_box::Dt2, slot::Dt2}}};
    for (const auto& [field, index] : kShown) w.SetValue(field, s.Slot(index), 2);

    CalcolaDoppioReflex(s, 0, false, true);
}

}  // namespace zeph
