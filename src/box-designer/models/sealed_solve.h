#pragma once
// The sealed box as a function of numbers: what the record and the
// configured driver give it in, what the sealed panel and the graphs show
// out. Nothing here writes a record, a window or a graph: the curves go into
// the buffers the caller hands over (the session's side is sealed_box.h).
#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "box-designer/acoustics/sealed_solutions.h"
#include "box-designer/models/box_curves.h"

namespace zeph {

class clsLoudspeaker;

// The four fields of the sealed panel the values can follow.
inline constexpr int kSealedFieldVc = 0, kSealedFieldGrossVolume = 1, kSealedFieldFc = 2, kSealedFieldQtc = 3;

struct SealedInput {
    // The field the values follow: 0 net volume, 1 gross volume, 2 box
    // resonance, 3 total Q (any other: nothing to solve from).
    int mode = 0;
    // The record's values of the four fields, dm3, dm3, Hz and total Q: the
    // one of the mode is the input, the others are given by the solution.
    float vc = 0, grossVolume = 0, fc = 0, qtc = 0;
    // Whether the configured driver's own volume in the box (MagnetVolume)
    // is known (EnsureDriverVolume); without it a step fails.
    bool driverVolumeKnown = true;
    float vg = 0;   // generator voltage, V
    float flm = 0;  // the lowest frequency the largest excursion is judged at, Hz
    bool drawsFilled = false;  // the filled column's curves are drawn
    // The active filter's gain (dB) at every grid point when it is switched
    // in, else null: the largest excursion takes it at its frequency.
    const float* activeFilterGain = nullptr;
    BoxCurveBuffers curves;
};

// One column of the sealed panel.
struct SealedColumn {
    float vc = 0;           // net volume, dm3 (the filled box's: the empty one's from a volume)
    float grossVolume = 0;  // dm3
    float fc = 0, qtc = 0, qec = 0, qmc = 0;
    double f3dB = 0;        // -3 dB point of the column's own response, Hz
    float fxMax = 0;        // frequency of the largest excursion, at least Flm, Hz
    double xMax = 0;        // largest excursion, mm
    float x0 = 0;           // static excursion, mm
    float res = 0;          // motional resistance at resonance, ohm
};

struct SealedResult {
    // The solution gave the box: vc, fc, qtc, qec, qmc, x0 and res of both
    // columns hold it (of the mode's own field, the input).
    bool solved = false;
    // Which further values were worked out; a step that failed leaves its
    // value out (bits SealedResult::GrossVolume.. shifted by 4 for the filled column).
    enum : unsigned { GrossVolume = 1, F3dB = 2, FXMax = 4, XMax = 8 };
    unsigned written = 0;
    bool Has(int column, unsigned value) const { return (written & (value << (4 * column))) != 0; }
    // Some step failed or the input was refused: `errors` holds the model's
    // error numbers in the order they are said; the box of the mode is the
    // one refused, or the power when refusedPower (a power of 0 leaves no
    // excursion).
    bool failed = false;
    std::vector<int> errors;
    int refusedField = -1;
    bool refusedPower = false;
    // The curves were asked for and the values let them be computed;
    // curvesWritten: the buffers hold the drawn column's curves whole (else
    // up to the point that failed), loadWritten: its rectangular impedance
    // too.
    bool curvesComputed = false;
    bool curvesWritten = false;
    bool loadWritten = false;
    std::array<SealedColumn, 2> columns;  // the empty box, the filled box
};

SealedResult SolveSealed(const SealedInput& in, const clsLoudspeaker& driver);

// The steps SolveSealed is made of, which the session also takes one at a
// time (a column's points after the filters change, its curves when the
// other column is drawn).

// The -3 dB frequency f3 of a column's own response and its frequency fx of
// the largest excursion, each set where its step succeeds, with the number
// of steps that failed.
struct SealedColumnPoints {
    bool f3 = false, fx = false;
    int failures = 0;
};
SealedColumnPoints SealedColumnFrequencies(double qtc, double fc, double& f3, float& fx);

// The largest excursion (mm) of a column judged at frequency f, with the
// active filter's gain there (`gain` at every grid point, or null without
// the filter). False when a step fails.
bool SealedColumnExcursion(float f, float fc, float qt, float x0, const float* gain, double& xmax);

// What a column's curves are drawn from: its resonance, total Q, mechanical
// Q and static excursion.
struct SealedCurveColumn {
    float fc, qtc, qmc, x0;
};
// Response, phase and excursion of the drawn column (the filled one when
// `filled`), then its impedance, into `out`. Above 2.5 times the empty box's
// resonance the driver's measured response adds its shape. False when a
// point cannot be computed: the points before it are written. `loadWritten`:
// the impedance's resistance and reactance are too.
bool SealedCurves(const SealedCurveColumn& emptyBox, const SealedCurveColumn& filledBox, bool filled,
                  const clsLoudspeaker& driver, const BoxCurveBuffers& out, bool& loadWritten);

// The level at frequency f of a curve given at every grid point,
// interpolated on the logarithmic grid between its neighbouring points (the
// end points outside).
float GridCurveValueAt(const float* values, float f);

// Level (dB, without the driver's sensitivity), phase (degrees, 180 far below
// fc through 90 at fc to 0 far above) and excursion (dB re 1 mm, for the
// static excursion x0 in mm) of a second-order high-pass with resonance fc
// and total Q qt at frequency f. False when a step fails (a resonance or Q
// of 0, an excursion of 0 or less).
struct SealedPoint {
    float level = 0;
    float phase = 0;
    float excursion = 0;
};
bool SealedHighPass(float f, float fc, float qt, float x0, SealedPoint& out);
// SealedHighPass at each of n frequencies; ok[k] is 1 where point k was
// computed into out[k], 0 (out[k] untouched) where it failed.
void SealedHighPassColumn(const float* f, std::size_t n, float fc, float qt, float x0, SealedPoint* out, char* ok);
// Whether SealedHighPass succeeds at f, without computing the point.
bool SealedHighPassComputable(float f, float fc, float qt, float x0);
// The first of n frequencies where SealedHighPassComputable fails, or n.
std::size_t FirstNotComputable(const float* f, std::size_t n, float fc, float qt, float x0);

}  // namespace zeph
