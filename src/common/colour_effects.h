#pragma once
// Colour arithmetic of the window effects: brightness of history curves and
// the constant-opacity blend of the graph's range box.
#include <cstdint>

namespace zeph {

// Lightens (positive) or darkens (negative) a colour red + 256*green +
// 65536*blue by a percentage clamped to -100..100. A positive percentage is
// scaled by 128/100 before it is added (so +100 adds 128, -100 subtracts 100);
// each component is clamped to 0..255. The components are split with
// truncating division, so a colour with the top bit set (a system colour
// code) splits into negative components and comes out black.
std::int32_t AdjustBrightness(std::int32_t colour, int percentage);

// The blend's constant alpha for an opacity in percent: opacity/100*255,
// halves to even (30 -> 76, 20 -> 51, 100 -> 255). -1 when the opacity lies
// outside 0..100, which does not fit the alpha byte.
int ConstantAlphaFromOpacity(int opacityPercent);

// One colour component blended source-over with a constant alpha:
// source*alpha/255 + destination*(255-alpha)/255, rounded to nearest.
std::uint8_t BlendComponent(std::uint8_t source, std::uint8_t destination, int alpha);

// Twips to whole pixels with `twipsPerPixel` (15 at 96 dots per inch),
// halves to even.
int TwipsToPixels(double twips, double twipsPerPixel);

}  // namespace zeph
