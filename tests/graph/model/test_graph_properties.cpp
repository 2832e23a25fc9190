// Appearance properties, their notices and redraws, the feature switches,
// the cursor and range members, the history store and the property bag.
#include <gtest/gtest.h>

#include <functional>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "graph/model/bode_graph.h"
#include "graph/model/property_bag.h"
#include "graph/model/graph_test_support.h"

using namespace zeph;

namespace {

// Serves as both listener and view, so notices, part changes, redraws and history clears all land
// here. Reset leaves historyCleared alone, so that count runs across a whole test.
struct Recorder : GraphListener, GraphView {
    std::vector<std::string> notices;
    std::vector<std::pair<GraphPart, int>> parts;
    int paints = 0;
    int historyCleared = 0;
    void PropertyChanged(const std::string& name) override { notices.push_back(name); }
    void HistoryCleared() override { ++historyCleared; }
    void Paint(BodeGraph&) override { ++paints; }
    void PartChanged(BodeGraph&, GraphPart part, int index) override { parts.emplace_back(part, index); }
    void Reset() {
        notices.clear();
        parts.clear();
        paints = 0;
    }
};

class GraphProperties : public ::testing::Test {
protected:
    // Both hooks are attached before any case, so every notice and redraw the graph makes is
    // recorded.
    void SetUp() override {
        graph.SetListener(&recorder);
        graph.SetView(&recorder);
    }
    // Built with an empty property bag, so every property starts at its default.
    BodeGraph graph{zeph::testing::TestSetup(), PropertyBag()};
    Recorder recorder;
};

}  // namespace

TEST_F(GraphProperties, LetsStoreNotifyAndRedrawAsEachPropertyDoes) {
    struct Case {
        const char* name;
        // A lambda with no captures converts to this plain function pointer.
        void (*let)(BodeGraph&);
        const char* notice;  // nullptr: none
        // True means exactly one Paint call follows the change.
        bool redraws;
    };
    const std::vector<Case> cases = {
        {"Title", [](BodeGraph& g) { g.Title("T"); }, nullptr, true},
        {"TitleVisible", [](BodeGraph& g) { g.TitleVisible(0); }, nullptr, true},
        {"GridFineColor", [](BodeGraph& g) { g.GridFineColor(1); }, nullptr, true},
        {"ScaleVisible", [](BodeGraph& g) { g.ScaleVisible(false); }, "ScaleVisible", true},
        {"TitleColor", [](BodeGraph& g) { g.TitleColor(1); }, "TitleColor", true},
        {"GradientBackground", [](BodeGraph& g) { g.GradientBackground(true); }, "GradientBackground", true},
        {"GraphBackColor", [](BodeGraph& g) { g.GraphBackColor(1); }, "GraphBackColor", true},
        {"GridStyle", [](BodeGraph& g) { g.GridStyle(3); }, "GridStyle", true},
        {"GridColor", [](BodeGraph& g) { g.GridColor(1); }, "GridColor", true},
        {"BackColor", [](BodeGraph& g) { g.BackColor(1); }, "BackColor", true},
        {"ToolBox", [](BodeGraph& g) { g.ToolBox(false); }, nullptr, true},
        {"xMin", [](BodeGraph& g) { g.xMin(2); }, "xMin", true},
        {"PenDown", [](BodeGraph& g) { g.PenDown(100); }, "PenDown", true},
        {"PenUp", [](BodeGraph& g) { g.PenUp(1000); }, "PenUp", true},
        {"EnableCursor", [](BodeGraph& g) { g.EnableCursor(true); }, "EnableCursor", false},
        {"CursorColor", [](BodeGraph& g) { g.CursorColor(1); }, "CursorColor", false},
        {"FixedXCursorColor", [](BodeGraph& g) { g.FixedXCursorColor(1); }, "FixedXCursorColor", false},
        {"xAxisCaption", [](BodeGraph& g) { g.xAxisCaption("f"); }, "xAxisCaption", false},
        {"Smoothing", [](BodeGraph& g) { g.Smoothing(6); }, nullptr, false},
        {"EnableGradient", [](BodeGraph& g) { g.EnableGradient(true); }, nullptr, false},
        {"CurveColor", [](BodeGraph& g) { g.CurveColor(7, 0xFF); }, nullptr, false},
        {"ScaleCurve", [](BodeGraph& g) { g.ScaleCurve(2, 4); }, nullptr, false},
        {"PrintTitle", [](BodeGraph& g) { g.PrintTitle("P"); }, nullptr, false},
        {"CurveAutoscale", [](BodeGraph& g) { g.CurveAutoscale(3, true); }, nullptr, true},
        {"Clear", [](BodeGraph& g) { g.Clear(); }, nullptr, true},
    };
    // The cases run in order on the same graph, so each one sees what the earlier ones set. Reset
    // clears the counts before each case, and SCOPED_TRACE names the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.Reset();
        c.let(graph);
        EXPECT_EQ(recorder.paints, c.redraws ? 1 : 0);
        if (c.notice) {
            EXPECT_EQ(recorder.notices, std::vector<std::string>{c.notice});
        } else {
            EXPECT_TRUE(recorder.notices.empty());
        }
    }
    // Spot checks that the values were stored, not only announced.
    EXPECT_EQ(graph.Title(), "T");
    EXPECT_EQ(graph.GridStyle(), 3);
    EXPECT_EQ(graph.Smoothing(), 6);
    EXPECT_EQ(graph.ScaleCurve(2), 4);
}

