// The sealed box: entry, solver, alignment, curves and maximum excursion.
#include "box-designer/models/sealed_box.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/frequency_grid.h"
#include "common/model_constants.h"
#include "common/numbers.h"
#include "data/batch_math.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/acoustics/box_impedance.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/box_curves.h"
#include "box-designer/models/box_losses.h"
#include "box-designer/models/box_fields.h"
#include "box-designer/models/box_models.h"
#include "box-designer/models/drive_level.h"
#include "box-designer/acoustics/driver_volume.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/sealed_f3db.h"
#include "box-designer/models/model_session.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {

using constants::kPi;
constexpr double kGraftRatio = 2.5;

using model_error::kCalculationFailed;
using model_error::kQNotAboveQts;
using model_error::kResonanceTooLow;
using model_error::kVolumeNotPositive;

// Value boxes of the sealed panel: the empty column in 0..9, the filled one in 10..19.
constexpr int kFieldVc = 0, kFieldVcl = 1, kFieldFc = 2, kFieldQtc = 3;
// The row of the largest excursion; the filled column's is ten rows on.
constexpr int kRowF3dB = 7;
constexpr int kRowXMax = 9;

bool DrawsFilled(const ModelSession& s) { return s.SlotSingle(slot::GraficoChiusa) != 0; }

// The solver's failure rule: a failing step shows message 11, marks the box of
// the mode, leaves SolveFailed set and is skipped; the solver goes on.
class SolverSteps {
public:
    SolverSteps(ModelSession& s, int mode) : s_(s), mode_(mode) {}

    void Fail() {
        SayModelError(s_, kCalculationFailed);
        Mark();
        s_.SolveFailed = true;
    }
    // Marks the box of the mode invalid; it takes the focus.
    void Mark() {
        if (mode_ >= 0 && mode_ < BoxFields::kFieldCount) s_.Fields().EvidenziaCampo(mode_, true);
    }
    // Stores a single-precision slot, or fails the step.
    bool Single(Checked value, int index) {
        float v = 0;
        if (!value.StoreTo(v)) {
            Fail();
            return false;
        }
        s_.Slot(index) = Variant(v);
        return true;
    }
    bool Double(Checked value, int index) {
        double v = 0;
        if (!value.StoreTo(v)) {
            Fail();
            return false;
        }
        s_.Slot(index) = Variant(v);
        return true;
    }

private:
    ModelSession& s_;
    int mode_;
};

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

// -3 dB frequency and frequency of the largest excursion of one column.
void ColumnFrequencies(SolverSteps& steps, ModelSession& s, int qtcSlot, int fcSlot, int f3Slot, int fxSlot) {
    const double qtc = s.SlotSingle(qtcSlot);
    const double fc = s.SlotSingle(fcSlot);
    float q = 0;
    if (!SquaredQ(qtc, q)) {
        steps.Fail();
        return;
    }
    double f3 = 0;
    if (HighPassF3dB(fc, q, f3)) s.Slot(f3Slot) = Variant(f3);
    else steps.Fail();
    if (q < 0.5f) {
        s.Slot(fxSlot) = Variant(0.0f);
    } else {
        steps.Single(Checked(fc) * Sqrt(Checked(1.0) - Checked(1.0) / (Checked(2.0) * q)), fxSlot);
    }
}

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

float CurveValueAt(const BodeGraph& graph, int curve, float f) {
    const int idx = graph.SearchCursorFrequency(f);
    if (idx <= 0) return graph.Curves(curve, 0);
    if (idx > graph.Points()) return graph.Curves(curve, graph.Points());
    const double f1 = graph.Frequency(idx);
    if (f1 == f) return graph.Curves(curve, idx);
    const double f0 = graph.Frequency(idx - 1);
    const double t = std::log(f / f0) / std::log(f1 / f0);
    const double v0 = graph.Curves(curve, idx - 1);
    const double v1 = graph.Curves(curve, idx);
    return static_cast<float>(v0 + (v1 - v0) * t);
}

