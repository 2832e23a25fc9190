// The double-reflex band-pass box: entry, solver, acoustic circuit and
// alignment.
#include "box-designer/models/double_reflex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <limits>
#include <memory>
#include <utility>
#include <stdexcept>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "data/batch_math.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/box_losses.h"
#include "box-designer/models/band_pass_common.h"
#include "box-designer/models/box_curves.h"
#include "box-designer/models/box_fields.h"
#include "box-designer/models/drive_level.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/model_session.h"
#include "box-designer/models/port_volume.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {

// Value boxes of the panel.
namespace value_box {
constexpr int Vb1 = 0, VolumeLordo1 = 1, Fb1 = 2, Ql1 = 3, Dt1 = 4, Lt1 = 5, Spl = 6;
constexpr int Vb2 = 10, VolumeLordo2 = 11, Fb2 = 12, Ql2 = 13, Dt2 = 14, Lt2 = 15;
}  // namespace value_box

// The value boxes of the two chambers the user enters, with their slots.
constexpr std::array<std::array<int, 2>, 10> kEnteredBoxes = {{{value_box::Vb1, slot::Vb1},
                                                               {value_box::VolumeLordo1, slot::VolumeLordo1},
                                                               {value_box::Fb1, slot::Fb1},
                                                               {value_box::Ql1, slot::Ql1},
                                                               {value_box::Dt1, slot::Dt1},
                                                               {value_box::Vb2, slot::Vb2},
                                                               {value_box::VolumeLordo2, slot::VolumeLordo2},
                                                               {value_box::Fb2, slot::Fb2},
                                                               {value_box::Ql2, slot::Ql2},
                                                               {value_box::Dt2, slot::Dt2}}};
// "Double-reflex band-pass box: %1 must be greater than 0.", naming the box
// refused, and the words for two chambers tuned alike.
constexpr int kNotAboveZeroString = 485;
constexpr int kSameTuningString = 486;

// The port lengths, which the model works out.
constexpr std::array<std::array<int, 2>, 2> kPortLengthBoxes = {{{value_box::Lt1, slot::Lt1}, {value_box::Lt2, slot::Lt2}}};

int EndFlag(const ModelSession& s, int slotIndex) { return s.SlotBool(slotIndex) ? -1 : 0; }

bool Finite(double v) { return std::isfinite(v); }

// Sizes one port; marks its diameter box when the diameter is below the
// smallest one and goes on with it.
void SizePort(ModelSession& s, float vb, float fb, float& dt, float& lt, int diameterBox) {
    CalcolaLunghezzaCondotto(s, vb, fb, dt, lt, EndFlag(s, slot::CorrezioneEstremo1),
                             EndFlag(s, slot::CorrezioneEstremo2));
    if (s.SolveFailed) {
        s.Fields().EvidenziaCampo(diameterBox, true);
        s.SolveFailed = false;
    } else {
        s.Fields().EvidenziaCampo(diameterBox, false);
    }
}

double TotalBoxQ(double qp, double ql, double qa) { return 1.0 / (1.0 / qp + (1.0 / ql + 1.0 / qa)); }

// The circuit's inputs: the configured driver and the box as the record
// holds it.
DoubleReflexBox CircuitInputs(const ModelSession& s) {
    const clsLoudspeaker& d = s.ConfiguredSpeaker;
    DoubleReflexBox inputs;
    inputs.sd = d.ParameterSingle(parameter::Sd) / 10000.0;
    inputs.bl = d.ParameterSingle(parameter::Bxl);
    inputs.fs = d.ParameterSingle(parameter::Fs);
    inputs.qms = d.ParameterSingle(parameter::Qms);
    inputs.qts = d.ParameterSingle(parameter::Qts);
    inputs.re = d.ParameterSingle(parameter::Re);
    inputs.vas = d.ParameterSingle(parameter::Vas) / 1000.0;
    inputs.mmsGrams = d.ParameterSingle(parameter::Mms);
    inputs.reSeries = s.SlotSingle(slot::ReConfigurazione);
    inputs.vb1 = s.SlotSingle(slot::Vb1) / 1000.0;
    inputs.vb2 = s.SlotSingle(slot::Vb2) / 1000.0;
    inputs.fb1 = s.SlotSingle(slot::Fb1);
    inputs.fb2 = s.SlotSingle(slot::Fb2);
    inputs.ql1 = s.SlotSingle(slot::Ql1);
    inputs.ql2 = s.SlotSingle(slot::Ql2);
    inputs.qa1 = s.SlotSingle(slot::Qa1);
    inputs.qa2 = s.SlotSingle(slot::Qa2);
    inputs.qp1 = s.SlotSingle(slot::Qp1);
    inputs.qp2 = s.SlotSingle(slot::Qp2);
    inputs.vg = s.SlotNumber(slot::Vg);
    return inputs;
}

