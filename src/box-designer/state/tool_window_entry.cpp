/*
 * Decides how a tool window's value boxes react to keys. It maps a typed key to an action and an
 * OK-image look, guards the room's result boxes, rewrites a paste as a two-decimal number, turns
 * the arrow keys into step directions and gives each box's character limit.
 */
#include "box-designer/state/tool_window_entry.h"

#include "common/number_entry.h"
#include "common/numbers.h"

namespace zeph {

ToolKeyRule FilterToolWindowKey(ToolWindow window, char32_t key) {
    const bool passive = window == ToolWindow::PassiveFilter;
    const bool active = window == ToolWindow::ActiveFilter;
    if (IsNumberKey(key) || key == kKeyBackspace) {
        if (window == ToolWindow::Room) return {KeyAction::Accept};
        // In the filter windows typing turns the OK image red and yields first; the room window
        // takes the key with no change of look.
        return {KeyAction::Accept, OkLook::Red, true};
    }
    if (key == kKeyCtrlC || key == kKeyCtrlX) {
        if (passive) return {KeyAction::Refuse};
        // Copy and cut count as edits only in the active filter, so its OK image turns red.
        if (active) return {KeyAction::Accept, OkLook::Red, true};
        return {KeyAction::Accept};
    }
    if (key == kKeyCtrlV) {
        if (passive) return {KeyAction::Refuse};
        return {KeyAction::Accept, OkLook::Unchanged, false, true};
    }
    // Enter always commits; only the active filter leaves its OK image as it is.
    if (key == kKeyEnter) return {KeyAction::Enter, active ? OkLook::Unchanged : OkLook::Blue};
    if (key == kKeyEscape && active) return {KeyAction::Refuse, OkLook::Unchanged, false, false, true};
    return {KeyAction::Refuse};
}

KeyAction FilterRoomResultKey(char32_t key) { return key == kKeyCtrlC ? KeyAction::Accept : KeyAction::Refuse; }

std::string RewritePastedNumber(std::string_view clipboardText) {
    return FormatSingle(ParseNumber(clipboardText), 2);
}

ToolArrowRule ToolWindowArrowKey(ToolWindow window, int keyCode, float value) {
    const bool red = window != ToolWindow::ActiveFilter;
    if (keyCode == kKeyCodeUp) return {1, red, true};
    if (keyCode == kKeyCodeDown) {
        // The passive filter returns the empty rule here: direction 0, no red and no commit.
        if (window == ToolWindow::PassiveFilter && value <= 0.0f) return {};
        return {-1, red, true};
    }
    return {};
}

int ToolWindowBoxCharacters(ToolWindow window, int box) {
    switch (window) {
        case ToolWindow::PassiveFilter: return box == 0 ? 7 : 6;
        case ToolWindow::ActiveFilter: return box == 0 ? 7 : 5;
        case ToolWindow::Room: break;
    }
    // Room boxes take 7 characters, room for 9999.99.
    return 7;
}

}  // namespace zeph
