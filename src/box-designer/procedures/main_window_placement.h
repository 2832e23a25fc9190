#pragma once
// The caption and placement of the box designer's main window. Placements
// are twips, as the window-placement file keeps them.
#include <string>

#include "common/window_placement.h"

namespace zeph {

inline constexpr const char* kCaptionSuffix = "-Pc";

// "Tundo-Pc v5.0.14 - " followed by the legal notice.
std::string MainWindowCaption(const std::string& productName, const std::string& version,
                              const std::string& legalNotice);

struct ScreenGeometry {
    double twipsPerPixelX = 15, twipsPerPixelY = 15;
    double widthTwips = 0, heightTwips = 0;
};

struct MainWindowPlacement {
    PosizioneFinestra record;  // the corrected placement, kept for the exit
    bool maximise = false;     // a small screen: move there, then maximise
};

// A screen at most 1024 pixels wide gets the whole screen less 3 pixels on
// each side, maximised. Otherwise the stored placement is kept, with a
// stored width of 3000 twips or less replaced by the screen's width, or
// 1200 pixels on a narrower screen (and Left 0), a stored height of 1000
// twips or less by the screen's height, or the frame overhead plus the
// minimum content height (900 pixels when that is 0) when that is more,
// and a window whose Left or Top is 0 or less centred; a window closed
// minimised opens in its normal state. The screen is its free area.
MainWindowPlacement PlaceMainWindow(const PosizioneFinestra& stored, const ScreenGeometry& screen,
                                    double frameOverheadTwips, double minimumContentHeightTwips);

}  // namespace zeph
