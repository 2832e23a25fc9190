#include "driver-editor/widgets/kelvra_main_window.h"

#include "platform/number_box.h"

namespace zeph {

KelvraMainWindow::KelvraMainWindow(QWidget* parent)
    : KelvraWindowOwner(), KelvraMainForm(KelvraWindowOwner::session, &(KelvraWindowOwner::shell), parent) {
    // The full caption is set once the start-up has read the version.
    setWindowTitle("Kelvra2");
}

bool KelvraMainWindow::StartUp(const KelvraStartupEnvironment& env, const std::vector<std::string>& arguments) {
    // Every number on screen shows the separator of the user's locale.
    ApplyLocaleDecimalSeparator();
    return RunKelvraStartupBeforeWindows(KelvraWindowOwner::session, env, arguments);
}

UpdateCheckOptions KelvraUpdateOptions(const SettingsFile& settings, const ProgramVersion& program,
                                       const std::string& updateAddress, const std::string& query) {
    UpdateCheckOptions options;
    options.enabled = settings.Environment[kelvra_settings::Aggiornamento].toBool();
    options.automatic = settings.Environment[kelvra_settings::AggiornamentoAutomatico].toBool();
    options.baseAddress = UpdateFolderAddress(updateAddress);
    options.program = program;
    options.query = query;
    return options;
}

}  // namespace zeph
