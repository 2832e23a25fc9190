// The box designer's layouts on the real child windows: whatever windows are
// open, for every box type, in either layout and on the usual screens, no
// window covers another, every window can be reached in the document area
// without scrolling sideways, a window just opened shows without scrolling
// and the graph window keeps room for two readable graphs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QBackingStore>
#include <QImage>
#include <QMdiArea>
#include <QRegion>
#include <QScrollBar>
#include <QToolButton>

#include "apps/tundo_window_fixture.h"
#include "common/files.h"
#include "data/project_files.h"
#include "data/project_slots.h"
#include "support/file_bytes.h"
#include "box-designer/procedures/main_window_commands.h"
#include "box-designer/state/project_panel_layout.h"
#include "box-designer/widgets/project_window_widget.h"

using namespace zeph;
using zeph::testing::RealWindows;
using zeph::testing::SubOf;
using zeph::testing::BoxTypeTestName;
using zeph::testing::EachBoxTypeProject;
using zeph::testing::TundoWindow;

namespace {

// What a window takes of the document area: its frame, cut to the frame's
// own outline and to the window's when they are shaped.
QRegion Outline(QMdiSubWindow* sub) {
    QRegion region(sub->geometry());
    if (!sub->mask().isEmpty()) region &= sub->mask().translated(sub->pos());
    const QWidget* inside = sub->widget();
    if (inside && !inside->mask().isEmpty())
        region &= inside->mask().translated(sub->mapTo(sub->parentWidget(), inside->pos()));
    return region;
}

// The windows drawn on a shaped picture: the layouts' outlines are theirs.
bool IsShaped(ChildWindow w) {
    return w == ChildWindow::Project || w == ChildWindow::Configuration || w == ChildWindow::ActiveFilter ||
           w == ChildWindow::PassiveFilter || w == ChildWindow::Room;
}

const char* Name(ChildWindow w) {
    switch (w) {
        case ChildWindow::Project: return "project";
        case ChildWindow::Configuration: return "configuration";
        case ChildWindow::ActiveFilter: return "active filter";
        case ChildWindow::PassiveFilter: return "passive filter";
        case ChildWindow::Room: return "room";
        case ChildWindow::Graphs: return "graphs";
        case ChildWindow::FloatingImpedance: return "floating impedance";
        default: return "other";
    }
}

class LayoutChecks : public TundoWindow {
protected:
    bool IsOpen(MenuCommand tool) {
        ProjectSession& s = window->Project();
        return tool == MenuCommand::ActiveFilter    ? s.frmFiltroAttivo.Loaded
               : tool == MenuCommand::PassiveFilter ? s.frmFiltroPassivo.Loaded
                                                    : s.frmAmbiente.Loaded;
    }
    static ChildWindow WindowOf(MenuCommand tool) {
        return tool == MenuCommand::ActiveFilter    ? ChildWindow::ActiveFilter
               : tool == MenuCommand::PassiveFilter ? ChildWindow::PassiveFilter
                                                    : ChildWindow::Room;
    }
    void SetOpen(MenuCommand tool, bool open) {
        const bool opening = open && !IsOpen(tool);
        if (IsOpen(tool) != open) window->RunCommand(tool);
        window->Refresh();
        ASSERT_EQ(IsOpen(tool), open);
        if (opening) ExpectInView(WindowOf(tool));
    }

    // A window that the program has just opened for the user shows whole
    // in the document area, however far down its place is.
    void ExpectInView(ChildWindow w) {
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = SubOf(*window, w);
        ASSERT_NE(sub, nullptr) << Name(w);
        const QRect shown = window->mdiArea()->viewport()->rect();
        EXPECT_TRUE(shown.contains(sub->geometry()))
            << Name(w) << " at " << sub->x() << "," << sub->y() << " " << sub->width() << "x" << sub->height()
            << " outside the " << shown.width() << "x" << shown.height() << " pixels that show";
    }

    // The main window as the program places it on a screen of this size
    // at the first run.
    void PlaceOnScreen(int width, int height) {
        session.PosizioneFinestraPrincipale = PosizioneFinestra{};
        window->ImpostaFinestraPrincipale(QRect(0, 0, width, height));
        QCoreApplication::processEvents();
        EXPECT_LE(window->width(), width);
        EXPECT_LE(window->height(), height);
    }

