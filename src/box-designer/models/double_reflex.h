#pragma once
// The double-reflex band-pass box (box type 3): the driver sits between two
// closed chambers, box 1 and box 2, each vented to the outside by its own
// port; only the two ports radiate. The curves come from a lumped
// electro-acoustic circuit evaluated with complex numbers at every grid
// point.
//
// Slots: Vb1 60, Fb1 61, Ql1 62, Dt1 63, Vb2 64, Fb2 65, Ql2 66, Dt2 67,
// Lt1 68, Qa1 69, Qp1 70, Qb1 71, Lt2 72, Qa2 73, Qp2 74, Qb2 75, SplDR 77,
// absorbent of box 1 and box 2 in 78 and 79, the alignment in 134, the gross
// volumes in 140 and 141 and the port volumes (always 0) in 147 and 148.
// Value boxes of the panel: 0 Vb1, 1 gross Vb1, 2 Fb1, 3 Ql1, 4 Dt1, 5 Lt1,
// 6 the driver's level, 10 Vb2, 11 gross Vb2, 12 Fb2, 13 Ql2, 14 Dt2, 15 Lt2.
#include <array>
#include <cstddef>

#include "box-designer/acoustics/double_reflex_circuit.h"

namespace zeph {

struct ModelSession;

// ---- The box type -----------------------------------------------------------

// The entry. With `leggiCampi` the panel's boxes are checked (Vb1, Fb1, Ql1,
// Vb2, Fb2, Ql2 all above 0 and Fb1 different from Fb2; otherwise message 19
// and nothing changes) and stored; `daAllineamento` keeps the alignment list
// when a stored value changes. `campo` is not used by this box type. The
// results are written back into the boxes only when the solver and the
// curves succeeded.
void CalcolaDoppioReflex(ModelSession& s, int campo, bool leggiCampi, bool daAllineamento);

// The solver: port lengths (a diameter of 0 or less becomes the smallest
// one, a smaller positive one is used and its box marked), the loss Qs and
// the gross volumes.
void CalcolaParametriDoppioReflex(ModelSession& s);

// Response, phase, excursion, port and impedance curves, the static
// excursion X0 (slot 16), the motional resistance Res (slot 27) and the
// passband level SplDR (slot 77). A computation that fails shows message 19
// once and sets SolveFailed; the curves keep their old values where no
// new value could be computed.
void CalcolaCurveDoppioReflex(ModelSession& s);

// The captions of the first port's level and phase curves: "Port1" and
// "Port1 - phase" in the language in use (the graph window's own captions
// say "Port" for the other box types' single port). Set with the curves, and
// again after a language switch.
void DoubleReflexPortCaptions(ModelSession& s);

// Applies the double-reflex alignment of slot 134 (nothing for 0): with the
// table's c1..c5, Fb1 = Fs c1 / Qts, Vb1 = Vas Qts^2 c2,
// Fb2 = Fb1 c3 / Qts^c4 and Vb2 = Vas (Fb2 / Fs)^c5. A driver whose Qts lies
// outside 0.2..0.8 gets message 17 and nothing changes. Both filters are
// switched off, then the box is recomputed from the record.
bool CalcolaAllineamentoDoppioReflex(ModelSession& s);

}  // namespace zeph
