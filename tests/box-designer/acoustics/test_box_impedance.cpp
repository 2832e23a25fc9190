// The impedance of a driver in a sealed box: the model at and around the
// resonance, the voice-coil terms, the argument checks and the graft of the
// measured curve.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "data/loudspeaker.h"
#include "graph/model/bode_graph.h"
#include "box-designer/acoustics/box_impedance.h"

namespace zeph {
namespace {

constexpr double kPi = 3.14159265358979;

class BoxImpedance : public ::testing::Test {
protected:
    BodeGraph graph{GraphSetup{}};
    clsLoudspeaker driver;
    // Fc 50 Hz, Qt 0.5, Qm 5: Res = 6 (5 / 0.5 - 1) = 54 ohm.
    bool Run(float le, int type = 0, float fc = 50) {
        driver.SetParameter(parameter::Type, type);
        return CalcolaImpedenza(graph, fc, 0.5f, 5, 6, le, 4, 5, driver);
    }
    float Mod(int i) const { return graph.Curves(4, i); }
    float Arg(int i) const { return graph.Curves(5, i); }
};

TEST_F(BoxImpedance, AtResonanceTheMotionalPartIsResistive) {
    // Grid point 140 is 50.24 Hz; put the resonance exactly on it.
    const float fc = graph.Frequency(140);
    ASSERT_TRUE(Run(0.5f, 0, fc));
    const double rl = (std::sqrt(fc * 8 * (kPi * 0.5) * (kPi * 0.5) / 1000 + 36) - 6) / 2;
    EXPECT_NEAR(Mod(140), std::hypot(6 + rl + 54, rl), 1e-3);
    EXPECT_NEAR(Arg(140), std::atan(rl / (6 + rl + 54)) * 180 / kPi, 1e-3);
    // The peak of the modulus is at the resonance; the phase turns from
    // inductive below to capacitive above.
    EXPECT_GT(Mod(140), Mod(130));
    EXPECT_GT(Mod(140), Mod(150));
    EXPECT_GT(Arg(120), 0);
    EXPECT_LT(Arg(160), 0);
}

TEST_F(BoxImpedance, WithoutInductanceHighFrequenciesTendToRe) {
    ASSERT_TRUE(Run(0));
    EXPECT_NEAR(Mod(500), 6, 0.01);
    EXPECT_NEAR(Arg(500), 0, 0.1);
    EXPECT_NEAR(Mod(0), 6, 0.1);
    // The voice coil alone (Qm = Qt, no motional part): |Z|^2 = Re^2 +
    // (2 pi Le)^2 f / D, a pure inductance at 1 kHz for a woofer and at 10 kHz
    // for other types, growing with the square root of f.
    for (int type : {0, 2}) {
        driver.SetParameter(parameter::Type, type);
        ASSERT_TRUE(CalcolaImpedenza(graph, 50, 0.5f, 0.5f, 6, 0.5f, 4, 5, driver));
        const double at = type == 0 ? 1000 : 10000;
        const int i = graph.SearchCursorFrequency(static_cast<float>(at));
        const double f = graph.Frequency(i);
        const double expected = std::sqrt(36 + (2 * kPi * 0.5) * (2 * kPi * 0.5) * f / (type == 0 ? 1000 : 100));
        EXPECT_NEAR(Mod(i), expected, 1e-4) << type;
    }
}

TEST_F(BoxImpedance, ArgumentsOutOfRangeLeaveTheCurvesAsTheyWere) {
    for (int i = 0; i <= 500; ++i) {
        graph.Curves(4, i, 7);
        graph.Curves(5, i, 8);
    }
    EXPECT_TRUE(CalcolaImpedenza(graph, 0, 0.5f, 5, 6, 0.5f, 4, 5, driver));
    EXPECT_TRUE(CalcolaImpedenza(graph, 50, 0.5f, 5, 6, -0.1f, 4, 5, driver));
    EXPECT_TRUE(CalcolaImpedenza(graph, 50, 0, 5, 6, 0.5f, 4, 5, driver));
    EXPECT_TRUE(CalcolaImpedenza(graph, 50, 0.5f, 5, 0, 0.5f, 4, 5, driver));
    for (int i = 0; i <= 500; ++i) {
        ASSERT_EQ(Mod(i), 7);
        ASSERT_EQ(Arg(i), 8);
    }
}

TEST_F(BoxImpedance, MeasuredCurveIsGraftedAboveTwoAndAHalfTimesFc) {
    ASSERT_TRUE(Run(0.5f));
    std::array<float, 501> model{}, modelArg{};
    for (int i = 0; i <= 500; ++i) {
        model[i] = Mod(i);
        modelArg[i] = Arg(i);
        driver.SetImpedanceMod(i, static_cast<float>(std::cos(i * 0.05)));
        driver.SetImpedanceArg(i, static_cast<float>(i % 7));
    }
    ASSERT_TRUE(Run(0.5f));
    const int idx = graph.SearchCursorFrequency(125);
    for (int i = 0; i <= 500; ++i) {
        const double graft = i <= idx ? 0 : driver.ImpedanceMod(i) - driver.ImpedanceMod(idx);
        const double graftArg = i <= idx ? 0 : driver.ImpedanceArg(i) - driver.ImpedanceArg(idx);
        ASSERT_NEAR(Mod(i), model[i] + graft, 1e-4) << i;
        ASSERT_NEAR(Arg(i), modelArg[i] + graftArg, 1e-4) << i;
    }
    // With 2.5 Fc beyond the grid nothing is grafted.
    ASSERT_TRUE(CalcolaImpedenza(graph, 90000, 0.5f, 5, 6, 0, 4, 5, clsLoudspeaker()));
    const float pure = Mod(500);
    ASSERT_TRUE(Run(0, 0, 90000));
    EXPECT_FLOAT_EQ(Mod(500), pure);
}

}  // namespace
}  // namespace zeph