void CalcolaChiusa(ModelSession& s, int mode, bool leggiCampi, bool daAllineamento) {
    s.ctx.ProceduraCorrente = "CalcolaChiusa";
    BoxFields& w = s.Fields();
    if (mode != -1) {
        if (leggiCampi) {
            // The value that drives the calculation must be acceptable.
            int refused = -1, message = 0;
            if (mode == kFieldVc && !(w.Value(kFieldVc) > 0)) {
                refused = kFieldVc;
                message = kVolumeNotPositive;
            } else if (mode == kFieldFc && static_cast<double>(w.Value(kFieldFc)) <
                                               s.ConfiguredSpeaker.ParameterSingle(parameter::Fs) + 1.0) {
                refused = kFieldFc;
                message = kResonanceTooLow;
            } else if (mode == kFieldQtc &&
                       !(w.Value(kFieldQtc) > s.ConfiguredSpeaker.ParameterSingle(parameter::Qts))) {
                refused = kFieldQtc;
                message = kQNotAboveQts;
            }
            if (refused >= 0) {
                SayModelError(s, message);
                for (int field = kFieldVc; field <= kFieldQtc; ++field) {
                    if (field != refused) w.EvidenziaCampo(field, false);
                }
                w.EvidenziaCampo(refused, true);
                if (refused != kFieldQtc) w.FocusWhenShown(refused);
                s.SolveFailed = true;
                return;
            }
        }
        for (int field = kFieldVc; field <= kFieldQtc; ++field) w.EvidenziaCampo(field, false);
        if (leggiCampi) {
            const int slots[] = {slot::Vc, slot::VolumeLordo1, slot::Fc, slot::Qtc};
            for (int field = kFieldVc; field <= kFieldQtc; ++field) {
                const float v = w.Value(field);
                const int index = slots[field];
                // A value typed as it was shown keeps the chosen alignment.
                if (!daAllineamento && DiffersFromStored(s.Slot(index), v)) s.ChooseAlignmentEntry(0);
                s.Slot(index) = w.Entered(field, s.Slot(index));
            }
        }
    }

    s.SolveFailed = false;
    CalcolaParametriChiusa(s, mode);
    if (s.SolveFailed) return;
    CalcolaCurveChiusa(s);
    if (s.SolveFailed) return;

    const Variant spl = s.ConfiguredSpeaker.Parameter(parameter::Spl);
    const int empty[] = {slot::Vc, slot::VolumeLordo1, slot::Fc, slot::Qtc, slot::Qec,
                         slot::Qmc, -1, slot::F3dB, slot::FXMax, slot::XMax};
    const int filled[] = {slot::VcPiena, slot::VolumeLordo2, slot::FcPiena, slot::QtcPiena, slot::QecPiena,
                          slot::QmcPiena, -1, slot::F3dBPiena, slot::FXMaxPiena, slot::XMaxPiena};
    for (int row = 0; row < 10; ++row) {
        w.SetValue(row, empty[row] < 0 ? spl : s.Slot(empty[row]), 2);
        w.SetValue(row + 10, filled[row] < 0 ? spl : s.Slot(filled[row]), 2);
    }

    VerificaCampi(s);
    s.P().Aperto = -1;
    if (mode >= 0) s.ComputedFromField[0] = mode;
    EnableProjectMenus(s);
}

