// The sealed box as numbers: the inverse solutions' columns, their -3 dB
// points and largest excursions, and the drawn column's curves.
#include "box-designer/models/sealed_solve.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "common/frequency_grid.h"
#include "common/model_constants.h"
#include "data/batch_math.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"
#include "box-designer/acoustics/box_impedance.h"
#include "box-designer/models/box_losses.h"

namespace zeph {

namespace {

using constants::kPi;
constexpr double kGraftRatio = 2.5;

using model_error::kCalculationFailed;
using model_error::kQNotAboveQts;
using model_error::kResonanceTooLow;
using model_error::kVolumeNotPositive;

// The squared total Q of a column, in single precision, as its -3 dB point
// and its frequency of the largest excursion take it.
bool SquaredQ(double qtc, float& q) { return (Checked(qtc) * qtc).StoreTo(q); }

// The -3 dB point of a column's own response, the second-order high-pass of
// resonance fc and squared Q q.
bool HighPassF3dB(double fc, float q, double& f3) {
    float a = 0;
    if (!(Checked(1.0) / q - 2.0).StoreTo(a)) return false;
    return (Checked(fc) * Sqrt((Checked(a) + Sqrt(Checked(a) * a + 4.0)) / 2.0)).StoreTo(f3);
}

}  // namespace

SealedColumnPoints SealedColumnFrequencies(double qtc, double fc, double& f3, float& fx) {
    SealedColumnPoints p;
    float q = 0;
    if (!SquaredQ(qtc, q)) {
        p.failures = 1;
        return p;
    }
    p.f3 = HighPassF3dB(fc, q, f3);
    if (!p.f3) ++p.failures;
    if (q < 0.5f) {
        fx = 0.0f;
        p.fx = true;
    } else {
        p.fx = (Checked(fc) * Sqrt(Checked(1.0) - Checked(1.0) / (Checked(2.0) * q))).StoreTo(fx);
        if (!p.fx) ++p.failures;
    }
    return p;
}

namespace {

// The terms of the second-order high-pass at f, in single precision: x^2,
// the real and imaginary parts of (x^2 - 1) - j x / Qt, and its modulus m.
struct HighPassTerms {
    float x2 = 0, re = 0, im = 0, m = 0;
};
bool ComputeTerms(double f, double fc, double qt, HighPassTerms& t) {
    const Checked x = Checked(f) / fc;
    return (x * x).StoreTo(t.x2) && (Checked(t.x2) - 1.0).StoreTo(t.re) && (-x / qt).StoreTo(t.im) &&
           Sqrt(Checked(t.im) * t.im + Checked(t.re) * t.re).StoreTo(t.m);
}

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

float GridCurveValueAt(const float* values, float f) {
    const int idx = GridPointAtOrAbove(f);
    if (idx <= 0) return values[0];
    if (idx > kGridLast) return values[kGridLast];
    const double f1 = GridFrequency(idx);
    if (f1 == f) return values[idx];
    const double f0 = GridFrequency(idx - 1);
    const double t = std::log(f / f0) / std::log(f1 / f0);
    const double v0 = values[idx - 1];
    const double v1 = values[idx];
    return static_cast<float>(v0 + (v1 - v0) * t);
}

bool SealedColumnExcursion(float f, float fc, float qt, float x0, const float* gain, double& xmax) {
    HighPassTerms t;
    float e = 0;
    if (!ComputeTerms(f, fc, qt, t) ||
        !(Checked(constants::kDecibelFactorSingle) * Log(Checked(x0) / t.m)).StoreTo(e)) {
        return false;
    }
    const double g = gain ? GridCurveValueAt(gain, f) : 0.0;
    return Pow(Checked(10.0), (Checked(e) + g) / 20.0).StoreTo(xmax);
}

namespace {

// ComputeTerms in plain arithmetic, the same operations in the same order.
inline HighPassTerms PlainTermsAt(float f, double fc, double qt) {
    const double x = static_cast<double>(f) / fc;
    HighPassTerms t;
    t.x2 = static_cast<float>(x * x);
    t.re = static_cast<float>(static_cast<double>(t.x2) - 1.0);
    t.im = static_cast<float>(-x / qt);
    t.m = static_cast<float>(std::sqrt(static_cast<double>(t.im) * t.im + static_cast<double>(t.re) * t.re));
    return t;
}

// ComputeTerms over a column in plain arithmetic; the terms' checks are
// gathered into one answer for the column: true when ComputeTerms succeeds
// at every point. `terms` holds four columns of n: x^2, the real part, the
// imaginary part and the modulus.
ZEPH_COLUMN_KERNEL bool PlainTerms(const float* __restrict f, std::size_t n, double fc, double qt, float* __restrict terms) {
    float *x2s = terms, *res = terms + n, *ims = terms + 2 * n, *ms = terms + 3 * n;
    for (std::size_t k = 0; k < n; ++k) {
        const HighPassTerms t = PlainTermsAt(f[k], fc, qt);
        x2s[k] = t.x2;
        res[k] = t.re;
        ims[k] = t.im;
        ms[k] = t.m;
    }
    return AllWithin(terms, 4 * n, -kLargestSingleTerm, kLargestSingleTerm);
}

// Whether SealedHighPassComputable holds at every one of n frequencies for
// a column with a positive and finite X0, in plain arithmetic: the terms
// within their range, x^2 and m above 0.
ZEPH_COLUMN_KERNEL bool ComputableAtEveryPoint(const float* __restrict f, std::size_t n, double fc, double qt) {
    constexpr float kLargest = kLargestSingleTerm, kSmallestPositive = std::numeric_limits<float>::denorm_min();
    float missed = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const HighPassTerms t = PlainTermsAt(f[k], fc, qt);
        const bool computable = (t.x2 >= kSmallestPositive) & (t.x2 <= kLargest) & (t.re >= -kLargest) &
                                (t.re <= kLargest) & (t.im >= -kLargest) & (t.im <= kLargest) &
                                (t.m >= kSmallestPositive) & (t.m <= kLargest);
        missed = computable ? missed : 1.0f;
    }
    return missed == 0;
}

// ComputableAtEveryPoint over rising positive frequencies, answered from
// the first and the last point where it can be: x, and with it x^2, the real
// and the imaginary part, is monotonic in f and its rounding keeps the
// order, so every point's terms lie between the ends' terms; m is at least
// |im| and at most sqrt(2) times the largest term. Ends within half the
// range, with x^2 and |im| above 0, leave every point computable.
bool ComputableEverywhere(const float* f, std::size_t n, double fc, double qt) {
    if (n == 0) return true;
    if (f[0] > 0 && f[n - 1] >= f[0]) {
        constexpr float kHalf = kLargestSingleTerm / 2, kSmallestPositive = std::numeric_limits<float>::denorm_min();
        bool ends = true;
        for (const float at : {f[0], f[n - 1]}) {
            const HighPassTerms t = PlainTermsAt(at, fc, qt);
            ends = ends && std::fabs(t.x2) <= kHalf && std::fabs(t.re) <= kHalf && std::fabs(t.im) <= kHalf &&
                   std::fabs(t.m) <= kHalf && t.x2 >= kSmallestPositive && std::fabs(t.im) >= kSmallestPositive;
        }
        if (ends) return true;
    }
    return ComputableAtEveryPoint(f, n, fc, qt);
}

// The phase in degrees from the arctangent of -im/re (of anything where re
// is 0), folded as SealedHighPass folds it, without a branch.
// (Each choice is a single select between values formed beforehand, which
// the compiler turns into vector blends.)
inline double FoldedPhase(double atanOfArgument, double re, double im) {
    const double onAxis = (im < 0 ? 90.0 : 0.0) + (im > 0 ? -90.0 : 0.0);
    double phase = re != 0 ? atanOfArgument * 180.0 / kPi : onAxis;
    phase += re < 0 ? -180.0 : 0.0;
    const double unfold = (phase > 0 ? -360.0 : 0.0) + (phase < 0 ? 360.0 : 0.0);
    phase += std::fabs(static_cast<float>(phase)) >= 180.0f ? unfold : 0.0;
    return phase;
}

// The logarithms' and the arctangent's arguments of a column's terms.
ZEPH_COLUMN_KERNEL void HighPassArguments(const float* __restrict terms, std::size_t n, double x0,
                                          double* __restrict logs, double* __restrict atans) {
    const float *x2s = terms, *res = terms + n, *ims = terms + 2 * n, *ms = terms + 3 * n;
    for (std::size_t k = 0; k < n; ++k) {
        logs[k] = static_cast<double>(x2s[k]) / ms[k];
        logs[n + k] = x0 / ms[k];
        const double re = res[k];
        const double quotient = -static_cast<double>(ims[k]) / NonZeroDivisor(re);
        atans[k] = re != 0 ? quotient : 0.0;
    }
}

// SealedHighPassColumn in plain arithmetic: false, with the outputs
// meaningless, when a step fails at any point.
bool PlainHighPassColumn(const float* f, std::size_t n, float fc, float qt, float x0, SealedPoint* out) {
    std::vector<float> terms(4 * n);
    if (!PlainTerms(f, n, fc, qt, terms.data())) return false;
    const float *res = terms.data() + n, *ims = res + n;
    std::vector<double> logs(2 * n), atans(n);
    HighPassArguments(terms.data(), n, x0, logs.data(), atans.data());
    if (!AllWithin(logs.data(), logs.size(), kSmallestLogArgument, DBL_MAX)) return false;
    LogBatch(logs.data(), logs.data(), logs.size());
    AtanBatch(atans.data(), atans.data(), n);
    const double decibels = constants::kDecibelFactorSingle;
    for (std::size_t k = 0; k < n; ++k) {
        out[k] = {static_cast<float>(decibels * logs[k]), static_cast<float>(FoldedPhase(atans[k], res[k], ims[k])),
                  static_cast<float>(decibels * logs[n + k])};
    }
    return true;
}

// The arguments of the drawn column's logarithm and arctangent from its
// terms (PlainTerms) at n points of the grid, whose logarithms are logF.
// The level takes ln(x^2 / m) and the excursion ln(X0 / m): both are formed
// from ln m, with ln x^2 of the single x^2 as ln (f/fc)^2 from the grid's
// logarithms plus the rounding's share ln(1 + d), d = x^2 / (f/fc)^2 - 1,
// which for a normal single (|d| <= 2^-24) is d - d^2/2 to the last place.
// So one logarithm a point is taken where the two quotients took two, to
// within a few units in the last place of theirs. True when x^2 is a
// normal single and m above 0 at every point, as the quotients' logarithms
// and this form need.
ZEPH_COLUMN_KERNEL bool HighPassLogArguments(const float* __restrict f, const double* __restrict logF,
                                             const float* __restrict terms, std::size_t n, double fc,
                                             double logFc, double* __restrict moduli,
                                             double* __restrict squareLogs, double* __restrict atans) {
    const float *x2s = terms, *res = terms + n, *ims = terms + 2 * n, *ms = terms + 3 * n;
    float missed = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = static_cast<double>(f[k]) / fc;
        const double xx = x * x;
        const double d = static_cast<double>(x2s[k]) / xx - 1.0;
        squareLogs[k] = 2.0 * (logF[k] - logFc) + (d - 0.5 * d * d);
        moduli[k] = ms[k];
        const double re = res[k];
        const double quotient = -static_cast<double>(ims[k]) / NonZeroDivisor(re);
        atans[k] = re != 0 ? quotient : 0.0;
        const bool usable = (x2s[k] >= FLT_MIN) & (ms[k] > 0);
        missed = usable ? missed : 1.0f;
    }
    return missed == 0;
}

// The driver's measured curve added above the grafting point: up to it the
// shape is taken away where it is added (the model alone), above it the
// shape's change since the grafting point is added.
struct GraftedShape {
    const float *mod, *arg;
    int graft;
    double refMod, refArg;  // the shape at the grafting point, or 0 without one
};

// The level, phase and excursion of the drawn column from the real and
// imaginary parts of its terms, the logarithms of HighPassLogArguments, ln X0
// and the arctangents, with the measured shape, into the three curves.
ZEPH_COLUMN_KERNEL void HighPassCurveValues(const float* __restrict res, const float* __restrict ims,
                                            const double* __restrict moduliLogs,
                                            const double* __restrict squareLogs, double logX0,
                                            const double* __restrict atans, std::size_t n, double spl,
                                            const GraftedShape& shape, float* __restrict spls,
                                            float* __restrict phases, float* __restrict excursions) {
    const float *modShape = shape.mod, *argShape = shape.arg;
    const double decibels = constants::kDecibelFactorSingle, refMod = shape.refMod, refArg = shape.refArg;
    // Up to the grafting point the shape is taken away where it is added,
    // above it the shape at the grafting point: two runs of the same sums.
    const auto point = [&](std::size_t k, double modTaken, double argTaken) {
        const double phase = FoldedPhase(atans[k], res[k], ims[k]);
        const float level = static_cast<float>(decibels * (squareLogs[k] - moduliLogs[k]));
        spls[k] = static_cast<float>(modShape[k] + (spl + level) - modTaken);
        phases[k] = static_cast<float>(argShape[k] + static_cast<double>(static_cast<float>(phase)) - argTaken);
        excursions[k] = static_cast<float>(decibels * (logX0 - moduliLogs[k]));
    };
    const std::size_t below = shape.graft < 0 ? 0 : std::min(n, static_cast<std::size_t>(shape.graft) + 1);
    for (std::size_t k = 0; k < below; ++k) point(k, modShape[k], argShape[k]);
    for (std::size_t k = below; k < n; ++k) point(k, refMod, refArg);
}

// A column of the sealed box: its resonance, total Q and static excursion.
struct HighPassBox {
    float fc, qt, x0;
};

// The drawn column's curves in plain arithmetic, straight into the curves,
// at the first n points of the grid, whose logarithms are logF (n at most
// kGridPoints). False, with nothing written, when a checked step would fail
// at some point of the drawn column or the column not drawn could not be
// computed there; the checked path then finds the point.
bool PlainSealedCurves(const float* f, const double* logF, std::size_t n, const HighPassBox& drawn,
                       const HighPassBox& other, double spl, const GraftedShape& shape, float* spls, float* phases,
                       float* excursions) {
    assert(n <= static_cast<std::size_t>(kGridPoints));
    // The column not drawn needs its terms and positive logarithm arguments:
    // x^2 and m above 0, X0 above 0 and finite (SealedHighPassComputable).
    if (!(other.x0 > 0 && std::isfinite(other.x0)) || !ComputableEverywhere(f, n, other.fc, other.qt)) return false;
    // The drawn column's logarithms take a positive resonance and X0.
    if (!(drawn.fc > 0 && std::isfinite(drawn.fc) && drawn.x0 > 0 && std::isfinite(drawn.x0))) return false;
    std::array<float, 4 * kGridPoints> terms;
    if (!PlainTerms(f, n, drawn.fc, drawn.qt, terms.data())) return false;
    std::array<double, kGridPoints> moduli, squareLogs, atans;
    if (!HighPassLogArguments(f, logF, terms.data(), n, drawn.fc, std::log(static_cast<double>(drawn.fc)),
                              moduli.data(), squareLogs.data(), atans.data())) {
        return false;
    }
    LogBatch(moduli.data(), moduli.data(), n);
    AtanBatch(atans.data(), atans.data(), n);
    HighPassCurveValues(terms.data() + n, terms.data() + 2 * n, moduli.data(), squareLogs.data(),
                        std::log(static_cast<double>(drawn.x0)), atans.data(), n, spl, shape, spls, phases,
                        excursions);
    return true;
}

}  // namespace

