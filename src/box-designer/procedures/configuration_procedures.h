#pragma once
// The driver configuration window's procedures: its load and unload, the
// arrangement list and coil options, the added resistance and mass boxes,
// the OK that recomputes the configured driver and then the project, and the
// two driver buttons.
#include <string>

#include "box-designer/state/configuration_window.h"

namespace zeph {

struct ProjectSession;

// Connects the arrangement list and the coil options to their handlers.
// Running it again changes nothing.
void InstallConfigurationWindowHandlers(ProjectSession& s);

// The window's load: layout order 1, the open flag, the handlers and the
// captions (with the loading flag set, so no handler runs), then the
// arrangement and the driver's values when a project is open.
void LoadConfigurationWindow(ProjectSession& s);
// The window's unload: the open flag is cleared, so the language switch no
// longer touches it.
void UnloadConfigurationWindow(ProjectSession& s);
// The language switch: captions and list again; the list shows the
// project's arrangement again when a project is open (no recompute).
void ConfigurationLanguageChanged(ProjectSession& s);

// The OK image: the edit of the configuration window (CommitEdit): Ra and Ma
// from their boxes, the arrangement shown again, the configured driver
// computed and shown, the project recomputed with what waits in every
// window; ErroreCalcolo cleared. Does nothing while a project is opened or
// the windows are being rebuilt.
void ConfigurationOk(ProjectSession& s);
// The user's choice of an arrangement in the list, or of the parallel
// (false) or series (true) coils: what waits in every window is taken first,
// and a value refused keeps the arrangement and coils the window had (the
// record is never written before that). Then the choice is made, and its
// handler commits it.
void ChooseArrangement(ProjectSession& s, int entry);
void ChooseCoils(ProjectSession& s, bool series);
// The arrangement list's change handler, and that of the two coil options:
// the arrangement and coils shown go into the record, and the window's OK
// commits them.
void ConfigurationListChanged(ProjectSession& s);
void CoilOptionClicked(ProjectSession& s, bool series);

// A key that passed into the Ra or Ma box: the box's text now waits
// (ConfigurationWindow::OkPending), and the window shows it.
void AddedValueEdited(ProjectSession& s);
// Enter in the Ra or Ma box: the window's edit. A value outside +-10 Re (Ra)
// or +-3 Mms (Ma) of the driver as loaded is refused (red box with the
// focus, nothing stored, false); a negative value inside is stored and stays
// red.
bool ConfirmAddedValue(ProjectSession& s, ConfigurationWindow::Field field);
// What the window says of the value in the Ra or Ma box when it lies
// outside the range the box takes for the driver as loaded: that range,
// bounds as a message shows them, with its unit; empty within it.
std::string AddedValueRangeRefusal(const ProjectSession& s, ConfigurationWindow::Field field);

}  // namespace zeph
