#pragma once
// A control's place as Qt's rectangle: from a table in pixels, or from one
// in twips at 15 twips a pixel with the fraction of a pixel dropped (the
// dialogs' places were measured that way).
#include <QRect>

#include "common/control_place.h"

namespace zeph {

inline QRect PixelRect(const ControlPlace& place) { return QRect(place.left, place.top, place.width, place.height); }

inline constexpr int PixelsOfTwips(int twips) { return twips / 15; }
inline QRect PixelRectOfTwips(const ControlPlace& twips) {
    return QRect(PixelsOfTwips(twips.left), PixelsOfTwips(twips.top), PixelsOfTwips(twips.width),
                 PixelsOfTwips(twips.height));
}

}  // namespace zeph
