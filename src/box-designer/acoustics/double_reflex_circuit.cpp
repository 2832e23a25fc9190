// The double-reflex box's circuit: its element values from the driver and
// the box, and the circuit solved over the frequency grid. Plain functions
// of their inputs; CalcolaCurveDoppioReflex writes what they give.
#include "box-designer/acoustics/double_reflex_circuit.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/frequency_grid.h"
#include "common/model_constants.h"
#include "data/batch_math.h"
#include "data/complex.h"

namespace zeph {

namespace {

constexpr float kSoundSpeedSquared =
    constants::kSpeedOfSoundDoubleReflex * constants::kSpeedOfSoundDoubleReflex;  // 119025
using constants::kTwoPi;

// The pressures' levels are taken as half the logarithm of the squared
// modulus (ComplexNorm), which spares a square root a point: it is a number
// exactly where the logarithm of the modulus is, ComplexAbs forming the same
// sum of squares. The logarithms halved, in place.
ZEPH_COLUMN_KERNEL void Halve(double* __restrict values, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k) values[k] *= 0.5;
}

// The pressures at n angular frequencies (see SolveDoubleReflex).
ZEPH_COLUMN_KERNEL void SolvePressures(const DoubleReflexCircuit& c, const double* __restrict omegas, std::size_t n,
                    double* __restrict pRe, double* __restrict pIm, double* __restrict p1Re, double* __restrict p1Im,
                    double* __restrict p2Re, double* __restrict p2Im, double* __restrict level,
                    double* __restrict level1, double* __restrict level2, double* __restrict excursion) {
    const Complex one{1, 0};
    // The reactances 1 / (w C) are formed as (1 / w) (1 / C): one division a
    // point instead of one a capacitance.
    const double invCas = 1.0 / c.Cas, invCab1 = 1.0 / c.Cab1, invCab2 = 1.0 / c.Cab2;
    const double invCav1 = 1.0 / c.Cav1, invCav2 = 1.0 / c.Cav2;
    const double x0 = c.x0;
    for (std::size_t k = 0; k < n; ++k) {
        const double wd = omegas[k];
        const double invW = 1.0 / wd;

        const Complex Zd{c.Rat, wd * c.Mad - invW * invCas};
        const Complex Zb1{c.Rab1, -invW * invCab1};
        const Complex Zb2{c.Rab2, -invW * invCab2};
        const Complex Zv1{c.Rav1, wd * c.Mav1 - invW * invCav1};
        const Complex Zv2{c.Rav2, wd * c.Mav2 - invW * invCav2};
        const Complex Zp1 = ComplexParallel(Zv1, Complex{c.Ral1, 0});
        const Complex Zp2 = ComplexParallel(Zv2, Complex{c.Ral2, 0});
        const Complex S1 = ComplexAdd(Zp1, Zb1);
        const Complex Z1 = ComplexDiv(ComplexMul(Zp1, Zb1), S1);
        const Complex S2 = ComplexAdd(Zp2, Zb2);
        const Complex Z2 = ComplexDiv(ComplexMul(Zp2, Zb2), S2);
        const Complex Zt = ComplexAdd(Zd, ComplexAdd(Z1, Z2));
        const Complex U = ComplexDiv(one, Zt);
        const Complex U1 = ComplexMul(U, ComplexDiv(Zb1, S1));
        const Complex U2 = ComplexMul(U, ComplexDiv(Zb2, S2));
        const Complex Uo = ComplexSub(U2, U1);
        const Complex K{0, wd * c.Mad};
        const Complex P = ComplexMul(K, Uo);
        const Complex P1 = ComplexMul(K, U1);
        const Complex P2 = ComplexMul(K, U2);
        pRe[k] = P.re;
        pIm[k] = P.im;
        p1Re[k] = P1.re;
        p1Im[k] = P1.im;
        p2Re[k] = P2.re;
        p2Im[k] = P2.im;
        // Excursion relative to the static one, U / (j w Cas). The
        // compliance is far too small for the divisor guard of ComplexDiv,
        // so the quotient is formed exactly.
        const Complex X = ComplexMul(U, Complex{0, -invW * invCas});
        level[k] = ComplexNorm(P);
        level1[k] = ComplexNorm(P1);
        level2[k] = ComplexNorm(P2);
        excursion[k] = ComplexAbs(X) * x0;
    }
}

// The input impedance at n angular frequencies.
ZEPH_COLUMN_KERNEL void SolveInput(const DoubleReflexCircuit& c, const double* __restrict omegas, std::size_t n,
                double* __restrict inputRe, double* __restrict inputIm) {
    const double invCme = 1.0 / c.Cme, invCv1e = 1.0 / c.Cv1e, invCv2e = 1.0 / c.Cv2e;
    for (std::size_t k = 0; k < n; ++k) {
        const double wd = omegas[k];
        const double invW = 1.0 / wd;
        const Complex Zm = ComplexParallel(Complex{c.Rme, 0},
                                           ComplexParallel(Complex{0, wd * c.Lce}, Complex{0, -invW * invCme}));
        const Complex Ze1 =
            ComplexAdd(ComplexAdd(Complex{c.Gl1, 0}, ComplexParallel(Complex{c.Gb1, 0}, Complex{0, wd * c.Lb1})),
                       ComplexParallel(Complex{0, -invW * invCv1e},
                                       ComplexParallel(Complex{c.Gv1, 0}, Complex{0, wd * c.Lv1e})));
        const Complex Ze2 =
            ComplexAdd(ComplexAdd(Complex{c.Gl2, 0}, ComplexParallel(Complex{c.Gb2, 0}, Complex{0, wd * c.Lb2})),
                       ComplexParallel(Complex{0, -invW * invCv2e},
                                       ComplexParallel(Complex{c.Gv2, 0}, Complex{0, wd * c.Lv2e})));
        const Complex Zin = ComplexAdd(Complex{c.reSeries, 0}, ComplexParallel(ComplexParallel(Ze1, Ze2), Zm));
        inputRe[k] = Zin.re;
        inputIm[k] = Zin.im;
    }
}

// The angular frequencies in single precision, as the circuit takes them,
// and their reciprocals, which both halves of the circuit use.
ZEPH_COLUMN_KERNEL void AngularFrequencies(const float* __restrict frequencies, std::size_t n,
                                           double* __restrict omegas, double* __restrict invOmegas) {
    for (std::size_t k = 0; k < n; ++k) {
        const double w = static_cast<float>(kTwoPi * frequencies[k]);
        omegas[k] = w;
        invOmegas[k] = 1.0 / w;
    }
}

// The reciprocals of divisors that ComplexDiv forms, each its own
// division. `unsafe` becomes nonzero where one lies above kLargestDivisor
// (or is not a number): below it every value of the fast solve stays far
// inside the range of a double, so that the products it leaves out are
// exact zeros.
constexpr double kLargestDivisor = 1e50;
template <std::size_t N>
inline std::array<double, N> Reciprocals(const std::array<double, N>& d, long& unsafe) {
    std::array<double, N> inverse{};
    for (std::size_t i = 0; i < N; ++i) {
        unsafe |= static_cast<long>(!(d[i] <= kLargestDivisor));
        inverse[i] = 1.0 / d[i];
    }
    return inverse;
}

// The fast solve runs SolvePressures and SolveInput in stages, each a pass
// over the grid that waits on no more than one or two divisions in a row, so
// that the processor overlaps the points; the products with the circuit's
// zero parts are left out. Every other operation is the one those kernels
// perform, so the values are the same. Each stage returns nonzero where a
// divisor left the range in which the products left out are exact zeros;
// the columns are then to be formed again on the checked path.

// Each port in parallel with its leak.
ZEPH_COLUMN_KERNEL long PortsAndLeaks(const DoubleReflexCircuit& circuit, const double* __restrict omegas,
                                      const double* __restrict invOmegas, std::size_t n, double* __restrict zp1Re,
                                      double* __restrict zp1Im, double* __restrict zp2Re, double* __restrict zp2Im) {
    const double rav1 = circuit.Rav1, rav2 = circuit.Rav2, mav1 = circuit.Mav1, mav2 = circuit.Mav2;
    const double ral1 = circuit.Ral1, ral2 = circuit.Ral2;
    const double invCav1 = 1.0 / circuit.Cav1, invCav2 = 1.0 / circuit.Cav2;
    // The product's real part and the sum's real part do not change with
    // frequency.
    const double productRe1 = rav1 * ral1, sumRe1 = rav1 + ral1, sumRe1Squared = sumRe1 * sumRe1;
    const double productRe2 = rav2 * ral2, sumRe2 = rav2 + ral2, sumRe2Squared = sumRe2 * sumRe2;
    long unsafe = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double wd = omegas[k];
        const double invW = invOmegas[k];
        const double xv1 = wd * mav1 - invW * invCav1;
        const double xv2 = wd * mav2 - invW * invCav2;
        const auto [iP1, iP2] =
            Reciprocals<2>({sumRe1Squared + xv1 * xv1 + 1e-6, sumRe2Squared + xv2 * xv2 + 1e-6}, unsafe);
        const double productIm1 = ral1 * xv1, productIm2 = ral2 * xv2;
        zp1Re[k] = (productRe1 * sumRe1 + productIm1 * xv1) * iP1;
        zp1Im[k] = (sumRe1 * productIm1 - productRe1 * xv1) * iP1;
        zp2Re[k] = (productRe2 * sumRe2 + productIm2 * xv2) * iP2;
        zp2Im[k] = (sumRe2 * productIm2 - productRe2 * xv2) * iP2;
    }
    return unsafe;
}