    // The windows of the document area overlap nowhere, start inside it
    // and end where its scroll bars reach.
    void ExpectNothingCovered(const std::string& where) {
        SCOPED_TRACE(where);
        QMdiArea* area = window->mdiArea();
        QCoreApplication::processEvents();
        std::vector<std::pair<ChildWindow, QMdiSubWindow*>> shown;
        for (ChildWindow w : window->Host().LoadOrder()) {
            QMdiSubWindow* sub = SubOf(*window, w);
            if (sub && sub->isVisible()) shown.emplace_back(w, sub);
        }
        // Nothing lies beside what shows: the windows are reached by
        // scrolling down, if at all.
        EXPECT_EQ(area->horizontalScrollBar()->minimum(), 0);
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "the windows reach past the right edge";
        const QPoint scrolled(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
        const QSize reach(area->viewport()->width() + area->horizontalScrollBar()->maximum(),
                          area->viewport()->height() + area->verticalScrollBar()->maximum());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const QRect g = shown[i].second->geometry().translated(scrolled);
            EXPECT_GE(g.left(), 0) << Name(shown[i].first);
            EXPECT_GE(g.top(), 0) << Name(shown[i].first);
            EXPECT_LE(g.right() + 1, reach.width()) << Name(shown[i].first);
            EXPECT_LE(g.bottom() + 1, reach.height()) << Name(shown[i].first);
            if (IsShaped(shown[i].first)) {
                EXPECT_FALSE((QRegion(shown[i].second->geometry()) - Outline(shown[i].second)).isEmpty())
                    << Name(shown[i].first) << " is measured as a rectangle";
            }
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const QRegion common = Outline(shown[i].second).intersected(Outline(shown[j].second));
                EXPECT_TRUE(common.isEmpty()) << Name(shown[i].first) << " and " << Name(shown[j].first)
                                              << " share " << common.boundingRect().width() << "x"
                                              << common.boundingRect().height() << " pixels";
            }
        }
        if (QMdiSubWindow* graphs = SubOf(*window, ChildWindow::Graphs)) {
            const bool floating = window->Project().modLayout.FloatingAttivo;
            EXPECT_GE(graphs->width(), 480);
            // In the floating layout the graph window holds one graph; in
            // the vertical one two, and it gives up height to the tool
            // windows under it down to 400 pixels.
            EXPECT_GE(graphs->height(), floating ? 280 : 400);
        }
    }
};

class WindowLayouts : public LayoutChecks, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowLayouts, NoWindowCoversAnotherForAnyWindowSetLayoutOrScreen) {
    struct Screen {
        int width, height;
        bool placedByProgram;
    };
    // A main window of the former default size, and the main window as the
    // program places it on the usual screens.
    const Screen screens[] = {{1200, 727, false}, {1280, 800, true}, {1366, 768, true}, {1920, 1080, true}};
    const MenuCommand tools[] = {MenuCommand::ActiveFilter, MenuCommand::PassiveFilter, MenuCommand::Room};
    RealWindows real;
    LaunchWithProject(GetParam());
    if (HasFatalFailure()) return;
    for (const Screen& screen : screens) {
        if (screen.placedByProgram) PlaceOnScreen(screen.width, screen.height);
        else window->resize(screen.width, screen.height);
        QCoreApplication::processEvents();
        for (const MenuCommand layout : {MenuCommand::VerticalLayout, MenuCommand::FloatingLayout}) {
            // Each layout starts from the vertical one with no tool window.
            window->RunCommand(MenuCommand::VerticalLayout);
            for (const MenuCommand tool : tools) SetOpen(tool, false);
            window->RunCommand(layout);
            window->Refresh();
            for (unsigned set = 0; set < 8; ++set) {
                for (unsigned k = 0; k < 3; ++k) SetOpen(tools[k], (set & (1u << k)) != 0);
                ExpectNothingCovered(std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                     (layout == MenuCommand::FloatingLayout ? " floating" : " vertical") +
                                     ", tool windows " + std::to_string(set));
                if (HasFatalFailure()) return;
            }
        }
    }
}

