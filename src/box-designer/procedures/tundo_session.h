#pragma once
// The box designer's program-wide state that the start-up fills: the
// program's context, registry, language, settings, error report, window
// places, command line and help page, with the names the program is known
// by and what the start-up takes from the machine. One per program run; the
// main window builds the project's session (ProjectSession) over its context
// and settings.
#include <memory>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/error_report.h"
#include "common/held_messages.h"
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
    // What the start-up said before the main window was there (a damaged or
    // unwritten file): shown over the main window once it shows.
    std::vector<HeldMessage> startupMessages;
};

}  // namespace zeph
