#pragma once
// The layout manager's host over a QMdiArea: reports the loaded child
// windows (their MDI sub-windows) in twips and moves them. The main window
// tells it which sub-window shows which child window, in load order.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <utility>
#include <vector>

#include "box-designer/state/layout_manager.h"

namespace zeph {

class MdiLayoutHost : public LayoutHost {
public:
    // `loaded` lists the loaded child windows with their sub-windows, the
    // first loaded first.
    using LoadedList = std::function<std::vector<std::pair<ChildWindow, QMdiSubWindow*>>()>;
    MdiLayoutHost(QMdiArea& area, LoadedList loaded) : area_(area), loaded_(std::move(loaded)) {}

    double ClientWidth() const override;
    double ClientHeight() const override;
    std::vector<LayoutWindow> LoadedWindows() const override;
    void Move(ChildWindow window, double left, double top) override;
    void Move(ChildWindow window, double left, double top, double width, double height) override;
    void ZOrder(ChildWindow window, bool front) override;
    double ScrollBarWidth() const override;
    double ScrollBarHeight() const override;

    // The loaded windows that no layout has placed yet.
    std::vector<ChildWindow> UnplacedWindows() const;
    // After a layout, or when the user asks for a window: a scroll that the
    // places no longer need goes, and the area scrolls the least that shows
    // these windows whole (their top left corner when they are larger than
    // what shows).
    void ScrollToShow(const std::vector<ChildWindow>& windows);

private:
    QPoint Scrolled() const;
    double TwipsX() const;
    double TwipsY() const;
    QMdiSubWindow* Find(ChildWindow window) const;

    QMdiArea& area_;
    LoadedList loaded_;
};

}  // namespace zeph
