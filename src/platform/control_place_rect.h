#pragma once
// A control's place as Qt's rectangle: from a table in pixels; from one in
// twips at 15 twips a pixel with the fraction of a pixel dropped (the
// dialogs' places were measured that way); or from one in twips at the
// dots per inch of the screen a widget is on (1440 twips an inch, rounded).
#include <QRect>
#include <QWidget>

#include "common/control_place.h"

namespace zeph {

inline QRect PixelRect(const ControlPlace& place) { return QRect(place.left, place.top, place.width, place.height); }

inline constexpr int PixelsOfTwips(int twips) { return twips / kTwipsPerPixel; }
inline QRect PixelRectOfTwips(const ControlPlace& twips) {
    return QRect(PixelsOfTwips(twips.left), PixelsOfTwips(twips.top), PixelsOfTwips(twips.width),
                 PixelsOfTwips(twips.height));
}

inline int ScreenPixelsOfTwips(const QWidget* on, int twips) {
    const double dpi = on->logicalDpiX() > 0 ? on->logicalDpiX() : 96.0;
    return static_cast<int>(twips * dpi / 1440.0 + 0.5);
}
inline QRect ScreenRectOfTwips(const QWidget* on, const ControlPlace& twips) {
    return QRect(ScreenPixelsOfTwips(on, twips.left), ScreenPixelsOfTwips(on, twips.top),
                 ScreenPixelsOfTwips(on, twips.width), ScreenPixelsOfTwips(on, twips.height));
}

}  // namespace zeph
