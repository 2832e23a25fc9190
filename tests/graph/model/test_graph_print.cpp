// Printing a graph on the recording print canvas: where the plot lands in
// millimetres, where the printer's position is left, which parts are
// printed, line widths on paper, clipping, and the graph's settings given
// back on every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "support/recording_print_canvas.h"
#include "graph/model/draw_surface.h"
#include "graph/model/graph_drawing.h"
#include "graph/model/graph_print.h"
#include "graph/model/graph_test_support.h"

using namespace zeph;
using zeph::testing::RecordingPrintCanvas;
using Kind = RecordingPrintCanvas::Kind;

namespace {

// Colour given to the level curve; the print tests find its printed lines and points in the
// recording by this value alone.
constexpr std::int32_t kLevelColor = 0x0000C0;
// Grid lines are counted and measured by this colour, so no other part of the graph may use it.
constexpr std::int32_t kGridColor = 0x404040;

// Fixture graph: one enabled, visible curve held at 75 on every grid point, drawn on its own
// scale, with grid style 1 and a print title that has leading spaces and differs from the screen
// title.
class Printing : public ::testing::Test {
protected:
    Printing() {
        graph.Title("Screen title");
        graph.PrintTitle("  Printed title");
        graph.GridStyle(1);
        graph.GridColor(kGridColor);
        graph.CurveSet(0, "dB", 0, Variant(false), 50, 50, 1, 10, "Level", kLevelColor);
        // The loop bound is inclusive, so every point from 0 through kGridLast gets a value.
        for (int i = 0; i <= kGridLast; ++i) graph.Curves(0, i, 75);
        graph.CurveEnabled(0, true);
        graph.CurveVisible(0, true);
        graph.CurveWidth(0, 1);
        graph.ScaleCurve(0, 0);
        graph.ScaleCurveVisible(0, true);
        graph.CurvesChanged(true);
    }

    // The frame: the only rectangle a print draws.
    static RecordingPrintCanvas::Op Frame(const RecordingPrintCanvas& canvas, std::size_t which = 0) {
        const auto rects = canvas.OfKind(Kind::Rectangle);
        if (rects.size() <= which) throw std::runtime_error("no frame printed");
        return rects[which];
    }

