// Fuzz target of the language file reader, with the rules of both programs.
#include <string>

#include "common/language_support.h"
#include "fuzz_files.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(language) {
    const std::string path = zeph::fuzz::WriteInput("english.lng", data, size);
    for (bool expand : {true, false}) {
        try {
            const std::vector<std::string> texts = zeph::LanguageSupport::ReadLanguageFile(path, expand);
            ZEPH_FUZZ_CHECK(texts.size() <= static_cast<std::size_t>(zeph::LanguageSupport::kMaxStrings));
        } catch (const std::exception&) {
        }
    }
    return 0;
}