// Whether the box of these volumes and tunings, with the record's leakage
// Qs and the loss Qs every solve sets, gives curves with the configured
// driver: its circuit forms, and its solution is a finite number at every
// point of the grid. Nothing is stored.
bool BoxGivesCurves(ModelSession& s, float vb1, float fb1, float vb2, float fb2) {
    DoubleReflexBox box = CircuitInputs(s);
    box.vb1 = vb1 / 1000.0;
    box.vb2 = vb2 / 1000.0;
    box.fb1 = fb1;
    box.fb2 = fb2;
    if (box.ql1 == 0) box.ql1 = kDefaultLeakageQ;
    if (box.ql2 == 0) box.ql2 = kDefaultLeakageQ;
    box.qa1 = box.qa2 = kAbsorptionQ;
    box.qp1 = box.qp2 = kPortLossQ;
    DoubleReflexCircuit circuit;
    circuit.x0 = s.SlotSingle(slot::X0);
    if (!FormDoubleReflexCircuit(box, circuit)) return false;
    const BodeGraph& r = s.Response();
    const auto n = static_cast<std::size_t>(r.Points() + 1);
    const auto solution = std::make_unique<DoubleReflexSolution>();
    SolveDoubleReflex(circuit, r.FrequencyTable().data(), n, *solution);
    constexpr double kMax = std::numeric_limits<double>::max();
    return AllWithin(solution->levels.data(), 4 * n, -kMax, kMax) &&
           AllWithin(solution->phases.data(), 4 * n, -kMax, kMax) &&
           AllWithin(solution->impedance.data(), n, -kMax, kMax);
}

// One curve from a column of the solution: scale x + offset + add at each
// point (the measured difference of the driver, or nothing). A value that is
// not a number keeps the curve's old value there.
struct CurveTerms {
    const double* x;
    double scale, offset;
    const float* add;
    std::array<float, kGridPoints>* curve;
};

// The curve's values into `out`; false where one is not a finite number.
ZEPH_COLUMN_KERNEL bool FormCurve(const double* __restrict x, double scale, double offset,
                                  const float* __restrict add, std::size_t n, float* __restrict out) {
    long bad = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double v = scale * x[k] + offset + add[k];
        bad |= static_cast<long>(!(std::fabs(v) <= std::numeric_limits<double>::max()));
        out[k] = static_cast<float>(v);
    }
    return bad == 0;
}

// Writes the curve, one check for the whole column; a column that fails it
// is written point by point. False when some value could not be formed.
bool WriteCurve(const CurveTerms& t, std::size_t n) {
    std::array<float, kGridPoints> values;
    if (FormCurve(t.x, t.scale, t.offset, t.add, n, values.data())) {
        std::copy_n(values.begin(), n, t.curve->begin());
        return true;
    }
    bool written = true;
    for (std::size_t k = 0; k < n; ++k) {
        const double v = t.scale * t.x[k] + t.offset + t.add[k];
        if (Finite(v)) {
            (*t.curve)[k] = static_cast<float>(v);
        } else {
            written = false;
        }
    }
    return written;
}

}  // namespace

