// The double-reflex box's circuit: its element values from the driver and
// the box, and the circuit solved over the frequency grid. Plain functions
// of their inputs; CalcolaCurveDoppioReflex writes what they give.
#include <cmath>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/model_constants.h"
#include "data/batch_math.h"
#include "data/complex.h"
#include "box-designer/models/double_reflex.h"

namespace zeph {

namespace {

constexpr float kSoundSpeedSquared =
    constants::kSpeedOfSoundDoubleReflex * constants::kSpeedOfSoundDoubleReflex;  // 119025
using constants::kTwoPi;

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
        level[k] = ComplexAbs(P);
        level1[k] = ComplexAbs(P1);
        level2[k] = ComplexAbs(P2);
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
    store(c.x0, 1.41 * in.vg * bl * 1000000.0 / ((kTwoPi * fs) * (kTwoPi * fs) * in.mmsGrams * re));
    return !failed;
}

void SolveDoubleReflex(const DoubleReflexCircuit& circuit, const float* frequencies, std::size_t n,
                       DoubleReflexSolution& out) {
    out.levels.assign(4 * n, 0.0);
    out.phases.assign(4 * n, 0.0);
    out.impedance.assign(n, 0.0);
    ComplexColumns pressures(3 * n), input(n);
    // The angular frequencies in single precision, as the circuit takes them.
    std::vector<double> omegas(n);
    for (std::size_t k = 0; k < n; ++k) omegas[k] = static_cast<float>(kTwoPi * frequencies[k]);
    double *re = pressures.re.data(), *im = pressures.im.data(), *levels = out.levels.data();
    SolvePressures(circuit, omegas.data(), n, re, im, re + n, im + n, re + 2 * n, im + 2 * n, levels, levels + n,
                   levels + 2 * n, levels + 3 * n);
    SolveInput(circuit, omegas.data(), n, input.re.data(), input.im.data());
    for (std::size_t k = 0; k < n; ++k) {
        out.impedance[k] = std::sqrt(input.re[k] * input.re[k] + input.im[k] * input.im[k]);
    }
    // Levels and phases a whole column at a time.
    LogBatch(out.levels.data(), out.levels.data(), out.levels.size());
    std::vector<double> degrees;
    ComplexArgDegBatch(pressures, degrees);
    std::copy(degrees.begin(), degrees.end(), out.phases.begin());
    ComplexArgDegBatch(input, degrees);
    std::copy(degrees.begin(), degrees.end(), out.phases.begin() + static_cast<std::ptrdiff_t>(3 * n));
}

}  // namespace zeph