// Out-of-range styles, a value equal to the current style and the other refused writes must leave
// the values unchanged. They must also raise no notice and no redraw.
TEST_F(GraphProperties, RefusedValuesChangeNothing) {
    graph.GridStyle(2);
    recorder.Reset();
    graph.GridStyle(5);
    graph.GridStyle(-1);
    graph.GridStyle(2);  // the current style
    graph.xMin(50);
    graph.xRange(4 + 2);
    graph.Smoothing(4);
    graph.ScaleCurve(4, 1);
    graph.ScaleCurveVisible(-1, true);
    EXPECT_EQ(graph.GridStyle(), 2);
    // 3 is the smoothing the graph starts with; the refused 4 did not replace it.
    EXPECT_EQ(graph.Smoothing(), 3);
    EXPECT_TRUE(recorder.notices.empty());
    EXPECT_EQ(recorder.paints, 0);
    // Setters ignore a bad scale index, but the matching getters throw std::out_of_range.
    EXPECT_THROW(graph.ScaleCurve(4), std::out_of_range);
    EXPECT_THROW(graph.ScaleCurveVisible(-1), std::out_of_range);
}

// The raw number is stored as given, 5, while the boolean getter reads any non-zero value as
// shown.
TEST_F(GraphProperties, TitleVisibleReadsAnyNonZeroValueAsShown) {
    graph.TitleVisible(5);
    EXPECT_TRUE(graph.TitleVisible());
    EXPECT_EQ(graph.Settings().TitleVisible, 5);
    graph.TitleVisible(0);
    EXPECT_FALSE(graph.TitleVisible());
}

TEST_F(GraphProperties, ColoursReachTheViewsCursorLinesAndToolBox) {
    graph.CurveColor(7, 0xFF);
    graph.BackColor(0x123456);
    graph.CursorColor(0xAA);
    graph.FixedXCursorColor(0xBB);
    graph.CurveSet(9, "dB", 0, false, 0, 50, 1, 5);
    // One part notice per change, in call order: a curve colour or CurveSet goes to that curve's
    // fixed Y cursor, the back colour to the tool box, and each cursor colour to its own line.
    EXPECT_EQ(recorder.parts, (std::vector<std::pair<GraphPart, int>>{{GraphPart::FixedYCursor, 7},
                                                                       {GraphPart::ToolBox, 0},
                                                                       {GraphPart::CursorLine, 0},
                                                                       {GraphPart::FixedXCursor, 0},
                                                                       {GraphPart::FixedYCursor, 9}}));
}

TEST_F(GraphProperties, PictureAndTransparencyClearEachOther) {
    graph.picture("PNG-bytes");
    // Setting a picture clears transparency, and both changes are announced, picture first.
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"Picture", "Transparent"}));
    EXPECT_FALSE(graph.Transparent());
    recorder.Reset();
    // The reverse: transparency empties the picture, and the notices come in the opposite order.
    graph.Transparent(true);
    EXPECT_EQ(graph.picture(), "");
    EXPECT_TRUE(graph.Transparent());
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"Transparent", "Picture"}));
}

