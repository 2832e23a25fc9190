// The symmetric band-pass box: entry, solver, curves and alignment.
#include "box-designer/models/symmetric_bandpass.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "data/batch_math.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"
#include "data/project_record.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/box_losses.h"
#include "box-designer/models/band_pass_common.h"
#include "box-designer/models/box_curves.h"
#include "box-designer/models/box_fields.h"
#include "box-designer/models/drive_level.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/sealed_box.h"
#include "box-designer/models/model_session.h"
#include "box-designer/models/port_volume.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {

constexpr int kSymmetricType = 2;
// The alignment applied when the panel names neither the vented chamber nor
// alpha and q.
constexpr int kFallbackAlignment = 2;

constexpr float kTinyCompliance = 1e-11f;          // stands for a compliance ratio of exactly 0

constexpr float kDefaultAbsorptionQ = 1000;
constexpr float kDefaultAlpha = 1;
constexpr float kDefaultQ = 0.707f;

// Value boxes of the panel.
namespace value_box {
constexpr int VbSim = 0, VolumeLordo1 = 1, FbSim = 2, QlSim = 3, DtSim = 4, LtSim = 5, SplSim = 6;
constexpr int VcSim = 10, VolumeLordo2 = 11, FcSim = 12, QtcSim = 13, Alfa = 14, Q = 15;
}  // namespace value_box

float Single(double v) { return static_cast<float>(v); }

// The sealed chamber's total Q from the system's q and alpha: q over the
// root of alpha, each 0 taking its default.
float ChamberTotalQ(float q, double alpha) {
    return Single((q == 0 ? kDefaultQ : q) / std::sqrt(alpha == 0 ? kDefaultAlpha : alpha));
}

// k of a resonance: (Fc / Fs)^2 - 1, the tiny stand-in when that is 0.
double ComplianceRatio(double fc, double fs) {
    const float k = Single((fc / fs) * (fc / fs) - 1);
    return k == 0 ? kTinyCompliance : k;
}

// A solution that failed on its arithmetic reports it before the refusal.
void ReportFailure(ModelSession& s, SealedSolution solution) {
    if (solution == SealedSolution::Failed) SayModelError(s, model_error::kCalculationFailed);
}

// Refusal of the data: message 18 and the solve ends.
void Refuse(ModelSession& s, SealedSolution solution) {
    ReportFailure(s, solution);
    SayModelError(s, model_error::kSymmetricDataInvalid);
    s.SolveFailed = true;
}

// The sealed chamber, solved by the sealed box's inverse solutions. Each
// writes the chamber's slots and k, or refuses with message 18.
class SealedChamber {
public:
    explicit SealedChamber(ModelSession& s)
        : s_(s),
          filled_(s.SlotBool(slot::AssorbenteSim2)),
          vas_(s.ConfiguredSpeaker.ParameterSingle(parameter::Vas)),
          fs_(s.ConfiguredSpeaker.ParameterSingle(parameter::Fs)),
          vg_(s.SlotNumber(slot::Vg)) {}

    double k() const { return k_; }
    // True once the chamber was solved for the configured driver.
    bool Solved() const { return solved_; }

    bool FromVolume() {
        RisultatoChiusa r;
        r.Vc = s_.SlotSingle(slot::VcSim);
        const SealedSolution solution = CalcolaChiusaDaVolume(r, s_.ConfiguredSpeaker, vg_);
        if (solution != SealedSolution::Solved) {
            Refuse(s_, solution);
            return false;
        }
        const double vc = s_.SlotSingle(slot::VcSim);
        if (filled_) {
            s_.Slot(slot::FcSim) = Variant(r.FcPiena);
            s_.Slot(slot::QtcSim) = Variant(r.QtcPiena);
            k_ = vas_ / (constants::kFilledVolumeFactor * vc);
        } else {
            s_.Slot(slot::FcSim) = Variant(r.Fc);
            s_.Slot(slot::QtcSim) = Variant(r.Qtc);
            k_ = vas_ / vc;
        }
        solved_ = true;
        return true;
    }

