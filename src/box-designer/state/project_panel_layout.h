#pragma once
// The panel of twenty value rows of the project window, as each box type
// lays it out: which rows it shows, their captions, the project value each
// row shows, which rows the user edits and steps, the column headings and
// the vent-program buttons. The row numbers are what the models read and
// write, so they never change. Also the places of the panel's controls, in
// twips of the window (15 twips are one pixel at 96 dpi).
#include <array>
#include <vector>

namespace zeph {

enum class RowKind {
    Input,   // bold box with its step buttons: typed, stepped and read by the model
    Result,  // plain box without step buttons: copied only
    Hidden,  // caption and box hidden; the value is still written
};

// The slot of a row that shows the level (Spl) of the configured driver.
inline constexpr int kSplRow = -1;

struct PanelRow {
    int row;
    int slot;  // project slot, or kSplRow
    RowKind kind;
    const char* caption;
    const char* font;  // caption font, "" for the window's own
};

struct PanelLayout {
    int leftHeading;   // language string of the left column heading, -1 empty
    int rightHeading;  // the same for the right column
    std::vector<PanelRow> rows;
    // Rows set to black on white when the panel is built; others keep their colours.
    std::vector<int> colourReset;
    // Rows whose vent-program button the type shows when the vent program is registered.
    std::vector<int> ventRows;
};

// Box type 0 sealed, 1 vented, 2 symmetric band-pass, 3 double-reflex
// band-pass; any other type throws std::out_of_range.
const PanelLayout& PanelLayoutOf(int type);

// The caption font that shows "a" as the Greek alpha.
inline constexpr const char* kSymbolFont = "Symbol";
inline constexpr const char* kPlainCaptionFont = "MS Sans Serif";

// ---- Places, in twips --------------------------------------------------

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kWindowWidth = 6960;
inline constexpr int kWindowHeight = 4995;
// Row i lies in column i / 10 and on line i % 10.
inline constexpr std::array<int, 10> kRowBoxTop = {1275, 1635, 1995, 2355, 2715, 3075, 3480, 3840, 4245, 4605};
inline constexpr std::array<int, 10> kRowCaptionTop = {1320, 1680, 2040, 2400, 2760, 3120, 3540, 3900, 4305, 4665};
inline constexpr std::array<int, 2> kCaptionLeft = {3000, 5060};
inline constexpr std::array<int, 2> kBoxLeft = {3920, 5965};
inline constexpr std::array<int, 2> kStepButtonLeft = {4635, 6695};
inline constexpr std::array<int, 2> kVentButtonLeft = {4620, 6680};
inline constexpr int kBoxWidth = 700;
inline constexpr int kBoxHeight = 315;
inline constexpr int kStepButtonSize = 165;
inline constexpr int kMinusButtonOffset = 150;
inline constexpr int kVentButtonWidth = 195;
inline constexpr int kVentButtonHeight = 315;

// The alignment list.
inline constexpr int kAlignmentListLeft = 1455;
inline constexpr int kAlignmentListTop = 870;
inline constexpr int kAlignmentListWidth = 1300;
inline constexpr int kListHeight = 315;

}  // namespace zeph
