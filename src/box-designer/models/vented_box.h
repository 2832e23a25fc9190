#pragma once
// The vented box: one driver in a closed volume tuned by one port, with three
// loss Qs (leakage Ql, absorption QaReflex, port QpReflex). The box entry
// CalcolaReflex and the alignment CalcolaAllineamentoReflex are declared with
// the other box models in box-designer/models/box_models.h.
#include <array>
#include <cstddef>

#include "box-designer/acoustics/vented_box_solution.h"

namespace zeph {

struct ModelSession;

// ---- The box type -----------------------------------------------------------

// The solver: net and gross volume (the gross volume drives it when `campo`
// is 1), port diameter and length, and the loss Qs. A diameter below the
// smallest one marks box 4 and is used. A fault (no net volume gives the
// gross volume, a division by zero, a value beyond range) shows message 16
// and sets SolveFailed.
void CalcolaParametriReflex(ModelSession& s, int campo);

// Response level, phase and excursion into response curves 11, 12 and 13,
// impedance into impedance curves 4 and 5, X0 and Res into slots 16 and 27.
// Above four times the tuning frequency the driver's measured curves add
// their shape. SolveFailed is cleared on success; a fault shows message 16
// and sets it, with the points before it left written.
void CalcolaCurveReflex(ModelSession& s);

// The leakage Q the vented alignments work with (2.4 .. 20): one out of
// that range is brought into it, and it is the project's own from then on,
// also when the alignment chosen is refused. A box with its volume and
// tuning is solved again with it (`solve`); otherwise the leakage Q box
// shows it alone. False when it was in range: nothing changes.
bool BringLeakageQIntoAlignmentRange(ModelSession& s, bool solve);

}  // namespace zeph
