// The vented box: entry, solver, alignment and curves.
#include "box-designer/models/vented_box.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "common/text_case.h"
#include "data/batch_math.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/box_losses.h"
#include "box-designer/models/box_curves.h"
#include "box-designer/models/box_fields.h"
#include "box-designer/models/box_models.h"
#include "box-designer/models/drive_level.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/model_session.h"
#include "box-designer/models/port_volume.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {

constexpr double kGraftRatio = 4.0;

using model_error::kAlignmentImpossible;
using model_error::kVentedDataInvalid;
constexpr int kLeakageTooLowString = 495;
// "Vented box: %1 must be greater than 0.", naming the box refused.
constexpr int kNotAboveZeroString = 264;

// Value boxes of the vented panel.
constexpr int kFieldVb = 0, kFieldGross = 1, kFieldFb = 2, kFieldQl = 3, kFieldDt = 4, kFieldLt = 5,
              kFieldSpl = 6, kFieldSecondChamberGross = 10, kFieldRatio = 12;

constexpr float kLeakageQMin = 2.4f;
constexpr float kLeakageQMax = 20.0f;
constexpr float kRatioMin = 0.25f;
constexpr float kRatioMax = 4.0f;

void Fault(ModelSession& s) {
    SayModelError(s, kVentedDataInvalid);
    s.SolveFailed = true;
}

bool Finite(float v) { return std::isfinite(v); }

// The box's volumes, tuning, leakage and port diameter as the panel shows them.
void ShowBoxTuning(ModelSession& s, BoxFields& w) {
    w.SetValue(kFieldVb, s.Slot(slot::Vb), 2);
    w.SetValue(kFieldGross, s.Slot(slot::VolumeLordo1), 2);
    w.SetValue(kFieldFb, s.Slot(slot::Fb), 2);
    w.SetValue(kFieldQl, s.Slot(slot::Ql), 2);
    w.SetValue(kFieldDt, s.Slot(slot::Dt), 2);
}

// The five box curves, before they are stored.
struct CurveColumns {
    std::array<float, kGridPoints> levels, phases, excursions, moduliZ, anglesZ;
};

// The box curves with the measured shapes: up to the grafting point the
// shape is taken away where it is added (the model alone), above it the
// shape's change since the grafting point is added. The level and the
// excursion are meaningful only where the solution is plain.
ZEPH_COLUMN_KERNEL void ShapeCurves(const VentedBoxSolution& solution, const MeasuredShapes& shapes, int graft,
                                    double spl, std::size_t n, CurveColumns& out) {
    const float *responseShape = shapes.response, *phaseShape = shapes.phase;
    const float *impedanceShape = shapes.impedance, *angleShape = shapes.angle;
    // The references past the grafting point: its own values, or 0 when no
    // point lies at or below it.
    const bool grafted = graft >= 0 && static_cast<std::size_t>(graft) < n;
    const auto at = grafted ? static_cast<std::size_t>(graft) : 0;
    const float rM0 = grafted ? responseShape[at] : 0.0f, rA0 = grafted ? phaseShape[at] : 0.0f;
    const float rZ0 = grafted ? impedanceShape[at] : 0.0f, rZA0 = grafted ? angleShape[at] : 0.0f;
    const long long last = graft;
    const double* logs = solution.levelLogs.data();
    for (std::size_t k = 0; k < n; ++k) {
        const bool below = static_cast<long long>(k) <= last;
        const float rM = below ? responseShape[k] : rM0, rA = below ? phaseShape[k] : rA0;
        const float rZ = below ? impedanceShape[k] : rZ0, rZA = below ? angleShape[k] : rZA0;
        out.phases[k] = static_cast<float>(phaseShape[k] + solution.phases[k] - rA);
        out.moduliZ[k] = static_cast<float>(solution.impedance[k] + impedanceShape[k] - rZ);
        out.anglesZ[k] = static_cast<float>(solution.impedancePhases[k] + angleShape[k] - rZA);
        const float level = static_cast<float>(spl + constants::kDecibelFactor * logs[k]);
        out.levels[k] = static_cast<float>(responseShape[k] + static_cast<double>(level) - rM);
        out.excursions[k] = static_cast<float>(constants::kDecibelFactor * logs[n + k]);
    }
}

