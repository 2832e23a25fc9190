#pragma once
// Texts that do not fit their controls with kTextMargin pixels to spare:
// every visible label, button, check
// box, radio button, combo box item, group box title and tab of a window,
// measured with the control's own font against the room the control gives
// it, and every text a widget paints itself (PaintsTexts) against the
// rectangle it is painted into. Boxes that scroll their text by design (line
// edits, spin boxes, text and list views) are left out; an editable combo
// box is not, since the values it offers must show whole in its entry.
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/number_box.h"
#include "platform/painted_text.h"

namespace zeph::testing {

// The smallest font a control's text may take, in points.
inline constexpr double kSmallestControlPoints = 7.9;

// The pixels a text must leave to spare in its control's width: a text that
// fits by a pixel on one machine's fonts is cut on another's. A control that
// takes the width of its own text (a layout or adjustSize gave it its size
// hint) grows with the text in any face and needs none. A painted text is
// measured by its ink against the room its painter gives it, which the
// painters make from the text itself, in whatever face it has.
inline constexpr int kTextMargin = 3;

namespace text_fit_detail {

// True when `layout`, or one nested in it, places `w`.
inline bool LaysOut(const QLayout* layout, const QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && LaysOut(item->layout(), w))) return true;
    }
    return false;
}

// The margin `w` must leave beside its text: none when a layout places it
// or its width is its size hint's, since both follow the text, nor beside a
// one-character symbol ("+", ">") that a button shows centred as its picture.
inline int MarginOf(const QWidget* w, const QString& text) {
    const QWidget* parent = w->parentWidget();
    const bool inLayout = parent && parent->layout() && LaysOut(parent->layout(), w);
    return inLayout || w->width() == w->sizeHint().width() || text.size() == 1 ? 0 : kTextMargin;
}

inline std::string Describe(const QWidget* w, const QString& text, int needed, int room) {
    QString path;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            path = p->objectName() + (path.isEmpty() ? "" : "/" + path);
            if (p->isWindow()) break;
        }
    }
    return (QString(w->metaObject()->className()) + " " + path + " \"" + text + "\" needs " +
            QString::number(needed) + " px, has " + QString::number(room))
        .toStdString();
}

// The text as drawn: mnemonic marks and tab-separated shortcuts aside.
inline QString Shown(QString text) {
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace("\x01", "&");
    return text;
}

// The width a line edit gives its text: inside its frame and margins, less
// the two pixels it keeps clear on each side.
inline int TextRoom(const QLineEdit* entry) {
    const QMargins margins = entry->textMargins();
    return entry->contentsRect().width() - margins.left() - margins.right() - 4;
}

}  // namespace text_fit_detail

