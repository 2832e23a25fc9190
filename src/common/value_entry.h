#pragma once
// Number entry shared by the value boxes of both programs: the key codes the
// rules name, what a key does to a box, and the +/- step rule with the floor
// each kind of box keeps at zero.
#include <optional>
#include <string>
#include <string_view>

namespace zeph {

// Character codes of the keys the rules name.
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyEnter = 13;
inline constexpr char32_t kKeyEscape = 27;
inline constexpr char32_t kKeyCtrlC = 3;
inline constexpr char32_t kKeyCtrlV = 22;
inline constexpr char32_t kKeyCtrlX = 24;
// Key codes of the arrow, Insert and Delete keys (key-down events).
inline constexpr int kKeyCodeUp = 38;
inline constexpr int kKeyCodeDown = 40;
inline constexpr int kKeyCodeInsert = 45;
inline constexpr int kKeyCodeDelete = 46;

enum class KeyAction {
    Accept,  // the box takes the key
    Refuse,  // the key is dropped
    Enter,   // the key is dropped and the box's Enter action runs
};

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

}  // namespace zeph
