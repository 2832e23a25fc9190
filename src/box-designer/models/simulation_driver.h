#pragma once
// The simulation driver of the box designer: every committed edit of a
// project reaches the models through CalcolaProgetto, which runs the model of
// the current box type and then AggiornaGrafici (totals, power curves,
// response analysis, redraw). Beside it live the small services the models
// and the windows share: the configured driver, the project menus, the
// colouring of the value boxes, the model error box, the undo restore and
// the graph histories. The port and volume formulas are in port_volume.h.
#include "data/project_record.h"

namespace zeph {

struct ProjectSession;
class clsLoudspeaker;

// ---- Dispatch and shared services ----------------------------------------

// Runs the model of TipoSistema (slot 9): 0 sealed, 1 vented, 2 symmetric
// band-pass, 3 double-reflex band-pass; any other value runs none. With
// readFields the models read and check the project window's value boxes,
// otherwise they compute from the record. AggiornaGrafici follows in every
// case, also after a model rejected its input.
// Does nothing while a new project waits for its first box value
// (WaitingForBoxValues).
void CalcolaProgetto(ProjectSession& s, bool readFields);
// The project as stored, as an open computes it: CalcolaProgetto from the
// record, except that a vented alignment chosen and not yet committed is
// applied, as the next commit would; it stays marked as not committed, as
// it was when the project was stored.
void ComputeStoredProject(ProjectSession& s);

// The configured driver of the record's arrangement, coil wiring, added
// resistance and mass, into `target`; its Re and Mms into slots 93 and 94;
// then the configuration window shows the driver, the configuration and Ra
// and Ma. Configuration 0 always leaves the coil wiring at 0.
void CalcolaConfigurazione(ProjectSession& s, clsLoudspeaker& target);
// Shows the record's arrangement and coil wiring in the configuration
// window and refreshes its values.
void AggiornaConfigurazione(ProjectSession& s);
// Enables the ten project menu items when the record is open (Aperto).
void AbilitaMenuProgetto(ProjectSession& s);
// Value boxes 0..19 on a white background: black text, red for a value
// below 0. Boxes with another background keep their colours.
void VerificaCampi(ProjectSession& s);
// The model error box: ErrorTexts(n), critical icon, title language string
// 169. n must lie in 0..30 (std::out_of_range otherwise).
void MostraErrore(ProjectSession& s, int n);
// A box whose values could not be computed shows no results: its result
// boxes are emptied, the totals and power curves are not drawn, and, as for
// a new project, nothing is computed or totalled until the user enters a
// value or picks an alignment (WaitingForBoxValues).
void ShowNoResults(ProjectSession& s);
// Makes a copy of `record` the live project, recomputes it from the record
// and empties both graph histories.
void RipristinaProgetto(ProjectSession& s, const Progetto& record);
// Empty the history of permanent curves of both graphs.
void CancellaStoriaGrafici(ProjectSession& s);
void CancellaCurve(ProjectSession& s);

// ---- Totals, power curves and response analysis -----------------------------

// Totals of the response and impedance graphs with the switched-in filters
// and room, the power curves, the -3 dB and excursion analysis of the vented
// and band-pass boxes, the history clearing of the auto-refresh box, and one
// redraw of each graph. Returns at once while AggiornamentoInCorso is set,
// and while the box waits for its values (there is nothing to total).
// While the passive filter is on, its curves are first recomputed against
// the current box impedance.
void AggiornaGrafici(ProjectSession& s);
// Maximum power (response curve 3, 10 log10 W, at most 1000 W) and maximum
// level (curve 4) from the box excursion, Xmx and Pg. An active filter that
// is switched in raises the allowed power by its attenuation; the maximum
// level does not change with it. Nothing is computed while Pg <= 0.
void CalcolaCurvePotenza(ProjectSession& s);
// The lower and upper -3 dB points of the total response against
// `reference` (dB), and the largest box excursion above Flm, into slots 13,
// 128, 14 and 15 and value boxes 7, 17, 8 and 9.
void AnalizzaRisposta(ProjectSession& s, bool low, bool high, bool excursion, float reference);

}  // namespace zeph
