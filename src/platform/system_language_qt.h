#pragma once
// The system language from the desktop's locale.
#include <string>

namespace zeph {

// The lower-case name of the system language in that language ("italiano",
// "deutsch"); "english" for every English locale and for the C locale.
std::string DesktopSystemLanguage();

}  // namespace zeph
