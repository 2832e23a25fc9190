#pragma once
// The drawing half of the graph's redraw: the title, the line list (border
// box and grid), the scale labels and frequency labels, and the layers drawn
// onto a DrawSurface: background and grid, history traces, live curves,
// texts and the range box.
//
// The model runs the redraw (guard, layout, scale pass, flags) and calls a
// GraphView; DrawingView is the view that draws with these procedures. The
// printing builds the same lists with its own measurements and draws them
// with its own layers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graph/model/bode_graph.h"
#include "graph/model/draw_surface.h"
#include "graph/model/scale_labels.h"

namespace zeph {

// ---- Lists -------------------------------------------------------------------

// Ticks of one frequency-label list.
constexpr int kMaxFrequencyLabels = 101;

// Where a pass measures and what it is for.
struct ListContext {
    const TextMeasurer* measurer = nullptr;
    double availableWidth = 0;  // the control's inner width, or the page's
    bool printing = false;
};

// Restarts the text list, with the title as entry 0 when it is shown.
void PreparaTitolo(BodeGraph& graph, const ListContext& ctx);
// Rebuilds the line list: the border box, the frequency lines and the level
// lines of the first visible curve. Fine lines are dropped (and main lines
// thinned) rather than overflow the list.
void CostruisciGriglia(BodeGraph& graph);
// After the scale pass: the side-scale labels with their units, then the
// frequency labels, appended to the text list. Side scale i stands in column
// i: 0 just left of the plot, 1 just right, 2 at the left edge, 3 at the
// right edge. Only assigned scales that are shown are drawn.
void DisegnaScale(BodeGraph& graph, const ListContext& ctx);

// Label of a frequency tick ("2", "50", "1k", "200k"), or "" when the value
// takes no label.
std::string FrequencyLabel(float hz);
// A text of the list as it is drawn: without its trailing blanks.
std::string DrawnText(const GraphText& item);

// ---- Layers ------------------------------------------------------------------

// The plot background and the grid lines.
void DisegnaGriglia(BodeGraph& graph, DrawSurface& surface);
// Rings from `inner` in the middle to `outer` at the edges.
void SfondoSfumato(DrawSurface& surface, double x1, double y1, double x2, double y2, std::int32_t inner,
                   std::int32_t outer);
// The history traces, under the curves.
void DisegnaMemoria(BodeGraph& graph, DrawSurface& surface);
// The live curves; takes a history trace of every drawn permanent curve when
// a change was announced.
void DisegnaCurve(BodeGraph& graph, DrawSurface& surface);
// DisegnaCurve's two halves: the curves drawn, and the traces taken (the
// history's fading steps on whether or not a trace is taken).
void DrawLiveCurves(const BodeGraph& graph, DrawSurface& surface);
void TakeCurveTraces(BodeGraph& graph);
// One curve record from the pen-down to the pen-up point, clamped at the plot
// edges, smoothed in blocks of `blockLength` points when its flag is on.
void DrawCurveRecord(const BodeGraph& graph, const GraphCurve& curve, int blockLength, DrawSurface& surface);
// The text list.
void DisegnaTesti(BodeGraph& graph, DrawSurface& surface);

// The rectangle of the last drawn range box, twips.
struct RangeBox {
    std::int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
// The translucent band of the range box between RangeMin and RangeMax; false
// when none is drawn.
bool DisegnaRange(const BodeGraph& graph, DrawSurface& surface, RangeBox& box);
// Where DisegnaRange draws the box, without drawing it; false when it draws none.
bool PlaceRange(const BodeGraph& graph, RangeBox& box);
// A translucent filled rectangle; empty sides widen to one twip and reversed
// corners are put in order. Opacity outside 0..100 throws std::out_of_range.
void DrawBox(DrawSurface& surface, double tX1, double tY1, double tX2, double tY2, std::int32_t tBackColor,
             int tOpacity);

// ---- The background ------------------------------------------------------------

// Everything the lower layers (background, picture, grid, history traces)
// are drawn from, apart from the traces themselves, which the graph's history
// epoch and position stand for. Equal keys draw the same lower layers, so a
// view may keep them as one image and draw only the upper layers (live
// curves, texts, range box) over a copy of it.
struct BackgroundKey {
    std::int32_t backColor = 0;
    std::int32_t graphBackColor = 0;
    bool gradient = false;
    std::uint64_t pictureVersion = 0;
    bool hasPicture = false;
    std::vector<GraphLine> lines;
    std::array<std::int32_t, kGridPoints> xs{};
    std::int16_t penDownIndex = 0;
    std::int16_t penUpIndex = 0;
    std::int32_t graphY1 = 0;
    std::int32_t graphY2 = 0;
    int blockLength = 0;
    std::uint64_t historyEpoch = 0;
    bool operator==(const BackgroundKey&) const = default;
};
BackgroundKey BackgroundKeyOf(BodeGraph& graph);

// The lower layers: clear, picture, grid.
void DrawBackground(BodeGraph& graph, DrawSurface& surface);
// History traces `first`..HistoryPos() over what is drawn.
void DrawHistoryFrom(BodeGraph& graph, DrawSurface& surface, int first);

// ---- The view ----------------------------------------------------------------

// Draws the redraw's layers onto a surface. The widget derives from it to
// give the surface of its back-buffer image and to place its cursors.
class DrawingView : public GraphView {
public:
    explicit DrawingView(DrawSurface* surface = nullptr) : surface_(surface) {}
    void SetSurface(DrawSurface* surface) { surface_ = surface; }

    void PrepareLists(BodeGraph& graph) override;
    void Paint(BodeGraph& graph) override;

    const RangeBox& LastRangeBox() const { return range_; }

protected:
    // Clears the image and draws the layers onto `surface`.
    void DrawLayers(BodeGraph& graph, DrawSurface& surface);
    // The scale and frequency labels into the text list, as Paint does
    // before it draws.
    void ListScaleLabels(BodeGraph& graph);
    // The upper layers: live curves (taking their traces), texts, range box.
    void DrawUpperLayers(BodeGraph& graph, DrawSurface& surface);
    // DrawUpperLayers in two halves, for a view that draws its pixels later
    // than the redraw: what the redraw does to the graph (the traces taken,
    // the range box placed), and the pixels alone, which change nothing.
    void PassUpperLayers(BodeGraph& graph);
    void DrawUpperPixels(BodeGraph& graph, DrawSurface& surface) const;

private:
    DrawSurface* surface_;
    RangeBox range_;
};

}  // namespace zeph
