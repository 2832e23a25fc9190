#include <gtest/gtest.h>

#include "driver-editor/state/calculator_fixture.h"
#include "driver-editor/state/diameter_excursion_inputs.h"

using namespace zeph;
using zeph::testing::EditorFixture;

class DiameterExcursionInputs : public EditorFixture {};

TEST_F(DiameterExcursionInputs, AreaGivesTheDiameter) {
    fields.SetText(parameter::D, "130");
    EXPECT_NEAR(DiameterFromArea(500.0f), 252.313f, 0.001f);  // 2 * sqrt(500 / pi) * 10
    ASSERT_TRUE(ApplyAreaInput(fields, driver, 500.0f));
    EXPECT_EQ(fields.Text(parameter::D), "252.31");
    EXPECT_EQ(driver.Parameter(parameter::Sd), Variant(500.0f));

    for (float sd : {0.0f, -3.0f}) {
        EXPECT_FALSE(ApplyAreaInput(fields, driver, sd));
        EXPECT_EQ(fields.Text(parameter::D), "252.31");
        EXPECT_EQ(driver.Parameter(parameter::Sd), Variant(500.0f));
    }
}

// The diameter shown is the one the calculator reads back: the area it gives
// is the area the user typed, to a hundredth of a square centimetre.
TEST_F(DiameterExcursionInputs, TheDiameterShownGivesBackTheAreaTyped) {
    for (float sd : {12.5f, 53.0f, 132.7f, 220.0f, 500.0f, 1225.0f}) {
        ASSERT_TRUE(ApplyAreaInput(fields, driver, sd));
        const double d = ReadField(fields, parameter::D) / 10.0;  // cm
        EXPECT_NEAR(d * d / 4.0 * 3.14159265358979, sd, 0.01 * sd / 100.0 + 0.01) << sd;
    }
}

// The area a diameter stored into the driver leaves it with: a maker's area
// stays while its diameter does, and so does the area the Sd input gave;
// any other diameter gives its own area, a non-round diaphragm's scaled with
// its width.
TEST_F(DiameterExcursionInputs, TheAreaFollowsADiameterThatIsNotItsOwn) {
    struct Case {
        float sd, width, previousD, d;
        float expected;
    };
    ASSERT_TRUE(ApplyAreaInput(fields, driver, 500.0f));
    const float fromArea = ReadField(fields, parameter::D);  // 252.31, as the D box shows it
    const Case cases[] = {
        {125.0f, 0.0f, 130.0f, 130.0f, 125.0f},                                  // a maker's area, D kept
        {125.0f, 0.0f, 130.0f, 165.0f, static_cast<float>(3.14159265358979 * 8.25 * 8.25)},
        {500.0f, 0.0f, 130.0f, fromArea, 500.0f},                                // the Sd input's diameter
        {500.0f, 0.0f, 130.0f, 250.0f, static_cast<float>(3.14159265358979 * 12.5 * 12.5)},
        {0.0f, 0.0f, 130.0f, 130.0f, static_cast<float>(3.14159265358979 * 6.5 * 6.5)},  // no area yet
        {120.0f, 80.0f, 150.0f, 200.0f, 160.0f},                                 // non-round: Width x D
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        driver.SetParameter(parameter::Sd, c.sd);
        driver.SetParameter(parameter::Width, c.width);
        driver.SetParameter(parameter::D, c.d);
        AreaFollowsDiameter(driver, c.previousD);
        EXPECT_NEAR(driver.ParameterSingle(parameter::Sd), c.expected, 0.001f);
    }
}

TEST_F(DiameterExcursionInputs, HeightsGiveTheExcursion) {
    ASSERT_TRUE(ApplyHeightsInput(fields, 14.0f, 6.0f));
    EXPECT_EQ(fields.Text(parameter::Xmx), "4.0");
    fields.SetText(parameter::Xmx, "");
    ASSERT_TRUE(ApplyHeightsInput(fields, 6.0f, 14.0f));
    EXPECT_EQ(fields.Text(parameter::Xmx), "4.0");
    EXPECT_FALSE(ApplyHeightsInput(fields, 14.0f, 0.0f));
    EXPECT_FALSE(ApplyHeightsInput(fields, -1.0f, 6.0f));
    EXPECT_EQ(fields.Text(parameter::Xmx), "4.0");
    for (int i = 0; i <= parameter::Last; ++i) EXPECT_TRUE(driver.Parameter(i).isEmpty());
}