TEST_F(GraphProperties, PerCurveSwitchesIgnoreIndexesOutOfRange) {
    // Index 20 and -1 lie outside the curves, so these writes are dropped and the reads return
    // false. 19 is accepted as a curve index.
    graph.EnableCurvePenUp(20, true);
    graph.EnableCurvePenDown(-1, true);
    EXPECT_FALSE(graph.EnableCurvePenUp(20));
    EXPECT_FALSE(graph.EnableCurvePenDown(-1));
    graph.EnableCurvePenUp(19, true);
    EXPECT_TRUE(graph.EnableCurvePenUp(19));
    // Other per-curve members throw std::out_of_range instead of ignoring the index.
    EXPECT_THROW(graph.EnableCurveScale(20, true), std::out_of_range);
    EXPECT_THROW(graph.CurveSmoothing(-1), std::out_of_range);
}

TEST_F(GraphProperties, CurvesCopySwitchTakesAnythingThatReadsAsABoolean) {
    struct Case {
        Variant value;
        bool expected;
    };
    // Text is read case-insensitively, so "TRUE" and "False" work. Any non-zero number, here -1.0,
    // reads as true, and an empty Variant reads as false. Whatever comes in is stored as a
    // Boolean.
    for (const Case& c : std::vector<Case>{{Variant("1"), true}, {Variant(true), true}, {Variant(0), false},
                                           {Variant("False"), false}, {Variant("TRUE"), true},
                                           {Variant(-1.0), true}, {Variant(), false}}) {
        graph.EnableCurvesCopy(c.value);
        EXPECT_EQ(graph.EnableCurvesCopy().kind(), VariantKind::Boolean);
        EXPECT_EQ(graph.EnableCurvesCopy().toBool(), c.expected) << c.value.toText();
    }
    // Set to true first, so the refused writes below can be seen to keep it.
    graph.EnableCurvesCopy(Variant(true));
    // "yes" and Null are not read as booleans; each throws std::invalid_argument and keeps the
    // previous true.
    EXPECT_THROW(graph.EnableCurvesCopy(Variant("yes")), std::invalid_argument);
    EXPECT_THROW(graph.EnableCurvesCopy(Variant::Null()), std::invalid_argument);
    EXPECT_TRUE(graph.EnableCurvesCopy().toBool());
}

TEST_F(GraphProperties, ScaleCaptionsTakeFourScalesAndElevenTicks) {
    // Scale indexes 0 to 3 and ticks 0 to 10 are stored. Writes outside those ranges, even for an
    // existing curve such as 19, are dropped, and any unset or out-of-range read returns an empty
    // string.
    graph.CurveScaleCaption(0, 2, "1 mm");
    graph.CurveScaleCaption(3, 10, "top");
    graph.CurveScaleCaption(4, 0, "ignored");
    graph.CurveScaleCaption(19, 0, "ignored");
    graph.CurveScaleCaption(0, 11, "ignored");
    EXPECT_EQ(graph.CurveScaleCaption(0, 2), "1 mm");
    EXPECT_EQ(graph.CurveScaleCaption(3, 10), "top");
    EXPECT_EQ(graph.CurveScaleCaption(4, 0), "");
    EXPECT_EQ(graph.CurveScaleCaption(0, 11), "");
    EXPECT_EQ(graph.CurveScaleCaption(0, 3), "");
}