bool SealedCurves(const SealedCurveColumn& emptyBox, const SealedCurveColumn& filledBox, bool filled,
                  const clsLoudspeaker& driver, const BoxCurveBuffers& out, bool& loadWritten) {
    const float fc = emptyBox.fc, qtc = emptyBox.qtc, x0 = emptyBox.x0;
    const float fcP = filledBox.fc, qtcP = filledBox.qtc, x0P = filledBox.x0;
    const float re = driver.ParameterSingle(parameter::Re), le = driver.ParameterSingle(parameter::Le);
    const float spl = driver.ParameterSingle(parameter::Spl);

    // The grafting point follows the empty box's resonance in both columns.
    const int graft = GridPointAtOrAbove(static_cast<float>(kGraftRatio * fc));
    constexpr auto n = static_cast<std::size_t>(kGridPoints);
    const float* frequencies = FrequencyGrid().data();
    // Above the grafting point the driver's measured response adds its shape.
    const std::array<float, kGridPoints>& modShape = driver.CurveColumn(stored_curve::ResponseMod);
    const std::array<float, kGridPoints>& argShape = driver.CurveColumn(stored_curve::ResponseArg);
    const std::size_t lastBelow = std::min(n - 1, static_cast<std::size_t>(std::max(graft, 0)));
    const double refMod = graft >= 0 ? modShape[lastBelow] : 0.0f, refArg = graft >= 0 ? argShape[lastBelow] : 0.0f;
    float* spls = out.spl.data();
    float* phases = out.phase.data();
    float* excursions = out.excursion.data();
    const HighPassBox empty{fc, qtc, x0}, full{fcP, qtcP, x0P};
    const GraftedShape shape{modShape.data(), argShape.data(), graft, refMod, refArg};
    if (!PlainSealedCurves(frequencies, FrequencyGridLogs().data(), n, filled ? full : empty, filled ? empty : full,
                           spl, shape, spls, phases, excursions)) {
        // Both columns are computed; the one not drawn only has to be
        // computable. The checked path finds the first point where either
        // fails and stores the points before it.
        std::vector<SealedPoint> points(n);
        std::vector<char> drawn(n);
        if (filled) {
            SealedHighPassColumn(frequencies, n, fcP, qtcP, x0P, points.data(), drawn.data());
        } else {
            SealedHighPassColumn(frequencies, n, fc, qtc, x0, points.data(), drawn.data());
        }
        std::size_t end = filled ? FirstNotComputable(frequencies, n, fc, qtc, x0)
                                 : FirstNotComputable(frequencies, n, fcP, qtcP, x0P);
        end = static_cast<std::size_t>(std::find(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(end), 0) -
                                       drawn.begin());
        for (std::size_t i = 0; i < end; ++i) {
            const SealedPoint& p = points[i];
            const bool below = static_cast<int>(i) <= graft;
            spls[i] = static_cast<float>(modShape[i] + (static_cast<double>(spl) + p.level) - (below ? modShape[i] : refMod));
            phases[i] = static_cast<float>(argShape[i] + static_cast<double>(p.phase) - (below ? argShape[i] : refArg));
            excursions[i] = p.excursion;
        }
        if (end < n) return false;
    }

    const SealedCurveColumn& drawnBox = filled ? filledBox : emptyBox;
    ImpedanceParts load{out.loadRe.data(), out.loadIm.data()};
    if (!BoxImpedanceColumns(drawnBox.fc, drawnBox.qtc, drawnBox.qmc, re, le, driver, out.impedance.data(),
                             out.impedancePhase.data(), &load)) {
        return false;
    }
    loadWritten = load.written;
    return true;
}


