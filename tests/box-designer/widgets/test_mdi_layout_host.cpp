// The layout manager placing MDI sub-windows through the QMdiArea host.
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "box-designer/widgets/mdi_layout_host.h"

namespace zeph {
namespace {

TEST(MdiLayoutHost, VerticalLayoutTilesTheSubWindowsInTwips) {
    QMdiArea area;
    area.resize(1000, 600);
    area.show();
    const double tpp = 1440.0 / area.logicalDpiX();
    const auto sub = [&](int w, int h) {
        QMdiSubWindow* s = area.addSubWindow(new QWidget, Qt::FramelessWindowHint);
        s->resize(w, h);
        s->show();
        return s;
    };
    QMdiSubWindow* project = sub(464, 333);
    QMdiSubWindow* graphs = sub(300, 300);
    MdiLayoutHost host(area, [&] {
        return std::vector<std::pair<ChildWindow, QMdiSubWindow*>>{{ChildWindow::Project, project},
                                                                   {ChildWindow::Graphs, graphs}};
    });
    const std::vector<LayoutWindow> windows = host.LoadedWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_DOUBLE_EQ(windows[0].rect.width, 464 * tpp);
    EXPECT_TRUE(windows[1].normal);
    // No layout has placed the windows yet; each move places one.
    EXPECT_FALSE(windows[0].placed);
    EXPECT_FALSE(windows[1].placed);

    for (const LayoutMove& m : VerticalLayoutMoves(host.ClientWidth(), host.ClientHeight(), windows)) {
        if (m.resize) host.Move(m.id, m.left, m.top, m.width, m.height);
        else host.Move(m.id, m.left, m.top);
    }
    const int margin = static_cast<int>(std::lround(60 / tpp));
    EXPECT_EQ(project->pos(), QPoint(margin, margin));
    EXPECT_EQ(graphs->x(), static_cast<int>(std::lround((60 + 464 * tpp + 60) / tpp)));
    EXPECT_NEAR(graphs->x() + graphs->width(), area.viewport()->width() - margin, 1);
    EXPECT_TRUE(host.LoadedWindows()[0].placed);
    EXPECT_TRUE(host.LoadedWindows()[1].placed);

    graphs->showMaximized();
    EXPECT_FALSE(host.LoadedWindows()[1].normal);
}

// The document area of a main window whose first column runs below it.
class ScrolledArea : public ::testing::Test {
protected:
    ScrolledArea() {
        // As the main window has it: scroll bars when the windows need them.
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area.resize(1000, 700);
        area.show();
        project = Sub(464, 333);
        configuration = Sub(464, 347);
        graphs = Sub(300, 300);
        // A filter window too high to go under the graph window in this
        // area: the first column runs below it, and the area scrolls.
        filter = Sub(330, 300);
        filter->hide();
    }
    QMdiSubWindow* Sub(int w, int h) {
        QMdiSubWindow* s = area.addSubWindow(new QWidget, Qt::FramelessWindowHint);
        s->resize(w, h);
        s->show();
        return s;
    }
    void Layout() {
        const std::vector<LayoutMove> moves = VerticalLayoutMovesInArea(
            {host.ClientWidth(), host.ClientHeight(), host.ScrollBarWidth(), host.ScrollBarHeight()},
            host.LoadedWindows());
        for (const LayoutMove& m : moves) {
            if (m.resize) host.Move(m.id, m.left, m.top, m.width, m.height);
            else host.Move(m.id, m.left, m.top);
        }
        QCoreApplication::processEvents();
    }
    // Places from the top left corner of the scrolled area.
    QPoint Place(QMdiSubWindow* s) const {
        return s->pos() + QPoint(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value());
    }

    QMdiArea area;
    QMdiSubWindow *project, *configuration, *graphs, *filter;
    MdiLayoutHost host{area, [this] {
                           std::vector<std::pair<ChildWindow, QMdiSubWindow*>> out = {
                               {ChildWindow::Project, project},
                               {ChildWindow::Configuration, configuration},
                               {ChildWindow::Graphs, graphs}};
                           if (filter->isVisible()) out.emplace_back(ChildWindow::PassiveFilter, filter);
                           return out;
                       }};
};

// A layout gives the same places however far the user has scrolled, and
// the graph window ends before the scroll bar that the first column needs.
TEST_F(ScrolledArea, LayoutPlacesFromTheTopOfTheScrolledArea) {
    filter->show();
    Layout();
    const QPoint places[] = {Place(project), Place(configuration), Place(graphs), Place(filter)};
    ASSERT_GT(area.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area.horizontalScrollBar()->maximum(), 0) << "the graph window lies under the scroll bar";
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    Layout();
    EXPECT_EQ(Place(project), places[0]);
    EXPECT_EQ(Place(configuration), places[1]);
    EXPECT_EQ(Place(graphs), places[2]);
    EXPECT_EQ(Place(filter), places[3]);
}

// After a layout the area shows the window just opened, and drops a
// scroll that the new places no longer need.
TEST_F(ScrolledArea, ScrollToShowShowsTheWindowJustOpenedAndDropsAScrollNoLongerNeeded) {
    Layout();
    ASSERT_EQ(host.UnplacedWindows(), std::vector<ChildWindow>{});
    filter->show();
    filter->setProperty("zephPlacedByLayout", QVariant());
    const std::vector<ChildWindow> opened = host.UnplacedWindows();
    ASSERT_EQ(opened, std::vector<ChildWindow>{ChildWindow::PassiveFilter});
    Layout();
    host.ScrollToShow(opened);
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.viewport()->rect().contains(filter->geometry()))
        << filter->y() << " + " << filter->height() << " in " << area.viewport()->height();
    EXPECT_TRUE(host.UnplacedWindows().empty());

    filter->hide();
    Layout();
    host.ScrollToShow({});
    QCoreApplication::processEvents();
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    EXPECT_EQ(Place(project), project->pos());
}

}  // namespace
}  // namespace zeph
