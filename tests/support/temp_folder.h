#pragma once
// A folder of its own under /tmp for one test, removed with everything in it
// at the end (its own permissions are given back first, so that a test may
// take them away).
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "common/files.h"

namespace zeph::testing {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "zeph-test") {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Writes `bytes` into the file `name` of the folder; gives its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string file = *this / name;
        WriteFileAtomic(file, bytes);
        return file;
    }

private:
    std::string path_;
};

}  // namespace zeph::testing
