#include <gtest/gtest.h>

#include <sys/stat.h>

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

    const std::string expected = "\"3.1.0\"\r\n"
                                 "1,0,0\r\n"
                                 "\"Tundo\"\r\n"
                                 "\"/opt/zeph/Tundo5/Tundo5\"\r\n"
                                 "\"" + data + "/Tundo\"\r\n"
                                 "\"" + docs + "/Boxes\"\r\n"
                                 "\"" + docs + "/Docs/Tundo\"\r\n";
    EXPECT_EQ(ReadBytes(data + "/paths.set"), expected);
    EXPECT_EQ(reg.NumeroProgrammi(), 1);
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
    EXPECT_EQ(ReadBytes(set), damaged);
}

TEST_F(Registry, FolderThatCannotBeCreatedIsReported) {
    WriteBytes(home / "Documents", "a file where a folder should be");
    ProgramRegistry reg;
    EXPECT_THROW(reg.CaricaPercorsi(ctx, Identity("Tundo", "Boxes", "/t")), RegistryError);
    EXPECT_EQ(ctx.ProceduraCorrente, "CaricaPercorsi");
}

TEST_F(Registry, UnknownHomeIsRefused) {
    ProgramIdentity id = Identity("Tundo", "Boxes", "/t");
    id.appDataFolder.clear();
    ProgramRegistry reg;
    EXPECT_THROW(reg.CaricaPercorsi(ctx, id), RegistryError);
}

}  // namespace
