#pragma once
// The texts of a modal window that do not fit: `open` shows the window and
// returns when it closes; while it shows, its texts are measured and their
// fonts checked (see text_fit.h), and the window is closed again by `close`, or as Cancel or the
// window's close button would when none is given.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/text_fit.h"

namespace zeph::testing {

struct ModalTexts {
    bool shown = false;
    QString objectName;
    QSize size;
    std::vector<std::string> faults;
};

inline ModalTexts TextsOfNextModal(const std::function<void()>& open,
                                   const std::function<void(QWidget*)>& close = {}) {
    ModalTexts result;
    QTimer poll;
    poll.setInterval(20);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            if (clock.elapsed() > 5000) poll.stop();
            return;
        }
        poll.stop();
        QCoreApplication::processEvents();
        result.shown = true;
        result.objectName = modal->objectName();
        result.size = modal->size();
        result.faults = TextsThatDoNotFit(modal);
        for (std::string& fault : TextsInShrunkFonts(modal)) result.faults.push_back(std::move(fault));
        for (std::string& fault : TextsInAnotherFace(modal)) result.faults.push_back(std::move(fault));
        if (close) close(modal);
        else if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
        else modal->close();
    });
    poll.start();
    open();
    poll.stop();
    return result;
}

// The same as test failures named by `what`; a window that does not show
// is one too.
inline void ExpectModalTextsFit(const std::string& what, const std::function<void()>& open,
                                const std::function<void(QWidget*)>& close = {}) {
    const ModalTexts texts = TextsOfNextModal(open, close);
    EXPECT_TRUE(texts.shown) << what << " did not show";
    for (const std::string& fault : texts.faults) ADD_FAILURE() << what << ": " << fault;
}

}  // namespace zeph::testing
