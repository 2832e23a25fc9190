// Thiele/Small parameter derivation and driver configurations.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "common/numbers.h"
#include "data/loudspeaker.h"

using namespace zeph;

namespace {

constexpr double kPi = 3.14159265358979;

clsLoudspeaker Driver(std::initializer_list<std::pair<int, float>> values) {
    clsLoudspeaker spk;
    for (const auto& [index, value] : values) spk.SetParameter(index, Variant(value));
    return spk;
}

double P(const clsLoudspeaker& spk, int index) { return spk.ParameterSingle(index); }

// Resonance of a moving mass in g on a compliance in mm/N.
double Resonance(double mmsGrams, double cmsMmPerN) {
    return 1.0 / (2 * kPi * std::sqrt(mmsGrams / 1000.0 * cmsMmPerN / 1000.0));
}

// Sensitivity by the textbook formula, with the constants the program uses.
double SensitivityOf(double bl, double sd, double re, double mms) {
    const double p = 2.83 * 1.18 * bl * sd / (2 * kPi * re * mms) / 10.0;
    return 20 * std::log10(p / 0.00002);
}

}  // namespace

TEST(ParameterDerivation, DataSheetDriverFromVasAndQ) {
    auto spk = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Vas, 50}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}});
    ASSERT_TRUE(spk.ComputesParameters(false));
    EXPECT_NEAR(P(spk, sp::Qms), 2.0, 1e-5);
    EXPECT_NEAR(P(spk, sp::Mms), 70.74, 0.01);
    EXPECT_NEAR(P(spk, sp::Bxl), 12.65, 0.01);
    EXPECT_NEAR(P(spk, sp::Spl), 87.52, 0.01);
    EXPECT_NEAR(P(spk, sp::Vas), 50.0, 1e-4);
    EXPECT_NEAR(Resonance(P(spk, sp::Mms), P(spk, sp::Cms)), 30.0, 1e-4);
    // Vas = rho c^2 Sd^2 Cms, with rho 1.18 and c 344.
    EXPECT_NEAR(1.18 * 344 * 344 * std::pow(300e-4, 2) * P(spk, sp::Cms), 50.0, 1e-3);
    EXPECT_NEAR(P(spk, sp::Sd2Cms), std::pow(0.03, 2) * P(spk, sp::Cms), 1e-9);
    EXPECT_NEAR(P(spk, sp::Spl), SensitivityOf(P(spk, sp::Bxl), 300, 6, P(spk, sp::Mms)), 1e-4);
    // The other derived values of both modes.
    EXPECT_NEAR(P(spk, sp::D), 20 * std::sqrt(300 / kPi), 1e-3);
    EXPECT_EQ(P(spk, sp::Zn), 8.0f);
    EXPECT_EQ(spk.Parameter(sp::Zn), Variant(8.0f));
    EXPECT_TRUE(spk.Parameter(sp::FLe).isEmpty());  // not written
    // Impedance-measurement values of the ideal model: lower F1, upper F2.
    EXPECT_NEAR(P(spk, sp::F1), 30 * 30 / P(spk, sp::F2), 1e-3);
    EXPECT_LT(P(spk, sp::F1), 30.0);
    EXPECT_GT(P(spk, sp::F2), 30.0);
}

TEST(ParameterDerivation, DataSheetFrequenciesMatchTheTextbookExample) {
    // Re 6, Fs 30, Qms 4, Qes 0.5: Zo 54, F1 20.790, F2 43.290, Qts 0.44444.
    auto spk = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Mms, 30}, {sp::Qes, 0.5f}, {sp::Qms, 4}});
    ASSERT_TRUE(spk.ComputesParameters(false));
    EXPECT_NEAR(P(spk, sp::Qts), 0.44444, 1e-5);
    EXPECT_NEAR(P(spk, sp::F1), 20.790, 1e-3);
    EXPECT_NEAR(P(spk, sp::F2), 43.290, 1e-3);
    EXPECT_TRUE(spk.Parameter(sp::Zo).singleIf() != nullptr);
}

