// The driver's own impedance and response models, into arrays of the caller
// or into a target with a frequency axis of its own.
#include <cmath>
#include <stdexcept>
#include <string>

#include "common/model_constants.h"
#include "common/rounding.h"
#include "data/loudspeaker.h"
#include "data/piston.h"
#include "data/transfer_functions.h"

namespace zeph {

namespace {

using constants::kPi;

// Reads each model parameter once as a single-precision number; the array and target forms, the
// impedance model and MeasuredCurveBase all start from it.
struct ModelInputs {
    float fs, qts, qms, spl, re, le, type, fa, qa, slope, offAxisAngle, d;
    bool curvesPresent;

    explicit ModelInputs(const clsLoudspeaker& s)
        : fs(s.ParameterSingle(parameter::Fs)),
          qts(s.ParameterSingle(parameter::Qts)),
          qms(s.ParameterSingle(parameter::Qms)),
          spl(s.ParameterSingle(parameter::Spl)),
          re(s.ParameterSingle(parameter::Re)),
          le(s.ParameterSingle(parameter::Le)),
          type(s.ParameterSingle(parameter::Type)),
          fa(s.ParameterSingle(parameter::Fa)),
          qa(s.ParameterSingle(parameter::Qa)),
          slope(s.ParameterSingle(parameter::Slope)),
          offAxisAngle(s.ParameterSingle(parameter::OffAxisAngle)),
          d(s.ParameterSingle(parameter::D)),
          curvesPresent(s.ParameterSingle(parameter::CurvesPresent) != 0.0f) {}

    // The models run only when these five are all positive.
    bool Usable() const { return fs > 0 && qts > 0 && qms > 0 && spl > 0 && re > 0; }
};

// Impedance of the driver: Re, the motional impedance and, optionally, the
// lossy voice-coil term Re + K + jK.
class ImpedanceModel {
public:
    // Res = Re (Qms/Qts - 1), which by 1/Qts = 1/Qes + 1/Qms equals Re Qms/Qes. For example, Re 6,
    // Qms 4 and Qts 0.4 give Res 54 ohm, so |Z| peaks at 60 ohm. Callers build the model only
    // after Usable(), which keeps Fs, Qts and Qms positive for the divisions.
    explicit ImpedanceModel(const ModelInputs& in)
        : re_(in.re),
          res_(static_cast<float>(static_cast<double>(in.re) * (static_cast<double>(in.qms) / in.qts - 1.0))),
          invFs_(1.0f / in.fs),
          invQms_(1.0f / in.qms),
          // f * 8 * (pi * Le)^2 / k with k = 1000 for a woofer and 100 otherwise.
          coilFactor_(static_cast<float>(8.0 * (kPi * in.le) * (kPi * in.le) / (in.type == 0.0f ? 1000.0 : 100.0))) {}

