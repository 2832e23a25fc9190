// The sealed box in the session: entry, solver, alignment, curves and
// maximum excursion, each solved as numbers (sealed_solve.h) from the record.
#include "box-designer/models/sealed_box.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "common/frequency_grid.h"
#include "common/numbers.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/box_curves.h"
#include "box-designer/models/box_losses.h"
#include "box-designer/models/box_fields.h"
#include "box-designer/models/box_models.h"
#include "box-designer/models/drive_level.h"
#include "box-designer/acoustics/driver_volume.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/sealed_f3db.h"
#include "box-designer/models/model_session.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {

using model_error::kCalculationFailed;
using model_error::kQNotAboveQts;
using model_error::kResonanceTooLow;
using model_error::kVolumeNotPositive;

// Value boxes of the sealed panel: the empty column in 0..9, the filled one in 10..19.
constexpr int kFieldVc = kSealedFieldVc, kFieldVcl = kSealedFieldGrossVolume, kFieldFc = kSealedFieldFc,
              kFieldQtc = kSealedFieldQtc;
// The row of the largest excursion; the filled column's is ten rows on.
constexpr int kRowF3dB = 7;
constexpr int kRowXMax = 9;

bool DrawsFilled(const ModelSession& s) { return s.SlotSingle(slot::GraficoChiusa) != 0; }

// The solver's failure rule: a failing step shows message 11, marks the box of
// the mode, leaves SolveFailed set and is skipped; the solver goes on.
class SolverSteps {
public:
    SolverSteps(ModelSession& s, int mode) : s_(s), mode_(mode) {}

    void Fail() {
        SayModelError(s_, kCalculationFailed);
        Mark();
        s_.SolveFailed = true;
    }
    // Marks the box of the mode invalid; it takes the focus.
    void Mark() {
        if (mode_ >= 0 && mode_ < BoxFields::kFieldCount) s_.Fields().EvidenziaCampo(mode_, true);
    }

private:
    ModelSession& s_;
    int mode_;
};

// The same for a column of the record, into its slots.
void ColumnFrequencies(SolverSteps& steps, ModelSession& s, int qtcSlot, int fcSlot, int f3Slot, int fxSlot) {
    double f3 = 0;
    float fx = 0;
    const SealedColumnPoints p = SealedColumnFrequencies(s.SlotSingle(qtcSlot), s.SlotSingle(fcSlot), f3, fx);
    if (p.f3) s.Slot(f3Slot) = Variant(f3);
    if (p.fx) s.Slot(fxSlot) = Variant(fx);
    for (int k = 0; k < p.failures; ++k) steps.Fail();
}

// The active filter's gain at every grid point while it is switched in.
const float* ActiveFilterGain(const ModelSession& s) {
    return s.SlotBool(slot::FiltroAttivoAbilitato) ? s.Response().Curve(response_curve::ActiveFilterGain).Values.data()
                                                   : nullptr;
}


// The record's numbers the sealed box is solved from, for the field `mode`.
SealedInput SealedInputFrom(ModelSession& s, int mode, const BoxCurveBuffers& curves = {}) {
    SealedInput in;
    in.mode = mode;
    // The volume the drivers take inside the box.
    in.driverVolumeKnown = EnsureDriverVolume(s.ConfiguredSpeaker, s.SlotInteger(slot::Configurazione));
    // Only the field the values follow is read: the others may wait empty.
    switch (mode) {
        case kFieldVc: in.vc = s.SlotSingle(slot::Vc); break;
        case kFieldVcl: in.grossVolume = s.SlotSingle(slot::VolumeLordo1); break;
        case kFieldFc: in.fc = s.SlotSingle(slot::Fc); break;
        case kFieldQtc: in.qtc = s.SlotSingle(slot::Qtc); break;
        default: break;
    }
    in.vg = s.SlotNumber(slot::Vg);
    in.flm = s.SlotSingle(slot::Flm);
    in.drawsFilled = DrawsFilled(s);
    in.activeFilterGain = ActiveFilterGain(s);
    in.curves = curves;
    return in;
}

