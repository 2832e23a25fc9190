/*
 * Turns Qt key events into the character and key codes the value boxes' rules read: the typed
 * character, the Ctrl-letter control code, the named key-down codes, and two tests of what kind of
 * key was pressed.
 */
#include "platform/typed_key.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace zeph {

char32_t TypedKey(const QKeyEvent* event) {
    // The copy, paste and cut shortcuts are tested with Qt's key bindings before Enter and the
    // typed text, so the desktop's own shortcut gives the same code on every platform.
    if (event->matches(QKeySequence::Copy)) return kKeyCtrlC;
    if (event->matches(QKeySequence::Paste)) return kKeyCtrlV;
    if (event->matches(QKeySequence::Cut)) return kKeyCtrlX;
    if (IsEnterKey(event)) return kKeyEnter;
    switch (event->key()) {
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_Backspace: return kKeyBackspace;
        default: break;
    }
    const QString text = event->text();
    // Keys whose text is a control character, such as Tab, give 0 here rather than a code.
    if (text.isEmpty() || !text.at(0).isPrint()) return 0;
    return text.toUcs4().value(0);
}

char32_t ControlLetter(const QKeyEvent* event) {
    const int key = event->key();
    if (!(event->modifiers() & Qt::ControlModifier) || key < Qt::Key_A || key > Qt::Key_Z) return 0;
    // Qt's letter keys have consecutive codes, so Ctrl+C gives Key_C - Key_A + 1 = 3.
    return static_cast<char32_t>(key - Qt::Key_A + 1);
}

int KeyDownCode(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up: return kKeyCodeUp;
        case Qt::Key_Down: return kKeyCodeDown;
        case Qt::Key_Insert: return kKeyCodeInsert;
        case Qt::Key_Delete: return kKeyCodeDelete;
        default: return 0;
    }
}

bool IsEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool IsCaretKey(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
    }
}

}  // namespace zeph
