#pragma once
// Number entry in the value boxes of the box designer's three tool windows
// (passive filter, active filter, room): which keys a box takes, the look of
// the OK image after a key, the clipboard rewrite of a paste and what the
// arrow keys do. The step rule itself is common/value_entry.h.
#include <string>
#include <string_view>

#include "common/value_entry.h"

namespace zeph {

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

// Key filter of an editable value box of a tool window. Only digits, the
// decimal separator (typed with "." or ",") and Backspace are typed; "-" is
// refused everywhere.
ToolKeyRule FilterToolWindowKey(ToolWindow window, char32_t key);

// Key filter of a read-only (result) box of the room window: only Ctrl+C,
// which copies the selection; every other key is refused.
KeyAction FilterRoomResultKey(char32_t key);

// The characters a tool window's value box takes, counted with the two
// decimals the window writes its value back with: room for the largest value
// the window's commit accepts (a capacitor below 10000 uF, "9999.99"; an
// inductor below 200 mH; Ft below 3000 Hz; Qt below 20), and for a room or
// a position of up to 9999.99 m or cm.
int ToolWindowBoxCharacters(ToolWindow window, int box);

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

}  // namespace zeph