// A solve's values into the record and its words to the windows. The
// field the values follow keeps the value it was given.
void ApplySealedValues(ModelSession& s, int mode, const SealedResult& r) {
    SolverSteps steps(s, mode);
    for (const int error : r.errors) SayModelError(s, error);
    if (r.refusedField >= 0) steps.Mark();
    if (r.refusedPower) {
        CandidateSolution* solution = s.Solution();
        if (solution) solution->Refuse({RefusedInput::Kind::Power});
    }
    if (r.failed) s.SolveFailed = true;
    if (!r.solved) return;

    const SealedColumn& emptyBox = r.columns[0];
    const SealedColumn& filledBox = r.columns[1];
    if (mode != kFieldFc) s.Slot(slot::Fc) = Variant(emptyBox.fc);
    if (mode != kFieldQtc) s.Slot(slot::Qtc) = Variant(emptyBox.qtc);
    if (mode != kFieldVc) s.Slot(slot::Vc) = Variant(emptyBox.vc);
    s.Slot(slot::FcPiena) = Variant(filledBox.fc);
    s.Slot(slot::QtcPiena) = Variant(filledBox.qtc);
    s.Slot(slot::VcPiena) = Variant(filledBox.vc);
    s.Slot(slot::Qec) = Variant(emptyBox.qec);
    s.Slot(slot::Qmc) = Variant(emptyBox.qmc);
    s.Slot(slot::X0) = Variant(emptyBox.x0);
    s.Slot(slot::Res) = Variant(emptyBox.res);
    s.Slot(slot::QecPiena) = Variant(filledBox.qec);
    s.Slot(slot::QmcPiena) = Variant(filledBox.qmc);
    s.Slot(slot::X0Piena) = Variant(filledBox.x0);
    s.Slot(slot::ResPiena) = Variant(filledBox.res);
    struct ColumnSlots {
        int gross, f3dB, fxMax, xMax;
    };
    constexpr ColumnSlots columns[] = {{slot::VolumeLordo1, slot::F3dB, slot::FXMax, slot::XMax},
                                       {slot::VolumeLordo2, slot::F3dBPiena, slot::FXMaxPiena, slot::XMaxPiena}};
    for (int c = 0; c < 2; ++c) {
        const SealedColumn& column = r.columns[static_cast<std::size_t>(c)];
        const ColumnSlots& slots = columns[c];
        if (r.Has(c, SealedResult::GrossVolume)) s.Slot(slots.gross) = Variant(column.grossVolume);
        if (r.Has(c, SealedResult::F3dB)) s.Slot(slots.f3dB) = Variant(column.f3dB);
        if (r.Has(c, SealedResult::FXMax)) s.Slot(slots.fxMax) = Variant(column.fxMax);
        if (r.Has(c, SealedResult::XMax)) s.Slot(slots.xMax) = Variant(column.xMax);
    }
}

// Curves drawn into the graphs: the passive filter takes their impedance as
// its load, and the box's curves show without the port's captions.
void ShowSealedCurves(ModelSession& s, bool loadWritten, const std::array<double, kGridPoints>& loadRe,
                      const std::array<double, kGridPoints>& loadIm) {
    if (loadWritten && MeasuredImpedanceIsFlat(s.ConfiguredSpeaker)) {
        HandBoxLoad(s, loadRe.data(), loadIm.data(), kGridPoints);
    }
    HideBoxCurvesOnePortCaptions(s);
}

}  // namespace

float CurveValueAt(const BodeGraph& graph, int curve, float f) {
    return GridCurveValueAt(graph.Curve(curve).Values.data(), f);
}