TEST_F(GraphProperties, CursorMembers) {
    // A fresh graph puts the cursor at index 250, and its frequency is whatever Frequency gives
    // for that index.
    EXPECT_EQ(graph.CursorX(), 250);
    EXPECT_EQ(graph.CursorFrequency(), graph.Frequency(250));
    EXPECT_EQ(graph.CursorY(3), 0);
    graph.SetCursorIndex(300);
    EXPECT_EQ(graph.CursorFrequency(), 2000.0f);
    // Index 501 is refused with std::out_of_range.
    EXPECT_THROW(graph.SetCursorIndex(501), std::out_of_range);

    // The position survives hiding and showing; only the visible flag changes. Indexes 20 and -1
    // throw.
    graph.FixedYCursorPos(4, 12.5f);
    EXPECT_EQ(graph.FixedYCursorPos(4), 12.5f);
    EXPECT_FALSE(graph.FixedYCursorVisible(4));
    graph.ShowFixedYCursor(4);
    EXPECT_TRUE(graph.FixedYCursorVisible(4));
    graph.HideFixedYCursor(4);
    EXPECT_FALSE(graph.FixedYCursorVisible(4));
    EXPECT_EQ(graph.FixedYCursorPos(4), 12.5f);
    EXPECT_THROW(graph.FixedYCursorPos(20, 1), std::out_of_range);
    EXPECT_THROW(graph.ShowFixedYCursor(-1), std::out_of_range);
    EXPECT_THROW(graph.HideFixedYCursor(20), std::out_of_range);

    graph.FixedXCursorFreq(1000);
    EXPECT_FALSE(graph.FixedXCursorVisible());
    graph.ShowFixedXCursor();
    EXPECT_TRUE(graph.FixedXCursorVisible());
    graph.HideFixedXCursor();
    EXPECT_FALSE(graph.FixedXCursorVisible());

    graph.CursorVisible(true);
    EXPECT_TRUE(graph.CursorVisible());
    // Showing the cursor announces the cursor panel last.
    EXPECT_EQ(recorder.parts.back().first, GraphPart::CursorPanel);
}

TEST_F(GraphProperties, RangeBoundsStayOnTheAxis) {
    // Sets the kind, both bounds and the colour in one call.
    graph.SetRange(2, 100, 1000, 0x00FF00);
    EXPECT_EQ(graph.GetRange(), 2);
    EXPECT_EQ(graph.GetRangeMin(), 100.0f);
    EXPECT_EQ(graph.GetRangeMax(), 1000.0f);
    EXPECT_EQ(graph.RangeColor(), 0x00FF00);
    recorder.Reset();
    // Both bounds fall outside the axis, so neither is taken, yet the call still redraws once.
    graph.SetRange(2, 10, 50000);  // both bounds beyond the axis: kept
    EXPECT_EQ(graph.GetRangeMin(), 100.0f);
    EXPECT_EQ(graph.GetRangeMax(), 1000.0f);
    EXPECT_EQ(recorder.paints, 1);
    graph.SetRange(1, 300, 400, -1);  // another kind: only the kind changes
    EXPECT_EQ(graph.GetRange(), 1);
    EXPECT_EQ(graph.GetRangeMin(), 100.0f);
    // Still one paint: changing only the kind with these arguments does not redraw. SetRange(0)
    // below does.
    EXPECT_EQ(recorder.paints, 1);
    graph.SetRange(0);
    EXPECT_EQ(recorder.paints, 2);
}

// Every trace keeps the scale of the curve it was taken from, whatever
// changed since and however many redraws came between.
TEST_F(GraphProperties, TracesFollowTheirCurvesScaleThroughEveryRedraw) {
    graph.CurveSet(2, "dB", 0, false, 0, 50, 1, 5, "Total");
    graph.CurveSet(3, "ohm", 0, false, 0, 40, 1, 5, "Z");
    graph.CurveEnabled(2, true);
    graph.CurveEnabled(3, true);
    const auto expectFollowing = [&](const char* after) {
        for (int t = 0; t <= graph.HistoryPos(); ++t) {
            const GraphCurve& trace = graph.HistoryTrace(t);
            const GraphCurve& source = graph.Curve(graph.HistorySource(t));
            EXPECT_EQ(trace.YMin, source.YMin) << after << ", trace " << t;
            EXPECT_EQ(trace.YRange, source.YRange) << after << ", trace " << t;
            EXPECT_EQ(trace.YScale, source.YScale) << after << ", trace " << t;
            EXPECT_EQ(trace.YOrigin, source.YOrigin) << after << ", trace " << t;
        }
    };
    // Each step is followed by two redraws, so a second redraw with nothing new is checked too.
    // After every step all traces, from 0 through HistoryPos, must match their source curve's
    // scale fields.
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"the first traces", [&] { graph.AddTrace(2, 0); graph.AddTrace(3, 0); }},
        {"a redraw with nothing changed", [] {}},
        {"a new minimum", [&] { graph.CurveYMin(2, 20); }},
        {"a trace taken after it", [&] { graph.AddTrace(2, 0); }},
        {"a new range of the other curve", [&] { graph.CurveYRange(3, 80); }},
        {"a taller control", [&] { graph.SetControlSize(graph.ControlWidth(), graph.ControlHeight() + 1500); }},
        {"the history cleared and taken again", [&] { graph.ClearHistory(); graph.AddTrace(3, 0); }},
        {"another redraw with nothing changed", [] {}},
    };
    for (const auto& step : steps) {
        step.act();
        graph.DisegnaGrafico();
        graph.DisegnaGrafico();
        expectFollowing(step.what);
    }
    EXPECT_GE(graph.HistoryPos(), 0);
}

