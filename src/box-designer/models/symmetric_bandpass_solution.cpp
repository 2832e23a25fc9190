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

namespace {

// The rational terms at each point: `logs` gets the level's and the
// excursion's arguments, `atans` the three arctangent arguments, `zms` the
// modulus of Zm.
ZEPH_COLUMN_KERNEL void RationalTerms(const SymmetricBandPassCoefficients& c, const float* __restrict frequencies,
                                      std::size_t n, double* __restrict Drs, double* __restrict Dis,
                                      double* __restrict Nrs, double* __restrict Dr2s, double* __restrict logs,
                                      double* __restrict atans, double* __restrict zms) {
    const float u = c.u, pb = c.pb, pm = c.pm, gl = c.gl, ga = c.ga;
    const float a4 = c.a4, a3 = c.a3, a2 = c.a2, a1 = c.a1, b3 = c.b3, b2 = c.b2, b1 = c.b1, c2 = c.c2;
    const float x0 = c.x0, res = c.res;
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
        zms[k] = res * f * pm * std::sqrt(Nr * Nr + Ni * Ni) / std::sqrt(Dr2 * Dr2 + Di2 * Di2);
    }
}

// The impedance's angle theta at each point.
ZEPH_COLUMN_KERNEL void ImpedanceAngles(const double* __restrict atans, const double* __restrict Nrs,
                                        const double* __restrict Dr2s, std::size_t n, double* __restrict thetas) {
    for (std::size_t k = 0; k < n; ++k) {
        const double theta = atans[n + k] + kHalfPi - atans[2 * n + k];
        thetas[k] = theta + (Nrs[k] < 0 ? kPi : 0.0) + (Dr2s[k] < 0 ? kPi : 0.0);
    }
}

// The input impedance's real and imaginary parts and its angle's
// arctangent argument.
ZEPH_COLUMN_KERNEL void InputImpedance(const SymmetricBandPassCoefficients& c, const float* __restrict frequencies,
                                       const double* __restrict zms, const double* __restrict sines,
                                       const double* __restrict cosines, std::size_t n, double* __restrict Zrs,
                                       double* __restrict Zis, double* __restrict zAtans) {
    const float kLe = c.kLe;
    const double re = c.re;
    for (std::size_t k = 0; k < n; ++k) {
        const double f = frequencies[k];
        const double Zm = zms[k];
        const double rvc = (std::sqrt(re * re + kLe * f) - re) / 2;
        Zrs[k] = re + rvc + Zm * cosines[k];
        Zis[k] = rvc + Zm * sines[k];
        zAtans[k] = Zis[k] / Zrs[k];
    }
}

// Level and excursion in dB, the phase in degrees wrapped into -180..180,
// and the impedance's modulus and angle.
ZEPH_COLUMN_KERNEL void CurveValues(const double* __restrict Drs, const double* __restrict Dis,
                                    const double* __restrict logs, const double* __restrict atans,
                                    const double* __restrict Zrs, const double* __restrict Zis,
                                    const double* __restrict zAtans, std::size_t n, double* __restrict levels,
                                    double* __restrict phases, double* __restrict excursions,
                                    double* __restrict impedance, double* __restrict impedancePhases) {
    for (std::size_t k = 0; k < n; ++k) {
        const double Dr = Drs[k], Di = Dis[k];
        levels[k] = constants::kDecibelFactor * logs[k];
        double phi = Dr != 0 ? atans[k] * 180 / kPi : (Di > 0 ? -90.0 : Di < 0 ? 90.0 : 0.0);
        phi -= Dr < 0 ? 180 : 0;
        phi -= std::fabs(phi) >= 180 ? (phi > 0 ? 360 : -360) : 0;
        phases[k] = phi;
        excursions[k] = constants::kDecibelFactor * logs[n + k];
        const double Zr = Zrs[k], Zi = Zis[k];
        impedance[k] = std::sqrt(Zr * Zr + Zi * Zi);
        impedancePhases[k] = zAtans[k] * 180 / kPi;
    }
}

}  // namespace

// The rational terms are formed point by point, their logarithms,
// arctangents, sines and cosines a column at a time.
void SolveSymmetricBandPass(const SymmetricBandPassCoefficients& c, const float* frequencies, std::size_t n,
                            SymmetricBandPassSolution& out) {
    ColumnBlock block(15, n);
    double *Drs = block.Take(), *Dis = block.Take(), *Nrs = block.Take(), *Dr2s = block.Take();
    double *logs = block.Take(2), *atans = block.Take(3), *zms = block.Take(), *sines = block.Take();
    double *cosines = block.Take(), *Zrs = block.Take(), *Zis = block.Take(), *zAtans = block.Take();
    out.levels.resize(n);
    out.phases.resize(n);
    out.excursions.resize(n);
    out.impedance.resize(n);
    out.impedancePhases.resize(n);

    RationalTerms(c, frequencies, n, Drs, Dis, Nrs, Dr2s, logs, atans, zms);
    LogBatch(logs, logs, 2 * n);
    AtanBatch(atans, atans, 3 * n);
    ImpedanceAngles(atans, Nrs, Dr2s, n, sines);
    SinCosBatch(sines, sines, cosines, n);
    InputImpedance(c, frequencies, zms, sines, cosines, n, Zrs, Zis, zAtans);
    AtanBatch(zAtans, zAtans, n);
    CurveValues(Drs, Dis, logs, atans, Zrs, Zis, zAtans, n, out.levels.data(), out.phases.data(),
                out.excursions.data(), out.impedance.data(), out.impedancePhases.data());
}

}  // namespace zeph
