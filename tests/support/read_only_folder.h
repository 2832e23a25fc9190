#pragma once
// A folder that takes no new file, for the lifetime of the guard. An
// ordinary user gets it by taking away the write permission; root writes into
// such a folder anyway, so for root the folder is made immutable (chattr +i),
// which refuses root too ("operation not permitted"). `Made()` is false where
// neither works (a file system without the flag), and the test says so.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace zeph::testing {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
        if (::geteuid() != 0) {
            made_ = ::chmod(folder_.c_str(), 0555) == 0;
            return;
        }
        made_ = std::system(("chattr +i '" + folder_ + "' 2>/dev/null").c_str()) == 0;
    }
    ~ReadOnlyFolder() {
        if (!made_) return;
        if (::geteuid() != 0) ::chmod(folder_.c_str(), 0755);
        else (void)std::system(("chattr -i '" + folder_ + "' 2>/dev/null").c_str());
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Made() const { return made_; }

private:
    std::string folder_;
    bool made_ = false;
};

}  // namespace zeph::testing
