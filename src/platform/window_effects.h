#pragma once
// Window effects: whole-window translucency and the constant-opacity blend
// of one picture onto another.
#include <QImage>

class QWidget;

namespace zeph {

// Makes a top-level window translucent: 0 invisible .. 255 opaque (values
// outside are clamped). A later call only changes the alpha.
void SetTranslucency(QWidget* window, int alpha);

// Screen twips per pixel in each direction (1440 / logical dots per inch; 15
// when there is no screen).
double ScreenTwipsPerPixelX();
double ScreenTwipsPerPixelY();

// Blends the rectangle (sx, sy, sw, sh) of `source` onto the rectangle
// (dx, dy, dw, dh) of `destination` with one constant opacity in percent,
// source over destination. Positions and sizes are twips, converted with the
// screen's twips per pixel; a destination width or height of 0 takes the
// source's, and a different size stretches the source. Opacity 0 leaves the
// destination as it was, 100 copies the source. Returns false, drawing
// nothing, when the opacity lies outside 0..100 or the source rectangle is
// empty or not inside the source picture; destination pixels outside the
// destination picture are skipped.
bool AlphaBlendPicture(const QImage& source, int sx, int sy, int sw, int sh, QImage& destination, int dx, int dy,
                       int dw, int dh, int opacity);
// The same with the twips per pixel given (for tests and printing).
bool AlphaBlendPicture(const QImage& source, int sx, int sy, int sw, int sh, QImage& destination, int dx, int dy,
                       int dw, int dh, int opacity, double twipsPerPixelX, double twipsPerPixelY);

}  // namespace zeph
