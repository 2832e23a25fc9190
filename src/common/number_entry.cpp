/*
 * Checks keystrokes and pastes against a value box's text and selection, and builds the messages
 * shown when input is refused. TypeNumberKey and PasteNumberText both go through Replace. Replace
 * splices the insertion into the selection with TextWithSelectionReplaced and accepts the result
 * only when IsNumberInProgress holds for the whole text. PastedNumberText first reduces a pasted
 * text to a bare number. Messages come from the loaded language, with English fallbacks, and their
 * placeholders are filled by FillPlaces.
 */
#include "common/number_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/language_support.h"
#include "common/numbers.h"
#include "common/text_case.h"

namespace zeph {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Message `number` of the language loaded last, `english` while none is.
std::string EntryText(int number, const std::string& english, const std::vector<std::string>& values) {
    // An empty result selects the English text; either way the placeholders are filled from
    // `values`.
    const std::string text = LoadedLanguageString(number);
    return FillPlaces(text.empty() ? english : text, values);
}

// A bound as the messages show it: the number, then its unit if any.
std::string WithUnit(std::string_view value, std::string_view unit) {
    return unit.empty() ? std::string(value) : std::string(value) + " " + std::string(unit);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The selection clamped to the text.
void Clamp(const BoxText& box, std::size_t& start, std::size_t& length) {
    // Both bounds come from the current text: a start past the end moves to the end, and the
    // length is cut to what remains after the start. For example, start 5 and length 9 in "12.5"
    // give start 4 and length 0; negative values give 0.
    start = static_cast<std::size_t>(std::clamp(box.selectionStart, 0, static_cast<int>(box.text.size())));
    length = static_cast<std::size_t>(std::clamp(box.selectionLength, 0, static_cast<int>(box.text.size() - start)));
}

std::optional<BoxText> Replace(const BoxText& box, std::string_view inserted, char separator, SignRule sign) {
    std::size_t start = 0, length = 0;
    Clamp(box, start, length);
    BoxText result;
    // The candidate text is built before any check and `box` is not changed, so on a refusal the
    // caller still holds the old box.
    result.text = TextWithSelectionReplaced(box, inserted);
    // A minus sign the box already showed (a value the program wrote) stays
    // while the edit leaves it alone.
    if (sign == SignRule::None && start > 0 && box.text.front() == '-') sign = SignRule::Leading;
    // A lone "-", an empty text or a lone separator passes this check, so an entry can be typed
    // step by step.
    if (!IsNumberInProgress(result.text, separator, sign)) return std::nullopt;
    // The caret lands just after the inserted text, with no selection: inserting "7" over start 2,
    // length 3 gives caret 3.
    result.selectionStart = static_cast<int>(start + inserted.size());
    result.selectionLength = 0;
    return result;
}

}  // namespace

char SeparatorForDecimalPoint(char32_t decimalPoint) { return decimalPoint == U',' ? ',' : '.'; }

bool IsSeparatorKey(char32_t key) { return key == U'.' || key == U','; }

bool IsDigitKey(char32_t key) { return key >= U'0' && key <= U'9'; }

bool IsNumberKey(char32_t key) { return IsDigitKey(key) || IsSeparatorKey(key); }

bool IsNumberInProgress(std::string_view text, char separator, SignRule sign) {
    std::size_t i = 0;
    // A minus is skipped only at index 0 under Leading; anywhere else, or under None, it falls
    // through to the refusal below.
    if (sign == SignRule::Leading && !text.empty() && text[0] == '-') i = 1;
    bool separatorSeen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) continue;
        // Only the given separator counts; the other of "." and "," is refused like a letter.
        if (c == separator && !separatorSeen) {
            separatorSeen = true;
            continue;
        }
        return false;
    }
    return true;
}

std::optional<BoxText> TypeNumberKey(const BoxText& box, char32_t key, char separator, SignRule sign) {
    char typed = 0;
    // Both separator keys map to `separator`, so "," typed in a "." box inserts "."; a minus key
    // passes only when the box takes a sign, and Replace then checks where it stands.
    if (IsDigitKey(key)) typed = static_cast<char>(key);
    else if (IsSeparatorKey(key)) typed = separator;
    else if (key == U'-' && sign != SignRule::None) typed = '-';
    else return std::nullopt;
    return Replace(box, std::string_view(&typed, 1), separator, sign);
}

