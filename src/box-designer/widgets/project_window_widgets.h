#pragma once
// The project window on screen. RegisterProjectWindowWidgets registers its
// factory with the main window's host once at start-up; the widget installs
// the window's procedures over the session and loads the window state.
namespace zeph {

void RegisterProjectWindowWidgets();

}  // namespace zeph
