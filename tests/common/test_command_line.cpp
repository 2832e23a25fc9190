#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "common/command_line.h"
#include "common/program_context.h"
#include "support/service_test_support.h"

using zeph::testing::ScriptedUi;
using zeph::testing::TempFolder;
using zeph::testing::WriteBytes;

using namespace zeph;

namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string file;
    bool c, s, h;
};

class CommandLineTable : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTable, FileAndSwitches) {
    const CommandLineCase& k = GetParam();
    CommandLine cl = ParseCommandLine(k.arguments, kTundoExtensions);
    EXPECT_EQ(cl.FileLineaComandi, k.file);
    EXPECT_EQ(cl.OpzioneRestituisci, k.c);
    EXPECT_EQ(cl.OpzioneSenzaSplash, k.s);
    EXPECT_EQ(cl.OpzioneSoloPercorsi, k.h);
}

INSTANTIATE_TEST_SUITE_P(
    Tundo, CommandLineTable,
    ::testing::Values(
        CommandLineCase{"Empty", {}, "", false, false, false},
        // Every path under /home holds "/h": it must not end the program.
        CommandLineCase{"HomePathThenNoSplash", {"/home/x/box.pgt", "/s"}, "/home/x/box.pgt", false, true, false},
        CommandLineCase{"PathWithSwitchTextsInside", {"/home/cs/h/My Boxes/box.PGT"}, "/home/cs/h/My Boxes/box.PGT",
                        false, false, false},
        CommandLineCase{"UpperCaseSwitchAlone", {"/C"}, "", true, false, false},
        CommandLineCase{"SwitchBeforeFile", {"/S", "/tmp/a.tundo"}, "/tmp/a.tundo", false, true, false},
        CommandLineCase{"AllSwitches", {"/h", "/s", "/c"}, "", true, true, true},
        CommandLineCase{"TwoFilesFirstWins", {"/tmp/one.pbp", "/tmp/two.pgt"}, "/tmp/one.pbp", false, false, false},
        CommandLineCase{"UnknownExtension", {"/tmp/box.txt", "/s"}, "", false, true, false},
        CommandLineCase{"UnknownThenKnown", {"/tmp/notes.txt", "/tmp/box.pgt"}, "/tmp/box.pgt", false, false, false},
        CommandLineCase{"ExtensionInFolderOnly", {"/tmp/a.pgt/b.doc"}, "", false, false, false},
        CommandLineCase{"LongerExtensionIsNotOurs", {"/tmp/box.pgtz"}, "", false, false, false},
        CommandLineCase{"SwitchLikeButLonger", {"/sx", "/hh"}, "", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, DriverEditorExtensions) {
    CommandLine cl = ParseCommandLine({"/tmp/w20.SPEAKER", "/c", "/s"}, kKelvraExtensions);
    EXPECT_EQ(cl.FileLineaComandi, "/tmp/w20.SPEAKER");
    EXPECT_TRUE(cl.OpzioneRestituisci);
    EXPECT_TRUE(cl.OpzioneSenzaSplash);
    // A project is not a driver file.
    EXPECT_EQ(ParseCommandLine({"/tmp/box.pgt"}, kKelvraExtensions).FileLineaComandi, "");
}

// A name without one of the program's extensions is not opened. When it
// names nothing at all (a mistyped driver's name), the start says that it was
// not found, naming it; a file of another kind is left alone, as before.
TEST(CommandLine, AnOtherNameThatNamesNothingIsNotFound) {
    TempFolder folder;
    WriteBytes(folder / "notes.txt", "x");
    const CommandLine missing = ParseCommandLine({"/s", folder / "woofer"}, kKelvraExtensions);
    EXPECT_EQ(missing.FileLineaComandi, "");
    EXPECT_EQ(CommandLineFileProblem(missing), std::strerror(ENOENT));
    EXPECT_EQ(CommandLineFileProblem(ParseCommandLine({folder / "notes.txt"}, kKelvraExtensions)), "");
    EXPECT_EQ(CommandLineFileProblem(ParseCommandLine({"/s"}, kKelvraExtensions)), "");
    // A driver file named after it is the file; the other name is not told.
    const CommandLine both = ParseCommandLine({folder / "woofer", folder / "w.spk"}, kKelvraExtensions);
    EXPECT_EQ(both.OtherArgument, "");

    ProgramContext ctx;
    ScriptedUi ui;
    ctx.Ui = &ui;
    EXPECT_TRUE(ReportCommandLineFileProblem(ctx, missing));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find(std::strerror(ENOENT)), std::string::npos) << ui.shown[0].text;
    EXPECT_NE(ui.shown[0].text.find("File: " + folder / "woofer"), std::string::npos) << ui.shown[0].text;
}

}  // namespace
