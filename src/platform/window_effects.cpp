/*
 * Sets window opacity, converts twips to screen pixels, and blends one image onto another with a
 * constant opacity. The short AlphaBlendPicture reads the primary screen's twips per pixel and
 * passes them to the full one. The full one converts both twips rectangles to pixels and checks
 * them. It then writes the blend pixel by pixel into the destination and keeps each destination
 * pixel's own alpha.
 */
#include "platform/window_effects.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "common/colour_effects.h"

namespace zeph {

void SetTranslucency(QWidget* window, int alpha) {
    if (!window) return;
    // For example, alpha 128 gives 128 / 255, about 0.502, while -5 clamps to 0 and 300 clamps to
    // 255.
    window->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
}

namespace {
double TwipsPerPixel(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 15.0;
    double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    // There are 1440 twips in an inch, so a 96 dpi screen gives 15 twips per pixel and a 144 dpi
    // screen gives 10; a dpi of 0 also falls back to 15.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}
}  // namespace

double ScreenTwipsPerPixelX() { return TwipsPerPixel(true); }
double ScreenTwipsPerPixelY() { return TwipsPerPixel(false); }

bool AlphaBlendPicture(const QImage& source, int sx, int sy, int sw, int sh, QImage& destination, int dx, int dy,
                       int dw, int dh, int opacity) {
    return AlphaBlendPicture(source, sx, sy, sw, sh, destination, dx, dy, dw, dh, opacity, ScreenTwipsPerPixelX(),
                             ScreenTwipsPerPixelY());
}

bool AlphaBlendPicture(const QImage& source, int sx, int sy, int sw, int sh, QImage& destination, int dx, int dy,
                       int dw, int dh, int opacity, double twipsPerPixelX, double twipsPerPixelY) {
    const int alpha = ConstantAlphaFromOpacity(opacity);
    // A negative alpha from ConstantAlphaFromOpacity refuses the call before any conversion or
    // drawing.
    if (alpha < 0 || source.isNull() || destination.isNull()) return false;
    if (dw == 0) dw = sw;
    if (dh == 0) dh = sh;

    const QRect from(TwipsToPixels(sx, twipsPerPixelX), TwipsToPixels(sy, twipsPerPixelY),
                     TwipsToPixels(sw, twipsPerPixelX), TwipsToPixels(sh, twipsPerPixelY));
    const QRect to(TwipsToPixels(dx, twipsPerPixelX), TwipsToPixels(dy, twipsPerPixelY),
                   TwipsToPixels(dw, twipsPerPixelX), TwipsToPixels(dh, twipsPerPixelY));
    if (from.width() <= 0 || from.height() <= 0 || to.width() <= 0 || to.height() <= 0) return false;
    if (!source.rect().contains(from)) return false;

    // The source is read as 32-bit RGB so each scan line can be indexed as QRgb. A destination in
    // any other format is replaced, through the reference, by an RGB32 copy, so the caller's image
    // changes format.
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const QImage::Format format = destination.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        destination = destination.convertToFormat(QImage::Format_RGB32);

    // Only pixels inside the destination picture are written, but the mapping still uses the whole
    // target rectangle, so a clipped stretch keeps its scale.
    const QRect visible = to.intersected(destination.rect());
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        // Nearest source pixel for a stretched rectangle.
        const int fy = from.top() + static_cast<int>((static_cast<long long>(y - to.top()) * from.height()) / to.height());
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(fy));
        auto* out = reinterpret_cast<QRgb*>(destination.scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const int fx = from.left() + static_cast<int>((static_cast<long long>(x - to.left()) * from.width()) / to.width());
            const QRgb s = in[fx];
            const QRgb d = out[x];
            // Red, green and blue each mix through BlendComponent, and the destination's alpha
            // passes through unchanged.
            out[x] = qRgba(BlendComponent(static_cast<std::uint8_t>(qRed(s)), static_cast<std::uint8_t>(qRed(d)), alpha),
                           BlendComponent(static_cast<std::uint8_t>(qGreen(s)), static_cast<std::uint8_t>(qGreen(d)), alpha),
                           BlendComponent(static_cast<std::uint8_t>(qBlue(s)), static_cast<std::uint8_t>(qBlue(d)), alpha),
                           qAlpha(d));
        }
    }
    return true;
}

}  // namespace zeph
