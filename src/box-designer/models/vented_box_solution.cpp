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

// The rational terms, their logarithms, arctangents, sines and cosines are
// formed a whole column at a time in plain arithmetic; one check of the
// columns then tells whether a checked step would have failed anywhere.
void SolveVentedBox(const VentedBoxCoefficients& co, double rdc, const float* frequencies, std::size_t n,
                    VentedBoxSolution& out) {
    const double a4 = co.a4, a3 = co.a3, a2 = co.a2, a1 = co.a1, d3 = co.d3, d2 = co.d2, d1 = co.d1;
    const double w = co.w, re = co.re;
    std::vector<double> reDs(n), imDs(n), nrs(n), nis(n), prs(n), pims(n);
    out.moduliD.assign(n, 0.0);
    out.moduliN.assign(n, 0.0);
    out.moduliP.assign(n, 0.0);
    double *modDs = out.moduliD.data(), *modNs = out.moduliN.data(), *modPs = out.moduliP.data();
    std::vector<double> ratios(3 * n);
    double *levelArgs = ratios.data(), *excursionArgs = levelArgs + n, *zmArgs = excursionArgs + n;
    std::vector<double>& logs = out.levelLogs;
    logs.assign(2 * n, 0.0);
    std::vector<double> atans(3 * n);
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
        levelArgs[k] = a * b * f2 * f2 / modD;
        excursionArgs[k] = excursionAt0 * modN / modD;
        zmArgs[k] = motional * m * f * modN / modP;
        logs[k] = levelArgs[k];
        logs[n + k] = excursionArgs[k];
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
    // The divisors are finite and not 0, the logarithms' arguments positive
    // and finite, Zm a single.
    out.plain = AllWithin(modDs, n, kSmallestLogArgument, DBL_MAX) && AllWithin(modNs, n, 0.0, DBL_MAX) &&
                AllWithin(modPs, n, kSmallestLogArgument, DBL_MAX) &&
                AllWithin(levelArgs, 2 * n, kSmallestLogArgument, DBL_MAX) &&
                AllWithin(zmArgs, n, -kLargestSingleTerm, kLargestSingleTerm);
    LogBatch(logs.data(), logs.data(), logs.size());
    AtanBatch(atans.data(), atans.data(), atans.size());

    std::vector<double> sines(n), cosines(n), angles(n), reZs(n), imZs(n);
    // The impedance's angle theta at each point, turned into its sine in place.
    for (std::size_t k = 0; k < n; ++k) {
        sines[k] = AtanRatio(nis[k], nrs[k], atans[n + k]) + (nrs[k] < 0 ? kPi : 0.0) + kPi / 2.0 -
                   AtanRatio(pims[k], prs[k], atans[2 * n + k]) + (prs[k] < 0 ? kPi : 0.0);
    }
    SinCosBatch(sines.data(), sines.data(), cosines.data(), n);
    for (std::size_t k = 0; k < n; ++k) {
        const double f = frequencies[k];
        // A point whose Zm fails stops the run before its impedance is used.
        const double zm =
            std::fabs(zmArgs[k]) <= static_cast<double>(FLT_MAX) ? static_cast<double>(static_cast<float>(zmArgs[k])) : 0.0;
        // Lossy voice coil: equal resistance and reactance.
        const double r = (std::sqrt(w * f + re * re) - re) / 2.0;
        reZs[k] = rdc + r + zm * cosines[k];
        imZs[k] = r + zm * sines[k];
        angles[k] = imZs[k] / NonZeroDivisor(reZs[k]);
    }
    AtanBatch(angles.data(), angles.data(), n);

    out.phases.assign(n, 0.0);
    out.impedance.assign(n, 0.0);
    out.impedancePhases.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        double phase = AtanRatio(-imDs[k], reDs[k], atans[k]) * 180.0 / kPi;
        if (reDs[k] < 0) phase -= 180.0;
        if (std::fabs(phase) >= 180.0) phase -= 360.0 * (phase > 0 ? 1.0 : -1.0);
        out.phases[k] = phase;
        const double reZ = reZs[k], imZ = imZs[k];
        out.impedance[k] = std::sqrt(reZ * reZ + imZ * imZ);
        out.impedancePhases[k] = AtanRatio(imZ, reZ, angles[k]) * 180.0 / kPi;
    }
}

}  // namespace zeph
