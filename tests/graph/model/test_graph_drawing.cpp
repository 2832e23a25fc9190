// The drawing half of the redraw, recorded on a RecordingSurface: curves
// clamped at the plot edges, smoothing, history traces, grid lines, ticks,
// labels, title, gradient and range box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "common/colour_effects.h"
#include "common/rounding.h"
#include "graph/model/bode_graph.h"
#include "graph/model/curve_stroke.h"
#include "graph/model/draw_surface.h"
#include "graph/model/graph_drawing.h"
#include "graph/model/property_bag.h"
#include "graph/model/graph_test_support.h"

using namespace zeph;
using Op = RecordingSurface::Op;
using Kind = RecordingSurface::Kind;

namespace {

class Drawing : public ::testing::Test {
protected:
    Drawing() {
        graph.SetView(&view);
        graph.SetTextMeasurer(&surface);
        graph.GridStyle(2);  // an empty stored layout gives style 0
        surface.Reset();
    }
    ~Drawing() override {
        graph.SetView(nullptr);
        graph.SetTextMeasurer(nullptr);
    }

    // Curve c visible and enabled on a 50..100 scale, every point at `level`.
    void FlatCurve(int c, float level, std::int32_t color) {
        graph.CurveSet(c, "dB", 0, Variant(false), 50, 50, 1, 5, "Level", color);
        for (int i = 0; i <= kGridLast; ++i) graph.Curves(c, i, level);
        graph.CurveEnabled(c, true);
        graph.CurveVisible(c, true);
    }

    // The drawing of one colour: its first pixel and every line after it.
    std::vector<Op> OpsOfColor(std::int32_t color) const {
        std::vector<Op> out;
        for (const Op& op : surface.Ops())
            if ((op.kind == Kind::Pixel || op.kind == Kind::Line) && op.color == color) out.push_back(op);
        return out;
    }

    double X(int point) const { return graph.XCoordTable()[static_cast<unsigned>(point)]; }

    RecordingSurface surface;
    DrawingView view{&surface};
    BodeGraph graph{zeph::testing::TestSetup(), PropertyBag()};
};

}  // namespace

TEST_F(Drawing, CurveAbovePlotIsClampedToTheTopEdgeAndResumesFromIt) {
    const std::int32_t color = 0x123456;
    FlatCurve(0, 75, color);
    for (int i = 150; i <= 170; ++i) graph.Curves(0, i, 200);
    graph.CurvesChanged(true);

    const double top = graph.GraphY1();
    const std::vector<Op> ops = OpsOfColor(color);
    // One pixel for point 100, then one line per point 101..400.
    ASSERT_EQ(ops.size(), 301u);
    ASSERT_EQ(ops[0].kind, Kind::Pixel);
    EXPECT_EQ(ops[0].x1, X(100));

    const Op& into150 = ops[150 - 100];
    EXPECT_EQ(into150.x2, X(150));
    EXPECT_EQ(into150.y2, top);
    EXPECT_EQ(into150.mode, DrawMode::CopyPen);
    for (int p = 151; p <= 170; ++p) {
        const Op& line = ops[static_cast<unsigned>(p - 100)];
        EXPECT_EQ(line.mode, DrawMode::NoOp) << p;
        EXPECT_EQ(line.y2, top) << p;
    }
    // Point 171 is put on the top edge without a line; 172 is drawn from there.
    const Op& at171 = ops[171 - 100];
    EXPECT_EQ(at171.mode, DrawMode::NoOp);
    EXPECT_EQ(at171.x1, X(171));
    EXPECT_EQ(at171.y1, top);
    const Op& into172 = ops[172 - 100];
    EXPECT_EQ(into172.mode, DrawMode::CopyPen);
    EXPECT_EQ(into172.x1, X(171));
    EXPECT_EQ(into172.y1, top);
    EXPECT_EQ(into172.x2, X(172));
}

TEST_F(Drawing, CurveBelowPlotShowsOnlyItsFirstPointAndOneLineOnTheBottomEdge) {
    const std::int32_t color = 0x00AA00;
    FlatCurve(2, -500, color);
    graph.CurvesChanged(true);

    const double bottom = graph.GraphY2();
    const std::vector<Op> ops = OpsOfColor(color);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].kind, Kind::Pixel);
    EXPECT_EQ(ops[0].y1, bottom);
    std::vector<Op> shown;
    for (const Op& op : ops)
        if (op.kind == Kind::Line && op.mode == DrawMode::CopyPen) shown.push_back(op);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].y1, bottom);
    EXPECT_EQ(shown[0].y2, bottom);
    EXPECT_EQ(shown[0].x2, X(101));
}

