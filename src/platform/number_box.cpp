#include "platform/number_box.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "common/numbers.h"

namespace zeph {

namespace {

constexpr int kRefusalMarkMs = 400;

BoxText TextOf(const QLineEdit* box) {
    BoxText t;
    // Numbers are ASCII; any other character stays one character, so the
    // positions keep matching the box's.
    const QString text = box->text();
    t.text.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) t.text += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    if (box->hasSelectedText()) {
        t.selectionStart = box->selectionStart();
        t.selectionLength = static_cast<int>(box->selectedText().size());
    } else {
        t.selectionStart = box->cursorPosition();
    }
    return t;
}

constexpr const char* kShownDecimalsProperty = "shownDecimals";
constexpr const char* kCharactersProperty = "numberCharacters";

// Whether the number `typed` stays within the characters the box takes, also
// once the window writes it back with its decimals. The limit is the field's
// own, in characters, whatever the font: a box is made wide enough to show
// it, so that every value the field takes can be typed on any machine.
bool WithinLength(const QLineEdit* box, const std::string& typed) {
    const char separator = LocaleDecimalSeparator();
    const std::size_t wanted = static_cast<std::size_t>(NumberBoxShownDecimals(box));
    std::string shown = typed;
    if (!shown.empty() && shown.front() == '-') shown.erase(0, 1);  // a sign is not counted
    const auto point = shown.find(separator);
    const std::size_t decimals = point == std::string::npos ? 0 : shown.size() - point - 1;
    if (wanted > 0 && point == std::string::npos) shown += separator;
    if (decimals < wanted) shown.append(wanted - decimals, '0');
    return static_cast<int>(shown.size()) <= NumberBoxCharacters(box);
}

// Puts `after`, which replaced the selection of `before`, into the box as one
// edit, so the box's undo and its textEdited signal work as for typing.
void Apply(QLineEdit* box, const BoxText& before, const BoxText& after) {
    const int size = static_cast<int>(before.text.size());
    const int start = std::clamp(before.selectionStart, 0, size);
    const int removed = std::clamp(before.selectionLength, 0, size - start);
    const int insertedLength = static_cast<int>(after.text.size()) - (size - removed);
    const QString inserted = QString::fromLatin1(after.text.substr(static_cast<std::size_t>(start),
                                                                   static_cast<std::size_t>(insertedLength)));
    if (removed > 0) box->setSelection(start, removed);
    else box->setCursorPosition(start);
    box->insert(inserted);
}

// The Paste item of a line edit's standard context menu: named "edit-paste"
// by newer Qt versions, else known by its shortcut text.
QAction* PasteAction(const QMenu* menu) {
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) return action;
        if (!shortcut.isEmpty() && action->text().section(QLatin1Char('\t'), 1) == shortcut) return action;
    }
    return nullptr;
}

class NumberBoxGuard : public QObject {
public:
    NumberBoxGuard(QLineEdit* box, SignRule sign, PasteRewrite rewrite, bool keys)
        : QObject(box), box_(box), sign_(sign), rewrite_(std::move(rewrite)), keys_(keys) {
        box->setAcceptDrops(false);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
                return keys_ && NumberBoxKey(box_, static_cast<QKeyEvent*>(event), sign_);
            case QEvent::ContextMenu: {
                if (box_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
                auto* menuEvent = static_cast<QContextMenuEvent*>(event);
                QPointer<QMenu> menu = box_->createStandardContextMenu();
                if (QAction* paste = PasteAction(menu)) {
                    paste->disconnect();
                    connect(paste, &QAction::triggered, box_, [box = box_, sign = sign_, rewrite = rewrite_] {
                        PasteIntoNumberBox(box, QGuiApplication::clipboard()->text(), sign, rewrite);
                    });
                }
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(menuEvent->globalPos());
                return true;
            }
            case QEvent::MouseButtonRelease: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::MiddleButton) return false;
                QClipboard* clipboard = QGuiApplication::clipboard();
                if (!clipboard->supportsSelection() || box_->isReadOnly()) return true;
                PasteIntoNumberBox(box_, clipboard->text(QClipboard::Selection), sign_, rewrite_);
                return true;
            }
            default: return false;
        }
    }

