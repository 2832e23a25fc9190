#include "box-designer/widgets/mdi_layout_host.h"

#include <QMdiSubWindow>
#include <QRegion>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace zeph {
namespace {
// Set on a sub-window once a layout has moved it.
constexpr const char* kPlacedProperty = "zephPlacedByLayout";

// Moves a window; what it leaves is painted again, whatever the window's
// shape: the document area once kept part of a moved window's old picture.
void MoveRepaintingWhatItLeaves(QMdiSubWindow* sub, const QRect& to) {
    sub->setProperty(kPlacedProperty, true);
    const QRect from = sub->geometry();
    if (to == from) return;
    sub->setGeometry(to);
    if (QWidget* parent = sub->parentWidget()) parent->update(QRegion(from) - QRegion(sub->geometry()));
}
}  // namespace

double MdiLayoutHost::TwipsX() const { return 1440.0 / std::max(1, area_.logicalDpiX()); }
double MdiLayoutHost::TwipsY() const { return 1440.0 / std::max(1, area_.logicalDpiY()); }

// The whole area with no scroll bar, whichever show now: the layout decides
// which bars its places will need.
double MdiLayoutHost::ClientWidth() const { return area_.maximumViewportSize().width() * TwipsX(); }
double MdiLayoutHost::ClientHeight() const { return area_.maximumViewportSize().height() * TwipsY(); }
double MdiLayoutHost::ScrollBarWidth() const { return area_.verticalScrollBar()->sizeHint().width() * TwipsX(); }
double MdiLayoutHost::ScrollBarHeight() const {
    return area_.horizontalScrollBar()->sizeHint().height() * TwipsY();
}

// Places are kept from the top left corner of the scrolled area, not of
// what shows of it: a layout gives the same places however far the user
// has scrolled.
QPoint MdiLayoutHost::Scrolled() const {
    return {area_.horizontalScrollBar()->value(), area_.verticalScrollBar()->value()};
}

QMdiSubWindow* MdiLayoutHost::Find(ChildWindow window) const {
    for (const auto& [id, sub] : loaded_()) {
        if (id == window) return sub;
    }
    return nullptr;
}

std::vector<LayoutWindow> MdiLayoutHost::LoadedWindows() const {
    std::vector<LayoutWindow> out;
    for (const auto& [id, sub] : loaded_()) {
        if (!sub) continue;
        const QRect g = sub->geometry().translated(Scrolled());
        LayoutWindow w;
        w.id = id;
        w.rect = {g.x() * TwipsX(), g.y() * TwipsY(), g.width() * TwipsX(), g.height() * TwipsY()};
        w.normal = !sub->isMaximized() && !sub->isMinimized();
        w.visible = sub->isVisible();
        w.placed = sub->property(kPlacedProperty).toBool();
        out.push_back(w);
    }
    return out;
}

void MdiLayoutHost::Move(ChildWindow window, double left, double top) {
    if (QMdiSubWindow* sub = Find(window)) {
        const QPoint at = QPoint(static_cast<int>(std::lround(left / TwipsX())),
                                 static_cast<int>(std::lround(top / TwipsY()))) -
                          Scrolled();
        MoveRepaintingWhatItLeaves(sub, QRect(at, sub->size()));
    }
}

void MdiLayoutHost::Move(ChildWindow window, double left, double top, double width, double height) {
    if (QMdiSubWindow* sub = Find(window)) {
        const QPoint at = QPoint(static_cast<int>(std::lround(left / TwipsX())),
                                 static_cast<int>(std::lround(top / TwipsY()))) -
                          Scrolled();
        MoveRepaintingWhatItLeaves(sub, QRect(at.x(), at.y(), static_cast<int>(std::lround(width / TwipsX())),
                                              static_cast<int>(std::lround(height / TwipsY()))));
    }
}

std::vector<ChildWindow> MdiLayoutHost::UnplacedWindows() const {
    std::vector<ChildWindow> out;
    for (const auto& [id, sub] : loaded_()) {
        if (sub && !sub->property(kPlacedProperty).toBool()) out.push_back(id);
    }
    return out;
}

void MdiLayoutHost::ScrollToShow(const std::vector<ChildWindow>& windows) {
    // What the windows take of the scrolled area, and what shows of it with
    // the scroll bars they need.
    QRect content, wanted;
    for (const auto& [id, sub] : loaded_()) {
        if (!sub || !sub->isVisible() || sub->isMaximized()) continue;
        const QRect place = sub->geometry().translated(Scrolled());
        content |= place;
        if (std::find(windows.begin(), windows.end(), id) != windows.end()) wanted |= place;
    }
    const QSize full = area_.maximumViewportSize();
    const int barWidth = area_.verticalScrollBar()->sizeHint().width();
    const int barHeight = area_.horizontalScrollBar()->sizeHint().height();
    bool down = content.bottom() + 1 > full.height();
    const bool across = content.right() + 1 > full.width() - (down ? barWidth : 0);
    down = down || (across && content.bottom() + 1 > full.height() - barHeight);
    const QSize shown(full.width() - (down ? barWidth : 0), full.height() - (across ? barHeight : 0));

    // A scroll that the places no longer need goes; the windows asked for
    // come into sight with the least scroll, or their top left corner when
    // they are larger than what shows.
    QPoint at = Scrolled();
    const auto fit = [](int value, int start, int end, int length, int reach) {
        if (end - value > length) value = end - length;
        if (start < value) value = start;
        return std::clamp(value, 0, std::max(0, reach - length));
    };
    if (!wanted.isEmpty()) {
        // The layout's margin above and left of the first windows goes with
        // them: windows that start the area show from its corner, as the
        // area shows before any scroll.
        const int left = wanted.left() <= content.left() ? 0 : wanted.left();
        const int top = wanted.top() <= content.top() ? 0 : wanted.top();
        at.setX(fit(at.x(), left, wanted.right() + 1, shown.width(), content.right() + 1));
        at.setY(fit(at.y(), top, wanted.bottom() + 1, shown.height(), content.bottom() + 1));
    } else {
        at.setX(std::clamp(at.x(), 0, std::max(0, content.right() + 1 - shown.width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, content.bottom() + 1 - shown.height())));
    }
    // The bars take the range of the new places first.
    QScrollBar* h = area_.horizontalScrollBar();
    QScrollBar* v = area_.verticalScrollBar();
    h->setRange(0, std::max({h->maximum(), at.x(), 0}));
    v->setRange(0, std::max({v->maximum(), at.y(), 0}));
    h->setValue(at.x());
    v->setValue(at.y());
}

void MdiLayoutHost::ZOrder(ChildWindow window, bool front) {
    if (QMdiSubWindow* sub = Find(window)) {
        if (front) sub->raise();
        else sub->lower();
    }
}

}  // namespace zeph
