#include <gtest/gtest.h>

#include "common/error_texts.h"
#include "common/language_support.h"
#include "common/startup_environment.h"
#include "support/file_bytes.h"
#include "support/language_file.h"
#include "support/service_test_support.h"

using namespace zeph;
using zeph::testing::ScriptedUi;
using zeph::testing::TempFolder;
using zeph::testing::LanguageRecords;
using zeph::testing::WholeLanguageFile;
using zeph::testing::WriteBytes;

namespace {

// The texts "<tag> 0", "<tag> 1", ...
std::vector<std::string> Tagged(const std::string& tag, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(tag + " " + std::to_string(i));
    return texts;
}

// A language file whose first texts are "<tag> 0", "<tag> 1", ...: a whole
// one, the others empty, or one of more texts than a whole one holds.
std::string LanguageText(const std::string& tag, int count) {
    return count > LanguageSupport::kMaxStrings ? LanguageRecords(Tagged(tag, count))
                                                : WholeLanguageFile(Tagged(tag, count));
}

class LanguageFolder : public ::testing::Test {
protected:
    void SetUp() override { ctx.Ui = &ui; }
    LanguageSupport Make(std::string system = "italiano",
                         LanguageFileRules rules = LanguageFileRules::BoxDesigner()) {
        return LanguageSupport(ctx, dir.path(), rules, [system] { return system; });
    }
    TempFolder dir;
    ScriptedUi ui;
    ProgramContext ctx;
};

TEST_F(LanguageFolder, EmptyFolderGivesEmptyTexts) {
    LanguageSupport ls = Make();
    ls.Initialize();
    EXPECT_EQ(ls.LanguagesCount(), 0);
    EXPECT_EQ(ls.CurrentLanguage(), "");
    EXPECT_EQ(ls.Language(0), "");
    EXPECT_EQ(ls.LanguageString(0), "");
    ls.SetLanguage("english.lng");
    ls.SetCurrentLanguageIndex(0);
    EXPECT_EQ(ls.StringsCount(), 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(LanguageFolder, ListsByNameAndPicksTheSystemLanguage) {
    WriteBytes(dir / "italiano.lng", LanguageText("it", 3));
    WriteBytes(dir / "english.lng", LanguageText("en", 3));
    WriteBytes(dir / "deutsch.lng", LanguageText("de", 3));
    WriteBytes(dir / "readme.txt", "x");
    WriteBytes(dir / ".hidden.lng", LanguageText("hidden", 3));
    std::filesystem::create_directory(dir / "folder.lng");

    LanguageSupport ls = Make("italiano");
    ls.Initialize();
    ASSERT_EQ(ls.LanguagesCount(), 3);
    EXPECT_EQ(ls.Language(0), "deutsch.lng");
    EXPECT_EQ(ls.Language(1), "english.lng");
    EXPECT_EQ(ls.Language(2), "italiano.lng");
    EXPECT_EQ(ls.Language(3), "");
    EXPECT_EQ(ls.Language(-1), "");
    EXPECT_EQ(ls.CurrentLanguage(), "italiano.lng");
    EXPECT_EQ(ls.CurrentLanguageIndex(), 2);
    EXPECT_EQ(ls.LanguageString(2), "it 2");
    EXPECT_EQ(ls.LanguageString(3), "");
    EXPECT_EQ(ls.LanguageString(-1), "");
}

TEST_F(LanguageFolder, FallsBackToEnglishThenToTheFirstFile) {
    WriteBytes(dir / "deutsch.lng", LanguageText("de", 2));
    WriteBytes(dir / "english.lng", LanguageText("en", 2));
    LanguageSupport ls = Make("français");
    ls.Initialize();
    EXPECT_EQ(ls.CurrentLanguage(), "english.lng");
    EXPECT_EQ(ls.LanguageString(1), "en 1");

    std::filesystem::remove(dir / "english.lng");
    LanguageSupport other = Make("français");
    other.Initialize();
    EXPECT_EQ(other.CurrentLanguage(), "deutsch.lng");
    EXPECT_EQ(other.LanguageString(0), "de 0");
}

TEST_F(LanguageFolder, SetLanguageIgnoresEmptyAndUnknownNames) {
    WriteBytes(dir / "english.lng", LanguageText("en", 2));
    WriteBytes(dir / "italiano.lng", LanguageText("it", 2));
    LanguageSupport ls = Make("english");
    ls.Initialize();
    ASSERT_EQ(ls.CurrentLanguage(), "english.lng");
    for (const char* name : {"", "klingon.lng", "English.lng", "../english.lng"}) {
        ls.SetLanguage(name);
        EXPECT_EQ(ls.CurrentLanguage(), "english.lng") << name;
        EXPECT_EQ(ls.LanguageString(0), "en 0") << name;
    }
    ls.SetCurrentLanguageIndex(ls.LanguagesCount());
    EXPECT_EQ(ls.CurrentLanguage(), "english.lng");
    ls.SetLanguage("italiano.lng");
    EXPECT_EQ(ls.CurrentLanguage(), "italiano.lng");
    EXPECT_EQ(ls.LanguageString(1), "it 1");
    ls.SetCurrentLanguageIndex(0);
    EXPECT_EQ(ls.LanguageString(1), "en 1");
}

TEST_F(LanguageFolder, DamagedFileKeepsThePreviousTexts) {
    WriteBytes(dir / "english.lng", LanguageText("en", 4));
    // Cut inside the last record, a file with one record too many, and, read
    // without a fault, blanking every caption they lack: an empty file, one
    // of blank lines, and one cut at the end of a line.
    WriteBytes(dir / "italiano.lng", "0,\"it 0\"\r\n1,\"it 1\"\r\n2,");
    WriteBytes(dir / "latin.lng", LanguageText("la", LanguageSupport::kMaxStrings + 1));
    WriteBytes(dir / "zero.lng", "");
    WriteBytes(dir / "spaces.lng", "\r\n\r\n");
    WriteBytes(dir / "short.lng", LanguageRecords(Tagged("sh", LanguageSupport::kMaxStrings - 1)));
    LanguageSupport ls = Make("english");
    ls.Initialize();
    ASSERT_EQ(ls.CurrentLanguage(), "english.lng");
    ASSERT_TRUE(ui.shown.empty());

    for (const char* damaged : {"italiano.lng", "latin.lng", "zero.lng", "spaces.lng", "short.lng"}) {
        ui.shown.clear();
        ls.SetLanguage(damaged);
        EXPECT_EQ(ls.CurrentLanguage(), "english.lng") << damaged;
        EXPECT_EQ(ls.StringsCount(), LanguageSupport::kMaxStrings) << damaged;
        EXPECT_EQ(ls.LanguageString(0), "en 0") << damaged;
        EXPECT_EQ(ls.LanguageString(3), "en 3") << damaged;
        ASSERT_EQ(ui.shown.size(), 1u) << damaged;
        // The message names the file and says it is not used (it said
        // "Program aborted", while the program went on).
        std::string expected = kLanguageReadError;
        expected.replace(expected.find("%1"), 2, damaged);
        EXPECT_EQ(ui.shown[0].text, expected);
        EXPECT_EQ(ctx.ProceduraCorrente, "ReadLanguageStrings");
        EXPECT_EQ(ctx.FileCorrente, dir / damaged);
    }

    // Taken by the user (a flag), a damaged file is not told by its reader:
    // the flag says that the language stays.
    LanguageSupport user = Make("english");
    user.Initialize();
    for (const char* damaged : {"italiano.lng", "zero.lng", "short.lng"}) {
        ui.shown.clear();
        EXPECT_FALSE(user.TakeLanguage(damaged)) << damaged;
        EXPECT_TRUE(user.Damaged(damaged)) << damaged;
        EXPECT_EQ(user.CurrentLanguage(), "english.lng") << damaged;
        EXPECT_EQ(user.LanguageString(3), "en 3") << damaged;
        EXPECT_TRUE(ui.shown.empty()) << damaged;
        EXPECT_NE(LanguageNotTakenMessage(user, damaged).find(damaged), std::string::npos);
    }
    EXPECT_TRUE(user.TakeLanguage("english.lng"));
    EXPECT_TRUE(LanguageNotTakenMessage(user, "english.lng").empty());
}

TEST_F(LanguageFolder, DamagedSystemLanguageFallsBackWithoutLosingTexts) {
    WriteBytes(dir / "english.lng", LanguageText("en", 2));
    WriteBytes(dir / "italiano.lng", "0,");
    LanguageSupport ls = Make("italiano");
    ls.Initialize();
    EXPECT_EQ(ls.CurrentLanguage(), "english.lng");
    EXPECT_EQ(ls.LanguageString(1), "en 1");
    EXPECT_EQ(ui.shown.size(), 1u);
}

// A file cut inside a quoted text loaded without a word: the fragment
// became a caption ("Trunc") and every later text was empty. It is refused
// and told once, in the language the program then runs in, and the other
// shipped language gives the captions, whichever file was listed first.
TEST_F(LanguageFolder, AFileCutInsideATextIsToldAndTheOtherLanguageIsUsed) {
    for (const char* cut : {"english.lng", "italiano.lng"}) {
        SCOPED_TRACE(cut);
        const bool englishCut = std::string(cut) == "english.lng";
        WriteBytes(dir / "english.lng",
                   englishCut ? LanguageRecords(Tagged("en", 3)) + "3,\"Trunc" : LanguageText("en", 300));
        WriteBytes(dir / "italiano.lng",
                   englishCut ? LanguageText("it", 300) : "0,\"it 0\"\r\n1,\"Box with a \"quote\" inside\"\r\n");
        for (const char* system : {"english", "italiano"}) {
            SCOPED_TRACE(system);
            ui.shown.clear();
            LanguageSupport ls = Make(system);
            ls.Initialize();
            EXPECT_EQ(ls.CurrentLanguage(), englishCut ? "italiano.lng" : "english.lng");
            EXPECT_EQ(ls.StringsCount(), LanguageSupport::kMaxStrings);
            EXPECT_EQ(ls.LanguageString(3), englishCut ? "it 3" : "en 3");
            // Told when it was read: as the first listed file or the system's.
            const bool read = englishCut || std::string(system) == "italiano";
            EXPECT_EQ(ui.shown.size(), read ? 1u : 0u);
            // Asked for (the settings' language), it is told once at most.
            ls.SetLanguage(cut);
            ls.SetLanguage(cut);
            EXPECT_EQ(ls.CurrentLanguage(), englishCut ? "italiano.lng" : "english.lng");
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_NE(ui.shown[0].text.find(cut), std::string::npos) << ui.shown[0].text;
        }
        // The driver editor tells it too, once, with the other language in
        // use (it passed the failure on, and its start showed the program's
        // error report).
        ui.shown.clear();
        LanguageSupport editor = Make(englishCut ? "english" : "italiano", LanguageFileRules::DriverEditor());
        EXPECT_NO_THROW(editor.Initialize());
        EXPECT_EQ(editor.CurrentLanguage(), englishCut ? "italiano.lng" : "english.lng");
        EXPECT_NO_THROW(editor.SetLanguage(cut));
        EXPECT_EQ(editor.LanguageString(3), englishCut ? "it 3" : "en 3");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.shown[0].text.find(cut), std::string::npos) << ui.shown[0].text;
    }
}

// The message is in the language the program goes on in.
TEST_F(LanguageFolder, TheDamagedFileIsToldInTheLanguageUsed) {
    std::vector<std::string> italian = Tagged("it", 387);
    italian.push_back("Il file %1 \u00e8 danneggiato.");
    WriteBytes(dir / "italiano.lng", WholeLanguageFile(italian));
    WriteBytes(dir / "english.lng", "0,\"Trunc");
    LanguageSupport ls = Make("english");
    ls.Initialize();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Il file english.lng \u00e8 danneggiato.");
}

// The driver editor tells a damaged file in its own words, as the box
// designer does; it passed the failure on to its caller, whose error trap
// showed the program's error report.
TEST_F(LanguageFolder, DriverEditorTellsTheFailureAndKeepsItsTexts) {
    std::vector<std::string> english = {"en 0", "en 1", "Line one[cr]two"};
    english.resize(LanguageFileRules::DriverEditor().readErrorString);
    english.push_back("Own words: %1 is damaged.");
    WriteBytes(dir / "english.lng", WholeLanguageFile(english));
    WriteBytes(dir / "italiano.lng", "0,\"it 0\"\r\n1,");
    LanguageSupport ls = Make("english", LanguageFileRules::DriverEditor());
    ls.Initialize();
    EXPECT_EQ(ls.LanguageString(2), "Line one[cr]two");  // used exactly as read
    EXPECT_NO_THROW(ls.SetLanguage("italiano.lng"));
    EXPECT_EQ(ls.CurrentLanguage(), "english.lng");
    EXPECT_EQ(ls.LanguageString(0), "en 0");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "Own words: italiano.lng is damaged.");
    EXPECT_EQ(ctx.ProceduraCorrente, "");
}

TEST_F(LanguageFolder, MoreThanFiftyOneFilesStillGiveALanguage) {
    for (int i = 0; i < 55; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "a%02d.lng", i);
        WriteBytes(dir / name, LanguageText(name, 1));
    }
    WriteBytes(dir / "english.lng", LanguageText("en", 1));  // sorts after the first 51
    LanguageSupport ls = Make("english");
    ls.Initialize();
    EXPECT_EQ(ls.LanguagesCount(), LanguageSupport::kMaxLanguages);
    EXPECT_EQ(ls.CurrentLanguage(), "a00.lng");
    EXPECT_EQ(ls.LanguageString(0), "a00.lng 0");
    ls.SetLanguage("a50.lng");
    EXPECT_EQ(ls.LanguageString(0), "a50.lng 0");
}