TEST_F(Drawing, CurveJumpingFromAboveToBelowSpansThePlot) {
    const std::int32_t color = 0x0000EE;
    FlatCurve(0, 75, color);
    for (int i = 200; i <= 210; ++i) graph.Curves(0, i, 500);
    for (int i = 211; i <= 220; ++i) graph.Curves(0, i, -500);
    graph.CurvesChanged(true);
    const std::vector<Op> ops = OpsOfColor(color);
    const Op& into212 = ops[212 - 100];
    EXPECT_EQ(into212.mode, DrawMode::CopyPen);
    EXPECT_EQ(into212.y1, graph.GraphY1());
    EXPECT_EQ(into212.y2, graph.GraphY2());
}

// A curve is drawn over the points that hold its data and lie between pen
// down and pen up (100..400 here), and nowhere else: no line to the zeros
// outside a measured curve's data.
TEST_F(Drawing, CurveIsDrawnOnlyOverItsDataWithinThePenRange) {
    struct Case {
        int first, last;  // the curve's data
        int drawnFirst, drawnLast;  // -1: nothing drawn
    };
    const Case cases[] = {
        {0, kGridLast, 100, 400}, {150, 300, 150, 300}, {0, 250, 100, 250}, {350, kGridLast, 350, 400},
        {420, 480, -1, -1},       {20, 90, -1, -1},     {300, 200, -1, -1}, {400, 400, 400, 400},
    };
    const std::int32_t color = 0x2040A0;
    for (const Case& c : cases) {
        FlatCurve(3, 0, color);  // the zeros outside the data lie below the plot
        for (int i = c.first; i <= c.last; ++i) graph.Curves(3, i, 75);
        graph.CurveDataRange(3, c.first, c.last);
        surface.Reset();
        graph.CurvesChanged(true);
        const std::vector<Op> ops = OpsOfColor(color);
        if (c.drawnFirst < 0) {
            EXPECT_TRUE(ops.empty()) << c.first << ".." << c.last;
            continue;
        }
        ASSERT_EQ(ops.size(), static_cast<std::size_t>(c.drawnLast - c.drawnFirst + 1)) << c.first;
        EXPECT_EQ(ops.front().kind, Kind::Pixel);
        EXPECT_EQ(ops.front().x1, X(c.drawnFirst)) << c.first;
        const Op& last = ops.back();
        EXPECT_EQ(last.kind == Kind::Pixel ? last.x1 : last.x2, X(c.drawnLast)) << c.first;
        for (const Op& op : ops) {  // never down to the zeros
            EXPECT_LT(op.y1, graph.GraphY2()) << c.first;
            if (op.kind == Kind::Line) {
                EXPECT_LT(op.y2, graph.GraphY2()) << c.first;
            }
        }
    }
}

TEST(SmoothingBlocks, LengthPerSettingNeverBelowOne) {
    struct Case {
        int smoothing, length;
    };
    for (const Case& c : std::vector<Case>{{1, 29}, {2, 15}, {3, 10}, {6, 5}, {0, 1}, {59, 1}, {-3, 1}, {1000, 1}})
        EXPECT_EQ(SmoothingBlockLength(c.smoothing), c.length) << c.smoothing;
}

TEST_F(Drawing, SmoothedCurveIsDrawnInStepsOfOneBlock) {
    const std::int32_t color = 0x654321;
    FlatCurve(0, 0, color);
    for (int i = 0; i <= kGridLast; ++i) graph.Curves(0, i, 50.0f + static_cast<float>(i % 7) * 7.0f);
    graph.CurveSmoothing(0, true);
    graph.Smoothing(3);
    graph.PenDown(20);  // point 100; the pen runs to point 400
    surface.Reset();
    graph.CurvesChanged(true);

    const std::vector<Op> ops = OpsOfColor(color);
    ASSERT_EQ(ops.size(), 301u);
    // 300 points after the first, in 30 blocks of 10: one level per block.
    for (int block = 0; block < 30; ++block) {
        std::set<double> levels;
        for (int k = 1; k < 10; ++k) levels.insert(ops[static_cast<unsigned>(1 + block * 10 + k)].y2);
        EXPECT_EQ(levels.size(), 1u) << block;
        // The level is the block's mean.
        double sum = 0;
        for (int k = 0; k < 10; ++k) sum += graph.Curves(0, 101 + block * 10 + k);
        const double expected = graph.ValueY(graph.Curve(0), sum / 10);
        EXPECT_NEAR(*levels.begin(), expected, 0.5) << block;
    }
}

