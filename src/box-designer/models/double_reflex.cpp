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
#include "common/frequency_grid.h"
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

namespace value_box = double_reflex_field;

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

bool Finite(double v) { return std::isfinite(v); }

double TotalBoxQ(double qp, double ql, double qa) { return 1.0 / (1.0 / qp + (1.0 / ql + 1.0 / qa)); }

// The circuit's inputs: the driver, the chambers as solved (leakage Q set)
// with the loss Qs every solve gives them, and the drive.
DoubleReflexBox CircuitInputs(const clsLoudspeaker& d, const std::array<DoubleReflexChamber, 2>& chambers,
                              double reSeries, double vg) {
    DoubleReflexBox inputs;
    inputs.sd = d.ParameterSingle(parameter::Sd) / 10000.0;
    inputs.bl = d.ParameterSingle(parameter::Bxl);
    inputs.fs = d.ParameterSingle(parameter::Fs);
    inputs.qms = d.ParameterSingle(parameter::Qms);
    inputs.qts = d.ParameterSingle(parameter::Qts);
    inputs.re = d.ParameterSingle(parameter::Re);
    inputs.vas = d.ParameterSingle(parameter::Vas) / 1000.0;
    inputs.mmsGrams = d.ParameterSingle(parameter::Mms);
    inputs.reSeries = reSeries;
    inputs.vb1 = chambers[0].vb / 1000.0;
    inputs.vb2 = chambers[1].vb / 1000.0;
    inputs.fb1 = chambers[0].fb;
    inputs.fb2 = chambers[1].fb;
    inputs.ql1 = chambers[0].ql;
    inputs.ql2 = chambers[1].ql;
    inputs.qa1 = inputs.qa2 = kAbsorptionQ;
    inputs.qp1 = inputs.qp2 = kPortLossQ;
    inputs.vg = vg;
    return inputs;
}

float LeakageQ(float ql) { return ql == 0 ? static_cast<float>(kDefaultLeakageQ) : ql; }

// One curve from a column of the solution: scale x + offset + add at each
// point (the measured difference of the driver, or nothing). A value that is
// not a number keeps the curve's old value there.
struct CurveTerms {
    const double* x;
    double scale, offset;
    const float* add;
    float* curve;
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
        std::copy_n(values.begin(), n, t.curve);
        return true;
    }
    bool written = true;
    for (std::size_t k = 0; k < n; ++k) {
        const double v = t.scale * t.x[k] + t.offset + t.add[k];
        if (Finite(v)) {
            t.curve[k] = static_cast<float>(v);
        } else {
            written = false;
        }
    }
    return written;
}

// The curves of a formed circuit into the buffers; false when some point,
// the passband level or the load could not be formed.
bool WriteCurves(const DoubleReflexCircuit& circuit, const DoubleReflexBox& box, const clsLoudspeaker& d,
                 const DoubleReflexCurveBuffers& out, DoubleReflexResult& result) {
    constexpr auto n = static_cast<std::size_t>(kGridPoints);
    DoubleReflexSolution solution;
    const bool loadGiven = out.loadRe.size() >= n && out.loadIm.size() >= n;
    SolveDoubleReflex(circuit, FrequencyGrid().data(), n, solution,
                      loadGiven ? out.loadRe.data() : solution.impedanceRe.data(),
                      loadGiven ? out.loadIm.data() : solution.impedanceIm.data());
    // The driver's measured difference from its own model; it is no part of
    // the cone's motion.
    const std::array<float, kGridPoints>& shape = d.CurveColumn(stored_curve::ResponseMod);
    const std::array<float, kGridPoints>& phaseShape = d.CurveColumn(stored_curve::ResponseArg);
    const double spl = d.ParameterSingle(parameter::Spl);
    const double decibels = constants::kDecibelFactorSingle;
    const double* levels = solution.levels.data();
    const double* phases = solution.phases.data();
    static constexpr std::array<float, kGridPoints> kNothing{};
    const CurveTerms terms[] = {
        {levels, decibels, spl, shape.data(), out.spl.data()},
        {phases, 1, 0, phaseShape.data(), out.phase.data()},
        {levels + n, decibels, spl, shape.data(), out.port1Spl.data()},
        {phases + n, 1, 0, phaseShape.data(), out.port1Phase.data()},
        {levels + 2 * n, decibels, spl, shape.data(), out.port2Spl.data()},
        {phases + 2 * n, 1, 0, phaseShape.data(), out.port2Phase.data()},
        {levels + 3 * n, decibels, 0, kNothing.data(), out.excursion.data()},
        {phases + 3 * n, 1, 0, kNothing.data(), out.impedancePhase.data()},
        {solution.impedance.data(), 1, 0, kNothing.data(), out.impedance.data()},
    };
    bool written = true;
    for (const CurveTerms& t : terms) {
        if (!WriteCurve(t, n)) written = false;
    }
    result.curvesWritten = written;
    // The passband level, on the curve as the buffer now holds it.
    const float fm = static_cast<float>((box.fb1 + box.fb2) / 2);
    const double level = bandpass::PassbandLevel(FrequencyGrid().data(), out.spl.data(), n, fm);
    result.hasSplDR = Finite(level);
    if (result.hasSplDR) result.splDR = static_cast<float>(level);
    return written && result.hasSplDR;
}

}  // namespace