// The alignment list opens the active filter window that the alignment
// needs, or shows it with the alignment's values when it is open already;
// on the main window of the former default size its place is below what
// shows.
TEST_F(LayoutChecks, AlignmentWithAFilterScrollsItsFilterWindowIntoView) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    if (HasFatalFailure()) return;
    window->resize(1200, 727);
    for (const bool openBefore : {false, true})
    for (const MenuCommand layout : {MenuCommand::VerticalLayout, MenuCommand::FloatingLayout}) {
        SCOPED_TRACE(std::string(layout == MenuCommand::FloatingLayout ? "floating" : "vertical") +
                     (openBefore ? ", the filter window open before" : ""));
        window->RunCommand(MenuCommand::VerticalLayout);
        SetOpen(MenuCommand::ActiveFilter, openBefore);
        SetOpen(MenuCommand::PassiveFilter, true);
        window->RunCommand(layout);
        window->Refresh();
        QComboBox* list = nullptr;
        for (QComboBox* c : window->Host().Widget(ChildWindow::Project)->findChildren<QComboBox*>())
            if (c->findText("B6", Qt::MatchStartsWith) >= 0) list = c;
        ASSERT_NE(list, nullptr);
        const int b6 = list->findText("B6", Qt::MatchStartsWith);
        // The alignment chosen in the pass before is left first.
        list->setCurrentIndex(0);
        emit list->activated(0);
        window->Refresh();
        window->mdiArea()->verticalScrollBar()->setValue(0);
        list->setCurrentIndex(b6);
        emit list->activated(b6);
        window->Refresh();
        ASSERT_TRUE(window->Project().frmFiltroAttivo.Loaded);
        ExpectInView(ChildWindow::ActiveFilter);
        ExpectNothingCovered("after choosing B6");
    }
}

// The View menu's window items bring the window asked for into sight, in
// either direction.
TEST_F(LayoutChecks, ViewMenuItemScrollsItsWindowIntoView) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    if (HasFatalFailure()) return;
    window->resize(1200, 727);
    window->RunCommand(MenuCommand::VerticalLayout);
    for (const MenuCommand tool : {MenuCommand::ActiveFilter, MenuCommand::PassiveFilter, MenuCommand::Room})
        SetOpen(tool, true);
    const std::pair<MenuCommand, ChildWindow> items[] = {
        {MenuCommand::ViewProject, ChildWindow::Project},
        {MenuCommand::ViewPassiveFilter, ChildWindow::PassiveFilter},
        {MenuCommand::ViewConfiguration, ChildWindow::Configuration},
        {MenuCommand::ViewRoom, ChildWindow::Room},
        {MenuCommand::ViewActiveFilter, ChildWindow::ActiveFilter},
        {MenuCommand::ViewGraphs, ChildWindow::Graphs},
    };
    for (const auto& [item, w] : items) {
        SCOPED_TRACE(Name(w));
        window->RunCommand(item);
        ExpectInView(w);
    }
}

// A project opened over another shows its windows where the first open of
// the run shows them, the layout's margin above the project window included,
// whichever project was open and however far the user had scrolled.
TEST_F(LayoutChecks, AProjectOpenedOverAnotherShowsAsTheFirstOpenDoes) {
    RealWindows real;
    Launch();
    if (HasFatalFailure()) return;
    PlaceOnScreen(1280, 800);
    ui.openAnswers.push_back(zeph::testing::TestProject("vented.tundo"));
    window->RunCommand(MenuCommand::Open);
    ASSERT_NE(window->Project().P().Aperto, 0);
    QMdiArea* area = window->mdiArea();
    const auto view = [&] {
        QCoreApplication::processEvents();
        QMdiSubWindow* project = SubOf(*window, ChildWindow::Project);
        return std::make_pair(project ? project->pos() : QPoint(-1, -1),
                              QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()));
    };
    const auto first = view();
    ASSERT_EQ(first.second, QPoint(0, 0));
    ASSERT_GT(first.first.y(), 0) << "no margin above the project window";
    for (const char* next : {"sealed.tundo", "vented.tundo", "double-reflex.tundo"})
        for (const bool scrolled : {false, true}) {
            SCOPED_TRACE(std::string(next) + (scrolled ? ", scrolled down before" : ""));
            if (scrolled) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            ui.openAnswers.push_back(zeph::testing::TestProject(next));
            window->RunCommand(MenuCommand::Open);
            ASSERT_NE(window->Project().P().Aperto, 0);
            const auto again = view();
            EXPECT_EQ(again.first, first.first);
            EXPECT_EQ(again.second, first.second);
        }
}

