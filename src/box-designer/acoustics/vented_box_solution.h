#pragma once
// The vented box's response over the frequency grid: its coefficients from
// the driver, the box and the drive, and the solution of every grid point.
#include <array>
#include <cstddef>

#include "common/frequency_grid.h"

namespace zeph {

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
// degrees, and `impedanceRe` and `impedanceIm`, where they point at the
// caller's columns of n (else the solve keeps them to itself), the same
// impedance as its resistance and reactance. `plain` tells that no checked
// step of the levels would have failed at any point. The columns are not
// cleared: past n they hold nothing meaningful.
struct VentedBoxSolution {
    std::array<double, 2 * kGridPoints> levelLogs;
    std::array<double, kGridPoints> moduliD, moduliN, moduliP, phases, impedance, impedancePhases;
    double* impedanceRe = nullptr;
    double* impedanceIm = nullptr;
    bool plain = false;
};
void SolveVentedBox(const VentedBoxCoefficients& coefficients, double rdc, const float* frequencies, std::size_t n,
                    VentedBoxSolution& out);

}  // namespace zeph