void CalcolaParametriChiusa(ModelSession& s, int mode) {
    s.ctx.ProceduraCorrente = "CalcolaParametriChiusa";
    SolverSteps steps(s, mode);
    clsLoudspeaker& driver = s.ConfiguredSpeaker;

    // The volume the drivers take inside the box.
    if (!EnsureDriverVolume(driver, s.SlotInteger(slot::Configurazione))) steps.Fail();
    const float dv = driver.ParameterSingle(parameter::MagnetVolume);

    RisultatoChiusa r;
    SealedSolution solution = SealedSolution::Refused;
    int message = 0;
    const float vg = s.SlotNumber(slot::Vg);
    switch (mode) {
        case kFieldVc:
        case kFieldVcl:
            if (mode == kFieldVc) {
                r.Vc = s.SlotSingle(slot::Vc);
            } else if (!(Checked(s.SlotSingle(slot::VolumeLordo1)) - dv).StoreTo(r.Vc)) {
                steps.Fail();
            }
            solution = CalcolaChiusaDaVolume(r, driver, vg);
            message = kVolumeNotPositive;
            break;
        case kFieldFc:
            r.Fc = s.SlotSingle(slot::Fc);
            solution = CalcolaChiusaDaFrequenza(r, driver, vg);
            message = kResonanceTooLow;
            break;
        case kFieldQtc:
            r.Qtc = s.SlotSingle(slot::Qtc);
            solution = CalcolaChiusaDaQtc(r, driver, vg);
            message = kQNotAboveQts;
            break;
        default:
            s.SolveFailed = true;
            return;
    }
    if (solution != SealedSolution::Solved) {
        if (solution == SealedSolution::Failed) SayModelError(s, kCalculationFailed);
        SayModelError(s, message);
        steps.Mark();
        s.SolveFailed = true;
        return;
    }

    // The input keeps the value it was given.
    if (mode != kFieldFc) s.Slot(slot::Fc) = Variant(r.Fc);
    if (mode != kFieldQtc) s.Slot(slot::Qtc) = Variant(r.Qtc);
    if (mode != kFieldVc) s.Slot(slot::Vc) = Variant(r.Vc);
    s.Slot(slot::FcPiena) = Variant(r.FcPiena);
    s.Slot(slot::QtcPiena) = Variant(r.QtcPiena);
    // From the volume the filled box is the same box; otherwise the filled box
    // that reaches the same resonance or the same Q.
    s.Slot(slot::VcPiena) = Variant(mode <= kFieldVcl ? r.Vc : r.V8);
    s.Slot(slot::Qec) = Variant(r.Qec);
    s.Slot(slot::Qmc) = Variant(r.Qmc);
    s.Slot(slot::X0) = Variant(r.X0);
    s.Slot(slot::Res) = Variant(r.Res);
    s.Slot(slot::QecPiena) = Variant(r.QecPiena);
    s.Slot(slot::QmcPiena) = Variant(r.QmcPiena);
    s.Slot(slot::X0Piena) = Variant(r.X0Piena);
    s.Slot(slot::ResPiena) = Variant(r.ResPiena);

    // Gross volumes: the net volume plus the drivers' own volume.
    steps.Single(Checked(s.SlotSingle(slot::Vc)) + dv, slot::VolumeLordo1);
    steps.Single(Checked(s.SlotSingle(slot::VcPiena)) + dv, slot::VolumeLordo2);

    ColumnFrequencies(steps, s, slot::Qtc, slot::Fc, slot::F3dB, slot::FXMax);
    ColumnFrequencies(steps, s, slot::QtcPiena, slot::FcPiena, slot::F3dBPiena, slot::FXMaxPiena);

    if (!CalcolaEscursioneMassimaChiusa(s)) {
        // The excursion scales with the drive voltage: without one (a power
        // of 0) there is none, and the power is the input refused.
        CandidateSolution* solution = s.Solution();
        if (vg == 0 && solution) solution->Refuse({RefusedInput::Kind::Power});
        steps.Fail();
    }
    // The F-3dB with the filters and the room is read on the response once
    // the totals are drawn (SealedTotalsChanged): the passive filter's gain
    // is then the one against this box, and the search runs once.
}