    BodeGraph graph{zeph::testing::TestSetup()};
};

// Requested left, width and height of zero mean "use the default"; the frame fields are the
// expected millimetre edges and height.
struct PlaceCase {
    double pageWidth;
    std::int16_t left, width, height;
    double frameLeft, frameRight, frameHeight;
};

class PrintPlace : public Printing, public ::testing::WithParamInterface<PlaceCase> {};

// The top is always 30 here, so the frame's top edge must be exactly 30 whatever the horizontal
// case.
TEST_P(PrintPlace, PlotLandsWhereAskedOrCentred) {
    const PlaceCase& p = GetParam();
    RecordingPrintCanvas canvas(p.pageWidth);
    GraphPrint(graph, canvas, p.left, 30, p.width, p.height, true, 1, true, true);
    const auto frame = Frame(canvas);
    EXPECT_NEAR(frame.x1, p.frameLeft, 0.02);
    EXPECT_NEAR(frame.x2, p.frameRight, 0.02);
    EXPECT_NEAR(frame.y1, 30, 0.02);
    EXPECT_NEAR(frame.y2 - frame.y1, p.frameHeight, 0.02);
}

// Default plot 150 wide by 100 high, centred. On page 190 the left edge is (190 - 150) / 2 = 20.
// On 191 it is 20.5, which rounds to the even 20. On 193 it is 21.5, which rounds to 22. A 120 x
// 80 plot on 190 starts at 35 and ends at 155. An asked left of 12 with width 100 is kept as is,
// giving 12 to 112.
INSTANTIATE_TEST_SUITE_P(
    Defaults, PrintPlace,
    ::testing::Values(PlaceCase{190, 0, 0, 0, 20, 170, 100},   // 150 x 100 centred
                      PlaceCase{191, 0, 0, 0, 20, 170, 100},   // 20.5 rounds to the even 20
                      PlaceCase{193, 0, 0, 0, 22, 172, 100},   // 21.5 rounds to 22
                      PlaceCase{190, 0, 120, 80, 35, 155, 80},
                      PlaceCase{190, 12, 100, 60, 12, 112, 60}));

// A top of 0 means "continue below what is already printed": two text lines plus three empty ones
// put the frame at 5 line heights, rounded to a whole millimetre.
TEST_F(Printing, TopZeroStartsThreeLinesBelowTheCurrentLineOnAWholeMillimetre) {
    RecordingPrintCanvas canvas;
    canvas.SetFont(PrintFont{"Verdana", 8, false});
    canvas.PrintLine("Report line one");
    canvas.PrintLine("Report line two");
    const double line = canvas.LineHeight();
    // std::nearbyint rounds in the current mode, by default to nearest with halves to even, the
    // same rounding the placement cases show.
    const double expectedTop = std::nearbyint(5 * line);  // two printed lines, three empty ones
    GraphPrint(graph, canvas, 0, 0, 0, 0, true, 1, true, true);
    EXPECT_NEAR(Frame(canvas).y1, expectedTop, 0.01);
    // Without this guard a font whose line height made 5 * line whole would let an unrounded top
    // pass unnoticed.
    EXPECT_NE(expectedTop, 5 * line);  // the rounding matters here
}

TEST_F(Printing, LeavesThePositionAtTheLeftEdgeFiveMillimetresBelowThePlot) {
    RecordingPrintCanvas canvas;
    // A non-zero starting x shows that the print resets x to the left edge rather than keeping
    // where the printer was.
    canvas.CurrentX(40);
    GraphPrint(graph, canvas, 25, 40, 150, 100, true, 1, true, true);
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 0);
    // Top 40 plus plot height 100 plus a 5 mm gap gives 145.
    EXPECT_NEAR(canvas.CurrentY(), 40 + 100 + 5, 1e-9);
    // The font, draw width and pen mode checked below are what the canvas holds once the print is
    // over.
    EXPECT_EQ(canvas.Font().Name, "Verdana");
    EXPECT_EQ(canvas.Font().Size, 8);
    EXPECT_FALSE(canvas.Font().Bold);
    EXPECT_EQ(canvas.DrawWidth(), 1);
    EXPECT_EQ(canvas.PenMode(), PrintPenMode::CopyPen);
}

// The plot spans 10 to 110, centre 60, but the title must centre on the 190 mm page at 95. It must
// also be trimmed of its two leading spaces and sit above the plot's top of 30.
TEST_F(Printing, PrintsThePrintTitleTrimmedAndCentredOnThePage) {
    RecordingPrintCanvas canvas(190);
    GraphPrint(graph, canvas, 10, 30, 100, 60, true, 1, true, true);
    const auto texts = canvas.OfKind(Kind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "Printed title");
    const double width = canvas.TextWidth("Printed title");
    EXPECT_NEAR(texts[0].x1 + width / 2, 95, 0.1);  // centre of the page, not of the plot
    EXPECT_LT(texts[0].y1, 30);
    for (const auto& text : texts) EXPECT_NE(text.text, "Screen title");
}

TEST_F(Printing, ModesOffLeaveOutTitleFrameGridAndScales) {
    RecordingPrintCanvas full;
    GraphPrint(graph, full, 0, 30, 0, 0, true, 1, true, true);
    EXPECT_EQ(full.OfKind(Kind::Rectangle).size(), 1u);
    // Counts every printed line in the grid colour; used for both the full print and the bare one.
    const auto gridLines = [](const RecordingPrintCanvas& c) {
        int n = 0;
        for (const auto& line : c.OfKind(Kind::Line))
            if (line.color == kGridColor) ++n;
        return n;
    };
    EXPECT_GT(gridLines(full), 5);
    EXPECT_GT(full.OfKind(Kind::Text).size(), 5u);

    RecordingPrintCanvas bare;
    // All four modes off: no frame rectangle and no grid lines may appear.
    GraphPrint(graph, bare, 0, 30, 0, 0, false, 0, false, false);
    EXPECT_TRUE(bare.OfKind(Kind::Rectangle).empty());
    EXPECT_EQ(gridLines(bare), 0);
    // Without scales only the frequency labels remain; no title.
    for (const auto& text : bare.OfKind(Kind::Text)) {
        EXPECT_NE(text.text, "Printed title");
        EXPECT_NE(text.text, "dB");
        // With the default height of 100 and top 30 the plot ends at 130, so every remaining text
        // must lie below it.
        EXPECT_GT(text.y1, 30 + 100);
    }
    // The curve is printed all the same.
    EXPECT_FALSE(bare.OfKind(Kind::Point).empty());
}

