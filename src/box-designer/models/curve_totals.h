#pragma once
// The last step of every computation: the totals of the response and
// impedance graphs, the power curves, the response analysis and the graph
// histories. The passive filter's curves are recomputed here against the
// box impedance, so the filter's switch, which totals again, sits above.
namespace zeph {

struct ModelSession;

// ---- Totals, power curves and response analysis -----------------------------

// Totals of the response and impedance graphs with the switched-in filters
// and room, the power curves, the -3 dB and excursion analysis of the vented
// and band-pass boxes, the history clearing of the auto-refresh box, and one
// redraw of each graph. Returns at once while AggiornamentoInCorso is set,
// and while the box waits for its values (there is nothing to total).
// While the passive filter is on, its curves are first recomputed against
// the current box impedance.
void AggiornaGrafici(ModelSession& s);
// Maximum power (response curve 3, 10 log10 W, at most 1000 W) and maximum
// level (curve 4) from the box excursion, Xmx and Pg. An active filter that
// is switched in raises the allowed power by its attenuation; the maximum
// level does not change with it. Nothing is computed while Pg <= 0.
void CalcolaCurvePotenza(ModelSession& s);
// The lower and upper -3 dB points of the total response against
// `reference` (dB), and the largest box excursion above Flm, into slots 13,
// 128, 14 and 15 and value boxes 7, 17, 8 and 9.
void AnalizzaRisposta(ModelSession& s, bool low, bool high, bool excursion, float reference);

// Empty the history of permanent curves of both graphs.
void CancellaStoriaGrafici(ModelSession& s);
void CancellaCurve(ModelSession& s);

}  // namespace zeph
