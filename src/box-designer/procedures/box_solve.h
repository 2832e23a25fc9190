#pragma once
// One path from a candidate project to what the windows show. SolveCandidate
// solves a candidate's box once and returns its solution; the commit applies
// it in one place (ApplySolution), and a refusal marks the input it names
// (ShowRefusalMarks). Every edit (CommitEdit), the arrow step, the box-type
// choice, a driver change and the open solve their box here.
#include <functional>
#include <optional>

#include "box-designer/models/box_solution.h"
#include "box-designer/state/project_window.h"

namespace zeph {

struct ProjectSession;

// How a candidate's box is solved.
enum class CandidateMode {
    // Not at all: what is taken leaves the box as it is (a tool window's
    // values alone).
    None,
    // The project window's value boxes are read and the box solved from
    // them (CalcolaProgetto with the boxes).
    TypedValues,
    // The record's own values, as a box-type choice computes them.
    StoredValues,
    // The stored project for the candidate's configured driver
    // (ComputeForChangedDriver): a box it cannot solve shows no results,
    // and that is no refusal.
    ForChangedDriver,
    // By `take` itself (an alignment applied): the models' failure it
    // leaves (SolveFailed) refuses the candidate.
    ByTake,
    // The stored project as an open computes it (ComputeStoredProject): a
    // vented alignment chosen and not yet committed is applied and stays
    // waiting for its commit. Any failure of the models refuses it.
    StoredProject,
};

struct Candidate {
    CandidateMode solve = CandidateMode::TypedValues;
    // The value box the user is committing (-1 none), for the models to
    // read; none: the project window's own.
    std::optional<int> editedField;
    // With TypedValues: whether a value box is taken. A box that shows no
    // results and gets no value of its own (a drive level) is not solved:
    // it keeps waiting.
    bool takesValueBoxes = true;
    // What the edit takes into the candidate record before its box is solved.
    std::function<void()> take;
};

// A candidate solved: its solution, with the project window's value boxes
// and lists as the models left them (the copy they read back what they
// wrote from).
struct SolvedCandidate : CandidateSolution {
    // The copy of `boxes` a candidate is solved on, made in place.
    explicit SolvedCandidate(const ProjectValueBoxes& boxes) : shown(boxes.CandidateCopy()) {}
    ProjectValueBoxes shown;
};

// The candidate solved once: the project in force is held aside, `take`
// stores what the edit takes into a copy of it, and its box is solved. An
// accepted candidate is then the project in force, and the solution holds
// what the windows are to show and what the models said; a refused one is
// dropped, and the project in force is as it was. The windows are as they
// were either way.
SolvedCandidate SolveCandidate(ProjectSession& s, const Candidate& candidate);

// The commit: the windows show what the solution gives. A value box that
// waits with a text the models did not take (a value refused before, left
// for another window's commit) keeps that text, marked and waiting. The
// focus goes where the models moved it.
void ApplySolution(ProjectSession& s, const SolvedCandidate& solved);

// What a solution gives the windows besides the project window: the
// filter windows follow the switches the solve left, the project menus the
// record's open mark, the configuration window the configured driver. The
// commit applies it (ApplySolution); a computation outside a candidate
// applies it at once (ModelSession::ForTheWindows).
void ApplyToOtherWindows(ProjectSession& s, const CandidateSolution& solution);

// The value box a refusal names: the first waiting box the models left
// marked; -1 none.
int RefusedWaitingBox(const ProjectSession& s, const CandidateSolution& solution);

// The refusal: of the value boxes still waiting, `named` is marked and the
// others are not; the focus goes where the models moved it. Nothing else is
// applied.
void ShowRefusalMarks(ProjectSession& s, const SolvedCandidate& solved, int named);

}  // namespace zeph
