/*
 * Builds the project window as a fixed-size widget whose controls are placed from twip
 * coordinates, and keeps it in step with the session's ProjectWindow state. Most user actions go
 * to the window's procedures over the session and then end in After, which calls Sync to copy the
 * state back into every control with signals blocked. While Sync runs, mirroring_ keeps focus
 * changes it causes from being written back to the state. The window is installed as the event
 * filter of its combos and line edits, so keys, wheel turns and focus changes reach the key rules
 * first. It also paints the background strips and lines, and it raises or drags itself from its
 * caption bar.
 */
#include "box-designer/widgets/project_window_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "common/settings_file.h"
#include "common/value_entry.h"
#include "box-designer/state/tool_window_entry.h"
#include "box-designer/widgets/project_window_pictures.h"
#include "box-designer/widgets/window_outline.h"
#include "box-designer/procedures/project_session.h"
#include "platform/number_box.h"
#include "platform/wheel_catcher.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "platform/state_follower.h"
#include "platform/typed_key.h"
#include "platform/bgr_colour.h"

namespace zeph {

namespace {

constexpr int kTwips = kTwipsPerPixel;
// The window's face, in pixels: the layout's places are made for a small
// 8-point face.
constexpr int kBasePixelSize = 11;
// Adds half a pixel's twips before the integer division, so a value rounds to the nearest pixel: a
// remainder below half of kTwips rounds down, and half or more rounds up.
int Px(int twips) { return (twips + kTwips / 2) / kTwips; }
// Each of the four values is rounded on its own, so a rect's right edge can differ by a pixel from
// Px(left + width).
QRect Rect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

// Colours of the layouts are blue-green-red.
const QColor kWindowBack(240, 240, 240);
const QColor kLineGrey(102, 102, 102);
const QColor kCaptionDark(38, 44, 56);

// isVisibleTo(parent) reads the widget's own shown or hidden state even before the window is on
// screen; calling setVisible only on a change keeps repeated Syncs from sending show and hide
// events.
void SetVisible(QWidget* w, bool visible) {
    if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
}

// Unchanged text is not set again, because Sync runs after every forwarded event.
void SetText(QLabel* label, const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (label->text() != t) label->setText(t);
}

// A label whose caption has the room of a column heading: its text is shown
// whole in the window's face, and the columns are wide enough for the longest.
void ShowWhole(QLabel* label, const std::string& caption) {
    SetText(label, caption);
    // Resizes the label to its text's size hint and keeps its top-left corner.
    label->adjustSize();
}

// The text is set only when it differs, but the tooltip is set on every call.
void ShowWhole(QRadioButton* option, const std::string& caption, const QString& tip) {
    const QString text = QString::fromStdString(caption);
    if (option->text() != text) option->setText(text);
    option->setToolTip(tip);
}

// Compares count and texts item by item and rebuilds only on a difference. The blocker keeps the
// clearing, refilling and re-selecting from emitting the box's signals.
void MirrorList(QComboBox* box, const ComboBoxState& state) {
    QSignalBlocker block(box);
    bool same = box->count() == state.ListCount();
    for (int i = 0; same && i < state.ListCount(); ++i) same = box->itemText(i).toStdString() == state.List(i);
    if (!same) {
        box->clear();
        for (const std::string& item : state.Items()) box->addItem(QString::fromStdString(item));
    }
    if (box->currentIndex() != state.ListIndex()) box->setCurrentIndex(state.ListIndex());
    box->setEnabled(state.Enabled);
    SetVisible(box, state.Visible);
}

// The font is replaced only when its boldness differs, because a new font makes the box lay itself
// out again.
void MirrorBox(QLineEdit* edit, const TextBoxState& state) {
    QSignalBlocker block(edit);
    ShowNumberText(edit, QString::fromStdString(state.Text));
    ShowTextBoxColours(edit, state.BackColor, state.ForeColor);
    if (edit->font().bold() != state.Bold) {
        QFont f = edit->font();
        f.setBold(state.Bold);
        edit->setFont(f);
    }
    edit->setEnabled(state.Enabled);
    SetVisible(edit, state.Visible);
}

}  // namespace

// ---- The window -----------------------------------------------------------------------

ProjectWindowWidget::ProjectWindowWidget(ProjectSession& session, QWidget* parent) : QWidget(parent), s_(session) {
    setObjectName("frmProgetto");
    // Fixed, so the twip-placed controls never have to follow a resize.
    setFixedSize(Px(kWindowWidth), Px(kWindowHeight));
    // The layout's places are made for a small 8-point face.
    QFont small = font();
    // A pixel size rather than a point size keeps the face's height the same at any screen
    // resolution, so text fits the controls' fixed places.
    small.setPixelSize(kBasePixelSize);
    setFont(small);
    // Fills the background with kWindowBack before paintEvent draws; the same colour comes first
    // in the outline colours passed at the end of the constructor.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowBack);
    setPalette(pal);
    ProjectWindow& w = s_.frmProgetto;

    // Labels get only a position here; Sync sizes them from their text. Being transparent to the
    // mouse, a press on a label reaches the window, which raises it and can start a caption drag.
    auto label = [this](int left, int top, bool bold, QColor colour) {
        auto* l = new QLabel(this);
        l->move(Px(left), Px(top));
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    auto combo = [this](int left, int top, int width, bool bold) {
        auto* c = new QComboBox(this);
        // Two pixels taller than the converted list height.
        c->setGeometry(Px(left), Px(top), Px(width), Px(kListHeight) + 2);
        QFont f = c->font();
        f.setBold(bold);
        c->setFont(f);
        c->installEventFilter(this);
        return c;
    };
    // `decimals`: those the window writes the box's value back with.
    auto lineEdit = [this](const QRect& r, int decimals = 2, int characters = kNumberBoxCharacters) {
        auto* e = new QLineEdit(this);
        e->setGeometry(r);
        e->setContextMenuPolicy(Qt::NoContextMenu);  // text comes in only through the key rules
        e->setDragEnabled(false);
        e->setAcceptDrops(false);
        e->installEventFilter(this);
        GuardNumberBox(
            e, SignRule::None, [](const std::string& n) { return RewritePastedNumber(n); }, decimals, characters);
        return e;
    };

    lblCaption_ = label(kWindowCaptionLeft, kWindowCaptionTop, true, Qt::white);
    {
        QFont f = lblCaption_->font();
        f.setPixelSize(13);
        lblCaption_->setFont(f);
    }
    lblAggiorna_ = label(kUpdateLabelLeft, kUpdateLabelTop, false, Qt::white);
    // Given a fixed size so its right-aligned text ends next to the OK image.
    lblAggiorna_->setGeometry(
        Rect(kUpdateLabelLeft - kUpdateLabelExtra, kUpdateLabelTop, kUpdateLabelWidth, kUpdateLabelHeight));
    lblAggiorna_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The paint closure asks the state whether anything is waiting each time the image repaints,
    // so a call to update() is enough to redraw it.
    imgOk_ = new ImageButton(
        this, [&w](QPainter& p, const QRect& r) { PaintOk(p, r, w.AnyWaiting()); },
        [this] {
            ProjectOkClick(s_);
            After();
        },
        kProjectButtonLook);
    imgOk_->setGeometry(Rect(kOkImageLeft, kOkImageTop, kOkImageWidth, kOkImageHeight));
    // Puts the image's right edge kOkRightMargin from the window's right edge. The label's move on
    // the next line reads this new x, so the two moves must stay in this order.
    imgOk_->move(width() - imgOk_->width() - Px(kOkRightMargin), imgOk_->y());
    lblAggiorna_->move(imgOk_->x() - lblAggiorna_->width() - Px(kUpdateGap), lblAggiorna_->y());

    cmbFunzionamento_ = combo(kLeftColumnLeft, kTypeListTop, kLeftColumnRight - kLeftColumnLeft, true);
    lblAllineamento_ = label(kAlignmentLabelLeft, kAlignmentLabelTop, false, Qt::black);
    cmbAllineamento_ = combo(kAlignmentListLeft, kAlignmentListTop, kAlignmentListWidth, true);
    imgSistema_ = new SystemPicture(this);
    imgSistema_->setGeometry(Rect(kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight));

    lblCaptionSistema_ = label(kLeftColumnLeft, kSystemHeadingTop, true, Qt::white);
    // Row r's caption sits kRowCaptionDrop below the top of its box. The boxes made below take
    // rows 0, 1 and 2 in the same Flm, Pg, Vg order.
    const char* systemCaptions[] = {ProjectWindow::kFlmLabel, ProjectWindow::kPgLabel, ProjectWindow::kVgLabel};
    for (std::size_t row = 0; row < kSystemRowTop.size(); ++row) {
        QLabel* l = label(kLeftColumnLeft, kSystemRowTop[row] + kRowCaptionDrop, false, Qt::black);
        l->setText(systemCaptions[row]);
    }
    txtFlm_ = lineEdit(Rect(kSystemBoxLeft, kSystemRowTop[0], kBoxWidth, kBoxHeight));
    // The Pg box writes its value back with no decimals and has its own character limit.
    txtPg_ = lineEdit(Rect(kSystemBoxLeft, kSystemRowTop[1], kBoxWidth, kBoxHeight), 0, ProjectWindow::kPgCharacters);
    txtVg_ = lineEdit(Rect(kSystemBoxLeft, kSystemRowTop[2], kBoxWidth, kBoxHeight));
    // Vg only shows a value, but its keys still pass through DriveBoxKey.
    txtVg_->setReadOnly(true);

    lblCaption1_ = label(kCaptionLeft[0], kColumnHeadingTop, true, Qt::white);
    lblCaption2_ = label(kCaptionLeft[1], kColumnHeadingTop, true, Qt::white);
    // Each absorbent list fills its column between the column's line and the next, less an inset
    // on both sides; the second one runs to the window's right edge.
    cmbAssorbente1_ = combo(kColumnLine + kColumnInset, kAbsorbentListTop,
                            kSecondColumnLine - kColumnInset - kColumnLine - kColumnInset, true);
    cmbAssorbente2_ = combo(kSecondColumnLine + kColumnInset, kAbsorbentListTop,
                            kWindowWidth - kColumnInset - kSecondColumnLine - kColumnInset, true);
    // The sealed box's graph choice: its label on a line of its own under the
    // headings, and each option across its whole column, so that the
    // captions have room to be read.
    lblAssorbente_ = label(kCaptionLeft[0], kAbsorbentLabelTop, false, Qt::black);
    optVuota_ = new QRadioButton(this);
    optVuota_->setGeometry(  // up to the column line
        Rect(kCaptionLeft[0], kGraphOptionTop, kSecondColumnLine - kCaptionLeft[0], kGraphOptionHeight));
    optPiena_ = new QRadioButton(this);
    optPiena_->setGeometry(Rect(kSecondColumnLine + kColumnInset, kGraphOptionTop,
                                kWindowWidth - kGraphOptionRightMargin - kSecondColumnLine - kColumnInset,
                                kGraphOptionHeight));
    for (QRadioButton* o : {optVuota_, optPiena_}) {
        QFont f = o->font();
        f.setBold(true);
        o->setFont(f);
    }

    for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto column = static_cast<std::size_t>(i / 10);
        const auto line = static_cast<std::size_t>(i % 10);
        lblVar_[k] = label(kCaptionLeft[column], kRowCaptionTop[line], false, Qt::black);
        lblVar_[k]->hide();
        txtValue_[k] = lineEdit(Rect(kBoxLeft[column], kRowBoxTop[line], kBoxWidth, kBoxHeight));
        txtValue_[k]->hide();
        // Plus steps the field by +1 and minus by -1, and the minus button sits kMinusButtonOffset
        // below the plus button in the same row.
        imgPlus_[k] = new ImageButton(
            this, [](QPainter& p, const QRect& r) { PaintPlus(p, r, true); },
            [this, i] {
                PlusMinusClick(s_, i, 1);
                After();
            },
            kProjectButtonLook);
        imgPlus_[k]->setGeometry(Rect(kStepButtonLeft[column], kRowBoxTop[line], kStepButtonSize, kStepButtonSize));
        imgMinus_[k] = new ImageButton(
            this, [](QPainter& p, const QRect& r) { PaintPlus(p, r, false); },
            [this, i] {
                PlusMinusClick(s_, i, -1);
                After();
            },
            kProjectButtonLook);
        imgMinus_[k]->setGeometry(Rect(kStepButtonLeft[column], kRowBoxTop[line] + kMinusButtonOffset,
                                       kStepButtonSize, kStepButtonSize));
        imgPlus_[k]->hide();
        imgMinus_[k]->hide();
    }
    for (int b = 0; b < 2; ++b) {
        const int button = b == 0 ? 5 : 15;
        imgCallVent_[static_cast<std::size_t>(b)] = new ImageButton(this, PaintVent, [this, button] {
            RunVentProgram(s_, button);
            After();
        }, kProjectButtonLook);
        imgCallVent_[static_cast<std::size_t>(b)]->setGeometry(
            Rect(kVentButtonLeft[static_cast<std::size_t>(b)], kRowBoxTop[5], kVentButtonWidth, kVentButtonHeight));
        imgCallVent_[static_cast<std::size_t>(b)]->hide();
    }

    // Covers the whole window and is raised above the controls made before it, so the focus frame
    // draws on top. Sync raises it again.
    shape1_ = new FocusFrameOverlay(this);
    shape1_->setGeometry(rect());
    shape1_->raise();

    // User choices go to the state, whose handlers run the procedures.
    connect(cmbFunzionamento_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        ChooseBoxType(s_, i);
        After();
    });
    connect(cmbAllineamento_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        ChooseAlignment(s_, i);
        After();
    });
    connect(cmbAssorbente1_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        ChooseAbsorbent(s_, 1, i);
        After();
    });
    connect(cmbAssorbente2_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        ChooseAbsorbent(s_, 2, i);
        After();
    });
    // clicked comes from the user's click, not from setChecked in Sync.
    connect(optVuota_, &QRadioButton::clicked, this, [this] {
        ChooseEmptyFull(s_, false);
        After();
    });
    connect(optPiena_, &QRadioButton::clicked, this, [this] {
        ChooseEmptyFull(s_, true);
        After();
    });
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
        // textEdited comes only from user edits. Each one stores the box's text in the state
        // without a mirror, so the text being typed is not rewritten.
        connect(txtValue_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this,
                [this, i](const QString& text) { s_.frmProgetto.SetText(i, text.toStdString()); });
    }
    connect(txtPg_, &QLineEdit::textEdited, this, [this](const QString& t) { s_.frmProgetto.txtPg.Text = t.toStdString(); });
    connect(txtFlm_, &QLineEdit::textEdited, this,
            [this](const QString& t) { s_.frmProgetto.txtFlm.Text = t.toStdString(); });

    // Turns over a value box are handed to the session with that box's field, or -1 when the
    // control under the pointer is none of them.
    wheel_ = new WheelCatcher(this, WheelCatcher::Scale::Pixels);
    wheel_->MouseScroll = [this](MouseScrollArgs& a) {
        WheelScroll(s_, a.Rotation, FieldOf(a.ControlHWnd));
        After();
    };

    // Changes made elsewhere (the models, other windows) show once the
    // event that made them has been handled.
    StateFollower::Instance().Follow(this, [this] { Sync(); });
    // Fills every control from the state before the window is first shown.
    Sync();

    // The window's outline: its picture, drawn at its size, whose
    // bottom-left pixel names the colour cut away.
    KeepShapedToOutline(this, {12, 0, 16, 12}, {kWindowBack, kOutlineEdge, kOutlineCutAway}, kTransparentFromPicture);
}