TEST_F(Drawing, SmoothedNegativeLevelsKeepTheirSign) {
    const std::int32_t color = 0x111111;
    graph.CurveSet(0, "dB", 0, Variant(false), -20, 40, 1, 5, "Level", color);
    for (int i = 0; i <= kGridLast; ++i) graph.Curves(0, i, -10);
    graph.CurveEnabled(0, true);
    graph.CurveVisible(0, true);
    graph.CurveSmoothing(0, true);
    graph.CurvesChanged(true);
    const double atMinus10 = graph.ValueY(graph.Curve(0), -10);
    for (const Op& op : OpsOfColor(color)) EXPECT_NEAR(op.y2, atMinus10, 0.5);
    EXPECT_DOUBLE_EQ(BlockLevel(std::vector<float>{-10, -10, -10}.data(), 3), -10.0);
}

TEST_F(Drawing, PermanentCurvesLeaveTracesDrawnUnderTheCurvesInLightenedColours) {
    FlatCurve(0, 60, 0x800000);
    FlatCurve(1, 70, 0x008000);
    graph.CurvePermanent(0, true);
    graph.CurvePermanent(1, true);
    graph.ClearHistory();
    // The redraw of ClearHistory took the first traces at 100 percent.
    ASSERT_EQ(graph.HistoryPos(), 1);
    EXPECT_EQ(graph.HistoryTrace(0).Color, AdjustBrightness(0x800000, 100));
    EXPECT_EQ(AdjustBrightness(0x800000, 100), 0xFF8080);

    graph.CurvesChanged(true);
    graph.CurvesChanged(true);
    ASSERT_EQ(graph.HistoryPos(), 5);
    EXPECT_EQ(graph.HistoryTrace(4).Color, AdjustBrightness(0x800000, 90));

    // A redraw without an announced change takes no trace.
    surface.Reset();
    graph.DisegnaGrafico();
    EXPECT_EQ(graph.HistoryPos(), 5);

    // Each trace is drawn, in its own colour, before the live curves.
    const auto& ops = surface.Ops();
    auto firstOf = [&](std::int32_t color) {
        return std::find_if(ops.begin(), ops.end(), [&](const Op& op) { return op.kind == Kind::Pixel && op.color == color; });
    };
    const auto trace = firstOf(AdjustBrightness(0x800000, 100));
    const auto live = firstOf(0x800000);
    ASSERT_NE(trace, ops.end());
    ASSERT_NE(live, ops.end());
    EXPECT_LT(trace, live);
    EXPECT_EQ(OpsOfColor(AdjustBrightness(0x800000, 100)).size(), 301u);
}

TEST_F(Drawing, NoPaintSkipsOneRedrawAndKeepsTheChangePending) {
    FlatCurve(0, 60, 0x800000);
    graph.CurvePermanent(0, true);
    graph.NoPaint(true);
    graph.CurvesChanged(true);
    EXPECT_TRUE(surface.Ops().empty());
    EXPECT_EQ(graph.HistoryPos(), -1);
    graph.CurvesChanged(true);
    EXPECT_EQ(graph.HistoryPos(), 0);
}

TEST_F(Drawing, FailingLayerReleasesTheRedrawGuard) {
    struct ThrowingSurface : RecordingSurface {
        bool fail = true;
        void Clear(std::int32_t c) override {
            if (fail) throw std::runtime_error("no device");
            RecordingSurface::Clear(c);
        }
    } failing;
    view.SetSurface(&failing);
    EXPECT_THROW(graph.DisegnaGrafico(), std::runtime_error);
    EXPECT_FALSE(graph.Drawing());
    failing.fail = false;
    graph.DisegnaGrafico();
    EXPECT_EQ(failing.OfKind(Kind::Clear).size(), 1u);
    view.SetSurface(&surface);
}

