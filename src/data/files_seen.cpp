#include "data/files_seen.h"

#include "common/program_context.h"

namespace zeph {

void FilesSeen::Note(const std::string& path) {
    if (auto stamp = StampOfFile(path)) stamps_[path] = *stamp;
    else stamps_.erase(path);
}

bool FilesSeen::ChangedSince(const std::string& path) const {
    const auto seen = stamps_.find(path);
    if (seen == stamps_.end()) return false;
    const std::optional<FileStamp> now = StampOfFile(path);
    return now && !(*now == seen->second);
}

bool ConfirmReplacingChangedFile(ProgramContext& ctx, const FilesSeen& seen, const std::string& path) {
    if (!seen.ChangedSince(path)) return true;
    ctx.Ui->RestorePointer();
    const std::string question = LanguageTextOr(
        ctx, changed_file_texts::Question,
        "The file %1 was changed by another program since this window opened or last saved it. Replace it "
        "with what this window shows, and lose that change, or keep the file as it is and save nothing?",
        {path});
    ChoiceQuestion ask;
    ask.text = question;
    ask.choices = {LanguageTextOr(ctx, changed_file_texts::Replace, "Replace the file")};
    ask.cancel = LanguageTextOr(ctx, changed_file_texts::Keep, "Keep the file, do not save");
    const int answer = ctx.Ui->AskChoice(ask);
    if (answer == 0) return true;
    ctx.ErroreCalcolo = true;
    return false;
}

}  // namespace zeph
