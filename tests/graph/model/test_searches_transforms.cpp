// Searches through curve values and the transforms that move curves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>

#include "graph/model/bode_graph.h"
#include "graph/model/property_bag.h"
#include "graph/model/graph_test_support.h"

using namespace zeph;

namespace {

class Searches : public ::testing::Test {
protected:
    // Writes f(i) into all 501 grid points, 0 to 500. A lambda without captures converts to the
    // function pointer.
    void Fill(int curve, float (*f)(int)) {
        for (int i = 0; i <= 500; ++i) graph.Curves(curve, i, f(i));
    }
    BodeGraph graph{zeph::testing::TestSetup(), PropertyBag()};
};

}  // namespace

TEST_F(Searches, CursorCurveFindsTheFirstRiseThroughTheLevelFromTheCursor) {
    // A ramp of one unit per point: it rises through 300.5 between 300 and 301.
    Fill(0, [](int i) { return static_cast<float>(i); });
    // The search starts at point 250. The ramp passes 300.5 between points 300 and 301, and the
    // point before the crossing is returned.
    graph.SetCursorIndex(250);
    EXPECT_EQ(graph.SearchCursorCurve(0, 300.5f), 300.0f);
    // A level the curve only falls through, or never reaches, gives the pen-up index.
    Fill(1, [](int i) { return static_cast<float>(500 - i); });
    // The falling curve never rises through 200.5, so the default pen-up index of 400 comes back.
    EXPECT_EQ(graph.SearchCursorCurve(1, 200.5f), 400.0f);
    // A cursor beyond the pen range gives the cursor less one.
    graph.SetCursorIndex(450);
    // From 450, past pen up at 400, the result is 449.
    EXPECT_EQ(graph.SearchCursorCurve(0, 300.5f), 449.0f);
    // Curves run from 0 to 19, so curve 20 throws.
    EXPECT_THROW(graph.SearchCursorCurve(20, 0), std::out_of_range);
}

TEST_F(Searches, CursorCurveStopsAtTheLastPointOfTheGrid) {
    // A lowest frequency of 200 with pen up at 200000 moves the pen-up index to 500, the last grid
    // point. A level the flat curve never reaches then yields 500.
    graph.xMin(200);
    graph.PenUp(200000);
    ASSERT_EQ(graph.Settings().PenUpIndex, 500);
    Fill(0, [](int) { return 0.0f; });
    graph.SetCursorIndex(490);
    EXPECT_EQ(graph.SearchCursorCurve(0, 10.0f), 500.0f);
}

TEST_F(Searches, MaxMinRecordsTheLastPointOfEachExtreme) {
    // 0, 1, 2, 1, 0, 1, 2, 1, 0, ... : maxima at 2, 6, 10 ...; minima at 4, 8, ...
    Fill(0, [](int i) { return std::array<float, 4>{0, 1, 2, 1}[static_cast<unsigned>(i % 4)]; });
    std::array<std::int16_t, 200> mins{};
    std::array<std::int16_t, 200> maxs{};
    // The first count is the minima, the second the maxima.
    auto [minCount, maxCount] = graph.SearchMaxMin(0, mins, maxs);
    EXPECT_EQ(maxs[0], 2);
    EXPECT_EQ(mins[0], 4);
    EXPECT_EQ(maxs[1], 6);
    EXPECT_EQ(mins[1], 8);
    EXPECT_EQ(maxCount, 125);  // 2, 6, ... 498; no extreme is recorded at point 500
    EXPECT_EQ(minCount, 124);  // 4, 8, ... 496
}

TEST_F(Searches, MaxMinTreatsAFallFromTheStartAsAMaximumAtPointZero) {
    // The curve falls from 0 to -100 at point 100 and then rises. That gives one maximum at point
    // 0 and one minimum at 100.
    Fill(0, [](int i) { return i <= 100 ? static_cast<float>(-i) : static_cast<float>(i - 200); });
    std::array<std::int16_t, 4> mins{};
    std::array<std::int16_t, 4> maxs{};
    auto counts = graph.SearchMaxMin(0, mins, maxs);
    EXPECT_EQ(counts.second, 1);
    EXPECT_EQ(maxs[0], 0);
    EXPECT_EQ(counts.first, 1);
    EXPECT_EQ(mins[0], 100);
}