// Each chamber with its port: the shares Zb / (Zp + Zb) of the flow and the
// total impedance Zt the driver works into.
ZEPH_COLUMN_KERNEL long Chambers(const DoubleReflexCircuit& circuit, const double* __restrict omegas,
                                 const double* __restrict invOmegas, std::size_t n, const double* __restrict zp1Re,
                                 const double* __restrict zp1Im, const double* __restrict zp2Re,
                                 const double* __restrict zp2Im, double* __restrict share1Re,
                                 double* __restrict share1Im, double* __restrict share2Re,
                                 double* __restrict share2Im, double* __restrict ztRe, double* __restrict ztIm) {
    const double rat = circuit.Rat, mad = circuit.Mad, rab1 = circuit.Rab1, rab2 = circuit.Rab2;
    const double invCas = 1.0 / circuit.Cas, invCab1 = 1.0 / circuit.Cab1, invCab2 = 1.0 / circuit.Cab2;
    long unsafe = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double wd = omegas[k];
        const double invW = invOmegas[k];
        const Complex Zp1{zp1Re[k], zp1Im[k]}, Zp2{zp2Re[k], zp2Im[k]};
        const Complex Zb1{rab1, -invW * invCab1};
        const Complex Zb2{rab2, -invW * invCab2};
        const Complex S1 = ComplexAdd(Zp1, Zb1);
        const Complex S2 = ComplexAdd(Zp2, Zb2);
        const auto [iS1, iS2] = Reciprocals<2>({ComplexDivisor(S1), ComplexDivisor(S2)}, unsafe);
        const Complex Z1 = ComplexDivByReciprocal(ComplexMul(Zp1, Zb1), S1, iS1);
        const Complex Z2 = ComplexDivByReciprocal(ComplexMul(Zp2, Zb2), S2, iS2);
        const Complex Q1 = ComplexDivByReciprocal(Zb1, S1, iS1);
        const Complex Q2 = ComplexDivByReciprocal(Zb2, S2, iS2);
        share1Re[k] = Q1.re;
        share1Im[k] = Q1.im;
        share2Re[k] = Q2.re;
        share2Im[k] = Q2.im;
        ztRe[k] = rat + (Z1.re + Z2.re);
        ztIm[k] = (wd * mad - invW * invCas) + (Z1.im + Z2.im);
    }
    return unsafe;
}

