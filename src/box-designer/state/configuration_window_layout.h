#pragma once
// Where the configuration window's controls stand, in pixels of the window
// (the window measures 7395 x 5205 twips: 493 x 347 pixels at 15 twips a
// pixel; the parameter columns are wide enough for their headings to show
// whole in the window's own face). The left column holds the arrangement, the coil wiring, the
// picture, the added resistance and mass and the OK image; the grey panel
// on the right holds the two parameter columns.
#include "common/control_place.h"

namespace zeph::configuration_places {

inline constexpr int kWidth = 493;
inline constexpr int kHeight = 347;
// The window's height in twips.
inline constexpr int kHeightTwips = 5205;

// The yellow strip down the left edge, the dark caption bar across the top
// (also where the window is dragged by) and the grey panel, which keeps
// kPanelMargin pixels from the right and bottom edges.
inline constexpr int kStripWidth = 16;
inline constexpr int kCaptionBarHeight = 24;
inline constexpr int kPanelLeft = 206;
inline constexpr int kPanelTop = 28;
inline constexpr int kPanelMargin = 6;

inline constexpr ControlPlace kCaption = {24, 2, kWidth - 30, 20};

// The left column.
inline constexpr ControlPlace kListLabel = {24, 30, 172, 16};
inline constexpr ControlPlace kList = {24, 48, 142, 22};
inline constexpr ControlPlace kLoadButton = {170, 46, 26, 26};
inline constexpr ControlPlace kCoilLabel = {24, 76, 172, 16};
inline constexpr ControlPlace kParallelOption = {24, 94, 86, 18};
inline constexpr ControlPlace kSeriesOption = {110, 94, 86, 18};
// The edit button lies behind the picture, 120 twips larger on every side.
inline constexpr ControlPlace kEditButton = {24, 118, 172, 100};
inline constexpr ControlPlace kPicture = {32, 126, 156, 84};
inline constexpr ControlPlace kSystemHeading = {24, 226, 172, 16};
inline constexpr ControlPlace kRaLabel = {24, 248, 80, 20};
inline constexpr ControlPlace kMaLabel = {24, 272, 80, 20};
inline constexpr ControlPlace kRaBox = {110, 248, 64, 20};
inline constexpr ControlPlace kMaBox = {110, 272, 64, 20};
// The characters the Ra and Ma boxes take, written back with two decimals:
// up to 9999.99 ohm or g (and a minus sign), which their width shows whole.
inline constexpr int kAddedValueCharacters = 7;
inline constexpr ControlPlace kOkButton = {24, 308, 28, 28};
inline constexpr int kOkIconSize = 22;
inline constexpr ControlPlace kOkLabel = {58, 314, 138, 16};

// The parameter columns: each heading centred over its column, then one
// row of label, driver value and configured value every kRowPitch pixels.
inline constexpr ControlPlace kDriverHeading = {297, 30, 94, 18};
inline constexpr ControlPlace kConfiguredHeading = {393, 30, 94, 18};
inline constexpr int kFirstRowTop = 52;
inline constexpr int kRowPitch = 22;
inline constexpr int kRowHeight = 19;
inline constexpr int kRowLabelLeft = 214, kRowLabelWidth = 90;
inline constexpr int kValueLeft = 312, kConfiguredLeft = 408, kValueWidth = 64;

// The row's label, driver value and configured value on row `row`, 0 at the top.
constexpr ControlPlace RowLabel(int row) { return {kRowLabelLeft, kFirstRowTop + row * kRowPitch, kRowLabelWidth, kRowHeight}; }
constexpr ControlPlace RowValue(int row) { return {kValueLeft, kFirstRowTop + row * kRowPitch, kValueWidth, kRowHeight}; }
constexpr ControlPlace RowConfigured(int row) {
    return {kConfiguredLeft, kFirstRowTop + row * kRowPitch, kValueWidth, kRowHeight};
}

}  // namespace zeph::configuration_places
