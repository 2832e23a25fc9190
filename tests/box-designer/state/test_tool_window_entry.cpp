/*
 * Checks the key rules of the three tool windows against a table, then their arrow-key steps and
 * how pasted numbers are rewritten. Each row sends one window and one key through
 * FilterToolWindowKey and compares every field of the returned rule. The room's result box is
 * checked on its own through FilterRoomResultKey. The decimal separator is global, so the paste
 * checks set it and then restore it.
 */
#include <gtest/gtest.h>

#include "common/numbers.h"
#include "box-designer/state/tool_window_entry.h"

using namespace zeph;

TEST(ToolWindowKeys, FollowEachWindowsTable) {
    struct ToolCase {
        ToolWindow window;
        char32_t key;
        KeyAction action;
        OkLook look;
        bool yield;
        bool rewrite;
        bool undo;
    };
    using enum ToolWindow;
    // The rows show how the windows differ: the passive filter refuses Ctrl+C and Ctrl+V where the
    // active filter accepts them, Escape restores the undo text in the active filter and not in
    // the passive one, and Enter turns the OK image blue in the passive filter and the room but
    // not in the active filter.
    const ToolCase cases[] = {
        {PassiveFilter, U'5', KeyAction::Accept, OkLook::Red, true, false, false},
        {ActiveFilter, U',', KeyAction::Accept, OkLook::Red, true, false, false},
        {Room, kKeyBackspace, KeyAction::Accept, OkLook::Unchanged, false, false, false},
        {PassiveFilter, kKeyCtrlC, KeyAction::Refuse, OkLook::Unchanged, false, false, false},
        {ActiveFilter, kKeyCtrlC, KeyAction::Accept, OkLook::Red, true, false, false},
        {Room, kKeyCtrlX, KeyAction::Accept, OkLook::Unchanged, false, false, false},
        {PassiveFilter, kKeyCtrlV, KeyAction::Refuse, OkLook::Unchanged, false, false, false},
        {ActiveFilter, kKeyCtrlV, KeyAction::Accept, OkLook::Unchanged, false, true, false},
        {Room, kKeyCtrlV, KeyAction::Accept, OkLook::Unchanged, false, true, false},
        {PassiveFilter, kKeyEnter, KeyAction::Enter, OkLook::Blue, false, false, false},
        {ActiveFilter, kKeyEnter, KeyAction::Enter, OkLook::Unchanged, false, false, false},
        {Room, kKeyEnter, KeyAction::Enter, OkLook::Blue, false, false, false},
        {ActiveFilter, kKeyEscape, KeyAction::Refuse, OkLook::Unchanged, false, false, true},
        {PassiveFilter, kKeyEscape, KeyAction::Refuse, OkLook::Unchanged, false, false, false},
        {Room, U'.', KeyAction::Accept, OkLook::Unchanged, false, false, false},
        {PassiveFilter, U'.', KeyAction::Accept, OkLook::Red, true, false, false},
        {ActiveFilter, U'-', KeyAction::Refuse, OkLook::Unchanged, false, false, false},
    };
    for (const auto& c : cases) {
        ToolKeyRule rule = FilterToolWindowKey(c.window, c.key);
        SCOPED_TRACE(::testing::Message() << "window " << static_cast<int>(c.window) << " key "
                                          << static_cast<int>(c.key));
        EXPECT_EQ(rule.action, c.action);
        EXPECT_EQ(rule.look, c.look);
        EXPECT_EQ(rule.yield, c.yield);
        EXPECT_EQ(rule.rewriteClipboard, c.rewrite);
        EXPECT_EQ(rule.restoreUndo, c.undo);
    }
    // The room's result box accepts Ctrl+C but refuses a digit and Backspace, so its text can be
    // copied but not edited.
    EXPECT_EQ(FilterRoomResultKey(kKeyCtrlC), KeyAction::Accept);
    EXPECT_EQ(FilterRoomResultKey(U'1'), KeyAction::Refuse);
    EXPECT_EQ(FilterRoomResultKey(kKeyBackspace), KeyAction::Refuse);
}

TEST(ToolWindowKeys, ArrowKeysAndPastedNumbers) {
    auto same = [](ToolArrowRule a, ToolArrowRule b) {
        return a.direction == b.direction && a.red == b.red && a.commit == b.commit;
    };
    // At a value of 0 the passive filter takes no Down step, while the active filter still steps
    // down and does not turn red.
    EXPECT_TRUE(same(ToolWindowArrowKey(ToolWindow::PassiveFilter, kKeyCodeDown, 0.0f), {}));
    EXPECT_TRUE(same(ToolWindowArrowKey(ToolWindow::PassiveFilter, kKeyCodeDown, 1.0f), {-1, true, true}));
    EXPECT_TRUE(same(ToolWindowArrowKey(ToolWindow::ActiveFilter, kKeyCodeDown, 0.0f), {-1, false, true}));
    EXPECT_TRUE(same(ToolWindowArrowKey(ToolWindow::Room, kKeyCodeUp, 0.0f), {1, true, true}));
    // Key code 37 gives the default rule even at a nonzero value.
    EXPECT_TRUE(same(ToolWindowArrowKey(ToolWindow::Room, 37, 3.0f), {}));

    const char saved = LocaleDecimalSeparator();
    SetLocaleDecimalSeparator(',');
    // With ',' as the separator, a pasted "12.5 Hz" comes back with two decimals and without its
    // trailing unit, and an empty paste becomes zero.
    EXPECT_EQ(RewritePastedNumber("12.5 Hz"), "12,50");
    EXPECT_EQ(RewritePastedNumber(""), "0,00");
    SetLocaleDecimalSeparator(saved);
}
