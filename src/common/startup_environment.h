#pragma once
// What a program's start-up takes from the machine, the same for both
// programs; each program's environment adds its own items. Tests give
// their own.
#include <functional>
#include <string>

#include "common/error_report.h"
#include "common/program_registry.h"

namespace zeph {

struct StartupEnvironment {
    ProgramIdentity identity;                     // product, folders, program file
    std::string programFolder;                    // language files and help pages
    std::function<std::string()> systemLanguage;  // lower-case system language
    ReportSender* reportSender = nullptr;         // null: reports are only saved
    std::string reportServerAddress;              // empty: reports are not sent
    int versionMajor = 0, versionMinor = 0, versionRevision = 0;
};

// The names a program is known by on the machine.
struct ProgramNames {
    const char* product;     // "Tundo", "Kelvra"
    const char* folderWord;  // the documents subfolder: "Boxes", "Speakers"
    const char* program;     // the executable's name
};

}  // namespace zeph
