/*
 * Turns a graph into output for other programs: a tab-separated text table of its enabled and
 * visible curves, the pixel size of exported pictures, and a redraw at a chosen size through a
 * caller's view. Every number in the table goes through DataTableNumber. RenderGraphAtSize swaps
 * the graph's view, size and title for one DisegnaGrafico call, and RenderRestore puts all three
 * back even when the redraw throws.
 */
#include "graph/model/graph_export.h"

#include "common/rounding.h"

namespace zeph {

// Trims the fixed-point text from the right: "12.50" keeps up to the 5 and gives "12.5", while
// "100.00" trims back to the point, which goes too, giving "100". Text with no point is returned
// unchanged.
std::string DataTableNumber(double value, int decimals) {
    std::string text = FormatFixed(value, decimals, HalfRule::Even, '.');
    const auto point = text.find('.');
    if (point == std::string::npos) return text;
    const auto last = text.find_last_not_of('0');
    text.erase(last == point ? point : last + 1);
    return text;
}

std::string CurvesDataTable(const BodeGraph& graph, const std::string& versionText) {
    std::string table = "* VELMOR-PC" + versionText + ", Export Graph Data Table \r\n";
    // Indices of the header's curves, so each row's values follow the caption order.
    int columns[kGraphCurves];
    int count = 0;
    table += "* " + graph.LanguageString(BodeGraph::kFrequencyString);
    for (int c = 0; c < kGraphCurves; ++c) {
        const GraphCurve& curve = graph.Curve(c);
        if (!curve.Enabled || !curve.Visible) continue;
        columns[count++] = c;
        table += '\t';
        table += curve.Caption;
    }
    table += "\r\n";

    const GraphSettings& s = graph.Settings();
    const auto& frequencies = graph.FrequencyTable();
    for (int i = s.PenDownIndex; i <= s.PenUpIndex; ++i) {
        // A pen index outside the grid writes no row at all.
        if (i < 0 || i > kGridLast) continue;
        const float f = frequencies[static_cast<unsigned>(i)];
        // For example, 12345.678 Hz is at or above 10000, so it gets one decimal: "12345.7".
        table += DataTableNumber(f, f < 10000.0f ? 2 : 1);
        for (int k = 0; k < count; ++k) {
            table += '\t';
            // A point outside the curve's data (a measurement's frequencies) has no value.
            const GraphCurve& curve = graph.Curve(columns[k]);
            if (curve.HasData(i)) table += DataTableNumber(curve.Values[static_cast<unsigned>(i)], 2);
        }
        table += "\r\n";
    }
    return table;
}

ExportSize ExportPictureSize(std::int32_t tWidth, std::int32_t tHeight) {
    ExportSize size;
    if (tWidth > 0) size.width = tWidth;
    if (tHeight > 0) size.height = tHeight;
    return size;
}

namespace {

// Captures the view, size and title when constructed and writes them back when destroyed, title
// first and view last. Copying is deleted so that one capture is restored only once.
class RenderRestore {
public:
    explicit RenderRestore(BodeGraph& graph)
        : graph_(graph),
          view_(graph.View()),
          width_(graph.ControlWidth()),
          height_(graph.ControlHeight()),
          title_(graph.Settings().Title) {}
    ~RenderRestore() {
        graph_.Settings().Title = title_;
        graph_.SetControlSize(width_, height_);
        graph_.SetView(view_);
    }
    RenderRestore(const RenderRestore&) = delete;
    RenderRestore& operator=(const RenderRestore&) = delete;

private:
    BodeGraph& graph_;
    GraphView* view_;
    std::int32_t width_;
    std::int32_t height_;
    std::string title_;
};

}  // namespace

void RenderGraphAtSize(BodeGraph& graph, GraphView& view, std::int32_t widthTwips, std::int32_t heightTwips) {
    // Constructed before any change, so it holds the caller's own values.
    RenderRestore restore(graph);
    graph.SetView(&view);
    graph.SetControlSize(widthTwips, heightTwips);
    graph.Settings().Title = graph.Settings().PrintTitle;
    graph.DisegnaGrafico();
}

}  // namespace zeph
