#include "box-designer/procedures/edit_transaction.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/held_messages.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "common/text_case.h"
#include "data/driver_value_limits.h"
#include "data/loudspeaker.h"
#include "data/project_record.h"
#include "data/project_value_limits.h"
#include "graph/model/bode_graph.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/box_solve.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/tool_window_edit.h"
#include "box-designer/procedures/typed_value_refused.h"
#include "box-designer/procedures/written_values.h"

namespace zeph {

namespace {

// A box refused, as the message names it.
struct Refusal {
    std::string value;
    std::string label;
    std::string window;
    // The project window's value box named, -1 none (a drive level, another
    // window's box).
    int field = -1;
    // Why the value cannot be taken, where the box's own limits do not say
    // it: said also after the box's own Enter.
    std::string reason{};
};

bool InRangePg(float p) { return TypedProjectValueTaken(slot::Pg, p); }
bool InRangeFlm(float f) { return TypedProjectValueTaken(slot::Flm, f); }

// ---- The windows' waiting boxes -------------------------------------------------

bool ValueBoxWaits(const ProjectWindow& w) {
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i)
        if (w.Waiting(i)) return true;
    return false;
}

bool ConfigurationWaits(const ProjectSession& s) {
    return s.frmConfigurazione.Loaded && s.frmConfigurazione.OkPending();
}


// ---- Ranges ----------------------------------------------------------------------

// The first box of a tool window out of its range, marked red and asked to
// take the focus; -1 none.
int RefusedToolBox(ProjectSession& s, const ToolWindowEdit& tool) {
    tool.Frame(s).RefusedBox = -1;
    for (int box = 0; box < tool.BoxCount(); ++box) {
        TextBoxState& text = tool.Box(s, box);
        if (tool.InRange(box, BoxNumber(text))) continue;
        tool.Frame(s).MarkRefused(text, box);
        return box;
    }
    return -1;
}

TextBoxState& AddedValueBox(ConfigurationWindow& w, ConfigurationWindow::Field field) {
    return field == ConfigurationWindow::Field::Ra ? w.txtRa : w.txtMa;
}

// The words of an added value that would leave the configured driver none
// of its own resistance or mass.
constexpr int kRaLeavesNoDriverString = 493;  // "%1" the least, not taken, "%2" the largest
constexpr int kMaLeavesNoDriverString = 494;

// Ra up to 10 Re, Ma up to 3 Mms of the driver as loaded, and above minus
// its own (AddedValueLimits); a value outside is marked red and asked to
// take the focus. Nothing when taken, else why not: nothing more than the
// mark beyond the largest, the words of a value that leaves no driver.
std::optional<std::string> AddedValueRefused(ProjectSession& s, ConfigurationWindow::Field field) {
    ConfigurationWindow& w = s.frmConfigurazione;
    const bool ra = field == ConfigurationWindow::Field::Ra;
    TextBoxState& box = AddedValueBox(w, field);
    const int added = ra ? slot::Ra : slot::Ma;
    const ProjectValueLimits limits =
        AddedValueLimits(added, s.ProjectSpeaker.ParameterSingle(AddedValueShareOf(added)->parameter));
    const float value = BoxNumber(box);
    if (limits.Within(value)) return std::nullopt;
    if (EvidenziaCampo(box, true)) w.FocusRequest = field;
    w.NotifyChanged();
    if (value > limits.low) return std::string();
    // The limits as the file readers name them.
    return FillPlaces(s.LanguageString(ra ? kRaLeavesNoDriverString : kMaLeavesNoDriverString),
                      {LimitText(static_cast<float>(limits.low)), LimitText(static_cast<float>(limits.high))});
}

// What the edit takes, decided before anything is stored.
struct Taken {
    bool valueBoxes = false;  // the project window's value boxes (solved by the box model)
    bool pg = false, flm = false;
    bool configuration = false;
    // The tool windows taken, in the order they are taken.
    std::vector<const ToolWindowEdit*> tools;
};

Taken WhatIsTaken(const ProjectSession& s, EditStart start) {
    const ProjectWindow& w = s.frmProgetto;
    Taken t;
    // A command takes what every box shows; another window's commit (a
    // configured driver, a tool window) leaves a value the box refused
    // before in its box, waiting, and takes only what was typed since.
    const bool otherWindow = start != EditStart::Command && start != EditStart::DriveLevel;
    t.valueBoxes = start == EditStart::ProjectWindow || (otherWindow ? w.TypedSinceRefusal() : ValueBoxWaits(w));
    // Enter in a drive-level box takes that box, also a text it wrote.
    t.pg = start == EditStart::DriveLevel && w.FocusedDriveBox == ProjectWindow::DriveBox::Pg;
    t.flm = start == EditStart::DriveLevel && w.FocusedDriveBox == ProjectWindow::DriveBox::Flm;
    t.pg = t.pg || ShowsTextNotTaken(w.txtPg);
    t.flm = t.flm || ShowsTextNotTaken(w.txtFlm);
    t.configuration = start == EditStart::Configuration || ConfigurationWaits(s);
    for (const ToolWindowEdit* tool : ToolWindowEdits())
        if ((start == tool->Start() && tool->Loaded(s)) || tool->Waiting(s)) t.tools.push_back(tool);
    return t;
}

// The first value out of its range, marked; nothing is stored.
std::optional<std::pair<Refusal, EditStart>> RangeRefusal(ProjectSession& s, const Taken& t) {
    ProjectWindow& w = s.frmProgetto;
    const std::string project = w.lblCaption.Caption;
    if (t.pg && !InRangePg(ParseNumber(w.txtPg.Text))) {
        if (EvidenziaCampo(w.txtPg, true)) w.SetFocus(ProjectWindow::DriveBox::Pg);
        return std::pair{Refusal{w.txtPg.Text, ProjectWindow::kPgLabel, project}, EditStart::DriveLevel};
    }
    if (t.flm && !InRangeFlm(ParseNumber(w.txtFlm.Text))) {
        if (EvidenziaCampo(w.txtFlm, true)) w.SetFocus(ProjectWindow::DriveBox::Flm);
        return std::pair{Refusal{w.txtFlm.Text, ProjectWindow::kFlmLabel, project}, EditStart::DriveLevel};
    }
    if (t.configuration) {
        using Field = ConfigurationWindow::Field;
        for (const Field field : {Field::Ra, Field::Ma}) {
            const std::optional<std::string> why = AddedValueRefused(s, field);
            if (!why) continue;
            return std::pair{Refusal{AddedValueBox(s.frmConfigurazione, field).Text,
                                     field == Field::Ra ? kLabelRa : kLabelMa,
                                     s.LanguageString(config_text::Configurazione), -1, *why},
                             EditStart::Configuration};
        }
    }
    for (const ToolWindowEdit* tool : t.tools) {
        const int box = RefusedToolBox(s, *tool);
        if (box < 0) continue;
        return std::pair{Refusal{tool->Box(s, box).Text, tool->BoxLabel(s, box), tool->Frame(s).lblCaption.Caption},
                         tool->Start()};
    }
    return std::nullopt;
}

// ---- Storing ---------------------------------------------------------------------

// The added values into the candidate, and its configured driver. The
// window shows them when the edit is committed.
void StoreConfiguration(ProjectSession& s) {
    ConfigurationWindow& w = s.frmConfigurazione;
    s.Slot(slot::Ra) = Variant(BoxNumber(w.txtRa));
    s.Slot(slot::Ma) = Variant(BoxNumber(w.txtMa));
    const clsLoudspeaker configuredBefore = s.ConfiguredSpeaker.Copy();
    CalcolaConfigurazione(s, s.ConfiguredSpeaker);
    NoteConfiguredDriverChange(s, configuredBefore);
}

// The configuration window after its values were taken (the commit showed
// the configured driver the models computed, with the project's added
// values): a negative value taken stays red as a warning.
void ShowConfigurationTaken(ProjectSession& s) {
    ConfigurationWindow& w = s.frmConfigurazione;
    using Field = ConfigurationWindow::Field;
    for (const Field field : {Field::Ra, Field::Ma}) {
        TextBoxState& box = AddedValueBox(w, field);
        if (EvidenziaCampo(box, BoxNumber(box) < 0)) w.FocusRequest = field;
    }
    w.NotifyChanged();
}

// The project window's value box the edit is solved from, as Enter takes
// them: the box typed into; a command takes the remembered box, or the
// first one waiting (-1 none).
int EditedField(const ProjectSession& s, EditStart start) {
    const ProjectWindow& w = s.frmProgetto;
    if (start == EditStart::ProjectWindow) return w.EditedByUser;
    int field = w.CampoSelezionato;
    if (field < 0 || field >= ProjectWindow::kFieldCount || !w.Waiting(field)) {
        field = -1;
        for (int i = 0; i < ProjectWindow::kFieldCount && field < 0; ++i)
            if (w.Waiting(i)) field = i;
    }
    return field;
}

// The candidate's edited field for a command's value box: the box typed
// into is the one the box is solved from, one the user did not change keeps
// the field the values came from.
void StoreCommandField(ProjectSession& s, EditStart start, int field) {
    if (start == EditStart::ProjectWindow || field < 0) return;
    if (s.frmProgetto.ShowsWrittenText(field)) KeepComputedFromField(s);
    else StoreEditedField(s, field);
}

// ---- Solving and the refusal --------------------------------------------------------

// The drive levels `t` takes into the candidate.
void StoreDriveLevels(ProjectSession& s, const Taken& t) {
    const ProjectWindow& w = s.frmProgetto;
    if (t.pg) {
        const float p = ParseNumber(w.txtPg.Text);
        s.Slot(slot::Pg) = Variant(p);
        s.Slot(slot::Vg) = Variant(TensioneDaPotenza(p));
    }
    if (t.flm) s.Slot(slot::Flm) = Variant(ParseNumber(w.txtFlm.Text));
}

// What a refusal of the models names: the power or the lower limit they
// refused, else a waiting value box they marked, else the power or the
// lower limit typed, else the first waiting value box.
Refusal NameModelRefusal(ProjectSession& s, const Taken& t, const CandidateSolution& solved) {
    ProjectWindow& w = s.frmProgetto;
    const std::string project = w.lblCaption.Caption;
    const RefusedInput::Kind named = solved.refusedInput.kind;
    if (named == RefusedInput::Kind::Power && t.pg) return {w.txtPg.Text, ProjectWindow::kPgLabel, project};
    if (named == RefusedInput::Kind::LowerLimit && t.flm) return {w.txtFlm.Text, ProjectWindow::kFlmLabel, project};
    auto valueBox = [&](int i) { return Refusal{w.Text(i), w.ShownCaption(i), project, i}; };
    if (const int marked = RefusedWaitingBox(s, solved); marked >= 0) return valueBox(marked);
    if (t.pg) return {w.txtPg.Text, ProjectWindow::kPgLabel, project};
    if (t.flm) return {w.txtFlm.Text, ProjectWindow::kFlmLabel, project};
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i)
        if (w.Waiting(i)) return valueBox(i);
    if (t.configuration) {
        return {s.frmConfigurazione.txtRa.Text, kLabelRa, s.LanguageString(config_text::Configurazione)};
    }
    return {};
}

