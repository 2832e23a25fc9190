#pragma once
// Where the parts of the graph windows go, in twips: the toolbar and the
// graph panel of the graph window when it changes size, the two graphs in
// the panel, the impedance graph in the floating window, and the pointer
// shapes and sizes of the border drag of the floating layout. Plain
// arithmetic; the widgets apply it.

namespace zeph {

struct TwipsRect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// Base sizes of the graph window's controls, twips.
namespace graph_geometry {
constexpr double CaptionLeft = 480;
constexpr double CaptionTop = 52;
constexpr double ZoomLeft = 120, ZoomTop = 52, ZoomSize = 240;
constexpr double ClearImageTop = 22, ClearImageSize = 300;
constexpr double FlagTop = 75, CheckSize = 195;
constexpr double RoomCheckLeft = 8040, RoomLabelLeft = 8235;
constexpr double ActiveCheckLeft = 8865, ActiveLabelLeft = 9060;
constexpr double PassiveCheckLeft = 9600, PassiveLabelLeft = 9795;
constexpr double PanelLeft = 120, PanelTop = 480;
constexpr double CaptionBarHeight = 345;
constexpr double DesignWidth = 11115, DesignHeight = 10905;
constexpr double MemoryLabelLeft = 3720;
constexpr double MemoryButtonLefts[10] = {4440, 4725, 5010, 5310, 5595, 5880, 6165, 6450, 6750, 7035};
constexpr double MemoryButtonTop = 52, MemoryButtonWidth = 200, MemoryButtonHeight = 240;
constexpr double UndoLeft = 1080;
}  // namespace graph_geometry

// What the resize of the graph window needs to know.
struct GraphToolbarInput {
    double innerWidth = 0, innerHeight = 0;
    double captionWidth = 0;  // lblCaption, sized by its text
    double activeLabelWidth = 0, passiveLabelWidth = 0;
    double checkWidth = graph_geometry::CheckSize;
    // The places the four filter flag controls have now.
    double activeCheckLeft = graph_geometry::ActiveCheckLeft;
    double activeLabelLeft = graph_geometry::ActiveLabelLeft;
    double passiveCheckLeft = graph_geometry::PassiveCheckLeft;
    double passiveLabelLeft = graph_geometry::PassiveLabelLeft;
    // The room flag and the memories, when the window shows them: their
    // labels' widths (0: not shown).
    double roomLabelWidth = 0;
    double memoryLabelWidth = 0;
    // The narrowest a memory button may become and still show its digit
    // whole (0: never narrower than its base width).
    double memoryButtonMinWidth = 0;
};

struct GraphToolbarPlaces {
    double captionBarWidth = 0;
    double captionLeft = 0;
    double clearImageLeft = 0;
    double activeCheckLeft = 0, activeLabelLeft = 0, passiveCheckLeft = 0, passiveLabelLeft = 0;
    // The undo image after the clear image, the memory label and buttons
    // after it, and the room flag before the active filter's flag.
    double undoLeft = 0;
    double memoryLabelLeft = 0;
    double memoryButtonLefts[10] = {};
    double memoryButtonWidth = graph_geometry::MemoryButtonWidth;
    // The memory buttons that fit before the room flag (the others are
    // hidden rather than laid under the flags).
    int memoryButtonsShown = 10;
    // False when the memory label leaves its place to the buttons.
    bool memoryLabelShown = true;
    double roomCheckLeft = 0, roomLabelLeft = 0;
    TwipsRect panel;
};

// The graph window's resize: caption bar across, the clear-curves image
// 120 twips after the caption, the two filter flags right-aligned when
// there is room for them beyond the clear image (else where they were),
// and the panel filling the window less 120-twip margins, never 500 twips
// or less either way. When shown, the room flag stands 120 twips before the
// active filter's flag, the undo image 60 twips after the clear image, and
// the memory label 240 twips after the undo image with its buttons after
// it, as many as end 120 twips before the first flag. Short of room, the
// label gives its place up, the buttons close up and then narrow down to
// their digit's width, one pixel apart, before the last are left out.
GraphToolbarPlaces PlaceGraphToolbar(const GraphToolbarInput& in);

struct GraphPanelPlaces {
    TwipsRect response;
    TwipsRect impedance;  // unused in the floating layout
};

// The two graphs in a panel of the given inner size: stacked (the response
// graph 15 twips taller) or, in the floating layout, the response graph alone.
GraphPanelPlaces PlaceGraphs(double panelInnerWidth, double panelInnerHeight, bool floatingLayout);

// The floating window's graph box for its inner size (never negative), and
// the impedance graph inside a box: one pixel down, at least 1000 twips
// each way.
TwipsRect PlaceFloatingPanel(double innerWidth, double innerHeight);
TwipsRect PlaceFloatingGraph(double boxInnerWidth, double boxInnerHeight, double twipsPerPixelY);

// The border pointer of a floating graph window at (x, y) inside a window of
// outer size w x h, with grips of gripW x gripH twips.
enum class BorderPointer { Unchanged, Default, SizeWE, SizeNS, SizeNESW };
BorderPointer BorderPointerAt(double x, double y, double w, double h, double gripW, double gripH, bool leftDown);

// The grips a press at (x, y) grabs, and the size a drag to (newW, newH)
// gives: an edge follows only when its grip is grabbed and the new size is
// more than two grips.
struct BorderGrab {
    bool right = false;
    bool bottom = false;
};
BorderGrab GrabBorder(double x, double y, double w, double h, double gripW, double gripH);
void DragBorder(const BorderGrab& grab, double newW, double newH, double gripW, double gripH, double& w, double& h);

}  // namespace zeph