// The graph options stand under their label: at their own places where
// the face's line fits the label's place, lower where it is taller, and
// each as high as its face needs.
void ProjectWindowWidget::PlaceGraphOptions() {
    // geometry().bottom() is the label's last pixel row, so +1 gives the first row under it. For
    // example, a label ending at row 100 with a gap of 2 puts the options at 103, unless their own
    // place is lower.
    const int top = std::max(Px(kGraphOptionTop), lblAssorbente_->geometry().bottom() + 1 + kGraphOptionGapPixels);
    for (QRadioButton* o : {optVuota_, optPiena_}) {
        // Each option keeps its x and width. Its height is its nominal one or its face's line
        // height plus 2, whichever is larger, and it is moved only on a change.
        const QRect place(o->x(), top, o->width(), std::max(Px(kGraphOptionHeight), o->fontMetrics().height() + 2));
        if (o->geometry() != place) o->setGeometry(place);
    }
}

// at() throws std::out_of_range for a field outside 0–19, unlike ValueBox's unchecked index.
QWidget* ProjectWindowWidget::PlusButton(int field) const { return imgPlus_.at(static_cast<std::size_t>(field)); }
QWidget* ProjectWindowWidget::MinusButton(int field) const { return imgMinus_.at(static_cast<std::size_t>(field)); }
QWidget* ProjectWindowWidget::OkButton() const { return imgOk_; }