// The flows U = 1 / Zt, U1 and U2, the pressures j w Mad times U2 - U1, U1
// and U2, their squared moduli and the excursion; the pressures' imaginary parts
// go to the quotient columns, to be divided by their real parts next.
ZEPH_COLUMN_KERNEL void Flows(const DoubleReflexCircuit& circuit, const double* __restrict omegas,
                              const double* __restrict invOmegas, std::size_t n, const double* __restrict share1Re,
                              const double* __restrict share1Im, const double* __restrict share2Re,
                              const double* __restrict share2Im, const double* __restrict ztRe,
                              const double* __restrict ztIm, double* __restrict pRe, double* __restrict p1Re,
                              double* __restrict p2Re, double* __restrict pIm, double* __restrict p1Im,
                              double* __restrict p2Im, double* __restrict level, double* __restrict level1,
                              double* __restrict level2, double* __restrict excursion) {
    const double mad = circuit.Mad, invCas = 1.0 / circuit.Cas, x0 = circuit.x0;
    for (std::size_t k = 0; k < n; ++k) {
        const double wd = omegas[k];
        const double invW = invOmegas[k];
        const Complex Zt{ztRe[k], ztIm[k]};
        const double iT = 1.0 / ComplexDivisor(Zt);
        const Complex U{Zt.re * iT, -Zt.im * iT};
        const Complex U1 = ComplexMul(U, Complex{share1Re[k], share1Im[k]});
        const Complex U2 = ComplexMul(U, Complex{share2Re[k], share2Im[k]});
        const Complex Uo = ComplexSub(U2, U1);
        // Times j w Mad.
        const double wm = wd * mad;
        const Complex P{-(Uo.im * wm), Uo.re * wm};
        const Complex P1{-(U1.im * wm), U1.re * wm};
        const Complex P2{-(U2.im * wm), U2.re * wm};
        // U / (j w Cas).
        const double xs = -invW * invCas;
        const Complex X{-(xs * U.im), U.re * xs};
        pRe[k] = P.re;
        p1Re[k] = P1.re;
        p2Re[k] = P2.re;
        pIm[k] = P.im;
        p1Im[k] = P1.im;
        p2Im[k] = P2.im;
        level[k] = ComplexNorm(P);
        level1[k] = ComplexNorm(P1);
        level2[k] = ComplexNorm(P2);
        excursion[k] = ComplexAbs(X) * x0;
    }
}

