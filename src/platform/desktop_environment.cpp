/*
 * Fills a start-up environment from the running program: its identity from the product name,
 * folder word and file path, its folder, the desktop's system-language function, the report sender
 * and the three version numbers.
 */
#include "platform/desktop_environment.h"

#include "platform/program_location.h"
#include "platform/system_language_qt.h"

namespace zeph {

void FillDesktopEnvironment(StartupEnvironment& env, const ProgramNames& names, ReportSender* reportSender,
                            int versionMajor, int versionMinor, int versionRevision) {
    env.identity = ProgramIdentity::ForUser(names.product, names.folderWord, ProgramFilePath());
    env.programFolder = ProgramFolder(names.program);
    env.systemLanguage = DesktopSystemLanguage;
    env.reportSender = reportSender;
    env.versionMajor = versionMajor;
    env.versionMinor = versionMinor;
    env.versionRevision = versionRevision;
}

}  // namespace zeph
