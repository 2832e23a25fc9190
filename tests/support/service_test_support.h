#pragma once
// Helpers for the tests of the services: a temporary folder removed at the
// end, file bytes in and out, and a desktop stand-in that records what it was
// asked to show.
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ui_services.h"
#include "support/temp_folder.h"

namespace zeph::testing {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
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

    std::string OpenFileDialog(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string SaveFileDialog(const std::string&, const std::string&, const std::string&,
                               const std::string&) override {
        return {};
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
};

}  // namespace zeph::testing
