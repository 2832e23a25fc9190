#pragma once
// A session for the configuration window and driver-loading tests: the model
// session of the model tests, a desktop whose open dialog answers from a
// script and records where it started, a temporary folder, a driver program
// stand-in that acts on the hand-off file, and helpers that write driver
// files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "box-designer/models/project_session_fixture.h"
#include "common/files.h"
#include "common/program_registry.h"
#include "common/shell.h"
#include "data/loudspeaker.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/procedures/main_window_commands.h"
#include "box-designer/procedures/driver_loading.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/scripted_shell.h"

namespace zeph::testing {

using TempFolder = zeph::testing::TempFolder;

class DriverSessionTest : public SessionTest {
protected:
    DriverSessionTest() {
        ctx.Ui = &dialogs;
        session->driverHandOff.documentsFolder = temp / "Documents";
        session->driverHandOff.temporaryRoot = temp / "tmp";
        session->driverHandOff.shell = &shell;
        InstallDriverLoading(*session);
        std::filesystem::create_directories(temp / "tmp");
        std::filesystem::create_directories(temp / "drivers");
        // A sealed box of 50 dm3, so that a driver load can compute it.
        Slot(slot::Vc) = Variant(50.0f);
        // No added resistance or mass: the configured values are the textbook ones.
        Slot(slot::Ra) = Variant(0.0f);
        Slot(slot::Ma) = Variant(0.0f);
    }

    // Writes a driver file silently; the file's path.
    std::string WriteDriver(const std::string& path, clsLoudspeaker driver) {
        std::string name = path;
        EXPECT_TRUE(driver.Save(ctx, name, true)) << path;
        return name;
    }
    std::string WriteWoofer(const std::string& name = "w20.spk") {
        return WriteDriver(temp / ("drivers/" + name), Woofer());
    }

    // Registers the driver program at `programFile` with its driver folder
    // in the test's documents folder.
    void RegisterDriverProgram(const std::string& programFile) {
        ProgramIdentity id;
        id.productName = kDriverProgramProductName;
        id.folderWord = "Speakers";
        id.programFile = programFile;
        id.appDataFolder = temp / "AppData";
        id.documentsFolder = temp / "Documents";
        registry.CaricaPercorsi(ctx, id);
        session->driverHandOff.registry = &registry;
    }

    // Everything left in the temporary root.
    std::vector<std::string> LeftInTemporaryRoot() const {
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(temp / "tmp")) left.push_back(e.path().string());
        return left;
    }

    TempFolder temp;
    ScriptedUi dialogs;
    ScriptedShell shell;
    ProgramRegistry registry;
};

}  // namespace zeph::testing