bool CalcolaEscursioneMassimaChiusa(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaEscursioneMassimaChiusa";
    const float flm = s.SlotSingle(slot::Flm);
    for (const int fx : {slot::FXMax, slot::FXMaxPiena}) {
        if (s.SlotSingle(fx) < flm) s.Slot(fx) = Variant(flm);
    }
    const bool filterOn = s.SlotBool(slot::FiltroAttivoAbilitato);
    struct Column {
        int fx, fc, qt, x0, xmax;  // slots of one column
    };
    const Column columns[] = {{slot::FXMax, slot::Fc, slot::Qtc, slot::X0, slot::XMax},
                              {slot::FXMaxPiena, slot::FcPiena, slot::QtcPiena, slot::X0Piena, slot::XMaxPiena}};
    for (const Column& col : columns) {
        const float f = s.SlotSingle(col.fx);
        HighPassTerms t;
        float e = 0;
        if (!ComputeTerms(f, s.SlotSingle(col.fc), s.SlotSingle(col.qt), t) ||
            !(Checked(constants::kDecibelFactorSingle) * Log(Checked(s.SlotSingle(col.x0)) / t.m)).StoreTo(e)) {
            return false;
        }
        const double g = filterOn ? CurveValueAt(s.Response(), response_curve::ActiveFilterGain, f) : 0.0;
        double xmax = 0;
        if (!Pow(Checked(10.0), (Checked(e) + g) / 20.0).StoreTo(xmax)) return false;
        s.Slot(col.xmax) = Variant(xmax);
    }
    return true;
}

namespace {
// The largest excursion of both columns takes the filter's gain at its
// frequency, and the -3 dB point of both columns is the one of the response
// with the filters and the room in it.
void ShowFilteredColumnPoints(ModelSession& s) {
    // The columns' own points first, as the solver works them out; the
    // filter then moves them.
    const bool failedBefore = std::exchange(s.SolveFailed, false);
    SolverSteps steps(s, -1);
    ColumnFrequencies(steps, s, slot::Qtc, slot::Fc, slot::F3dB, slot::FXMax);
    ColumnFrequencies(steps, s, slot::QtcPiena, slot::FcPiena, slot::F3dBPiena, slot::FXMaxPiena);
    const bool failed = s.SolveFailed;
    s.SolveFailed = failedBefore || failed;
    if (failed) return;
    if (!CalcolaEscursioneMassimaChiusa(s)) return;
    FindSealedF3dB(s);
    BoxFields& w = s.Fields();
    w.SetValue(kRowF3dB, s.Slot(slot::F3dB), 2);
    w.SetValue(kRowF3dB + 10, s.Slot(slot::F3dBPiena), 2);
    w.SetValue(kRowXMax, s.Slot(slot::XMax), 2);
    w.SetValue(kRowXMax + 10, s.Slot(slot::XMaxPiena), 2);
}
}  // namespace

// The entry of the active filter's and the room's switches.
void SealedActiveFilterChanged(ModelSession& s) {
    if (s.CaricamentoProgetto || s.ShowsNoResults() || s.P().Aperto == 0) return;
    ShowFilteredColumnPoints(s);
}

void SealedTotalsChanged(ModelSession& s) {
    if (s.ShowsNoResults() || s.P().Aperto == 0 || s.SolveFailed) return;
    ShowFilteredColumnPoints(s);
}

