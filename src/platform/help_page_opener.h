#pragma once
// Opens a program's help page with the desktop's viewer for it.
#include <string>

namespace zeph {

// Opens the local file `path` (a help page) with the program the desktop
// associates with it. Nothing happens when the file does not exist; false
// then, or when the desktop could not open it.
bool OpenHelpPage(const std::string& path);

}  // namespace zeph
