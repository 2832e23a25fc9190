/*
 * Registers the project window's factory; on each call it installs the window's procedures over
 * the session and loads the window state, and only then builds the widget that shows them.
 */
#include "box-designer/widgets/project_window_factory.h"

#include "box-designer/widgets/child_windows.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "box-designer/widgets/project_window_widget.h"

namespace zeph {

void RegisterProjectWindowWidgets() {
    RegisterChildWindow(ChildWindow::Project, [](ProjectSession& session, QWidget* parent) -> QWidget* {
        InstallProjectWindowProcedures(session);
        LoadProjectWindow(session);
        return new ProjectWindowWidget(session, parent);
    });
}

}  // namespace zeph