TEST(ParameterDerivation, MeasuredModeWithAnAddedMass) {
    // Ideal driver Re 6, Fs 30, Qms 4, Qes 0.5, Mms 30 g; 20 g added lowers
    // the resonance to 30 * sqrt(30/50).
    const float fma = static_cast<float>(30 * std::sqrt(30.0 / 50.0));
    auto spk = Driver({{sp::Re, 6}, {sp::Fs, 30}, {sp::Zo, 54}, {sp::F1, 20.790f}, {sp::F2, 43.290f},
                       {sp::MaTest, 20}, {sp::FMa, fma}, {sp::D, 200}});
    ASSERT_TRUE(spk.ComputesParameters(true));
    EXPECT_NEAR(P(spk, sp::Qms), 4.0, 1e-3);
    EXPECT_NEAR(P(spk, sp::Qts), 0.44444, 1e-4);
    EXPECT_NEAR(P(spk, sp::Qes), 0.5, 1e-4);
    EXPECT_NEAR(P(spk, sp::Mms), 30.0, 1e-3);
    EXPECT_NEAR(Resonance(P(spk, sp::Mms), P(spk, sp::Cms)), 30.0, 1e-3);
    const double bl = std::sqrt(2 * kPi * 30 * 30e-3 * 6 / 0.5);  // Bl = sqrt(2 pi Fs Mms Re / Qes)
    EXPECT_NEAR(P(spk, sp::Bxl), bl, 1e-3);
    EXPECT_NEAR(P(spk, sp::Sd), kPi * 100, 1e-2);
    EXPECT_NEAR(P(spk, sp::Spl), SensitivityOf(bl, kPi * 100, 6, 30), 1e-3);
    // The measurement stays; no Vas is derived and Sd2Cms is 0.
    EXPECT_EQ(spk.Parameter(sp::F1), Variant(20.790f));
    EXPECT_EQ(spk.Parameter(sp::F2), Variant(43.290f));
    EXPECT_EQ(spk.Parameter(sp::Vas), Variant(0.0f));
    EXPECT_EQ(spk.Parameter(sp::Sd2Cms), Variant(0.0f));
}

TEST(ParameterDerivation, MeasuredModeQRelation) {
    // Zo = 4 Re: Qms = 2t, Qts = t/2, Qes = 2t/3.
    auto spk = Driver({{sp::Re, 5}, {sp::Zo, 20}, {sp::Fs, 40}, {sp::F1, 30}, {sp::F2, 50}});
    spk.ComputesParameters(true);
    const double t = 40.0 / 20.0;
    EXPECT_NEAR(P(spk, sp::Qms), 2 * t, 1e-5);
    EXPECT_NEAR(P(spk, sp::Qts), t / 2, 1e-5);
    EXPECT_NEAR(P(spk, sp::Qes), 2 * t / 3, 1e-5);
}

TEST(ParameterDerivation, PairsDecideInTheirOrder) {
    // Base: Fs 30, Re 6, Sd 300, Mms 70 g. Each row gives a different pair.
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, float>> given;
        float qts, qes, qms;  // expected
    };
    const double cms = 1e6 / (std::pow(2 * kPi * 30, 2) * 70);
    const double blFromQes05 = std::pow(std::pow(6 / 0.5, 2) * 70 / cms, 0.25);
    const double qesFromBl10 = 2 * kPi * 30 * 70 * 6 / (100 * 1000.0);
    const Case cases[] = {
        {"Qts+Qes", {{sp::Qts, 0.4f}, {sp::Qes, 0.5f}, {sp::Qms, 9}}, 0.4f, 0.5f, 2.0f},
        {"Qts+Qms", {{sp::Qts, 0.4f}, {sp::Qms, 2}}, 0.4f, 0.5f, 2.0f},
        {"Qts+Bl", {{sp::Qts, 0.4f}, {sp::Bxl, 10}}, 0.4f, float(qesFromBl10),
         float(std::fabs(1 / (1 / 0.4 - 1 / qesFromBl10)))},
        {"Qes+Qms", {{sp::Qes, 0.5f}, {sp::Qms, 2}}, 0.4f, 0.5f, 2.0f},
        {"Qes+Bl", {{sp::Qes, 0.5f}, {sp::Bxl, 10}}, float(1 / (1 / 5.0 + 1 / 0.5)), 0.5f, 5.0f},
        {"Qms+Bl", {{sp::Qms, 3}, {sp::Bxl, 10}}, float(1 / (1 / 3.0 + 1 / qesFromBl10)), float(qesFromBl10), 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto spk = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Mms, 70}});
        for (const auto& [i, v] : c.given) spk.SetParameter(i, Variant(v));
        ASSERT_TRUE(spk.ComputesParameters(false));
        EXPECT_NEAR(P(spk, sp::Qts), c.qts, 1e-5);
        EXPECT_NEAR(P(spk, sp::Qes), c.qes, 1e-5);
        EXPECT_NEAR(P(spk, sp::Qms), c.qms, 1e-5);
        EXPECT_NEAR(P(spk, sp::Spl), SensitivityOf(P(spk, sp::Bxl), 300, 6, 70), 1e-3);
    }
    // Qts+Qes takes the force factor from Qes.
    auto spk = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Mms, 70}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f},
                       {sp::Bxl, 3}, {sp::Spl, 70}});
    spk.ComputesParameters(false);
    EXPECT_NEAR(P(spk, sp::Bxl), blFromQes05, 1e-3);
}

