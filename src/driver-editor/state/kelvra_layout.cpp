/*
 * Computes the main window's geometry in twips from measured sizes. The results are the scroll bar
 * and panel places on resize, the scroll value after a wheel notch, the button row, frame
 * placements and the pixel corners of the rounded window region. Every function is pure, so the
 * caller applies the results to the controls.
 */
#include "driver-editor/state/kelvra_layout.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"

namespace zeph {

using namespace kelvra_layout;

ResizeLayout FormResize(const ResizeInput& in) {
    ResizeLayout out;
    // The bar runs from one pixel under the menu strip to the bottom, and is never shorter than
    // kMinBarHeight.
    double bar = in.ScaleHeight - in.MenuHeight - in.TwipsPerPixelY;
    if (bar < kMinBarHeight) bar = kMinBarHeight;
    out.BarLeft = 0;
    out.BarTop = in.MenuHeight + in.TwipsPerPixelY;
    out.BarHeight = bar;

    double x = kMargin;
    // The bar shows only when the input panel's bottom passes the window's inner height. Otherwise
    // BarMax and the change steps stay 0 and the panel sits at kMargin.
    if (in.PanelTop + in.PanelHeight > in.ScaleHeight) {
        x = in.BarWidth + kMargin;
        // Example with the default panel: ScaleHeight 6000, MenuHeight 525 and 15 twips per pixel
        // give a bar of 5460. BarMax is then |5460 - 8385| + 240 = 3165, and BarLargeChange is
        // 5460 - 375 = 5085.
        out.BarMax = static_cast<int>(RoundHalfEvenToInt(std::fabs(bar - in.PanelHeight) + 240));
        out.BarSmallChange = kScrollLineStep;
        out.BarLargeChange = static_cast<int>(std::max<double>(kScrollLineStep, std::floor(bar) - kScrollLineStep));
        out.BarVisible = true;
    }
    out.PanelLeft = x;
    out.GraphLeft = out.PanelLeft + in.PanelWidth + kMargin;
    double width = in.ScaleWidth - out.GraphLeft - kMargin;
    // Widths at or below the minimum become the minimum. The window height is floored before
    // GraphTop and the margin are subtracted.
    if (width <= kMinGraphWidth) width = kMinGraphWidth;
    double height = in.ScaleHeight;
    if (height <= kMinWindowHeight) height = kMinWindowHeight;
    out.GraphWidth = width;
    out.GraphHeight = height - in.GraphTop - kMargin;
    return out;
}

int ScorriBarra(int value, int min, int max, int rotation) {
    // A positive rotation lowers the value by 100 per notch. For example, value 250 with rotation
    // 3 gives -50, which is clamped to min.
    int v = value - rotation * kWheelStep;
    if (v <= min) v = min;
    if (v >= max) v = max;
    return v;
}

ButtonRow ButtonRowFor(bool tipsShown, const ButtonRowInput& in) {
    ButtonRow row;
    row.ButtonTop = tipsShown ? in.PaneTop + in.PaneHeight + kMargin : in.TabPanelTop + in.TabPanelHeight + kMargin;
    // The arrows are centred on the buttons vertically. With the defaults both are 375 high, so
    // ArrowTop equals ButtonTop.
    row.ArrowTop = row.ButtonTop + (in.ButtonHeight - in.ArrowHeight) / 2;
    row.PanelHeight = row.ButtonTop + in.ButtonHeight + kMargin;
    return row;
}

FramePlace CentreFrame(double buttonLeft, double buttonTop, double buttonWidth, double buttonHeight,
                       double frameWidth, double frameHeight) {
    // The frame overhangs the button equally on each side. For example, a 1200-wide frame on a
    // 1000-wide button starts 100 further left.
    return {buttonLeft - (frameWidth - buttonWidth) / 2, buttonTop - (frameHeight - buttonHeight) / 2};
}

FrameGap TabFrameGap(double tabLeft, double tabWidth, double panelLeft, double twipsPerPixelX) {
    // X1 lies one pixel inside the tab's left edge, and X2 is the tab's right edge.
    return {tabLeft - panelLeft + twipsPerPixelX, tabLeft + tabWidth - panelLeft};
}

RoundedRegion ArrotondaAngoli(double formWidthTwips, double formHeightTwips, double radiusTwips, bool top,
                              bool bottom, bool left, bool right, double twipsPerPixelX, double twipsPerPixelY) {
    RoundedRegion r;
    // W and H are the corner diameter in pixels. For example, a radius of 120 twips at 15 twips
    // per pixel gives 16.
    r.W = RoundHalfEvenToInt(2 * radiusTwips / twipsPerPixelX);
    r.H = RoundHalfEvenToInt(2 * radiusTwips / twipsPerPixelY);
    const double width = formWidthTwips / twipsPerPixelX;
    const double height = formHeightTwips / twipsPerPixelY;
    // A side that is not rounded is pushed one corner size outside the window. For example, a
    // 15555-twip width is 1037 pixels, so X2 becomes 1053 when right is false.
    r.X1 = left ? 0 : -r.W;
    r.Y1 = top ? 0 : -r.H;
    r.X2 = RoundHalfEvenToInt(right ? width : r.W + width);
    r.Y2 = RoundHalfEvenToInt(bottom ? height : r.H + height);
    return r;
}

bool WheelStepsValueBox(int indiceCampoAttivo) {
    switch (indiceCampoAttivo) {
    case 11: case 12: case 17: case 19: case 21: case 22: case 31: case 32: case 33: return true;
    default: return false;
    }
}

}  // namespace zeph
