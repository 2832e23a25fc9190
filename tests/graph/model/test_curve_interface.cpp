// The curve interface hosts use: grid access, curve values, curve set-up,
// announcing a computation and autoscaling.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "graph/model/bode_graph.h"
#include "graph/model/property_bag.h"
#include "graph/model/graph_test_support.h"
#include "support/history_clear_count.h"

using namespace zeph;

namespace {

// Each test gets a fresh graph built from the shared 9000 x 5400 setup and an empty property bag,
// so no state carries from one test to the next.
class CurveInterface : public ::testing::Test {
protected:
    BodeGraph graph{zeph::testing::TestSetup(), PropertyBag()};
};

// Counts redraws through the view hooks.
struct CountingView : GraphView {
    // Counts Paint calls, so a test can tell whether a call reached the view or was held back; it
    // sees nothing until SetView hands it to the graph.
    int paints = 0;
    void Paint(BodeGraph&) override { ++paints; }
};

}  // namespace

// Points and CurveCount return the last valid index rather than a count: point 500 and curve 19
// are both accepted below. The grid holds 100 points per decade from 2 Hz, so index 100 is 20 Hz
// and index 270 is 20 × 10^1.7 ≈ 1002.37 Hz. Frequency clamps out-of-range indexes to the grid
// ends.
TEST_F(CurveInterface, GridAccessClampsAndFindsIndexes) {
    EXPECT_EQ(graph.Points(), 500);
    EXPECT_EQ(graph.CurveCount(), 19);
    EXPECT_EQ(graph.Frequency(100), 20.0f);
    EXPECT_EQ(graph.Frequency(500), 200000.0f);
    EXPECT_NEAR(graph.Frequency(270), 1002.3745f, 0.0001f);
    EXPECT_EQ(graph.Frequency(-5), graph.Frequency(0));
    EXPECT_EQ(graph.Frequency(600), 200000.0f);

    // FrequencyIndex gives 0 below 2 Hz, but -1 above 200 kHz instead of clamping.
    struct Case {
        std::int32_t frequency;
        int index;
    };
    for (const Case& c : std::vector<Case>{{2, 0}, {20, 100}, {200, 200}, {2000, 300}, {20000, 400},
                                           {200000, 500}, {1000, 270}, {1, 0}, {300000, -1}}) {
        EXPECT_EQ(graph.FrequencyIndex(c.frequency), c.index) << c.frequency;
    }
    // SearchCursorFrequency returns the first point at or above the frequency, so 200000.5 Hz,
    // above the last point, yields 501, one past the grid.
    EXPECT_EQ(graph.SearchCursorFrequency(1000.0f), 270);
    EXPECT_EQ(graph.SearchCursorFrequency(2000.0f), 300);
    EXPECT_EQ(graph.SearchCursorFrequency(200000.5f), 501);
}

// The first point at or above a frequency, on both sides of every point
// and beyond both ends of the grid.
TEST_F(CurveInterface, CursorSearchFindsTheFirstPointAtOrAboveAnyFrequency) {
    for (int i = 0; i <= graph.Points(); ++i) {
        const float f = graph.Frequency(i);
        EXPECT_EQ(graph.SearchCursorFrequency(f), i) << i;
        // The float just below a point's frequency still maps to that point, and the float just
        // above it maps to the next one.
        EXPECT_EQ(graph.SearchCursorFrequency(std::nextafter(f, 0.0f)), i) << i;
        EXPECT_EQ(graph.SearchCursorFrequency(std::nextafter(f, INFINITY)), i + 1) << i;
    }
    struct Case {
        float frequency;
        int index;
    };
    // NaN and anything beyond the top yield 501; anything at or below 2 Hz, minus infinity
    // included, yields 0.
    for (const Case& c : std::vector<Case>{{0.0f, 0}, {-5.0f, 0}, {-INFINITY, 0}, {INFINITY, 501},
                                           {std::nanf(""), 501}, {3.4e38f, 501}}) {
        EXPECT_EQ(graph.SearchCursorFrequency(c.frequency), c.index) << c.frequency;
    }
}

TEST_F(CurveInterface, ValuesAreStoredPerCurveAndPoint) {
    // Writes c × 1000 + i into every cell, so each read below shows which curve and point it came
    // from: curve 7, point 250 holds 7250.
    for (int c = 0; c <= graph.CurveCount(); ++c)
        for (int i = 0; i <= graph.Points(); ++i) graph.Curves(c, i, static_cast<float>(c * 1000 + i));
    EXPECT_EQ(graph.Curves(0, 0), 0.0f);
    EXPECT_EQ(graph.Curves(7, 250), 7250.0f);
    EXPECT_EQ(graph.Curves(19, 500), 19500.0f);
}

