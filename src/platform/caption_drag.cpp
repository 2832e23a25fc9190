#include "platform/caption_drag.h"

namespace zeph {

void CaptionDrag::Begin(QWidget* frame, const QPoint& global) {
    frame_ = frame;
    grab_ = frame->mapFromGlobal(global);
}

bool CaptionDrag::Follow(const QPoint& global) {
    if (!frame_) return false;
    // A top-level window stands at screen coordinates, a child in its parent's.
    const QPoint topLeft = global - grab_;
    QWidget* parent = frame_->parentWidget();
    frame_->move(parent && !frame_->isWindow() ? parent->mapFromGlobal(topLeft) : topLeft);
    return true;
}

}  // namespace zeph
