#pragma once
// What the graph model needs of the world around it: text measurement in the
// control's font, the widget that draws it, and the host that listens to it.
#include <cstdint>
#include <string>
#include <string_view>

namespace zeph {

class BodeGraph;

// Measures text in the graph control's font, in twips. The widget gives one
// that measures with its real font; headless use takes FixedTextMeasurer.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double TextWidth(std::string_view text) const = 0;
    virtual double TextHeight(std::string_view text) const = 0;
    // Changes whenever the measures may change (another font, another pixel
    // size), so that what was measured before can be kept until then. A
    // measurer whose measures never change keeps 0.
    virtual std::uint64_t Revision() const { return 0; }
};

// Every character one fixed cell: for tests and headless tools. The default
// cell is 8 x 13 pixels at 15 twips a pixel.
class FixedTextMeasurer : public TextMeasurer {
public:
    explicit FixedTextMeasurer(double charWidth = 120, double lineHeight = 195)
        : charWidth_(charWidth), lineHeight_(lineHeight) {}
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view) const override { return lineHeight_; }

private:
    double charWidth_;
    double lineHeight_;
};

// The host of a graph: the events of the control and the property-changed
// notices (naming the persisted property) that mark the host's stored layout
// as modified. Every handler does nothing by default.
class GraphListener {
public:
    virtual ~GraphListener() = default;
    virtual void PropertyChanged(const std::string& /*name*/) {}
    virtual void CurveVisibleChanged() {}
    virtual void PropertiesChanged() {}
    virtual void HistoryCleared() {}
    virtual void MouseClick(std::int32_t /*x*/, std::int32_t /*y*/, int /*cursorX*/, int /*cursorY*/) {}
    virtual void MouseDblClick(std::int32_t /*x*/, std::int32_t /*y*/, int /*cursorX*/, int /*cursorY*/) {}
    virtual void Resize() {}
};

// Parts of the picture that the widget keeps outside the drawn image.
enum class GraphPart {
    CursorLine,      // colour of the moving cursor line
    CursorPanel,     // the read-out panel was asked shown or hidden (CursorPanelShown)
    FixedXCursor,    // colour, frequency or visibility of the fixed X cursor
    FixedYCursor,    // colour, value or visibility of the fixed Y cursor of one curve
    ToolBox,         // visibility or background of the tool box
    Picture,         // the picture of the control's surface
};

// The widget that draws the graph. The model runs the non-drawing half of
// every redraw (guard, layout, scale pass, flags) and calls the view for the
// drawing half. Every hook does nothing by default, so the model also works
// without a view.
class GraphView {
public:
    virtual ~GraphView() = default;
    // Inside a redraw, after the layout and before the scale pass: the title
    // and the line list.
    virtual void PrepareLists(BodeGraph& /*graph*/) {}
    // Inside a redraw, after the scale pass: the scale labels, then the
    // layers (background and grid, history, curves, texts, range box). The
    // curve pass starts with BodeGraph::BeginCurvePass, which gives the
    // brightening of this pass's traces, and takes a trace of every drawn
    // curve that is Permanent while Settings().CurvesChangedFlag is set,
    // through BodeGraph::AddTrace(c, AdjustBrightness(colour, brightening)).
    // The model clears the flag after Paint returns.
    virtual void Paint(BodeGraph& /*graph*/) {}
    // At the end of a redraw: place the shown cursors again.
    virtual void PlaceCursors(BodeGraph& /*graph*/) {}
    // A part outside the image changed; `index` is the curve for FixedYCursor.
    virtual void PartChanged(BodeGraph& /*graph*/, GraphPart /*part*/, int /*index*/) {}
};

}  // namespace zeph
