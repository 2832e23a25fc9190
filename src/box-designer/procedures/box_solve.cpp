#include "box-designer/procedures/box_solve.h"

#include <utility>
#include <vector>

#include "common/control_state.h"
#include "common/held_messages.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {

namespace {

// The project window's boxes solved once from what they show, with the
// models' messages held in `said`. A box that showed results keeps them,
// totals and graphs too, when the values are refused; one that showed none
// shows none again. True when the models refused them.
bool SolveTypedValues(ProjectSession& s, bool takesValueBoxes, std::vector<HeldMessage>& said) {
    const NoResults noResults = s.noResults;
    if (!takesValueBoxes && noResults != NoResults::None) return false;
    s.noResults = NoResults::None;
    s.ctx.ErroreCalcolo = false;
    bool refused = false;
    {
        ScopedFlag<bool> keepTotals(s.KeepTotalsOnRefusal, noResults == NoResults::None);
        HoldMessagesWhile(s.ctx, said, [&s] { CalcolaProgetto(s, true); });
        refused = s.SolveRefused();
    }
    if (noResults != NoResults::None && s.ctx.ErroreCalcolo) ShowNoResults(s, noResults);
    return refused;
}

// A copy of the project window showing what the solution gives its value
// boxes, in the order the models gave it.
CandidateBoxes ShownBy(const ProjectSession& s, const BoxSolution& solution) {
    CandidateBoxes shown(s.frmProgetto);
    ProjectWindow& w = shown.boxes;
    w.EditedByUser = solution.editedByUser;
    for (const BoxWrite& write : solution.boxes) {
        switch (write.kind) {
            case BoxWrite::Kind::Take: w.Entered(write.field, Variant()); break;
            case BoxWrite::Kind::Show: w.SetValue(write.field, write.value, write.decimals); break;
            case BoxWrite::Kind::Clear: w.ClearText(write.field); break;
            case BoxWrite::Kind::Mark: w.EvidenziaCampo(write.field, write.invalid); break;
            case BoxWrite::Kind::Colours: {
                TextBoxState& box = w.txtValue.at(static_cast<std::size_t>(write.field));
                box.BackColor = write.colours.Back;
                box.ForeColor = write.colours.Fore;
                break;
            }
            case BoxWrite::Kind::Focus:
                if (w.Visible) w.SetFocus(write.field);
                break;
        }
    }
    return shown;
}

void TakeFocus(ProjectWindow& w, const ProjectWindow& shown) {
    if (shown.FocusedField >= 0 && shown.FocusedField != w.FocusedField) w.SetFocus(shown.FocusedField);
}

}  // namespace

BoxSolution SolveBox(ProjectSession& s, const BoxCandidate& c) {
    BoxSolution solution;
    CandidateWindowsDoor door(s, solution);
    ProjectWindow& w = s.frmProgetto;
    {
        CandidateSolve candidate(s, door, &solution);
        ScopedFlag<int> edited(w.EditedByUser, c.editedField.value_or(w.EditedByUser));
        if (c.editedField) door.SetEditedByUser(*c.editedField);
        if (c.take) c.take();
        std::vector<HeldMessage>& said = solution.words;
        switch (c.solve) {
            case BoxSolve::None: break;
            case BoxSolve::TypedValues: solution.refused = SolveTypedValues(s, c.takesValueBoxes, said); break;
            case BoxSolve::StoredValues:
                s.ctx.ErroreCalcolo = false;
                HoldMessagesWhile(s.ctx, said, [&s] { CalcolaProgetto(s, false); });
                solution.refused = s.SolveRefused();
                break;
            case BoxSolve::ForChangedDriver:
                HoldMessagesWhile(s.ctx, said, [&s] { ComputeForChangedDriver(s); });
                break;
        }
        if (!solution.refused) candidate.KeepSolved();
    }
    return solution;
}

void ApplySolution(ProjectSession& s, BoxSolution& solution) {
    if (solution.project) {
        TakeSolvedProject(s, std::move(*solution.project));
        solution.project.reset();
    }
    ProjectWindow& w = s.frmProgetto;
    const CandidateBoxes shown = ShownBy(s, solution);
    ProjectWindow::BoxMask kept{};
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        kept[k] = w.Waiting(i) && !solution.taken[k];
    }
    w.TakeValueBoxes(shown.boxes, kept);
    if (solution.alignmentEntry) {
        ScopedFlag<bool> held(s.AggiornamentoInCorso, solution.alignmentHandlerHeld);
        w.cmbAllineamento.SetListIndex(*solution.alignmentEntry);
    }
    TakeFocus(w, shown.boxes);
    if (solution.projectMenus) s.windowsDoor.EnableProjectMenus();
    if (solution.configuration) s.windowsDoor.ShowConfiguration(*solution.configuration);
}

int RefusedWaitingBox(const ProjectSession& s, const BoxSolution& solution) {
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i)
        if (s.frmProgetto.Waiting(i) && solution.marked[static_cast<std::size_t>(i)]) return i;
    return -1;
}

void ShowRefusalMarks(ProjectSession& s, const BoxSolution& solution, int named) {
    ProjectWindow& w = s.frmProgetto;
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i)
        if (w.Waiting(i)) EvidenziaCampo(w.txtValue[static_cast<std::size_t>(i)], i == named);
    TakeFocus(w, ShownBy(s, solution).boxes);
}

}  // namespace zeph
