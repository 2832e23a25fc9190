/*
 * Remembers, for each path, the FileStamp a file had when this window last read or wrote it, and
 * compares that stamp with the file's current one before a save. A caller notes each file after
 * reading or writing it, then calls ConfirmReplacingChangedFile with the same FilesSeen before
 * writing over it again. Stamps can be written to a line of text and parsed back so they outlast a
 * run, and NoteAs puts such a stamp back into the map.
 */
#include "data/files_seen.h"

#include <charconv>
#include <system_error>

#include "common/program_context.h"

namespace zeph {

void FilesSeen::Note(const std::string& path) {
    // A file that cannot be stamped now loses its entry, so a later save over it is not
    // questioned.
    if (auto stamp = StampOfFile(path)) stamps_[path] = *stamp;
    else stamps_.erase(path);
}

bool FilesSeen::ChangedSince(const std::string& path) const {
    const auto seen = stamps_.find(path);
    if (seen == stamps_.end()) return false;
    const std::optional<FileStamp> now = StampOfFile(path);
    // A file that is gone now, or that has the same stamp as when it was noted, counts as
    // unchanged.
    return now && !(*now == seen->second);
}

std::optional<FileStamp> FilesSeen::Seen(const std::string& path) const {
    const auto seen = stamps_.find(path);
    if (seen == stamps_.end()) return std::nullopt;
    return seen->second;
}

// Stores the given stamp without looking at the file.
void FilesSeen::NoteAs(const std::string& path, const FileStamp& stamp) { stamps_[path] = stamp; }

namespace {
constexpr std::string_view kStampWord = "stamp";
}  // namespace

std::string FileStampText(const FileStamp& stamp) {
    // Five numbers follow the word, one space before each, in the order the parser reads them
    // back.
    return std::string(kStampWord) + " " + std::to_string(stamp.device) + " " + std::to_string(stamp.inode) + " " +
           std::to_string(stamp.size) + " " + std::to_string(stamp.modifiedSeconds) + " " +
           std::to_string(stamp.modifiedNanoseconds);
}

std::optional<FileStamp> ParseFileStampText(std::string_view line) {
    // Only the word is checked here; "stamps 1 ..." fails at the next step, which wants a space.
    if (line.substr(0, kStampWord.size()) != kStampWord) return std::nullopt;
    line.remove_prefix(kStampWord.size());
    FileStamp stamp;
    // Each number after one space, in the order FileStampText writes them.
    const auto next = [&line](auto& value) {
        if (line.empty() || line.front() != ' ') return false;
        line.remove_prefix(1);
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
        // from_chars takes no '+' and no blank, so a doubled space or a '+' sign refuses the line.
        if (error != std::errc() || end == line.data()) return false;
        line.remove_prefix(static_cast<std::size_t>(end - line.data()));
        return true;
    };
    if (!next(stamp.device) || !next(stamp.inode) || !next(stamp.size) || !next(stamp.modifiedSeconds) ||
        !next(stamp.modifiedNanoseconds) || !line.empty())
        return std::nullopt;
    // A size below 0 or nanoseconds outside 0..999999999 are refused.
    if (stamp.size < 0 || stamp.modifiedNanoseconds < 0 || stamp.modifiedNanoseconds >= 1000000000)
        return std::nullopt;
    return stamp;
}

bool ConfirmReplacingChangedFile(ProgramContext& ctx, const FilesSeen& seen, const std::string& path) {
    // An unchanged file is replaced without a question.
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
    // The one choice, Replace, is answer 0; any other answer keeps the file and sets the flag, as
    // a refused overwrite does.
    if (answer == 0) return true;
    ctx.ErroreCalcolo = true;
    return false;
}

}  // namespace zeph