void CalcolaChiusa(ModelSession& s, int mode, bool leggiCampi, bool daAllineamento) {
    s.ctx.ProceduraCorrente = "CalcolaChiusa";
    BoxFields& w = s.Fields();
    if (mode != -1) {
        if (leggiCampi) {
            // The value that drives the calculation must be acceptable.
            int refused = -1, message = 0;
            if (mode == kFieldVc && !(w.Value(kFieldVc) > 0)) {
                refused = kFieldVc;
                message = kVolumeNotPositive;
            } else if (mode == kFieldFc && static_cast<double>(w.Value(kFieldFc)) <
                                               s.ConfiguredSpeaker.ParameterSingle(parameter::Fs) + 1.0) {
                refused = kFieldFc;
                message = kResonanceTooLow;
            } else if (mode == kFieldQtc &&
                       !(w.Value(kFieldQtc) > s.ConfiguredSpeaker.ParameterSingle(parameter::Qts))) {
                refused = kFieldQtc;
                message = kQNotAboveQts;
            }
            if (refused >= 0) {
                SayModelError(s, message);
                for (int field = kFieldVc; field <= kFieldQtc; ++field) {
                    if (field != refused) w.EvidenziaCampo(field, false);
                }
                w.EvidenziaCampo(refused, true);
                if (refused != kFieldQtc) w.FocusWhenShown(refused);
                s.SolveFailed = true;
                return;
            }
        }
        for (int field = kFieldVc; field <= kFieldQtc; ++field) w.EvidenziaCampo(field, false);
        if (leggiCampi) {
            const int slots[] = {slot::Vc, slot::VolumeLordo1, slot::Fc, slot::Qtc};
            for (int field = kFieldVc; field <= kFieldQtc; ++field) {
                const float v = w.Value(field);
                const int index = slots[field];
                // A value typed as it was shown keeps the chosen alignment.
                if (!daAllineamento && DiffersFromStored(s.Slot(index), v)) s.ChooseAlignmentEntry(0);
                s.Slot(index) = w.Entered(field, s.Slot(index));
            }
        }
    }

    s.SolveFailed = false;
    // The curves go straight into the graphs' box curves.
    std::array<double, kGridPoints> loadRe, loadIm;
    const SealedResult solved = SolveSealed(SealedInputFrom(s, mode, GraphBoxCurves(s, loadRe, loadIm)), s.ConfiguredSpeaker);
    ApplySealedValues(s, mode, solved);
    if (!solved.curvesComputed) return;
    RestoreDriveLevel(s);
    if (s.SolveFailed) return;
    ShowSealedCurves(s, solved.loadWritten, loadRe, loadIm);

    const Variant spl = s.ConfiguredSpeaker.Parameter(parameter::Spl);
    const int empty[] = {slot::Vc, slot::VolumeLordo1, slot::Fc, slot::Qtc, slot::Qec,
                         slot::Qmc, -1, slot::F3dB, slot::FXMax, slot::XMax};
    const int filled[] = {slot::VcPiena, slot::VolumeLordo2, slot::FcPiena, slot::QtcPiena, slot::QecPiena,
                          slot::QmcPiena, -1, slot::F3dBPiena, slot::FXMaxPiena, slot::XMaxPiena};
    for (int row = 0; row < 10; ++row) {
        w.SetValue(row, empty[row] < 0 ? spl : s.Slot(empty[row]), 2);
        w.SetValue(row + 10, filled[row] < 0 ? spl : s.Slot(filled[row]), 2);
    }

    VerificaCampi(s);
    s.P().Aperto = -1;
    if (mode >= 0) s.ComputedFromField[0] = mode;
    EnableProjectMenus(s);
}

void CalcolaParametriChiusa(ModelSession& s, int mode) {
    s.ctx.ProceduraCorrente = "CalcolaParametriChiusa";
    ApplySealedValues(s, mode, SolveSealed(SealedInputFrom(s, mode), s.ConfiguredSpeaker));
}

bool CalcolaEscursioneMassimaChiusa(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaEscursioneMassimaChiusa";
    const float flm = s.SlotSingle(slot::Flm);
    for (const int fx : {slot::FXMax, slot::FXMaxPiena}) {
        if (s.SlotSingle(fx) < flm) s.Slot(fx) = Variant(flm);
    }
    const float* gain = ActiveFilterGain(s);
    struct Column {
        int fx, fc, qt, x0, xmax;  // slots of one column
    };
    const Column columns[] = {{slot::FXMax, slot::Fc, slot::Qtc, slot::X0, slot::XMax},
                              {slot::FXMaxPiena, slot::FcPiena, slot::QtcPiena, slot::X0Piena, slot::XMaxPiena}};
    for (const Column& col : columns) {
        double xmax = 0;
        if (!SealedColumnExcursion(s.SlotSingle(col.fx), s.SlotSingle(col.fc), s.SlotSingle(col.qt), s.SlotSingle(col.x0),
                             gain, xmax)) {
            return false;
        }
        s.Slot(col.xmax) = Variant(xmax);
    }
    return true;
}