// Labels wider than "00000" on four side scales: on paper, too, each column
// leaves room for its widest label, so none runs into the next column or
// into the plot.
TEST_F(Printing, WideSideScaleLabelsKeepClearOfTheNextColumn) {
    // All four curves get their own scale, and each scale's labels carry a distinct colour, 0x10
    // to 0x13. The loop below sorts labels by scale through that colour.
    for (int i = 0; i < 4; ++i) {
        graph.CurveSet(i, "dB", 0, Variant(false), -1000.5f, 10, 2.5f, 2.5f, "Scale", 0x10 + i);
        graph.CurveEnabled(i, true);
        graph.ScaleCurve(i, static_cast<std::int16_t>(i));
        graph.ScaleCurveVisible(i, true);
    }
    RecordingPrintCanvas canvas(190);
    GraphPrint(graph, canvas, 0, 30, 120, 80, true, 1, false, true);
    const auto frame = Frame(canvas);
    // Sentinels far outside the page, so the first label of each scale sets both extents.
    double left[4] = {1e9, 1e9, 1e9, 1e9}, right[4] = {-1e9, -1e9, -1e9, -1e9};
    for (const auto& text : canvas.OfKind(Kind::Text)) {
        // Skips titles, frequency labels and any other text not in one of the four scale colours.
        if (text.color < 0x10 || text.color > 0x13) continue;
        const int scale = text.color - 0x10;
        left[scale] = std::min(left[scale], text.x1);
        right[scale] = std::max(right[scale], text.x1 + canvas.TextWidth(text.text));
    }
    // Outer left, inner left, the plot, inner right, outer right.
    EXPECT_LE(right[2], left[0]);
    EXPECT_LE(right[0], frame.x1);
    EXPECT_GE(left[1], frame.x2);
    EXPECT_LE(right[1], left[3]);
}

// Side scales on paper stay inside the printable width with a margin: a
// plot whose label columns would reach the edge moves, and only when the
// labels and the plot are wider than the page together does it narrow.
// Labels that fit keep the plot where it was asked for.
struct LabelFitCase {
    // Used as the generated test name by the lambda in the instantiation.
    const char* name;
    float labelValue;  // the bottom label of every scale
    double pageWidth;
    // Zero for left or width means the default placement, as in PlaceCase.
    std::int16_t left, width;
    double frameLeft, frameRight;  // where the plot must land; < 0: anywhere that fits
};

class PrintedLabelsFit : public Printing, public ::testing::WithParamInterface<LabelFitCase> {};

TEST_P(PrintedLabelsFit, EveryLabelStaysOnThePage) {
    const LabelFitCase& p = GetParam();
    for (int i = 0; i < 4; ++i) {
        graph.CurveSet(i, "dB", 0, Variant(false), p.labelValue, 10, 2.5f, 2.5f, "Scale", 0x10 + i);
        graph.CurveEnabled(i, true);
        graph.ScaleCurve(i, static_cast<std::int16_t>(i));
        graph.ScaleCurveVisible(i, true);
    }
    RecordingPrintCanvas canvas(p.pageWidth);
    GraphPrint(graph, canvas, p.left, 30, p.width, 100, true, 1, false, true);
    const auto frame = Frame(canvas);
    // The side margin is 30 twips, converted to millimetres; every scale label must keep clear of
    // both page edges by this much.
    const double margin = 30 / kTwipsPerMillimetre;
    int labels = 0;
    for (const auto& text : canvas.OfKind(Kind::Text)) {
        if (text.color < 0x10 || text.color > 0x13) continue;
        ++labels;
        EXPECT_GE(text.x1, margin - 1e-9) << text.text;
        EXPECT_LE(text.x1 + canvas.TextWidth(text.text), p.pageWidth - margin + 1e-9) << text.text;
        // A label starting left of the frame must end at or before the frame's left edge; any
        // other must start at or after its right edge. Labels therefore never overlap the plot.
        const bool leftOfPlot = text.x1 < frame.x1;
        if (leftOfPlot) {
            EXPECT_LE(text.x1 + canvas.TextWidth(text.text), frame.x1 + 1e-9) << text.text;
        } else {
            EXPECT_GE(text.x1, frame.x2 - 1e-9) << text.text;
        }
    }
    // More than four labels per scale must be seen, so the checks above cannot pass on an empty
    // loop.
    EXPECT_GT(labels, 4 * 4);
    // A negative expected left means the case only demands that the labels fit, not a particular
    // place.
    if (p.frameLeft >= 0) {
        EXPECT_NEAR(frame.x1, p.frameLeft, 0.02);
        EXPECT_NEAR(frame.x2, p.frameRight, 0.02);
    }
    // Whatever moving or narrowing happens, the height of 100 is kept.
    EXPECT_NEAR(frame.y2 - frame.y1, 100, 0.02);
}

