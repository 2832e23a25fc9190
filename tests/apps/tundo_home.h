#pragma once
// Tundo5's start-up environment in a test's own home: the shipped resources,
// the program where an installation puts it, and the system language given.
#include <string>

#include "box-designer/widgets/startup.h"
#include "support/program_home.h"

namespace zeph::testing {

inline TundoStartupEnvironment TundoEnvironmentInHome(const std::string& home, const std::string& systemLanguage) {
    TundoStartupEnvironment env;
    env.identity = IdentityInHome(home, kTundoProductName, kTundoFolderWord, "/opt/zeph/Tundo5/Tundo5");
    env.programFolder = std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5";
    env.systemLanguage = [systemLanguage] { return systemLanguage; };
    return env;
}

}  // namespace zeph::testing
