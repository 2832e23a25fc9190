#pragma once
// Where the properties dialog's controls stand, in twips of the dialog (the
// screen shows 15 twips a pixel): a panel with its caption bar, the labels
// and boxes of the name, designer, date and notes inside it, and the OK and
// Cancel buttons under it.
#include <array>

#include "common/control_place.h"

namespace zeph::properties_dialog_places {

// The dialog's inside, and the pixels added to it for its border.
inline constexpr int kWidth = 8205;
inline constexpr int kHeight = 4110;
inline constexpr int kBorderWidthPixels = 2;
inline constexpr int kBorderHeightPixels = 4;

// The blue line along the top: its length in twips, its top and
// thickness in pixels.
inline constexpr int kTopLineLength = 8235;
inline constexpr int kTopLineTopPixels = 1;
inline constexpr int kTopLineThicknessPixels = 3;

inline constexpr ControlPlace kPanel = {120, 120, 8000, 3315};
// In twips of the panel from here on.
inline constexpr ControlPlace kCaptionBar = {0, 0, 7965, 345};

// The labels of the name, designer, date and notes, top to bottom.
inline constexpr std::array<ControlPlace, 4> kLabels = {{
    {120, 600, 1245, 240},
    {120, 1040, 1245, 240},
    {120, 1480, 1245, 240},
    {120, 1920, 1245, 240},
}};
inline constexpr ControlPlace kNameBox = {1455, 540, 6425, 315};
inline constexpr ControlPlace kDesignerBox = {1455, 980, 6425, 315};
inline constexpr ControlPlace kDateBox = {1455, 1420, 3000, 315};
inline constexpr ControlPlace kNotesBox = {1455, 1920, 6425, 1260};

// In twips of the dialog.
inline constexpr ControlPlace kOkButton = {2040, 3600, 1215, 375};
inline constexpr ControlPlace kCancelButton = {4920, 3600, 1215, 375};

}  // namespace zeph::properties_dialog_places
