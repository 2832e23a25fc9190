#include "box-designer/state/layout_manager.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "common/settings_file.h"

namespace zeph {

int LayoutOrderOf(ChildWindow window) {
    switch (window) {
        case ChildWindow::Project: return 0;
        case ChildWindow::Configuration: return 1;
        case ChildWindow::ActiveFilter: return 2;
        case ChildWindow::PassiveFilter: return 3;
        case ChildWindow::Graphs: return kGraphWindowLayoutOrder;
        case ChildWindow::Room: return 20;
        case ChildWindow::FloatingImpedance: return 21;
        default: return -1;
    }
}

namespace {

struct ColumnPlace {
    const LayoutWindow* w;
    double left, top;
};

// The windows of the first and third columns in band order, the first
// loaded first within a band, and how many graph windows the middle column
// holds.
struct LayoutColumns {
    std::vector<const LayoutWindow*> column1, column3;
    int count2 = 0;
};

LayoutColumns SortIntoColumns(const std::vector<LayoutWindow>& windows) {
    LayoutColumns out;
    for (const LayoutWindow& w : windows) {
        const int lo = LayoutOrderOf(w.id);
        if (lo >= 0 && lo < 10) out.column1.push_back(&w);
        else if (lo >= 10 && lo < 20) ++out.count2;
        else if (lo >= 20 && lo < 30) out.column3.push_back(&w);
    }
    const auto byBand = [](const LayoutWindow* a, const LayoutWindow* b) {
        return LayoutOrderOf(a->id) < LayoutOrderOf(b->id);
    };
    std::stable_sort(out.column1.begin(), out.column1.end(), byBand);
    std::stable_sort(out.column3.begin(), out.column3.end(), byBand);
    return out;
}

// The places of column 1, the left of the graph window beside it and the
// height the graph windows share.
struct FirstColumn {
    std::vector<ColumnPlace> places;
    double x2 = 0;
    double graphsHeight = 0;
};

double WidestOf(const std::vector<const LayoutWindow*>& column) {
    double widest = 0;
    for (const LayoutWindow* w : column) widest = std::max(widest, w->rect.width);
    return widest;
}

// Column 1 stacked by band: a band with no window keeps its gap. None when
// the stack would end below `bottom`.
std::optional<std::vector<ColumnPlace>> StackByBand(const std::vector<const LayoutWindow*>& column1, double bottom) {
    std::array<double, 10> heights{};
    for (const LayoutWindow* w : column1) heights[static_cast<std::size_t>(LayoutOrderOf(w->id))] = w->rect.height;
    std::array<double, 10> tops{};
    tops[0] = 60;
    for (std::size_t k = 0; k + 1 < 10; ++k) tops[k + 1] = tops[k] + heights[k] + 60;
    double stackedBottom = 60;
    for (const LayoutWindow* w : column1)
        stackedBottom = std::max(stackedBottom, tops[static_cast<std::size_t>(LayoutOrderOf(w->id))] + w->rect.height);
    if (stackedBottom > bottom) return std::nullopt;
    std::vector<ColumnPlace> places;
    for (const LayoutWindow* w : column1)
        places.push_back({w, 60, tops[static_cast<std::size_t>(LayoutOrderOf(w->id))]});
    return places;
}

// Column 1 going on in a further column beside it each time a window would
// end below `bottom`; x2 is the left after the last of them.
FirstColumn WrapColumn(const std::vector<const LayoutWindow*>& column1, double bottom) {
    FirstColumn out;
    double left = 60, top = 60, widest = 0;
    for (const LayoutWindow* w : column1) {
        if (top > 60 && top + w->rect.height > bottom) {
            left += widest + 60;
            top = 60;
            widest = 0;
        }
        out.places.push_back({w, left, top});
        top += w->rect.height + 60;
        widest = std::max(widest, w->rect.width);
    }
    out.x2 = left + widest + 60;
    return out;
}

// Column 1 as one stack, without the gaps of empty bands, however far down
// it runs.
std::vector<ColumnPlace> StackOneAfterAnother(const std::vector<const LayoutWindow*>& column1) {
    std::vector<ColumnPlace> places;
    double top = 60;
    for (const LayoutWindow* w : column1) {
        places.push_back({w, 60, top});
        top += w->rect.height + 60;
    }
    return places;
}

// Places of column 1: one stack when it fits; otherwise the stack
// continues in a further column beside it, as long as the graph window
// keeps its least width; failing that one stack that runs below the client
// area (ToolWindowsUnderGraphs may then find room under the graph window).
FirstColumn PlaceFirstColumn(double scaleWidth, double scaleHeight, const LayoutColumns& columns) {
    const std::vector<const LayoutWindow*>& column1 = columns.column1;
    const double bottom = scaleHeight - 60;  // the lowest a window may end and still be in sight
    FirstColumn out;
    out.x2 = column1.empty() ? 0 : 60 + WidestOf(column1) + 60;
    out.graphsHeight = scaleHeight - 120;
    if (auto stacked = StackByBand(column1, bottom)) {
        out.places = std::move(*stacked);
        return out;
    }
    FirstColumn wrapped = WrapColumn(column1, bottom);
    if (wrapped.x2 + kGraphWindowLeastWidth + 60 <= scaleWidth) {
        out.places = std::move(wrapped.places);
        out.x2 = wrapped.x2;
        return out;
    }
    out.places = StackOneAfterAnother(column1);
    return out;
}

// Tool windows packed as stacks side by side, each stack's windows one
// under another, the stacks' tops in line; places from the packing's
// top-left corner.
struct ToolPacking {
    std::vector<ColumnPlace> places;
    double width = 0, height = 0;
};

// The windows in `order`, a new stack starting after the k-th window where
// bit k of `breaks` is set.
ToolPacking PackInStacks(const std::vector<const LayoutWindow*>& order, unsigned breaks) {
    ToolPacking out;
    double left = 0, top = 0, widest = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        out.places.push_back({order[k], left, top});
        top += order[k]->rect.height + 60;
        widest = std::max(widest, order[k]->rect.width);
        out.height = std::max(out.height, top - 60);
        if (k + 1 < order.size() && (breaks & (1u << k)) != 0) {
            left += widest + 60;
            top = 0;
            widest = 0;
        }
    }
    out.width = left + widest;
    return out;
}

// Where a packing of this width and height starts at the left, or nothing
// when it finds no room.
using PackingLeft = std::function<std::optional<double>(double width, double height)>;

// Of the tool windows packed in any order and any split into stacks, the
// packing that takes the least height among those `leftOf` finds room for,
// the band order and fewer stacks first among equals; its places are
// shifted to the left that `leftOf` gives.
std::optional<ToolPacking> LowestPacking(const std::vector<const LayoutWindow*>& windows, const PackingLeft& leftOf) {
    std::vector<std::size_t> order(windows.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::optional<ToolPacking> best;
    double bestLeft = 0;
    do {
        std::vector<const LayoutWindow*> ordered;
        for (std::size_t k : order) ordered.push_back(windows[k]);
        for (unsigned breaks = 0; breaks < (1u << (ordered.size() - 1)); ++breaks) {
            ToolPacking packing = PackInStacks(ordered, breaks);
            if (best && packing.height >= best->height) continue;
            const std::optional<double> left = leftOf(packing.width, packing.height);
            if (!left) continue;
            best = std::move(packing);
            bestLeft = *left;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    if (best)
        for (ColumnPlace& p : best->places) p.left += bestLeft;
    return best;
}

// The tool windows that find no room in the columns go under the graph
// window, which gives up their height: the windows of the first column
// that do not fit under the project and configuration windows, and the
// right column when the graph window would not keep its least width beside
// it. They stand in stacks side by side, packed to take the least height,
// within the graph window's width where that leaves the graph window its
// least height, else reaching left beside the first column's windows that
// end lower than their tops. So a tool window the user opens, alone or
// with the others, shows whole where it opens and the document area does
// not scroll for it, which would take the project window's values out of
// sight. None when the graph windows would end lower than
// kGraphWindowLeastHeightAboveTools, or narrower than their least width.
std::optional<std::vector<LayoutMove>> ToolWindowsUnderGraphs(double scaleWidth, double scaleHeight,
                                                              const std::vector<LayoutWindow>& windows) {
    const LayoutColumns columns = SortIntoColumns(windows);
    if (columns.count2 <= 0) return std::nullopt;
    std::vector<ColumnPlace> places;
    std::vector<const LayoutWindow*> moved;
    double top = 60, widestKept = 0;
    for (const LayoutWindow* w : columns.column1) {
        if (moved.empty() && top + w->rect.height <= scaleHeight - 60) {
            places.push_back({w, 60, top});
            top += w->rect.height + 60;
            widestKept = std::max(widestKept, w->rect.width);
        } else {
            if (LayoutOrderOf(w->id) < LayoutOrderOf(ChildWindow::ActiveFilter)) return std::nullopt;
            moved.push_back(w);
        }
    }
    if (places.empty()) return std::nullopt;
    const std::size_t keptInColumn1 = places.size();
    const double x2 = 60 + widestKept + 60;
    double right = scaleWidth - 60;  // where the graph windows and the tool windows end
    if (!columns.column3.empty()) {
        double besideLeft = right;
        for (const LayoutWindow* w : columns.column3) besideLeft = std::min(besideLeft, right - w->rect.width);
        if (x2 + kGraphWindowLeastWidth + 60 <= besideLeft) {
            double top3 = 60;
            for (const LayoutWindow* w : columns.column3) {
                places.push_back({w, besideLeft, top3});
                top3 += w->rect.height + 60;
            }
            right = besideLeft - 60;
        } else {
            moved.insert(moved.end(), columns.column3.begin(), columns.column3.end());
        }
    }
    if (moved.empty() || x2 + kGraphWindowLeastWidth > right) return std::nullopt;
    // The tool windows end 60 twips above the bottom; the graph windows
    // take what is left above them.
    const double bottom = scaleHeight - 60;
    const auto graphsHeight = [&](const ToolPacking& p) { return bottom - p.height - 60 - 60; };
    const PackingLeft underGraphs = [&](double width, double) -> std::optional<double> {
        if (x2 + width > right) return std::nullopt;
        return x2;
    };
    const PackingLeft besideColumn1 = [&](double width, double height) -> std::optional<double> {
        double least = 60;
        for (std::size_t k = 0; k < keptInColumn1; ++k) {
            const ColumnPlace& p = places[k];
            if (p.top < bottom && p.top + p.w->rect.height > bottom - height)
                least = std::max(least, p.left + p.w->rect.width + 60);
        }
        if (least + width > right) return std::nullopt;
        return std::min(x2, right - width);
    };
    const double leastGraphs = kGraphWindowLeastHeightAboveTools * columns.count2;
    std::optional<ToolPacking> packing = LowestPacking(moved, underGraphs);
    if (!packing || graphsHeight(*packing) < leastGraphs) packing = LowestPacking(moved, besideColumn1);
    if (!packing || graphsHeight(*packing) < leastGraphs) return std::nullopt;
    const double gh = graphsHeight(*packing) / columns.count2;
    for (ColumnPlace& p : packing->places) {
        p.top += bottom - packing->height;
        places.push_back(p);
    }
    std::vector<LayoutMove> moves;
    for (const LayoutWindow& w : windows) {
        const int lo = LayoutOrderOf(w.id);
        if (lo >= 10 && lo < 20) {
            if (w.normal) moves.push_back({w.id, x2, 60 + (lo - 10) * gh, true, right - x2, gh});
            continue;
        }
        for (const ColumnPlace& p : places)
            if (p.w == &w) moves.push_back({w.id, p.left, p.top});
    }
    return moves;
}

double LowestEnd(const std::vector<LayoutMove>& moves, const std::vector<LayoutWindow>& windows) {
    double bottom = 0;
    for (const LayoutMove& m : moves) {
        const TwipsRect r = PlaceOf(m, windows);
        bottom = std::max(bottom, r.top + r.height);
    }
    return bottom;
}

}  // namespace

std::vector<LayoutMove> VerticalLayoutMoves(double scaleWidth, double scaleHeight,
                                            const std::vector<LayoutWindow>& windows, bool filtersUnderGraphs) {
    const double W = scaleWidth - 120;
    const LayoutColumns columns = SortIntoColumns(windows);
    const std::vector<const LayoutWindow*>& column3 = columns.column3;
    const int count2 = columns.count2;
    const FirstColumn first = PlaceFirstColumn(scaleWidth, scaleHeight, columns);
    const std::vector<ColumnPlace>& places1 = first.places;
    double x2 = first.x2;

    // Column 3 at the right, its widest window 60 twips from the edge. When
    // that would leave the graph window less than its least width, the
    // column goes under the graph window instead: the graph window keeps the
    // whole width and height it has without the column, and the client area
    // scrolls down to the column, never sideways.
    // Where the graph window's least width does not fit beside the first
    // column either, the graph window goes under that column at the whole
    // width: the area scrolls down to it, never sideways.
    double graphTop = 60;
    const bool graphsUnder = count2 > 0 && !columns.column1.empty() && x2 + kGraphWindowLeastWidth + 60 > scaleWidth;
    if (graphsUnder) {
        double columnBottom = 0;
        for (const ColumnPlace& p : places1) columnBottom = std::max(columnBottom, p.top + p.w->rect.height);
        graphTop = columnBottom + 60;
        x2 = 60;
    }
    double x3 = W;
    for (const LayoutWindow* w : column3) x3 = std::min(x3, W - w->rect.width + 60);
    const bool under = !column3.empty() && (graphsUnder || x3 < x2 + kGraphWindowLeastWidth + 60);
    if (under) x3 = W;
    const double gap = column3.empty() || under ? -60 : 60;
    x3 = std::max(x3, x2 + kGraphWindowLeastWidth + gap);

    double gh = count2 > 0 ? first.graphsHeight / count2 : 0;
    gh = std::max(gh, kGraphWindowLeastHeight);
    const double left3 = under ? x2 : x3;
    const double top3 = under ? graphTop + std::max(count2, 1) * gh + 60 : 60;

    std::vector<LayoutMove> moves;
    for (const LayoutWindow& w : windows) {
        const int lo = LayoutOrderOf(w.id);
        if (lo >= 0 && lo < 10) {
            for (const ColumnPlace& p : places1)
                if (p.w == &w) moves.push_back({w.id, p.left, p.top});
        } else if (lo >= 10 && lo < 20) {
            if (w.normal) moves.push_back({w.id, x2, graphTop + (lo - 10) * gh, true, x3 - x2 - gap, gh});
        } else if (lo >= 20 && lo < 30) {
            double top = top3;
            for (const LayoutWindow* c : column3) {
                if (c == &w) break;
                top += c->rect.height + 60;
            }
            moves.push_back({w.id, left3, top});
        }
    }
    if (filtersUnderGraphs && LowestEnd(moves, windows) > scaleHeight) {
        if (auto underGraphs = ToolWindowsUnderGraphs(scaleWidth, scaleHeight, windows)) return std::move(*underGraphs);
    }
    return moves;
}

TwipsRect PlaceOf(const LayoutMove& move, const std::vector<LayoutWindow>& windows) {
    if (move.resize) return {move.left, move.top, move.width, move.height};
    for (const LayoutWindow& w : windows)
        if (w.id == move.id) return {move.left, move.top, w.rect.width, w.rect.height};
    return {move.left, move.top, 0, 0};
}

std::vector<LayoutMove> VerticalLayoutMovesInArea(const LayoutArea& area, const std::vector<LayoutWindow>& windows,
                                                  bool filtersUnderGraphs) {
    // A bar is there when the windows reach past the room left beside the
    // other bar; a few rounds settle it, since a bar only ever takes room.
    bool barRight = false, barBelow = false;
    std::vector<LayoutMove> moves;
    for (int round = 0; round < 3; ++round) {
        const double width = area.width - (barRight ? area.scrollBarWidth : 0);
        const double height = area.height - (barBelow ? area.scrollBarHeight : 0);
        moves = VerticalLayoutMoves(width, height, windows, filtersUnderGraphs);
        double right = 0, bottom = 0;
        for (const LayoutMove& m : moves) {
            const TwipsRect r = PlaceOf(m, windows);
            right = std::max(right, r.left + r.width);
            bottom = std::max(bottom, r.top + r.height);
        }
        const bool needRight = bottom > height, needBelow = right > width;
        if (needRight == barRight && needBelow == barBelow) break;
        barRight = barRight || needRight;
        barBelow = barBelow || needBelow;
    }
    return moves;
}

FloatingPlaces FloatingLayoutPlaces(double right, const TwipsRect& graphWindow) {
    const double h = (graphWindow.height - 60) / 2;
    const double w = right - graphWindow.left - 60;
    FloatingPlaces out;
    out.graphs = {graphWindow.left, 60, w, h};
    out.floating = {graphWindow.left, 60 + h + 60, w, h};
    return out;
}

// ---- Floating window ------------------------------------------------------------

void FloatingGraphWindow::Load() {
    LayoutOrder = 21;
    imageButtons = PressedLook{};
    zoom = WindowZoom{};
    Loaded = true;
}

void FloatingGraphWindow::Painted(GraphViewMenu& menu) const {
    if (HostsImpedance()) menu.mnuVisualizzaImpedenza.Visible = true;
}

void FloatingGraphWindow::Activated(GraphViewMenu& menu, bool active) const {
    if (HostsImpedance()) menu.mnuVisualizzaImpedenza.Checked = active;
}

void FloatingGraphWindow::Unload(GraphViewMenu& menu) {
    if (!Loaded) return;
    Loaded = false;
    if (HostsImpedance()) {
        menu.mnuVisualizzaImpedenza.Visible = false;
        menu.mnuVisualizzaImpedenza.Checked = false;
    }
}

// ---- Layout manager -------------------------------------------------------------

LayoutManager::LayoutManager(ProgramContext& ctx, Variant& modoLayout, MainWindow& main, GraphWindow& graphs)
    : ctx_(ctx), modoLayout_(modoLayout), main_(main), graphs_(graphs) {
    main_.LayoutHandler = [this](int mode, bool) {
        if (mode == tundo_settings::kFloatingLayout) LayoutFloating();
        else if (mode == tundo_settings::kVerticalLayout) LayoutVerticale();
    };
}

LayoutArea LayoutManager::Area() const {
    return {host_->ClientWidth(), host_->ClientHeight(), host_->ScrollBarWidth(), host_->ScrollBarHeight()};
}

std::vector<LayoutWindow> LayoutManager::Windows() const {
    return host_ ? host_->LoadedWindows() : std::vector<LayoutWindow>{};
}

void LayoutManager::ApplicaLayout(int mode) { main_.ApplicaLayout(mode, false); }

void LayoutManager::OrdinaForms() {
    if (!host_) return;
    const std::vector<LayoutWindow> windows = Windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (!it->visible) continue;
        const int lo = LayoutOrderOf(it->id);
        host_->ZOrder(it->id, lo == 0 || lo == 10 || lo == 20);
    }
}

void LayoutManager::WindowClicked(ChildWindow window) {
    if (!host_ || ModoLayout() == tundo_settings::kFloatingLayout) return;
    if (window != ChildWindow::Configuration && window != ChildWindow::ActiveFilter &&
        window != ChildWindow::PassiveFilter)
        return;
    OrdinaForms();
    host_->ZOrder(window, true);
}

namespace {

bool Overlap(const TwipsRect& a, const TwipsRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

}  // namespace

bool LayoutManager::PlaceNewWindows() {
    // Every window but the floating one, which goes under the graph window.
    std::vector<LayoutWindow> tiled;
    for (const LayoutWindow& w : Windows()) {
        const int lo = LayoutOrderOf(w.id);
        if (lo >= 0 && lo < 30 && w.id != ChildWindow::FloatingImpedance) tiled.push_back(w);
    }
    const auto isNew = [](const LayoutWindow& w) { return !w.placed; };
    if (std::none_of(tiled.begin(), tiled.end(), isNew)) return false;
    const bool newInColumnOne = std::any_of(tiled.begin(), tiled.end(), [](const LayoutWindow& w) {
        return !w.placed && LayoutOrderOf(w.id) < 10;
    });
    // The windows of a project being opened: the filter windows it opened
    // first take their column with them, not under them.
    const bool newProject = std::any_of(tiled.begin(), tiled.end(), [](const LayoutWindow& w) {
        return !w.placed && w.id == ChildWindow::Project;
    });
    const std::vector<LayoutMove> moves = VerticalLayoutMovesInArea(Area(), tiled, !FloatingAttivo);
    const auto windowOf = [&tiled](ChildWindow id) {
        return std::find_if(tiled.begin(), tiled.end(), [id](const LayoutWindow& w) { return w.id == id; });
    };
    const auto placeOf = [](const LayoutMove& m, const LayoutWindow& w) {
        return m.resize ? TwipsRect{m.left, m.top, m.width, m.height}
                        : TwipsRect{m.left, m.top, w.rect.width, w.rect.height};
    };
    // Where each window will stand; the windows that keep their places first.
    std::vector<std::pair<ChildWindow, TwipsRect>> standing;
    for (const LayoutWindow& w : tiled) standing.emplace_back(w.id, w.rect);
    const auto setStanding = [&standing](ChildWindow id, const TwipsRect& r) {
        for (auto& [sid, rect] : standing)
            if (sid == id) rect = r;
    };
    const auto apply = [this](const LayoutMove& m, const TwipsRect& r) {
        if (m.resize) host_->Move(m.id, r.left, r.top, r.width, r.height);
        else host_->Move(m.id, r.left, r.top);
    };

    // The left edge of the right column's new windows, where the graph
    // window has to end.
    double newRightColumn = host_->ClientWidth();
    for (const LayoutMove& m : moves) {
        const auto it = windowOf(m.id);
        if (it != tiled.end() && !it->placed && LayoutOrderOf(m.id) >= 20)
            newRightColumn = std::min(newRightColumn, m.left);
    }
    // A graph window placed before keeps its place unless the new windows
    // of the first column or of the right column would cover it.
    bool graphMoved = false;
    TwipsRect graphPlace;
    for (const LayoutMove& m : moves) {
        if (m.id != ChildWindow::Graphs) continue;
        const auto it = windowOf(m.id);
        const bool pushed =
            it->placed &&
            ((newInColumnOne && it->rect.left < m.left) || it->rect.left + it->rect.width + 60 > newRightColumn);
        if (it->placed && !pushed) continue;
        graphMoved = true;
        graphPlace = placeOf(m, *it);
        setStanding(m.id, graphPlace);
        apply(m, graphPlace);
    }
    for (const LayoutMove& m : moves) {
        const int lo = LayoutOrderOf(m.id);
        if (lo < 0 || lo >= 30 || lo == kGraphWindowLayoutOrder) continue;
        const auto it = windowOf(m.id);
        TwipsRect place = placeOf(m, *it);
        if (lo >= 20) {
            // The right column moves with a graph window that now reaches it.
            const bool pushed = it->placed && graphMoved &&
                                it->rect.left < graphPlace.left + graphPlace.width + 60 &&
                                it->rect.left + it->rect.width > graphPlace.left;
            if (it->placed && !pushed) continue;
        } else {
            const bool retiled = newProject;
            if (it->placed && !retiled) continue;
            if (!retiled) {
                // A new window of the first column goes down its column
                // past the windows standing where it would come.
                for (int pass = 0; pass < 32; ++pass) {
                    const auto blocker = std::find_if(standing.begin(), standing.end(), [&](const auto& s) {
                        return s.first != m.id && Overlap(s.second, place);
                    });
                    if (blocker == standing.end()) break;
                    place.top = blocker->second.top + blocker->second.height + 60;
                }
            }
        }
        setStanding(m.id, place);
        apply(m, place);
    }
    // The room window, opened first at its own place, stays in sight.
    if (newProject) {
        for (const LayoutWindow& w : Windows())
            if (w.id == ChildWindow::Room) host_->ZOrder(w.id, true);
    }
    return graphMoved;
}

void LayoutManager::PlaceFloatingWindows() {
    const std::vector<LayoutWindow> windows = Windows();
    const auto graphs = std::find_if(windows.begin(), windows.end(),
                                     [](const LayoutWindow& w) { return w.id == ChildWindow::Graphs; });
    if (graphs == windows.end()) return;
    // The graph windows end before the right column's windows that stand
    // beside them; one under the graph window (the vertical layout's tool
    // windows at 1280 x 800) leaves them their width.
    double right = host_->ClientWidth();
    const TwipsRect& g = graphs->rect;
    for (const LayoutWindow& w : windows) {
        const int lo = LayoutOrderOf(w.id);
        const bool beside = w.rect.left > g.left && w.rect.top < g.top + g.height && g.top < w.rect.top + w.rect.height;
        if (lo >= 20 && lo < 30 && w.id != ChildWindow::FloatingImpedance && w.visible && beside)
            right = std::min(right, w.rect.left);
    }
    // A window that reaches below the client area brings the scroll bar at
    // the right; the graph windows end before it.
    if (right >= host_->ClientWidth()) {
        double bottom = graphs->rect.height + 60;  // the floating window's, once the graph window is halved
        for (const LayoutWindow& w : windows) {
            if (w.visible && w.id != ChildWindow::Graphs && w.id != ChildWindow::FloatingImpedance)
                bottom = std::max(bottom, w.rect.top + w.rect.height);
        }
        if (bottom > host_->ClientHeight()) right -= host_->ScrollBarWidth();
    }
    const FloatingPlaces places = FloatingLayoutPlaces(right, graphs->rect);
    host_->Move(ChildWindow::Graphs, places.graphs.left, places.graphs.top, places.graphs.width,
                places.graphs.height);
    // The floating window goes under the graph window where it ended.
    TwipsRect now = places.graphs;
    for (const LayoutWindow& w : Windows()) {
        if (w.id == ChildWindow::Graphs) now = w.rect;
    }
    host_->Move(ChildWindow::FloatingImpedance, now.left, now.top + now.height + 60, places.floating.width,
                places.floating.height);
}

void LayoutManager::KeepGraphWindowsClearOfScrollBar() {
    const std::vector<LayoutWindow> windows = Windows();
    double bottom = 0;
    for (const LayoutWindow& w : windows)
        if (w.visible) bottom = std::max(bottom, w.rect.top + w.rect.height);
    if (bottom <= host_->ClientHeight()) return;
    // The scroll bar at the right shows: a window of the right column that
    // would end under it moves left by as much, and the graph windows that
    // would end under it, or under such a window beside them, get narrower,
    // down to their least width.
    const double right = host_->ClientWidth() - host_->ScrollBarWidth() - 60;
    std::vector<TwipsRect> column3;
    for (const LayoutWindow& w : windows) {
        const int lo = LayoutOrderOf(w.id);
        if (!w.visible || lo < 20 || lo >= 30 || w.id == ChildWindow::FloatingImpedance) continue;
        TwipsRect place = w.rect;
        if (place.left + place.width > right) {
            place.left = right - place.width;
            host_->Move(w.id, place.left, place.top);
        }
        column3.push_back(place);
    }
    // The graph window and the floating one under it keep one right edge.
    const auto isGraph = [](const LayoutWindow& w) {
        return (w.id == ChildWindow::Graphs || w.id == ChildWindow::FloatingImpedance) && w.visible && w.normal;
    };
    double end = right;
    for (const LayoutWindow& w : windows) {
        if (!isGraph(w)) continue;
        for (const TwipsRect& r : column3) {
            const bool beside = r.left > w.rect.left && r.top < w.rect.top + w.rect.height &&
                                w.rect.top < r.top + r.height;
            if (beside) end = std::min(end, r.left - 60);
        }
    }
    for (const LayoutWindow& w : windows) {
        if (!isGraph(w) || w.rect.left + w.rect.width <= end) continue;
        const double width = std::max(end - w.rect.left, std::min(w.rect.width, kGraphWindowLeastWidth));
        host_->Move(w.id, w.rect.left, w.rect.top, width, w.rect.height);
    }
}

void LayoutManager::LayoutFloating() {
    if (FloatingAttivo) {
        // In force already: the windows keep the places the user gave them.
        // Only windows made since (the project windows of a project being
        // opened) take their first places.
        if (!host_) return;
        const std::vector<LayoutWindow> before = Windows();
        const bool fresh =
            std::any_of(before.begin(), before.end(), [](const LayoutWindow& w) { return !w.placed; });
        if (PlaceNewWindows() && main_.IsLoaded(ChildWindow::FloatingImpedance)) PlaceFloatingWindows();
        if (fresh) KeepGraphWindowsClearOfScrollBar();
        return;
    }
    FloatingAttivo = true;
    modoLayout_ = Variant(2);

    FinestraFloating.Load();
    FinestraFloating.Tag = FloatingGraphWindow::kImpedanceTag;
    FinestraFloating.lblCaption.Caption = ctx_.LanguageString(graph_text::ImpedanceTitle);
    if (!main_.IsLoaded(ChildWindow::Graphs)) main_.ShowWindow(ChildWindow::Graphs);
    main_.ShowWindow(ChildWindow::FloatingImpedance);
    graphs_.lblCaption.Caption = ctx_.LanguageString(graph_text::WindowCaptionFloating);
    if (MoveImpedanceGraph) MoveImpedanceGraph(true);

    if (host_) {
        PlaceNewWindows();
        PlaceFloatingWindows();
    }
    // The moves above size the windows at once; no event has to run between
    // them and the showing, which would let a nested layout in.
    main_.ShowWindow(ChildWindow::Graphs);
    main_.ShowWindow(ChildWindow::FloatingImpedance);

    GraphViewMenu& menu = graphs_.viewMenu;
    menu.mnuVisualizzaRispostaCaption = ctx_.LanguageString(graph_text::WindowCaptionFloating);
    menu.mnuVisualizzaLayoutVerticale.Checked = false;
    menu.mnuVisualizzaLayoutFloating.Checked = true;
}

void LayoutManager::AnnullaFloating() {
    if (!FloatingAttivo) return;
    FloatingAttivo = false;
    graphs_.lblCaption.Caption = ctx_.LanguageString(graph_text::WindowCaption);
    if (MoveImpedanceGraph) MoveImpedanceGraph(false);
    main_.UnloadWindow(ChildWindow::FloatingImpedance);
    FinestraFloating.Unload(graphs_.viewMenu);
}

void LayoutManager::FloatingWindowUnloaded() {
    FinestraFloating.Unload(graphs_.viewMenu);
    if (FloatingAttivo) {
        FloatingAttivo = false;
        graphs_.lblCaption.Caption = ctx_.LanguageString(graph_text::WindowCaption);
    }
}

void LayoutManager::LayoutVerticale() {
    if (host_ && Windows().size() == 1) return;
    const int previous = ModoLayout();
    modoLayout_ = Variant(3);
    AnnullaFloating();

    if (host_) {
        for (const LayoutMove& m : VerticalLayoutMovesInArea(Area(), Windows())) {
            if (m.resize) host_->Move(m.id, m.left, m.top, m.width, m.height);
            else host_->Move(m.id, m.left, m.top);
        }
    }
    GraphViewMenu& menu = graphs_.viewMenu;
    menu.mnuVisualizzaLayoutVerticale.Checked = true;
    menu.mnuVisualizzaLayoutFloating.Checked = false;
    if (graphs_.FinestraGraficiAperta && MoveImpedanceGraph) MoveImpedanceGraph(false);
    if (previous == 2) menu.mnuVisualizzaRispostaCaption = ctx_.LanguageString(graph_text::WindowCaption);
}

void LayoutManager::RestoreZoomLayout(int savedMode) {
    if (savedMode == tundo_settings::kFloatingLayout) LayoutFloating();
    else if (savedMode == tundo_settings::kVerticalLayout) LayoutVerticale();
}

void LayoutManager::AlternaZoom(WindowZoom& zoom, const std::function<void(bool maximised)>& setMaximised) {
    if (!zoom.Maximised) {
        zoom.SavedLayoutMode = ModoLayout();
        zoom.Maximised = true;
        if (setMaximised) setMaximised(true);
        return;
    }
    zoom.Maximised = false;
    if (setMaximised) setMaximised(false);
    RestoreZoomLayout(zoom.SavedLayoutMode);
}

}  // namespace zeph
