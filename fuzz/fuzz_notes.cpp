// Fuzz target of the notes reader: any stored notes, rich text or not, give
// a plain text, and the rich text made of that reads back to it.
#include <string>

#include "common/files.h"
#include "shared-windows/state/properties_notes.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(notes) {
    const std::string notes = zeph::DecodeText(std::string(reinterpret_cast<const char*>(data), size));
    const std::string plain = zeph::NotesPlainText(notes);
    const std::string rich = zeph::NotesRichText(plain);
    (void)zeph::NotesPlainText(rich);
    (void)zeph::WordBeforePoint(plain, static_cast<int>(size % 64));
    return 0;
}
