/*
 * Registers two child-window factories: one for the print dialog and one for the project
 * properties dialog. Each factory builds its dialog for the given session under the given parent
 * and returns it as a plain QWidget. The print factory reads the language function each time it
 * runs. The properties factory hands the dialog the object it edits.
 */
#include "box-designer/widgets/report_factory.h"

#include <memory>

#include "box-designer/widgets/child_windows.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/project_properties.h"
#include "shared-windows/widgets/properties_dialog_widget.h"
#include "box-designer/widgets/print_dialog_widget.h"

namespace zeph {

void RegisterReportWidgets() { RegisterReportWidgets({}); }

void RegisterReportWidgets(std::function<std::string()> currentLanguageFile) {
    RegisterChildWindow(ChildWindow::Print, [currentLanguageFile](ProjectSession& session, QWidget* parent) {
        ReportHeaderInfo info;
        info.versionText = session.ctx.VersioneProgramma;
        // The function is called each time a print dialog is made, so a language switched after
        // registration is still picked up. An empty function leaves languageFile at its default.
        if (currentLanguageFile) info.languageFile = currentLanguageFile();
        return static_cast<QWidget*>(new PrintDialogWidget(session, nullptr, info, parent));
    });
    RegisterChildWindow(ChildWindow::Properties, [](ProjectSession& session, QWidget* parent) {
        // The ProjectProperties is built first so that the dialog can be constructed over it. It
        // is then passed to the dialog through AdoptOwner, which keeps it with the dialog.
        auto owner = std::make_unique<ProjectProperties>(session);
        auto* dialog = new PropertiesDialogWidget(session.ctx, *owner, PropertiesCaptions::BoxDesigner(), parent);
        dialog->AdoptOwner(std::move(owner));
        return static_cast<QWidget*>(dialog);
    });
}

}  // namespace zeph
