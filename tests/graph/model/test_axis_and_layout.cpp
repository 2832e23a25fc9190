// The frequency axis: pen range, x mapping, the plot rectangle, the scale
// pass and the coordinate members.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "graph/model/bode_graph.h"
#include "graph/model/property_bag.h"
#include "graph/model/graph_test_support.h"

using namespace zeph;

namespace {

class Axis : public ::testing::Test {
protected:
    BodeGraph graph{zeph::testing::TestSetup(), PropertyBag()};
};

struct PenCase {
    std::int32_t xMin, xRange, lower, upper;
    std::int32_t penDown, penUp;
    int downIndex, upIndex;
};

}  // namespace

TEST_F(Axis, PenRangeIsClampedToTheAxisAndIndexed) {
    const std::vector<PenCase> cases = {
        {20, 3, 20, 20000, 20, 20000, 100, 400},
        {20, 3, 5, 20000, 20, 20000, 100, 400},
        {20, 3, 20, 200000, 20, 20000, 100, 400},
        {20, 3, 300, 300, 30, 300, 117, 217},      // the lower limit falls to a tenth of the upper
        {20, 3, 100, 50, 20, 50, 100, 139},        // and is clamped to the axis again
        {20, 3, 20000, 30000, 2000, 20000, 300, 400},
        {20, 2, 20, 20000, 20, 2000, 100, 300},
        {20, 3, 1000, 1003, 1000, 1003, 269, 270},
        {20, 3, 1000, 1001, 1000, 1001, 269, 269},  // no grid point above the lower limit
        {2, 5, 1, 300000, 2, 200000, 0, 500},
        {200, 3, 20, 5000, 200, 5000, 200, 339},
    };
    for (const PenCase& c : cases) {
        auto& s = graph.Settings();
        s.xMin = static_cast<float>(c.xMin);
        s.xRange = static_cast<float>(c.xRange);
        graph.ImpostaPenna(c.lower, c.upper);
        SCOPED_TRACE(::testing::Message() << c.xMin << " Hz, " << c.xRange << " decades, pen " << c.lower << ".."
                                          << c.upper);
        EXPECT_EQ(graph.PenDown(), c.penDown);
        EXPECT_EQ(graph.PenUp(), c.penUp);
        EXPECT_EQ(s.PenDownIndex, c.downIndex);
        EXPECT_EQ(s.PenUpIndex, c.upIndex);
        EXPECT_LE(s.PenDownIndex, s.PenUpIndex);
    }
}

TEST_F(Axis, XMappingIsLinearInTheGridIndex) {
    struct Case {
        std::int32_t xMin, xRange;
        int firstIndex, lastIndex;
    };
    graph.DisegnaGrafico();
    const auto& s = graph.Settings();
    for (const Case& c : std::vector<Case>{{20, 3, 100, 400}, {20, 2, 100, 300}, {2, 5, 0, 500}, {200, 3, 200, 500}}) {
        graph.xMin(c.xMin);
        graph.xRange(c.xRange);
        ASSERT_EQ(graph.xMin(), c.xMin);
        ASSERT_EQ(graph.xRange(), c.xRange);
        const auto& x = graph.XCoordTable();
        EXPECT_EQ(x[static_cast<unsigned>(c.firstIndex)], s.GraphX1);
        EXPECT_EQ(x[static_cast<unsigned>(c.lastIndex)], s.GraphX2);
        const int mid = (c.firstIndex + c.lastIndex) / 2;
        const double expected =
            s.GraphX1 + (mid - c.firstIndex) * static_cast<double>(s.GraphX2 - s.GraphX1) / (c.lastIndex - c.firstIndex);
        EXPECT_NEAR(x[static_cast<unsigned>(mid)], expected, 0.5);
        for (int i = 1; i <= 500; ++i) EXPECT_GT(x[static_cast<unsigned>(i)], x[static_cast<unsigned>(i - 1)]);
    }
}

TEST_F(Axis, AxisLetsAcceptOnlyWhatTheGridHolds) {
    struct Listener : GraphListener {
        std::vector<std::string> names;
        void PropertyChanged(const std::string& name) override { names.push_back(name); }
    } listener;
    graph.SetListener(&listener);
    graph.xMin(50);
    graph.xRange(0);
    graph.xRange(5);  // 20 Hz and 5 decades would end at 2 MHz
    EXPECT_EQ(graph.xMin(), 20);
    EXPECT_EQ(graph.xRange(), 3);
    EXPECT_TRUE(listener.names.empty());
    graph.xRange(4);  // up to 200 kHz, as the properties dialog offers
    EXPECT_EQ(graph.xRange(), 4);
    graph.PenUp(200000);
    EXPECT_EQ(graph.PenUp(), 200000);
    // A shorter axis takes the pen limits along.
    graph.xRange(2);
    EXPECT_EQ(graph.PenUp(), 2000);
    EXPECT_EQ(listener.names, (std::vector<std::string>{"xRange", "PenUp", "xRange"}));
    // A higher start with the old span keeps the axis end inside the grid.
    graph.xMin(200);
    graph.xRange(3);
    EXPECT_EQ(graph.AxisMax(), 200000);
    graph.xRange(4);
    EXPECT_EQ(graph.xRange(), 3);
}

