// Thiele/Small parameter derivation and driver configurations.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "common/numbers.h"
#include "data/loudspeaker.h"

using namespace zeph;

namespace {

// Checks clsLoudspeaker's completion of Thiele/Small parameters, and its building of multi-driver
// configurations, against closed-form acoustics. Each test fills a driver through SetParameter
// with float Variants and calls ComputesParameters: false means data-sheet values, true means an
// impedance measurement with Zo, F1, F2 and an optional added mass. Results are read back as
// floats, and the return value tells whether a consistent set was derived. The configuration tests
// complete one driver, then call ComputesConfiguration with an arrangement, a wiring, an added
// resistance, an added mass and a mass-unit text, and compare each scaled value with the single
// driver. Units follow the formulas used here: Sd in cm², D in mm, Mms in g, Cms in mm/N, Vas in
// litres, Le in mH.
constexpr double kPi = 3.14159265358979;

// Wraps each value in a float Variant and sets the pairs in the order given, so a later pair can
// replace an earlier value with the same index.
clsLoudspeaker Driver(std::initializer_list<std::pair<int, float>> values) {
    clsLoudspeaker spk;
    for (const auto& [index, value] : values) spk.SetParameter(index, Variant(value));
    return spk;
}

// Reads the value through ParameterSingle as a float and widens it to double, so the tolerances
// below allow for single-precision rounding.
double P(const clsLoudspeaker& spk, int index) { return spk.ParameterSingle(index); }

// Resonance of a moving mass in g on a compliance in mm/N.
double Resonance(double mmsGrams, double cmsMmPerN) {
    // Converts grams to kg and mm/N to m/N before applying f = 1/(2π√(M·C)); for example, 70.74 g
    // on 0.3979 mm/N gives 30 Hz.
    return 1.0 / (2 * kPi * std::sqrt(mmsGrams / 1000.0 * cmsMmPerN / 1000.0));
}

// Sensitivity by the textbook formula, with the constants the program uses.
double SensitivityOf(double bl, double sd, double re, double mms) {
    // Pressure at 1 m for 2.83 V is ρ·Bl·V·Sd/(2π·Re·Mms). With Sd in cm² (×1e-4) and Mms in g
    // (×1e-3), the unit factors reduce to the division by 10. Worked example: Bl 12.65, Sd 300, Re
    // 6, Mms 70.74 gives 0.475 Pa, which is 87.52 dB against 20 µPa.
    const double p = 2.83 * 1.18 * bl * sd / (2 * kPi * re * mms) / 10.0;
    return 20 * std::log10(p / 0.00002);
}

}  // namespace

// In data-sheet mode, Qts 0.4 and Qes 0.5 give Qms = 1/(1/0.4 − 1/0.5) = 2. Vas 50 L on Sd 300 cm²
// gives Cms ≈ 0.398 mm/N, hence Mms ≈ 70.74 g at 30 Hz. Then Bl = √(2π·30·0.07074·6/0.5) ≈ 12.65.
TEST(ParameterDerivation, DataSheetDriverFromVasAndQ) {
    auto spk = Driver({{parameter::Fs, 30},
                       {parameter::Re, 6},
                       {parameter::Sd, 300},
                       {parameter::Vas, 50},
                       {parameter::Qts, 0.4f},
                       {parameter::Qes, 0.5f}});
    ASSERT_TRUE(spk.ComputesParameters(false));
    EXPECT_NEAR(P(spk, parameter::Qms), 2.0, 1e-5);
    EXPECT_NEAR(P(spk, parameter::Mms), 70.74, 0.01);
    EXPECT_NEAR(P(spk, parameter::Bxl), 12.65, 0.01);
    EXPECT_NEAR(P(spk, parameter::Spl), 87.52, 0.01);
    EXPECT_NEAR(P(spk, parameter::Vas), 50.0, 1e-4);
    EXPECT_NEAR(Resonance(P(spk, parameter::Mms), P(spk, parameter::Cms)), 30.0, 1e-4);
    // Vas = rho c^2 Sd^2 Cms, with rho 1.18 and c 344.
    EXPECT_NEAR(1.18 * 344 * 344 * std::pow(300e-4, 2) * P(spk, parameter::Cms), 50.0, 1e-3);
    // Sd2Cms is the area in m² squared times Cms as stored: 0.03² = 9e-4 times Cms.
    EXPECT_NEAR(P(spk, parameter::Sd2Cms), std::pow(0.03, 2) * P(spk, parameter::Cms), 1e-9);
    EXPECT_NEAR(P(spk, parameter::Spl), SensitivityOf(P(spk, parameter::Bxl), 300, 6, P(spk, parameter::Mms)), 1e-4);
    // The other derived values of both modes.
    EXPECT_NEAR(P(spk, parameter::D), 20 * std::sqrt(300 / kPi), 1e-3);
    // The D check above inverts Sd = π(D/20)², giving ≈ 195.4 mm for 300 cm². Re 6 yields a
    // nominal Zn of 8, written as a float Variant, so both the float read and the Variant compare
    // equal.
    EXPECT_EQ(P(spk, parameter::Zn), 8.0f);
    EXPECT_EQ(spk.Parameter(parameter::Zn), Variant(8.0f));
    EXPECT_TRUE(spk.Parameter(parameter::FLe).isEmpty());  // not written
    // Impedance-measurement values of the ideal model: lower F1, upper F2.
    EXPECT_NEAR(P(spk, parameter::F1), 30 * 30 / P(spk, parameter::F2), 1e-3);
    // The ideal model puts F1 and F2 on either side of Fs with F1·F2 = Fs², so Fs is their
    // geometric mean.
    EXPECT_LT(P(spk, parameter::F1), 30.0);
    EXPECT_GT(P(spk, parameter::F2), 30.0);
}

