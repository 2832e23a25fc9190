#include "common/language_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/files.h"
#include "common/text_case.h"
#include "common/text_record.h"

namespace zeph {

namespace {

std::string g_loadedLanguage;
std::vector<std::string> g_loadedStrings;

bool IsLanguageFileName(const std::string& name) {
    const std::string ext = ".lng";
    // Hidden files (".x.lng") are not language files.
    return name.size() > ext.size() && name[0] != '.' &&
           name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
}

// Language file names of a folder, sorted by name; none when the folder
// cannot be listed. A name of a language file that is no file to read (a
// pipe, which would hold its reader, or a device) goes into `unusable`.
std::vector<std::string> ListLanguageFiles(const std::string& folder, std::vector<std::string>& unusable) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return names;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (!IsLanguageFileName(name)) continue;
        std::error_code typeError;
        if (entry.is_regular_file(typeError)) names.push_back(name);
        else if (!entry.is_directory(typeError) && entry.exists(typeError)) unusable.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::sort(unusable.begin(), unusable.end());
    return names;
}

}  // namespace

LanguageSupport::LanguageSupport(ProgramContext& ctx, std::string programFolder, LanguageFileRules rules,
                                 std::function<std::string()> systemLanguage)
    : ctx_(ctx), folder_(std::move(programFolder)), rules_(rules), systemLanguage_(std::move(systemLanguage)) {}

std::vector<std::string> LanguageSupport::ReadLanguageFile(const std::string& path, bool expandLineBreak) {
    std::string text, reason;
    if (!ReadTextFile(path, text, &reason)) throw LanguageFileError(path + ": " + reason);
    std::vector<std::string> strings;
    TextRecordReader reader(std::move(text));
    try {
        while (!reader.OnlyBlankLeft()) {
            if (static_cast<int>(strings.size()) >= kMaxStrings)
                throw LanguageFileError(path + ": more than " + std::to_string(kMaxStrings) + " texts");
            reader.ReadNumber();  // the record's number is for the translator only
            TextRecordReader::RawField field = reader.ReadRaw();
            // A text without its closing quote is a file cut short inside it
            // (the fragment would become a caption and every later text would
            // be missing); one with more than its two quotes was damaged too.
            if (field.quoted && !field.wellFormed)
                throw LanguageFileError(path + ": line " + std::to_string(reader.Line()) +
                                        ": a text is cut short or holds a double quote");
            std::string value = std::move(field.text);
            if (expandLineBreak) {
                auto pos = value.find("[cr]");
                if (pos != std::string::npos) value.replace(pos, 4, "\r\n");
            }
            strings.push_back(std::move(value));
        }
    } catch (const TextRecordError&) {
        throw LanguageFileError(path + ": the last record is cut short");
    }
    // A file broken off at the end of a line reads without a fault: the
    // texts it lacks would be blank captions.
    if (static_cast<int>(strings.size()) < kMaxStrings)
        throw LanguageFileError(path + ": " + std::to_string(strings.size()) + " texts of " +
                                std::to_string(kMaxStrings) + ", the file is cut short");
    return strings;
}

bool LanguageSupport::Load(const std::string& name) {
    if (name.empty()) return false;
    // A file found damaged was told once; it is not read again.
    if (damaged_.count(name)) return false;
    std::string path = JoinPath(folder_, name);
    if (rules_.recordErrorContext) SetErrorContext(ctx_, "ReadLanguageStrings", path);
    std::vector<std::string> staging;
    try {
        staging = ReadLanguageFile(path, rules_.expandLineBreak);
    } catch (const LanguageFileError&) {
        damaged_.insert(name);
        untold_.push_back(name);
        return false;
    }
    strings_ = std::move(staging);
    g_loadedLanguage = name;
    g_loadedStrings = strings_;
    return true;
}

void LanguageSupport::TellDamagedFiles() {
    // Told once the language is chosen, in that language.
    std::string text = LanguageString(rules_.readErrorString);
    if (text.empty()) text = kLanguageReadError;
    for (const std::string& name : untold_) {
        std::string message = text;
        const auto at = message.find("%1");
        if (at != std::string::npos) message.replace(at, 2, name);
        ctx_.Ui->ShowMessage(message, MessageIcon::Exclamation);
    }
    untold_.clear();
}

void LanguageSupport::Initialize() {
    std::vector<std::string> unusable;
    languages_ = ListLanguageFiles(folder_, unusable);
    // Told with the damaged files, never read.
    for (const std::string& name : unusable)
        if (damaged_.insert(name).second) untold_.push_back(name);
    // A folder with more files than the table holds keeps the first ones.
    if (static_cast<int>(languages_.size()) > kMaxLanguages) languages_.resize(kMaxLanguages);
    strings_.clear();
    current_ = 0;
    if (languages_.empty()) return;

    // A file that cannot be read does not stop the choice of another one.
    auto select = [&](int index) {
        if (!Load(languages_[static_cast<std::size_t>(index)])) return false;
        current_ = index;
        return true;
    };
    auto indexOf = [this](const std::string& name) {
        auto it = std::find(languages_.begin(), languages_.end(), name);
        return it == languages_.end() ? -1 : static_cast<int>(it - languages_.begin());
    };

    // The first listed file, then the system language's, else English; when
    // neither of the last two loads, the first listed file stays current.
    bool firstLoaded = select(0);
    bool chosen = false;
    for (const std::string& name : {SystemLanguage() + ".lng", std::string("english.lng")}) {
        int index = indexOf(name);
        if (index >= 0 && (index == 0 ? firstLoaded : select(index))) {
            chosen = true;
            break;
        }
    }
    // When those could not be read, and neither could the first, another
    // listed file gives the captions: a damaged file gives none.
    if (!chosen && !firstLoaded) {
        for (int index = 1; index < LanguagesCount(); ++index)
            if (select(index)) break;
    }
    TellDamagedFiles();
}