DoubleReflexRefusal RefusedTypedValue(const std::array<DoubleReflexChamber, 2>& chambers, int tuningEdited) {
    namespace field = value_box;
    const DoubleReflexChamber &box1 = chambers[0], &box2 = chambers[1];
    const struct {
        int field;
        float value;
        const char* name;
    } positive[] = {{field::Vb1, box1.vb, "Vb1"}, {field::Fb1, box1.fb, "Fb1"}, {field::Ql1, box1.ql, "Ql1"},
                    {field::Vb2, box2.vb, "Vb2"}, {field::Fb2, box2.fb, "Fb2"}, {field::Ql2, box2.ql, "Ql2"}};
    for (const auto& [index, value, name] : positive) {
        if (!(value > 0)) return {index, name, false};
    }
    // Of two chambers tuned alike, the tuning the user committed.
    if (box1.fb == box2.fb) return {tuningEdited == 0 ? field::Fb1 : field::Fb2, "", true};
    return {};
}

DoubleReflexResult SolveDoubleReflex(const DoubleReflexInput& in, const clsLoudspeaker& driver) {
    DoubleReflexResult out;
    if (in.typed) {
        out.refused = RefusedTypedValue(in.chambers, in.tuningEdited);
        if (out.refused.field >= 0) return out;
    }

    // The ports: a diameter below the smallest one is used as it is, one of
    // 0 or less becomes the smallest one.
    for (std::size_t c = 0; c < 2; ++c) {
        DoubleReflexChamber& chamber = out.chambers[c];
        chamber = in.chambers[c];
        out.belowSmallest[c] = PortLength(in.ports, chamber.vb, chamber.fb, chamber.dt, out.portLength[c]) ==
                               PortFit::BelowSmallest;
    }
    for (std::size_t c = 0; c < 2; ++c) {
        DoubleReflexChamber& chamber = out.chambers[c];
        chamber.ql = LeakageQ(chamber.ql);
        out.boxQ[c] = TotalBoxQ(kPortLossQ, chamber.ql, kAbsorptionQ);
    }
    // Box 1 without the driver, box 2 with it; each with its own absorbent.
    // Of a compound pair the outer driver sits in box 1 (for two drivers
    // side by side box 2 holds both).
    for (std::size_t c = 0; c < 2; ++c) {
        const DoubleReflexChamber& chamber = out.chambers[c];
        PortGeometry chamberPorts = in.ports;
        chamberPorts.filled = in.filled[c];
        float port = 0;
        GrossVolume(chamberPorts, chamber.vb, chamber.fb, chamber.dt, out.grossVolume[c], port, c == 1, true);
    }
    if (in.compound) {
        out.grossVolume[0] = static_cast<float>(static_cast<double>(out.grossVolume[0]) + in.ports.driverVolume);
    }

    if (in.curves.spl.empty()) return out;
    const DoubleReflexBox box = CircuitInputs(driver, out.chambers, in.reSeries, in.vg);
    DoubleReflexCircuit circuit;
    // Not a number until the circuit forms it.
    circuit.x0 = std::numeric_limits<float>::quiet_NaN();
    out.circuitFormed = FormDoubleReflexCircuit(box, circuit);
    out.hasX0 = !std::isnan(circuit.x0);
    if (out.hasX0) out.x0 = circuit.x0;
    out.hasRes = Finite(circuit.res);
    if (out.hasRes) out.res = static_cast<float>(circuit.res);
    // Elements that could not be formed leave every curve as it was.
    out.failed = !out.circuitFormed || !WriteCurves(circuit, box, driver, in.curves, out);
    return out;
}