namespace {
// The largest excursion of both columns takes the filter's gain at its
// frequency, and the -3 dB point of both columns is the one of the response
// with the filters and the room in it.
void ShowFilteredColumnPoints(ModelSession& s) {
    // The columns' own points first, as the solver works them out; the
    // filter then moves them.
    const bool failedBefore = std::exchange(s.SolveFailed, false);
    SolverSteps steps(s, -1);
    ColumnFrequencies(steps, s, slot::Qtc, slot::Fc, slot::F3dB, slot::FXMax);
    ColumnFrequencies(steps, s, slot::QtcPiena, slot::FcPiena, slot::F3dBPiena, slot::FXMaxPiena);
    const bool failed = s.SolveFailed;
    s.SolveFailed = failedBefore || failed;
    if (failed) return;
    if (!CalcolaEscursioneMassimaChiusa(s)) return;
    FindSealedF3dB(s);
    BoxFields& w = s.Fields();
    w.SetValue(kRowF3dB, s.Slot(slot::F3dB), 2);
    w.SetValue(kRowF3dB + 10, s.Slot(slot::F3dBPiena), 2);
    w.SetValue(kRowXMax, s.Slot(slot::XMax), 2);
    w.SetValue(kRowXMax + 10, s.Slot(slot::XMaxPiena), 2);
}
}  // namespace

// The entry of the active filter's and the room's switches.
void SealedActiveFilterChanged(ModelSession& s) {
    if (s.CaricamentoProgetto || s.ShowsNoResults() || s.P().Aperto == 0) return;
    ShowFilteredColumnPoints(s);
}

void SealedTotalsChanged(ModelSession& s) {
    if (s.ShowsNoResults() || s.P().Aperto == 0 || s.SolveFailed) return;
    ShowFilteredColumnPoints(s);
}

void CalcolaCurveChiusa(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaCurveChiusa";
    RestoreDriveLevel(s);
    const SealedCurveColumn emptyBox{s.SlotSingle(slot::Fc), s.SlotSingle(slot::Qtc), s.SlotSingle(slot::Qmc),
                               s.SlotSingle(slot::X0)};
    const SealedCurveColumn filledBox{s.SlotSingle(slot::FcPiena), s.SlotSingle(slot::QtcPiena),
                                s.SlotSingle(slot::QmcPiena), s.SlotSingle(slot::X0Piena)};
    std::array<double, kGridPoints> loadRe, loadIm;
    bool loadWritten = false;
    if (!SealedCurves(emptyBox, filledBox, DrawsFilled(s), s.ConfiguredSpeaker, GraphBoxCurves(s, loadRe, loadIm),
                      loadWritten)) {
        SayModelError(s, kVolumeNotPositive);
        s.SolveFailed = true;
        return;
    }
    ShowSealedCurves(s, loadWritten, loadRe, loadIm);
}

bool CalcolaAllineamentoChiusa(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaAllineamentoChiusa";
    const int row = s.SlotInteger(slot::AllineamentoChiusa);
    if (row == 0) return true;
    float qtc = 0, ratio = 0, q = 0;
    try {
        qtc = s.Allineamenti.ColonneChiusa(1, row);
        ratio = s.Allineamenti.ColonneChiusa(2, row);
        q = s.Allineamenti.ColonneChiusa(3, row);
    } catch (const std::out_of_range&) {
        SayModelError(s, kCalculationFailed);
        s.SolveFailed = true;
        return false;
    }
    // The assisting filter's corner follows the resonance of the box this
    // alignment gives, in the column that is drawn.
    RisultatoChiusa box;
    box.Qtc = qtc;
    const SealedSolution solution = CalcolaChiusaDaQtc(box, s.ConfiguredSpeaker, s.SlotNumber(slot::Vg));
    if (solution == SealedSolution::Refused) {
        // A Qtc the driver cannot reach (not above its Qts): the alignment
        // is refused and the project, its filters included, stays as it was.
        RefuseAlignmentForQts(s, 0, row, {0, qtc, 0});
        return false;
    }
    const bool solved = solution == SealedSolution::Solved;
    s.Slot(slot::Qtc) = Variant(qtc);
    const float resonance = DrawsFilled(s) ? box.FcPiena : box.Fc;
    float ft = 0;
    const bool withFilter = solved && ratio > 0 && q > 0 && (Checked(resonance) * ratio).StoreTo(ft);
    SetAlignmentFilter(s, withFilter, ft, q);
    // Every sealed alignment switches the passive filter off.
    ClosePassiveFilter(s);

    s.Slot(slot::CampoModificatoChiusa) = Variant(3);
    CalcolaChiusa(s, 3, false, true);
    // A box the alignment gives that cannot be computed refuses it too:
    // what it wrote is the caller's to drop.
    return !s.SolveFailed;
}

}  // namespace zeph
