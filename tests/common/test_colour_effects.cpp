/*
 * Checks the colour arithmetic against worked numbers. Brightness shifts each channel of a colour
 * packed as red + 256*green + 65536*blue and clamps the result. Opacity percentages map to a 0-255
 * alpha, channels blend by that alpha, and twips convert to pixels with rounding.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "common/colour_effects.h"

using namespace zeph;

namespace {
// Packs red into the low byte and blue into the third byte: Rgb(10, 100, 200) is 10 + 25600 +
// 13107200.
constexpr std::int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
}  // namespace

TEST(AdjustBrightnessTable, LightensDarkensAndClamps) {
    struct Case {
        std::int32_t colour;
        int percentage;
        std::int32_t expected;
    };
    const std::int32_t systemColour = static_cast<std::int32_t>(0x8000000Fu);
    // Positive steps add percentage*128/100 to each channel: 50 gives 64, 10 gives 12.8 and so 13,
    // 5 gives 6.4 and so 6. Negative steps subtract the percentage itself, so 128 at -100 becomes
    // 28. Channels clamp to 0..255, which is why 200,0,50 at -60 becomes 140,0,0. systemColour
    // yields 0 at every percentage.
    const Case cases[] = {
        {Rgb(255, 255, 255), 20, Rgb(255, 255, 255)},
        {Rgb(0, 0, 0), -20, Rgb(0, 0, 0)},
        {Rgb(128, 128, 128), 100, Rgb(255, 255, 255)},
        {Rgb(128, 128, 128), -100, Rgb(28, 28, 28)},
        {Rgb(128, 128, 128), 150, Rgb(255, 255, 255)},   // clamped to 100
        {Rgb(128, 128, 128), -150, Rgb(28, 28, 28)},     // clamped to -100
        {Rgb(10, 100, 200), 0, Rgb(10, 100, 200)},
        {Rgb(10, 100, 200), 50, Rgb(74, 164, 255)},      // +64
        {Rgb(10, 100, 200), 10, Rgb(23, 113, 213)},      // +13
        {Rgb(10, 100, 200), 5, Rgb(16, 106, 206)},       // +6
        {Rgb(10, 100, 200), -5, Rgb(5, 95, 195)},        // negative steps are not scaled
        {Rgb(200, 0, 50), -60, Rgb(140, 0, 0)},
        {systemColour, 0, 0},
        {systemColour, 100, 0},
        {systemColour, -100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colour << " by " << c.percentage);
        EXPECT_EQ(AdjustBrightness(c.colour, c.percentage), c.expected);
    }
}

TEST(AlphaBlendArithmetic, ConstantAlphaAndComponents) {
    // The percentage is scaled to 255 and truncated: 30 gives 76.5 and so 76. Values outside
    // 0..100 give -1.
    EXPECT_EQ(ConstantAlphaFromOpacity(30), 76);
    EXPECT_EQ(ConstantAlphaFromOpacity(20), 51);
    EXPECT_EQ(ConstantAlphaFromOpacity(100), 255);
    EXPECT_EQ(ConstantAlphaFromOpacity(0), 0);
    EXPECT_EQ(ConstantAlphaFromOpacity(101), -1);
    EXPECT_EQ(ConstantAlphaFromOpacity(-1), -1);

    // BlendComponent(a, b, alpha) gives b at alpha 0 and a at 255. In between it weights them, as
    // in 0 and 255 at 76, which gives 179.
    EXPECT_EQ(BlendComponent(200, 40, 0), 40);
    EXPECT_EQ(BlendComponent(200, 40, 255), 200);
    EXPECT_EQ(BlendComponent(255, 0, 76), 76);
    EXPECT_EQ(BlendComponent(0, 255, 76), 179);
    EXPECT_EQ(BlendComponent(100, 100, 128), 100);

    // Twips are divided by twips-per-pixel: 1440/15 = 96. The cases show halves rounding to the
    // even neighbour, so both 1.5 and 2.5 become 2, and -1.5 becomes -2.
    EXPECT_EQ(TwipsToPixels(1440, 15), 96);
    EXPECT_EQ(TwipsToPixels(22.5, 15), 2);   // 1.5 -> 2
    EXPECT_EQ(TwipsToPixels(37.5, 15), 2);   // 2.5 -> 2
    EXPECT_EQ(TwipsToPixels(-22.5, 15), -2);
}
