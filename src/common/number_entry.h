#pragma once
// What typing and pasting do to the text of a value box, for every value box
// of both programs. A box holds one number in the user's form: digits, at
// most one decimal separator (the locale's), and a minus sign only where the
// box takes one. Both the "." key and the "," key type the locale's
// separator; whatever would leave the box holding something else than one
// number is refused, so the box never holds a number the user did not type.
#include <optional>
#include <string>
#include <string_view>

namespace zeph {

// Where a value box takes a minus sign.
enum class SignRule {
    None,     // never
    Leading,  // as the first character, once
};

// A box's text with its selection; with nothing selected `selectionLength`
// is 0 and `selectionStart` is the caret. Positions count characters.
struct BoxText {
    std::string text;
    int selectionStart = 0;
    int selectionLength = 0;

    bool operator==(const BoxText&) const = default;
};

// The characters a value box takes (digits and the separator, counted with
// the decimals the window writes the value back with; a leading minus sign
// is not counted) when its field sets no other limit: a number up to
// 99999.99. A field sets the length of its largest valid value; the box is
// wide enough to show that many characters.
inline constexpr int kNumberBoxCharacters = 8;

// The magnitudes a value box of `characters` characters holds, its sign
// aside: from the least above 0 ("0.000001" in eight characters) to the
// largest that still leaves room for the `shownDecimals` decimals the window
// writes the value back with ("99999999" in eight with none, "99999.99"
// with two). The readers of files take a value only within these too.
struct BoxMagnitudes {
    double least;
    double largest;
};
BoxMagnitudes NumberBoxMagnitudes(int characters, int shownDecimals = 0);

// The separator the programs show for a locale whose decimal point is
// `decimalPoint`: "," or "."; any other falls back to ".".
char SeparatorForDecimalPoint(char32_t decimalPoint);

// True for the keys that type a decimal separator: "." and ",".
bool IsSeparatorKey(char32_t key);

// True for the keys that type a digit.
bool IsDigitKey(char32_t key);

// True for the keys that type a number's characters in every value box: a
// digit or a decimal separator.
bool IsNumberKey(char32_t key);

// The box after `key` was typed over its selection (the typed character
// replaces the selected text; the caret follows it). Digits are taken; "."
// and "," both type `separator`, refused when the text outside the selection
// already holds one; a minus sign as `sign` allows. Nothing for a refused key.
std::optional<BoxText> TypeNumberKey(const BoxText& box, char32_t key, char separator, SignRule sign);

// The number of a pasted text written with `separator`: blanks at both ends
// and a unit after the number ("12.5 Hz", "4,7mH", "45,5 dm3", "330 µF")
// are dropped, "." and "," both read as the separator. Nothing when the text
// is not one number: no digit, a second separator ("1.000,5"), a second
// number ("50 12", "45 dm3 12"), an exponent ("1e3"), a separator or sign in
// the unit, or a minus sign the box does not take.
std::optional<std::string> PastedNumberText(std::string_view pasted, char separator, SignRule sign);

// The box after pasting `number` (already one number, as PastedNumberText
// gives) over its selection. Nothing when the whole text would not be one
// number, for example a second separator left outside the selection.
std::optional<BoxText> PasteNumberText(const BoxText& box, std::string_view number, char separator, SignRule sign);

// The text of `box` with `inserted` in place of its selection, whatever it
// then holds (what a paste would leave, to be named when it is refused).
std::string TextWithSelectionReplaced(const BoxText& box, std::string_view inserted);

// True when `text` is one number as a box may hold it while being typed:
// digits, at most one `separator`, a leading minus sign where `sign` allows.
// An empty text, a lone sign or a lone separator count.
bool IsNumberInProgress(std::string_view text, char separator, SignRule sign);

// A number the program wrote (`text`, with `separator`) in at most `room`
// characters: the text itself when it is that short, else the same value in
// scientific form with as many digits as fit ("1.0E+38", "-2.5E+12"), which
// ParseNumber reads back as that value. Never the text cut short.
std::string NumberTextWithin(std::string_view text, std::size_t room, char separator);

// Language strings of the messages below, the same numbers in both
// programs' files; "%1" and "%2" are filled as each message says.
namespace entry_texts {
inline constexpr int NotOneNumber = 500;      // "%1" the pasted text, quoted
inline constexpr int TooLong = 498;
inline constexpr int RefusedKeySigned = 497;  // "%1" the key, quoted: a box that takes a minus sign
inline constexpr int RefusedKey = 484;        // "%1" the key, quoted: a box that takes none
inline constexpr int Range = 483;             // "%1" the least value, "%2" the largest, units included
inline constexpr int Minimum = 482;           // "%1" the least value, unit included
inline constexpr int TextKept = 464;
}  // namespace entry_texts

// Messages for refused input, in the language loaded last
// (LoadedLanguageString), in English while none is loaded.
// A paste that is not one number, quoting `pasted`: the pasted text, or the
// box's whole text with it when the pasted number goes in beside text the
// box keeps.
std::string NotOneNumberMessage(std::string_view pasted);
// A number longer than its box can show.
std::string TooLongMessage();
// A key the box does not take (`key` as typed, UTF-8): a letter, a second
// separator, a minus sign where `sign` allows none.
std::string RefusedKeyMessage(std::string_view key, SignRule sign);
// A value outside the range the field takes, bounds as shown.
std::string RangeMessage(std::string_view low, std::string_view high, std::string_view unit);
// A value below the least the field takes.
std::string MinimumMessage(std::string_view low, std::string_view unit);
// The message of a key or paste refused while typing (`refusal`, one of the
// above), followed on a line of its own by the sentence that says the box
// shows the text it had before that typing again.
std::string TextKeptMessage(std::string_view refusal);

}  // namespace zeph
