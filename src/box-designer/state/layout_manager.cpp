#include "box-designer/state/layout_manager.h"

#include <algorithm>
#include <array>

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

std::vector<LayoutMove> VerticalLayoutMoves(double scaleWidth, double scaleHeight,
                                            const std::vector<LayoutWindow>& windows) {
    const double H = scaleHeight - 120;
    const double W = scaleWidth - 120;

    std::array<double, 10> heights1{}, heights3{};
    int count1 = 0, count2 = 0, count3 = 0;
    double sum1 = 60, sum3 = 60;
    int max1 = 0, max3 = 0;
    double last1 = 0, last3 = 0;
    double x2 = 0, x3 = W;
    for (const LayoutWindow& w : windows) {
        const int lo = LayoutOrderOf(w.id);
        if (lo >= 0 && lo < 10) {
            heights1[static_cast<std::size_t>(lo)] = w.rect.height;
            ++count1;
            sum1 += w.rect.height + 60;
            if (lo > max1) {
                max1 = lo;
                last1 = w.rect.height;
            }
            x2 = std::max(x2, 60 + w.rect.width + 60);
        } else if (lo >= 10 && lo < 20) {
            ++count2;
        } else if (lo >= 20 && lo < 30) {
            heights3[static_cast<std::size_t>(lo - 20)] = w.rect.height;
            ++count3;
            sum3 += w.rect.height + 60;
            if (lo > max3) {
                max3 = lo;
                last3 = w.rect.height;
            }
            x3 = std::min(x3, W - w.rect.width + 60);
        }
    }
    if (x3 < x2 + 4000) x3 = x2 + 4000;

    std::array<double, 10> top1{}, top3{};
    top1[0] = 60;
    top3[0] = 60;
    for (std::size_t k = 0; k + 1 < 10; ++k) {
        top1[k + 1] = top1[k] + heights1[k] + 60;
        top3[k + 1] = top3[k] + heights3[k] + 60;
    }
    double gh = count2 > 0 ? H / count2 : 0;
    gh = std::max(gh, 5000.0);
    const double gap = count3 > 0 ? 60 : -60;

    std::vector<LayoutMove> moves;
    double t3 = 60;
    for (const LayoutWindow& w : windows) {
        const int lo = LayoutOrderOf(w.id);
        const double height = w.rect.height;
        if (lo >= 0 && lo < 10) {
            double top;
            if (sum1 > H) {
                if (lo == max1) top = H - height + 60;
                else if (lo == 0) top = 60;
                else top = top1[static_cast<std::size_t>(lo)] * H / sum1 - last1 / count1;
            } else {
                top = lo == 0 ? 60 : top1[static_cast<std::size_t>(lo)];
            }
            moves.push_back({w.id, 60, top});
        } else if (lo >= 10 && lo < 20) {
            if (w.normal) moves.push_back({w.id, x2, 60 + (lo - 10) * gh, true, x3 - x2 - gap, gh});
        } else if (lo >= 20 && lo < 30) {
            double top;
            if (sum3 > H) {
                if (lo == max3) top = H - height;
                else if (lo == 20) top = 60;
                else top = top3[static_cast<std::size_t>(lo - 20)] * H / sum3 - last3 / count3;
            } else {
                top = t3;
                t3 += height + 60;
            }
            moves.push_back({w.id, x3, top});
        }
    }
    return moves;
}

FloatingPlaces FloatingLayoutPlaces(double scaleWidth, const TwipsRect& graphWindow) {
    const double h = (graphWindow.height - 60) / 2;
    const double w = scaleWidth - graphWindow.left - 60;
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
        if (mode == 2) LayoutFloating();
        else if (mode == 3) LayoutVerticale();
    };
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
    if (!host_ || ModoLayout() == 2) return;
    if (window != ChildWindow::Configuration && window != ChildWindow::ActiveFilter &&
        window != ChildWindow::PassiveFilter)
        return;
    OrdinaForms();
    host_->ZOrder(window, true);
}

bool LayoutManager::PlaceNewWindows() {
    std::vector<LayoutWindow> tiled;
    for (const LayoutWindow& w : Windows()) {
        const int lo = LayoutOrderOf(w.id);
        if (lo >= 0 && lo < 20) tiled.push_back(w);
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
    bool graphMoved = false;
    for (const LayoutMove& m : VerticalLayoutMoves(host_->ClientWidth(), host_->ClientHeight(), tiled)) {
        const auto it =
            std::find_if(tiled.begin(), tiled.end(), [&m](const LayoutWindow& w) { return w.id == m.id; });
        if (it == tiled.end()) continue;
        // A graph window placed before keeps its place unless the new
        // windows of the first column would cover it.
        const bool pushed = newInColumnOne && m.id == ChildWindow::Graphs && it->placed && it->rect.left < m.left;
        const bool retiled = newProject && LayoutOrderOf(m.id) < 10;
        if (it->placed && !pushed && !retiled) continue;
        if (m.id == ChildWindow::Graphs) graphMoved = true;
        if (m.resize) host_->Move(m.id, m.left, m.top, m.width, m.height);
        else host_->Move(m.id, m.left, m.top);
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
    const FloatingPlaces places = FloatingLayoutPlaces(host_->ClientWidth(), graphs->rect);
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

void LayoutManager::LayoutFloating() {
    if (FloatingAttivo) {
        // In force already: the windows keep the places the user gave them.
        // Only windows made since (the project windows of a project being
        // opened) take their first places.
        if (host_ && PlaceNewWindows() && main_.IsLoaded(ChildWindow::FloatingImpedance)) PlaceFloatingWindows();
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
    DoEvents();
    main_.ShowWindow(ChildWindow::Graphs);
    main_.ShowWindow(ChildWindow::FloatingImpedance);
    DoEvents();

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
    DoEvents();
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
        for (const LayoutMove& m : VerticalLayoutMoves(host_->ClientWidth(), host_->ClientHeight(), Windows())) {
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
    if (savedMode == 2) LayoutFloating();
    else if (savedMode == 3) LayoutVerticale();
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
