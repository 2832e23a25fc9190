/*
 * Builds the graph's display lists and paints them on a DrawSurface. PreparaTitolo,
 * CostruisciGriglia and DisegnaScale fill BodeGraph's fixed arrays of texts and lines through
 * counters; when an array is full, further entries are silently dropped. PreparaTitolo resets the
 * text count, so it must run before DisegnaScale appends the labels, as DrawingView::PrepareLists
 * followed by Paint does. Painting goes background (clear, picture, grid), then the history
 * traces, then the live curves, texts and range box, so each later layer stands over the earlier
 * ones. BackgroundKeyOf gathers into one value the colours, picture, lines, coordinates and
 * history epoch that the background and history layers are drawn from.
 */
#include "graph/model/graph_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "common/colour_effects.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "graph/model/curve_stroke.h"

namespace zeph {

namespace {

std::string TrimRight(const std::string& text) {
    const auto last = text.find_last_not_of(' ');
    // A text of blanks only, or an empty one, gives an empty string.
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

void AppendLine(BodeGraph& graph, float x1, float y1, float x2, float y2, std::int32_t color, std::int16_t width,
                std::int16_t style) {
    int& count = graph.GridLineCount();
    // The list holds kGridLineLast + 1 lines; once it is full, further lines are dropped without
    // notice.
    if (count > kGridLineLast) return;
    GraphLine& line = graph.GridLines()[static_cast<unsigned>(count)];
    line.X1 = x1;
    line.Y1 = y1;
    line.X2 = x2;
    line.Y2 = y2;
    line.Color = color;
    line.Style = style;
    // Widths are scaled and rounded half to even, so a width of 2 at a scale of 1.5 becomes 3.
    line.Width = RoundHalfEvenToInt16(width * static_cast<double>(graph.WidthScale()));
    ++count;
}

// Appends a text; returns its index in the list, or -1 when the list is full.
int AppendText(BodeGraph& graph, double x, double y, const std::string& text, std::int32_t color) {
    int& count = graph.GraphTextCount();
    // The list holds kGraphTextLast + 1 texts.
    if (count > kGraphTextLast) return -1;
    GraphText& item = graph.GraphTexts()[static_cast<unsigned>(count)];
    // Positions are stored as 16-bit whole twips, rounded half to even.
    item.X = RoundHalfEvenToInt16(x);
    item.Y = RoundHalfEvenToInt16(y);
    item.Text = text;
    item.Color = color;
    item.Bold = 0;
    // Returns the slot just filled, then counts it.
    return count++;
}

bool IsMainDecade(float hz) {
    // Exact float comparisons; this works because tick values such as 2.0f and 20000.0f are
    // exactly representable.
    return hz == 2.0f || hz == 20.0f || hz == 200.0f || hz == 2000.0f || hz == 20000.0f || hz == 200000.0f;
}

bool IsMainFine(float hz) {
    return hz == 5.0f || hz == 10.0f || hz == 50.0f || hz == 100.0f || hz == 500.0f || hz == 1000.0f ||
           hz == 5000.0f || hz == 10000.0f || hz == 50000.0f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Title, line list, labels

void PreparaTitolo(BodeGraph& graph, const ListContext& ctx) {
    // Reset even when the title is hidden, so every pass starts the text list empty.
    graph.GraphTextCount() = 0;
    const GraphSettings& s = graph.Settings();
    // Only the value -1 shows the title; any other value leaves the list empty.
    if (s.TitleVisible != -1) return;
    const std::string text = TrimSpaces(ctx.printing ? s.PrintTitle : s.Title);
    const double width = static_cast<double>(RoundHalfEvenToInt32(ctx.measurer->TextWidth(text)));
    // Centred on the control's width: an available width of 9000 and a text of 1200 put it at x =
    // 3900.
    const double x = (static_cast<double>(RoundHalfEvenToInt32(ctx.availableWidth)) - width) / 2;
    // The title's bottom stands 30 twips above the plot.
    const double y = s.GraphY1 - ctx.measurer->TextHeight(text) - 30;
    AppendText(graph, x, y, text, s.TitleColor);
}

void CostruisciGriglia(BodeGraph& graph) {
    graph.GridLineCount() = 0;
    GraphSettings& s = graph.Settings();
    // DisegnaScale counts the scales up again from 0.
    s.ScalesDrawn = 0;

    // The level lines follow the first visible curve, or curve 0 when none is visible.
    int reference = 0;
    for (int c = 0; c < kGraphCurves; ++c) {
        if (graph.Curve(c).Visible) {
            reference = c;
            break;
        }
    }

    const float x1 = static_cast<float>(s.GraphX1), x2 = static_cast<float>(s.GraphX2);
    const float y1 = static_cast<float>(s.GraphY1), y2 = static_cast<float>(s.GraphY2);
    // Style -1 marks the border; DisegnaGriglia draws any line of non-zero style as a rectangle.
    if (s.BorderVisible) AppendLine(graph, x1, y1, x2, y2, s.GridColor, s.GridWidth, -1);
    // Grid style 0 keeps the border alone.
    if (s.GridStyle == 0) return;

    const TickList freq = CalcolaTacche(s.GraphX1, s.GraphX2, s.xMin, s.xRange, 0, 1, kGridLineLast + 1);
    for (int j = 0; j < freq.Count(); ++j) {
        const float hz = freq.values[static_cast<unsigned>(j)];
        const float x = static_cast<float>(freq.positions[static_cast<unsigned>(j)]);
        // The decade lines use the main colour and width; the other main lines use the main colour
        // at the fine width. Every other tick gets a fine line only in grid style 2.
        if (IsMainDecade(hz)) AppendLine(graph, x, y1, x, y2, s.GridColor, s.GridWidth, 0);
        else if (IsMainFine(hz)) AppendLine(graph, x, y1, x, y2, s.GridColor, s.GridFineWidth, 0);
        else if (s.GridStyle == 2) AppendLine(graph, x, y1, x, y2, s.GridFineColor, s.GridFineWidth, 0);
    }

    const GraphCurve& curve = graph.Curve(reference);
    // The room left after the border and the frequency lines, shared by the level lines.
    const int room = kGridLineLast + 1 - graph.GridLineCount();
    auto addLevels = [&](const TickList& ticks, bool fine) {
        for (int j = 0; j < ticks.Count(); ++j) {
            const float y = static_cast<float>(ticks.positions[static_cast<unsigned>(j)]);
            AppendLine(graph, x1, y, x2, y, fine ? s.GridFineColor : s.GridColor,
                       fine ? s.GridFineWidth : s.GridWidth, 0);
        }
    };
    // Outside linear mode there is a single set of level lines, at the fine step and in the fine
    // colour.
    if (!LinearMode(curve.ScaleMode)) {
        addLevels(CalcolaTacche(s.GraphY2, s.GraphY1, curve.YMin, curve.YRange, curve.YMinStep, curve.ScaleMode,
                                room),
                  true);
        return;
    }
    // Main lines first claim their room; fine lines are added only when all
    // of them fit beside the main lines.
    const TickList main =
        CalcolaTacche(s.GraphY2, s.GraphY1, curve.YMin, curve.YRange, curve.YMaxStep, curve.ScaleMode, room);
    if (s.GridStyle == 2) {
        const TickList fine = CalcolaTacche(s.GraphY2, s.GraphY1, curve.YMin, curve.YRange, curve.YMinStep,
                                            curve.ScaleMode, room - main.Count());
        // The fine lines are skipped altogether when any were cut, so the grid never shows only
        // part of them.
        if (fine.Count() == fine.total) addLevels(fine, true);
    }
    // The main lines are added last, so they are drawn over the fine ones.
    addLevels(main, false);
}

std::string DrawnText(const GraphText& item) { return TrimRight(item.Text); }

std::string FrequencyLabel(float hz) {
    // Only these exact values get a label, so 20000 reads "20k" and 300 gets no label at all.
    static constexpr float kUnits[] = {2, 5, 10, 20, 50, 100, 200, 500};
    static constexpr float kThousands[] = {1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000};
    for (float v : kUnits)
        if (hz == v) return std::to_string(static_cast<int>(v));
    for (float v : kThousands)
        if (hz == v) return std::to_string(static_cast<int>(v / 1000)) + "k";
    return std::string();
}

namespace {

// Where the side scales stand. Each column is as wide as the widest text of
// its scale: on screen as the layout reserved it, on paper in the printer's
// font.
void PlaceScaleColumns(BodeGraph& graph, const ListContext& ctx) {
    GraphSettings& s = graph.Settings();
    const std::array<double, kSideScales> w =
        ctx.printing ? graph.SideScaleWidths(*ctx.measurer) : graph.ScaleColumnWidths();

    auto& col = s.ScaleColumnX;
    // For example, GraphX1 1500 and a first column 600 wide put it at 870, 30 twips clear of the
    // plot.
    col[0] = RoundHalfEvenToInt32(s.GraphX1 - 30 - w[0]);
    col[1] = s.GraphX2 + 30;
    if (ctx.printing) {
        col[2] = RoundHalfEvenToInt32(s.GraphX1 - 30 - w[0] - 30 - w[2]);
        col[3] = RoundHalfEvenToInt32(s.GraphX2 + 30 + w[1] + 30);
    } else {
        // On screen, the outer columns stand 30 twips inside the control's left and right edges.
        col[2] = 30;
        col[3] = RoundHalfEvenToInt32(ctx.availableWidth - w[3] - 30);
    }
}

// The labels of side scale `i`, which shows `curve`, and its unit above
// them; `h` is half a text's height.
void DrawSideScale(BodeGraph& graph, const ListContext& ctx, int i, const GraphCurve& curve, double h) {
    const GraphSettings& s = graph.Settings();
    const TickList ticks = CalcolaTacche(s.GraphY2, s.GraphY1, curve.YMin, curve.YRange, curve.YMaxStep,
                                         curve.ScaleMode, kMaxScaleLabels);
    const double x = s.ScaleColumnX[static_cast<unsigned>(i)];
    double unitY = 0;
    // When printing, the unit stands four half-heights above the last tick's position; on screen
    // it stays at y = 0.
    if (ctx.printing && ticks.Count() > 0) unitY = ticks.positions.back() - 4 * h;
    // A label that would run into the unit or into the label kept below
    // it gives way: on a short graph every other label goes, and the top
    // one when the unit stands on it or the control's edge cuts it. The
    // bottom label stays.
    std::vector<int> order(static_cast<std::size_t>(ticks.Count()));
    for (int j = 0; j < ticks.Count(); ++j) order[static_cast<std::size_t>(j)] = j;
    // A stable sort by position, largest y first, so the labels are taken from the bottom of the
    // plot upwards.
    std::stable_sort(order.begin(), order.end(), [&ticks](int a, int b) {
        return ticks.positions[static_cast<unsigned>(a)] > ticks.positions[static_cast<unsigned>(b)];
    });
    const bool unitShown = !TrimRight(curve.UDM).empty();
    double keptTop = std::numeric_limits<double>::infinity();
    for (const int j : order) {
        const double top = ticks.positions[static_cast<unsigned>(j)] - h;
        const bool first = keptTop == std::numeric_limits<double>::infinity();
        // top + 2h is this label's bottom; it must not reach below the top of the label kept
        // before it.
        if (!first && top + 2 * h > keptTop) continue;
        if (!first && unitShown && top < unitY + 2 * h && top + 2 * h > unitY) continue;
        if (!first && !ctx.printing && top < 0) continue;
        keptTop = top;
        // A caption set for this scale step takes the place of the number.
        const std::string replacement = graph.CurveScaleCaption(i, ticks.index[static_cast<unsigned>(j)]);
        const std::string text =
            replacement.empty() ? ScaleValueText(ticks.values[static_cast<unsigned>(j)]) : replacement;
        AppendText(graph, x, top, text, curve.Color);
    }
    // The unit is appended even when it is blank; DisegnaTesti draws its trimmed text.
    AppendText(graph, x, unitY, curve.UDM, curve.Color);
}

// A frequency label that may be drawn, where it would stand, and its rank:
// 0 the end labels, 1 the decades, 2 the 2s, 3 the 5s.
struct FrequencyCandidate {
    float hz;
    std::string label;
    double left, right;
    int rank;
    bool kept;
};

std::vector<FrequencyCandidate> FrequencyCandidates(const BodeGraph& graph, const TextMeasurer& measure,
                                                    float axisMax) {
    const GraphSettings& s = graph.Settings();
    const TickList freq = CalcolaTacche(s.GraphX1, s.GraphX2, s.xMin, s.xRange, 0, 1, kMaxFrequencyLabels);
    std::vector<FrequencyCandidate> candidates;
    for (int j = 0; j < freq.Count(); ++j) {
        const float hz = freq.values[static_cast<unsigned>(j)];
        std::string label = FrequencyLabel(hz);
        if (label.empty()) continue;
        const double width = measure.TextWidth(label);
        double x = freq.positions[static_cast<unsigned>(j)] - width / 2;
        // The end labels start and end at the plot's edges.
        if (hz == s.xMin) x = s.GraphX1;
        // An axis of one frequency matches both tests; the later one, the right edge, wins.
        if (hz == axisMax) x = s.GraphX2 - width;
        const char lead = label[0];
        // Labels that start with "1" are decades (10, 100, "1k"); "2" and "20k" rank 2; every
        // other label, the 5s, ranks 3.
        const int rank = hz == s.xMin || hz == axisMax ? 0 : lead == '1' ? 1 : lead == '2' ? 2 : 3;
        candidates.push_back({hz, std::move(label), x, x + width, rank, false});
    }
    return candidates;
}

// Rank by rank, a label is kept only when it stands `clearance` clear of
// every label kept before it.
void KeepClearLabels(std::vector<FrequencyCandidate>& candidates, double clearance) {
    for (int rank = 0; rank <= 3; ++rank) {
        for (FrequencyCandidate& c : candidates) {
            if (c.rank != rank) continue;
            // Candidates of the same rank are tested against those kept earlier in the same pass,
            // so the leftmost of two clashing neighbours stays.
            c.kept = std::none_of(candidates.begin(), candidates.end(), [&c, clearance](const FrequencyCandidate& k) {
                return k.kept && c.left < k.right + clearance && k.left < c.right + clearance;
            });
        }
    }
}

// Frequency labels under the plot. Where the axis spans so many decades
// that neighbouring labels would run together, the labels are thinned: the
// end labels and the decades first, then the 2s, then the 5s.
void DrawFrequencyLabels(BodeGraph& graph, const ListContext& ctx) {
    const GraphSettings& s = graph.Settings();
    const TextMeasurer& measure = *ctx.measurer;
    // When printing, the labels stand one text height below the plot; on screen, 2 twips below it.
    const double y = ctx.printing ? s.GraphY2 + measure.TextHeight("0") : s.GraphY2 + 2;
    const float axisMax = static_cast<float>(graph.AxisMax());
    std::vector<FrequencyCandidate> candidates = FrequencyCandidates(graph, measure, axisMax);
    KeepClearLabels(candidates, measure.TextWidth("0") / 2);
    int first = -1, last = -1;
    for (const FrequencyCandidate& c : candidates) {
        if (!c.kept) continue;
        const int at = AppendText(graph, c.left, y, c.label, s.GridColor);
        // A full text list drops the label, and its index is not kept.
        if (at < 0) continue;
        if (c.hz == s.xMin) first = at;
        if (c.hz == axisMax) last = at;
    }
    auto& texts = graph.GraphTexts();
    // The end labels are pinned again to the plot's edges, the right one by the width of the text
    // actually stored.
    if (first >= 0) texts[static_cast<unsigned>(first)].X = RoundHalfEvenToInt16(s.GraphX1);
    if (last >= 0) {
        GraphText& item = texts[static_cast<unsigned>(last)];
        item.X = RoundHalfEvenToInt16(s.GraphX2 - measure.TextWidth(item.Text));
    }
}

}  // namespace

void DisegnaScale(BodeGraph& graph, const ListContext& ctx) {
    GraphSettings& s = graph.Settings();
    const double h = ctx.measurer->TextHeight("0") / 2;
    // The columns are placed even when the scales are hidden.
    PlaceScaleColumns(graph, ctx);
    if (!s.ScaleVisible) return;

    for (int i = 0; i < kSideScales; ++i) {
        const int c = s.ScaleCurve[static_cast<unsigned>(i)];
        // An index outside the curve range, or a scale switched off, draws nothing and is not
        // counted.
        if (c < 0 || c > kGraphLastCurve || !s.ScaleCurveVisible[static_cast<unsigned>(i)]) continue;
        DrawSideScale(graph, ctx, i, graph.Curve(c), h);
        ++s.ScalesDrawn;
    }
    DrawFrequencyLabels(graph, ctx);
}

// ---------------------------------------------------------------------------
// Layers

void SfondoSfumato(DrawSurface& surface, double x1, double y1, double x2, double y2, std::int32_t inner,
                   std::int32_t outer) {
    // Colours are packed with red in the low byte, then green, then blue.
    const double r1 = inner & 0xFF, g1 = (inner >> 8) & 0xFF, b1 = (inner >> 16) & 0xFF;
    const double r2 = outer & 0xFF, g2 = (outer >> 8) & 0xFF, b2 = (outer >> 16) & 0xFF;
    const double hw = (x2 - x1) / 2;
    // A zero, negative or NaN width draws nothing and leaves the line width as it was.
    if (!(hw > 0)) return;
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const double aspect = (y2 - y1) / (x2 - x1);
    const double p = surface.TwipsPerPixelX() > 0 ? surface.TwipsPerPixelX() : 15;
    surface.SetLineWidth(2);
    // Concentric rings one pixel apart, from the centre outward; t goes from near 0 to 1, so the
    // colour moves from inner to outer. A half-width of 3000 at 15 twips per pixel gives 200
    // rings.
    for (double r = 1; r <= hw; r += p) {
        const double t = r / hw;
        const auto mix = [t](double a, double b) { return static_cast<std::int32_t>(RoundHalfEven(a + t * (b - a))); };
        const std::int32_t color = mix(r1, r2) + 256 * mix(g1, g2) + 65536 * mix(b1, b2);
        surface.Ellipse(cx, cy, r, aspect, color);
    }
    surface.SetLineWidth(1);
}

void DisegnaGriglia(BodeGraph& graph, DrawSurface& surface) {
    const GraphSettings& s = graph.Settings();
    // With a picture, the border rectangle is left unfilled, so the picture shows through.
    const bool transparentFill = !graph.picture().empty();
    const auto& lines = graph.GridLines();
    for (int i = 0; i < graph.GridLineCount(); ++i) {
        const GraphLine& line = lines[static_cast<unsigned>(i)];
        surface.SetLineWidth(line.Width);
        // Non-zero style marks the border, drawn as the plot's background; style 0 lines are grid
        // lines.
        if (line.Style != 0) {
            if (s.GradientBackground) {
                SfondoSfumato(surface, line.X1, line.Y1, line.X2, line.Y2, s.GraphBackColor, s.BackColor);
            } else {
                surface.Rectangle(line.X1, line.Y1, line.X2, line.Y2, line.Color,
                                  transparentFill ? std::nullopt : std::optional<std::int32_t>(s.GraphBackColor));
            }
        } else {
            surface.Line(line.X1, line.Y1, line.X2, line.Y2, line.Color);
        }
    }
    surface.SetLineWidth(1);
}

void DrawCurveRecord(const BodeGraph& graph, const GraphCurve& curve, int blockLength, DrawSurface& surface) {
    const GraphSettings& s = graph.Settings();
    surface.SetDrawMode(DrawMode::CopyPen);
    surface.SetLineWidth(curve.Width);
    // Adapts the surface to StrokeCurveRecord's pen. Clipped switches to NoOp, so the pen keeps
    // moving along clipped parts without drawing, and y arrives as a whole twip.
    struct ScreenPen {
        DrawSurface& surface;
        std::int32_t color;
        void Dot(double x, std::int32_t y) { surface.SetPixel(x, y, color); }
        void MoveTo(double x, std::int32_t y) { surface.MoveTo(x, y); }
        void LineTo(double x, std::int32_t y) { surface.LineTo(x, y, color); }
        void Clipped(bool clipped) { surface.SetDrawMode(clipped ? DrawMode::NoOp : DrawMode::CopyPen); }
    } pen{surface, curve.Color};
    StrokeCurveRecord<std::int32_t>(graph, curve, blockLength, s.GraphY1, s.GraphY2,
                                    [](double y) { return RoundHalfEvenToInt32(y); }, pen);
}

void DisegnaCurve(BodeGraph& graph, DrawSurface& surface) {
    DrawLiveCurves(graph, surface);
    // Runs after drawing, so the traces taken now show from the next history pass on.
    TakeCurveTraces(graph);
}

void DrawLiveCurves(const BodeGraph& graph, DrawSurface& surface) {
    const int n = SmoothingBlockLength(graph.Settings().Smoothing);
    for (int c = 0; c < kGraphCurves; ++c) {
        const GraphCurve& curve = graph.Curve(c);
        if (!curve.Enabled || !curve.Visible) continue;
        DrawCurveRecord(graph, curve, n, surface);
    }
    surface.SetDrawMode(DrawMode::CopyPen);
    surface.SetLineWidth(1);
}

void TakeCurveTraces(BodeGraph& graph) {
    // BeginCurvePass is called on every pass, even when no curve changed.
    const int fade = graph.BeginCurvePass();
    if (!graph.Settings().CurvesChangedFlag) return;
    for (int c = 0; c < kGraphCurves; ++c) {
        const GraphCurve& curve = graph.Curve(c);
        // Each enabled, visible and permanent curve goes into the history in its colour, faded by
        // the pass's value.
        if (curve.Enabled && curve.Visible && curve.Permanent) graph.AddTrace(c, AdjustBrightness(curve.Color, fade));
    }
}

void DisegnaMemoria(BodeGraph& graph, DrawSurface& surface) { DrawHistoryFrom(graph, surface, 0); }

void DrawHistoryFrom(BodeGraph& graph, DrawSurface& surface, int first) {
    // A negative position means there is no history to draw.
    if (graph.HistoryPos() < 0) return;
    const int n = SmoothingBlockLength(graph.Settings().Smoothing);
    // A negative first is read as 0.
    for (int t = std::max(first, 0); t <= graph.HistoryPos(); ++t) {
        const GraphCurve& trace = graph.HistoryTrace(t);
        if (!trace.Enabled || !trace.Visible) continue;
        DrawCurveRecord(graph, trace, n, surface);
    }
    surface.SetDrawMode(DrawMode::CopyPen);
    surface.SetLineWidth(1);
}

void DisegnaTesti(BodeGraph& graph, DrawSurface& surface) {
    const auto& texts = graph.GraphTexts();
    for (int i = 0; i < graph.GraphTextCount(); ++i) {
        const GraphText& item = texts[static_cast<unsigned>(i)];
        surface.Text(item.X, item.Y, DrawnText(item), item.Color, item.Bold != 0);
    }
}

void DrawBox(DrawSurface& surface, double tX1, double tY1, double tX2, double tY2, std::int32_t tBackColor,
             int tOpacity) {
    // Checked before anything is drawn; an opacity out of range throws.
    if (tOpacity < 0 || tOpacity > 100) throw std::out_of_range("opacity outside 0..100");
    // Zero-width or zero-height boxes grow by one twip, and reversed corners are swapped. For
    // example, (100, 50)-(100, 20) becomes (100, 20)-(101, 50).
    if (tX2 - tX1 == 0) tX2 = tX1 + 1;
    if (tY2 - tY1 == 0) tY2 = tY1 + 1;
    if (tX2 < tX1) std::swap(tX1, tX2);
    if (tY2 < tY1) std::swap(tY1, tY2);
    surface.BlendBox(RoundHalfEven(tX1), RoundHalfEven(tY1), RoundHalfEven(tX2), RoundHalfEven(tY2), tBackColor,
                     tOpacity);
}

bool PlaceRange(const BodeGraph& graph, RangeBox& box) {
    // A range of 0 or less places no box and leaves box unchanged.
    if (graph.GetRange() <= 0) return false;
    const GraphSettings& s = graph.Settings();
    const auto& xs = graph.XCoordTable();
    // First grid point at or above each bound; a bound above the grid ends at its last point.
    const int i1 = std::min(graph.SearchCursorFrequency(graph.GetRangeMin()), kGridLast);
    const int i2 = std::min(graph.SearchCursorFrequency(graph.GetRangeMax()), kGridLast);
    box.X1 = xs[static_cast<unsigned>(i1)];
    box.Y1 = s.GraphY1;
    box.X2 = xs[static_cast<unsigned>(i2)];
    box.Y2 = s.GraphY2;
    return true;
}

bool DisegnaRange(const BodeGraph& graph, DrawSurface& surface, RangeBox& box) {
    if (!PlaceRange(graph, box)) return false;
    // The range box is always blended at 20 percent opacity.
    DrawBox(surface, box.X1, box.Y1, box.X2, box.Y2, graph.RangeColor(), 20);
    return true;
}

// ---------------------------------------------------------------------------
// The view

void DrawingView::PrepareLists(BodeGraph& graph) {
    ListContext ctx;
    ctx.measurer = &graph.Measurer();
    ctx.availableWidth = graph.ControlWidth();
    PreparaTitolo(graph, ctx);
    // Builds the title and the grid; the scale labels are listed at each Paint, since the title's
    // reset must come first.
    CostruisciGriglia(graph);
}

void DrawingView::Paint(BodeGraph& graph) {
    // The labels are listed again on every paint, even without a surface to draw on.
    ListScaleLabels(graph);
    if (surface_) DrawLayers(graph, *surface_);
}

void DrawingView::ListScaleLabels(BodeGraph& graph) {
    ListContext ctx;
    ctx.measurer = &graph.Measurer();
    ctx.availableWidth = graph.ControlWidth();
    DisegnaScale(graph, ctx);
}

void DrawingView::DrawLayers(BodeGraph& graph, DrawSurface& surface) {
    DrawBackground(graph, surface);
    DisegnaMemoria(graph, surface);
    DrawUpperLayers(graph, surface);
}

void DrawingView::DrawUpperLayers(BodeGraph& graph, DrawSurface& surface) {
    DisegnaCurve(graph, surface);
    DisegnaTesti(graph, surface);
    if (graph.RangeEnabled()) DisegnaRange(graph, surface, range_);
}

void DrawingView::PassUpperLayers(BodeGraph& graph) {
    // Keeps the upper layers' state (the traces taken and range_) current without drawing
    // anything.
    TakeCurveTraces(graph);
    if (graph.RangeEnabled()) PlaceRange(graph, range_);
}

// Const: it neither takes traces nor stores the range, so it can redraw the same pixels any number
// of times.
void DrawingView::DrawUpperPixels(BodeGraph& graph, DrawSurface& surface) const {
    DrawLiveCurves(graph, surface);
    DisegnaTesti(graph, surface);
    RangeBox box;
    if (graph.RangeEnabled() && PlaceRange(graph, box))
        DrawBox(surface, box.X1, box.Y1, box.X2, box.Y2, graph.RangeColor(), 20);
}

void DrawBackground(BodeGraph& graph, DrawSurface& surface) {
    surface.Clear(graph.BackColor());
    // The picture goes between the plain fill and the grid.
    if (!graph.picture().empty()) surface.Picture(graph.picture());
    DisegnaGriglia(graph, surface);
}

BackgroundKey BackgroundKeyOf(BodeGraph& graph) {
    const GraphSettings& s = graph.Settings();
    BackgroundKey key;
    key.backColor = graph.BackColor();
    key.graphBackColor = s.GraphBackColor;
    key.gradient = s.GradientBackground;
    key.pictureVersion = graph.PictureVersion();
    key.hasPicture = !graph.picture().empty();
    const auto& lines = graph.GridLines();
    // The count is clamped, so a count outside the array still gives a valid slice.
    const int count = std::clamp(graph.GridLineCount(), 0, static_cast<int>(lines.size()));
    key.lines.assign(lines.begin(), lines.begin() + count);
    // The whole coordinate table is copied, not just the pen range.
    key.xs = graph.XCoordTable();
    key.penDownIndex = s.PenDownIndex;
    key.penUpIndex = s.PenUpIndex;
    key.graphY1 = s.GraphY1;
    key.graphY2 = s.GraphY2;
    key.blockLength = SmoothingBlockLength(s.Smoothing);
    key.historyEpoch = graph.HistoryEpoch();
    return key;
}

}  // namespace zeph
