#pragma once
// Colours that the window state keeps as blue-green-red integers (red + 256
// * green + 65536 * blue), as Qt shows them.
#include <QColor>
#include <cstdint>

class QWidget;

namespace zeph {

inline QColor FromBgr(std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Gives a text box the background `backBgr` and the text colour `foreBgr`.
// Its palette is set only when one of them changed: a new palette repaints
// the box, and typing into a box leaves its colours as they are.
void ShowTextBoxColours(QWidget* box, std::int32_t backBgr, std::int32_t foreBgr);

}  // namespace zeph
