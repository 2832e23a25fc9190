// The clipboard data table, the size rule of exported pictures and the
// off-screen redraw at export size.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "graph/model/draw_surface.h"
#include "graph/model/graph_drawing.h"
#include "graph/model/graph_export.h"
#include "graph/model/graph_test_support.h"
#include "support/file_bytes.h"

using namespace zeph;
using zeph::testing::EndedLines;

namespace {

GraphSetup TableSetup() {
    GraphSetup setup = zeph::testing::TestSetup();
    // Only text number 404 gets a word; every other number yields an empty string, so the table's
    // first heading column depends on this one entry.
    setup.LanguageString = [](int n) { return n == 404 ? std::string("Frequency") : std::string(); };
    return setup;
}

struct NumberCase {
    double value;
    int decimals;
    const char* text;
};

class DataTableNumbers : public ::testing::TestWithParam<NumberCase> {};

// Trailing zeros after the point are dropped and a tie at the last kept decimal goes to the even
// digit: 0.125 at two decimals gives 0.12 while 0.375 gives 0.38. A negative value that rounds to
// zero prints as plain 0, not -0.
TEST_P(DataTableNumbers, RoundsHalfToEvenAndDropsTrailingZeros) {
    EXPECT_EQ(DataTableNumber(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DataTableNumbers,
    ::testing::Values(NumberCase{-3.456, 2, "-3.46"}, NumberCase{12.5, 2, "12.5"}, NumberCase{100, 2, "100"},
                      NumberCase{0.004, 2, "0"}, NumberCase{0.125, 2, "0.12"}, NumberCase{0.375, 2, "0.38"},
                      NumberCase{-0.004, 2, "0"}, NumberCase{2, 2, "2"}, NumberCase{10000, 1, "10000"},
                      NumberCase{10232.93, 1, "10232.9"}, NumberCase{123456.789, 2, "123456.79"},
                      NumberCase{-90, 2, "-90"}));

class DataTable : public ::testing::Test {
protected:
    // Curves 0, 1 and 3 are set and enabled but only 0 and 3 are shown; curve 2 is never set, so
    // the table should carry exactly the Level and Impedance columns.
    DataTable() {
        graph.CurveSet(0, "dB", 0, Variant(false), 50, 50, 1, 10, "Level", 0xC00000);
        graph.CurveSet(1, "deg", 0, Variant(false), -180, 360, 1, 10, "Phase", 0x00C000);
        graph.CurveSet(3, "ohm", 0, Variant(false), 0, 50, 1, 10, "Impedance", 0x0000C0);
        for (int c : {0, 1, 3}) graph.CurveEnabled(c, true);
        graph.CurveVisible(0, true);
        graph.CurveVisible(1, false);  // enabled but hidden: no column
        graph.CurveVisible(3, true);
        // Level cycles through 80, 80.125, 80.25 and 80.375 every four grid points so rows test
        // both plain and tie rounding, while Phase and Impedance stay constant.
        for (int i = 0; i <= kGridLast; ++i) {
            graph.Curves(0, i, 80.0f + 0.125f * (i % 4));
            graph.Curves(1, i, 45);
            graph.Curves(3, i, -3.456f);
        }
    }
    BodeGraph graph{TableSetup()};
};

TEST_F(DataTable, MatchesTheFixtureAroundTenKilohertz) {
    graph.Settings().PenDownIndex = 368;
    graph.Settings().PenUpIndex = 371;
    const std::string expected =
        "* VELMOR-PCv5.0.1, Export Graph Data Table \r\n"
        "* Frequency\tLevel\tImpedance\r\n"
        "9572.6\t80\t-3.46\r\n"
        "9795.58\t80.12\t-3.46\r\n"
        "10023.7\t80.25\t-3.46\r\n"
        "10257.2\t80.38\t-3.46\r\n";
    EXPECT_EQ(CurvesDataTable(graph, "v5.0.1"), expected);
}

TEST_F(DataTable, WholePenRangeGivesOneLinePerGridPoint) {
    graph.Settings().PenDownIndex = 0;
    graph.Settings().PenUpIndex = kGridLast;
    const auto lines = EndedLines(CurvesDataTable(graph, "v2.0.0"));
    // Two heading lines plus one line for each index from 0 to kGridLast inclusive.
    ASSERT_EQ(lines.size(), 2u + 501u);
    EXPECT_EQ(lines[0], "* VELMOR-PCv2.0.0, Export Graph Data Table ");
    EXPECT_EQ(lines[2].substr(0, lines[2].find('\t')), "2");
    EXPECT_EQ(lines[3].substr(0, lines[3].find('\t')), "2.05");
    // The asserted frequencies fit 2·10^(i/100): index 300 gives 2000 and the last index gives
    // 200000.
    EXPECT_EQ(lines[2 + 300].substr(0, lines[2 + 300].find('\t')), "2000");
    EXPECT_EQ(lines[2 + 370].substr(0, lines[2 + 370].find('\t')), "10023.7");
    EXPECT_EQ(lines.back().substr(0, lines.back().find('\t')), "200000");
    // Each data line holds the frequency and the two shown curves, so exactly two tab separators;
    // the hidden Phase curve adds none.
    for (std::size_t i = 2; i < lines.size(); ++i)
        EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 2) << lines[i];
}

// A curve that holds data over part of the grid (a measurement) gives no
// value outside it: an empty field, not a 0.
TEST_F(DataTable, PointsOutsideACurvesDataHaveNoValue) {
    // Impedance holds data only at indices 369 and 370, so rows 368 and 371 keep the tab but leave
    // the field empty. An empty version string also drops the version from the header.
    graph.CurveDataRange(3, 369, 370);
    graph.Settings().PenDownIndex = 368;
    graph.Settings().PenUpIndex = 371;
    EXPECT_EQ(CurvesDataTable(graph, ""),
              "* VELMOR-PC, Export Graph Data Table \r\n"
              "* Frequency\tLevel\tImpedance\r\n"
              "9572.6\t80\t\r\n"
              "9795.58\t80.12\t-3.46\r\n"
              "10023.7\t80.25\t-3.46\r\n"
              "10257.2\t80.38\t\r\n");
}

// With no shown curve the heading and each row carry the frequency alone, without tabs; indices
// 100 and 101 give 20 and 20.47.
TEST_F(DataTable, WithoutShownCurvesOnlyTheFrequenciesRemain) {
    graph.CurveVisible(0, false);
    graph.CurveVisible(3, false);
    graph.Settings().PenDownIndex = 100;
    graph.Settings().PenUpIndex = 101;
    EXPECT_EQ(CurvesDataTable(graph, ""),
              "* VELMOR-PC, Export Graph Data Table \r\n* Frequency\r\n20\r\n20.47\r\n");
}

TEST(ExportSize, ZeroOrBelowTakesTheDefaults) {
    struct Case {
        std::int32_t w, h;
        int width, height;
    };
    // Each dimension is checked on its own: a width of zero or less becomes 800 and a height of
    // zero or less becomes 480, while positive values pass unchanged.
    for (const Case& c : {Case{0, -5, 800, 480}, Case{800, 480, 800, 480}, Case{400, 300, 400, 300},
                          Case{-1, 200, 800, 200}, Case{1024, 0, 1024, 480}}) {
        const ExportSize size = ExportPictureSize(c.w, c.h);
        EXPECT_EQ(size.width, c.width) << c.w;
        EXPECT_EQ(size.height, c.height) << c.h;
    }
}

// ---- Off-screen redraw ----------------------------------------------------------------

struct CountingListener : GraphListener {
    // Counts resize notifications, so a test can assert that the off-screen redraw sends none to
    // the graph's listener.
    int resizes = 0;
    void Resize() override { ++resizes; }
};

struct ThrowingView : DrawingView {
    using DrawingView::DrawingView;
    // Lets the base view draw first and only then throws, so a test can check that the graph is
    // restored when drawing fails after partial output.
    void Paint(BodeGraph& graph) override {
        DrawingView::Paint(graph);
        throw std::runtime_error("drawing failed");
    }
};

class OffScreen : public ::testing::Test {
protected:
    // Distinct screen and print titles let the export be told apart from the window drawing; the
    // graph draws on screen through screenView into screen.
    OffScreen() {
        graph.Title("On screen");
        graph.PrintTitle("On paper");
        graph.CurveSet(0, "dB", 0, Variant(false), 50, 50, 1, 10, "Level", 0xC00000);
        graph.CurveEnabled(0, true);
        graph.CurveVisible(0, true);
        graph.SetListener(&listener);
        graph.SetView(&screenView);
        graph.CurvesChanged(true);
    }
    CountingListener listener;
    RecordingSurface screen;
    DrawingView screenView{&screen};
    BodeGraph graph{zeph::testing::TestSetup()};
};

TEST_F(OffScreen, DrawsAtTheAskedSizeWithThePrintTitleAndGivesEverythingBack) {
    RecordingSurface image;
    DrawingView view(&image);
    const std::int32_t x2 = graph.GraphX2();
    // Clears what the fixture's first drawing recorded, so any op found on screen afterwards would
    // have come from the export.
    screen.Reset();
    RenderGraphAtSize(graph, view, 400 * 15, 300 * 15);

    bool printTitle = false;
    double rightmost = 0;
    for (const auto& op : image.Ops()) {
        if (op.kind == RecordingSurface::Kind::Text && op.text == "On paper") printTitle = true;
        EXPECT_NE(op.text, "On screen");
        if (op.kind == RecordingSurface::Kind::Rectangle) rightmost = op.x2;
    }
    EXPECT_TRUE(printTitle);
    // The export is 6000 wide; the rightmost rectangle must end within its last 1500 units,
    // showing the layout followed the asked width instead of the 9000 control width.
    EXPECT_GT(rightmost, 400 * 15 - 1500);
    EXPECT_LT(rightmost, 400 * 15);
    EXPECT_TRUE(screen.Ops().empty());  // nothing reached the window's surface

    EXPECT_EQ(graph.Title(), "On screen");
    // 9000 by 5400 is the control size from the test setup, which the export must put back.
    EXPECT_EQ(graph.ControlWidth(), 9000);
    EXPECT_EQ(graph.ControlHeight(), 5400);
    EXPECT_EQ(graph.View(), &screenView);
    EXPECT_EQ(listener.resizes, 0);
    graph.DisegnaGrafico();
    // Redrawing after the export must reproduce the original right edge, so the on-screen layout
    // is unchanged.
    EXPECT_EQ(graph.GraphX2(), x2);
}

TEST_F(OffScreen, AFailingDrawingStillGivesEverythingBack) {
    RecordingSurface image;
    ThrowingView view(&image);
    EXPECT_THROW(RenderGraphAtSize(graph, view, 800 * 15, 480 * 15), std::runtime_error);
    EXPECT_EQ(graph.Title(), "On screen");
    EXPECT_EQ(graph.ControlWidth(), 9000);
    EXPECT_EQ(graph.View(), &screenView);
    // The drawing flag must be cleared even though Paint threw.
    EXPECT_FALSE(graph.Drawing());
}

}  // namespace