TEST_F(GraphProperties, HistoryKeepsTracesUntilClearedAndWraps) {
    graph.CurveSet(2, "dB", 0, false, 0, 50, 1, 5, "Total");
    graph.Curves(2, 10, 7.0f);
    // The trace copies the curve's caption and values and takes the given colour; the first trace
    // sits at position 0 and records source curve 2.
    graph.AddTrace(2, 0x808080);
    EXPECT_EQ(graph.HistoryPos(), 0);
    EXPECT_EQ(graph.HistorySource(0), 2);
    EXPECT_EQ(graph.HistoryTrace(0).Caption, "Total");
    EXPECT_EQ(graph.HistoryTrace(0).Color, 0x808080);
    EXPECT_EQ(graph.HistoryTrace(0).Values[10], 7.0f);

    // Traces follow later scale changes of their curve.
    graph.CurveYMin(2, 20);
    // A redraw carries the curve's new minimum over to its trace.
    graph.DisegnaGrafico();
    EXPECT_EQ(graph.HistoryTrace(0).YMin, 20.0f);

    // Clearing empties the history to -1 and tells the listener once.
    graph.ClearHistory();
    EXPECT_EQ(graph.HistoryPos(), -1);
    EXPECT_EQ(recorder.historyCleared, 1);
    EXPECT_EQ(graph.HistoryFade(), 21);
    // Each pass returns 5 less than the last and stops at 0. After 100 and 95, thirty more calls
    // would pass 0, so the next still returns 0.
    EXPECT_EQ(graph.BeginCurvePass(), 100);
    EXPECT_EQ(graph.BeginCurvePass(), 95);
    for (int i = 0; i < 30; ++i) graph.BeginCurvePass();
    EXPECT_EQ(graph.BeginCurvePass(), 0);

    // 1001 traces fill positions 0 through 1000. The next one wraps to 0 and overwrites it, while
    // position 1 keeps source 1.
    for (int i = 0; i <= 1000; ++i) graph.AddTrace(1, 0);
    EXPECT_EQ(graph.HistoryPos(), 1000);
    graph.AddTrace(2, 0);
    EXPECT_EQ(graph.HistoryPos(), 0);
    EXPECT_EQ(graph.HistorySource(0), 2);
    EXPECT_EQ(graph.HistorySource(1), 1);
}

TEST(PropertyBag, KeysMatchInAnyCaseAndDefaultsAreNotStored) {
    PropertyBag bag;
    // Written with a default of 0; the key is found again in any case.
    bag.WriteProperty("GridColor", Variant(5), Variant(0));
    EXPECT_EQ(bag.ReadProperty("gridcolor", Variant(0)).toInteger(), 5);
    EXPECT_EQ(bag.ReadProperty("GRIDCOLOR").toInteger(), 5);
    bag.WriteProperty("gridColor", Variant(0), Variant(0));  // back to its default: removed
    EXPECT_FALSE(bag.Contains("GridColor"));
    EXPECT_EQ(bag.ReadProperty("GridColor", Variant(7)).toInteger(), 7);
    // false and an empty string are of different kinds, so the value is stored even though both
    // might read as empty.
    bag.WriteProperty("Transparent", Variant(false), Variant(std::string()));
    EXPECT_TRUE(bag.Contains("transparent"));  // a default of another kind never equals
    bag.WriteProperty("Title", Variant("a"), Variant("b"));
    bag.WriteProperty("TITLE", Variant("c"), Variant("b"));
    // GridColor was removed, and "Title" and "TITLE" are one key holding the later value. That
    // leaves Transparent and Title.
    EXPECT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag.ReadProperty("title").toText(), "c");
}
