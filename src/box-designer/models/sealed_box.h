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
#include <cstddef>

#include "box-designer/acoustics/sealed_solutions.h"

namespace zeph {

struct ModelSession;
class BodeGraph;
class clsLoudspeaker;

// The solver: from the edited value (mode 0 net volume, 1 gross volume,
// 2 resonance, 3 total Q), both columns of the record, the gross volumes, the
// -3 dB frequencies and the maximum excursions. A refused input shows its
// message and marks its box; a failing arithmetic step shows message 11 and
// is skipped while the rest goes on. Any failure leaves SolveFailed set.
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

// Level (dB, without the driver's sensitivity), phase (degrees, 180 far below
// fc through 90 at fc to 0 far above) and excursion (dB re 1 mm, for the
// static excursion x0 in mm) of a second-order high-pass with resonance fc
// and total Q qt at frequency f. False when a step fails (a resonance or Q
// of 0, an excursion of 0 or less).
struct SealedPoint {
    float level = 0;
    float phase = 0;
    float excursion = 0;
};
bool SealedHighPass(float f, float fc, float qt, float x0, SealedPoint& out);
// SealedHighPass at each of n frequencies; ok[k] is 1 where point k was
// computed into out[k], 0 (out[k] untouched) where it failed.
void SealedHighPassColumn(const float* f, std::size_t n, float fc, float qt, float x0, SealedPoint* out, char* ok);
// Whether SealedHighPass succeeds at f, without computing the point.
bool SealedHighPassComputable(float f, float fc, float qt, float x0);
// The first of n frequencies where SealedHighPassComputable fails, or n.
std::size_t FirstNotComputable(const float* f, std::size_t n, float fc, float qt, float x0);

// The level of curve `curve` of `graph` at frequency f, interpolated on the
// logarithmic grid between its neighbouring points (the end points outside).
float CurveValueAt(const BodeGraph& graph, int curve, float f);

}  // namespace zeph
