#pragma once
// Number entry on screen: the decimal separator taken from the locale at
// start-up, and the typing, pasting and refusal of the value boxes of both
// programs (common/number_entry.h holds the rules). The windows keep their
// own key rules (Enter, Esc, the OK image...) and hand the keys that type or
// paste a number to these functions.
#include <QString>
#include <functional>
#include <string>

#include "common/number_entry.h"

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace zeph {

// Sets the separator that every number on screen shows from the default
// QLocale (the system locale, which follows LC_ALL, LC_NUMERIC and LANG,
// unless a program or test chose another): "," or "."; any other gives ".".
// Returns it.
char ApplyLocaleDecimalSeparator();

// Turns a pasted number into the form the box shows (for example two
// decimals); empty: the number as pasted.
using PasteRewrite = std::function<std::string(const std::string& number)>;

// The characters a value box takes when its field sets no other limit:
// kNumberBoxCharacters (common/number_entry.h).

// `key` typed into `box` over its selection: digits, "." and "," (both the
// locale's separator) and the minus sign where `sign` allows. True when the
// box took it; otherwise the refusal is shown and the text is unchanged. A
// number longer than the box's field takes is refused as well.
bool TypeIntoNumberBox(QLineEdit* box, char32_t key, SignRule sign);

// `pasted` pasted into `box` over its selection: its number, rewritten by
// `rewrite` when it takes the box's whole text (beside text the box keeps it
// goes in as pasted), when the box then holds one number that it can show;
// otherwise the refusal is shown with its message and nothing changes.
bool PasteIntoNumberBox(QLineEdit* box, const QString& pasted, SignRule sign, const PasteRewrite& rewrite = {});

// Shows that `box` refused the typed `key` (a letter, for one): the mark of
// ShowRefusal with the message that says what the box takes.
void RefuseKey(QLineEdit* box, char32_t key, SignRule sign);
// That message.
QString RefusedKeyText(char32_t key, SignRule sign);

// A paste whose rule rewrites the clipboard first: the clipboard's number,
// rewritten by `rewrite`, replaces the clipboard's text and is pasted. A
// clipboard that holds no one number, or a result the box cannot hold, is
// refused and the clipboard keeps its text.
bool PasteRewrittenClipboard(QLineEdit* box, SignRule sign, const PasteRewrite& rewrite);

// Shows that `box` refused a key or a paste: a beep and a brief red frame
// around the box, and `message`, when given, beside it.
void ShowRefusal(QWidget* box, const QString& message = {});

// A value `box` took after a refusal: the refusal's frame and message go at
// once (the message stood over the box for seconds after a good value).
void ClearRefusal(QWidget* box);

// The name of the brief frame ShowRefusal puts over a box.
inline constexpr const char* kRefusalMarkName = "refusalMark";

// True for the select-all key (Ctrl+A).
bool IsSelectAllKey(const QKeyEvent* event);

// The whole key rule of a plain number box, for boxes whose window has no
// rule of its own for these keys: Ctrl+A selects the whole text, a paste and
// every typed character go through the number rules (a character that is no
// part of a number is refused visibly). True when the key was dealt with;
// false for the keys the box handles as usual (Enter, Esc, Backspace,
// Delete, the caret keys, copy, cut, undo).
bool NumberBoxKey(QLineEdit* box, const QKeyEvent* key, SignRule sign);

// Every way into `box` other than the keyboard goes through the same rules:
// the context menu's Paste, the middle-button paste and dropped text.
// `shownDecimals`: the decimals the window writes the value back with, which
// a typed number must leave room for; `characters`: the most the box takes
// (see kNumberBoxCharacters).
void GuardNumberBox(QLineEdit* box, SignRule sign, PasteRewrite rewrite = {}, int shownDecimals = 0,
                    int characters = kNumberBoxCharacters);

// A box with no key rule of its own that holds one number: GuardNumberBox,
// and its keys go through NumberBoxKey.
void TakeNumbersOnly(QLineEdit* box, SignRule sign, int characters = kNumberBoxCharacters, int shownDecimals = 0);

// The characters `box` takes: those given to GuardNumberBox or
// TakeNumbersOnly, else kNumberBoxCharacters.
int NumberBoxCharacters(const QLineEdit* box);

// The decimals the window writes the value of `box` back with, as given to
// GuardNumberBox; 0 when none were given.
int NumberBoxShownDecimals(const QLineEdit* box);

// True for a box guarded by GuardNumberBox or TakeNumbersOnly.
bool IsNumberBox(const QLineEdit* box);

// The number `text` that the program wrote as `box` shows it: the text itself
// when it is no longer than the box's characters, else the short form.
QString NumberTextShownIn(const QLineEdit* box, const QString& text);

// Shows the number `text` that the program wrote in `box`: as it is when it
// is no longer than the box's characters, else in a shorter form that reads
// as the same value ("1.0E+38", see NumberTextWithin) with the whole text in
// the box's tooltip, so that no digit is cut off at its edge. The box's own
// tooltip returns once a value shows whole.
void ShowNumberText(QLineEdit* box, const QString& text);

}  // namespace zeph
