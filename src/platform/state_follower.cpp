/*
 * Keeps a list of mirror functions, each tied to an owner object, and runs them when the event
 * loop is about to wait after an event that may have changed state. The filter on the application
 * sees every event, and any event not in the passive list sets pending_. The dispatcher's
 * aboutToBlock signal then calls RunPending, which clears the flag and runs each mirror still
 * registered. An owner's destroyed signal removes its entries, and running_ keeps events caused by
 * the mirrors from setting pending_ again.
 */
#include "platform/state_follower.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <algorithm>

namespace zeph {

namespace {

// Events that only show, place or announce things: handling them changes no
// state that a window mirrors. The mirrors themselves cause most of them.
bool Passive(const QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::LayoutRequest:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::ToolTip:
        case QEvent::StatusTip:
        case QEvent::WhatsThis:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::ModifiedChange:
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ToolTipChange:
        case QEvent::ZOrderChange:
        case QEvent::CursorChange:
        case QEvent::ParentChange:
        case QEvent::ParentAboutToChange:
        case QEvent::DynamicPropertyChange:
        case QEvent::LocaleChange:
        case QEvent::Expose:
        case QEvent::PlatformSurface:
        case QEvent::WinIdChange:
        case QEvent::ScreenChangeInternal:
        case QEvent::InputMethodQuery:
            return true;
        case QEvent::MouseMove:
            // Moving over a window without a button held changes nothing.
            return static_cast<const QMouseEvent*>(event)->buttons() == Qt::NoButton;
        default:
            return false;
    }
}

}  // namespace

StateFollower& StateFollower::Instance() {
    // Made again should a new application object follow a finished one.
    static QPointer<StateFollower> follower;
    if (!follower) follower = new StateFollower;
    return *follower;
}

// The dispatcher is that of the calling thread, so the first Instance call decides whose loop runs
// the mirrors.
StateFollower::StateFollower() : QObject(QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &StateFollower::RunPending);
}

void StateFollower::Follow(QObject* owner, std::function<void()> mirror) {
    entries_.push_back({owner, std::move(mirror)});
    // Each call adds its own entry and connection: following one owner twice runs both mirrors,
    // and Forget drops every entry of that owner at once.
    connect(owner, &QObject::destroyed, this, [this, owner] { Forget(owner); });
}

void StateFollower::Forget(QObject* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

void StateFollower::RunPending() {
    // running_ stops a mirror that enters a nested event loop, such as a dialog's, from starting
    // the list again inside itself.
    if (!pending_ || running_) return;
    // The flag is cleared before the mirrors run, so a Changed call made by a mirror asks for one
    // more run at the next wait.
    pending_ = false;
    running_ = true;
    ++runs_;
    // A mirror may close a window and so remove entries: each one is looked
    // up again before it runs.
    const std::vector<Entry> entries = entries_;
    for (const Entry& e : entries) {
        const bool live = std::any_of(entries_.begin(), entries_.end(),
                                      [&e](const Entry& now) { return now.owner == e.owner; });
        if (live && e.mirror) e.mirror();
    }
    running_ = false;
}

bool StateFollower::eventFilter(QObject* watched, QEvent* event) {
    // The base class result is returned, so no event is ever stopped here.
    if (!running_ && !pending_ && !Passive(event)) pending_ = true;
    return QObject::eventFilter(watched, event);
}

}  // namespace zeph
