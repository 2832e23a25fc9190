#include "common/files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/text_case.h"

namespace zeph {

std::string GetFileName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GetFileExtension(const std::string& path) {
    std::string name = GetFileName(path);
    auto dot = name.rfind('.');
    // The dot of a hidden file's name does not start an extension.
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

std::string GetFilePath(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string GetFileTitle(const std::string& path) {
    std::string name = GetFileName(path);
    auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string FileNameFromText(const std::string& text) {
    std::string name = text;
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    return name;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    std::string result = folder;
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    std::size_t start = 0;
    while (start < name.size() && name[start] == '/') ++start;
    if (result != "/") result += '/';
    return result + name.substr(start);
}

bool FileExists(const std::string& path, bool folders) {
    if (path.find_first_not_of(" \t") == std::string::npos) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) return folders;
    return S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolders(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || FolderExists(partial)) continue;
        if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return FolderExists(path);
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string TooLargeReason(std::size_t limit) {
    return "the file is larger than " + std::to_string(limit >> 20) + " MiB, more than any file of its kind";
}

std::string FileReasonPattern(FileReason reason) {
    switch (reason) {
    case FileReason::PermissionDenied: return "Permission denied";
    case FileReason::ReadOnlyFileSystem: return "Read-only file system";
    case FileReason::NoSpace: return "No space left on device";
    case FileReason::IsFolder: return "Is a directory";
    case FileReason::NotFound: return "No such file or directory";
    case FileReason::NotAFolder: return "Not a directory";
    case FileReason::LinkLoop: return "Too many levels of symbolic links";
    case FileReason::NotRegular: return "it is not a regular file (a device, a pipe or a socket)";
    case FileReason::SilentPipe: return "nothing came from it for %1 seconds";
    case FileReason::FolderUnwritable:
        return "the folder %1 cannot be written (%2): the save makes a new file beside the old one";
    case FileReason::PlantedLink:
        return "it is a symbolic link that another user put in a shared folder, and it is not followed";
    }
    return std::string();
}

std::string MakeFileReason(FileReason reason, const std::vector<std::string>& values) {
    return FillPlaces(FileReasonPattern(reason), values);
}

std::string SystemReason(int err) {
    switch (err) {
    case EACCES:
    case EPERM: return MakeFileReason(FileReason::PermissionDenied);
    case EROFS: return MakeFileReason(FileReason::ReadOnlyFileSystem);
    case ENOSPC: return MakeFileReason(FileReason::NoSpace);
    case EISDIR: return MakeFileReason(FileReason::IsFolder);
    case ENOENT: return MakeFileReason(FileReason::NotFound);
    case ENOTDIR: return MakeFileReason(FileReason::NotAFolder);
    case ELOOP: return MakeFileReason(FileReason::LinkLoop);
    default: return std::strerror(err);
    }
}

namespace {

// Matches `text` against a pattern whose places ("%1", "%2", in this order)
// may hold any text; each place takes up to the last match of the literal
// text after it.
bool MatchPattern(const std::string& pattern, const std::string& text, std::vector<std::string>& values) {
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            pieces.emplace_back();
            ++i;
        } else {
            pieces.back() += pattern[i];
        }
    }
    if (pieces.size() == 1) return text == pattern;
    const std::string& first = pieces.front();
    const std::string& last = pieces.back();
    if (text.size() < first.size() + last.size() || text.compare(0, first.size(), first) != 0 ||
        text.compare(text.size() - last.size(), last.size(), last) != 0)
        return false;
    std::size_t start = first.size();
    const std::size_t end = text.size() - last.size();
    values.clear();
    for (std::size_t k = 1; k + 1 < pieces.size(); ++k) {
        if (pieces[k].size() > end - start) return false;
        const std::size_t at = text.rfind(pieces[k], end - pieces[k].size());
        if (at == std::string::npos || at < start) return false;
        values.push_back(text.substr(start, at - start));
        start = at + pieces[k].size();
    }
    values.push_back(text.substr(start, end - start));
    return true;
}

}  // namespace

ReasonParts ParseReason(const std::string& reason) {
    ReasonParts parts;
    for (std::size_t k = 0; k < kFileReasonCount; ++k) {
        const auto kind = static_cast<FileReason>(k);
        if (MatchPattern(FileReasonPattern(kind), reason, parts.values)) {
            parts.known = true;
            parts.kind = kind;
            return parts;
        }
    }
    parts.values.clear();
    return parts;
}

std::string NotRegularReason() { return MakeFileReason(FileReason::NotRegular); }

std::string WriteProtectedReason(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::string();
    if (S_ISDIR(st.st_mode)) return SystemReason(EISDIR);
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        return SystemReason(EACCES);
    return std::string();
}

std::string NotAFileReason(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return SystemReason(errno);
    if (S_ISDIR(st.st_mode)) return SystemReason(EISDIR);
    return S_ISREG(st.st_mode) ? std::string() : NotRegularReason();
}

std::string NoFileThereReason(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::string();
    return S_ISDIR(st.st_mode) ? SystemReason(EISDIR) : NotRegularReason();
}

std::string SilentPipeReason(int milliseconds) {
    return MakeFileReason(FileReason::SilentPipe, {std::to_string(milliseconds / 1000)});
}

ReadOutcome ReadFileWithin(const std::string& path, std::size_t limit, std::string& bytes, std::string* error) {
    // Opened without waiting: a pipe that no program writes into would hold
    // the open, and with it the whole program, for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error) *error = SystemReason(errno);
        return ReadOutcome::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (error) *error = S_ISDIR(st.st_mode) ? SystemReason(EISDIR) : SystemReason(errno);
        ::close(fd);
        return ReadOutcome::Failed;
    }
    const bool regular = S_ISREG(st.st_mode);
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > limit) {
        if (error) *error = TooLargeReason(limit);
        ::close(fd);
        return ReadOutcome::TooLarge;
    }
    std::string data;
    if (S_ISREG(st.st_mode)) data.reserve(static_cast<std::size_t>(st.st_size));
    // A pipe or device tells no size: it is read up to one byte past the limit.
    char buffer[65536];
    bool writerSeen = false;
    // Waits for a pipe's writer to give something; false (the file closed,
    // the reason given) when nothing comes in time.
    const auto waitForWriter = [&] {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, kPipeSilenceMilliseconds) != 0) return true;
        if (error) *error = SilentPipeReason(kPipeSilenceMilliseconds);
        ::close(fd);
        return false;
    };
    for (;;) {
        const std::size_t room = limit + 1 - data.size();
        ssize_t n = ::read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
        if (n < 0 && errno == EAGAIN && !regular) {
            // A pipe or terminal with nothing to read yet: wait for its writer,
            // but not for ever. A pipe whose writer has not come yet reads as
            // empty, so its first read waits too.
            if (!waitForWriter()) return ReadOutcome::Failed;
            continue;
        }
        if (n == 0 && !regular && data.empty() && !writerSeen) {
            // No writer yet: give one the same time to come and write.
            if (!waitForWriter()) return ReadOutcome::Failed;
            writerSeen = true;
            continue;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = SystemReason(errno);
            ::close(fd);
            return ReadOutcome::Failed;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        if (data.size() > limit) {
            if (error) *error = TooLargeReason(limit);
            ::close(fd);
            return ReadOutcome::TooLarge;
        }
    }
    ::close(fd);
    bytes.swap(data);
    return ReadOutcome::Read;
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error, std::size_t limit) {
    return ReadFileWithin(path, limit, bytes, error) == ReadOutcome::Read;
}