TEST_F(Axis, PlotRectangleLeavesRoomForTitleToolBoxAndSideScales) {
    // 9000 x 5400 twips; "00000" is 600 twips wide and 195 high.
    const auto& s = graph.Settings();
    graph.DisegnaGrafico();
    EXPECT_EQ(s.GraphX1, 30);
    EXPECT_EQ(s.GraphX2, 8970);
    EXPECT_EQ(s.GraphY1, 225 + 30);  // the tool box sets the top margin
    EXPECT_EQ(s.GraphY2, 5400 - 195 - 30);

    graph.TitleVisible(0);  // hiding the title under the tool box changes nothing
    EXPECT_EQ(s.GraphY1, 255);
    graph.ToolBox(false);
    EXPECT_EQ(s.GraphY1, 30);
    graph.TitleVisible(-1);
    EXPECT_EQ(s.GraphY1, 195 + 30);

    for (int i = 0; i < 4; ++i) graph.ScaleCurveVisible(i, true);
    graph.DisegnaGrafico();
    EXPECT_EQ(s.GraphX1, 2 * 600 + 90);
    EXPECT_EQ(s.GraphX2, 9000 - 2 * 600 - 90);
    EXPECT_EQ(graph.XCoordTable()[100], s.GraphX1);
    EXPECT_EQ(graph.XCoordTable()[400], s.GraphX2);
}

TEST_F(Axis, SideScaleMarginsFollowTheSideOfEachScale) {
    // Side scale 0 stands just left of the plot, 1 just right, 2 at the left edge, 3 at the right edge.
    const auto& s = graph.Settings();
    struct Case {
        bool visible[4];
        std::int32_t x1, x2;
    };
    for (const Case& c : std::vector<Case>{{{true, false, false, false}, 660, 8970},
                                           {{false, true, false, false}, 30, 8340},
                                           {{false, false, true, false}, 660, 8970},
                                           {{false, false, false, true}, 30, 8340},
                                           {{true, true, true, false}, 1290, 8340}}) {
        for (int i = 0; i < 4; ++i) graph.ScaleCurveVisible(i, c.visible[i]);
        graph.DisegnaGrafico();
        EXPECT_EQ(s.GraphX1, c.x1);
        EXPECT_EQ(s.GraphX2, c.x2);
    }
}

TEST_F(Axis, ScalePassMapsEnabledCurvesAndKeepsEmptyScales) {
    graph.DisegnaGrafico();
    const auto& s = graph.Settings();
    graph.CurveSet(0, "dB", 0, false, 60, 50, 1, 5);
    graph.CurveSet(1, "dB", 0, false, 60, 50, 1, 5);
    graph.CurveEnabled(0, true);
    const float before = graph.Curve(0).YScale;
    graph.CurveYRange(0, 100);
    graph.CurveYRange(1, 100);  // not enabled: keeps its mapping
    graph.DisegnaGrafico();
    EXPECT_FLOAT_EQ(graph.Curve(0).YScale, (s.GraphY2 - s.GraphY1) / 100.0f);
    EXPECT_EQ(graph.Curve(1).YScale, before);

    for (float range : {0.0f, -20.0f}) {
        graph.CurveYRange(0, range);
        graph.DisegnaGrafico();
        EXPECT_FLOAT_EQ(graph.Curve(0).YScale, (s.GraphY2 - s.GraphY1) / 100.0f);
    }
}

TEST_F(Axis, AutoscaleCentresTheMeanOverThePenRangeOnAWholeUnit) {
    graph.ImpostaPenna(1000, 1003);  // points 269 and 270
    graph.CurveSet(0, "dB", 0, true, 0, 10, 1, 5);
    graph.Curves(0, 269, 10);
    graph.Curves(0, 270, 20);
    graph.Curves(0, 271, 1000);  // outside the pen range
    graph.AutoscalaCurva(graph.Curve(0));
    EXPECT_EQ(graph.CurveYMin(0), 10.0f);

    graph.CurveSet(1, "dB", 0, true, 0, 5, 1, 5);
    graph.Curves(1, 269, 1e9f);  // far beyond a 16-bit scale start
    graph.Curves(1, 270, 1e9f);
    graph.AutoscalaCurva(graph.Curve(1));
    EXPECT_EQ(graph.CurveYMin(1), 32767.0f);
}

