#pragma once
// The user's standard folders.
#include <string>

namespace zeph {

// Folder numbers the programs ask for.
constexpr int kFolderDocuments = 5;   // the user's documents folder
constexpr int kFolderAppData = 26;    // the user's application-data folder

// The name of the family folder that both programs keep below those folders.
inline constexpr const char* kFamilyFolder = "Zeph";

// Application data: $XDG_DATA_HOME, else ~/.local/share. Documents: the XDG
// documents folder (XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs),
// else ~/Documents. No trailing "/". "" when the home folder is unknown or the
// number is not one of the two.
std::string GetSpecialFolder(int folder);

}  // namespace zeph