namespace {

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra;
        std::uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else return false;
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Windows-1252 0x80..0x9F; 0 marks the five unassigned bytes (kept as U+FFFD).
const std::uint16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendWindows1252(std::string& out, std::string_view bytes) {
    for (unsigned char c : bytes) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0xA0) AppendUtf8(out, kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : 0xFFFD);
        else AppendUtf8(out, c);
    }
}

// UTF-16 behind its byte-order mark (FF FE little-endian, FE FF big-endian),
// as Windows editors save "Unicode" text. A lone surrogate or a last odd
// byte becomes U+FFFD.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::string out;
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        std::uint32_t cp = unitAt(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, cp >= 0xD800 && cp <= 0xDFFF ? 0xFFFD : cp);
    }
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
    return out;
}

}  // namespace

std::string DecodeText(const std::string& bytes) {
    if (bytes.size() >= 2 && (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0))
        return DecodeUtf16(std::string_view(bytes).substr(2), bytes[0] == '\xFE');
    const bool bom = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    if (bom && IsValidUtf8(std::string_view(bytes).substr(3))) return bytes.substr(3);
    if (IsValidUtf8(bytes)) return bytes;
    // Not UTF-8 as a whole: each line is taken by itself, so a UTF-8 file
    // with one line of Windows-1252 (a path written by another system) keeps
    // its other lines. Line ends are plain ASCII and never inside a UTF-8
    // character, and a line of an old Windows-1252 file with any letter
    // beyond ASCII is not valid UTF-8, so such a file reads as before.
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    const std::string_view all(bytes);
    std::size_t start = bom ? 3 : 0;
    while (start < all.size()) {
        std::size_t end = all.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(start, end - start);
        if (IsValidUtf8(line)) out += line;
        else AppendWindows1252(out, line);
        if (end < all.size()) out += all[end];
        start = end + 1;
    }
    return out;
}