TEST(ParameterDerivation, SensitivityGivesTheForceFactor) {
    // Build a driver, then give only Qts and its Spl: Bl and Qes come back.
    auto reference = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Mms, 70}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}});
    reference.ComputesParameters(false);
    for (int second : {sp::Qts, sp::Qes, sp::Qms}) {
        auto spk = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Mms, 70}});
        spk.SetParameter(second, reference.Parameter(second));
        spk.SetParameter(sp::Spl, reference.Parameter(sp::Spl));
        ASSERT_TRUE(spk.ComputesParameters(false));
        SCOPED_TRACE(second);
        EXPECT_NEAR(P(spk, sp::Bxl), P(reference, sp::Bxl), 1e-3);
        EXPECT_NEAR(P(spk, sp::Spl), P(reference, sp::Spl), 1e-3);
        if (second != sp::Qes) {
            EXPECT_NEAR(P(spk, sp::Qes), 0.5, 1e-4);
        }
    }
}

TEST(ParameterDerivation, MassAndComplianceRules) {
    // Mms wins over Cms and Vas; Cms alone gives Vas and Mms.
    auto a = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Mms, 70}, {sp::Cms, 1}, {sp::Vas, 999},
                     {sp::Qts, 0.4f}, {sp::Qes, 0.5f}});
    a.ComputesParameters(false);
    EXPECT_NEAR(Resonance(70, P(a, sp::Cms)), 30, 1e-3);
    EXPECT_NEAR(P(a, sp::Vas), 1.18 * 344 * 344 * 9e-4 * P(a, sp::Cms), 1e-3);

    auto b = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Cms, 0.4f}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}});
    b.ComputesParameters(false);
    EXPECT_NEAR(P(b, sp::Vas), 1.18 * 344 * 344 * 9e-4 * 0.4, 1e-3);
    EXPECT_NEAR(Resonance(P(b, sp::Mms), 0.4), 30, 1e-3);
}

TEST(ParameterDerivation, FailingStepsLeaveTheirTargets) {
    struct Case {
        const char* name;
        bool measured;
        std::initializer_list<std::pair<int, float>> given;
        int index;
        float expected;
    };
    const Case cases[] = {
        // Qts = Qes: 1/(1/Qts - 1/Qes) divides by zero, Qms keeps what was read.
        {"Qts equals Qes keeps Qms", false, {{sp::Qts, 0.5f}, {sp::Qes, 0.5f}, {sp::Qms, 3}}, sp::Qms, 3},
        {"Qts equals Qes, empty Qms reads 0", false, {{sp::Qts, 0.5f}, {sp::Qes, 0.5f}}, sp::Qms, 0},
        // Zo = Re: Qts = Qms, and Qes keeps what was read.
        {"Zo equals Re keeps Qes", true, {{sp::Zo, 6}, {sp::F1, 20}, {sp::F2, 40}, {sp::Qes, 0.7f}}, sp::Qes, 0.7f},
        // F1 = F2: t fails and stays 0, so Qms and Qts become 0.
        {"F1 equals F2", true, {{sp::Zo, 54}, {sp::F1, 20}, {sp::F2, 20}, {sp::Qms, 3}}, sp::Qms, 0},
        // Fs 0: the mass from Vas fails and keeps the given value.
        {"Fs 0 keeps Mms", false, {{sp::Fs, 0}, {sp::Vas, 50}, {sp::Mms, 0}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}},
         sp::Mms, 0},
        // FMa = Fs: the added-mass formula divides by zero and Mms stays.
        {"FMa equals Fs keeps Mms", true, {{sp::Zo, 54}, {sp::F1, 20}, {sp::F2, 40}, {sp::MaTest, 10},
                                           {sp::FMa, 30}, {sp::Mms, 12}}, sp::Mms, 12},
        // Re 0: Bl from Qes gives 0 and Spl's logarithm fails; Spl keeps its value.
        {"Re 0 keeps Spl", false, {{sp::Re, 0}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}, {sp::Spl, 91}}, sp::Spl, 91},
        // ZFLe below Re becomes Re, and Le follows as 0.
        {"ZFLe below Re", false, {{sp::ZFLe, 5}, {sp::Le, 1}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}}, sp::Le, 0},
        {"ZFLe raised to Re", false, {{sp::ZFLe, 5}, {sp::Le, 1}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}}, sp::ZFLe, 6},
        {"ZFLe from Le at 1 kHz", false, {{sp::ZFLe, 0}, {sp::Le, 1}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}}, sp::ZFLe,
         float(std::sqrt(36 + 4 * kPi * kPi))},
        {"Le kept when ZFLe is 0", false, {{sp::Le, 1}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}}, sp::Le, 1},
        {"Zn from Re 6.5", false, {{sp::Re, 6.5f}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}}, sp::Zn, 8},
        {"given Zn kept", false, {{sp::Zn, 4}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}}, sp::Zn, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto spk = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Mms, 30}});
        for (const auto& [i, v] : c.given) spk.SetParameter(i, Variant(v));
        EXPECT_TRUE(spk.ComputesParameters(c.measured));
        EXPECT_NEAR(P(spk, c.index), c.expected, 1e-4);
    }
}