// The quotients im / re of three columns, in place of the imaginary parts.
ZEPH_COLUMN_KERNEL void ThreeQuotients(const double* __restrict re, const double* __restrict re1,
                                       const double* __restrict re2, std::size_t n, double* __restrict quotient,
                                       double* __restrict quotient1, double* __restrict quotient2) {
    for (std::size_t k = 0; k < n; ++k) {
        quotient[k] = ArgumentQuotient(re[k], quotient[k]);
        quotient1[k] = ArgumentQuotient(re1[k], quotient1[k]);
        quotient2[k] = ArgumentQuotient(re2[k], quotient2[k]);
    }
}

// The motional inductance and capacitance in parallel (an imaginary value),
// and each resistance of a box's image in parallel with its inductance.
ZEPH_COLUMN_KERNEL long MotorAndBoxImages(const DoubleReflexCircuit& circuit, const double* __restrict omegas,
                                          const double* __restrict invOmegas, std::size_t n,
                                          double* __restrict lcIm, double* __restrict b1Re, double* __restrict b1Im,
                                          double* __restrict b2Re, double* __restrict b2Im, double* __restrict v1Re,
                                          double* __restrict v1Im, double* __restrict v2Re,
                                          double* __restrict v2Im) {
    const double lce = circuit.Lce, invCme = 1.0 / circuit.Cme;
    const double gb1 = circuit.Gb1, gb2 = circuit.Gb2, lb1 = circuit.Lb1, lb2 = circuit.Lb2;
    const double gv1 = circuit.Gv1, gv2 = circuit.Gv2, lv1 = circuit.Lv1e, lv2 = circuit.Lv2e;
    const double gb1Squared = gb1 * gb1, gb2Squared = gb2 * gb2, gv1Squared = gv1 * gv1, gv2Squared = gv2 * gv2;
    long unsafe = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double wd = omegas[k];
        const double invW = invOmegas[k];
        const double xl = wd * lce, xc = -invW * invCme, sumLC = xl + xc;
        const double xb1 = wd * lb1, xb2 = wd * lb2, xv1 = wd * lv1, xv2 = wd * lv2;
        const auto [iLC, iB1, iV1, iB2, iV2] =
            Reciprocals<5>({sumLC * sumLC + 1e-6, gb1Squared + xb1 * xb1 + 1e-6, gv1Squared + xv1 * xv1 + 1e-6,
                            gb2Squared + xb2 * xb2 + 1e-6, gv2Squared + xv2 * xv2 + 1e-6},
                           unsafe);
        lcIm[k] = ((xc * xl) * sumLC) * iLC;
        const double gxb1 = gb1 * xb1, gxb2 = gb2 * xb2, gxv1 = gv1 * xv1, gxv2 = gv2 * xv2;
        b1Re[k] = (gxb1 * xb1) * iB1;
        b1Im[k] = (gb1 * gxb1) * iB1;
        b2Re[k] = (gxb2 * xb2) * iB2;
        b2Im[k] = (gb2 * gxb2) * iB2;
        v1Re[k] = (gxv1 * xv1) * iV1;
        v1Im[k] = (gv1 * gxv1) * iV1;
        v2Re[k] = (gxv2 * xv2) * iV2;
        v2Im[k] = (gv2 * gxv2) * iV2;
    }
    return unsafe;
}