// Zo = Re·(1 + Qms/Qes) = 6·(1 + 8) = 54, and Qts = 1/(1/4 + 1/0.5) = 0.4444. F1 and F2 come out
// near 20.79 and 43.29 Hz, whose product is about 30².
TEST(ParameterDerivation, DataSheetFrequenciesMatchTheTextbookExample) {
    // Re 6, Fs 30, Qms 4, Qes 0.5: Zo 54, F1 20.790, F2 43.290, Qts 0.44444.
    auto spk = Driver({{parameter::Fs, 30},
                       {parameter::Re, 6},
                       {parameter::Sd, 300},
                       {parameter::Mms, 30},
                       {parameter::Qes, 0.5f},
                       {parameter::Qms, 4}});
    ASSERT_TRUE(spk.ComputesParameters(false));
    EXPECT_NEAR(P(spk, parameter::Qts), 0.44444, 1e-5);
    EXPECT_NEAR(P(spk, parameter::F1), 20.790, 1e-3);
    EXPECT_NEAR(P(spk, parameter::F2), 43.290, 1e-3);
    // Zo is derived and written as a float even though it was never given.
    EXPECT_TRUE(spk.Parameter(parameter::Zo).singleIf() != nullptr);
}

TEST(ParameterDerivation, MeasuredModeWithAnAddedMass) {
    // Ideal driver Re 6, Fs 30, Qms 4, Qes 0.5, Mms 30 g; 20 g added lowers
    // the resonance to 30 * sqrt(30/50).
    const float fma = static_cast<float>(30 * std::sqrt(30.0 / 50.0));
    // The expectations match r0 = Zo/Re = 9 and t = Fs/(F2 − F1) = 30/22.5 = 1.333. This gives Qms
    // = t·√r0 = 4, Qes = Qms/(r0 − 1) = 0.5 and Qts = Qms/r0 = 0.444.
    auto spk = Driver({{parameter::Re, 6},
                       {parameter::Fs, 30},
                       {parameter::Zo, 54},
                       {parameter::F1, 20.790f},
                       {parameter::F2, 43.290f},
                       {parameter::MaTest, 20},
                       {parameter::FMa, fma},
                       {parameter::D, 200}});
    // The added mass yields Mms = Ma/((Fs/FMa)² − 1) = 20/(1/0.6 − 1) = 30 g, and D 200 mm yields
    // Sd = π·10² ≈ 314.16 cm².
    ASSERT_TRUE(spk.ComputesParameters(true));
    EXPECT_NEAR(P(spk, parameter::Qms), 4.0, 1e-3);
    EXPECT_NEAR(P(spk, parameter::Qts), 0.44444, 1e-4);
    EXPECT_NEAR(P(spk, parameter::Qes), 0.5, 1e-4);
    EXPECT_NEAR(P(spk, parameter::Mms), 30.0, 1e-3);
    EXPECT_NEAR(Resonance(P(spk, parameter::Mms), P(spk, parameter::Cms)), 30.0, 1e-3);
    const double bl = std::sqrt(2 * kPi * 30 * 30e-3 * 6 / 0.5);  // Bl = sqrt(2 pi Fs Mms Re / Qes)
    EXPECT_NEAR(P(spk, parameter::Bxl), bl, 1e-3);
    EXPECT_NEAR(P(spk, parameter::Sd), kPi * 100, 1e-2);
    EXPECT_NEAR(P(spk, parameter::Spl), SensitivityOf(bl, kPi * 100, 6, 30), 1e-3);
    // The measurement stays; no Vas is derived and Sd2Cms is 0.
    EXPECT_EQ(spk.Parameter(parameter::F1), Variant(20.790f));
    EXPECT_EQ(spk.Parameter(parameter::F2), Variant(43.290f));
    EXPECT_EQ(spk.Parameter(parameter::Vas), Variant(0.0f));
    EXPECT_EQ(spk.Parameter(parameter::Sd2Cms), Variant(0.0f));
}

TEST(ParameterDerivation, MeasuredModeQRelation) {
    // Zo = 4 Re: Qms = 2t, Qts = t/2, Qes = 2t/3.
    auto spk = Driver(
        {{parameter::Re, 5}, {parameter::Zo, 20}, {parameter::Fs, 40}, {parameter::F1, 30}, {parameter::F2, 50}});
    // The return value is ignored; only the three Q values are checked.
    spk.ComputesParameters(true);
    // t = Fs/(F2 − F1) = 40/20 = 2 and r0 = 20/5 = 4, so the expected Qms is t·√4 = 4, Qts is
    // Qms/4 = 1 and Qes is Qms/3 = 4/3.
    const double t = 40.0 / 20.0;
    EXPECT_NEAR(P(spk, parameter::Qms), 2 * t, 1e-5);
    EXPECT_NEAR(P(spk, parameter::Qts), t / 2, 1e-5);
    EXPECT_NEAR(P(spk, parameter::Qes), 2 * t / 3, 1e-5);
}