// After the commit: the drive-level boxes show the values in force. One
// not taken that shows its value in force (typed back after a refusal)
// loses the refusal's mark.
void ShowDriveLevelTaken(ProjectSession& s, const Taken& t) {
    ProjectWindow& w = s.frmProgetto;
    for (TextBoxState* box : {&w.txtPg, &w.txtFlm})
        if (!ShowsTextNotTaken(*box)) EvidenziaCampo(*box, false);
    if (t.pg) {
        EvidenziaCampo(w.txtPg, false);
        // The box keeps the power as typed.
        TakeTypedNumber(w.txtPg, s.SlotSingle(slot::Pg));
        WriteNumber(w.txtVg, s.Slot(slot::Vg), 2);
    }
    if (t.flm) {
        EvidenziaCampo(w.txtFlm, false);
        WriteNumber(w.txtFlm, s.Slot(slot::Flm), 2);
    }
}

void Tell(ProjectSession& s, const Refusal& refusal, std::vector<HeldMessage>& why) {
    std::string reason = refusal.reason;
    for (const HeldMessage& m : why) reason += (reason.empty() ? "" : "\n") + m.text;
    TellTypedValueRefused(s, refusal.value, refusal.label, refusal.window, reason);
}

// "/c": the command-line project file follows every commit of the project
// window while it exists, one its model refuses too. Written into the
// project's own file, the project is saved: the title loses its mark and
// the exit asks nothing about it.
void FollowCommandLineFile(ProjectSession& s) {
    if (!s.HoldsCommandLineProject()) return;
    const bool own = CommandLineFileIsOwn(s);
    std::string path = s.commandLine.FileLineaComandi;
    s.ctx.ErroreCalcolo = false;
    StoreProject(s, path, true);
    if (own && !s.ctx.ErroreCalcolo) NoteProjectSaved(s);
}