TEST(ParameterDerivation, NonNumericAndEmptyEntriesReadAsZero) {
    auto spk = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Vas, 50}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f}});
    spk.SetParameter(sp::Xmx, Variant("n/a"));
    spk.SetParameter(sp::Cms, Variant(1e300));
    ASSERT_TRUE(spk.ComputesParameters(false));
    EXPECT_EQ(spk.Parameter(sp::Xmx), Variant(0.0f));
    EXPECT_NEAR(P(spk, sp::Mms), 70.74, 0.01);  // the unreadable Cms did not count
    for (int i : {sp::Sd, sp::D, sp::Xmx, sp::ZFLe, sp::Le, sp::Re, sp::Zn, sp::Qms, sp::Qts, sp::Qes, sp::Zo,
                  sp::Fs, sp::Mms, sp::Cms, sp::Vas, sp::Sd2Cms, sp::Bxl, sp::Spl}) {
        EXPECT_TRUE(spk.Parameter(i).singleIf() != nullptr) << SpeakerParameterName(i);
        EXPECT_TRUE(std::isfinite(P(spk, i))) << SpeakerParameterName(i);
    }
}

TEST(ParameterDerivation, NoPairReturnsFalseAndWritesOnlyTheMagnetVolume) {
    auto spk = Driver({{sp::Fs, 30}, {sp::Re, 6.5f}, {sp::Vas, 50}, {sp::D, 200}});
    spk.SetParameter(sp::MagnetVolume, Variant(0.5f));
    spk.SetParameter(sp::Dm, Variant(100.0f));  // Am missing
    clsLoudspeaker before = spk.Copy();
    EXPECT_FALSE(spk.ComputesParameters(false));
    for (int i = 0; i <= sp::Last; ++i) {
        if (i == sp::MagnetVolume || i == sp::Type) continue;  // the copy normalised the type
        EXPECT_EQ(spk.Parameter(i), before.Parameter(i)) << SpeakerParameterName(i);
    }
    EXPECT_EQ(spk.Parameter(sp::MagnetVolume), Variant(0.0f));

    // Measured mode also recomputes the magnet volume from Am and Dm.
    auto measured = Driver({{sp::Re, 6}, {sp::Zo, 54}, {sp::Fs, 30}, {sp::F1, 20}, {sp::F2, 45}});
    measured.SetParameter(sp::MagnetVolume, Variant(0.5f));
    measured.ComputesParameters(true);
    EXPECT_EQ(measured.Parameter(sp::MagnetVolume), Variant(0.0f));
}

// --- Configurations ---------------------------------------------------------