// Returns -1 for every object other than the twenty value boxes, including the drive boxes and the
// combos. eventFilter and the wheel handler rely on that value.
int ProjectWindowWidget::FieldOf(const QObject* object) const {
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
        if (txtValue_[static_cast<std::size_t>(i)] == object) return i;
    }
    return -1;
}

// Forwarded actions end here, so the state's reactions show at once instead of waiting for the
// state follower.
void ProjectWindowWidget::After() {
    // The controls repaint themselves where the state changed them; the
    // window's own painting does not depend on the state.
    Sync();
}

void ProjectWindowWidget::Sync() {
    ProjectWindow& w = s_.frmProgetto;
    // Stays set for the whole mirror, so FocusIn events caused by the setFocus calls below are not
    // stored back into the state.
    mirroring_ = true;
    SetText(lblCaption_, w.lblCaption.Caption);
    SetText(lblAggiorna_, w.lblAggiorna.Caption);
    SetText(lblCaptionSistema_, w.lblCaptionSistema.Caption);
    SetText(lblAllineamento_, w.lblAllineamento.Caption);
    lblAllineamento_->setEnabled(w.lblAllineamento.Enabled);
    SetVisible(lblAssorbente_, w.lblAssorbente.Visible);
    for (QLabel* l : {lblCaption_, lblAggiorna_, lblCaptionSistema_, lblAllineamento_}) l->adjustSize();
    ShowWhole(lblCaption1_, w.lblCaption1Progetto.Caption);
    ShowWhole(lblCaption2_, w.lblCaption2Progetto.Caption);
    // Must come before PlaceGraphOptions, which places the options under this label's new
    // geometry.
    ShowWhole(lblAssorbente_, w.lblAssorbente.Caption);
    PlaceGraphOptions();
    MirrorList(cmbFunzionamento_, w.cmbFunzionamento);
    MirrorList(cmbAllineamento_, w.cmbAllineamento);
    MirrorList(cmbAssorbente1_, w.cmbAssorbente1);
    MirrorList(cmbAssorbente2_, w.cmbAssorbente2);
    {
        QSignalBlocker a(optVuota_), b(optPiena_);
        ShowWhole(optVuota_, w.CaptionVuota, QString::fromStdString(w.TipVuota));
        ShowWhole(optPiena_, w.CaptionPiena, QString::fromStdString(w.TipPiena));
        // With auto-exclusive on, Qt ignores unchecking the only checked button of a group.
        // Switching it off lets the state set both options, including neither checked.
        optVuota_->setAutoExclusive(false);
        optPiena_->setAutoExclusive(false);
        optVuota_->setChecked(w.optVuota.Value());
        optPiena_->setChecked(w.optPiena.Value());
        optVuota_->setAutoExclusive(true);
        optPiena_->setAutoExclusive(true);
        optVuota_->setEnabled(w.optVuota.Enabled);
        optPiena_->setEnabled(w.optPiena.Enabled);
        SetVisible(optVuota_, w.optVuota.Visible);
        SetVisible(optPiena_, w.optPiena.Visible);
    }
    imgSistema_->SetType(w.SystemPicture);
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        SetText(lblVar_[k], w.ShownCaption(i));
        lblVar_[k]->adjustSize();
        SetVisible(lblVar_[k], w.LblVar[k].Visible);
        MirrorBox(txtValue_[k], w.txtValue[k]);
        // A value box can be edited only while the state shows it bold.
        txtValue_[k]->setReadOnly(!w.txtValue[k].Bold);
        SetVisible(imgPlus_[k], w.imgPlus[k].Visible);
        SetVisible(imgMinus_[k], w.imgMinus[k].Visible);
    }
    for (std::size_t b = 0; b < 2; ++b) {
        SetVisible(imgCallVent_[b], w.imgCallVent[b].Visible);
        imgCallVent_[b]->setToolTip(QString::fromStdString(w.CallVentTip));
    }
    MirrorBox(txtPg_, w.txtPg);
    MirrorBox(txtFlm_, w.txtFlm);
    MirrorBox(txtVg_, w.txtVg);
    txtPg_->setToolTip(QString::fromStdString(w.TipPg));
    txtFlm_->setToolTip(QString::fromStdString(w.TipFlm));
    txtVg_->setToolTip(QString::fromStdString(w.TipVg));
    {
        const FocusFrame& f = w.Shape1;
        // The frame is given in twips; a hidden frame becomes an empty rect.
        shape1_->SetFrame(f.Visible ? Rect(f.Left, f.Top, f.Width, f.Height) : QRect(), FromBgr(f.Colour));
    }
    shape1_->raise();
    // shownOk_ holds the picture last drawn, so the image repaints only when the state's choice
    // changes.
    if (w.OkPicture() != shownOk_) {
        shownOk_ = w.OkPicture();
        imgOk_->update();
    }

    // The focus follows the state when the state moved it.
    if (w.FocusedField != mirroredFocus_) {
        // mirroredFocus_ starts at -2, which matches no field and not -1, so the first Sync always
        // records the state's field. The focus moves only to a visible box that lacks it, and -1
        // moves nothing.
        mirroredFocus_ = w.FocusedField;
        if (w.FocusedField >= 0) {
            QLineEdit* e = txtValue_[static_cast<std::size_t>(w.FocusedField)];
            if (e->isVisibleTo(this) && !e->hasFocus()) e->setFocus(Qt::OtherFocusReason);
        }
    }
    const int drive = static_cast<int>(w.FocusedDriveBox);
    if (drive != mirroredDriveFocus_) {
        mirroredDriveFocus_ = drive;
        // Any value other than the three boxes gives nullptr, and no focus moves.
        QLineEdit* e = w.FocusedDriveBox == ProjectWindow::DriveBox::Pg    ? txtPg_
                       : w.FocusedDriveBox == ProjectWindow::DriveBox::Flm ? txtFlm_
                       : w.FocusedDriveBox == ProjectWindow::DriveBox::Vg  ? txtVg_
                                                                           : nullptr;
        if (e && !e->hasFocus()) e->setFocus(Qt::OtherFocusReason);
    }
    mirroring_ = false;
}