// A solve that gives the design in force (a value typed that the box model
// solves back to it, as the symmetric box's Fb 0 tunes it to Fc) keeps the
// alignment that design came from, in the record and in the list.
void KeepAlignmentOfTheSameDesign(ProjectSession& s, const ProjectValues& inForce, SolvedCandidate& solved) {
    const int type = s.SlotInteger(slot::TipoSistema);
    if (type < 0 || type > 3) return;
    const auto alignmentSlot = static_cast<std::size_t>(slot::AllineamentoChiusa + type);
    const Variant& was = inForce[alignmentSlot];
    if (!was.isNumeric() || was.toInteger() <= 0) return;
    // The models leave the alignment in the record, or in the list they show.
    const bool left = s.SlotInteger(static_cast<int>(alignmentSlot)) == 0 || solved.alignmentEntry == 0;
    if (!left || !SameDesign(s.P().Valori, inForce)) return;
    s.Slot(static_cast<int>(alignmentSlot)) = was;
    solved.alignmentEntry = was.toInteger();
    solved.alignmentHandlerHeld = true;
}

// Whether the project window's commit would change nothing: nothing waits
// in any window, no refusal shows, the box shows results, and the project
// in force is the last commit's (no arrow step since).
bool NothingToCommit(const ProjectSession& s) {
    const ProjectWindow& w = s.frmProgetto;
    return !AnythingWaiting(s) && !w.RefusedSinceTaken() && !s.ShowsNoResults() &&
           w.txtPg.BackColor == kColorWhite && w.txtFlm.BackColor == kColorWhite &&
           s.records.ProgettoPrecedente == s.P();
}

}  // namespace

