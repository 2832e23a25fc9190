#pragma once
// The part of the box designer's session that the models work on: the
// project record with its undo copy and memories, the settings, the two
// driver objects, the alignment tables, the flags the models read or keep,
// the two graphs and the project window's value boxes as the models read and
// write them (BoxFields). The windows themselves are not here: the
// procedures' ProjectSession (box-designer/procedures/project_session.h) adds
// them, with the flags only windows and procedures use, and connects the
// graphs and the value boxes.
//
// Owns: the project record, the drivers, the alignment tables, the box model
// table, the passive filter's memo and the flags below.
// Does not own: the program context and the settings array (the start-up's,
// shared by reference), the graphs, the value boxes and the graph window's
// auto-refresh box (the ProjectSession's).
#include <array>
#include <functional>
#include <string>

#include "common/program_context.h"
#include "common/settings_file.h"
#include "common/variant.h"
#include "data/loudspeaker.h"
#include "data/project_record.h"
#include "graph/model/bode_graph.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/models/box_fields.h"
#include "box-designer/models/box_models.h"
#include "box-designer/models/box_solution.h"

namespace zeph {

using SettingsArray = std::array<Variant, kSettingsCount>;

// The inputs and results of the last passive-filter run (see
// CalcolaCurveFiltroPassivo). A curve holding NaN never compares equal, so
// it is always computed again.
struct PassiveFilterMemo {
    bool valid = false;
    float c = 0, l = 0;
    std::array<float, kGridPoints> loadMagnitude{}, loadPhase{}, gain{}, phase{}, inputMagnitude{}, inputPhase{};
};

// The box impedance the box model last computed, in rectangular form (ohm),
// with the impedance curves it wrote beside it: the passive filter takes it
// as its load while those curves still hold it (HandBoxLoad).
struct BoxLoad {
    bool valid = false;
    std::array<double, kGridPoints> re{}, im{};
    std::array<float, kGridPoints> magnitude{}, phase{};
};

struct ModelSession {
    ModelSession(const ModelSession&) = delete;
    ModelSession& operator=(const ModelSession&) = delete;

    ProgramContext& ctx;
    SettingsArray& Environment;

    ProjectRecords records;

    // Each flag names who sets it; the models read it.
    // True while code rebuilds the project window's panels, combos or the
    // room values: the windows' handlers and AggiornaGrafici return at once.
    // Set through a ScopedFlag by whoever rebuilds them (procedures, and the
    // models while they put an alignment entry back).
    bool AggiornamentoInCorso = false;
    // True while an opened project is being applied to the windows. Set by
    // the open procedure alone.
    bool CaricamentoProgetto = false;
    // Why the box shows no results, if it shows none (NoResults). Set by
    // ShowNoResults with its reason; cleared by a commit, an alignment
    // chosen, an open and a driver change that computes the box.
    NoResults noResults = NoResults::None;
    // True while the box shows no results, for either reason: nothing is
    // computed or totalled for it until it is computed again.
    bool ShowsNoResults() const { return noResults != NoResults::None; }
    // Why the box showed no results when the undo copy was kept: a restore
    // of the copy shows none again for the same reason, without a word,
    // where its values cannot be computed (a new project's box before its
    // first value). Kept with the copy (KeepUndoCopy).
    NoResults undoNoResults = NoResults::None;
    // The project in force becomes the undo copy, with what its box showed.
    void KeepUndoCopy() {
        records.ProgettoPrecedente = P();
        undoNoResults = noResults;
    }
    // A box model that could not solve the values its project holds took
    // the valid values typed into its boxes all the same: its candidate is
    // kept. Set by the box models; cleared at each computation.
    bool TypedValuesKept = false;
    // The box's computation failed: a model could not solve the values it
    // was given. Set by the models as they go (a port narrower than the
    // smallest one sets it for a moment, then clears it) and cleared at the
    // start of each computation; the procedures read it after a solve. It
    // is the models' own: the program context's failure flag
    // belongs to files, dialogs and commands.
    bool SolveFailed = false;
    // Whether the last solve was refused: the models said so by SolveFailed,
    // and kept nothing of it.
    bool SolveRefused() const { return SolveFailed && !TypedValuesKept; }
    // While set, a box model that refuses its values leaves the totals and
    // graphs as they were, for the refused edit to leave everything as it
    // was. Set by the edit transaction (procedures/edit_transaction) over its
    // solve.
    bool KeepTotalsOnRefusal = false;
    // The value boxes a band-pass solve refused, named as it goes
    // (bandpass::RefuseBox); a solve starts with none (bandpass::ProjectMarks).
    std::array<bool, BoxFields::kFieldCount> refusedBoxes{};
    // The field that the values shown for the sealed, vented and symmetric
    // box were computed from (-1 not yet). The field slots follow the focus
    // between computations; a saved project records this one, so that it
    // reopens with the values it showed.
    std::array<int, 3> ComputedFromField{-1, -1, -1};
    // The configured driver's Fs, Qts or Vas changed (another driver loaded
    // or given back by the driver program, another arrangement or added
    // value) since the symmetric box's sealed chamber was last solved: a
    // chamber kept at its resonance is solved again for the new driver. An
    // open clears it: a project's stored values are those of its driver.
    bool ChamberDriverChanged = false;

    clsLoudspeaker ProjectSpeaker;     // the driver as loaded
    clsLoudspeaker ConfiguredSpeaker;  // after the configuration; every model reads it