// Returns true to swallow the key. Select-all is done locally. Keys with a key-down code go to
// ValueBoxKeyDown, which decides whether the box still gets them, and a mirror follows either way.
bool ProjectWindowWidget::ValueBoxKey(int field, QKeyEvent* e) {
    QLineEdit* edit = txtValue_[static_cast<std::size_t>(field)];
    if (IsSelectAllKey(e)) {
        edit->selectAll();
        return true;
    }
    if (const int code = KeyDownCode(e)) {
        const bool pass = ValueBoxKeyDown(s_, field, code);
        After();
        return !pass;
    }
    const char32_t key = TypedKey(e);
    if (key == 0) return false;
    const KeyOutcome outcome = ValueBoxKeyPress(s_, field, key);
    // Redraws the OK image, whose picture depends on whether anything is waiting.
    if (outcome.pass) imgOk_->update();
    TypeOrPaste(edit, key, outcome);
    if (!outcome.pass) After();
    // A passed number key or Ctrl+V has already been put in by TypeOrPaste, so it is swallowed
    // too. Other passed keys go on to the QLineEdit.
    return !outcome.pass || IsNumberKey(key) || key == kKeyCtrlV;
}

bool ProjectWindowWidget::DriveBoxKey(QLineEdit* box, QKeyEvent* e) {
    using DriveBox = ProjectWindow::DriveBox;
    if (IsSelectAllKey(e)) {
        box->selectAll();
        return true;
    }
    // Any box other than Pg or Flm counts as Vg.
    const DriveBox which = box == txtPg_ ? DriveBox::Pg : box == txtFlm_ ? DriveBox::Flm : DriveBox::Vg;
    // Key-down codes go to DriveBoxKeyDown alone, without the session and without a mirror.
    if (const int code = KeyDownCode(e)) return !DriveBoxKeyDown(which, code);
    const char32_t key = TypedKey(e);
    if (key == 0) return false;
    const KeyOutcome outcome = DriveBoxKeyPress(s_, which, key);
    if (outcome.pass) imgOk_->update();
    TypeOrPaste(box, key, outcome);
    // A non-empty refusal text is shown at the box.
    if (!outcome.refusal.empty()) ShowRefusal(box, QString::fromStdString(outcome.refusal));
    if (!outcome.pass) After();
    return !outcome.pass || IsNumberKey(key) || key == kKeyCtrlV;
}

