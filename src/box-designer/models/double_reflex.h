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
#include <span>

#include "box-designer/acoustics/double_reflex_circuit.h"
#include "box-designer/models/port_volume.h"

namespace zeph {

struct ModelSession;
class clsLoudspeaker;

// ---- The box as numbers -------------------------------------------------------

// The double-reflex box as a function of numbers: what the record and the
// configured driver give it, what its panel and the graphs show. The solve
// writes nothing but the curve buffers its caller hands it: no record, no
// window, no graph.

// One chamber: net volume (dm3), tuning (Hz), leakage Q and port diameter
// (mm).
struct DoubleReflexChamber {
    float vb = 0, fb = 0, ql = 0, dt = 0;
};

// The curves at every grid point (kGridPoints each): level (dB) and phase
// (degrees) of both ports together, of port 1 and of port 2, the cone's
// excursion (dB re 1 mm), the impedance's modulus (ohm) and phase
// (degrees), and the impedance as resistance and reactance (ohm), the load
// the passive filter takes. A point whose value is not a number keeps what
// its buffer held. Empty spans: no curves are asked for.
struct DoubleReflexCurveBuffers {
    std::span<float> spl, phase, port1Spl, port1Phase, port2Spl, port2Phase, excursion;
    std::span<float> impedance, impedancePhase;
    std::span<double> loadRe, loadIm;
};

struct DoubleReflexInput {
    // Box 1 (the driver's rear) and box 2. With `typed` they are values the
    // user typed: the volumes, tunings and leakage Qs must be above 0 and
    // the tunings differ, else the solve refuses them before anything is
    // worked out. Stored values are solved as they are; a leakage Q of 0
    // becomes the default one.
    std::array<DoubleReflexChamber, 2> chambers;
    bool typed = false;
    // Of two chambers tuned alike, the tuning refused: 0 Fb1, else Fb2.
    int tuningEdited = 1;
    // The ports (the box type's smallest diameter, the corrected ends, the
    // wall thickness of the tubes) and the drivers' own volume, which box 2
    // holds (box 1 too the outer driver of a compound pair, `compound`).
    // Its absorbent is each chamber's own, `filled`.
    PortGeometry ports;
    std::array<bool, 2> filled{};
    bool compound = false;
    double reSeries = 0;  // the configuration's series resistance, ohm
    double vg = 0;        // generator voltage, V
    DoubleReflexCurveBuffers curves;
};

// The value boxes of the panel.
namespace double_reflex_field {
inline constexpr int Vb1 = 0, VolumeLordo1 = 1, Fb1 = 2, Ql1 = 3, Dt1 = 4, Lt1 = 5, Spl = 6;
inline constexpr int Vb2 = 10, VolumeLordo2 = 11, Fb2 = 12, Ql2 = 13, Dt2 = 14, Lt2 = 15;
}  // namespace double_reflex_field

// The first typed value of the chambers the box refuses: a volume, tuning
// or leakage Q not above 0, or two tunings alike (the one edited).
struct DoubleReflexRefusal {
    int field = -1;  // none
    const char* name = "";
    bool sameTuning = false;
};
DoubleReflexRefusal RefusedTypedValue(const std::array<DoubleReflexChamber, 2>& chambers, int tuningEdited);

struct DoubleReflexResult {
    // A typed value refused (its field -1: none); nothing else is worked
    // out.
    DoubleReflexRefusal refused;
    // The chambers as solved: a diameter of 0 or less is the smallest one,
    // a leakage Q of 0 the default one. belowSmallest: a positive diameter
    // below the smallest one, kept (its box is marked).
    std::array<DoubleReflexChamber, 2> chambers;
    std::array<bool, 2> belowSmallest{};
    std::array<float, 2> portLength{}, grossVolume{};
    std::array<double, 2> boxQ{};  // port, leakage and absorption losses together
    // Curves asked for: the circuit's elements formed (circuitFormed) and
    // every curve point, the passband level and the load written
    // (curvesWritten). failed: some value could not be formed (the model's
    // error 19).
    bool circuitFormed = false, curvesWritten = false, failed = false;
    // x0: the static excursion (mm), res: the motional resistance (ohm),
    // splDR: the passband level (dB), each where it could be formed.
    bool hasX0 = false, hasRes = false, hasSplDR = false;
    float x0 = 0, res = 0, splDR = 0;
};

DoubleReflexResult SolveDoubleReflex(const DoubleReflexInput& in, const clsLoudspeaker& driver);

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
