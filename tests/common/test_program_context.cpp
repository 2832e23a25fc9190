/*
 * Checks the file dialog flow, file-error messages, the version text and ScopedFlag against a
 * ScriptedUi. The ScriptedUi is fed queued chosen paths (an empty one meaning cancel) and yes/no
 * answers, and it records the questions asked, the messages shown, beeps and the folder and name
 * the dialog was opened with. ShowFileDialog returns the chosen path or "", reports a cancel or
 * refusal through ctx.ErroreCalcolo, and remembers the chosen folder, with a trailing slash, in
 * ctx.UltimaCartella.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <stdexcept>

#include "common/files.h"
#include "common/program_context.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

using namespace zeph;
using zeph::testing::ScriptedUi;

namespace {

class FileDialogFlow : public ::testing::Test {
protected:
    // The LanguageString stub returns one text for 255 and another for every other number; the
    // overwrite question is built from these two. The existing file gives the save tests a name
    // that is already taken.
    void SetUp() override {
        dir_ = temp_.path();
        ctx.Ui = &ui;
        ctx.LanguageString = [](int n) { return n == 255 ? std::string("already exists.") : std::string("Replace it?"); };
        existing = dir_ + "/box.pgt";
        ASSERT_TRUE(WriteFileAtomic(existing, "x"));
    }

    ProgramContext ctx;
    ScriptedUi ui;
    zeph::testing::TempFolder temp_{"zeph-dialog"};
    std::string dir_, existing;
};

}  // namespace

TEST_F(FileDialogFlow, CancelSetsTheFlagAndEmptiesTheName) {
    std::string folder = dir_, name = "old.pgt";
    ui.files = {""};
    // The queued empty path acts as a cancel: the name passed in is emptied as well as the flag
    // set.
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Open, "Projects|*.pgt", "*.PGT"), "");
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(name, "");
}

TEST_F(FileDialogFlow, SaveOverExistingFileAsksAndNoKeepsIt) {
    std::string folder, name = "box.pgt";
    ui.files = {existing};
    ui.answers = {false};
    // Answering no returns "" and sets the flag, but name is already updated to the full chosen
    // path and the file keeps its bytes. The question joins the path and the two language texts
    // with newlines, and the dialog was offered only the bare name.
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Save, "Projects|*.pgt", "*.PGT"), "");
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(name, existing);  // the caller keeps the chosen name
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0], existing + "\nalready exists.\nReplace it?");
    EXPECT_EQ(ui.lastProposed, "box.pgt");
    std::string back;
    ReadFileBytes(existing, back);
    EXPECT_EQ(back, "x");

    ui.files = {existing};
    ui.answers = {true};
    // Answering yes returns the path, clears the flag and records the chosen folder with a
    // trailing slash.
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Save, "", ""), existing);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(ctx.UltimaCartella, dir_ + "/");
}

TEST_F(FileDialogFlow, NoDialogModeAsksOnlyForExistingFiles) {
    std::string folder, name = dir_ + "/new.pgt";
    // No path is queued here: NoDialog returns the given name at once and asks nothing while the
    // file does not exist.
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::NoDialog, "", ""), name);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(ctx.UltimaCartella, dir_ + "/");

    name = existing;
    ui.answers = {true};
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::NoDialog, "", ""), existing);
    EXPECT_EQ(ui.asked.size(), 1u);
}

TEST_F(FileDialogFlow, EmptyFolderStartsInTheLastFolder) {
    ctx.UltimaCartella = dir_ + "/";
    std::string folder, name;
    ui.files = {existing};
    // With an empty folder argument the dialog opens in the last folder, and that folder is
    // written back into the argument.
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Open, "", ""), existing);
    EXPECT_EQ(ui.lastFolder, dir_ + "/");
    EXPECT_EQ(folder, dir_ + "/");
}

TEST_F(FileDialogFlow, AFailingDialogNeverEscapes) {
    // An exception from the dialog is caught inside ShowFileDialog and becomes an ordinary cancel.
    ui.openThrows = true;
    std::string folder, name;
    EXPECT_EQ(ShowFileDialog(ctx, folder, name, FileDialogMode::Open, "", ""), "");
    EXPECT_TRUE(ctx.ErroreCalcolo);
}

TEST(FileError, MessageFromTheTableWithTheFile) {
    ProgramContext ctx;
    ScriptedUi ui;
    ctx.Ui = &ui;
    // The shown text is the table text, then "\rFile: " and the path, and one beep goes with it.
    ctx.ErrorTexts[13] = "The file is damaged.";
    ShowFileError(ctx, 13, "/home/anna/box.pgt");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "The file is damaged.\rFile: /home/anna/box.pgt");
    EXPECT_EQ(ui.beeps, 1);
    // With no table text, the fourth argument is returned when given, and "" otherwise. A negative
    // number throws out_of_range.
    EXPECT_EQ(FileErrorText(ctx, 40, "", "Disk full"), "Disk full");
    EXPECT_EQ(FileErrorText(ctx, 5, ""), "");
    EXPECT_THROW(ShowFileError(ctx, -1, ""), std::out_of_range);
}

TEST(ProgramContextTest, VersionTextAndScopedFlag) {
    EXPECT_EQ(MakeVersionText(5, 0, 12), "v5.0.12");
    bool busy = false;
    // ScopedFlag sets the value on construction and puts the old value back when the stack unwinds
    // from the throw.
    try {
        ScopedFlag<bool> guard(busy, true);
        EXPECT_TRUE(busy);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(busy);
}