// Res with the motional reactances (Zm), and each box's electrical branch
// (Ze1, Ze2): its leak, its image and its port's capacitance with the
// rest of the port's image.
ZEPH_COLUMN_KERNEL long MotionalAndBoxBranches(
    const DoubleReflexCircuit& circuit, const double* __restrict invOmegas, std::size_t n,
    const double* __restrict lcIm, const double* __restrict b1Re, const double* __restrict b1Im,
    const double* __restrict b2Re, const double* __restrict b2Im, const double* __restrict v1Re,
    const double* __restrict v1Im, const double* __restrict v2Re, const double* __restrict v2Im,
    double* __restrict zmRe, double* __restrict zmIm, double* __restrict ze1Re, double* __restrict ze1Im,
    double* __restrict ze2Re, double* __restrict ze2Im) {
    const double rme = circuit.Rme, gl1 = circuit.Gl1, gl2 = circuit.Gl2;
    const double invCv1e = 1.0 / circuit.Cv1e, invCv2e = 1.0 / circuit.Cv2e;
    const double rmeSquared = rme * rme;
    long unsafe = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double invW = invOmegas[k];
        const double lc = lcIm[k];
        const Complex V1{v1Re[k], v1Im[k]}, V2{v2Re[k], v2Im[k]};
        const double xcv1 = -invW * invCv1e, xcv2 = -invW * invCv2e;
        const Complex C1sum{V1.re, xcv1 + V1.im}, C2sum{V2.re, xcv2 + V2.im};
        const auto [iM, iC1, iC2] =
            Reciprocals<3>({rmeSquared + lc * lc + 1e-6, ComplexDivisor(C1sum), ComplexDivisor(C2sum)}, unsafe);
        const double rmeLc = rme * lc;
        zmRe[k] = (rmeLc * lc) * iM;
        zmIm[k] = (rme * rmeLc) * iM;
        const Complex C1 = ComplexDivByReciprocal(Complex{-(V1.im * xcv1), V1.re * xcv1}, C1sum, iC1);
        const Complex C2 = ComplexDivByReciprocal(Complex{-(V2.im * xcv2), V2.re * xcv2}, C2sum, iC2);
        ze1Re[k] = (gl1 + b1Re[k]) + C1.re;
        ze1Im[k] = b1Im[k] + C1.im;
        ze2Re[k] = (gl2 + b2Re[k]) + C2.re;
        ze2Im[k] = b2Im[k] + C2.im;
    }
    return unsafe;
}

