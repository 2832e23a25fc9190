#pragma once
// The driver program's main window with everything it owns for the run: the
// program's session and the desktop shell that opens the help page.
#include <memory>
#include <string>
#include <vector>

#include "driver-editor/procedures/kelvra_program.h"
#include "common/held_messages.h"
#include "driver-editor/widgets/kelvra_main_form.h"
#include "shared-windows/widgets/update_check.h"
#include "platform/desktop_shell.h"

namespace zeph {

// Constructed before the form, so the form can refer to them.
struct KelvraWindowOwner {
    KelvraSession session;
    DesktopShell shell;
};

class BackgroundUpdateCheck;
class CurlTextFetcher;

class KelvraMainWindow : private KelvraWindowOwner, public KelvraMainForm {
public:
    explicit KelvraMainWindow(QWidget* parent = nullptr);
    ~KelvraMainWindow() override;

    using KelvraMainForm::Session;
    // The start-up up to the window: false when the program ends here ("/h").
    // Its messages (a damaged or unwritten file) wait for the window; with
    // "/h" they show before it returns.
    bool StartUp(const KelvraStartupEnvironment& env, const std::vector<std::string>& arguments);
    // The rest of the start-up: the splash window unless "/s" (the start-up
    // waits until it has gone), the settings saved, the window shown, then
    // over it what the start-up said, the start action and the update check
    // from `updateAddress` (checking nothing without an https update folder).
    void Start(const KelvraStartupEnvironment& env, const std::string& updateAddress);

private:
    std::vector<HeldMessage> startupMessages_;
    UpdateCheckOptions updateOptions_;
    std::unique_ptr<CurlTextFetcher> fetcher_;
    std::unique_ptr<BackgroundUpdateCheck> updateCheck_;  // after the fetcher: it waits for a fetch still running
};

// The primary screen's working area, in the main form's twips.
ScreenMetrics DesktopScreenMetrics();

// The update check's options: the two update items of the settings, the
// program's version and the build's update folder, taken only as a plain
// https address (anything else, or "", and the check makes no network access).
UpdateCheckOptions KelvraUpdateOptions(const SettingsFile& settings, const ProgramVersion& program,
                                       const std::string& updateAddress, const std::string& query);

}  // namespace zeph
