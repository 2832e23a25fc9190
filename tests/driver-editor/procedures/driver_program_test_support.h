/*
 * Stands in for the desktop and builds a ready program context for the driver program's tests.
 * ScriptedUi hands out queued open-dialog answers front first, records each open dialog's filter
 * and default extension and each message, and answers every question with yes.
 * DriverProgramFixture points its context at that ScriptedUi, gives it a small table of English
 * language strings and builds a BodeGraph from DriverGraphSetup.
 */
#pragma once
// Helpers shared by the driver program's tests: a scripted desktop, a
// private temporary folder, and a graph.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/program_context.h"
#include "common/ui_services.h"
#include "graph/model/bode_graph.h"
#include "support/temp_folder.h"

namespace zeph::test {

// Answers the open dialog with the next scripted path ("" cancels) and
// records every message.
class ScriptedUi : public UiServices {
public:
    // Each OpenFileDialog call takes one answer from the front. Once the queue is empty, every
    // later call gets an empty string, which reads as a cancel.
    std::vector<std::string> openAnswers;
    std::vector<std::string> messages;
    // One entry per OpenFileDialog call, pushed before the answer is chosen, so entry i belongs to
    // the i-th call even when no answer was left.
    std::vector<std::string> openFilters;
    std::vector<std::string> openPatterns;

    std::string OpenFileDialog(const std::string&, const std::string& filter,
                               const std::string& defaultExtension) override {
        openFilters.push_back(filter);
        openPatterns.push_back(defaultExtension);
        if (openAnswers.empty()) return {};
        std::string answer = openAnswers.front();
        openAnswers.erase(openAnswers.begin());
        return answer;
    }
    // Every save dialog comes back empty and leaves no record.
    std::string SaveFileDialog(const std::string&, const std::string&, const std::string&,
                               const std::string&) override {
        return {};
    }
    void ShowMessage(const std::string& text, MessageIcon) override { messages.push_back(text); }
    // The question is recorded, then answered yes, so code under test always takes the confirming
    // branch.
    bool AskYesNo(const std::string& text, MessageIcon) override {
        messages.push_back(text);
        return true;
    }
    MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon) override {
        messages.push_back(text);
        return MessageAnswer::Yes;
    }
    void Beep() override {}
    void RestorePointer() override {}
};

using TempFolder = zeph::testing::TempFolder;

inline GraphSetup DriverGraphSetup() {
    GraphSetup setup;
    setup.Name = "BodeGraph1";
    setup.Width = 9000;
    setup.Height = 5400;
    // The graph's own language lookup gives an empty string for every number.
    setup.LanguageString = [](int) { return std::string(); };
    return setup;
}

// A program context whose desktop is the scripted one; language strings 65,
// 66, 67, 68, 79 and 1 are English words.
struct DriverProgramFixture {
    ScriptedUi ui;
    ProgramContext ctx;
    std::unique_ptr<BodeGraph> graph;
    DriverProgramFixture() {
        // ctx keeps the address of this fixture's ui, so a copied fixture's context would still
        // point at the original's ui.
        ctx.Ui = &ui;
        ctx.LanguageString = [](int n) -> std::string {
            switch (n) {
            case 1: return "File";
            case 65: return "Response";
            case 66: return "Phase";
            case 67: return "Impedance";
            case 68: return "Impedance phase";
            case 79: return "imported";
            // Every other number, including 0, gives an empty string.
            default: return "";
            }
        };
        graph = std::make_unique<BodeGraph>(DriverGraphSetup());
    }
};

}  // namespace zeph::test
