// Where the graph windows put their toolbar, panel and graphs, and the
// pointer shapes and sizes of the border drag.
#include <gtest/gtest.h>

#include "box-designer/state/graph_window_geometry.h"

namespace zeph {
namespace {

GraphToolbarInput Toolbar(double innerWidth) {
    GraphToolbarInput in;
    in.innerWidth = innerWidth;
    in.innerHeight = 9000;
    in.captionWidth = 1000;
    in.activeLabelWidth = 900;
    in.passiveLabelWidth = 1100;
    return in;
}

TEST(GraphToolbar, FilterFlagsAreRightAlignedOnlyWhenTheyFitBeyondTheClearImage) {
    // Clear image at 480 + 1000 + 120 = 1600, ending with its gap at 2020;
    // the flags need 195 + 30 + 1100 + 120 + 900 + 30 + 195 + 120 = 2690.
    const GraphToolbarPlaces tight = PlaceGraphToolbar(Toolbar(2020 + 2690));
    EXPECT_EQ(tight.clearImageLeft, 1600);
    EXPECT_EQ(tight.passiveLabelLeft, 9795);  // as designed: not moved
    EXPECT_EQ(tight.activeCheckLeft, 8865);

    const GraphToolbarPlaces wide = PlaceGraphToolbar(Toolbar(2021 + 2690));
    EXPECT_EQ(wide.passiveLabelLeft, 4711 - 1100 - 120);
    EXPECT_EQ(wide.passiveCheckLeft, wide.passiveLabelLeft - 195 - 30);
    EXPECT_EQ(wide.activeLabelLeft, wide.passiveCheckLeft - 900 - 120);
    EXPECT_EQ(wide.activeCheckLeft, wide.activeLabelLeft - 195 - 30);
    EXPECT_EQ(wide.activeCheckLeft, 4711 - 2690);
    EXPECT_EQ(wide.captionBarWidth, 4711);

    // Narrowing again keeps the places last given.
    GraphToolbarInput narrow = Toolbar(3000);
    narrow.passiveLabelLeft = wide.passiveLabelLeft;
    narrow.activeCheckLeft = wide.activeCheckLeft;
    const GraphToolbarPlaces kept = PlaceGraphToolbar(narrow);
    EXPECT_EQ(kept.passiveLabelLeft, wide.passiveLabelLeft);
    EXPECT_EQ(kept.activeCheckLeft, wide.activeCheckLeft);
}

TEST(GraphToolbar, TheRoomFlagTheUndoImageAndTheMemoriesStandClearOfEachOther) {
    // A window of 10650 twips (710 pixels), as a new project opens it.
    GraphToolbarInput in = Toolbar(10650);
    in.roomLabelWidth = 600;
    in.memoryLabelWidth = 900;
    const GraphToolbarPlaces p = PlaceGraphToolbar(in);
    EXPECT_EQ(p.undoLeft, p.clearImageLeft + 300 + 60);
    EXPECT_EQ(p.memoryLabelLeft, p.undoLeft + 300 + 240);
    EXPECT_EQ(p.roomLabelLeft, p.activeCheckLeft - 600 - 120);
    EXPECT_EQ(p.roomCheckLeft, p.roomLabelLeft - 195 - 30);
    EXPECT_EQ(p.memoryButtonsShown, 10);
    // Left to right, nothing overlaps.
    EXPECT_LE(p.memoryLabelLeft + 900, p.memoryButtonLefts[0]);
    for (int i = 1; i < 10; ++i) EXPECT_LE(p.memoryButtonLefts[i - 1] + 200, p.memoryButtonLefts[i]);
    EXPECT_LE(p.memoryButtonLefts[9] + 200, p.roomCheckLeft);
    EXPECT_LE(p.roomLabelLeft + 600, p.activeCheckLeft);

    // Narrower: the buttons that would reach under the flags are left out.
    in = Toolbar(8500);
    in.roomLabelWidth = 600;
    in.memoryLabelWidth = 900;
    const GraphToolbarPlaces narrow = PlaceGraphToolbar(in);
    ASSERT_LT(narrow.memoryButtonsShown, 10);
    const int last = narrow.memoryButtonsShown - 1;
    if (last >= 0) {
        EXPECT_LE(narrow.memoryButtonLefts[last] + 200 + 120, narrow.roomCheckLeft);
    }
    EXPECT_GT(narrow.memoryButtonLefts[last + 1] + 200 + 120, narrow.roomCheckLeft);
}

// Where the label would push the last buttons under the flags, the label
// gives its place up; still short, the buttons close up (never nearer than
// 30 twips) before the last are left out.
TEST(GraphToolbar, TheMemoryLabelAndTheGapsMakeWayForTheTenButtons) {
    struct Case {
        double width;
        bool labelShown;
        int buttonsShown;
        double step;
    };
    const Case cases[] = {{10650, true, 10, 285},
                          {9500, false, 10, 285},
                          {9000, false, 10, 282},  // 9 buttons 285 apart
                          {8500, false, 9, 230},   // 8 buttons 285 apart
                          {7000, false, 3, 230}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        GraphToolbarInput in = Toolbar(c.width);
        in.roomLabelWidth = 600;
        in.memoryLabelWidth = 900;
        const GraphToolbarPlaces p = PlaceGraphToolbar(in);
        EXPECT_EQ(p.memoryLabelShown, c.labelShown);
        EXPECT_EQ(p.memoryButtonsShown, c.buttonsShown);
        const double firstLeft = p.memoryLabelLeft + (c.labelShown ? 900 + 120 : 0);
        EXPECT_EQ(p.memoryButtonLefts[0], firstLeft);
        for (int i = 1; i < 10; ++i) EXPECT_EQ(p.memoryButtonLefts[i] - p.memoryButtonLefts[i - 1], c.step);
        EXPECT_LE(p.memoryButtonLefts[c.buttonsShown - 1] + 200 + 120, p.roomCheckLeft);
        if (c.buttonsShown < 10) {
            EXPECT_GT(p.memoryButtonLefts[c.buttonsShown] + 200 + 120, p.roomCheckLeft);
        }
    }
}

// Closing up is not enough: the buttons narrow down to the width their
// digit needs, 15 twips apart, in a row from 60 twips after the undo image
// to 60 twips before the first flag; narrower still, the last are left out.
TEST(GraphToolbar, TheMemoryButtonsNarrowDownToTheirDigitBeforeOneIsLeftOut) {
    struct Case {
        double width;
        int buttonsShown;
        double buttonWidth;
    };
    // The row starts at 1960 + 300 + 60 = 2320 and the room flag at
    // width - 2690 - 945, so the row has width - 6015 twips.
    const Case cases[] = {{8500, 10, 200},  // 9 buttons when they only close up
                          {7800, 10, 165},
                          {7500, 10, 135},  // 10 x 135 + 9 x 15 = 1485
                          {7000, 6, 135}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        GraphToolbarInput in = Toolbar(c.width);
        in.roomLabelWidth = 600;
        in.memoryLabelWidth = 900;
        in.memoryButtonMinWidth = 135;
        const GraphToolbarPlaces p = PlaceGraphToolbar(in);
        EXPECT_EQ(p.memoryButtonsShown, c.buttonsShown);
        EXPECT_EQ(p.memoryButtonWidth, c.buttonWidth);
        for (int i = 1; i < 10; ++i) EXPECT_LE(p.memoryButtonLefts[i - 1] + p.memoryButtonWidth, p.memoryButtonLefts[i]);
        EXPECT_GE(p.memoryButtonLefts[0], p.undoLeft + 300 + 60);
        EXPECT_LE(p.memoryButtonLefts[c.buttonsShown - 1] + p.memoryButtonWidth + 60, p.roomCheckLeft);
    }
}

TEST(GraphToolbar, PanelFillsTheWindowButNeverShrinksTo500OrLess) {
    GraphToolbarInput in = Toolbar(8000);
    in.innerHeight = 6000;
    EXPECT_EQ(PlaceGraphToolbar(in).panel, (TwipsRect{120, 480, 7760, 5400}));
    in.innerWidth = 740;  // 740 - 240 = 500: raised all the same
    in.innerHeight = 1100;
    EXPECT_EQ(PlaceGraphToolbar(in).panel, (TwipsRect{120, 480, 500, 500}));
    in.innerWidth = 741;
    EXPECT_EQ(PlaceGraphToolbar(in).panel.width, 501);
}

TEST(GraphPanel, StackedGraphsTouchAndTheResponseGraphIsTallerBy15) {
    const GraphPanelPlaces p = PlaceGraphs(7000, 8060, false);
    EXPECT_EQ(p.response, (TwipsRect{15, 15, 6970, 4015}));
    EXPECT_EQ(p.impedance, (TwipsRect{15, 4030, 6970, 4000}));
    // A panel of inner height S: response from 15 to S/2, impedance to S - 30.
    for (double S : {245.0, 1000.0, 5000.0}) {
        const GraphPanelPlaces q = PlaceGraphs(3000, S, false);
        EXPECT_DOUBLE_EQ(q.response.top + q.response.height, S / 2) << S;
        EXPECT_DOUBLE_EQ(q.impedance.top, S / 2) << S;
        EXPECT_DOUBLE_EQ(q.impedance.top + q.impedance.height, S - 30) << S;
    }
    // Floating layout: the response graph alone; tiny panels give 200 twips.
    EXPECT_EQ(PlaceGraphs(7000, 8045, true).response, (TwipsRect{15, 15, 6970, 8000}));
    EXPECT_EQ(PlaceGraphs(100, 100, true).response, (TwipsRect{15, 15, 200, 200}));
}

TEST(FloatingGraph, GraphFillsItsBoxLessOnePixelAndAtLeast1000Twips) {
    EXPECT_EQ(PlaceFloatingGraph(3000, 2000, 15), (TwipsRect{0, 15, 3000, 1985}));
    EXPECT_EQ(PlaceFloatingGraph(800, 600, 15), (TwipsRect{0, 15, 1000, 985}));
    EXPECT_EQ(PlaceFloatingPanel(8955, 5880), (TwipsRect{120, 480, 8715, 5280}));
    // Dragged down to two grips, the box stays at zero size, never negative.
    EXPECT_EQ(PlaceFloatingPanel(150, 150), (TwipsRect{120, 480, 0, 0}));
}

TEST(BorderDrag, PointerShapesFollowTheGripsWithLaterRulesWinning) {
    const double W = 3000, H = 2000, g = 75;
    const struct {
        double x, y;
        bool down;
        BorderPointer expected;
    } cases[] = {
        {1500, 1000, false, BorderPointer::Default},
        {1500, 1000, true, BorderPointer::Unchanged},
        {2990, 1000, false, BorderPointer::SizeWE},
        {1500, 1990, true, BorderPointer::SizeNS},
        {2990, 1990, false, BorderPointer::SizeNS},    // lower right corner
        {10, 1990, false, BorderPointer::SizeNESW},    // lower left corner
        {2990, 10, false, BorderPointer::SizeNESW},    // upper right corner
        {2925, 1000, false, BorderPointer::Default},   // on the grip's inner line
    };
    for (const auto& c : cases) EXPECT_EQ(BorderPointerAt(c.x, c.y, W, H, g, g, c.down), c.expected) << c.x << "," << c.y;
}

TEST(BorderDrag, EdgesFollowOnlyTheirGripAndStopAtTwoGrips) {
    const double g = 75;
    const BorderGrab corner = GrabBorder(2990, 1990, 3000, 2000, g, g);
    EXPECT_TRUE(corner.right && corner.bottom);
    const BorderGrab right = GrabBorder(2990, 1000, 3000, 2000, g, g);
    EXPECT_TRUE(right.right);
    EXPECT_FALSE(right.bottom);
    const BorderGrab none = GrabBorder(1000, 1000, 3000, 2000, g, g);
    EXPECT_FALSE(none.right || none.bottom);

    double w = 3000, h = 2000;
    DragBorder(right, 2500, 500, g, g, w, h);
    EXPECT_EQ(w, 2500);
    EXPECT_EQ(h, 2000);
    DragBorder(right, 150, 500, g, g, w, h);  // exactly two grips: refused
    EXPECT_EQ(w, 2500);
    DragBorder(corner, 151, 151, g, g, w, h);
    EXPECT_EQ(w, 151);
    EXPECT_EQ(h, 151);
    DragBorder(none, 4000, 4000, g, g, w, h);
    EXPECT_EQ(w, 151);
}

}  // namespace
}  // namespace zeph
