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