// The value written first must survive all the throwing calls, showing that a failed bounds check
// leaves the store untouched. A style of 40000 raises overflow_error, not out_of_range.
TEST_F(CurveInterface, IndexesOutOfRangeThrowAndChangeNothing) {
    graph.Curves(3, 10, 1.5f);
    EXPECT_THROW(graph.Curves(20, 10, 2.0f), std::out_of_range);
    EXPECT_THROW(graph.Curves(-1, 10), std::out_of_range);
    EXPECT_THROW(graph.Curves(3, 501, 2.0f), std::out_of_range);
    EXPECT_THROW(graph.Curves(3, -1), std::out_of_range);
    EXPECT_THROW(graph.CurveEnabled(20, true), std::out_of_range);
    EXPECT_THROW(graph.CurveCaption(-1), std::out_of_range);
    EXPECT_THROW(graph.CurveSet(20, "dB", 0, false, 0, 50, 1, 5), std::out_of_range);
    EXPECT_THROW(graph.Graph_SetCaption(20, "x"), std::out_of_range);
    EXPECT_THROW(graph.CurveStyle(0, 40000), std::overflow_error);
    EXPECT_EQ(graph.Curves(3, 10), 1.5f);
}

// The fourth argument is either the autoscale switch or the dB divisor. An integer such as 10 sets
// the divisor and leaves autoscale off. Both true and -1 turn autoscale on with divisor 20. The
// text "12,5" is read with a comma decimal separator as 12.5.
TEST_F(CurveInterface, CurveSetTakesAutoscaleFlagOrDivisor) {
    graph.CurveSet(3, "dB", 2, 10, 0, 30, 1, 5);
    EXPECT_FALSE(graph.CurveAutoscale(3));
    EXPECT_EQ(graph.Curve(3).DbDivisor, 10.0f);
    EXPECT_EQ(graph.Curve(3).ScaleMode, 2);

    graph.CurveSet(3, "dB", 0, true, 0, 30, 1, 5);
    EXPECT_TRUE(graph.CurveAutoscale(3));
    EXPECT_EQ(graph.Curve(3).DbDivisor, 20.0f);

    graph.CurveSet(4, "dB", 0, -1, 0, 30, 1, 5);
    EXPECT_TRUE(graph.CurveAutoscale(4));
    EXPECT_EQ(graph.Curve(4).DbDivisor, 20.0f);

    graph.CurveSet(5, "W", 2, "12,5", 0, 30, 1, 5);
    EXPECT_EQ(graph.Curve(5).DbDivisor, 12.5f);
}

// An empty caption and a colour of -1 keep the earlier values, but the omitted style falls back to
// 0. The range and steps come from the new call.
TEST_F(CurveInterface, CurveSetKeepsCaptionAndColourWhenNotGiven) {
    graph.CurveSet(2, "ohm", 0, false, 0, 100, 10, 20, "Impedance", 0x123456, 3);
    graph.CurveSet(2, "ohm", 0, false, 0, 80, 10, 20, "", -1);
    EXPECT_EQ(graph.CurveCaption(2), "Impedance");
    EXPECT_EQ(graph.CurveColor(2), 0x123456);
    EXPECT_EQ(graph.CurveStyle(2), 0);
    EXPECT_EQ(graph.CurveYRange(2), 80.0f);
    EXPECT_EQ(graph.Curve(2).YMinStep, 10.0f);
    EXPECT_EQ(graph.Curve(2).YMaxStep, 20.0f);
}

// YScale is the plot height in twips divided by the 60-unit span, and YOrigin is the plot's top
// edge.
TEST_F(CurveInterface, CurveSetMapsTheScaleOntoThePlot) {
    const auto& s = graph.Settings();
    graph.CurveSet(1, "dB", 0, false, 40, 60, 1, 5);
    EXPECT_FLOAT_EQ(graph.Curve(1).YScale, static_cast<float>(s.GraphY2 - s.GraphY1) / 60.0f);
    EXPECT_EQ(graph.Curve(1).YOrigin, static_cast<float>(s.GraphY1));

    // A scale without span keeps the previous mapping instead of dividing by zero.
    const float scale = graph.Curve(1).YScale;
    graph.CurveSet(1, "V", 0, false, 10, 0, 1, 5);
    EXPECT_EQ(graph.Curve(1).YScale, scale);
    EXPECT_EQ(graph.CurveUDM(1), "V");
    EXPECT_EQ(graph.CurveYRange(1), 0.0f);
}

// Values, set-up and enabling only change stored state. Nothing paints or autoscales until
// CurvesChanged(true), and CurvesChanged(false) paints nothing either.
TEST_F(CurveInterface, WritesAreNotAnnouncedUntilCurvesChanged) {
    CountingView view;
    graph.SetView(&view);
    graph.CurveSet(0, "dB", 0, true, 0, 50, 1, 5);
    for (int i = 0; i <= graph.Points(); ++i) graph.Curves(0, i, 80.0f);
    graph.CurveEnabled(0, true);
    EXPECT_EQ(view.paints, 0);
    EXPECT_FALSE(graph.Settings().CurvesChangedFlag);
    EXPECT_EQ(graph.CurveYMin(0), 0.0f);

    graph.CurvesChanged(false);
    EXPECT_EQ(view.paints, 0);

    // CurvesChanged(true) paints once, clears the change flag, marks the curves announced and
    // autoscales.
    graph.CurvesChanged(true);
    EXPECT_EQ(view.paints, 1);
    EXPECT_TRUE(graph.CurvesAnnounced());
    EXPECT_FALSE(graph.Settings().CurvesChangedFlag);
    EXPECT_EQ(graph.CurveYMin(0), 55.0f);  // mean 80 in the middle of a 50 dB scale
}

