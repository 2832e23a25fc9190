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
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace zeph::testing {

inline GraphSetup DriverGraphSetup() {
    GraphSetup setup;
    setup.Name = "BodeGraph1";
    setup.Width = 9000;
    setup.Height = 5400;
    setup.LanguageString = [](int) { return std::string(); };
    return setup;
}

// A program context whose desktop is the scripted one, answering Yes to
// every question; language strings 65, 66, 67, 68, 79 and 1 are English words.
struct DriverProgramFixture {
    ScriptedUi ui;
    ProgramContext ctx;
    std::unique_ptr<BodeGraph> graph;
    DriverProgramFixture() {
        ui.yesNoDefault = true;
        ui.threeWayDefault = MessageAnswer::Yes;
        ctx.Ui = &ui;
        ctx.LanguageString = [](int n) -> std::string {
            switch (n) {
            case 1: return "File";
            case 65: return "Response";
            case 66: return "Phase";
            case 67: return "Impedance";
            case 68: return "Impedance phase";
            case 79: return "imported";
            default: return "";
            }
        };
        graph = std::make_unique<BodeGraph>(DriverGraphSetup());
    }
};

}  // namespace zeph::testing
