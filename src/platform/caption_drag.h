#pragma once
// Moving a window by its caption bar: the point of the window that the mouse
// grabbed stays under the mouse until the button is released.
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace zeph {

class CaptionDrag {
public:
    // Grabs `frame` (the widget that moves: a top-level window or a child
    // such as an MDI sub-window) with the mouse at `global`.
    void Begin(QWidget* frame, const QPoint& global);
    // Moves the frame so that the grabbed point is at `global`; false, and
    // nothing moves, when nothing is grabbed.
    bool Follow(const QPoint& global);
    void End() { frame_ = nullptr; }
    bool Active() const { return !frame_.isNull(); }

private:
    QPointer<QWidget> frame_;
    QPoint grab_;  // in the frame's coordinates
};

}  // namespace zeph
