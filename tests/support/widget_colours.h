#pragma once
// What a widget shows, read from its rendered picture.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace zeph::testing {

// Whether the widget, rendered as it stands (enabled or not), shows at least
// one pixel of exactly this colour.
inline bool ShowsColour(QWidget* widget, const QColor& colour) {
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == wanted) return true;
    return false;
}

// The reds of the two flags: the English cross and the Italian right band.
inline const QColor kEnglishFlagRed(200, 16, 46);
inline const QColor kItalianFlagRed(206, 43, 55);

}  // namespace zeph::testing
