#pragma once
// The questions with named choices asked on the program's own message boxes,
// everything else by the scripted desktop, so that a test answers them with
// the user's keys.
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "common/ui_services.h"
#include "platform/qt_ui_services.h"
#include "support/modal_answer.h"

namespace zeph::testing {

class ChoicesOnScreen : public ForwardingUiServices {
public:
    ChoicesOnScreen(UiServices& scripted, QWidget* owner) : ForwardingUiServices(scripted), boxes_(owner, "Test") {}
    int AskChoice(const ChoiceQuestion& question) override {
        asked.push_back(question.text);
        return boxes_.AskChoice(question);
    }
    std::vector<std::string> asked;

private:
    QtUiServices boxes_;
};

// Presses `key` in the next question of whole answers once it shows, on the
// control that has its focus, where the user's key goes.
inline void PressInChoiceQuestion(Qt::Key key) {
    WhenModal("choiceQuestion", [key](QWidget* box) {
        QWidget* focus = box->focusWidget();
        QTest::keyClick(focus ? focus : box, key);
    });
}

}  // namespace zeph::testing