// ---- Ticks ---------------------------------------------------------------------

TEST(Ticks, LinearScaleFromMinimumByStep) {
    const TickList t = CalcolaTacche(5000, 0, -180, 360, 45, 0, 101);
    ASSERT_EQ(t.Count(), 9);
    EXPECT_EQ(t.values.front(), -180.0f);
    EXPECT_EQ(t.values.back(), 180.0f);
    EXPECT_EQ(t.positions.front(), 5000);
    EXPECT_EQ(t.positions.back(), 0);
    EXPECT_EQ(t.positions[4], 2500);
}

TEST(Ticks, LimitsAreHeldWhateverTheScale) {
    struct Case {
        float min, range, step;
        long long total;
        int kept;
    };
    const std::vector<Case> cases = {
        {-180, 360, 0, 361, 91},    // a step of 0 steps by 1, thinned to every 4th
        {50, 0, 5, 11, 11},          // a range of 0 spans 50 units
        {1e7f, 50, 1, 51, 51},       // a large minimum still advances
        {1e12f, 50, 1, 51, 51},      // a large minimum still advances
        {1e30f, 50, 1, 0, 0},        // a span lost to rounding shows no ticks rather than hang
        {0, 1e9f, 1, 1000000001, 101},  // a huge range is thinned, not walked
        {0, 1, 0.1f, 11, 11},        // the end value is not lost to rounding
        {0, 50, -5, 0, 0},           // a negative step never reaches the top
    };
    for (const Case& c : cases) {
        const TickList t = CalcolaTacche(5000, 0, c.min, c.range, c.step, 0, 101);
        EXPECT_EQ(t.total, c.total) << c.min << " " << c.range << " " << c.step;
        EXPECT_EQ(t.Count(), c.kept) << c.min << " " << c.range << " " << c.step;
        EXPECT_LE(t.Count(), 101);
    }
}

TEST(Ticks, LogarithmicTicksInLoopOrder) {
    const TickList t = CalcolaTacche(0, 3000, 20, 3, 0, 1, 501);
    ASSERT_EQ(t.Count(), 28);
    EXPECT_EQ(t.values[0], 100.0f);  // i = 1: 100, 1000, 10000; then i = 2: 20, 200, ...
    EXPECT_EQ(t.values[3], 20.0f);
    EXPECT_EQ(t.positions[3], 0);
    EXPECT_EQ(t.positions[6], 3000);  // 20000 Hz at the end
    EXPECT_EQ(t.positions[1], static_cast<std::int32_t>(RoundHalfEven(3000 * std::log(50.0) / std::log(1000.0))));
}

// ---- Line list -----------------------------------------------------------------

TEST_F(Drawing, GridStylesAndFrequencyLineClasses) {
    FlatCurve(0, 75, 1);
    graph.ImpostaModiGrafico(0, true, true, -1);
    CostruisciGriglia(graph);
    EXPECT_EQ(graph.GridLineCount(), 1);
    graph.ImpostaModiGrafico(0, false, true, -1);
    CostruisciGriglia(graph);
    EXPECT_EQ(graph.GridLineCount(), 0);

    graph.ImpostaModiGrafico(1, true, true, -1);
    CostruisciGriglia(graph);
    const int style1 = graph.GridLineCount();
    graph.ImpostaModiGrafico(3, true, true, -1);
    CostruisciGriglia(graph);
    EXPECT_EQ(graph.GridLineCount(), style1);
    // Style 1: border, 10 frequency lines, 11 level lines every 5 dB.
    EXPECT_EQ(style1, 1 + 10 + 11);

    graph.ImpostaModiGrafico(2, true, true, -1);
    CostruisciGriglia(graph);
    const auto& lines = graph.GridLines();
    int mainColorMainWidth = 0, mainColorFine = 0, fineColor = 0;
    for (int i = 1; i < graph.GridLineCount(); ++i) {
        const GraphLine& l = lines[static_cast<unsigned>(i)];
        if (l.X1 != l.X2) continue;  // frequency lines only
        if (l.Color == graph.GridFineColor()) ++fineColor;
        else if (l.Width == graph.Settings().GridWidth) ++mainColorMainWidth;
        else ++mainColorFine;
    }
    EXPECT_EQ(mainColorMainWidth + mainColorFine, 10);
    EXPECT_EQ(fineColor, 18);
    EXPECT_EQ(lines[0].Style, -1);
    // Style 2 adds the fine level lines, every 1 dB.
    EXPECT_EQ(graph.GridLineCount(), 1 + 28 + 51 + 11);
}