namespace {

// A volume or a tuning: editing one leaves the chosen alignment.
bool ChosenByAlignment(int field) {
    return field != value_box::Ql1 && field != value_box::Dt1 && field != value_box::Ql2 && field != value_box::Dt2;
}

// The boxes refused hold only what the project already stores: it cannot be
// solved whatever was typed.
bool OnlyStoredValuesRefused(ModelSession& s, BoxFields& w) {
    bool tuningTyped = false;
    for (const auto& [field, index] : kEnteredBoxes) {
        const float v = w.Value(field);
        if (!DiffersFromStored(s.Slot(index), v)) continue;
        if (field == value_box::Fb1 || field == value_box::Fb2) tuningTyped = true;
        if (!(v > 0) && field != value_box::Dt1 && field != value_box::Dt2) return false;
    }
    // Two chambers tuned alike are refused for the tuning typed.
    return !(tuningTyped && w.Value(value_box::Fb1) == w.Value(value_box::Fb2));
}

// The values typed that pass their own check are the project's all the
// same, though nothing is computed until the refused box gets a value.
void KeepTypedValues(ModelSession& s, BoxFields& w, bool daAllineamento) {
    for (const auto& [field, index] : kEnteredBoxes) {
        const float v = w.Value(field);
        if (!DiffersFromStored(s.Slot(index), v)) continue;
        if (!daAllineamento && ChosenByAlignment(field)) s.ChooseAlignmentEntry(0);
        s.Slot(index) = w.Entered(field, s.Slot(index));
    }
    s.TypedValuesKept = true;
}

}  // namespace

void CalcolaDoppioReflex(ModelSession& s, int /*campo*/, bool leggiCampi, bool daAllineamento) {
    s.ctx.ProceduraCorrente = "CalcolaDoppioReflex";
    BoxFields& w = s.Fields();

    if (leggiCampi) {
        const float vb1 = w.Value(value_box::Vb1), fb1 = w.Value(value_box::Fb1), ql1 = w.Value(value_box::Ql1);
        const float vb2 = w.Value(value_box::Vb2), fb2 = w.Value(value_box::Fb2), ql2 = w.Value(value_box::Ql2);
        // The first box whose value is refused; of two chambers tuned alike,
        // the tuning the user committed (the second when neither).
        int refused = -1;
        const char* refusedName = "";
        const struct {
            int field;
            float value;
            const char* name;
        } positive[] = {{value_box::Vb1, vb1, "Vb1"}, {value_box::Fb1, fb1, "Fb1"}, {value_box::Ql1, ql1, "Ql1"},
                        {value_box::Vb2, vb2, "Vb2"}, {value_box::Fb2, fb2, "Fb2"}, {value_box::Ql2, ql2, "Ql2"}};
        for (const auto& [field, value, name] : positive) {
            if (!(value > 0)) {
                refused = field;
                refusedName = name;
                break;
            }
        }
        const bool sameTuning = refused < 0 && fb1 == fb2;
        if (sameTuning) refused = w.EditedByUser() == value_box::Fb1 ? value_box::Fb1 : value_box::Fb2;
        if (refused >= 0) {
            if (OnlyStoredValuesRefused(s, w)) KeepTypedValues(s, w, daAllineamento);
            // The message names the box that wants another value.
            SayModelText(s, sameTuning ? s.LanguageString(kSameTuningString)
                                       : FillPlaces(s.LanguageString(kNotAboveZeroString), {refusedName}));
            w.EvidenziaCampo(refused, true);
            s.SolveFailed = true;
            return;
        }
    }

    const bandpass::ProjectMarks marks(s);

    for (const auto& [field, index] : kEnteredBoxes) w.EvidenziaCampo(field, false);

    if (leggiCampi) {
        // An edited volume or tuning leaves the chosen alignment.
        for (const auto& [field, index] : kEnteredBoxes) {
            if (!ChosenByAlignment(field)) continue;
            if (!daAllineamento && DiffersFromStored(s.Slot(index), w.Value(field))) s.ChooseAlignmentEntry(0);
            s.Slot(index) = w.Entered(field, s.Slot(index));
        }
        for (const auto& [field, index] : kEnteredBoxes) s.Slot(index) = w.Entered(field, s.Slot(index));
    }

    s.SolveFailed = false;
    CalcolaParametriDoppioReflex(s);
    if (s.SolveFailed) {
        marks.Refused(s);
        return;
    }
    CalcolaCurveDoppioReflex(s);
    if (s.SolveFailed) {
        marks.Refused(s);
        return;
    }

    if (s.SlotBool(slot::FiltroAttivoAbilitato)) CloseActiveFilter(s, false);

    for (const auto& [field, index] : kEnteredBoxes) w.SetValue(field, s.Slot(index), 2);
    for (const auto& [field, index] : kPortLengthBoxes) w.SetValue(field, s.Slot(index), 2);
    w.SetValue(value_box::Spl, s.ConfiguredSpeaker.Parameter(parameter::Spl), 2);

    VerificaCampi(s);
    s.P().Aperto = -1;
    EnableProjectMenus(s);
}