void ProjectWindowWidget::TypeOrPaste(QLineEdit* box, char32_t key, const KeyOutcome& outcome) {
    if (!outcome.pass) {
        // A refused character is shown as refused; Enter and Esc did their work.
        if (key != kKeyEnter && key != kKeyEscape && key >= 32) RefuseKey(box, key, SignRule::None);
        return;
    }
    if (IsNumberKey(key)) {
        // The character goes in under the number rules, not through QLineEdit's own typing.
        TypeIntoNumberBox(box, key, SignRule::None);
    } else if (key == kKeyCtrlV && outcome.rewriteClipboard) {
        // The clipboard becomes the pasted number with two decimals.
        PasteRewrittenClipboard(box, SignRule::None, [](const std::string& n) { return RewritePastedNumber(n); });
    }
}

bool ProjectWindowWidget::eventFilter(QObject* watched, QEvent* event) {
    // At most one of field >= 0 and driveBox holds for an object; for the combos both fail, and
    // the event goes on unchanged.
    const int field = FieldOf(watched);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool driveBox = edit && (edit == txtPg_ || edit == txtFlm_ || edit == txtVg_);
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (field >= 0) return ValueBoxKey(field, key);
            if (driveBox) return DriveBoxKey(edit, key);
            break;
        }
        case QEvent::Wheel:
            // The window's wheel catcher has stepped the box already; the
            // turn goes no further, so the working area does not scroll the
            // box away from under the pointer.
            if (field >= 0) {
                event->accept();
                return true;
            }
            break;
        // Accepting the override makes Qt deliver the key as a KeyPress to the box instead of
        // firing an application shortcut; that KeyPress then takes the branch above.
        case QEvent::ShortcutOverride: {
            // Copy, cut and paste reach the key rules before any shortcut.
            if (field >= 0 || driveBox) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (TypedKey(key) != 0 || KeyDownCode(key) != 0) event->accept();
            }
            break;
        }
        case QEvent::FocusIn: {
            if (field >= 0) {
                // Only a focus change the user made is written to the state. mirroredFocus_ is set
                // first, so the following Sync does not move the focus again.
                if (!mirroring_) {
                    mirroredFocus_ = field;
                    s_.frmProgetto.SetFocus(field);
                    After();
                }
                // Deferred to the event loop, so the selection is made after the focus change and
                // any click that placed the cursor. With the box as the timer's context, the call
                // is dropped if the box is destroyed.
                QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
            } else if (driveBox) {
                using DriveBox = ProjectWindow::DriveBox;
                const DriveBox which = edit == txtPg_ ? DriveBox::Pg : edit == txtFlm_ ? DriveBox::Flm : DriveBox::Vg;
                if (!mirroring_) {
                    mirroredDriveFocus_ = static_cast<int>(which);
                    // Unlike a value box, a drive box's focus is stored without a mirror.
                    s_.frmProgetto.SetFocus(which);
                }
                QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void ProjectWindowWidget::changeEvent(QEvent* event) {
    // The language switch: every caption and the box-type list again; the
    // main window then selects the project's type once more.
    if (event->type() == QEvent::LanguageChange) {
        SetProjectWindowCaptions(s_);
        After();
    }
    QWidget::changeEvent(event);
}

void ProjectWindowWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The strip along the left edge, the caption bar and the headings' strips.
    p.fillRect(Rect(0, 0, kEdgeStripWidth, kEdgeStripHeight), FromBgr(kBoxDesignerBlue));
    // The gradients run from 0 in local coordinates. The painter is translated to each strip's
    // top, so one gradient fits both heading strips.
    QLinearGradient caption(0, 0, 0, Px(kCaptionBarHeight));
    caption.setColorAt(0, kCaptionDark.lighter(140));
    caption.setColorAt(1, kCaptionDark);
    // The caption bar runs from kCaptionBarLeft to the window's right edge.
    p.fillRect(QRect(Px(kCaptionBarLeft), 0, width() - Px(kCaptionBarLeft), Px(kCaptionBarHeight)), caption);
    QLinearGradient strip(0, 0, 0, Px(kHeadingStripHeight));
    strip.setColorAt(0, kCaptionDark.lighter(150));
    strip.setColorAt(1, kCaptionDark.lighter(115));
    p.save();
    p.translate(0, Px(kSystemStripTop));
    p.fillRect(QRect(Px(kCaptionBarLeft), 0, Px(kColumnLine - kCaptionBarLeft), Px(kHeadingStripHeight)), strip);
    p.restore();
    p.save();
    p.translate(0, Px(kPanelStripTop));
    p.fillRect(QRect(Px(kColumnLine), 0, Px(kPanelStripWidth), Px(kHeadingStripHeight)), strip);
    p.restore();
    // Column and row-group separators.
    p.setPen(QPen(kLineGrey, 1));
    for (int x : {kColumnLine, kSecondColumnLine}) p.drawLine(Px(x), Px(kColumnLinesTop), Px(x), Px(kColumnLinesBottom));
    // Row-group lines run from the first column line to the window's right edge.
    for (int y : kRowGroupLines) p.drawLine(Px(kColumnLine), Px(y), Px(kWindowWidth), Px(y));
    // Drawn last, over the strips and lines.
    PaintOutlineEdge(p, this, kOutlineEdge);
}

void ProjectWindowWidget::mousePressEvent(QMouseEvent* event) {
    // A click on the window or its caption bar brings it to the front.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    frame->raise();
    drag_.Begin(frame, event->globalPosition().toPoint());
    // The size-all cursor marks a drag that may move the window: only a left press in the caption
    // bar, in the floating layout.
    if (event->position().y() < Px(kCaptionBarHeight) && event->button() == Qt::LeftButton &&
        s_.LayoutMode() == tundo_settings::kFloatingLayout) {
        setCursor(Qt::SizeAllCursor);
    }
}

void ProjectWindowWidget::mouseMoveEvent(QMouseEvent* event) {
    // In the floating layout a drag on the caption bar moves the window.
    const bool floating = s_.LayoutMode() == tundo_settings::kFloatingLayout;
    // Any other state resets the cursor and moves nothing, so a drag ends once the left button is
    // no longer held alone.
    if (!floating || event->buttons() != Qt::LeftButton || cursor().shape() != Qt::SizeAllCursor) {
        unsetCursor();
        return;
    }
    drag_.Follow(event->globalPosition().toPoint());
}

}  // namespace zeph
