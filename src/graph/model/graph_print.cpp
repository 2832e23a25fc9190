#include "graph/model/graph_print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "common/rounding.h"
#include "common/text_case.h"
#include "graph/model/curve_stroke.h"
#include "graph/model/graph_drawing.h"

namespace zeph {

namespace {

// Text measurement in the printer's font, in printer twips.
class PrinterTextMeasurer : public TextMeasurer {
public:
    PrinterTextMeasurer(const PrintCanvas& printer, double scaleX, double scaleY)
        : printer_(printer), scaleX_(scaleX), scaleY_(scaleY) {}
    double TextWidth(std::string_view text) const override { return printer_.TextWidth(text) * scaleX_; }
    double TextHeight(std::string_view text) const override { return printer_.TextHeight(text) * scaleY_; }

private:
    const PrintCanvas& printer_;
    double scaleX_;
    double scaleY_;
};

// The printer layers draw in printer twips; the canvas takes millimetres.
struct PrintLayers {
    BodeGraph& graph;
    PrintCanvas& printer;
    double scaleX;  // printer twips per millimetre
    double scaleY;
    double screenTwipsPerPixelX;

    double Mx(double twips) const { return twips / scaleX; }
    double My(double twips) const { return twips / scaleY; }

    // StampaGriglia: the line list; the frame as a rectangle outline, filled
    // only when the caller has set a solid fill style.
    void Grid() {
        printer.PenMode(PrintPenMode::CopyPen);
        const auto& lines = graph.GridLines();
        for (int i = 0; i < graph.GridLineCount(); ++i) {
            const GraphLine& line = lines[static_cast<unsigned>(i)];
            printer.DrawWidth(line.Width);
            if (line.Style != 0) printer.Rectangle(Mx(line.X1), My(line.Y1), Mx(line.X2), My(line.Y2), line.Color);
            else printer.Line(Mx(line.X1), My(line.Y1), Mx(line.X2), My(line.Y2), line.Color);
        }
    }

    // StampaTesti: every text of the list, without its leading and trailing blanks.
    void Texts() {
        const auto& texts = graph.GraphTexts();
        for (int i = 0; i < graph.GraphTextCount(); ++i) {
            const GraphText& item = texts[static_cast<unsigned>(i)];
            printer.CurrentX(Mx(item.X));
            printer.CurrentY(My(item.Y));
            printer.ForeColor(item.Color);
            printer.PrintLine(TrimSpaces(item.Text));
        }
    }

    // One curve record, as the screen draws it, with y kept unrounded.
    void CurveRecord(const GraphCurve& curve, int blockLength) {
        const GraphSettings& s = graph.Settings();
        printer.PenMode(PrintPenMode::CopyPen);
        printer.DrawWidth(PrintedLineWidth(curve.Width, screenTwipsPerPixelX, printer.TwipsPerPixelX()));
        struct PaperPen {
            const PrintLayers& layers;
            std::int32_t color;
            void Dot(double x, float y) { layers.printer.SetPoint(layers.Mx(x), layers.My(y), color); }
            void MoveTo(double x, float y) {
                layers.printer.CurrentX(layers.Mx(x));
                layers.printer.CurrentY(layers.My(y));
            }
            void LineTo(double x, float y) { layers.printer.LineTo(layers.Mx(x), layers.My(y), color); }
            void Clipped(bool clipped) {
                layers.printer.PenMode(clipped ? PrintPenMode::NoOp : PrintPenMode::CopyPen);
            }
        } pen{*this, curve.Color};
        StrokeCurveRecord<float>(graph, curve, blockLength, static_cast<float>(s.GraphY1),
                                 static_cast<float>(s.GraphY2), [](double y) { return static_cast<float>(y); }, pen);
    }

    // StampaMemoria: the history traces; a trace that fails is skipped.
    void History() {
        if (graph.HistoryPos() >= 0) {
            const int n = SmoothingBlockLength(graph.Settings().Smoothing);
            for (int t = 0; t <= graph.HistoryPos(); ++t) {
                const GraphCurve& trace = graph.HistoryTrace(t);
                if (!trace.Enabled || !trace.Visible) continue;
                try {
                    CurveRecord(trace, n);
                } catch (const std::exception&) {
                    // The next trace is drawn all the same.
                }
            }
        }
        printer.PenMode(PrintPenMode::CopyPen);
        printer.DrawWidth(1);
    }

