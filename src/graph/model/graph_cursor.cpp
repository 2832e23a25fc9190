/*
 * Turns the BodeGraph's grid, settings and curves into the cursor's index, its read-out texts, the
 * read-out panel's layout, the fixed cursors' lines and labels, the pop-up menu's items and the
 * tool box's images. All index results stay inside the pen range, from PenDownIndex to PenUpIndex.
 * PenUpIndex is clamped no lower than PenDownIndex, so the range never turns inside out. Every
 * function reads the graph without changing it, except CursorValueText, which can store a default
 * divisor in a curve. Widths and heights come from a TextMeasurer, so the same layout runs in the
 * widget's font or a fixed measurer.
 */
#include "graph/model/graph_cursor.h"

#include "common/number_entry.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/rounding.h"

namespace zeph {

namespace {

// For example, a PenDownIndex of -5 gives 0; a PenUpIndex of 3 with a pen-down index of 10 gives
// 10.
int PenDownIndex(const BodeGraph& graph) { return std::clamp<int>(graph.Settings().PenDownIndex, 0, kGridLast); }
int PenUpIndex(const BodeGraph& graph) {
    return std::clamp<int>(graph.Settings().PenUpIndex, PenDownIndex(graph), kGridLast);
}

// "#0.00 " and the unit, for a value that has a finite text.
std::optional<std::string> ValueWithUnit(float shown, const std::string& unit) {
    // NaN and infinities give nothing; each caller chooses what stands in their place.
    if (!std::isfinite(shown)) return std::nullopt;
    return FormatSingle(shown, 2) + " " + unit;
}

float ShownValue(const GraphCurve& curve, float v) {
    // For example, v = 20 with a divisor of 20 shows 10^(20 / 20) = 10. A divisor of 0 would
    // divide by zero, so both callers set 20 first.
    if (curve.ScaleMode != 2) return v;
    return static_cast<float>(std::pow(10.0, static_cast<double>(v) / curve.DbDivisor));
}

}  // namespace

int IndiceDaCoordinataX(const BodeGraph& graph, double x) {
    // Rounded half to even before comparing, so 1234.5 is matched as 1234, the way the table's
    // coordinates are whole twips.
    const double rx = RoundHalfEven(x);
    const auto& xs = graph.XCoordTable();
    // A press left of the pen-down point matches no point in the loop and keeps this start value.
    int result = PenDownIndex(graph);
    // A linear scan that relies on the table rising from left to right; it stops at the first
    // point right of the press.
    for (int i = PenDownIndex(graph); i <= PenUpIndex(graph); ++i) {
        if (xs[static_cast<unsigned>(i)] > rx) break;
        result = i;
    }
    return result;
}

TypedCursor TypedCursorIndex(const BodeGraph& graph, std::string_view text) {
    const auto blank = text.find(' ');
    // "1000 Hz" reads as "1000"; text with no blank is read whole.
    const std::string_view number = blank == std::string_view::npos ? text : text.substr(0, blank);
    const int found = graph.SearchCursorFrequency(ParseNumber(number));
    TypedCursor out;
    out.index = std::clamp(found, PenDownIndex(graph), PenUpIndex(graph));
    // Set only when the clamp moved the index, so an in-range frequency is never refused.
    out.clamped = out.index != found;
    return out;
}

std::string DrawnRangeMessage(const BodeGraph& graph) {
    return RangeMessage(FormatSingle(graph.Frequency(PenDownIndex(graph)), 1),
                        FormatSingle(graph.Frequency(PenUpIndex(graph)), 1), "Hz");
}

int StepCursor(const BodeGraph& graph, CursorKey key) {
    int x = graph.CursorX();
    // Left and Down step down, every other key steps up; at either end of the pen range the index
    // stays put.
    if (key == CursorKey::Left || key == CursorKey::Down) {
        if (x > PenDownIndex(graph)) --x;
    } else {
        if (x < PenUpIndex(graph)) ++x;
    }
    return x;
}

std::string CursorFrequencyText(const BodeGraph& graph, int index) {
    return FormatSingle(graph.Frequency(index), 1) + " Hz";
}

std::optional<std::string> CursorValueText(BodeGraph& graph, int c, int index) {
    GraphCurve& curve = graph.Curve(c);
    // Writes into the graph's curve, so later read-outs and the fixed Y cursor find the divisor
    // already set.
    if (curve.ScaleMode == 2 && curve.DbDivisor == 0) curve.DbDivisor = 20;
    // Clamped to the whole grid, not to the pen range, so any grid point can be read.
    const int point = std::clamp(index, 0, kGridLast);
    // A point outside the curve's data has no value to read out.
    if (!curve.HasData(point)) return std::string();
    const float v = curve.Values[static_cast<unsigned>(point)];
    return ValueWithUnit(ShownValue(curve, v), curve.UDM);
}

CursorPanelLayout LayoutCursorPanel(const BodeGraph& graph, const TextMeasurer& measurer, double pixelX,
                                    double boxMargins) {
    CursorPanelLayout out;
    // For example, a highest text 600 twips wide with 120 of margins gives 720, unless "20000 Hz
    // " measures wider.
    out.boxWidth = std::max(measurer.TextWidth("20000 Hz  "),
                            measurer.TextWidth(CursorFrequencyText(graph, PenUpIndex(graph))) + boxMargins);
    out.frequencyCaption = graph.LanguageString(BodeGraph::kFrequencyString) + ":";
    const double captionWidth = measurer.TextWidth(out.frequencyCaption);
    out.valueWidth = measurer.TextWidth("1000,00 Watt ");

    // The value column starts at least past the frequency caption; rows can only push it further
    // right.
    double column = RoundHalfEven(captionWidth);
    double rightEdge = RoundHalfEven(captionWidth + out.boxWidth);
    // The bottom of the frequency box, which stays the panel's bottom when no curve is shown.
    double bottom = out.boxY + out.boxHeight;

    for (int c = 0; c < kGraphCurves; ++c) {
        const GraphCurve& curve = graph.Curve(c);
        if (!curve.Visible || !curve.Enabled) continue;
        CursorPanelRow row;
        row.curve = c;
        row.caption = curve.Caption + ":";
        row.color = curve.Color;
        column = std::max(column, measurer.TextWidth(row.caption));
        // valueWidth also serves as the column's smallest width, even when every caption is
        // narrower.
        column = std::max(column, out.valueWidth);
        out.rows.push_back(row);
    }

    // The values and the frequency box stand a clear gap right of the
    // widest caption, which starts at captionX: "Impedance phase:" once
    // touched its value.
    const double valueLeft = out.frequencyCaptionX + column + kCaptionValueGap;
    // The frequency box lines up with the value column.
    out.boxX = valueLeft;
    // The frequency box stands wholly inside the panel.
    rightEdge = std::max(rightEdge, out.boxX + out.boxWidth);
    for (std::size_t r = 0; r < out.rows.size(); ++r) {
        CursorPanelRow& row = out.rows[r];
        row.valueX = valueLeft;
        row.captionX = out.frequencyCaptionX;
        // Rows start 60 twips below the box and follow each other at kValueLabelHeight: with boxY
        // 60 and a height of 285, row 0 stands at 405 and row 1 at 630.
        row.top = out.boxY + out.boxHeight + 60 + static_cast<double>(r) * kValueLabelHeight;
        bottom = row.top + kValueLabelHeight;
        rightEdge = std::max(rightEdge, row.valueX + out.valueWidth);
    }

    // 120 twips of margin below the bar and right of the widest part.
    out.height = bottom + out.barHeight + 120;
    out.width = rightEdge + 120;
    // For example, GraphX2 9000, width 3000 and pixelX 15 give left = 6015, so the right edge
    // stands at 9015.
    out.left = RoundHalfEven(graph.GraphX2() - out.width + pixelX);
    out.top = graph.GraphY1();
    return out;
}

std::optional<FixedCursorPlace> PlaceFixedXCursor(const BodeGraph& graph, const TextMeasurer& measurer) {
    const float freq = graph.FixedXCursorFreq();
    const double rounded = RoundHalfEven(freq);
    // The negated comparison also turns away a NaN frequency, which fails every comparison.
    if (!(rounded >= graph.Settings().xMin) || rounded > graph.AxisMax()) return std::nullopt;
    const int index = graph.FrequencyIndex(static_cast<std::int32_t>(rounded));
    // A negative index means the frequency has no point on the grid.
    if (index < 0) return std::nullopt;
    FixedCursorPlace out;
    const double x = graph.XCoordTable()[static_cast<unsigned>(index)];
    out.x1 = out.x2 = x;
    out.y1 = graph.GraphY1();
    out.y2 = graph.GraphY2();
    out.label = FormatSingle(freq, 2) + " Hz";
    // The label is centred on the line and ends 15 twips above the plot's bottom edge.
    out.labelX = x - measurer.TextWidth(out.label) / 2;
    out.labelY = graph.GraphY2() - measurer.TextHeight(out.label) - 15;
    return out;
}

std::optional<FixedCursorPlace> PlaceFixedYCursor(const BodeGraph& graph, int c, const TextMeasurer& measurer) {
    if (c < 0 || c > kGraphLastCurve) return std::nullopt;
    const GraphCurve& curve = graph.Curve(c);
    const float v = graph.FixedYCursorPos(c);
    double y = graph.ValueY(curve, v);
    // A value with no place on the plot puts the line on the bottom edge; the clamp keeps every
    // other value inside the plot.
    if (std::isnan(y)) y = graph.GraphY2();
    y = std::clamp<double>(y, graph.GraphY1(), graph.GraphY2());
    FixedCursorPlace out;
    out.x1 = graph.GraphX1();
    out.x2 = graph.GraphX2();
    out.y1 = out.y2 = y;
    // A copy, so the default divisor of 20 is applied without changing the const graph, unlike
    // CursorValueText.
    GraphCurve shownCurve = curve;
    if (shownCurve.ScaleMode == 2 && shownCurve.DbDivisor == 0) shownCurve.DbDivisor = 20;
    // A value with no finite text is labelled with the unit alone.
    out.label = ValueWithUnit(ShownValue(shownCurve, v), curve.UDM).value_or(curve.UDM);
    // Right-aligned 30 twips inside the plot's right edge and standing 15 twips above the line.
    out.labelX = graph.GraphX2() - measurer.TextWidth(out.label) - 30;
    out.labelY = y - measurer.TextHeight(out.label) - 15;
    return out;
}

std::vector<GraphMenuItem> GraphMenuItems(const BodeGraph& graph) {
    // Captions are built from language strings joined by blanks.
    const auto ls = [&](int n) { return graph.LanguageString(n); };
    std::vector<GraphMenuItem> items;
    items.push_back({GraphMenuCommand::ClearHistory, ls(406)});
    items.push_back({GraphMenuCommand::CopyImage, ls(407) + " " + ls(408) + " " + ls(411)});
    if (graph.Settings().EnableCurvesCopy)
        items.push_back({GraphMenuCommand::CopyCurves, ls(407) + " " + ls(409) + " " + ls(411)});
    items.push_back({GraphMenuCommand::SaveImage, ls(400) + "..."});
    items.push_back({GraphMenuCommand::Properties, ls(410) + "..."});
    return items;
}

const std::vector<ToolImagePlace>& ToolImagePlaces() {
    // A function-local static, built once on the first call; C++ makes that first initialisation
    // happen once even across threads.
    static const std::vector<ToolImagePlace> places = {
        {ToolImage::Refresh, 15, 0, 225, 225},
        {ToolImage::Properties, 255, 0, 225, 225},
        {ToolImage::Cursor, 525, 30, 165, 180},
        {ToolImage::Menu, 705, 0, 225, 225},
    };
    return places;
}

std::string ToolImageTip(const BodeGraph& graph, ToolImage image) {
    switch (image) {
        case ToolImage::Refresh: return graph.LanguageString(BodeGraph::kClearHistoryString);
        case ToolImage::Properties: return graph.LanguageString(BodeGraph::kPropertiesString) + "...";
        case ToolImage::Cursor: return graph.LanguageString(BodeGraph::kCursorString);
        case ToolImage::Menu: return graph.LanguageString(BodeGraph::kMenuString);
    }
    // Reached only for a value outside the enumerators, such as one made by a cast.
    return std::string();
}

}  // namespace zeph