// After the first announcement, a later one keeps the scale start at 55 even though the values
// rose to 100. ForceAutoscale rescales to 100 - 25 = 75 and clears the history exactly once, as
// the listener's count shows.
TEST_F(CurveInterface, OnlyTheFirstAnnouncedRedrawAutoscalesUntilForced) {
    graph.CurveSet(0, "dB", 0, true, 0, 50, 1, 5);
    graph.CurveEnabled(0, true);
    for (int i = 0; i <= graph.Points(); ++i) graph.Curves(0, i, 80.0f);
    graph.CurvesChanged(true);
    EXPECT_EQ(graph.CurveYMin(0), 55.0f);

    for (int i = 0; i <= graph.Points(); ++i) graph.Curves(0, i, 100.0f);
    graph.CurvesChanged(true);
    EXPECT_EQ(graph.CurveYMin(0), 55.0f);

    zeph::testing::HistoryClearCount listener;
    const int& cleared = listener.cleared;
    graph.SetListener(&listener);
    graph.ForceAutoscale();
    EXPECT_EQ(graph.CurveYMin(0), 75.0f);
    EXPECT_EQ(cleared, 1);
}

// Until a first CurvesChanged(true), each DisegnaGrafico autoscales again: 80 gives 55, then 60
// gives 60 - 25 = 35. The autoscale request stays pending throughout.
TEST_F(CurveInterface, RedrawsBeforeTheFirstAnnouncementKeepAutoscaling) {
    graph.CurveSet(0, "dB", 0, true, 0, 50, 1, 5);
    graph.CurveEnabled(0, true);
    for (int i = 0; i <= graph.Points(); ++i) graph.Curves(0, i, 80.0f);
    graph.DisegnaGrafico();  // a paint
    EXPECT_EQ(graph.CurveYMin(0), 55.0f);
    for (int i = 0; i <= graph.Points(); ++i) graph.Curves(0, i, 60.0f);
    graph.DisegnaGrafico();
    EXPECT_EQ(graph.CurveYMin(0), 35.0f);
    EXPECT_TRUE(graph.AutoscaleRequest());
}

// NoPaint(true) swallows only the next redraw and leaves the change flag set, so the following
// CurvesChanged(true) paints and clears it.
TEST_F(CurveInterface, NoPaintDropsOneRedrawAndKeepsTheChangeFlag) {
    CountingView view;
    graph.SetView(&view);
    graph.NoPaint(true);
    graph.CurvesChanged(true);
    EXPECT_EQ(view.paints, 0);
    EXPECT_TRUE(graph.Settings().CurvesChangedFlag);
    graph.CurvesChanged(true);
    EXPECT_EQ(view.paints, 1);
    EXPECT_FALSE(graph.Settings().CurvesChangedFlag);
}

// Clear resets values and enabling only; the caption and scale start set by CurveSet remain.
TEST_F(CurveInterface, ClearZeroesValuesAndDisablesCurvesButKeepsScales) {
    graph.CurveSet(6, "mm", 0, false, 1, 9, 1, 3, "Excursion");
    graph.Curves(6, 42, 3.0f);
    graph.CurveEnabled(6, true);
    graph.Clear();
    EXPECT_EQ(graph.Curves(6, 42), 0.0f);
    EXPECT_FALSE(graph.CurveEnabled(6));
    EXPECT_EQ(graph.CurveCaption(6), "Excursion");
    EXPECT_EQ(graph.CurveYMin(6), 1.0f);
}

// The view calls DisegnaGrafico from inside Paint, and the guard drops that call, so each
// announcement paints once. When Paint throws, the exception reaches the caller and Drawing is
// false again, so the next announcement still paints. That makes three paints in all, the failing
// one included.
TEST_F(CurveInterface, RedrawGuardDropsNestedRequestsAndSurvivesAFailingView) {
    struct NestingView : GraphView {
        int paints = 0;
        bool fail = false;
        void Paint(BodeGraph& g) override {
            ++paints;
            g.DisegnaGrafico();  // a paint request while drawing is dropped
            if (fail) throw std::runtime_error("drawing failed");
        }
    } view;
    graph.SetView(&view);
    graph.CurvesChanged(true);
    EXPECT_EQ(view.paints, 1);
    EXPECT_FALSE(graph.Drawing());

    view.fail = true;
    EXPECT_THROW(graph.CurvesChanged(true), std::runtime_error);
    EXPECT_FALSE(graph.Drawing());
    view.fail = false;
    graph.CurvesChanged(true);
    EXPECT_EQ(view.paints, 3);
}
