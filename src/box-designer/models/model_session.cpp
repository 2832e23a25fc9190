/*
 * Binds the session to its context and settings and, through Connect, to the graphs and value
 * boxes the models use. CandidateScope swaps in a candidate's boxes and solution, holds the
 * project in force, the driver and the marks aside, and gives them back on destruction unless
 * committed.
 */
#include "box-designer/models/model_session.h"

#include "common/numbers.h"

namespace zeph {

ModelSession::ModelSession(ProgramContext& context, SettingsArray& environment)
    : ctx(context), Environment(environment), boxModels(BoxModels()) {}

void ModelSession::Connect(BodeGraph& response, BodeGraph& impedance, BoxFields& fields,
                           const CheckBoxState& clearsKeptCurves) {
    response_ = &response;
    impedance_ = &impedance;
    fields_ = &fields;
    clearsKeptCurves_ = &clearsKeptCurves;
}

void ModelSession::ChooseAlignmentEntry(int entry) {
    fields_->ChooseAlignmentEntry(entry);
    // Outside a candidate only the value boxes change.
    if (!solution_) return;
    solution_->alignmentEntry = fields_->AlignmentEntry();
    // Notes whether a rebuild was under way when the entry was chosen.
    solution_->alignmentHandlerHeld = AggiornamentoInCorso;
}

CandidateScope::CandidateScope(ModelSession& s, BoxFields& fields, CandidateSolution* solution)
    : s_(s),
      fields_(s.fields_),
      solution_(s.solution_),
      inForce_(s.P()),
      configured_(s.ConfiguredSpeaker.Copy()),
      computedFromField_(s.ComputedFromField),
      chamberDriverChanged_(s.ChamberDriverChanged),
      noResults_(s.noResults) {
    s.fields_ = &fields;
    if (solution) s.solution_ = solution;
    // Kept so that a dropped candidate leaves the filter windows as they were.
    if (s.solution_) filterWindows_ = s.solution_->filterWindows;
}

CandidateScope::~CandidateScope() {
    if (!committed_ && s_.solution_) s_.solution_->filterWindows = filterWindows_;
    // The boxes and the solution pointer come back whether or not the candidate was committed.
    s_.fields_ = fields_;
    s_.solution_ = solution_;
    if (committed_) return;
    s_.records.ProgettoCorrente = std::move(inForce_);
    s_.ConfiguredSpeaker = std::move(configured_);
    s_.ComputedFromField = computedFromField_;
    s_.ChamberDriverChanged = chamberDriverChanged_;
    s_.noResults = noResults_;
}

float ModelSession::SlotNumber(int index) const {
    const Variant& v = Slot(index);
    if (const float* f = v.singleIf()) return *f;
    // A whole number reads back from its digits as itself, rounded to single
    // precision: no text is formed for it (Pg and Flm are held as integers).
    if (const std::int32_t* i = v.integerIf()) return static_cast<float>(static_cast<double>(*i));
    // Any other variant is read through its text.
    return ParseNumber(v.toText());
}

}  // namespace zeph
