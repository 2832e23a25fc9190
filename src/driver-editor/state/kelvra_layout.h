#pragma once
// Geometry of the driver program's main window, in twips: the resize layout
// of the scroll bar, input panel and graph panel, scrolling, the button row
// under the help pane, the frame gap under the open tab, the rounded window
// region, and which boxes the mouse wheel steps.
#include <cstdint>

namespace zeph {

// Design places of the main window (twips).
namespace kelvra_layout {
inline constexpr double kPanelTopAtRest = 660;  // input panel top with the bar at 0
inline constexpr double kMargin = 120;
inline constexpr double kMinBarHeight = 1000;
inline constexpr double kMinGraphWidth = 7000;
inline constexpr double kMinWindowHeight = 4000;
inline constexpr int kLargeChange = 100;
inline constexpr int kWheelStep = 100;
}  // namespace kelvra_layout

struct ResizeInput {
    double ScaleWidth = 0, ScaleHeight = 0;  // inner size of the window
    double MenuHeight = 525;                 // the menu bar strip
    double TwipsPerPixelY = 15;
    double BarWidth = 255;
    double PanelTop = 660, PanelWidth = 4580, PanelHeight = 7905;  // input panel now
    double GraphTop = 660;
};

struct ResizeLayout {
    double BarLeft = 0, BarTop = 0, BarHeight = 0;
    bool BarVisible = false;
    int BarMax = 0;  // only set when the bar shows
    int BarLargeChange = 0;
    double PanelLeft = 0;
    double GraphLeft = 0, GraphWidth = 0, GraphHeight = 0;
};

// The window's resize layout.
ResizeLayout FormResize(const ResizeInput& in);

// Top of the input panel for a scroll value.
inline double PanelTopForScroll(int value) { return kelvra_layout::kPanelTopAtRest - value; }

// The scroll value after one wheel notch (+1 away from the user shows the
// upper part), kept within min..max.
int ScorriBarra(int value, int min, int max, int rotation);

// The button row under the help pane (shown) or under the tab panels (hidden).
struct ButtonRowInput {
    double PaneTop = 6000, PaneHeight = 1290;     // help pane
    double TabPanelTop = 840, TabPanelHeight = 5070;
    double ButtonHeight = 375;
    double ArrowHeight = 375;
};
struct ButtonRow {
    double ButtonTop = 0;   // cmdOk, cmdAnnulla, cmdCalcola
    double ArrowTop = 0;    // imgBack, imgForward
    double PanelHeight = 0; // the input panel ends 120 below the buttons
};
ButtonRow ButtonRowFor(bool tipsShown, const ButtonRowInput& in);

// A highlight frame centred on its button: the frame's left and top.
struct FramePlace {
    double Left = 0, Top = 0;
};
FramePlace CentreFrame(double buttonLeft, double buttonTop, double buttonWidth, double buttonHeight,
                       double frameWidth, double frameHeight);

// The piece of the panel's top edge under the open tab, in the panel's
// coordinates: from x1 to x2 the frame line is drawn in the panel's colour.
struct FrameGap {
    double X1 = 0, X2 = 0;
};
FrameGap TabFrameGap(double tabLeft, double tabWidth, double panelLeft, double twipsPerPixelX);

// The rounded-rectangle region of ArrotondaAngoli, in pixels of the window:
// a side given as false lies one corner size outside so its corners stay square.
struct RoundedRegion {
    std::int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, W = 0, H = 0;
};
RoundedRegion ArrotondaAngoli(double formWidthTwips, double formHeightTwips, double radiusTwips, bool top,
                              bool bottom, bool left, bool right, double twipsPerPixelX, double twipsPerPixelY);

// The value boxes the mouse wheel steps: those with +/- images.
bool WheelStepsValueBox(int indiceCampoAttivo);

}  // namespace zeph
