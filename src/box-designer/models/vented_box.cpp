// The vented box: entry, solver, alignment and curves.
#include "box-designer/models/vented_box.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "data/batch_math.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/box_fields.h"
#include "box-designer/models/box_models.h"
#include "box-designer/models/drive_level.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/project_session.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {

using constants::kPi;
constexpr double kGraftRatio = 4.0;

constexpr int kVentedDataInvalid = 16;
constexpr int kAlignmentImpossible = 17;

constexpr int kPortCaptionString = 82;
constexpr int kPortPhaseCaptionString = 83;

// Value boxes of the vented panel.
constexpr int kFieldVb = 0, kFieldGross = 1, kFieldFb = 2, kFieldQl = 3, kFieldDt = 4, kFieldLt = 5,
              kFieldSpl = 6, kFieldSecondChamberGross = 10, kFieldRatio = 12;

// Loss Qs that every solve sets.
constexpr int kPortQ = 100000;
constexpr int kAbsorptionQ = 1000000;
constexpr int kDefaultLeakageQ = 5;
constexpr float kLeakageQMin = 2.4f;
constexpr float kLeakageQMax = 20.0f;
constexpr float kRatioMin = 0.25f;
constexpr float kRatioMax = 4.0f;

void Fault(ProjectSession& s) {
    MostraErrore(s, kVentedDataInvalid);
    s.ctx.ErroreCalcolo = true;
}

int EndFlag(const ProjectSession& s, int index) { return s.SlotBool(index) ? -1 : 0; }

// atan(num / den); where den is exactly 0 the limit from den > 0. The
// arctangent of num / den (of anything where den is 0) is formed
// beforehand, with the others of its column.
double AtanRatio(double num, double den, double atanOfArgument) {
    if (den == 0.0) return num > 0.0 ? kPi / 2.0 : (num < 0.0 ? -kPi / 2.0 : 0.0);
    return atanOfArgument;
}

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

void CalcolaReflex(ProjectSession& s, int campo, bool leggiCampi, bool daAllineamento) {
    s.ctx.ProceduraCorrente = "CalcolaReflex";
    ProjectWindow& w = s.frmProgetto;
    if (leggiCampi) {
        for (const int field : {kFieldVb, kFieldFb, kFieldQl}) {
            if (!(w.Value(field) > 0)) {
                MostraErrore(s, kVentedDataInvalid);
                w.EvidenziaCampo(field, true);
                s.ctx.ErroreCalcolo = true;
                return;
            }
        }
    }
    for (const int field : {kFieldVb, kFieldGross, kFieldFb, kFieldQl, kFieldSecondChamberGross}) {
        w.EvidenziaCampo(field, false);
    }
    if (leggiCampi) {
        const int compared[][2] = {{kFieldVb, slot::Vb}, {kFieldGross, slot::VolumeLordo1}, {kFieldFb, slot::Fb}};
        for (const auto& [field, index] : compared) {
            const float v = w.Value(field);
            // A value typed as it was shown keeps the chosen alignment.
            if (!daAllineamento && ShownValue(s.Slot(index)) != v) w.cmbAllineamento.SetListIndex(0);
            s.Slot(index) = Variant(v);
        }
        s.Slot(slot::Ql) = Variant(w.Value(kFieldQl));
        s.Slot(slot::Dt) = Variant(w.Value(kFieldDt));
    }

    s.ctx.ErroreCalcolo = false;
    CalcolaParametriReflex(s, campo);
    if (s.ctx.ErroreCalcolo) return;
    CalcolaCurveReflex(s);
    if (s.ctx.ErroreCalcolo) return;

    w.SetValue(kFieldVb, s.Slot(slot::Vb), 2);
    w.SetValue(kFieldGross, s.Slot(slot::VolumeLordo1), 2);
    w.SetValue(kFieldFb, s.Slot(slot::Fb), 2);
    w.SetValue(kFieldQl, s.Slot(slot::Ql), 2);
    w.SetValue(kFieldDt, s.Slot(slot::Dt), 2);
    w.SetValue(kFieldLt, s.Slot(slot::Lt), 2);
    w.SetValue(kFieldSpl, s.ConfiguredSpeaker.Parameter(parameter::Spl), 2);

    VerificaCampi(s);
    s.P().Aperto = -1;
    if (campo >= 0) s.ComputedFromField[1] = campo;
    AbilitaMenuProgetto(s);
    s.Modificato = true;
}

