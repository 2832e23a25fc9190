#pragma once
// Counts the timers that fire for the program while it lives: its own
// repeating QTimers and the timers of its own classes. A single-shot timer
// is a deferred step of some event, not a poll, and is left out; so are Qt's
// own timers (a text cursor's blink).
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <string>
#include <typeinfo>
#include <vector>

namespace zeph::testing {

class ProgramTimerCount : public QObject {
public:
    ProgramTimerCount() { QApplication::instance()->installEventFilter(this); }
    ~ProgramTimerCount() override { QApplication::instance()->removeEventFilter(this); }
    // The class of each timer's owner, one entry a firing.
    std::vector<std::string> fired;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            const std::string name = watched->metaObject()->className();
            const bool own = name.rfind("zeph::", 0) == 0;
            const auto* timer = qobject_cast<QTimer*>(watched);
            if (own || (timer && !timer->isSingleShot()))
                fired.push_back(timer && timer->parent() ? typeid(*timer->parent()).name() : name);
        }
        return false;
    }
};

}  // namespace zeph::testing
