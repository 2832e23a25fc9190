#pragma once
// Taking a graph out of the program: the tab-separated data table of its
// shown curves, the size rule of exported pictures, and the off-screen
// redraw at a given size that the picture exports draw through.
#include <cstdint>
#include <string>

#include "graph/model/bode_graph.h"

namespace zeph {

// A number of the data table: rounded to `decimals` with an exact half going
// to the even digit, written with "." whatever the locale, without
// thousands separator, trailing zeros or trailing point ("-3.46", "12.5",
// "100", "0").
std::string DataTableNumber(double value, int decimals);

// The data table of the curves that are enabled and visible, in index order:
// a header line "* VELMOR-PC" + versionText + ", Export Graph Data Table ",
// a caption line "* " + language string 404 + a TAB and caption per curve,
// then one line per grid point of the pen range: the frequency (2 decimals
// below 10000 Hz, 1 from there) and a TAB and value (2 decimals) per curve,
// the value left empty at a point outside the curve's data. Every line ends
// with CR LF.
std::string CurvesDataTable(const BodeGraph& graph, const std::string& versionText);

// Pixel size of an exported picture: 0 or below takes 800 (width) and 480 (height).
struct ExportSize {
    int width = 800;
    int height = 480;
};
ExportSize ExportPictureSize(std::int32_t tWidth, std::int32_t tHeight);

// One full redraw of the graph at widthTwips x heightTwips, drawn through
// `view`, with the print title in place of the title. The graph's size,
// title and own view are given back on every way out; the caller redraws
// the graph for its own size afterwards. Nothing of this reaches the host:
// no resize, and no cursor is hidden.
void RenderGraphAtSize(BodeGraph& graph, GraphView& view, std::int32_t widthTwips, std::int32_t heightTwips);

}  // namespace zeph
