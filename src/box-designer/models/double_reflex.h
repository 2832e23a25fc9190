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

#include "common/frequency_grid.h"

namespace zeph {

struct ProjectSession;

// ---- The circuit ---------------------------------------------------------

// What the circuit is formed from: the configured driver (Sd in m2, Bl, Fs,
// Qms, Qts, Re, Vas in m3, Mms in grams), the series resistance of the
// configuration, both chambers (volumes in m3, tunings, leakage, absorption
// and port loss Qs) and the drive voltage.
struct DoubleReflexBox {
    double sd = 0, bl = 0, fs = 0, qms = 0, qts = 0, re = 0, vas = 0, mmsGrams = 0;
    double reSeries = 0;
    double vb1 = 0, vb2 = 0, fb1 = 0, fb2 = 0, ql1 = 0, ql2 = 0, qa1 = 0, qa2 = 0, qp1 = 0, qp2 = 0;
    double vg = 0;
};

// The element values of the circuit. B turns an acoustic impedance Z into
// the electrical impedance B / Z of the same element behind the motor; the
// names ending in e are such electrical images.
struct DoubleReflexCircuit {
    float B = 0, tauS = 0, tau1 = 0, tau2 = 0, Mad = 0, Cas = 0, Rat = 0, Rme = 0, Cme = 0, Lce = 0;
    float Cab1 = 0, Rab1 = 0, Gb1 = 0, Lb1 = 0, Cab2 = 0, Rab2 = 0, Gb2 = 0, Lb2 = 0;
    float Mav1 = 0, Rav1 = 0, Gv1 = 0, Cv1e = 0, Lv1e = 0, Mav2 = 0, Rav2 = 0, Gv2 = 0, Cv2e = 0, Lv2e = 0;
    float Ral1 = 0, Gl1 = 0, Ral2 = 0, Gl2 = 0;
    float Cav1 = 1, Cav2 = 1;  // the ports' compliance terms
    double reSeries = 0;
    // The motional resistance Re (Qms / Qts - 1), formed whether or not it
    // is a finite number.
    double res = 0;
    // The static excursion in mm; it keeps the value it held on entry when
    // it cannot be formed.
    float x0 = 0;
};

// Forms every element; false when one is not a finite number, which keeps
// the value it held.
bool FormDoubleReflexCircuit(const DoubleReflexBox& box, DoubleReflexCircuit& circuit);

// The circuit at each of n frequencies. `levels` holds four columns of n:
// the natural logarithms of |P| (the sum of both ports), |P1|, |P2| and the
// excursion |X| x0; `phases` four columns of n: the arguments in degrees of
// P, P1, P2 and of the input impedance; `impedance` its modulus (ohm). n is
// at most the grid's number of points; the columns are not cleared.
struct DoubleReflexSolution {
    std::array<double, 4 * kGridPoints> levels, phases;
    std::array<double, kGridPoints> impedance;
};
void SolveDoubleReflex(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                       DoubleReflexSolution& out);
// The same solution formed one point at a time with ComplexDiv at every
// quotient; SolveDoubleReflex falls back on it where a divisor leaves the
// range of its passes over the grid.
void SolveDoubleReflexChecked(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                              DoubleReflexSolution& out);

// ---- The box type -----------------------------------------------------------

// The entry. With `leggiCampi` the panel's boxes are checked (Vb1, Fb1, Ql1,
// Vb2, Fb2, Ql2 all above 0 and Fb1 different from Fb2; otherwise message 19
// and nothing changes) and stored; `daAllineamento` keeps the alignment list
// when a stored value changes. `campo` is not used by this box type. The
// results are written back into the boxes only when the solver and the
// curves succeeded.
void CalcolaDoppioReflex(ProjectSession& s, int campo, bool leggiCampi, bool daAllineamento);

// The solver: port lengths (a diameter of 0 or less becomes the smallest
// one, a smaller positive one is used and its box marked), the loss Qs and
// the gross volumes.
void CalcolaParametriDoppioReflex(ProjectSession& s);

// Response, phase, excursion, port and impedance curves, the static
// excursion X0 (slot 16), the motional resistance Res (slot 27) and the
// passband level SplDR (slot 77). A computation that fails shows message 19
// once and sets ErroreCalcolo; the curves keep their old values where no
// new value could be computed.
void CalcolaCurveDoppioReflex(ProjectSession& s);

// Applies the double-reflex alignment of slot 134 (nothing for 0): with the
// table's c1..c5, Fb1 = Fs c1 / Qts, Vb1 = Vas Qts^2 c2,
// Fb2 = Fb1 c3 / Qts^c4 and Vb2 = Vas (Fb2 / Fs)^c5. A driver whose Qts lies
// outside 0.2..0.8 gets message 17 and nothing changes. Both filters are
// switched off, then the box is recomputed from the record.
void CalcolaAllineamentoDoppioReflex(ProjectSession& s);

}  // namespace zeph
