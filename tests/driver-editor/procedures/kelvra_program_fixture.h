#pragma once
// A driver program run in a private folder: application data, documents,
// temporary folder and the program's own language files, with a desktop
// whose dialogs and questions answer from a script.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "driver-editor/procedures/kelvra_program.h"
#include "driver-editor/procedures/kelvra_test_support.h"
#include "driver-editor/procedures/kelvra_woofer.h"

namespace zeph::testing {

class KelvraRun {
public:
    TempFolder root;
    ScriptedUi ui;  // answers Yes to the overwrite question
    KelvraStartupEnvironment env;
    std::unique_ptr<KelvraSession> session;
    std::string systemLanguage = "english";

    KelvraRun() {
        ui.yesNoDefault = true;
        for (const char* f : {"appdata", "docs", "tmp", "bin"}) std::filesystem::create_directories(root.path() + "/" + f);
        env.identity.productName = kKelvraProductName;
        env.identity.folderWord = kKelvraFolderWord;
        env.identity.programFile = root.path() + "/bin/Kelvra2";
        env.identity.appDataFolder = root.path() + "/appdata";
        env.identity.documentsFolder = root.path() + "/docs";
        env.programFolder = std::string(ZEPH_SOURCE_DIR) + "/resources/Kelvra2";
        env.systemLanguage = [this] { return systemLanguage; };
        env.temporaryFolder = root.path() + "/tmp";
        env.screen = ScreenMetrics{1920 * 15, 1080 * 15, 15, 15};
    }

    // A fresh session started with these arguments; false after "/h".
    bool Start(const std::vector<std::string>& arguments = {}) {
        session = std::make_unique<KelvraSession>();
        session->ctx.Ui = &ui;
        return RunKelvraStartupBeforeWindows(*session, env, arguments);
    }

    std::string SettingsPath() const { return root.path() + "/appdata/Zeph/Kelvra/Kelvra.env"; }
    std::string PlacementPath() const { return root.path() + "/appdata/Zeph/Kelvra.ini"; }
    std::string RegistryPath() const { return root.path() + "/appdata/Zeph/paths.set"; }

    // Writes a driver file and gives its path.
    std::string WriteDriver(const std::string& path, const std::string& name = "W20") {
        clsLoudspeaker d;
        SetKelvraWoofer(d, name);
        ProgramContext ctx;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string file = path;
        d.Save(ctx, file, true);
        return file;
    }
};

}  // namespace zeph::testing
