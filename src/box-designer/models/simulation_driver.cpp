#include "box-designer/models/simulation_driver.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <utility>

#include "common/control_state.h"
#include "common/numbers.h"
#include "common/text_case.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/model_session.h"
#include "box-designer/models/passive_filter.h"

namespace zeph {

namespace {
// The word after the added mass in a configured driver's name.
constexpr int kMassUnitWordString = 292;
// The title of the model error box.
constexpr int kModelErrorTitleString = 169;
// An alignment refused for the driver's Qts: the row's Qts from one value to
// another at a leakage Q, or below one value.
constexpr int kAlignmentQtsRangeString = 450;
constexpr int kAlignmentQtsBelowString = 451;
// A Qts is told to three decimals (0.598, not 0.60 beside a driver of
// 0.60), a leakage Q to two, as its box shows it.
constexpr int kQtsDecimals = 3;
constexpr int kQlDecimals = 2;
}  // namespace

namespace {
// A vented alignment chosen and not yet committed (edited field -1) is
// applied; a commit then clears the mark, while an open keeps it, so that
// the project reopens waiting for its commit as it was saved.
void RunBoxModel(ModelSession& s, bool readFields, bool applyPendingAlignment, bool keepPendingMark) {
    if (s.ShowsNoResults()) return;
    s.TypedValuesKept = false;
    const int tipo = s.SlotInteger(slot::TipoSistema);
    if (tipo >= 0 && tipo < static_cast<int>(s.boxModels.size())) {
        const BoxModelEntry& model = s.boxModels[static_cast<std::size_t>(tipo)];
        switch (tipo) {
            case 0:
                if (model.Calcola) model.Calcola(s, s.SlotInteger(slot::CampoModificatoChiusa), readFields, false);
                break;
            case 1:
                // The mark outlives an alignment left for "---" (switching its
                // filter off leaves it): nothing is then waiting, and the box
                // is computed from its values as a box-type choice does.
                if (applyPendingAlignment && s.SlotInteger(slot::CampoModificatoReflex) == -1 &&
                    s.SlotInteger(slot::AllineamentoReflex) > 0) {
                    // An alignment the driver cannot take is a refusal.
                    if (model.CalcolaAllineamento && !model.CalcolaAllineamento(s)) s.SolveFailed = true;
                    if (!keepPendingMark) s.Slot(slot::CampoModificatoReflex) = Variant(0);
                } else if (model.Calcola) {
                    model.Calcola(s, s.SlotInteger(slot::CampoModificatoReflex), readFields, false);
                }
                break;
            case 2:
                if (model.Calcola) model.Calcola(s, s.SlotInteger(slot::CampoModificatoSim), readFields, false);
                break;
            case 3:
                if (model.Calcola) model.Calcola(s, 0, readFields, false);
                break;
            default:
                break;
        }
    }
    if (s.KeepTotalsOnRefusal && s.SolveRefused()) return;
    AggiornaGrafici(s);
}
}  // namespace

void CalcolaProgetto(ModelSession& s, bool readFields) { RunBoxModel(s, readFields, readFields, false); }

void ComputeStoredProject(ModelSession& s) { RunBoxModel(s, false, true, true); }

void ComputeForChangedDriver(ModelSession& s) {
    s.SolveFailed = false;
    // A new project's box waits for its first value whatever the driver;
    // a box refused for the driver before is computed for this one.
    if (s.noResults == NoResults::WaitingForValues) return;
    s.noResults = NoResults::None;
    // The stored project, as a save and reopen with this driver computes
    // it: a box's text may still hold a value its model refused. Only a
    // value typed and not yet taken (the OK image red) is read from its box,
    // as the commit would take it, so that no typing is lost.
    const bool typingPending = s.Fields().TypedSinceRefusal();
    {
        // Values the model cannot solve for this driver stay the project's:
        // what it stored on its way is dropped with its candidate.
        CandidateScope candidate(s, s.Fields());
        RunBoxModel(s, typingPending, true, false);
        if (!s.SolveRefused()) candidate.Commit();
    }
    if (!s.SolveFailed) return;
    ShowStoredAlignment(s);
    ShowNoResults(s, NoResults::RefusedForDriver);
}

void ShowStoredAlignment(ModelSession& s) {
    // A refused solve may have left the alignment list on "---" (the
    // symmetric box's total Q clamped, a typed value read as an edit);
    // the list shows the record's.
    const int type = s.SlotInteger(slot::TipoSistema);
    if (type >= 0 && type <= 3) {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        s.ChooseAlignmentEntry(std::max(s.SlotInteger(slot::AllineamentoChiusa + type), 0));
    }
}

void CalcolaConfigurazione(ModelSession& s, clsLoudspeaker& target) {
    const float ra = s.SlotSingle(slot::Ra);
    const float ma = s.SlotSingle(slot::Ma);
    if (s.SlotInteger(slot::Configurazione) == 0) s.Slot(slot::Bobine) = Variant(0);
    std::optional<clsLoudspeaker> configured = s.ProjectSpeaker.ComputesConfiguration(
        s.SlotInteger(slot::Configurazione), s.SlotInteger(slot::Bobine), ra, ma, s.LanguageString(kMassUnitWordString));
    // An arrangement or wiring outside the lists has no configured driver:
    // the present one stays.
    if (configured) target = std::move(*configured);
    s.Slot(slot::ReConfigurazione) = target.Parameter(parameter::Re);
    s.Slot(slot::MmsConfigurazione) = target.Parameter(parameter::Mms);
    s.ForTheWindows([&target](CandidateSolution& shown) {
        shown.configuration = std::make_shared<const clsLoudspeaker>(target.Copy());
    });
}

void NoteConfiguredDriverChange(ModelSession& s, const clsLoudspeaker& before) {
    for (int p : {parameter::Fs, parameter::Qts, parameter::Vas}) {
        if (!(s.ConfiguredSpeaker.Parameter(p) == before.Parameter(p))) s.ChamberDriverChanged = true;
    }
}

void EnableProjectMenus(ModelSession& s) {
    s.ForTheWindows([](CandidateSolution& shown) { shown.projectMenus = true; });
}

void ClosePassiveFilter(ModelSession& s) {
    if (s.SlotBool(slot::FiltroPassivoAbilitato)) {
        s.Slot(slot::FiltroPassivoAbilitato) = Variant(false);
        ImpostaCurvaFiltroPassivo(s);
        AggiornaGrafici(s);
    }
    s.ForTheWindows([](CandidateSolution& shown) { shown.filterWindows.passiveClosed = true; });
}

void VerificaCampi(ModelSession& s) {
    BoxFields& w = s.Fields();
    std::array<bool, BoxFields::kFieldCount> negative{};
    for (int i = 0; i < BoxFields::kFieldCount; ++i) negative[static_cast<std::size_t>(i)] = w.Value(i) < 0;
    w.ShowWarnings(negative);
}

void SayModelError(ModelSession& s, int n) {
    if (n < 0 || n >= static_cast<int>(s.ctx.ErrorTexts.size())) {
        throw std::out_of_range("error text number out of range");
    }
    SayModelText(s, s.ctx.ErrorTexts[static_cast<std::size_t>(n)]);
}

void SayModelText(ModelSession& s, const std::string& text) {
    HeldMessage said;
    said.text = text;
    said.icon = MessageIcon::Critical;
    said.title = s.LanguageString(kModelErrorTitleString);
    said.titled = true;
    s.ForTheWindows([&said](CandidateSolution& shown) { shown.words.push_back(std::move(said)); });
}

void RefuseAlignmentForQts(ModelSession& s, int type, int row, const AlignmentQtsRange& range) {
    const std::string name = s.Allineamenti.NomiAllineamenti(type, row);
    const float driverQts = s.ConfiguredSpeaker.ParameterSingle(parameter::Qts);
    // One decimal more where the driver's Qts would read as the bound it
    // lies beyond (0.2499 below 0.25).
    const float beyond = range.lowest > 0 && driverQts < range.lowest ? range.lowest : range.highest;
    const bool alike = FormatNumber(Variant(driverQts), kQtsDecimals) == FormatNumber(Variant(beyond), kQtsDecimals);
    const int decimals = alike ? kQtsDecimals + 1 : kQtsDecimals;
    const auto qts = [decimals](float value) { return FormatNumber(Variant(value), decimals); };
    if (range.lowest > 0) {
        SayModelText(s, FillPlaces(s.LanguageString(kAlignmentQtsRangeString),
                                       {name, qts(range.lowest), qts(range.highest),
                                        FormatNumber(Variant(range.ql), kQlDecimals), qts(driverQts)}));
    } else {
        SayModelText(s, FillPlaces(s.LanguageString(kAlignmentQtsBelowString),
                                       {name, qts(range.highest), qts(driverQts)}));
    }
}

void EmptySavedTotals(ModelSession& s) {
    BodeGraph& r = s.Response();
    BodeGraph& z = s.Impedance();
    for (GraphCurve* curve : {&r.Curve(response_curve::TotalSpl), &r.Curve(response_curve::TotalPhase),
                              &z.Curve(impedance_curve::TotalImpedance), &z.Curve(impedance_curve::TotalImpedancePhase)})
        std::fill(curve->Values.begin(), curve->Values.end(), 0.0f);
}

void ForgetCurvesShown(ModelSession& s) {
    for (BodeGraph* graph : {&s.Response(), &s.Impedance()})
        for (int c = 0; c <= graph->CurveCount(); ++c) graph->CurveEnabled(c, false);
    EmptySavedTotals(s);
}

void ShowNoResults(ModelSession& s, NoResults why) {
    BoxFields& w = s.Fields();
    for (int i = 0; i < BoxFields::kFieldCount; ++i) {
        if (!w.IsInput(i)) w.ClearValue(i);
    }
    BodeGraph& r = s.Response();
    for (int c : {response_curve::TotalSpl, response_curve::TotalPhase, response_curve::TotalExcursion,
                  response_curve::MaxPower, response_curve::MaxSpl})
        r.CurveEnabled(c, false);
    BodeGraph& z = s.Impedance();
    z.CurveEnabled(impedance_curve::TotalImpedance, false);
    z.CurveEnabled(impedance_curve::TotalImpedancePhase, false);
    // A box waiting for its values has no results of its own to be saved
    // with: none of the box shown before (another type's, the project
    // before New Project's) goes into its file.
    if (why == NoResults::WaitingForValues) {
        for (int k : {slot::F3dB, slot::F3dBu, slot::XMax, slot::FXMax}) s.Slot(k) = Variant();
        EmptySavedTotals(s);
    }
    r.CurvesChanged(true);
    z.CurvesChanged(true);
    // A refused computation still redraws the totals of the curves it found
    // (another box type's, or the last project's) and keeps them as traces:
    // with no results shown, there is nothing to keep.
    CancellaStoriaGrafici(s);
    s.noResults = why;
}

void RipristinaProgetto(ModelSession& s, const Progetto& record) {
    // A copy first: the record may be the live one itself.
    Progetto copy = record;
    s.records.ProgettoCorrente = std::move(copy);
    CalcolaProgetto(s, false);
    CancellaStoriaGrafici(s);
}

}  // namespace zeph
