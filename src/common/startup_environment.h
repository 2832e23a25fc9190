#pragma once
// What a program's start-up takes from the machine, the same for both
// programs; each program's environment adds its own items. Tests give
// their own.
#include <functional>
#include <memory>
#include <string>

#include "common/error_report.h"
#include "common/language_support.h"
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

// The first steps of both programs' start-ups. The built program traps its
// start-up errors: sets the context's error trapping and returns the error
// reporter the start-up reports through.
std::unique_ptr<ErrorReporter> StartErrorReporting(ProgramContext& ctx, const StartupEnvironment& env);

// The language support over the program's folder, which answers the
// context's language strings from now on.
std::unique_ptr<LanguageSupport> StartLanguageSupport(ProgramContext& ctx, const StartupEnvironment& env,
                                                      LanguageFileRules rules);

// The language to start in, index 0 English or 1 Italian: the language file
// chosen when the program last ran, else the system's language.
int StartupLanguage(const std::string& chosenFile, const LanguageSupport& language);

}  // namespace zeph