    void At(float f, bool withCoil, float& magnitude, float& phaseDegrees) const {
        // Motional impedance |Zm| at angle phi = pi/2 - atan(w/u) (minus pi
        // when u < 0, 0 when u = 0), which is atan(u/w) since w > 0:
        // |Zm| cos(phi) = Res w^2 / (w^2 + u^2) and |Zm| sin(phi) = Res w u / (w^2 + u^2).
        const float r = f * invFs_;
        const float u = 1.0f - r * r;
        const float w = r * invQms_;
        const float k = res_ * w / (w * w + u * u);
        float x = re_ + k * w;
        float y = k * u;
        // The coil term adds the same amount to the real and the imaginary part. A woofer with Re
        // 6 and Le 1 mH has coilFactor 0.079, and at 1 kHz the term is (sqrt(36 + 79) - 6)/2,
        // about 2.36 ohm.
        if (withCoil) {
            const float coil = (std::sqrt(re_ * re_ + f * coilFactor_) - re_) / 2.0f;
            x += coil;
            y += coil;
        }
        magnitude = std::sqrt(x * x + y * y);
        // Taking atan of y/x keeps the phase within -90..90 degrees.
        phaseDegrees = std::atan(y / x) * static_cast<float>(180.0 / kPi);
    }

private:
    float re_, res_, invFs_, invQms_, coilFactor_;
};

// Rounds through RoundHalfEven, then clamps the result to -32768..32767 before the conversion to
// int.
int RoundedAngle(float angle) {
    const double r = RoundHalfEven(angle);
    if (r > 32767.0) return 32767;
    if (r < -32768.0) return -32768;
    return static_cast<int>(r);
}

// The grid and the writer of one destination: the driver's own grid and an
// array, or a target's frequency axis and curves.
struct ArrayTarget {
    // Has the same members as DriverCurveTarget, so the templates below serve both kinds of
    // destination; Points is 500 and the loops run to it inclusive, over 501 points.
    SpeakerCurveArray& curves;
    int Points() const { return kGridLast; }
    float Frequency(int i) const { return GridFrequency(i); }
    int Search(float f) const { return clsLoudspeaker::FrequencyIndex(f); }
    double PointsPerOctave() const { return 30.0; }  // 0.3 * 500 points / 5 decades
    void Write(int column, int i, float v) { curves[static_cast<std::size_t>(column)][static_cast<std::size_t>(i)] = v; }
    float Read(int column, int i) const { return curves[static_cast<std::size_t>(column)][static_cast<std::size_t>(i)]; }
};

template <typename Target>
void ImpedanceInto(const clsLoudspeaker& spk, Target& target, int impedanceIndex, int phaseIndex) {
    // A negative impedance column skips the whole model, phase included.
    if (impedanceIndex < 0) return;
    const ModelInputs in(spk);
    if (!in.Usable()) return;
    const ImpedanceModel model(in);
    const int n = target.Points();
    for (int x = 0; x <= n; ++x) {
        float magnitude = 0, phase = 0;
        // Without measured curves the voice-coil term is used. With them, the bare model plus the
        // stored deviations is used, the same base that MeasuredCurveBase gives.
        model.At(target.Frequency(x), !in.curvesPresent, magnitude, phase);
        if (in.curvesPresent) {
            magnitude += spk.ImpedanceMod(x);
            phase += spk.ImpedanceArg(x);
        }
        target.Write(impedanceIndex, x, magnitude);
        target.Write(phaseIndex, x, phase);
    }
}

template <typename Target>
void ResponseInto(const clsLoudspeaker& spk, Target& target, int responseIndex, int phaseIndex, int offAxisIndex) {
    const ModelInputs in(spk);
    if (!in.Usable()) return;
    const int n = target.Points();
    // D in mm, converted to metres for the piston directivity.
    const float diameter = in.d / 1000.0f;
    const int angle = RoundedAngle(in.offAxisAngle);
    auto offAxis = [&](int x) {
        if (offAxisIndex < 0) return;
        // Reads the level just written at point x, so each off-axis value must follow the response
        // Write of the same point.
        const double level = target.Read(responseIndex, x) + DirettivitaPistone(diameter, target.Frequency(x), angle);
        target.Write(offAxisIndex, x, static_cast<float>(level));
    };

    if (in.curvesPresent) {
        // The stored curves replace the roll-off and slope of the model.
        for (int x = 0; x <= n; ++x) {
            float hpLevel = 0, hpPhase = 0;
            HighPass2(in.fs, in.qts, 0.0f, target.Frequency(x), hpLevel, hpPhase);
            // The level is the high-pass level plus the stored deviation plus Spl, matching column
            // 0 of MeasuredCurveBase.
            target.Write(responseIndex, x, hpLevel + spk.ResponseMod(x) + in.spl);
            target.Write(phaseIndex, x, spk.ResponseArg(x) + hpPhase);
            offAxis(x);
        }
        return;
    }

    const float fa = in.fa == 0.0f ? 99999.0f : in.fa;
    // The slope starts at 200 Hz for a woofer and at 2.5 Fs for any other type, so a tweeter with
    // Fs 1000 Hz starts at 2500 Hz; the slope ends at Fa.
    const float start = in.type == 0.0f ? 200.0f : 2.5f * in.fs;
    const int i1 = target.Search(start);
    const int i2 = target.Search(fa);
    const double pointsPerOctave = target.PointsPerOctave();
    // Without a positive Qa the filter is the high-pass alone.
    const bool lowPass = fa > 0.0f && in.qa > 0.0f;
    // HighPass2 at Fs plus, with a roll-off, LowPass2 at Fa.
    const HighLowPass2Filter filter(in.fs, in.qts, lowPass, fa, in.qa);
    double slope = 0.0;  // keeps its last value outside i1..i2
    for (int x = 0; x <= n; ++x) {
        const float f = target.Frequency(x);
        // Below i1 the slope stays 0, and from i1 it grows linearly: 3 dB/octave at 30 points per
        // octave gives 6 dB 60 points past i1. Above i2 it holds its value at i2.
        if (x >= i1 && x <= i2) slope = (x - i1) * static_cast<double>(in.slope) / pointsPerOctave;
        float filterLevel = 0, filterPhase = 0;
        filter.At(f, filterLevel, filterPhase);
        target.Write(responseIndex, x, static_cast<float>(slope + filterLevel + in.spl));
        target.Write(phaseIndex, x, filterPhase);
        offAxis(x);
    }
}

// Throws before anything is written, so a bad column leaves the array untouched.
void CheckColumn(const SpeakerCurveArray& curves, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= curves.size()) {
        throw std::out_of_range("curve column " + std::to_string(column) + " outside the array");
    }
}

}  // namespace

