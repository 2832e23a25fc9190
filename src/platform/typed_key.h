#pragma once
// A key press as the value boxes' rules see it (common/value_entry.h): the
// one translation of Qt's key events into the rules' character and key
// codes, for both programs' windows.
#include "common/value_entry.h"

class QKeyEvent;

namespace zeph {

// The character code of a typed key: kKeyCtrlC, kKeyCtrlV and kKeyCtrlX for
// the desktop's copy, paste and cut keys, kKeyEnter for Return and Enter,
// kKeyEscape, kKeyBackspace, else the printable character typed; 0 for a
// key that types nothing (arrows, Home, Delete, Tab, function keys and the
// other control keys).
char32_t TypedKey(const QKeyEvent* event);

// The control code of Ctrl with a letter (Ctrl+A 1 ... Ctrl+Z 26), which
// a box that reads every control key sees; 0 for any other key.
char32_t ControlLetter(const QKeyEvent* event);

// The key code of a key-down the rules name: kKeyCodeUp, kKeyCodeDown,
// kKeyCodeInsert, kKeyCodeDelete; 0 for the others.
int KeyDownCode(const QKeyEvent* event);

// True for Return and the keypad's Enter.
bool IsEnterKey(const QKeyEvent* event);

// True for the keys that only move the caret: Left, Right, Home, End.
bool IsCaretKey(const QKeyEvent* event);

}  // namespace zeph
