/*
 * Solves a candidate project once and carries the result to the windows. SolveCandidate holds the
 * project in force aside, runs the candidate's take, solves its box in the chosen mode and
 * collects the models' messages. While solving, it works on a copy of the project window's value
 * boxes, and it restores the graph curves when the candidate is refused. ApplySolution then moves
 * that copy, the alignment list, the focus and the other windows' changes onto the screen.
 * RefusedWaitingBox and ShowRefusalMarks handle a refusal instead, marking only the waiting boxes.
 */
#include "box-designer/procedures/box_solve.h"

#include <array>
#include <utility>
#include <vector>

#include "common/control_state.h"
#include "common/held_messages.h"
#include "graph/model/bode_graph.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/value_box_fields.h"

namespace zeph {

namespace {

// The project window's boxes solved once from what they show, with the
// models' messages held in `said`. A box that showed results keeps them,
// totals and graphs too, when the values are refused; one that showed none
// shows none again. True when the models refused them.
bool SolveTypedValues(ProjectSession& s, bool takesValueBoxes, std::vector<HeldMessage>& said) {
    // The state before solving decides both the early exit and what a failure shows afterwards. A
    // box that shows no results and takes no value box is not solved at all and counts as
    // accepted.
    const NoResults noResults = s.noResults;
    if (!takesValueBoxes && noResults != NoResults::None) return false;
    s.noResults = NoResults::None;
    s.SolveFailed = false;
    bool refused = false;
    {
        // Totals are kept on refusal only when the box already showed results, so refused values
        // leave its totals and graphs as they were.
        ScopedFlag<bool> keepTotals(s.KeepTotalsOnRefusal, noResults == NoResults::None);
        HoldMessagesWhile(s.ctx, said, [&s] { CalcolaProgetto(s, true); });
        refused = s.SolveRefused();
    }
    // A box that showed no results before and fails now shows the same no-results state again, not
    // half-computed values.
    if (noResults != NoResults::None && s.SolveFailed) ShowNoResults(s, noResults);
    return refused;
}

// The curves of both graphs held aside while a candidate is solved by its
// take or as stored, and put back when it is refused: the models draw into
// the graphs as they solve, and a box that fails half way leaves half its
// curves.
class HeldCurves {
public:
    // Copies every curve of both graphs, in graph order and then curve order; nothing is copied
    // when `hold` is false.
    HeldCurves(ModelSession& s, bool hold) : s_(s) {
        if (!hold) return;
        for (BodeGraph* graph : Graphs())
            for (int c = 0; c < kGraphCurves; ++c) held_.push_back(graph->Curve(c));
    }
    void PutBack() {
        if (held_.empty()) return;
        // Walks the graphs and curves in the same order the constructor used, so each held curve
        // goes back to its own slot.
        auto curve = held_.begin();
        for (BodeGraph* graph : Graphs())
            for (int c = 0; c < kGraphCurves; ++c) graph->Curve(c) = *curve++;
    }

private:
    std::array<BodeGraph*, 2> Graphs() { return {&s_.Response(), &s_.Impedance()}; }
    ModelSession& s_;
    std::vector<GraphCurve> held_;
};

void TakeFocus(ProjectWindow& w, const ProjectValueBoxes& shown) {
    if (shown.FocusedField >= 0 && shown.FocusedField != w.FocusedField) w.SetFocus(shown.FocusedField);
}

}  // namespace

SolvedCandidate SolveCandidate(ProjectSession& s, const Candidate& c) {
    ProjectWindow& w = s.frmProgetto;
    SolvedCandidate solved(w);
    CandidateSolution& solution = solved;
    ProjectValueBoxes& boxes = solved.shown;
    // Only these two modes hold the curves, because they are the ones that can fail part way
    // through drawing.
    HeldCurves curves(s, c.solve == CandidateMode::ByTake || c.solve == CandidateMode::StoredProject);
    {
        ValueBoxFields fields(boxes);
        CandidateScope candidate(s, fields, &solution);
        // With no edited field given, the window keeps its own value for the duration of the
        // solve.
        ScopedFlag<int> edited(w.EditedByUser, c.editedField.value_or(w.EditedByUser));
        if (c.editedField) boxes.EditedByUser = *c.editedField;
        std::vector<HeldMessage>& said = solution.words;
        if (c.solve == CandidateMode::ByTake) {
            // SolveFailed is cleared first so that only a failure left by this take refuses the
            // candidate.
            s.SolveFailed = false;
            if (c.take) HoldMessagesWhile(s.ctx, said, c.take);
        } else if (c.take) {
            c.take();
        }
        switch (c.solve) {
            case CandidateMode::None: break;
            case CandidateMode::ByTake: solution.refused = s.SolveFailed; break;
            case CandidateMode::TypedValues: solution.refused = SolveTypedValues(s, c.takesValueBoxes, said); break;
            case CandidateMode::StoredValues:
                s.SolveFailed = false;
                HoldMessagesWhile(s.ctx, said, [&s] { CalcolaProgetto(s, false); });
                solution.refused = s.SolveRefused();
                break;
            case CandidateMode::StoredProject:
                s.SolveFailed = false;
                HoldMessagesWhile(s.ctx, said, [&s] { ComputeStoredProject(s); });
                solution.refused = s.SolveFailed;
                break;
            // This mode never sets `refused`: a box it cannot solve shows no results instead.
            case CandidateMode::ForChangedDriver:
                HoldMessagesWhile(s.ctx, said, [&s] { ComputeForChangedDriver(s); });
                break;
        }
        // The commit must happen inside the candidate scope; leaving the scope without it drops
        // the candidate and restores the project in force.
        if (!solution.refused) candidate.Commit();
    }
    // The curves are put back only after the scope has ended and the project in force has been
    // restored.
    if (solution.refused) curves.PutBack();
    solution.taken = boxes.Taken();
    solution.marked = boxes.Marked();
    return solved;
}

void ApplySolution(ProjectSession& s, const SolvedCandidate& solved) {
    ProjectWindow& w = s.frmProgetto;
    ProjectWindow::BoxMask kept{};
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A box keeps its own text only when it is waiting and the models did not take it; for
        // example, a waiting box 3 that was not taken gives kept[3] true.
        kept[k] = !solved.taken[k] && w.Waiting(i);
    }
    w.TakeValueBoxes(solved.shown, kept);
    if (solved.alignmentEntry) {
        // The flag holds the alignment handler back during SetListIndex only when the solution
        // asks for it.
        ScopedFlag<bool> held(s.AggiornamentoInCorso, solved.alignmentHandlerHeld);
        w.cmbAllineamento.SetListIndex(*solved.alignmentEntry);
    }
    TakeFocus(w, solved.shown);
    ApplyToOtherWindows(s, solved);
}

void ApplyToOtherWindows(ProjectSession& s, const CandidateSolution& solution) {
    switch (solution.filterWindows.active) {
        case FilterWindowChange::None: break;
        case FilterWindowChange::Shown: ShowActiveFilterSwitchedIn(s); break;
        case FilterWindowChange::Closed: CloseActiveFilterWindow(s); break;
    }
    if (solution.filterWindows.passiveClosed) ClosePassiveFilterWindow(s);
    if (solution.projectMenus) AbilitaMenuProgetto(s);
    if (solution.configuration) ShowDrivers(s, *solution.configuration);
}

int RefusedWaitingBox(const ProjectSession& s, const CandidateSolution& solution) {
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i)
        if (s.frmProgetto.Waiting(i) && solution.marked[static_cast<std::size_t>(i)]) return i;
    return -1;
}

void ShowRefusalMarks(ProjectSession& s, const SolvedCandidate& solved, int named) {
    ProjectWindow& w = s.frmProgetto;
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i)
        if (w.Waiting(i)) EvidenziaCampo(w.txtValue[static_cast<std::size_t>(i)], i == named);
    TakeFocus(w, solved.shown);
}

}  // namespace zeph
