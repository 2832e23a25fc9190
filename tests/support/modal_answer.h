#pragma once
// Answers the next modal window of a test: waits until a modal window with
// the given object name (or of the given class) is up, then acts on it. A
// window that does not come within the time-out leaves a failure and closes
// whatever modal is open, so a test never hangs.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zeph::testing {

// Runs `act` on the first modal window for which `match` gives true, once
// it shows; `what` names the awaited window in the failure.
inline void WhenModalMatches(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> act,
                             const std::string& what, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, match, act, what, timeoutMs]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && match(modal)) {
            timer->stop();
            timer->deleteLater();
            act(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window " << what;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        }
    });
    timer->start();
}

// The modal window named `objectName`.
inline void WhenModal(const QString& objectName, std::function<void(QWidget*)> act, int timeoutMs = 5000) {
    WhenModalMatches([objectName](QWidget* modal) { return modal->objectName() == objectName; }, std::move(act),
                     "named " + objectName.toStdString(), timeoutMs);
}

// The modal window of class `Window`.
template <class Window>
void WhenModalOf(std::function<void(Window&)> act, int timeoutMs = 5000) {
    WhenModalMatches([](QWidget* modal) { return dynamic_cast<Window*>(modal) != nullptr; },
                     [act](QWidget* modal) { act(*dynamic_cast<Window*>(modal)); }, "of the awaited class",
                     timeoutMs);
}

}  // namespace zeph::testing
