// The layout manager placing MDI sub-windows through the QMdiArea host.
#include <QMdiArea>
#include <QMdiSubWindow>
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

}  // namespace
}  // namespace zeph
