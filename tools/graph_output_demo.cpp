// Shows what a graph gives out of the program, for a look by eye:
//   --pdf FILE     prints a report page with a response graph and an impedance
//                  graph of 150 x 100 mm each to a PDF file;
//   --image FILE   writes the 800 x 480 export picture (with the print title);
//   --dialog       opens the properties dialog over a graph window.
#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>

#include "common/program_context.h"
#include "graph/model/bode_graph.h"
#include "graph/model/graph_print.h"
#include "graph/model/property_bag.h"
#include "graph/widget/bode_graph_widget.h"
#include "graph/widget/graph_output.h"
#include "platform/qt_print_canvas.h"

using namespace zeph;

namespace {

// Gives the captions that the graph, its export and its properties dialog ask for by number. Any
// number not listed gets an empty string.
std::string DemoText(int n) {
    switch (n) {
        case 404: return "Frequency";
        case 405: return "Curve";
        case 409: return "Curves";
        case 410: return "Properties";
        case 414: return "Draw to";
        case 415: return "Draw from";
        case 417: return "Width";
        case 418: return "Grid";
        case 419: return "Graph";
        case 420: return "Title";
        case 421: return "Border";
        case 422: return "Main lines";
        case 423: return "All lines";
        case 425: return "Title";
        case 426: return "Scales";
        case 427: return "Gradient";
        case 428: return "Window";
        case 429: return "Plot";
        case 430: return "Fine grid";
        case 431: return "Grid";
        case 432: return "Title";
        case 433: return "Frequency axis";
        case 434: return "Start";
        case 435: return "Decades";
        case 436: return "Y min.";
        case 437: return "Y range";
        case 438: return "OK";
        case 439: return "Cancel";
        default: return std::string();
    }
}

// A vented box: level (dB), phase (deg) and impedance (ohm) of a 4th-order
// high-pass tuned to fb, with a driver resonance near 45 Hz.
void VentedBox(BodeGraph& graph, double fb, double level, bool impedance) {
    // Fills every grid point from 0 through kGridLast. Frequencies come from graph.Frequency, so
    // the axis has to be set before the call.
    for (int i = 0; i <= kGridLast; ++i) {
        const double f = graph.Frequency(i);
        const std::complex<double> s(0, f / fb);
        // h is a fourth-order high-pass in s = j·f/fb. At f = fb, s = j and the denominator is 1 −
        // 2.6j − 3.4 + 2.6j + 1 = −1.4, so h = −0.714.
        const std::complex<double> h = s * s * s * s / (s * s * s * s + 2.6 * s * s * s + 3.4 * s * s + 2.6 * s + 1.0);
        if (impedance) {
            // In impedance mode there are two peaks at 24 Hz and 68 Hz over a 6.2 ohm base, and
            // level is not used. At f = 24, x1 = 0, so the first peak adds 22. x2 ≈ −2.48 adds
            // about 0.24, and the slope adds 0.05, giving about 28.5 ohm.
            const double x1 = f / 24.0 - 24.0 / f, x2 = f / 68.0 - 68.0 / f;
            const double z = 6.2 + 22.0 / (1 + 16 * x1 * x1) + 18.0 / (1 + 12 * x2 * x2) + 0.02 * f / 10;
            graph.Curves(0, i, static_cast<float>(z));
            // The phase-like curve is 0 at 45 Hz and approaches ±60·(π/2)/1.6 ≈ ±58.9 at the ends
            // of the axis.
            graph.Curves(1, i, static_cast<float>(60 * std::atan((f - 45) / 30) / 1.6));
        } else {
            // Continuing the f = fb example, |h| = 0.714 gives 20·log10 ≈ −2.9 dB, so a level of
            // 88 plots about 85.1 dB there, and arg(h) = π plots 180 degrees.
            graph.Curves(0, i, static_cast<float>(level + 20 * std::log10(std::abs(h))));
            graph.Curves(1, i, static_cast<float>(std::arg(h) * 180 / M_PI));
        }
    }
}

void SetUpResponse(BodeGraph& graph) {
    graph.xMin(20);
    // Three decades from 20 Hz reach 20 kHz, which matches the PenUp value below.
    graph.xRange(3);
    graph.PenDown(20);
    graph.PenUp(20000);
    graph.GridStyle(2);
    graph.Title("Response");
    graph.PrintTitle("Sound pressure level and phase");
    graph.ToolBox(true);
    graph.CurveSet(0, "dB", 0, Variant(false), 50, 50, 1, 5, "Level", 0x800000);
    graph.CurveSet(1, "deg", 0, Variant(false), -180, 360, 15, 45, "Phase", 0x008000);
    graph.ScaleCurve(0, 0);
    graph.ScaleCurveVisible(0, true);
    graph.ScaleCurve(1, 1);
    graph.ScaleCurveVisible(1, true);
    for (int c = 0; c < 2; ++c) {
        graph.CurveEnabled(c, true);
        graph.CurveVisible(c, true);
        graph.CurveWidth(c, c == 0 ? 2 : 1);
        graph.EnableCurveScale(c, true);
    }
    graph.CurvePermanent(0, true);
    graph.EnableCurvesPermanent(true);
    graph.EnableScaleChange(true);
    graph.EnableColorsChange(true);
    graph.EnablePenUp(true);
    graph.EnablePenDown(true);
    graph.EnableSmoothing(true);
    graph.EnableCurveSmoothing(0, true);
    graph.EnableGradient(true);
    graph.EnableCurvesCaptionChange(true);
    graph.EnableCurvesColorChange(true);
    graph.Smoothing(3);
    // There are two passes, each followed by CurvesChanged. The second pass rewrites every point,
    // so the curve arrays end with the 38 Hz tuning.
    VentedBox(graph, 55, 88, false);
    graph.CurvesChanged(true);
    VentedBox(graph, 38, 88, false);
    graph.CurvesChanged(true);
}

void SetUpImpedance(BodeGraph& graph) {
    graph.xMin(20);
    graph.xRange(3);
    graph.PenDown(20);
    graph.PenUp(20000);
    graph.GridStyle(1);
    graph.Title("Impedance");
    graph.PrintTitle("Impedance modulus and phase");
    graph.CurveSet(0, "ohm", 0, Variant(false), 0, 50, 1, 5, "Impedance", 0x0000C0);
    graph.CurveSet(1, "deg", 0, Variant(false), -90, 180, 15, 30, "Phase", 0x808000);
    graph.ScaleCurve(0, 0);
    graph.ScaleCurveVisible(0, true);
    graph.ScaleCurve(1, 1);
    graph.ScaleCurveVisible(1, true);
    for (int c = 0; c < 2; ++c) {
        graph.CurveEnabled(c, true);
        graph.CurveVisible(c, true);
        graph.CurveWidth(c, 1);
    }
    // A level of 0 is passed because the impedance branch never reads it.
    VentedBox(graph, 38, 0, true);
    graph.CurvesChanged(true);
}

// 9000 x 5400 is a 5:3 ratio, the same as the 800 x 480 export picture.
GraphSetup Setup(const char* name) {
    GraphSetup setup;
    setup.Name = name;
    setup.Width = 9000;
    setup.Height = 5400;
    setup.LanguageString = DemoText;
    return setup;
}

// Runs without an event loop and always returns 0. Both graphs are built and filled before the
// printer exists.
int PrintPdf(const QString& file) {
    BodeGraph response(Setup("BodeGraph1"), PropertyBag());
    BodeGraph impedance(Setup("BodeGraph2"), PropertyBag());
    SetUpResponse(response);
    SetUpImpedance(impedance);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // A4 is 210 mm wide, so 10 mm margins leave 190 mm, and the 150 mm graphs fit across the page.
    // The printable size is reported after the document ends.
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QtPrintCanvas canvas(printer);

    canvas.SetFont(PrintFont{"Verdana", 14, true});
    canvas.PrintLine("Project report");
    canvas.SetFont(PrintFont{"Verdana", 9, false});
    canvas.PrintLine("Vented box, 38 Hz tuning, 50 litres net volume");
    // Each graph is printed at 150 x 100 mm, between the heading lines and the closing text.
    GraphPrint(response, canvas, 0, 0, 150, 100, true, 2, true, true);
    GraphPrint(impedance, canvas, 0, 0, 150, 100, true, 1, true, true);
    canvas.PrintLine("");
    canvas.PrintLine("End of the graphs.");
    // EndDoc finishes the PDF. The printable-area figures are read after it.
    canvas.EndDoc();
    std::printf("printed %s (printable area %.1f x %.1f mm)\n", file.toLocal8Bit().constData(),
                canvas.PrintableWidth(), canvas.PrintableHeight());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString pdf, image;
    bool dialog = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // ++i consumes the file name so it is not read again as an option. A trailing --pdf or
        // --image with no name is ignored.
        if (arg == "--pdf" && i + 1 < argc) pdf = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--image" && i + 1 < argc) image = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--dialog") dialog = true;
    }
    // --pdf returns before any window is made, so --image and --dialog given with it have no
    // effect.
    if (!pdf.isEmpty()) return PrintPdf(pdf);

    BodeGraph graph(Setup("BodeGraph1"), PropertyBag());
    BodeGraphWidget widget(graph);
    widget.setWindowTitle("Graph output demo");
    widget.resize(820, 500);
    SetUpResponse(graph);
    ProgramContext context;
    context.VersioneProgramma = "v5.0.0";
    GraphOutput output(widget, context);
    output.ConnectCommands();
    widget.move(40, 40);
    widget.show();

    if (!image.isEmpty()) {
        // The picture is rendered straight after show(), without running the event loop, and main
        // returns 0 whether or not save succeeded.
        output.RenderImage(800, 480).save(image);
        std::printf("saved %s\n", image.toLocal8Bit().constData());
        return 0;
    }
    // The properties dialog opens 300 ms into the event loop, after the widget has been shown.
    if (dialog) QTimer::singleShot(300, &widget, [&] { output.ShowProperties(); });
    return app.exec();
}