TEST_F(Drawing, DenseLevelLinesNeverOverflowTheLineList) {
    graph.CurveSet(0, "dB", 0, Variant(false), 0, 1000, 0.001f, 1, "Dense", 1);
    graph.CurveVisible(0, true);
    CostruisciGriglia(graph);
    EXPECT_LE(graph.GridLineCount(), kGridLineLast + 1);
    // The fine lines are dropped; the main lines stay, thinned to the room left.
    int horizontal = 0;
    for (int i = 1; i < graph.GridLineCount(); ++i)
        if (graph.GridLines()[static_cast<unsigned>(i)].Y1 == graph.GridLines()[static_cast<unsigned>(i)].Y2)
            ++horizontal;
    EXPECT_GT(horizontal, 100);
    for (int i = 1; i < graph.GridLineCount(); ++i) {
        const GraphLine& l = graph.GridLines()[static_cast<unsigned>(i)];
        if (l.Y1 == l.Y2) {
            EXPECT_EQ(l.Color, graph.GridColor());
        }
    }
}

// ---- Texts ---------------------------------------------------------------------

TEST_F(Drawing, FrequencyLabelsSitUnderTheirLinesAndEndsAlignWithThePlot) {
    graph.TitleVisible(0);
    graph.DisegnaGrafico();
    std::vector<std::string> labels;
    const auto& texts = graph.GraphTexts();
    for (int i = 0; i < graph.GraphTextCount(); ++i) labels.push_back(texts[static_cast<unsigned>(i)].Text);
    EXPECT_EQ(labels, (std::vector<std::string>{"100", "1k", "10k", "20", "200", "2k", "20k", "50", "500", "5k"}));
    auto find = [&](const std::string& text) {
        for (int i = 0; i < graph.GraphTextCount(); ++i)
            if (texts[static_cast<unsigned>(i)].Text == text) return texts[static_cast<unsigned>(i)];
        return GraphText{};
    };
    EXPECT_EQ(find("20").X, graph.GraphX1());
    EXPECT_EQ(find("20k").X, graph.GraphX2() - 3 * 120);
    EXPECT_EQ(find("20").Y, graph.GraphY2() + 2);
    // 1000 Hz lies log(1000/20) / log(1000) of the way along the axis.
    const double at1k = graph.GraphX1() + (graph.GraphX2() - graph.GraphX1()) * std::log(50.0) / std::log(1000.0);
    EXPECT_NEAR(find("1k").X, at1k - 120, 1.0);
}

// However many decades the axis spans, no frequency label runs into its
// neighbour: the 5s, then the 2s give way; the ends and the decades stay.
TEST_F(Drawing, FrequencyLabelsNeverOverlapAtAnyDecadeCount) {
    graph.TitleVisible(0);
    for (const std::int32_t xMin : {2, 20, 200}) {
        for (std::int32_t decades = 1; decades <= 5; ++decades) {
            graph.xMin(xMin);
            graph.xRange(decades);
            if (graph.xMin() != xMin || graph.xRange() != decades) continue;  // not an axis the dialog offers
            SCOPED_TRACE(::testing::Message() << xMin << " Hz over " << decades << " decades");
            graph.DisegnaGrafico();
            std::vector<GraphText> labels;
            for (int i = 0; i < graph.GraphTextCount(); ++i) {
                const GraphText& t = graph.GraphTexts()[static_cast<unsigned>(i)];
                if (t.Y == graph.GraphY2() + 2) labels.push_back(t);
            }
            ASSERT_GE(labels.size(), 2u);
            std::sort(labels.begin(), labels.end(), [](const GraphText& a, const GraphText& b) { return a.X < b.X; });
            for (std::size_t i = 0; i + 1 < labels.size(); ++i)
                EXPECT_LT(labels[i].X + surface.TextWidth(labels[i].Text), labels[i + 1].X)
                    << labels[i].Text << " runs into " << labels[i + 1].Text;
            // The end labels are always shown.
            EXPECT_EQ(labels.front().X, graph.GraphX1());
            EXPECT_EQ(labels.back().X + surface.TextWidth(labels.back().Text), graph.GraphX2());
        }
    }
}

