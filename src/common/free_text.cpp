#include "common/free_text.h"

#include "common/program_context.h"

namespace zeph {

std::size_t Utf8Characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::string CapFreeText(const std::string& utf8, bool* cut) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
        if (characters++ == kMaxFreeTextCharacters) {
            if (cut) *cut = true;
            return utf8.substr(0, i);
        }
    }
    if (cut) *cut = false;
    return utf8;
}

std::string FreeTextCutMessage(const ProgramContext& ctx) {
    return LanguageTextOr(ctx, kFreeTextCutString, "The text was cut to %1 characters, the most this box holds.",
                          {std::to_string(kMaxFreeTextCharacters)});
}

}  // namespace zeph
