/*
 * Builds the graph window's two BodeGraph objects and sets them up from tables. Each graph first
 * gets its axis and grid settings, then every row of its curve table is applied through
 * ApplyCurve. The constructor disables the three flag check boxes and runs InizializzaGrafici, so
 * both graphs are fully configured before any model writes curves into them.
 */
#include "main-window/graph_window.h"

#include <string>

namespace zeph {

namespace {

// One table row holds the curve number, its unit text, the mode and the autoscale value passed to
// CurveSet, and the y start, span and tick steps. It also holds the colour (red + 256 green +
// 65536 blue) and the visible, permanent and own-scale flags.
struct CurveSetup {
    int curve;
    const char* unit;
    std::int32_t mode;  // 0 linear, 2 decibel read-out
    int divisor;        // 0: not a decibel read-out (autoscale flag False)
    float yMin, yRange, minStep, maxStep;
    std::int32_t color;
    bool visible, permanent, scale;
};

// Response graph, in the order the set-up gives the curves.
constexpr CurveSetup kResponseCurves[] = {
    {0, "dB", 0, 0, 60, 50, 1, 5, 0x00B68900, true, true, false},
    {1, "deg", 0, 0, -180, 360, 5, 45, 0x005A2D22, false, true, false},
    {2, "mm", 2, 20, 0, 50, 1, 5, 0x004A3FC7, true, true, false},
    {3, "Watt", 2, 10, -20, 50, 1, 10, 0x0000A8F9, true, true, false},
    {4, "dB", 0, 0, 60, 50, 1, 5, 0x00254D19, true, true, true},
    {5, "dB", 0, 0, -30, 50, 1, 5, 0x00006EDA, false, true, false},
    {6, "deg", 0, 0, -180, 360, 5, 45, 0x002239BF, false, false, false},
    {7, "dB", 0, 0, -30, 50, 1, 5, 0x00733390, true, true, false},
    {8, "deg", 0, 0, -180, 360, 5, 45, 0x003C2447, false, false, false},
    {11, "dB", 0, 0, 60, 50, 1, 5, 0x00875300, false, false, false},
    {12, "deg", 0, 0, -180, 360, 5, 45, 0x00281E19, false, false, false},
    {13, "mm", 2, 20, 0, 50, 1, 5, 0x00221A86, false, false, false},
    {14, "dB", 0, 0, 60, 50, 1, 5, 0x003E6989, false, true, false},
    {15, "deg", 0, 0, -180, 360, 5, 45, 0x00292F44, false, true, false},
    {16, "dB", 0, 0, 60, 50, 1, 5, 0x00264B7E, false, true, false},
    {17, "deg", 0, 0, -180, 360, 5, 45, 0x0035363D, false, true, false},
    {9, "dB", 0, 0, -30, 50, 1, 5, 0x00454337, true, true, false},
    {10, "deg", 0, 0, -180, 360, 5, 45, 0x006D685B, false, true, false},
};

// On the impedance graph the total curves are visible with their own scales. The filter curves are
// hidden and not permanent, and the box curves are hidden but permanent.
constexpr CurveSetup kImpedanceCurves[] = {
    {0, "ohm", 0, 0, 0, 50, 1, 5, 0x00B07C00, true, true, true},
    {1, "deg", 0, 0, -180, 360, 5, 45, 0x005A2D22, true, true, true},
    {2, "ohm", 0, 0, 0, 50, 1, 5, 0x00454337, false, false, false},
    {3, "deg", 0, 0, -180, 360, 5, 45, 0x006D685B, false, false, false},
    {4, "ohm", 0, 0, 0, 50, 1, 5, 0x00281E19, false, true, false},
    {5, "deg", 0, 0, -180, 360, 5, 45, 0x004A3FC7, false, true, false},
};

void ApplyCurve(BodeGraph& graph, const CurveSetup& s) {
    // A zero divisor passes false to CurveSet; any other value passes the divisor itself, as in
    // the excursion row (20) and the power row (10).
    const Variant autoscale = s.divisor == 0 ? Variant(false) : Variant(s.divisor);
    // Every curve gets an empty string and a trailing 0 here.
    graph.CurveSet(s.curve, s.unit, s.mode, autoscale, s.yMin, s.yRange, s.minStep, s.maxStep, std::string(),
                   s.color, 0);
    graph.CurveVisible(s.curve, s.visible);
    graph.CurvePermanent(s.curve, s.permanent);
    graph.EnableCurveScale(s.curve, s.scale);
}

GraphSetup SetupNamed() {
    GraphSetup setup;
    // Both graphs get the same name from this set-up.
    setup.Name = "BodeGraph1";
    return setup;
}

}  // namespace

GraphWindow::GraphWindow() {
    // Index 0 is the response graph and index 1 the impedance graph; Response() and Impedance()
    // rely on this order.
    graphs_[0] = std::make_unique<BodeGraph>(SetupNamed());
    graphs_[1] = std::make_unique<BodeGraph>(SetupNamed());
    // The flag boxes start disabled, and InizializzaGrafici does not change them.
    chkFlagFiltroAttivo.Enabled = false;
    chkFlagFiltroPassivo.Enabled = false;
    chkFlagAmbiente.Enabled = false;
    InizializzaGrafici();
}

void GraphWindow::InizializzaGrafici() {
    BodeGraph& r = Response();
    r.GridColor(0x00999999);
    r.GridFineColor(0x00CCCCCC);
    r.Transparent(false);
    r.xMin(20);
    r.xRange(2);
    r.GridStyle(2);
    r.PenDown(20);
    r.PenUp(200);
    r.EnableSmoothing(true);
    r.Smoothing(3);
    r.EnablePenUp(true);
    r.EnableCurvesPermanent(false);
    r.EnableCurvesCopy(Variant(false));
    // Rows are applied in table order, which puts curves 9 and 10 last on the response graph.
    for (const CurveSetup& s : kResponseCurves) {
        ApplyCurve(r, s);
        // The maximum-power and maximum-SPL curves get smoothing enabled for the curve, with the
        // smoothing itself switched off.
        if (s.curve == rc::MaxPower || s.curve == rc::MaxSpl) {
            r.EnableCurveSmoothing(s.curve, true);
            r.CurveSmoothing(s.curve, false);
        }
    }
    const std::int16_t responseScales[4] = {rc::BoxSpl, rc::MaxSpl, rc::BoxExcursion, rc::MaxPower};
    // Response scale slots 0 to 3 follow the box SPL, maximum SPL, box excursion and maximum power
    // curves, in that order.
    for (int k = 0; k < 4; ++k) r.ScaleCurve(k, responseScales[k]);
    for (int k = 0; k < 4; ++k) r.ScaleCurveVisible(k, true);
    r.FixedXCursorColor(0x00B68900);

    BodeGraph& z = Impedance();
    z.GridColor(0x00999999);
    z.GridFineColor(0x00CCCCCC);
    z.Transparent(false);
    z.xMin(20);
    // Both graphs start x at 20, but the impedance graph spans 3 where the response graph spans 2.
    z.xRange(3);
    z.GridStyle(2);
    z.EnableCurvesPermanent(false);
    z.EnableCurvesCopy(Variant(false));
    for (const CurveSetup& s : kImpedanceCurves) ApplyCurve(z, s);
    // The first two impedance scale slots get -1 instead of a curve number; slots 2 and 3 follow
    // the box impedance modulus and phase.
    const std::int16_t impedanceScales[4] = {-1, -1, ic::BoxImpedance, ic::BoxImpedancePhase};
    for (int k = 0; k < 4; ++k) z.ScaleCurve(k, impedanceScales[k]);
    for (int k = 0; k < 4; ++k) z.ScaleCurveVisible(k, true);
}

}  // namespace zeph