TEST(FrequencyLabels, Formats) {
    EXPECT_EQ(FrequencyLabel(2), "2");
    EXPECT_EQ(FrequencyLabel(500), "500");
    EXPECT_EQ(FrequencyLabel(1000), "1k");
    EXPECT_EQ(FrequencyLabel(200000), "200k");
    EXPECT_EQ(FrequencyLabel(300), "");
    EXPECT_EQ(ScaleValueText(-180), "-180");
    EXPECT_EQ(ScaleValueText(2.5f), "2.5");
    EXPECT_EQ(ScaleValueText(0.1f), "0.1");
    EXPECT_EQ(ScaleValueText(0), "0");
}

TEST_F(Drawing, SideScalesStandInTheColumnOfTheirIndex) {
    graph.TitleVisible(0);
    graph.CurveSet(5, "deg", 0, Variant(false), -180, 360, 5, 45, "Phase", 0x0000FF);
    graph.ScaleCurve(3, 5);
    graph.ScaleCurveVisible(3, true);
    graph.CurveScaleCaption(3, 2, "low");
    graph.DisegnaGrafico();

    const auto& texts = graph.GraphTexts();
    std::vector<GraphText> scale;
    for (int i = 0; i < graph.GraphTextCount(); ++i)
        if (texts[static_cast<unsigned>(i)].Color == 0x0000FF) scale.push_back(texts[static_cast<unsigned>(i)]);
    // Nine ticks from -180 to 180; the top label would stand under the unit
    // at the control's top edge and gives way to it.
    ASSERT_EQ(scale.size(), 9u);
    const std::int32_t column = graph.Settings().ScaleColumnX[3];
    EXPECT_EQ(column, graph.ControlWidth() - 5 * 120 - 30);
    for (const GraphText& t : scale) EXPECT_EQ(t.X, column);
    EXPECT_EQ(scale[0].Text, "-180");
    EXPECT_EQ(scale[0].Y, graph.GraphY2() - 195 / 2);
    EXPECT_EQ(scale[2].Text, "low");
    EXPECT_EQ(scale[3].Text, "-45");
    EXPECT_EQ(scale[7].Text, "135");
    EXPECT_EQ(scale[8].Text, "deg");
    EXPECT_EQ(scale[8].Y, 0);
    EXPECT_EQ(graph.Settings().ScalesDrawn, 1);

    // A scale that is not shown places nothing.
    graph.ScaleCurveVisible(3, false);
    graph.DisegnaGrafico();
    EXPECT_EQ(graph.Settings().ScalesDrawn, 0);
}

// However short the graph and whatever the title, no label of a side scale
// runs into its neighbour, into the unit above the scale or past the
// control's top edge; the bottom label always stays.
TEST_F(Drawing, SideScaleLabelsNeverOverlapOnAShortGraph) {
    struct Case {
        std::int32_t height;  // twips
        std::int16_t title;
        float yMin, yRange, step;
    };
    const Case cases[] = {
        {6000, 0, -180, 360, 45}, {6000, -1, -180, 360, 45}, {3000, -1, -180, 360, 45},
        {2000, 0, -180, 360, 45}, {1500, -1, 0, 50, 5},      {1200, 0, 60, 50, 5},
        {900, -1, 0, 100, 10},    {4000, 0, 0.5f, 2, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.height << " twips high, title " << c.title << ", " << c.yMin << " + "
                                          << c.yRange << " by " << c.step);
        graph.SetControlSize(9000, c.height);
        graph.TitleVisible(c.title);
        graph.CurveSet(5, "deg", 0, Variant(false), c.yMin, c.yRange, 5, c.step, "Phase", 0x0000FF);
        graph.ScaleCurve(0, 5);
        graph.ScaleCurveVisible(0, true);
        graph.DisegnaGrafico();
        std::vector<GraphText> scale;
        for (int i = 0; i < graph.GraphTextCount(); ++i)
            if (graph.GraphTexts()[static_cast<unsigned>(i)].Color == 0x0000FF)
                scale.push_back(graph.GraphTexts()[static_cast<unsigned>(i)]);
        ASSERT_GE(scale.size(), 2u);
        EXPECT_EQ(scale.back().Text, "deg");
        EXPECT_EQ(scale.front().Text, ScaleValueText(c.yMin));
        for (std::size_t a = 0; a < scale.size(); ++a) {
            if (a + 1 < scale.size()) {
                EXPECT_GE(scale[a].Y, 0) << scale[a].Text << " starts above the control";
            }
            for (std::size_t b = a + 1; b < scale.size(); ++b)
                EXPECT_TRUE(scale[a].Y + 195 <= scale[b].Y || scale[b].Y + 195 <= scale[a].Y)
                    << scale[a].Text << " at " << scale[a].Y << " runs into " << scale[b].Text << " at " << scale[b].Y;
        }
    }
}