    bool FromResonance() {
        RisultatoChiusa r;
        r.Fc = s_.SlotSingle(slot::FcSim);
        const SealedSolution solution = CalcolaChiusaDaFrequenza(r, s_.ConfiguredSpeaker, vg_);
        if (solution != SealedSolution::Solved) {
            Refuse(s_, solution);
            return false;
        }
        if (filled_) {
            s_.Slot(slot::VcSim) = Variant(r.V8);
            s_.Slot(slot::QtcSim) = Variant(r.QtcPiena);
            k_ = vas_ / r.V8 / constants::kFilledVolumeFactor;
        } else {
            s_.Slot(slot::VcSim) = Variant(r.Vc);
            s_.Slot(slot::QtcSim) = Variant(r.Qtc);
            k_ = vas_ / r.Vc;
        }
        solved_ = true;
        return true;
    }

    // A total Q at or below the driver's is refused: QtcSim becomes
    // 1.01 Qts (the alignment list leaves its entry unless that is one of
    // the named Qs) and the solve ends. A solution that fails on its
    // arithmetic ends the solve as well, leaving QtcSim as it is.
    bool FromTotalQ() {
        RisultatoChiusa r;
        r.Qtc = s_.SlotSingle(slot::QtcSim);
        const SealedSolution solution = CalcolaChiusaDaQtc(r, s_.ConfiguredSpeaker, vg_);
        if (solution == SealedSolution::Failed) {
            Refuse(s_, solution);
            return false;
        }
        if (solution == SealedSolution::Refused) {
            SayModelError(s_, model_error::kSymmetricDataInvalid);
            const float clamped = Single(1.01 * s_.ConfiguredSpeaker.ParameterSingle(parameter::Qts));
            s_.Slot(slot::QtcSim) = Variant(clamped);
            if (clamped != 0.577f && clamped != 0.707f && clamped != 1.0f) {
                // No alignment: also when the list's own handler is held off
                // because an alignment is being applied.
                s_.ChooseAlignmentEntry(0);
                s_.Slot(slot::AllineamentoSim) = Variant(0);
            }
            s_.SolveFailed = true;
            return false;
        }
        if (filled_) {
            s_.Slot(slot::VcSim) = Variant(r.V8);
            s_.Slot(slot::FcSim) = Variant(r.FcPiena);
        } else {
            s_.Slot(slot::VcSim) = Variant(r.Vc);
            s_.Slot(slot::FcSim) = Variant(r.Fc);
        }
        k_ = ComplianceRatio(s_.SlotSingle(slot::FcSim), fs_);
        solved_ = true;
        return true;
    }

    // A sealed chamber resonates above the driver's Fs: a stored resonance
    // at or below it (the driver changed since it was solved, and its solve
    // was refused) is refused as the solve from the resonance refuses it.
    bool FromStoredResonance() {
        const double fc = s_.SlotSingle(slot::FcSim);
        if (!(fc > fs_)) {
            Refuse(s_, SealedSolution::Refused);
            return false;
        }
        k_ = ComplianceRatio(fc, fs_);
        return true;
    }

private:
    ModelSession& s_;
    bool filled_;
    double vas_;
    double fs_;
    float vg_;
    double k_ = 0;
    bool solved_ = false;
};

// The vented volume must be positive wherever alpha is formed from it.
bool VentedVolumeValid(ModelSession& s) {
    if (s.SlotSingle(slot::VbSim) > 0) return true;
    SayModelError(s, model_error::kSymmetricDataInvalid);
    bandpass::RefuseBox(s, value_box::VbSim);
    s.SolveFailed = true;
    return false;
}

void TuneToResonanceIfUnset(ModelSession& s) {
    if (s.SlotSingle(slot::FbSim) == 0) s.Slot(slot::FbSim) = s.Slot(slot::FcSim);
}

// Reads the alignment row's q and alpha into the record.
void TakeAlignmentRow(ModelSession& s, int row) {
    s.Slot(slot::QSim) = Variant(s.Allineamenti.ColonneSimmetrico(1, row));
    s.Slot(slot::AlfaSim) = Variant(s.Allineamenti.ColonneSimmetrico(2, row));
}

// The panel names neither the vented chamber nor alpha and q: the second
// alignment of the table is chosen and applied as the alignment list does
// it, with the list's own handler held off so that the model runs once.
void ApplyFallbackAlignment(ModelSession& s) {
    ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
    s.ChooseAlignmentEntry(kFallbackAlignment);
    s.Slot(slot::AllineamentoSim) = Variant(kFallbackAlignment);
    CalcolaAllineamentoSimmetrico(s);
}

