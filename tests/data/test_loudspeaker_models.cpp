// The driver's impedance and response models, into arrays and into targets of their own axis.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <complex>
#include <stdexcept>

#include "data/loudspeaker.h"
#include "data/piston.h"
#include "data/transfer_functions.h"
#include "data/driver_models_fixture.h"

using namespace zeph;

namespace {

constexpr double kPi = 3.14159265358979;

class DriverModels : public zeph::testing::DriverModelsFixture {
protected:
    float HighPassLevel(float f) const {
        float level = 0, phase = 0;
        HighPass2(spk.ParameterSingle(parameter::Fs), spk.ParameterSingle(parameter::Qts), 0, f, level, phase);
        return level;
    }
    // Level above the high-pass and Spl: slope term plus low-pass.
    double Extra(int x) const {
        return curves[0][x] - HighPassLevel(GridFrequency(x)) - spk.ParameterSingle(parameter::Spl);
    }
};

}  // namespace

TEST_F(DriverModels, ImpedanceAtResonanceIsReAndRes) {
    spk.ComputesCurvesInArray(curves);
    // Res = Re (Qms/Qts - 1), so Re + Res = Re Qms / Qts = 60 ohm, real.
    EXPECT_NEAR(curves[2][100], 60.0, 1e-4);
    EXPECT_NEAR(curves[3][100], 0.0, 1e-4);
    // Positive phase below resonance (compliance), negative above (mass).
    EXPECT_GT(curves[3][90], 0);
    EXPECT_LT(curves[3][110], 0);
    // Far from resonance the impedance tends to Re.
    EXPECT_NEAR(curves[2][0], 6.0, 0.6);
    EXPECT_NEAR(curves[2][400], 6.0, 0.01);
}

// Without the voice-coil term (Le 0) the impedance is Re in series with the
// motional branch, Re + Res / (1 + j Qms (f/Fs - Fs/f)), over the whole grid:
// above resonance the phase rises towards 0 as -Res Fs / (Qms Re f) radians,
// so it lies within half a degree of 0 from a few kHz up and reaches the last
// point (200 kHz) still just below 0, a value at every point.
TEST_F(DriverModels, WithoutInductanceTheImpedanceIsReAndTheMotionalBranchToTheLastPoint) {
    spk.ComputesImpedanceInArray(curves, 2, 3);
    const double re = 6, fs = 20, qms = 4, res = re * (qms / 0.4 - 1);
    for (int x = 0; x <= kGridLast; ++x) {
        const double f = GridFrequency(x);
        const std::complex<double> z = re + res / std::complex<double>(1.0, qms * (f / fs - fs / f));
        const double phase = std::arg(z) * 180 / kPi;
        EXPECT_NEAR(curves[2][x], std::abs(z), 1e-5 * std::abs(z)) << x;
        EXPECT_NEAR(curves[3][x], phase, 1e-4 * std::max(1.0, std::abs(phase))) << x;
    }
    EXPECT_LT(curves[3][kGridLast], 0.0f);
    EXPECT_NEAR(curves[3][kGridLast], -res * fs / (qms * re * GridFrequency(kGridLast)) * 180 / kPi, 1e-6);
}

TEST_F(DriverModels, VoiceCoilTermByDriverType) {
    // Res almost 0: the impedance is the voice-coil term alone, whose
    // magnitude is sqrt(Re^2 + (2 pi Le)^2 f f0 / 1e6), f0 1 kHz for a woofer
    // and 10 kHz for other types: Re in series with Le at f0.
    Set(parameter::Qms, 0.4000001f);
    Set(parameter::Le, 1.5f);
    for (float type : {0.0f, 2.0f}) {
        Set(parameter::Type, type);
        spk.ComputesImpedanceInArray(curves, 2, 3);
        const double f0 = type == 0 ? 1000 : 10000;
        for (int x : {200, 300, 370, 450}) {
            const double f = GridFrequency(x);
            const double expected = std::sqrt(36 + std::pow(2 * kPi * 1.5, 2) * f * f0 / 1e6);
            EXPECT_NEAR(curves[2][x], expected, 1e-3 * expected) << type << " " << x;
        }
        // Equal resistive and reactive parts of the added term: phase below 45 degrees.
        EXPECT_GT(curves[3][450], 0);
        EXPECT_LT(curves[3][450], 45);
    }
}

