/*
 * Runs each window's take in a fixed order and stops at the first refusal, leaving the later
 * windows untouched.
 */
#include "box-designer/procedures/pending_edits.h"

#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "box-designer/procedures/tool_windows.h"

namespace zeph {

bool TakePendingEdit(ProjectSession& s) {
    // The || chain stops at the first false, so no later take runs after a refusal.
    if (!TakeProjectWindowEdit(s) || !TakeDriveLevelEdit(s) || !TakeConfigurationEdit(s)) return false;
    for (ToolWindow window : {ToolWindow::PassiveFilter, ToolWindow::ActiveFilter, ToolWindow::Room})
        if (!TakeToolWindowEdit(s, window)) return false;
    return true;
}

}  // namespace zeph
