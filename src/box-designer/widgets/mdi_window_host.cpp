#include "box-designer/widgets/mdi_window_host.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <utility>

#include "box-designer/widgets/child_windows.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {
namespace {
std::size_t At(ChildWindow window) { return static_cast<std::size_t>(window); }
}  // namespace

MdiWindowHost::MdiWindowHost(QMdiArea* area, ProjectSession& session) : area_(area), session_(session) {}

MdiWindowHost::~MdiWindowHost() = default;

QWidget* MdiWindowHost::Widget(ChildWindow window) const { return widgets_[At(window)].data(); }

bool MdiWindowHost::IsLoaded(ChildWindow window) const { return !widgets_[At(window)].isNull(); }

std::vector<ChildWindow> MdiWindowHost::LoadOrder() const {
    std::vector<ChildWindow> loaded;
    for (ChildWindow w : order_)
        if (IsLoaded(w)) loaded.push_back(w);
    return loaded;
}

void MdiWindowHost::ShowWindow(ChildWindow window) {
    QWidget* widget = Widget(window);
    if (!widget) {
        widget = CreateChildWindow(window, session_, area_);
        if (!widget) return;
        widgets_[At(window)] = widget;
        order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
        order_.push_back(window);
        // A plain widget goes into the document area; one that its factory
        // made a window of its own over the main window (a floating window,
        // a dialog) stands on its own.
        const bool ownWindow = widget->parentWidget() && widget->windowType() != Qt::Widget;
        if (!ownWindow && !qobject_cast<QDialog*>(widget)) {
            // The child windows draw their own caption strips: the document
            // area adds no frame or title bar of its own.
            QMdiSubWindow* sub = area_->addSubWindow(widget, Qt::FramelessWindowHint);
            sub->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget())) {
        sub->show();
        sub->raise();
    }
    widget->show();
    widget->raise();
    // A window a restore shows again is not brought into view.
    if (!session_.mdiMainForm.KeepView && std::find(shown_.begin(), shown_.end(), window) == shown_.end())
        shown_.push_back(window);
}

std::vector<ChildWindow> MdiWindowHost::TakeShownWindows() { return std::exchange(shown_, {}); }

void MdiWindowHost::UnloadWindow(ChildWindow window) {
    QWidget* widget = Widget(window);
    if (!widget) return;
    widgets_[At(window)] = nullptr;
    order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
    // The window may be unloading itself from one of its own handlers: it
    // goes once control is back in the event loop.
    // Its state goes now: the successor that the logic may make before the
    // delete keeps its own.
    if (auto* retiring = dynamic_cast<RetiringWindow*>(widget)) retiring->Retire();
    QWidget* owner = widget;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget())) owner = sub;
    owner->hide();
    owner->deleteLater();
}

bool MdiWindowHost::ShowDialog(ChildWindow window) {
    QWidget* widget = CreateChildWindow(window, session_, area_->window());
    if (!widget) return false;
    bool accepted = false;
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
        dialog->setWindowModality(Qt::ApplicationModal);
        accepted = dialog->exec() == QDialog::Accepted;
    }
    delete widget;
    return accepted;
}

void MdiWindowHost::SyncWithState() {
    struct Entry {
        ChildWindow window;
        bool shown;
        bool loaded;
    };
    const ProjectSession& s = session_;
    const Entry entries[] = {
        {ChildWindow::Project, s.frmProgetto.Visible, s.frmProgetto.Loaded},
        {ChildWindow::Configuration, s.frmConfigurazione.Visible, s.frmConfigurazione.Loaded},
        {ChildWindow::Graphs, s.frmGrafici.Visible, s.frmGrafici.Visible},
        {ChildWindow::ActiveFilter, s.frmFiltroAttivo.Loaded && s.frmFiltroAttivo.Visible, s.frmFiltroAttivo.Loaded},
        {ChildWindow::PassiveFilter, s.frmFiltroPassivo.Loaded && s.frmFiltroPassivo.Visible,
         s.frmFiltroPassivo.Loaded},
        {ChildWindow::Room, s.frmAmbiente.Loaded && s.frmAmbiente.Visible, s.frmAmbiente.Loaded},
    };
    // A window is unloaded only when its logic state has unloaded it since
    // the last look: a window shown through the host alone stays.
    for (const Entry& e : entries) {
        bool& before = stateLoaded_[At(e.window)];
        if (e.shown && !IsLoaded(e.window)) ShowWindow(e.window);
        else if (!e.loaded && before && IsLoaded(e.window)) UnloadWindow(e.window);
        before = e.loaded;
    }
}

}  // namespace zeph