// Both boxes' branches in parallel, in place of box 1's.
ZEPH_COLUMN_KERNEL void BothBoxes(std::size_t n, double* __restrict ze1Re, double* __restrict ze1Im,
                                  const double* __restrict ze2Re, const double* __restrict ze2Im) {
    for (std::size_t k = 0; k < n; ++k) {
        const Complex Ze1{ze1Re[k], ze1Im[k]}, Ze2{ze2Re[k], ze2Im[k]};
        const Complex E = ComplexAdd(Ze1, Ze2);
        const Complex Ze = ComplexDivByReciprocal(ComplexMul(Ze1, Ze2), E, 1.0 / ComplexDivisor(E));
        ze1Re[k] = Ze.re;
        ze1Im[k] = Ze.im;
    }
}

// The input impedance: the series resistance and the boxes' branches in
// parallel with the motional one; its real part, the quotient im / re of its
// phase (see ArgumentQuotient) and its modulus.
ZEPH_COLUMN_KERNEL void InputImpedance(const DoubleReflexCircuit& circuit, std::size_t n,
                                       const double* __restrict zeRe, const double* __restrict zeIm,
                                       const double* __restrict zmRe, const double* __restrict zmIm,
                                       double* __restrict inputRe, double* __restrict quotient,
                                       double* __restrict modulus, double* __restrict resistance,
                                       double* __restrict reactance) {
    const double reSeries = circuit.reSeries;
    for (std::size_t k = 0; k < n; ++k) {
        const Complex Ze{zeRe[k], zeIm[k]}, Zm{zmRe[k], zmIm[k]};
        const Complex Zmain = ComplexAdd(Ze, Zm);
        const Complex Zp = ComplexDivByReciprocal(ComplexMul(Ze, Zm), Zmain, 1.0 / ComplexDivisor(Zmain));
        const Complex Zin{reSeries + Zp.re, 0 + Zp.im};
        inputRe[k] = Zin.re;
        quotient[k] = ArgumentQuotient(Zin.re, Zin.im);
        modulus[k] = ComplexAbs(Zin);
        resistance[k] = Zin.re;
        reactance[k] = Zin.im;
    }
}

// The arctangents of the phase quotients turned into the arguments in
// degrees, in place.
ZEPH_COLUMN_KERNEL void PhaseDegrees(const double* __restrict reals, std::size_t n, double* __restrict angles) {
    for (std::size_t k = 0; k < n; ++k) angles[k] = ArgumentDegrees(reals[k], angles[k]);
}

}  // namespace

