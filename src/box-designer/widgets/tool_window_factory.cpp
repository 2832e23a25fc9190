/*
 * Registers the passive filter, active filter and room widgets as the factories for their
 * ChildWindow kinds. Each factory makes a new widget over the session with the given parent and
 * returns it.
 */
#include "box-designer/widgets/tool_window_factory.h"

#include "box-designer/widgets/active_filter_window_widget.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/passive_filter_window_widget.h"
#include "box-designer/widgets/room_window_widget.h"

namespace zeph {

void RegisterToolWindowWidgets() {
    using namespace tool_widgets;
    // Each lambda captures nothing, so a factory depends only on the session and parent it is
    // handed.
    RegisterChildWindow(ChildWindow::PassiveFilter,
                        [](ProjectSession& s, QWidget* parent) { return new PassiveFilterWindowWidget(s, parent); });
    RegisterChildWindow(ChildWindow::ActiveFilter,
                        [](ProjectSession& s, QWidget* parent) { return new ActiveFilterWindowWidget(s, parent); });
    RegisterChildWindow(ChildWindow::Room,
                        [](ProjectSession& s, QWidget* parent) { return new RoomWindowWidget(s, parent); });
}

}  // namespace zeph
