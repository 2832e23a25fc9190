#pragma once
// The vented box: one driver in a closed volume tuned by one port, with three
// loss Qs (leakage Ql, absorption QaReflex, port QpReflex). The box entry
// CalcolaReflex and the alignment CalcolaAllineamentoReflex are declared with
// the other box models in box-designer/models/box_models.h.
#include <array>
#include <cstddef>

#include "common/frequency_grid.h"

namespace zeph {

struct ProjectSession;

// ---- The response over the grid ---------------------------------------------

// What the curves are formed from: the configured driver (Fs, Qts, Qms, Vas,
// Re, Le, Bl, Mms, and `leScale`, 1000 or 100 by the driver's kind, which
// turns Le into the voice coil's loss), the box (Vb, Fb and its loss Qs) and
// the drive voltage.
struct VentedBox {
    double fs = 0, qts = 0, qms = 0, vas = 0, re = 0, le = 0, bl = 0, mms = 0, leScale = 1000;
    double vb = 0, fb = 0, ql = 0, qa = 0, qb = 0, vg = 0;
};

// The coefficients of the box's response, in the frequency itself (every
// time constant is 1/F), with the static excursion x0 (mm) and the motional
// resistance res.
struct VentedBoxCoefficients {
    float w = 0, alpha = 0, A = 0, B = 0, C = 0, T = 0, M = 0, E = 0;
    float a4 = 0, a3 = 0, a2 = 0, a1 = 0, d3 = 0, d2 = 0, d1 = 0, x0 = 0, res = 0;
    double re = 0;
};

// Forms every coefficient with checked steps; false when one of them fails.
bool FormVentedBoxCoefficients(const VentedBox& box, VentedBoxCoefficients& out);

// The box at each of n frequencies (n at most kGridPoints), before the
// driver's measured shape is added: `levelLogs` holds two columns of n, the
// natural logarithms of the level's and the excursion's arguments;
// `moduliD`, `moduliN` and `moduliP` the moduli of the response's
// denominator and numerator and of the impedance's denominator; `phases` the
// response's phase in degrees; `impedance` and `impedancePhases` the input
// impedance's modulus (ohm, with the series resistance `rdc`) and angle in
// degrees. `plain` tells that no checked step of the levels would have
// failed at any point. The columns are not cleared: past n they hold
// nothing meaningful.
struct VentedBoxSolution {
    std::array<double, 2 * kGridPoints> levelLogs;
    std::array<double, kGridPoints> moduliD, moduliN, moduliP, phases, impedance, impedancePhases;
    bool plain = false;
};
void SolveVentedBox(const VentedBoxCoefficients& coefficients, double rdc, const float* frequencies, std::size_t n,
                    VentedBoxSolution& out);

// ---- The box type -----------------------------------------------------------

// The solver: net and gross volume (the gross volume drives it when `campo`
// is 1), port diameter and length, and the loss Qs. A diameter below the
// smallest one marks box 4 and is used. A fault (no net volume gives the
// gross volume, a division by zero, a value beyond range) shows message 16
// and sets ErroreCalcolo.
void CalcolaParametriReflex(ProjectSession& s, int campo);

// Response level, phase and excursion into response curves 11, 12 and 13,
// impedance into impedance curves 4 and 5, X0 and Res into slots 16 and 27.
// Above four times the tuning frequency the driver's measured curves add
// their shape. ErroreCalcolo is cleared on success; a fault shows message 16
// and sets it, with the points before it left written.
void CalcolaCurveReflex(ProjectSession& s);

}  // namespace zeph
