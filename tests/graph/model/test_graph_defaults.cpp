// The defaults of a new graph: those of a graph placed new, and those of a
// graph created from a stored layout (its property bag).
#include <gtest/gtest.h>

#include "graph/model/bode_graph.h"
#include "graph/model/property_bag.h"
#include "graph/model/graph_test_support.h"

using namespace zeph;

TEST(GraphDefaults, PlacedNewGraphTakesItsInitialValues) {
    // The name given to TestSetup becomes the graph's title.
    BodeGraph graph(zeph::testing::TestSetup("picGraph"));
    EXPECT_EQ(graph.Title(), "picGraph");
    EXPECT_TRUE(graph.TitleVisible());
    EXPECT_EQ(graph.GridStyle(), 2);
    EXPECT_EQ(graph.TitleColor(), 0xAAAAAA);
    EXPECT_EQ(graph.GridFineColor(), 0xAAAAAA);
    EXPECT_EQ(graph.GridColor(), 0);
    EXPECT_EQ(graph.BackColor(), 0xFFFFFF);
    EXPECT_EQ(graph.xMin(), 20);
    EXPECT_EQ(graph.xRange(), 3);
    EXPECT_EQ(graph.PenDown(), 20);
    EXPECT_EQ(graph.PenUp(), 20000);
    // With xMin 20 over 3 decades, pen down at 20 Hz and pen up at 20000 Hz sit at grid points 100
    // and 400.
    EXPECT_EQ(graph.Settings().PenDownIndex, 100);
    EXPECT_EQ(graph.Settings().PenUpIndex, 400);
    EXPECT_EQ(graph.CursorX(), 250);
    // -1 means no history trace has been taken yet; the first trace brings it to 0.
    EXPECT_EQ(graph.HistoryPos(), -1);
    EXPECT_TRUE(graph.AutoscaleRequest());
    EXPECT_FALSE(graph.ToolBox());
    EXPECT_FALSE(graph.EnableCursor());
    // All four side-scale slots start with no curve assigned.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(graph.ScaleCurve(s), -1);

    // The initial unit, range and colour differ by curve index: curves 5 and 13 read in deg, 14 in
    // ohm and 0 in dB.
    EXPECT_EQ(graph.CurveUDM(5), "deg");
    EXPECT_EQ(graph.CurveYMin(5), -180.0f);
    EXPECT_EQ(graph.CurveYRange(5), 360.0f);
    EXPECT_EQ(graph.Curve(5).DbDivisor, 20.0f);
    EXPECT_EQ(graph.CurveStyle(5), 0);
    EXPECT_EQ(graph.CurveColor(5), 0x8080);
    EXPECT_EQ(graph.CurveCaption(5), "Curve 5");
    EXPECT_EQ(graph.CurveUDM(13), "deg");
    EXPECT_EQ(graph.CurveColor(13), 0x800000);
    EXPECT_EQ(graph.CurveUDM(14), "ohm");
    EXPECT_EQ(graph.CurveYRange(14), 100.0f);
    EXPECT_EQ(graph.Curve(14).YMaxStep, 5.0f);
    EXPECT_EQ(graph.CurveUDM(0), "dB");
    EXPECT_EQ(graph.CurveColor(12), 0xFF00FF);
    // Whatever their other defaults, all 20 curves 0..19 start disabled, hidden, not autoscaled
    // and one pixel wide.
    for (int c = 0; c <= 19; ++c) {
        EXPECT_FALSE(graph.CurveEnabled(c));
        EXPECT_FALSE(graph.CurveVisible(c));
        EXPECT_FALSE(graph.CurveAutoscale(c));
        EXPECT_EQ(graph.CurveWidth(c), 1);
    }
}

