/*
 * Keeps a QTextEdit or QPlainTextEdit within kLimit characters at every way text gets in:
 * SetFreeText for text the program sets, insertFromMimeData for pastes and drops, keyPressEvent
 * for typing, and inputMethodEvent for composed input. Each user path first runs RefuseCharacters,
 * which rejects the whole input if it holds any of RefusedCharacters. Room then measures what the
 * limit leaves once the selection is replaced, and Fitting cuts the text to that. Any cut queues
 * TextCut through a zero-delay timer, so it runs after the edit has finished.
 */
#include "platform/free_text_box.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "common/free_text.h"

namespace zeph {

namespace {

constexpr qsizetype kLimit = static_cast<qsizetype>(kMaxFreeTextCharacters);

// The part of `text` that fits into `room` characters, cut between
// characters.
QString Fitting(const QString& text, qsizetype room, bool& cut) {
    // A negative room, from a box already over the limit, becomes zero. Otherwise QString::left
    // would return the whole string.
    room = std::max<qsizetype>(0, room);
    cut = text.size() > room;
    if (!cut) return text;
    qsizetype end = room;
    // A cut that would end on a high surrogate drops it too. For example, with room 3 and "ab"
    // followed by a surrogate pair, the result is "ab", never half a character.
    if (end > 0 && text.at(end - 1).isHighSurrogate()) --end;
    return text.left(end);
}

// The characters a box can still take in place of its selection.
template <typename Box>
qsizetype Room(const Box& box) {
    const QTextCursor cursor = box.textCursor();
    // characterCount includes the document's final paragraph separator, hence the minus 1.
    const qsizetype length = box.document()->characterCount() - 1;
    // For example, 10 characters with 4 selected leaves kLimit - 6, because the selection will be
    // replaced.
    return kLimit - (length - (cursor.selectionEnd() - cursor.selectionStart()));
}

}  // namespace

template <typename Box>
void FreeTextBox<Box>::SetFreeText(const QString& text) {
    bool cut = false;
    // setPlainText replaces everything, so the whole limit is the room here, whatever is selected.
    this->setPlainText(Fitting(text, kLimit, cut));
    // Because the box is the timer's context object, TextCut is dropped if the box is destroyed
    // before the event loop gets to it.
    if (cut && TextCut) QTimer::singleShot(0, this, TextCut);
}

template <typename Box>
bool FreeTextBox<Box>::Fits(const QString& text) const {
    return text.size() <= Room(*this);
}

template <typename Box>
void FreeTextBox<Box>::InsertFitting(const QString& text) {
    bool cut = false;
    const QString fitting = Fitting(text, Room(*this), cut);
    QTextCursor cursor = this->textCursor();
    // Grouping the insertion in an edit block makes the paste one undo step.
    cursor.beginEditBlock();
    cursor.insertText(fitting);
    cursor.endEditBlock();
    // Setting the cursor back leaves the caret after the inserted text, and ensureCursorVisible
    // scrolls to it.
    this->setTextCursor(cursor);
    this->ensureCursorVisible();
    if (!cut) return;
    // Only a paste where nothing fit beeps. A partial cut stays silent but still triggers TextCut.
    if (fitting.isEmpty()) QApplication::beep();
    if (TextCut) QTimer::singleShot(0, this, TextCut);
}

template <typename Box>
bool FreeTextBox<Box>::RefuseCharacters(const QString& text) {
    // The first refused character found runs Refused once and rejects the text whole. Text is
    // never partly inserted.
    for (const QChar c : RefusedCharacters) {
        if (!text.contains(c)) continue;
        if (Refused) Refused();
        return true;
    }
    return false;
}

template <typename Box>
void FreeTextBox<Box>::insertFromMimeData(const QMimeData* source) {
    // These cases return without calling the base class, so non-text payloads are never inserted.
    if (this->isReadOnly() || !source || !source->hasText()) return;
    if (RefuseCharacters(source->text())) return;
    // Only the plain text is taken, so a QTextEdit drops the formatting of a rich paste.
    InsertFitting(source->text());
}

template <typename Box>
void FreeTextBox<Box>::keyPressEvent(QKeyEvent* event) {
    // A key that adds a character to a full box.
    const QString typed = event->text();
    // Backspace, Delete and arrow keys have empty or non-printable text. They reach the base
    // class, so a full box can still be edited down.
    const bool adds = !typed.isEmpty() && (typed.at(0).isPrint() || event->key() == Qt::Key_Return ||
                                           event->key() == Qt::Key_Enter || event->key() == Qt::Key_Tab);
    // Ctrl, Alt and Meta chords are shortcuts, such as copy or undo, and must pass even when the
    // box is full.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!this->isReadOnly() && adds && !command && RefuseCharacters(typed)) {
        event->accept();
        return;
    }
    // With a selection, Room is positive even in a full box. This lets typing over selected text
    // work.
    if (!this->isReadOnly() && adds && !command && Room(*this) <= 0) {
        QApplication::beep();
        event->accept();
        return;
    }
    Box::keyPressEvent(event);
}

template <typename Box>
void FreeTextBox<Box>::inputMethodEvent(QInputMethodEvent* event) {
    if (!this->isReadOnly() && RefuseCharacters(event->commitString())) {
        event->accept();
        return;
    }
    // A commit that does not fit is inserted already cut by InsertFitting. Any other event,
    // preedit included, goes to the base class.
    if (!this->isReadOnly() && !Fits(event->commitString())) {
        InsertFitting(event->commitString());
        event->accept();
        return;
    }
    Box::inputMethodEvent(event);
}

// The header declares these as extern templates, so these two lines are where the member bodies
// are compiled. Any other Box type would fail to link.
template class FreeTextBox<QTextEdit>;
template class FreeTextBox<QPlainTextEdit>;

}  // namespace zeph