TEST_F(Axis, CoordinatesOfGridPointsAndValues) {
    graph.DisegnaGrafico();
    const auto& s = graph.Settings();
    EXPECT_EQ(graph.XCoord(0, 100), s.GraphX1);
    EXPECT_EQ(graph.XCoord(0, 400), s.GraphX2);
    EXPECT_EQ(graph.XCoord(-1, 100), 0);
    EXPECT_EQ(graph.XCoord(20, 100), 0);
    EXPECT_EQ(graph.XCoord(0, 501), 0);
    EXPECT_EQ(graph.XCoord(0, 0, 2000.0f), graph.XCoord(0, 300));
    EXPECT_EQ(graph.XMinCoord(), s.GraphX1);
    EXPECT_LT(graph.YMinCoord(), graph.YMaxCoord());

    graph.CurveSet(3, "dB", 0, false, 50, 50, 1, 5);
    EXPECT_EQ(graph.YCoord(3, 0, 200.0f), s.GraphY1);
    EXPECT_EQ(graph.YCoord(3, 0, -5.0f), s.GraphY2);
    EXPECT_EQ(graph.YCoord(3, 0, 75.0f), (s.GraphY1 + s.GraphY2) / 2);
    graph.Curves(3, 42, 100.0f);
    EXPECT_EQ(graph.YCoord(3, 42), s.GraphY1);
    graph.Curves(3, 42, 62.5f);
    EXPECT_NEAR(graph.YCoord(3, 42), s.GraphY2 - (s.GraphY2 - s.GraphY1) / 4.0, 0.5);
    EXPECT_EQ(graph.YCoord(20, 0, 1.0f), 0);
    EXPECT_EQ(graph.YCoord(3, -1, 1.0f), 0);
}

TEST_F(Axis, LogarithmicScaleMapsDecadesEvenly) {
    graph.CurveSet(4, "ohm", 1, false, 1, 2, 1, 1);  // 1 to 100
    graph.CurveEnabled(4, true);
    graph.DisegnaGrafico();
    const auto& s = graph.Settings();
    EXPECT_EQ(graph.YCoord(4, 0, 100.0f), s.GraphY1);
    EXPECT_EQ(graph.YCoord(4, 0, 1.0f), s.GraphY2);
    EXPECT_NEAR(graph.YCoord(4, 0, 10.0f), (s.GraphY1 + s.GraphY2) / 2.0, 0.5);
    EXPECT_EQ(graph.YCoord(4, 0, -3.0f), s.GraphY2);
}

namespace {

// A fixed cell per character whose cell can change, as a font does; counts
// what it measures.
class CountingMeasurer : public TextMeasurer {
public:
    double TextWidth(std::string_view text) const override {
        ++widths;
        return cell * static_cast<double>(text.size());
    }
    double TextHeight(std::string_view) const override { return 195; }
    std::uint64_t Revision() const override { return revision; }
    void SetCell(double value) {
        cell = value;
        ++revision;
    }
    mutable int widths = 0;
    double cell = 120;
    std::uint64_t revision = 0;
};

}  // namespace

// A layout measures a side scale's labels when the scale shows other labels,
// another unit or caption, or in another font, and only then: a redraw with
// nothing of that changed measures no label again, and the columns stay as
// wide as their widest labels.
TEST_F(Axis, SideScaleColumnsAreMeasuredAgainOnlyWhenTheirLabelsOrFontChange) {
    CountingMeasurer measure;
    graph.SetTextMeasurer(&measure);
    graph.CurveSet(0, "dB", 0, Variant(false), 0, 50, 10, 10, "Scale", 0);
    for (int p = 0; p <= kGridLast; ++p) graph.Curves(0, p, 5);
    graph.CurveEnabled(0, true);
    graph.ScaleCurve(0, 0);
    graph.ScaleCurveVisible(0, true);
    graph.DisegnaGrafico();
    const auto& s = graph.Settings();
    EXPECT_EQ(s.GraphX1, 30 + 5 * 120 + 30);  // "00000" is the widest

    // Nothing changed: no label is measured again, the layout stays.
    measure.widths = 0;
    graph.CurvesChanged(true);
    graph.DisegnaGrafico();
    EXPECT_EQ(measure.widths, 0);
    EXPECT_EQ(s.GraphX1, 660);

    struct Case {
        const char* what;
        std::function<void()> change;
        std::int32_t x1;  // the plot's left edge after it
    };
    const Case cases[] = {
        {"other labels", [&] { graph.Curve(0).YMin = -1000.5f; }, 30 + 7 * 120 + 30},  // "-1000.5"
        {"a wider unit", [&] { graph.Curve(0).UDM = "dB SPL re 1"; }, 30 + 11 * 120 + 30},
        {"a caption", [&] { graph.CurveScaleCaption(0, 0, "a caption wider"); }, 30 + 15 * 120 + 30},
        {"another font", [&] { measure.SetCell(100); }, 30 + 15 * 100 + 30},
        {"another measurer", [&] { graph.SetTextMeasurer(nullptr); }, 30 + 15 * 120 + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        measure.widths = 0;
        graph.DisegnaGrafico();
        EXPECT_EQ(s.GraphX1, c.x1);
        // And once measured, not again.
        measure.widths = 0;
        graph.DisegnaGrafico();
        EXPECT_EQ(measure.widths, 0);
        EXPECT_EQ(s.GraphX1, c.x1);
    }
    graph.SetTextMeasurer(nullptr);
}
