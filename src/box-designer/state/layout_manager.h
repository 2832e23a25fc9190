#pragma once
// The layout manager of the box designer: places the child windows of the
// main window in the vertical layout (three columns by each window's layout
// band) or the floating layout (the impedance graph in a window of its own
// under the graph window), and restores their front-to-back order. All
// places are twips in the main window's client area.
//
// The arithmetic is plain; the Qt main window implements LayoutHost to
// report its child windows and to move them, and installs it with SetHost.
#include <functional>
#include <string>
#include <vector>

#include "common/control_state.h"
#include "common/program_context.h"
#include "common/variant.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/state/graph_window_geometry.h"
#include "box-designer/state/main_window.h"
#include "box-designer/state/window_host.h"

namespace zeph {

// The band of a child window in the vertical layout: project 0,
// configuration 1, active filter 2, passive filter 3, graphs 10, room 20,
// floating impedance 21. Dialogs and the About window answer -1 and take no
// part.
int LayoutOrderOf(ChildWindow window);

// A loaded child window as the host sees it.
struct LayoutWindow {
    ChildWindow id = ChildWindow::Project;
    TwipsRect rect;        // place and outer size in the client area
    bool normal = true;    // neither maximised nor minimised
    bool visible = true;
    // A layout has placed it since it was made.
    bool placed = true;
};

// One move of the vertical layout; `resize` also sets the size.
struct LayoutMove {
    ChildWindow id = ChildWindow::Project;
    double left = 0, top = 0;
    bool resize = false;
    double width = 0, height = 0;
    bool operator==(const LayoutMove&) const = default;
};

// The least size of the graph window in the layouts: two graphs with
// readable scales (480 x 600 pixels at 96 dots per inch).
inline constexpr double kGraphWindowLeastWidth = 7200;
inline constexpr double kGraphWindowLeastHeight = 9000;
// The least height of a graph window that gives up room to the tool windows
// under it: two graphs with their scales (400 pixels at 96 dots per inch).
inline constexpr double kGraphWindowLeastHeightAboveTools = 6000;

// The moves of the vertical layout for a client area of scaleWidth x
// scaleHeight and the loaded child windows in load order. No window covers
// another. Column 1 (bands 0 to 9) is stacked at the left by band; when it
// does not fit in the height, it goes on in a further column beside it if
// the graph window keeps its least width; otherwise the column runs below
// the client area. Column 2 (the graph window) fills the middle, at least
// kGraphWindowLeastWidth x kGraphWindowLeastHeight, and moves only in its
// normal state; column 3 (bands 20 to 29) is stacked at the right, or under
// the graph window when the graph window needs the room beside it. Where
// the windows would then run below the client area, which would scroll
// the project window out of sight, the tool windows that find no room in
// the columns go under the graph window instead, packed in stacks side by
// side to take the least height (reaching left beside the first column
// where the graph window is too narrow for them), and the graph window
// gives up their height while it keeps kGraphWindowLeastHeightAboveTools.
// The floating layout halves the graph window's place with the floating
// window, so there `filtersUnderGraphs` is false and nothing goes under it.
std::vector<LayoutMove> VerticalLayoutMoves(double scaleWidth, double scaleHeight,
                                            const std::vector<LayoutWindow>& windows, bool filtersUnderGraphs = true);

// Where a move puts a window: its new place with its own size unless the
// move sets one.
TwipsRect PlaceOf(const LayoutMove& move, const std::vector<LayoutWindow>& windows);

// A client area whose scroll bars show only when the windows reach past it:
// its width and height without them, and what each bar takes.
struct LayoutArea {
    double width = 0, height = 0;
    double scrollBarWidth = 0;   // the bar at the right
    double scrollBarHeight = 0;  // the bar below
};

// The vertical layout in such an area: a scroll bar that the windows will
// need takes its room before they are placed, so that no window ends under
// it (a graph window under the bar at the right would call for the bar
// below as well).
std::vector<LayoutMove> VerticalLayoutMovesInArea(const LayoutArea& area, const std::vector<LayoutWindow>& windows,
                                                  bool filtersUnderGraphs = true);

// The floating layout's places: the graph window keeps its left edge, moves
// to the top and takes half the height it had (less a 60-twip gap) and the
// width to 60 twips before `right` (the right edge of the client area, or
// the left edge of the right column); the floating window lies 60 twips
// under it, as wide and as high.
struct FloatingPlaces {
    TwipsRect graphs;
    TwipsRect floating;
};
FloatingPlaces FloatingLayoutPlaces(double right, const TwipsRect& graphWindow);

class LayoutHost {
public:
    virtual ~LayoutHost() = default;
    // The main window's client area with no scroll bar showing, twips.
    virtual double ClientWidth() const = 0;
    virtual double ClientHeight() const = 0;
    // What its scroll bars take when they show: the one at the right its
    // width, the one below its height.
    virtual double ScrollBarWidth() const { return 0; }
    virtual double ScrollBarHeight() const { return 0; }
    // The loaded child windows, the first loaded first.
    virtual std::vector<LayoutWindow> LoadedWindows() const = 0;
    // Moves a loaded child window, keeping its size; or sets its place and size.
    virtual void Move(ChildWindow window, double left, double top) = 0;
    virtual void Move(ChildWindow window, double left, double top, double width, double height) = 0;
    // To the front (true) or the back of the stacking order.
    virtual void ZOrder(ChildWindow window, bool front) = 0;
};

// The floating impedance window's logic (frmResizeableForm).
class FloatingGraphWindow {
public:
    static constexpr const char* kImpedanceTag = "impedenza";
    int LayoutOrder = 21;
    std::string Tag;
    LabelState lblCaption;
    PressedLook imageButtons;
    WindowZoom zoom;
    bool Loaded = false;

