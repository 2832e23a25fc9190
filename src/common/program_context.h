#pragma once
// The program-wide context of one program: its error texts, error-handling
// switch, version text, error context and the folder of the last file chosen.
// Each program has one, created at start-up and passed by reference; a test
// builds a fresh one.
#include <array>
#include <functional>
#include <exception>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/ui_services.h"

namespace zeph {

struct ProgramContext {
    // Numbered error messages 0..30, filled from the language strings every
    // time the language is set.
    std::array<std::string, 31> ErrorTexts;
    // The file reasons (FileReason, common/files.h) in the user's language,
    // filled with ErrorTexts; an empty one is said in English.
    std::array<std::string, kFileReasonCount> ReasonTexts;
    // True in the built programs: procedures pass their failures up.
    bool GestioneErrori = true;
    // "v" major "." minor "." revision, set once at start-up.
    std::string VersioneProgramma;
    // Error context read by the error report.
    std::string ProceduraCorrente;
    std::string FileCorrente;
    // Marks a failed or cancelled operation; callers stop on it.
    bool ErroreCalcolo = false;
    // Folder of the last file accepted by ShowFileDialog ("" until then).
    std::string UltimaCartella;
    // The program's title, shown on message boxes.
    std::string Title;
    // True when the build holds an update address. Without one no update
    // check can run: its preferences are shown unticked and disabled.
    bool UpdateCheckAvailable = false;

    // The program's own data folders that cannot be made or written in this
    // run. The start-up tells it once; from then on the program writes none
    // of its own files there (settings, window places, registry, last
    // project), and a failure to write there is not told again.
    std::vector<std::string> UnwritableFolders;