std::string EncodeWindows1252(const std::string& utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp;
        int len;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) { cp = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F); len = 2; }
        else if ((c & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
            cp = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F); len = 3;
        } else if ((c & 0xF8) == 0xF0 && i + 3 < utf8.size()) { cp = 0x110000; len = 4; }
        else { cp = '?'; len = 1; }
        i += len;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += static_cast<char>(cp); continue; }
        char mapped = '?';
        for (int k = 0; k < 32; ++k) {
            if (kCp1252High[k] != 0 && kCp1252High[k] == cp) { mapped = static_cast<char>(0x80 + k); break; }
        }
        out += mapped;
    }
    return out;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string* error, std::size_t limit) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error, limit)) return false;
    text = DecodeText(bytes);
    return true;
}

namespace {

// A link the kernel would not follow for this user under its
// protected_symlinks rule, whether or not that rule is on: in a sticky
// folder that everyone may write, only the user's own links and those of the
// folder's owner are followed.
bool IsPlantedLink(const std::string& link) {
    struct stat st {};
    if (::lstat(link.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    const std::string folder = GetFilePath(link);
    struct stat dir {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &dir) != 0) return false;
    const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
    return shared && st.st_uid != ::geteuid() && st.st_uid != dir.st_uid;
}

}  // namespace

std::optional<FileStamp> StampOfFile(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        if (IsPlantedLink(current)) return current;
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
        ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return current;
        std::string next(target.data(), static_cast<std::size_t>(n));
        if (next.empty()) return current;
        current = next[0] == '/' ? next : GetFilePath(current) + next;
    }
    return path;
}

namespace {

constexpr std::size_t kRandomPart = 6;  // the "XXXXXX" of mkstemp
constexpr std::time_t kStaleSeconds = 10 * 60;

// A short, stable tag for a name whose temporary name has to be cut.
std::string NameTag(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", h);
    return text;
}

std::size_t NameMax(const std::string& folder) {
    long max = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<std::size_t>(max) : 255;
}

// Opens a possible left-over temporary file to learn whether a save holds
// it: read-only, or write-only for a file its mode keeps from being read;
// never a device or a pipe that could block. -1 when neither opens.
int OpenToTestLock(const std::string& path) {
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | flags);
    return fd;
}