const std::string& LoadedLanguage() { return g_loadedLanguage; }

std::string LoadedLanguageString(int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= g_loadedStrings.size()) return std::string();
    return g_loadedStrings[static_cast<std::size_t>(number)];
}

bool LanguageSupport::MakeCurrent(const std::string& name) {
    auto it = std::find(languages_.begin(), languages_.end(), name);
    if (name.empty() || it == languages_.end()) return false;
    const int index = static_cast<int>(it - languages_.begin());
    // The texts in use are that file's already (loaded texts are always
    // the current file's): the program's last loaded again.
    if (index == current_ && !strings_.empty()) {
        g_loadedLanguage = name;
        g_loadedStrings = strings_;
        return true;
    }
    if (!Load(name)) return false;
    current_ = index;
    return true;
}

void LanguageSupport::SetLanguage(const std::string& name) {
    MakeCurrent(name);
    TellDamagedFiles();
}

bool LanguageSupport::TakeLanguage(const std::string& name) {
    const bool taken = MakeCurrent(name);
    untold_.erase(std::remove(untold_.begin(), untold_.end(), name), untold_.end());
    TellDamagedFiles();
    return taken;
}

void LanguageSupport::SetCurrentLanguageIndex(int index) {
    if (index < 0 || index >= LanguagesCount()) return;
    if (Load(languages_[static_cast<std::size_t>(index)])) current_ = index;
    TellDamagedFiles();
}

std::string LanguageSupport::Language(int index) const {
    if (index < 0 || index >= LanguagesCount()) return std::string();
    return languages_[static_cast<std::size_t>(index)];
}

std::string LanguageSupport::LanguageString(int index) const {
    if (index < 0 || index >= StringsCount()) return std::string();
    return strings_[static_cast<std::size_t>(index)];
}

std::string LanguageSupport::SystemLanguage() const {
    return systemLanguage_ ? systemLanguage_() : SystemLanguageFromEnvironment();
}

namespace {

// "it_IT.UTF-8@euro" → "it".
std::string LanguageCode(const std::string& localeName) {
    std::size_t end = localeName.find_first_of("_.@-");
    return LowerAscii(localeName.substr(0, end));
}

}  // namespace

std::string NativeLanguageName(const std::string& localeName) {
    static const struct {
        const char* code;
        const char* name;
    } kNames[] = {
        {"en", "english"},  {"it", "italiano"},  {"de", "deutsch"},    {"fr", "français"},
        {"es", "español"},  {"pt", "português"}, {"nl", "nederlands"}, {"sv", "svenska"},
        {"da", "dansk"},    {"pl", "polski"},
    };
    std::string code = LanguageCode(localeName);
    for (const auto& n : kNames)
        if (code == n.code) return n.name;
    return code;
}

std::string SystemLanguageFromLocale(const std::string& localeName, const std::string& nativeName) {
    std::string code = LanguageCode(localeName);
    if (code.empty() || code == "c" || code == "posix" || code == "en") return "english";
    std::string name = nativeName.empty() ? NativeLanguageName(localeName) : nativeName;
    auto paren = name.find('(');
    if (paren != std::string::npos) name = name.substr(0, paren == 0 ? 0 : paren - 1);
    return LowerAscii(TrimBlanks(name));
}

std::string EnvironmentLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return std::string();
}

std::string SystemLanguageFromEnvironment() {
    std::string locale = EnvironmentLocaleName();
    return SystemLanguageFromLocale(locale, NativeLanguageName(locale));
}

std::string LanguageNotTakenMessage(const LanguageSupport& language, const std::string& name) {
    bool listed = false;
    for (int i = 0; i < language.LanguagesCount(); ++i) listed = listed || language.Language(i) == name;
    if (listed && !language.Damaged(name)) return {};
    std::string text = language.LanguageString(kLanguageNotChangedString);
    if (text.empty())
        text = "The language is not changed: the language file %1 is damaged or missing, and none of its texts is used.";
    const auto at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

std::string LanguageFileOfFlag(int index) { return index == 1 ? "italiano.lng" : "english.lng"; }

bool TakeFlagLanguage(LanguageSupport& language, UiServices& ui, int index) {
    const std::string name = LanguageFileOfFlag(index);
    if (language.TakeLanguage(name)) return true;
    ui.ShowMessage(LanguageNotTakenMessage(language, name), MessageIcon::Exclamation);
    return false;
}

}  // namespace zeph