// The list names only a design in force. A box solved from another of its
// values (for another driver, a chamber's absorbent changed, a value typed
// again as shown) whose q or alpha moved off the chosen alignment's by more
// than the rounding of the values shown can move them leaves it for "---".
void LeaveAlignmentNotInForce(ModelSession& s) {
    constexpr double kShownRounding = 0.02;
    const int row = s.SlotInteger(slot::AllineamentoSim);
    if (row <= 0 || row > s.Allineamenti.NumeroAllineamenti(kSymmetricType)) return;
    const auto near = [](double value, double design) { return std::abs(value - design) <= kShownRounding * design; };
    if (near(s.SlotSingle(slot::QSim), s.Allineamenti.ColonneSimmetrico(1, row)) &&
        near(s.SlotSingle(slot::AlfaSim), s.Allineamenti.ColonneSimmetrico(2, row)))
        return;
    s.ChooseAlignmentEntry(0);
    s.Slot(slot::AllineamentoSim) = Variant(0);
}

// The values typed into the boxes go into the record; an edited input
// leaves the chosen alignment unless the box falls back on one.
void TakeTypedValues(ModelSession& s, bool daAllineamento, bool fallBack) {
    BoxFields& w = s.Fields();
    static constexpr std::array<std::array<int, 2>, 8> kInputs = {{{value_box::VbSim, slot::VbSim},
                                                                   {value_box::FbSim, slot::FbSim},
                                                                   {value_box::QlSim, slot::QlSim},
                                                                   {value_box::VcSim, slot::VcSim},
                                                                   {value_box::FcSim, slot::FcSim},
                                                                   {value_box::QtcSim, slot::QtcSim},
                                                                   {value_box::Alfa, slot::AlfaSim},
                                                                   {value_box::Q, slot::QSim}}};
    for (const auto& [field, index] : kInputs) {
        const float v = w.Value(field);
        if (!daAllineamento && !fallBack && DiffersFromStored(s.Slot(index), v)) {
            s.ChooseAlignmentEntry(0);
        }
        s.Slot(index) = w.Entered(field, s.Slot(index));
    }
    for (const auto& [field, index] : {std::array<int, 2>{value_box::VolumeLordo1, slot::VolumeLordo1},
                                       std::array<int, 2>{value_box::DtSim, slot::DtSim},
                                       std::array<int, 2>{value_box::VolumeLordo2, slot::VolumeLordo2}}) {
        s.Slot(index) = w.Entered(field, s.Slot(index));
    }
}

// The solved box into its value boxes, the gross volumes red without the
// driver's own volume, and the project marked computed and changed.
void ShowResults(ModelSession& s, int campo) {
    BoxFields& w = s.Fields();
    static constexpr std::array<std::array<int, 2>, 13> kResults = {{{value_box::VbSim, slot::VbSim},
                                                                      {value_box::VolumeLordo1, slot::VolumeLordo1},
                                                                      {value_box::FbSim, slot::FbSim},
                                                                      {value_box::QlSim, slot::QlSim},
                                                                      {value_box::DtSim, slot::DtSim},
                                                                      {value_box::LtSim, slot::LtSim},
                                                                      {value_box::SplSim, slot::SplSim},
                                                                      {value_box::VcSim, slot::VcSim},
                                                                      {value_box::VolumeLordo2, slot::VolumeLordo2},
                                                                      {value_box::FcSim, slot::FcSim},
                                                                      {value_box::QtcSim, slot::QtcSim},
                                                                      {value_box::Alfa, slot::AlfaSim},
                                                                      {value_box::Q, slot::QSim}}};
    for (const auto& [field, index] : kResults) w.SetValue(field, s.Slot(index), 2);

    VerificaCampi(s);
    // Without the driver's own volume the gross volumes are short of it:
    // their text stays red.
    if (!(s.ConfiguredSpeaker.ParameterSingle(parameter::MagnetVolume) != 0)) {
        for (int field : {value_box::VolumeLordo1, value_box::VolumeLordo2}) {
            w.ShowWarning(field, true);
        }
    }
    s.P().Aperto = -1;
    if (campo >= 0) s.ComputedFromField[2] = campo;
    EnableProjectMenus(s);
}

// The slots that a solve which ends in curves that cannot be drawn may have
// written: the chamber and the vented box worked out from the driving box
// (SolveFromDrivingBox), the port, losses and volumes
// (SolvePortLossesAndVolumes), and what the curves store before they fail
// (the drive level, x0, the largest excursion). No other slot changes on the
// way, so putting these back leaves the record as it was given, without a
// copy of the whole record at every solve. A slot that a later step writes
// on that way belongs here too.
constexpr std::array kSolvedSlots = {
    slot::VcSim, slot::FcSim, slot::QtcSim, slot::AlfaSim, slot::QSim, slot::VbSim, slot::FbSim, slot::QlSim,
    slot::DtSim, slot::LtSim, slot::QaSim, slot::QpSim, slot::QbSim, slot::QecSim, slot::QmcSim, slot::Res,
    slot::VolumeCondotto1, slot::VolumeLordo1, slot::VolumeLordo2, slot::Pg, slot::Vg, slot::X0, slot::XMax,
    slot::FXMax,
};

