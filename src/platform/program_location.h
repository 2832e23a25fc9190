#pragma once
// Where the running program is: its executable and the folder it reads its
// language files, tables and help pages from.
#include <string>

namespace zeph {

// Full path of the running executable ("" when the system cannot tell).
std::string ProgramFilePath();
// The executable's folder when it holds language files, else the installed
// share folder "<prefix>/share/<programName>" when that exists, else the
// executable's folder.
std::string ProgramFolder(const std::string& programName);

}  // namespace zeph