    AlignmentTables Allineamenti;
    // The models run by CalcolaProgetto, by box type (BoxModels() unless a
    // test puts its own in).
    BoxModelTable boxModels;

    PassiveFilterMemo passiveFilterMemo;
    BoxLoad boxLoad;

    // The live record and its slots.
    Progetto& P() { return records.ProgettoCorrente; }
    const Progetto& P() const { return records.ProgettoCorrente; }
    Variant& Slot(int index) { return records.ProgettoCorrente.Valori.at(static_cast<std::size_t>(index)); }
    const Variant& Slot(int index) const { return records.ProgettoCorrente.Valori.at(static_cast<std::size_t>(index)); }
    float SlotSingle(int index) const { return Slot(index).toSingle(); }
    // A Boolean slot: non-zero is True.
    bool SlotBool(int index) const { return Slot(index).toDouble() != 0.0; }
    int SlotInteger(int index) const { return Slot(index).toInteger(); }
    // ParseNumber of the slot's text, as the models read many values.
    float SlotNumber(int index) const;

    // Settings item, as a number, through its rule (CheckedSetting): a value
    // out of the item's range reads as its default.
    double Setting(int index) const { return CheckedSetting(Environment, TundoSettingDefaults(), index).toDouble(); }
    // The window layout of settings item 8: kFloatingLayout or kVerticalLayout.
    int LayoutMode() const { return CheckedSetting(Environment, TundoSettingDefaults(), tundo_settings::ModoLayout).toInteger(); }
    // Language string n of the current language.
    std::string LanguageString(int n) const { return ctx.LanguageString(n); }

    // The response and impedance graphs the models write their curves into.
    BodeGraph& Response() { return *response_; }
    BodeGraph& Impedance() { return *impedance_; }
    const BodeGraph& Response() const { return *response_; }
    const BodeGraph& Impedance() const { return *impedance_; }
    // The project window's value boxes the models read and write: the
    // window's own, or a copy while a candidate is solved (CandidateScope).
    BoxFields& Fields() { return *fields_; }
    const BoxFields& Fields() const { return *fields_; }
    // Chooses the alignment list's entry in the value boxes (the list's
    // handler runs when the entry changes, outside a candidate); a
    // candidate's solution notes the entry to show.
    void ChooseAlignmentEntry(int entry);
    // True when the graph window's auto-refresh box is ticked: the kept
    // curves are cleared at each recompute.
    bool ClearsKeptCurves() const { return clearsKeptCurves_ && clearsKeptCurves_->Value() > 0; }
    // The solution a candidate's solve fills (CandidateScope); none outside
    // one.
    CandidateSolution* Solution() { return solution_; }
    // What the models give the windows (their words, the filter windows,
    // the configured driver, the project menus): `fill` writes it into the
    // solution of the candidate being solved, which the commit applies;
    // outside a candidate (an open, a restore, an alignment chosen) into a
    // solution of its own that the windows show at once (applyNow).
    template <typename Fill>
    void ForTheWindows(Fill&& fill) {
        if (solution_) {
            fill(*solution_);
            return;
        }
        CandidateSolution now;
        fill(now);
        if (applyNow) applyNow(now);
    }
    // Shows a solution outside a candidate at once; the procedures set it
    // with the windows' handlers (InstallProjectWindowHandlers).
    std::function<void(CandidateSolution&)> applyNow;

protected:
    // Only a session that holds the graphs and the value boxes is built: the
    // ProjectSession, which connects them in its constructor.
    ModelSession(ProgramContext& context, SettingsArray& environment);
    void Connect(BodeGraph& response, BodeGraph& impedance, BoxFields& fields,
                 const CheckBoxState& clearsKeptCurves);
    ~ModelSession() = default;

private:
    friend class CandidateScope;
    BodeGraph* response_ = nullptr;
    BodeGraph* impedance_ = nullptr;
    BoxFields* fields_ = nullptr;
    const CheckBoxState* clearsKeptCurves_ = nullptr;
    CandidateSolution* solution_ = nullptr;
};

// A solve of a candidate project: from its start to its end the models read
// and write a copy of the project record and of the configured driver, with
// the session's own marks (the fields the values came from, the changed
// driver), read and write `fields` (over a copy of the project window's
// value boxes that the commit applies) and fill `solution` (none: the
// solution of the solve it stands inside, if any). The project in force is
// held aside untouched. Commit makes the candidate the project in force;
// without it the end of the solve gives the project in force back as it
// was, and the candidate is dropped with what it wrote.
class CandidateScope {
public:
    CandidateScope(ModelSession& s, BoxFields& fields, CandidateSolution* solution = nullptr);
    ~CandidateScope();
    CandidateScope(const CandidateScope&) = delete;
    CandidateScope& operator=(const CandidateScope&) = delete;

    void Commit() { committed_ = true; }

private:
    ModelSession& s_;
    BoxFields* fields_;
    CandidateSolution* solution_;
    bool committed_ = false;
    // The project in force, while the candidate stands in its place.
    Progetto inForce_;
    clsLoudspeaker configured_;
    // What the solution asked of the filter windows before the candidate:
    // a dropped candidate asks nothing of them.
    FilterWindows filterWindows_;
    std::array<int, 3> computedFromField_;
    bool chamberDriverChanged_;
    NoResults noResults_;
};

}  // namespace zeph
