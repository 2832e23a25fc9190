#pragma once
// Language files and the system language.
//
// Every caption, menu text, tool tip and most messages are numbered texts read
// from a language file ("*.lng") in the program's folder, one file per
// language, named after the language in lower case ("english.lng",
// "italiano.lng"). A language file is a text-record file of 501 records
// of two fields: a number, read for the translator's sake and not used, and
// the text. The text of the k-th record (from 0) is language string k.
#include <array>
#include <set>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/program_context.h"

namespace zeph {

class LanguageFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a program reads its language files.
struct LanguageFileRules {
    // The first "[cr]" of a text becomes CR LF (the box designer); the driver
    // editor uses its texts exactly as read.
    bool expandLineBreak = true;
    // Record "ReadLanguageStrings" and the file in the error context.
    bool recordErrorContext = true;
    // Language string of the message that tells a file that cannot be read
    // ("%1" the file's name), in the language chosen after it; 0: the
    // English text alone. The file is told once and not read again.
    int readErrorString = 0;

    static LanguageFileRules BoxDesigner() { return {true, true, 387}; }
    static LanguageFileRules DriverEditor() { return {false, false, 326}; }
};

// The message shown when a language file cannot be read ("%1" its name).
inline constexpr const char* kLanguageReadError =
    "Error reading language string: the language file %1 is damaged, and none of its texts is used.";

// The text, at this number in both programs' files, that a language flag's
// language is not taken ("%1" its language file).
inline constexpr int kLanguageNotChangedString = 469;

class LanguageSupport {
public:
    static constexpr int kMaxLanguages = 51;
    static constexpr int kMaxStrings = 501;

    // `programFolder` holds the language files. `systemLanguage` gives the
    // system language's name in lower case ("italiano"); without one the
    // locale of the environment is asked (SystemLanguageFromEnvironment).
    LanguageSupport(ProgramContext& ctx, std::string programFolder,
                    LanguageFileRules rules = LanguageFileRules::BoxDesigner(),
                    std::function<std::string()> systemLanguage = {});

    // Lists the language files (by name, at most 51) and loads one: the first
    // listed, then the one named after the system language, else
    // "english.lng".
    void Initialize();
    // Loads the listed file `name` and makes it current. An empty or unknown
    // name, or a file that cannot be read, changes nothing; the current file
    // is not read again.
    void SetLanguage(const std::string& name);
    // The user's choice of the listed file `name` (a language flag): loads it
    // and makes it current as SetLanguage does, and gives whether it is
    // current. A file found damaged here is not told by the reader: the
    // caller says that the language stays (LanguageNotTakenMessage).
    bool TakeLanguage(const std::string& name);

    int CurrentLanguageIndex() const { return current_; }
    // Selects and loads slot `index`; an index outside the list is ignored.
    void SetCurrentLanguageIndex(int index);
    int LanguagesCount() const { return static_cast<int>(languages_.size()); }
    // The current file name ("italiano.lng"); "" when none is listed.
    std::string CurrentLanguage() const { return Language(current_); }
    // File name in slot `index`; "" outside the list.
    std::string Language(int index) const;
    // Text number `index` of the current file; "" outside the loaded texts.
    std::string LanguageString(int index) const;
    int StringsCount() const { return static_cast<int>(strings_.size()); }
    // Whether the file `name` was found damaged (it is not read again).
    bool Damaged(const std::string& name) const { return damaged_.count(name) != 0; }
    // The system language's name in lower case ("italiano", "english").
    std::string SystemLanguage() const;

    const std::string& ProgramFolder() const { return folder_; }

    // Reads a language file into a table of texts; throws LanguageFileError
    // when the file is missing, cut short inside a record or inside a quoted
    // text, or holds more or fewer than 501 records (an empty file, or one
    // broken off at the end of a line, would leave captions blank).
    static std::vector<std::string> ReadLanguageFile(const std::string& path, bool expandLineBreak);

private:
    bool Load(const std::string& name);
    // Makes the listed `name` current unless it is already; whether it is.
    bool MakeCurrent(const std::string& name);
    // Shows the message of each damaged file not yet told.
    void TellDamagedFiles();

    ProgramContext& ctx_;
    std::string folder_;
    LanguageFileRules rules_;
    std::function<std::string()> systemLanguage_;
    std::vector<std::string> languages_;
    std::vector<std::string> strings_;
    int current_ = 0;
    std::set<std::string> damaged_;     // files that could not be read
    std::vector<std::string> untold_;   // of those, the ones not yet told
};

// The language file the program loaded last ("italiano.lng"); "" before
// any. Texts written by the program itself, not read from a language file,
// follow it.
const std::string& LoadedLanguage();
// Text `number` of that file ("" before any, or when it has none): the
// texts of code shared by both programs, which gets no program's context,
// at the same number in both programs' files.
std::string LoadedLanguageString(int number);

// Why a flag's language file `name` cannot be taken (it is not in the
// program's folder, or was found damaged), in the language in use; "" when
// it can be taken.
std::string LanguageNotTakenMessage(const LanguageSupport& language, const std::string& name);

// The language file of a language flag: 1 Italian, any other English.
std::string LanguageFileOfFlag(int index);
// Takes the language file of flag `index`. A file missing, or damaged (found
// so now or before), leaves the language in force; `ui` tells the user that
// it stays, and the answer is false.
bool TakeFlagLanguage(LanguageSupport& language, UiServices& ui, int index);

// The system language from a locale name ("it_IT.UTF-8", "C") and the
// language's own name in its own language ("italiano", "Deutsch"): every
// English locale, an empty locale and the C/POSIX locale give "english";
// otherwise the native name, cut before " (" when it has one, in lower case.
// Without a native name the built-in table of NativeLanguageName is used.
std::string SystemLanguageFromLocale(const std::string& localeName, const std::string& nativeName);
// A few languages' own names by their code ("it" → "italiano"); the code
// itself for the others.
std::string NativeLanguageName(const std::string& localeName);
// The locale of the environment: LC_ALL, else LC_MESSAGES, else LANG.
std::string EnvironmentLocaleName();
std::string SystemLanguageFromEnvironment();

}  // namespace zeph