void CalcolaParametriDoppioReflex(ModelSession& s) {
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

void CalcolaCurveDoppioReflex(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaCurveDoppioReflex";
    // As for the other boxes, a record without a drive level gets the
    // preferred one: the excursion has no level without it.
    RestoreDriveLevel(s);
    const clsLoudspeaker& d = s.ConfiguredSpeaker;
    const DoubleReflexBox inputs = CircuitInputs(s);

    DoubleReflexCircuit circuit;
    circuit.x0 = s.SlotSingle(slot::X0);
    bool failed = !FormDoubleReflexCircuit(inputs, circuit);
    s.Slot(slot::X0) = Variant(circuit.x0);
    float res = s.SlotSingle(slot::Res);
    if (Finite(circuit.res)) res = static_cast<float>(circuit.res);
    s.Slot(slot::Res) = Variant(res);
    // A value that cannot be formed marks the run failed; its target keeps
    // what it held.
    auto store = [&failed](float& target, double value) {
        if (Finite(value)) {
            target = static_cast<float>(value);
        } else {
            failed = true;
        }
    };

    BodeGraph& r = s.Response();
    BodeGraph& z = s.Impedance();
    // Elements that could not be formed leave every curve as it was.
    if (!failed) {
        const auto n = static_cast<std::size_t>(r.Points() + 1);
        DoubleReflexSolution solution;
        SolveDoubleReflex(circuit, r.FrequencyTable().data(), n, solution);
        // The driver's measured difference from its own model; it is no
        // part of the cone's motion.
        const std::array<float, kGridPoints>& shape = d.CurveColumn(stored_curve::ResponseMod);
        const std::array<float, kGridPoints>& phaseShape = d.CurveColumn(stored_curve::ResponseArg);
        const double spl = d.ParameterSingle(parameter::Spl);
        const double decibels = constants::kDecibelFactorSingle;
        const double* levels = solution.levels.data();
        const double* phases = solution.phases.data();
        static constexpr std::array<float, kGridPoints> kNothing{};
        const CurveTerms terms[] = {
            {levels, decibels, spl, shape.data(), &r.Curve(response_curve::BoxSpl).Values},
            {phases, 1, 0, phaseShape.data(), &r.Curve(response_curve::BoxPhase).Values},
            {levels + n, decibels, spl, shape.data(), &r.Curve(response_curve::Port1Spl).Values},
            {phases + n, 1, 0, phaseShape.data(), &r.Curve(response_curve::Port1Phase).Values},
            {levels + 2 * n, decibels, spl, shape.data(), &r.Curve(response_curve::Port2Spl).Values},
            {phases + 2 * n, 1, 0, phaseShape.data(), &r.Curve(response_curve::Port2Phase).Values},
            {levels + 3 * n, decibels, 0, kNothing.data(), &r.Curve(response_curve::BoxExcursion).Values},
            {phases + 3 * n, 1, 0, kNothing.data(), &z.Curve(impedance_curve::BoxImpedancePhase).Values},
            {solution.impedance.data(), 1, 0, kNothing.data(), &z.Curve(impedance_curve::BoxImpedance).Values},
        };
        for (const CurveTerms& t : terms) {
            if (!WriteCurve(t, n)) failed = true;
        }
        // The passive filter takes this impedance as its load.
        if (!failed) HandBoxLoad(s, solution.impedanceRe.data(), solution.impedanceIm.data(), n);
        const auto& spl0 = r.Curve(response_curve::BoxSpl).Values;
        const float fm = static_cast<float>((inputs.fb1 + inputs.fb2) / 2);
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
    DoubleReflexPortCaptions(s);

    if (failed) {
        SayModelError(s, model_error::kDoubleReflexDataInvalid);
        s.SolveFailed = true;
    }
}

void DoubleReflexPortCaptions(ModelSession& s) {
    BodeGraph& r = s.Response();
    const std::string port = s.LanguageString(kPortWordString);
    r.CurveCaption(response_curve::Port1Spl, port + "1");
    r.CurveCaption(response_curve::Port1Phase, port + "1 - " + s.LanguageString(kPhaseSuffixString));
}

bool CalcolaAllineamentoDoppioReflex(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaAllineamentoDoppioReflex";
    const double chosen = s.Slot(slot::AllineamentoDR).toDouble();
    if (chosen == 0) return true;
    const int row = static_cast<int>(RoundHalfEven(chosen));
    std::array<double, 5> c{};
    try {
        for (int column = 1; column <= 5; ++column) {
            c[static_cast<std::size_t>(column - 1)] = s.Allineamenti.ColonneDoppioReflex(column, row);
        }
    } catch (const std::out_of_range&) {
        // A project can name a row that the tables of this run do not hold.
        SayModelError(s, model_error::kDoubleReflexDataInvalid);
        s.SolveFailed = true;
        return false;
    }
    const clsLoudspeaker& d = s.ConfiguredSpeaker;
    const double fs = d.ParameterSingle(parameter::Fs);
    const double vas = d.ParameterSingle(parameter::Vas);
    const double qts = d.ParameterSingle(parameter::Qts);
    if (!(qts >= 0.2 && qts <= 0.8)) {
        SayModelError(s, model_error::kAlignmentImpossible);
        return false;
    }
    const float fb1 = static_cast<float>(fs * c[0] / qts);
    const float vb1 = static_cast<float>(vas * qts * qts * c[1]);
    const float fb2 = static_cast<float>(fb1 * c[2] / std::pow(qts, c[3]));
    // Box 2 scales with the driver as box 1 does.
    const float vb2 = static_cast<float>(vas * std::pow(fb2 / fs, c[4]));
    // A driver of extreme Fs or Vas gives no box: nothing is stored of one
    // whose volumes or tunings are not finite and above 0.
    for (const float value : {vb1, fb1, vb2, fb2}) {
        if (!(std::isfinite(value) && value > 0)) {
            SayModelError(s, model_error::kAlignmentImpossible);
            return false;
        }
    }
    // Nor of one the box then refuses: a driver of tiny Fs gives tunings
    // the circuit cannot be solved at.
    if (!BoxGivesCurves(s, vb1, fb1, vb2, fb2)) {
        SayModelError(s, model_error::kAlignmentImpossible);
        return false;
    }
    s.Slot(slot::Vb1) = Variant(vb1);
    s.Slot(slot::Fb1) = Variant(fb1);
    s.Slot(slot::Vb2) = Variant(vb2);
    s.Slot(slot::Fb2) = Variant(fb2);
    // A port the alignment would leave with no length is widened until it
    // reaches its tuning: the box it gives can be built.
    for (const auto& [dt, vb, fb] : {std::tuple{slot::Dt1, vb1, fb1}, std::tuple{slot::Dt2, vb2, fb2}}) {
        const float diameter = s.SlotSingle(dt);
        const float buildable = BuildablePortDiameter(s, vb, fb, diameter);
        if (buildable != diameter) s.Slot(dt) = Variant(buildable);
    }

    // Both filters off; the alignment stays chosen.
    bandpass::SwitchOffActiveFilter(s);
    s.Slot(slot::FiltroAttivoInvertito) = Variant(false);
    s.Slot(slot::Ft) = Variant(0);
    s.Slot(slot::Qt) = Variant(0);
    ClosePassiveFilter(s);

    BoxFields& w = s.Fields();
    for (const auto& [field, index] : kEnteredBoxes) w.SetValue(field, s.Slot(index), 2);

    CalcolaDoppioReflex(s, 0, false, true);
    // A box the alignment gives that cannot be computed refuses it too:
    // what it wrote is the caller's to drop.
    return !s.SolveFailed;
}

}  // namespace zeph
