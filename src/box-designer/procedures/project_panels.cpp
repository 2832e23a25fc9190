#include "box-designer/procedures/project_panels.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "common/held_messages.h"
#include "common/program_context.h"
#include "common/ui_services.h"
#include "data/loudspeaker.h"
#include "data/project_record.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/box_solve.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/models/room_gain.h"
#include "box-designer/procedures/room_switch.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/models/vented_box.h"

namespace zeph {

namespace {

void FillAbsorbentList(ProjectSession& s, ComboBoxState& list, int second) {
    list.Clear();
    list.AddItem(s.LanguageString(kNoAbsorbentString));
    list.AddItem(s.LanguageString(second));
    list.Visible = true;
    list.Enabled = true;
}

// An absorbent slot that holds nothing reads as 0.
int AbsorbentChoice(const ProjectSession& s, int index) { return s.SlotInteger(index); }

void SelectOption(OptionState& on, OptionState& off) {
    off.SetValue(false);
    on.SetValue(true);
}

// The absorbent lists of the band-pass types and the sealed box's
// empty/filled options show the record's choices, which the box is
// computed with.
void ShowStoredChoices(ProjectSession& s, int type) {
    ProjectWindow& w = s.frmProgetto;
    if (type == 2 || type == 3) {
        w.cmbAssorbente1.SetListIndex(AbsorbentChoice(s, type == 2 ? slot::AssorbenteSim1 : slot::AssorbenteDR1));
        w.cmbAssorbente2.SetListIndex(AbsorbentChoice(s, type == 2 ? slot::AssorbenteSim2 : slot::AssorbenteDR2));
    }
    if (type != 0) return;
    if (s.SlotNumber(slot::GraficoChiusa) == 0) SelectOption(w.optVuota, w.optPiena);
    else SelectOption(w.optPiena, w.optVuota);
}

// The leakage Q of box type 0..3, which its panel gives when it holds none.
std::vector<int> LeakageSlots(int type) {
    if (type == 1) return {slot::Ql};
    if (type == 2) return {slot::QlSim};
    if (type == 3) return {slot::Ql1, slot::Ql2};
    return {};
}

// The panel's rows show the record's values: every row, or its inputs
// alone (`inputsOnly`).
void ShowStoredRows(ProjectSession& s, const PanelLayout& layout, bool inputsOnly) {
    const Variant spl = s.ConfiguredSpeaker.Parameter(parameter::Spl);
    for (const PanelRow& r : layout.rows)
        if (!inputsOnly || r.kind == RowKind::Input)
            s.frmProgetto.SetValue(r.row, r.slot == kSplRow ? spl : s.Slot(r.slot), 2);
}

}  // namespace

bool HoldsNoBoxValues(const ProjectSession& s, int type) {
    if (type < 0 || type > 3 || s.SlotInteger(slot::AllineamentoChiusa + type) > 0) return false;
    const std::vector<int> leakage = LeakageSlots(type);
    for (const PanelRow& r : PanelLayoutOf(type).rows) {
        if (r.kind != RowKind::Input || r.slot == kSplRow) continue;
        const float value = s.SlotNumber(r.slot);
        const bool leakageGiven = std::find(leakage.begin(), leakage.end(), r.slot) != leakage.end() && value == 5.0f;
        if (value != 0 && !leakageGiven) return false;
    }
    return true;
}

void InstallProjectWindowHandlers(ProjectSession& s) {
    // What the models give the windows outside a candidate's solve is shown
    // at once, their words too.
    s.applyNow = [&s](CandidateSolution& shown) {
        ApplyToOtherWindows(s, shown);
        ShowHeldMessages(*s.ctx.Ui, shown.words);
    };
    s.frmProgetto.cmbAllineamento.Click = [&s] { AlignmentListChanged(s); };
    // The box-type list.
    FillBoxTypeList(s);
    s.frmProgetto.cmbFunzionamento.Click = [&s] { BoxTypeListChanged(s); };
}

void ActiveFilterFlagClicked(ProjectSession& s) {
    if (s.AggiornamentoInCorso) return;
    const bool on = s.frmGrafici.chkFlagFiltroAttivo.Ticked();
    if (on && !s.SlotBool(slot::FiltroAttivoAbilitato) && ActiveFilterRefusedForBox(s)) {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        s.frmGrafici.chkFlagFiltroAttivo.SetTicked(false);
        return;
    }
    ActiveFilterWindow& window = s.frmFiltroAttivo;
    if (on && window.Loaded && !ActiveFilterStored(s) && !s.SlotBool(slot::FiltroAttivoAbilitato)) {
        // No filter is stored to switch in: the flag takes the one its
        // window shows, as the window's own tick does, which tells a value
        // it refuses. Refused, the filter stays off.
        window.chkEnabled.SetTicked(true);
        if (!s.SlotBool(slot::FiltroAttivoAbilitato)) {
            ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
            s.frmGrafici.chkFlagFiltroAttivo.SetTicked(false);
        }
        return;
    }
    CommitWaitingAlignment(s);
    AbilitaFiltroAttivo(s, on, false, true);
}

void FillBoxTypeList(ProjectSession& s) {
    ComboBoxState& list = s.frmProgetto.cmbFunzionamento;
    list.Clear();
    for (int n : kBoxTypeNameStrings) list.AddItem(s.LanguageString(n));
}

void BoxTypeListChanged(ProjectSession& s) {
    const int type = s.frmProgetto.cmbFunzionamento.ListIndex();
    s.Slot(slot::TipoSistema) = Variant(type);
    ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
    ShowBoxTypePanel(s, type);
}

// An applied alignment is the user's edit of a sealed or symmetric box: the
// field it solved from becomes the box's edited field, so that a commit, a
// box type chosen again or a changed configuration solves from it too, not
// from the box that took the focus (a symmetric box solved again from its
// vented volume takes another alpha and q).
static bool ApplySealedOrSymmetricAlignment(ProjectSession& s, int tipo, const BoxModelEntry& model) {
    if (tipo != 0 && tipo != 2) return model.CalcolaAllineamento(s);
    int& computedFrom = s.ComputedFromField[static_cast<std::size_t>(tipo)];
    const int before = computedFrom;
    computedFrom = -1;
    const bool applied = model.CalcolaAllineamento(s);
    if (computedFrom < 0) {
        computedFrom = before;
        return applied;
    }
    s.Slot(tipo == 0 ? slot::CampoModificatoChiusa : slot::CampoModificatoSim) = Variant(computedFrom);
    return applied;
}

// A vented alignment brings the leakage Q into the range it works with,
// and that stays the project's when the alignment is refused: the box is
// solved again with it, or, when it cannot be computed with it either, the
// leakage Q is taken alone and the rest shows what it showed. Its words are
// the refusal's, said once. True when the box was solved again.
static bool KeepLeakageQInRange(ProjectSession& s) {
    for (const bool solve : {true, false}) {
        bool clamped = false;
        Candidate candidate;
        candidate.solve = CandidateMode::ByTake;
        candidate.take = [&s, &clamped, solve] { clamped = BringLeakageQIntoAlignmentRange(s, solve); };
        const SolvedCandidate solved = SolveCandidate(s, candidate);
        if (!clamped) return false;
        if (!solved.refused) {
            ApplySolution(s, solved);
            return solve;
        }
    }
    return false;
}

// The alignment chosen, applied to a candidate project: one the driver
// cannot take, or whose box then cannot be computed, is dropped with all it
// wrote (the box's values, the filters it set, the curves), so that the list
// never names an alignment over values it did not give; an applied one is
// shown as a commit's solution is. The models' words are shown either way.
// True when it was applied; `redraw` tells whether the graphs are to be
// drawn again.
static bool ApplyChosenAlignment(ProjectSession& s, int tipo, int entry, const BoxModelEntry& model, bool& redraw) {
    Candidate candidate;
    candidate.solve = CandidateMode::ByTake;
    candidate.take = [&s, tipo, entry, &model] {
        s.Slot(slot::AllineamentoChiusa + tipo) = Variant(entry);
        s.noResults = NoResults::None;
        if (!ApplySealedOrSymmetricAlignment(s, tipo, model)) s.SolveFailed = true;
        // A chosen vented alignment is applied once more by the next commit.
        if (tipo == 1) s.Slot(slot::CampoModificatoReflex) = Variant(-1);
    };
    SolvedCandidate solved = SolveCandidate(s, candidate);
    if (solved.refused) {
        // The list goes back to the alignment the project has.
        s.frmProgetto.cmbAllineamento.SetListIndex(std::max(s.SlotInteger(slot::AllineamentoChiusa + tipo), 0));
    } else {
        ApplySolution(s, solved);
    }
    redraw = !solved.refused || (tipo == 1 && KeepLeakageQInRange(s));
    s.SolveFailed = false;
    ShowHeldMessages(*s.ctx.Ui, solved.words);
    return !solved.refused;
}

bool AlignmentListChanged(ProjectSession& s) {
    if (s.AggiornamentoInCorso) return true;
    bool applied = true;
    bool redraw = true;
    {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        const int tipo = s.SlotInteger(slot::TipoSistema);
        if (tipo >= 0 && tipo <= 3) {
            const int entry = std::max(s.frmProgetto.cmbAllineamento.ListIndex(), 0);
            const BoxModelEntry& model = s.boxModels[static_cast<std::size_t>(tipo)];
            if (entry > 0 && model.CalcolaAllineamento) {
                applied = ApplyChosenAlignment(s, tipo, entry, model, redraw);
            } else {
                // "---" asks for nothing, so the next commit reads the boxes.
                s.Slot(slot::AllineamentoChiusa + tipo) = Variant(entry);
                if (entry > 0) s.noResults = NoResults::None;
            }
        }
    }
    // An alignment dropped with its candidate leaves the graphs as they
    // were drawn.
    if (redraw) AggiornaGrafici(s);
    return applied;
}

void CommitWaitingAlignment(ProjectSession& s) {
    // The boxes also change when an open or an alignment sets the filters:
    // that is no change of the user's.
    if (s.CaricamentoProgetto || s.AggiornamentoInCorso || s.SlotInteger(slot::TipoSistema) != 1) return;
    Variant& edited = s.Slot(slot::CampoModificatoReflex);
    if (!(edited.isNumeric() && edited.toInteger() == -1)) return;
    edited = Variant(std::max(s.ComputedFromField[1], 0));
}

void ShowBoxTypePanel(ProjectSession& s, int type) {
    if (type < 0 || type > 3) return;
    ProjectWindow& w = s.frmProgetto;
    const PanelLayout& layout = PanelLayoutOf(type);
    w.ApplyPanelLayout(layout, [&s](int n) { return s.LanguageString(n); }, !s.ProgramPath(kVentProgramName).empty());

    // An empty leakage Q shows the 5 that the models take for it, before
    // anything is computed: the panel shows what is stored, and a box whose
    // values cannot be computed yet saves and reopens as it was shown.
    for (int index : LeakageSlots(type))
        if (s.SlotNumber(index) == 0) s.Slot(index) = Variant(5.0f);
    ShowStoredRows(s, layout, false);

    s.FillAlignmentList(type);
    w.cmbAllineamento.Enabled = true;
    w.lblAllineamento.Enabled = true;

    switch (type) {
        case 2: {
            for (int index : {slot::AssorbenteSim1, slot::AssorbenteSim2})
                if (s.SlotNumber(index) == 0) s.Slot(index) = Variant(0);
            if (s.SlotNumber(slot::AssorbenteSim1) != s.SlotNumber(slot::AssorbenteSim2))
                s.Slot(slot::AssorbenteSim2) = s.Slot(slot::AssorbenteSim1);
            FillAbsorbentList(s, w.cmbAssorbente1, kWithAbsorbentString);
            FillAbsorbentList(s, w.cmbAssorbente2, kFullAbsorbentString);
            ShowStoredChoices(s, type);
            break;
        }
        case 3:
            FillAbsorbentList(s, w.cmbAssorbente1, kWithAbsorbentString);
            FillAbsorbentList(s, w.cmbAssorbente2, kWithAbsorbentString);
            ShowStoredChoices(s, type);
            break;
        default:
            for (ComboBoxState* list : {&w.cmbAssorbente1, &w.cmbAssorbente2}) {
                list->Clear();
                list->Visible = false;
            }
            break;
    }

    // The list shows only an alignment in force. One whose assisting filter
    // was switched off (a band-pass box switches it off, whatever type it
    // follows) is left, as switching that filter off here leaves it: the
    // box alone is not that alignment.
    if (!AlignmentFilterInForce(s, type)) s.Slot(slot::AllineamentoChiusa + type) = Variant(0);
    // No alignment stored (-1, as a .pgt file leaves it) shows "---", as an
    // opened project does.
    w.cmbAllineamento.SetListIndex(std::max(s.SlotInteger(slot::AllineamentoChiusa + type), 0));
    w.SetFocus(0);

    const bool sealed = type == 0;
    w.lblAssorbente.Visible = sealed;
    w.optVuota.Visible = sealed;
    w.optPiena.Visible = sealed;
    if (sealed) ShowStoredChoices(s, type);
}

void RefreshPanelCaptions(ProjectSession& s) {
    ProjectWindow& w = s.frmProgetto;
    const int type = s.SlotInteger(slot::TipoSistema);
    ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
    if (type >= 0 && type < w.cmbFunzionamento.ListCount()) w.cmbFunzionamento.SetListIndex(type);
    if (type < 0 || type > 3) return;
    w.ApplyPanelCaptions(PanelLayoutOf(type), [&s](int n) { return s.LanguageString(n); });
    const int alignment = w.cmbAllineamento.ListIndex();
    s.FillAlignmentList(type);
    w.cmbAllineamento.SetListIndex(alignment);
    if (type == 2 || type == 3) {
        const int first = w.cmbAssorbente1.ListIndex(), second = w.cmbAssorbente2.ListIndex();
        FillAbsorbentList(s, w.cmbAssorbente1, kWithAbsorbentString);
        FillAbsorbentList(s, w.cmbAssorbente2, type == 2 ? kFullAbsorbentString : kWithAbsorbentString);
        w.cmbAssorbente1.SetListIndex(first);
        w.cmbAssorbente2.SetListIndex(second);
    }
}

void LoadProjectWindowState(ProjectSession& s) {
    ProjectWindow& w = s.frmProgetto;
    if (w.Loaded) return;
    w.Loaded = true;
    // The type and alignment lists wait for the project opener or the driver
    // loader to choose a type.
    w.cmbFunzionamento.Enabled = false;
    w.cmbAllineamento.Enabled = false;
    w.lblAllineamento.Enabled = false;
    if (!s.CaricamentoProgetto) CaricaValoriPreferenze(s.P(), s.Environment);
    w.RefreshProjectValues(s.P());
}

void MostraFinestreProgetto(ProjectSession& s) {
    if (!s.frmProgetto.Visible) {
        LoadProjectWindowState(s);
        s.frmProgetto.Visible = true;
    }
    if (!s.frmConfigurazione.Visible) {
        s.frmConfigurazione.Loaded = true;
        s.frmConfigurazione.Visible = true;
    }
    s.mdiMainForm.ApplicaLayout(s.LayoutMode(), true);
    s.frmGrafici.Visible = true;
}

void ShowStoredSwitches(ProjectSession& s, bool closeWhenOff) {
    GraphWindow& graphs = s.frmGrafici;

    // The windows show the record's values, which are in force: a mark of
    // values pending goes with the values it marked.
    const auto showStored = [](auto& window, const Progetto& record) {
        if (!window.Loaded) return;
        window.ShowValues(record);
    };
    ActiveFilterWindow& active = s.frmFiltroAttivo;
    showStored(active, s.P());
    if (active.Loaded) active.ShowsProposal = false;
    if (s.SlotBool(slot::FiltroAttivoAbilitato)) {
        const bool shownOn = active.Loaded && active.chkEnabled.Ticked() && graphs.chkFlagFiltroAttivo.Ticked();
        if (!active.Loaded) MostraFiltroAttivo(s);
        if (!shownOn) {
            s.Slot(slot::FiltroAttivoAbilitato) = Variant(false);
            AbilitaFiltroAttivo(s, true, false, false);
        }
        // A curve the user hid in the graph stays hidden.
        const bool visible = s.Response().CurveVisible(response_curve::ActiveFilterGain);
        CalcolaFiltroAttivo(s);
        if (shownOn) s.Response().CurveVisible(response_curve::ActiveFilterGain, visible);
    } else if (closeWhenOff) {
        ChiudiFiltroAttivo(s);
    } else if (active.chkEnabled.Ticked() || graphs.chkFlagFiltroAttivo.Ticked()) {
        // As switching it off shows it, with the alignment left alone.
        active.chkEnabled.SetTicked(false);
        graphs.chkFlagFiltroAttivo.SetTicked(false);
        active.imgOk.Picture = active.imgOkGreyed.Picture;
        MostraCurvaFiltroAttivo(s, false);
    } else if (s.Response().Curve(response_curve::ActiveFilterGain).Enabled) {
        // The open window's preview follows the values it shows.
        CalcolaFiltroAttivo(s);
    }

    PassiveFilterWindow& passive = s.frmFiltroPassivo;
    showStored(passive, s.P());
    if (s.SlotBool(slot::FiltroPassivoAbilitato)) {
        const bool shownOn = passive.Loaded && passive.chkEnabled.Ticked() && graphs.chkFlagFiltroPassivo.Ticked();
        if (!passive.Loaded) ApriFiltroPassivo(s);
        if (!shownOn) {
            s.Slot(slot::FiltroPassivoAbilitato) = Variant(false);
            AbilitaFiltroPassivo(s, true, false, false);
        }
        CalcolaCurveFiltroPassivo(s);
    } else if (closeWhenOff) {
        ChiudiFiltroPassivo(s);
    } else if (passive.chkEnabled.Ticked() || graphs.chkFlagFiltroPassivo.Ticked()) {
        passive.chkEnabled.SetTicked(false);
        graphs.chkFlagFiltroPassivo.SetTicked(false);
        passive.imgOk.Picture = passive.imgOkGreyed.Picture;
        ImpostaCurvaFiltroPassivo(s);
    }

    RoomWindow& room = s.frmAmbiente;
    if (room.Loaded) {
        room.VisualizzaValori(s.P());
    }
    if (s.SlotBool(slot::AmbienteAbilitato)) {
        const bool shownOn = room.Loaded && room.chkEnabled.Ticked() && graphs.chkFlagAmbiente.Ticked();
        if (!room.Loaded) MostraAmbiente(s);
        if (!shownOn) {
            // Switching it on works out the project's room.
            s.Slot(slot::AmbienteAbilitato) = Variant(false);
            AbilitaAmbiente(s, true, false, false);
        } else {
            const bool visible = s.Response().CurveVisible(response_curve::RoomGain);
            ComputeRoomOfProject(s);
            s.Response().CurveVisible(response_curve::RoomGain, visible);
        }
    } else if (closeWhenOff) {
        ChiudiAmbiente(s);
    } else if (room.chkEnabled.Ticked() || graphs.chkFlagAmbiente.Ticked()) {
        room.chkEnabled.SetTicked(false);
        graphs.chkFlagAmbiente.SetTicked(false);
        AggiornaCurvaAmbiente(s, false);
    }
}

namespace {
SolvedCandidate RestoreRecord(ProjectSession& s, const Progetto& record);
}  // namespace

namespace {
// The restore, silent where the box showed no results before it (now, or
// when the record restored was kept: `recordShowed`).
void RestoreShowing(ProjectSession& s, const Progetto& record, NoResults recordShowed) {
    // A box that shows no results (it waits for a value, or its values were
    // refused for the driver) is computed for the restored record as well.
    // Values refused were reported when they were: a refusal now shows no
    // results again, silently. A box that showed results and cannot be
    // computed for the restored record says why and shows none: the driver
    // it was kept with may have gone since.
    const NoResults waiting = s.noResults != NoResults::None ? s.noResults : recordShowed;
    s.noResults = NoResults::None;
    s.SolveFailed = false;
    SolvedCandidate solved = RestoreRecord(s, record);
    if (waiting == NoResults::None) ShowHeldMessages(*s.ctx.Ui, solved.words);
    if (waiting == NoResults::None ? solved.refused : s.SolveFailed) {
        ShowNoResults(s, waiting == NoResults::None ? NoResults::RefusedForDriver : waiting);
        // Nothing was computed to write them: the input boxes show the
        // restored values, not what a step since wrote into them.
        const int type = s.SlotInteger(slot::TipoSistema);
        if (type >= 0 && type <= 3) ShowStoredRows(s, PanelLayoutOf(type), true);
    }
    s.SolveFailed = false;
}
}  // namespace

void RestoreProjectAndSwitches(ProjectSession& s, const Progetto& record) {
    RestoreShowing(s, record, NoResults::None);
}

void RestoreUndoCopy(ProjectSession& s) { RestoreShowing(s, s.records.ProgettoPrecedente, s.undoNoResults); }

namespace {
SolvedCandidate RestoreRecord(ProjectSession& s, const Progetto& record) {
    // A copy first: the record may be the live one itself.
    const Progetto restored = record;
    ScopedFlag<bool> keepView(s.mdiMainForm.KeepView, true);
    s.records.ProgettoCorrente = restored;
    {
        // Shown as an open shows them, before the recompute, which reads the
        // configured driver and the filter's curve: nothing is computed,
        // committed or chosen on the way.
        ScopedFlag<bool> loading(s.CaricamentoProgetto, true);
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        CalcolaConfigurazione(s, s.ConfiguredSpeaker);
        ShowStoredSwitches(s, false);
    }
    // A box type chosen since: the panel of the restored type is built from
    // the record before the recompute, which marks its boxes.
    ProjectWindow& w = s.frmProgetto;
    const int type = s.SlotInteger(slot::TipoSistema);
    if (type >= 0 && type < w.cmbFunzionamento.ListCount() && type != w.cmbFunzionamento.ListIndex())
        w.cmbFunzionamento.SetListIndex(type);
    // The alignment list, the absorbent lists and the empty/filled options
    // show the restored record's, also when the box type stays: one picked
    // since the last OK is not the project's.
    if (type >= 0 && type <= 3) {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        w.cmbAllineamento.SetListIndex(std::max(s.SlotInteger(slot::AllineamentoChiusa + type), 0));
        ShowStoredChoices(s, type);
    }
    // The record itself comes back whole, as it was kept, and its box is
    // solved from it; one that cannot be solved is dropped with what its
    // computation wrote, and the record stays as it was kept.
    s.records.ProgettoCorrente = restored;
    Candidate candidate;
    candidate.solve = CandidateMode::StoredValues;
    SolvedCandidate solved = SolveCandidate(s, candidate);
    if (!solved.refused) ApplySolution(s, solved);
    CancellaStoriaGrafici(s);
    w.RefreshProjectValues(s.P());
    return solved;
}
}  // namespace

void SettaTitoliGrafici(ProjectSession& s) {
    const std::string name = s.Slot(slot::NomeProgetto).isNull() ? std::string() : s.Slot(slot::NomeProgetto).toText();
    const std::string response = s.LanguageString(kResponseTitleString);
    const std::string impedance = s.LanguageString(kImpedanceTitleString);
    s.Response().Title(response);
    s.Response().PrintTitle(name + " - " + response);
    s.Impedance().Title(impedance);
    s.Impedance().PrintTitle(name + " - " + impedance);
    s.mdiMainForm.lblNomeProgetto.Caption = name;
    SettaCheckBoxGrafici(s);
}

void SettaCheckBoxGrafici(ProjectSession& s) {
    s.frmGrafici.chkFlagFiltroAttivo.SetTicked(s.SlotBool(slot::FiltroAttivoAbilitato));
    s.frmGrafici.chkFlagFiltroPassivo.SetTicked(s.SlotBool(slot::FiltroPassivoAbilitato));
    s.frmGrafici.chkFlagAmbiente.SetTicked(s.SlotBool(slot::AmbienteAbilitato));
}

}  // namespace zeph