// The ordinary cases match the plain placement: 20 to 170 centred on 190, and 25 to 165 when 25
// and 140 are asked for. On a 250 page the default 150 plot centres at (250 - 150) / 2 = 50,
// ending at 200, and the wide labels still fit beside it.
INSTANTIATE_TEST_SUITE_P(
    Widths, PrintedLabelsFit,
    ::testing::Values(LabelFitCase{"OrdinaryLabelsKeepTheCentredPlot", 60, 190, 0, 0, 20, 170},
                      LabelFitCase{"OrdinaryLabelsKeepTheAskedPlace", 50, 190, 25, 140, 25, 165},
                      LabelFitCase{"WideLabelsNarrowACentredPlot", -1000.5f, 190, 0, 0, -1, -1},
                      LabelFitCase{"WideLabelsFitAWidePage", -1000.5f, 250, 0, 0, 50, 200},
                      LabelFitCase{"WideLabelsMoveAPlotPlacedNearTheEdge", -1000.5f, 250, 10, 150, -1, -1},
                      LabelFitCase{"AnOrdinaryPlotTooFarRightMoves", 50, 190, 30, 150, -1, -1}),
    [](const ::testing::TestParamInfo<LabelFitCase>& info) { return std::string(info.param.name); });

TEST_F(Printing, CurveLinesAreAsWideOnPaperAsOnScreen) {
    // The result is the screen width times 15 divided by the third argument, rounded to nearest
    // with halves to even, as the four worked cases show.
    EXPECT_EQ(PrintedLineWidth(1, 15, 2.4), 6);   // 6.25
    EXPECT_EQ(PrintedLineWidth(2, 15, 2.4), 12);  // 12.5 to the even 12
    EXPECT_EQ(PrintedLineWidth(3, 15, 2.4), 19);  // 18.75
    EXPECT_EQ(PrintedLineWidth(1, 15, 1.2), 12);  // 12.5 at 1200 dots an inch

    // Width 2 must print 12 wide on this canvas, as in the second case above, and every curve
    // segment must carry that width.
    graph.CurveWidth(0, 2);
    RecordingPrintCanvas canvas(190, 277, 600);
    GraphPrint(graph, canvas, 0, 30, 0, 0, true, 1, true, true);
    int curveLines = 0;
    for (const auto& line : canvas.OfKind(Kind::Line)) {
        if (line.color != kLevelColor) continue;
        ++curveLines;
        EXPECT_EQ(line.width, 12);
    }
    // More than 100 curve segments must be seen, so the width check actually ran.
    EXPECT_GT(curveLines, 100);
    // Grid lines one screen pixel wide: 15 / 2.4 = 6.25, stored as 6.
    for (const auto& line : canvas.OfKind(Kind::Line))
        if (line.color == kGridColor) {
            EXPECT_EQ(line.width, 6);
        }
}