// Each row adds one pair of Q, Bl or Spl values to the same base. In the first row the extra Qms 9
// is replaced by the derived 2, so a given value outside the deciding pair does not survive.
TEST(ParameterDerivation, PairsDecideInTheirOrder) {
    // Base: Fs 30, Re 6, Sd 300, Mms 70 g. Each row gives a different pair.
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, float>> given;
        float qts, qes, qms;  // expected
    };
    // Cms in mm/N from Fs 30 and Mms 70 g: 1e6/((2π·30)²·70) ≈ 0.402.
    const double cms = 1e6 / (std::pow(2 * kPi * 30, 2) * 70);
    // Bl⁴ = (Re/Qes)²·Mms/Cms follows from Bl² = 2πFs·Mms·Re/Qes with 2πFs = 1/√(Mms·Cms). The
    // gram and mm/N factors cancel, and the result here is ≈ 12.58.
    const double blFromQes05 = std::pow(std::pow(6 / 0.5, 2) * 70 / cms, 0.25);
    // Qes of Bl 10 is 2π·30·0.070·6/10² ≈ 0.792, with the mass converted from grams.
    const double qesFromBl10 = 2 * kPi * 30 * 70 * 6 / (100 * 1000.0);
    const Case cases[] = {
        {"Qts+Qes", {{parameter::Qts, 0.4f}, {parameter::Qes, 0.5f}, {parameter::Qms, 9}}, 0.4f, 0.5f, 2.0f},
        {"Qts+Qms", {{parameter::Qts, 0.4f}, {parameter::Qms, 2}}, 0.4f, 0.5f, 2.0f},
        {"Qts+Bl",
         {{parameter::Qts, 0.4f}, {parameter::Bxl, 10}},
         0.4f,
         float(qesFromBl10),
         float(std::fabs(1 / (1 / 0.4 - 1 / qesFromBl10)))},
        {"Qes+Qms", {{parameter::Qes, 0.5f}, {parameter::Qms, 2}}, 0.4f, 0.5f, 2.0f},
        {"Qes+Bl", {{parameter::Qes, 0.5f}, {parameter::Bxl, 10}}, float(1 / (1 / 5.0 + 1 / 0.5)), 0.5f, 5.0f},
        {"Qms+Bl",
         {{parameter::Qms, 3}, {parameter::Bxl, 10}},
         float(1 / (1 / 3.0 + 1 / qesFromBl10)),
         float(qesFromBl10),
         3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto spk = Driver({{parameter::Fs, 30}, {parameter::Re, 6}, {parameter::Sd, 300}, {parameter::Mms, 70}});
        for (const auto& [i, v] : c.given) spk.SetParameter(i, Variant(v));
        ASSERT_TRUE(spk.ComputesParameters(false));
        EXPECT_NEAR(P(spk, parameter::Qts), c.qts, 1e-5);
        EXPECT_NEAR(P(spk, parameter::Qes), c.qes, 1e-5);
        EXPECT_NEAR(P(spk, parameter::Qms), c.qms, 1e-5);
        // In every row, Spl must follow from the final Bl with the base Sd 300, Re 6 and Mms 70.
        EXPECT_NEAR(P(spk, parameter::Spl), SensitivityOf(P(spk, parameter::Bxl), 300, 6, 70), 1e-3);
    }
    // Qts+Qes takes the force factor from Qes.
    auto spk = Driver({{parameter::Fs, 30},
                       {parameter::Re, 6},
                       {parameter::Sd, 300},
                       {parameter::Mms, 70},
                       {parameter::Qts, 0.4f},
                       {parameter::Qes, 0.5f},
                       {parameter::Bxl, 3},
                       {parameter::Spl, 70}});
    // The given Bl 3 and Spl 70 are replaced: with Qts and Qes both present, Bl comes from Qes (≈
    // 12.58) and Spl is recomputed from it.
    spk.ComputesParameters(false);
    EXPECT_NEAR(P(spk, parameter::Bxl), blFromQes05, 1e-3);
}

TEST(ParameterDerivation, SensitivityGivesTheForceFactor) {
    // Build a driver, then give only Qts and its Spl: Bl and Qes come back.
    auto reference = Driver({{parameter::Fs, 30},
                             {parameter::Re, 6},
                             {parameter::Sd, 300},
                             {parameter::Mms, 70},
                             {parameter::Qts, 0.4f},
                             {parameter::Qes, 0.5f}});
    // The reference completes to Bl ≈ 12.58 and its Spl. Each pass keeps one of its Q values plus
    // that Spl, and expects the same Bl back by inverting the sensitivity formula.
    reference.ComputesParameters(false);
    for (int second : {parameter::Qts, parameter::Qes, parameter::Qms}) {
        auto spk = Driver({{parameter::Fs, 30}, {parameter::Re, 6}, {parameter::Sd, 300}, {parameter::Mms, 70}});
        // Passes the Variant the reference stored, not a retyped number, so the Q value matches
        // exactly.
        spk.SetParameter(second, reference.Parameter(second));
        spk.SetParameter(parameter::Spl, reference.Parameter(parameter::Spl));
        ASSERT_TRUE(spk.ComputesParameters(false));
        SCOPED_TRACE(second);
        EXPECT_NEAR(P(spk, parameter::Bxl), P(reference, parameter::Bxl), 1e-3);
        EXPECT_NEAR(P(spk, parameter::Spl), P(reference, parameter::Spl), 1e-3);
        // Where Qes itself was given there is nothing to recover; otherwise Qes must come back as
        // 0.5 from the recovered Bl.
        if (second != parameter::Qes) {
            EXPECT_NEAR(P(spk, parameter::Qes), 0.5, 1e-4);
        }
    }
}