// The first grid point at or above frequency f, none for one that is not a
// number (kGridPoints).
int GridPointFrom(float f) {
    if (std::isnan(f)) return kGridPoints;
    const std::array<float, kGridPoints>& grid = FrequencyGrid();
    return static_cast<int>(std::lower_bound(grid.begin(), grid.end(), f) - grid.begin());
}

// The box's volumes, port and loss Qs: `out` gets what was worked out, and
// the error of the step that failed.
void SolveVentedValues(const VentedInput& in, VentedResult& out) {
    const auto fault = [&out] {
        out.failed = true;
        out.error = kVentedDataInvalid;
    };
    const float fb = in.fb;
    float dt = in.dt;
    float lt = in.lt;
    float vb = in.vb;
    float gross = 0, port = 0;
    if (in.from == kFieldGross) {
        // The gross volume typed by the user gives the net volume.
        float vnet = 0;
        if (!NetVolume(in.port, in.grossVolume, fb, dt, vnet, true, true) || !Finite(vnet)) {
            fault();
            return;
        }
        vb = vnet;
        out.vb = vnet;
        out.written |= VentedResult::NetVolume;
    } else {
        GrossVolume(in.port, vb, fb, dt, gross, port, true, true);
        if (!Finite(gross)) {
            fault();
            return;
        }
        out.grossVolume = gross;
        out.written |= VentedResult::GrossVolume;
    }
    const PortFit fit = PortLength(in.port, vb, fb, dt, lt);
    if (!Finite(lt) || !Finite(dt)) {
        fault();
        return;
    }
    // A diameter below the smallest one is marked and used.
    out.portBelowSmallest = fit == PortFit::BelowSmallest;
    out.dt = dt;
    out.lt = lt;
    out.written |= VentedResult::Port;

    out.leakageDefaulted = in.ql == 0;
    out.ql = out.leakageDefaulted ? static_cast<float>(kDefaultLeakageQ) : in.ql;
    out.written |= VentedResult::Losses;
    const Checked one(1.0);
    if (!(one / (one / static_cast<double>(kAbsorptionQ) + one / out.ql + one / static_cast<double>(kPortLossQ)))
             .StoreTo(out.qb)) {
        fault();
        return;
    }
    out.written |= VentedResult::BoxQ;

    // The gross volume again, from the final port.
    GrossVolume(in.port, vb, fb, dt, gross, port, true, true);
    if (!Finite(gross) || !Finite(port)) {
        fault();
        return;
    }
    out.grossVolume = gross;
    out.portVolume = port;
    out.written |= VentedResult::GrossVolume | VentedResult::PortVolume;
}

// What the curves are formed from: the configured driver, the box and the
// drive voltage.
VentedBox CurveBox(const clsLoudspeaker& driver, float vb, float fb, float ql, float qa, float qb, float vg) {
    VentedBox box;
    box.fs = driver.ParameterSingle(parameter::Fs);
    box.vas = driver.ParameterSingle(parameter::Vas);
    TakeDriverTerms(driver, box);
    box.vb = vb;
    box.fb = fb;
    box.ql = ql;
    box.qa = qa;
    box.qb = qb;
    box.vg = vg;
    return box;
}