namespace {

// Whether the box of these volumes and tunings, with the record's leakage
// Qs and the loss Qs every solve sets, gives curves with the configured
// driver: its circuit forms, and its solution is a finite number at every
// point of the grid. Nothing is stored.
bool BoxGivesCurves(ModelSession& s, float vb1, float fb1, float vb2, float fb2) {
    std::array<DoubleReflexChamber, 2> chambers = {
        {{vb1, fb1, LeakageQ(s.SlotSingle(slot::Ql1)), 0}, {vb2, fb2, LeakageQ(s.SlotSingle(slot::Ql2)), 0}}};
    const DoubleReflexBox box =
        CircuitInputs(s.ConfiguredSpeaker, chambers, s.SlotSingle(slot::ReConfigurazione), s.SlotNumber(slot::Vg));
    DoubleReflexCircuit circuit;
    circuit.x0 = s.SlotSingle(slot::X0);
    if (!FormDoubleReflexCircuit(box, circuit)) return false;
    constexpr auto n = static_cast<std::size_t>(kGridPoints);
    const auto solution = std::make_unique<DoubleReflexSolution>();
    SolveDoubleReflex(circuit, FrequencyGrid().data(), n, *solution);
    constexpr double kMax = std::numeric_limits<double>::max();
    return AllWithin(solution->levels.data(), 4 * n, -kMax, kMax) &&
           AllWithin(solution->phases.data(), 4 * n, -kMax, kMax) &&
           AllWithin(solution->impedance.data(), n, -kMax, kMax);
}

// The record's numbers the box is solved from, with the curves into
// `curves` (none: the ports and volumes only).
DoubleReflexInput InputFrom(ModelSession& s, const DoubleReflexCurveBuffers& curves = {}) {
    DoubleReflexInput in;
    in.chambers = {{{s.SlotSingle(slot::Vb1), s.SlotSingle(slot::Fb1), s.SlotSingle(slot::Ql1), s.SlotSingle(slot::Dt1)},
                    {s.SlotSingle(slot::Vb2), s.SlotSingle(slot::Fb2), s.SlotSingle(slot::Ql2), s.SlotSingle(slot::Dt2)}}};
    // With the drivers' own volume, worked out from the magnet when the
    // driver does not give it.
    in.ports = ChamberOnePortGeometry(s);
    in.filled = {s.SlotBool(slot::AssorbenteDR1), s.SlotBool(slot::AssorbenteDR2)};
    in.compound = s.SlotInteger(slot::Configurazione) == 2;
    in.reSeries = s.SlotSingle(slot::ReConfigurazione);
    in.vg = s.SlotNumber(slot::Vg);
    in.curves = curves;
    return in;
}

// The graphs' own box curves, and `loadRe` and `loadIm` for the load the
// passive filter takes.
DoubleReflexCurveBuffers GraphBuffers(ModelSession& s, std::array<double, kGridPoints>& loadRe,
                                      std::array<double, kGridPoints>& loadIm) {
    BodeGraph& r = s.Response();
    BodeGraph& z = s.Impedance();
    return {r.Curve(response_curve::BoxSpl).Values,     r.Curve(response_curve::BoxPhase).Values,
            r.Curve(response_curve::Port1Spl).Values,   r.Curve(response_curve::Port1Phase).Values,
            r.Curve(response_curve::Port2Spl).Values,   r.Curve(response_curve::Port2Phase).Values,
            r.Curve(response_curve::BoxExcursion).Values, z.Curve(impedance_curve::BoxImpedance).Values,
            z.Curve(impedance_curve::BoxImpedancePhase).Values, loadRe, loadIm};
}

// The ports, the losses and the gross volumes into the record; a diameter
// below the smallest one marks its box.
void ApplyPorts(ModelSession& s, const DoubleReflexResult& r) {
    BoxFields& w = s.Fields();
    w.EvidenziaCampo(value_box::Dt1, r.belowSmallest[0]);
    w.EvidenziaCampo(value_box::Dt2, r.belowSmallest[1]);
    s.Slot(slot::Dt1) = Variant(r.chambers[0].dt);
    s.Slot(slot::Lt1) = Variant(r.portLength[0]);
    s.Slot(slot::Qp1) = Variant(kPortLossQ);
    s.Slot(slot::Dt2) = Variant(r.chambers[1].dt);
    s.Slot(slot::Lt2) = Variant(r.portLength[1]);
    s.Slot(slot::Qp2) = Variant(kPortLossQ);
    if (s.SlotSingle(slot::Ql1) == 0) s.Slot(slot::Ql1) = Variant(kDefaultLeakageQ);
    if (s.SlotSingle(slot::Ql2) == 0) s.Slot(slot::Ql2) = Variant(kDefaultLeakageQ);
    s.Slot(slot::Qa1) = Variant(kAbsorptionQ);
    s.Slot(slot::Qa2) = Variant(kAbsorptionQ);
    s.Slot(slot::Qb1) = Variant(r.boxQ[0]);
    s.Slot(slot::Qb2) = Variant(r.boxQ[1]);
    s.Slot(slot::VolumeCondotto1) = Variant(0);
    s.Slot(slot::VolumeCondotto2) = Variant(0);
    s.Slot(slot::VolumeLordo1) = Variant(r.grossVolume[0]);
    s.Slot(slot::VolumeLordo2) = Variant(r.grossVolume[1]);
}

// The values the curves give into the record, their load to the passive
// filter, and the curves shown. A value that could not be formed keeps what
// the record held; a failed computation says message 19 and sets
// SolveFailed.
void ApplyCurves(ModelSession& s, const DoubleReflexResult& r, const std::array<double, kGridPoints>& loadRe,
                 const std::array<double, kGridPoints>& loadIm) {
    s.Slot(slot::X0) = Variant(r.hasX0 ? r.x0 : s.SlotSingle(slot::X0));
    s.Slot(slot::Res) = Variant(r.hasRes ? r.res : s.SlotSingle(slot::Res));
    if (r.circuitFormed) {
        // The passive filter takes this impedance as its load.
        if (r.curvesWritten) HandBoxLoad(s, loadRe.data(), loadIm.data(), kGridPoints);
        s.Slot(slot::SplDR) = Variant(r.hasSplDR ? r.splDR : s.SlotSingle(slot::SplDR));
    }

    BodeGraph& z = s.Impedance();
    BodeGraph& g = s.Response();
    for (int c : {response_curve::BoxSpl, response_curve::BoxPhase, response_curve::BoxExcursion,
                  response_curve::Port1Phase, response_curve::Port2Phase}) {
        g.CurveEnabled(c, false);
    }
    g.CurveEnabled(response_curve::Port1Spl, true);
    g.CurveEnabled(response_curve::Port2Spl, true);
    z.CurveEnabled(impedance_curve::BoxImpedance, false);
    z.CurveEnabled(impedance_curve::BoxImpedancePhase, false);
    DoubleReflexPortCaptions(s);

    if (r.failed) {
        SayModelError(s, model_error::kDoubleReflexDataInvalid);
        s.SolveFailed = true;
    }
}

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
        const std::array<DoubleReflexChamber, 2> typed = {
            {{w.Value(value_box::Vb1), w.Value(value_box::Fb1), w.Value(value_box::Ql1), w.Value(value_box::Dt1)},
             {w.Value(value_box::Vb2), w.Value(value_box::Fb2), w.Value(value_box::Ql2), w.Value(value_box::Dt2)}}};
        const DoubleReflexRefusal refused = RefusedTypedValue(typed, w.EditedByUser() == value_box::Fb1 ? 0 : 1);
        if (refused.field >= 0) {
            if (OnlyStoredValuesRefused(s, w)) KeepTypedValues(s, w, daAllineamento);
            // The message names the box that wants another value.
            SayModelText(s, refused.sameTuning ? s.LanguageString(kSameTuningString)
                                               : FillPlaces(s.LanguageString(kNotAboveZeroString), {refused.name}));
            w.EvidenziaCampo(refused.field, true);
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
    // As for the other boxes, a record without a drive level gets the
    // preferred one: the excursion has no level without it.
    RestoreDriveLevel(s);
    // The curves go straight into the graphs' box curves.
    std::array<double, kGridPoints> loadRe, loadIm;
    const DoubleReflexResult solved = SolveDoubleReflex(InputFrom(s, GraphBuffers(s, loadRe, loadIm)), s.ConfiguredSpeaker);
    ApplyPorts(s, solved);
    ApplyCurves(s, solved, loadRe, loadIm);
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
    ApplyPorts(s, SolveDoubleReflex(InputFrom(s), s.ConfiguredSpeaker));
}

void CalcolaCurveDoppioReflex(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaCurveDoppioReflex";
    RestoreDriveLevel(s);
    std::array<double, kGridPoints> loadRe, loadIm;
    ApplyCurves(s, SolveDoubleReflex(InputFrom(s, GraphBuffers(s, loadRe, loadIm)), s.ConfiguredSpeaker), loadRe,
                loadIm);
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