TEST_F(DriverModels, WooferResponseIsTheHighPassPlusSpl) {
    Set(parameter::Qts, 0.707f);
    Set(parameter::Fa, 0);  // 99999 Hz
    spk.ComputesCurvesInArray(curves);
    EXPECT_NEAR(curves[0][200], 88.0, 0.01);  // 10 Fs = 200 Hz
    for (int x = 0; x <= 300; ++x) EXPECT_NEAR(Extra(x), 0.0, 0.01) << x;
    // The low-pass at 99999 Hz is there: -3 dB near it.
    EXPECT_NEAR(Extra(clsLoudspeaker::FrequencyIndex(99999)), -3.0, 0.1);
    EXPECT_NEAR(curves[1][100], 90.0, 0.2);  // high-pass +90 at Fs, the low-pass adds almost nothing
}

TEST_F(DriverModels, SlopeRisesBetweenItsStartAndFa) {
    Set(parameter::Slope, 3);
    Set(parameter::Fa, 5000);
    Set(parameter::Qa, 0);  // no low-pass: the slope term alone
    spk.ComputesResponseInArray(curves, 0, 1, -1);
    const int i1 = clsLoudspeaker::FrequencyIndex(200);
    const int i2 = clsLoudspeaker::FrequencyIndex(5000);
    ASSERT_EQ(i1, 200);
    ASSERT_EQ(i2, 340);
    for (int x = 0; x <= kGridLast; ++x) {
        const double expected = x < i1 ? 0.0 : (x <= i2 ? (x - i1) * 0.1 : (i2 - i1) * 0.1);
        EXPECT_NEAR(Extra(x), expected, 2e-3) << x;
    }
    EXPECT_EQ(curves[4][0], -999.0f);  // no off-axis column asked
}

