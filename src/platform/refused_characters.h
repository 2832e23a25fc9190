#pragma once
// One-line text boxes whose file cannot hold some characters (a driver
// file's texts hold no double quote): a key, a paste or a drop that brings
// one in is refused whole, and the reason shows beside the box, instead of
// the character being changed when the file is written.
#include <QString>
#include <functional>

class QLineEdit;

namespace zeph {

// The characters a driver file's texts cannot hold.
inline constexpr const char* kCharactersNoFileHolds = "\"";

// `reason` gives the text shown beside the box (in the language of the moment).
void RefuseCharacters(QLineEdit* box, const QString& refused, std::function<QString()> reason);

}  // namespace zeph
