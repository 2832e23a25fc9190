// The logic of the cursors, the read-out panel, the keys and the pop-up menu.
#include <gtest/gtest.h>

#include <vector>

#include "common/numbers.h"
#include "graph/model/bode_graph.h"
#include "graph/model/graph_cursor.h"
#include "graph/model/property_bag.h"
#include "graph/model/graph_test_support.h"

using namespace zeph;

namespace {

// Sets '.' as the decimal separator for the expected texts and restores ',' afterwards. The first
// DisegnaGrafico fills the x table and the plot rectangle that the tests read.
class Cursor : public ::testing::Test {
protected:
    Cursor() {
        SetLocaleDecimalSeparator('.');
        graph.DisegnaGrafico();
    }
    ~Cursor() override { SetLocaleDecimalSeparator(','); }

    FixedTextMeasurer measurer;
    BodeGraph graph{zeph::testing::TestSetup(), PropertyBag()};
};

}  // namespace

// With the default pen range of 20 Hz to 20 kHz, the pen points are 100 to 400. A mouse x between
// two grid x's selects the left one, and positions outside the plot snap to the pen ends.
TEST_F(Cursor, MouseXSelectsTheLastPenPointAtOrLeftOfIt) {
    const auto& xs = graph.XCoordTable();
    EXPECT_EQ(IndiceDaCoordinataX(graph, xs[250]), 250);
    EXPECT_EQ(IndiceDaCoordinataX(graph, (xs[250] + xs[251]) / 2.0), 250);
    EXPECT_EQ(IndiceDaCoordinataX(graph, xs[251] - 0.4), 251);  // rounded to a whole twip first
    EXPECT_EQ(IndiceDaCoordinataX(graph, 0), 100);              // left of the plot: pen down
    EXPECT_EQ(IndiceDaCoordinataX(graph, 100000), 400);         // right of it: pen up
}

// Typed text is read as a leading number with an optional "Hz"; "1000,0" is accepted with a comma
// even though the separator is '.'. Values outside the pen range go to its nearest end and set
// clamped. Empty or unreadable text goes to pen down, also clamped.
TEST_F(Cursor, TypedFrequencyIsKeptInsideThePenRange) {
    struct Case {
        const char* text;
        int index;
        bool clamped;
    };
    for (const Case& c : std::vector<Case>{{"2000", 300, false},
                                           {"2000 Hz", 300, false},
                                           {"1000", 270, false},
                                           {"1000,0 Hz", 270, false},
                                           {"300000", 400, true},
                                           {"5", 100, true},
                                           {"", 100, true},
                                           {"abc", 100, true}}) {
        const TypedCursor t = TypedCursorIndex(graph, c.text);
        EXPECT_EQ(t.index, c.index) << c.text;
        EXPECT_EQ(t.clamped, c.clamped) << c.text;
    }
}

// A pen range that no longer holds the cursor brings it to the range's
// nearest end; one that holds it leaves it where it is.
TEST_F(Cursor, APenRangeThatLeavesTheCursorOutBringsItToTheNearestEnd) {
    struct Case {
        std::int32_t down, up;
        int cursor, expected;
    };
    // For a pen of 20 to 200 Hz the pen points are 100 to 200, so a cursor at 250 moves down to
    // 200. For 200 to 2000 Hz they are 200 to 300, so 150 moves up to 200.
    for (const Case& c : std::vector<Case>{{20, 200, 250, 200},
                                           {200, 2000, 150, 200},
                                           {20, 20000, 250, 250},
                                           {20, 2000, 100, 100}}) {
        graph.ImpostaPenna(20, 20000);
        graph.SetCursorIndex(c.cursor);
        graph.ImpostaPenna(c.down, c.up);
        EXPECT_EQ(graph.CursorX(), c.expected) << c.down << ".." << c.up << " from " << c.cursor;
    }
    // The arrow keys then move it at once.
    graph.ImpostaPenna(20, 20000);
    graph.SetCursorIndex(250);
    // The cursor already stands at 200 inside the new range, so a single Left gives 199.
    graph.ImpostaPenna(20, 200);
    EXPECT_EQ(StepCursor(graph, CursorKey::Left), 199);
}