// Response level, phase and excursion and the impedance into the buffers,
// x0 and res into `r`. Above four times the tuning frequency the driver's
// measured curves add their shape. A failing point fails the curves with
// the points before it written.
void SolveVentedCurves(const VentedBox& box, double rdc, const clsLoudspeaker& driver, const BoxCurveBuffers& out,
                       VentedResult& r) {
    const auto fault = [&r] {
        r.failed = true;
        r.error = kVentedDataInvalid;
    };
    const double spl = driver.ParameterSingle(parameter::Spl);
    const int graft = GridPointFrom(static_cast<float>(kGraftRatio * box.fb));

    VentedBoxCoefficients co;
    if (!FormVentedBoxCoefficients(box, co)) {
        fault();
        return;
    }
    r.curvesComputed = true;
    r.x0 = co.x0;
    r.res = co.res;

    constexpr auto n = static_cast<std::size_t>(kGridPoints);
    const float* frequencies = FrequencyGrid().data();
    VentedBoxSolution solution;
    solution.impedanceRe = out.loadRe.empty() ? nullptr : out.loadRe.data();
    solution.impedanceIm = out.loadIm.empty() ? nullptr : out.loadIm.data();
    SolveVentedBox(co, rdc, frequencies, n, solution);
    const std::array<double, 2 * kGridPoints>& logs = solution.levelLogs;

    // Above the grafting point the driver's measured curves add their shape.
    const MeasuredShapes shapes = DriverMeasuredShapes(driver);
    const float* const responseShape = shapes.response;
    CurveColumns curves;
    ShapeCurves(solution, shapes, graft, spl, n, curves);
    if (solution.plain && AllWithin(curves.moduliZ.data(), n, -kLargestSingleTerm, kLargestSingleTerm) &&
        AllWithin(curves.anglesZ.data(), n, -kLargestSingleTerm, kLargestSingleTerm)) {
        const auto write = [](const std::array<float, kGridPoints>& from, std::span<float> to) {
            std::copy_n(from.begin(), n, to.begin());
        };
        write(curves.levels, out.spl);
        write(curves.phases, out.phase);
        write(curves.excursions, out.excursion);
        write(curves.moduliZ, out.impedance);
        write(curves.anglesZ, out.impedancePhase);
        r.loadWritten = solution.impedanceRe && solution.impedanceIm;
        r.curvesWritten = true;
        return;
    }
    // A column that fails the check: the points are formed again with
    // checked steps, stored in order, and the run stops at the first that
    // fails.
    float rM = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double f = frequencies[k];
        const double f2 = f * f;
        float level = 0;
        const Checked levelArg = Checked(co.A) * co.B * f2 * f2 / solution.moduliD[k];
        if (!(Checked(spl) + Checked(constants::kDecibelFactor) * BatchedLog(levelArg, logs[k])).StoreTo(level)) {
            fault();
            return;
        }
        if (static_cast<long long>(k) <= graft) rM = responseShape[k];
        out.spl[k] = static_cast<float>(responseShape[k] + static_cast<double>(level) - rM);
        out.phase[k] = curves.phases[k];

        float excursion = 0;
        const Checked excursionArg = Checked(co.x0) * solution.moduliN[k] / solution.moduliD[k];
        if (!(Checked(constants::kDecibelFactor) * BatchedLog(excursionArg, logs[n + k])).StoreTo(excursion)) {
            fault();
            return;
        }
        out.excursion[k] = excursion;

        float zm = 0;
        if (!(Checked(co.res) * co.M * f * solution.moduliN[k] / solution.moduliP[k]).StoreTo(zm)) {
            fault();
            return;
        }
        if (!Finite(curves.moduliZ[k]) || !Finite(curves.anglesZ[k])) {
            fault();
            return;
        }
        out.impedance[k] = curves.moduliZ[k];
        out.impedancePhase[k] = curves.anglesZ[k];
    }
    r.curvesWritten = true;
}

// The record's numbers the vented box is solved from, solved from the gross
// volume when `campo` is 1; the stored values are checked when `checkStored`.
VentedInput VentedInputFrom(ModelSession& s, int campo, bool checkStored) {
    VentedInput in;
    in.from = campo;
    in.vb = s.SlotSingle(slot::Vb);
    in.grossVolume = s.SlotSingle(slot::VolumeLordo1);
    in.fb = s.SlotNumber(slot::Fb);
    in.ql = s.SlotSingle(slot::Ql);
    in.dt = s.SlotNumber(slot::Dt);
    in.lt = s.SlotSingle(slot::Lt);
    in.checkStored = checkStored;
    in.port = ChamberOnePortGeometry(s);
    in.vg = s.SlotNumber(slot::Vg);
    in.rdc = s.SlotNumber(slot::ReConfigurazione);
    return in;
}

// A solve's values into the record; the port box is marked where the
// diameter is below the smallest one.
void ApplyVentedValues(ModelSession& s, const VentedResult& r) {
    if (r.Has(VentedResult::NetVolume)) s.Slot(slot::Vb) = Variant(r.vb);
    if (r.Has(VentedResult::Port)) {
        s.Fields().EvidenziaCampo(kFieldDt, r.portBelowSmallest);
        s.Slot(slot::Dt) = Variant(r.dt);
        s.Slot(slot::Lt) = Variant(r.lt);
    }
    if (r.Has(VentedResult::Losses)) {
        s.Slot(slot::QpReflex) = Variant(kPortLossQ);
        if (r.leakageDefaulted) s.Slot(slot::Ql) = Variant(kDefaultLeakageQ);
        s.Slot(slot::QaReflex) = Variant(kAbsorptionQ);
    }
    if (r.Has(VentedResult::BoxQ)) s.Slot(slot::QbReflex) = Variant(r.qb);
    if (r.Has(VentedResult::GrossVolume)) s.Slot(slot::VolumeLordo1) = Variant(r.grossVolume);
    if (r.Has(VentedResult::PortVolume)) s.Slot(slot::VolumeCondotto1) = Variant(r.portVolume);
    if (r.failed) Fault(s);
}