TEST_F(DriverModels, SlopeCornerCases) {
    struct Case {
        const char* name;
        float type, fa, qa, slope;
        int probe;
        double expected;
    };
    const Case cases[] = {
        // A tweeter starts the slope at 2.5 Fs = 50 Hz, point 140.
        {"tweeter start", 2, 5000, 0, 3, 150, 1.0},
        // Fa below the start: the slope term is 0 everywhere.
        {"Fa below start", 0, 100, 0, 3, 400, 0.0},
        // Negative Fa: no low-pass, and no slope above point 0.
        {"negative Fa", 0, -50, 0.707f, 3, 480, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set(parameter::Type, c.type);
        Set(parameter::Fa, c.fa);
        Set(parameter::Qa, c.qa);
        Set(parameter::Slope, c.slope);
        spk.ComputesResponseInArray(curves, 0, 1, -1);
        EXPECT_NEAR(Extra(c.probe), c.expected, 2e-3);
    }
}

TEST_F(DriverModels, OffAxisColumnAddsThePistonLevel) {
    Set(parameter::OffAxisAngle, 30.4f);  // rounded to 30
    spk.ComputesCurvesInArray(curves);
    for (int x : {0, 270, 350, 420, 500}) {
        EXPECT_NEAR(curves[4][x] - curves[0][x], DirettivitaPistone(0.2f, GridFrequency(x), 30), 1e-3) << x;
    }
}

TEST_F(DriverModels, MeasuredCurvesAreDeviationsFromTheBase) {
    // A driver saved with measured curves: store measured minus base, and the
    // models give the measured curves back.
    Set(parameter::Le, 1);
    Set(parameter::Slope, 2);  // ignored with curves
    const SpeakerCurveArray base = spk.MeasuredCurveBase();
    ASSERT_EQ(base.size(), 4u);
    SpeakerCurveArray measured(4);
    for (int x = 0; x <= kGridLast; ++x) {
        measured[0][x] = 80 + 5 * std::sin(x / 30.0f);
        measured[1][x] = 30 * std::cos(x / 40.0f);
        measured[2][x] = 7 + 3 * std::sin(x / 20.0f);
        measured[3][x] = 20 * std::sin(x / 50.0f);
        for (int c = 0; c < 4; ++c) spk.SetCurve(c, x, measured[c][x] - base[c][x]);
    }
    spk.SetParameter(parameter::CurvesPresent, Variant(-1.0f));
    spk.ComputesCurvesInArray(curves);
    for (int x = 0; x <= kGridLast; ++x) {
        for (int c = 0; c < 4; ++c) ASSERT_NEAR(curves[c][x], measured[c][x], 1e-3) << c << " " << x;
    }
}

TEST_F(DriverModels, MissingInputsWriteNothing) {
    for (int missing : {parameter::Fs, parameter::Qts, parameter::Qms, parameter::Spl, parameter::Re}) {
        clsLoudspeaker copy = spk.Copy();
        copy.SetParameter(missing, Variant(0.0f));
        copy.ComputesCurvesInArray(curves);
        EXPECT_EQ(curves[0][10], -999.0f) << SpeakerParameterName(missing);
        EXPECT_EQ(curves[2][10], -999.0f) << SpeakerParameterName(missing);
        EXPECT_TRUE(copy.MeasuredCurveBase().empty());
    }
}

TEST_F(DriverModels, ColumnsOutsideTheArrayAreReported) {
    SpeakerCurveArray small(2);
    EXPECT_THROW(spk.ComputesCurvesInArray(small), std::out_of_range);
    EXPECT_THROW(spk.ComputesImpedanceInArray(small, 1, 2), std::out_of_range);
    spk.ComputesImpedanceInArray(small, -1, 0);  // a negative impedance column does nothing
    EXPECT_NO_THROW(spk.ComputesResponseInArray(small, 0, 1, -1));
}

TEST_F(DriverModels, TargetFormsFollowTheTargetsOwnAxis) {
    // A target whose axis is every fifth point of the driver's grid gets the
    // array form's values at those points; a negative impedance curve or
    // off-axis curve writes nothing.
    struct EveryFifthPoint final : DriverCurveTarget {
        std::array<std::array<float, 101>, 5> values{};
        int Points() const override { return 100; }
        float Frequency(int point) const override { return GridFrequency(5 * point); }
        int Search(float f) const override { return clsLoudspeaker::FrequencyIndex(f) / 5; }
        double PointsPerOctave() const override { return 6.0; }
        void Write(int curve, int point, float v) override {
            values.at(static_cast<std::size_t>(curve)).at(static_cast<std::size_t>(point)) = v;
        }
        float Read(int curve, int point) const override {
            return values.at(static_cast<std::size_t>(curve)).at(static_cast<std::size_t>(point));
        }
    };
    spk.ComputesCurvesInArray(curves);
    EveryFifthPoint target;
    spk.ComputesImpedanceInto(target, 2, 3);
    spk.ComputesResponseInto(target, 0, 1, -1);
    for (int x = 0; x <= 100; ++x) {
        ASSERT_FLOAT_EQ(target.values[2][x], curves[2][5 * x]) << x;
        ASSERT_FLOAT_EQ(target.values[3][x], curves[3][5 * x]) << x;
        ASSERT_FLOAT_EQ(target.values[1][x], curves[1][5 * x]) << x;
        ASSERT_EQ(target.values[4][x], 0.0f) << x;
    }
    EveryFifthPoint untouched;
    spk.ComputesImpedanceInto(untouched, -1, 3);
    for (int x = 0; x <= 100; ++x) ASSERT_EQ(untouched.values[3][x], 0.0f) << x;
}
