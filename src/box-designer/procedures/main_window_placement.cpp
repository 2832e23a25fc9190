#include "box-designer/procedures/main_window_placement.h"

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
    auto whole = [](double v) { return static_cast<std::int32_t>(RoundHalfEvenToInt(v)); };
    if (screen.twipsPerPixelX * 1024 >= screen.widthTwips) {
        r.WindowState = 0;
        r.Left = r.Top = whole(3 * screen.twipsPerPixelX);
        r.Width = whole(screen.widthTwips - 6 * screen.twipsPerPixelX);
        r.Height = whole(screen.heightTwips - 6 * screen.twipsPerPixelY);
        result.maximise = true;
        return result;
    }
    if (r.Width <= 3000) {
        r.Width = whole(1200 * screen.twipsPerPixelX);
        r.Left = 0;
    }
    if (r.Height <= 1000) {
        r.Height = minimumContentHeightTwips != 0 ? whole(frameOverheadTwips + minimumContentHeightTwips)
                                                 : whole(900 * screen.twipsPerPixelY);
    }
    if (r.Left <= 0 || r.Top <= 0) {
        r.Left = whole((screen.widthTwips - r.Width) / 2);
        r.Top = whole((screen.heightTwips - r.Height) / 2);
    }
    return result;
}

}  // namespace zeph
