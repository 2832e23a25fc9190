/*
 * Builds the Qt panel for the two imported curves, response and impedance, and keeps it in step
 * with a CurveView that holds their texts, the check state and the enabled rules. Each command
 * first copies the editable boxes into the view (ReadBoxes), then calls the view's routine, then
 * redraws from the view and calls Changed if it is set (Done). Refresh writes a box only when the
 * view's text differs from the text last agreed for that box, so typing in a box the view did not
 * change survives a refresh. The level and delay boxes apply on Enter and step through their +/-
 * images. The constructor ends with Refresh, so the panel opens showing the view's state.
 */
#include "driver-editor/widgets/curve_view_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "driver-editor/procedures/value_entry.h"
#include "driver-editor/widgets/heading_strip.h"
#include "platform/number_box.h"
#include "platform/typed_key.h"

namespace zeph {

namespace {

// Shorthand for converting std::string to QString.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The folder picture of the import images.
QIcon FolderIcon() {
    // A 20x16 transparent picture: a folder tab and a body drawn as rounded rectangles, then a
    // blue arrow made of three lines meeting at (10,13).
    QPixmap pm(20, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(250, 200, 70));
    p.drawRoundedRect(QRectF(1, 2, 8, 4), 1, 1);
    p.drawRoundedRect(QRectF(1, 4, 18, 11), 1.5, 1.5);
    p.setPen(QPen(QColor(40, 90, 190), 2));
    p.drawLine(QPointF(10, 7), QPointF(10, 13));
    p.drawLine(QPointF(7, 10), QPointF(10, 13));
    p.drawLine(QPointF(13, 10), QPointF(10, 13));
    return QIcon(pm);
}

// The +/- pictures of the stepping images.
QIcon SignIcon(bool plus) {
    // The minus sign is the horizontal stroke; the plus adds a vertical stroke through the centre,
    // at x 6.
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(2, 6, 10, 6);
    if (plus) p.drawLine(6, 2, 6, 10);
    return QIcon(pm);
}

// A curve view's heading strip, its label laid out along it.
QWidget* Caption(QWidget* parent, QLabel*& label, const char* name) {
    // The strip has a fixed height of 20 pixels, and its label is inset 6 pixels on the left and
    // right.
    QWidget* bar = HeadingStrip(parent, label, name);
    bar->setFixedHeight(20);
    auto* l = new QHBoxLayout(bar);
    l->setContentsMargins(6, 0, 6, 0);
    l->addWidget(label);
    return bar;
}

QLabel* NamedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// autoRaise draws the button flat until the pointer is over it.
QToolButton* StepImage(QWidget* parent, const char* name, const QIcon& icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setAutoRaise(true);
    // Tab runs from the level box to the delay box, not onto the images.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// An import image: the folder picture, which moves one pixel right and down
// while pressed (the press look the two import images share), greyed while
// the image is disabled.
ImageButton* ImportImage(QWidget* parent, const char* name, ImageButton::PressFlags& flags,
                         std::function<void()> click) {
    // The icon is built once per image and captured by value by the painter.
    const QIcon icon = FolderIcon();
    // Both import images receive the panel's single pressFlags_, which is how they share the press
    // look.
    auto* image = new ImageButton(parent, nullptr, std::move(click),
                                  ImageButton::Behaviour{ImageButton::PressLook::MovesButton, &flags, false, true});
    image->SetPainter([image, icon](QPainter& p, const QRect& r) {
        // Centres the 20x16 picture in the rect; in the full 26x23 image, (26-20)/2 and (23-16)/2
        // put it 3 pixels from the left and 3 from the top.
        const QSize size(20, 16);
        const QRect place(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2,
                          size.width(), size.height());
        // Disabled mode draws the greyed picture while the image is disabled.
        icon.paint(&p, place, Qt::AlignCenter, image->isEnabled() ? QIcon::Normal : QIcon::Disabled);
    });
    image->setObjectName(name);
    image->setFixedSize(26, 23);
    return image;
}

}  // namespace

CurveViewPanel::CurveViewPanel(CurveView& view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName("CurveViewPanel");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(6);

    // Response panel.
    picCurvaRisposta_ = new QWidget(this);
    // Object names are the keys SetTexts passes to its caption and tooltip lookups.
    picCurvaRisposta_->setObjectName("picCurvaRisposta");
    auto* rv = new QVBoxLayout(picCurvaRisposta_);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->addWidget(Caption(picCurvaRisposta_, lblCaptionCurvaRisposta_, "lblCaptionCurvaRisposta"));
    auto* rg = new QGridLayout();
    rv->addLayout(rg);
    txtFileRispostaValue_ = new QLineEdit(picCurvaRisposta_);
    txtFileRispostaValue_->setObjectName("txtFileRispostaValue");
    // Read-only: the file name comes from the view through Refresh, and ReadBoxes never reads it
    // back.
    txtFileRispostaValue_->setReadOnly(true);
    imgImportaRisposta_ = ImportImage(picCurvaRisposta_, "imgImportaRisposta", pressFlags_, [this] { ImportResponse(); });
    rg->setVerticalSpacing(3);
    rg->addWidget(NamedLabel(picCurvaRisposta_, "lblFileRisposta"), 0, 0);
    rg->addWidget(txtFileRispostaValue_, 0, 1);
    rg->addWidget(imgImportaRisposta_, 0, 2);

    // Fills one grid row: label, box and a pair of +/- images. The panel filters the box's keys
    // for Enter and number input.
    auto valueRow = [&](int row, const char* label, QLineEdit*& box, const char* boxName, QToolButton*& plus,
                        QToolButton*& minus, const char* plusName, const char* minusName) {
        rg->addWidget(NamedLabel(picCurvaRisposta_, label), row, 0);
        box = new QLineEdit(picCurvaRisposta_);
        box->setObjectName(boxName);
        box->setAlignment(Qt::AlignRight);
        box->installEventFilter(this);
        // A leading sign is allowed because level and delay can be negative, as eventFilter also
        // allows.
        GuardNumberBox(box, SignRule::Leading);
        rg->addWidget(box, row, 1);
        auto* pm = new QHBoxLayout();
        plus = StepImage(picCurvaRisposta_, plusName, SignIcon(true));
        minus = StepImage(picCurvaRisposta_, minusName, SignIcon(false));
        pm->addWidget(plus);
        pm->addWidget(minus);
        rg->addLayout(pm, row, 2);
    };
    valueRow(1, "lblLivello", txtLivello_, "txtLivello", imgPlusLivello_, imgMinusLivello_, "imgPlusLivello",
             "imgMinusLivello");
    valueRow(2, "lblRitardo", txtRitardo_, "txtRitardo", imgPlusRitardo_, imgMinusRitardo_, "imgPlusRitardo",
             "imgMinusRitardo");
    rg->addWidget(NamedLabel(picCurvaRisposta_, "lblDistanza"), 3, 0);
    lblDistanzaValue_ = NamedLabel(picCurvaRisposta_, "lblDistanzaValue");
    lblDistanzaValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rg->addWidget(lblDistanzaValue_, 3, 1);
    rg->addWidget(NamedLabel(picCurvaRisposta_, "lblFrequenzaUnioneRisposta"), 4, 0);
    txtFrequenzaUnioneRisposta_ = new QLineEdit(picCurvaRisposta_);
    txtFrequenzaUnioneRisposta_->setObjectName("txtFrequenzaUnioneRisposta");
    txtFrequenzaUnioneRisposta_->setAlignment(Qt::AlignRight);
    // Join frequencies take no sign.
    TakeNumbersOnly(txtFrequenzaUnioneRisposta_, SignRule::None);
    rg->addWidget(txtFrequenzaUnioneRisposta_, 4, 1);
    chkUsaFaseImportata_ = new QCheckBox(picCurvaRisposta_);
    chkUsaFaseImportata_->setObjectName("chkUsaFaseImportata");
    // The check box spans columns 0 and 1, while the join button spans columns 1 and 2.
    rg->addWidget(chkUsaFaseImportata_, 5, 0, 1, 2);
    cmdUnioneRisposta_ = new QPushButton(picCurvaRisposta_);
    cmdUnioneRisposta_->setObjectName("cmdUnioneRisposta");
    rg->addWidget(cmdUnioneRisposta_, 6, 1, 1, 2);
    outer->addWidget(picCurvaRisposta_);

    // Impedance panel.
    picCurvaImpedenza_ = new QWidget(this);
    picCurvaImpedenza_->setObjectName("picCurvaImpedenza");
    auto* iv = new QVBoxLayout(picCurvaImpedenza_);
    iv->setContentsMargins(0, 0, 0, 0);
    iv->addWidget(Caption(picCurvaImpedenza_, lblCaptionCurvaImpedenza_, "lblCaptionCurvaImpedenza"));
    auto* ig = new QGridLayout();
    iv->addLayout(ig);
    txtFileImpedenzaValue_ = new QLineEdit(picCurvaImpedenza_);
    txtFileImpedenzaValue_->setObjectName("txtFileImpedenzaValue");
    txtFileImpedenzaValue_->setReadOnly(true);
    imgImportaImpedenza_ =
        ImportImage(picCurvaImpedenza_, "imgImportaImpedenza", pressFlags_, [this] { ImportImpedance(); });
    ig->setVerticalSpacing(3);
    ig->addWidget(NamedLabel(picCurvaImpedenza_, "lblFileImpedenza"), 0, 0);
    ig->addWidget(txtFileImpedenzaValue_, 0, 1);
    ig->addWidget(imgImportaImpedenza_, 0, 2);
    ig->addWidget(NamedLabel(picCurvaImpedenza_, "lblFrequenzaUnioneImpedenza"), 1, 0);
    txtFrequenzaUnioneImpedenza_ = new QLineEdit(picCurvaImpedenza_);
    txtFrequenzaUnioneImpedenza_->setObjectName("txtFrequenzaUnioneImpedenza");
    txtFrequenzaUnioneImpedenza_->setAlignment(Qt::AlignRight);
    TakeNumbersOnly(txtFrequenzaUnioneImpedenza_, SignRule::None);
    ig->addWidget(txtFrequenzaUnioneImpedenza_, 1, 1);
    cmdUnioneImpedenza_ = new QPushButton(picCurvaImpedenza_);
    cmdUnioneImpedenza_->setObjectName("cmdUnioneImpedenza");
    ig->addWidget(cmdUnioneImpedenza_, 2, 1, 1, 2);
    cmdUsaImpedenzaImportata_ = new QPushButton(picCurvaImpedenza_);
    cmdUsaImpedenzaImportata_->setObjectName("cmdUsaImpedenzaImportata");
    ig->addWidget(cmdUsaImpedenzaImportata_, 3, 1, 1, 2);
    outer->addWidget(picCurvaImpedenza_);
    // The stretch keeps both panels at the top of the space.
    outer->addStretch(1);

    // Buttons go through ReadBoxes, the view routine and Done; the step images go through
    // StepLevel and StepDelay instead.
    connect(cmdUnioneRisposta_, &QPushButton::clicked, this, [this] { JoinResponse(); });
    connect(cmdUnioneImpedenza_, &QPushButton::clicked, this, [this] { JoinImpedance(); });
    connect(cmdUsaImpedenzaImportata_, &QPushButton::clicked, this, [this] { UseImportedImpedance(); });
    connect(imgPlusLivello_, &QToolButton::clicked, this, [this] { StepLevel(+1); });
    connect(imgMinusLivello_, &QToolButton::clicked, this, [this] { StepLevel(-1); });
    connect(imgPlusRitardo_, &QToolButton::clicked, this, [this] { StepDelay(+1); });
    connect(imgMinusRitardo_, &QToolButton::clicked, this, [this] { StepDelay(-1); });
    Refresh();
}

void CurveViewPanel::SetTexts(const std::function<std::string(const std::string&)>& caption,
                                 const std::function<std::string(const std::string&)>& tooltip) {
    // Labels get their captions by object name. lblDistanzaValue is skipped because it shows a
    // value from the view, and labels without a name are skipped because they have no key.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l == lblDistanzaValue_ || l->objectName().isEmpty()) continue;
        l->setText(Q(caption(l->objectName().toStdString())));
    }
    for (QPushButton* b : findChildren<QPushButton*>()) b->setText(Q(caption(b->objectName().toStdString())));
    // The check box is neither a QLabel nor a QPushButton, so it is captioned on its own.
    chkUsaFaseImportata_->setText(Q(caption("chkUsaFaseImportata")));
    // Only these four controls get tooltips.
    for (QWidget* w : {static_cast<QWidget*>(imgImportaRisposta_), static_cast<QWidget*>(imgImportaImpedenza_),
                       static_cast<QWidget*>(chkUsaFaseImportata_), static_cast<QWidget*>(cmdUsaImpedenzaImportata_)}) {
        w->setToolTip(Q(tooltip(w->objectName().toStdString())));
    }
}

void CurveViewPanel::Refresh() {
    auto set = [this](QLineEdit* box, const std::string& text) {
        // The first time a box is seen, try_emplace records the text and the write goes ahead.
        // After that, an unchanged view text is skipped. Example: agreed "3", user types "5", view
        // still "3": the box keeps "5". If the view becomes "4", both the agreement and the box
        // become "4".
        const auto [agreed, first] = agreedTexts_.try_emplace(box, text);
        if (!first && agreed->second == text) return;
        agreed->second = text;
        const QString q = Q(text);
        if (box->text() != q) {
            // Blocking signals keeps the program's own write from firing the box's change signals.
            QSignalBlocker block(box);
            box->setText(q);
        }
    };
    set(txtFileRispostaValue_, view_.txtFileRispostaValue);
    set(txtFileImpedenzaValue_, view_.txtFileImpedenzaValue);
    set(txtLivello_, view_.txtLivello.Text);
    set(txtRitardo_, view_.txtRitardo.Text);
    set(txtFrequenzaUnioneRisposta_, view_.txtFrequenzaUnioneRisposta.Text);
    set(txtFrequenzaUnioneImpedenza_, view_.txtFrequenzaUnioneImpedenza.Text);
    // The distance label is set on every call, since the user cannot edit it.
    lblDistanzaValue_->setText(Q(view_.lblDistanzaValue));
    // The check box follows the same agreement rule as the boxes.
    if (agreedWholePhase_ != view_.chkUsaFaseImportata) {
        agreedWholePhase_ = view_.chkUsaFaseImportata;
        QSignalBlocker block(chkUsaFaseImportata_);
        chkUsaFaseImportata_->setChecked(view_.chkUsaFaseImportata);
    }
    // Enabled states are recomputed from the view on every Refresh.
    const bool response = view_.ResponseControlsEnabled();
    for (QWidget* w : {static_cast<QWidget*>(txtLivello_), static_cast<QWidget*>(txtRitardo_),
                       static_cast<QWidget*>(imgPlusLivello_), static_cast<QWidget*>(imgMinusLivello_),
                       static_cast<QWidget*>(imgPlusRitardo_), static_cast<QWidget*>(imgMinusRitardo_),
                       static_cast<QWidget*>(txtFrequenzaUnioneRisposta_),
                       static_cast<QWidget*>(chkUsaFaseImportata_), static_cast<QWidget*>(cmdUnioneRisposta_)}) {
        w->setEnabled(response);
    }
    const bool impedance = view_.ImpedanceControlsEnabled();
    for (QWidget* w : {static_cast<QWidget*>(txtFrequenzaUnioneImpedenza_),
                       static_cast<QWidget*>(cmdUnioneImpedenza_), static_cast<QWidget*>(cmdUsaImpedenzaImportata_)}) {
        w->setEnabled(impedance);
    }
}

// Disables whole panels. A disabled parent leaves its children disabled whatever Refresh sets on
// them.
void CurveViewPanel::SetImportPanelsEnabled(bool response, bool impedance) {
    picCurvaRisposta_->setEnabled(response);
    picCurvaImpedenza_->setEnabled(impedance);
}

void CurveViewPanel::ReadBoxes() {
    // Only the editable controls are copied into the view; the read-only file boxes are not.
    view_.txtLivello.Text = txtLivello_->text().toStdString();
    view_.txtRitardo.Text = txtRitardo_->text().toStdString();
    view_.txtFrequenzaUnioneRisposta.Text = txtFrequenzaUnioneRisposta_->text().toStdString();
    view_.txtFrequenzaUnioneImpedenza.Text = txtFrequenzaUnioneImpedenza_->text().toStdString();
    view_.chkUsaFaseImportata = chkUsaFaseImportata_->isChecked();
    // The box texts become the agreed ones, so the next Refresh rewrites a box only if the view
    // routine changed its text.
    for (QLineEdit* box : {txtLivello_, txtRitardo_, txtFrequenzaUnioneRisposta_, txtFrequenzaUnioneImpedenza_})
        agreedTexts_[box] = box->text().toStdString();
    agreedWholePhase_ = view_.chkUsaFaseImportata;
}

void CurveViewPanel::Done() {
    Refresh();
    // Changed is optional, and it is called after the redraw.
    if (Changed) Changed();
}

void CurveViewPanel::ImportResponse() {
    ReadBoxes();
    view_.ImportaRisposta();
    Done();
}

void CurveViewPanel::ImportImpedance() {
    ReadBoxes();
    view_.ImportaImpedenza();
    Done();
}

void CurveViewPanel::JoinResponse() {
    ReadBoxes();
    view_.UnioneRisposta();
    Done();
}

void CurveViewPanel::JoinImpedance() {
    ReadBoxes();
    view_.UnioneImpedenza();
    Done();
}

void CurveViewPanel::UseImportedImpedance() {
    ReadBoxes();
    view_.UsaImpedenzaImportata();
    Done();
}

void CurveViewPanel::ApplyLevel() {
    ReadBoxes();
    view_.ApplicaLivello();
    Done();
}

void CurveViewPanel::ApplyDelay() {
    ReadBoxes();
    view_.ApplicaRitardo();
    Done();
}

void CurveViewPanel::StepLevel(int direction) {
    // Ignores a step while the box is disabled.
    if (!txtLivello_->isEnabled()) return;
    // When SteppedText gives no text, the box is left as it was and nothing is applied.
    if (auto text = SteppedText(txtLivello_->text().toStdString(), direction, "", kDriverProgramSteps)) {
        // The stepped text goes into the box first, because ApplyLevel reads the box through
        // ReadBoxes.
        txtLivello_->setText(Q(*text));
        ApplyLevel();
    }
}

void CurveViewPanel::StepDelay(int direction) {
    if (!txtRitardo_->isEnabled()) return;
    if (auto text = SteppedText(txtRitardo_->text().toStdString(), direction, "", kDriverProgramSteps)) {
        txtRitardo_->setText(Q(*text));
        ApplyDelay();
    }
}

// A graph click redraws the panel but does not call Changed.
void CurveViewPanel::GraphClicked(int k) {
    ReadBoxes();
    view_.MouseClick(k);
    Refresh();
}

bool CurveViewPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == txtLivello_ || watched == txtRitardo_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter applies the box and consumes the key, so the key does not reach the box.
        if (IsEnterKey(key)) {
            if (watched == txtLivello_) ApplyLevel();
            else ApplyDelay();
            return true;
        }
        // Level and delay are numbers, negative ones included.
        return NumberBoxKey(static_cast<QLineEdit*>(watched), key, SignRule::Leading);
    }
    // Other objects and other event types go to the default handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace zeph
