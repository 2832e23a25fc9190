#include "main_window.h"

namespace zeph {

KelvraMainWindow::KelvraMainWindow(QWidget* parent)
    : KelvraWindowOwner(), KelvraMainForm(KelvraWindowOwner::session, &(KelvraWindowOwner::shell), parent) {
    // The full caption is set once the start-up has read the version.
    setWindowTitle("Kelvra2");
}

bool KelvraMainWindow::StartUp(const KelvraStartupEnvironment& env, const std::vector<std::string>& arguments) {
    return RunKelvraStartupBeforeWindows(KelvraWindowOwner::session, env, arguments);
}

}  // namespace zeph