// Four side scales whose labels are wider than "00000": each column leaves
// room for its widest label and unit, so no label runs into the next
// column, into the plot or past the control's edges.
TEST_F(Drawing, SideScaleColumnsHoldTheirWidestLabels) {
    struct Case {
        const char* what;
        float yMin, yRange, step;
        std::int32_t mode;
        const char* unit;
        float autoscaleLevel;  // not 0: the curves sit there and are autoscaled
    };
    const Case cases[] = {
        {"six-character decimals", -17.25f, 40, 2.5f, 0, "dB", 0},
        {"long negative decimals", -1000.5f, 10, 2.5f, 0, "dB", 0},
        {"logarithmic up to 100000", 1, 5, 0, 1, "ohm", 0},
        {"a unit wider than its labels", 0, 50, 10, 0, "dB SPL", 0},
        {"labels the autoscale brings", 0, 50, 10, 0, "dB", -20000},
        {"narrow labels", 0, 50, 10, 0, "dB", 0},
    };
    graph.TitleVisible(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 4; ++i) {
            graph.CurveSet(i, c.unit, 0, Variant(c.autoscaleLevel != 0), c.yMin, c.yRange, c.step, c.step, "Scale",
                           0x10 + i);
            graph.Curve(i).ScaleMode = c.mode;
            for (int p = 0; p <= kGridLast; ++p) graph.Curves(i, p, c.autoscaleLevel);
            graph.CurveEnabled(i, true);
            graph.ScaleCurve(i, static_cast<std::int16_t>(i));
            graph.ScaleCurveVisible(i, true);
        }
        graph.ForceAutoscale();

        // The extent of each column's texts, in the order they stand from
        // the left: outer left, inner left, inner right, outer right.
        double left[4], right[4];
        std::fill(std::begin(left), std::end(left), 1e9);
        std::fill(std::begin(right), std::end(right), -1e9);
        int labels = 0;
        for (int t = 0; t < graph.GraphTextCount(); ++t) {
            const GraphText& text = graph.GraphTexts()[static_cast<unsigned>(t)];
            if (text.Color < 0x10 || text.Color > 0x13) continue;
            const int scale = text.Color - 0x10;
            left[scale] = std::min<double>(left[scale], text.X);
            right[scale] = std::max(right[scale], text.X + surface.TextWidth(DrawnText(text)));
            ++labels;
        }
        ASSERT_GT(labels, 8);
        const auto& s = graph.Settings();
        EXPECT_GE(left[2], 0);
        EXPECT_LE(right[2], left[0]) << "outer left runs into inner left";
        EXPECT_LE(right[0], s.GraphX1) << "inner left runs into the plot";
        EXPECT_GE(left[1], s.GraphX2) << "inner right starts in the plot";
        EXPECT_LE(right[1], left[3]) << "inner right runs into outer right";
        EXPECT_LE(right[3], graph.ControlWidth()) << "outer right runs past the control";
    }
}

TEST_F(Drawing, TextListHoldsFourDenseScalesAndTheFrequencyLabels) {
    for (int i = 0; i < 4; ++i) {
        graph.CurveSet(i, "u", 0, Variant(false), 0, 1000, 1, 0.5f, "Dense", 0x10 + i);
        graph.ScaleCurve(i, static_cast<std::int16_t>(i));
        graph.ScaleCurveVisible(i, true);
    }
    graph.DisegnaGrafico();
    EXPECT_LE(graph.GraphTextCount(), kGraphTextLast + 1);
    int frequencyLabels = 0;
    for (int i = 0; i < graph.GraphTextCount(); ++i)
        if (graph.GraphTexts()[static_cast<unsigned>(i)].Color == graph.GridColor()) ++frequencyLabels;
    EXPECT_EQ(frequencyLabels, 10);
}

