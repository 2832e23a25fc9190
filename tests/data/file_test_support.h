#pragma once
// Shared by the driver-file and project-file tests: a scripted desktop, a
// temporary folder and a program context that uses both.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace zeph::testing {

// A fresh context with the scripted desktop, language strings "L<n>" and a
// temporary folder removed at the end.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = temp_.path();
        ctx.Ui = &ui;
        ctx.LanguageString = [](int n) { return "L" + std::to_string(n); };
        ctx.UltimaCartella = dir + "/";
        previousSeparator_ = LocaleDecimalSeparator();
        SetLocaleDecimalSeparator('.');
    }
    void TearDown() override {
        SetLocaleDecimalSeparator(previousSeparator_);
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(WriteFileAtomic(Path(name), bytes));
    }
    std::string Read(const std::string& name) const {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(Path(name), bytes));
        return bytes;
    }
    // The file-error box of the driver and project files.
    std::string FileErrorFor(const std::string& name) const { return "File: " + Path(name) + " - L308"; }

    ScriptedUi ui;
    ProgramContext ctx;
    zeph::testing::TempFolder temp_{"zeph-files"};
    std::string dir;

private:
    char previousSeparator_ = ',';
};

}  // namespace zeph::testing
