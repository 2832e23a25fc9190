/*
 * Finds the system language from the locale's name and native language name, and swaps the one Qt
 * translator for the program's language.
 */
#include "platform/system_language_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "common/language_support.h"

namespace zeph {

std::string DesktopSystemLanguage() {
    QLocale locale = QLocale::system();
    return SystemLanguageFromLocale(locale.name().toStdString(), locale.nativeLanguageName().toStdString());
}

bool UseQtTranslations(const std::string& languageFile) {
    // One translator for the whole run, installed while a translated
    // language is in use.
    static QTranslator* translator = nullptr;
    // Without an application object nothing changes, and any earlier translator stays installed.
    if (!QCoreApplication::instance()) return false;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    // Any other file leaves no translator installed, so Qt's texts go back to English, which
    // counts as success.
    if (languageFile != "italiano.lng") return true;
    auto* italian = new QTranslator;
    // If loading fails, the earlier translator is already removed, so Qt's texts stay in English
    // and false is returned.
    if (!italian->load(QLocale(QLocale::Italian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete italian;
        return false;
    }
    QCoreApplication::installTranslator(italian);
    translator = italian;
    return true;
}

}  // namespace zeph