    // Desktop services; never null (a NullUiServices until the program sets one).
    UiServices* Ui = &nullUi_;
    // Language string n of the current language ("" when out of range or none loaded).
    std::function<std::string(int)> LanguageString = [](int) { return std::string(); };

private:
    NullUiServices nullUi_;

public:
    ProgramContext() = default;
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;
};

// Language string `number`, or `english` when the language has none; each
// "%1", "%2" ... in it becomes the matching entry of `values`.
std::string LanguageTextOr(const ProgramContext& ctx, int number, const std::string& english,
                         const std::vector<std::string>& values = {});

// Language strings of refused files and damaged settings, the same numbers in
// both programs.
namespace file_texts {
inline constexpr int TooLarge = 340;       // "%1" the limit in MiB
inline constexpr int AtLine = 341;         // "%1" the line, "%2" what was expected
inline constexpr int AtItem = 342;         // "%1" the item, "%2" what was expected
inline constexpr int Number = 343;
inline constexpr int WholeNumber = 344;
inline constexpr int NumberInRange = 345;
inline constexpr int MoreValues = 346;
inline constexpr int QuotedText = 347;
inline constexpr int FormatMark = 348;
inline constexpr int DamagedSettings = 349;  // "%1" the file, "%2" what is wrong
inline constexpr int FewerRecords = 350;
inline constexpr int FewerValues = 351;    // "%1" the count needed
inline constexpr int InvalidDriver = 352;  // "%1" the driver's name
inline constexpr int TrueOrFalse = 356;
inline constexpr int Unwritten = 370;      // "%1" the file, "%2" why
inline constexpr int LeftAsItWas = 372;
inline constexpr int ValueOutsideLimits = 353;  // "%1" the value, "%2" its least, "%3" its largest
inline constexpr int MeasuredLevel = 359;       // "%1" the least level, "%2" the largest
inline constexpr int MeasuredImpedance = 360;   // "%1" the bound it lies above, "%2" the largest
inline constexpr int RisingFrequency = 361;
inline constexpr int Code = 362;  // "%1" the code's name, "%2" its least, "%3" its largest
}  // namespace file_texts

// A reason given by the file routines (common/files.h) in the user's
// language; the values inside it (the reason a folder was refused) too. Any
// other text, such as the system's words for an error the language files do
// not name, stays as it is.
std::string ReasonText(const ProgramContext& ctx, const std::string& reason);

// The message for a file refused for its size (more than `limit` bytes).
std::string TooLargeText(const ProgramContext& ctx, std::size_t limit);

// Where a refused file went wrong and what was expected there ("Line 12: a
// number was expected."), or "" when the failure does not tell.
std::string FileProblemText(const ProgramContext& ctx, const std::exception& failure);

// Reads a file of at most kMaxDocumentFileBytes. On failure returns false
// with the reason to show in `failure`: the system's, or that the file is too
// large (then nothing of it was read).
bool ReadDocumentFile(const ProgramContext& ctx, const std::string& path, std::string& bytes, std::string& failure);

// A settings, window-position or registry file that could not be read is
// bad input, not a fault of the program: a plain message names the file and
// what is wrong and says that the defaults are used; the program goes on.
void ReportDamagedFile(ProgramContext& ctx, const std::string& path, const std::string& reason);

// Marks the failure of a file the program keeps for itself (settings, window
// places, program registry) that could not be written: a full disk, a
// read-only file or folder. It is bad conditions, not a fault of the program,
// so the error traps show it with ReportUnwrittenFile, never as an error
// report. A failure carries it beside its own kind of error.
class FileWriteFailure {
public:
    FileWriteFailure(std::string path, std::string reason) : path_(std::move(path)), reason_(std::move(reason)) {}
    virtual ~FileWriteFailure() = default;
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// Tells the user, in a plain message, which file could not be written and
// why, and, when there is one, that the file already there was left as it
// was.
// A file in a folder the start-up told unwritable is not told again.
void ReportUnwrittenFile(ProgramContext& ctx, const std::string& path, const std::string& reason);

// True when `path` lies in one of ctx.UnwritableFolders.
bool InUnwritableFolder(const ProgramContext& ctx, const std::string& path);

// Writes a file the program keeps for itself: nothing is written when the
// file already holds `bytes`, and a write-protected file (or a folder in its
// place) is kept, never replaced. False with the reason when it was not
// written.
bool WriteOwnFile(const std::string& path, const std::string& bytes, std::string& reason);

// "v5.0.0" from its numbers.
std::string MakeVersionText(int major, int minor, int revision);

// Sets a flag for the lifetime of the guard and restores its previous value on
// every way out, exceptions included.
template <typename T>
class ScopedFlag {
public:
    ScopedFlag(T& flag, T value) : flag_(flag), previous_(flag) { flag_ = value; }
    ~ScopedFlag() { flag_ = previous_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    T& flag_;
    T previous_;
};

// Records the running procedure and its file in the error context.
void SetErrorContext(ProgramContext& ctx, const std::string& procedure, const std::string& file = std::string());

// The error number under which the file error box shows the system's own
// reason for a failed file access.
inline constexpr int kSystemFileError = 75;

// Shows the file error box: ErrorTexts(number) for 0..30 (a larger number
// shows `systemMessage`), then CR "File: " and the file when one is named;
// beeps first. A negative number throws std::out_of_range.
void ShowFileError(ProgramContext& ctx, int number, const std::string& fileName,
                   const std::string& systemMessage = std::string());

// The text ShowFileError shows (exposed for tests and for the error report).
std::string FileErrorText(const ProgramContext& ctx, int number, const std::string& fileName,
                          const std::string& systemMessage = std::string());

// Language strings of the overwrite question: the file exists; replace it?
inline constexpr int kFileExistsString = 255;
inline constexpr int kReplaceFileQuestionString = 256;

enum class FileDialogMode { Open = 0, Save = 1, NoDialog = 3 };

// Lets the user choose a file. Open shows the open dialog, Save the save
// dialog on `fileName`, NoDialog takes `fileName` as it is. For Save and
// NoDialog an existing file raises the overwrite question (language strings
// 255 and 256); No gives "". The chosen folder becomes UltimaCartella.
// Cancel, No and any failure give "" with ErroreCalcolo set. `folder` and
// `fileName` are updated as the caller's variables.
std::string ShowFileDialog(ProgramContext& ctx, std::string& folder, std::string& fileName,
                           FileDialogMode mode, const std::string& filter, const std::string& defaultExtension);

}  // namespace zeph
