#include "box-designer/widgets/mdi_layout_host.h"

#include <cmath>

namespace zeph {
namespace {
// Set on a sub-window once a layout has moved it.
constexpr const char* kPlacedProperty = "zephPlacedByLayout";
}  // namespace

double MdiLayoutHost::TwipsX() const { return 1440.0 / std::max(1, area_.logicalDpiX()); }
double MdiLayoutHost::TwipsY() const { return 1440.0 / std::max(1, area_.logicalDpiY()); }

double MdiLayoutHost::ClientWidth() const { return area_.viewport()->width() * TwipsX(); }
double MdiLayoutHost::ClientHeight() const { return area_.viewport()->height() * TwipsY(); }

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
        const QRect g = sub->geometry();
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
        sub->setProperty(kPlacedProperty, true);
        sub->move(static_cast<int>(std::lround(left / TwipsX())), static_cast<int>(std::lround(top / TwipsY())));
    }
}

void MdiLayoutHost::Move(ChildWindow window, double left, double top, double width, double height) {
    if (QMdiSubWindow* sub = Find(window)) {
        sub->setProperty(kPlacedProperty, true);
        sub->setGeometry(static_cast<int>(std::lround(left / TwipsX())), static_cast<int>(std::lround(top / TwipsY())),
                         static_cast<int>(std::lround(width / TwipsX())),
                         static_cast<int>(std::lround(height / TwipsY())));
    }
}

void MdiLayoutHost::ZOrder(ChildWindow window, bool front) {
    if (QMdiSubWindow* sub = Find(window)) {
        if (front) sub->raise();
        else sub->lower();
    }
}

}  // namespace zeph