namespace {

clsLoudspeaker ConfigSource() {
    auto spk = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::Sd, 300}, {sp::Vas, 50}, {sp::Qts, 0.4f}, {sp::Qes, 0.5f},
                       {sp::D, 200}, {sp::Le, 1}, {sp::Xmx, 5}});
    spk.ComputesParameters(false);
    spk.SetParameter(sp::MagnetVolume, Variant(0.25f));
    spk.SetName("W20");
    return spk;
}

}  // namespace

TEST(DriverConfiguration, ScalesEveryArrangement) {
    struct Case {
        int conf, wiring;
        double re, le, bl, cms, mms, d, sd, vas, mv;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {1, 0, 0.5, 0.5, 1, 0.5, 2, 1.41, 2, 2, 2},
        {1, 1, 2, 2, 2, 0.5, 2, 1.41, 2, 2, 2},
        {2, 0, 0.5, 0.5, 1, 0.5, 2, 1, 1, 0.5, 1},
        {2, 1, 2, 2, 2, 0.5, 2, 1, 1, 0.5, 1},
        {3, 0, 0.5, 1, 1, 1, 1, 1, 1, 1, 1},
        {3, 1, 2, 4, 2, 1, 1, 1, 1, 1, 1},
    };
    auto source = ConfigSource();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.conf) + "/" + std::to_string(c.wiring));
        auto result = source.ComputesConfiguration(c.conf, c.wiring, 0, 0, "g");
        ASSERT_TRUE(result.has_value());
        const auto& r = *result;
        EXPECT_NEAR(P(r, sp::Re), c.re * P(source, sp::Re), 1e-5);
        EXPECT_NEAR(P(r, sp::Le), c.le * P(source, sp::Le), 1e-5);
        EXPECT_NEAR(P(r, sp::Bxl), c.bl * P(source, sp::Bxl), 1e-4);
        EXPECT_NEAR(P(r, sp::Cms), c.cms * P(source, sp::Cms), 1e-6);
        EXPECT_NEAR(P(r, sp::Mms), c.mms * P(source, sp::Mms), 1e-3);
        EXPECT_NEAR(P(r, sp::D), c.d * P(source, sp::D), 1e-3);
        EXPECT_NEAR(P(r, sp::Sd), c.sd * P(source, sp::Sd), 1e-3);
        EXPECT_NEAR(P(r, sp::Vas), c.vas * P(source, sp::Vas), 1e-3);
        EXPECT_NEAR(P(r, sp::MagnetVolume), c.mv * 0.25, 1e-6);
        // Every arrangement keeps the resonance and the mechanical Q without added mass.
        EXPECT_NEAR(P(r, sp::Fs), 30, 1e-4);
        EXPECT_NEAR(P(r, sp::Qms), P(source, sp::Qms), 1e-5);
        // Qes and Spl follow the configured values by their formulas.
        const double qes = 2 * kPi * 30 * P(r, sp::Mms) * P(r, sp::Re) / (P(r, sp::Bxl) * P(r, sp::Bxl) * 1000);
        EXPECT_NEAR(P(r, sp::Qes), qes, 1e-5);
        EXPECT_NEAR(P(r, sp::Qts), 1 / (1 / qes + 1 / P(r, sp::Qms)), 1e-5);
        EXPECT_NEAR(P(r, sp::Spl), SensitivityOf(P(r, sp::Bxl), P(r, sp::Sd), P(r, sp::Re), P(r, sp::Mms)), 1e-3);
        EXPECT_EQ(r.Parameter(sp::Xmx), source.Parameter(sp::Xmx));
    }
}

TEST(DriverConfiguration, TwoInParallelDoubleTheLevel) {
    auto source = ConfigSource();
    auto r = *source.ComputesConfiguration(1, 0, 0, 0, "g");
    EXPECT_NEAR(P(r, sp::Re), 3, 1e-6);
    EXPECT_NEAR(P(r, sp::Vas), 100, 1e-3);
    EXPECT_NEAR(P(r, sp::Spl) - P(source, sp::Spl), 20 * std::log10(2.0), 1e-3);
}