// The values of kSolvedSlots when a solve starts, to be put back.
class SolvedSlots {
public:
    // Each value is copied into place, not assigned over an empty one.
    explicit SolvedSlots(const ModelSession& s) : values_(Taken(s, std::make_index_sequence<kSolvedSlots.size()>{})) {}
    void PutBack(ModelSession& s) const {
        for (std::size_t i = 0; i < kSolvedSlots.size(); ++i) s.Slot(kSolvedSlots[i]) = values_[i];
    }

private:
    template <std::size_t... I>
    static std::array<Variant, sizeof...(I)> Taken(const ModelSession& s, std::index_sequence<I...>) {
        return {s.Slot(kSolvedSlots[I])...};
    }
    std::array<Variant, kSolvedSlots.size()> values_;
};

}  // namespace

void CalcolaSimmetrico(ModelSession& s, int campo, bool leggiCampi, bool daAllineamento) {
    s.ctx.ProceduraCorrente = "CalcolaSimmetrico";
    BoxFields& w = s.Fields();

    bool fallBack = false;
    if (leggiCampi) {
        const bool vented = w.Value(value_box::VbSim) > 0 && w.Value(value_box::FbSim) > 0;
        const bool shape = w.Value(value_box::Alfa) > 0 && w.Value(value_box::Q) > 0;
        fallBack = !vented && !shape;
        if (fallBack && s.Allineamenti.NumeroAllineamenti(kSymmetricType) < kFallbackAlignment) {
            // No alignment to fall back on: the data cannot be solved.
            SayModelError(s, model_error::kSymmetricDataInvalid);
            w.EvidenziaCampo(value_box::VbSim, true);
            s.SolveFailed = true;
            return;
        }
    }

    const bandpass::ProjectMarks marks(s);
    for (int field : {value_box::VbSim, value_box::VolumeLordo1, value_box::FbSim, value_box::QlSim, value_box::DtSim,
                      value_box::VcSim, value_box::VolumeLordo2, value_box::FcSim, value_box::QtcSim, value_box::Alfa,
                      value_box::Q}) {
        w.EvidenziaCampo(field, false);
    }

    if (leggiCampi) TakeTypedValues(s, daAllineamento, fallBack);

    if (fallBack) {
        ApplyFallbackAlignment(s);
        return;
    }

    // Curves that cannot be drawn (a sealed chamber never solved, as a .pgt
    // file of a project never computed holds it) leave the project as it
    // was given: the port, losses and volumes worked out on the way belong
    // to no result the window shows, and a save would store them beside
    // the boxes that still show the values given.
    const SolvedSlots given(s);
    const bool driverChanged = s.ChamberDriverChanged;
    CalcolaParametriSimmetrico(s, campo);
    if (s.SolveFailed) {
        marks.Refused(s);
        return;
    }
    CalcolaCurveSimmetrico(s);
    if (s.SolveFailed) {
        given.PutBack(s);
        s.ChamberDriverChanged = driverChanged;
        marks.Refused(s);
        return;
    }

    // This box type always ends with the active filter off.
    if (s.SlotBool(slot::FiltroAttivoAbilitato)) bandpass::SwitchOffActiveFilter(s);
    if (!daAllineamento) LeaveAlignmentNotInForce(s);

    ShowResults(s, campo);
}