// Curve value by index: 75 up to 149, 140 from 150 to 249, 80 from 250 to 349, 20 after that. It
// leaves the plot upward and downward, and every printed segment must still have both ends inside
// the frame.
TEST_F(Printing, CurveLeavingThePlotIsClippedAtItsEdges) {
    // Up above the top, back inside, down below the bottom.
    for (int i = 0; i <= kGridLast; ++i) graph.Curves(0, i, i < 150 ? 75.0f : (i < 250 ? 140.0f : (i < 350 ? 80.0f : 20.0f)));
    RecordingPrintCanvas canvas;
    // Modes off, so only the frame and the curve are drawn and no grid line can be mistaken for a
    // curve segment.
    GraphPrint(graph, canvas, 0, 30, 0, 0, true, 0, false, false);
    const auto frame = Frame(canvas);
    int lines = 0;
    for (const auto& line : canvas.OfKind(Kind::Line)) {
        if (line.color != kLevelColor) continue;
        ++lines;
        EXPECT_GE(line.y1, frame.y1 - 1e-6);
        EXPECT_LE(line.y1, frame.y2 + 1e-6);
        EXPECT_GE(line.y2, frame.y1 - 1e-6);
        EXPECT_LE(line.y2, frame.y2 + 1e-6);
        // Nothing is drawn along the edges while the curve is outside.
        EXPECT_FALSE(std::abs(line.y1 - frame.y1) < 1e-6 && std::abs(line.y2 - frame.y1) < 1e-6);
    }
    EXPECT_GT(lines, 100);
}

// The first curve lies wholly above its plot, so that print ends with the curve outside. The
// second graph, printed on the same canvas, must still get its own frame and grid.
TEST_F(Printing, SecondGraphOnThePageKeepsItsFrameWhenTheFirstCurveEndedOutside) {
    for (int i = 0; i <= kGridLast; ++i) graph.Curves(0, i, 500);  // far above the plot
    BodeGraph second(zeph::testing::TestSetup("BodeGraph2"));
    second.GridStyle(1);
    second.CurveSet(0, "ohm", 0, Variant(false), 0, 50, 1, 10, "Impedance", 0x00C000);
    second.CurveEnabled(0, true);
    second.CurveVisible(0, true);

    RecordingPrintCanvas canvas;
    GraphPrint(graph, canvas, 0, 0, 0, 0, true, 1, true, true);
    GraphPrint(second, canvas, 0, 0, 0, 0, true, 1, true, true);
    ASSERT_EQ(canvas.OfKind(Kind::Rectangle).size(), 2u);
    const auto secondFrame = Frame(canvas, 1);
    // Top 0 continues below the position the first print left, 5 mm under its plot, so the second
    // frame starts more than 5 below the first.
    EXPECT_GT(secondFrame.y1, Frame(canvas).y2 + 5);
    int secondGrid = 0;
    for (const auto& line : canvas.OfKind(Kind::Line))
        if (line.y1 >= secondFrame.y1 && line.y2 <= secondFrame.y2 && line.color == second.GridColor()) ++secondGrid;
    EXPECT_GT(secondGrid, 5);
}

TEST_F(Printing, HistoryTracesPrintUnderTheCurves) {
    // The screen pass takes the traces.
    RecordingSurface surface;
    DrawingView view(&surface);
    graph.SetView(&view);
    graph.CurvePermanent(0, true);
    for (float level : {60.0f, 65.0f, 70.0f}) {
        for (int i = 0; i <= kGridLast; ++i) graph.Curves(0, i, level);
        graph.CurvesChanged(true);
    }
    // Detached before printing, so the print alone produces the recorded points.
    graph.SetView(nullptr);
    ASSERT_EQ(graph.HistoryPos(), 2);

    RecordingPrintCanvas canvas;
    GraphPrint(graph, canvas, 0, 30, 0, 0, true, 0, false, false);
    // Every trace and the curve start with a point; traces come first.
    const auto points = canvas.OfKind(Kind::Point);
    // Three traces plus the curve, each starting with one point; any extra point would mean a
    // trace was printed twice or added.
    ASSERT_EQ(points.size(), 4u);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(points[static_cast<unsigned>(t)].color, graph.HistoryTrace(t).Color);
    EXPECT_EQ(points[3].color, kLevelColor);
    EXPECT_EQ(graph.HistoryPos(), 2);  // printing takes no trace
}

// ---- Settings given back ------------------------------------------------------------