bool FormDoubleReflexCircuit(const DoubleReflexBox& in, DoubleReflexCircuit& c) {
    bool failed = false;
    // A value that cannot be formed marks the circuit failed; its element
    // keeps what it held.
    auto store = [&failed](float& target, double value) {
        if (std::isfinite(value)) {
            target = static_cast<float>(value);
        } else {
            failed = true;
        }
    };
    const double sd = in.sd, bl = in.bl, fs = in.fs, qms = in.qms, qts = in.qts, re = in.re;
    const double vas = in.vas, mms = in.mmsGrams / 1000.0;
    const double vb1 = in.vb1, vb2 = in.vb2, fb1 = in.fb1, fb2 = in.fb2, ql1 = in.ql1, ql2 = in.ql2;
    const double qa1 = in.qa1, qa2 = in.qa2, qp1 = in.qp1, qp2 = in.qp2;
    const double rhoC2 = static_cast<double>(constants::kAirDensitySingle) * kSoundSpeedSquared;

    // B turns an acoustic impedance Z into the electrical impedance B / Z of
    // the same element behind the motor.
    store(c.B, bl * bl / (sd * sd));
    store(c.tauS, 1.0 / (kTwoPi * fs));
    store(c.tau1, 1.0 / (kTwoPi * fb1));
    store(c.tau2, 1.0 / (kTwoPi * fb2));
    store(c.Mad, mms / (sd * sd));
    store(c.Cas, vas / rhoC2);
    store(c.Rat, c.tauS / (static_cast<double>(c.Cas) * qts));
    // The motional resistance behind the motor: the mechanical losses alone
    // (Qms), the electrical damping being Re itself in series.
    c.res = re * (qms / qts - 1);
    store(c.Rme, c.res);
    store(c.Cme, c.Mad / static_cast<double>(c.B));
    store(c.Lce, static_cast<double>(c.B) * c.Cas);
    store(c.Cab1, vb1 / rhoC2);
    store(c.Rab1, c.tau1 / (static_cast<double>(c.Cab1) * qa1));
    store(c.Gb1, c.B / static_cast<double>(c.Rab1));
    store(c.Lb1, static_cast<double>(c.B) * c.Cab1);
    store(c.Cab2, vb2 / rhoC2);
    store(c.Rab2, c.tau2 / (static_cast<double>(c.Cab2) * qa2));
    store(c.Gb2, c.B / static_cast<double>(c.Rab2));
    store(c.Lb2, static_cast<double>(c.B) * c.Cab2);
    store(c.Mav1, static_cast<double>(c.tau1) * c.tau1 / c.Cab1);
    store(c.Rav1, c.tau1 / (static_cast<double>(c.Cab1) * qp1));
    store(c.Gv1, c.B / static_cast<double>(c.Rav1));
    store(c.Cv1e, c.Mav1 / static_cast<double>(c.B));
    store(c.Lv1e, static_cast<double>(c.B) * c.Cav1);
    store(c.Mav2, static_cast<double>(c.tau2) * c.tau2 / c.Cab2);
    store(c.Rav2, c.tau2 / (static_cast<double>(c.Cab2) * qp2));
    store(c.Gv2, c.B / static_cast<double>(c.Rav2));
    store(c.Cv2e, c.Mav2 / static_cast<double>(c.B));
    store(c.Lv2e, static_cast<double>(c.B) * c.Cav2);
    store(c.Ral1, ql1 * c.tau1 / c.Cab1);
    store(c.Gl1, c.B / static_cast<double>(c.Ral1));
    store(c.Ral2, ql2 * c.tau2 / c.Cab2);
    store(c.Gl2, c.B / static_cast<double>(c.Ral2));
    c.reSeries = in.reSeries;
    store(c.x0, constants::kPeakFactor * in.vg * bl * 1000000.0 / ((kTwoPi * fs) * (kTwoPi * fs) * in.mmsGrams * re));
    return !failed;
}

void SolveDoubleReflex(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                       DoubleReflexSolution& out) {
    SolveDoubleReflex(circuit, frequencies, n, out, out.impedanceRe.data(), out.impedanceIm.data());
}

