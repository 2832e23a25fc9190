#pragma once
// Turning text into numbers and back, for value boxes and screens.
#include <string>

#include "common/control_state.h"
#include "common/parse_number.h"
#include "common/variant.h"

namespace zeph {

// The decimal separator of the user's locale, used by FormatNumber. The
// program sets it once at start-up; it is ',' until then.
char LocaleDecimalSeparator();
void SetLocaleDecimalSeparator(char separator);

// Number to text with a fixed count of decimals (0 to 4; more give four), at
// least one integer digit, halves away from zero, the locale's separator.
// The value first becomes a single-precision number: a text is read through
// ParseNumber, empty as 0. A null value has no text form: it throws
// std::invalid_argument.
std::string FormatNumber(const Variant& value, int decimals, char separator);
std::string FormatNumber(const Variant& value, int decimals);
// The single-precision number FormatNumber writes for a value that is not null.
float FormattedNumber(const Variant& value);

// A value written into a box as FormatNumber writes it (a null value as 0),
// with its number kept beside the text: a box shows its value rounded.
void WriteNumber(TextBoxState& box, const Variant& value, int decimals);
// The same for a value the user may have typed: with `decimals` decimals, or
// more, up to four, when the value needs them to read back as itself (a typed
// 0.47 shows "0.47" where one decimal would show "0.5"). A value that no
// count up to four writes exactly, a computed one, shows `decimals`.
void WriteEnteredNumber(TextBoxState& box, const Variant& value, int decimals);
// The number a box stands for: the number written into it while it still
// shows the text written for it, else the number its text reads. An
// untouched box, committed again, keeps its value ("42.8" stands for 42.76).
float BoxNumber(const TextBoxState& box);
// A text the user typed into such a box, taken as it stands for `number`:
// the box now stands for it, as if written so.
void TakeTypedNumber(TextBoxState& box, float number);
// The text of a box as it stands for the value it was written with or that
// was taken from it: the text written last while the user's typing, not yet
// taken or refused, has changed it; else the text it shows.
const std::string& TakenText(const TextBoxState& box);
// Whether the box shows a text that is not the value in force: typed,
// pasted, deleted or refused and left in it since a number was written
// into it or taken from it.
bool ShowsTextNotTaken(const TextBoxState& box);
// Any other text written into such a box (a proposal, a value in full): the
// box no longer stands for the number written before.
void WriteText(TextBoxState& box, std::string text);

// The driver program formats its single-precision values directly.
std::string FormatSingle(float value, int decimals, char separator);
std::string FormatSingle(float value, int decimals);

}  // namespace zeph