    void Load();
    bool HostsImpedance() const { return Tag == kImpedanceTag; }
    // Repaint, activation and unload of a window that hosts the impedance
    // graph show, tick and hide the View menu's impedance item.
    void Painted(GraphViewMenu& menu) const;
    void Activated(GraphViewMenu& menu, bool active) const;
    void Unload(GraphViewMenu& menu);
};

class LayoutManager {
public:
    // `modoLayout` is settings item 8 (2 floating, 3 vertical). The manager
    // installs itself as the main window's layout handler.
    LayoutManager(ProgramContext& ctx, Variant& modoLayout, MainWindow& main, GraphWindow& graphs);
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;

    // The Qt main window's child windows; null moves nothing.
    void SetHost(LayoutHost* host) { host_ = host; }
    LayoutHost* Host() const { return host_; }
    // Moves the impedance graph into the floating window (true) or back
    // into the graph window; the graph window's widget installs it.
    std::function<void(bool inFloatingWindow)> MoveImpedanceGraph;

    int ModoLayout() const { return modoLayout_.toInteger(); }
    bool FloatingAttivo = false;
    FloatingGraphWindow FinestraFloating;

    // The layout of `mode` (2 or 3; any other value: nothing), unless the
    // main window is minimised or the program is starting.
    void ApplicaLayout(int mode);
    // Visible windows of bands 0, 10 and 20 to the front, the others to the
    // back, walking from the last loaded window to the first.
    void OrdinaForms();
    // A click on the configuration window or a filter window, outside the
    // floating layout: the stacking order is restored and the clicked window
    // goes on top of all. Clicks on other windows change nothing here.
    void WindowClicked(ChildWindow window);
    void LayoutFloating();
    void AnnullaFloating();
    void LayoutVerticale();
    // The restore of a zoom: the layout saved when the window was maximised,
    // without the checks of ApplicaLayout.
    void RestoreZoomLayout(int savedMode);
    // The zoom image of a graph window: a normal window saves the layout in
    // force and is maximised; a maximised one is set back to normal (through
    // setMaximised) and the saved layout is applied again.
    void AlternaZoom(WindowZoom& zoom, const std::function<void(bool maximised)>& setMaximised);
    // The floating window went without AnnullaFloating (New Project unloads
    // every child window): the floating layout ends, so that the next
    // LayoutFloating sets it up again.
    void FloatingWindowUnloaded();

private:
    // Windows that no layout has placed yet (new windows stand where the
    // document area put them) go where the vertical layout puts them; the
    // graph window moves right of project windows that come in beside it.
    // True when the graph window moved.
    bool PlaceNewWindows();
    // The graph window at the top, halved, the floating window under it.
    void PlaceFloatingWindows();
    // New windows that reach below the client area bring its scroll bar at
    // the right: right-column windows under it move left, graph windows
    // that end under it or under those get narrower.
    void KeepGraphWindowsClearOfScrollBar();
    ProgramContext& ctx_;
    Variant& modoLayout_;
    MainWindow& main_;
    GraphWindow& graphs_;
    LayoutHost* host_ = nullptr;

    std::vector<LayoutWindow> Windows() const;
    LayoutArea Area() const;
};

}  // namespace zeph
