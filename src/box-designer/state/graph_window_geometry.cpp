#include "box-designer/state/graph_window_geometry.h"

#include <algorithm>
#include <cmath>

namespace zeph {

GraphToolbarPlaces PlaceGraphToolbar(const GraphToolbarInput& in) {
    GraphToolbarPlaces out;
    out.captionBarWidth = in.innerWidth;
    out.captionLeft = graph_geometry::CaptionLeft;
    out.clearImageLeft = out.captionLeft + in.captionWidth + 120;

    out.activeCheckLeft = in.activeCheckLeft;
    out.activeLabelLeft = in.activeLabelLeft;
    out.passiveCheckLeft = in.passiveCheckLeft;
    out.passiveLabelLeft = in.passiveLabelLeft;
    const double needed =
        in.checkWidth + 30 + in.passiveLabelWidth + 120 + in.activeLabelWidth + 30 + in.checkWidth + 120;
    if (in.innerWidth - needed > out.clearImageLeft + graph_geometry::ClearImageSize + 120) {
        out.passiveLabelLeft = in.innerWidth - in.passiveLabelWidth - 120;
        out.passiveCheckLeft = out.passiveLabelLeft - in.checkWidth - 30;
        out.activeLabelLeft = out.passiveCheckLeft - in.activeLabelWidth - 120;
        out.activeCheckLeft = out.activeLabelLeft - in.checkWidth - 30;
    }

    // The room flag before the active filter's flag.
    out.roomLabelLeft = out.activeCheckLeft - in.roomLabelWidth - 120;
    out.roomCheckLeft = out.roomLabelLeft - in.checkWidth - 30;
    const double firstFlag = in.roomLabelWidth > 0 ? out.roomCheckLeft : out.activeCheckLeft;

    // The undo image and the memories after the clear image.
    out.undoLeft = out.clearImageLeft + graph_geometry::ClearImageSize + 60;
    out.memoryLabelLeft = out.undoLeft + graph_geometry::ClearImageSize + 240;
    const double step = graph_geometry::MemoryButtonLefts[1] - graph_geometry::MemoryButtonLefts[0];
    double margin = 120;
    const auto placeMemories = [&](double firstLeft, double stepBetween) {
        out.memoryButtonsShown = 0;
        for (int i = 0; i < 10; ++i) {
            out.memoryButtonLefts[i] = firstLeft + i * stepBetween;
            if (out.memoryButtonLefts[i] + out.memoryButtonWidth + margin <= firstFlag)
                out.memoryButtonsShown = i + 1;
        }
    };
    placeMemories(out.memoryLabelLeft + in.memoryLabelWidth + 120, step);
    // Short of room for all ten buttons, the label gives its place to them:
    // a button is worth more than the word over the row.
    out.memoryLabelShown = true;
    if (out.memoryButtonsShown < 10 && in.memoryLabelWidth > 0) {
        out.memoryLabelShown = false;
        placeMemories(out.memoryLabelLeft, step);
    }
    // Still short, the buttons close up, down to two pixels apart, before
    // the last ones are left out: a longer word on a flag in one language
    // must not take a memory away.
    if (out.memoryButtonsShown < 10) {
        const double room = firstFlag - 120 - graph_geometry::MemoryButtonWidth - out.memoryLabelLeft;
        const double closer = std::max(graph_geometry::MemoryButtonWidth + 30, std::floor(room / 9));
        placeMemories(out.memoryLabelLeft, std::min(step, closer));
    }
    // Still short (the floating layout's longer caption at 1280 pixels
    // wide), the buttons narrow down to their digit, 15 twips apart.
    if (out.memoryButtonsShown < 10 && in.memoryButtonMinWidth > 0 &&
        in.memoryButtonMinWidth < graph_geometry::MemoryButtonWidth) {
        // The row then starts 60 twips after the undo image and ends 60
        // twips before the first flag.
        const double firstLeft = out.undoLeft + graph_geometry::ClearImageSize + 60;
        const double room = firstFlag - 60 - firstLeft;
        out.memoryButtonWidth = std::clamp(std::floor((room - 9 * 15) / 10), in.memoryButtonMinWidth,
                                           graph_geometry::MemoryButtonWidth);
        margin = 60;
        placeMemories(firstLeft, out.memoryButtonWidth + 15);
    }

    double width = in.innerWidth - graph_geometry::PanelLeft - 120;
    double height = in.innerHeight - graph_geometry::PanelTop - 120;
    if (width <= 500) width = 500;
    if (height <= 500) height = 500;
    out.panel = {graph_geometry::PanelLeft, graph_geometry::PanelTop, width, height};
    return out;
}

GraphPanelPlaces PlaceGraphs(double panelInnerWidth, double panelInnerHeight, bool floatingLayout) {
    const double w = std::max(200.0, panelInnerWidth - 30);
    const double h = std::max(200.0, panelInnerHeight - 45);
    GraphPanelPlaces out;
    if (floatingLayout) {
        out.response = {15, 15, w, h};
        return out;
    }
    const double half = (h - 15) / 2;
    out.response = {15, 15, w, half + 15};
    out.impedance = {15, half + 30, w, half};
    return out;
}

TwipsRect PlaceFloatingPanel(double innerWidth, double innerHeight) {
    return {120, 480, std::max(0.0, innerWidth - 240), std::max(0.0, innerHeight - 600)};
}

TwipsRect PlaceFloatingGraph(double boxInnerWidth, double boxInnerHeight, double twipsPerPixelY) {
    const double w = std::max(1000.0, boxInnerWidth);
    const double h = std::max(1000.0, boxInnerHeight);
    return {0, twipsPerPixelY, w, h - twipsPerPixelY};
}

BorderPointer BorderPointerAt(double x, double y, double w, double h, double gripW, double gripH, bool leftDown) {
    BorderPointer pointer = BorderPointer::Unchanged;
    if (!leftDown) pointer = BorderPointer::Default;
    if (x > w - gripW) pointer = BorderPointer::SizeWE;
    if (y > h - gripH) pointer = BorderPointer::SizeNS;
    if ((y > h - gripH && x < gripW) || (y < gripH && x > w - gripW)) pointer = BorderPointer::SizeNESW;
    return pointer;
}

BorderGrab GrabBorder(double x, double y, double w, double h, double gripW, double gripH) {
    return {x > w - gripW, y > h - gripH};
}

void DragBorder(const BorderGrab& grab, double newW, double newH, double gripW, double gripH, double& w, double& h) {
    if (grab.right && newW > 2 * gripW) w = newW;
    if (grab.bottom && newH > 2 * gripH) h = newH;
}

}  // namespace zeph
