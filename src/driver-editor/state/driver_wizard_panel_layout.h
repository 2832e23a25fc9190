#pragma once
// The sizes and spacings of the driver editor's input panel, in pixels. Its
// panels are laid out by grids; these fix the sizes of the controls in
// them and the room around them, once for the panel on its own and once
// for the compact look it takes inside the main window.
#include "common/number_entry.h"

namespace zeph::driver_wizard_panel_layout {

// Room inside a grid or box layout: left, top, right, bottom.
struct Margins {
    int left, top, right, bottom;
};

// ---- The panel on its own ----------------------------------------------------

// Round the tabs, the pages and the button row.
inline constexpr Margins kPanelMargins = {6, 6, 6, 6};
// Inside each bordered panel of a page.
inline constexpr Margins kGridMargins = {6, 4, 6, 4};
inline constexpr int kGridRowSpacing = 2;
// A value box holding a number (the name and the second text span the row).
inline constexpr int kValueBoxWidth = 80;
// The characters a number box takes and shows whole: eight, a value up to
// 12345.67 or 1234.567 with the decimals the program writes, which the
// narrower compact box still shows whole. A longer value the program writes
// shows in a short form. The driver files take a value only within what
// such a box holds (data/driver_value_limits.h).
inline constexpr int kValueBoxCharacters = kNumberBoxCharacters;
// The - and + buttons of a stepped box, side by side kStepButtonSpacing apart.
inline constexpr int kStepButtonSize = 20;
inline constexpr int kStepButtonSpacing = 1;
// The ">" buttons that open the Sd and the Hb/Ht input.
inline constexpr int kInputButtonWidth = 24;
// The side padding of a highlighted push button: the wide buttons (Calcola,
// Ok, Annulla) keep some; the narrow ">" buttons none, so their text stays
// inside them.
inline constexpr int kHighlightSidePadding = 10;
inline constexpr int kNarrowHighlightSidePadding = 0;
inline constexpr int kLockIconSize = 22;
inline constexpr int kArrowIconSize = 28;

// ---- The compact look inside the main window --------------------------------

namespace compact {
inline constexpr Margins kGridMargins = {3, 2, 3, 2};
inline constexpr int kGridColumnSpacing = 2;
inline constexpr int kGridRowSpacing = 1;
inline constexpr Margins kPageMargins = {2, 2, 2, 2};
inline constexpr int kPageSpacing = 3;
// Eight digits with a few pixels to spare in any common sans face.
inline constexpr int kValueBoxWidth = 68;
inline constexpr int kValueBoxHeight = 18;
inline constexpr int kStepButtonWidth = 15, kStepButtonHeight = 16;
inline constexpr int kInputButtonWidth = 16, kInputButtonHeight = 18;
inline constexpr int kLockIconSize = 16;
// A caption of the parameter page wider than this room beside its box
// (with, and without, step buttons in its panel) takes two lines.
inline constexpr int kCaptionRoomBesideButtons = 70;
inline constexpr int kCaptionRoomBesideBox = 80;
}  // namespace compact

}  // namespace zeph::driver_wizard_panel_layout
