#pragma once
// The value pop-up frmInput: a small modal window right beside a box that
// edits one or two values and always hands them back (Ok is its only way out).
#include <QDialog>
#include <string>

#include "driver-editor/procedures/driver_wizard.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zeph {

class ValuePopupDialog : public QDialog {
    Q_OBJECT
public:
    explicit ValuePopupDialog(QWidget* parent = nullptr);

    // Lays the pop-up out for one value (value2 null) or two, shows the
    // captions and values (a value whose text begins with "*" is read-only
    // and shown without the star), places it with its left edge on the right
    // edge of `beside` and its top on its top, and takes the colours of
    // `source` when given.
    void Prepare(QWidget* beside, const std::string& caption1, const std::string& caption2,
                 const PopupValue& value1, const PopupValue* value2, QWidget* source);
    // Reads the values back: text values as the box text, numbers through
    // ParseNumber.
    void Collect(PopupValue& value1, PopupValue* value2) const;

    // ShowInputForm: prepares, shows modally, hands the values back.
    static void ShowInputForm(QWidget* beside, const std::string& caption1, const std::string& caption2,
                              PopupValue& value1, PopupValue* value2, QWidget* source);

    QLabel* Caption(int i) const { return captions_[i]; }
    QLineEdit* Box(int i) const { return boxes_[i]; }
    QPushButton* OkButton() const { return ok_; }

    // Esc does not close the pop-up: the values are always handed back.
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* captions_[2];
    QLineEdit* boxes_[2];
    // A box handing back a number takes keys by the number rules.
    bool numeric_[2] = {true, true};
    QPushButton* ok_;
};

}  // namespace zeph
