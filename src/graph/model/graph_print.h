#pragma once
// Printing a graph onto the current page of a print job: the same layout
// pass as the screen, run for a rectangle given in millimetres, drawn by the
// printer layers (line list, text list, history traces, curves). The job and
// the page belong to the caller; the printer's position is left at its left
// edge 5 mm below the graph, so that a report can go on printing.
#include <cstdint>

#include "common/print_canvas.h"
#include "graph/model/bode_graph.h"

namespace zeph {

// The plot rectangle (inside the scales) at lLeft, lTop, lWidth x lHeight
// millimetres of the printable area. lWidth 0 is 150, lHeight 0 is 100;
// lLeft 0 centres the plot on the printable width; lTop 0 puts it three
// text lines below the printer's current line. Printed side scales stay
// inside the printable width: a plot whose labels would leave it moves in,
// and narrows only when labels and plot together are wider than the page.
// BorderMode, GridMode (a grid style), TitleMode and ScaleMode choose the
// frame, grid, print title and scale labels of the print.
// `screenTwipsPerPixelX` is the screen's, so that lines are as wide on paper
// as on screen.
//
// The graph's settings and x coordinates are given back on every way out,
// a failing printer included; the line and text lists keep the printed
// layout until the next redraw. A plot beyond 32767 twips (about 577 mm)
// from the printable corner throws std::overflow_error; printer failures
// reach the caller.
void GraphPrint(BodeGraph& graph, PrintCanvas& printer, std::int16_t lLeft, std::int16_t lTop, std::int16_t lWidth,
                std::int16_t lHeight, bool BorderMode, std::int32_t GridMode, bool TitleMode, bool ScaleMode,
                double screenTwipsPerPixelX = 15);

// Pen width on paper of a line `pixels` wide on screen: rounded to whole
// printer pixels, halves to even.
int PrintedLineWidth(int pixels, double screenTwipsPerPixelX, double printerTwipsPerPixelX);

}  // namespace zeph