// A solve's curves: x0 and res into the record, the impedance to the
// passive filter as its load, and the box's curves shown without the port's
// captions. SolveFailed is cleared on success.
void ApplyVentedCurves(ModelSession& s, const VentedResult& r, const std::array<double, kGridPoints>& loadRe,
                       const std::array<double, kGridPoints>& loadIm) {
    if (r.curvesComputed) {
        s.Slot(slot::X0) = Variant(r.x0);
        s.Slot(slot::Res) = Variant(r.res);
    }
    if (r.failed) {
        Fault(s);
        return;
    }
    if (r.loadWritten && MeasuredImpedanceIsFlat(s.ConfiguredSpeaker)) {
        HandBoxLoad(s, loadRe.data(), loadIm.data(), kGridPoints);
    }
    HideBoxCurvesOnePortCaptions(s);
    s.SolveFailed = false;
}

}  // namespace

VentedResult SolveVented(const VentedInput& in, const clsLoudspeaker& driver) {
    VentedResult out;
    if (in.checkStored) {
        // Stored values (a project file, another box type chosen) pass the
        // check typed ones pass: the volume solved from and the tuning above
        // 0, the leakage Q not below it (0 takes the default).
        const bool fromGross = in.from == kFieldGross;
        const std::pair<int, bool> stored[] = {{fromGross ? kFieldGross : kFieldVb,
                                                (fromGross ? in.grossVolume : in.vb) > 0},
                                               {kFieldFb, in.fb > 0},
                                               {kFieldQl, in.ql >= 0}};
        for (const auto& [field, acceptable] : stored) {
            if (acceptable) continue;
            out.refusedField = field;
            out.failed = true;
            out.error = kVentedDataInvalid;
            return out;
        }
    }
    SolveVentedValues(in, out);
    if (out.failed || in.curves.spl.empty()) return out;
    const float vb = out.Has(VentedResult::NetVolume) ? out.vb : in.vb;
    SolveVentedCurves(CurveBox(driver, vb, in.fb, out.ql, static_cast<float>(kAbsorptionQ), out.qb, in.vg), in.rdc,
                      driver, in.curves, out);
    return out;
}