void SolveDoubleReflex(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                       DoubleReflexSolution& out, double* impedanceRe, double* impedanceIm) {
    assert(n <= kGridPoints);
    double* levels = out.levels.data();
    double* phases = out.phases.data();
    // Working columns: the angular frequencies, their reciprocals, the real
    // parts of P, P1, P2 and of the input impedance, and the stages' own
    // (the pressures' first, then the input's in the same place).
    ColumnBlock work(6 + 15, n);
    double* omegas = work.Take();
    double* invOmegas = work.Take();
    double* reals = work.Take(4);
    double* stage = work.Take(15);
    auto column = [stage, n](std::size_t i) { return stage + i * n; };
    AngularFrequencies(frequencies, n, omegas, invOmegas);
    long unsafe = PortsAndLeaks(circuit, omegas, invOmegas, n, column(0), column(1), column(2), column(3));
    unsafe |= Chambers(circuit, omegas, invOmegas, n, column(0), column(1), column(2), column(3), column(4),
                       column(5), column(6), column(7), column(8), column(9));
    Flows(circuit, omegas, invOmegas, n, column(4), column(5), column(6), column(7), column(8), column(9), reals,
          reals + n, reals + 2 * n, phases, phases + n, phases + 2 * n, levels, levels + n, levels + 2 * n,
          levels + 3 * n);
    ThreeQuotients(reals, reals + n, reals + 2 * n, n, phases, phases + n, phases + 2 * n);
    unsafe |= MotorAndBoxImages(circuit, omegas, invOmegas, n, column(0), column(1), column(2), column(3),
                                column(4), column(5), column(6), column(7), column(8));
    unsafe |= MotionalAndBoxBranches(circuit, invOmegas, n, column(0), column(1), column(2), column(3), column(4),
                                     column(5), column(6), column(7), column(8), column(9), column(10),
                                     column(11), column(12), column(13), column(14));
    BothBoxes(n, column(11), column(12), column(13), column(14));
    InputImpedance(circuit, n, column(11), column(12), column(9), column(10), reals + 3 * n, phases + 3 * n,
                   out.impedance.data(), impedanceRe, impedanceIm);
    if (unsafe == 0) {
        LogBatch(levels, levels, 4 * n);
        Halve(levels, 3 * n);
        AtanBatch(phases, phases, 4 * n);
        PhaseDegrees(reals, 4 * n, phases);
        return;
    }
    // Some divisor left the range of the fast solve: the circuit again, one
    // point at a time.
    SolveDoubleReflexChecked(circuit, frequencies, n, out, impedanceRe, impedanceIm);
}

void SolveDoubleReflexChecked(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                              DoubleReflexSolution& out) {
    SolveDoubleReflexChecked(circuit, frequencies, n, out, out.impedanceRe.data(), out.impedanceIm.data());
}

void SolveDoubleReflexChecked(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                              DoubleReflexSolution& out, double* impedanceRe, double* impedanceIm) {
    assert(n <= kGridPoints);
    double* levels = out.levels.data();
    double* phases = out.phases.data();
    ColumnBlock work(2, n);
    double* omegas = work.Take();
    double* invOmegas = work.Take();
    AngularFrequencies(frequencies, n, omegas, invOmegas);
    ComplexColumns pressures(3 * n), input(n);
    double *re = pressures.re.data(), *im = pressures.im.data();
    SolvePressures(circuit, omegas, n, re, im, re + n, im + n, re + 2 * n, im + 2 * n, levels, levels + n,
                   levels + 2 * n, levels + 3 * n);
    SolveInput(circuit, omegas, n, input.re.data(), input.im.data());
    for (std::size_t k = 0; k < n; ++k) {
        out.impedance[k] = std::sqrt(input.re[k] * input.re[k] + input.im[k] * input.im[k]);
        impedanceRe[k] = input.re[k];
        impedanceIm[k] = input.im[k];
    }
    LogBatch(levels, levels, 4 * n);
    Halve(levels, 3 * n);
    std::vector<double> degrees;
    ComplexArgDegBatch(pressures, degrees);
    std::copy(degrees.begin(), degrees.end(), phases);
    ComplexArgDegBatch(input, degrees);
    std::copy(degrees.begin(), degrees.end(), phases + 3 * n);
}

}  // namespace zeph
