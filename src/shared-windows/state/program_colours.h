#pragma once
// Each program's own colour, as blue-green-red (red + 256 * green + 65536 *
// blue, the form the window state keeps colours in; platform/bgr_colour.h
// turns it into a QColor).
#include <cstdint>

namespace zeph {

// Tundo5's blue, RGB (0, 163, 232): its main window's menu bar, the focus
// frame, the highlight of the toolbars, a configured value that differs from
// the single driver's, the report's header and the line along the top of
// its dialogs, the splash's and the properties dialog's.
inline constexpr std::int32_t kBoxDesignerBlue = 0x00E8A300;

// Kelvra2's yellow, RGB (253, 207, 3): its menu bar, the highlighted wizard
// panels and arrows, the line along the top of its dialogs, and the strip of
// Tundo5's arrangement window that starts it.
inline constexpr std::int32_t kDriverEditorYellow = 0x0003CFFD;

}  // namespace zeph