void CalcolaReflex(ModelSession& s, int campo, bool leggiCampi, bool daAllineamento) {
    s.ctx.ProceduraCorrente = "CalcolaReflex";
    BoxFields& w = s.Fields();
    if (leggiCampi) {
        const struct {
            int field, index;
            const char* name;
        } checked[] = {{kFieldVb, slot::Vb, "Vb"}, {kFieldFb, slot::Fb, "Fb"}, {kFieldQl, slot::Ql, "Ql"}};
        int refused = -1;
        const char* refusedName = "";
        bool typingRefused = false;
        for (const auto& [field, index, name] : checked) {
            const float v = w.Value(field);
            if (v > 0) continue;
            if (refused < 0) {
                refused = field;
                refusedName = name;
            }
            if (DiffersFromStored(s.Slot(index), v)) typingRefused = true;
        }
        if (refused >= 0) {
            // Only values the project already holds are refused: it cannot
            // be solved whatever was typed, and the values typed that pass
            // their own check are the project's all the same, though
            // nothing is computed until the refused box gets a value.
            if (!typingRefused) {
                const int typed[][2] = {{kFieldVb, slot::Vb}, {kFieldFb, slot::Fb}, {kFieldQl, slot::Ql},
                                        {kFieldDt, slot::Dt}};
                for (const auto& [field, index] : typed) {
                    const float v = w.Value(field);
                    if (!DiffersFromStored(s.Slot(index), v) || (field != kFieldDt && !(v > 0))) continue;
                    if (!daAllineamento && field != kFieldQl && field != kFieldDt) s.ChooseAlignmentEntry(0);
                    s.Slot(index) = w.Entered(field, s.Slot(index));
                }
                s.TypedValuesKept = true;
            }
            // The message names the box that still wants its value.
            SayModelText(s, FillPlaces(s.LanguageString(kNotAboveZeroString), {refusedName}));
            w.EvidenziaCampo(refused, true);
            s.SolveFailed = true;
            return;
        }
        const int compared[][2] = {{kFieldVb, slot::Vb}, {kFieldGross, slot::VolumeLordo1}, {kFieldFb, slot::Fb}};
        for (const auto& [field, index] : compared) {
            const float v = w.Value(field);
            // A value typed as it was shown keeps the chosen alignment.
            if (!daAllineamento && DiffersFromStored(s.Slot(index), v)) s.ChooseAlignmentEntry(0);
            s.Slot(index) = w.Entered(field, s.Slot(index));
        }
        s.Slot(slot::Ql) = w.Entered(kFieldQl, s.Slot(slot::Ql));
        s.Slot(slot::Dt) = w.Entered(kFieldDt, s.Slot(slot::Dt));
    }

    // The curves go straight into the graphs' box curves, drawn with the
    // record's drive level; without one they are drawn once the preferred
    // one is back in the record, after the values.
    VentedInput in = VentedInputFrom(s, campo, !leggiCampi);
    std::array<double, kGridPoints> loadRe, loadIm;
    const bool drawNow = !DriveLevelMissing(s);
    if (drawNow) in.curves = GraphBoxCurves(s, loadRe, loadIm);
    const VentedResult solved = SolveVented(in, s.ConfiguredSpeaker);
    if (solved.refusedField >= 0) {
        SayModelError(s, solved.error);
        w.EvidenziaCampo(solved.refusedField, true);
        s.SolveFailed = true;
        return;
    }
    for (const int field : {kFieldVb, kFieldGross, kFieldFb, kFieldQl, kFieldSecondChamberGross}) {
        w.EvidenziaCampo(field, false);
    }
    s.SolveFailed = false;
    ApplyVentedValues(s, solved);
    if (s.SolveFailed) return;
    if (drawNow) {
        ApplyVentedCurves(s, solved, loadRe, loadIm);
    } else {
        CalcolaCurveReflex(s);
    }
    if (s.SolveFailed) return;

    ShowBoxTuning(s, w);
    w.SetValue(kFieldLt, s.Slot(slot::Lt), 2);
    w.SetValue(kFieldSpl, s.ConfiguredSpeaker.Parameter(parameter::Spl), 2);

    VerificaCampi(s);
    s.P().Aperto = -1;
    if (campo >= 0) s.ComputedFromField[1] = campo;
    EnableProjectMenus(s);
}

void CalcolaParametriReflex(ModelSession& s, int campo) {
    s.ctx.ProceduraCorrente = "CalcolaParametriReflex";
    s.SolveFailed = false;
    ApplyVentedValues(s, SolveVented(VentedInputFrom(s, campo, false), s.ConfiguredSpeaker));
}

namespace {

// The leakage Q brought into the range the alignments work with; true when
// it was out of it.
bool ClampLeakageQ(ModelSession& s) {
    const float ql = s.SlotSingle(slot::Ql);
    if (!(ql < kLeakageQMin || ql > kLeakageQMax)) return false;
    s.Slot(slot::Ql) = Variant(ql < kLeakageQMin ? kLeakageQMin : kLeakageQMax);
    return true;
}

// A leakage Q brought into range is the project's own: a box with its
// values is solved again with it, and the box shows it (`solve` false: it
// is shown alone).
void TakeClampedLeakageQ(ModelSession& s, bool solve) {
    const int from = s.ComputedFromField[1];
    const float volume = s.SlotSingle(from == kFieldGross ? slot::VolumeLordo1 : slot::Vb);
    if (solve && volume > 0 && s.SlotSingle(slot::Fb) > 0) {
        CalcolaReflex(s, from, false, true);
    } else {
        s.Fields().SetValue(kFieldQl, s.Slot(slot::Ql), 2);
    }
}

}  // namespace

bool BringLeakageQIntoAlignmentRange(ModelSession& s, bool solve) {
    if (!ClampLeakageQ(s)) return false;
    TakeClampedLeakageQ(s, solve);
    return true;
}

