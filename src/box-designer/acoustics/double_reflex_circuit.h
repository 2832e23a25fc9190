#pragma once
// The double-reflex band-pass box's lumped electro-acoustic circuit: its
// element values from the driver, both chambers and the drive, and its
// solution at every grid point.
#include <array>
#include <cstddef>

#include "common/frequency_grid.h"

namespace zeph {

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
// P, P1, P2 and of the input impedance; `impedance` its modulus (ohm),
// `impedanceRe` and `impedanceIm` its resistance and reactance. n is at most
// the grid's number of points; the columns are not cleared.
struct DoubleReflexSolution {
    std::array<double, 4 * kGridPoints> levels, phases;
    std::array<double, kGridPoints> impedance, impedanceRe, impedanceIm;
};
void SolveDoubleReflex(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                       DoubleReflexSolution& out);
// The same with the resistance and reactance written into `impedanceRe` and
// `impedanceIm` (n each) in place of out's own.
void SolveDoubleReflex(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                       DoubleReflexSolution& out, double* impedanceRe, double* impedanceIm);
// The same solution formed one point at a time with ComplexDiv at every
// quotient; SolveDoubleReflex falls back on it where a divisor leaves the
// range of its passes over the grid.
void SolveDoubleReflexChecked(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                              DoubleReflexSolution& out);
void SolveDoubleReflexChecked(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                              DoubleReflexSolution& out, double* impedanceRe, double* impedanceIm);

}  // namespace zeph
