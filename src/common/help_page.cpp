/*
 * Picks the help page for the current language file and opens it through the shell only when that
 * file exists.
 */
#include "common/help_page.h"

#include "common/files.h"
#include "common/text_case.h"

namespace zeph {

HelpPage ImpostaFileAiuto(const std::string& programFolder, const std::string& currentLanguage) {
    HelpPage page;
    // Compared in lower case, so "Italiano.lng" also picks the Italian page.
    bool italian = LowerAscii(currentLanguage) == "italiano.lng";
    page.FileAiuto = JoinPath(programFolder, italian ? "help-it.html" : "help-en.html");
    page.AiutoPresente = FileExists(page.FileAiuto, false);
    return page;
}

bool MostraAiuto(ShellServices& shell, const std::string& programFolder, const std::string& currentLanguage) {
    HelpPage page = ImpostaFileAiuto(programFolder, currentLanguage);
    if (!page.AiutoPresente) return false;
    return shell.OpenLocalFile(page.FileAiuto);
}

}  // namespace zeph
