// The one translation of key presses into the value boxes' key codes: every
// window's boxes see the same code for the same key.
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "platform/typed_key.h"

using namespace zeph;

namespace {

// One key press and what each of the five functions must give for it, with 0 or false where the
// function gives nothing for that key.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    char32_t typed;       // TypedKey
    char32_t control;     // ControlLetter
    int down;             // KeyDownCode
    bool enter;           // IsEnterKey
    bool caret;           // IsCaretKey
};

// The table's edges: Ctrl+C, Ctrl+V and Ctrl+X give both a typed key and a control letter, while
// Ctrl+Z gives only the control letter. Control letters are the letter's place in the alphabet, so
// C is 3 and Z is 26. Delete carries text "\x7f" yet yields only a key-down code. Left, Right,
// Home and End count only as caret keys, and Tab and F1 give nothing at all.
const KeyCase kCases[] = {
    {"digit", Qt::Key_7, Qt::NoModifier, "7", U'7', 0, 0, false, false},
    {"comma", Qt::Key_Comma, Qt::NoModifier, ",", U',', 0, 0, false, false},
    {"accented letter", Qt::Key_Egrave, Qt::NoModifier, "\xC3\xA8", U'\u00E8', 0, 0, false, false},
    {"Return", Qt::Key_Return, Qt::NoModifier, "\r", kKeyEnter, 0, 0, true, false},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", kKeyEnter, 0, 0, true, false},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", kKeyEscape, 0, 0, false, false},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", kKeyBackspace, 0, 0, false, false},
    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03", kKeyCtrlC, 3, 0, false, false},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16", kKeyCtrlV, 22, 0, false, false},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, "\x18", kKeyCtrlX, 24, 0, false, false},
    {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, "\x1a", 0, 26, 0, false, false},
    {"Up", Qt::Key_Up, Qt::NoModifier, "", 0, 0, kKeyCodeUp, false, false},
    {"Down", Qt::Key_Down, Qt::NoModifier, "", 0, 0, kKeyCodeDown, false, false},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, "", 0, 0, kKeyCodeInsert, false, false},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", 0, 0, kKeyCodeDelete, false, false},
    {"Left", Qt::Key_Left, Qt::NoModifier, "", 0, 0, 0, false, true},
    {"Right", Qt::Key_Right, Qt::NoModifier, "", 0, 0, 0, false, true},
    {"Home", Qt::Key_Home, Qt::NoModifier, "", 0, 0, 0, false, true},
    {"End", Qt::Key_End, Qt::NoModifier, "", 0, 0, 0, false, true},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", 0, 0, 0, false, false},
    {"F1", Qt::Key_F1, Qt::NoModifier, "", 0, 0, 0, false, false},
};

// SCOPED_TRACE adds the case's name to any failure inside the loop, so a wrong row is easy to
// find.
TEST(TypedKey, EachKeyGivesTheCodesTheRulesName) {
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The event carries the key, the modifiers and the text together, so a function may decide
        // from any of them; keypad Enter comes with KeypadModifier, as the keyboard sends it.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(TypedKey(&event), c.typed);
        EXPECT_EQ(ControlLetter(&event), c.control);
        EXPECT_EQ(KeyDownCode(&event), c.down);
        EXPECT_EQ(IsEnterKey(&event), c.enter);
        EXPECT_EQ(IsCaretKey(&event), c.caret);
    }
}

}  // namespace
