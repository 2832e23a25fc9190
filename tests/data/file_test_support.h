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

namespace zeph::testing_support {

struct Message {
    std::string text;
    MessageIcon icon;
};

// Answers dialogs from a script (an empty answer is a cancel) and records
// every message shown.
class ScriptedUi : public UiServices {
public:
    std::deque<std::string> files;
    std::deque<bool> answers;
    std::vector<Message> shown;
    std::vector<std::string> asked;
    std::string lastFolder, lastProposed, lastFilter, lastDefaultExtension;
    int dialogs = 0;

    std::string OpenFileDialog(const std::string& folder, const std::string& filter,
                               const std::string& defaultExtension) override {
        ++dialogs;
        lastFolder = folder;
        lastFilter = filter;
        lastDefaultExtension = defaultExtension;
        return Next();
    }
    std::string SaveFileDialog(const std::string& folder, const std::string& proposed, const std::string& filter,
                               const std::string& defaultExtension) override {
        ++dialogs;
        lastFolder = folder;
        lastProposed = proposed;
        lastFilter = filter;
        lastDefaultExtension = defaultExtension;
        return Next();
    }
    void ShowMessage(const std::string& text, MessageIcon icon) override { shown.push_back({text, icon}); }
    bool AskYesNo(const std::string& text, MessageIcon) override {
        asked.push_back(text);
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    MessageAnswer AskYesNoCancel(const std::string&, MessageIcon) override { return MessageAnswer::Cancel; }
    void Beep() override {}
    void RestorePointer() override {}

private:
    std::string Next() {
        if (files.empty()) return std::string();
        std::string f = files.front();
        files.pop_front();
        return f;
    }
};

// A fresh context with the scripted desktop, language strings "L<n>" and a
// temporary folder removed at the end.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zeph-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ctx.Ui = &ui;
        ctx.LanguageString = [](int n) { return "L" + std::to_string(n); };
        ctx.UltimaCartella = dir + "/";
        previousSeparator_ = LocaleDecimalSeparator();
        SetLocaleDecimalSeparator('.');
    }
    void TearDown() override {
        SetLocaleDecimalSeparator(previousSeparator_);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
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
    std::string dir;

private:
    char previousSeparator_ = ',';
};

}  // namespace zeph::testing_support
