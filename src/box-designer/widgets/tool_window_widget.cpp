/*
 * Holds the widget base shared by the three tool windows, and the number boxes inside them. A
 * ToolWindowWidget draws a title strip with a check box, caption, apply text, OK image and close
 * image. It keeps one ValueBox per field index, and stepped boxes also get plus and minus images.
 * Keys, wheel turns, clicks and drags go to the tool-window services in the session, always in the
 * same order: StoreTexts copies edited texts into the session state, the service runs, and Refresh
 * copies the state back into the controls. Refresh also runs on every StateFollower notice.
 * Subclasses add their own labels and drawing through RefreshOwn and PaintContent.
 */
#include "box-designer/widgets/tool_window_widget.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "box-designer/state/tool_window_layout.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/window_outline.h"
#include "box-designer/procedures/project_session.h"
#include "common/number_entry.h"
#include "platform/control_place_rect.h"
#include "platform/number_box.h"
#include "platform/wheel_catcher.h"
#include "box-designer/procedures/tool_windows.h"
#include "platform/state_follower.h"
#include "platform/typed_key.h"
#include "platform/bgr_colour.h"

namespace zeph {
namespace tool_widgets {

namespace places = tool_window_places;

namespace {

// This is the face colour under the whole window; paintEvent fills with it. It is also passed to
// KeepShapedToOutline together with the outline colours.
const QColor kWindowFace(236, 238, 242);
// The transparent colour the active filter's picture names: white.
constexpr std::int32_t kWhiteTransparent = 0xFFFFFF;


// Window colours are kept as blue-green-red numbers.

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Any other name, including an empty one, gives the blue OK picture.
Picture OkPicture(const std::string& name) {
    if (name == kPictureOkRed) return Picture::OkRed;
    if (name == kPictureOkGreyed) return Picture::OkGreyed;
    return Picture::OkBlue;
}

// Every picture is drawn inside r shrunk by one pixel on each side. The painter is saved and
// restored, so the caller's pen and brush are untouched.
void DrawPicture(QPainter& p, const QRectF& r, Picture picture) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = r.adjusted(1, 1, -1, -1);
    switch (picture) {
        case Picture::OkBlue:
        case Picture::OkRed:
        case Picture::OkGreyed: {
            const QColor fill = picture == Picture::OkBlue  ? QColor(20, 100, 210)
                                : picture == Picture::OkRed ? QColor(210, 30, 30)
                                                            : QColor(160, 160, 160);
            // The gradient's centre sits a fifth of the box up and left of the middle, with a
            // radius of 0.7 of the width, so the ball looks lit from the top left.
            QRadialGradient g(box.center() - QPointF(box.width() / 5, box.height() / 5), box.width() * 0.7);
            g.setColorAt(0, fill.lighter(160));
            g.setColorAt(1, fill);
            p.setBrush(g);
            p.setPen(QPen(fill.darker(150), 1));
            p.drawEllipse(box);
            QPainterPath tick;
            // The tick's three points are fractions of the box, so the tick scales with the image
            // size.
            tick.moveTo(box.left() + box.width() * 0.27, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.44, box.top() + box.height() * 0.70);
            tick.lineTo(box.left() + box.width() * 0.74, box.top() + box.height() * 0.32);
            p.setBrush(Qt::NoBrush);
            // The pen width is an eighth of the box, but at least 2: an 18-pixel box gives 2.25,
            // and a 12-pixel box gives 2.
            p.setPen(QPen(Qt::white, std::max(2.0, box.width() / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(tick);
            break;
        }
        case Picture::Close: {
            p.setBrush(QColor(235, 235, 235));
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.drawRoundedRect(box, 3, 3);
            p.setPen(QPen(QColor(60, 60, 60), 2, Qt::SolidLine, Qt::RoundCap));
            // The cross fills the middle 44% of the box, 28% in from each side.
            const QRectF x = box.adjusted(box.width() * 0.28, box.height() * 0.28, -box.width() * 0.28,
                                          -box.height() * 0.28);
            p.drawLine(x.topLeft(), x.bottomRight());
            p.drawLine(x.topRight(), x.bottomLeft());
            break;
        }
        case Picture::Plus:
        case Picture::Minus: {
            p.setBrush(QColor(245, 245, 245));
            p.setPen(QPen(QColor(120, 120, 120), 1));
            p.drawRoundedRect(box, 2, 2);
            p.setPen(QPen(QColor(40, 40, 40), 1.6));
            const QPointF c = box.center();
            // h is the half-length of each bar; a 16-pixel box gives arms of 4.48 pixels.
            const double h = box.width() * 0.28;
            p.drawLine(QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y()));
            if (picture == Picture::Plus) p.drawLine(QPointF(c.x(), c.y() - h), QPointF(c.x(), c.y() + h));
            break;
        }
    }
    p.restore();
}

// The dark title-strip picture.
void DrawStrip(QPainter& p, const QRect& r) {
    // The gradient runs from top to bottom, light to dark, across the strip's height only.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(86, 92, 104));
    g.setColorAt(0.5, QColor(52, 56, 66));
    g.setColorAt(1, QColor(34, 36, 44));
    p.fillRect(r, g);
}

// A twip is 1/1440 inch. At 96 dpi, 240 twips give 240 × 96 / 1440 = 16 pixels, and integer
// division truncates any remainder.
int PixelsFromTwips(const QWidget* w, int twips, bool vertical) {
    return twips * (vertical ? w->logicalDpiY() : w->logicalDpiX()) / 1440;
}
std::int32_t TwipsFromPixels(const QWidget* w, int pixels, bool vertical) {
    const int dpi = vertical ? w->logicalDpiY() : w->logicalDpiX();
    // This rounds to the nearest twip rather than truncating: at 96 dpi, 16 pixels give 240 twips
    // and 15 pixels give 225.
    return static_cast<std::int32_t>(std::lround(pixels * 1440.0 / dpi));
}

// The press look of the windows' image buttons: with the window's pair of
// flags the button moves while pressed, without it the button stays; a
// double click brings a second release without a second press, so it
// moves nothing and clicks nothing.
ImageButton::Behaviour PressLookOf(ImageButton::PressFlags* flags) {
    ImageButton::Behaviour behaviour;
    behaviour.look = flags ? ImageButton::PressLook::MovesButton : ImageButton::PressLook::None;
    behaviour.flags = flags;
    behaviour.doubleClickPresses = false;
    return behaviour;
}

}  // namespace

// Each tool window's colour for its left strip. RoomWindowWidget also uses the room's colour for
// its driver.
QColor StripColour(ToolWindow window) {
    switch (window) {
        case ToolWindow::PassiveFilter: return QColor(41, 119, 119);
        case ToolWindow::ActiveFilter: return QColor(187, 0, 187);
        // The room falls through to the colour after the switch, which also serves any value
        // outside the enum.
        case ToolWindow::Room: break;
    }
    return QColor(218, 110, 0);
}

// ---- ValueBox ---------------------------------------------------------------------------

ValueBox::ValueBox(ToolWindowWidget* window, int index, bool editable)
    : QLineEdit(window), window_(window), index_(index), editable_(editable) {
    // A result box is read-only, and only editable boxes are bold.
    setReadOnly(!editable);
    // With no context menu, drag or drop, text cannot reach the box through the mouse.
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    setAlignment(Qt::AlignRight);
    QFont f = font();
    f.setBold(editable);
    setFont(f);
    if (editable) {
        // An editable box gets the number guard with the characters that ToolWindowBoxCharacters
        // allows for this window and index.
        GuardNumberBox(
            this, SignRule::None, [](const std::string& n) { return RewritePastedNumber(n); }, 2,
            ToolWindowBoxCharacters(window->Window(), index));
        // textEdited fires only on user edits, not on setText, so Refresh writing the box does not
        // loop back here. The handler stores the text, lets the service react, then redraws from
        // the state.
        connect(this, &QLineEdit::textEdited, this, [this] {
            window_->StoreTexts();
            ToolWindowTextEdited(window_->Session(), window_->Window());
            window_->Refresh();
        });
    }
}

void ValueBox::keyPressEvent(QKeyEvent* event) {
    // An editable box hands every key to the window's BoxKeyPress; only read-only boxes filter
    // keys here.
    if (!editable_) {
        // A result box: Ctrl+C copies the selection; the caret may move; all
        // else is dropped.
        if (event->matches(QKeySequence::Copy) || IsSelectAllKey(event) || IsCaretKey(event))
            QLineEdit::keyPressEvent(event);
        else event->accept();
        return;
    }
    window_->BoxKeyPress(this, event);
}

// The event is accepted and dropped, so the wheel neither scrolls the box's text nor passes on.
// Turns over a box are handled by the window's WheelCatcher.
void ValueBox::wheelEvent(QWheelEvent* event) { event->accept(); }

void ValueBox::focusInEvent(QFocusEvent* event) {
    // The base handler runs first, so the box already holds focus when the service is told.
    QLineEdit::focusInEvent(event);
    window_->BoxFocused(this);
}

// ---- ToolWindowWidget ---------------------------------------------------------------------

ToolWindowWidget::ToolWindowWidget(ProjectSession& session, ToolWindow window, QWidget* parent)
    : QWidget(parent), session_(session), window_(window) {
    setAutoFillBackground(true);
    enabled_ = new QCheckBox(this);
    enabled_->setGeometry(PixelRect(places::kEnabledCheck));
    // clicked, unlike toggled, fires only on user clicks, so setChecked in Refresh does not come
    // back here.
    connect(enabled_, &QCheckBox::clicked, this, [this](bool ticked) {
        StoreTexts();
        EnabledState().SetTicked(ticked);
        Refresh();
    });
    caption_ = new QLabel(this);
    caption_->setTextFormat(Qt::PlainText);
    QFont bold = caption_->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    caption_->setFont(bold);
    caption_->setStyleSheet("color: white;");
    apply_ = new QLabel(this);
    apply_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    apply_->setStyleSheet("color: #d8d8d8;");
    // The OK image draws whatever picture the session names at paint time, so Refresh only needs
    // to call update when that name changes.
    ok_ = new ImageButton(
        this, [this](QPainter& p, const QRect& r) { DrawPicture(p, r, OkPicture(OkShown())); },
        [this] {
            StoreTexts();
            ToolWindowCommit(session_, window_);
            Refresh();
        },
        PressLookOf(&flags_));
    close_ = new ImageButton(
        this, [](QPainter& p, const QRect& r) { DrawPicture(p, r, Picture::Close); },
        [this] {
            // The close service unloads the window; nothing here runs after it.
            ToolWindowClose(session_, window_);
        },
        PressLookOf(&flags_));
    // Wheel turns are measured in pixels and matched to the box under the wheel. A turn over
    // anything that is not one of the boxes leaves index at -1 and is ignored.
    wheel_ = new WheelCatcher(this, WheelCatcher::Scale::Pixels);
    wheel_->MouseScroll = [this](MouseScrollArgs& args) {
        int index = -1;
        for (ValueBox* box : boxes_)
            if (box == args.ControlHWnd) index = box->Index();
        if (index < 0) return;
        StoreTexts();
        ToolWindowWheel(session_, window_, index, args.Rotation);
        Refresh();
    };
    // Every state change the StateFollower reports refreshes this window.
    StateFollower::Instance().Follow(this, [this] { Refresh(); });
    // frontSeen_ starts at the current count, so a front request made before the window existed
    // does not raise it.
    frontSeen_ = Frame().FrontRequests;
}

ToolWindowWidget::~ToolWindowWidget() = default;

// Each window's frame state lives in its own form in the session. The room's frame is also the
// fallback for any value outside the enum.
ToolWindowFrame& ToolWindowWidget::Frame() {
    switch (window_) {
        case ToolWindow::PassiveFilter: return session_.frmFiltroPassivo.frame;
        case ToolWindow::ActiveFilter: return session_.frmFiltroAttivo.frame;
        case ToolWindow::Room: break;
    }
    return session_.frmAmbiente.frame;
}

std::string ToolWindowWidget::OkShown() const { return ToolEdit(window_).OkPicture(session_); }

CheckBoxState& ToolWindowWidget::EnabledState() {
    switch (window_) {
        case ToolWindow::PassiveFilter: return session_.frmFiltroPassivo.chkEnabled;
        case ToolWindow::ActiveFilter: return session_.frmFiltroAttivo.chkEnabled;
        case ToolWindow::Room: break;
    }
    return session_.frmAmbiente.chkEnabled;
}

ValueBox* ToolWindowWidget::AddBox(int index, const ControlPlace& place, bool editable, bool stepped) {
    auto* box = new ValueBox(this, index, editable);
    box->setGeometry(PixelRect(place));
    // Indices may be added in any order. The three vectors grow together and fill gaps with null,
    // so they always have the same size. For example, adding index 3 first gives all three vectors
    // four slots, with slots 0 to 2 null.
    if (boxes_.size() <= static_cast<std::size_t>(index)) {
        boxes_.resize(static_cast<std::size_t>(index) + 1, nullptr);
        plus_.resize(boxes_.size(), nullptr);
        minus_.resize(boxes_.size(), nullptr);
    }
    boxes_[static_cast<std::size_t>(index)] = box;
    if (stepped) {
        // The room's +/- images share the press look; the filters' do not.
        const ImageButton::Behaviour look = PressLookOf(window_ == ToolWindow::Room ? &flags_ : nullptr);
        // step(1) and step(-1) build the plus and minus actions. Each stores the texts, steps the
        // value through the service and refreshes.
        const auto step = [this, index](int direction) {
            return [this, index, direction] {
                StoreTexts();
                ToolWindowPlusMinus(session_, window_, index, direction);
                Refresh();
            };
        };
        auto* plus = new ImageButton(
            this, [](QPainter& p, const QRect& r) { DrawPicture(p, r, Picture::Plus); }, step(1), look);
        auto* minus = new ImageButton(
            this, [](QPainter& p, const QRect& r) { DrawPicture(p, r, Picture::Minus); }, step(-1), look);
        // Both images sit kStepImageTop below the box's top, at kPlusGap and kMinusGap from its
        // right edge.
        const int top = place.top + places::kStepImageTop;
        plus->setGeometry(place.Right() + places::kPlusGap, top, places::kStepImageSize, places::kStepImageSize);
        minus->setGeometry(place.Right() + places::kMinusGap, top, places::kStepImageSize, places::kStepImageSize);
        plus_[static_cast<std::size_t>(index)] = plus;
        minus_[static_cast<std::size_t>(index)] = minus;
    }
    return box;
}

// The title strip across the top, laid out from the window's width.
void ToolWindowWidget::FinishFrame() {
    // This fixes the size the subclass set with resize, so the outline and the strip layout below
    // fit a size that cannot change.
    setFixedSize(size());
    // The window's outline: its picture, drawn at its size. The active
    // filter's picture cuts away white; the others' bottom-left pixel names
    // the colour cut away.
    const bool white = window_ == ToolWindow::ActiveFilter;
    KeepShapedToOutline(this, {8, 0, 12, 10}, {kWindowFace, kOutlineEdge, white ? QColor(Qt::white) : kOutlineCutAway},
                        white ? kWhiteTransparent : kTransparentFromPicture);
    // The strip is laid out right to left: close sits kCloseRightGap from the right edge, then OK,
    // then the apply text. The caption takes the space left between the check box and the apply
    // text.
    const int w = width();
    const int top = places::kStripItemTop, itemHeight = places::kStripItemHeight, image = places::kImageSize;
    close_->setGeometry(w - places::kCloseRightGap - image, top, image, image);
    ok_->setGeometry(close_->x() - places::kOkGap - image, top, image, image);
    apply_->setGeometry(ok_->x() - places::kApplyGap - places::kApplyWidth, top, places::kApplyWidth, itemHeight);
    const int captionLeft = enabled_->x() + enabled_->width() + places::kCaptionGapAfterCheck;
    caption_->setGeometry(captionLeft, top, apply_->x() - captionLeft - places::kCaptionGapBeforeApply, itemHeight);
    // This first Refresh runs once every control exists, filling texts, states and the OK picture.
    Refresh();
}

QWidget* ToolWindowWidget::Container() {
    // Inside an MDI area the subwindow is what moves, rises and is measured; a widget standing
    // alone does this itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

void ToolWindowWidget::StoreTexts() {
    for (ValueBox* box : boxes_) {
        // Null slots and read-only boxes are skipped; only editable boxes hold text typed by the
        // user.
        if (!box || box->isReadOnly()) continue;
        // A box that still shows its value as written (a long one in its
        // short form) leaves the value as it is.
        TextBoxState& state = ToolEdit(window_).Box(session_, box->Index());
        if (box->text() == NumberTextShownIn(box, Q(state.Text))) continue;
        state.Text = box->text().toStdString();
    }
}

// Copies the session state into every control. It is safe to repeat: writing the boxes is guarded
// against echo, and repaints happen only on change.
void ToolWindowWidget::Refresh() {
    ToolWindowFrame& frame = Frame();
    for (ValueBox* box : boxes_) {
        if (!box) continue;
        const TextBoxState& state = ToolEdit(window_).Box(session_, box->Index());
        {
            // Signals are blocked while the text is written, so no handler tied to the box's text
            // runs for a change the code made.
            QSignalBlocker block(box);
            ShowNumberText(box, Q(state.Text));
        }
        ShowTextBoxColours(box, state.BackColor, state.ForeColor);
        box->setVisible(state.Visible);
        box->setEnabled(state.Enabled);
    }
    {
        QSignalBlocker block(enabled_);
        enabled_->setChecked(EnabledState().Ticked());
    }
    caption_->setText(Q(frame.lblCaption.Caption));
    apply_->setText(Q(frame.lblAggiorna.Caption));
    close_->setToolTip(Q(frame.imgCloseToolTip));
    RefreshOwn();
    // The focus request is reset to -1 before it is served, so it moves focus once. An index with
    // no box is dropped.
    if (frame.FocusRequest >= 0) {
        const int index = frame.FocusRequest;
        frame.FocusRequest = -1;
        if (index < static_cast<int>(boxes_.size()) && boxes_[static_cast<std::size_t>(index)])
            boxes_[static_cast<std::size_t>(index)]->setFocus(Qt::OtherFocusReason);
    }
    // FrontRequests acts as a counter: any change since the last seen value raises the window
    // once, however many requests came in between. A top-level container is not raised.
    if (frame.FrontRequests != frontSeen_) {
        frontSeen_ = frame.FrontRequests;
        if (!Container()->isWindow()) Container()->raise();
    }
    // Only what changed paints again: the OK image when its picture did,
    // the window with its controls when what its picture area shows did. A
    // box paints itself when its text changes.
    if (OkShown() != shownOk_) {
        shownOk_ = OkShown();
        ok_->update();
    }
    if (std::string picture = PictureState(); picture != shownPicture_) {
        shownPicture_ = std::move(picture);
        update();
    }
}

// A key is handled in this order: select-all, the Up and Down step keys, keys that type nothing,
// then typed characters judged by ToolWindowKeyPress.
void ToolWindowWidget::BoxKeyPress(ValueBox* box, QKeyEvent* event) {
    if (IsSelectAllKey(event)) {
        box->selectAll();
        event->accept();
        return;
    }
    // Up and Down step the value through the service instead of moving the caret.
    if (const int code = KeyDownCode(event); code == kKeyCodeUp || code == kKeyCodeDown) {
        StoreTexts();
        ToolWindowKeyDown(session_, window_, box->Index(), code);
        Refresh();
        event->accept();
        return;
    }
    const char32_t key = TypedKey(event);
    if (key == 0) {
        // Keys that type nothing (Delete, the caret keys) act as usual.
        const bool caret = IsCaretKey(event) || event->key() == Qt::Key_Delete;
        if (caret && !(event->modifiers() & Qt::ControlModifier)) {
            // BaseKeyPress lets the line edit handle the key itself. Any text change it makes,
            // such as a Delete, is stored straight after.
            box->BaseKeyPress(event);
            StoreTexts();
        } else {
            event->ignore();  // the main window's shortcuts see it
        }
        return;
    }
    // Texts are stored before the rule is asked, so the service judges the key against the box's
    // current text.
    StoreTexts();
    const ToolKeyOutcome rule = ToolWindowKeyPress(session_, window_, box->Index(), key);
    // repaint, unlike update, redraws the OK image at once.
    if (rule.look != OkLook::Unchanged) ok_->repaint();
    // An accepted key goes in one of three ways: a paste that the rule rewrites, a key IsNumberKey
    // takes typed through TypeIntoNumberBox, or the line edit's own handling.
    if (rule.action == KeyAction::Accept) {
        if (rule.rewriteClipboard) {
            // The clipboard becomes the pasted number with two decimals.
            PasteRewrittenClipboard(box, SignRule::None, [](const std::string& n) { return RewritePastedNumber(n); });
        } else if (IsNumberKey(key)) {
            TypeIntoNumberBox(box, key, SignRule::None);
        } else {
            box->BaseKeyPress(event);
        }
        StoreTexts();
    } else {
        // A refused key of code 32 or above is shown as refused on the box; control characters are
        // dropped silently. In both cases the event is accepted.
        if (rule.action == KeyAction::Refuse && key >= 32) RefuseKey(box, key, SignRule::None);
        event->accept();
    }
    Refresh();
    // Esc took the typing back: a refusal's frame and words go with it.
    if (rule.restoreUndo)
        for (ValueBox* each : boxes_)
            if (each) ClearRefusal(each);
    // A refused Enter says what the box it marked takes, by that box.
    if (!rule.refusal.empty()) {
        const int refused = Frame().RefusedBox;
        // The message goes to the box named by RefusedBox when that index is in range and holds a
        // box; otherwise it goes to the box that took the key.
        QLineEdit* marked = refused >= 0 && static_cast<std::size_t>(refused) < boxes_.size() &&
                                        boxes_[static_cast<std::size_t>(refused)]
                                ? boxes_[static_cast<std::size_t>(refused)]
                                : box;
        ShowRefusal(marked, QString::fromStdString(rule.refusal));
    }
}

void ToolWindowWidget::BoxFocused(ValueBox* box) {
    ToolWindowBoxFocus(session_, window_, box->Index());
    // selectAll is queued to the next turn of the event loop, so it runs after the focus event and
    // any mouse press that brought the focus have been handled. The box is the context, so a
    // deleted box cancels it.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

// Layers, back to front: the face, the left strip in the window's colour, the dark title strip to
// its right, the outline edge, then the subclass's content.
void ToolWindowWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kWindowFace);
    p.fillRect(QRect(0, 0, places::kLeftStrip, height()), StripColour(window_));
    DrawStrip(p, QRect(places::kLeftStrip, 0, width() - places::kLeftStrip, places::kStripHeight));
    PaintOutlineEdge(p, this, kOutlineEdge);
    PaintContent(p);
}

void ToolWindowWidget::mousePressEvent(QMouseEvent* event) {
    // Any press brings the window to the front through the session. A drag starts only on a left
    // press in the title strip, and only when the service allows it.
    BringToFront(session_, window_);
    Refresh();
    if (event->button() == Qt::LeftButton && event->position().y() < places::kStripHeight &&
        ToolWindowCanDrag(session_, window_)) {
        // The drag moves Container(), so inside an MDI area the whole subwindow moves.
        drag_.Begin(Container(), event->globalPosition().toPoint());
        setCursor(Qt::SizeAllCursor);
    }
}

void ToolWindowWidget::mouseMoveEvent(QMouseEvent* event) {
    // With no active drag, or with the left button up, the move cursor is taken back and nothing
    // moves.
    if (!drag_.Active() || !(event->buttons() & Qt::LeftButton)) {
        unsetCursor();
        return;
    }
    drag_.Follow(event->globalPosition().toPoint());
}

void ToolWindowWidget::mouseReleaseEvent(QMouseEvent*) {
    drag_.End();
    unsetCursor();
}

void ToolWindowWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // On the first show inside an MDI subwindow its frame is removed. setWindowFlags hides a
    // widget, so the subwindow is shown again. It then grows to at least the widget's fixed size.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (!(sub->windowFlags() & Qt::FramelessWindowHint)) {
            sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
            sub->show();
        }
        sub->resize(sub->sizeHint().expandedTo(size()));
    }
    // placed_ limits the room's opening place to the first show; later shows keep wherever the
    // user left it.
    if (!placed_ && window_ == ToolWindow::Room) {
        // The room window always opens 240 twips from the client area's
        // top-left corner.
        placed_ = true;
        // PixelsFromTwips turns the opening place into pixels; for example, 240 twips at 96 dpi
        // give 16 pixels.
        Container()->move(PixelsFromTwips(this, RoomWindow::kOpeningLeft, false),
                          PixelsFromTwips(this, RoomWindow::kOpeningTop, true));
    }
    Refresh();
}

void ToolWindowWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only the room stores its place. On each hide the container's position and size go back to
    // the session in twips, and WindowState becomes 1 when minimized, 2 when maximized, else 0.
    if (window_ != ToolWindow::Room) return;
    QWidget* c = Container();
    PosizioneFinestra& place = session_.frmAmbiente.PosizioneFinestraAmbiente;
    place.Left = TwipsFromPixels(this, c->x(), false);
    place.Top = TwipsFromPixels(this, c->y(), true);
    place.Width = TwipsFromPixels(this, c->width(), false);
    place.Height = TwipsFromPixels(this, c->height(), true);
    place.WindowState = c->isMinimized() ? 1 : c->isMaximized() ? 2 : 0;
}

void ToolWindowWidget::closeEvent(QCloseEvent* event) {
    // The close is always accepted; any service call runs later.
    event->accept();
    // Closed some other way than through the close service: run it, so
    // that the window's effect is switched off as the close image does.
    // The program ending closes every window; the project keeps its
    // filters and its room as the exit stored them.
    if (session_.mdiMainForm.UscitaInCorso) return;
    // Loaded tells whether the session still holds this window; when it is false, the close
    // service is not run.
    bool loaded = window_ == ToolWindow::PassiveFilter ? session_.frmFiltroPassivo.Loaded
                  : window_ == ToolWindow::ActiveFilter ? session_.frmFiltroAttivo.Loaded
                                                        : session_.frmAmbiente.Loaded;
    if (loaded) {
        ProjectSession* s = &session_;
        const ToolWindow w = window_;
        // The call is queued with qApp as its context and copies of the session pointer and window
        // kind, so it does not depend on this widget, which may be gone by the time it runs.
        QTimer::singleShot(0, qApp, [s, w] { ToolWindowClose(*s, w); });
    }
}

}  // namespace tool_widgets

}  // namespace zeph
