#pragma once
// Colours that the window state keeps as blue-green-red integers (red + 256
// * green + 65536 * blue), as Qt shows them.
#include <QColor>
#include <cstdint>

namespace zeph {

inline QColor FromBgr(std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace zeph
