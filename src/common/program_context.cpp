/*
 * Turns the program's failures into text in the user's language and shows them through ctx.Ui.
 * Each text comes from ctx.LanguageString, with an English fallback when that gives "", and its
 * "%1", "%2" places are filled by FillPlaces. ReasonText words the reasons of the file routines,
 * and FileProblemText says where a FileFormatError went wrong; the report and ShowFileError
 * functions build their boxes from these. The file also writes the program's own files only when
 * their bytes change, records the error context, and runs the file dialogs, which keep
 * UltimaCartella and ErroreCalcolo up to date.
 */
#include "common/program_context.h"

#include <stdexcept>

#include "common/files.h"
#include "common/special_folders.h"
#include "common/text_case.h"
#include "common/text_record.h"

namespace zeph {

// An empty language string, whether none is loaded, the number is out of range or it is
// untranslated, selects `english`; the same values fill either text.
std::string LanguageTextOr(const ProgramContext& ctx, int number, const std::string& english,
                         const std::vector<std::string>& values) {
    std::string text = ctx.LanguageString(number);
    return FillPlaces(text.empty() ? english : text, values);
}

std::string ReasonText(const ProgramContext& ctx, const std::string& reason) {
    ReasonParts parts = ParseReason(reason);
    // A reason ParseReason does not know, such as the system's own words, is returned unchanged.
    if (!parts.known) return reason;
    const std::string& text = ctx.ReasonTexts[static_cast<std::size_t>(parts.kind)];
    // For a refused folder the second value is itself a reason, so it is put into the user's
    // language first, recursively.
    if (parts.kind == FileReason::FolderUnwritable && parts.values.size() == 2)
        parts.values[1] = ReasonText(ctx, parts.values[1]);
    return FillPlaces(text.empty() ? FileReasonPattern(parts.kind) : text, parts.values);
}

std::string TooLargeText(const ProgramContext& ctx, std::size_t limit) {
    // The shift gives whole MiB rounded down: a limit of 10485760 bytes shows "10".
    return LanguageTextOr(ctx, file_texts::TooLarge,
                        "The file is larger than %1 MiB, more than any file of its kind: it was not read.",
                        {std::to_string(limit >> 20)});
}

// What a value outside limits whose least is not taken was expected to be:
// "%1" the value, "%2" its least, "%3" its largest.
constexpr int kValueAboveUpToText = 487;

std::string FileProblemText(const ProgramContext& ctx, const std::exception& failure) {
    const auto* format = dynamic_cast<const FileFormatError*>(&failure);
    // Only a FileFormatError with a place above 0 can say where it failed; any other exception, or
    // place 0, gives "".
    if (!format || format->Place() <= 0) return std::string();
    std::string expected;
    switch (format->Problem()) {
    case FileProblem::MoreValues:
        expected = LanguageTextOr(ctx, file_texts::MoreValues, "the file ends here, more values were expected");
        break;
    case FileProblem::Number:
        expected = LanguageTextOr(ctx, file_texts::Number, "a number was expected");
        break;
    case FileProblem::WholeNumber:
        expected = LanguageTextOr(ctx, file_texts::WholeNumber, "a whole number from -32768 to 32767 was expected");
        break;
    case FileProblem::NumberInRange:
        expected = LanguageTextOr(ctx, file_texts::NumberInRange, "a number within the range of the value was expected");
        break;
    case FileProblem::QuotedText:
        expected = LanguageTextOr(ctx, file_texts::QuotedText,
                                  "a text between double quotes, without double quotes inside it, was expected");
        break;
    case FileProblem::FormatMark:
        expected = LanguageTextOr(ctx, file_texts::FormatMark, "the mark of a known format and version was expected");
        break;
    case FileProblem::FewerRecords:
        expected = LanguageTextOr(ctx, file_texts::FewerRecords, "fewer records than the format needs");
        break;
    case FileProblem::ValueOutsideLimits:
        // Details() supplies the values for the "%1".."%3" places of this text and of the others
        // that use it.
        expected = LanguageTextOr(ctx, file_texts::ValueOutsideLimits, "%1 from %2 to %3, or 0, was expected",
                                  format->Details());
        break;
    case FileProblem::ValueAboveUpTo:
        expected = LanguageTextOr(ctx, kValueAboveUpToText, "%1 above %2 and up to %3 was expected",
                                  format->Details());
        break;
    case FileProblem::ValueCount:
        expected = LanguageTextOr(ctx, file_texts::FewerValues, "%1 values were expected", format->Details());
        break;
    case FileProblem::MeasuredLevel:
        expected = LanguageTextOr(ctx, file_texts::MeasuredLevel, "a level from %1 to %2 dB was expected",
                                  format->Details());
        break;
    case FileProblem::MeasuredImpedance:
        expected = LanguageTextOr(ctx, file_texts::MeasuredImpedance,
                                  "an impedance above %1 and up to %2 ohm was expected", format->Details());
        break;
    case FileProblem::RisingFrequency:
        expected = LanguageTextOr(ctx, file_texts::RisingFrequency, "a frequency above the one before it was expected");
        break;
    case FileProblem::Code:
        expected = LanguageTextOr(ctx, file_texts::Code, "%1 as a whole number from %2 to %3 was expected",
                                  format->Details());
        break;
    case FileProblem::TrueOrFalse:
        expected = LanguageTextOr(ctx, file_texts::TrueOrFalse, "#TRUE# or #FALSE# was expected");
        break;
    case FileProblem::Unknown:
        // An unknown problem gives "", as if the failure did not tell.
        return std::string();
    }
    const std::string place = std::to_string(format->Place());
    return format->ByItem() ? LanguageTextOr(ctx, file_texts::AtItem, "Item %1: %2.", {place, expected})
                            : LanguageTextOr(ctx, file_texts::AtLine, "Line %1: %2.", {place, expected});
}

bool ReadDocumentFile(const ProgramContext& ctx, const std::string& path, std::string& bytes, std::string& failure) {
    // On Failed, ReadFileWithin has already put the system's reason in `failure`; only TooLarge
    // needs its text here.
    switch (ReadFileWithin(path, kMaxDocumentFileBytes, bytes, &failure)) {
    case ReadOutcome::Read:
        return true;
    case ReadOutcome::TooLarge:
        failure = TooLargeText(ctx, kMaxDocumentFileBytes);
        return false;
    case ReadOutcome::Failed:
        return false;
    }
    // Reached only for a value outside the listed outcomes.
    return false;
}

void ReportDamagedFile(ProgramContext& ctx, const std::string& path, const std::string& reason) {
    ctx.Ui->RestorePointer();
    ctx.Ui->ShowMessage(LanguageTextOr(ctx, file_texts::DamagedSettings,
                                       "The file %1 is damaged (%2): the default values are used.",
                                       {path, ReasonText(ctx, reason)}),
                        MessageIcon::Exclamation);
}

void ReportUnwrittenFile(ProgramContext& ctx, const std::string& path, const std::string& reason) {
    // A file in a folder the start-up already reported is not reported again, so nothing is shown.
    if (InUnwritableFolder(ctx, path)) return;
    ctx.Ui->RestorePointer();
    std::string text = LanguageTextOr(ctx, file_texts::Unwritten, "The file %1 could not be written (%2).",
                                      {path, ReasonText(ctx, reason)});
    if (FileExists(path, true))
        text += " " + LanguageTextOr(ctx, file_texts::LeftAsItWas, "The file already there was left as it was.");
    ctx.Ui->ShowMessage(text, MessageIcon::Exclamation);
}

bool InUnwritableFolder(const ProgramContext& ctx, const std::string& path) {
    // The folder must be a whole leading part followed by '/': "/a/b" matches "/a/b/x.ini" but not
    // "/a/bc/x.ini" or "/a/b" itself.
    for (const std::string& folder : ctx.UnwritableFolders)
        if (!folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/')
            return true;
    return false;
}

bool WriteOwnFile(const std::string& path, const std::string& bytes, std::string& reason) {
    std::string present;
    // Reading at most one byte more than `bytes` is enough to tell a longer file apart without
    // reading a large one whole; identical contents mean nothing is written.
    if (FileExists(path, false) && ReadFileBytes(path, present, nullptr, bytes.size() + 1) && present == bytes)
        return true;
    // A non-empty reason stops the call before any write, and `reason` carries it back.
    reason = WriteProtectedReason(path);
    return reason.empty() && WriteFileAtomic(path, bytes, &reason);
}

std::string MakeVersionText(int major, int minor, int revision) {
    return "v" + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

void SetErrorContext(ProgramContext& ctx, const std::string& procedure, const std::string& file) {
    ctx.ProceduraCorrente = procedure;
    ctx.FileCorrente = file;
}

std::string FileErrorText(const ProgramContext& ctx, int number, const std::string& fileName,
                          const std::string& systemMessage) {
    if (number < 0) throw std::out_of_range("error number below 0");
    // Numbers 0..30 index ErrorTexts; any larger one, such as kSystemFileError (75), shows
    // systemMessage through ReasonText.
    std::string message = number <= 30 ? ctx.ErrorTexts[static_cast<std::size_t>(number)] : ReasonText(ctx, systemMessage);
    if (!fileName.empty()) message += "\rFile: " + fileName;
    return message;
}

void ShowFileError(ProgramContext& ctx, int number, const std::string& fileName, const std::string& systemMessage) {
    std::string text = FileErrorText(ctx, number, fileName, systemMessage);
    ctx.Ui->RestorePointer();
    ctx.Ui->Beep();
    ctx.Ui->ShowMessage(text, MessageIcon::Critical);
}

std::string ShowFileDialog(ProgramContext& ctx, std::string& folder, std::string& fileName, FileDialogMode mode,
                           const std::string& filter, const std::string& defaultExtension) {
    // Cleared first, so afterwards the flag reflects only this call.
    ctx.ErroreCalcolo = false;
    try {
        // An empty or root last folder is replaced by the user's documents folder before it is
        // used as the starting folder.
        if (ctx.UltimaCartella.empty() || ctx.UltimaCartella == "/")
            ctx.UltimaCartella = GetSpecialFolder(kFolderDocuments);
        if (folder.empty() || folder == "/") folder = ctx.UltimaCartella;

        switch (mode) {
            case FileDialogMode::Open:
                fileName = ctx.Ui->OpenFileDialog(folder, filter, defaultExtension);
                break;
            case FileDialogMode::Save:
                fileName = ctx.Ui->SaveFileDialog(folder, fileName, filter, defaultExtension);
                break;
            case FileDialogMode::NoDialog:
                break;
        }
        // An empty name means the dialog was cancelled, or NoDialog was given no name.
        if (fileName.empty()) {
            ctx.ErroreCalcolo = true;
            return std::string();
        }
        // Only Open skips the overwrite question.
        if (mode != FileDialogMode::Open && FileExists(fileName, false)) {
            std::string question = fileName + "\n" + ctx.LanguageString(kFileExistsString) + "\n" + ctx.LanguageString(kReplaceFileQuestionString);
            if (!ctx.Ui->AskYesNo(question, MessageIcon::Exclamation)) {
                ctx.ErroreCalcolo = true;
                return std::string();
            }
        }
        std::string chosenFolder = GetFilePath(fileName);
        // A name without a folder part leaves UltimaCartella unchanged.
        if (!chosenFolder.empty()) ctx.UltimaCartella = chosenFolder;
        return fileName;
    } catch (...) {
        ctx.ErroreCalcolo = true;
        return std::string();
    }
}

}  // namespace zeph
