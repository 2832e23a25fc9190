/*
 * Counts the characters of UTF-8 text and builds the localized message for a free text cut to its
 * limit.
 */
#include "common/free_text.h"

#include "common/program_context.h"

namespace zeph {

std::size_t Utf8Characters(const std::string& text) {
    std::size_t n = 0;
    // Continuation bytes (10xxxxxx) are skipped, so "é" adds one.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::string FreeTextCutMessage(const ProgramContext& ctx) {
    return LanguageTextOr(ctx, kFreeTextCutString, "The text was cut to %1 characters, the most this box holds.",
                          {std::to_string(kMaxFreeTextCharacters)});
}

}  // namespace zeph
