#pragma once
// Notes kept as rich text (RTF): the project's notes are stored in that form
// so that their formatting, the link's blue and underline included, survives
// a save. The dialogs edit them as plain text, and the report prints their
// plain text.
#include <string>

namespace zeph {

// True when the text, after leading blanks and line breaks, starts with "{\rtf".
bool IsRichText(const std::string& text);

// The plain text of notes: a rich text is read (groups of fonts, colours,
// styles and other hidden destinations skipped; \par and \line become CR LF,
// \tab a TAB; \'hh as Windows-1252 and \uN characters decoded to UTF-8;
// line breaks at the end dropped). Any other text comes back as it is.
std::string NotesPlainText(const std::string& notes);

// The rich text of plain notes (UTF-8, lines split at CR LF, LF or CR) in a
// bold base font, with the first web or mail link in blue and underlined. A
// double quote is written as \'22: a file's text item cannot hold one.
// An empty text gives an empty text.
std::string NotesRichText(const std::string& plain);

// RichWordOver's word rule on the plain text of a notes box: the word around
// position n, where n counts the characters (not bytes) before the point, so
// the scan starts at the character just before the point. Word characters
// are a-z, A-Z, 0-9, ":", "_", "-", "." and "/". n of 0 or less, or a
// character before the point that is not a word character, gives "".
std::string WordBeforePoint(const std::string& utf8Text, int n);

}  // namespace zeph