bool CalcolaAllineamentoReflex(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaAllineamentoReflex";
    const int row = s.SlotInteger(slot::AllineamentoReflex);
    if (row == 0) return true;

    // The leakage Q an alignment works with; the clamp stays even when the
    // alignment is refused.
    const bool clamped = ClampLeakageQ(s);
    const float ql = s.SlotSingle(slot::Ql);

    float c[9] = {};
    try {
        for (int column = 1; column <= 8; ++column) c[column] = s.Allineamenti.ColonneReflex(column, row);
    } catch (const std::out_of_range&) {
        Fault(s);
        return false;
    }

    // A refused alignment changes nothing but the leakage Q brought into
    // range.
    const auto refuse = [&s, clamped](auto showMessage) {
        showMessage();
        if (clamped) TakeClampedLeakageQ(s, true);
        return false;
    };

    // The row's target Q, tuning ratio and compliance ratio at this leakage
    // Q: a row drawn for less leaky boxes may give none of them above 0
    // (C4 below Ql 2.6 asks for a box of negative volume).
    const double inverseQ = 1.0 / c[1] - c[2] / static_cast<double>(ql);
    const double tuning = c[3] + c[4] / static_cast<double>(ql);
    const double compliance = c[5] - c[6] / static_cast<double>(ql);
    if (!(inverseQ > 0 && tuning > 0 && compliance > 0)) {
        return refuse([&s] { SayModelText(s, s.LanguageString(kLeakageTooLowString)); });
    }

    // The driver's Qts must give a ratio e in range, and its Fs and Vas a
    // box: nothing is stored of one it cannot give.
    const clsLoudspeaker& driver = s.ConfiguredSpeaker;
    const auto notWithThisDriver = [&s] { SayModelError(s, kAlignmentImpossible); };
    const Checked one(1.0);
    float q = 0, e = 0;
    if (!(one / (one / c[1] - Checked(c[2]) / ql)).StoreTo(q)) return refuse(notWithThisDriver);
    if (!((Checked(q) / driver.ParameterSingle(parameter::Qts)) * (Checked(q) / driver.ParameterSingle(parameter::Qts)))
             .StoreTo(e) ||
        !(e >= kRatioMin && e <= kRatioMax)) {
        // The row takes a driver whose Qts gives a ratio e in range.
        const AlignmentQtsRange range{static_cast<float>(q / std::sqrt(kRatioMax)),
                                      static_cast<float>(q / std::sqrt(kRatioMin)), ql};
        return refuse([&s, row, range] { RefuseAlignmentForQts(s, 1, row, range); });
    }
    float fb = 0, vb = 0;
    if (!(Checked(driver.ParameterSingle(parameter::Fs)) * (Checked(c[3]) + Checked(c[4]) / ql) * Sqrt(Checked(e)))
             .StoreTo(fb) ||
        !(Checked(driver.ParameterSingle(parameter::Vas)) / (Checked(e) * (Checked(c[5]) - Checked(c[6]) / ql)))
             .StoreTo(vb) ||
        !(fb > 0 && vb > 0)) {
        return refuse(notWithThisDriver);
    }
    s.Slot(slot::RapportoAllineamento) = Variant(e);
    s.Slot(slot::Vb) = Variant(vb);
    s.Slot(slot::Fb) = Variant(fb);

    // The assisting high-pass filter of the alignment, when it has one.
    float ft = 0;
    const bool withFilter = c[7] > 0 && c[8] > 0 && (Checked(fb) * c[7]).StoreTo(ft);
    SetAlignmentFilter(s, withFilter, ft, c[8]);
    ClosePassiveFilter(s);

    BoxFields& w = s.Fields();
    ShowBoxTuning(s, w);
    w.SetValue(kFieldRatio, s.Slot(slot::RapportoAllineamento), 2);

    CalcolaReflex(s, kFieldVb, false, true);
    // A box the alignment gives that cannot be computed refuses it too:
    // what it wrote is the caller's to drop.
    return !s.SolveFailed;
}

void CalcolaCurveReflex(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaCurveReflex";
    RestoreDriveLevel(s);
    const clsLoudspeaker& driver = s.ConfiguredSpeaker;
    const VentedBox box = CurveBox(driver, s.SlotSingle(slot::Vb), s.SlotSingle(slot::Fb), s.SlotSingle(slot::Ql),
                                   s.SlotSingle(slot::QaReflex), s.SlotSingle(slot::QbReflex), s.SlotNumber(slot::Vg));
    std::array<double, kGridPoints> loadRe, loadIm;
    VentedResult r;
    SolveVentedCurves(box, s.SlotNumber(slot::ReConfigurazione), driver, GraphBoxCurves(s, loadRe, loadIm), r);
    ApplyVentedCurves(s, r, loadRe, loadIm);
}

}  // namespace zeph
