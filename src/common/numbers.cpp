/*
 * Formats numbers for value boxes and keeps, in a TextBoxState, the number a box was written with
 * beside its text, so a rounded display does not change the value. WriteNumber and
 * WriteEnteredNumber set WrittenNumber, WrittenText and Text together. BoxNumber returns
 * WrittenNumber while Text still equals WrittenText; after any edit it parses Text instead.
 * TakeTypedNumber accepts the edited text as the new written state, and WriteText clears Written.
 */
#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/rounding.h"

namespace zeph {

namespace {

// Used by every FormatNumber and FormatSingle call that takes no separator.
char g_decimalSeparator = ',';

}  // namespace

char LocaleDecimalSeparator() { return g_decimalSeparator; }
void SetLocaleDecimalSeparator(char separator) { g_decimalSeparator = separator; }

std::string FormatSingle(float value, int decimals, char separator) {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    return FormatFixed(value, decimals, HalfRule::AwayFromZero, separator);
}

std::string FormatSingle(float value, int decimals) {
    return FormatSingle(value, decimals, g_decimalSeparator);
}

float FormattedNumber(const Variant& value) {
    if (auto text = value.textIf()) return ParseNumber(*text);
    if (value.boolIf()) return 0.0f;  // "True"/"False" hold no digits
    return static_cast<float>(value.toDouble());
}

std::string FormatNumber(const Variant& value, int decimals, char separator) {
    if (value.isNull()) throw std::invalid_argument("a null value has no text form");
    return FormatSingle(FormattedNumber(value), decimals, separator);
}

std::string FormatNumber(const Variant& value, int decimals) {
    return FormatNumber(value, decimals, g_decimalSeparator);
}

void WriteNumber(TextBoxState& box, const Variant& value, int decimals) {
    // A null value is replaced by 0, which FormatNumber would otherwise reject by throwing.
    const Variant& shown = value.isNull() ? Variant(0) : value;
    box.WrittenNumber = FormattedNumber(shown);
    box.WrittenText = FormatNumber(shown, decimals);
    box.Written = true;
    box.Text = box.WrittenText;
}

void WriteEnteredNumber(TextBoxState& box, const Variant& value, int decimals) {
    const Variant& shown = value.isNull() ? Variant(0) : value;
    const float number = FormattedNumber(shown);
    // Takes the fewest decimals, from `decimals` up to 4, whose text parses back to the same
    // float. For example, 0.47 with one decimal shows "0.5", which reads as 0.5, so two decimals
    // and "0.47" are used.
    for (int d = std::max(decimals, 0); d <= 4; ++d) {
        if (ParseNumber(FormatNumber(shown, d)) == number) {
            WriteNumber(box, shown, d);
            return;
        }
    }
    WriteNumber(box, shown, decimals);
}

float BoxNumber(const TextBoxState& box) {
    // The written number holds only while the shown text is unchanged: "42.8" written for 42.76
    // still gives 42.76.
    if (box.Written && box.Text == box.WrittenText) return box.WrittenNumber;
    return ParseNumber(box.Text);
}

void TakeTypedNumber(TextBoxState& box, float number) {
    box.Written = true;
    box.WrittenNumber = number;
    // The shown text becomes the written one, so BoxNumber returns `number` until the text changes
    // again.
    box.WrittenText = box.Text;
}

const std::string& TakenText(const TextBoxState& box) {
    return box.Written && box.Text != box.WrittenText ? box.WrittenText : box.Text;
}

bool ShowsTextNotTaken(const TextBoxState& box) {
    return box.Written && box.Text != box.WrittenText;
}

void WriteText(TextBoxState& box, std::string text) {
    // With Written cleared, BoxNumber, TakenText and ShowsTextNotTaken go by Text alone.
    box.Written = false;
    box.Text = std::move(text);
}

}  // namespace zeph
