#pragma once
// The paste dialog frmImportaParametri: the user pastes or types parameter
// text, and OK rewrites it in place into name-value lines. Nothing is handed
// back: the user reads or copies the rewritten text, as the dialog says.
#include <QDialog>

#include "common/program_context.h"
#include "platform/free_text_box.h"
#include "platform/painted_text.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zeph {

class PasteParametersDialog : public QDialog, public PaintsTexts {
    Q_OBJECT
public:
    PasteParametersDialog(ProgramContext& ctx, QWidget* owner = nullptr);

    QPlainTextEdit* TextBox() const { return text_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QLabel* TextCaption() const { return caption_; }
    QLabel* OpenFileImage() const { return openFile_; }
    QLabel* Explanation() const { return explanation_; }

    // OK: rewrites the text; the dialog stays open.
    void Rewrite();
    // Cancel or Esc: marks the operation cancelled and closes.
    void reject() override;
    // The window's caption, painted on the dark strip along the top.
    std::vector<PaintedText> PaintedTexts() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProgramContext& ctx_;
    QLabel* caption_;
    QLabel* openFile_;
    QLabel* explanation_;
    FreeTextPlainEdit* text_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// The menu command: shows the dialog modally over `owner`.
void ShowPasteParametersDialog(ProgramContext& ctx, QWidget* owner);

}  // namespace zeph