TEST_F(Searches, MaxMinThrowsWhenTheCallersArrayIsTooShort) {
    Fill(0, [](int i) { return static_cast<float>(i % 2); });
    std::array<std::int16_t, 3> mins{};
    std::array<std::int16_t, 3> maxs{};
    // The alternating 0, 1 curve has far more extremes than three slots, so the search throws
    // after filling them.
    EXPECT_THROW(graph.SearchMaxMin(0, mins, maxs), std::out_of_range);
    EXPECT_EQ(maxs[0], 1);  // written before the failure
    EXPECT_THROW(graph.SearchMaxMin(-1, mins, maxs), std::out_of_range);
}

TEST_F(Searches, ChangeValueMovesByTheDifferenceToTheLastLevel) {
    Fill(0, [](int) { return 10.0f; });
    // The first change moves every point by 3 from the zero reference, giving 13. The next moves
    // by 5 - 3 = 2, giving 15. After the reset, 5 is added in full, giving 20.
    graph.ChangeValue(0, 3);
    EXPECT_EQ(graph.Curves(0, 0), 13.0f);
    graph.ChangeValue(0, 5);
    EXPECT_EQ(graph.Curves(0, 250), 15.0f);
    graph.ResetReference(0);
    graph.ChangeValue(0, 5);
    EXPECT_EQ(graph.Curves(0, 500), 20.0f);
}

TEST_F(Searches, ChangeDelayAddsThePhaseOfTheExtraDelay) {
    graph.ChangeDelay(1, 0.001f);
    // The expected phase is -0.36 times the frequency for 0.001 s, so -7.2 at point 100 fixes that
    // point at 20 Hz. Raising the delay to 0.002 s adds only the extra 0.001 s, making -14.4.
    EXPECT_NEAR(graph.Curves(1, 100), -7.2f, 1e-4);
    for (int i : {0, 270, 500}) EXPECT_NEAR(graph.Curves(1, i), -0.36 * graph.Frequency(i), 1e-3 * graph.Frequency(i));
    graph.ChangeDelay(1, 0.002f);
    EXPECT_NEAR(graph.Curves(1, 100), -14.4f, 1e-3);
}

TEST_F(Searches, LevelAndDelayKeepSeparateReferences) {
    // A level change must not turn a following delay into a delay of 0.001 - 3 s.
    graph.ChangeValue(2, 3);
    graph.ChangeDelay(2, 0.001f);
    EXPECT_NEAR(graph.Curves(2, 100), 3 - 7.2f, 1e-4);
    // Each curve keeps two references, and the reset clears both.
    EXPECT_EQ(graph.ValueReference(2), 3.0f);
    EXPECT_EQ(graph.DelayReference(2), 0.001f);
    graph.ResetReference(2);
    EXPECT_EQ(graph.ValueReference(2), 0.0f);
    EXPECT_EQ(graph.DelayReference(2), 0.0f);
}

TEST_F(Searches, TransformsIgnoreCurvesOutOfRange) {
    // Curve indexes outside 0 to 19 are ignored without throwing. A copy from or to such an index
    // leaves curve 2's value of 4 in place.
    EXPECT_NO_THROW(graph.ChangeValue(20, 1));
    EXPECT_NO_THROW(graph.ChangeDelay(-1, 1));
    EXPECT_NO_THROW(graph.ResetReference(25));
    graph.Curves(2, 7, 4.0f);
    graph.CopyCurve(2, 20);
    graph.CopyCurve(-1, 2);
    EXPECT_EQ(graph.Curves(2, 7), 4.0f);
}

TEST_F(Searches, CopyCurveCopiesValuesAndEnablesTheDestinationOnly) {
    graph.CurveSet(5, "deg", 0, false, -90, 180, 5, 45, "Dest", 0x112233);
    Fill(2, [](int i) { return static_cast<float>(i) / 2; });
    // Only the values move: 333 / 2 = 166.5. The destination keeps its caption, colour and scale
    // and becomes enabled, while the source stays disabled.
    graph.CopyCurve(2, 5);
    EXPECT_EQ(graph.Curves(5, 333), 166.5f);
    EXPECT_TRUE(graph.CurveEnabled(5));
    EXPECT_FALSE(graph.CurveEnabled(2));
    EXPECT_EQ(graph.CurveCaption(5), "Dest");
    EXPECT_EQ(graph.CurveColor(5), 0x112233);
    EXPECT_EQ(graph.CurveYMin(5), -90.0f);
}
