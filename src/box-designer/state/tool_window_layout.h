#pragma once
// Where the controls of the passive-filter, active-filter and room windows
// stand, in pixels of the window: the title strip they share, then each
// window's labels, value boxes (with their step images to the right) and
// the area of its picture.
#include "common/control_place.h"

namespace zeph::tool_window_places {

// ---- The title strip, across the top of every tool window ----------------

// The coloured band down the left edge, and the strip's height.
inline constexpr int kLeftStrip = 8;
inline constexpr int kStripHeight = 28;
// The enabling check box at the strip's left.
inline constexpr ControlPlace kEnabledCheck = {kLeftStrip + 6, 5, 18, 18};
// The close image, the OK image and the "apply" label stand right-aligned
// on the strip, from the right edge leftwards, with these gaps; the caption
// fills what is left after the check box.
inline constexpr int kStripItemTop = 4;
inline constexpr int kStripItemHeight = 20;
inline constexpr int kImageSize = 20;
inline constexpr int kCloseRightGap = 8;
inline constexpr int kOkGap = 8;
inline constexpr int kApplyWidth = 80;
inline constexpr int kApplyGap = 4;
inline constexpr int kCaptionGapAfterCheck = 4;
inline constexpr int kCaptionGapBeforeApply = 8;

// ---- Value boxes ---------------------------------------------------------------

inline constexpr int kBoxHeight = 22;
// The + and - images right of a stepped box, one pixel below its top.
inline constexpr int kPlusGap = 4;
inline constexpr int kMinusGap = 26;
inline constexpr int kStepImageTop = 1;
inline constexpr int kStepImageSize = 20;

// ---- Passive filter ---------------------------------------------------------------

namespace passive {
inline constexpr int kWidth = 330, kHeight = 200;
inline constexpr ControlPlace kCapacitorLabel = {20, 44, 60, 22};
inline constexpr ControlPlace kCapacitorBox = {80, 44, 80, kBoxHeight};
inline constexpr ControlPlace kInductorLabel = {20, 72, 60, 22};
inline constexpr ControlPlace kInductorBox = {80, 72, 80, kBoxHeight};
// The circuit drawing: input terminals on the left, driver on the right.
inline constexpr int kCircuitLeft = 40, kCircuitRight = 270, kCircuitTop = 122, kCircuitBottom = 180;
}  // namespace passive

// ---- Active filter -----------------------------------------------------------------

namespace active {
inline constexpr int kWidth = 330, kHeight = 140;
inline constexpr ControlPlace kFrequencyLabel = {20, 44, 60, 22};
inline constexpr ControlPlace kFrequencyBox = {80, 44, 80, kBoxHeight};
inline constexpr ControlPlace kQLabel = {20, 72, 60, 22};
inline constexpr ControlPlace kQBox = {80, 72, 80, kBoxHeight};
inline constexpr ControlPlace kInvertCheck = {20, 104, 200, 22};
// The sketch of the filter's response.
inline constexpr ControlPlace kResponsePlot = {222, 40, 92, 80};
}  // namespace active

// ---- Room ------------------------------------------------------------------------

namespace room {
inline constexpr int kWidth = 440, kHeight = 300;
inline constexpr ControlPlace kRoomTitle = {20, 36, 200, 20};
inline constexpr ControlPlace kPositionTitle = {20, 190, 200, 20};
// The room's five measures under its title, the driver's three
// coordinates under theirs, one row every kRowPitch pixels.
inline constexpr int kRoomFields = 5;
inline constexpr int kFirstRoomRowTop = 58;
inline constexpr int kFirstPositionRowTop = 212;
inline constexpr int kRowPitch = 26;
inline constexpr int kLabelLeft = 20, kLabelWidth = 110;
inline constexpr int kBoxLeft = 130, kBoxWidth = 70;
constexpr int RowTop(int field) {
    return field < kRoomFields ? kFirstRoomRowTop + field * kRowPitch
                               : kFirstPositionRowTop + (field - kRoomFields) * kRowPitch;
}
constexpr ControlPlace FieldLabel(int field) { return {kLabelLeft, RowTop(field), kLabelWidth, kBoxHeight}; }
constexpr ControlPlace FieldBox(int field) { return {kBoxLeft, RowTop(field), kBoxWidth, kBoxHeight}; }
// The front of the room drawn in perspective.
inline constexpr ControlPlace kRoomFront = {315, 130, 100, 76};
}  // namespace room

}  // namespace zeph::tool_window_places