TEST(DriverConfiguration, SingleDriverWithAddedMassAndResistance) {
    auto source = ConfigSource();
    const float mms = source.ParameterSingle(sp::Mms);
    auto r = *source.ComputesConfiguration(0, 0, 0, mms, "g");
    EXPECT_NEAR(P(r, sp::Fs), 30 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(P(r, sp::Qms), P(source, sp::Qms) * std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(P(r, sp::Mms), 2 * mms, 1e-3);

    auto withRa = *source.ComputesConfiguration(1, 1, 0.5f, 0, "g");
    EXPECT_NEAR(P(withRa, sp::Re), 2 * 6 + 2 * 0.5, 1e-5);
}

TEST(DriverConfiguration, NameTellsTheAddedValues) {
    auto source = ConfigSource();
    const char previous = LocaleDecimalSeparator();
    SetLocaleDecimalSeparator(',');
    EXPECT_EQ(source.ComputesConfiguration(0, 0, 0, 0, "grams")->Name(), "W20 - Ra=0 ohm Ma=0 grams");
    EXPECT_EQ(source.ComputesConfiguration(0, 0, 0.5f, 12.25f, "g")->Name(), "W20 - Ra=0,5 ohm Ma=12,25 g");
    SetLocaleDecimalSeparator(previous);
}

TEST(DriverConfiguration, ZeroForceFactorKeepsTheFirstValues) {
    auto source = ConfigSource();
    source.SetParameter(sp::Bxl, Variant(0.0f));
    const double qes = P(source, sp::Qes), spl = P(source, sp::Spl);
    auto one = *source.ComputesConfiguration(0, 0, 0, 0, "g");
    EXPECT_NEAR(P(one, sp::Qes), qes, 1e-6);
    EXPECT_NEAR(P(one, sp::Spl), spl, 1e-6);
    EXPECT_NEAR(P(one, sp::Qts), 1 / (1 / qes + 1 / P(one, sp::Qms)), 1e-6);
    auto coils = *source.ComputesConfiguration(3, 0, 0, 0, "g");
    EXPECT_NEAR(P(coils, sp::Qes), qes / 2, 1e-6);
    EXPECT_NEAR(P(coils, sp::Spl), spl + 6, 1e-4);
    auto series = *source.ComputesConfiguration(3, 1, 0, 0, "g");
    EXPECT_NEAR(P(series, sp::Spl), spl, 1e-4);  // no first value in the table: the source's level
    auto isobaric = *source.ComputesConfiguration(2, 1, 0, 0, "g");
    EXPECT_NEAR(P(isobaric, sp::Spl), spl - 6, 1e-4);
}

TEST(DriverConfiguration, MissingAreaIsComputedAndWrittenBack) {
    auto source = Driver({{sp::Fs, 30}, {sp::Re, 6}, {sp::D, 200}, {sp::Mms, 30}, {sp::Bxl, 8}, {sp::Qms, 4}});
    auto r = source.ComputesConfiguration(0, 0, 0, 0, "g");
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(P(source, sp::Sd), kPi * 100, 1e-3);
    EXPECT_NEAR(P(*r, sp::Sd), kPi * 100, 1e-3);
}

TEST(DriverConfiguration, ArgumentsOutOfRangeGiveNoDriver) {
    auto source = ConfigSource();
    EXPECT_FALSE(source.ComputesConfiguration(4, 0, 0, 0, "g").has_value());
    EXPECT_FALSE(source.ComputesConfiguration(-1, 0, 0, 0, "g").has_value());
    EXPECT_FALSE(source.ComputesConfiguration(1, 2, 0, 0, "g").has_value());
    EXPECT_FALSE(source.ComputesConfiguration(0, -1, 0, 0, "g").has_value());
}

TEST(DriverConfiguration, CarriesTheCurvesAndTheirFlag) {
    auto source = ConfigSource();
    source.SetParameter(sp::CurvesPresent, Variant(-1.0f));
    source.SetResponseMod(10, 1.5f);
    source.SetImpedanceArg(490, -7.0f);
    auto r = *source.ComputesConfiguration(2, 0, 1, 5, "g");
    EXPECT_TRUE(r.CurvesPresent());
    EXPECT_EQ(r.ResponseMod(10), 1.5f);
    EXPECT_EQ(r.ImpedanceArg(490), -7.0f);
    r.SetResponseMod(10, 0);
    EXPECT_EQ(source.ResponseMod(10), 1.5f);
}

TEST(DriverConfiguration, EmptySourceStillGivesADriver) {
    clsLoudspeaker empty;
    auto r = empty.ComputesConfiguration(1, 0, 0, 0, "g");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Parameter(sp::Fs), Variant(0.0f));
    EXPECT_EQ(r->Parameter(sp::Qts), Variant(0.0f));
    EXPECT_EQ(r->Parameter(sp::Spl), Variant(6.0f));
}
