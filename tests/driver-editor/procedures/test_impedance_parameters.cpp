// The resonance read from an imported impedance curve, checked on curves
// drawn from the driver model of known parameters: the parameters the
// measurement derives from it come back within 1 %.
#include <cmath>
#include <complex>
#include <gtest/gtest.h>

#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "driver-editor/procedures/impedance_parameters.h"
#include "driver-editor/state/parameter_fields.h"

namespace zeph {
namespace {


// A driver given by the model's parameters, plus the spacing and range of the curve drawn from it.
struct KnownDriver {
    const char* name;
    double fs, re, qms, qes, le;  // Hz, ohm, -, -, mH
    // Points per octave, and the first and last frequency in Hz.
    double pointsPerOctave, fLow, fHigh;
};

// |Z| of the electro-mechanical model at frequency f: Re, the voice coil's
// inductance and the motional impedance of the resonance.
double ModelImpedance(const KnownDriver& d, double f) {
    const std::complex<double> j(0, 1);
    // x is zero at resonance, so the motional part peaks there at Re * Qms / Qes; Le in mH becomes
    // j*2*pi*f*Le/1000 ohm. Woofer: 6 * 2 / 0.5 = 24 ohm motional, so |Z| = 30 ohm at 30 Hz.
    const double x = f / d.fs - d.fs / f;
    const std::complex<double> motional = d.re * d.qms / d.qes / (1.0 + j * d.qms * x);
    return std::abs(d.re + j * 2.0 * 3.141592653589793 * f * d.le / 1000.0 + motional);
}

// A measurement file's points, logarithmically spaced.
std::vector<MeasuredPoint> ModelCurve(const KnownDriver& d) {
    std::vector<MeasuredPoint> points;
    // Each step multiplies f by 2^(1/pointsPerOctave), about 1.029 at 24 per octave; the last
    // point is the largest not above fHigh.
    for (double f = d.fLow; f <= d.fHigh; f *= std::pow(2.0, 1.0 / d.pointsPerOctave))
        points.push_back(MeasuredPoint{f, ModelImpedance(d, f), 0});
    return points;
}

// Drivers without voice-coil inductance, as the three-point method assumes.
const KnownDriver kDrivers[] = {
    {"woofer", 30, 6, 2, 0.5, 0, 24, 10, 20000},
    {"long-throw woofer, coarse file", 22, 3.4, 4.5, 0.38, 0, 12, 5, 20000},
    {"midrange", 95, 5.6, 3.1, 0.62, 0, 48, 20, 20000},
    {"tweeter", 800, 4.7, 1.4, 1.1, 0, 24, 200, 40000},
    {"high-Q driver", 45, 7.1, 9, 0.9, 0, 24, 10, 20000},
};

// The resonance read from each model curve must give Fs and Zo = Re * (1 + Qms / Qes) within 1 %,
// e.g. 6 * (1 + 2 / 0.5) = 30 ohm, and Z12 must be sqrt(Re * Zo) of the Zo found.
TEST(ImpedanceResonance, GivesTheModelsParametersBackWithinOnePercent) {
    for (const KnownDriver& d : kDrivers) {
        SCOPED_TRACE(d.name);
        const auto r = ResonanceFromImpedance(ModelCurve(d), d.re);
        ASSERT_TRUE(r.has_value());
        EXPECT_NEAR(r->Fs, d.fs, d.fs * 0.01);
        const double zo = d.re * (1 + d.qms / d.qes);
        EXPECT_NEAR(r->Zo, zo, zo * 0.01);
        EXPECT_NEAR(r->Z12, std::sqrt(d.re * r->Zo), 1e-9);

        // The measurement page as the command fills it, derived by the
        // driver with a test mass (the user's part).
        FieldTexts boxes;
        // The filled boxes leave MaTest and FMa empty; the test supplies a 10 test mass and a
        // resonance at 0.8 * Fs itself.
        FillMeasurementBoxes(boxes, *r);
        EXPECT_TRUE(boxes.Text(parameter::MaTest).empty());
        EXPECT_TRUE(boxes.Text(parameter::FMa).empty());
        // The driver knows only type, D, Re and the filled boxes, so ComputesParameters(true) must
        // derive the Q values from the resonance reading alone.
        clsLoudspeaker driver;
        driver.SetParameter(parameter::Type, Variant(0));
        driver.SetParameter(parameter::D, Variant(200.0f));
        driver.SetParameter(parameter::Re, Variant(static_cast<float>(d.re)));
        for (int field : {static_cast<int>(parameter::Fs), static_cast<int>(parameter::Zo),
                          static_cast<int>(parameter::F1), static_cast<int>(parameter::F2)})
            driver.SetParameter(field, Variant(ParseNumber(boxes.Text(field))));
        driver.SetParameter(parameter::Z12, Variant(ParseNumber(boxes.Text(kFieldZ12))));
        driver.SetParameter(parameter::MaTest, Variant(10.0f));
        driver.SetParameter(parameter::FMa, Variant(static_cast<float>(d.fs * 0.8)));
        ASSERT_TRUE(driver.ComputesParameters(true));
        // Qts combines Qms and Qes in parallel: woofer 2 * 0.5 / 2.5 = 0.4.
        const double qts = d.qms * d.qes / (d.qms + d.qes);
        EXPECT_NEAR(driver.ParameterSingle(parameter::Fs), d.fs, d.fs * 0.01);
        EXPECT_NEAR(driver.ParameterSingle(parameter::Qms), d.qms, d.qms * 0.01);
        EXPECT_NEAR(driver.ParameterSingle(parameter::Qes), d.qes, d.qes * 0.01);
        EXPECT_NEAR(driver.ParameterSingle(parameter::Qts), qts, qts * 0.01);
    }
}

// The program's own driver model drawn onto a file's frequency axis.
class FileAxis : public DriverCurveTarget {
public:
    // Builds the same log-spaced axis as ModelCurve and two curves sized to it; the tests use
    // curve 0 for magnitude and 1 for phase.
    FileAxis(double pointsPerOctave, double fLow, double fHigh) : perOctave_(pointsPerOctave) {
        for (double f = fLow; f <= fHigh; f *= std::pow(2.0, 1.0 / pointsPerOctave)) frequency_.push_back(f);
        values_.assign(2, std::vector<float>(frequency_.size()));
    }
    // Returns the index of the last point, not the count, so loops run to <= Points().
    int Points() const override { return static_cast<int>(frequency_.size()) - 1; }
    float Frequency(int point) const override { return static_cast<float>(frequency_[static_cast<std::size_t>(point)]); }
    // Linear scan for the point nearest the frequency; only a strictly closer point replaces the
    // current best, so a tie keeps the earlier one.
    int Search(float frequency) const override {
        int best = 0;
        for (int i = 0; i <= Points(); ++i)
            if (std::fabs(Frequency(i) - frequency) < std::fabs(Frequency(best) - frequency)) best = i;
        return best;
    }
    double PointsPerOctave() const override { return perOctave_; }
    void Write(int curve, int point, float value) override {
        values_[static_cast<std::size_t>(curve)][static_cast<std::size_t>(point)] = value;
    }
    float Read(int curve, int point) const override {
        return values_[static_cast<std::size_t>(curve)][static_cast<std::size_t>(point)];
    }
    // Gives the curves back as measurement points, the form ResonanceFromImpedance takes.
    std::vector<MeasuredPoint> Points(int magnitude, int phase) const {
        std::vector<MeasuredPoint> points;
        for (int i = 0; i <= Points(); ++i)
            points.push_back(
                MeasuredPoint{frequency_[static_cast<std::size_t>(i)], Read(magnitude, i), Read(phase, i)});
        return points;
    }

private:
    double perOctave_;
    std::vector<double> frequency_;
    std::vector<std::vector<float>> values_;
};

// Here the curve comes from clsLoudspeaker's own impedance model, inductance included, not from
// ModelImpedance.
TEST(ImpedanceResonance, GivesTheProgramsDriverModelBackWithinOnePercent) {
    struct Model {
        const char* name;
        float fs, re, qts, qms, le, type;
        double pointsPerOctave;
    };
    const Model models[] = {
        {"woofer", 30, 6, 0.4f, 2, 0.5f, 0, 24},
        {"woofer, coarse file", 42, 3.3f, 0.32f, 4.2f, 0.9f, 0, 12},
        {"midrange", 110, 5.8f, 0.55f, 3.5f, 0.25f, 1, 24},
    };
    for (const Model& m : models) {
        SCOPED_TRACE(m.name);
        clsLoudspeaker known;
        known.SetParameter(parameter::Type, Variant(m.type));
        known.SetParameter(parameter::Fs, Variant(m.fs));
        known.SetParameter(parameter::Re, Variant(m.re));
        known.SetParameter(parameter::Qts, Variant(m.qts));
        known.SetParameter(parameter::Qms, Variant(m.qms));
        known.SetParameter(parameter::Spl, Variant(88.0f));
        known.SetParameter(parameter::Le, Variant(m.le));
        known.SetParameter(parameter::D, Variant(200.0f));
        FileAxis file(m.pointsPerOctave, 10, 20000);
        known.ComputesImpedanceInto(file, 0, 1);
        const auto r = ResonanceFromImpedance(file.Points(0, 1), m.re);
        ASSERT_TRUE(r.has_value());
        FieldTexts boxes;
        FillMeasurementBoxes(boxes, *r);
        clsLoudspeaker measured;
        measured.SetParameter(parameter::Type, Variant(m.type));
        measured.SetParameter(parameter::D, Variant(200.0f));
        measured.SetParameter(parameter::Re, Variant(m.re));
        for (int field : {static_cast<int>(parameter::Fs), static_cast<int>(parameter::Zo),
                          static_cast<int>(parameter::F1), static_cast<int>(parameter::F2)})
            measured.SetParameter(field, Variant(ParseNumber(boxes.Text(field))));
        measured.SetParameter(parameter::MaTest, Variant(10.0f));
        measured.SetParameter(parameter::FMa, Variant(m.fs * 0.8f));
        ASSERT_TRUE(measured.ComputesParameters(true));
        // Qts = Qms * Qes / (Qms + Qes) solved for Qes: woofer 2 * 0.4 / 1.6 = 0.5.
        const double qes = m.qms * m.qts / (m.qms - m.qts);
        EXPECT_NEAR(measured.ParameterSingle(parameter::Fs), m.fs, m.fs * 0.01);
        EXPECT_NEAR(measured.ParameterSingle(parameter::Qms), m.qms, m.qms * 0.01);
        EXPECT_NEAR(measured.ParameterSingle(parameter::Qes), qes, qes * 0.01);
        EXPECT_NEAR(measured.ParameterSingle(parameter::Qts), m.qts, m.qts * 0.01);
    }
}

// With Le = 3 mH the top point at 20000 Hz has about 377 ohm of inductive reactance, well above
// the 30 ohm peak; Zo is held to an absolute 0.3 ohm rather than 1 %.
TEST(ImpedanceResonance, PassesOverTheInductanceRiseAtTheTop) {
    // The voice coil's inductance lifts the top of the file above the
    // resonance peak; the peak is still the one at Fs.
    const KnownDriver d{"woofer with inductance", 30, 6, 2, 0.5, 3, 24, 10, 20000};
    const auto points = ModelCurve(d);
    ASSERT_GT(points.back().Magnitude, d.re * (1 + d.qms / d.qes));
    const auto r = ResonanceFromImpedance(points, d.re);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->Fs, d.fs, d.fs * 0.01);
    EXPECT_NEAR(r->Zo, d.re * (1 + d.qms / d.qes), 0.3);
}

// At 6 points per octave from 10 Hz the points nearest 30 Hz are about 28.3 and 31.7, both over 5
// % off, so a reading within 1 % needs placing between points.
TEST(ImpedanceResonance, ReadsBetweenTheFilesPointsNotOnThem) {
    // A coarse file whose points miss the resonance: the peak and the
    // crossings are placed between points.
    const KnownDriver d{"coarse", 30, 6, 2, 0.5, 0, 6, 10, 2000};
    const auto points = ModelCurve(d);
    const auto r = ResonanceFromImpedance(points, d.re);
    ASSERT_TRUE(r.has_value());
    double nearest = points[0].Frequency;
    for (const MeasuredPoint& p : points)
        if (std::fabs(p.Frequency - d.fs) < std::fabs(nearest - d.fs)) nearest = p.Frequency;
    EXPECT_GT(std::fabs(nearest - d.fs), d.fs * 0.02);
    EXPECT_NEAR(r->Fs, d.fs, d.fs * 0.01);
}

// Each curve or Re here must yield no result.
TEST(ImpedanceResonance, RefusesCurvesWithoutAResonance) {
    const KnownDriver woofer = kDrivers[0];
    std::vector<MeasuredPoint> flat;
    for (double f = 10; f < 20000; f *= 1.1) flat.push_back(MeasuredPoint{f, 6.2, 0});
    std::vector<MeasuredPoint> rising;
    for (double f = 10; f < 20000; f *= 1.1) rising.push_back(MeasuredPoint{f, 6 + f / 1000, 0});
    // The file starts above F1: the curve never falls to Z12 below the peak.
    std::vector<MeasuredPoint> cut;
    // For this woofer F1, where |Z| falls to sqrt(6 * 30), about 13.4 ohm, lies near 17.6 Hz, so
    // dropping points up to 25 Hz removes it.
    for (const MeasuredPoint& p : ModelCurve(woofer))
        if (p.Frequency > 25) cut.push_back(p);
    struct Case {
        const char* what;
        std::vector<MeasuredPoint> points;
        double re;
    };
    // Re of 0 and Re of 40, above the 30 ohm peak, are refused even on a good curve.
    const Case cases[] = {
        {"flat", flat, 6},
        {"only rising", rising, 6},
        {"starts above F1", cut, 6},
        {"Re unknown", ModelCurve(woofer), 0},
        {"Re above the peak", ModelCurve(woofer), 40},
        {"two points", {{20, 8, 0}, {30, 9, 0}}, 6},
    };
    // The streamed text names the failing case, since this loop has no SCOPED_TRACE.
    for (const Case& c : cases) EXPECT_FALSE(ResonanceFromImpedance(c.points, c.re).has_value()) << c.what;
}

}  // namespace
}  // namespace zeph
