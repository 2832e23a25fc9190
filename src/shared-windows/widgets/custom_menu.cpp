/*
 * Draws a strip of equally sized buttons, one for each enabled menu passed to SetMenus, painted as
 * gradients in one of two colour skins, and opens the matching QMenu under a button when it is
 * clicked. SetMenus only stores the menus; Initialize lays the buttons out left to right, and
 * LayoutBackground places the free area right of the last shown button, whose mouse moves and
 * presses are forwarded as signals in that area's coordinates. A button's picture (Up, Hover or
 * Down) is its painting state; Refresh sets every picture back to Up before Hover or Click lights
 * one. Key presses go out as keyDown, and SendKey and OpenMenu move between menus from the
 * keyboard.
 */
#include "shared-windows/widgets/custom_menu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "platform/busy_pointer.h"
#include "platform/window_effects.h"
#include "platform/bgr_colour.h"

namespace zeph {
namespace {

QFont CaptionFont() {
    QFont font;
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextShowMnemonic;


// Only the first '&' is removed, so "&File" measures as "File"; drawText with TextShowMnemonic
// does not draw the mark either, so CaptionRect measures what is painted.
QString WithoutAccessMark(QString caption) {
    const int at = caption.indexOf('&');
    if (at >= 0) caption.remove(at, 1);
    return caption;
}

// The two skins' pictures: top and bottom colours of each button state and of
// the background.
struct SkinColours {
    QColor upTop, upBottom, hoverTop, hoverBottom, downTop, downBottom, groundTop, groundBottom;
};
const SkinColours& Skin(int index) {
    static const SkinColours skins[2] = {
        {QColor(92, 92, 92), QColor(58, 58, 58), QColor(130, 130, 130), QColor(80, 80, 80), QColor(0, 120, 180),
         QColor(0, 80, 130), QColor(84, 84, 84), QColor(58, 58, 58)},
        {QColor(70, 110, 160), QColor(40, 70, 110), QColor(100, 150, 210), QColor(60, 100, 150),
         QColor(200, 120, 0), QColor(150, 80, 0), QColor(62, 96, 140), QColor(40, 70, 110)},
    };
    // Any index other than 1 falls back to the first skin.
    return skins[index == 1 ? 1 : 0];
}

// With edges, a lighter line tops the bar and darker lines close its right and bottom sides.
void PaintBar(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom, bool edges) {
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(r, gradient);
    if (edges) {
        p.setPen(top.lighter(130));
        p.drawLine(r.topLeft(), r.topRight());
        p.setPen(bottom.darker(140));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

}  // namespace

// Qt's codes for A-Z and 0-9 are kept as they are; F1 gives 112 and F5 gives 116; 37, 39 and 40
// are what SendKey acts on, and 219 is what OpenMenu reads as '?'. Any unlisted key gives 0.
int KeyCodeFromQt(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 65..90
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;  // 48..57
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Question: return 219;
        default: return 0;
    }
}

// A bit mask: Shift 1, Control 2, Alt 4, so Control+Shift gives 3.
int ShiftFromQt(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= 1;
    if (modifiers & Qt::ControlModifier) shift |= 2;
    if (modifiers & Qt::AltModifier) shift |= 4;
    return shift;
}

// One placeholder button stands until Initialize lays out the real menus; later buttons are copied
// from it.
CustomMenu::CustomMenu(QWidget* parent) : QWidget(parent) {
    setObjectName("CustomMenu1");
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    buttons_.resize(1);
    buttons_[0].rect = QRect(0, 0, kButtonWidth, kButtonHeight);
    buttons_[0].caption = "Menu";
    setFixedHeight(kButtonHeight);
}

// Only stores the menus; nothing is laid out or painted until Initialize.
void CustomMenu::SetMenus(std::vector<QMenu*> menus) {
    menus_.clear();
    for (QMenu* menu : menus) menus_.emplace_back(menu);
}

// Busy while a BusyPointer is held or the application's override cursor is the wait cursor; clicks
// and hovering are refused meanwhile.
bool CustomMenu::Busy() {
    if (BusyPointer::Depth() > 0) return true;
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

bool CustomMenu::MenuEnabled(int index) const {
    if (index < 0 || index >= static_cast<int>(menus_.size())) return false;
    const QMenu* menu = menus_[static_cast<std::size_t>(index)];
    return menu && menu->isEnabled();
}

// Shown buttons are packed by their count of enabled menus, so a disabled menu leaves no gap: with
// menus 0 and 2 enabled and 1 disabled, the buttons stand at 0 and 1×kButtonWidth. lastIndex_ ends
// at the last non-null menu, disabled or not.
void CustomMenu::Initialize() {
    setFixedHeight(kButtonHeight);
    lastIndex_ = 0;
    int position = 0;
    for (int i = 0; i < static_cast<int>(menus_.size()); ++i) {
        QMenu* menu = menus_[static_cast<std::size_t>(i)];
        if (!menu) continue;
        lastIndex_ = i;
        if (i >= static_cast<int>(buttons_.size())) {
            // A new button is a copy of button 0 as it stands.
            Button copy = buttons_[0];
            // Every slot added up to i, including those of null menus skipped above, gets the same
            // copy.
            buttons_.resize(static_cast<std::size_t>(i) + 1, copy);
        }
        Button& button = buttons_[static_cast<std::size_t>(i)];
        if (menu->isEnabled()) {
            button.rect = QRect(position * kButtonWidth, 0, kButtonWidth, kButtonHeight);
            button.caption = menu->title();
            button.visible = true;
            button.captionEnabled = true;
            button.tag = i;
            ++position;
        } else {
            button.visible = false;
        }
    }
    LayoutBackground();
    update();
}

void CustomMenu::LayoutBackground() {
    // With lastIndex_ 0 no background is laid out, and background_ keeps whatever it held.
    if (lastIndex_ == 0) return;
    // The background starts at the right end of the last shown button.
    int end = 0;
    for (int i = 0; i <= lastIndex_ && i < static_cast<int>(buttons_.size()); ++i) {
        const Button& button = buttons_[static_cast<std::size_t>(i)];
        if (button.visible) end = std::max(end, button.rect.right() + 1);
    }
    const int free = width() - end;
    // With no room left, the background and leftOrigin_ keep their earlier values.
    if (free <= 0) return;
    background_ = QRect(end, 0, free, kButtonHeight);
    leftOrigin_ = end;
    update();
}

// Renews only the buttons of menus that are enabled now; a menu disabled since Initialize keeps
// its button as it was, and no position is recomputed.
void CustomMenu::MenuRefresh() {
    for (int i = 0; i < static_cast<int>(menus_.size()) && i < static_cast<int>(buttons_.size()); ++i) {
        QMenu* menu = menus_[static_cast<std::size_t>(i)];
        if (!menu || !menu->isEnabled()) continue;
        Button& button = buttons_[static_cast<std::size_t>(i)];
        button.caption = menu->title();
        button.visible = true;
        button.captionEnabled = true;
    }
    update();
}

// Repaints only when some button was not already Up.
void CustomMenu::Refresh() {
    bool changed = false;
    for (int i = 0; i <= lastIndex_ && i < static_cast<int>(buttons_.size()); ++i) {
        Button& button = buttons_[static_cast<std::size_t>(i)];
        if (button.picture != Picture::Up) changed = true;
        button.picture = Picture::Up;
    }
    if (changed) update();
}

void CustomMenu::SetMenuColor(int color) {
    // A negative colour falls back to kDefaultColor; paintEvent reads the value as BGR through
    // FromBgr.
    menuColor_ = color < 0 ? kDefaultColor : color;
    update();
}

void CustomMenu::SetBackGround(int skin) {
    // Clamped to the two skins: 5 becomes 1 and -1 becomes 0.
    skin_ = skin < 0 ? 0 : (skin > 1 ? 1 : skin);
    Refresh();
    update();
}

int CustomMenu::ControlLeftOrigin() const {
    // Pixels to twips, rounded: a background starting at 100 pixels on a screen of 15 twips a
    // pixel gives 1500.
    return static_cast<int>(leftOrigin_ * ScreenTwipsPerPixelX() + 0.5);
}

QRect CustomMenu::CaptionRect(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return {};
    const Button& button = buttons_[static_cast<std::size_t>(index)];
    QFontMetrics metrics(CaptionFont());
    const QString text = WithoutAccessMark(button.caption);
    const int w = metrics.horizontalAdvance(text) + 2;
    const int h = metrics.height();
    // Centred on the button: for a button at x 0 and 80 wide, center().x() is 39, so a 50-wide
    // caption starts at 39 + 1 - 25 = 15.
    return QRect(button.rect.center().x() + 1 - w / 2, (button.rect.height() - h) / 2, w, h);
}

std::vector<PaintedText> CustomMenu::PaintedTexts() const {
    std::vector<PaintedText> texts;
    for (int i = 0; i <= lastIndex_ && i < static_cast<int>(buttons_.size()); ++i) {
        const Button& button = buttons_[static_cast<std::size_t>(i)];
        if (button.visible) texts.push_back({button.caption, button.rect, CaptionFont(), kCaptionFlags});
    }
    return texts;
}

// The caption rectangle is tested before the button's, and onCaption tells which one was hit; -1
// means no shown button is under the point.
int CustomMenu::ButtonAt(const QPoint& at, bool* onCaption) const {
    for (int i = 0; i <= lastIndex_ && i < static_cast<int>(buttons_.size()); ++i) {
        const Button& button = buttons_[static_cast<std::size_t>(i)];
        if (!button.visible) continue;
        if (CaptionRect(i).contains(at)) {
            *onCaption = true;
            return i;
        }
        if (button.rect.contains(at)) {
            *onCaption = false;
            return i;
        }
    }
    return -1;
}

void CustomMenu::Hover(int index) {
    Refresh();
    buttons_[static_cast<std::size_t>(index)].picture = Picture::Hover;
    update();
}

// Refused while busy or when the menu is missing or disabled. The button shows Down while the menu
// is open; exec does not return until the menu closes.
void CustomMenu::Click(int index) {
    if (Busy() || !MenuEnabled(index)) return;
    Refresh();
    if (index < static_cast<int>(buttons_.size())) buttons_[static_cast<std::size_t>(index)].picture = Picture::Down;
    openIndex_ = index;
    update();
    QMenu* menu = menus_[static_cast<std::size_t>(index)];
    const int left = index < static_cast<int>(buttons_.size()) ? buttons_[static_cast<std::size_t>(index)].rect.left()
                                                               : 0;
    const QPoint global = mapToGlobal(QPoint(left, height()));
    if (PopupHandler) PopupHandler(menu, global);
    else menu->exec(global);
    // The button is pressed only while its menu is open; the pointer lights
    // it again when it moves over it.
    if (index < static_cast<int>(buttons_.size()) &&
        buttons_[static_cast<std::size_t>(index)].picture == Picture::Down)
        buttons_[static_cast<std::size_t>(index)].picture = Picture::Up;
    update();
}

// 37 moves to the previous menu but not below 0, 39 to the next but not past lastIndex_, and 40
// reopens the current one; any other code is ignored. openIndex_ is set back to the target after
// Click, whatever changed it while the menu was open.
void CustomMenu::SendKey(int keyCode, int) {
    switch (keyCode) {
        case 37: openIndex_ = std::max(0, openIndex_ - 1); break;
        case 39: openIndex_ = std::min(lastIndex_, openIndex_ + 1); break;
        case 40: break;
        default: return;
    }
    const int target = openIndex_;
    Click(target);
    openIndex_ = target;
}

// Matches the character after the first '&' of each title, ignoring case, so 70 opens "&File"; 219
// stands for '?'. Only the first match opens.
void CustomMenu::OpenMenu(int keyCode) {
    const QChar key = keyCode == 219 ? QChar('?') : QChar(keyCode).toUpper();
    for (int i = 0; i <= lastIndex_ && i < static_cast<int>(menus_.size()); ++i) {
        QMenu* menu = menus_[static_cast<std::size_t>(i)];
        if (!menu) continue;
        const QString caption = menu->title();
        const int at = caption.indexOf('&');
        if (at >= 0 && at + 1 < caption.size() && caption.at(at + 1).toUpper() == key) {
            Click(i);
            return;
        }
    }
}

// A flat dark fill first, then the background gradient, then each shown button's bar in its
// picture's colours with its caption, grey when the caption is disabled.
void CustomMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const SkinColours& skin = Skin(skin_);
    p.fillRect(rect(), QColor(70, 70, 70));
    if (background_.isValid()) PaintBar(p, background_, skin.groundTop, skin.groundBottom, false);
    p.setFont(CaptionFont());
    for (int i = 0; i <= lastIndex_ && i < static_cast<int>(buttons_.size()); ++i) {
        const Button& button = buttons_[static_cast<std::size_t>(i)];
        if (!button.visible) continue;
        switch (button.picture) {
            case Picture::Up: PaintBar(p, button.rect, skin.upTop, skin.upBottom, true); break;
            case Picture::Hover: PaintBar(p, button.rect, skin.hoverTop, skin.hoverBottom, true); break;
            case Picture::Down: PaintBar(p, button.rect, skin.downTop, skin.downBottom, true); break;
        }
        p.setPen(button.captionEnabled ? FromBgr(menuColor_) : QColor(150, 150, 150));
        p.drawText(button.rect, kCaptionFlags, button.caption);
    }
}

// Over a button: nothing while busy, nothing over the bare part of a disabled menu's button,
// otherwise that button is lit. Elsewhere all buttons go back to Up, and moves over the background
// are forwarded relative to its top-left corner.
void CustomMenu::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    bool onCaption = false;
    const int index = ButtonAt(at, &onCaption);
    if (index >= 0) {
        if (Busy()) return;
        if (!onCaption && !MenuEnabled(index)) return;
        Hover(index);
        return;
    }
    Refresh();
    if (background_.contains(at)) {
        const QPoint local = at - background_.topLeft();
        emit backgroundMouseMove(static_cast<int>(event->buttons()), ShiftFromQt(event->modifiers()), local.x(),
                                 local.y());
    }
}

// Click makes its own checks for busy and disabled menus; a press on the background reports the
// single button pressed, not the set held.
void CustomMenu::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    bool onCaption = false;
    const int index = ButtonAt(at, &onCaption);
    if (index >= 0) {
        Click(index);
        return;
    }
    if (background_.contains(at)) {
        const QPoint local = at - background_.topLeft();
        emit backgroundMouseDown(static_cast<int>(event->button()), ShiftFromQt(event->modifiers()), local.x(),
                                 local.y());
    }
}

// Every key is forwarded; the program decides what it does, for example by calling SendKey or
// OpenMenu.
void CustomMenu::keyPressEvent(QKeyEvent* event) {
    emit keyDown(KeyCodeFromQt(event->key()), ShiftFromQt(event->modifiers()));
}

// Losing focus puts every button back to Up.
void CustomMenu::focusOutEvent(QFocusEvent*) { Refresh(); }
// A button is lit only while the pointer is over it.
void CustomMenu::leaveEvent(QEvent*) { Refresh(); }
// The free area depends on the width, so it is placed again.
void CustomMenu::resizeEvent(QResizeEvent*) { LayoutBackground(); }

}  // namespace zeph
