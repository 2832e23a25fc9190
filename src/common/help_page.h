#pragma once
// The help page of the current language: "help-it.html" for Italian,
// "help-en.html" for every other language, in the program's folder.
#include <string>

#include "common/shell.h"

namespace zeph {

struct HelpPage {
    std::string FileAiuto;       // path of the help page of the current language
    bool AiutoPresente = false;  // that page exists (the Help menu item follows it)
};

// The help page for the current language file (for example "italiano.lng").
HelpPage ImpostaFileAiuto(const std::string& programFolder, const std::string& currentLanguage);

// Opens the help page of the current language with the desktop's browser;
// nothing happens when the page is missing. True when it was handed over.
bool MostraAiuto(ShellServices& shell, const std::string& programFolder, const std::string& currentLanguage);

}  // namespace zeph
