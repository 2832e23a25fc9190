#pragma once
// The report's dialogs in the box designer: the print dialog (ChildWindow::
// Print) and the project properties dialog (ChildWindow::Properties).
#include <functional>
#include <string>

namespace zeph {

// Registers the factories of both dialogs. The optional function gives the
// current language file ("italiano.lng"), which chooses the code picture of
// the report's header; without it the English one is drawn.
void RegisterReportWidgets();
void RegisterReportWidgets(std::function<std::string()> currentLanguageFile);

}  // namespace zeph