bool AnythingWaiting(const ProjectSession& s) {
    if (s.frmProgetto.AnyWaiting() || ConfigurationWaits(s)) return true;
    for (const ToolWindowEdit* tool : ToolWindowEdits())
        if (tool->Waiting(s)) return true;
    return false;
}

void DropWaitingTexts(ProjectSession& s) {
    // A box a window wrote a number into shows that number's text again.
    ProjectWindow& w = s.frmProgetto;
    w.DropWaitingTexts();
    DropTextNotTaken(w.txtPg);
    DropTextNotTaken(w.txtFlm);
    if (ConfigurationWaits(s)) {
        DropTextNotTaken(s.frmConfigurazione.txtRa);
        DropTextNotTaken(s.frmConfigurazione.txtMa);
        ShowConfigurationTaken(s);
    }
    for (const ToolWindowEdit* tool : ToolWindowEdits()) tool->Drop(s);
}

bool CommitEdit(ProjectSession& s, EditStart start, bool markOwnRangeRefusal) {
    if (start == EditStart::Command && !AnythingWaiting(s)) return true;
    if (s.CaricamentoInCorso || s.AggiornamentoInCorso || s.CaricamentoProgetto) return false;
    // A Return or an OK that changes nothing commits nothing: the box is not
    // solved again, the graphs are not redrawn, no undo copy is taken.
    if (start == EditStart::ProjectWindow && NothingToCommit(s)) {
        s.frmProgetto.Shape1.Visible = false;
        FollowCommandLineFile(s);
        return true;
    }
    const Taken t = WhatIsTaken(s, start);
    // A window's own commit disables the graph window's undo image first,
    // also when it then refuses a value.
    if (start != EditStart::Command && start != EditStart::Configuration) DisabilitaUndo(s);
    if (const auto refused = RangeRefusal(s, t)) {
        if (!(markOwnRangeRefusal && refused->second == start) || !refused->first.reason.empty()) {
            std::vector<HeldMessage> none;
            Tell(s, refused->first, none);
        }
        return false;
    }
    ProjectWindow& w = s.frmProgetto;
    const bool tools = !t.tools.empty();
    // The configured driver alone is no commit of the project's values: it
    // takes no undo copy, and the undo image stays as it was; so does a refusal.
    const bool undoCopy = t.valueBoxes || t.pg || t.flm || tools;

    // The candidate: the project with every value taken, solved once (the
    // box first, as it may refuse; the tool windows' curves after the
    // commit). The project in force and the windows stay as they are until
    // the commit applies its solution.
    Candidate candidate;
    candidate.editedField = t.valueBoxes ? EditedField(s, start) : -1;
    candidate.takesValueBoxes = t.valueBoxes;
    candidate.take = [&s, &t, tools, start, field = *candidate.editedField] {
        StoreCommandField(s, start, field);
        StoreDriveLevels(s, t);
        if (t.configuration) StoreConfiguration(s);
        for (const ToolWindowEdit* tool : t.tools) tool->Store(s);
        if (tools) CommitWaitingAlignment(s);
    };
    if (t.configuration && !t.valueBoxes) {
        // Another configured driver: the stored project, as a save and
        // reopen with it computes it.
        candidate.solve = CandidateMode::ForChangedDriver;
    } else if (t.valueBoxes || t.pg || t.flm) {
        if (start == EditStart::ProjectWindow) w.Shape1.Visible = false;
    } else {
        candidate.solve = CandidateMode::None;
    }
    const ProjectValues inForce = s.P().Valori;
    SolvedCandidate solved = SolveCandidate(s, candidate);
    std::vector<HeldMessage>& why = solved.words;
    const bool tell = start != EditStart::ProjectWindow && start != EditStart::DriveLevel;
    if (solved.refused) {
        // The project and the windows are as they were; the waiting texts
        // still wait, the one the refusal names marked.
        const Refusal refusal = NameModelRefusal(s, t, solved);
        ShowRefusalMarks(s, solved, refusal.field);
        w.NoteRefused();
        // The box typed into was noted as the one to solve from: the values
        // in force came from another, and the next computation solves from
        // that one again.
        if (t.valueBoxes) KeepComputedFromField(s);
        if (refusal.label == ProjectWindow::kPgLabel) EvidenziaCampo(w.txtPg, true);
        if (refusal.label == ProjectWindow::kFlmLabel) EvidenziaCampo(w.txtFlm, true);
        if (t.configuration) s.frmConfigurazione.NotifyChanged();
        if (tell) Tell(s, refusal, why);
        else ShowHeldMessages(*s.ctx.Ui, why);
        if (start == EditStart::ProjectWindow) FollowCommandLineFile(s);
        return false;
    }
    KeepAlignmentOfTheSameDesign(s, inForce, solved);
    ApplySolution(s, solved);
    for (const ToolWindowEdit* tool : t.tools) tool->Compute(s);
    if (tools) AggiornaGrafici(s);
    s.SolveFailed = false;
    ShowDriveLevelTaken(s, t);
    for (const ToolWindowEdit* tool : t.tools) tool->ShowTaken(s);
    if (t.configuration) ShowConfigurationTaken(s);
    if (undoCopy) TakeUndoCopy(s);
    // What the models said is shown over the windows as the commit left them.
    ShowHeldMessages(*s.ctx.Ui, why);
    if (t.valueBoxes || t.pg || t.flm) FollowCommandLineFile(s);
    return true;
}

