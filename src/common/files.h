#pragma once
// Files and paths. Paths use "/" as separator; ":" is an ordinary character.
#include <string>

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
// Joins a folder and a name with exactly one "/" between them.
std::string JoinPath(const std::string& folder, const std::string& name);

// Exact existence test, no wildcards. Plain files count; hidden files (whose
// name starts with ".") do not; folders count only when `folders` is true.
bool FileExists(const std::string& path, bool folders = false);
bool FolderExists(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool CreateFolders(const std::string& path);
bool RemoveFile(const std::string& path);

// Reads the whole file (opened read-only). On failure returns false and puts
// the system's reason into `error`.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);

// Reads a text file and returns it as UTF-8: a file that is valid UTF-8 (a
// byte-order mark is dropped) is taken as it is, any other as Windows-1252.
bool ReadTextFile(const std::string& path, std::string& text, std::string* error = nullptr);
std::string DecodeText(const std::string& bytes);
// UTF-8 to Windows-1252, for the few binary formats that store such text;
// characters it cannot hold become "?".
std::string EncodeWindows1252(const std::string& utf8);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`
// once it is completely written and flushed. The previous file stays intact
// on any failure. New files get mode 0666 less the umask; a replaced file
// keeps its mode.
bool WriteFileAtomic(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Converts line ends of a text to CR LF (any of CR LF, LF or CR in the input).
std::string ToCrLf(const std::string& text);

}  // namespace zeph
