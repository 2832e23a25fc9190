#pragma once
// Where the print dialog's controls stand, in twips of the dialog (the
// screen shows 15 twips a pixel): three panels with a caption bar each (the
// text sections, the graphs and the graph options), their check and option
// boxes, and the column of buttons on the right. These are the places for
// the English captions; longer captions widen the panels and move what is
// right of them, keeping these gaps.
#include <array>

#include "common/control_place.h"

namespace zeph::print_dialog_places {

inline constexpr int kWidth = 6030;
inline constexpr int kHeight = 4230;

// The blue line along the top: its length in twips, its top and
// thickness in pixels.
inline constexpr int kTopLineLength = 7995;
inline constexpr int kTopLineTopPixels = 1;
inline constexpr int kTopLineThicknessPixels = 3;

// A panel and its caption bar across its top.
struct PanelPlace {
    ControlPlace frame;
    int barWidth;
    int barTop;
};
inline constexpr int kCaptionBarHeight = 345;
inline constexpr PanelPlace kTextPanel = {{120, 120, 4485, 1215}, 4455, 0};
inline constexpr PanelPlace kGraphPanel = {{120, 1455, 2600, 2655}, 2565, 0};
inline constexpr PanelPlace kOptionPanel = {{2840, 1455, 1765, 2655}, 1740, 4};

// The boxes, in twips of their panel.
inline constexpr ControlPlace kDriverBox = {120, 480, 3600, 240};
inline constexpr ControlPlace kProjectBox = {120, 840, 3600, 240};
inline constexpr ControlPlace kResponsesBox = {120, 480, 2360, 240};
inline constexpr ControlPlace kImpedanceBox = {120, 840, 2360, 240};
inline constexpr ControlPlace kTitleBox = {120, 1560, 1525, 240};
inline constexpr ControlPlace kScaleBox = {120, 1920, 1525, 240};
inline constexpr ControlPlace kFrameBox = {120, 2280, 1525, 240};
// The three grid options, one under the other.
inline constexpr std::array<ControlPlace, 3> kGridOptions = {{
    {120, 480, 1525, 240},
    {120, 840, 1525, 240},
    {120, 1200, 1525, 240},
}};

// OK, Cancel and the printer set-up, one under the other.
inline constexpr int kButtonLeft = 4725;
inline constexpr int kButtonWidth = 1215;
inline constexpr int kButtonHeight = 375;
inline constexpr int kOkTop = 120, kCancelTop = 600, kSetupTop = 1080;
// A button widened for its caption keeps these pixels
// beside the room its style asks for, so that no face fills it to the edge.
inline constexpr int kButtonTextSparePixels = 6;

// A box keeps this room right of its text inside its panel; panels and the
// button column keep it between them; the dialog keeps kRightMargin right
// of the buttons.
inline constexpr int kGap = 120;
inline constexpr int kRightMargin = 90;

}  // namespace zeph::print_dialog_places