bool CommandLineFileIsOwn(const ProjectSession& s) {
    return s.HoldsCommandLineProject() && s.files.ProjectFile == s.commandLine.FileLineaComandi;
}

void TakeUndoCopy(ProjectSession& s) {
    DisabilitaUndo(s);
    s.KeepUndoCopy();
}

void MakeChange(ProjectSession& s, int changed, const std::function<void()>& make) {
    const Variant before = s.Slot(changed);
    make();
    if (!(s.Slot(changed) == before)) TakeUndoCopy(s);
}

void StoreEditedField(ProjectSession& s, int field) {
    switch (s.SlotInteger(slot::TipoSistema)) {
        case 0: s.Slot(slot::CampoModificatoChiusa) = Variant(field); break;
        case 1: s.Slot(slot::CampoModificatoReflex) = Variant(field); break;
        case 2: s.Slot(slot::CampoModificatoSim) = Variant(field); break;
        default: break;
    }
}

void KeepComputedFromField(ProjectSession& s) {
    const int type = s.SlotInteger(slot::TipoSistema);
    if (type < 0 || type > 2) return;
    const int slots[] = {slot::CampoModificatoChiusa, slot::CampoModificatoReflex, slot::CampoModificatoSim};
    Variant& edited = s.Slot(slots[type]);
    const int computedFrom = s.ComputedFromField[static_cast<std::size_t>(type)];
    // A vented alignment waiting for its commit (-1) keeps waiting for it.
    if (computedFrom >= 0 && !(edited.isNumeric() && edited.toInteger() == -1)) edited = Variant(computedFrom);
}

