// Moving a window by its caption: the grabbed point follows the mouse, for a
// child window inside its parent, and nothing moves once the drag has ended.
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/caption_drag.h"

using namespace zeph;

namespace {

TEST(CaptionDrag, TheGrabbedPointFollowsTheMouseUntilTheDragEnds) {
    QWidget parent;
    parent.setGeometry(100, 100, 400, 300);
    auto* frame = new QWidget(&parent);
    frame->setGeometry(10, 20, 100, 80);
    CaptionDrag drag;
    EXPECT_FALSE(drag.Follow(parent.mapToGlobal(QPoint(50, 50))));
    EXPECT_EQ(frame->pos(), QPoint(10, 20));

    const QPoint grabbed = frame->mapToGlobal(QPoint(7, 4));
    drag.Begin(frame, grabbed);
    EXPECT_TRUE(drag.Active());
    for (const QPoint step : {QPoint(30, 15), QPoint(-5, 40), QPoint(0, 0)}) {
        SCOPED_TRACE(step.x());
        EXPECT_TRUE(drag.Follow(grabbed + step));
        EXPECT_EQ(frame->pos(), QPoint(10, 20) + step);
        EXPECT_EQ(frame->mapToGlobal(QPoint(7, 4)), grabbed + step);
    }
    drag.End();
    EXPECT_FALSE(drag.Follow(grabbed + QPoint(60, 60)));
    EXPECT_EQ(frame->pos(), QPoint(10, 20));
}

}  // namespace
