#pragma once
// The widgets of the box designer's child windows, created on demand. Each
// window folder registers the factories of its windows once at start-up;
// the main window's host creates a window the first time it is shown.
#include <functional>

#include "main-window/window_host.h"

class QWidget;

namespace zeph {

struct ProjectSession;

// Creates the widget of one child window (a QDialog for the dialogs) over
// the session's logic objects, owned by parent.
using ChildWindowFactory = std::function<QWidget*(ProjectSession& session, QWidget* parent)>;

void RegisterChildWindow(ChildWindow window, ChildWindowFactory factory);
// Null when no factory is registered for the window.
QWidget* CreateChildWindow(ChildWindow window, ProjectSession& session, QWidget* parent);
bool HasChildWindow(ChildWindow window);

}  // namespace zeph
