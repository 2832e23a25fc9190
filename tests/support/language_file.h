#pragma once
// Language files for tests: a whole one from a few texts, and the damage a
// copy broken off leaves in a whole one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/language_support.h"

namespace zeph::testing {

// The records of a language file, numbered from `first`, one a line.
inline std::string LanguageRecords(const std::vector<std::string>& texts, int first = 0) {
    std::string file;
    for (const std::string& text : texts) file += std::to_string(first++) + ",\"" + text + "\"\r\n";
    return file;
}

// A whole language file: `texts` in the first slots, the others empty.
inline std::string WholeLanguageFile(const std::vector<std::string>& texts) {
    std::vector<std::string> all = texts;
    all.resize(static_cast<std::size_t>(LanguageSupport::kMaxStrings));
    return LanguageRecords(all);
}

enum class LanguageFileDamage {
    CutInsideAText,  // three characters into the text of the slot given
    CutAtALineEnd,   // right after the line of the slot given, its CR LF kept
    Empty,           // no byte left
};

inline const char* DamageName(LanguageFileDamage damage) {
    switch (damage) {
    case LanguageFileDamage::CutInsideAText: return "CutInsideAText";
    case LanguageFileDamage::CutAtALineEnd: return "CutAtALineEnd";
    case LanguageFileDamage::Empty: return "Empty";
    }
    return "";
}

// The whole language file `whole` as a copy broken off near slot `slot`
// leaves it.
inline std::string DamagedLanguageFile(const std::string& whole, LanguageFileDamage damage, int slot) {
    const std::string record = "\r\n" + std::to_string(slot) + ",\"";
    const std::size_t at = whole.find(record);
    EXPECT_NE(at, std::string::npos) << "no slot " << slot;
    switch (damage) {
    case LanguageFileDamage::CutInsideAText:
        EXPECT_GT(whole.find('"', at + record.size()), at + record.size() + 3) << "slot " << slot << " is too short";
        return whole.substr(0, at + record.size() + 3);
    case LanguageFileDamage::CutAtALineEnd: return whole.substr(0, whole.find("\r\n", at + 2) + 2);
    case LanguageFileDamage::Empty: break;
    }
    return std::string();
}

}  // namespace zeph::testing
