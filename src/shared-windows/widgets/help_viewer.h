#pragma once
// The help page of the current language, for both programs' Help command.
#include <string>

class QWidget;

namespace zeph {

class ShellServices;

// Opens the help page of the current language with the desktop's program
// for it. When there is no desktop (`shell` null), or it does not accept the
// page, or its opener later says it found no program for it, the page is
// shown in a plain viewer window of the program's own, whose title names the
// file. A missing page does nothing. Returns the viewer when one is shown at
// once (one per parent: a second call raises it).
QWidget* ShowHelpPage(ShellServices* shell, const std::string& programFolder, const std::string& currentLanguage,
                      QWidget* parent);

}  // namespace zeph
