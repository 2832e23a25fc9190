#pragma once
// The panel of twenty value rows of the project window, as each box type
// lays it out: which rows it shows, their captions, the project value each
// row shows, which rows the user edits and steps, the column headings and
// the vent-program buttons. The row numbers are what the models read and
// write, so they never change. Also the places of the panel's controls, in
// twips of the window (15 twips are one pixel at 96 dpi).
#include <array>
#include <vector>

#include "common/control_place.h"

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

// The left column, with the box-type and alignment lists, is this much
// wider than its base place, so that the lists show their longest items
// whole in either language; the box-type panels stand right of it.
inline constexpr int kLeftColumnExtra = 1200;
// Each of the two panel columns is this much wider too, so that row
// captions, the absorbent lists and the empty/filled options show
// whole in the window's own face in either language.
inline constexpr int kPanelColumnExtra = 495;
// The value boxes are this much wider than their base places, so that the
// widest value a box shows in a valid design (eight characters: "99999.99", a port
// length up to five digits before the separator) shows whole with room to
// spare, bold, in either language and in any common sans face; the step
// buttons, the second column and the window move and grow with them.
inline constexpr int kBoxExtra = 360;
inline constexpr int kWindowWidth = 6960 + kLeftColumnExtra + 2 * kPanelColumnExtra + 2 * kBoxExtra;
inline constexpr int kWindowHeight = 4995;
// The lines between the left column and the panels' two columns.
inline constexpr int kColumnLine = 2895 + kLeftColumnExtra;
inline constexpr int kSecondColumnLine = 4930 + kLeftColumnExtra + kPanelColumnExtra + kBoxExtra;
// Row i lies in column i / 10 and on line i % 10.
inline constexpr std::array<int, 10> kRowBoxTop = {1275, 1635, 1995, 2355, 2715, 3075, 3480, 3840, 4245, 4605};
inline constexpr std::array<int, 10> kRowCaptionTop = {1320, 1680, 2040, 2400, 2760, 3120, 3540, 3900, 4305, 4665};
inline constexpr std::array<int, 2> kCaptionLeft = {3000 + kLeftColumnExtra,
                                                    4990 + kLeftColumnExtra + kPanelColumnExtra + kBoxExtra};
inline constexpr std::array<int, 2> kBoxLeft = {3920 + kLeftColumnExtra + kPanelColumnExtra,
                                                5965 + kLeftColumnExtra + 2 * kPanelColumnExtra + kBoxExtra};
inline constexpr std::array<int, 2> kStepButtonLeft = {4635 + kLeftColumnExtra + kPanelColumnExtra + kBoxExtra,
                                                       6695 + kLeftColumnExtra + 2 * kPanelColumnExtra + 2 * kBoxExtra};
inline constexpr std::array<int, 2> kVentButtonLeft = {4620 + kLeftColumnExtra + kPanelColumnExtra + kBoxExtra,
                                                       6680 + kLeftColumnExtra + 2 * kPanelColumnExtra + 2 * kBoxExtra};
inline constexpr int kBoxWidth = 700 + kBoxExtra;
inline constexpr int kBoxHeight = 315;
inline constexpr int kStepButtonSize = 165;
inline constexpr int kMinusButtonOffset = 150;
inline constexpr int kVentButtonWidth = 195;
inline constexpr int kVentButtonHeight = 315;

// The alignment list, on a line of its own under its label, across the
// left column.
inline constexpr int kAlignmentListLeft = 360;
inline constexpr int kAlignmentListTop = 1080;
inline constexpr int kAlignmentListWidth = kColumnLine - 60 - kAlignmentListLeft;
inline constexpr int kListHeight = 315;

// The caption bar across the top: the window's caption, the "update" label
// (widened 600 twips leftwards for longer captions, right-aligned) and the
// OK image, which stands kOkRightMargin from the right edge with the label
// kUpdateGap left of it.
inline constexpr int kCaptionBarHeight = 345;
inline constexpr int kWindowCaptionLeft = 360, kWindowCaptionTop = 45;
inline constexpr int kUpdateLabelLeft = 5850, kUpdateLabelTop = 75;
inline constexpr int kUpdateLabelExtra = 600;
inline constexpr int kUpdateLabelWidth = 660 + kUpdateLabelExtra, kUpdateLabelHeight = 195;
inline constexpr int kOkImageLeft = 6555, kOkImageTop = 45, kOkImageWidth = 300, kOkImageHeight = 255;
inline constexpr int kOkRightMargin = 120;
inline constexpr int kUpdateGap = 60;

// The left column: the box-type list, the alignment label and list, the
// box's picture centred between the column's left and right edges, and the
// system heading with its three rows (label kRowCaptionDrop under the box's top).
inline constexpr int kLeftColumnLeft = 360;
inline constexpr int kLeftColumnRight = kColumnLine - 60;
inline constexpr int kTypeListTop = 465;
inline constexpr int kAlignmentLabelLeft = 375, kAlignmentLabelTop = 840;
inline constexpr int kPictureWidth = 1710, kPictureHeight = 2055, kPictureTop = 1455;
inline constexpr int kPictureLeft = (kLeftColumnLeft + kLeftColumnRight) / 2 - kPictureWidth / 2;
inline constexpr int kSystemHeadingTop = 3570;
inline constexpr std::array<int, 3> kSystemRowTop = {3885, 4245, 4605};
inline constexpr int kSystemBoxLeft = 1200;
inline constexpr int kRowCaptionDrop = 45;

// The box-type panels: the column headings, the absorbent lists and the
// sealed box's graph options, kColumnInset inside their column lines.
inline constexpr int kColumnHeadingTop = 495;
inline constexpr int kColumnInset = 45;
inline constexpr int kAbsorbentListTop = 840;
inline constexpr int kAbsorbentLabelTop = 750;
inline constexpr int kGraphOptionTop = 960, kGraphOptionHeight = 255;
// The least gap between the graph options and their label above them.
inline constexpr int kGraphOptionGapPixels = 2;
// The right option ends this far inside the window's edge.
inline constexpr int kGraphOptionRightMargin = 15;

// What the window paints: the coloured strip down the left edge, the
// caption bar from kCaptionBarLeft, the heading strips (the system's across
// the left column, the panels' across both columns) and the separators.
inline constexpr int kEdgeStripWidth = 240, kEdgeStripHeight = 6510;
inline constexpr int kCaptionBarLeft = 255;
inline constexpr int kHeadingStripHeight = 255;
inline constexpr int kSystemStripTop = 3540;
inline constexpr int kPanelStripTop = 465, kPanelStripWidth = kWindowWidth - kColumnLine;
inline constexpr int kColumnLinesTop = 465, kColumnLinesBottom = 4980;
inline constexpr std::array<int, 2> kRowGroupLines = {3435, 4200};

}  // namespace zeph