// In a, Mms 70 decides, so the given Cms 1 and Vas 999 are replaced by values derived from Fs and
// Mms.
TEST(ParameterDerivation, MassAndComplianceRules) {
    // Mms wins over Cms and Vas; Cms alone gives Vas and Mms.
    auto a = Driver({{parameter::Fs, 30},
                     {parameter::Re, 6},
                     {parameter::Sd, 300},
                     {parameter::Mms, 70},
                     {parameter::Cms, 1},
                     {parameter::Vas, 999},
                     {parameter::Qts, 0.4f},
                     {parameter::Qes, 0.5f}});
    a.ComputesParameters(false);
    EXPECT_NEAR(Resonance(70, P(a, parameter::Cms)), 30, 1e-3);
    // 9e-4 is Sd 300 cm² squared in m². Cms in mm/N and Vas in litres cancel their factors of
    // 1000.
    EXPECT_NEAR(P(a, parameter::Vas), 1.18 * 344 * 344 * 9e-4 * P(a, parameter::Cms), 1e-3);

    auto b = Driver({{parameter::Fs, 30},
                     {parameter::Re, 6},
                     {parameter::Sd, 300},
                     {parameter::Cms, 0.4f},
                     {parameter::Qts, 0.4f},
                     {parameter::Qes, 0.5f}});
    b.ComputesParameters(false);
    // Cms 0.4 alone gives Vas ≈ 50.27 L and Mms = 1/((2π·30)²·0.4e-3) ≈ 70.4 g.
    EXPECT_NEAR(P(b, parameter::Vas), 1.18 * 344 * 344 * 9e-4 * 0.4, 1e-3);
    EXPECT_NEAR(Resonance(P(b, parameter::Mms), 0.4), 30, 1e-3);
}