TEST(LanguageFile, RecordsAndLineBreaks) {
    TempFolder dir;
    const std::string rest = LanguageRecords(std::vector<std::string>(LanguageSupport::kMaxStrings - 3), 3);
    WriteBytes(dir / "x.lng",
               "0,\"Line one[cr]Line two[cr]Line three\"\r\n"
               "  -5 ,  bare text  \r\n"   // a bare text, blanks around it dropped
               "notanumber,\"a, b\"\n" +  // LF line ends are read too
                   rest + "\r\n");
    auto strings = LanguageSupport::ReadLanguageFile(dir / "x.lng", true);
    ASSERT_EQ(strings.size(), 501u);
    EXPECT_EQ(strings[0], "Line one\r\nLine two[cr]Line three");
    EXPECT_EQ(strings[1], "bare text");
    EXPECT_EQ(strings[2], "a, b");

    WriteBytes(dir / "y.lng",
               "0,\"caff\xe8\"\r\n" + LanguageRecords(std::vector<std::string>(LanguageSupport::kMaxStrings - 1), 1));
    EXPECT_EQ(LanguageSupport::ReadLanguageFile(dir / "y.lng", true)[0], "caff\xc3\xa8");

    WriteBytes(dir / "full.lng", LanguageText("t", LanguageSupport::kMaxStrings));
    EXPECT_EQ(LanguageSupport::ReadLanguageFile(dir / "full.lng", true).size(), 501u);
    EXPECT_THROW(LanguageSupport::ReadLanguageFile(dir / "missing.lng", true), LanguageFileError);
}

