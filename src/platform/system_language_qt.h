#pragma once
// The system language from the desktop's locale.
#include <string>

namespace zeph {

// The lower-case name of the system language in that language ("italiano",
// "deutsch"); "english" for every English locale and for the C locale.
std::string DesktopSystemLanguage();

// Qt's own texts (message-box buttons, file dialogs, the standard context
// menus) in the language of the program's language file: "italiano.lng"
// loads Qt's Italian translation from Qt's translations folder, any other
// file goes back to Qt's English. True when Qt's texts are in that language
// afterwards (false when the translation is not installed).
bool UseQtTranslations(const std::string& languageFile);

}  // namespace zeph
