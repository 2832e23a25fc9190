// The layout manager: the vertical layout's columns in twips, the floating
// layout with its own impedance window, the stacking order and the zoom.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "box-designer/state/layout_manager.h"

namespace zeph {
namespace {

LayoutWindow Win(ChildWindow id, double width, double height, bool normal = true) {
    LayoutWindow w;
    w.id = id;
    w.rect = {0, 0, width, height};
    w.normal = normal;
    return w;
}

const LayoutMove* Find(const std::vector<LayoutMove>& moves, ChildWindow id) {
    for (const LayoutMove& m : moves) {
        if (m.id == id) return &m;
    }
    return nullptr;
}

// A column too high for the client area goes on in a further column when
// the graph window keeps its least width beside it; else its filter windows
// go under the graph window while it keeps its least height above tool
// windows; otherwise it runs below the client area, which scrolls. Nothing
// is pushed over another window.
TEST(VerticalLayout, ColumnTooHighForTheClientAreaWrapsOrScrollsWithoutOverlap) {
    struct Case {
        const char* name;
        double width, height;
        bool activeFilter;
        std::vector<LayoutMove> expected;
    };
    const Case cases[] = {
        {"narrow: one stack", 15000, 9000, false,
         {{ChildWindow::Project, 60, 60},
          {ChildWindow::Configuration, 60, 5115},
          {ChildWindow::Graphs, 7095, 60, true, 7845, 9000}}},
        {"narrow with the active filter", 15000, 9000, true,
         {{ChildWindow::Project, 60, 60},
          {ChildWindow::Configuration, 60, 5115},
          {ChildWindow::Graphs, 7095, 60, true, 7845, 9000},
          {ChildWindow::ActiveFilter, 60, 10380}}},
        {"wide: a second column", 30000, 9000, false,
         {{ChildWindow::Project, 60, 60},
          {ChildWindow::Configuration, 7080, 60},
          {ChildWindow::Graphs, 14115, 60, true, 30000 - 60 - 14115, 9000}}},
        {"wide with the active filter under the configuration window", 30000, 9000, true,
         {{ChildWindow::Project, 60, 60},
          {ChildWindow::Configuration, 7080, 60},
          {ChildWindow::Graphs, 14115, 60, true, 30000 - 60 - 14115, 9000},
          {ChildWindow::ActiveFilter, 7080, 5325}}},
        // 1280 x 800 pixels: the active filter goes under the graph
        // window, which keeps its least height above it, and nothing
        // reaches below the client area.
        {"no room beside: the active filter under the graph window", 19200, 11600, true,
         {{ChildWindow::Project, 60, 60},
          {ChildWindow::Configuration, 60, 5115},
          {ChildWindow::Graphs, 7095, 60, true, 19200 - 60 - 7095, 11600 - 120 - 2460},
          {ChildWindow::ActiveFilter, 7095, 11600 - 60 - 2400}}},
        {"no room beside, lower: the graph window gives up the filter's height", 19200, 10500, true,
         {{ChildWindow::Project, 60, 60},
          {ChildWindow::Configuration, 60, 5115},
          {ChildWindow::Graphs, 7095, 60, true, 19200 - 60 - 7095, 10500 - 120 - 2460},
          {ChildWindow::ActiveFilter, 7095, 10500 - 60 - 2400}}},
        {"too low for the configuration window: one stack", 19200, 8400, true,
         {{ChildWindow::Project, 60, 60},
          {ChildWindow::Configuration, 60, 5115},
          {ChildWindow::Graphs, 7095, 60, true, 19200 - 60 - 7095, kGraphWindowLeastHeight},
          {ChildWindow::ActiveFilter, 60, 10380}}},
        {"high enough: one stack and the full height", 20000, 13000, true,
         {{ChildWindow::Project, 60, 60},
          {ChildWindow::Configuration, 60, 5115},
          {ChildWindow::Graphs, 7095, 60, true, 20000 - 60 - 7095, 12880},
          {ChildWindow::ActiveFilter, 60, 10380}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LayoutWindow> windows = {Win(ChildWindow::Project, 6960, 4995),
                                             Win(ChildWindow::Configuration, 6975, 5205),
                                             Win(ChildWindow::Graphs, 5000, 5000)};
        if (c.activeFilter) windows.push_back(Win(ChildWindow::ActiveFilter, 6975, 2400));
        EXPECT_EQ(VerticalLayoutMoves(c.width, c.height, windows), c.expected);
    }
}

// Whatever the windows and the client area, the places never overlap, no
// window starts left of or above the client area, and the graph window
// keeps its least size.
TEST(VerticalLayout, NoWindowEverCoversAnotherAndTheGraphWindowKeepsItsLeastSize) {
    const std::vector<LayoutWindow> all = {
        Win(ChildWindow::Project, 6960, 4995),      Win(ChildWindow::Configuration, 6975, 5205),
        Win(ChildWindow::Graphs, 5000, 5000),       Win(ChildWindow::ActiveFilter, 6975, 3900),
        Win(ChildWindow::PassiveFilter, 4950, 3000), Win(ChildWindow::Room, 6600, 4500)};
    const double sizes[][2] = {{15000, 9000},  {18000, 10000}, {19200, 10500}, {19200, 11600},
                               {19200, 12500}, {20490, 9900},  {28800, 14500}, {9000, 4000}};
    for (const auto& size : sizes) {
        for (unsigned set = 0; set < 16; ++set) {
            std::vector<LayoutWindow> windows(all.begin(), all.begin() + 3);
            for (unsigned k = 0; k < 3; ++k)
                if (set & (1u << k)) windows.push_back(all[3 + k]);
            const std::vector<LayoutMove> moves = VerticalLayoutMoves(size[0], size[1], windows);
            ASSERT_EQ(moves.size(), windows.size());
            std::vector<TwipsRect> rects;
            for (const LayoutMove& m : moves) {
                TwipsRect r{m.left, m.top, m.width, m.height};
                if (!m.resize) {
                    for (const LayoutWindow& w : windows)
                        if (w.id == m.id) r.width = w.rect.width, r.height = w.rect.height;
                }
                EXPECT_GE(r.left, 60);
                EXPECT_GE(r.top, 60);
                // Where the first column and the graph window's least
                // width fit, nothing reaches past the right edge.
                if (size[0] >= 60 + 6975 + 60 + kGraphWindowLeastWidth + 60) {
                    EXPECT_LE(r.left + r.width, size[0] - 60) << size[0] << "x" << size[1] << " set " << set;
                }
                if (m.id == ChildWindow::Graphs) {
                    EXPECT_GE(r.width, kGraphWindowLeastWidth);
                    EXPECT_GE(r.height, kGraphWindowLeastHeightAboveTools);
                }
                rects.push_back(r);
            }
            for (std::size_t i = 0; i < rects.size(); ++i) {
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    const TwipsRect& a = rects[i];
                    const TwipsRect& b = rects[j];
                    const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                                       a.top + a.height <= b.top || b.top + b.height <= a.top;
                    EXPECT_TRUE(apart) << size[0] << "x" << size[1] << " set " << set << ": windows "
                                       << static_cast<int>(moves[i].id) << " and " << static_cast<int>(moves[j].id);
                }
            }
        }
    }
}

TEST(VerticalLayout, FittingColumnKeepsTheGapOfAMissingWindow) {
    const std::vector<LayoutWindow> windows = {
        Win(ChildWindow::Project, 6000, 3000), Win(ChildWindow::Configuration, 6000, 2000),
        Win(ChildWindow::PassiveFilter, 6000, 1000), Win(ChildWindow::Graphs, 5000, 5000)};
    const std::vector<LayoutMove> moves = VerticalLayoutMoves(20000, 12000, windows);
    EXPECT_EQ(Find(moves, ChildWindow::Configuration)->top, 60 + 3000 + 60);
    EXPECT_EQ(Find(moves, ChildWindow::PassiveFilter)->top, 60 + 3000 + 60 + 2000 + 60 + 60);
    // No right column: the graph window ends 60 twips from the right.
    const LayoutMove* g = Find(moves, ChildWindow::Graphs);
    EXPECT_EQ(g->left, 6120);
    EXPECT_EQ(g->left + g->width, 20000 - 60);
}

TEST(VerticalLayout, LoneProjectWindowTooHighStartsAtTheTopAndTheAreaScrolls) {
    const std::vector<LayoutMove> moves =
        VerticalLayoutMoves(15000, 5000, {Win(ChildWindow::Project, 6960, 6000), Win(ChildWindow::Graphs, 1, 1)});
    EXPECT_EQ(Find(moves, ChildWindow::Project)->top, 60);
}

TEST(VerticalLayout, RoomColumnAtTheRightAndGraphWindowAtItsLeastSize) {
    const std::vector<LayoutWindow> windows = {Win(ChildWindow::Project, 6960, 3000),
                                               Win(ChildWindow::Graphs, 5000, 5000),
                                               Win(ChildWindow::Room, 3000, 2000)};
    const std::vector<LayoutMove> wide = VerticalLayoutMoves(20000, 9000, windows);
    const LayoutMove* room = Find(wide, ChildWindow::Room);
    EXPECT_EQ(room->left, 19880 - 3000 + 60);
    EXPECT_EQ(room->top, 60);
    const LayoutMove* g = Find(wide, ChildWindow::Graphs);
    EXPECT_EQ(g->left + g->width, room->left - 60);

    // A tiny client area still gives the graph window its least height.
    EXPECT_EQ(Find(VerticalLayoutMoves(9000, 2000, windows), ChildWindow::Graphs)->height, kGraphWindowLeastHeight);
}

// A first column as wide as the windows are on a 1024 x 768 screen leaves no
// room for the graph window's least width beside it: the graph window goes
// under the column at the whole width, and nothing reaches past the right
// edge, so the area never scrolls sideways.
TEST(VerticalLayout, AGraphWindowThatDoesNotFitBesideTheFirstColumnGoesUnderIt) {
    const std::vector<LayoutWindow> windows = {
        Win(ChildWindow::Project, 9225, 4995), Win(ChildWindow::Configuration, 7425, 5205),
        Win(ChildWindow::ActiveFilter, 4950, 2400), Win(ChildWindow::Graphs, 5000, 5000),
        Win(ChildWindow::Room, 3000, 2000)};
    const double width = 1024 * 15 - 270, height = 640 * 15;
    const std::vector<LayoutMove> moves = VerticalLayoutMoves(width, height, windows);
    const LayoutMove* g = Find(moves, ChildWindow::Graphs);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->left, 60);
    EXPECT_GE(g->top, Find(moves, ChildWindow::ActiveFilter)->top + 2400 + 60);
    EXPECT_EQ(g->left + g->width, width - 60);
    for (const LayoutMove& m : moves) {
        const TwipsRect r = PlaceOf(m, windows);
        EXPECT_LE(r.left + r.width, width - 60) << static_cast<int>(m.id);
    }
    EXPECT_GE(Find(moves, ChildWindow::Room)->top, g->top + g->height + 60);
}

// Where the room column does not fit beside the graph window's least width,
// it goes under the graph window, which takes the whole width and gives up
// the column's height while it keeps its least height above tool windows,
// so that the area does not scroll; below that, the graph window keeps its
// least height and the area scrolls down to the room window, not sideways.
TEST(VerticalLayout, RoomColumnThatDoesNotFitBesideGoesUnderTheGraphWindow) {
    struct Case {
        const char* name;
        double width, height;
        LayoutMove graphs, room;
    };
    const Case cases[] = {
        {"beside", 20000, 9000, {ChildWindow::Graphs, 7080, 60, true, 16940 - 60 - 7080, 9000},
         {ChildWindow::Room, 16940, 60}},
        {"just beside", 7080 + kGraphWindowLeastWidth + 60 + 3000 + 60, 9000,
         {ChildWindow::Graphs, 7080, 60, true, kGraphWindowLeastWidth, 9000},
         {ChildWindow::Room, 7080 + kGraphWindowLeastWidth + 60, 60}},
        {"under, the graph window giving up the room's height", 16000, 12000,
         {ChildWindow::Graphs, 7080, 60, true, 16000 - 60 - 7080, 12000 - 120 - 2060},
         {ChildWindow::Room, 7080, 12000 - 60 - 2000}},
        {"under, the graph window giving up height down to its least", 16000, 8200,
         {ChildWindow::Graphs, 7080, 60, true, 16000 - 60 - 7080, 8200 - 120 - 2060},
         {ChildWindow::Room, 7080, 8200 - 60 - 2000}},
        {"under and scrolled to, the graph window at its least height", 16000, 8000,
         {ChildWindow::Graphs, 7080, 60, true, 16000 - 60 - 7080, kGraphWindowLeastHeight},
         {ChildWindow::Room, 7080, 60 + kGraphWindowLeastHeight + 60}},
        // Not even the graph window fits beside the project window: it goes
        // under it, and the room window under the graph window.
        {"under, the graph window under the project window", 9000, 9000,
         {ChildWindow::Graphs, 60, 60 + 3000 + 60, true, 9000 - 120, kGraphWindowLeastHeight},
         {ChildWindow::Room, 60, 60 + 3000 + 60 + kGraphWindowLeastHeight + 60}},
    };
    const std::vector<LayoutWindow> windows = {Win(ChildWindow::Project, 6960, 3000),
                                               Win(ChildWindow::Graphs, 5000, 5000),
                                               Win(ChildWindow::Room, 3000, 2000)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<LayoutMove> moves = VerticalLayoutMoves(c.width, c.height, windows);
        EXPECT_EQ(*Find(moves, ChildWindow::Graphs), c.graphs);
        EXPECT_EQ(*Find(moves, ChildWindow::Room), c.room);
    }
}

// The room window and the filter windows together at 1280 x 765 pixels,
// the windows' own sizes: side by side they are wider than the graph
// window, and one under another they would leave it less than its least
// height. They pack into stacks side by side, the least height first, and
// reach left beside the configuration window, which ends above their
// bottom; the graph window keeps its width and nothing reaches below the
// client area. In an area a twip narrower than the configuration window,
// the packing and their gaps, they find no room, and the area scrolls.
TEST(VerticalLayout, ToolWindowsTooWideForTheGraphWindowReachLeftBesideTheFirstColumn) {
    using Moves = std::vector<LayoutMove>;
    const LayoutWindow project = Win(ChildWindow::Project, 9870, 4995),
                       configuration = Win(ChildWindow::Configuration, 7395, 5205),
                       graphs = Win(ChildWindow::Graphs, 5000, 5000), active = Win(ChildWindow::ActiveFilter, 4950, 2100),
                       passive = Win(ChildWindow::PassiveFilter, 4950, 3000), room = Win(ChildWindow::Room, 6600, 4500);
    const double width = 19200, height = 11475, bottom = height - 60;
    const double left = width - 60 - (4950 + 60 + 6600);  // 60 twips right of the configuration window
    const struct {
        const char* name;
        std::vector<LayoutWindow> tools;
        Moves expected;
    } cases[] = {
        {"room and active filter", {room, active},
         {{ChildWindow::Graphs, 9990, 60, true, width - 60 - 9990, bottom - 4500 - 120},
          {ChildWindow::Room, left + 4950 + 60, bottom - 4500},
          {ChildWindow::ActiveFilter, left, bottom - 4500}}},
        {"room and passive filter", {passive, room},
         {{ChildWindow::Graphs, 9990, 60, true, width - 60 - 9990, bottom - 4500 - 120},
          {ChildWindow::PassiveFilter, left, bottom - 4500},
          {ChildWindow::Room, left + 4950 + 60, bottom - 4500}}},
        {"room and both filters: the filters one under the other", {room, active, passive},
         {{ChildWindow::Graphs, 9990, 60, true, width - 60 - 9990, bottom - 5160 - 120},
          {ChildWindow::Room, left + 4950 + 60, bottom - 5160},
          {ChildWindow::ActiveFilter, left, bottom - 5160},
          {ChildWindow::PassiveFilter, left, bottom - 5160 + 2100 + 60}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LayoutWindow> windows = {project, configuration, graphs};
        windows.insert(windows.end(), c.tools.begin(), c.tools.end());
        Moves expected = {{ChildWindow::Project, 60, 60}, {ChildWindow::Configuration, 60, 5115}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(VerticalLayoutMoves(width, height, windows), expected);
        const double tooNarrow = 60 + 7395 + 60 + 4950 + 60 + 6600 + 60 - 1;
        double lowest = 0;
        for (const LayoutMove& m : VerticalLayoutMoves(tooNarrow, height, windows)) {
            const TwipsRect r = PlaceOf(m, windows);
            lowest = std::max(lowest, r.top + r.height);
        }
        EXPECT_GT(lowest, height) << "a twip too narrow";
    }
}

// A scroll bar that the windows need takes its room before they are
// placed: the graph window ends before the bar at the right rather than
// under it, which would call for the bar below as well.
TEST(VerticalLayout, ScrollBarsTheWindowsNeedTakeTheirRoomFirst) {
    struct Case {
        const char* name;
        double width, height;
        bool room;
        double graphRight;  // where the graph window ends
        double graphHeight;
    };
    const double bar = 255;
    const Case cases[] = {
        {"everything fits: no bar", 20000, 12000, false, 20000 - 60, 12000 - 120},
        {"the first column reaches below: the bar at the right", 20000, 9000, false, 20000 - bar - 60,
         kGraphWindowLeastHeight},
        {"the room under the graph window, which gives up its height: no bar", 16000, 11000, true, 16000 - 60,
         11000 - 120 - 2060},
        {"the room under the graph window reaches below", 16000, 8000, true, 16000 - bar - 60,
         kGraphWindowLeastHeight},
        {"the graph window does not fit beside the first column: under it, and the bar at the right only", 9000,
         12000, false, 9000 - bar - 60, 12000 - 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LayoutWindow> windows = {Win(ChildWindow::Project, 6960, 4995),
                                             Win(ChildWindow::Configuration, 6975, 5205),
                                             Win(ChildWindow::Graphs, 5000, 5000)};
        if (c.room) windows.push_back(Win(ChildWindow::Room, 3000, 2000));
        const std::vector<LayoutMove> moves = VerticalLayoutMovesInArea({c.width, c.height, bar, bar}, windows);
        const LayoutMove* g = Find(moves, ChildWindow::Graphs);
        EXPECT_EQ(g->left + g->width, c.graphRight);
        EXPECT_EQ(g->height, c.graphHeight);
    }
}

TEST(VerticalLayout, MaximisedGraphWindowStaysAndUnknownWindowsAreLeftOut) {
    const std::vector<LayoutWindow> windows = {Win(ChildWindow::Project, 6960, 3000),
                                               Win(ChildWindow::Graphs, 5000, 5000, false),
                                               Win(ChildWindow::Preferences, 3000, 3000),
                                               Win(ChildWindow::About, 3000, 3000)};
    const std::vector<LayoutMove> moves = VerticalLayoutMoves(15000, 9000, windows);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].id, ChildWindow::Project);
}

TEST(FloatingLayout, GraphWindowHalvedAndTheImpedanceWindowUnderIt) {
    const FloatingPlaces p = FloatingLayoutPlaces(15000, {7095, 60, 7845, 8880});
    EXPECT_EQ(p.graphs, (TwipsRect{7095, 60, 7845, 4410}));
    EXPECT_EQ(p.floating, (TwipsRect{7095, 4530, 7845, 4410}));
}

// A main window with child windows that records what the layouts do.
class FakeDesktop : public LayoutHost, public WindowHost {
public:
    double width = 15000, height = 9000;
    double bar = 0;  // what a scroll bar takes
    std::vector<LayoutWindow> windows;
    std::vector<std::string> log;

    double ClientWidth() const override { return width; }
    double ClientHeight() const override { return height; }
    double ScrollBarWidth() const override { return bar; }
    double ScrollBarHeight() const override { return bar; }
    std::vector<LayoutWindow> LoadedWindows() const override { return windows; }
    void Move(ChildWindow id, double left, double top) override {
        LayoutWindow* w = Get(id);
        w->rect.left = left;
        w->rect.top = top;
        w->placed = true;
        log.push_back("move " + Name(id));
    }
    void Move(ChildWindow id, double left, double top, double width_, double height_) override {
        Get(id)->rect = {left, top, width_, height_};
        Get(id)->placed = true;
        log.push_back("size " + Name(id));
    }
    void ZOrder(ChildWindow id, bool front) override { log.push_back((front ? "front " : "back ") + Name(id)); }

    void ShowWindow(ChildWindow id) override {
        if (!IsLoaded(id)) windows.push_back(Win(id, 8955, 5880));
    }
    void UnloadWindow(ChildWindow id) override {
        std::erase_if(windows, [id](const LayoutWindow& w) { return w.id == id; });
    }
    bool IsLoaded(ChildWindow id) const override {
        for (const LayoutWindow& w : windows) {
            if (w.id == id) return true;
        }
        return false;
    }
    bool ShowDialog(ChildWindow) override { return false; }

    LayoutWindow* Get(ChildWindow id) {
        for (LayoutWindow& w : windows) {
            if (w.id == id) return &w;
        }
        ADD_FAILURE() << "not loaded: " << Name(id);
        static LayoutWindow none;
        return &none;
    }
    static std::string Name(ChildWindow id) { return std::to_string(static_cast<int>(id)); }
};

class LayoutManagerTest : public ::testing::Test {
protected:
    LayoutManagerTest() {
        ctx.LanguageString = [](int n) { return "L" + std::to_string(n); };
        main.Host = &desktop;
        manager.SetHost(&desktop);
        manager.MoveImpedanceGraph = [this](bool floating) { graphMoves.push_back(floating); };
        desktop.windows = {Win(ChildWindow::Project, 6960, 4995), Win(ChildWindow::Configuration, 6975, 5205),
                           Win(ChildWindow::Graphs, 5000, 5000)};
        graphs.Load(ctx, false);
    }
    ProgramContext ctx;
    Variant modo{3};
    MainWindow main;
    GraphWindow graphs;
    FakeDesktop desktop;
    LayoutManager manager{ctx, modo, main, graphs};
    std::vector<bool> graphMoves;
};

TEST_F(LayoutManagerTest, VerticalFloatingVerticalRoundTrip) {
    main.ApplicaLayout(3, false);
    EXPECT_EQ(desktop.Get(ChildWindow::Graphs)->rect, (TwipsRect{7095, 60, 7845, 9000}));
    EXPECT_TRUE(graphs.viewMenu.mnuVisualizzaLayoutVerticale.Checked);
    EXPECT_FALSE(graphs.viewMenu.mnuVisualizzaLayoutFloating.Checked);

    main.ApplicaLayout(2, false);
    EXPECT_EQ(modo.toInteger(), 2);
    EXPECT_TRUE(manager.FloatingAttivo);
    EXPECT_EQ(desktop.Get(ChildWindow::Graphs)->rect, (TwipsRect{7095, 60, 7845, 4470}));
    EXPECT_EQ(desktop.Get(ChildWindow::FloatingImpedance)->rect, (TwipsRect{7095, 4590, 7845, 4470}));
    EXPECT_EQ(manager.FinestraFloating.Tag, "impedenza");
    EXPECT_EQ(manager.FinestraFloating.lblCaption.Caption, "L44");
    EXPECT_EQ(manager.FinestraFloating.LayoutOrder, 21);
    EXPECT_EQ(graphs.lblCaption.Caption, "L63");
    EXPECT_EQ(graphs.viewMenu.mnuVisualizzaRispostaCaption, "L63");
    EXPECT_TRUE(graphs.viewMenu.mnuVisualizzaLayoutFloating.Checked);
    EXPECT_FALSE(graphs.viewMenu.mnuVisualizzaLayoutVerticale.Checked);
    // The vertical layout put the graph back into the graph window; the
    // floating one took it out.
    EXPECT_EQ(graphMoves, (std::vector<bool>{false, true}));

    // Floating again, or a resize in the floating layout: nothing moves.
    desktop.log.clear();
    main.ApplicaLayout(2, false);
    EXPECT_TRUE(desktop.log.empty());

    main.ApplicaLayout(3, false);
    EXPECT_EQ(modo.toInteger(), 3);
    EXPECT_FALSE(manager.FloatingAttivo);
    EXPECT_FALSE(desktop.IsLoaded(ChildWindow::FloatingImpedance));
    EXPECT_EQ(graphs.lblCaption.Caption, "L59");
    EXPECT_EQ(graphs.viewMenu.mnuVisualizzaRispostaCaption, "L59");
    EXPECT_TRUE(graphs.viewMenu.mnuVisualizzaLayoutVerticale.Checked);
    EXPECT_EQ(desktop.Get(ChildWindow::Graphs)->rect, (TwipsRect{7095, 60, 7845, 9000}));
    EXPECT_EQ(graphMoves.back(), false);
}

TEST_F(LayoutManagerTest, VerticalWithOneChildWindowChangesNothing) {
    desktop.windows = {Win(ChildWindow::Graphs, 5000, 5000)};
    modo = Variant(2);
    manager.LayoutVerticale();
    EXPECT_EQ(modo.toInteger(), 2);
    EXPECT_FALSE(graphs.viewMenu.mnuVisualizzaLayoutVerticale.Checked);
    EXPECT_TRUE(desktop.log.empty());

    // No child window at all: the mode and the ticks are set, nothing moves.
    desktop.windows.clear();
    manager.LayoutVerticale();
    EXPECT_EQ(modo.toInteger(), 3);
    EXPECT_TRUE(graphs.viewMenu.mnuVisualizzaLayoutVerticale.Checked);
}

TEST_F(LayoutManagerTest, NoLayoutWhileMinimisedStartingOrForAnUnknownMode) {
    main.Minimised = true;
    main.ApplicaLayout(3, false);
    main.Minimised = false;
    main.AvvioInCorso = true;
    main.ApplicaLayout(2, false);
    main.AvvioInCorso = false;
    manager.ApplicaLayout(5);
    EXPECT_TRUE(desktop.log.empty());
    EXPECT_FALSE(manager.FloatingAttivo);
    EXPECT_EQ(modo.toInteger(), 3);
}

TEST_F(LayoutManagerTest, FloatingLayoutLoadsTheGraphWindowWhenItIsNotThere) {
    desktop.windows = {Win(ChildWindow::Project, 6960, 4995)};
    manager.LayoutFloating();
    EXPECT_TRUE(desktop.IsLoaded(ChildWindow::Graphs));
    EXPECT_TRUE(desktop.IsLoaded(ChildWindow::FloatingImpedance));
}

TEST_F(LayoutManagerTest, UnloadedFloatingWindowEndsTheFloatingLayoutSoTheNextOneSetsItUpAgain) {
    manager.LayoutFloating();
    // New Project unloads every child window.
    desktop.windows.clear();
    manager.FloatingWindowUnloaded();
    EXPECT_FALSE(manager.FloatingAttivo);
    EXPECT_EQ(modo.toInteger(), 2);
    desktop.windows = {Win(ChildWindow::Project, 6960, 4995), Win(ChildWindow::Graphs, 5000, 5000)};
    main.ApplicaLayout(2, false);
    EXPECT_TRUE(manager.FloatingAttivo);
    EXPECT_TRUE(desktop.IsLoaded(ChildWindow::FloatingImpedance));
}

// Windows that no layout has placed yet (a new project's) start from the
// vertical layout's places, so that the graph window keeps right of the
// project windows; windows placed before keep the graph window's left edge.
TEST_F(LayoutManagerTest, FloatingLayoutStartsNewWindowsFromTheVerticalPlaces) {
    struct Case {
        bool placed;
        TwipsRect project, configuration, graphs, floating;
    };
    const Case cases[] = {
        {false, {60, 60, 6960, 4995}, {60, 5115, 6975, 5205}, {7095, 60, 7845, 4470}, {7095, 4590, 7845, 4470}},
        {true, {0, 0, 6960, 4995}, {0, 0, 6975, 5205}, {0, 60, 14940, 2910}, {0, 3030, 14940, 2910}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed ? "placed" : "new");
        manager.FloatingWindowUnloaded();
        desktop.windows = {Win(ChildWindow::Project, 6960, 4995), Win(ChildWindow::Configuration, 6975, 5205),
                           Win(ChildWindow::Graphs, 8955, 5880)};
        for (LayoutWindow& w : desktop.windows) w.placed = c.placed;
        manager.LayoutFloating();
        EXPECT_EQ(desktop.Get(ChildWindow::Project)->rect, c.project);
        EXPECT_EQ(desktop.Get(ChildWindow::Configuration)->rect, c.configuration);
        EXPECT_EQ(desktop.Get(ChildWindow::Graphs)->rect, c.graphs);
        EXPECT_EQ(desktop.Get(ChildWindow::FloatingImpedance)->rect, c.floating);
    }

    // The floating layout in force, with the graph window left where the
    // project windows of a project being opened come: they take their
    // column with the filter window opened before them, and the graph window
    // and the floating window move right of it.
    desktop.windows = {Win(ChildWindow::PassiveFilter, 4950, 3000), Win(ChildWindow::Graphs, 8955, 5880),
                       Win(ChildWindow::FloatingImpedance, 8955, 2000), Win(ChildWindow::Project, 6960, 4995),
                       Win(ChildWindow::Configuration, 6975, 5205)};
    desktop.Get(ChildWindow::PassiveFilter)->rect.top = 240;
    desktop.Get(ChildWindow::Graphs)->rect.left = 3000;
    desktop.Get(ChildWindow::Project)->placed = false;
    desktop.Get(ChildWindow::Configuration)->placed = false;
    ASSERT_TRUE(manager.FloatingAttivo);
    manager.LayoutFloating();
    EXPECT_EQ(desktop.Get(ChildWindow::Project)->rect, (TwipsRect{60, 60, 6960, 4995}));
    EXPECT_EQ(desktop.Get(ChildWindow::PassiveFilter)->rect, (TwipsRect{60, 10380, 4950, 3000}));
    EXPECT_EQ(desktop.Get(ChildWindow::Graphs)->rect, (TwipsRect{7095, 60, 7845, 4470}));
    EXPECT_EQ(desktop.Get(ChildWindow::FloatingImpedance)->rect, (TwipsRect{7095, 4590, 7845, 4470}));
}

// A room window opened in the floating layout takes the right column; the
// graph window and the floating window under it end before it. Where the
// column does not fit beside them, the room window goes under them.
TEST_F(LayoutManagerTest, RoomOpenedInTheFloatingLayoutNarrowsTheGraphWindowsOrGoesUnderThem) {
    struct Case {
        double width;
        TwipsRect room, graphs, floating;
    };
    const Case cases[] = {
        {20000, {16940, 60, 3000, 2000}, {7095, 60, 9785, 4470}, {7095, 4590, 9785, 4470}},
        {15000, {7095, 9120, 3000, 2000}, {7095, 60, 7845, 4470}, {7095, 4590, 7845, 4470}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        main.ApplicaLayout(3, false);
        std::erase_if(desktop.windows, [](const LayoutWindow& w) { return w.id == ChildWindow::Room; });
        desktop.width = c.width;
        main.ApplicaLayout(3, false);
        main.ApplicaLayout(2, false);
        LayoutWindow room = Win(ChildWindow::Room, 3000, 2000);
        room.placed = false;
        desktop.windows.push_back(room);
        main.ApplicaLayout(2, false);
        EXPECT_EQ(desktop.Get(ChildWindow::Room)->rect, c.room);
        EXPECT_EQ(desktop.Get(ChildWindow::Graphs)->rect, c.graphs);
        EXPECT_EQ(desktop.Get(ChildWindow::FloatingImpedance)->rect, c.floating);
    }
}

// The floating layout chosen with the room and active filter windows under
// the graph window, where the vertical layout puts them at 1280 x 800: the
// graph window and the floating window keep the graph window's width. They
// once ended before the room window's left edge as if it stood beside
// them, 170 pixels wide.
TEST_F(LayoutManagerTest, FloatingLayoutKeepsTheGraphWidthOverARoomWindowUnderIt) {
    desktop.width = 19200;
    desktop.height = 11475;
    desktop.windows = {Win(ChildWindow::Project, 9870, 4995), Win(ChildWindow::Configuration, 7395, 5205),
                       Win(ChildWindow::Graphs, 5000, 5000), Win(ChildWindow::Room, 6600, 4500),
                       Win(ChildWindow::ActiveFilter, 4950, 2100)};
    main.ApplicaLayout(3, false);
    const TwipsRect room = desktop.Get(ChildWindow::Room)->rect;
    const TwipsRect vertical = desktop.Get(ChildWindow::Graphs)->rect;
    ASSERT_GT(room.left, vertical.left);
    ASSERT_GT(room.top, vertical.top + vertical.height) << "the room window stands under the graph window";
    main.ApplicaLayout(2, false);
    const double h = (vertical.height - 60) / 2;
    EXPECT_EQ(desktop.Get(ChildWindow::Graphs)->rect, (TwipsRect{vertical.left, 60, vertical.width, h}));
    EXPECT_EQ(desktop.Get(ChildWindow::FloatingImpedance)->rect,
              (TwipsRect{vertical.left, 60 + h + 60, vertical.width, h}));
    EXPECT_EQ(desktop.Get(ChildWindow::Room)->rect, room);
}

// A new window in the floating layout that reaches below the client area
// brings the scroll bar at the right: the graph windows that would end
// under it get narrower; the other windows keep their places.
TEST_F(LayoutManagerTest, NewWindowReachingBelowInTheFloatingLayoutKeepsTheGraphWindowsClearOfTheScrollBar) {
    desktop.bar = 255;
    desktop.height = 12000;
    main.ApplicaLayout(3, false);
    main.ApplicaLayout(2, false);
    const TwipsRect graphs = desktop.Get(ChildWindow::Graphs)->rect;
    ASSERT_EQ(graphs.left + graphs.width, 15000 - 60);
    LayoutWindow active = Win(ChildWindow::ActiveFilter, 4950, 2400);
    active.placed = false;
    desktop.windows.push_back(active);
    main.ApplicaLayout(2, false);
    ASSERT_GT(desktop.Get(ChildWindow::ActiveFilter)->rect.top + 2400, 12000);
    for (ChildWindow id : {ChildWindow::Graphs, ChildWindow::FloatingImpedance}) {
        const TwipsRect r = desktop.Get(id)->rect;
        EXPECT_EQ(r.left, graphs.left);
        EXPECT_EQ(r.left + r.width, 15000 - 255 - 60);
    }
    EXPECT_EQ(desktop.Get(ChildWindow::Graphs)->rect.height, graphs.height);
    EXPECT_EQ(desktop.Get(ChildWindow::Project)->rect, (TwipsRect{60, 60, 6960, 4995}));

    // With the room window beside the graph windows, it moves left clear
    // of the bar and they end before it.
    desktop.log.clear();
    main.ApplicaLayout(3, false);
    std::erase_if(desktop.windows, [](const LayoutWindow& w) { return w.id == ChildWindow::ActiveFilter; });
    desktop.width = 19000;  // the first column does not go on beside itself
    desktop.windows.push_back(Win(ChildWindow::Room, 3000, 2000));
    main.ApplicaLayout(3, false);
    main.ApplicaLayout(2, false);
    const TwipsRect room = desktop.Get(ChildWindow::Room)->rect;
    ASSERT_EQ(room.left + room.width, 19000 - 60);
    desktop.windows.push_back(active);
    main.ApplicaLayout(2, false);
    EXPECT_EQ(desktop.Get(ChildWindow::Room)->rect, (TwipsRect{room.left - 255, room.top, 3000, 2000}));
    for (ChildWindow id : {ChildWindow::Graphs, ChildWindow::FloatingImpedance}) {
        const TwipsRect r = desktop.Get(id)->rect;
        EXPECT_EQ(r.left + r.width, room.left - 255 - 60);
    }

    // A resize of the main window in the floating layout still moves nothing.
    desktop.log.clear();
    desktop.height = 6000;
    main.ApplicaLayout(2, false);
    EXPECT_TRUE(desktop.log.empty());
}

// In the floating layout a new filter window whose place in the column is
// taken by a window standing there goes down the column past it.
TEST_F(LayoutManagerTest, NewWindowInTheFloatingLayoutGoesPastTheWindowOnItsPlace) {
    main.ApplicaLayout(3, false);
    main.ApplicaLayout(2, false);
    LayoutWindow passive = Win(ChildWindow::PassiveFilter, 4950, 3000);
    passive.rect.left = 60;
    passive.rect.top = 10440;
    desktop.windows.push_back(passive);
    LayoutWindow active = Win(ChildWindow::ActiveFilter, 4950, 2400);
    active.placed = false;
    desktop.windows.push_back(active);
    main.ApplicaLayout(2, false);
    EXPECT_EQ(desktop.Get(ChildWindow::ActiveFilter)->rect, (TwipsRect{60, 10440 + 3000 + 60, 4950, 2400}));
    EXPECT_EQ(desktop.Get(ChildWindow::PassiveFilter)->rect, passive.rect);
}

TEST_F(LayoutManagerTest, FloatingWindowTicksAndHidesTheImpedanceMenuItem) {
    manager.LayoutFloating();
    FloatingGraphWindow& f = manager.FinestraFloating;
    f.Painted(graphs.viewMenu);
    EXPECT_TRUE(graphs.viewMenu.mnuVisualizzaImpedenza.Visible);
    f.Activated(graphs.viewMenu, true);
    EXPECT_TRUE(graphs.viewMenu.mnuVisualizzaImpedenza.Checked);
    f.Activated(graphs.viewMenu, false);
    EXPECT_FALSE(graphs.viewMenu.mnuVisualizzaImpedenza.Checked);
    manager.LayoutVerticale();
    EXPECT_FALSE(graphs.viewMenu.mnuVisualizzaImpedenza.Visible);

    // Another tag: the menu is left alone.
    FloatingGraphWindow other;
    other.Tag = "Impedenza";
    other.Painted(graphs.viewMenu);
    EXPECT_FALSE(graphs.viewMenu.mnuVisualizzaImpedenza.Visible);
}

TEST_F(LayoutManagerTest, OrdinaFormsWalksFromTheLastLoadedWindow) {
    desktop.windows.push_back(Win(ChildWindow::ActiveFilter, 6000, 2000));
    desktop.windows.push_back(Win(ChildWindow::Room, 3000, 2000));
    desktop.windows[1].visible = false;  // configuration hidden: left alone
    manager.OrdinaForms();
    const std::string P = FakeDesktop::Name(ChildWindow::Project), G = FakeDesktop::Name(ChildWindow::Graphs),
                      A = FakeDesktop::Name(ChildWindow::ActiveFilter), R = FakeDesktop::Name(ChildWindow::Room);
    EXPECT_EQ(desktop.log, (std::vector<std::string>{"front " + R, "back " + A, "front " + G, "front " + P}));
}

TEST_F(LayoutManagerTest, ClickOnConfigurationOrAFilterWindowRestoresTheOrderOutsideTheFloatingLayout) {
    desktop.windows.push_back(Win(ChildWindow::ActiveFilter, 6000, 2000));
    const std::string P = FakeDesktop::Name(ChildWindow::Project), C = FakeDesktop::Name(ChildWindow::Configuration),
                      G = FakeDesktop::Name(ChildWindow::Graphs), A = FakeDesktop::Name(ChildWindow::ActiveFilter);
    struct Case {
        ChildWindow clicked;
        int mode;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {ChildWindow::Configuration, 3, {"back " + A, "front " + G, "back " + C, "front " + P, "front " + C}},
        {ChildWindow::ActiveFilter, 3, {"back " + A, "front " + G, "back " + C, "front " + P, "front " + A}},
        // A mode that is not floating still orders.
        {ChildWindow::ActiveFilter, 5, {"back " + A, "front " + G, "back " + C, "front " + P, "front " + A}},
        {ChildWindow::Configuration, 2, {}},
        {ChildWindow::Project, 3, {}},
        {ChildWindow::Graphs, 3, {}},
    };
    for (const Case& c : cases) {
        desktop.log.clear();
        modo = Variant(c.mode);
        manager.WindowClicked(c.clicked);
        EXPECT_EQ(desktop.log, c.log) << static_cast<int>(c.clicked) << " in mode " << c.mode;
    }
}

TEST_F(LayoutManagerTest, ZoomRestoresTheLayoutSavedWhenItMaximised) {
    WindowZoom zoom;
    std::vector<bool> states;
    const auto apply = [&](bool maximised) {
        states.push_back(maximised);
        desktop.Get(ChildWindow::Graphs)->normal = !maximised;
    };
    manager.AlternaZoom(zoom, apply);
    EXPECT_TRUE(zoom.Maximised);
    EXPECT_EQ(zoom.SavedLayoutMode, 3);
    EXPECT_TRUE(desktop.log.empty());
    manager.AlternaZoom(zoom, apply);
    EXPECT_FALSE(zoom.Maximised);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(desktop.Get(ChildWindow::Graphs)->rect, (TwipsRect{7095, 60, 7845, 9000}));

    // In the floating layout the restore moves nothing.
    manager.LayoutFloating();
    const TwipsRect before = desktop.Get(ChildWindow::Graphs)->rect;
    manager.AlternaZoom(zoom, apply);
    EXPECT_EQ(zoom.SavedLayoutMode, 2);
    manager.AlternaZoom(zoom, apply);
    EXPECT_EQ(desktop.Get(ChildWindow::Graphs)->rect, before);
    EXPECT_TRUE(manager.FloatingAttivo);
}

}  // namespace
}  // namespace zeph
