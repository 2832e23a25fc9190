#pragma once
// The factories of the box designer's three tool windows.

namespace zeph {

// Registers the factories of the three tool windows with the main window's
// child-window registry. Call once at start-up.
void RegisterToolWindowWidgets();

}  // namespace zeph