// Building from a PropertyBag, even an empty one, replaces the initial values with the bag's own
// defaults: grid style 2 becomes 0, the title colour becomes RGB(0, 0, 221) and curve 14 turns
// from ohm to deg.
TEST(GraphDefaults, EmptyStoredLayoutReplacesThemWithTheBagDefaults) {
    BodeGraph graph(zeph::testing::TestSetup("BodeGraph1"), PropertyBag());
    EXPECT_EQ(graph.Title(), "BodeGraph1");
    // The print title also takes the setup name.
    EXPECT_EQ(graph.PrintTitle(), "BodeGraph1");
    EXPECT_EQ(graph.GridStyle(), 0);
    // 16777215 is 0xFFFFFF, so the background is still white.
    EXPECT_EQ(graph.BackColor(), 16777215);
    EXPECT_EQ(graph.GraphBackColor(), 16777215);
    EXPECT_EQ(graph.GridColor(), 0);
    EXPECT_EQ(graph.GridFineColor(), RgbColor(170, 170, 170));
    EXPECT_EQ(graph.TitleColor(), RgbColor(0, 0, 221));
    EXPECT_EQ(graph.CursorColor(), 204);
    EXPECT_EQ(graph.RangeColor(), 65280);
    EXPECT_EQ(graph.xAxisCaption(), "Freq.");
    EXPECT_EQ(graph.Smoothing(), 3);
    EXPECT_TRUE(graph.ToolBox());
    EXPECT_TRUE(graph.ScaleVisible());
    EXPECT_EQ(graph.Settings().TitleVisible, -1);
    // The frequency axis and the pen range come through the bag unchanged.
    EXPECT_EQ(graph.xMin(), 20);
    EXPECT_EQ(graph.xRange(), 3);
    EXPECT_EQ(graph.PenDown(), 20);
    EXPECT_EQ(graph.PenUp(), 20000);
    EXPECT_FALSE(graph.EnableGradient());
    EXPECT_FALSE(graph.EnableScaleChange());
    EXPECT_FALSE(graph.EnableSmoothing());
    EXPECT_FALSE(graph.Transparent());

    EXPECT_EQ(graph.CurveUDM(14), "deg");
    EXPECT_EQ(graph.CurveYRange(14), 180.0f);
    EXPECT_EQ(graph.CurveColor(13), 0x800080);
    EXPECT_EQ(graph.CurveColor(8), 0);
    EXPECT_EQ(graph.CurveColor(17), 0);
    EXPECT_EQ(graph.CurveColor(0), 0x800000);
    EXPECT_EQ(graph.CurveColor(7), 0x808080);
    EXPECT_EQ(graph.CurveUDM(4), "dB");
    EXPECT_EQ(graph.CurveYMin(4), 50.0f);
    EXPECT_EQ(graph.CurveUDM(6), "ohm");
    EXPECT_EQ(graph.CurveYRange(6), 100.0f);
    EXPECT_EQ(graph.CurveStyle(9), 0);
    EXPECT_EQ(graph.CurveStyle(10), 2);
    // The bag holds no read-out divisor and no steps: those of the initial values stay.
    EXPECT_EQ(graph.Curve(14).DbDivisor, 20.0f);
    EXPECT_EQ(graph.Curve(14).YMaxStep, 5.0f);
    for (int c = 0; c <= 19; ++c) {
        // The bag's captions replace the initial "Curve c" form for every index.
        EXPECT_EQ(graph.CurveCaption(c), "Curva-" + std::to_string(c));
        EXPECT_FALSE(graph.CurveEnabled(c));
        EXPECT_FALSE(graph.CurveVisible(c));
        EXPECT_EQ(graph.CurveWidth(c), 1);
    }
}