TEST(ParameterDerivation, FailingStepsLeaveTheirTargets) {
    struct Case {
        const char* name;
        bool measured;
        std::initializer_list<std::pair<int, float>> given;
        // index is the parameter read after the call, and expected is the value it must hold.
        int index;
        float expected;
        // Whether the completion succeeds: Q values that contradict each
        // other leave the driver as it was, and say so.
        bool computes = true;
    };
    // For ZFLe 0, the row's expected value is √(Re² + (2π·1 kHz·Le)²) = √(36 + 4π²) ≈ 8.69 with Le
    // in mH. For ZFLe 5 below Re 6, ZFLe is raised to 6, so the inductive part and Le become 0.
    // For FMa = Fs, (Fs/FMa)² − 1 = 0. For Re 6.5, Zn is 8, while a given Zn 4 is kept. Rows
    // without a computes value expect true.
    const Case cases[] = {
        // Qts = Qes: 1/(1/Qts - 1/Qes) divides by zero, Qms keeps what was read.
        {"Qts equals Qes keeps Qms",
         false,
         {{parameter::Qts, 0.5f}, {parameter::Qes, 0.5f}, {parameter::Qms, 3}},
         parameter::Qms,
         3,
         false},
        {"Qts equals Qes, empty Qms reads 0",
         false,
         {{parameter::Qts, 0.5f}, {parameter::Qes, 0.5f}},
         parameter::Qms,
         0,
         false},
        // Zo = Re: Qts = Qms, and Qes keeps what was read.
        {"Zo equals Re keeps Qes",
         true,
         {{parameter::Zo, 6}, {parameter::F1, 20}, {parameter::F2, 40}, {parameter::Qes, 0.7f}},
         parameter::Qes,
         0.7f,
         false},
        // F1 = F2: t fails and stays 0, so Qms and Qts become 0.
        {"F1 equals F2",
         true,
         {{parameter::Zo, 54}, {parameter::F1, 20}, {parameter::F2, 20}, {parameter::Qms, 3}},
         parameter::Qms,
         3,
         false},
        // Fs 0: the mass from Vas fails and keeps the given value.
        {"Fs 0 keeps Mms",
         false,
         {{parameter::Fs, 0},
          {parameter::Vas, 50},
          {parameter::Mms, 0},
          {parameter::Qts, 0.4f},
          {parameter::Qes, 0.5f}},
         parameter::Mms,
         0},
        // FMa = Fs: the added-mass formula divides by zero and Mms stays.
        {"FMa equals Fs keeps Mms",
         true,
         {{parameter::Zo, 54},
          {parameter::F1, 20},
          {parameter::F2, 40},
          {parameter::MaTest, 10},
          {parameter::FMa, 30},
          {parameter::Mms, 12}},
         parameter::Mms,
         12},
        // Re 0: Bl from Qes gives 0 and Spl's logarithm fails; Spl keeps its value.
        {"Re 0 keeps Spl",
         false,
         {{parameter::Re, 0}, {parameter::Qts, 0.4f}, {parameter::Qes, 0.5f}, {parameter::Spl, 91}},
         parameter::Spl,
         91},
        // ZFLe below Re becomes Re, and Le follows as 0.
        {"ZFLe below Re",
         false,
         {{parameter::ZFLe, 5}, {parameter::Le, 1}, {parameter::Qts, 0.4f}, {parameter::Qes, 0.5f}},
         parameter::Le,
         0},
        {"ZFLe raised to Re",
         false,
         {{parameter::ZFLe, 5}, {parameter::Le, 1}, {parameter::Qts, 0.4f}, {parameter::Qes, 0.5f}},
         parameter::ZFLe,
         6},
        {"ZFLe from Le at 1 kHz",
         false,
         {{parameter::ZFLe, 0}, {parameter::Le, 1}, {parameter::Qts, 0.4f}, {parameter::Qes, 0.5f}},
         parameter::ZFLe,
         float(std::sqrt(36 + 4 * kPi * kPi))},
        {"Le kept when ZFLe is 0",
         false,
         {{parameter::Le, 1}, {parameter::Qts, 0.4f}, {parameter::Qes, 0.5f}},
         parameter::Le,
         1},
        {"Zn from Re 6.5",
         false,
         {{parameter::Re, 6.5f}, {parameter::Qts, 0.4f}, {parameter::Qes, 0.5f}},
         parameter::Zn,
         8},
        {"given Zn kept",
         false,
         {{parameter::Zn, 4}, {parameter::Qts, 0.4f}, {parameter::Qes, 0.5f}},
         parameter::Zn,
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Base: Fs 30, Re 6, Sd 300 cm², Mms 30 g. Each row's values are set afterwards and
        // replace base values with the same index, as Fs 0 and Re 0 do.
        auto spk = Driver({{parameter::Fs, 30}, {parameter::Re, 6}, {parameter::Sd, 300}, {parameter::Mms, 30}});
        for (const auto& [i, v] : c.given) spk.SetParameter(i, Variant(v));
        EXPECT_EQ(spk.ComputesParameters(c.measured), c.computes);
        // An empty parameter reads as 0 through ParameterSingle, which the row with no Qms relies
        // on.
        EXPECT_NEAR(P(spk, c.index), c.expected, 1e-4);
    }
}

// Qts at or above Qes or Qms, typed or worked out, would take a negative Q
// (Qes -2.0 of Qts 0.5 with Qms 0.4; Qms 2.0, by its absolute value, of Qts
// 0.5 with Qes 0.4): the completion refuses it in every row and writes
// nothing, so no driver holds Q values that contradict each other.
TEST(ParameterDerivation, QValuesThatContradictEachOtherAreRefused) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, float>> given;
    };
    const Case cases[] = {
        {"Qts above Qes", {{parameter::Qts, 0.5f}, {parameter::Qes, 0.4f}}},
        {"Qts above Qms", {{parameter::Qts, 0.5f}, {parameter::Qms, 0.4f}}},
        // Bl 7.13 gives Qes 0.42.
        {"Qts above the Qes of Bl", {{parameter::Qts, 0.9f}, {parameter::Bxl, 7.13f}}},
        // SPL 95 gives Bl 12.95, then Qes 0.13.
        {"Qts above the Qes of the sensitivity", {{parameter::Qts, 0.5f}, {parameter::Spl, 95}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A small-driver base: D 130 mm, Fs 42 Hz, Re 5.6 ohm, Mms 14.5 g.
        auto spk = Driver({{parameter::D, 130}, {parameter::Fs, 42}, {parameter::Re, 5.6f}, {parameter::Mms, 14.5f}});
        for (const auto& [i, v] : c.given) spk.SetParameter(i, Variant(v));
        // Copy is taken before the call so each Q, Bl, Spl and Vas can be compared with its value
        // after the refused completion.
        const clsLoudspeaker before = spk.Copy();
        EXPECT_FALSE(spk.ComputesParameters(false));
        for (int p : {parameter::Qts, parameter::Qes, parameter::Qms, parameter::Bxl, parameter::Spl, parameter::Vas})
            EXPECT_EQ(spk.Parameter(p), before.Parameter(p)) << p;
    }
}

TEST(ParameterDerivation, NonNumericAndEmptyEntriesReadAsZero) {
    auto spk = Driver({{parameter::Fs, 30},
                       {parameter::Re, 6},
                       {parameter::Sd, 300},
                       {parameter::Vas, 50},
                       {parameter::Qts, 0.4f},
                       {parameter::Qes, 0.5f}});
    // Text that is not a number is stored back as float 0 after completion.
    spk.SetParameter(parameter::Xmx, Variant("n/a"));
    // 1e300 is beyond float range, so this Cms reads as unusable and Mms still comes from Vas
    // (70.74 g).
    spk.SetParameter(parameter::Cms, Variant(1e300));
    ASSERT_TRUE(spk.ComputesParameters(false));
    EXPECT_EQ(spk.Parameter(parameter::Xmx), Variant(0.0f));
    EXPECT_NEAR(P(spk, parameter::Mms), 70.74, 0.01);  // the unreadable Cms did not count
    for (int i : {parameter::Sd, parameter::D, parameter::Xmx, parameter::ZFLe, parameter::Le, parameter::Re,
                  parameter::Zn, parameter::Qms, parameter::Qts, parameter::Qes, parameter::Zo, parameter::Fs,
                  parameter::Mms, parameter::Cms, parameter::Vas, parameter::Sd2Cms, parameter::Bxl, parameter::Spl}) {
        // Each listed parameter must end up stored as a float and finite, whether it was given,
        // derived or unreadable.
        EXPECT_TRUE(spk.Parameter(i).singleIf() != nullptr) << SpeakerParameterName(i);
        EXPECT_TRUE(std::isfinite(P(spk, i))) << SpeakerParameterName(i);
    }
}

TEST(ParameterDerivation, NoPairReturnsFalseAndWritesOnlyTheMagnetVolume) {
    // Fs, Re, Vas and D are given, but no Q value, Bl or Spl, so the completion has no pair to
    // start from and returns false.
    auto spk = Driver({{parameter::Fs, 30}, {parameter::Re, 6.5f}, {parameter::Vas, 50}, {parameter::D, 200}});
    spk.SetParameter(parameter::MagnetVolume, Variant(0.5f));
    spk.SetParameter(parameter::Dm, Variant(100.0f));  // Am missing
    // Copy is taken so each index can be compared after the failed call.
    clsLoudspeaker before = spk.Copy();
    EXPECT_FALSE(spk.ComputesParameters(false));
    // Each index but MagnetVolume and Type must be unchanged, so the failed completion writes only
    // the magnet volume.
    for (int i = 0; i <= parameter::Last; ++i) {
        if (i == parameter::MagnetVolume || i == parameter::Type) continue;  // the copy normalised the type
        EXPECT_EQ(spk.Parameter(i), before.Parameter(i)) << SpeakerParameterName(i);
    }
    // Dm without Am gives a magnet volume of 0, replacing the given 0.5.
    EXPECT_EQ(spk.Parameter(parameter::MagnetVolume), Variant(0.0f));

    // Measured mode also recomputes the magnet volume from Am and Dm.
    auto measured = Driver(
        {{parameter::Re, 6}, {parameter::Zo, 54}, {parameter::Fs, 30}, {parameter::F1, 20}, {parameter::F2, 45}});
    measured.SetParameter(parameter::MagnetVolume, Variant(0.5f));
    // With no Am or Dm at all, measured mode also writes 0 over the given 0.5.
    measured.ComputesParameters(true);
    EXPECT_EQ(measured.Parameter(parameter::MagnetVolume), Variant(0.0f));
}

// --- Configurations ---------------------------------------------------------

namespace {

// Completes the driver of the first test (Qms 2, Mms ≈ 70.74 g, Bl ≈ 12.65) and adds D, Le, Xmx
// and the name the naming test expects.
clsLoudspeaker ConfigSource() {
    auto spk = Driver({{parameter::Fs, 30},
                       {parameter::Re, 6},
                       {parameter::Sd, 300},
                       {parameter::Vas, 50},
                       {parameter::Qts, 0.4f},
                       {parameter::Qes, 0.5f},
                       {parameter::D, 200},
                       {parameter::Le, 1},
                       {parameter::Xmx, 5}});
    spk.ComputesParameters(false);
    // The magnet volume is set after completion, because completion rewrites it (to 0 here, with
    // no Am or Dm).
    spk.SetParameter(parameter::MagnetVolume, Variant(0.25f));
    spk.SetName("W20");
    return spk;
}

}  // namespace

TEST(DriverConfiguration, ScalesEveryArrangement) {
    struct Case {
        // conf selects the arrangement (0 to 3) and wiring the connection (0 or 1). The other
        // fields are expected factors on the source's Re, Le, Bl, Cms, Mms, D, Sd and Vas, and on
        // a magnet volume of 0.25.
        int conf, wiring;
        double re, le, bl, cms, mms, d, sd, vas, mv;
    };
    // Arrangement 1 doubles Sd, Vas, Mms and magnet volume, halves Cms and widens D by √2 ≈ 1.41.
    // Arrangement 2 keeps Sd and halves Vas. Arrangement 3 changes only Re, Le and Bl. Wiring 0
    // halves Re, and wiring 1 doubles Re and Bl; in arrangement 3 it also quadruples Le.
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
        // With Ra 0 and Ma 0, only the arrangement changes the values; "g" is the mass-unit text
        // carried into the name.
        auto result = source.ComputesConfiguration(c.conf, c.wiring, 0, 0, "g");
        ASSERT_TRUE(result.has_value());
        const auto& r = *result;
        EXPECT_NEAR(P(r, parameter::Re), c.re * P(source, parameter::Re), 1e-5);
        EXPECT_NEAR(P(r, parameter::Le), c.le * P(source, parameter::Le), 1e-5);
        EXPECT_NEAR(P(r, parameter::Bxl), c.bl * P(source, parameter::Bxl), 1e-4);
        EXPECT_NEAR(P(r, parameter::Cms), c.cms * P(source, parameter::Cms), 1e-6);
        EXPECT_NEAR(P(r, parameter::Mms), c.mms * P(source, parameter::Mms), 1e-3);
        EXPECT_NEAR(P(r, parameter::D), c.d * P(source, parameter::D), 1e-3);
        EXPECT_NEAR(P(r, parameter::Sd), c.sd * P(source, parameter::Sd), 1e-3);
        EXPECT_NEAR(P(r, parameter::Vas), c.vas * P(source, parameter::Vas), 1e-3);
        EXPECT_NEAR(P(r, parameter::MagnetVolume), c.mv * 0.25, 1e-6);
        // Every arrangement keeps the resonance and the mechanical Q without added mass.
        EXPECT_NEAR(P(r, parameter::Fs), 30, 1e-4);
        EXPECT_NEAR(P(r, parameter::Qms), P(source, parameter::Qms), 1e-5);
        // Qes and Spl follow the configured values by their formulas.
        const double qes = 2 * kPi * 30 * P(r, parameter::Mms) * P(r, parameter::Re) /
                           (P(r, parameter::Bxl) * P(r, parameter::Bxl) * 1000);
        // Qes = 2π·Fs·Mms·Re/(Bl²·1000) with Mms in grams. For example, arrangement 1 in series
        // doubles Mms and Re and quadruples Bl², so Qes is unchanged.
        EXPECT_NEAR(P(r, parameter::Qes), qes, 1e-5);
        EXPECT_NEAR(P(r, parameter::Qts), 1 / (1 / qes + 1 / P(r, parameter::Qms)), 1e-5);
        EXPECT_NEAR(P(r, parameter::Spl),
                    SensitivityOf(P(r, parameter::Bxl), P(r, parameter::Sd), P(r, parameter::Re), P(r, parameter::Mms)),
                    1e-3);
        // Xmx is copied unchanged in every arrangement.
        EXPECT_EQ(r.Parameter(parameter::Xmx), source.Parameter(parameter::Xmx));
    }
}

