#include "platform/wheel_catcher.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "common/rounding.h"
#include "platform/window_effects.h"

namespace zeph {

WheelCatcher::WheelCatcher(QWidget* form, Scale scale) : QObject(form), form_(form), scale_(scale) {
    // Wheel events reach a window through its top-level window first: an
    // application filter sees each of them there exactly once, before any
    // child widget handles or passes it on. The filter goes with the catcher.
    if (qApp) qApp->installEventFilter(this);
}

WheelCatcher::~WheelCatcher() {
    if (qApp) qApp->removeEventFilter(this);
}

bool WheelCatcher::IsHooked() const {
    if (!form_ || !form_->isVisible() || !form_->isActiveWindow()) return false;
    // A window inside a multiple-document area is active only as the area's
    // current sub-window.
    for (QWidget* w = form_->parentWidget(); w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            QMdiArea* area = sub->mdiArea();
            return area && area->currentSubWindow() == sub;
        }
    }
    return true;
}

int WheelCatcher::KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    int keys = 0;
    if (buttons & Qt::LeftButton) keys |= kMouseKeyLeft;
    if (buttons & Qt::RightButton) keys |= kMouseKeyRight;
    if (modifiers & Qt::ShiftModifier) keys |= kMouseKeyShift;
    if (modifiers & Qt::ControlModifier) keys |= kMouseKeyControl;
    if (buttons & Qt::MiddleButton) keys |= kMouseKeyMiddle;
    if (buttons & Qt::BackButton) keys |= kMouseKeyBack;
    if (buttons & Qt::ForwardButton) keys |= kMouseKeyForward;
    return keys;
}

bool WheelCatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Wheel:
            if (form_ && watched->isWindowType() && watched == form_->window()->windowHandle())
                HandleWheel(static_cast<QWheelEvent*>(event));
            break;
        case QEvent::WindowDeactivate:
            if (watched == form_) pending_ = 0;
            break;
        default:
            break;
    }
    return false;  // the window's own handling follows
}

void WheelCatcher::HandleWheel(QWheelEvent* event) {
    if (!IsHooked()) {
        pending_ = 0;
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta == 0) return;  // a sideways turn
    if ((pending_ > 0 && delta < 0) || (pending_ < 0 && delta > 0)) pending_ = 0;
    pending_ += delta;
    if (std::abs(pending_) < kNotch) return;
    // One step per event, however far a fast turn went.
    const int rotation = pending_ < 0 ? -1 : 1;
    pending_ = 0;
    MouseWheel(KeyState(event->buttons(), event->modifiers()), rotation, event->globalPosition().toPoint());
}

void WheelCatcher::MouseWheel(int MouseKeys, int Rotation, QPoint globalPos) {
    if (!form_) return;
    QWidget* top = form_->window();
    QWidget* control = top->childAt(top->mapFromGlobal(globalPos));
    if (!control) control = top;

    const QPoint client = form_->mapFromGlobal(globalPos);
    MouseScrollArgs args;
    args.MouseKeys = MouseKeys;
    args.Rotation = Rotation < 0 ? -1 : 1;
    if (scale_ == Scale::Twips) {
        args.X = static_cast<int>(RoundHalfEvenToInt(client.x() * ScreenTwipsPerPixelX()));
        args.Y = static_cast<int>(RoundHalfEvenToInt(client.y() * ScreenTwipsPerPixelY()));
    } else {
        args.X = client.x();
        args.Y = client.y();
    }
    args.ControlHWnd = control;
    if (MouseScroll) MouseScroll(args);
}

}  // namespace zeph
