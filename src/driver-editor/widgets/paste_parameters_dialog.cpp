#include "driver-editor/widgets/paste_parameters_dialog.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "driver-editor/procedures/pasted_parameter_text.h"
#include "driver-editor/widgets/wizard_pictures.h"

namespace zeph::driver_program {

namespace {

// Language strings of the dialog.
constexpr int kCancelString = 14;
constexpr int kOkString = 15;
constexpr int kTitleString = 266;
constexpr int kTextCaptionString = 267;
constexpr int kOpenTextFileString = 268;

int Px(const QWidget* w, int twips) {
    const double dpi = w->logicalDpiX() > 0 ? w->logicalDpiX() : 96.0;
    return static_cast<int>(twips * dpi / 1440.0 + 0.5);
}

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
    setFixedSize(Px(this, 4560), Px(this, 5775));
    if (owner) {
        setPalette(owner->palette());
        setWindowIcon(owner->windowIcon());
    }

    auto* panel = new QWidget(this);
    panel->setObjectName("picBackGround");
    panel->setGeometry(Px(this, 120), Px(this, 465), Px(this, 4320), Px(this, 4695));
    panel->setAutoFillBackground(true);
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(240, 240, 240));
    panel->setPalette(grey);

    caption_ = new QLabel(QString::fromStdString(ctx.LanguageString(kTextCaptionString) + ":"), panel);
    caption_->setObjectName("lblImportedText");
    caption_->setGeometry(Px(this, 120), Px(this, 195), Px(this, 3690), Px(this, 255));
    openFile_ = new QLabel(panel);
    openFile_->setObjectName("imgOpenTextFile");
    openFile_->setPixmap(OpenFilePicture());
    openFile_->setToolTip(QString::fromStdString(ctx.LanguageString(kOpenTextFileString)));
    openFile_->setGeometry(Px(this, 3900), Px(this, 120), Px(this, 270), Px(this, 330));
    text_ = new QPlainTextEdit(panel);
    text_->setObjectName("txtImportedText");
    text_->setGeometry(Px(this, 120), Px(this, 465), Px(this, 4050), Px(this, 4080));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);

    QFont buttonFont = font();
    buttonFont.setPointSizeF(9.75);
    ok_ = new QPushButton(QString::fromStdString(ctx.LanguageString(kOkString)), this);
    ok_->setObjectName("cmdOk");
    ok_->setGeometry(Px(this, 360), Px(this, 5280), Px(this, 1215), Px(this, 375));
    ok_->setDefault(true);
    ok_->setFont(buttonFont);
    cancel_ = new QPushButton(QString::fromStdString(ctx.LanguageString(kCancelString)), this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setGeometry(Px(this, 2880), Px(this, 5280), Px(this, 1215), Px(this, 375));
    cancel_->setFont(buttonFont);
    connect(ok_, &QPushButton::clicked, this, &PasteParametersDialog::Rewrite);
    connect(cancel_, &QPushButton::clicked, this, &PasteParametersDialog::reject);
}

void PasteParametersDialog::Rewrite() {
    ctx_.ErroreCalcolo = false;
    // The box separates lines with LF; the rewriting works on CR LF lines.
    QString text = text_->toPlainText();
    text.replace("\n", "\r\n");
    QString rewritten = QString::fromStdString(ElaboraTesto(text.toStdString()));
    rewritten.replace("\r\n", "\n");
    text_->setPlainText(rewritten);
}

void PasteParametersDialog::reject() {
    ctx_.ErroreCalcolo = true;
    QDialog::reject();
}

std::vector<PaintedText> PasteParametersDialog::PaintedTexts() const {
    return {{windowTitle(), QRect(Px(this, 200), Px(this, 120), Px(this, 4200), Px(this, 345)), font(),
             Qt::AlignVCenter}};
}

void PasteParametersDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    // Caption strip and the coloured rule along the top edge.
    p.fillRect(QRect(Px(this, 120), Px(this, 120), Px(this, 4320), Px(this, 345)), QColor(60, 60, 70));
    p.setPen(Qt::white);
    for (const PaintedText& caption : PaintedTexts()) {
        p.setFont(caption.font);
        p.drawText(caption.room, caption.flags, caption.text);
    }
    p.fillRect(QRect(0, 0, width(), 3), MenuBarColour());
}

void ShowPasteParametersDialog(ProgramContext& ctx, QWidget* owner) {
    PasteParametersDialog dialog(ctx, owner);
    dialog.exec();
}

}  // namespace zeph::driver_program