struct LocaleCase {
    const char* locale;
    const char* native;
    const char* expected;
};

TEST(SystemLanguage, FromLocale) {
    const LocaleCase cases[] = {
        {"it_IT.UTF-8", "italiano", "italiano"},
        {"it_CH", "", "italiano"},
        {"en_GB.UTF-8", "British English", "english"},
        {"en_US", "American English", "english"},
        {"C", "", "english"},
        {"POSIX", "", "english"},
        {"C.UTF-8", "", "english"},
        {"", "", "english"},
        {"de_DE", "Deutsch", "deutsch"},
        {"pt_BR", "Português (Brasil)", "português"},
        {"fr_FR@euro", "", "français"},
        {"xx_YY", "", "xx"},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale, c.native), c.expected) << c.locale;
}

// The shipped language files: readable, within the size limit, and giving
// every error text and the report question.
TEST(ShippedLanguageFiles, FillTheErrorTexts) {
    struct Program {
        const char* folder;
        bool tundo;
    };
    for (Program p : {Program{"Tundo5", true}, Program{"Kelvra2", false}}) {
        for (const char* file : {"english.lng", "italiano.lng"}) {
            std::string path = std::string(ZEPH_SOURCE_DIR) + "/resources/" + p.folder + "/" + file;
            SCOPED_TRACE(path);
            std::vector<std::string> strings;
            ASSERT_NO_THROW(strings = LanguageSupport::ReadLanguageFile(path, p.tundo));
            auto s = [&](int n) { return n < static_cast<int>(strings.size()) ? strings[n] : std::string(); };
            // Every slot in its place, each line ended by CR LF.
            const std::vector<std::string> lines = zeph::testing::EndedLines(zeph::testing::ReadBytes(path));
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(LanguageSupport::kMaxStrings));
            for (std::size_t n = 0; n < lines.size(); ++n)
                EXPECT_EQ(lines[n].rfind(std::to_string(n) + ",", 0), 0u) << lines[n];
            // A damaged language file is named in the message that tells it.
            const LanguageFileRules rules = p.tundo ? LanguageFileRules::BoxDesigner() : LanguageFileRules::DriverEditor();
            EXPECT_NE(s(rules.readErrorString).find("%1"), std::string::npos);
            ProgramContext ctx;
            if (p.tundo) {
                FillTundoErrorTexts(ctx, s);
                for (int slot : {0, 11, 12, 13, 14, 15, 16, 17, 18, 19}) EXPECT_FALSE(ctx.ErrorTexts[slot].empty()) << slot;
                EXPECT_TRUE(ctx.ErrorTexts[1].empty());
            } else {
                FillKelvraErrorTexts(ctx, s);
                for (int slot : {1, 2, 3, 11}) EXPECT_FALSE(ctx.ErrorTexts[slot].empty()) << slot;
                EXPECT_TRUE(ctx.ErrorTexts[0].empty());
                EXPECT_EQ(ctx.ErrorTexts[3], s(169) + "\n" + s(48));
            }
            EXPECT_FALSE(s(312).empty());
        }
    }
}

