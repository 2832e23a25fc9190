/*
 * Test helpers for the common services. TempDir makes a fresh folder under /tmp with mkdtemp and
 * deletes it with everything in it when it goes out of scope. WriteBytes and ReadBytes move whole
 * files as raw bytes. RecordingUi stands in for the desktop: it keeps every message shown and
 * every yes/no question asked, and answers those questions from a queue the test fills in advance.
 */
#pragma once
// Helpers for the tests of the common services: a temporary folder removed at
// the end, and a desktop stand-in that records what it was asked to show.
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ui_services.h"

namespace zeph::testing {

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/zeph-services-XXXXXX";
        // mkdtemp fills in the XXXXXX of the writable pattern in place, and that filled pattern
        // becomes the folder's path.
        if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps the destructor from throwing if the folder is already
        // gone.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Copying is deleted, so a folder is never removed twice by two owners.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // Binary and trunc make the file hold exactly the given bytes, with no line-ending translation
    // and nothing left from earlier contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ShownMessage {
    std::string text;
    MessageIcon icon;
};

class RecordingUi : public UiServices {
public:
    std::vector<ShownMessage> shown;
    std::vector<std::string> asked;
    std::deque<bool> answers;  // Yes/No answers; No once they run out

    // Both file dialogs return an empty string, as if the user cancelled.
    std::string OpenFileDialog(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string SaveFileDialog(const std::string&, const std::string&, const std::string&,
                               const std::string&) override {
        return {};
    }
    void ShowMessage(const std::string& text, MessageIcon icon) override { shown.push_back({text, icon}); }
    bool AskYesNo(const std::string& text, MessageIcon) override {
        asked.push_back(text);
        // Once the queued answers run out, every further question is answered No, while still
        // being recorded in asked.
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    // The three-way question is always answered Cancel and is not recorded.
    MessageAnswer AskYesNoCancel(const std::string&, MessageIcon) override { return MessageAnswer::Cancel; }
    void Beep() override {}
    void RestorePointer() override {}
};

}  // namespace zeph::testing
