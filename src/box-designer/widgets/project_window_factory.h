#pragma once
// The project window's factory registration: RegisterProjectWindowWidgets
// registers the factory with the main window's host once at start-up; the
// factory installs the window's procedures over the session, loads the
// window state and makes the widget.
namespace zeph {

void RegisterProjectWindowWidgets();

}  // namespace zeph
