#pragma once
// Where the main window and the controls of its top bar stand: the bar's
// sizes in twips (converted at the screen's twips per pixel), the window's
// size before its saved place is applied in pixels.
#include "box-designer/state/configuration_window_layout.h"
#include "box-designer/state/project_panel_layout.h"

namespace zeph::main_window_places {

// The size the window is built at, before start-up places it.
inline constexpr int kDefaultWidthPixels = 1024;
inline constexpr int kDefaultHeightPixels = 720;

// The top bar, and the project's name plate, the two flags and the web
// link on it: the plate kGap after the last menu button, each flag kGap
// after what is left of it, the link kGap from the right edge.
inline constexpr int kTopBarHeight = 525;
inline constexpr int kGap = 240;
inline constexpr int kNamePlateWidth = 3810, kNamePlateHeight = 300;
inline constexpr int kNamePlateTop = 90;
inline constexpr int kFlagTop = 90;
inline constexpr int kWebLinkTop = 60;
inline constexpr int kWebLinkIconPixels = 20;

// The smallest room the child windows need: the project window over the
// configuration window, with 180 twips of gaps.
inline constexpr int kWindowGaps = 180;
inline constexpr double kMinimumContentHeight =
    kWindowHeight + configuration_places::kHeightTwips + kWindowGaps;

}  // namespace zeph::main_window_places
