/*
 * Registers the builders of the print and properties windows. Each time a print window is made,
 * the builder copies the program version into the report header, and the language file too when a
 * callback was given. The properties builder hands its ProjectProperties owner to the dialog
 * through AdoptOwner, after the dialog has been made with a reference to it.
 */
#include "project-windows/widgets/report_widgets.h"

#include <memory>

#include "main-window/widgets/child_windows.h"
#include "models/session.h"
#include "project-windows/procedures/properties_project.h"
#include "project-windows/properties-dialog/widgets/properties_dialog_widget.h"
#include "project-windows/widgets/print_dialog_widget.h"

namespace zeph {

// With no callback, the header's language file keeps the value ReportHeaderInfo gives it.
void RegisterReportWidgets() { RegisterReportWidgets({}); }

void RegisterReportWidgets(std::function<std::string()> currentLanguageFile) {
    RegisterChildWindow(ChildWindow::Print, [currentLanguageFile](ProjectSession& session, QWidget* parent) {
        ReportHeaderInfo info;
        info.versionText = session.ctx.VersioneProgramma;
        if (currentLanguageFile) info.languageFile = currentLanguageFile();
        return static_cast<QWidget*>(new PrintDialogWidget(session, nullptr, info, parent));
    });
    RegisterChildWindow(ChildWindow::Properties, [](ProjectSession& session, QWidget* parent) {
        auto owner = std::make_unique<ProjectProperties>(session);
        auto* dialog = new PropertiesDialogWidget(session.ctx, *owner, PropertiesCaptions::BoxDesigner(), parent);
        dialog->AdoptOwner(std::move(owner));
        return static_cast<QWidget*>(dialog);
    });
}

}  // namespace zeph
