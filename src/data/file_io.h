#pragma once
// File access and failure reports shared by the driver and project files.
#include <exception>
#include <initializer_list>
#include <string>

namespace zeph {

struct ProgramContext;

// Language string of the file-error text.
constexpr int kFileErrorString = 308;

// The file-error box of the driver and project files: "File: ", the path,
// " - " and the file-error text, OK button only. Sets ErroreCalcolo.
void ReportFileFormatError(ProgramContext& ctx, const std::string& path);
// The same box, with a second line that says where the file went wrong and
// what was expected there, when the failure tells it.
void ReportFileFormatError(ProgramContext& ctx, const std::string& path, const std::exception& failure);

// Reads a file opened read-only. A file that cannot be read, or one larger
// than any driver or project file (refused before it is read), shows the
// file error box with the reason, sets ErroreCalcolo and gives false.
bool ReadInputFile(ProgramContext& ctx, const std::string& path, std::string& bytes);

// Writes a file through a temporary file renamed over the target. A target
// that exists and is read-only is refused, so a protected file is never
// replaced. A failure shows the file error box with the reason, sets
// ErroreCalcolo and gives false; the previous file stays as it was.
bool WriteOutputFile(ProgramContext& ctx, const std::string& path, const std::string& bytes);

// The file's last-modified local date and time as a serial date, or the
// present date and time when it cannot be told.
double FileModifiedDate(const std::string& path);

// The file a Load opens: unless `silent`, the open dialog on `folder` with
// `filter` picks it and it replaces `fileName`. Records it as the file being
// handled. False, with ErroreCalcolo set, when the dialog was cancelled or the
// file does not exist; `path` then holds what was asked for.
bool ChooseFileToOpen(ProgramContext& ctx, bool silent, std::string folder, const std::string& filter,
                      const std::string& defaultExtension, std::string& fileName, std::string& path);

// A file to be read that is gone, a folder, a device, a pipe or a socket is
// refused before anything is read: the file error box says why, ErroreCalcolo
// is set and false given. True for a regular file.
bool RefuseAllButRegularFile(ProgramContext& ctx, const std::string& path);

// The file a Save writes, once its dialog (unless `silent`) has given `target`,
// "" when it was cancelled. A name without one of `extensions` (lower case,
// with the dot, the first the default) gets the default one, so the file can
// be read again; unless `silent`, the name so made is checked again as the
// dialog checks a name (the overwrite question) in `folder`. `ext` is the
// target's extension in lower case. False, with ErroreCalcolo set, when the
// name is empty or the check is refused.
bool CompleteSaveTarget(ProgramContext& ctx, bool silent, std::string& folder, std::string& target,
                        std::initializer_list<const char*> extensions, std::string& ext);

// The extension of a path in lower case (".spk"), or "".
std::string LowerExtension(const std::string& path);

}  // namespace zeph
