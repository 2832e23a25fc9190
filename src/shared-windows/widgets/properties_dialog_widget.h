#pragma once
// The properties dialog (frmProprietà) on screen, shared by both programs:
// name, designer and date boxes, the notes box with its link, OK and Cancel,
// over the PropertiesDialog logic and the program's PropertiesOwner.
//
// The box designer passes its ProjectProperties owner and the default
// captions; the driver editor passes its own owner (the driver's fields)
// and PropertiesCaptions::DriverEditor(). After exec(), the shared flag
// ErroreCalcolo of the context tells Cancel (true) from a stored OK (false).
#include <QDialog>
#include <memory>

#include "common/shell.h"
#include "platform/free_text_box.h"
#include "shared-windows/state/properties_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace zeph {

class PropertiesDialogWidget : public QDialog {
    Q_OBJECT
public:
    // `owner` must outlive the dialog (or be handed over with AdoptOwner).
    PropertiesDialogWidget(ProgramContext& ctx, PropertiesOwner& owner, PropertiesCaptions captions,
                           QWidget* parent = nullptr);
    ~PropertiesDialogWidget() override;

    // The dialog keeps the owner alive for as long as it lives.
    void AdoptOwner(std::unique_ptr<PropertiesOwner> owner) { ownedOwner_ = std::move(owner); }
    // The shell that opens the notes' link (the desktop's unless replaced).
    void SetShell(ShellServices* shell) { shell_ = shell; }

    PropertiesDialog& State() { return state_; }
    QLineEdit* NameBox() const { return name_; }
    QLineEdit* DesignerBox() const { return designer_; }
    QLineEdit* DateBox() const { return date_; }
    QTextEdit* NotesBox() const { return notes_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    void cmdOk_Click();
    void cmdCancel_Click();
    // The pointer over the notes at a point of the notes' viewport: the hand
    // over the link, else the I-beam. True when it is the hand.
    bool PointerOverNotes(const QPoint& viewportPoint);
    // A double-click in the notes: opens the link when there is one.
    void NotesDoubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void Fill();
    void Mirror();
    void MirrorBox(QLineEdit* edit, const TextBoxState& box);
    void HighlightLink();

    PropertiesDialog state_;
    std::unique_ptr<PropertiesOwner> ownedOwner_;
    std::unique_ptr<ShellServices> ownShell_;
    ShellServices* shell_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* designer_ = nullptr;
    QLineEdit* date_ = nullptr;
    FreeTextEdit* notes_ = nullptr;
    QLabel* labels_[4] = {};
    QLabel* bar_ = nullptr;
    bool shown_ = false;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool highlighting_ = false;
};

}  // namespace zeph