private:
    QLineEdit* box_;
    SignRule sign_;
    PasteRewrite rewrite_;
    bool keys_;
};

}  // namespace

char ApplyLocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    const char separator = SeparatorForDecimalPoint(point.size() == 1 ? point.at(0).unicode() : U'\0');
    SetLocaleDecimalSeparator(separator);
    return separator;
}

// Puts `after` into the box, or shows why not: `refused` when there is no
// result, the too-long message when it would not show in full.
static bool Take(QLineEdit* box, const BoxText& before, const std::optional<BoxText>& after, const QString& refused) {
    if (!after) {
        ShowRefusal(box, refused);
        return false;
    }
    if (!WithinLength(box, after->text)) {
        ShowRefusal(box, QString::fromStdString(TooLongMessage()));
        return false;
    }
    Apply(box, before, *after);
    return true;
}

QString RefusedKeyText(char32_t key, SignRule sign) {
    const QString typed = QString::fromUcs4(&key, 1);
    return QString::fromStdString(RefusedKeyMessage(typed.toStdString(), sign));
}

bool TypeIntoNumberBox(QLineEdit* box, char32_t key, SignRule sign) {
    if (!box->isEnabled()) return false;  // a disabled box takes no key at all
    const BoxText before = TextOf(box);
    return Take(box, before, TypeNumberKey(before, key, LocaleDecimalSeparator(), sign), RefusedKeyText(key, sign));
}

void RefuseKey(QLineEdit* box, char32_t key, SignRule sign) {
    // A box that only shows a result takes no key: its mark says enough.
    ShowRefusal(box, box->isReadOnly() ? QString() : RefusedKeyText(key, sign));
}

bool PasteIntoNumberBox(QLineEdit* box, const QString& pasted, SignRule sign, const PasteRewrite& rewrite) {
    if (!box->isEnabled()) return false;
    const char separator = LocaleDecimalSeparator();
    const std::string text = pasted.toStdString();
    auto number = PastedNumberText(text, separator, sign);
    const BoxText before = TextOf(box);
    // The form the box shows (two decimals, say) is that of a number taking
    // the box's whole text; pasted beside text the box keeps, at the cursor
    // or over part of it, the number goes in as pasted and the whole is
    // judged.
    const bool wholeText = std::clamp(before.selectionLength, 0, static_cast<int>(before.text.size())) ==
                           static_cast<int>(before.text.size());
    if (number && rewrite && wholeText) number = rewrite(*number);
    const auto after = number ? PasteNumberText(before, *number, separator, sign) : std::nullopt;
    return Take(box, before, after, QString::fromStdString(NotOneNumberMessage(text)));
}

bool PasteRewrittenClipboard(QLineEdit* box, SignRule sign, const PasteRewrite& rewrite) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString pasted = clipboard->text();
    if (!PasteIntoNumberBox(box, pasted, sign, rewrite)) return false;
    const auto number = PastedNumberText(pasted.toStdString(), LocaleDecimalSeparator(), sign);
    clipboard->setText(QString::fromStdString(rewrite ? rewrite(*number) : *number));
    return true;
}

namespace {
// The message a box's last refusal showed, kept on the box.
constexpr const char* kRefusalMessageProperty = "zephRefusalMessage";
}  // namespace

namespace {
// The message stands over the boxes below the refused one for seconds: the
// clicks meant for them go through it. A click anywhere still closes it.
void LetClicksThroughMessage() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->inherits("QTipLabel") || !w->isVisible()) continue;
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (QWindow* handle = w->windowHandle()) handle->setFlag(Qt::WindowTransparentForInput, true);
    }
}
}  // namespace

void ShowRefusal(QWidget* box, const QString& message) {
    QApplication::beep();
    if (!box->findChild<QFrame*>(QLatin1String(kRefusalMarkName), Qt::FindDirectChildrenOnly)) {
        auto* mark = new QFrame(box);
        mark->setObjectName(QLatin1String(kRefusalMarkName));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->setStyleSheet(QStringLiteral("QFrame { border: 2px solid #e00000; background: transparent; }"));
        mark->setGeometry(box->rect());
        mark->show();
        QTimer::singleShot(kRefusalMarkMs, mark, [mark] { mark->deleteLater(); });
    }
    if (!message.isEmpty()) {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), message, box);
        LetClicksThroughMessage();
        box->setProperty(kRefusalMessageProperty, message);
    }
}

