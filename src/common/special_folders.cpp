/*
 * Finds the user's application-data and documents folders on a Unix-like system. It reads XDG
 * environment variables and the XDG user-dirs file, and falls back to folders below the home
 * folder. HomeFolder feeds both branches of GetSpecialFolder. An empty home makes every result
 * empty except an absolute XDG_DATA_HOME, which is returned without it.
 */
#include "common/special_folders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "common/files.h"

namespace zeph {

namespace {

std::string HomeFolder() {
    // HOME wins when it is set and non-empty; otherwise the current user's password-database entry
    // is used.
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::string();
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// XDG_DOCUMENTS_DIR="$HOME/Docs" as written by xdg-user-dirs.
std::string XdgDocumentsFolder(const std::string& home) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored here, as a relative XDG_DATA_HOME is further
    // down.
    std::string config = (configHome && *configHome == '/') ? configHome : JoinPath(home, ".config");
    std::string text;
    if (!ReadTextFile(JoinPath(config, "user-dirs.dirs"), text)) return std::string();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        // A line ending in CR LF loses the CR, so the closing quote is the last byte.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // Only a value quoted at both ends is unquoted. "$HOME/Docs" with home "/u" becomes
        // "/u/Docs".
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // The first XDG_DOCUMENTS_DIR line decides. If it is still relative after expansion, ""
        // makes the caller fall back to ~/Documents.
        if (value.empty() || value[0] != '/') return std::string();
        return WithoutTrailingSlash(value);
    }
    return std::string();
}

}  // namespace

std::string GetSpecialFolder(int folder) {
    std::string home = HomeFolder();
    if (folder == kFolderAppData) {
        const char* dataHome = std::getenv("XDG_DATA_HOME");
        if (dataHome && *dataHome == '/') return WithoutTrailingSlash(dataHome);
        return home.empty() ? std::string() : JoinPath(home, ".local/share");
    }
    if (folder == kFolderDocuments) {
        if (home.empty()) return std::string();
        std::string documents = XdgDocumentsFolder(home);
        return documents.empty() ? JoinPath(home, "Documents") : documents;
    }
    return std::string();
}

}  // namespace zeph
