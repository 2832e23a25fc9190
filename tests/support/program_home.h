#pragma once
// A program's identity with its folders inside a test's own home, where a
// user's would be in theirs: application data under ~/.local/share, files
// under ~/Documents.
#include <string>

#include "common/program_registry.h"

namespace zeph::testing {

inline ProgramIdentity IdentityInHome(const std::string& home, const std::string& productName,
                                      const std::string& folderWord, const std::string& programFile) {
    ProgramIdentity identity;
    identity.productName = productName;
    identity.folderWord = folderWord;
    identity.programFile = programFile;
    identity.appDataFolder = home + "/.local/share";
    identity.documentsFolder = home + "/Documents";
    return identity;
}

}  // namespace zeph::testing
