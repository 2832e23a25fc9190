#pragma once
// The logic behind the graph's cursors, read-out panel, mouse, keys and
// pop-up menu: which grid point a press or a key selects, what the panel and
// the cursor labels read, where they stand, and which menu items exist. The
// widget shows the results; everything here runs without a display.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graph/model/bode_graph.h"

namespace zeph {

// ---- Moving cursor -------------------------------------------------------------

// Grid index under a mouse x (twips): the last pen-range point at or left of
// x; the pen-down point left of the plot, the pen-up point right of it.
int IndiceDaCoordinataX(const BodeGraph& graph, double x);

// Where a typed frequency puts the cursor: the first grid point at or above
// the number before the first blank, kept inside the pen range.
struct TypedCursor {
    int index = 0;
    bool clamped = false;  // the frequency lay outside the pen range: the caller refuses it
};
TypedCursor TypedCursorIndex(const BodeGraph& graph, std::string_view text);

// The message for a typed frequency outside the drawn range, naming that
// range's first and last frequencies.
std::string DrawnRangeMessage(const BodeGraph& graph);

enum class CursorKey { Left, Right, Up, Down };
// The cursor index after an arrow key: Left and Down one point lower, Right
// and Up one higher, never past the pen range.
int StepCursor(const BodeGraph& graph, CursorKey key);

// Text of the frequency box: the grid frequency with one decimal and " Hz".
std::string CursorFrequencyText(const BodeGraph& graph, int index);
// Read-out of curve c at grid point `index`: the value with two decimals, a
// blank and the unit. Curves read out in level mode (scale mode 2) show
// 10^(v / DbDivisor); a divisor of 0 becomes 20 first, stored in the curve.
// Empty when the value has no finite text; "" at a point outside the curve's
// data.
std::optional<std::string> CursorValueText(BodeGraph& graph, int c, int index);

// ---- Read-out panel -------------------------------------------------------------

// Sizes of the panel's parts, twips.
constexpr int kFrequencyBoxHeight = 285;
constexpr int kValueLabelHeight = 225;
constexpr int kPanelBarHeight = 195;
constexpr int kPanelGripWidth = 165;
constexpr int kPanelGripHeight = 105;
// The gap between the widest caption's end and the values.
constexpr int kCaptionValueGap = 120;

struct CursorPanelRow {
    int curve = 0;
    std::string caption;  // the curve's caption and ":"
    std::int32_t color = 0;
    double captionX = 0;
    double valueX = 0;
    double top = 0;
};

struct CursorPanelLayout {
    std::string frequencyCaption;  // language string 404 and ":"
    double frequencyCaptionX = 60, frequencyCaptionY = 105;
    double boxX = 0, boxY = 60, boxWidth = 0, boxHeight = kFrequencyBoxHeight;
    double valueWidth = 0;
    std::vector<CursorPanelRow> rows;  // one per curve that is visible and enabled
    double width = 0, height = 0;
    double left = 0, top = 0;  // the panel's place on the control
    double barHeight = kPanelBarHeight;
};

// Lays the panel out once per showing, measured in the control's font.
// `pixelX` is one screen pixel in twips: the panel's right edge stands one
// pixel right of the plot's right edge. `boxMargins` is what the frequency
// box keeps beside its text (frame and margins, in twips): the box is wide
// enough for the highest frequency the cursor can reach, written as the box
// writes it, and never narrower than "20000 Hz  ".
CursorPanelLayout LayoutCursorPanel(const BodeGraph& graph, const TextMeasurer& measurer, double pixelX,
                                    double boxMargins = 0);

// ---- Fixed cursors -----------------------------------------------------------------

struct FixedCursorPlace {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the line
    std::string label;
    double labelX = 0, labelY = 0;
};

// The fixed X cursor at its frequency, labelled with it; nothing when the
// frequency lies outside the axis.
std::optional<FixedCursorPlace> PlaceFixedXCursor(const BodeGraph& graph, const TextMeasurer& measurer);
// The fixed Y cursor of curve c at its value, kept inside the plot, labelled
// with the value (10^(v / DbDivisor) in level mode) and the unit. Nothing
// for an index outside 0..19.
std::optional<FixedCursorPlace> PlaceFixedYCursor(const BodeGraph& graph, int c, const TextMeasurer& measurer);

// ---- Pop-up menu -------------------------------------------------------------------

enum class GraphMenuCommand { ClearHistory, CopyImage, CopyCurves, SaveImage, Properties };

struct GraphMenuItem {
    GraphMenuCommand command;
    std::string caption;
};

// The items of the graph's pop-up menu, in order; copying the curves only
// while EnableCurvesCopy is on.
std::vector<GraphMenuItem> GraphMenuItems(const BodeGraph& graph);

// ---- Tool box -----------------------------------------------------------------------

enum class ToolImage { Refresh, Properties, Cursor, Menu };

struct ToolImagePlace {
    ToolImage image;
    int x, y, width, height;  // twips inside the tool box
};
// The four images of the tool box, left to right.
const std::vector<ToolImagePlace>& ToolImagePlaces();
// Tooltip of a tool box image.
std::string ToolImageTip(const BodeGraph& graph, ToolImage image);

}  // namespace zeph
