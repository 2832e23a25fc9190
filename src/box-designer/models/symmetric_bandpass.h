#pragma once
// The symmetric band-pass box (box type 2): the driver sits in the wall
// between a sealed chamber (net volume VcSim) and a vented chamber (net
// volume VbSim, one port tuned to FbSim); only the port radiates. The sealed
// chamber and the driver behave as a sealed box (resonance FcSim, total Q
// QtcSim), solved with the sealed box's inverse solutions; the vented
// chamber is sized against that stiffened driver through the compliance
// ratio alpha (AlfaSim) = Vas / (VbSim (1 + k)), k the sealed chamber's
// compliance ratio, in whichever box the user typed; q = sqrt(alpha) QtcSim
// (QSim) names the alignment.
//
// Slots 40..59 (VcSim .. AssorbenteSim1), the alignment in 133, the gross
// volumes in 140 (vented chamber) and 141 (sealed chamber), the port volume
// in 147. Value boxes of the panel: 0 VbSim, 1 its gross volume, 2 FbSim,
// 3 QlSim, 4 DtSim, 5 LtSim, 6 SplSim, 10 VcSim, 11 its gross volume,
// 12 FcSim, 13 QtcSim, 14 alpha, 15 q.
#include <array>
#include <cstddef>

#include "box-designer/acoustics/symmetric_bandpass_solution.h"

namespace zeph {

struct ModelSession;

// ---- The box type -----------------------------------------------------------

// The entry. `campo` is the value box edited last: it chooses which values
// are the inputs of the solve. With `leggiCampi` the panel is read first;
// when it holds neither a vented volume and tuning nor alpha and q, the
// second alignment of the table is applied instead (once: it computes from
// the record). `daAllineamento` keeps the alignment list when a stored value
// changes.
void CalcolaSimmetrico(ModelSession& s, int campo, bool leggiCampi, bool daAllineamento);

// The solver, by the box edited last: 10 the sealed volume, 12 its
// resonance, 13 its total Q, 14 and 15 alpha and q, 0, 2 and 3 the vented
// chamber's volume, tuning and leakage Q; any other box only recomputes the
// port, the losses and the gross volumes. Clears SolveFailed at its start
// and sets it (after message 18) when it refuses the data.
void CalcolaParametriSimmetrico(ModelSession& s, int campo);

// Response, phase, excursion and impedance curves of the solved box, the
// passband level SplSim (slot 56), the static excursion X0 and Res. A
// computation that fails shows message 18 and sets SolveFailed.
void CalcolaCurveSimmetrico(ModelSession& s);

// Applies the symmetric alignment of slot 133 (nothing for 0): q and alpha
// from the table, both filters off, then the solve from alpha and q.
bool CalcolaAllineamentoSimmetrico(ModelSession& s);

// The value box the stored values were solved from, for a file that keeps
// none (a .pgt file): alpha and q when the file names their alignment; of a
// solved chamber, the sealed volume or the vented
// chamber when solving from it gives alpha as stored, else the total Q,
// which keeps it and the vented volume, alpha following them (-1 for a filled
// chamber's volume, which no field gives again without the absorbent the
// file does not keep: its values are shown as saved); of a chamber never
// solved, the first of the sealed volume, its resonance, its total Q,
// alpha and q, and the vented volume that is stored. -1 when none is.
int SymmetricFieldOfStoredValues(ModelSession& s);

}  // namespace zeph
