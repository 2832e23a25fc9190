/*
 * Lets link-marking code that counts in UTF-8 bytes work on a QTextEdit. Byte offsets into the
 * plain text are turned into character positions, and a cursor then colours and underlines that
 * range.
 */
#include "platform/text_edit_link_target.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace zeph {

namespace {

// Characters of the editor's text before byte `bytes` of its UTF-8 form.
int CharactersBefore(const std::string& utf8, std::size_t bytes) {
    return static_cast<int>(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(bytes)).size());
}

}  // namespace

std::string TextEditLinkTarget::PlainText() const { return edit_->toPlainText().toStdString(); }

void TextEditLinkTarget::ClearUnderline() {
    QFont font = edit_->font();
    font.setUnderline(false);
    edit_->setFont(font);
}

void TextEditLinkTarget::MarkLink(std::size_t start, std::size_t length) {
    std::string text = PlainText();
    // A range reaching past the end marks nothing. The second test is written so that start +
    // length cannot overflow.
    if (start > text.size() || length > text.size() - start) return;
    // For the text "é ab", byte 3 is character 2, because é takes two bytes.
    int from = CharactersBefore(text, start);
    int to = CharactersBefore(text, start + length);
    QTextCursor cursor(edit_->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(QColor(0, 0, 255));
    format.setFontUnderline(true);
    cursor.mergeCharFormat(format);
    // The cursor is collapsed to the link's start before it is set, so the link shows marked, not
    // selected.
    cursor.setPosition(from);
    edit_->setTextCursor(cursor);
}

}  // namespace zeph
