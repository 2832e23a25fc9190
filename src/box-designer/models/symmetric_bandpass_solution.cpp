// The symmetric band-pass box's response: its coefficients from the solved
// box and the driver, and the response solved over the frequency grid. Plain
// functions of their inputs; CalcolaCurveSimmetrico writes what they give.
#include <cmath>
#include <cstddef>
#include <vector>

#include "common/model_constants.h"
#include "data/batch_math.h"
#include "box-designer/models/symmetric_bandpass.h"

namespace zeph {

namespace {

using constants::kPi;
constexpr double kHalfPi = 1.570796326794895;
using constants::kTwoPi;

float Single(double v) { return static_cast<float>(v); }

}  // namespace

bool FormSymmetricBandPassCoefficients(const SymmetricBandPass& box, SymmetricBandPassCoefficients& c) {
    const double F = box.fc, B = box.fb, qtc = box.qtc, qb = box.qb, ql = box.ql, qa = box.qa, qmc = box.qmc;
    const double alpha = box.alpha, re = box.re, le = box.le;
    // Every divisor of the coefficients: a zero one is a failed calculation.
    for (double divisor : {F, B, qtc, qb, ql, qa, qmc}) {
        if (divisor == 0 || !std::isfinite(divisor)) return false;
    }
    c.u = Single(1 / (F * F));
    c.v = Single(1 / (B * B));
    c.pb = Single(1 / (qb * B));
    c.pc = Single(1 / (qtc * F));
    c.pm = Single(1 / (qmc * F));
    c.L = Single(1 + 1 / (ql * qa));
    c.gl = Single(1 / (B * B * ql * ql));
    c.ga = Single(1 / (B * B * qa * qa));
    const double u = c.u, v = c.v, pb = c.pb, pc = c.pc, pm = c.pm;
    c.a4 = Single(v * u * c.L);
    c.a3 = Single(v * pc * c.L + pb * u + alpha / (qa * B * B * B));
    c.a2 = Single((alpha + 1 + 1 / (ql * qa)) * v + u + pb * pc);
    c.a1 = Single(pb + pc);
    c.b3 = Single(pb * u + v * pm + alpha / (qa * B * B * B));
    c.b2 = Single((alpha + 1 + 1 / (ql * qa)) * v + u + pb * pm);
    c.b1 = Single(pb + pm);
    c.c2 = Single(static_cast<double>(c.L) * v);
    c.kLe = Single(8 * (kPi * le) * (kPi * le) / box.leScale);
    c.x0 = Single(1.41 * box.vg * box.bl * 1000000 / ((kTwoPi * F) * (kTwoPi * F) * box.mms * re));
    // The driver's Qs are singles and divided as such.
    c.res = Single(re * (Single(box.qms) / Single(box.qts) - 1));
    c.re = re;
    return std::isfinite(c.x0) && std::isfinite(c.res);
}

// The rational terms are formed point by point, their logarithms,
// arctangents, sines and cosines a column at a time.
void SolveSymmetricBandPass(const SymmetricBandPassCoefficients& c, const float* frequencies, std::size_t n,
                            SymmetricBandPassSolution& out) {
    const float u = c.u, pb = c.pb, pm = c.pm, gl = c.gl, ga = c.ga;
    const float a4 = c.a4, a3 = c.a3, a2 = c.a2, a1 = c.a1, b3 = c.b3, b2 = c.b2, b1 = c.b1, c2 = c.c2, kLe = c.kLe;
    const float x0 = c.x0, res = c.res;
    const double re = c.re;
    std::vector<double> Drs(n), Dis(n), Nrs(n), Dr2s(n), sines(n), cosines(n), Zrs(n), Zis(n);
    std::vector<double> logs(2 * n), atans(3 * n), zAtans(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double f = frequencies[k];
        const double f2 = f * f;
        const double Dr = 1 - a2 * f2 + a4 * f2 * f2;
        const double Di = a1 * f - a3 * f2 * f;
        const double N = u * f2 * std::sqrt((1 + gl * f2) * (1 + ga * f2));
        const double Nr = 1 - c2 * f2;
        const double Ni = pb * f;
        const double Dr2 = 1 - b2 * f2 + a4 * f2 * f2;
        const double Di2 = (b1 - b3 * f2) * f;
        logs[k] = N / std::sqrt(Dr * Dr + Di * Di);
        logs[n + k] = x0 * std::sqrt((Ni * Ni + Nr * Nr) / (Di * Di + Dr * Dr));
        // Where Dr is 0 the phase does not take this arctangent.
        atans[k] = -Di / NonZeroDivisor(Dr);
        atans[n + k] = Ni / Nr;
        atans[2 * n + k] = Di2 / Dr2;
        Drs[k] = Dr;
        Dis[k] = Di;
        Nrs[k] = Nr;
        Dr2s[k] = Dr2;
        // Zm before its angle is known: multiplied out below.
        Zrs[k] = res * f * pm * std::sqrt(Nr * Nr + Ni * Ni) / std::sqrt(Dr2 * Dr2 + Di2 * Di2);
    }
    LogBatch(logs.data(), logs.data(), logs.size());
    AtanBatch(atans.data(), atans.data(), atans.size());
    // The impedance's angle theta at each point, turned into its sine in place.
    for (std::size_t k = 0; k < n; ++k) {
        const double theta = atans[n + k] + kHalfPi - atans[2 * n + k];
        sines[k] = theta + (Nrs[k] < 0 ? kPi : 0.0) + (Dr2s[k] < 0 ? kPi : 0.0);
    }
    SinCosBatch(sines.data(), sines.data(), cosines.data(), n);
    for (std::size_t k = 0; k < n; ++k) {
        const double f = frequencies[k];
        const double Zm = Zrs[k];
        const double rvc = (std::sqrt(re * re + kLe * f) - re) / 2;
        Zrs[k] = re + rvc + Zm * cosines[k];
        Zis[k] = rvc + Zm * sines[k];
        zAtans[k] = Zis[k] / Zrs[k];
    }
    AtanBatch(zAtans.data(), zAtans.data(), n);

    out.levels.assign(n, 0.0);
    out.phases.assign(n, 0.0);
    out.excursions.assign(n, 0.0);
    out.impedance.assign(n, 0.0);
    out.impedancePhases.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        const double Dr = Drs[k], Di = Dis[k];
        out.levels[k] = constants::kDecibelFactor * logs[k];
        double phi = Dr != 0 ? atans[k] * 180 / kPi : (Di > 0 ? -90.0 : Di < 0 ? 90.0 : 0.0);
        if (Dr < 0) phi -= 180;
        if (std::fabs(phi) >= 180) phi -= phi > 0 ? 360 : -360;
        out.phases[k] = phi;
        out.excursions[k] = constants::kDecibelFactor * logs[n + k];
        const double Zr = Zrs[k], Zi = Zis[k];
        out.impedance[k] = std::sqrt(Zr * Zr + Zi * Zi);
        out.impedancePhases[k] = zAtans[k] * 180 / kPi;
    }
}

}  // namespace zeph
