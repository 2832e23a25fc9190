#include "platform/system_language_qt.h"

#include <QLocale>

#include "common/language_support.h"

namespace zeph {

std::string DesktopSystemLanguage() {
    QLocale locale = QLocale::system();
    return SystemLanguageFromLocale(locale.name().toStdString(), locale.nativeLanguageName().toStdString());
}

}  // namespace zeph