void CalcolaParametriReflex(ProjectSession& s, int campo) {
    s.ctx.ProceduraCorrente = "CalcolaParametriReflex";
    const float fb = s.SlotNumber(slot::Fb);
    float dt = s.SlotNumber(slot::Dt);
    const int end1 = EndFlag(s, slot::CorrezioneEstremo1);
    const int end2 = EndFlag(s, slot::CorrezioneEstremo2);
    float lt = s.SlotSingle(slot::Lt);
    float gross = 0, port = 0;

    if (campo == kFieldGross) {
        // The gross volume typed by the user gives the net volume.
        float vnet = 0;
        if (!CalcolaVolumeNetto(s, s.SlotSingle(slot::VolumeLordo1), fb, dt, vnet, true, true) || !Finite(vnet)) {
            Fault(s);
            return;
        }
        s.Slot(slot::Vb) = Variant(vnet);
        CalcolaLunghezzaCondotto(s, vnet, fb, dt, lt, end1, end2);
    } else {
        const float vb = s.SlotSingle(slot::Vb);
        CalcolaVolumeLordo(s, vb, fb, dt, gross, port, true, true);
        if (!Finite(gross)) {
            Fault(s);
            return;
        }
        s.Slot(slot::VolumeLordo1) = Variant(gross);
        CalcolaLunghezzaCondotto(s, vb, fb, dt, lt, end1, end2);
    }
    if (!Finite(lt) || !Finite(dt)) {
        Fault(s);
        return;
    }
    // A diameter below the smallest one is marked and used.
    if (s.ctx.ErroreCalcolo) {
        s.frmProgetto.EvidenziaCampo(kFieldDt, true);
        s.ctx.ErroreCalcolo = false;
    } else {
        s.frmProgetto.EvidenziaCampo(kFieldDt, false);
    }
    s.Slot(slot::Dt) = Variant(dt);
    s.Slot(slot::Lt) = Variant(lt);

    s.Slot(slot::QpReflex) = Variant(kPortQ);
    if (s.SlotSingle(slot::Ql) == 0) s.Slot(slot::Ql) = Variant(kDefaultLeakageQ);
    s.Slot(slot::QaReflex) = Variant(kAbsorptionQ);
    float qb = 0;
    const Checked one(1.0);
    if (!(one / (one / static_cast<double>(kAbsorptionQ) + one / s.SlotSingle(slot::Ql) +
                 one / static_cast<double>(kPortQ)))
             .StoreTo(qb)) {
        Fault(s);
        return;
    }
    s.Slot(slot::QbReflex) = Variant(qb);

    // The gross volume again, from the final port.
    CalcolaVolumeLordo(s, s.SlotSingle(slot::Vb), s.SlotSingle(slot::Fb), dt, gross, port, true, true);
    if (!Finite(gross) || !Finite(port)) {
        Fault(s);
        return;
    }
    s.Slot(slot::VolumeLordo1) = Variant(gross);
    s.Slot(slot::VolumeCondotto1) = Variant(port);
    s.ctx.ErroreCalcolo = false;
}