void ClearRefusal(QWidget* box) {
    if (QFrame* mark = box->findChild<QFrame*>(QLatin1String(kRefusalMarkName), Qt::FindDirectChildrenOnly))
        mark->deleteLater();
    const QString message = box->property(kRefusalMessageProperty).toString();
    if (message.isEmpty()) return;
    box->setProperty(kRefusalMessageProperty, QVariant());
    // Another box's message, shown since, stays.
    if (QToolTip::isVisible() && QToolTip::text() == message) QToolTip::hideText();
}

bool IsSelectAllKey(const QKeyEvent* event) { return event->matches(QKeySequence::SelectAll); }

bool NumberBoxKey(QLineEdit* box, const QKeyEvent* key, SignRule sign) {
    if (IsSelectAllKey(key)) {
        box->selectAll();
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        if (!box->isReadOnly()) PasteIntoNumberBox(box, QGuiApplication::clipboard()->text(), sign);
        return true;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    if (box->isReadOnly()) {
        ShowRefusal(box);
        return true;
    }
    TypeIntoNumberBox(box, text.toUcs4().value(0), sign);
    return true;
}

void GuardNumberBox(QLineEdit* box, SignRule sign, PasteRewrite rewrite, int shownDecimals, int characters) {
    box->setProperty(kShownDecimalsProperty, shownDecimals);
    box->setProperty(kCharactersProperty, characters);
    new NumberBoxGuard(box, sign, std::move(rewrite), false);
}

void TakeNumbersOnly(QLineEdit* box, SignRule sign, int characters, int shownDecimals) {
    box->setProperty(kShownDecimalsProperty, shownDecimals);
    box->setProperty(kCharactersProperty, characters);
    new NumberBoxGuard(box, sign, {}, true);
}

int NumberBoxCharacters(const QLineEdit* box) {
    const QVariant characters = box->property(kCharactersProperty);
    return characters.isValid() ? characters.toInt() : kNumberBoxCharacters;
}

int NumberBoxShownDecimals(const QLineEdit* box) {
    return std::max(0, box->property(kShownDecimalsProperty).toInt());
}

bool IsNumberBox(const QLineEdit* box) { return box->property(kCharactersProperty).isValid(); }

QString NumberTextShownIn(const QLineEdit* box, const QString& text) {
    const std::string full = text.toStdString();
    std::string digits = full;
    if (!digits.empty() && digits.front() == '-') digits.erase(0, 1);
    if (static_cast<int>(digits.size()) <= NumberBoxCharacters(box)) return text;
    return QString::fromStdString(NumberTextWithin(
        full, static_cast<std::size_t>(NumberBoxCharacters(box)) + (digits.size() < full.size()),
        LocaleDecimalSeparator()));
}

void ShowNumberText(QLineEdit* box, const QString& text) {
    const QString shownText = NumberTextShownIn(box, text);
    if (box->text() != shownText) box->setText(shownText);
    // The whole value stays readable in the tooltip of a box that shows it
    // short; the box's own tooltip comes back once its value shows whole,
    // unless the window gave it another meanwhile.
    const char* const wholeTip = "wholeNumberTip";
    const char* const ownTip = "ownToolTip";
    const QVariant shownTip = box->property(wholeTip);
    const bool showingWhole = shownTip.isValid() && box->toolTip() == shownTip.toString();
    if (shownText != text) {
        if (!showingWhole) box->setProperty(ownTip, box->toolTip());
        box->setToolTip(text);
        box->setProperty(wholeTip, text);
    } else if (shownTip.isValid()) {
        if (showingWhole) box->setToolTip(box->property(ownTip).toString());
        box->setProperty(wholeTip, QVariant());
        box->setProperty(ownTip, QVariant());
    }
}

}  // namespace zeph
