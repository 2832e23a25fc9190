#pragma once
// Multi-line boxes of free text that hold at most kMaxFreeTextCharacters
// characters (common/free_text.h), so that no paste, drop or typing can make
// a window unresponsive. A paste or a drop longer than the room left is cut
// to it and inserted as one edit (one layout pass, one undo step), and
// TextCut runs once the paste is in, for the window to tell the user;
// typing into a full box is refused with a beep. A text the program puts in
// (SetFreeText) is cut the same way.
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

namespace zeph {

// Box is QTextEdit or QPlainTextEdit.
template <typename Box>
class FreeTextBox : public Box {
public:
    explicit FreeTextBox(QWidget* parent = nullptr) : Box(parent) {}
    // Runs after a text was cut to the limit.
    std::function<void()> TextCut;
    // Characters the box's file cannot hold: a key, paste or drop that
    // brings one in is refused whole, and Refused runs (to say why).
    QString RefusedCharacters;
    std::function<void()> Refused;
    // Shows `text` as plain text, cut to the limit.
    void SetFreeText(const QString& text);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // True when `text` fits in place of the selection.
    bool Fits(const QString& text) const;
    // True (and Refused has run) when `text` holds a refused character.
    bool RefuseCharacters(const QString& text);
    // Puts as much of `text` as fits in place of the selection, as one edit.
    void InsertFitting(const QString& text);
};

using FreeTextEdit = FreeTextBox<QTextEdit>;
using FreeTextPlainEdit = FreeTextBox<QPlainTextEdit>;

extern template class FreeTextBox<QTextEdit>;
extern template class FreeTextBox<QPlainTextEdit>;

}  // namespace zeph