void SealedHighPassColumn(const float* f, std::size_t n, float fc, float qt, float x0, SealedPoint* out, char* ok) {
    if (PlainHighPassColumn(f, n, fc, qt, x0, out)) {
        std::fill(ok, ok + n, 1);
        return;
    }
    // A step fails somewhere: the checked terms point by point find where,
    // their logarithms and arctangents a column at a time.
    std::vector<HighPassTerms> terms(n);
    std::vector<char> termsOk(n);
    std::vector<double> logs(2 * n), atans(n);
    for (std::size_t k = 0; k < n; ++k) {
        termsOk[k] = ComputeTerms(f[k], fc, qt, terms[k]);
        const HighPassTerms& t = terms[k];
        logs[k] = LogArgument(Checked(t.x2) / t.m);
        logs[n + k] = LogArgument(Checked(x0) / t.m);
        atans[k] = t.re != 0 ? -static_cast<double>(t.im) / t.re : 0.0;
    }
    LogBatch(logs.data(), logs.data(), logs.size());
    AtanBatch(atans.data(), atans.data(), n);
    for (std::size_t k = 0; k < n; ++k) {
        ok[k] = 0;
        if (!termsOk[k]) continue;
        const HighPassTerms& t = terms[k];
        SealedPoint p;
        if (!(Checked(constants::kDecibelFactorSingle) * BatchedLog(Checked(t.x2) / t.m, logs[k])).StoreTo(p.level)) continue;
        if (!(Checked(constants::kDecibelFactorSingle) * BatchedLog(Checked(x0) / t.m, logs[n + k])).StoreTo(p.excursion)) continue;
        double phase = t.re != 0 ? atans[k] * 180.0 / kPi : Sign(-t.im) * 90.0;
        if (t.re < 0) phase += Sign(t.re) * 180.0;
        if (std::fabs(static_cast<float>(phase)) >= 180.0f) phase += Sign(phase) * -360.0;
        p.phase = static_cast<float>(phase);
        out[k] = p;
        ok[k] = 1;
    }
}

