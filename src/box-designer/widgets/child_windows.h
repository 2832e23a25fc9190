#pragma once
// The widgets of the box designer's child windows, created on demand. Each
// window folder registers the factories of its windows once at start-up;
// the main window's host creates a window the first time it is shown.
#include <functional>

#include "box-designer/state/window_host.h"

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

// A child window whose widget gives up the session's state of its window
// when it goes. The host unloads a window by hiding it and deletes it once
// control is back in the event loop, after the logic may have made its
// successor (New Project unloads every window, then shows new ones): the
// host retires the widget at the unload, so that the late delete leaves the
// successor's state alone. Retire runs once; the destructor runs it when no
// unload did.
class RetiringWindow {
public:
    virtual ~RetiringWindow() = default;
    virtual void Retire() = 0;
};

}  // namespace zeph
