#pragma once
// The start-up of the box designer up to the point where windows appear:
// error trapping, version text, program registry, language, settings, window
// placements, language choice and command line. "/h" ends the program after
// these steps, with "paths.set" written and nothing shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/error_report.h"
#include "common/help_page.h"
#include "common/language_support.h"
#include "common/program_context.h"
#include "common/program_registry.h"
#include "common/settings_file.h"
#include "common/startup_environment.h"
#include "common/window_placement.h"

namespace zeph {

inline constexpr const char* kTundoProductName = "Tundo";
inline constexpr const char* kTundoFolderWord = "Boxes";
inline constexpr const char* kTundoProgramName = "Tundo5";

inline constexpr ProgramNames kTundoNames{kTundoProductName, kTundoFolderWord, kTundoProgramName};

// What the start-up takes from the machine; tests give their own.
struct TundoStartupEnvironment : StartupEnvironment {
    TundoStartupEnvironment() { versionMajor = 5; }
    // The update folder on the update server (https only); empty: no update
    // check takes place.
    std::string updateServerAddress;
};

// The program-wide state the start-up fills.
struct TundoSession {
    ProgramContext ctx;
    ProgramRegistry registry;
    std::unique_ptr<LanguageSupport> language;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<ErrorReporter> reporter;
    PosizioneFinestra PosizioneFinestraPrincipale;
    PosizioneFinestra PosizioneFinestraAmbiente;
    CommandLine commandLine;
    HelpPage help;
};

// Index 0 English, 1 Italian: loads that language file (a file that is not
// listed leaves the language as it is), stores it as the chosen language,
// refills the error texts and picks the help page.
void ImpostaLingua(TundoSession& session, int index);

// Runs the start-up steps before the first window. Each step runs under the
// start-up's error trap: a failure is shown with the error report and the
// next step follows. Returns false when the program must end here ("/h").
bool RunStartupBeforeWindows(TundoSession& session, const TundoStartupEnvironment& env,
                             const std::vector<std::string>& arguments);

}  // namespace zeph