void CalcolaAllineamentoReflex(ProjectSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaAllineamentoReflex";
    const int row = s.SlotInteger(slot::AllineamentoReflex);
    if (row == 0) return;

    // The leakage Q an alignment works with; the clamp stays even when the
    // alignment is refused.
    float ql = s.SlotSingle(slot::Ql);
    if (ql < kLeakageQMin || ql > kLeakageQMax) {
        ql = ql < kLeakageQMin ? kLeakageQMin : kLeakageQMax;
        s.Slot(slot::Ql) = Variant(ql);
    }

    float c[9] = {};
    try {
        for (int column = 1; column <= 8; ++column) c[column] = s.Allineamenti.ColonneReflex(column, row);
    } catch (const std::out_of_range&) {
        Fault(s);
        return;
    }

    const clsLoudspeaker& driver = s.ConfiguredSpeaker;
    const Checked one(1.0);
    float q = 0, e = 0;
    if (!(one / (one / c[1] - Checked(c[2]) / ql)).StoreTo(q) ||
        !((Checked(q) / driver.ParameterSingle(parameter::Qts)) * (Checked(q) / driver.ParameterSingle(parameter::Qts)))
             .StoreTo(e)) {
        Fault(s);
        return;
    }
    if (e < kRatioMin || e > kRatioMax) {
        MostraErrore(s, kAlignmentImpossible);
        return;
    }
    float fb = 0, vb = 0;
    if (!(Checked(driver.ParameterSingle(parameter::Fs)) * (Checked(c[3]) + Checked(c[4]) / ql) * Sqrt(Checked(e)))
             .StoreTo(fb) ||
        !(Checked(driver.ParameterSingle(parameter::Vas)) / (Checked(e) * (Checked(c[5]) - Checked(c[6]) / ql)))
             .StoreTo(vb)) {
        Fault(s);
        return;
    }
    s.Slot(slot::RapportoAllineamento) = Variant(e);
    s.Slot(slot::Vb) = Variant(vb);
    s.Slot(slot::Fb) = Variant(fb);

    // The assisting high-pass filter of the alignment, when it has one.
    s.Slot(slot::FiltroAttivoInvertito) = Variant(false);
    float ft = 0;
    if (c[7] > 0 && c[8] > 0 && (Checked(fb) * c[7]).StoreTo(ft)) {
        s.Slot(slot::Ft) = Variant(ft);
        s.Slot(slot::Qt) = Variant(c[8]);
        MostraFiltroAttivo(s);
        s.frmFiltroAttivo.txtFtf.Text = FormatNumber(s.Slot(slot::Ft), 2);
        s.frmFiltroAttivo.txtQtf.Text = FormatNumber(s.Slot(slot::Qt), 2);
        MostraFiltroAttivo(s);
        AbilitaFiltroAttivo(s, true, false, false);
        CalcolaFiltroAttivo(s);
    } else {
        s.Slot(slot::Ft) = Variant(0);
        s.Slot(slot::Qt) = Variant(0);
        ChiudiFiltroAttivo(s);
    }
    ChiudiFiltroPassivo(s);

    ProjectWindow& w = s.frmProgetto;
    w.SetValue(kFieldVb, s.Slot(slot::Vb), 2);
    w.SetValue(kFieldGross, s.Slot(slot::VolumeLordo1), 2);
    w.SetValue(kFieldFb, s.Slot(slot::Fb), 2);
    w.SetValue(kFieldQl, s.Slot(slot::Ql), 2);
    w.SetValue(kFieldDt, s.Slot(slot::Dt), 2);
    w.SetValue(kFieldRatio, s.Slot(slot::RapportoAllineamento), 2);

    CalcolaReflex(s, kFieldVb, false, true);
    s.ctx.ErroreCalcolo = false;
}

