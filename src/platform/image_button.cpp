/*
 * Paints itself through a caller-supplied Painter and turns a press followed by a release inside
 * it into a call of click_. Press and release both check Answers to decide which mouse buttons
 * count. They then consult PressFlags, which is either the window's shared pair or ownFlags_, so a
 * shared press look is shown only once until released. ShowPressed either moves the widget by one
 * pixel or sets shifted_ for paintEvent. down_ remembers that the press began on this button.
 */
#include "platform/image_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace zeph {

ImageButton::ImageButton(QWidget* parent, Painter painter, std::function<void()> click, Behaviour behaviour)
    : QWidget(parent), painter_(std::move(painter)), click_(std::move(click)), behaviour_(behaviour) {
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::SetPainter(Painter painter) {
    painter_ = std::move(painter);
    update();
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRect r = rect();
    // The picture area is one pixel smaller, so the shifted picture stays inside the widget. A
    // 20x20 button paints in 19x19 at (0,0), or at (1,1) while pressed.
    if (behaviour_.look == PressLook::ShiftsPicture) {
        r.adjust(0, 0, -1, -1);
        if (shifted_) r.translate(1, 1);
    }
    if (painter_) painter_(p, r);
}

bool ImageButton::Answers(const QMouseEvent& event) const {
    return behaviour_.anyMouseButton || event.button() == Qt::LeftButton;
}

void ImageButton::ShowPressed(bool pressed) {
    if (behaviour_.look == PressLook::MovesButton) {
        // The whole widget moves within its parent: down and right on press, back on release.
        move(pos() + (pressed ? QPoint(1, 1) : QPoint(-1, -1)));
    } else {
        shifted_ = pressed;
        update();
    }
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    // Every mouse event is accepted, even one from a button that does not answer, so it never
    // reaches the parent.
    event->accept();
    if (!Answers(*event)) return;
    down_ = true;
    PressFlags& flags = Flags();
    // If a press is already shown, the look is not applied a second time. down_ is set anyway, so
    // a click can still follow.
    if (behaviour_.look == PressLook::None || flags.pressed) return;
    flags.pressed = true;
    flags.released = false;
    ShowPressed(true);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!Answers(*event)) return;
    // A release counts as a click only when the press began on this button and the pointer is
    // still inside it.
    const bool click = down_ && rect().contains(event->position().toPoint());
    down_ = false;
    PressFlags& flags = Flags();
    if (behaviour_.look != PressLook::None && !flags.released) {
        flags.pressed = false;
        flags.released = true;
        ShowPressed(false);
    }
    // click_ runs last, after the pressed look has been undone.
    if (click && click_) click_();
}

void ImageButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends a double-click event in place of the second press. Treating it as a press lets the
    // release that follows click again.
    if (behaviour_.doubleClickPresses) mousePressEvent(event);
    else event->accept();
}

}  // namespace zeph