inline std::vector<std::string> TextsThatDoNotFit(const QWidget* root) {
    using text_fit_detail::Describe;
    using text_fit_detail::Shown;
    std::vector<std::string> out;
    // A text cut short to fit ends in an ellipsis character.
    const auto cut = [&out](const QWidget* w, const QString& text) {
        if (!text.contains(QChar(0x2026))) return false;
        out.push_back(Describe(w, text, -1, w->width()) + " (cut short)");
        return true;
    };
    QList<const QWidget*> widgets{root};
    for (QWidget* w : root->findChildren<QWidget*>()) widgets.push_back(w);
    for (const QWidget* w : widgets) {
        if (!w->isVisibleTo(root) && w != root) continue;
        if (w->width() <= 0 || w->height() <= 0) continue;
        const QFontMetrics fm(w->font());
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || label->pixmap().toImage().width() > 0 || cut(w, text)) continue;
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                              -label->margin());
            if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
                const QSize hint = label->sizeHint();
                if (!label->wordWrap() && hint.width() + text_fit_detail::MarginOf(w, text) > label->width())
                    out.push_back(Describe(w, text, hint.width(), label->width()));
                continue;
            }
            if (label->wordWrap()) {
                const int needed = label->heightForWidth(label->width());
                if (needed > label->height()) out.push_back(Describe(w, text, needed, label->height()));
                continue;
            }
            const QString shown = label->buddy() ? Shown(text) : text;
            int widest = 0;
            for (const QString& line : shown.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
            const int lines = static_cast<int>(shown.count('\n')) + 1;
            if (widest + text_fit_detail::MarginOf(w, shown) > room.width()) out.push_back(Describe(w, text, widest, room.width()));
            else if (fm.height() * lines > room.height() + 2)
                out.push_back(Describe(w, text, fm.height() * lines, room.height()));
            // Nor may a box or a button of the same window stand on the text.
            const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                    QSize(widest, fm.height() * lines), room)
                                    .translated(label->pos());
            if (!label->parentWidget()) continue;
            for (const QObject* o : label->parentWidget()->children()) {
                const auto* other = qobject_cast<const QWidget*>(o);
                if (!other || other == w || !other->isVisibleTo(root)) continue;
                const bool control = qobject_cast<const QLineEdit*>(other) || qobject_cast<const QComboBox*>(other) ||
                                     qobject_cast<const QAbstractButton*>(other) ||
                                     qobject_cast<const QAbstractSpinBox*>(other) ||
                                     QString(other->metaObject()->className()).contains("Button");
                if (control && other->geometry().intersects(drawn))
                    out.push_back(Describe(w, text, 0, 0) + " lies under " + other->metaObject()->className() + " " +
                                  other->objectName().toStdString());
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            const QString text = Shown(button->text());
            if (text.isEmpty() || cut(w, text)) continue;
            int needed = 0;
            if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
                needed = button->sizeHint().width();
            } else if (qobject_cast<const QPushButton*>(w)) {
                // The room inside the button's frame.
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const int inside =
                    w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
                needed = fm.horizontalAdvance(text) + (button->width() - inside);
                if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
            } else if (const auto* tool = qobject_cast<const QToolButton*>(w)) {
                if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) continue;
                needed = fm.horizontalAdvance(text) + 4;
            } else {
                needed = fm.horizontalAdvance(text);
            }
            if (needed + text_fit_detail::MarginOf(w, text) > button->width()) out.push_back(Describe(w, text, needed, button->width()));
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            int room = 0;
            if (const QLineEdit* entry = combo->lineEdit()) {
                room = text_fit_detail::TextRoom(entry);
            } else {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.editable = false;
                option.frame = combo->hasFrame();
                room = combo->style()
                           ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                           .width();
            }
            for (int i = 0; i < combo->count(); ++i) {
                int needed = fm.horizontalAdvance(combo->itemText(i));
                if (!combo->itemIcon(i).isNull()) needed += combo->iconSize().width() + 4;
                if (needed + kTextMargin > room) out.push_back(Describe(w, combo->itemText(i), needed, room));
            }
        } else if (const auto* entry = qobject_cast<const QLineEdit*>(w)) {
            // A value box shows its whole value.
            const QString text = entry->displayText();
            if (entry->parentWidget() && qobject_cast<const QComboBox*>(entry->parentWidget())) continue;
            const int room = text_fit_detail::TextRoom(entry);
            const int needed = fm.horizontalAdvance(text);
            if (!text.isEmpty() && needed + kTextMargin > room)
                out.push_back(Describe(w, text, needed, room) + " (value box)");
            // A number box shows the longest number its field takes: as many
            // digits as it takes characters, or, where the window writes the
            // value back with decimals, those decimals after a separator.
            if (IsNumberBox(entry)) {
                const int characters = NumberBoxCharacters(entry);
                const int decimals = NumberBoxShownDecimals(entry);
                QString longest(characters, QLatin1Char('8'));
                if (decimals > 0 && decimals + 1 < characters) longest[characters - decimals - 1] = QLatin1Char(',');
                const int widest = fm.horizontalAdvance(longest);
                if (widest + kTextMargin > room)
                    out.push_back(Describe(w, longest, widest, room) + " (the longest number of a value box)");
            }
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            const QString title = Shown(group->title());
            if (title.isEmpty()) continue;
            const int needed = fm.horizontalAdvance(title) + 12;
            if (needed + text_fit_detail::MarginOf(w, title) > group->width()) out.push_back(Describe(w, title, needed, group->width()));
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QString text = Shown(tabs->tabText(i));
                const int needed = fm.horizontalAdvance(text) + 8;
                if (needed + kTextMargin > tabs->tabRect(i).width())
                    out.push_back(Describe(w, text, needed, tabs->tabRect(i).width()));
            }
        }
    }
    // Texts the widgets paint themselves: each within its rectangle, the
    // rectangle within the widget, and no two texts of a widget on each other.
    for (const QWidget* w : widgets) {
        if (!w->isVisibleTo(root) && w != root) continue;
        const auto* painter = dynamic_cast<const PaintsTexts*>(w);
        if (!painter) continue;
        std::vector<std::pair<QString, QRect>> drawn;
        for (const PaintedText& t : painter->PaintedTexts()) {
            if (t.text.trimmed().isEmpty()) continue;
            const QFontMetrics fm(t.font);
            const QRect bounds = fm.boundingRect(t.room, t.flags, t.text);
            if (bounds.width() > t.room.width())
                out.push_back(Describe(w, t.text, bounds.width(), t.room.width()) + " (painted)");
            else if (bounds.height() > t.room.height())
                out.push_back(Describe(w, t.text, bounds.height(), t.room.height()) + " high (painted)");
            if (!w->rect().contains(t.room))
                out.push_back(Describe(w, t.text, 0, 0) + " painted outside its widget at " +
                              QString("%1,%2 %3x%4 in %5x%6")
                                  .arg(t.room.x())
                                  .arg(t.room.y())
                                  .arg(t.room.width())
                                  .arg(t.room.height())
                                  .arg(w->width())
                                  .arg(w->height())
                                  .toStdString());
            const QRect shown = bounds.intersected(t.room);
            for (const auto& [other, at] : drawn)
                if (at.intersects(shown))
                    out.push_back(Describe(w, t.text, 0, 0) + " painted over \"" + other.toStdString() + "\"");
            drawn.emplace_back(t.text, shown);
        }
    }
    return out;
}