TEST(GraphDefaults, StoredKeysMatchInAnyCaseAndOutOfRangeValuesTakeTheDefault) {
    // Keys are given in lower, upper and mixed case, including indexed ones such as
    // "CurveWidth(3)".
    PropertyBag bag{{"gridcolor", Variant(255)},
                    {"TITLEVISIBLE", Variant(0)},
                    {"xmin", Variant(200.0f)},
                    {"xRange", Variant(5.0f)},  // 200 Hz and 5 decades lie beyond the grid
                    {"Smoothing", Variant(2)},
                    {"GridStyle", Variant(7)},
                    {"CurveWidth(3)", Variant(0)},
                    {"curvecaption(2)", Variant("Phase")},
                    {"PenDown", Variant(1000.0f)}};
    BodeGraph graph(zeph::testing::TestSetup(), bag);
    EXPECT_EQ(graph.GridColor(), 255);
    EXPECT_FALSE(graph.TitleVisible());
    EXPECT_EQ(graph.Settings().TitleVisible, 0);
    EXPECT_EQ(graph.xMin(), 200);
    // 5 decades from 200 Hz would run past the grid, so xRange falls back to 3 while the 200 Hz
    // minimum is kept.
    EXPECT_EQ(graph.xRange(), 3);
    // Smoothing 2, grid style 7 and a curve width of 0 are all out of range, so each takes its
    // default.
    EXPECT_EQ(graph.Smoothing(), 3);
    EXPECT_EQ(graph.GridStyle(), 0);
    EXPECT_EQ(graph.CurveWidth(3), 1);
    EXPECT_EQ(graph.CurveCaption(2), "Phase");
    EXPECT_EQ(graph.PenDown(), 1000);
    // PenUp follows the new minimum: 200 Hz times 10^3 for three decades gives 200000.
    EXPECT_EQ(graph.PenUp(), 200000);
}

// Writing the layout stores only the values that differ from the bag defaults.
TEST(GraphDefaults, WritingTheLayoutStoresOnlyWhatDiffersFromTheDefaults) {
    BodeGraph graph(zeph::testing::TestSetup(), PropertyBag());
    PropertyBag bag;
    graph.WriteProperties(bag);
    // Values whose default is of another kind are always stored.
    std::vector<std::string> keys;
    for (const auto& [key, value] : bag.Values()) keys.push_back(key);
    // Even with nothing changed, these six keys are written, and the test expects them in exactly
    // this order.
    EXPECT_EQ(keys, (std::vector<std::string>{"GridStyle", "TitleVisible", "Transparent", "Picture",
                                              "CurveScaleMode(0)", "CurveScaleMode(4)"}));

    graph.GridColor(0x0000FF);
    graph.CurveCaption(11, "Port");
    graph.CurveVisible(11, true);
    // With xMin 20, two decades put the top of the axis at 20 × 10^2 = 2000 Hz, so the PenUp of
    // 2000 on the next line equals its default and is not written.
    graph.xRange(2);
    graph.PenUp(2000);
    graph.EnableSmoothing(true);
    PropertyBag changed;
    graph.WriteProperties(changed);
    EXPECT_EQ(changed.ReadProperty("GridColor").toInteger(), 0x0000FF);
    EXPECT_EQ(changed.ReadProperty("CurveCaption(11)").toText(), "Port");
    EXPECT_TRUE(changed.ReadProperty("CurveVisible(11)").toBool());
    EXPECT_TRUE(changed.ReadProperty("EnableSmoothing").toBool());
    EXPECT_FALSE(changed.Contains("PenUp"));  // the top of the axis is its default
    // An untouched curve writes none of its keys.
    EXPECT_FALSE(changed.Contains("CurveCaption(10)"));

    // Reading the written bag back rebuilds every changed value; PenUp returns as 2000 from the
    // default for two decades.
    BodeGraph copy(zeph::testing::TestSetup(), changed);
    EXPECT_EQ(copy.GridColor(), 0x0000FF);
    EXPECT_EQ(copy.CurveCaption(11), "Port");
    EXPECT_TRUE(copy.CurveVisible(11));
    EXPECT_EQ(copy.xRange(), 2);
    EXPECT_EQ(copy.PenUp(), 2000);
    EXPECT_TRUE(copy.EnableSmoothing());
}
