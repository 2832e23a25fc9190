#pragma once
// Where the controls of the driver editor's small dialogs stand, in twips
// (converted at the screen's dots per inch): the value pop-up beside a box
// and the dialog that takes pasted parameters.
#include <array>

#include "common/control_place.h"

namespace zeph::driver_dialog_places {

// ---- The value pop-up: one or two captions with their boxes, OK under them ----

namespace value_popup {
inline constexpr int kWidth = 3855, kHeight = 1320;
inline constexpr std::array<ControlPlace, 2> kCaptions = {{{120, 165, 2700, 255}, {120, 570, 2700, 255}}};
inline constexpr std::array<ControlPlace, 2> kBoxes = {{{2865, 120, 855, 285}, {2865, 510, 855, 285}}};
inline constexpr ControlPlace kOkButton = {1492, 930, 870, 285};
// With one value, OK moves up to this top and the pop-up ends kBottomMargin
// under it.
inline constexpr int kSingleValueOkTop = 530;
inline constexpr int kBottomMargin = 120;
}  // namespace value_popup

// ---- The paste-parameters dialog ---------------------------------------------

namespace paste_parameters {
inline constexpr int kWidth = 4560, kHeight = 5775;
// The dark caption strip across the top and the title's room on it.
inline constexpr ControlPlace kCaptionStrip = {120, 120, 4320, 345};
inline constexpr ControlPlace kTitle = {200, 120, 4200, 345};
// The grey panel, and in twips of the panel its caption, the open-file
// image, the few lines that say what OK does with the text, and the text box.
inline constexpr ControlPlace kPanel = {120, 465, 4320, 4695};
inline constexpr ControlPlace kTextCaption = {120, 195, 3690, 255};
inline constexpr ControlPlace kOpenFileImage = {3900, 120, 270, 330};
inline constexpr ControlPlace kExplanation = {120, 480, 4050, 1110};
inline constexpr ControlPlace kTextBox = {120, 1620, 4050, 2925};
// In twips of the dialog.
inline constexpr ControlPlace kOkButton = {360, 5280, 1215, 375};
inline constexpr ControlPlace kCancelButton = {2880, 5280, 1215, 375};
// The coloured rule along the top edge, in pixels.
inline constexpr int kTopRulePixels = 3;
}  // namespace paste_parameters

}  // namespace zeph::driver_dialog_places