bool SealedHighPass(float f, float fc, float qt, float x0, SealedPoint& out) {
    char ok = 0;
    SealedHighPassColumn(&f, 1, fc, qt, x0, &out, &ok);
    return ok != 0;
}

bool SealedHighPassComputable(float f, float fc, float qt, float x0) {
    HighPassTerms t;
    // The logarithms of the level and the excursion need positive arguments.
    return ComputeTerms(f, fc, qt, t) && t.x2 > 0 && t.m > 0 && x0 > 0 && std::isfinite(x0);
}

std::size_t FirstNotComputable(const float* f, std::size_t n, float fc, float qt, float x0) {
    std::vector<float> terms(4 * n);
    const float *x2s = terms.data(), *ms = x2s + 3 * n;
    if (PlainTerms(f, n, fc, qt, terms.data()) && x0 > 0 && std::isfinite(x0)) {
        bool ok = true;
        for (std::size_t k = 0; k < n; ++k) ok &= (x2s[k] > 0) & (ms[k] > 0);
        if (ok) return n;
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (!SealedHighPassComputable(f[k], fc, qt, x0)) return k;
    }
    return n;
}

namespace {

// A failing step is said and skipped; the solve goes on.
void Fail(SealedResult& out, int error) {
    out.errors.push_back(error);
    out.failed = true;
}

// The inverse solution from the field of the mode, into both columns.
// False, with the error said, when it refuses the field or fails.
bool SolveColumns(const SealedInput& in, const clsLoudspeaker& driver, float dv, SealedResult& out) {
    RisultatoChiusa r;
    SealedSolution solution = SealedSolution::Refused;
    int message = 0;
    switch (in.mode) {
        case kSealedFieldVc:
        case kSealedFieldGrossVolume:
            if (in.mode == kSealedFieldVc) {
                r.Vc = in.vc;
            } else if (!(Checked(in.grossVolume) - dv).StoreTo(r.Vc)) {
                Fail(out, kCalculationFailed);
            }
            solution = CalcolaChiusaDaVolume(r, driver, in.vg);
            message = kVolumeNotPositive;
            break;
        case kSealedFieldFc:
            r.Fc = in.fc;
            solution = CalcolaChiusaDaFrequenza(r, driver, in.vg);
            message = kResonanceTooLow;
            break;
        case kSealedFieldQtc:
            r.Qtc = in.qtc;
            solution = CalcolaChiusaDaQtc(r, driver, in.vg);
            message = kQNotAboveQts;
            break;
        default:
            out.failed = true;
            return false;
    }
    if (solution != SealedSolution::Solved) {
        if (solution == SealedSolution::Failed) Fail(out, kCalculationFailed);
        Fail(out, message);
        out.refusedField = in.mode;
        return false;
    }
    out.solved = true;
    SealedColumn& emptyBox = out.columns[0];
    SealedColumn& filledBox = out.columns[1];
    emptyBox.vc = r.Vc;
    emptyBox.fc = r.Fc;
    emptyBox.qtc = r.Qtc;
    emptyBox.qec = r.Qec;
    emptyBox.qmc = r.Qmc;
    emptyBox.x0 = r.X0;
    emptyBox.res = r.Res;
    // From the volume the filled box is the same box; otherwise the filled box
    // that reaches the same resonance or the same Q.
    filledBox.vc = in.mode <= kSealedFieldGrossVolume ? r.Vc : r.V8;
    filledBox.fc = r.FcPiena;
    filledBox.qtc = r.QtcPiena;
    filledBox.qec = r.QecPiena;
    filledBox.qmc = r.QmcPiena;
    filledBox.x0 = r.X0Piena;
    filledBox.res = r.ResPiena;
    return true;
}

unsigned Bit(int column, unsigned value) { return value << (4u * static_cast<unsigned>(column)); }

// Gross volumes, -3 dB points, and the largest excursions judged at FXMax
// raised to Flm, of both columns.
void ColumnValues(const SealedInput& in, float dv, SealedResult& out) {
    for (int c = 0; c < 2; ++c) {
        SealedColumn& column = out.columns[static_cast<std::size_t>(c)];
        // The net volume plus the drivers' own volume.
        if ((Checked(column.vc) + dv).StoreTo(column.grossVolume)) out.written |= Bit(c, SealedResult::GrossVolume);
        else Fail(out, kCalculationFailed);
    }
    for (int c = 0; c < 2; ++c) {
        SealedColumn& column = out.columns[static_cast<std::size_t>(c)];
        const SealedColumnPoints points = SealedColumnFrequencies(column.qtc, column.fc, column.f3dB, column.fxMax);
        if (points.f3) out.written |= Bit(c, SealedResult::F3dB);
        if (points.fx) out.written |= Bit(c, SealedResult::FXMax);
        for (int k = 0; k < points.failures; ++k) Fail(out, kCalculationFailed);
    }
    for (int c = 0; c < 2; ++c) {
        SealedColumn& column = out.columns[static_cast<std::size_t>(c)];
        if (column.fxMax < in.flm) {
            column.fxMax = in.flm;
            out.written |= Bit(c, SealedResult::FXMax);
        }
    }
    for (int c = 0; c < 2; ++c) {
        SealedColumn& column = out.columns[static_cast<std::size_t>(c)];
        double xmax = 0;
        if (!SealedColumnExcursion(column.fxMax, column.fc, column.qtc, column.x0, in.activeFilterGain, xmax)) {
            // The excursion scales with the drive voltage: without one (a
            // power of 0) there is none, and the power is the input refused.
            out.refusedPower = in.vg == 0;
            Fail(out, kCalculationFailed);
            return;
        }
        column.xMax = xmax;
        out.written |= Bit(c, SealedResult::XMax);
    }
}

}  // namespace

