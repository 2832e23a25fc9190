#pragma once
// The symmetric band-pass box's response over the frequency grid: its
// coefficients from the driver, the box and the drive, and the solution of
// every grid point.
#include <array>
#include <cstddef>

#include "common/frequency_grid.h"

namespace zeph {

// ---- The response over the grid ---------------------------------------------

// What the curves are formed from: the solved box (FcSim, FbSim, QtcSim,
// QbSim, QlSim, QaSim, QmcSim, alpha), the configured driver (Re, Le and
// `leScale`, 1000 or 100 by the driver's kind, which turns Le into the voice
// coil's loss; Bl, Mms, Qms, Qts) and the drive voltage.
struct SymmetricBandPass {
    double fc = 0, fb = 0, qtc = 0, qb = 0, ql = 0, qa = 0, qmc = 0, alpha = 0;
    double re = 0, le = 0, leScale = 1000, bl = 0, mms = 0, qms = 0, qts = 0, vg = 0;
};

// The coefficients of the box's response, in the frequency itself, with the
// static excursion x0 (mm) and the motional resistance res.
struct SymmetricBandPassCoefficients {
    float u = 0, v = 0, pb = 0, pc = 0, pm = 0, L = 0, gl = 0, ga = 0;
    float a4 = 0, a3 = 0, a2 = 0, a1 = 0, b3 = 0, b2 = 0, b1 = 0, c2 = 0, kLe = 0, x0 = 0, res = 0;
    double re = 0;
};

// Forms every coefficient; false when a divisor is 0 or not a finite
// number, or when x0 or res is not a finite number.
bool FormSymmetricBandPassCoefficients(const SymmetricBandPass& box, SymmetricBandPassCoefficients& out);

// The box at each of n frequencies (n at most kGridPoints), before the
// driver's level and measured shape are added: the level and the excursion
// in dB, the phase in degrees, and the input impedance's modulus (ohm) and
// angle in degrees, with `impedanceRe` and `impedanceIm` the resistance and
// reactance of that modulus at that angle. A value that cannot be formed is
// not a finite number. The columns are not cleared: past n they hold nothing
// meaningful.
struct SymmetricBandPassSolution {
    std::array<double, kGridPoints> levels, phases, excursions, impedance, impedancePhases;
    std::array<double, kGridPoints> impedanceRe, impedanceIm;
};
void SolveSymmetricBandPass(const SymmetricBandPassCoefficients& coefficients, const float* frequencies,
                            std::size_t n, SymmetricBandPassSolution& out);

}  // namespace zeph
