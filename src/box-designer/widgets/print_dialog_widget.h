#pragma once
// The report's print dialog (frmStampa) on screen: the section boxes, the
// graph options and the OK, Cancel and printer set-up buttons over the
// PrintDialog logic. Enter prints; Esc closes it without printing, as Cancel
// does; the set-up button opens the printer set-up and keeps the dialog.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "box-designer/state/print_dialog.h"
#include "box-designer/procedures/print_helpers.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zeph {

struct ProjectSession;

class PrintDialogWidget : public QDialog {
    Q_OBJECT
public:
    // `host` prints the job (null: the program's printer); `info` gives the
    // header's product, version and language file.
    PrintDialogWidget(ProjectSession& session, ReportPrinterHost* host, ReportHeaderInfo info,
                      QWidget* parent = nullptr);
    ~PrintDialogWidget() override;

    PrintDialog& State() { return state_; }
    QCheckBox* Box(CheckBoxState& box) const;
    QRadioButton* GridOption(int index) const { return grid_[static_cast<std::size_t>(index)]; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* SetupButton() const { return setup_; }

    // OK: the dialog hides, the report prints under the hourglass, the dialog closes.
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdOpzioni_Click();

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void Mirror();
    void FitLayout(QFrame* textPanel, QFrame* graphPanel, QFrame* optionPanel, const std::array<QLabel*, 3>& captions);

    ProjectSession& session_;
    std::unique_ptr<ReportPrinterHost> ownHost_;
    ReportPrinterHost* host_;
    ReportHeaderInfo info_;
    PrintDialog state_;
    std::array<std::pair<CheckBoxState*, QCheckBox*>, 7> boxes_{};
    std::array<QRadioButton*, 3> grid_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* setup_ = nullptr;
};

}  // namespace zeph
