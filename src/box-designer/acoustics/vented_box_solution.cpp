// The vented box's response: its coefficients from the driver and the box,
// and the response solved over the frequency grid. Plain functions of their
// inputs; CalcolaCurveReflex writes what they give.
#include "box-designer/acoustics/vented_box_solution.h"

#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "common/frequency_grid.h"
#include "common/model_constants.h"
#include "data/batch_math.h"
#include "data/checked_math.h"

namespace zeph {

namespace {

using constants::kPi;

// atan(num / den); where den is exactly 0 the limit from den > 0. The
// arctangent of num / den (of anything where den is 0) is formed
// beforehand, with the others of its column. (Selects, not branches, so
// that a loop over a column keeps to vector lanes.)
inline double AtanRatio(double num, double den, double atanOfArgument) {
    const double limit = num > 0.0 ? kPi / 2.0 : (num < 0.0 ? -kPi / 2.0 : 0.0);
    return den == 0.0 ? limit : atanOfArgument;
}

}  // namespace

bool FormVentedBoxCoefficients(const VentedBox& box, VentedBoxCoefficients& out) {
    bool ok = true;
    auto store = [&ok](Checked v, float& target) {
        if (!v.StoreTo(target)) ok = false;
    };
    const double fs = box.fs, qts = box.qts, qms = box.qms, vb = box.vb, fb = box.fb, ql = box.ql;
    const double qa = box.qa, qb = box.qb;
    const Checked one(1.0);
    VentedBoxCoefficients& c = out;
    const Checked piLe = Checked(kPi) * box.le;
    store(Checked(8.0) * piLe * piLe / box.leScale, c.w);
    store(Checked(box.vas) / vb, c.alpha);
    store(one / (Checked(fs) * fs), c.A);
    store(one / (Checked(fb) * fb), c.B);
    store(one / (Checked(qb) * fb), c.C);
    store(one / (Checked(qts) * fs), c.T);
    store(one / (Checked(qms) * fs), c.M);
    const Checked leakage = one / (Checked(ql) * qa);
    store(one + leakage, c.E);
    const Checked fb3 = Checked(qa) * fb * fb * fb;
    store(Checked(c.A) * c.B * c.E, c.a4);
    store(Checked(c.B) * c.T * c.E + Checked(c.C) * c.A + Checked(c.alpha) / fb3, c.a3);
    store(Checked(c.C) * c.T + c.A + Checked(c.B) * (Checked(c.alpha) + 1.0 + leakage), c.a2);
    store(Checked(c.C) + c.T, c.a1);
    store(Checked(c.C) * c.A + Checked(c.B) * c.M + Checked(c.alpha) / fb3, c.d3);
    store(Checked(c.C) * c.M + c.A + (Checked(c.alpha) + 1.0) * c.B + leakage, c.d2);
    store(Checked(c.C) + c.M, c.d1);
    const Checked ws = Checked(2.0 * kPi) * fs;
    store(Checked(constants::kPeakFactor) * box.vg * box.bl * 1000000.0 / (ws * ws * box.mms * box.re), c.x0);
    store(Checked(box.re) * (Checked(qms) / qts - 1.0), c.res);
    c.re = box.re;
    return ok;
}

namespace {

// A complex number whose modulus is m, or 1 where m is 0 (the angle the
// arctangents give there is 0).
struct Phasor {
    double re, im, modulus;
};
inline Phasor NonZeroPhasor(double x, double y, double m) {
    return {m == 0 ? 1.0 : x, m == 0 ? 0.0 : y, m == 0 ? 1.0 : m};
}

// The rational terms of the response and of the impedance at each point,
// and the input impedance. `levelArgs` gets two columns, the level's and the
// excursion's logarithm arguments; `atans` two columns of arctangent
// arguments, the response phase's and the impedance angle's.
//
// Zm's angle theta = atan(Ni/Nr) + pi [Nr < 0] + pi/2 - atan(Pi/Pr) + pi [Pr < 0]
// is the angle of N less the angle of P plus a right angle, so its cosine
// and sine are those of j N conj(P) / (|N| |P|): cos theta = (Nr Pi - Ni Pr)
// / (|N| |P|) and sin theta = (Nr Pr + Ni Pi) / (|N| |P|). Formed so, they
// agree with the sine and cosine of the summed arctangents to a few units in
// the last place of a double; where Nr or Pr is 0 they take the same quarter
// turn, and where N or P is 0 its angle counts as 0, as the arctangents'.
ZEPH_COLUMN_KERNEL void ResponseAndImpedanceTerms(const VentedBoxCoefficients& co, double rdc,
                                                  const float* __restrict frequencies, std::size_t n,
                                                  double* __restrict reDs, double* __restrict imDs,
                                                  double* __restrict modDs, double* __restrict modNs,
                                                  double* __restrict modPs, double* __restrict levelArgs,
                                                  double* __restrict zmArgs, double* __restrict reZs,
                                                  double* __restrict imZs, double* __restrict atans) {
    const double a4 = co.a4, a3 = co.a3, a2 = co.a2, a1 = co.a1, d3 = co.d3, d2 = co.d2, d1 = co.d1;
    const double a = co.A, b = co.B, c = co.C, e = co.E, m = co.M, excursionAt0 = co.x0, motional = co.res;
    const double w = co.w, re = co.re;
    for (std::size_t k = 0; k < n; ++k) {
        const double f = frequencies[k];
        const double f2 = f * f;
        const double reD = 1.0 - a2 * f2 + a4 * f2 * f2;
        const double imD = a1 * f - a3 * f2 * f;
        const double modD = std::sqrt(reD * reD + imD * imD);
        const double nr = 1.0 - b * e * f2;
        const double ni = c * f;
        const double modN = std::sqrt(nr * nr + ni * ni);
        const double pr = 1.0 - d2 * f2 + a4 * f2 * f2;
        const double pim = d1 * f - d3 * f2 * f;
        const double modP = std::sqrt(pr * pr + pim * pim);
        modDs[k] = modD;
        modNs[k] = modN;
        modPs[k] = modP;
        levelArgs[k] = a * b * f2 * f2 / modD;
        levelArgs[n + k] = excursionAt0 * modN / modD;
        const double zmArg = motional * m * f * modN / modP;
        zmArgs[k] = zmArg;
        atans[k] = -imD / NonZeroDivisor(reD);
        reDs[k] = reD;
        imDs[k] = imD;

        // A point whose Zm fails stops the run before its impedance is used.
        const double zm =
            std::fabs(zmArg) <= static_cast<double>(FLT_MAX) ? static_cast<double>(static_cast<float>(zmArg)) : 0.0;
        const Phasor nz = NonZeroPhasor(nr, ni, modN), pz = NonZeroPhasor(pr, pim, modP);
        const double scale = 1.0 / (nz.modulus * pz.modulus);
        const double cosTheta = (nz.re * pz.im - nz.im * pz.re) * scale;
        const double sinTheta = (nz.re * pz.re + nz.im * pz.im) * scale;
        // Lossy voice coil: equal resistance and reactance.
        const double r = (std::sqrt(w * f + re * re) - re) / 2.0;
        const double reZ = rdc + r + zm * cosTheta;
        const double imZ = r + zm * sinTheta;
        reZs[k] = reZ;
        imZs[k] = imZ;
        atans[n + k] = imZ / NonZeroDivisor(reZ);
    }
}

// The phase in degrees, wrapped into -180..180, and the impedance's modulus
// and angle; the impedance's parts are turned, in place, into those of the
// modulus at that angle (within +-90 degrees).
ZEPH_COLUMN_KERNEL void PhasesAndImpedance(const double* __restrict reDs, const double* __restrict imDs,
                                           double* __restrict reZs, double* __restrict imZs,
                                           const double* __restrict atans, std::size_t n, double* __restrict phases,
                                           double* __restrict moduli, double* __restrict anglesDeg) {
    for (std::size_t k = 0; k < n; ++k) {
        double phase = AtanRatio(-imDs[k], reDs[k], atans[k]) * 180.0 / kPi;
        phase -= reDs[k] < 0 ? 180.0 : 0.0;
        phase -= std::fabs(phase) >= 180.0 ? 360.0 * (phase > 0 ? 1.0 : -1.0) : 0.0;
        phases[k] = phase;
        const double reZ = reZs[k], imZ = imZs[k];
        moduli[k] = std::sqrt(reZ * reZ + imZ * imZ);
        anglesDeg[k] = AtanRatio(imZ, reZ, atans[n + k]) * 180.0 / kPi;
        reZs[k] = reZ < 0 ? -reZ : reZ;
        imZs[k] = reZ < 0 ? -imZ : imZ;
    }
}

}  // namespace

// The rational terms and the impedance are formed a whole column at a time
// in plain arithmetic, then the logarithms and arctangents; one check of the
// columns tells whether a checked step would have failed anywhere.
void SolveVentedBox(const VentedBoxCoefficients& co, double rdc, const float* frequencies, std::size_t n,
                    VentedBoxSolution& out) {
    assert(n <= static_cast<std::size_t>(kGridPoints));
    std::array<double, kGridPoints> reDs, imDs, zmArgs;
    std::array<double, kGridPoints> ownRe, ownIm;
    double* reZs = out.impedanceRe ? out.impedanceRe : ownRe.data();
    double* imZs = out.impedanceIm ? out.impedanceIm : ownIm.data();
    std::array<double, 2 * kGridPoints> atans;
    double *modDs = out.moduliD.data(), *modNs = out.moduliN.data(), *modPs = out.moduliP.data();
    double* levelArgs = out.levelLogs.data();

    ResponseAndImpedanceTerms(co, rdc, frequencies, n, reDs.data(), imDs.data(), modDs, modNs, modPs, levelArgs,
                              zmArgs.data(), reZs, imZs, atans.data());
    // The divisors are finite and not 0, the logarithms' arguments positive
    // and finite, Zm a single.
    out.plain = AllWithin(modDs, n, kSmallestLogArgument, DBL_MAX) && AllWithin(modNs, n, 0.0, DBL_MAX) &&
                AllWithin(modPs, n, kSmallestLogArgument, DBL_MAX) &&
                AllWithin(levelArgs, 2 * n, kSmallestLogArgument, DBL_MAX) &&
                AllWithin(zmArgs.data(), n, -kLargestSingleTerm, kLargestSingleTerm);
    LogBatch(levelArgs, levelArgs, 2 * n);
    AtanBatch(atans.data(), atans.data(), 2 * n);
    PhasesAndImpedance(reDs.data(), imDs.data(), reZs, imZs, atans.data(), n, out.phases.data(),
                       out.impedance.data(), out.impedancePhases.data());
}

}  // namespace zeph