SealedResult SolveSealed(const SealedInput& in, const clsLoudspeaker& driver) {
    SealedResult out;
    // The volume the drivers take inside the box.
    if (!in.driverVolumeKnown) Fail(out, kCalculationFailed);
    const float dv = driver.ParameterSingle(parameter::MagnetVolume);
    if (!SolveColumns(in, driver, dv, out)) return out;
    ColumnValues(in, dv, out);
    // The F-3dB with the filters and the room is read on the response once
    // the totals are drawn (SealedTotalsChanged): the passive filter's gain
    // is then the one against this box, and the search runs once.
    if (out.failed) {
        out.refusedField = in.mode;
        return out;
    }

    if (in.curves.spl.empty()) return out;
    out.curvesComputed = true;
    const SealedColumn &emptyBox = out.columns[0], &filledBox = out.columns[1];
    if (!SealedCurves({emptyBox.fc, emptyBox.qtc, emptyBox.qmc, emptyBox.x0},
                      {filledBox.fc, filledBox.qtc, filledBox.qmc, filledBox.x0}, in.drawsFilled, driver, in.curves,
                      out.loadWritten)) {
        Fail(out, kVolumeNotPositive);
        return out;
    }
    out.curvesWritten = true;
    return out;
}

}  // namespace zeph