// Left and Down step one point down, and Right and Up one point up. At pen points 100 and 400 the
// step is refused and the index stays.
TEST_F(Cursor, ArrowKeysStepOnePointAndStopAtThePenRange) {
    graph.SetCursorIndex(250);
    EXPECT_EQ(StepCursor(graph, CursorKey::Left), 249);
    EXPECT_EQ(StepCursor(graph, CursorKey::Down), 249);
    EXPECT_EQ(StepCursor(graph, CursorKey::Right), 251);
    EXPECT_EQ(StepCursor(graph, CursorKey::Up), 251);
    graph.SetCursorIndex(100);
    EXPECT_EQ(StepCursor(graph, CursorKey::Left), 100);
    graph.SetCursorIndex(400);
    EXPECT_EQ(StepCursor(graph, CursorKey::Right), 400);
}

// Frequencies show one decimal, and index 0 is 2 Hz. In scale mode 2 a value v is shown as 10^(v /
// divisor): 20 with divisor 20 gives 10 V, and 20 with divisor 10 gives 100 W. Scale mode 0 shows
// the stored value, here -3 ohm, with two decimals.
TEST_F(Cursor, ReadOutTexts) {
    EXPECT_EQ(CursorFrequencyText(graph, 0), "2.0 Hz");
    EXPECT_EQ(CursorFrequencyText(graph, 300), "2000.0 Hz");

    graph.CurveSet(0, "V", 2, Variant(false), 0, 50, 1, 5);
    graph.Curve(0).DbDivisor = 0;
    graph.Curves(0, 10, 20);
    EXPECT_EQ(CursorValueText(graph, 0, 10), std::optional<std::string>("10.00 V"));
    EXPECT_EQ(graph.Curve(0).DbDivisor, 20.0f);  // a missing divisor becomes 20

    graph.CurveSet(1, "W", 2, Variant(10.0), 0, 50, 1, 5);
    graph.Curves(1, 10, 20);
    EXPECT_EQ(CursorValueText(graph, 1, 10), std::optional<std::string>("100.00 W"));

    graph.CurveSet(2, "ohm", 0, Variant(false), 0, 50, 1, 5);
    graph.Curves(2, 10, -3);
    EXPECT_EQ(CursorValueText(graph, 2, 10), std::optional<std::string>("-3.00 ohm"));

    graph.Curves(1, 11, 1e6f);  // 10^100000 has no text
    EXPECT_EQ(CursorValueText(graph, 1, 11), std::nullopt);
}

// With no rows, the panel holds the frequency box, the bar and margins of 60 and 120 twips. Its
// right edge sits 15 twips right of GraphX2, the offset passed as the third argument, and its top
// is at GraphY1.
TEST_F(Cursor, PanelWithoutCurvesHoldsOnlyTheFrequencyRow) {
    const CursorPanelLayout layout = LayoutCursorPanel(graph, measurer, 15);
    EXPECT_TRUE(layout.rows.empty());
    EXPECT_EQ(layout.height, 60 + kFrequencyBoxHeight + kPanelBarHeight + 120);
    EXPECT_EQ(layout.left, graph.GraphX2() - layout.width + 15);
    EXPECT_EQ(layout.top, graph.GraphY1());
    EXPECT_LE(layout.boxX + layout.boxWidth, layout.width);
}