struct Snapshot {
    // Every graph setting the print touches, captured so a later snapshot can be compared field by
    // field.
    std::int32_t x1, x2, y1, y2, gridStyle;
    std::int16_t titleVisible;
    bool scaleVisible, border;
    std::string title;
    std::array<std::int32_t, kGridPoints> xs;
    float yMin, yRange;

    explicit Snapshot(const BodeGraph& g)
        : x1(g.GraphX1()), x2(g.GraphX2()), y1(g.GraphY1()), y2(g.GraphY2()), gridStyle(g.GridStyle()),
          titleVisible(g.Settings().TitleVisible), scaleVisible(g.ScaleVisible()), border(g.Settings().BorderVisible),
          title(g.Title()), xs(g.XCoordTable()), yMin(g.CurveYMin(0)), yRange(g.CurveYRange(0)) {}
    void ExpectSame(const Snapshot& o) const {
        EXPECT_EQ(x1, o.x1);
        EXPECT_EQ(x2, o.x2);
        EXPECT_EQ(y1, o.y1);
        EXPECT_EQ(y2, o.y2);
        EXPECT_EQ(gridStyle, o.gridStyle);
        EXPECT_EQ(titleVisible, o.titleVisible);
        EXPECT_EQ(scaleVisible, o.scaleVisible);
        EXPECT_EQ(border, o.border);
        EXPECT_EQ(title, o.title);
        // The whole coordinate table is compared at once; element-by-element failures are not
        // reported.
        EXPECT_TRUE(xs == o.xs);
        EXPECT_EQ(yMin, o.yMin);
        EXPECT_EQ(yRange, o.yRange);
    }
};

TEST_F(Printing, GivesTheGraphItsScreenSettingsBack) {
    // Set off first, so a print that switched scales on and left them on would show here.
    graph.ScaleVisible(false);
    const Snapshot before(graph);
    RecordingPrintCanvas canvas;
    canvas.ForeColor(0x123456);
    canvas.FillColor(0x654321);
    GraphPrint(graph, canvas, 0, 0, 0, 0, false, 2, true, true);
    Snapshot(graph).ExpectSame(before);
    EXPECT_EQ(canvas.ForeColor(), 0x123456);
    EXPECT_EQ(canvas.FillColor(), 0x654321);
    // After printing, the graph's printer scale is left at twips per millimetre.
    EXPECT_FLOAT_EQ(graph.PrinterScaleX(), static_cast<float>(kTwipsPerMillimetre));
}

// The parameter is the canvas step at which the printer fails.
class FailingPrinter : public Printing, public ::testing::WithParamInterface<int> {};

TEST_P(FailingPrinter, SettingsComeBackWhenThePrinterFails) {
    const Snapshot before(graph);
    RecordingPrintCanvas canvas;
    canvas.ForeColor(0x111111);
    canvas.FillColor(0x222222);
    // The canvas throws at the given step; GraphPrint must let the std::runtime_error through and
    // still give back both the graph's settings and the canvas colours.
    canvas.FailAt(GetParam());
    EXPECT_THROW(GraphPrint(graph, canvas, 0, 0, 0, 0, false, 2, true, false), std::runtime_error);
    Snapshot(graph).ExpectSame(before);
    EXPECT_EQ(canvas.ForeColor(), 0x111111);
    EXPECT_EQ(canvas.FillColor(), 0x222222);
}

// In the font set-up, on the first line, among the texts, among the curve's lines.
INSTANTIATE_TEST_SUITE_P(AtEveryStage, FailingPrinter, ::testing::Values(1, 4, 12, 40, 300));

TEST_F(Printing, PlotBeyondTheCoordinateLimitFailsAndRestores) {
    const Snapshot before(graph);
    // A plot at 500 mm on a 1000 mm page goes past the coordinate limit GraphPrint accepts. It
    // throws std::overflow_error, and the snapshot shows that nothing of the graph stays changed.
    RecordingPrintCanvas canvas(1000, 1000);
    EXPECT_THROW(GraphPrint(graph, canvas, 500, 30, 150, 100, true, 1, true, true), std::overflow_error);
    Snapshot(graph).ExpectSame(before);
}

}  // namespace
