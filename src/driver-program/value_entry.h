#pragma once
// Number entry in value boxes: which keys a box takes, what Enter does, and
// the +/- step rule. The driver editor's boxes, the curve view's angle, level
// and delay boxes, and the value boxes of the box designer's tool windows
// share the rules and differ in the details named below.
#include <optional>
#include <string>
#include <string_view>

#include "driver-program/parameter_fields.h"
#include "driver-program/thiele_small_calculator.h"

namespace zeph {
class clsLoudspeaker;
}

namespace zeph::driver_program {

// Character codes of the keys the rules name.
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyEnter = 13;
inline constexpr char32_t kKeyEscape = 27;
inline constexpr char32_t kKeyCtrlC = 3;
inline constexpr char32_t kKeyCtrlV = 22;
inline constexpr char32_t kKeyCtrlX = 24;
// Key codes of the arrow keys (key-down events).
inline constexpr int kKeyCodeUp = 38;
inline constexpr int kKeyCodeDown = 40;

enum class KeyAction {
    Accept,  // the box takes the key
    Refuse,  // the key is dropped
    Enter,   // the key is dropped and the box's Enter action runs
};

// --- Driver editor boxes --------------------------------------------------

// The mark that selects a box's key rule: "n" digits and one decimal
// separator, "-n" the same plus a minus sign near the start (the slope box),
// "" any key (name and free text). Boxes without a rule give "".
std::string_view EditorBoxTag(int field);

// The key filter of the editor's boxes. Backspace always passes. Enter is
// dropped; in the Le, Qa, Fa and slope boxes it then completes the
// parameters (KeyAction::Enter, without the page checks). A minus sign passes
// in a "-" box only at caret position 0 or 1. In an "n" box digits pass, and
// the decimal separator while the text holds none; every other key, control
// keys such as Ctrl+C and Ctrl+V included, is refused. The FLe and Z12 boxes
// are read-only and refuse every key. `caret` counts characters from 0.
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

// --- The step rule ----------------------------------------------------------

// What a step down does at or below zero.
enum class StepFloor {
    // Driver program: down only from a value above 0, or in a box whose tag
    // begins with "-"; otherwise the value stays and the text is rewritten.
    AboveZeroOrSignedTag,
    // Filter windows of the box designer: down from 0 or below does nothing
    // and the text is left unchanged.
    NothingAtOrBelowZero,
    // Room window: at exactly 0, a "+" tag keeps the value on a step down and
    // a "-" tag on a step up; the text is rewritten.
    ZeroByTag,
};

struct StepRule {
    float thirdBound;  // |v| from which the step is 10 instead of 1
    StepFloor floor;
};

inline constexpr StepRule kDriverProgramSteps{200.0f, StepFloor::AboveZeroOrSignedTag};
inline constexpr StepRule kFilterWindowSteps{100.0f, StepFloor::NothingAtOrBelowZero};
inline constexpr StepRule kRoomWindowSteps{100.0f, StepFloor::ZeroByTag};

// The step for a value: 0.01 below 1, 0.1 below 10, 1 below the third bound,
// 10 below 1000, else 100 (bounds strict: |v| = 1 steps by 0.1).
float StepSize(float value, float thirdBound);

// The box text after one step in `direction` (+1 or -1), written with 2
// decimals. Nothing (no text is written) for an empty box, a direction other
// than +1 or -1, or a step the floor refuses outright. A text that is not a
// number steps from 0.
std::optional<std::string> SteppedText(std::string_view text, int direction, std::string_view tag,
                                       const StepRule& rule);

// ScorriValore on an editor box: steps the box and runs the follow-up
// calculation (CalcolaParametri, deriving as StepDerives says). Nothing
// happens, and no result is given, when the box is empty or the direction is
// not +1 or -1. The caller redraws the curves when the result is ok.
std::optional<CalcResult> ScorriValore(ParameterFields& fields, clsLoudspeaker& driver, int field, int direction,
                                       int lastFocusedField);

// --- Curve view boxes ---------------------------------------------------------

// The off-axis angle box: Backspace passes; Enter re-captions the off-axis
// curve (KeyAction::Enter); a digit passes, and the decimal separator while
// the text holds none; all else is refused.
KeyAction FilterAngleKey(char32_t key, std::string_view text, char separator);

// The level and delay boxes: Enter applies (KeyAction::Enter), every other key
// passes. They carry no tag, so they step with kDriverProgramSteps and "".
KeyAction FilterLevelDelayKey(char32_t key);

// --- Tool windows of the box designer -------------------------------------

enum class ToolWindow { PassiveFilter, ActiveFilter, Room };

// The look of a tool window's OK image after a key.
enum class OkLook { Unchanged, Red, Blue };

struct ToolKeyRule {
    KeyAction action = KeyAction::Refuse;  // Enter: the window commits
    OkLook look = OkLook::Unchanged;
    bool yield = false;             // let the window redraw before the key reaches the box
    bool rewriteClipboard = false;  // Ctrl+V: the clipboard becomes RewritePastedNumber of its text first
    bool restoreUndo = false;       // Esc in the active filter window: the undo copy is restored
};

// Key filter of an editable value box of a tool window. Only digits, "," and
// Backspace are typed ("." and "-" are refused everywhere).
ToolKeyRule FilterToolWindowKey(ToolWindow window, char32_t key);

// Key filter of a read-only (result) box of the room window: only Ctrl+C,
// which copies the selection; every other key is refused.
KeyAction FilterRoomResultKey(char32_t key);

// Clipboard text for a paste into a tool window box: the pasted number with 2
// decimals (0 for a text without a number).
std::string RewritePastedNumber(std::string_view clipboardText);

// Arrow keys in an editable tool window box holding `value`: the step
// direction (0: no step) and whether the OK image turns red and the window
// commits. The passive filter ignores Down at 0 or below; the active filter
// commits after Down even when the step rule refuses it.
struct ToolArrowRule {
    int direction = 0;
    bool red = false;
    bool commit = false;
};
ToolArrowRule ToolWindowArrowKey(ToolWindow window, int keyCode, float value);

}  // namespace zeph::driver_program
