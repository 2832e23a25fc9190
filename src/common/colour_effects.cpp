/*
 * Integer colour and pixel arithmetic of the window effects, each result rounded half to even by
 * the shared rounding helpers.
 */
#include "common/colour_effects.h"

#include <algorithm>

#include "common/rounding.h"

namespace zeph {

std::int32_t AdjustBrightness(std::int32_t colour, int percentage) {
    // C++ division truncates toward zero and % takes the dividend's sign,
    // which is the split the colour values have always had.
    std::int32_t red = colour % 256;
    std::int32_t green = (colour / 256) % 256;
    std::int32_t blue = ((colour / 256) / 256) % 256;

    int step = std::clamp(percentage, -100, 100);
    // Only lightening is scaled: +99 gives 126.72, rounded to 127; a darkening step is added
    // unchanged.
    if (step > 0) step = static_cast<int>(RoundHalfEven(step * 128.0 / 100.0));

    red = std::clamp(red + step, 0, 255);
    green = std::clamp(green + step, 0, 255);
    blue = std::clamp(blue + step, 0, 255);
    return red + 256 * green + 65536 * blue;
}

int ConstantAlphaFromOpacity(int opacityPercent) {
    if (opacityPercent < 0 || opacityPercent > 100) return -1;
    return static_cast<int>(RoundHalfEven(opacityPercent / 100.0 * 255.0));
}

std::uint8_t BlendComponent(std::uint8_t source, std::uint8_t destination, int alpha) {
    alpha = std::clamp(alpha, 0, 255);
    double value = (source * alpha + destination * (255 - alpha)) / 255.0;
    // Source 200, destination 100, alpha 76: 33100/255 = 129.8, stored as 130.
    return static_cast<std::uint8_t>(std::clamp(RoundHalfEven(value), 0.0, 255.0));
}

int TwipsToPixels(double twips, double twipsPerPixel) {
    // A non-positive scale gives 0 instead of dividing; 37.5 twips at 15 is 2.5, rounded to 2.
    if (twipsPerPixel <= 0) return 0;
    return static_cast<int>(RoundHalfEvenToInt(twips / twipsPerPixel));
}

}  // namespace zeph
