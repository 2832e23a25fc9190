#pragma once
// A control's place, in pixels, as Qt's rectangle.
#include <QRect>

#include "common/control_place.h"

namespace zeph {

inline QRect PixelRect(const ControlPlace& place) { return QRect(place.left, place.top, place.width, place.height); }

}  // namespace zeph