TEST_F(Drawing, TitleIsTrimmedAndCentredOnTheControl) {
    graph.Title("  Response  ");
    graph.DisegnaGrafico();
    ASSERT_GE(graph.GraphTextCount(), 1);
    const GraphText& title = graph.GraphTexts()[0];
    EXPECT_EQ(title.Text, "Response");
    EXPECT_EQ(title.X, (9000 - 8 * 120) / 2);
    EXPECT_EQ(title.Y, graph.GraphY1() - 195 - 30);
    EXPECT_EQ(title.Color, graph.TitleColor());

    // Any non-zero value other than -1 keeps the margin but shows no title.
    graph.TitleVisible(1);
    graph.DisegnaGrafico();
    EXPECT_NE(graph.GraphTexts()[0].Text, "Response");
}

// ---- Layers --------------------------------------------------------------------

TEST_F(Drawing, BorderBoxIsThePlotBackgroundOrAGradientWithoutOutline) {
    graph.GraphBackColor(0xEEEEEE);
    const auto rects = surface.OfKind(Kind::Rectangle);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back().fill, std::optional<std::int32_t>(0xEEEEEE));
    EXPECT_EQ(rects.back().color, graph.GridColor());

    surface.Reset();
    graph.GradientBackground(true);
    EXPECT_TRUE(surface.OfKind(Kind::Rectangle).empty());
    const auto rings = surface.OfKind(Kind::Ellipse);
    const double hw = (graph.GraphX2() - graph.GraphX1()) / 2.0;
    EXPECT_EQ(rings.size(), static_cast<std::size_t>(std::floor((hw - 1) / 15) + 1));
    EXPECT_EQ(rings.front().color, 0xEEEEEE);  // the middle takes GraphBackColor
    EXPECT_EQ(rings.front().width, 2);
    EXPECT_NEAR(rings.front().y2, (graph.GraphY2() - graph.GraphY1()) / (2 * hw), 1e-9);
}

TEST(GradientRings, OnePixelApartAcrossAPlot3000TwipsWide) {
    RecordingSurface s;
    SfondoSfumato(s, 0, 0, 3000, 1500, 0xFFFFFF, 0x000000);
    const auto rings = s.OfKind(Kind::Ellipse);
    EXPECT_EQ(rings.size(), 100u);
    EXPECT_EQ(rings.back().color & 0xFF, static_cast<std::int32_t>(RoundHalfEven(255 * (1 - 1486.0 / 1500))));
}

TEST(RangeBox, DrawBoxPutsCornersInOrderAndWidensEmptySides) {
    RecordingSurface s;
    DrawBox(s, 100, 200, 100, 50, 0xFF00, 20);
    const auto blends = s.OfKind(Kind::Blend);
    ASSERT_EQ(blends.size(), 1u);
    EXPECT_EQ(blends[0].x1, 100);
    EXPECT_EQ(blends[0].x2, 101);
    EXPECT_EQ(blends[0].y1, 50);
    EXPECT_EQ(blends[0].y2, 200);
    EXPECT_EQ(blends[0].value, 20);
    EXPECT_THROW(DrawBox(s, 0, 0, 1, 1, 0, 101), std::out_of_range);
}

TEST_F(Drawing, RangeBoxBandFollowsTheRangeWhileEnabled) {
    graph.RangeEnabled(true);
    graph.SetRange(2, 100, 1000, 0x00FF00);
    auto blends = surface.OfKind(Kind::Blend);
    ASSERT_EQ(blends.size(), 1u);
    EXPECT_EQ(blends[0].x1, graph.XCoordTable()[170]);  // first point at or above 100 Hz
    EXPECT_EQ(blends[0].x2, graph.XCoordTable()[270]);
    EXPECT_EQ(blends[0].y1, graph.GraphY1());
    EXPECT_EQ(blends[0].color, 0x00FF00);
    EXPECT_EQ(view.LastRangeBox().X1, graph.XCoordTable()[170]);

    surface.Reset();
    graph.SetRange(0);
    EXPECT_TRUE(surface.OfKind(Kind::Blend).empty());
}
