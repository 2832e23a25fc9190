// The vented box's response: its coefficients from the driver and the box,
// and the response solved over the frequency grid. Plain functions of their
// inputs; CalcolaCurveReflex writes what they give.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/model_constants.h"
#include "data/batch_math.h"
#include "data/checked_math.h"
#include "box-designer/models/vented_box.h"

namespace zeph {

namespace {

using constants::kPi;

// atan(num / den); where den is exactly 0 the limit from den > 0. The
// arctangent of num / den (of anything where den is 0) is formed
// beforehand, with the others of its column.
double AtanRatio(double num, double den, double atanOfArgument) {
    if (den == 0.0) return num > 0.0 ? kPi / 2.0 : (num < 0.0 ? -kPi / 2.0 : 0.0);
    return atanOfArgument;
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
    store(Checked(1.41) * box.vg * box.bl * 1000000.0 / (ws * ws * box.mms * box.re), c.x0);
    store(Checked(box.re) * (Checked(qms) / qts - 1.0), c.res);
    c.re = box.re;
    return ok;
}

namespace {

// The rational terms of the response and of the impedance at each point;
// `ratios` gets three columns (the level's, the excursion's and Zm's
// arguments), `atans` the three arctangent arguments.
ZEPH_COLUMN_KERNEL void RationalTerms(const VentedBoxCoefficients& co, const float* __restrict frequencies,
                                      std::size_t n, double* __restrict reDs, double* __restrict imDs,
                                      double* __restrict nrs, double* __restrict nis, double* __restrict prs,
                                      double* __restrict pims, double* __restrict modDs, double* __restrict modNs,
                                      double* __restrict modPs, double* __restrict ratios, double* __restrict atans) {
    const double a4 = co.a4, a3 = co.a3, a2 = co.a2, a1 = co.a1, d3 = co.d3, d2 = co.d2, d1 = co.d1;
    const double a = co.A, b = co.B, c = co.C, e = co.E, m = co.M, excursionAt0 = co.x0, motional = co.res;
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
        ratios[k] = a * b * f2 * f2 / modD;
        ratios[n + k] = excursionAt0 * modN / modD;
        ratios[2 * n + k] = motional * m * f * modN / modP;
        atans[k] = -imD / NonZeroDivisor(reD);
        atans[n + k] = ni / NonZeroDivisor(nr);
        atans[2 * n + k] = pim / NonZeroDivisor(pr);
        reDs[k] = reD;
        imDs[k] = imD;
        nrs[k] = nr;
        nis[k] = ni;
        prs[k] = pr;
        pims[k] = pim;
    }
}

// The impedance's angle theta at each point.
ZEPH_COLUMN_KERNEL void ImpedanceAngles(const double* __restrict nis, const double* __restrict nrs,
                                        const double* __restrict pims, const double* __restrict prs,
                                        const double* __restrict atans, std::size_t n, double* __restrict thetas) {
    for (std::size_t k = 0; k < n; ++k) {
        thetas[k] = AtanRatio(nis[k], nrs[k], atans[n + k]) + (nrs[k] < 0 ? kPi : 0.0) + kPi / 2.0 -
                    AtanRatio(pims[k], prs[k], atans[2 * n + k]) + (prs[k] < 0 ? kPi : 0.0);
    }
}

// The input impedance's real and imaginary parts and its angle's
// arctangent argument.
ZEPH_COLUMN_KERNEL void InputImpedance(const VentedBoxCoefficients& co, double rdc, const float* __restrict frequencies,
                                       const double* __restrict zmArgs, const double* __restrict sines,
                                       const double* __restrict cosines, std::size_t n, double* __restrict reZs,
                                       double* __restrict imZs, double* __restrict angles) {
    const double w = co.w, re = co.re;
    for (std::size_t k = 0; k < n; ++k) {
        const double f = frequencies[k];
        // A point whose Zm fails stops the run before its impedance is used.
        const double zmArg = zmArgs[k];
        const double zm =
            std::fabs(zmArg) <= static_cast<double>(FLT_MAX) ? static_cast<double>(static_cast<float>(zmArg)) : 0.0;
        // Lossy voice coil: equal resistance and reactance.
        const double r = (std::sqrt(w * f + re * re) - re) / 2.0;
        reZs[k] = rdc + r + zm * cosines[k];
        imZs[k] = r + zm * sines[k];
        angles[k] = imZs[k] / NonZeroDivisor(reZs[k]);
    }
}

// The phase in degrees, wrapped into -180..180, and the impedance's modulus
// and angle.
ZEPH_COLUMN_KERNEL void PhasesAndImpedance(const double* __restrict reDs, const double* __restrict imDs,
                                           const double* __restrict atans, const double* __restrict reZs,
                                           const double* __restrict imZs, const double* __restrict angles,
                                           std::size_t n, double* __restrict phases, double* __restrict moduli,
                                           double* __restrict anglesDeg) {
    for (std::size_t k = 0; k < n; ++k) {
        double phase = AtanRatio(-imDs[k], reDs[k], atans[k]) * 180.0 / kPi;
        phase -= reDs[k] < 0 ? 180.0 : 0.0;
        phase -= std::fabs(phase) >= 180.0 ? 360.0 * (phase > 0 ? 1.0 : -1.0) : 0.0;
        phases[k] = phase;
        const double reZ = reZs[k], imZ = imZs[k];
        moduli[k] = std::sqrt(reZ * reZ + imZ * imZ);
        anglesDeg[k] = AtanRatio(imZ, reZ, angles[k]) * 180.0 / kPi;
    }
}

}  // namespace

// The rational terms, their logarithms, arctangents, sines and cosines are
// formed a whole column at a time in plain arithmetic; one check of the
// columns then tells whether a checked step would have failed anywhere.
void SolveVentedBox(const VentedBoxCoefficients& co, double rdc, const float* frequencies, std::size_t n,
                    VentedBoxSolution& out) {
    ColumnBlock block(17, n);
    double *reDs = block.Take(), *imDs = block.Take(), *nrs = block.Take(), *nis = block.Take();
    double *prs = block.Take(), *pims = block.Take(), *ratios = block.Take(3), *atans = block.Take(3);
    double *sines = block.Take(), *cosines = block.Take(), *reZs = block.Take(), *imZs = block.Take();
    double* angles = block.Take();
    out.moduliD.resize(n);
    out.moduliN.resize(n);
    out.moduliP.resize(n);
    out.levelLogs.resize(2 * n);
    out.phases.resize(n);
    out.impedance.resize(n);
    out.impedancePhases.resize(n);
    double *modDs = out.moduliD.data(), *modNs = out.moduliN.data(), *modPs = out.moduliP.data();
    const double *levelArgs = ratios, *zmArgs = ratios + 2 * n;

    RationalTerms(co, frequencies, n, reDs, imDs, nrs, nis, prs, pims, modDs, modNs, modPs, ratios, atans);
    // The divisors are finite and not 0, the logarithms' arguments positive
    // and finite, Zm a single.
    out.plain = AllWithin(modDs, n, kSmallestLogArgument, DBL_MAX) && AllWithin(modNs, n, 0.0, DBL_MAX) &&
                AllWithin(modPs, n, kSmallestLogArgument, DBL_MAX) &&
                AllWithin(levelArgs, 2 * n, kSmallestLogArgument, DBL_MAX) &&
                AllWithin(zmArgs, n, -kLargestSingleTerm, kLargestSingleTerm);
    LogBatch(levelArgs, out.levelLogs.data(), 2 * n);
    AtanBatch(atans, atans, 3 * n);

    ImpedanceAngles(nis, nrs, pims, prs, atans, n, sines);
    SinCosBatch(sines, sines, cosines, n);
    InputImpedance(co, rdc, frequencies, zmArgs, sines, cosines, n, reZs, imZs, angles);
    AtanBatch(angles, angles, n);
    PhasesAndImpedance(reDs, imDs, atans, reZs, imZs, angles, n, out.phases.data(), out.impedance.data(),
                       out.impedancePhases.data());
}

}  // namespace zeph