// Both programs' update check only offers the download page: neither the
// preference that skips the question nor the question says more (the driver
// editor's spoke of installing, which never happens).
TEST(ShippedLanguageFiles, TheUpdateTextsOfBothProgramsOfferTheDownloadPage) {
    for (const char* file : {"english.lng", "italiano.lng"}) {
        SCOPED_TRACE(file);
        const std::string resources = std::string(ZEPH_SOURCE_DIR) + "/resources/";
        const std::vector<std::string> tundo = LanguageSupport::ReadLanguageFile(resources + "Tundo5/" + file, true);
        const std::vector<std::string> kelvra = LanguageSupport::ReadLanguageFile(resources + "Kelvra2/" + file, false);
        // The preference "without asking": Tundo5's string 58, Kelvra2's 57.
        EXPECT_EQ(kelvra[57], tundo[58]);
        // The question (string 159 of both): its last sentence.
        const auto question = [](const std::string& text) { return text.substr(text.rfind(". ") + 2); };
        EXPECT_EQ(question(kelvra[159]), question(tundo[159]));
    }
}

TEST(ErrorTexts, RefilledOnEveryLanguageChange) {
    ProgramContext ctx;
    ctx.ErrorTexts[5] = "stale";
    FillTundoErrorTexts(ctx, [](int n) { return "s" + std::to_string(n); });
    EXPECT_EQ(ctx.ErrorTexts[0], "s276");
    const int expected[] = {265, 273, 268, 269, 270, 267, 274, 271, 272};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(ctx.ErrorTexts[11 + i], "s" + std::to_string(expected[i]));
    EXPECT_EQ(ctx.ErrorTexts[5], "");
    EXPECT_EQ(ctx.ErrorTexts[20], "");

    FillKelvraErrorTexts(ctx, [](int n) { return "k" + std::to_string(n); });
    EXPECT_EQ(ctx.ErrorTexts[0], "");
    EXPECT_EQ(ctx.ErrorTexts[1], "k46");
    EXPECT_EQ(ctx.ErrorTexts[2], "k47");
    EXPECT_EQ(ctx.ErrorTexts[3], "k169\nk48");
    EXPECT_EQ(ctx.ErrorTexts[11], "k36");
    EXPECT_EQ(ctx.ErrorTexts[12], "");
}

}  // namespace

namespace {

// The language a start-up begins in: the stored choice when it names one of
// the two languages, else the system's.
TEST(StartupLanguageChoice, StoredChoiceFirstThenTheSystemsLanguage) {
    struct Case {
        std::string stored, system;
        int expected;
    } cases[] = {
        {"italiano.lng", "english", 1}, {"english.lng", "italiano", 0}, {"", "italiano", 1},
        {"", "english", 0},             {"deutsch.lng", "italiano", 1}, {"", "", 0},
    };
    for (const Case& c : cases) {
        ProgramContext ctx;
        const std::string system = c.system;
        LanguageSupport language(ctx, "", LanguageFileRules::BoxDesigner(), [system] { return system; });
        EXPECT_EQ(StartupLanguage(c.stored, language), c.expected) << c.stored << " / " << c.system;
    }
}

}  // namespace
