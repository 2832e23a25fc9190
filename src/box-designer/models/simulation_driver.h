#pragma once
// The simulation driver of the box designer: every committed edit of a
// project reaches the models through CalcolaProgetto, which runs the model of
// the current box type and then AggiornaGrafici (totals, power curves,
// response analysis, redraw). Beside it live the small services the models
// and the windows share: the configured driver, the project menus, the
// colouring of the value boxes, the model error box and the undo restore.
// The totals and the graph histories are in curve_totals.h, the port and
// volume formulas in port_volume.h.
#include "box-designer/models/curve_totals.h"
#include "data/project_record.h"

namespace zeph {

struct ModelSession;
enum class NoResults;
class clsLoudspeaker;

// ---- Dispatch and shared services ----------------------------------------

// Runs the model of TipoSistema (slot 9): 0 sealed, 1 vented, 2 symmetric
// band-pass, 3 double-reflex band-pass; any other value runs none. With
// readFields the models read and check the project window's value boxes,
// otherwise they compute from the record. AggiornaGrafici follows in every
// case, also after a model rejected its input, unless the edit transaction
// keeps the totals of a refused edit (ModelSession::KeepTotalsOnRefusal).
// Does nothing while the box shows no results (ShowsNoResults).
void CalcolaProgetto(ModelSession& s, bool readFields);
// The project as stored, as an open computes it: CalcolaProgetto from the
// record, except that a vented alignment chosen and not yet committed is
// applied, as the next commit would; it stays marked as not committed, as
// it was when the project was stored.
void ComputeStoredProject(ModelSession& s);
// The stored project computed for a driver just loaded or configured anew,
// as a save and reopen with it computes it (a box text that holds a refused
// value is not read; a value typed and not yet taken is). A box the new driver cannot give shows
// no results, as when it is opened with that driver: its values stay those
// it had before the computation, not what the refused solve left on its
// way, and the old driver's results are not shown beside the new driver.
// Such a box (NoResults::RefusedForDriver) is computed again at the next driver
// change, while a new project's box still waits for its first value.
// SolveFailed tells a refusal.
void ComputeForChangedDriver(ModelSession& s);
// The alignment list shows the record's alignment (its handler held off).
void ShowStoredAlignment(ModelSession& s);

// The configured driver of the record's arrangement, coil wiring, added
// resistance and mass, into `target`; its Re and Mms into slots 93 and 94;
// then the configuration window shows the driver, the configuration and Ra
// and Ma (at the commit). Configuration 0 always leaves the coil wiring at 0.
void CalcolaConfigurazione(ModelSession& s, clsLoudspeaker& target);
// Notes a configured driver whose Fs, Qts or Vas differ from those of
// `before` (ModelSession::ChamberDriverChanged).
void NoteConfiguredDriverChange(ModelSession& s, const clsLoudspeaker& before);
// The project menus follow the record's open mark, at the commit.
void EnableProjectMenus(ModelSession& s);
// Switches the passive filter out of the totals (when it is in); its window
// is closed at the commit.
void ClosePassiveFilter(ModelSession& s);
// Value boxes 0..19 not marked invalid: a value below 0 shows as a warning,
// any other as usual. Marked boxes keep their look.
void VerificaCampi(ModelSession& s);
// The model error box: ErrorTexts(n), critical icon, title language string
// 169, among the solution's words (shown at the commit, or at once outside
// a candidate). n must lie in 0..30 (std::out_of_range otherwise).
void SayModelError(ModelSession& s, int n);
// The model error box with a text of its own.
void SayModelText(ModelSession& s, const std::string& text);
// The Qts an alignment row takes: above `lowest` (0: no lower bound, as for
// the sealed and symmetric rows, whose box Q must lie above the driver's)
// and below `highest`, the vented rows at the leakage Q `ql`.
struct AlignmentQtsRange {
    float lowest = 0;
    float highest = 0;
    float ql = 0;
};
// Refuses row `row` of box type `type` for the configured driver: the model
// error box names the row, the Qts it takes and the driver's.
void RefuseAlignmentForQts(ModelSession& s, int type, int row, const AlignmentQtsRange& range);
// The total curves a project file keeps (the response and impedance with
// their phases) hold nothing: a save writes none.
void EmptySavedTotals(ModelSession& s);
// The graphs keep no curve of the project shown before: every curve is
// switched off and the totals a save writes hold nothing.
void ForgetCurvesShown(ModelSession& s);
// A box whose values could not be computed shows no results: its result
// boxes are emptied, the totals and power curves are not drawn, the graphs
// keep no traces, and, as for
// a new project, nothing is computed or totalled until the user enters a
// value or picks an alignment. `why` is kept as the session's noResults.
void ShowNoResults(ModelSession& s, NoResults why);
// Makes a copy of `record` the live project, recomputes it from the record
// and empties both graph histories.
void RipristinaProgetto(ModelSession& s, const Progetto& record);

}  // namespace zeph