namespace {

// No volume, frequency or leakage Q below 0, as a project file may hold
// them (0 asks for the value to be worked out or takes the default).
bool NoStoredValueBelowZero(ModelSession& s) {
    for (const auto& [field, index] : {std::array<int, 2>{value_box::VbSim, slot::VbSim},
                                       std::array<int, 2>{value_box::FbSim, slot::FbSim},
                                       std::array<int, 2>{value_box::QlSim, slot::QlSim},
                                       std::array<int, 2>{value_box::VcSim, slot::VcSim},
                                       std::array<int, 2>{value_box::FcSim, slot::FcSim}}) {
        if (!(s.SlotSingle(index) >= 0)) {
            SayModelError(s, model_error::kSymmetricDataInvalid);
            bandpass::RefuseBox(s, field);
            s.SolveFailed = true;
            return false;
        }
    }
    return true;
}

// The sealed chamber and alpha from the box that drove the solve; false when
// a step refused it (its message shown). Every mode keeps one relation,
// alpha (1 + k) = Vas / Vb: Vb is the vented chamber's net volume, the one
// that tunes the port (an absorbent in it changes only the gross volume),
// and k the sealed chamber's compliance ratio (counted 1.6667 times larger
// only when that chamber is filled). So the box entered again by any of the
// values it shows keeps its alpha and q.
bool SolveFromDrivingBox(ModelSession& s, int campo, SealedChamber& chamber, double& alpha) {
    const double vas = s.ConfiguredSpeaker.ParameterSingle(parameter::Vas);
    switch (campo) {
        case value_box::VcSim:
        case value_box::FcSim: {
            if (!VentedVolumeValid(s)) return false;
            if (!(campo == value_box::VcSim ? chamber.FromVolume() : chamber.FromResonance())) return false;
            TuneToResonanceIfUnset(s);
            const double h = vas / s.SlotSingle(slot::VbSim);
            alpha = h / (1 + chamber.k());
            break;
        }
        case value_box::QtcSim: {
            if (!chamber.FromTotalQ()) return false;
            TuneToResonanceIfUnset(s);
            // A vented chamber shown keeps its volume, and alpha is the one
            // of the box shown: the chamber's new k with that volume. Only a
            // vented chamber not given yet is sized from alpha.
            if (s.SlotSingle(slot::VbSim) > 0) {
                alpha = vas / s.SlotSingle(slot::VbSim) / (1 + chamber.k());
                break;
            }
            if (alpha == 0) alpha = kDefaultAlpha;
            const double h = (1 + chamber.k()) * alpha;
            s.Slot(slot::VbSim) = Variant(Single(vas / h));
            break;
        }
        case value_box::Alfa:
        case value_box::Q: {
            if (alpha == 0) alpha = kDefaultAlpha;
            if (s.SlotSingle(slot::QSim) == 0) s.Slot(slot::QSim) = Variant(kDefaultQ);
            s.Slot(slot::QtcSim) = Variant(ChamberTotalQ(s.SlotSingle(slot::QSim), alpha));
            if (!chamber.FromTotalQ()) return false;
            const double h = (1 + chamber.k()) * alpha;
            s.Slot(slot::VbSim) = Variant(Single(vas / h));
            s.Slot(slot::FbSim) = s.Slot(slot::FcSim);
            break;
        }
        case value_box::DtSim:
            // A port entered last keeps the box as it is. For another driver
            // the box keeps what a value of the vented chamber keeps, as the
            // port is one: the vented chamber and the chamber's resonance.
            if (!s.ChamberDriverChanged) break;
            [[fallthrough]];
        case value_box::VbSim:
        case value_box::FbSim:
        case value_box::QlSim: {
            if (!VentedVolumeValid(s)) return false;
            const double h = vas / s.SlotSingle(slot::VbSim);
            if (s.SlotSingle(slot::FcSim) == 0) {
                s.Slot(slot::FcSim) = s.Slot(slot::FbSim);
                if (!chamber.FromResonance()) return false;
            } else if (s.SlotSingle(slot::FbSim) == 0) {
                s.Slot(slot::FbSim) = s.Slot(slot::FcSim);
                if (!chamber.FromResonance()) return false;
            } else if (s.ChamberDriverChanged) {
                // The chamber kept at its resonance with another driver:
                // its volume and total Q are those of the new driver, and
                // k that of the resonance, as the box saved and reopened
                // takes it (the solved volume gives it rounded otherwise).
                if (!chamber.FromResonance() || !chamber.FromStoredResonance()) return false;
            } else {
                if (!chamber.FromStoredResonance()) return false;
            }
            alpha = h / (1 + chamber.k());
            break;
        }
        default:
            break;
    }
    return true;
}

// The port, the losses and the volumes, whatever drove the solve.
void SolvePortLossesAndVolumes(ModelSession& s, const SealedChamber& chamber, double alpha) {
    const clsLoudspeaker& d = s.ConfiguredSpeaker;
    float dt = s.SlotNumber(slot::DtSim);
    s.Slot(slot::QSim) = Variant(Single(std::sqrt(alpha) * s.SlotSingle(slot::QtcSim)));
    float lt = 0;
    CalcolaLunghezzaCondotto(s, s.SlotSingle(slot::VbSim), s.SlotSingle(slot::FbSim), dt, lt, 0, -1);
    if (s.SolveFailed) {
        s.Fields().EvidenziaCampo(value_box::DtSim, true);
        s.SolveFailed = false;
    } else {
        s.Fields().EvidenziaCampo(value_box::DtSim, false);
    }
    s.Slot(slot::DtSim) = Variant(dt);
    s.Slot(slot::LtSim) = Variant(lt);

    s.Slot(slot::QpSim) = Variant(kPortLossQ);
    if (s.SlotNumber(slot::QaSim) == 0) s.Slot(slot::QaSim) = Variant(kDefaultAbsorptionQ);
    if (s.SlotNumber(slot::QlSim) == 0) s.Slot(slot::QlSim) = Variant(static_cast<float>(kDefaultLeakageQ));
    s.Slot(slot::QbSim) = Variant(Single(1.0 / (1.0 / s.SlotSingle(slot::QpSim) + 1.0 / s.SlotSingle(slot::QlSim) +
                                                 1.0 / s.SlotSingle(slot::QaSim))));

    const double ratio = s.SlotSingle(slot::FcSim) / d.ParameterSingle(parameter::Fs);
    s.Slot(slot::QecSim) = Variant(Single(ratio * d.ParameterSingle(parameter::Qes)));
    s.Slot(slot::QmcSim) = Variant(Single(ratio * d.ParameterSingle(parameter::Qms)));
    // A box with no sealed-chamber Q solved yet (all zeros, as a .pgt file
    // of a project never computed holds them) has no motional resistance
    // either: 0/0 would store a NaN that no later step could compare equal.
    const float qtc = s.SlotSingle(slot::QtcSim);
    s.Slot(slot::Res) = Variant(
        Single(qtc > 0 ? d.ParameterSingle(parameter::Re) * (s.SlotSingle(slot::QmcSim) / qtc - 1) : 0.0));
    s.Slot(slot::AlfaSim) = Variant(Single(alpha));

    float ventedGross = 0, portVolume = 0;
    CalcolaVolumeLordo(s, s.SlotSingle(slot::VbSim), s.SlotSingle(slot::FbSim), dt, ventedGross, portVolume, true,
                       true, s.SlotBool(slot::AssorbenteSim1));
    s.Slot(slot::VolumeCondotto1) = Variant(portVolume);
    float sealedGross = s.SlotSingle(slot::VcSim);
    // The drivers' volume counts in the vented chamber (for two drivers side
    // by side it covers both); of a compound pair the outer driver sits in
    // the sealed chamber.
    if (s.SlotInteger(slot::Configurazione) == 2) {
        sealedGross =
            Single(static_cast<double>(sealedGross) + s.ConfiguredSpeaker.ParameterSingle(parameter::MagnetVolume));
    }
    s.Slot(slot::VolumeLordo1) = Variant(ventedGross);
    s.Slot(slot::VolumeLordo2) = Variant(sealedGross);
    if (chamber.Solved()) s.ChamberDriverChanged = false;
    s.SolveFailed = false;
}

}  // namespace

