// The symmetric band-pass box's response: its coefficients from the solved
// box and the driver, and the response solved over the frequency grid. Plain
// functions of their inputs; CalcolaCurveSimmetrico writes what they give.
#include "box-designer/acoustics/symmetric_bandpass_solution.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <limits>

#include "common/frequency_grid.h"
#include "common/model_constants.h"
#include "data/batch_math.h"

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
    c.x0 = Single(constants::kPeakFactor * box.vg * box.bl * 1000000 / ((kTwoPi * F) * (kTwoPi * F) * box.mms * re));
    // The driver's Qs are singles and divided as such.
    c.res = Single(re * (Single(box.qms) / Single(box.qts) - 1));
    c.re = re;
    return std::isfinite(c.x0) && std::isfinite(c.res);
}

namespace {

// The rational terms at each point and the input impedance: `logs` gets the
// level's and the excursion's logarithm arguments, `atans` the arctangent
// arguments of the response's phase and of the impedance's angle.
//
// Zm = Res f pm |N| / |D'| at the angle theta = atan(Ni/Nr) + pi/2 -
// atan(Di'/Dr') + pi [Nr < 0] + pi [Dr' < 0], the angle of N less the angle
// of D' plus a right angle: Zm's real and imaginary parts are those of
// j Res f pm N conj(D') / |D'|^2, that is Res f pm (Nr Di' - Ni Dr') / |D'|^2
// and Res f pm (Nr Dr' + Ni Di') / |D'|^2, with no square root and no
// arctangent. Formed so, they agree with Zm cos theta and Zm sin theta to a
// few units in the last place of a double; where Nr or Dr' is 0 they take
// the same quarter turn, and where N or D' is 0 they are not a number, as
// the arctangent of 0/0 makes them.
ZEPH_COLUMN_KERNEL void ResponseAndImpedanceTerms(const SymmetricBandPassCoefficients& c,
                                                  const float* __restrict frequencies, std::size_t n,
                                                  double* __restrict Drs, double* __restrict Dis,
                                                  double* __restrict Zrs, double* __restrict Zis,
                                                  double* __restrict logs, double* __restrict atans) {
    const float u = c.u, pb = c.pb, pm = c.pm, gl = c.gl, ga = c.ga;
    const float a4 = c.a4, a3 = c.a3, a2 = c.a2, a1 = c.a1, b3 = c.b3, b2 = c.b2, b1 = c.b1, c2 = c.c2;
    const float x0 = c.x0, res = c.res, kLe = c.kLe;
    const double re = c.re;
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
        Drs[k] = Dr;
        Dis[k] = Di;
        const double noNumerator = Nr == 0 && Ni == 0 ? std::numeric_limits<double>::quiet_NaN() : 0.0;
        const double scale = res * f * pm / (Dr2 * Dr2 + Di2 * Di2) + noNumerator;
        const double zmCos = (Nr * Di2 - Ni * Dr2) * scale, zmSin = (Nr * Dr2 + Ni * Di2) * scale;
        const double rvc = (std::sqrt(re * re + kLe * f) - re) / 2;
        const double Zr = re + rvc + zmCos;
        const double Zi = rvc + zmSin;
        Zrs[k] = Zr;
        Zis[k] = Zi;
        atans[n + k] = Zi / Zr;
    }
}

// Level and excursion in dB, the phase in degrees wrapped into -180..180,
// and the impedance's modulus and angle. (Each choice is a single select
// between values formed beforehand, which the compiler turns into vector
// blends.)
ZEPH_COLUMN_KERNEL void CurveValues(const double* __restrict Drs, const double* __restrict Dis,
                                    const double* __restrict Zrs, const double* __restrict Zis,
                                    const double* __restrict logs, const double* __restrict atans, std::size_t n,
                                    double* __restrict levels, double* __restrict phases,
                                    double* __restrict excursions, double* __restrict impedance,
                                    double* __restrict impedancePhases, double* __restrict impedanceRe,
                                    double* __restrict impedanceIm) {
    for (std::size_t k = 0; k < n; ++k) {
        const double Dr = Drs[k], Di = Dis[k];
        levels[k] = constants::kDecibelFactor * logs[k];
        const double onAxis = (Di > 0 ? -90.0 : 0.0) + (Di < 0 ? 90.0 : 0.0);
        double phi = Dr != 0 ? atans[k] * 180 / kPi : onAxis;
        phi -= Dr < 0 ? 180 : 0;
        const double unfold = phi > 0 ? 360.0 : -360.0;
        phi -= std::fabs(phi) >= 180 ? unfold : 0;
        phases[k] = phi;
        excursions[k] = constants::kDecibelFactor * logs[n + k];
        const double Zr = Zrs[k], Zi = Zis[k];
        impedance[k] = std::sqrt(Zr * Zr + Zi * Zi);
        impedancePhases[k] = atans[n + k] * 180 / kPi;
        // The angle is that of Zi / Zr, within +-90 degrees.
        impedanceRe[k] = Zr < 0 ? -Zr : Zr;
        impedanceIm[k] = Zr < 0 ? -Zi : Zi;
    }
}

}  // namespace

// The rational terms and the impedance are formed a whole column at a time
// in plain arithmetic, then the logarithms and arctangents.
void SolveSymmetricBandPass(const SymmetricBandPassCoefficients& c, const float* frequencies, std::size_t n,
                            SymmetricBandPassSolution& out) {
    assert(n <= static_cast<std::size_t>(kGridPoints));
    std::array<double, kGridPoints> Drs, Dis, Zrs, Zis;
    std::array<double, 2 * kGridPoints> logs, atans;
    ResponseAndImpedanceTerms(c, frequencies, n, Drs.data(), Dis.data(), Zrs.data(), Zis.data(), logs.data(),
                              atans.data());
    LogBatch(logs.data(), logs.data(), 2 * n);
    AtanBatch(atans.data(), atans.data(), 2 * n);
    CurveValues(Drs.data(), Dis.data(), Zrs.data(), Zis.data(), logs.data(), atans.data(), n, out.levels.data(),
                out.phases.data(), out.excursions.data(), out.impedance.data(), out.impedancePhases.data(),
                out.impedanceRe.data(), out.impedanceIm.data());
}

}  // namespace zeph
