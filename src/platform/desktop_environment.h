#pragma once
// The start-up environment of a program running on this desktop: its
// identity and folders, the system's language and the report sender.
#include "common/startup_environment.h"

namespace zeph {

// Fills the items both programs take from the machine, and the version.
void FillDesktopEnvironment(StartupEnvironment& env, const ProgramNames& names, ReportSender* reportSender,
                            int versionMajor, int versionMinor, int versionRevision);

}  // namespace zeph
