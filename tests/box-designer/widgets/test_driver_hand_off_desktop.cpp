// The hand-off to the driver program with the desktop's own process runner:
// the program gets the file as one argument, whatever characters its path
// holds, and what it writes comes back into the project.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "box-designer/procedures/driver_test_support.h"
#include "platform/desktop_shell.h"
#include "support/file_bytes.h"

namespace zeph::testing {
namespace {

TEST_F(DriverSessionTest, TheDriverProgramRunsWithoutAShellAndItsDriverComesBack) {
    DesktopShell desktop;
    session->driverHandOff.shell = &desktop;
    // A temporary folder whose name a shell would expand or split.
    const std::string odd = temp / "tmp/it's $(touch pwned) `x` ; a b";
    std::filesystem::create_directories(odd);
    session->driverHandOff.temporaryRoot = odd;
    LoadSpeaker(*session, WriteWoofer(), true);
    ASSERT_FALSE(ctx.ErroreCalcolo);

    // The stand-in driver program writes its arguments down, one a line, and
    // puts an edited driver in place of the file it was given.
    clsLoudspeaker edited = Woofer();
    edited.SetName("Edited woofer");
    edited.SetParameter(parameter::Fs, Variant(27.0f));
    const std::string replacement = WriteDriver(temp / "drivers/edited.spk", edited);
    const std::string argsFile = temp / "args.txt";
    const std::string program = temp / "Kelvra2";
    WriteFileAtomic(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argsFile + "'\ncp '" + replacement +
                                 "' \"$1\"\n");
    ::chmod(program.c_str(), 0755);
    RegisterDriverProgram(program);

    EditSpeaker(*session);

    const std::string args = ReadBytes(argsFile);
    const std::string file = args.substr(0, args.find('\n'));
    EXPECT_EQ(args, file + "\n/s\n/c\n");  // "/c": the driver is offered back
    EXPECT_EQ(std::filesystem::path(file).parent_path().parent_path(), odd);
    EXPECT_EQ(std::filesystem::path(file).filename(), "TempSpeaker.spk");
    EXPECT_FALSE(std::filesystem::exists(temp / "tmp/pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(session->ProjectSpeaker.Name(), "Edited woofer");
    EXPECT_FLOAT_EQ(session->ConfiguredSpeaker.ParameterSingle(parameter::Fs), 27.0f);
    EXPECT_EQ(session->frmConfigurazione.lblCaption.Caption, "Edited woofer");
    EXPECT_TRUE(std::filesystem::is_empty(odd)) << "the private folder is gone";
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace zeph::testing
