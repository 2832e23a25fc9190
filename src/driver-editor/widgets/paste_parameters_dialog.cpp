/*
 * Builds the modal paste dialog from language strings and from twip places converted to screen
 * pixels. The controls sit on a grey panel under a dark caption strip that is painted by hand. OK
 * runs Rewrite, which hands the box's text, as CR LF lines, to ElaboraTesto and puts the result
 * back in the box. The dialog stays open after OK. Cancel or Esc goes through reject, which sets
 * ctx_.ErroreCalcolo before closing, while Rewrite clears that flag.
 */
#include "driver-editor/widgets/paste_parameters_dialog.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "driver-editor/procedures/pasted_parameter_text.h"
#include "driver-editor/state/driver_dialog_layout.h"
#include "driver-editor/widgets/wizard_pictures.h"
#include "common/free_text.h"
#include "platform/control_place_rect.h"
#include "platform/free_text_box.h"
#include "platform/bgr_colour.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

namespace {

// Language strings of the dialog.
constexpr int kCancelString = 14;
constexpr int kOkString = 15;
constexpr int kTitleString = 266;
constexpr int kTextCaptionString = 267;
constexpr int kOpenTextFileString = 268;
constexpr int kExplanationString = 480;

namespace places = driver_dialog_places::paste_parameters;

// Twips of the window's design to pixels of the widget's screen; Rect does the same for a whole
// place.
int Px(const QWidget* w, int twips) { return ScreenPixelsOfTwips(w, twips); }
QRect Rect(const QWidget* w, const ControlPlace& twips) { return ScreenRectOfTwips(w, twips); }

// The open-text-file icon: an 18×22 page with ruled lines at y = 6, 9, 12 and 15.
QPixmap OpenFilePicture() {
    QPixmap pixmap(18, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::white);
    p.drawRect(1, 1, 15, 19);
    for (int y = 6; y < 18; y += 3) p.drawLine(4, y, 13, y);
    return pixmap;
}

}  // namespace

PasteParametersDialog::PasteParametersDialog(ProgramContext& ctx, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(ctx) {
    setObjectName("frmImportaParametri");
    setModal(true);
    setWindowTitle(QString::fromStdString(ctx.LanguageString(kTitleString)));
    // A fixed size taken from the layout's twips, so the user cannot resize the dialog.
    setFixedSize(Px(this, places::kWidth), Px(this, places::kHeight));
    // Without an owner the dialog keeps the default palette and icon.
    if (owner) {
        setPalette(owner->palette());
        setWindowIcon(owner->windowIcon());
    }

    auto* panel = new QWidget(this);
    panel->setObjectName("picBackGround");
    panel->setGeometry(Rect(this, places::kPanel));
    panel->setAutoFillBackground(true);
    // The panel gets a palette of its own, so its grey leaves the owner's palette on the dialog
    // untouched.
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(240, 240, 240));
    panel->setPalette(grey);

    caption_ = new QLabel(QString::fromStdString(ctx.LanguageString(kTextCaptionString) + ":"), panel);
    caption_->setObjectName("lblImportedText");
    caption_->setGeometry(Rect(this, places::kTextCaption));
    openFile_ = new QLabel(panel);
    openFile_->setObjectName("imgOpenTextFile");
    openFile_->setPixmap(OpenFilePicture());
    openFile_->setToolTip(QString::fromStdString(ctx.LanguageString(kOpenTextFileString)));
    openFile_->setGeometry(Rect(this, places::kOpenFileImage));
    // What OK does with the text, and that nothing goes to the driver.
    explanation_ = new QLabel(QString::fromStdString(ctx.LanguageString(kExplanationString)), panel);
    explanation_->setObjectName("lblSpiegazione");
    explanation_->setWordWrap(true);
    explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation_->setGeometry(Rect(this, places::kExplanation));
    text_ = new FreeTextPlainEdit(panel);
    text_->setObjectName("txtImportedText");
    // The box's TextCut hook warns the user with FreeTextCutMessage and an exclamation icon.
    text_->TextCut = [this] { ctx_.Ui->ShowMessage(FreeTextCutMessage(ctx_), MessageIcon::Exclamation); };
    text_->setGeometry(Rect(this, places::kTextBox));
    // NoWrap keeps each text line on one visual line.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);

    QFont buttonFont = font();
    buttonFont.setPointSizeF(9.75);
    ok_ = new QPushButton(QString::fromStdString(ctx.LanguageString(kOkString)), this);
    ok_->setObjectName("cmdOk");
    ok_->setGeometry(Rect(this, places::kOkButton));
    // As the default button, OK takes Enter, so Enter rewrites the text rather than closing the
    // dialog.
    ok_->setDefault(true);
    ok_->setFont(buttonFont);
    cancel_ = new QPushButton(QString::fromStdString(ctx.LanguageString(kCancelString)), this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setGeometry(Rect(this, places::kCancelButton));
    cancel_->setFont(buttonFont);
    connect(ok_, &QPushButton::clicked, this, &PasteParametersDialog::Rewrite);
    // Cancel goes through the overridden reject, the same path as Esc.
    connect(cancel_, &QPushButton::clicked, this, &PasteParametersDialog::reject);
}

void PasteParametersDialog::Rewrite() {
    // Cleared so that a flag left set by an earlier cancelled dialog no longer reads as cancelled.
    ctx_.ErroreCalcolo = false;
    // The box separates lines with LF; the rewriting works on CR LF lines.
    QString text = text_->toPlainText();
    // For example, "a\nb" becomes "a\r\nb" for ElaboraTesto, and its CR LF output is turned back
    // into LF for the box.
    text.replace("\n", "\r\n");
    QString rewritten = QString::fromStdString(ElaboraTesto(text.toStdString()));
    rewritten.replace("\r\n", "\n");
    text_->SetFreeText(rewritten);
}

void PasteParametersDialog::reject() {
    // Set before QDialog::reject, so the flag is already true when exec returns.
    ctx_.ErroreCalcolo = true;
    QDialog::reject();
}

std::vector<PaintedText> PasteParametersDialog::PaintedTexts() const {
    // One text: the title in the kTitle place, in the dialog's font, centred vertically and
    // left-aligned.
    return {{windowTitle(), Rect(this, places::kTitle), font(),
             Qt::AlignVCenter}};
}

void PasteParametersDialog::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the strip and the caption are drawn over it.
    QDialog::paintEvent(event);
    QPainter p(this);
    // Caption strip and the coloured rule along the top edge.
    p.fillRect(Rect(this, places::kCaptionStrip), QColor(60, 60, 70));
    p.setPen(Qt::white);
    for (const PaintedText& caption : PaintedTexts()) {
        p.setFont(caption.font);
        p.drawText(caption.room, caption.flags, caption.text);
    }
    // Drawn last, over the top of the caption strip; its height is in pixels, not twips.
    p.fillRect(QRect(0, 0, width(), places::kTopRulePixels), FromBgr(kDriverEditorYellow));
}

void ShowPasteParametersDialog(ProgramContext& ctx, QWidget* owner) {
    // The dialog lives on the stack and exec blocks until it closes. The result of exec is not
    // read, and the box's text goes with the dialog.
    PasteParametersDialog dialog(ctx, owner);
    dialog.exec();
}

}  // namespace zeph
