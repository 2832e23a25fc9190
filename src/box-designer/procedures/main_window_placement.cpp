#include "box-designer/procedures/main_window_placement.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"

namespace zeph {

std::string MainWindowCaption(const std::string& productName, const std::string& version,
                              const std::string& legalNotice) {
    return productName + kCaptionSuffix + " " + version + " - " + legalNotice;
}

MainWindowPlacement PlaceMainWindow(const PosizioneFinestra& stored, const ScreenGeometry& screen,
                                    double frameOverheadTwips, double minimumContentHeightTwips) {
    MainWindowPlacement result;
    PosizioneFinestra& r = result.record;
    r = stored;
    auto whole = [](double v) { return RoundHalfEvenToInt32(v); };
    if (screen.twipsPerPixelX * 1024 >= screen.widthTwips) {
        r.WindowState = 0;
        r.Left = r.Top = whole(3 * screen.twipsPerPixelX);
        r.Width = whole(screen.widthTwips - 6 * screen.twipsPerPixelX);
        r.Height = whole(screen.heightTwips - 6 * screen.twipsPerPixelY);
        result.maximise = true;
        return result;
    }
    // A window closed while minimised opens in its normal state: started
    // minimised, it would hide what the start shows over it (the last
    // project's question, a message about the file named to it).
    if (r.WindowState == 1) r.WindowState = 0;
    // With no size of its own (the first run), the window takes the
    // screen's free area when that is larger than the default: the graph
    // window then has room beside the project windows and the room window.
    if (r.Width <= 3000) {
        r.Width = whole(std::max(1200 * screen.twipsPerPixelX, screen.widthTwips));
        r.Left = 0;
    }
    if (r.Height <= 1000) {
        const double least = minimumContentHeightTwips != 0 ? frameOverheadTwips + minimumContentHeightTwips
                                                            : 900 * screen.twipsPerPixelY;
        r.Height = whole(std::max(least, screen.heightTwips));
    }
    if (r.Left <= 0 || r.Top <= 0) {
        r.Left = whole((screen.widthTwips - r.Width) / 2);
        r.Top = whole((screen.heightTwips - r.Height) / 2);
    }
    return result;
}

}  // namespace zeph