std::optional<std::string> PastedNumberText(std::string_view pasted, char separator, SignRule sign) {
    // The trim also drops CR and LF, so a copied line with its line break still reads as a number.
    std::size_t first = 0, last = pasted.size();
    while (first < last && IsBlank(pasted[first])) ++first;
    while (last > first && IsBlank(pasted[last - 1])) --last;
    const std::string_view s = pasted.substr(first, last - first);
    std::string number;
    std::size_t i = 0;
    // A leading "+" is dropped from the result; a "-" is kept only when the box takes a sign, and
    // otherwise the whole paste is refused.
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-') {
            if (sign == SignRule::None) return std::nullopt;
            number += '-';
        }
        ++i;
    }
    bool digits = false, separatorSeen = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            number += c;
            digits = true;
        } else if ((c == '.' || c == ',') && !separatorSeen) {
            // Either separator is written as `separator`: "4,7" pasted with "." gives "4.7". A
            // second separator stops this scan and is then refused by the unit check below.
            number += separator;
            separatorSeen = true;
        } else {
            break;
        }
    }
    // A text with no digit before the scan stopped, such as "Hz" or ".", is not a number.
    if (!digits) return std::nullopt;
    // What follows is a unit ("Hz", "dm3", "µF", "kg/m3"): it holds no
    // separator and no sign, and a digit only inside a word of it, so that a
    // second number ("50 12", "45 dm3 12") is refused. An exponent attached
    // to the number ("1e3", "1E-2") would change its value: refused too.
    if (i + 1 < s.size() && (s[i] == 'e' || s[i] == 'E') &&
        (IsDigit(s[i + 1]) || s[i + 1] == '-' || s[i + 1] == '+'))
        return std::nullopt;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '.' || c == ',' || c == '-' || c == '+') return std::nullopt;
        // A digit right after a blank starts a second number, while a digit joined to letters, as
        // in "dm3", belongs to the unit. `s[i - 1]` exists because at least one digit was read
        // before `i`.
        if (IsDigit(c) && IsBlank(s[i - 1])) return std::nullopt;
    }
    return number;
}

std::string TextWithSelectionReplaced(const BoxText& box, std::string_view inserted) {
    std::size_t start = 0, length = 0;
    Clamp(box, start, length);
    // After Clamp, `start + length` never exceeds the text size, so both substrings stay in range.
    std::string text = box.text.substr(0, start);
    text += inserted;
    text += box.text.substr(start + length);
    return text;
}

std::optional<BoxText> PasteNumberText(const BoxText& box, std::string_view number, char separator, SignRule sign) {
    // A paste goes through the same check as typing, so a minus the box already shows is kept in
    // the same way.
    return Replace(box, number, separator, sign);
}

std::string NumberTextWithin(std::string_view text, std::size_t room, char separator) {
    if (text.size() <= room) return std::string(text);
    // The value is the single-precision one ParseNumber reads, so the scientific form reads back
    // as that same value.
    const double value = ParseNumber(text);
    std::string shown;
    // Tries `room` mantissa decimals first, then fewer, and takes the first form that fits. For
    // example, with room 7, 1e38 first fits at one decimal as "1.0E+38". If even zero decimals do
    // not fit, the last form tried is returned.
    for (int digits = static_cast<int>(room); digits >= 0; --digits) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*E", digits, value);
        shown = buffer;
        if (shown.size() <= room) break;
    }
    // The point of the printf form becomes the box's separator.
    std::replace(shown.begin(), shown.end(), '.', separator);
    return shown;
}

std::string NotOneNumberMessage(std::string_view pasted) {
    // A long paste is quoted by its start only.
    std::string quoted(pasted.substr(0, 40));
    if (pasted.size() > 40) quoted += "...";
    return EntryText(entry_texts::NotOneNumber, "%1 is not one number: it was not pasted.", {"\"" + quoted + "\""});
}

std::string TextKeptMessage(std::string_view refusal) {
    return std::string(refusal) + "\n" +
           EntryText(entry_texts::TextKept, "The box keeps the text it had before this typing.", {});
}

std::string TooLongMessage() {
    return EntryText(entry_texts::TooLong, "A number this long does not fit in the box: it was not taken.", {});
}

std::string RefusedKeyMessage(std::string_view key, SignRule sign) {
    const std::string quoted = "\"" + std::string(key) + "\"";
    // Only boxes that take a leading minus get the message naming it; any other sign rule gets the
    // plain one.
    if (sign == SignRule::Leading)
        return EntryText(entry_texts::RefusedKeySigned,
                         "%1 cannot be typed here: the box takes digits, one decimal separator and a leading minus "
                         "sign.",
                         {quoted});
    return EntryText(entry_texts::RefusedKey,
                     "%1 cannot be typed here: the box takes digits and one decimal separator.", {quoted});
}

BoxMagnitudes NumberBoxMagnitudes(int characters, int shownDecimals) {
    // "0." and the digits after it; all nines before the decimals kept.
    const double least = std::pow(10.0, -(characters - 2));
    // With no decimals shown, every character is a digit: 8 characters give 10^8 - 1 = 99999999.
    if (shownDecimals <= 0) return {least, std::pow(10.0, characters) - 1};
    // Otherwise the separator and the decimals take their room: 8 characters with 2 decimals leave
    // 5 whole digits, and 10^5 - 0.01 = 99999.99.
    const int whole = characters - shownDecimals - 1;
    return {least, std::pow(10.0, whole) - std::pow(10.0, -shownDecimals)};
}

std::string RangeMessage(std::string_view low, std::string_view high, std::string_view unit) {
    return EntryText(entry_texts::Range, "The value must lie between %1 and %2.",
                     {WithUnit(low, unit), WithUnit(high, unit)});
}

std::string MinimumMessage(std::string_view low, std::string_view unit) {
    return EntryText(entry_texts::Minimum, "The value must be at least %1.", {WithUnit(low, unit)});
}

}  // namespace zeph
