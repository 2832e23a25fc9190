#pragma once
// The start-up of the box designer up to the point where windows appear:
// error trapping, version text, program registry, language, settings, window
// placements, language choice and command line. "/h" ends the program after
// these steps, with "paths.set" written and nothing shown.
#include <string>
#include <vector>

#include "box-designer/procedures/tundo_session.h"

namespace zeph {

// Language string of the message at start-up when the program's data folder
// cannot be made or written: "%1" the folder, "%2" why.
inline constexpr int kTundoUnwritableFolderString = 321;

// Index 0 English, 1 Italian: loads that language file (a file that is not
// listed leaves the language as it is), stores it as the chosen language,
// refills the error texts and picks the help page.
void ImpostaLingua(TundoSession& session, int index);

// A language flag's click, index as above: the language changes as
// ImpostaLingua changes it. A language whose file cannot be read (found
// damaged, or not in the program's folder) is not taken: the user is told
// why in the language in force, which stays, and the answer is false.
bool SwitchLanguage(TundoSession& session, int index);

// Runs the start-up steps before the first window. Each step runs under the
// start-up's error trap: a failure is shown with the error report and the
// next step follows. Returns false when the program must end here ("/h").
// Its messages (a damaged or unwritten file) wait in the session's
// startupMessages for the main window; with "/h" they show before it returns.
bool RunStartupBeforeWindows(TundoSession& session, const TundoStartupEnvironment& env,
                             const std::vector<std::string>& arguments);

}  // namespace zeph
