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
#include "box-designer/models/project_session.h"
#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/procedures/main_window_commands.h"
#include "box-designer/procedures/driver_loading.h"
#include "support/temp_folder.h"

namespace zeph::testing_support {

class ScriptedUi : public RecordingUi {
public:
    // Runs while a message box is up (the user acting before pressing OK).
    std::function<void(const std::string& text)> whileShown;
    void ShowMessage(const std::string& text, MessageIcon icon) override {
        RecordingUi::ShowMessage(text, icon);
        if (whileShown) whileShown(text);
    }
    std::deque<std::string> files;        // answers of the open dialog ("" cancels)
    std::vector<std::string> dialogFolders;  // where each open dialog started
    std::string OpenFileDialog(const std::string& folder, const std::string&, const std::string&) override {
        dialogFolders.push_back(folder);
        if (files.empty()) return std::string();
        std::string f = files.front();
        files.pop_front();
        return f;
    }
};

// The driver program as the hand-off sees it: each run records its program
// and arguments, then lets the test act on the file it was given.
class FakeShell : public ShellServices {
public:
    struct Run {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Run> runs;
    std::vector<std::string> opened;
    bool startable = true;
    bool desktopAccepts = true;
    std::function<void(const std::string& file)> driverProgram;
    // What the hand-off file's folder looked like while the program ran.
    std::filesystem::perms folderPermissions{};
    std::string fileSeen;

    bool OpenLocalFile(const std::string& path) override {
        opened.push_back(path);
        return desktopAccepts;
    }
    bool OpenUrl(const std::string&) override { return false; }
    RunResult RunAndWait(const std::string& program, const std::vector<std::string>& arguments, int) override {
        runs.push_back({program, arguments});
        RunResult r;
        if (!startable) {
            r.error = "No such file or directory";
            return r;
        }
        if (!arguments.empty()) {
            fileSeen = arguments[0];
            std::error_code ec;
            folderPermissions =
                std::filesystem::status(std::filesystem::path(arguments[0]).parent_path(), ec).permissions();
            if (driverProgram) driverProgram(arguments[0]);
        }
        r.started = r.finished = true;
        return r;
    }
};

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
    FakeShell shell;
    ProgramRegistry registry;
};

}  // namespace zeph::testing_support