    // StampaCurve: the live curves. Nothing is taken into the history.
    void Curves() {
        const int n = SmoothingBlockLength(graph.Settings().Smoothing);
        for (int c = 0; c < kGraphCurves; ++c) {
            const GraphCurve& curve = graph.Curve(c);
            if (!curve.Enabled || !curve.Visible) continue;
            CurveRecord(curve, n);
        }
        printer.PenMode(PrintPenMode::CopyPen);
        printer.DrawWidth(1);
    }
};

// Gives the graph its screen settings and x coordinates, and the printer its
// colours, back on every way out of GraphPrint.
class PrintRestore {
public:
    PrintRestore(BodeGraph& graph, PrintCanvas& printer)
        : graph_(graph),
          printer_(printer),
          settings_(graph.Settings()),
          foreColor_(printer.ForeColor()),
          fillColor_(printer.FillColor()) {}
    ~PrintRestore() {
        printer_.ForeColor(foreColor_);
        printer_.FillColor(fillColor_);
        graph_.Settings() = settings_;
        graph_.CalcolaCoordinateX();
    }
    PrintRestore(const PrintRestore&) = delete;
    PrintRestore& operator=(const PrintRestore&) = delete;

private:
    BodeGraph& graph_;
    PrintCanvas& printer_;
    GraphSettings settings_;
    std::int32_t foreColor_;
    std::int32_t fillColor_;
};

// How far the printed side scales reach beyond the plot, left and right,
// in twips: an outer column lies beyond the inner one of its side, whether
// or not the inner one shows a scale.
struct LabelReach {
    double left = 0, right = 0;
};

LabelReach PrintedLabelReach(const BodeGraph& graph, const TextMeasurer& measure) {
    const GraphSettings& s = graph.Settings();
    if (!s.ScaleVisible) return {};
    const std::array<double, kSideScales> w = graph.SideScaleWidths(measure);
    const auto drawn = [&s](int i) {
        const int c = s.ScaleCurve[static_cast<unsigned>(i)];
        return c >= 0 && c <= kGraphLastCurve && s.ScaleCurveVisible[static_cast<unsigned>(i)];
    };
    LabelReach reach;
    if (drawn(2)) reach.left = 30 + w[0] + 30 + w[2];
    else if (drawn(0)) reach.left = 30 + w[0];
    if (drawn(3)) reach.right = 30 + w[1] + 30 + w[3];
    else if (drawn(1)) reach.right = 30 + w[1];
    return reach;
}

// Keeps the plot's labels inside the printable width, with the columns' own
// gap as a margin (and a twip for the rounding of the places). A plot whose
// labels fit stays where it was asked for; one whose labels would leave the
// page moves in, and narrows only when the labels and the plot together are
// wider than the page.
void KeepLabelsOnThePage(const LabelReach& reach, double pageWidth, double& left, double& right) {
    constexpr double kMargin = 30 + 1;
    const double least = kMargin + reach.left, most = pageWidth - kMargin - reach.right;
    if (left >= least && right <= most) return;
    const double width = right - left;
    if (most - least >= width) {
        const double shift = left < least ? least - left : most - right;
        left += shift;
        right += shift;
    } else if (most > least) {
        left = least;
        right = most;
    }
}

std::int32_t PlotCoordinate(double twips) {
    const double r = RoundHalfEven(twips);
    if (!(r >= -32768 && r <= 32767))
        throw std::overflow_error("The printed graph lies beyond 32767 twips of the page corner.");
    return static_cast<std::int32_t>(r);
}

}  // namespace

int PrintedLineWidth(int pixels, double screenTwipsPerPixelX, double printerTwipsPerPixelX) {
    if (!(printerTwipsPerPixelX > 0)) return pixels;
    const double width = RoundHalfEven(pixels * screenTwipsPerPixelX / printerTwipsPerPixelX);
    return static_cast<int>(std::clamp(width, 1.0, 32767.0));
}

void GraphPrint(BodeGraph& graph, PrintCanvas& printer, std::int16_t lLeft, std::int16_t lTop, std::int16_t lWidth,
                std::int16_t lHeight, bool BorderMode, std::int32_t GridMode, bool TitleMode, bool ScaleMode,
                double screenTwipsPerPixelX) {
    PrintRestore restore(graph, printer);
    GraphSettings& s = graph.Settings();

    graph.WidthScale() = static_cast<float>(screenTwipsPerPixelX / printer.TwipsPerPixelX());
    s.BorderVisible = BorderMode;
    s.GridStyle = GridMode;
    s.TitleVisible = TitleMode ? -1 : 0;
    s.ScaleVisible = ScaleMode;

    printer.FontName("Verdana");
    printer.FontSize(8);
    const double pageWidth = printer.PrintableWidth();
    const double scaleX = kTwipsPerMillimetre;
    const double scaleY = kTwipsPerMillimetre;
    graph.PrinterScaleX() = static_cast<float>(scaleX);
    graph.PrinterScaleY() = static_cast<float>(scaleY);

    const double width = lWidth == 0 ? 150 : lWidth;
    const double height = lHeight == 0 ? 100 : lHeight;
    const double left = lLeft == 0 ? RoundHalfEven((pageWidth - width) / 2) : lLeft;
    double top = lTop;
    if (lTop == 0) {
        for (int i = 0; i < 3; ++i) printer.PrintLine("");
        top = RoundHalfEven(printer.CurrentY());
    }

    const double topTwips = top * scaleY, heightTwips = height * scaleY;
    double leftTwips = left * scaleX, rightTwips = leftTwips + width * scaleX;
    printer.FontBold(false);
    const PrinterTextMeasurer measurer(printer, scaleX, scaleY);
    KeepLabelsOnThePage(PrintedLabelReach(graph, measurer), pageWidth * scaleX, leftTwips, rightTwips);
    s.GraphX1 = PlotCoordinate(leftTwips);
    s.GraphX2 = PlotCoordinate(rightTwips);
    s.GraphY1 = PlotCoordinate(topTwips);
    s.GraphY2 = PlotCoordinate(topTwips + heightTwips);
    graph.CalcolaCoordinateX();

    printer.FillColor(s.GraphBackColor);

    // The layout pass for the printed rectangle, measured in the printer's font.
    ListContext ctx;
    ctx.measurer = &measurer;
    ctx.availableWidth = pageWidth * scaleX;
    ctx.printing = true;
    PreparaTitolo(graph, ctx);
    CostruisciGriglia(graph);
    graph.ScalePass();
    DisegnaScale(graph, ctx);

    PrintLayers layers{graph, printer, scaleX, scaleY, screenTwipsPerPixelX};
    layers.Grid();
    layers.Texts();
    layers.History();
    layers.Curves();

    printer.CurrentX(0);
    printer.CurrentY((topTwips + heightTwips) / scaleY + 5);
}

}  // namespace zeph
