#include "platform/number_box.h"

#include <algorithm>
#include <utility>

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
void ApplyEdit(QLineEdit* box, const BoxText& before, const BoxText& after) {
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

namespace {

// A typing run: the keys typed and the pastes made into a box one after the
// other, with nothing else done to the box between them (no click, no
// focus change, no Enter, Esc, Tab, Backspace, caret key or shortcut, no
// text written by the window). Once one of them is refused, the box shows
// again what it showed before the run and refuses the rest of it: what
// Enter takes is then the value from before, never a number made of the
// keys that passed ("19" for "1e9", "10000" for ten digits).
class TypingRun : public QObject {
public:
    // The run of `box`, begun now when none is under way.
    static TypingRun& Of(QLineEdit* box) {
        auto* run = dynamic_cast<TypingRun*>(
            box->findChild<QObject*>(QLatin1String(kTypingRunName), Qt::FindDirectChildrenOnly));
        if (!run) run = new TypingRun(box);
        if (!run->underWay_) run->Begin();
        return *run;
    }

    bool Refused() const { return refused_; }

    // Puts `after`, which replaced the selection of `before`, into the box.
    void Apply(const BoxText& before, const BoxText& after) {
        const bool wasOwn = std::exchange(ownEdit_, true);
        ApplyEdit(box_, before, after);
        ownEdit_ = wasOwn;
    }

    // A key or paste refused for `why`: the box shows what it showed
    // before the run, and says so under `why`. Later in the run: `why` of
    // the first refusal again.
    void Refuse(const QString& why) {
        if (!refused_) {
            refused_ = true;
            message_ = why.isEmpty() ? why : QString::fromStdString(TextKeptMessage(why.toStdString()));
            ShowTextBefore();
        }
        ShowRefusal(box_, message_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
                if (EndsTheRun(static_cast<QKeyEvent*>(event))) End();
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Wheel: End(); break;
            default: break;
        }
        return false;
    }

private:
    static constexpr const char* kTypingRunName = "zephTypingRun";

    explicit TypingRun(QLineEdit* box) : QObject(box), box_(box) {
        setObjectName(QLatin1String(kTypingRunName));
        // Made at the box's first key, after the window's own filters: it
        // sees every event before them, the keys they take included.
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!ownEdit_) End();
        });
    }

    // A key that types nothing into the box (Enter, Esc, Tab, Backspace,
    // Delete, a caret key, a shortcut other than paste) ends the run; a
    // modifier pressed alone does not.
    static bool EndsTheRun(const QKeyEvent* key) {
        if (key->matches(QKeySequence::Paste)) return false;
        const int code = key->key();
        if ((code >= Qt::Key_Shift && code <= Qt::Key_ScrollLock) || code == Qt::Key_AltGr) return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
        const QString text = key->text();
        return text.isEmpty() || !text.at(0).isPrint();
    }

    void Begin() {
        underWay_ = true;
        refused_ = false;
        message_.clear();
        textBefore_ = box_->text();
        selectionStart_ = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
        selectionLength_ = box_->hasSelectedText() ? static_cast<int>(box_->selectedText().size()) : 0;
    }

    void End() { underWay_ = refused_ = false; }

    // The text from before the run, as one edit of the box (the window's
    // state follows its textEdited signal), with the selection it had.
    void ShowTextBefore() {
        const bool wasOwn = std::exchange(ownEdit_, true);
        if (box_->text() != textBefore_) {
            box_->selectAll();
            box_->insert(textBefore_);
        }
        if (selectionLength_ > 0) box_->setSelection(selectionStart_, selectionLength_);
        else box_->setCursorPosition(selectionStart_);
        ownEdit_ = wasOwn;
    }

    QLineEdit* box_;
    bool underWay_ = false;
    bool refused_ = false;
    bool ownEdit_ = false;
    QString message_;
    QString textBefore_;
    int selectionStart_ = 0;
    int selectionLength_ = 0;
};

// Puts `after` into the box, or shows why not: `refused` when there is no
// result, the too-long message when it would not show in full.
bool Take(QLineEdit* box, TypingRun& run, const BoxText& before, const std::optional<BoxText>& after,
          const QString& refused) {
    if (!after) {
        run.Refuse(refused);
        return false;
    }
    if (!WithinLength(box, after->text)) {
        run.Refuse(QString::fromStdString(TooLongMessage()));
        return false;
    }
    run.Apply(before, *after);
    return true;
}

}  // namespace

QString RefusedKeyText(char32_t key, SignRule sign) {
    const QString typed = QString::fromUcs4(&key, 1);
    return QString::fromStdString(RefusedKeyMessage(typed.toStdString(), sign));
}

bool TypeIntoNumberBox(QLineEdit* box, char32_t key, SignRule sign) {
    if (!box->isEnabled()) return false;  // a disabled box takes no key at all
    TypingRun& run = TypingRun::Of(box);
    if (run.Refused()) {
        run.Refuse({});
        return false;
    }
    const BoxText before = TextOf(box);
    return Take(box, run, before, TypeNumberKey(before, key, LocaleDecimalSeparator(), sign),
                RefusedKeyText(key, sign));
}

void RefuseKey(QLineEdit* box, char32_t key, SignRule sign) {
    // A box that only shows a result takes no key: its mark says enough.
    if (box->isReadOnly()) {
        ShowRefusal(box);
        return;
    }
    TypingRun::Of(box).Refuse(RefusedKeyText(key, sign));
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
    TypingRun& run = TypingRun::Of(box);
    if (run.Refused()) {
        run.Refuse({});
        return false;
    }
    const auto after = number ? PasteNumberText(before, *number, separator, sign) : std::nullopt;
    // A number that is no number beside the text the box keeps: the
    // message quotes what the box would hold, the fault being there.
    const std::string named = number ? TextWithSelectionReplaced(before, *number) : text;
    return Take(box, run, before, after, QString::fromStdString(NotOneNumberMessage(named)));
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
