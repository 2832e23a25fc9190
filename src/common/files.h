#pragma once
// Files and paths. Paths use "/" as separator; ":" is an ordinary character.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeph {

// The extension of the last path component, from its last "." on (".pgt"),
// or "" when that component has no "." (the leading dot of a hidden file's
// name does not count).
std::string GetFileExtension(const std::string& path);
// The last path component ("" when the path ends with "/").
std::string GetFileName(const std::string& path);
// Everything up to and including the last "/"; "" for a bare name, so a
// relative folder stays relative.
std::string GetFilePath(const std::string& path);
// The last path component without its extension ("w20" for "/x/w20.spk").
std::string GetFileTitle(const std::string& path);
// A file name made from a whole text (a project's or driver's name): every
// character a file name cannot hold on any of the systems the files travel
// to ("/", "\\", ":", "*", "?", quotes, "<", ">", "|" and control characters)
// becomes "_", so no part of the text is taken for a folder.
std::string FileNameFromText(const std::string& text);
// Joins a folder and a name with exactly one "/" between them.
std::string JoinPath(const std::string& folder, const std::string& name);

// Exact existence test, no wildcards. Plain files count, also hidden ones
// (whose name starts with "."); folders count only when `folders` is true.
bool FileExists(const std::string& path, bool folders = false);
bool FolderExists(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolders(const std::string& path);
bool RemoveFile(const std::string& path);

// The largest file of each kind that is read: no real project, driver,
// settings or language file comes near the first, no measured curve near the
// second. A larger file is refused before any of it is read.
inline constexpr std::size_t kMaxDocumentFileBytes = std::size_t{8} << 20;
inline constexpr std::size_t kMaxCurveFileBytes = std::size_t{64} << 20;

enum class ReadOutcome { Read, Failed, TooLarge };

// Reads the whole file (opened read-only) when it holds at most `limit`
// bytes. A larger file gives TooLarge without its contents being read; a
// file that cannot be read gives Failed. Either way `error` gets the reason.
ReadOutcome ReadFileWithin(const std::string& path, std::size_t limit, std::string& bytes,
                           std::string* error = nullptr);
// The reason ReadFileWithin gives for a file above `limit`.
std::string TooLargeReason(std::size_t limit);

// The reasons the file routines give that the programs say in the user's
// language. Each is made here in English (the system's own words for those
// that come from the system); ParseReason tells a reason made here from any
// other text, so that whoever shows it can put it in the user's language.
enum class FileReason {
    PermissionDenied,    // EACCES, EPERM
    ReadOnlyFileSystem,  // EROFS
    NoSpace,             // ENOSPC
    IsFolder,            // EISDIR
    NotFound,            // ENOENT
    NotAFolder,          // ENOTDIR: a part of the path is a file
    LinkLoop,            // ELOOP
    NotRegular,          // a device, a pipe or a socket
    SilentPipe,          // "%1" the seconds waited
    FolderUnwritable,    // "%1" the folder, "%2" the reason
    PlantedLink,         // a link another user put in a shared folder
};
inline constexpr std::size_t kFileReasonCount = static_cast<std::size_t>(FileReason::PlantedLink) + 1;
// The English text of a reason, with "%1" and "%2" where its values go.
std::string FileReasonPattern(FileReason reason);
// The reason made from its pattern and values.
std::string MakeFileReason(FileReason reason, const std::vector<std::string>& values = {});
// The reason for a failed system call: one of the reasons above when the
// error is one of theirs, else the system's own text for it.
std::string SystemReason(int err);
// A reason made here, taken apart: its kind and the values put into its
// pattern. `known` is false for any other text (an error the system names
// in its own words, a program's own message).
struct ReasonParts {
    bool known = false;
    FileReason kind = FileReason::PermissionDenied;
    std::vector<std::string> values;
};
ReasonParts ParseReason(const std::string& reason);
// How long a read waits for a pipe's or terminal's writer before it gives up
// with the reason below; a regular file never waits.
inline constexpr int kPipeSilenceMilliseconds = 2000;
std::string SilentPipeReason(int milliseconds);
// The reason a save gives when the file's place holds a device, a pipe or a
// socket, which it does not replace.
std::string NotRegularReason();
// Why a save must not replace the file at `path`, in the system's words: a
// folder, or a file without any write permission (protected, also from
// root, although a save by renaming could replace it) or one the user may
// not write. "" when there is no such file or it may be replaced.
std::string WriteProtectedReason(const std::string& path);
// Why `path` cannot be opened as a document, in the system's words (no such
// file, no permission to reach it, a folder) or NotRegularReason(); "" when
// it is a regular file.
std::string NotAFileReason(const std::string& path);
// Why what stands at `path` is no file to read, told without opening it (a
// pipe would hold the reader): a folder, or a device, pipe or socket
// (NotRegularReason()). "" for a regular file and where nothing is.
std::string NoFileThereReason(const std::string& path);

// Reads the whole file (opened read-only), at most `limit` bytes. On failure
// returns false and puts the reason into `error`.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr,
                   std::size_t limit = kMaxDocumentFileBytes);

// Reads a text file and returns it as UTF-8: a file that is valid UTF-8 (a
// byte-order mark is dropped) is taken as it is; in any other, each line that
// is not valid UTF-8 is taken as Windows-1252 and the others as they are.
bool ReadTextFile(const std::string& path, std::string& text, std::string* error = nullptr,
                  std::size_t limit = kMaxDocumentFileBytes);
std::string DecodeText(const std::string& bytes);
// UTF-8 to Windows-1252, for the few binary formats that store such text;
// characters it cannot hold become "?".
std::string EncodeWindows1252(const std::string& utf8);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`
// once it is completely written and flushed. The previous file stays intact
// on any failure. A folder, device, pipe or socket at `path` (or where its
// links lead) is refused, never replaced. New files get mode 0666 less the
// umask; a replaced file keeps its mode and, where the system lets it, its
// owner and group. The file is synced before the rename and its folder
// after it, so that a power cut leaves the old file or the new one. When
// `path` is a symbolic link, the file it points to is written and the link
// stays; a link that is not followed (see FollowLinks) or a loop of links is
// refused and nothing is written. When the folder takes no new file, the
// reason names the folder (FileReason::FolderUnwritable). The temporary name stays within the file system's name limit.
// A save holds a lock on its temporary file until the rename; the temporary
// files of the same target that no save holds (left by a save that was
// killed or cut off) are removed, whatever their age, and where the file
// system takes no locks those more than ten minutes old.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// What tells one version of a file from another without reading it: the
// file its name leads to (device and inode: a save by renaming makes a new
// one), its size and its modification time to the nanosecond.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of the file `path` leads to, links followed; none when there is
// no such file or it cannot be reached.
std::optional<FileStamp> StampOfFile(const std::string& path);

// The file a symbolic link finally points to (the path itself when it is no
// link). A dangling link gives the path it names; a loop gives `path`. A link
// that the kernel's protection of links would not let this user follow (one
// in a sticky folder that everyone may write, owned neither by the user nor
// by the folder's owner) is not followed: it is given itself.
std::string FollowLinks(const std::string& path);

// The prefix that every temporary file of a save of `name` starts with
// (within `nameMax` bytes, leaving room for six random characters).
std::string TemporaryPrefix(const std::string& name, std::size_t nameMax);

// Converts line ends of a text to CR LF (any of CR LF, LF or CR in the input).
std::string ToCrLf(const std::string& text);

}  // namespace zeph