void CalcolaParametriSimmetrico(ModelSession& s, int campo) {
    s.ctx.ProceduraCorrente = "CalcolaParametriSimmetrico";
    s.SolveFailed = false;
    if (!NoStoredValueBelowZero(s)) return;
    SealedChamber chamber(s);
    double alpha = s.SlotSingle(slot::AlfaSim);
    if (!SolveFromDrivingBox(s, campo, chamber, alpha)) return;
    SolvePortLossesAndVolumes(s, chamber, alpha);
}

namespace {

// The five box curves with the driver's level and measured shapes, in
// double precision: level, phase, excursion, impedance and its phase, one
// column of kGridPoints after the other.
struct ShapedColumns {
    static constexpr std::size_t kColumns = 5;
    std::array<double, kColumns * kGridPoints> all;
    double* Column(std::size_t column) { return all.data() + column * kGridPoints; }
};

ZEPH_COLUMN_KERNEL void AddMeasuredShapes(const SymmetricBandPassSolution& solution, const MeasuredShapes& shapes,
                                          double spl, std::size_t n, ShapedColumns& out) {
    double *splis = out.Column(0), *phis = out.Column(1), *excs = out.Column(2);
    double *zmods = out.Column(3), *zargs = out.Column(4);
    for (std::size_t k = 0; k < n; ++k) {
        splis[k] = solution.levels[k] + spl + shapes.response[k];
        phis[k] = solution.phases[k] + shapes.phase[k];
        excs[k] = solution.excursions[k];
        zmods[k] = solution.impedance[k] + shapes.impedance[k];
        zargs[k] = solution.impedancePhases[k] + shapes.angle[k];
    }
}

ZEPH_COLUMN_KERNEL void StoreSingles(const double* __restrict values, std::size_t n, float* __restrict to) {
    for (std::size_t k = 0; k < n; ++k) to[k] = static_cast<float>(values[k]);
}

}  // namespace

