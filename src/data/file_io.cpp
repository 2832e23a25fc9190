/*
 * Reads and writes the driver and project files and reports their failures in the program's
 * message box, setting ctx.ErroreCalcolo on each failure so the caller stops. ReadInputFile and
 * WriteOutputFile wrap the size-limited read and the atomic write from common/files, and send
 * every failure through ReportSystemError; the format reports go through ShowFormatError instead.
 * A Load calls ChooseFileToOpen, which records the chosen path in ctx.FileCorrente and then
 * refuses anything but a regular file. A Save runs its dialog's answer through CompleteSaveTarget
 * to add a missing extension before writing.
 */
#include "data/file_io.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "common/dates.h"
#include "common/files.h"
#include "common/program_context.h"

namespace zeph {

namespace {

// Every system-side failure in this file ends here: the box names the path and the reason, and the
// flag tells the caller that the operation failed.
void ReportSystemError(ProgramContext& ctx, const std::string& path, const std::string& reason) {
    ShowFileError(ctx, kSystemFileError, path, reason);
    ctx.ErroreCalcolo = true;
}

}  // namespace

namespace {

// The pointer is restored before the box appears; an empty `where` leaves the box at one line.
void ShowFormatError(ProgramContext& ctx, const std::string& path, const std::string& where) {
    ctx.Ui->RestorePointer();
    std::string text = "File: " + path + " - " + ctx.LanguageString(kFileErrorString);
    if (!where.empty()) text += "\n" + where;
    ctx.Ui->ShowMessage(text, MessageIcon::None);
    ctx.ErroreCalcolo = true;
}

}  // namespace

void ReportFileFormatError(ProgramContext& ctx, const std::string& path) { ShowFormatError(ctx, path, ""); }

void ReportFileFormatError(ProgramContext& ctx, const std::string& path, const std::exception& failure) {
    ShowFormatError(ctx, path, FileProblemText(ctx, failure));
}

bool ReadInputFile(ProgramContext& ctx, const std::string& path, std::string& bytes) {
    std::string reason;
    // A file over kMaxDocumentFileBytes is reported with the size limit as its reason, not with
    // the reader's text; a read failure falls through and reports the reason the reader gave.
    switch (ReadFileWithin(path, kMaxDocumentFileBytes, bytes, &reason)) {
    case ReadOutcome::Read:
        return true;
    case ReadOutcome::TooLarge:
        ReportSystemError(ctx, path, TooLargeText(ctx, kMaxDocumentFileBytes));
        return false;
    case ReadOutcome::Failed:
        break;
    }
    ReportSystemError(ctx, path, reason);
    return false;
}

bool WriteOutputFile(ProgramContext& ctx, const std::string& path, const std::string& bytes) {
    // A non-empty reason means the target is protected: nothing is written, not even the temporary
    // file.
    std::string reason = WriteProtectedReason(path);
    if (!reason.empty()) {
        ReportSystemError(ctx, path, reason);
        return false;
    }
    if (WriteFileAtomic(path, bytes, &reason)) return true;
    ReportSystemError(ctx, path, reason);
    return false;
}

double FileModifiedDate(const std::string& path) {
    struct stat st {};
    // A file whose status cannot be read, or whose time cannot be made local, is dated now.
    if (::stat(path.c_str(), &st) != 0) return Now();
    std::tm local {};
    time_t seconds = st.st_mtime;
    if (!::localtime_r(&seconds, &local)) return Now();
    DateParts parts;
    // tm_year counts from 1900 and tm_mon from 0.
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    // tm_sec may be 60 on a leap second; it is held at 59 so the parts stay within one minute.
    parts.second = std::min(local.tm_sec, 59);
    return DateFromParts(parts);
}

bool ChooseFileToOpen(ProgramContext& ctx, bool silent, std::string folder, const std::string& filter,
                      const std::string& defaultExtension, std::string& fileName, std::string& path) {
    // A silent open uses the name it was given, as it stands.
    path = fileName;
    if (!silent) {
        std::string chosen;
        std::string result = ShowFileDialog(ctx, folder, chosen, FileDialogMode::Open, filter, defaultExtension);
        // An empty answer is a cancelled dialog: the flag is set and no box is shown.
        if (result.empty()) {
            ctx.ErroreCalcolo = true;
            return false;
        }
        path = result;
        fileName = result;
    }
    // Recorded before the checks below, so a missing file still becomes the file being handled.
    ctx.FileCorrente = path;
    // A silent open's caller tells its own story.
    if (!silent && !path.empty()) return RefuseAllButRegularFile(ctx, path);
    // Only a silent open reaches this: an empty or missing path fails with the flag set and no
    // box.
    if (path.empty() || !FileExists(path)) {
        ctx.ErroreCalcolo = true;
        return false;
    }
    return true;
}

bool RefuseAllButRegularFile(ProgramContext& ctx, const std::string& path) {
    if (FileExists(path)) return true;
    ReportSystemError(ctx, path, NotAFileReason(path));
    return false;
}

bool CompleteSaveTarget(ProgramContext& ctx, bool silent, std::string& folder, std::string& target,
                        std::initializer_list<const char*> extensions, std::string& ext) {
    if (target.empty()) {
        ctx.ErroreCalcolo = true;
        return false;
    }
    ext = LowerExtension(target);
    // The extension is compared in lower case, so "Box.SPK" keeps its name, while "Box.txt" with
    // {".spk"} becomes "Box.txt.spk" with ext ".spk". The list must hold at least one entry, the
    // default.
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) {
        target += *extensions.begin();
        ext = *extensions.begin();
        if (!silent) {
            std::string candidate = target;
            // The dialog works on a copy, so the checked name never replaces `target`; an empty
            // answer counts as a refused overwrite.
            if (ShowFileDialog(ctx, folder, candidate, FileDialogMode::NoDialog, "", "").empty()) {
                ctx.ErroreCalcolo = true;
                return false;
            }
        }
    }
    return true;
}

std::string LowerExtension(const std::string& path) {
    std::string ext = GetFileExtension(path);
    // Each byte goes through unsigned char, since tolower is undefined for negative char values
    // other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace zeph
