/*
 * Resolves the running executable through the /proc/self/exe link and picks the data folder: the
 * executable's folder when it holds ".lng" files, else the share folder beside its parent.
 */
#include "platform/program_location.h"

#include <filesystem>
#include <system_error>

namespace zeph {

std::string ProgramFilePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

namespace {

bool HoldsLanguageFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    // An error, on opening or while stepping, ends the loop and counts as no language files.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".lng") return true;
    return false;
}

}  // namespace

std::string ProgramFolder(const std::string& programName) {
    std::filesystem::path exe = ProgramFilePath();
    std::filesystem::path folder = exe.parent_path();
    if (folder.empty() || HoldsLanguageFiles(folder)) return folder.string();
    // For example, "/usr/bin/zeph" with programName "zeph" gives "/usr/share/zeph".
    std::filesystem::path share = folder.parent_path() / "share" / programName;
    std::error_code ec;
    if (std::filesystem::is_directory(share, ec)) return share.string();
    return folder.string();
}

}  // namespace zeph