// On a 1280x800 screen the first column holds the project and configuration
// windows alone: the active filter window goes under the graph window,
// whole in sight, whether the user opens it or a project opens with it, and
// the document area does not scroll for it.
TEST_F(LayoutChecks, OnA1280x800ScreenTheActiveFilterShowsWithoutScrolling) {
    RealWindows real;
    Launch();
    if (HasFatalFailure()) return;
    PlaceOnScreen(1280, 800);
    QMdiArea* area = window->mdiArea();
    const auto expectNoScroll = [&](const char* how) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(window->Project().frmFiltroAttivo.Loaded);
        ExpectInView(ChildWindow::ActiveFilter);
        EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "the windows reach below the document area";
        EXPECT_EQ(area->verticalScrollBar()->value(), 0);
        ExpectNothingCovered(how);
    };
    const std::string sample = std::string(ZEPH_SOURCE_DIR) + "/tests/tools/tundo-probe/data/vented-box.tundo";
    ui.openAnswers.push_back(sample);
    window->RunCommand(MenuCommand::Open);
    ASSERT_NE(window->Project().P().Aperto, 0);
    window->RunCommand(MenuCommand::VerticalLayout);
    SetOpen(MenuCommand::ActiveFilter, true);
    expectNoScroll("opened by the user");
    // The same project saved with its filter on opens with the window, as
    // at the next start.
    ProjectFileData data = DecodeTundo(zeph::testing::ReadBytes(sample));
    data.values[slot::FiltroAttivoAbilitato] = Variant(true);
    const std::string withFilter = home / "with-filter.tundo";
    ASSERT_TRUE(WriteFileAtomic(withFilter, EncodeTundo(data)));
    SetOpen(MenuCommand::ActiveFilter, false);
    ui.openAnswers.push_back(withFilter);
    window->RunCommand(MenuCommand::Open);
    ASSERT_NE(window->Project().P().Aperto, 0);
    window->Refresh();
    expectNoScroll("opened with the project");
}

// On a 1280x800 screen each tool window, and any of them together, show
// whole where they open, and the project window with its value boxes and
// F-3dB stays whole in sight without the document area scrolling: it once
// scrolled 300 pixels for the room window and 127 for the passive filter
// window, and still scrolled with the room and a filter window open
// together, taking the box values and F-3dB out of sight. The cases run in
// each face the window tests lay texts out in (the text walk), since the
// windows' heights follow their texts.
TEST_F(LayoutChecks, OnA1280x800ScreenEveryToolWindowSetKeepsTheProjectValuesInView) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    if (HasFatalFailure()) return;
    PlaceOnScreen(1280, 800);
    window->RunCommand(MenuCommand::VerticalLayout);
    QMdiArea* area = window->mdiArea();
    using Tools = std::vector<MenuCommand>;
    const MenuCommand active = MenuCommand::ActiveFilter, passive = MenuCommand::PassiveFilter,
                      room = MenuCommand::Room;
    const struct {
        const char* name;
        Tools open;
    } cases[] = {
        {"active filter", {active}},
        {"passive filter", {passive}},
        {"room", {room}},
        {"both filters", {active, passive}},
        {"room, then the active filter", {room, active}},
        {"room, then the passive filter", {room, passive}},
        {"the passive filter, then the room", {passive, room}},
        {"room and both filters", {room, active, passive}},
        {"both filters, then the room", {passive, active, room}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const MenuCommand tool : {active, passive, room}) SetOpen(tool, false);
        area->verticalScrollBar()->setValue(0);
        for (const MenuCommand tool : c.open) SetOpen(tool, true);
        if (HasFatalFailure()) return;
        EXPECT_EQ(area->verticalScrollBar()->value(), 0) << "the document area scrolled";
        EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "the windows reach below the document area";
        QMdiSubWindow* project = SubOf(*window, ChildWindow::Project);
        ASSERT_NE(project, nullptr);
        const QRect shown = area->viewport()->rect();
        EXPECT_TRUE(shown.contains(project->geometry()))
            << "project window at " << project->y() << ", " << project->height() << " high, in "
            << shown.height() << " pixels";
        auto* values = static_cast<ProjectWindowWidget*>(project->widget());
        int f3dB = -1;
        for (const PanelRow& row : PanelLayoutOf(1).rows)
            if (row.slot == slot::F3dB) f3dB = row.row;
        ASSERT_TRUE(f3dB >= 0 && values->ValueBox(f3dB)->isVisibleTo(values));
        for (int field = 0; field < 20; ++field) {
            QLineEdit* box = values->ValueBox(field);
            if (!box->isVisibleTo(values)) continue;
            const QRect at(box->mapTo(area->viewport(), QPoint(0, 0)), box->size());
            EXPECT_TRUE(shown.contains(at)) << (field == f3dB ? "F-3dB" : "value") << " box " << field
                                            << " at " << at.y() << " out of the " << shown.height()
                                            << " pixels that show";
        }
        ExpectNothingCovered(c.name);
    }
}