void clsLoudspeaker::ComputesImpedanceInArray(SpeakerCurveArray& curves, int impedanceIndex, int phaseIndex) const {
    // An unusable driver returns before the column checks, so a bad column throws only when the
    // model would run.
    if (impedanceIndex < 0 || !ModelInputs(*this).Usable()) return;
    CheckColumn(curves, impedanceIndex);
    CheckColumn(curves, phaseIndex);
    ArrayTarget target{curves};
    ImpedanceInto(*this, target, impedanceIndex, phaseIndex);
}

void clsLoudspeaker::ComputesResponseInArray(SpeakerCurveArray& curves, int responseIndex, int phaseIndex,
                                             int offAxisIndex) const {
    if (!ModelInputs(*this).Usable()) return;
    CheckColumn(curves, responseIndex);
    CheckColumn(curves, phaseIndex);
    // A negative off-axis column is not checked, and ResponseInto then writes no off-axis level.
    if (offAxisIndex >= 0) CheckColumn(curves, offAxisIndex);
    ArrayTarget target{curves};
    ResponseInto(*this, target, responseIndex, phaseIndex, offAxisIndex);
}

// Needs columns 0..4, so the array must have at least five columns.
void clsLoudspeaker::ComputesCurvesInArray(SpeakerCurveArray& curves) const {
    ComputesResponseInArray(curves, 0, 1, 4);
    ComputesImpedanceInArray(curves, 2, 3);
}

// A negative impedanceIndex is handled inside ImpedanceInto, which then returns at once.
void clsLoudspeaker::ComputesImpedanceInto(DriverCurveTarget& target, int impedanceIndex, int phaseIndex) const {
    ImpedanceInto(*this, target, impedanceIndex, phaseIndex);
}

void clsLoudspeaker::ComputesResponseInto(DriverCurveTarget& target, int responseIndex, int phaseIndex,
                                          int offAxisIndex) const {
    ResponseInto(*this, target, responseIndex, phaseIndex, offAxisIndex);
}

// Uses the same high-pass and bare impedance model as the measured branches above, so a curve
// stored as M minus this base gives M back.
SpeakerCurveArray clsLoudspeaker::MeasuredCurveBase() const {
    const ModelInputs in(*this);
    if (!in.Usable()) return {};
    SpeakerCurveArray base(4);
    const ImpedanceModel model(in);
    for (int x = 0; x <= kGridLast; ++x) {
        const auto ux = static_cast<unsigned>(x);
        const float f = GridFrequency(x);
        float hpLevel = 0, hpPhase = 0;
        HighPass2(in.fs, in.qts, 0.0f, f, hpLevel, hpPhase);
        base[0][ux] = hpLevel + in.spl;
        base[1][ux] = hpPhase;
        // No coil term here, since ImpedanceInto also leaves it out when curves are stored.
        model.At(f, false, base[2][ux], base[3][ux]);
    }
    return base;
}

}  // namespace zeph
