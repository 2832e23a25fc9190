#pragma once
// The sealed (closed) box. Of the four box values the user can type (net
// volume, gross volume, box resonance, total Q) the one edited last drives
// the calculation and the others follow. Every calculation fills two columns
// side by side: the empty box, and the box filled with absorbent, whose
// effective volume is 1.6667 times its net volume and whose total Q carries
// an extra loss 1/Q = 0.25.
//
// The box entry CalcolaChiusa and the alignment CalcolaAllineamentoChiusa are
// declared with the other box models in box-designer/models/box_models.h.
#include "box-designer/models/sealed_solve.h"

namespace zeph {

struct ModelSession;
class BodeGraph;

// The solver: from the edited value (mode 0 net volume, 1 gross volume,
// 2 resonance, 3 total Q), both columns of the record, the gross volumes, the
// -3 dB frequencies and the maximum excursions (SolveSealed without curves,
// its values stored in the record). A refused input shows its message and
// marks its box; a failing arithmetic step shows message 11 and is skipped
// while the rest goes on. Any failure leaves SolveFailed set.
void CalcolaParametriChiusa(ModelSession& s, int mode);

// Response, phase and excursion of the drawn column (the filled one when
// GraficoChiusa is set) into response curves 11, 12 and 13, its impedance
// into impedance curves 4 and 5. Above 2.5 times the empty box's resonance
// the driver's measured response adds its shape. A failure shows message 13
// and sets SolveFailed.
void CalcolaCurveChiusa(ModelSession& s);

// The largest cone excursion of both columns, judged at FXMax raised to Flm,
// with the active filter's gain there when it is switched in. False, with
// the excursions of this run not stored, when a step fails.
bool CalcolaEscursioneMassimaChiusa(ModelSession& s);

// The level of curve `curve` of `graph` at frequency f, interpolated on the
// logarithmic grid between its neighbouring points (the end points outside).
float CurveValueAt(const BodeGraph& graph, int curve, float f);

}  // namespace zeph