// Each arrangement against published theory, with an added resistance and
// mass: at 2.83 V two drivers in parallel, or two coils in parallel, gain
// 6.02 dB, an isobaric pair in series loses 6.02 dB and the other wirings
// keep the level of one driver with the same added values; and the level
// the configured driver carries is the one its own resonance, Vas, Qes and
// Re give through the reference efficiency 4 pi^2 Fs^3 Vas / (c^3 Qes)
// (half space, 1.18 kg/m3, 344 m/s), so Vas, Fs, Qes and Re scale together.
TEST(DriverConfiguration, EveryArrangementAgreesWithTheReferenceEfficiency) {
    struct Case {
        int conf, wiring;
        double gainDb;
    };
    // six is 20·log10 2 ≈ 6.02 dB.
    const double six = 20 * std::log10(2.0);
    const Case cases[] = {{1, 0, six}, {1, 1, 0}, {2, 0, 0}, {2, 1, -six}, {3, 0, six}, {3, 1, 0}};
    auto source = ConfigSource();
    // Ra 0.5 ohm and Ma 4 g are added both to the single reference and to the arrangement, so the
    // difference isolates the arrangement's gain.
    const float ra = 0.5f, ma = 4.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.conf) + "/" + std::to_string(c.wiring));
        const auto one = *source.ComputesConfiguration(0, 0, ra, ma, "g");
        const auto r = *source.ComputesConfiguration(c.conf, c.wiring, ra, ma, "g");
        EXPECT_NEAR(P(r, parameter::Spl) - P(one, parameter::Spl), c.gainDb, 2e-3);

        const double rho = 1.18, sound = 344, volts = 2.83;
        // Vas is converted from litres to m³. Fs and Qes are the configured values, which already
        // reflect the added mass and resistance.
        const double fs = P(r, parameter::Fs), vas = P(r, parameter::Vas) / 1000, qes = P(r, parameter::Qes);
        const double efficiency = 4 * kPi * kPi * fs * fs * fs * vas / (sound * sound * sound * qes);
        const double power = volts * volts / P(r, parameter::Re);
        // Half-space pressure squared at 1 m is ρ·c·η·P/(2π), with the nominal power P = 2.83²/Re.
        const double pressureSquared = rho * sound * efficiency * power / (2 * kPi);
        EXPECT_NEAR(P(r, parameter::Spl), 10 * std::log10(pressureSquared / (0.00002 * 0.00002)), 0.02);
    }
}

