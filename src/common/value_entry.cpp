/*
 * Turns one +/- key press on a number box into the box's new text. StepSize picks the step from
 * the value's magnitude. SteppedText applies the floor rule of the box kind, adds the step and
 * writes the result with two decimals.
 */
#include "common/value_entry.h"

#include <cmath>

#include "common/numbers.h"

namespace zeph {

float StepSize(float value, float thirdBound) {
    const float magnitude = std::fabs(value);
    if (magnitude < 1.0f) return 0.01f;
    if (magnitude < 10.0f) return 0.1f;
    if (magnitude < thirdBound) return 1.0f;
    if (magnitude < 1000.0f) return 10.0f;
    return 100.0f;
}

std::optional<std::string> SteppedText(std::string_view text, int direction, std::string_view tag,
                                       const StepRule& rule) {
    if (text.empty()) return std::nullopt;
    if (direction != 1 && direction != -1) return std::nullopt;
    float value = ParseNumber(text);
    // Worked example: a value of 150 steps by 1 with a third bound of 200. With a bound of 100 it
    // steps by 10, so a step down gives 140.
    const double step = direction * static_cast<double>(StepSize(value, rule.thirdBound));
    bool move = true;
    const bool plusTag = tag.find('+') != std::string_view::npos;
    const bool minusTag = tag.find('-') != std::string_view::npos;
    switch (rule.floor) {
        case StepFloor::AboveZeroOrSignedTag:
            // A driver box at 0 stepping down keeps its value unless its tag begins with "-", but
            // it still returns the two-decimal text.
            move = direction == 1 || value > 0.0f || (!tag.empty() && tag.front() == '-');
            break;
        case StepFloor::NothingAtOrBelowZero:
            if (direction == -1 && value <= 0.0f) return std::nullopt;
            break;
        case StepFloor::ZeroByTag:
            // Only an exact 0 is held. Under a "+" tag, 0.01 minus the step of 0.01 gives exactly
            // 0, and the next step down then stays at 0.
            if (value == 0.0f && direction == -1 && plusTag) move = false;
            if (value == 0.0f && direction == 1 && minusTag) move = false;
            break;
    }
    if (move) value = static_cast<float>(value + step);
    return FormatSingle(value, 2);
}

}  // namespace zeph
