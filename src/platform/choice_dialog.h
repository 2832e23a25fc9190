#pragma once
// The question of a choice among answers that each take a line or two: the
// question above, the answers as the rows of a list, each row whole, the
// first few shown and the others when the user asks for them all; the
// answer is taken with the button under the list (or a double click), and
// Cancel takes none.
#include <QDialog>
#include <QString>

#include "common/ui_services.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace zeph {

class ChoiceDialog : public QDialog {
public:
    ChoiceDialog(const ChoiceQuestion& question, const QString& title, QWidget* owner);

    // The index of the answer chosen, -1 when none is.
    int Chosen() const;

    QTableWidget* Answers() const { return answers_; }
    QCheckBox* ShowAll() const { return showAll_; }
    QPushButton* Take() const { return take_; }
    QPushButton* CancelButton() const { return cancel_; }

    static constexpr const char* kObjectName = "choiceQuestion";

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The rows shown, each as tall as its text, and the dialog as tall as
    // they are, within the screen: beyond it the list scrolls.
    void Arrange();
    void ShowRows(bool all);
    // Within the screen, wherever its owner stands.
    void KeepOnScreen();

    QLabel* text_ = nullptr;
    QTableWidget* answers_ = nullptr;
    QCheckBox* showAll_ = nullptr;
    QPushButton* take_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int shownFirst_ = 0;
};

}  // namespace zeph