// Whether the open file `fd` is still the one named `path`.
bool StillNamed(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Removes temporary files of the same target left by a save that never
// finished (a program killed or a power cut during a save). A save in
// progress, in this or another instance, holds a lock on its temporary file
// until it is renamed, so any temporary file that nobody holds is left over,
// whatever its age. Where the file system takes no locks, only one older
// than ten minutes is taken as left over.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const std::time_t now = std::time(nullptr);
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kRandomPart || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string full = folder + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        const bool old = now - st.st_mtime > kStaleSeconds;
        const int fd = OpenToTestLock(full);
        if (fd < 0) {
            if (old) ::unlink(full.c_str());
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Held now by this save: no other can take it up meanwhile.
            if (StillNamed(fd, full)) ::unlink(full.c_str());
        } else if (errno != EWOULDBLOCK && old) {
            ::unlink(full.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// Makes the temporary file of a save beside `pattern`'s target and locks
// it, so that no other save takes it for a left-over one (see
// RemoveStaleTemporaries); the lock lasts while a descriptor of it stays
// open. A file that another save removed before the lock was taken is made
// again. Gives the descriptor and the file's name, or -1 with errno set.
int MakeLockedTemporary(const std::string& pattern, std::string& tempPath) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::vector<char> tmpl(pattern.begin(), pattern.end());
        tmpl.push_back('\0');
        const int fd = ::mkstemp(tmpl.data());
        if (fd < 0) return -1;
        tempPath = tmpl.data();
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        // A file system without locks keeps the age rule alone.
        if (!locked && errno != EWOULDBLOCK) return fd;
        if (locked && StillNamed(fd, tempPath)) return fd;
        ::close(fd);
        if (locked) continue;  // removed as left over before the lock: gone
        ::unlink(tempPath.c_str());
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace

std::string TemporaryPrefix(const std::string& name, std::size_t nameMax) {
    std::string prefix = "." + name + ".tmp";
    if (prefix.size() + kRandomPart <= nameMax) return prefix;
    // "." + start of the name + "~" + tag + ".tmp": the tag tells apart two
    // long names that begin alike.
    const std::string tail = "~" + NameTag(name) + ".tmp";
    const std::size_t room = nameMax > 1 + tail.size() + kRandomPart ? nameMax - 1 - tail.size() - kRandomPart : 0;
    std::size_t keep = room < name.size() ? room : name.size();
    // The cut does not split a UTF-8 character.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    return "." + name.substr(0, keep) + tail;
}

namespace {

// Makes a rename in `folder` last through a power cut. A file system that
// cannot sync a folder has nothing more to make lasting; the new file is in
// place either way, so a failure here is not the save's.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// Writes all of `bytes` to `fd` and syncs it: 0, or the error.
int WriteAllAndSync(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error) {
    auto fail = [&](int err) {
        if (error) *error = SystemReason(err);
        return false;
    };
    // Through a symbolic link the file it points to is replaced; the link
    // stays. A link that is not followed (one another user put in a shared
    // folder, a loop) is refused: neither it nor what it names is replaced.
    const std::string target = FollowLinks(path);
    std::string folder = GetFilePath(target);
    std::string name = GetFileName(target);
    if (name.empty()) return fail(EISDIR);
    struct stat existing {};
    const bool exists = ::lstat(target.c_str(), &existing) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        if (!IsPlantedLink(target)) return fail(ELOOP);
        if (error) *error = MakeFileReason(FileReason::PlantedLink);
        return false;
    }
    // A device, pipe or socket in the file's place is not replaced by a file:
    // a link to /dev/zero or to a pipe would otherwise take the device away.
    if (exists && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) return fail(EISDIR);
        if (error) *error = NotRegularReason();
        return false;
    }
    const std::string prefix = TemporaryPrefix(name, NameMax(folder));
    RemoveStaleTemporaries(folder, prefix);
    std::string tempPath;
    int fd = MakeLockedTemporary(folder + prefix + std::string(kRandomPart, 'X'), tempPath);
    if (fd < 0) {
        const int err = errno;
        // The file itself may well be writable: it is the folder that takes
        // no new file, and the message says so.
        if (err != EACCES && err != EPERM && err != EROFS) return fail(err);
        if (error) {
            std::string shown = folder.empty() ? "." : folder;
            if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
            *error = MakeFileReason(FileReason::FolderUnwritable, {shown, SystemReason(err)});
        }
        return false;
    }

    // A replaced file keeps its owner, group and mode; a new one gets the
    // usual 0666 less umask. Changing the owner needs privileges: without
    // them the group is still kept where the user belongs to it.
    mode_t mode;
    if (exists) {
        mode = existing.st_mode & 07777;
        if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    // The temporary file stays locked until it has its name: the lock lives
    // on in a second descriptor of it while the first one closes.
    const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    const auto drop = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.c_str());
        if (held >= 0) ::close(held);
        return fail(err);
    };
    // The bytes reach the disk before the name points at them, and the
    // folder after the rename, so that a power cut leaves the old file or
    // the new one whole under the name, never an empty one or none.
    if (const int err = WriteAllAndSync(fd, bytes)) return drop(err);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return drop(errno);
    if (::rename(tempPath.c_str(), target.c_str()) != 0) return drop(errno);
    if (held >= 0) ::close(held);
    SyncFolder(folder);
    return true;
}

std::string ToCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace zeph
