#pragma once
// The files a window read or wrote, each as it was then, so that a save over
// one that another program (or another window of this one) changed since
// asks first instead of replacing that change without a word.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/files.h"

namespace zeph {

struct ProgramContext;

class FilesSeen {
public:
    // Notes the file at `path` as it is now: just read, or just written.
    void Note(const std::string& path);
    // Whether the file at `path` was read or written here and is there now,
    // no longer as it was then. A file never noted, or gone, has not changed:
    // a save over it loses nothing.
    bool ChangedSince(const std::string& path) const;
    // The file at `path` as it was when it was noted; none when it never was.
    std::optional<FileStamp> Seen(const std::string& path) const;
    // Notes the file at `path` as another run saw it (its stamp kept meanwhile).
    void NoteAs(const std::string& path, const FileStamp& stamp);

private:
    std::map<std::string, FileStamp> stamps_;
};

// A stamp as a line of text, to be kept between runs, and read back: none
// when the line is not one that FileStampText writes.
std::string FileStampText(const FileStamp& stamp);
std::optional<FileStamp> ParseFileStampText(std::string_view line);

// The question before a save over a file that changed on disk: "%1" the file.
namespace changed_file_texts {
inline constexpr int Question = 473;
inline constexpr int Replace = 474;
inline constexpr int Keep = 475;
}  // namespace changed_file_texts

// A save's check of its target, once the user has chosen it: when the file
// changed on disk since this window read or wrote it, the user is asked
// whether to replace it with what this window holds or keep the file as it
// is. True to write; false, with ErroreCalcolo set as for a refused
// overwrite, keeps the file and saves nothing.
bool ConfirmReplacingChangedFile(ProgramContext& ctx, const FilesSeen& seen, const std::string& path);

}  // namespace zeph