// ---- Esc ----------------------------------------------------------------------------

struct OtherWindowsKeepTheirTexts::Kept {
    TextBoxState ra, ma;
    bool configuration = false;
    // A tool window that shows something pending: its boxes and whether
    // they show its proposal.
    struct Tool {
        const ToolWindowEdit* edit;
        std::vector<TextBoxState> boxes;
        bool proposal;
    };
    std::vector<Tool> tools;
};

namespace {
// Whether a box of the tool window shows the mark of a refusal.
bool ShowsRefusal(ProjectSession& s, const ToolWindowEdit& tool) {
    for (int box = 0; box < tool.BoxCount(); ++box)
        if (tool.Box(s, box).BackColor != kColorWhite) return true;
    return false;
}
}  // namespace

OtherWindowsKeepTheirTexts::OtherWindowsKeepTheirTexts(ProjectSession& s) : s_(s), kept_(new Kept) {
    kept_->configuration = ConfigurationWaits(s);
    kept_->ra = s.frmConfigurazione.txtRa;
    kept_->ma = s.frmConfigurazione.txtMa;
    for (const ToolWindowEdit* tool : ToolWindowEdits()) {
        // A text the window refused can never be taken: it goes with the
        // rest, and the window shows what is in force.
        if (tool->Waiting(s) && ShowsRefusal(s, *tool)) tool->Drop(s);
        if (!tool->ShowsPending(s)) continue;
        Kept::Tool& kept = kept_->tools.emplace_back(Kept::Tool{tool, {}, tool->ShowsProposal(s)});
        for (int box = 0; box < tool->BoxCount(); ++box) kept.boxes.push_back(tool->Box(s, box));
    }
}

OtherWindowsKeepTheirTexts::~OtherWindowsKeepTheirTexts() {
    if (kept_->configuration) {
        s_.frmConfigurazione.txtRa = kept_->ra;
        s_.frmConfigurazione.txtMa = kept_->ma;
        s_.frmConfigurazione.NotifyChanged();
    }
    for (const Kept::Tool& kept : kept_->tools) {
        if (!kept.edit->Loaded(s_)) continue;
        for (int box = 0; box < kept.edit->BoxCount(); ++box)
            kept.edit->Box(s_, box) = kept.boxes[static_cast<std::size_t>(box)];
        kept.edit->SetShowsProposal(s_, kept.proposal);
    }
    delete kept_;
}

}  // namespace zeph
