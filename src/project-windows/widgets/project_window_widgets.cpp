/*
 * Registers how the project window is built: on each creation the session's procedures are
 * installed and the window's state is loaded before the widget is made.
 */
#include "project-windows/widgets/project_window_widgets.h"

#include "main-window/widgets/child_windows.h"
#include "models/session.h"
#include "project-windows/procedures/project_window_procedures.h"
#include "project-windows/widgets/project_window_widget.h"

namespace zeph {

void RegisterProjectWindowWidgets() {
    RegisterChildWindow(ChildWindow::Project, [](ProjectSession& session, QWidget* parent) -> QWidget* {
        InstallProjectWindowProcedures(session);
        LoadProjectWindow(session);
        return new ProjectWindowWidget(session, parent);
    });
}

}  // namespace zeph