// Curve 4 is enabled but hidden, so only curves 1 and 7 get rows, in curve order. Each caption
// gets a trailing colon, and rows stand kValueLabelHeight apart.
TEST_F(Cursor, PanelHasOneRowPerVisibleEnabledCurve) {
    for (int c : {1, 4, 7}) {
        graph.CurveEnabled(c, true);
        graph.CurveVisible(c, true);
    }
    graph.CurveVisible(4, false);
    graph.CurveCaption(7, "A much longer caption than the value column");
    const CursorPanelLayout layout = LayoutCursorPanel(graph, measurer, 15);
    ASSERT_EQ(layout.rows.size(), 2u);
    EXPECT_EQ(layout.rows[0].curve, 1);
    EXPECT_EQ(layout.rows[1].curve, 7);
    EXPECT_EQ(layout.rows[1].caption, "A much longer caption than the value column:");
    // The caption column is as wide as the widest caption, and the values
    // stand a clear gap after its end (they once stood 60 twips after it,
    // touching it on screen), as does the frequency box.
    EXPECT_EQ(layout.rows[1].valueX,
              layout.rows[1].captionX + measurer.TextWidth(layout.rows[1].caption) + kCaptionValueGap);
    EXPECT_EQ(layout.boxX, layout.rows[1].valueX);
    EXPECT_EQ(layout.rows[1].top, layout.rows[0].top + kValueLabelHeight);
    EXPECT_EQ(layout.height, layout.rows[1].top + kValueLabelHeight + kPanelBarHeight + 120);
}

// The fixed x cursor at 2000 Hz lands on grid point 300 with a two-decimal label, and the label's
// y is GraphY2 - 195 - 15. A frequency past the axis end or past the grid gives no cursor.
TEST_F(Cursor, FixedCursorsArePlacedAndLabelled) {
    graph.FixedXCursorFreq(2000);
    auto x = PlaceFixedXCursor(graph, measurer);
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(x->x1, graph.XCoordTable()[300]);
    EXPECT_EQ(x->label, "2000.00 Hz");
    EXPECT_EQ(x->labelY, graph.GraphY2() - 195 - 15);
    graph.FixedXCursorFreq(50000);  // beyond the axis end of 20 kHz
    EXPECT_FALSE(PlaceFixedXCursor(graph, measurer).has_value());
    graph.FixedXCursorFreq(300000);
    EXPECT_FALSE(PlaceFixedXCursor(graph, measurer).has_value());

    graph.CurveSet(3, "dB", 0, Variant(false), 50, 50, 1, 5);
    graph.DisegnaGrafico();
    // Curve 3 spans 50 to 100 dB, so 120 clamps to the top edge, 10 clamps to the bottom and 75
    // lands half-way. Curve 20 does not exist and yields no cursor rather than throwing.
    graph.FixedYCursorPos(3, 120);
    auto above = PlaceFixedYCursor(graph, 3, measurer);
    ASSERT_TRUE(above.has_value());
    EXPECT_EQ(above->y1, graph.GraphY1());
    EXPECT_EQ(above->label, "120.00 dB");  // the label keeps the unclamped value
    graph.FixedYCursorPos(3, 10);
    EXPECT_EQ(PlaceFixedYCursor(graph, 3, measurer)->y1, graph.GraphY2());
    graph.FixedYCursorPos(3, 75);
    EXPECT_NEAR(PlaceFixedYCursor(graph, 3, measurer)->y1, (graph.GraphY1() + graph.GraphY2()) / 2.0, 1.0);
    EXPECT_FALSE(PlaceFixedYCursor(graph, 20, measurer).has_value());
}

// Captions are built from numbered language strings, made visible here as "s" plus the number, and
// some end in "...". Enabling curve copying adds a CopyCurves item at position 2 and swaps string
// 408 for 409 in the second caption.
TEST_F(Cursor, MenuItemsFollowTheCopySwitch) {
    graph.SetLanguageString([](int n) { return "s" + std::to_string(n); });
    graph.EnableCurvesCopy(Variant(false));
    std::vector<GraphMenuItem> items = GraphMenuItems(graph);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].command, GraphMenuCommand::ClearHistory);
    EXPECT_EQ(items[0].caption, "s406");
    EXPECT_EQ(items[1].caption, "s407 s408 s411");
    EXPECT_EQ(items[2].command, GraphMenuCommand::SaveImage);
    EXPECT_EQ(items[2].caption, "s400...");
    EXPECT_EQ(items[3].caption, "s410...");

    graph.EnableCurvesCopy(Variant(true));
    items = GraphMenuItems(graph);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[2].command, GraphMenuCommand::CopyCurves);
    EXPECT_EQ(items[2].caption, "s407 s409 s411");
}
