#pragma once
// Kelvra2's start-up environment in a test's own home: the shipped resources,
// the program where an installation puts it, on an English system.
#include <string>

#include "driver-editor/procedures/kelvra_program.h"
#include "support/program_home.h"

namespace zeph::testing {

inline KelvraStartupEnvironment KelvraEnvironmentInHome(const std::string& home) {
    KelvraStartupEnvironment env;
    env.identity = IdentityInHome(home, kKelvraProductName, kKelvraFolderWord, "/opt/zeph/Kelvra2/Kelvra2");
    env.programFolder = std::string(ZEPH_SOURCE_DIR) + "/resources/Kelvra2";
    env.systemLanguage = [] { return std::string("english"); };
    return env;
}

}  // namespace zeph::testing
