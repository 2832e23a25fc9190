#pragma once
// The box designer's window host on screen: a child window's widget is
// created from its registered factory the first time it is shown and put in
// the main window's multiple-document area (a widget that is a window of its
// own, such as the floating impedance graph, stands on its own); dialogs run
// modally; unloading deletes the widget. A window without a factory is not
// shown.
#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "box-designer/state/window_host.h"

class QMdiArea;

namespace zeph {

struct ProjectSession;

class MdiWindowHost : public WindowHost {
public:
    MdiWindowHost(QMdiArea* area, ProjectSession& session);
    ~MdiWindowHost() override;

    void ShowWindow(ChildWindow window) override;
    void UnloadWindow(ChildWindow window) override;
    bool IsLoaded(ChildWindow window) const override;
    bool ShowDialog(ChildWindow window) override;

    // The widget of a loaded window (null when not loaded).
    QWidget* Widget(ChildWindow window) const;
    // The loaded windows, the first loaded first.
    std::vector<ChildWindow> LoadOrder() const;
    // The windows shown since the last call (made, or shown again, for the
    // user to see), and forgets them.
    std::vector<ChildWindow> TakeShownWindows();

    // Shows the windows that the logic state shows and unloads the ones it
    // has unloaded since the last call (project, configuration, graph,
    // filter and room windows).
    void SyncWithState();

private:
    QMdiArea* area_;
    ProjectSession& session_;
    std::array<QPointer<QWidget>, kChildWindowCount> widgets_{};
    std::vector<ChildWindow> order_;
    std::vector<ChildWindow> shown_;
    std::array<bool, kChildWindowCount> stateLoaded_{};
};

}  // namespace zeph