void CalcolaCurveSimmetrico(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaCurveSimmetrico";
    const clsLoudspeaker& d = s.ConfiguredSpeaker;
    auto fail = [&s] {
        SayModelError(s, model_error::kSymmetricDataInvalid);
        s.SolveFailed = true;
    };

    RestoreDriveLevel(s);

    SymmetricBandPass box;
    box.fc = s.SlotSingle(slot::FcSim);
    box.fb = s.SlotSingle(slot::FbSim);
    box.qtc = s.SlotSingle(slot::QtcSim);
    box.qb = s.SlotSingle(slot::QbSim);
    box.ql = s.SlotSingle(slot::QlSim);
    box.qa = s.SlotSingle(slot::QaSim);
    box.qmc = s.SlotSingle(slot::QmcSim);
    box.alpha = s.SlotSingle(slot::AlfaSim);
    TakeDriverTerms(d, box);
    box.vg = s.SlotNumber(slot::Vg);
    const double flm = s.SlotSingle(slot::Flm);
    const double spl = d.ParameterSingle(parameter::Spl);
    const double F0 = (box.fc + box.fb) / 2;

    SymmetricBandPassCoefficients coefficients;
    if (!FormSymmetricBandPassCoefficients(box, coefficients)) {
        fail();
        return;
    }
    s.Slot(slot::X0) = Variant(coefficients.x0);
    s.Slot(slot::Res) = Variant(coefficients.res);

    BodeGraph& r = s.Response();
    BodeGraph& z = s.Impedance();
    auto& level = r.Curve(response_curve::BoxSpl).Values;
    auto& phase = r.Curve(response_curve::BoxPhase).Values;
    auto& excursion = r.Curve(response_curve::BoxExcursion).Values;
    auto& impedance = z.Curve(impedance_curve::BoxImpedance).Values;
    auto& impedancePhase = z.Curve(impedance_curve::BoxImpedancePhase).Values;
    double xmax = s.SlotSingle(slot::XMax);
    const auto n = static_cast<std::size_t>(r.Points() + 1);
    const float* frequencies = r.FrequencyTable().data();
    SymmetricBandPassSolution solution;
    SolveSymmetricBandPass(coefficients, frequencies, n, solution);

    // The values of every point with the driver's level and measured shape,
    // then one check of the columns: a value that is not a finite number
    // ends the curves at its point.
    ShapedColumns values;
    AddMeasuredShapes(solution, DriverMeasuredShapes(d), spl, n, values);
    // The points to store: all of them, or those before the first value that
    // is not a finite number.
    bool allFinite = true;
    for (std::size_t column = 0; column < ShapedColumns::kColumns; ++column) {
        allFinite = allFinite && AllWithin(values.Column(column), n, -DBL_MAX, DBL_MAX);
    }
    std::size_t end = n;
    if (!allFinite) {
        for (end = 0; end < n; ++end) {
            bool finite = true;
            for (std::size_t column = 0; column < ShapedColumns::kColumns; ++column) {
                finite = finite && std::isfinite(values.Column(column)[end]);
            }
            if (!finite) break;
        }
    }
    const double *splis = values.Column(0), *phis = values.Column(1), *excs = values.Column(2);
    const double *zmods = values.Column(3), *zargs = values.Column(4);
    StoreSingles(splis, end, level.data());
    StoreSingles(phis, end, phase.data());
    StoreSingles(excs, end, excursion.data());
    StoreSingles(zmods, end, impedance.data());
    StoreSingles(zargs, end, impedancePhase.data());
    // The largest excursion above Flm, taken in the order of the points. It
    // grows with its level, so only a level above the largest one so far can
    // give a larger excursion.
    double bestLevel = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < end; ++k) {
        const double f = frequencies[k];
        if (f >= flm && excs[k] > bestLevel) {
            bestLevel = excs[k];
            const double mm = std::pow(10.0, excs[k] / 20);
            if (mm > xmax) {
                xmax = mm;
                s.Slot(slot::XMax) = Variant(Single(mm));
                s.Slot(slot::FXMax) = Variant(Single(f));
            }
        }
    }
    if (end < n) {
        fail();
        return;
    }
    if (MeasuredImpedanceIsFlat(d)) HandBoxLoad(s, solution.impedanceRe.data(), solution.impedanceIm.data(), n);
    s.Slot(slot::SplSim) = Variant(bandpass::PassbandLevel(r.FrequencyTable().data(), level.data(), level.size(), F0));

    HideBoxCurvesOnePortCaptions(s);
    s.SolveFailed = false;
}