// Texts made to fit by a font smaller than the programs' smallest control
// font (8.25 points as designed, 8 as the screen has it).
inline std::vector<std::string> TextsInShrunkFonts(const QWidget* root) {
    std::vector<std::string> out;
    QList<const QWidget*> widgets{root};
    for (QWidget* w : root->findChildren<QWidget*>()) widgets.push_back(w);
    for (const QWidget* w : widgets) {
        if (!w->isVisibleTo(root) && w != root) continue;
        const bool textControl = qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
                                 qobject_cast<const QComboBox*>(w) || qobject_cast<const QGroupBox*>(w);
        const double points = QFontInfo(w->font()).pointSizeF();
        if (!textControl || points >= kSmallestControlPoints) continue;
        QString text;
        if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
        else if (auto* c = qobject_cast<const QComboBox*>(w)) text = c->currentText();
        else if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
        out.push_back(text_fit_detail::Describe(w, text, 0, 0) + " takes a font of " + std::to_string(points) +
                      " pt");
    }
    return out;
}

// Texts that ask for a family other than the programs' sans face (the
// application's font): a named family that the machine lacks is replaced by
// whatever fontconfig offers for it, a monospace or a symbol face on some
// desktops. The tests offer only one face, so every family shows in it here;
// what is asked for is what another machine would show.
inline std::vector<std::string> TextsInAnotherFace(const QWidget* root) {
    std::vector<std::string> out;
    const QString face = QApplication::font().family();
    const auto other = [&face](const QFont& font) {
        return font.family() != face || (!font.families().isEmpty() && font.families().constFirst() != face);
    };
    QList<const QWidget*> widgets{root};
    for (QWidget* w : root->findChildren<QWidget*>()) widgets.push_back(w);
    for (const QWidget* w : widgets) {
        if (!w->isVisibleTo(root) && w != root) continue;
        QString text;
        if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
        else if (auto* c = qobject_cast<const QComboBox*>(w)) text = c->currentText();
        else if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
        else if (auto* e = qobject_cast<const QLineEdit*>(w)) text = e->text();
        else if (auto* t = qobject_cast<const QTextEdit*>(w)) text = t->toPlainText();
        else if (!dynamic_cast<const PaintsTexts*>(w)) continue;
        if (other(w->font()))
            out.push_back(text_fit_detail::Describe(w, text, 0, 0) + " asks for the family \"" +
                          w->font().family().toStdString() + "\"");
        if (const auto* painter = dynamic_cast<const PaintsTexts*>(w)) {
            for (const PaintedText& t : painter->PaintedTexts())
                if (!t.text.trimmed().isEmpty() && other(t.font))
                    out.push_back(text_fit_detail::Describe(w, t.text, 0, 0) + " painted in the family \"" +
                                  t.font.family().toStdString() + "\"");
        }
    }
    return out;
}

// Items of a pop-up menu, sub-menus included: each text and its shortcut
// within the item's width, and the menu within the screen's width.
inline std::vector<std::string> MenuTextsThatDoNotFit(QMenu* menu, int screenWidth) {
    std::vector<std::string> out;
    menu->ensurePolished();
    const QFontMetrics fm(menu->font());
    if (menu->sizeHint().width() > screenWidth)
        out.push_back("menu \"" + menu->title().toStdString() + "\" is " +
                      std::to_string(menu->sizeHint().width()) + " px wide");
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        if (QMenu* sub = action->menu()) {
            for (const std::string& fault : MenuTextsThatDoNotFit(sub, screenWidth)) out.push_back(fault);
        }
        // A key written after a tab is drawn as the shortcut is, in a column
        // of its own; the tab itself is not drawn.
        QString text = text_fit_detail::Shown(action->text());
        QString shortcut = action->shortcut().toString(QKeySequence::NativeText);
        if (const qsizetype tab = text.indexOf('\t'); tab >= 0) {
            shortcut = text.mid(tab + 1);
            text = text.left(tab);
        }
        const int needed =
            fm.horizontalAdvance(text) + (shortcut.isEmpty() ? 0 : kTextMargin + fm.horizontalAdvance(shortcut));
        const int room = menu->actionGeometry(action).width();
        if (needed > room)  // a menu takes the width of its widest item
            out.push_back("menu item \"" + text.toStdString() + "\" needs " + std::to_string(needed) +
                          " px, has " + std::to_string(room));
    }
    return out;
}

}  // namespace zeph::testing
