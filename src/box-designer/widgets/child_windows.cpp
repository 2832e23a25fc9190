/*
 * Keeps one factory per child window in a table indexed by the enum's value and built on first
 * use. Registering a factory replaces its slot, and creating a window with no factory returns
 * null.
 */
#include "box-designer/widgets/child_windows.h"

#include <array>

namespace zeph {
namespace {

std::array<ChildWindowFactory, kChildWindowCount>& Factories() {
    static std::array<ChildWindowFactory, kChildWindowCount> factories;
    return factories;
}

}  // namespace

void RegisterChildWindow(ChildWindow window, ChildWindowFactory factory) {
    // at() throws for any value outside the 13 slots.
    Factories().at(static_cast<std::size_t>(window)) = std::move(factory);
}

QWidget* CreateChildWindow(ChildWindow window, ProjectSession& session, QWidget* parent) {
    const ChildWindowFactory& factory = Factories().at(static_cast<std::size_t>(window));
    return factory ? factory(session, parent) : nullptr;
}

bool HasChildWindow(ChildWindow window) {
    return static_cast<bool>(Factories().at(static_cast<std::size_t>(window)));
}

}  // namespace zeph