bool CalcolaAllineamentoSimmetrico(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaAllineamentoSimmetrico";
    try {
        const int row = s.SlotInteger(slot::AllineamentoSim);
        if (row == 0) return true;
        // The sealed chamber's total Q the row gives, q over the root of
        // alpha, must lie above the driver's Qts. An alignment the driver
        // cannot reach is refused before anything changes: its filters,
        // values and results stay those of the project as it was.
        const float qtc =
            ChamberTotalQ(s.Allineamenti.ColonneSimmetrico(1, row), s.Allineamenti.ColonneSimmetrico(2, row));
        if (!(qtc > s.ConfiguredSpeaker.ParameterSingle(parameter::Qts))) {
            RefuseAlignmentForQts(s, kSymmetricType, row, {0, qtc, 0});
            // No alignment is chosen, also when the list's own handler is
            // held off; the project window's list goes back to the one the
            // project had.
            s.ChooseAlignmentEntry(0);
            s.Slot(slot::AllineamentoSim) = Variant(0);
            return false;
        }
        bandpass::SwitchOffActiveFilter(s);
        ClosePassiveFilter(s);
        TakeAlignmentRow(s, row);
        s.Slot(slot::FiltroAttivoInvertito) = Variant(false);
        s.Slot(slot::Ft) = Variant(0);
        s.Slot(slot::Qt) = Variant(0);
        CloseActiveFilter(s, false);
        CalcolaSimmetrico(s, value_box::Alfa, false, true);
        // A box the alignment gives that cannot be computed refuses it too:
        // what it wrote is the caller's to drop.
        return !s.SolveFailed;
    } catch (const std::exception&) {
        SayModelError(s, model_error::kCalculationFailed);
        s.SolveFailed = true;
        return false;
    }
}

int SymmetricFieldOfStoredValues(ModelSession& s) {
    const double vc = s.SlotSingle(slot::VcSim), fc = s.SlotSingle(slot::FcSim), qtc = s.SlotSingle(slot::QtcSim);
    const double vb = s.SlotSingle(slot::VbSim);
    const float alpha = s.SlotSingle(slot::AlfaSim);
    const double vas = s.ConfiguredSpeaker.ParameterSingle(parameter::Vas);
    const double fs = s.ConfiguredSpeaker.ParameterSingle(parameter::Fs);
    // An alignment the file names was applied from its alpha and q, and no
    // value typed since (a typed value leaves the list on "---").
    if (s.SlotInteger(slot::AllineamentoSim) > 0 && alpha > 0 && s.SlotSingle(slot::QSim) > 0) return value_box::Alfa;
    if (vc > 0 && fc > 0 && qtc > 0 && vb > 0 && alpha > 0) {
        // Alpha as each solve forms it (an empty chamber: a .pgt file keeps
        // no absorbent), compared to the last bit.
        if (Single(vas / vb / (1 + vas / vc)) == alpha) return value_box::VcSim;
        if (fc > fs && Single(vas / vb / (1 + ComplianceRatio(fc, fs))) == alpha)
            return value_box::VbSim;
        // Solved from the volume of a filled chamber: the file keeps no
        // absorbent, and no field gives these values again without it. They
        // are shown as saved.
        if (Single(vas / vb / (1 + vas / (constants::kFilledVolumeFactor * vc))) == alpha) return -1;
        return value_box::QtcSim;
    }
    if (vc > 0) return value_box::VcSim;
    if (fc > 0) return value_box::FcSim;
    if (qtc > 0) return value_box::QtcSim;
    if (alpha > 0 || s.SlotSingle(slot::QSim) > 0) return value_box::Alfa;
    if (vb > 0) return value_box::VbSim;
    return -1;
}

}  // namespace zeph
