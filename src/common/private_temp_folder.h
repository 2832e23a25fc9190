#pragma once
// A private folder for the files one program hands to another: created with
// mkdtemp under the system's temporary folder, so only its owner can enter it
// (mode 0700) and no other user can place or redirect a file of the fixed
// name inside it. The folder and the files named through it are removed when
// the object goes.
#include <string>
#include <vector>

namespace zeph {

// The system's temporary folder: $TMPDIR when it is set and absolute, else "/tmp".
std::string SystemTempRoot();

class PrivateTempFolder {
public:
    // An object that holds no folder; Create makes one.
    PrivateTempFolder() = default;
    ~PrivateTempFolder();
    PrivateTempFolder(PrivateTempFolder&& other) noexcept;
    PrivateTempFolder& operator=(PrivateTempFolder&& other) noexcept;
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    // Creates "<root>/<prefix>XXXXXX" (root "" means SystemTempRoot()). False,
    // with the system's reason in `error`, when it cannot be created; the
    // object then holds no folder.
    bool Create(const std::string& prefix, std::string* error = nullptr, const std::string& root = std::string());

    bool Valid() const { return !path_.empty(); }
    // The folder, without a trailing "/" ("" when none is held).
    const std::string& Path() const { return path_; }
    // The path of a file of that name inside the folder; it is removed with
    // the folder.
    std::string File(const std::string& name);
    // Removes the named files and the folder now. A folder that another
    // program filled with files of its own is left in place.
    void Remove();

private:
    std::string path_;
    std::vector<std::string> files_;
};

}  // namespace zeph