void CalcolaCurveChiusa(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaCurveChiusa";
    RestoreDriveLevel(s);

    const float fc = s.SlotSingle(slot::Fc), qtc = s.SlotSingle(slot::Qtc), qmc = s.SlotSingle(slot::Qmc);
    const float x0 = s.SlotSingle(slot::X0);
    const float fcP = s.SlotSingle(slot::FcPiena), qtcP = s.SlotSingle(slot::QtcPiena);
    const float qmcP = s.SlotSingle(slot::QmcPiena), x0P = s.SlotSingle(slot::X0Piena);
    const clsLoudspeaker& driver = s.ConfiguredSpeaker;
    const float re = driver.ParameterSingle(parameter::Re), le = driver.ParameterSingle(parameter::Le);
    const float spl = driver.ParameterSingle(parameter::Spl);
    const bool filled = DrawsFilled(s);

    auto fail = [&s] {
        SayModelError(s, kVolumeNotPositive);
        s.SolveFailed = true;
    };

    BodeGraph& response = s.Response();
    // The grafting point follows the empty box's resonance in both columns.
    const int graft = response.SearchCursorFrequency(static_cast<float>(kGraftRatio * fc));
    const auto n = static_cast<std::size_t>(response.Points() + 1);
    const float* frequencies = response.FrequencyTable().data();
    // Above the grafting point the driver's measured response adds its shape.
    const std::array<float, kGridPoints>& modShape = driver.CurveColumn(stored_curve::ResponseMod);
    const std::array<float, kGridPoints>& argShape = driver.CurveColumn(stored_curve::ResponseArg);
    const std::size_t lastBelow = std::min(n - 1, static_cast<std::size_t>(std::max(graft, 0)));
    const double refMod = graft >= 0 ? modShape[lastBelow] : 0.0f, refArg = graft >= 0 ? argShape[lastBelow] : 0.0f;
    auto& spls = response.Curve(response_curve::BoxSpl).Values;
    auto& phases = response.Curve(response_curve::BoxPhase).Values;
    auto& excursions = response.Curve(response_curve::BoxExcursion).Values;
    const HighPassBox empty{fc, qtc, x0}, full{fcP, qtcP, x0P};
    const GraftedShape shape{modShape.data(), argShape.data(), graft, refMod, refArg};
    if (!PlainSealedCurves(frequencies, FrequencyGridLogs().data(), n, filled ? full : empty, filled ? empty : full,
                           spl, shape, spls.data(), phases.data(), excursions.data())) {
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
        if (end < n) {
            fail();
            return;
        }
    }

    std::array<double, kGridPoints> loadRe, loadIm;
    ImpedanceParts load{loadRe.data(), loadIm.data()};
    if (!CalcolaImpedenza(s.Impedance(), filled ? fcP : fc, filled ? qtcP : qtc, filled ? qmcP : qmc, re, le,
                          impedance_curve::BoxImpedance, impedance_curve::BoxImpedancePhase, driver, &load)) {
        fail();
        return;
    }
    // The passive filter takes this impedance as its load.
    if (load.written && MeasuredImpedanceIsFlat(driver)) HandBoxLoad(s, loadRe.data(), loadIm.data(), n);

    HideBoxCurvesOnePortCaptions(s);
}

bool CalcolaAllineamentoChiusa(ModelSession& s) {
    s.ctx.ProceduraCorrente = "CalcolaAllineamentoChiusa";
    const int row = s.SlotInteger(slot::AllineamentoChiusa);
    if (row == 0) return true;
    float qtc = 0, ratio = 0, q = 0;
    try {
        qtc = s.Allineamenti.ColonneChiusa(1, row);
        ratio = s.Allineamenti.ColonneChiusa(2, row);
        q = s.Allineamenti.ColonneChiusa(3, row);
    } catch (const std::out_of_range&) {
        SayModelError(s, kCalculationFailed);
        s.SolveFailed = true;
        return false;
    }
    // The assisting filter's corner follows the resonance of the box this
    // alignment gives, in the column that is drawn.
    RisultatoChiusa box;
    box.Qtc = qtc;
    const SealedSolution solution = CalcolaChiusaDaQtc(box, s.ConfiguredSpeaker, s.SlotNumber(slot::Vg));
    if (solution == SealedSolution::Refused) {
        // A Qtc the driver cannot reach (not above its Qts): the alignment
        // is refused and the project, its filters included, stays as it was.
        RefuseAlignmentForQts(s, 0, row, {0, qtc, 0});
        return false;
    }
    const bool solved = solution == SealedSolution::Solved;
    s.Slot(slot::Qtc) = Variant(qtc);
    const float resonance = DrawsFilled(s) ? box.FcPiena : box.Fc;
    float ft = 0;
    const bool withFilter = solved && ratio > 0 && q > 0 && (Checked(resonance) * ratio).StoreTo(ft);
    SetAlignmentFilter(s, withFilter, ft, q);
    // Every sealed alignment switches the passive filter off.
    ClosePassiveFilter(s);

    s.Slot(slot::CampoModificatoChiusa) = Variant(3);
    CalcolaChiusa(s, 3, false, true);
    // A box the alignment gives that cannot be computed refuses it too:
    // what it wrote is the caller's to drop.
    return !s.SolveFailed;
}

}  // namespace zeph
