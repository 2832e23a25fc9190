// A demo window of the graph control: a response and an impedance curve on
// 20 Hz to 2 kHz with grid, four side scales, a history trace of an earlier
// response, and the cursor with its read-out panel. With "--save FILE" it
// also writes the window's picture to FILE once it is shown; "--gradient"
// shows the plot on a gradient background.
#include <QApplication>
#include <QTimer>
#include <cmath>
#include <complex>
#include <string>

#include "graph/model/bode_graph.h"
#include "graph/model/property_bag.h"
#include "graph/widget/bode_graph_widget.h"

using namespace zeph;

namespace {

std::string DemoText(int n) {
    switch (n) {
        case 400: return "Save image";
        case 401: return "Menu";
        case 402: return "Hide the cursor";
        case 403: return "Cursor";
        case 404: return "Frequency";
        case 405: return "Curve";
        case 406: return "Clear history";
        case 407: return "Copy";
        case 408: return "image";
        case 409: return "data";
        case 410: return "Properties";
        case 411: return "to clipboard";
        default: return std::string();
    }
}

// A vented box: level (dB) and impedance (ohm) of a 4th-order high-pass
// tuned to fb, with a driver resonance at fs.
void VentedBox(BodeGraph& graph, double fb, double level) {
    for (int i = 0; i <= kGridLast; ++i) {
        const double f = graph.Frequency(i);
        const std::complex<double> s(0, f / fb);
        const std::complex<double> h = s * s * s * s / (s * s * s * s + 2.6 * s * s * s + 3.4 * s * s + 2.6 * s + 1.0);
        const double x = f / 45.0 - 45.0 / f;
        const double z = 6.2 + 28.0 / (1 + 9 * x * x) + 0.4 * f / 100;
        graph.Curves(0, i, static_cast<float>(level + 20 * std::log10(std::abs(h))));
        graph.Curves(1, i, static_cast<float>(z));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString saveTo;
    bool gradient = false;
    for (int i = 1; i < argc; ++i) {
        if (QString(argv[i]) == "--save" && i + 1 < argc) saveTo = QString::fromLocal8Bit(argv[i + 1]);
        if (QString(argv[i]) == "--gradient") gradient = true;
    }

    GraphSetup setup;
    setup.Name = "BodeGraph1";
    setup.LanguageString = DemoText;
    BodeGraph graph(setup, PropertyBag());
    BodeGraphWidget widget(graph);
    widget.setWindowTitle("Graph demo");
    widget.resize(800, 480);

    graph.xMin(20);
    graph.xRange(2);
    graph.PenDown(20);
    graph.PenUp(2000);
    graph.GridStyle(2);
    graph.Title("Response and impedance");
    graph.ToolBox(true);
    if (gradient) {
        graph.BackColor(0xE0D0C0);
        graph.GradientBackground(true);
    }
    graph.CurveSet(0, "dB", 0, Variant(false), 50, 50, 1, 5, "Level", 0x800000);
    graph.CurveSet(1, "ohm", 0, Variant(false), 0, 50, 1, 5, "Impedance", 0x0000C0);
    graph.CurveSet(2, "deg", 0, Variant(false), -180, 360, 5, 45, "Phase", 0x008000);
    graph.CurveSet(3, "mm", 0, Variant(false), 0, 10, 0.5f, 1, "Excursion", 0x808000);
    for (int s = 0; s < kSideScales; ++s) {
        graph.ScaleCurve(s, static_cast<std::int16_t>(s));
        graph.ScaleCurveVisible(s, true);
    }
    for (int c = 0; c < 2; ++c) {
        graph.CurveEnabled(c, true);
        graph.CurveVisible(c, true);
        graph.CurveWidth(c, 2);
    }
    graph.CurvePermanent(0, true);

    // An earlier tuning stays behind as a lighter trace.
    VentedBox(graph, 55, 88);
    graph.ClearHistory();
    VentedBox(graph, 38, 88);
    graph.CurvesChanged(true);

    widget.show();
    graph.SetCursorIndex(160);
    graph.CursorVisible(true);
    graph.FixedYCursorPos(0, 85);
    graph.ShowFixedYCursor(0);

    if (!saveTo.isEmpty()) {
        QTimer::singleShot(800, &widget, [&] {
            widget.grab().save(saveTo);
            app.quit();
        });
    }
    return app.exec();
}
