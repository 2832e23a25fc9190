#pragma once
// The vented box: one driver in a closed volume tuned by one port, with three
// loss Qs (leakage Ql, absorption QaReflex, port QpReflex). The box entry
// CalcolaReflex and the alignment CalcolaAllineamentoReflex are declared with
// the other box models in box-designer/models/box_models.h.
#include <array>
#include <cstddef>
#include <span>

#include "box-designer/acoustics/vented_box_solution.h"
#include "box-designer/models/box_curves.h"
#include "box-designer/models/port_volume.h"

namespace zeph {

struct ModelSession;
class clsLoudspeaker;

// ---- The box as a function of numbers --------------------------------------

// The vented box as a function of numbers: what the record and the
// configured driver give it in, what the vented panel and the graphs show
// out. SolveVented writes nothing else: no record, no window, no graph but
// the curve buffers its caller hands it.

struct VentedInput {
    // The volume the box is solved from: 1 the gross volume, any other the
    // net volume.
    int from = 0;
    // The record's net and gross volume (dm3), tuning (Hz), leakage Q (0
    // takes the default), port diameter and length (mm; the length stays as
    // it is where the box has no volume or tuning to give one).
    float vb = 0, grossVolume = 0, fb = 0, ql = 0, dt = 0, lt = 0;
    // The values are the record's own, not typed ones: they pass the check a
    // typed value passes (the volume solved from and the tuning above 0, the
    // leakage Q not below 0), else the box of the first refused is named.
    bool checkStored = false;
    PortGeometry port;  // the ends, the wall, the absorbent and the drivers' volume
    float vg = 0;       // generator voltage, V
    double rdc = 0;     // series resistance of the configured drivers, ohm
    BoxCurveBuffers curves;
};

struct VentedResult {
    // A stored value the box cannot be solved from: its box (0 net volume,
    // 1 gross volume, 2 tuning, 3 leakage Q); nothing was worked out.
    int refusedField = -1;
    // A step failed with the model's error `error`; the values worked out
    // before it are in `written`.
    bool failed = false;
    int error = 0;
    // Which values were worked out: the net volume from the gross one, the
    // gross volume, the port (diameter, length and whether it is below the
    // smallest one), the loss Qs (the leakage Q with the absorption and the
    // port's), the box's total loss Q, the port's outer volume.
    enum : unsigned { NetVolume = 1, GrossVolume = 2, Port = 4, Losses = 8, BoxQ = 16, PortVolume = 32 };
    unsigned written = 0;
    bool Has(unsigned value) const { return (written & value) != 0; }
    float vb = 0, grossVolume = 0, dt = 0, lt = 0, ql = 0, qb = 0, portVolume = 0;
    bool portBelowSmallest = false;
    bool leakageDefaulted = false;  // a leakage Q of 0 took the default
    // The curves were asked for and the values let them be started: x0 and
    // res hold the static excursion (mm) and the motional resistance (ohm);
    // curvesWritten: the buffers hold the curves whole (else up to the point
    // that failed), loadWritten: the rectangular impedance too.
    bool curvesComputed = false;
    float x0 = 0, res = 0;
    bool curvesWritten = false;
    bool loadWritten = false;
};

VentedResult SolveVented(const VentedInput& in, const clsLoudspeaker& driver);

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
