/*
 * Checks ProgramRegistry, which keeps one table of installed programs in
 * .local/share/Zeph/paths.set under the home folder. The table holds a version line, a count line,
 * and five quoted lines per program: name, executable, data folder, projects folder and documents
 * folder, each ending in CRLF. CaricaPercorsi reads the table, creates this program's folders, and
 * adds or updates its own entry; SalvaPercorsi writes the table back. Lookups use 1-based indices,
 * and TrovaProgramma matches names after trimming and ignoring case, returning 0 when none
 * matches. Failures of the file or of folders are reported and do not throw, except an unknown
 * home.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/files.h"
#include "common/program_registry.h"
#include "support/program_home.h"
#include "support/service_test_support.h"

using namespace zeph;
using zeph::testing::ReadBytes;
using zeph::testing::ScriptedUi;
using zeph::testing::TempFolder;
using zeph::testing::WriteBytes;

namespace {

class Registry : public ::testing::Test {
protected:
    // Builds the identity inside the temporary home, so no test touches the real home folder.
    ProgramIdentity Identity(const std::string& product, const std::string& word, const std::string& program) {
        return zeph::testing::IdentityInHome(home.path(), product, word, program);
    }
    TempFolder home;
    ProgramContext ctx;
};

TEST_F(Registry, FirstStartInAnEmptyHome) {
    ProgramRegistry reg;
    reg.CaricaPercorsi(ctx, Identity("Tundo", "Boxes", "/opt/zeph/Tundo5/Tundo5"));
    reg.SalvaPercorsi(ctx);

    const std::string data = home / ".local/share/Zeph";
    const std::string docs = home / "Documents/Zeph";
    for (const std::string& folder : {data, data + "/Tundo", docs, docs + "/Boxes", docs + "/Docs/Tundo"})
        EXPECT_TRUE(FolderExists(folder)) << folder;
    EXPECT_EQ(reg.Paths().INIFilePath, data + "/Tundo.ini");
    EXPECT_EQ(reg.Paths().ENVFilePath, data + "/Tundo/Tundo.env");

    // The count line starts with the number of entries; each entry's five paths follow its name in
    // this exact order.
    const std::string expected = "\"3.1.0\"\r\n"
                                 "1,0,0\r\n"
                                 "\"Tundo\"\r\n"
                                 "\"/opt/zeph/Tundo5/Tundo5\"\r\n"
                                 "\"" + data + "/Tundo\"\r\n"
                                 "\"" + docs + "/Boxes\"\r\n"
                                 "\"" + docs + "/Docs/Tundo\"\r\n";
    EXPECT_EQ(ReadBytes(data + "/paths.set"), expected);
    EXPECT_EQ(reg.NumeroProgrammi(), 1);
    // The name is matched with blanks trimmed and case ignored, and the first entry has index 1.
    EXPECT_EQ(reg.TrovaProgramma("  TUNDO "), 1);
    EXPECT_EQ(reg.ProgrammiProgetti(1), docs + "/Boxes");
}

TEST_F(Registry, SecondProgramAppendsAndBothAreFound) {
    {
        ProgramRegistry tundo;
        tundo.CaricaPercorsi(ctx, Identity("Tundo", "Boxes", "/opt/Tundo5"));
        tundo.SalvaPercorsi(ctx);
    }
    ProgramRegistry kelvra;
    kelvra.CaricaPercorsi(ctx, Identity("Kelvra", "Speakers", "/opt/Kelvra2"));
    kelvra.SalvaPercorsi(ctx);

    ProgramRegistry again;
    again.CaricaPercorsi(ctx, Identity("Tundo", "Boxes", "/opt/Tundo5"));
    // The second program was appended after the first, so it is entry 2 once the table is read
    // back.
    ASSERT_EQ(again.NumeroProgrammi(), 2);
    EXPECT_EQ(again.TrovaProgramma(" KELVRA "), 2);
    EXPECT_EQ(again.ProgrammiEseguibili(again.TrovaProgramma("kelvra")), "/opt/Kelvra2");
    EXPECT_EQ(again.ProgrammiProgetti(2), home / "Documents/Zeph/Speakers");
    EXPECT_EQ(again.TrovaProgramma("Horlex"), 0);
    // Entry 0 and any index outside the table are empty.
    for (int i : {0, -1, 3, 1000}) {
        EXPECT_EQ(again.ProgrammiEseguibili(i), "") << i;
        EXPECT_EQ(again.ProgrammiNomi(i), "") << i;
    }
}

TEST_F(Registry, OwnEntryFollowsAMovedProgramOthersStay) {
    const std::string set = home / ".local/share/Zeph/paths.set";
    std::filesystem::create_directories(home / ".local/share/Zeph");
    WriteBytes(set,
               "\"3.1.0\"\r\n2,0,0\r\n"
               "\"Kelvra\"\r\n\"/old/Kelvra2\"\r\n\"/old/data\"\r\n\"/old/speakers\"\r\n\"/old/docs\"\r\n"
               "\"Tundo\"\r\n\"/old/Tundo5\"\r\n\"/old/tdata\"\r\n\"/old/boxes\"\r\n\"/old/tdocs\"\r\n");
    ProgramRegistry reg;
    // Only this program's own entry is rewritten. Its executable becomes the new path and its
    // projects folder moves to the home's Documents folder, while the other entry keeps its old
    // paths and its position.
    reg.CaricaPercorsi(ctx, Identity("Tundo", "Boxes", "/new/Tundo5"));
    ASSERT_EQ(reg.NumeroProgrammi(), 2);
    EXPECT_EQ(reg.ProgrammiEseguibili(1), "/old/Kelvra2");
    EXPECT_EQ(reg.ProgrammiDati(1), "/old/data");
    EXPECT_EQ(reg.ProgrammiEseguibili(2), "/new/Tundo5");
    EXPECT_EQ(reg.ProgrammiProgetti(2), home / "Documents/Zeph/Boxes");
}

TEST_F(Registry, OtherVersionIsTakenAsEmpty) {
    std::filesystem::create_directories(home / ".local/share/Zeph");
    WriteBytes(home / ".local/share/Zeph/paths.set", "\"3.0\"\r\n1,0,0\r\n\"Kelvra\"\r\n\"/k\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
    ProgramRegistry reg;
    // A version line other than the current one drops the whole table, so the file is rewritten
    // with only this program. The rfind check at position 0 tests that the file starts with the
    // new header and this program's entry.
    reg.CaricaPercorsi(ctx, Identity("Tundo", "Boxes", "/t"));
    reg.SalvaPercorsi(ctx);
    EXPECT_EQ(reg.NumeroProgrammi(), 1);
    EXPECT_EQ(reg.TrovaProgramma("Kelvra"), 0);
    EXPECT_EQ(ReadBytes(home / ".local/share/Zeph/paths.set").rfind("\"3.1.0\"\r\n1,0,0\r\n\"Tundo\"", 0), 0u);
}

TEST_F(Registry, FileCutShortIsReportedAndNotOverwritten) {
    const std::string set = home / ".local/share/Zeph/paths.set";
    std::filesystem::create_directories(home / ".local/share/Zeph");
    const std::string damaged = "\"3.1.0\"\r\n3,0,0\r\n\"Kelvra\"\r\n\"/k\"\r\n\"/d\"\r\n\"/p\"\r\n\"/o\"\r\n\"Horlex\"\r\n";
    WriteBytes(set, damaged);
    ScriptedUi ui;
    ctx.Ui = &ui;
    ctx.GestioneErrori = true;
    ProgramRegistry reg;
    // Bad input, not a program fault: a plain message names the file and the
    // line where it ends, and says the defaults are used.
    EXPECT_NO_THROW(reg.CaricaPercorsi(ctx, Identity("Tundo", "Boxes", "/t")));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find(set), std::string::npos) << ui.shown[0].text;
    EXPECT_NE(ui.shown[0].text.find("Line 9"), std::string::npos) << ui.shown[0].text;
    EXPECT_NE(ui.shown[0].text.find("default values are used"), std::string::npos) << ui.shown[0].text;
    // The complete entry is kept, the cut one is not, and this program can
    // still find its own folders.
    EXPECT_EQ(reg.TrovaProgramma("Kelvra"), 1);
    EXPECT_EQ(reg.TrovaProgramma("Horlex"), 0);
    EXPECT_EQ(reg.ProgrammiProgetti(reg.TrovaProgramma("Tundo")), home / "Documents/Zeph/Boxes");
    // Loading does not rewrite the damaged file.
    EXPECT_EQ(ReadBytes(set), damaged);
}

// A documents folder that cannot be made is no failure: the file dialogs
// start elsewhere, and the program's own files are kept as ever.
TEST_F(Registry, ADocumentsFolderThatCannotBeMadeIsLeftAlone) {
    WriteBytes(home / "Documents", "a file where a folder should be");
    ProgramRegistry reg;
    // No folder is recorded as unwritable, and the paths file is still written.
    EXPECT_NO_THROW(reg.CaricaPercorsi(ctx, Identity("Tundo", "Boxes", "/t")));
    EXPECT_TRUE(ctx.UnwritableFolders.empty());
    EXPECT_NO_THROW(reg.SalvaPercorsi(ctx));
    EXPECT_TRUE(FileExists(home / ".local/share/Zeph/paths.set"));
}

// A data folder that cannot be made (a file stands where it goes) is bad
// conditions, not a fault: nothing is thrown, the folder is named once with
// why, and nothing of the program's own is written there, without a word.
TEST_F(Registry, ADataFolderThatCannotBeMadeIsNamedOnceAndWrittenNoMore) {
    struct Case {
        const char* blocked;  // below ~/.local/share
        const char* named;
        // The number of folders recorded as unwritable: 2 when Zeph itself is blocked, since
        // Zeph/Tundo below it cannot be made either, and 1 when only Zeph/Tundo is blocked.
        std::size_t unwritable;
    };
    for (const Case& c : {Case{"Zeph", "Zeph", 2}, Case{"Zeph/Tundo", "Zeph/Tundo", 1}}) {
        SCOPED_TRACE(c.blocked);
        TempFolder own;
        const std::string share = own / ".local/share";
        ASSERT_TRUE(CreateFolders(share + "/Zeph"));
        // For the "Zeph" case the folder just made is removed so that a plain file can take its
        // place.
        if (std::string(c.blocked) == "Zeph") ::rmdir((share + "/Zeph").c_str());
        WriteBytes(share + "/" + c.blocked, "a file where a folder should be");
        ProgramContext context;
        ScriptedUi ui;
        context.Ui = &ui;
        ErrorReporter reporter(context, {});
        ProgramRegistry reg;
        UntoldRegistryProblems untold;
        // RegisterProgramBeforeLanguage reports nothing itself. It returns the problems to be told
        // later, when message texts are available, and still registers the program in memory.
        ASSERT_NO_THROW(untold = reg.RegisterProgramBeforeLanguage(
                            context, zeph::testing::IdentityInHome(own.path(), "Tundo", "Boxes", "/t"), reporter));
        EXPECT_EQ(context.UnwritableFolders.size(), c.unwritable);
        EXPECT_EQ(untold.unwritableFolder, share + "/" + c.named);
        EXPECT_EQ(untold.unwritableReason, std::strerror(ENOTDIR));
        EXPECT_FALSE(untold.unwritten) << "the registry is not tried and told again";
        EXPECT_GT(reg.TrovaProgramma("Tundo"), 0);
        // Tell fills %1 with the folder and %2 with the reason, shows the message once and asks
        // nothing.
        untold.Tell(context, 999, "The folder %1 (%2).");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "The folder " + share + "/" + c.named + " (" + std::strerror(ENOTDIR) + ").");
        EXPECT_TRUE(ui.asked.empty());
        // A file inside a folder already named is not reported a second time.
        ReportUnwrittenFile(context, share + "/Zeph/Tundo/Tundo.env", "No such file or directory");
        EXPECT_EQ(ui.shown.size(), 1u) << "a file in that folder is not told again";
    }
}

// A home the user cannot write, as an ordinary user meets it (as root the
// test runs the registry step in a child process of an unprivileged user):
// the folder is named with the system's "permission denied".
TEST_F(Registry, AHomeTheUserCannotWriteIsNamedWithPermissionDenied) {
    // The home is made read-only. The registry step runs in a forked child, which first changes to
    // an unprivileged user id when running as root. The child reports its result through its exit
    // code, because assertions made in the child would not reach the parent.
    ASSERT_EQ(::chmod(home.path().c_str(), 0555), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(10);
        ProgramContext context;
        ErrorReporter reporter(context, {});
        ProgramRegistry reg;
        UntoldRegistryProblems untold;
        try {
            untold = reg.RegisterProgramBeforeLanguage(
                context, zeph::testing::IdentityInHome(home.path(), "Tundo", "Boxes", "/t"), reporter);
        } catch (...) {
            ::_exit(11);
        }
        if (untold.unwritableFolder != home / ".local/share/Zeph") ::_exit(12);
        ::_exit(untold.unwritableReason == std::strerror(EACCES) ? 0 : 13);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(home.path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no other user, 11 thrown, 12 another folder, 13 another reason";
}

TEST_F(Registry, UnknownHomeIsRefused) {
    ProgramIdentity id = Identity("Tundo", "Boxes", "/t");
    id.appDataFolder.clear();
    ProgramRegistry reg;
    // An identity with no data folder is the one case here that throws.
    EXPECT_THROW(reg.CaricaPercorsi(ctx, id), RegistryError);
}

}  // namespace
