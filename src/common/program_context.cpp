#include "common/program_context.h"

#include <stdexcept>

#include "common/files.h"
#include "common/special_folders.h"

namespace zeph {

std::string LanguageTextOr(const ProgramContext& ctx, int number, const std::string& english,
                         const std::vector<std::string>& values) {
    std::string text = ctx.LanguageString(number);
    if (text.empty()) text = english;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto k = static_cast<std::size_t>(text[i + 1] - '1');
            if (k < values.size()) {
                out += values[k];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string TooLargeText(const ProgramContext& ctx, std::size_t limit) {
    return LanguageTextOr(ctx, file_texts::TooLarge,
                        "The file is larger than %1 MiB, more than any file of its kind: it was not read.",
                        {std::to_string(limit >> 20)});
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
    std::string message = number <= 30 ? ctx.ErrorTexts[static_cast<std::size_t>(number)] : systemMessage;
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
    ctx.ErroreCalcolo = false;
    try {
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
        if (fileName.empty()) {
            ctx.ErroreCalcolo = true;
            return std::string();
        }
        if (mode != FileDialogMode::Open && FileExists(fileName, false)) {
            std::string question = fileName + "\n" + ctx.LanguageString(kFileExistsString) + "\n" + ctx.LanguageString(kReplaceFileQuestionString);
            if (!ctx.Ui->AskYesNo(question, MessageIcon::Exclamation)) {
                ctx.ErroreCalcolo = true;
                return std::string();
            }
        }
        std::string chosenFolder = GetFilePath(fileName);
        if (!chosenFolder.empty()) ctx.UltimaCartella = chosenFolder;
        return fileName;
    } catch (...) {
        ctx.ErroreCalcolo = true;
        return std::string();
    }
}

}  // namespace zeph