// A window that a layout moves leaves nothing of its picture behind: where
// it stood, the document area's picture is what the windows there show. The
// passive filter window, moving up as the active filter window closed, once
// left part of its old picture below it.
TEST_F(LayoutChecks, AWindowThatMovesLeavesNoPictureBehind) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    if (HasFatalFailure()) return;
    PlaceOnScreen(1280, 800);
    window->show();
    window->RunCommand(MenuCommand::VerticalLayout);
    for (const MenuCommand tool : {MenuCommand::Room, MenuCommand::ActiveFilter, MenuCommand::PassiveFilter})
        SetOpen(tool, true);
    QTest::qWait(50);
    QMdiArea* area = window->mdiArea();
    QMdiSubWindow* passive = SubOf(*window, ChildWindow::PassiveFilter);
    ASSERT_NE(passive, nullptr);
    const QRect before = passive->geometry();
    const int scrolled = area->verticalScrollBar()->value();
    SetOpen(MenuCommand::ActiveFilter, false);
    QTest::qWait(50);
    ASSERT_EQ(area->verticalScrollBar()->value(), scrolled) << "the case needs the area unscrolled";
    const QRegion left = QRegion(before) - QRegion(passive->geometry());
    ASSERT_FALSE(left.isEmpty()) << "the passive filter window did not move";
    // What the program painted, and what the windows show painted afresh.
    auto* painted = dynamic_cast<QImage*>(window->backingStore()->paintDevice());
    ASSERT_NE(painted, nullptr);
    const QImage fresh = window->grab().toImage().convertToFormat(painted->format());
    const QPoint offset = area->viewport()->mapTo(window.get(), QPoint(0, 0));
    int stale = 0;
    for (const QRect& r : left)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QPoint at = QPoint(x, y) + offset;
                if (painted->rect().contains(at) && fresh.rect().contains(at) && painted->pixel(at) != fresh.pixel(at))
                    ++stale;
            }
    EXPECT_EQ(stale, 0) << "pixels of the old picture stay where the window stood";
}

// All ten memory buttons show on the usual screens in both languages, clear
// of the flags and words beside them: at 1280x800 Italian's longer flag
// words once left the last memory out of reach.
TEST_F(LayoutChecks, TheTenMemoryButtonsShowOnTheUsualScreensInBothLanguages) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    if (HasFatalFailure()) return;
    const QSize screens[] = {{1280, 800}, {1366, 768}, {1920, 1080}};
    for (const int language : {0, 1}) {
        QTest::mouseClick(window->Flag(language), Qt::LeftButton);
        for (const QSize& screen : screens) {
            SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                         (language ? " Italian" : " English"));
            PlaceOnScreen(screen.width(), screen.height());
            window->RunCommand(MenuCommand::VerticalLayout);
            window->Refresh();
            QCoreApplication::processEvents();
            QMdiSubWindow* sub = SubOf(*window, ChildWindow::Graphs);
            ASSERT_NE(sub, nullptr);
            auto* graphs = static_cast<GraphWindowWidget*>(sub->widget());
            const QList<QWidget*> beside = graphs->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (int i = 0; i < 10; ++i) {
                QPushButton* button = graphs->MemoryButton(i);
                EXPECT_TRUE(button->isVisibleTo(graphs)) << "memory " << i;
                for (QWidget* other : beside) {
                    const bool flagOrWord = qobject_cast<QCheckBox*>(other) || qobject_cast<QLabel*>(other);
                    if (flagOrWord && other->isVisibleTo(graphs)) {
                        EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                            << "memory " << i << " under " << other->metaObject()->className();
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachBoxType, WindowLayouts, EachBoxTypeProject(), BoxTypeTestName);

}  // namespace
