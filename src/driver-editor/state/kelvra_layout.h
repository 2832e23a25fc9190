#pragma once
// Geometry of the driver program's main window, in twips: the resize layout
// of the scroll bar, input panel and graph panel, scrolling, the button row
// under the help pane, the frame gap under the open tab, the rounded window
// region, and which boxes the mouse wheel steps.
#include <cstdint>

#include "common/control_place.h"

namespace zeph {

// Design places of the main window (twips).
namespace kelvra_layout {
inline constexpr double kPanelTopAtRest = 660;  // input panel top with the bar at 0
inline constexpr double kMargin = 120;
inline constexpr double kMinBarHeight = 1000;
inline constexpr double kMinGraphWidth = 7000;
inline constexpr double kMinWindowHeight = 4000;
// One click on the scroll bar's arrows moves the input panel by a row of
// its value boxes; a click beside the slider by the bar's height less that
// row, so that a row seen before stays in sight.
inline constexpr int kScrollLineStep = 375;
inline constexpr int kWheelStep = 100;

// ---- Places of the main window's controls (twips) -------------------------

// The help pane is kHelpPaneGrowth taller than its base place (1290
// twips, five lines): the longest help texts take seven in the programs'
// control font, and need half a line to spare in any common
// sans face. The window, the input panel, the button row under the pane and
// the graph panel beside it grow with it.
inline constexpr int kHelpPaneGrowth = 480;
// The lines of the longest help text; where the face's lines are taller
// than the pane's place allows for, the pane is made taller to hold them.
inline constexpr int kHelpPaneLines = 7;
inline constexpr int kFormWidth = 15555, kFormHeight = 8730 + kHelpPaneGrowth;
// The menu strip across the top, and the scroll bar of the input panel.
inline constexpr int kMenuStripHeight = 525;
inline constexpr int kScrollBarWidth = 255;
// The driver's name plate and the two flags stand on the menu strip after
// its last button, kMenuStripGap apart; the name keeps kNameInsetPixels
// pixels of the plate free.
inline constexpr int kNamePlateWidth = 3600, kNamePlateHeight = 390;
inline constexpr int kMenuStripGap = 240;
inline constexpr int kNameInsetPixels = 8;
// The dark heading bar at the top of each panel, and its label's corner
// in pixels.
inline constexpr int kHeadingHeight = 345;
inline constexpr int kHeadingLabelLeftPixels = 8, kHeadingLabelTopPixels = 3;

// The input panel on the left (at rest: the scroll bar at 0), in twips of
// the window; what follows is in twips of the panel.
// The input panel is wide enough for the parameter captions, step buttons
// and boxes side by side in the program's control font, with a few pixels
// to spare in any common sans face.
inline constexpr int kInputPanelWidth = 6030;
inline constexpr ControlPlace kInputPanel = {static_cast<int>(kMargin), static_cast<int>(kPanelTopAtRest),
                                             kInputPanelWidth, 7905 + kHelpPaneGrowth};
// The three tabs side by side, kTabPitch apart: the tab's image, its label
// over the image, and the panel of the open tab under them. The label lies
// between the image's leaning sides, and is wide enough for the longest
// title ("Specifications") in bold with a few pixels to spare.
inline constexpr int kTabPitch = 1570;
inline constexpr int kTabWidth = 1800;
inline constexpr int kTabLabelInset = 150;
constexpr ControlPlace TabImage(int tab) { return {120 + kTabPitch * tab, 480, kTabWidth, 375}; }
constexpr ControlPlace TabLabel(int tab) {
    return {120 + kTabLabelInset + kTabPitch * tab, 540, kTabWidth - 2 * kTabLabelInset, 255};
}
inline constexpr ControlPlace kTabPanel = {120, 840, kInputPanelWidth - 240, 5070};
// The help pane under the tab panels.
inline constexpr ControlPlace kHelpPane = {120, 6000, kInputPanelWidth - 245, 1290 + kHelpPaneGrowth};
// The button row under the help pane (ButtonRowFor moves it up when the
// pane is hidden): Cancel, OK and Calculate between the back and forward
// arrows, the three buttons kButtonGap apart and centred on the panel.
inline constexpr int kButtonRowTop = 7400 + kHelpPaneGrowth;
inline constexpr int kButtonWidth = 1000, kButtonHeight = 375;
inline constexpr int kButtonGap = 100;
inline constexpr int kCancelLeft = (kInputPanelWidth - 3 * kButtonWidth - 2 * kButtonGap) / 2;
inline constexpr int kOkLeft = kCancelLeft + kButtonWidth + kButtonGap;
inline constexpr int kCalculateLeft = kOkLeft + kButtonWidth + kButtonGap;
inline constexpr int kArrowSize = 375;
inline constexpr int kBackLeft = 180, kForwardLeft = kInputPanelWidth - 560;
inline constexpr int kArrowIconPixels = 22;

// The graph panel right of the input panel, in twips of the window. On its
// heading the off-axis angle box stands kMargin from the right edge, its
// label kAngleLabelGap left of it.
inline constexpr ControlPlace kGraphPanel = {static_cast<int>(kMargin) + kInputPanelWidth + static_cast<int>(kMargin),
                                             static_cast<int>(kPanelTopAtRest), 7810,
                                             7920 + kHelpPaneGrowth};
inline constexpr int kAngleBoxTop = 30, kAngleBoxWidth = 495, kAngleBoxHeight = 285;
inline constexpr int kAngleLabelGap = 30, kAngleLabelTop = 75;
}  // namespace kelvra_layout

struct ResizeInput {
    double ScaleWidth = 0, ScaleHeight = 0;  // inner size of the window
    double MenuHeight = kelvra_layout::kMenuStripHeight;  // the menu bar strip
    double TwipsPerPixelY = 15;
    double BarWidth = kelvra_layout::kScrollBarWidth;
    // The input panel now.
    double PanelTop = kelvra_layout::kInputPanel.top, PanelWidth = kelvra_layout::kInputPanel.width,
           PanelHeight = kelvra_layout::kInputPanel.height;
    double GraphTop = kelvra_layout::kGraphPanel.top;
};

struct ResizeLayout {
    double BarLeft = 0, BarTop = 0, BarHeight = 0;
    bool BarVisible = false;
    int BarMax = 0;  // only set when the bar shows
    int BarSmallChange = 0;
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
    double PaneTop = kelvra_layout::kHelpPane.top, PaneHeight = kelvra_layout::kHelpPane.height;
    double TabPanelTop = kelvra_layout::kTabPanel.top, TabPanelHeight = kelvra_layout::kTabPanel.height;
    double ButtonHeight = kelvra_layout::kButtonHeight;
    double ArrowHeight = kelvra_layout::kArrowSize;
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
