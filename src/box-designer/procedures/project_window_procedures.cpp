#include "box-designer/procedures/project_window_procedures.h"

#include "common/number_entry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "common/drive_level_limits.h"
#include "common/files.h"
#include "common/held_messages.h"
#include "common/numbers.h"
#include "common/private_temp_folder.h"
#include "common/shell.h"
#include "common/value_entry.h"
#include "common/ui_services.h"
#include "data/project_record.h"
#include "data/project_value_limits.h"
#include "box-designer/procedures/box_solve.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/models/sealed_box.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/procedures/preferences_dialog.h"

namespace zeph {

namespace {

// Language strings of the window's captions.
constexpr int kVentButtonTip = 109;
constexpr int kGraphWord = 0;
// The key code of Backspace in key-down events.
constexpr int kKeyCodeBackspace = 8;

// The keys that edit a box's text. "." and "," both type the locale's
// decimal separator.
bool IsTypingKey(char32_t key) {
    return IsNumberKey(key) || key == kKeyBackspace || key == kKeyCtrlX;
}

ProjectWindow& Window(ProjectSession& s) { return s.frmProgetto; }

bool IsInput(const ProjectWindow& w, int field) {
    return field >= 0 && field < ProjectWindow::kFieldCount && w.txtValue[static_cast<std::size_t>(field)].Bold;
}

// What the power box says of a power it refuses, in the words the
// preferences use for a new project's: above 0 and not above the largest.
std::string PowerRefusal(const ProjectSession& s) {
    using namespace preferences_strings;
    return LanguageTextOr(s.ctx, AboveZeroUpTo,
                          "\u201C%1\u201D: the value must be a number above 0 and not above %2. Nothing was stored.",
                          {LanguageTextOr(s.ctx, PgTip, "Amplifier power (W)"),
                           FormatNumber(Variant(kMaxPower), 0) + " W"});
}

}  // namespace

void InstallProjectWindowProcedures(ProjectSession& s) {
    ProjectWindow& w = Window(s);
    w.cmbFunzionamento.Click = [&s] { BoxTypeChanged(s); };
    w.cmbAllineamento.Click = [&s] { AlignmentChanged(s); };
    w.cmbAssorbente1.Click = [&s] { AbsorbentChanged(s, 1); };
    w.cmbAssorbente2.Click = [&s] { AbsorbentChanged(s, 2); };
    w.optVuota.Click = [&s] {
        if (s.AggiornamentoInCorso || !s.frmProgetto.optVuota.Enabled) return;
        if (s.SlotInteger(slot::TipoSistema) == 0) {
            s.Slot(slot::GraficoChiusa) = Variant(0);
            CalcolaCurveChiusa(s);
        }
        AggiornaGrafici(s);
    };
    w.optPiena.Click = [&s] {
        if (s.AggiornamentoInCorso || !s.frmProgetto.optPiena.Enabled) return;
        if (s.SlotInteger(slot::TipoSistema) == 0) {
            s.Slot(slot::GraficoChiusa) = Variant(2);
            CalcolaCurveChiusa(s);
        }
        AggiornaGrafici(s);
    };
    w.GotFocus = [&s](int field) { ValueBoxGotFocus(s, field); };
}

void LoadProjectWindow(ProjectSession& s) {
    ProjectWindow& w = Window(s);
    {
        ScopedFlag<bool> loading(s.CaricamentoInCorso, true);
        if (!w.Loaded) {
            w.CampoSelezionato = 0;
            w.AllineamentoInCorso = false;
            LoadProjectWindowState(s);
        }
        SetProjectWindowCaptions(s);
    }
}

void UnloadProjectWindow(ProjectSession& s) {
    ProjectWindow& w = Window(s);
    w.Loaded = false;
    w.Visible = false;
}

void SetProjectWindowCaptions(ProjectSession& s) {
    ProjectWindow& w = Window(s);
    // Each caption or tip with its language string: the word for project,
    // the apply image's label, the drive-level heading, the alignment list's
    // label, the tips of Pg, Flm and Vg, and the empty and filled options.
    const std::pair<std::string*, int> texts[] = {
        {&w.lblCaption.Caption, 12},   {&w.lblAggiorna.Caption, 201},    {&w.lblCaptionSistema.Caption, 7},
        {&w.lblAllineamento.Caption, 69}, {&w.TipPg, 40},                {&w.TipFlm, 51},
        {&w.TipVg, 41},                {&w.CaptionVuota, kNoAbsorbentString}, {&w.TipVuota, 92},
        {&w.CaptionPiena, kFullAbsorbentString}, {&w.TipPiena, 93}};
    for (const auto& [text, string] : texts) *text = s.LanguageString(string);
    w.CallVentTip = s.LanguageString(kVentButtonTip) + "-Pc";
    // The type list is filled again in the current language; the type shown
    // stays chosen (the window is loaded after a project was opened into it).
    const int selectedType = w.cmbFunzionamento.ListIndex();
    FillBoxTypeList(s);
    if (selectedType >= 0) {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        w.cmbFunzionamento.SetListIndex(selectedType);
    }
    w.lblAssorbente.Caption = s.LanguageString(kGraphWord) + ":";
}

void BoxTypeChanged(ProjectSession& s) {
    // A list refilled and selected again (the language switch) builds nothing.
    if (s.AggiornamentoInCorso) return;
    const int type = Window(s).cmbFunzionamento.ListIndex();
    Window(s).SystemPicture = type >= 0 && type <= 3 ? type : -1;
    BoxTypeListChanged(s);
}

// An arrow step solves the project window's boxes as a candidate; values
// the model refuses are not the project's: the candidate is dropped, and the
// message stays, with the refused box's mark and its text, which still waits
// for the user to correct or take back with Esc. A box that showed no
// results shows none still.
static void ComputeStep(ProjectSession& s, int field) {
    ProjectWindow& w = Window(s);
    const bool showedResults = !s.ShowsNoResults();
    Candidate candidate;
    candidate.editedField = field;
    // The box stepped is the one to solve from.
    candidate.take = [&s, field] { StoreEditedField(s, field); };
    SolvedCandidate solved = SolveCandidate(s, candidate);
    if (solved.refused) {
        ShowRefusalMarks(s, solved, RefusedWaitingBox(s, solved));
        w.NoteRefused();
    } else {
        ApplySolution(s, solved);
    }
    // The results kept came from another box: the next computation (after
    // Esc, or for another driver) solves from that one again.
    if (solved.refused && showedResults) KeepComputedFromField(s);
    ShowHeldMessages(*s.ctx.Ui, solved.words);
}

// The box type just chosen computed from its own stored values, silently:
// values it cannot use show no results, as an open of them does, and keep
// their values, as an open keeps them; nothing the refused solve wrote is
// shown or marked.
static void ComputeChosenBoxType(ProjectSession& s) {
    s.noResults = NoResults::None;
    Candidate candidate;
    candidate.solve = CandidateMode::StoredValues;
    // Nothing is reported for a choice.
    SolvedCandidate solved = SolveCandidate(s, candidate);
    if (!solved.refused) {
        ApplySolution(s, solved);
        return;
    }
    // Its values are its own, as when it is saved and opened again: the
    // next driver change computes them.
    ShowNoResults(s, NoResults::RefusedForDriver);
}

void ChooseBoxType(ProjectSession& s, int type) {
    ProjectWindow& w = Window(s);
    const int before = w.cmbFunzionamento.ListIndex();
    // A value typed for the box shown is that box's: it is taken first, and
    // one refused keeps the box type (the list goes back to it).
    if (type != before && !CommitEdit(s, EditStart::Command)) return;
    w.cmbFunzionamento.SetListIndex(type);
    if (type == before || w.cmbFunzionamento.ListIndex() != type || s.P().Aperto == 0) return;
    // The chosen type shows the results of its own stored values. Values it
    // cannot use show none, as a new project does, until the user enters a
    // value or picks an alignment; nothing is reported for a choice: the
    // messages the computation would show are counted, and none is shown.
    // The chosen type is solved from the field its shown values came from,
    // not from a box typed into and left without a commit.
    KeepComputedFromField(s);
    if (HoldsNoBoxValues(s, type)) {
        // Nothing of its own to compute: it waits for its values, as a new
        // project's box, also when the driver changes, and so it reopens.
        ShowNoResults(s, NoResults::WaitingForValues);
    } else {
        ComputeChosenBoxType(s);
    }
    s.SolveFailed = false;
    // The type chosen is the project's: Esc after a later typing comes back to it.
    TakeUndoCopy(s);
    // The traces kept so far are another box's curves.
    CancellaStoriaGrafici(s);
}

namespace {
// A choice in one of the project window's lists. What waits is taken first:
// the choice then solves the box again (or applies an alignment) over values
// in force, and a value refused keeps the entry the list had.
void ChooseListEntry(ProjectSession& s, ComboBoxState& list, int entry) {
    if (entry != list.ListIndex() && !CommitEdit(s, EditStart::Command)) return;
    list.SetListIndex(entry);
}
}  // namespace

void ChooseAlignment(ProjectSession& s, int entry) {
    ComboBoxState& list = Window(s).cmbAllineamento;
    const int before = list.ListIndex();
    ChooseListEntry(s, list, entry);
    // The alignment applied ("---" too) is the project's design: Esc after a
    // later typing comes back to it, not to the design before it. One
    // refused leaves the list as it was.
    if (entry != before && list.ListIndex() == entry) TakeUndoCopy(s);
}

bool AlignmentChanged(ProjectSession& s) {
    if (s.AggiornamentoInCorso) return false;
    ProjectWindow& w = Window(s);
    const int type = s.SlotInteger(slot::TipoSistema);
    const int entry = w.cmbAllineamento.ListIndex();
    w.AllineamentoInCorso = true;
    // An alignment the driver cannot reach is refused with a message and
    // changes nothing: the list and the project keep the alignment they
    // had, so that no later commit, save or open applies the refused one
    // or shows its name over values it did not give.
    const int alignmentSlot = slot::AllineamentoChiusa + std::clamp(type, 0, 3);
    const Variant alignmentBefore = s.Slot(alignmentSlot);
    const Variant markBefore = s.Slot(slot::CampoModificatoReflex);
    const NoResults noResultsBefore = s.noResults;
    const bool refused = !AlignmentListChanged(s) && type >= 0 && type <= 3 && entry > 0;
    if (refused) {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        // A record that named the refused alignment itself keeps none, and
        // no vented commit waits to apply it.
        const bool named = alignmentBefore.isNumeric() && alignmentBefore.toInteger() == entry;
        s.Slot(alignmentSlot) = named ? Variant(0) : alignmentBefore;
        const bool waitingMark = markBefore.isNumeric() && markBefore.toInteger() == -1;
        s.Slot(slot::CampoModificatoReflex) =
            named && waitingMark ? Variant(std::max(s.ComputedFromField[1], 0)) : markBefore;
        s.noResults = noResultsBefore;
        w.cmbAllineamento.SetListIndex(std::max(s.SlotInteger(alignmentSlot), 0));
        // A box that showed no results shows none still: the totals and
        // figures redrawn on the way are those of the curves left from the
        // driver or the box before.
        if (noResultsBefore != NoResults::None) ShowNoResults(s, noResultsBefore);
    }
    // An applied alignment of the vented or double-reflex type is not tied
    // to a box: the wheel waits until a box takes the focus. "---" applies
    // nothing, so the remembered box stays.
    if ((type == 1 || type == 3) && entry > 0 && !refused) w.CampoSelezionato = -1;
    if (type >= 0 && type <= 3) w.AllineamentoInCorso = false;
    w.FrameAlignmentList();
    return type >= 0 && type <= 3 && !refused;
}

void ChooseAbsorbent(ProjectSession& s, int list, int entry) {
    ChooseListEntry(s, list == 1 ? Window(s).cmbAssorbente1 : Window(s).cmbAssorbente2, entry);
}

void AbsorbentChanged(ProjectSession& s, int list) {
    if (s.AggiornamentoInCorso) return;
    ProjectWindow& w = Window(s);
    ComboBoxState& chosen = list == 1 ? w.cmbAssorbente1 : w.cmbAssorbente2;
    ComboBoxState& other = list == 1 ? w.cmbAssorbente2 : w.cmbAssorbente1;
    switch (w.cmbFunzionamento.ListIndex()) {
        case 2: {
            // Both chambers take the one choice; the other list follows
            // without running its handler a second time.
            {
                ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
                other.SetListIndex(chosen.ListIndex());
            }
            s.Slot(slot::AssorbenteSim1) = Variant(w.cmbAssorbente1.ListIndex());
            s.Slot(slot::AssorbenteSim2) = Variant(w.cmbAssorbente2.ListIndex());
            break;
        }
        case 3:
            // Each box of the double reflex keeps its own choice, which the
            // model and the project files read from the record.
            s.Slot(list == 1 ? slot::AssorbenteDR1 : slot::AssorbenteDR2) = Variant(chosen.ListIndex());
            break;
        default:
            break;
    }
    // The alignment applied again with the chosen absorbent is the
    // project's design, as a commit's values are.
    if (w.cmbAllineamento.ListIndex() <= 0) ConfirmProject(s);
    else if (AlignmentChanged(s)) TakeUndoCopy(s);
}

void ChooseEmptyFull(ProjectSession& s, bool filled) {
    ProjectWindow& w = Window(s);
    OptionState& on = filled ? w.optPiena : w.optVuota;
    OptionState& off = filled ? w.optVuota : w.optPiena;
    if (!on.Enabled) return;
    // The column drawn follows the values in force: what waits is taken
    // first, and a value refused keeps the option chosen before.
    if (!on.Value() && !CommitEdit(s, EditStart::Command)) return;
    // The column chosen is the project's: Esc after a later typing keeps it.
    MakeChange(s, slot::GraficoChiusa, [&off, &on] {
        off.SetValue(false);
        on.SetValue(true);
    });
}

void ValueBoxGotFocus(ProjectSession& s, int field) {
    ProjectWindow& w = Window(s);
    if (field < 0 || field >= ProjectWindow::kFieldCount) return;
    w.RipristinaColoriCampi();
    if (IsInput(w, field) && !w.AllineamentoInCorso) w.FrameValueBox(field);
    w.AllineamentoInCorso = false;
    // The focus only remembers the box: which field the project is solved
    // from is the user's edit, stored when a value is typed or committed.
    w.CampoSelezionato = field;
}

bool ConfirmProject(ProjectSession& s) { return CommitEdit(s, EditStart::ProjectWindow); }

void ProjectOkClick(ProjectSession& s) {
    // The power and the lower limit typed in their boxes are taken with the
    // window's values, and the values of every other window with them.
    ConfirmProject(s);
}

void PlusMinusClick(ProjectSession& s, int row, int direction) {
    ProjectWindow& w = Window(s);
    if (row < 0 || row >= ProjectWindow::kFieldCount) return;
    w.ScrollTextValue(row, direction);
    StoreEditedField(s, row);
    ScopedFlag<int> edited(w.EditedByUser, row);
    ConfirmProject(s);
}

void RevertChanges(ProjectSession& s) {
    // Taking back typing changes nothing a save writes: the recompute of
    // the restored project leaves an unchanged project unchanged.
    // The last OK's project is computed again, also when the box type chosen
    // since shows no results and waits for a value.
    // The typing taken back is this window's: the other windows keep theirs.
    OtherWindowsKeepTheirTexts others(s);
    // Its boxes show the values in force again, also when the restored
    // project cannot be computed (a box type waiting for its values), which
    // writes no box.
    Window(s).DropWaitingTexts();
    RestoreUndoCopy(s);
}

void WheelScroll(ProjectSession& s, int rotation, int fieldUnderPointer) {
    ProjectWindow& w = Window(s);
    if (w.CampoSelezionato < 0 || w.CampoSelezionato >= ProjectWindow::kFieldCount) return;
    if (fieldUnderPointer != w.CampoSelezionato) return;
    const int field = w.CampoSelezionato;
    // The focus stays in the stepped box for the whole turn, also when the
    // step marks another box red.
    ScopedFlag<bool> hold(w.HoldFocus, true);
    ScopedFlag<int> edited(w.EditedByUser, field);
    w.ScrollTextValue(field, rotation);
    StoreEditedField(s, field);
    ConfirmProject(s);
}

KeyOutcome ValueBoxKeyPress(ProjectSession& s, int field, char32_t key) {
    ProjectWindow& w = Window(s);
    if (!IsInput(w, field)) {
        // A result box only copies.
        return {key == kKeyCtrlC, false, {}};
    }
    if (IsTypingKey(key) || key == kKeyCtrlC) {
        // The box typed into is the one the next OK solves from; what it
        // shows then waits (ProjectWindow::Waiting), and the OK image is red.
        if (key != kKeyCtrlC) StoreEditedField(s, field);
        return {true, false, {}};
    }
    if (key == kKeyCtrlV) {
        StoreEditedField(s, field);
        return {true, true, {}};
    }
    if (key == kKeyEnter) {
        // The value in force typed again, with nothing else waiting, is no
        // change: the box shows that value's text again, and the Return
        // commits nothing.
        if (w.Waiting(field) && w.ShowsValueInForce(field) && !w.RefusedSinceTaken()) {
            const TextBoxState typed = w.txtValue[static_cast<std::size_t>(field)];
            w.ShowTextInForce(field);
            if (AnythingWaiting(s)) w.txtValue[static_cast<std::size_t>(field)] = typed;
        }
        // A box whose text the user did not change chooses nothing: the
        // values are solved again from the field they came from.
        if (w.ShowsWrittenText(field)) KeepComputedFromField(s);
        else StoreEditedField(s, field);
        ScopedFlag<int> edited(w.EditedByUser, field);
        ConfirmProject(s);
        return {};
    }
    if (key == kKeyEscape) {
        RevertChanges(s);
        return {};
    }
    return {};
}

bool ValueBoxKeyDown(ProjectSession& s, int field, int keyCode) {
    ProjectWindow& w = Window(s);
    const bool input = IsInput(w, field);
    if (keyCode == kKeyCodeUp || keyCode == kKeyCodeDown) {
        if (!input) return false;
        // What waits in any window, this box's own text too, is taken first
        // as one edit; a value refused stops the step.
        if (!CommitEdit(s, EditStart::Command)) return false;
        // An arrow step recomputes but takes no undo copy: Esc still goes
        // back to the last OK.
        w.ScrollTextValue(field, keyCode == kKeyCodeUp ? 1 : -1);
        AbilitaUndo(s);
        ComputeStep(s, field);
        return false;
    }
    if (keyCode == kKeyCodeInsert || keyCode == kKeyCodeDelete || keyCode == kKeyCodeBackspace) return input;
    return true;
}

KeyOutcome DriveBoxKeyPress(ProjectSession& s, ProjectWindow::DriveBox box, char32_t key) {
    if (key == kKeyCtrlC) return {true, false, {}};
    if (box != ProjectWindow::DriveBox::Pg && box != ProjectWindow::DriveBox::Flm) return {};
    // The box then shows a value the project does not hold until it is
    // taken: it waits, and the OK image is red, as for the value boxes.
    if (IsTypingKey(key)) return {true, false, {}};
    if (key == kKeyCtrlV) return {true, true, {}};
    if (key == kKeyEnter) {
        KeyOutcome outcome;
        if (box == ProjectWindow::DriveBox::Pg) {
            if (!PowerBoxEnter(s)) outcome.refusal = PowerRefusal(s);
        } else if (!LowerLimitBoxEnter(s)) {
            outcome.refusal = MinimumMessage(FormatNumber(Variant(kMinFlm), 0), "Hz");
        }
        return outcome;
    }
    return {};
}

bool DriveBoxKeyDown(ProjectWindow::DriveBox box, int keyCode) {
    if (keyCode == kKeyCodeInsert || keyCode == kKeyCodeDelete) {
        return box == ProjectWindow::DriveBox::Pg || box == ProjectWindow::DriveBox::Flm;
    }
    return true;
}

bool PowerBoxEnter(ProjectSession& s) {
    ProjectWindow& w = Window(s);
    if (!TypedProjectValueTaken(slot::Pg, ParseNumber(w.txtPg.Text))) {
        if (EvidenziaCampo(w.txtPg, true)) w.SetFocus(ProjectWindow::DriveBox::Pg);
        return false;
    }
    ScopedFlag<ProjectWindow::DriveBox> entered(w.FocusedDriveBox, ProjectWindow::DriveBox::Pg);
    if (CommitEdit(s, EditStart::DriveLevel, true) && w.CampoSelezionato > 0 &&
        w.CampoSelezionato < ProjectWindow::kFieldCount) {
        w.txtValue[static_cast<std::size_t>(w.CampoSelezionato)].ForeColor = kBoxDesignerBlue;
    }
    return true;
}

bool LowerLimitBoxEnter(ProjectSession& s) {
    ProjectWindow& w = Window(s);
    if (!TypedProjectValueTaken(slot::Flm, ParseNumber(w.txtFlm.Text))) {
        if (EvidenziaCampo(w.txtFlm, true)) w.SetFocus(ProjectWindow::DriveBox::Flm);
        return false;
    }
    ScopedFlag<ProjectWindow::DriveBox> entered(w.FocusedDriveBox, ProjectWindow::DriveBox::Flm);
    CommitEdit(s, EditStart::DriveLevel, true);
    return true;
}

void RunVentProgram(ProjectSession& s, int button) {
    if (button != 5 && button != 15) return;
    const std::string program = s.ProgramPath(kVentProgramName);
    // The buttons show only while the vent program is registered.
    ShellServices* shell = s.driverHandOff.shell;
    if (program.empty() || !shell) return;
    PrivateTempFolder folder;
    std::string error;
    if (!folder.Create("tundo-vent-", &error, s.driverHandOff.temporaryRoot)) {
        ShowFileError(s.ctx, 31, std::string(), error);
        s.ctx.ErroreCalcolo = true;
        return;
    }
    // A failure of some earlier operation does not stop this one: only the
    // store below decides.
    s.ctx.ErroreCalcolo = false;
    std::string project = folder.File(kVentProjectFileName);
    {
        // The hand-off copy is not the user's project file: the project's
        // name, its file and folder and the last folder stay as they were.
        const ProjectFileState files = s.files;
        const std::string lastFolder = s.ctx.UltimaCartella;
        const Variant name = s.Slot(slot::NomeProgetto);
        const std::string label = s.mdiMainForm.lblNomeProgetto.Caption;
        StoreProject(s, project, true);
        s.files = files;
        s.ctx.UltimaCartella = lastFolder;
        s.Slot(slot::NomeProgetto) = name;
        s.mdiMainForm.lblNomeProgetto.Caption = label;
    }
    if (s.ctx.ErroreCalcolo) return;
    const RunResult run = ShellAndWait(*shell, program, {project, "/s"}, 0);
    if (!run.started) {
        s.ctx.Ui->ShowMessage(program + " - " + run.error, MessageIcon::Critical);
        s.ctx.ErroreCalcolo = true;
        return;
    }
    std::remove(project.c_str());
    const std::string answer = folder.File(kVentAnswerFileName);
    if (FileExists(answer)) {
        // The answer goes with the private folder: the project keeps no path
        // to it, which would name a file that no longer exists (nothing reads
        // the answer).
        std::remove(answer.c_str());
        s.Slot(button == 5 ? slot::FileNomeCondotto1 : slot::FileNomeCondotto2) = Variant(std::string());
    }
}

}  // namespace zeph