void CalcolaCurveReflex(ProjectSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaCurveReflex";
    RestoreDriveLevel(s);
    const clsLoudspeaker& driver = s.ConfiguredSpeaker;
    BodeGraph& response = s.Response();
    BodeGraph& impedance = s.Impedance();

    const double fs = driver.ParameterSingle(parameter::Fs), qts = driver.ParameterSingle(parameter::Qts);
    const double qms = driver.ParameterSingle(parameter::Qms), vas = driver.ParameterSingle(parameter::Vas);
    const double re = driver.ParameterSingle(parameter::Re), le = driver.ParameterSingle(parameter::Le);
    const double bl = driver.ParameterSingle(parameter::Bxl), mms = driver.ParameterSingle(parameter::Mms);
    const double spl = driver.ParameterSingle(parameter::Spl);
    const double vb = s.SlotSingle(slot::Vb), fb = s.SlotSingle(slot::Fb), ql = s.SlotSingle(slot::Ql);
    const double qa = s.SlotSingle(slot::QaReflex), qb = s.SlotSingle(slot::QbReflex);
    const double vg = s.SlotNumber(slot::Vg);
    const double rdc = s.SlotNumber(slot::ReConfigurazione);

    const int graft = response.SearchCursorFrequency(static_cast<float>(kGraftRatio * fb));

    // Coefficients, in the frequency itself: every time constant is 1/F.
    bool ok = true;
    auto store = [&ok](Checked v, float& target) {
        if (!v.StoreTo(target)) ok = false;
    };
    const Checked one(1.0);
    float w = 0, alpha = 0, A = 0, B = 0, C = 0, T = 0, M = 0, E = 0;
    float a4 = 0, a3 = 0, a2 = 0, a1 = 0, d3 = 0, d2 = 0, d1 = 0, x0 = 0, res = 0;
    const Checked piLe = Checked(kPi) * le;
    store(Checked(8.0) * piLe * piLe / (driver.Parameter(parameter::Type).toInteger() == 0 ? 1000.0 : 100.0), w);
    store(Checked(vas) / vb, alpha);
    store(one / (Checked(fs) * fs), A);
    store(one / (Checked(fb) * fb), B);
    store(one / (Checked(qb) * fb), C);
    store(one / (Checked(qts) * fs), T);
    store(one / (Checked(qms) * fs), M);
    const Checked leakage = one / (Checked(ql) * qa);
    store(one + leakage, E);
    const Checked fb3 = Checked(qa) * fb * fb * fb;
    store(Checked(A) * B * E, a4);
    store(Checked(B) * T * E + Checked(C) * A + Checked(alpha) / fb3, a3);
    store(Checked(C) * T + A + Checked(B) * (Checked(alpha) + 1.0 + leakage), a2);
    store(Checked(C) + T, a1);
    store(Checked(C) * A + Checked(B) * M + Checked(alpha) / fb3, d3);
    store(Checked(C) * M + A + (Checked(alpha) + 1.0) * B + leakage, d2);
    store(Checked(C) + M, d1);
    const Checked ws = Checked(2.0 * kPi) * fs;
    store(Checked(1.41) * vg * bl * 1000000.0 / (ws * ws * mms * re), x0);
    store(Checked(re) * (Checked(qms) / qts - 1.0), res);
    if (!ok) {
        Fault(s);
        return;
    }
    s.Slot(slot::X0) = Variant(x0);
    s.Slot(slot::Res) = Variant(res);

    // The rational terms, their logarithms, arctangents, sines and cosines
    // are formed a whole column at a time in plain arithmetic. One check of
    // the columns then tells whether a checked step would have failed
    // anywhere: if so, the last pass forms the points with checked steps,
    // stores them in order and stops at the first that fails.
    const auto n = static_cast<std::size_t>(response.Points() + 1);
    const float* frequencies = response.FrequencyTable().data();
    std::vector<double> reDs(n), imDs(n), nrs(n), nis(n), prs(n), pims(n);
    std::vector<double> moduli(3 * n), ratios(3 * n);
    double *modDs = moduli.data(), *modNs = modDs + n, *modPs = modNs + n;
    double *levelArgs = ratios.data(), *excursionArgs = levelArgs + n, *zmArgs = excursionArgs + n;
    std::vector<double> logs(2 * n), atans(3 * n);
    const double a = A, b = B, c = C, e = E, m = M, excursionAt0 = x0, motional = res;
    for (std::size_t k = 0; k < n; ++k) {
        const double f = frequencies[k];
        const double f2 = f * f;
        const double reD = 1.0 - a2 * f2 + a4 * f2 * f2;
        const double imD = a1 * f - a3 * f2 * f;
        const double modD = std::sqrt(reD * reD + imD * imD);
        const double nr = 1.0 - b * e * f2;
        const double ni = c * f;
        const double modN = std::sqrt(nr * nr + ni * ni);
        const double pr = 1.0 - d2 * f2 + a4 * f2 * f2;
        const double pim = d1 * f - d3 * f2 * f;
        const double modP = std::sqrt(pr * pr + pim * pim);
        modDs[k] = modD;
        modNs[k] = modN;
        modPs[k] = modP;
        levelArgs[k] = a * b * f2 * f2 / modD;
        excursionArgs[k] = excursionAt0 * modN / modD;
        zmArgs[k] = motional * m * f * modN / modP;
        logs[k] = levelArgs[k];
        logs[n + k] = excursionArgs[k];
        atans[k] = -imD / NonZeroDivisor(reD);
        atans[n + k] = ni / NonZeroDivisor(nr);
        atans[2 * n + k] = pim / NonZeroDivisor(pr);
        reDs[k] = reD;
        imDs[k] = imD;
        nrs[k] = nr;
        nis[k] = ni;
        prs[k] = pr;
        pims[k] = pim;
    }
    // The divisors are finite and not 0, the logarithms' arguments positive
    // and finite, Zm a single.
    const bool plain = AllWithin(modDs, n, kSmallestLogArgument, DBL_MAX) && AllWithin(modNs, n, 0.0, DBL_MAX) &&
                       AllWithin(modPs, n, kSmallestLogArgument, DBL_MAX) &&
                       AllWithin(levelArgs, 2 * n, kSmallestLogArgument, DBL_MAX) &&
                       AllWithin(zmArgs, n, -kLargestSingleTerm, kLargestSingleTerm);
    LogBatch(logs.data(), logs.data(), logs.size());
    AtanBatch(atans.data(), atans.data(), atans.size());

    std::vector<double> sines(n), cosines(n), angles(n), reZs(n), imZs(n);
    // The impedance's angle theta at each point, turned into its sine in place.
    for (std::size_t k = 0; k < n; ++k) {
        sines[k] = AtanRatio(nis[k], nrs[k], atans[n + k]) + (nrs[k] < 0 ? kPi : 0.0) + kPi / 2.0 -
                   AtanRatio(pims[k], prs[k], atans[2 * n + k]) + (prs[k] < 0 ? kPi : 0.0);
    }
    SinCosBatch(sines.data(), sines.data(), cosines.data(), n);
    for (std::size_t k = 0; k < n; ++k) {
        const double f = frequencies[k];
        // A point whose Zm fails stops the run before its impedance is used.
        const double zm =
            std::fabs(zmArgs[k]) <= static_cast<double>(FLT_MAX) ? static_cast<double>(static_cast<float>(zmArgs[k])) : 0.0;
        // Lossy voice coil: equal resistance and reactance.
        const double r = (std::sqrt(w * f + re * re) - re) / 2.0;
        reZs[k] = rdc + r + zm * cosines[k];
        imZs[k] = r + zm * sines[k];
        angles[k] = imZs[k] / NonZeroDivisor(reZs[k]);
    }
    AtanBatch(angles.data(), angles.data(), n);

    // Above the grafting point the driver's measured curves add their shape.
    const std::array<float, kGridPoints> responseShape = driver.CurveColumn(stored_curve::ResponseMod);
    const std::array<float, kGridPoints> phaseShape = driver.CurveColumn(stored_curve::ResponseArg);
    const std::array<float, kGridPoints> impedanceShape = driver.CurveColumn(stored_curve::ImpedanceMod);
    const std::array<float, kGridPoints> angleShape = driver.CurveColumn(stored_curve::ImpedanceArg);
    std::vector<float> levels(n), phases(n), excursions(n), moduliZ(n), anglesZ(n);
    float rM = 0, rA = 0, rZ = 0, rZA = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (static_cast<int>(k) <= graft) {
            rM = responseShape[k];
            rA = phaseShape[k];
            rZ = impedanceShape[k];
            rZA = angleShape[k];
        }
        double phase = AtanRatio(-imDs[k], reDs[k], atans[k]) * 180.0 / kPi;
        if (reDs[k] < 0) phase -= 180.0;
        if (std::fabs(phase) >= 180.0) phase -= 360.0 * (phase > 0 ? 1.0 : -1.0);
        phases[k] = static_cast<float>(phaseShape[k] + phase - rA);
        const double reZ = reZs[k], imZ = imZs[k];
        moduliZ[k] = static_cast<float>(std::sqrt(reZ * reZ + imZ * imZ) + impedanceShape[k] - rZ);
        anglesZ[k] = static_cast<float>(AtanRatio(imZ, reZ, angles[k]) * 180.0 / kPi + angleShape[k] - rZA);
        if (plain) {
            const float level = static_cast<float>(spl + constants::kDecibelFactor * logs[k]);
            levels[k] = static_cast<float>(responseShape[k] + static_cast<double>(level) - rM);
            excursions[k] = static_cast<float>(constants::kDecibelFactor * logs[n + k]);
        }
    }
    if (plain && AllWithin(moduliZ.data(), n, -kLargestSingleTerm, kLargestSingleTerm) &&
        AllWithin(anglesZ.data(), n, -kLargestSingleTerm, kLargestSingleTerm)) {
        std::copy(levels.begin(), levels.end(), response.Curve(response_curve::BoxSpl).Values.begin());
        std::copy(phases.begin(), phases.end(), response.Curve(response_curve::BoxPhase).Values.begin());
        std::copy(excursions.begin(), excursions.end(), response.Curve(response_curve::BoxExcursion).Values.begin());
        std::copy(moduliZ.begin(), moduliZ.end(), impedance.Curve(impedance_curve::BoxImpedance).Values.begin());
        std::copy(anglesZ.begin(), anglesZ.end(), impedance.Curve(impedance_curve::BoxImpedancePhase).Values.begin());
    } else {
        rM = 0;
        for (int i = 0; i <= response.Points(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double f = frequencies[k];
            const double f2 = f * f;
            float level = 0;
            const Checked levelArg = Checked(A) * B * f2 * f2 / modDs[k];
            if (!(Checked(spl) + Checked(constants::kDecibelFactor) * BatchedLog(levelArg, logs[k])).StoreTo(level)) {
                Fault(s);
                return;
            }
            if (i <= graft) rM = responseShape[k];
            response.Curves(response_curve::BoxSpl, i, static_cast<float>(responseShape[k] + static_cast<double>(level) - rM));
            response.Curves(response_curve::BoxPhase, i, phases[k]);

            float excursion = 0;
            const Checked excursionArg = Checked(x0) * modNs[k] / modDs[k];
            if (!(Checked(constants::kDecibelFactor) * BatchedLog(excursionArg, logs[n + k])).StoreTo(excursion)) {
                Fault(s);
                return;
            }
            response.Curves(response_curve::BoxExcursion, i, excursion);

            float zm = 0;
            if (!(Checked(res) * M * f * modNs[k] / modPs[k]).StoreTo(zm)) {
                Fault(s);
                return;
            }
            if (!Finite(moduliZ[k]) || !Finite(anglesZ[k])) {
                Fault(s);
                return;
            }
            impedance.Curves(impedance_curve::BoxImpedance, i, moduliZ[k]);
            impedance.Curves(impedance_curve::BoxImpedancePhase, i, anglesZ[k]);
        }
    }

    for (int c = response_curve::BoxSpl; c <= response_curve::Port2Phase; ++c) response.CurveEnabled(c, false);
    impedance.CurveEnabled(impedance_curve::BoxImpedance, false);
    impedance.CurveEnabled(impedance_curve::BoxImpedancePhase, false);
    response.CurveCaption(response_curve::Port1Spl, s.LanguageString(kPortCaptionString));
    response.CurveCaption(response_curve::Port1Phase,
                          s.LanguageString(kPortCaptionString) + "- " + s.LanguageString(kPortPhaseCaptionString));
    s.ctx.ErroreCalcolo = false;
}

}  // namespace zeph
