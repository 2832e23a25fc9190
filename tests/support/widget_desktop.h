#pragma once
// The box designer's child windows as plain widgets in one area, a desktop
// without the main window: each window is made from its registered factory
// the first time it is shown, places are in twips, and a dialog runs
// through `answer` (none: it is cancelled). The window tests and the
// graph-window picture tool share it.
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "box-designer/procedures/project_session.h"
#include "box-designer/state/layout_manager.h"
#include "box-designer/state/window_host.h"
#include "box-designer/widgets/child_windows.h"

namespace zeph::testing {

class WidgetDesktop : public WindowHost, public LayoutHost {
public:
    explicit WidgetDesktop(ProjectSession& s, QSize size = QSize(1000, 600)) : s_(s) { area.resize(size); }
    QWidget area;
    // Acts in a dialog while it is up, before it is told apart as OK or Cancel.
    std::function<void(QDialog&)> answer;
    // Runs on each window when it is made.
    std::function<void(QWidget&)> made;
    // As the document area does: an unloaded window is hidden now and
    // deleted at FlushDeletes.
    bool deferDeletes = false;

    double Tpp() const { return 1440.0 / area.logicalDpiX(); }
    QWidget* Window(ChildWindow id) const {
        for (const auto& [w, widget] : windows_) {
            if (w == id) return widget;
        }
        return nullptr;
    }

    void ShowWindow(ChildWindow id) override {
        QWidget* w = Window(id);
        if (!w) {
            w = CreateChildWindow(id, s_, &area);
            if (!w) return;
            if (made) made(*w);
            windows_.push_back({id, w});
        }
        w->show();
    }
    void UnloadWindow(ChildWindow id) override {
        for (auto it = windows_.begin(); it != windows_.end(); ++it) {
            if (it->first == id) {
                if (deferDeletes) {
                    it->second->hide();
                    pending_.push_back(it->second);
                } else {
                    delete it->second.data();
                }
                windows_.erase(it);
                return;
            }
        }
    }
    void FlushDeletes() {
        for (const QPointer<QWidget>& w : pending_) delete w.data();
        pending_.clear();
    }
    bool IsLoaded(ChildWindow id) const override { return Window(id) != nullptr; }
    bool ShowDialog(ChildWindow id) override {
        QWidget* w = CreateChildWindow(id, s_, nullptr);
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog) {
            delete w;
            return false;
        }
        if (answer) answer(*dialog);
        const bool ok = dialog->result() == QDialog::Accepted;
        delete dialog;
        return ok;
    }

    double ClientWidth() const override { return area.width() * Tpp(); }
    double ClientHeight() const override { return area.height() * Tpp(); }
    std::vector<LayoutWindow> LoadedWindows() const override {
        std::vector<LayoutWindow> out;
        for (const auto& [id, w] : windows_) {
            LayoutWindow lw;
            lw.id = id;
            const QRect g = w->geometry();
            lw.rect = {g.x() * Tpp(), g.y() * Tpp(), g.width() * Tpp(), g.height() * Tpp()};
            lw.visible = w->isVisible();
            out.push_back(lw);
        }
        return out;
    }
    void Move(ChildWindow id, double left, double top) override {
        Window(id)->move(qRound(left / Tpp()), qRound(top / Tpp()));
    }
    void Move(ChildWindow id, double left, double top, double width, double height) override {
        Window(id)->setGeometry(qRound(left / Tpp()), qRound(top / Tpp()), qRound(width / Tpp()),
                                qRound(height / Tpp()));
    }
    void ZOrder(ChildWindow id, bool front) override {
        if (front) Window(id)->raise();
        else Window(id)->lower();
    }

private:
    ProjectSession& s_;
    std::vector<std::pair<ChildWindow, QPointer<QWidget>>> windows_;
    std::vector<QPointer<QWidget>> pending_;
};

}  // namespace zeph::testing
