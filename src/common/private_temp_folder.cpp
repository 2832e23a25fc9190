/*
 * Makes a private folder with mkdtemp under a chosen root or the system's temporary folder, keeps
 * a list of the file paths handed out through File, and deletes those files and then the folder in
 * Remove. The destructor, move assignment and Create each call Remove first, so one object never
 * holds two folders. A move hands over the path and the list and leaves the source empty, so the
 * source's later Remove does nothing.
 */
#include "common/private_temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "common/files.h"

namespace zeph {

// An empty or relative TMPDIR falls back to "/tmp". Trailing slashes are trimmed but a lone "/" is
// kept, so "/var/tmp//" gives "/var/tmp".
std::string SystemTempRoot() {
    const char* tmp = std::getenv("TMPDIR");
    std::string root = tmp ? tmp : "";
    if (root.empty() || root[0] != '/') root = "/tmp";
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

PrivateTempFolder::~PrivateTempFolder() { Remove(); }

PrivateTempFolder::PrivateTempFolder(PrivateTempFolder&& other) noexcept
    : path_(std::exchange(other.path_, std::string())), files_(std::exchange(other.files_, {})) {}

PrivateTempFolder& PrivateTempFolder::operator=(PrivateTempFolder&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::exchange(other.path_, std::string());
        files_ = std::exchange(other.files_, {});
    }
    return *this;
}

bool PrivateTempFolder::Create(const std::string& prefix, std::string* error, const std::string& root) {
    Remove();
    std::string base = root.empty() ? SystemTempRoot() : root;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string pattern = base + "/" + prefix + "XXXXXX";
    // mkdtemp writes its random suffix into its argument in place, so it needs a writable,
    // NUL-terminated buffer rather than the string's const data.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp creates the folder with mode 0700 and fails rather than reuse
    // anything that already exists.
    if (!::mkdtemp(buffer.data())) {
        if (error) *error = SystemReason(errno);
        return false;
    }
    path_ = buffer.data();
    // The umask can only take permissions away; make sure the mode is exact.
    ::chmod(path_.c_str(), 0700);
    return true;
}

std::string PrivateTempFolder::File(const std::string& name) {
    // With no folder held, "" is returned and nothing is listed for removal.
    if (path_.empty()) return std::string();
    std::string file = path_ + "/" + name;
    files_.push_back(file);
    return file;
}

void PrivateTempFolder::Remove() {
    if (path_.empty()) return;
    for (const std::string& file : files_) ::unlink(file.c_str());
    ::rmdir(path_.c_str());
    path_.clear();
    files_.clear();
}

}  // namespace zeph