TEST(DriverConfiguration, TwoInParallelDoubleTheLevel) {
    auto source = ConfigSource();
    auto r = *source.ComputesConfiguration(1, 0, 0, 0, "g");
    // Re 6 halves to 3 and Vas 50 L doubles to 100 L, while the level rises by 20·log10 2 ≈ 6.02
    // dB.
    EXPECT_NEAR(P(r, parameter::Re), 3, 1e-6);
    EXPECT_NEAR(P(r, parameter::Vas), 100, 1e-3);
    EXPECT_NEAR(P(r, parameter::Spl) - P(source, parameter::Spl), 20 * std::log10(2.0), 1e-3);
}

TEST(DriverConfiguration, SingleDriverWithAddedMassAndResistance) {
    auto source = ConfigSource();
    const float mms = source.ParameterSingle(parameter::Mms);
    // Ma equal to Mms doubles the moving mass. Fs falls by √2 to ≈ 21.21 Hz, and Qms, which scales
    // with Fs·Mms here, rises by 2/√2 = √2.
    auto r = *source.ComputesConfiguration(0, 0, 0, mms, "g");
    EXPECT_NEAR(P(r, parameter::Fs), 30 / std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(P(r, parameter::Qms), P(source, parameter::Qms) * std::sqrt(2.0), 1e-5);
    EXPECT_NEAR(P(r, parameter::Mms), 2 * mms, 1e-3);

    // In the series pair, the added resistance counts once per driver: 2·6 + 2·0.5 = 13 ohm.
    auto withRa = *source.ComputesConfiguration(1, 1, 0.5f, 0, "g");
    EXPECT_NEAR(P(withRa, parameter::Re), 2 * 6 + 2 * 0.5, 1e-5);
}

TEST(DriverConfiguration, NameTellsTheAddedValues) {
    auto source = ConfigSource();
    // The separator is saved so it can be restored; the name prints numbers with the locale
    // separator, so 0.5 appears as 0,5.
    const char previous = LocaleDecimalSeparator();
    SetLocaleDecimalSeparator(',');
    // The name is the source name, " - Ra=", the resistance, " ohm Ma=", the mass and the given
    // unit text; zero prints as plain 0.
    EXPECT_EQ(source.ComputesConfiguration(0, 0, 0, 0, "grams")->Name(), "W20 - Ra=0 ohm Ma=0 grams");
    EXPECT_EQ(source.ComputesConfiguration(0, 0, 0.5f, 12.25f, "g")->Name(), "W20 - Ra=0,5 ohm Ma=12,25 g");
    // The separator is restored so later tests see the previous one.
    SetLocaleDecimalSeparator(previous);
}

TEST(DriverConfiguration, ZeroForceFactorKeepsTheFirstValues) {
    auto source = ConfigSource();
    // With Bl 0, Qes and Spl cannot follow from the force factor, so the configuration starts from
    // the source's stored Qes and Spl.
    source.SetParameter(parameter::Bxl, Variant(0.0f));
    const double qes = P(source, parameter::Qes), spl = P(source, parameter::Spl);
    auto one = *source.ComputesConfiguration(0, 0, 0, 0, "g");
    EXPECT_NEAR(P(one, parameter::Qes), qes, 1e-6);
    EXPECT_NEAR(P(one, parameter::Spl), spl, 1e-6);
    EXPECT_NEAR(P(one, parameter::Qts), 1 / (1 / qes + 1 / P(one, parameter::Qms)), 1e-6);
    auto coils = *source.ComputesConfiguration(3, 0, 0, 0, "g");
    // Parallel coils halve Qes and add a flat 6 dB, not the 6.02 dB that a working Bl gives.
    EXPECT_NEAR(P(coils, parameter::Qes), qes / 2, 1e-6);
    EXPECT_NEAR(P(coils, parameter::Spl), spl + 6, 1e-4);
    auto series = *source.ComputesConfiguration(3, 1, 0, 0, "g");
    EXPECT_NEAR(P(series, parameter::Spl), spl, 1e-4);  // no first value in the table: the source's level
    auto isobaric = *source.ComputesConfiguration(2, 1, 0, 0, "g");
    // The isobaric pair in series loses a flat 6 dB.
    EXPECT_NEAR(P(isobaric, parameter::Spl), spl - 6, 1e-4);
}

TEST(DriverConfiguration, MissingAreaIsComputedAndWrittenBack) {
    auto source = Driver({{parameter::Fs, 30},
                          {parameter::Re, 6},
                          {parameter::D, 200},
                          {parameter::Mms, 30},
                          {parameter::Bxl, 8},
                          {parameter::Qms, 4}});
    // No Sd is given; it is derived from D 200 mm as π·(200/20)² ≈ 314.16 cm².
    auto r = source.ComputesConfiguration(0, 0, 0, 0, "g");
    ASSERT_TRUE(r.has_value());
    // The derived area is written into the source as well as into the result.
    EXPECT_NEAR(P(source, parameter::Sd), kPi * 100, 1e-3);
    EXPECT_NEAR(P(*r, parameter::Sd), kPi * 100, 1e-3);
}

TEST(DriverConfiguration, ArgumentsOutOfRangeGiveNoDriver) {
    auto source = ConfigSource();
    // Only arrangements 0 to 3 and wirings 0 and 1 give a driver; values just outside either range
    // give an empty optional.
    EXPECT_FALSE(source.ComputesConfiguration(4, 0, 0, 0, "g").has_value());
    EXPECT_FALSE(source.ComputesConfiguration(-1, 0, 0, 0, "g").has_value());
    EXPECT_FALSE(source.ComputesConfiguration(1, 2, 0, 0, "g").has_value());
    EXPECT_FALSE(source.ComputesConfiguration(0, -1, 0, 0, "g").has_value());
}

TEST(DriverConfiguration, CarriesTheCurvesAndTheirFlag) {
    auto source = ConfigSource();
    // A flag of −1 counts as present on the result.
    source.SetParameter(parameter::CurvesPresent, Variant(-1.0f));
    source.SetResponseMod(10, 1.5f);
    source.SetImpedanceArg(490, -7.0f);
    // The isobaric parallel arrangement with Ra 1 and Ma 5 still carries the curve values
    // unchanged.
    auto r = *source.ComputesConfiguration(2, 0, 1, 5, "g");
    EXPECT_TRUE(r.CurvesPresent());
    EXPECT_EQ(r.ResponseMod(10), 1.5f);
    EXPECT_EQ(r.ImpedanceArg(490), -7.0f);
    // Changing the result's curve leaves the source's value at 1.5, so the two do not share curve
    // storage.
    r.SetResponseMod(10, 0);
    EXPECT_EQ(source.ResponseMod(10), 1.5f);
}

TEST(DriverConfiguration, EmptySourceStillGivesADriver) {
    clsLoudspeaker empty;
    // A driver with no parameters still yields two drivers in parallel. Every value reads 0 except
    // Spl, which gets the flat 6 dB gain on a level of 0.
    auto r = empty.ComputesConfiguration(1, 0, 0, 0, "g");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Parameter(parameter::Fs), Variant(0.0f));
    EXPECT_EQ(r->Parameter(parameter::Qts), Variant(0.0f));
    EXPECT_EQ(r->Parameter(parameter::Spl), Variant(6.0f));
}
