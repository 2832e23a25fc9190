#pragma once
// Number entry in the driver program's value boxes: which keys a box takes
// and what Enter does, for the driver editor's boxes and the curve view's
// angle, level and delay boxes. The key codes and the +/- step rule are
// shared with the box designer (common/value_entry.h).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/value_entry.h"
#include "driver-editor/state/parameter_fields.h"
#include "driver-editor/procedures/thiele_small_calculator.h"

namespace zeph {

class clsLoudspeaker;

// --- Driver editor boxes --------------------------------------------------

// The mark that selects a box's key rule: "n" digits and one decimal
// separator, "-n" the same plus a minus sign near the start (the slope box),
// "" any key (name and free text). Boxes without a rule give "".
std::string_view EditorBoxTag(int field);

// The key filter of the editor's boxes. Backspace always passes. Enter is
// dropped; in the Le, Qa, Fa and slope boxes it then completes the
// parameters (KeyAction::Enter; the editor first checks Le, Qa and the
// slope as Calcola does). A minus sign passes in a "-" box only at caret
// position 0 or 1. In an "n" box digits pass, and
// the decimal separator (typed with "." or ",") while `text` holds none;
// every other key, control keys such as Ctrl+C and Ctrl+V included, is
// refused. The FLe and Z12 boxes are read-only and refuse every key. `text`
// is the box's text outside its selection, which the key replaces; `caret`
// counts characters from 0.
KeyAction FilterEditorKey(int field, char32_t key, std::string_view text, int caret,
                          char separator);

// Boxes stepped by the arrow keys, their +/- images and the mouse wheel:
// Fs, Re, Qts, Qms, Spl, Le, Qa, Fa, Slope.
bool IsSteppableBox(int field);

// Enter in these boxes (Le, Qa, Fa, slope) completes the parameters.
bool EnterCompletes(int field);

// Stepping decides whether the follow-up calculation derives: it does unless
// the box that last had the focus (not the stepped one) is Le, Qa, Fa or the
// slope.
bool StepDerives(int lastFocusedField);

// --- The step rule (common/value_entry.h) -------------------------------

// ScorriValore on an editor box: steps the box and runs the follow-up
// calculation (CalcolaParametri, deriving as StepDerives says). Nothing
// happens, and no result is given, when the box is empty or the direction is
// not +1 or -1. The caller redraws the curves when the result is ok. `lead`,
// when given, names what a derivation starts from once the box is stepped.
// `accept`, when given, runs once the box is stepped: false leaves the
// stepped text and calculates and stores nothing (no result).
std::optional<CalcResult> ScorriValore(ParameterFields& fields, clsLoudspeaker& driver, int field, int direction,
                                       int lastFocusedField,
                                       const std::function<CalcLead()>& lead = nullptr,
                                       const std::function<bool()>& accept = nullptr);

// --- Curve view boxes ---------------------------------------------------------

// The off-axis angle box: Backspace passes; Enter re-captions the off-axis
// curve (KeyAction::Enter); a digit passes, and the decimal separator (typed
// with "." or ",") while the text outside the selection holds none; all else
// is refused.
KeyAction FilterAngleKey(char32_t key, std::string_view text, char separator);

// The level and delay boxes: Enter applies (KeyAction::Enter), every other key
// passes. They carry no tag, so they step with kDriverProgramSteps and "".
KeyAction FilterLevelDelayKey(char32_t key);

}  // namespace zeph
