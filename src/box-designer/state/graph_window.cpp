#include "box-designer/state/graph_window.h"

#include <array>
#include <cmath>
#include <iterator>
#include <utility>
#include <string>

#include "common/numbers.h"
#include "graph/model/property_bag.h"

namespace zeph {

namespace {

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

constexpr CurveSetup kImpedanceCurves[] = {
    {0, "ohm", 0, 0, 0, 50, 1, 5, 0x00B07C00, true, true, true},
    {1, "deg", 0, 0, -180, 360, 5, 45, 0x005A2D22, true, true, true},
    {2, "ohm", 0, 0, 0, 50, 1, 5, 0x00454337, false, false, false},
    {3, "deg", 0, 0, -180, 360, 5, 45, 0x006D685B, false, false, false},
    {4, "ohm", 0, 0, 0, 50, 1, 5, 0x00281E19, false, true, false},
    {5, "deg", 0, 0, -180, 360, 5, 45, 0x004A3FC7, false, true, false},
};

void ApplyCurve(BodeGraph& graph, const CurveSetup& s) {
    const Variant autoscale = s.divisor == 0 ? Variant(false) : Variant(s.divisor);
    graph.CurveSet(s.curve, s.unit, s.mode, autoscale, s.yMin, s.yRange, s.minStep, s.maxStep, std::string(),
                   s.color, 0);
    graph.CurveVisible(s.curve, s.visible);
    graph.CurvePermanent(s.curve, s.permanent);
    graph.EnableCurveScale(s.curve, s.scale);
}

// A curve caption joined from up to two language strings: first, the joiner,
// then the second (0: none).
struct CurveCaption {
    int curve;
    int first;
    const char* joiner;
    int second;
};

// Response curves, in the order the caption routine gives them.
constexpr CurveCaption kResponseCaptions[] = {
    {0, 101, "", 0},   {1, 102, "", 0},      {2, 111, "", 0},     {14, 82, "", 0},   {15, 82, "- ", 83},
    {16, 82, "2", 0},  {17, 82, "2 - ", 83}, {3, 112, "", 0},     {4, 113, "", 0},   {7, 114, "", 0},
    {8, 114, " - ", 83}, {9, 115, "", 0},    {10, 115, " - ", 83}, {5, 275, "", 0},  {6, 275, " - ", 83},
    {11, 101, " - ", 84}, {12, 102, " - ", 84}, {13, 111, " - ", 84},
};

// Impedance curves 2 and 3 keep the control's own captions.
constexpr CurveCaption kImpedanceCaptions[] = {
    {0, 103, "", 0},
    {1, 104, "", 0},
    {4, 103, "- ", 84},
    {5, 104, "- ", 84},
};

std::string JoinCaption(const ProgramContext& ctx, const CurveCaption& c) {
    std::string text = ctx.LanguageString(c.first) + c.joiner;
    if (c.second != 0) text += ctx.LanguageString(c.second);
    return text;
}

GraphSetup SetupNamed() {
    GraphSetup setup;
    setup.Name = "BodeGraph1";
    return setup;
}

// The window's stored layout of both graphs: everything else takes the
// control's defaults, so the curves no one captions read "Curva-" and their
// number.
PropertyBag WindowLayout() {
    return PropertyBag{{"GridColor", Variant(std::int32_t{0x00999999})},
                       {"GridFineColor", Variant(std::int32_t{0x00CCCCCC})},
                       {"GridStyle", Variant(std::int32_t{2})},
                       {"Transparent", Variant(false)}};
}

// A graph as the window creates it, keeping only what the models wrote into
// it (the curves' values and whether they hold data) and where it is laid
// out now: what the properties dialog changed goes, and so does the history.
void RestoreAsCreated(BodeGraph& graph) {
    const BodeGraph fresh(SetupNamed(), WindowLayout());
    const GraphSettings before = graph.Settings();
    GraphSettings& s = graph.Settings();
    s = fresh.Settings();
    s.GraphX1 = before.GraphX1;
    s.GraphX2 = before.GraphX2;
    s.GraphY1 = before.GraphY1;
    s.GraphY2 = before.GraphY2;
    s.CursorX = before.CursorX;
    s.PrintTitle = before.PrintTitle;
    for (int c = 0; c < kGraphCurves; ++c) {
        GraphCurve& curve = graph.Curve(c);
        GraphCurve restored = fresh.Curve(c);
        restored.Values = curve.Values;
        restored.Enabled = curve.Enabled;
        curve = std::move(restored);
    }
    graph.ClearHistory();
}

}  // namespace

GraphWindow::GraphWindow() {
    graphs_[0] = std::make_unique<BodeGraph>(SetupNamed(), WindowLayout());
    graphs_[1] = std::make_unique<BodeGraph>(SetupNamed(), WindowLayout());
    chkFlagFiltroAttivo.Enabled = false;
    chkFlagFiltroPassivo.Enabled = false;
    chkFlagAmbiente.Enabled = false;
    lblFlagAmbiente.Enabled = false;
    lblFlagFiltroAttivo.Enabled = false;
    lblFlagFiltroPassivo.Enabled = false;
    // The room box is enabled with the project menu; the auto-refresh box
    // stays hidden.
    chkAggiornaGrafici.Visible = false;
    chkAggiornaGrafici.Enabled = false;
    lblAggiornaGrafici.Visible = false;
    for (int i = 0; i < 10; ++i) cmdMemory[static_cast<std::size_t>(i)].Caption = std::to_string(i);
    InizializzaGrafici();
}

void GraphWindow::Load(const ProgramContext& ctx, bool autoRefreshSetting) {
    LayoutOrder = kGraphWindowLayoutOrder;
    imageButtons = PressedLook{};
    zoom = WindowZoom{};
    viewMenu.mnuVisualizzaRisposta.Visible = true;
    FinestraGraficiAperta = true;
    if (autoRefreshSetting) chkAggiornaGrafici.SetTicked(true);
    imgZoom.Enabled = false;
    // The graphs' own texts (pop-up menu, cursor panel, properties dialog)
    // follow the program's language.
    for (int g = 0; g < 2; ++g) {
        BodeGraph1(g).SetLanguageString(
            [&ctx](int n) { return ctx.LanguageString ? ctx.LanguageString(n) : std::string(); });
    }
    // The window's graphs are made anew with it: nothing that the user set
    // in their properties dialogs outlives the window. The room's and the
    // filters' curves, though, are shown or hidden by the computations that
    // write them, and an open may compute them before it loads the window:
    // one written and switched on before this load keeps the visibility its
    // computation gave it, so the room's gain shows after the open that
    // creates the window as after any later open.
    constexpr int kShownByTheirWriters[] = {response_curve::RoomGain,          response_curve::RoomPhase,
                                            response_curve::ActiveFilterGain,  response_curve::ActiveFilterPhase,
                                            response_curve::PassiveFilterGain, response_curve::PassiveFilterPhase};
    std::array<std::pair<bool, bool>, std::size(kShownByTheirWriters)> written{};
    for (std::size_t k = 0; k < written.size(); ++k) {
        const GraphCurve& curve = Response().Curve(kShownByTheirWriters[k]);
        written[k] = {curve.Enabled, curve.Visible};
    }
    RestoreAsCreated(Response());
    RestoreAsCreated(Impedance());
    InizializzaCaptions(ctx);
    InizializzaGrafici();
    for (std::size_t k = 0; k < written.size(); ++k)
        if (written[k].first) Response().CurveVisible(kShownByTheirWriters[k], written[k].second);
    imgZoom.Enabled = true;
}

void GraphWindow::Unload() {
    viewMenu.mnuVisualizzaRisposta.Visible = false;
    viewMenu.mnuVisualizzaRisposta.Checked = false;
    FinestraGraficiAperta = false;
    Visible = false;
}

void GraphWindow::InizializzaCaptions(const ProgramContext& ctx) {
    const auto text = [&ctx](int n) { return ctx.LanguageString(n); };
    lblCaption.Caption = text(graph_text::WindowCaption);
    viewMenu.mnuVisualizzaRispostaCaption = text(graph_text::WindowCaption);
    chkAggiornaGrafici.Enabled = false;
    chkAggiornaGrafici.Visible = false;
    chkAggiornaGrafici.SetTicked(false);
    lblAggiornaGrafici.Visible = false;
    lblAggiornaGrafici.Caption = text(graph_text::ClearCurves);
    lblMemory.Caption = text(graph_text::Memories);
    lblFlagFiltroAttivo.Caption = text(graph_text::ActiveFilter);
    ToolTipFlagFiltroAttivo = text(graph_text::FilterTipPrefix) + text(graph_text::ActiveFilter);
    lblFlagFiltroPassivo.Caption = text(graph_text::PassiveFilter);
    ToolTipFlagFiltroPassivo = text(graph_text::FilterTipPrefix) + text(graph_text::PassiveFilter);
    lblFlagAmbiente.Caption = text(graph_text::Room);
    ToolTipFlagAmbiente = text(graph_text::RoomTip);
    ToolTipZoom = text(graph_text::ZoomTip);
    ToolTipAggiornaGrafici = text(graph_text::ClearCurves);
    ToolTipUndo = text(graph_text::UndoTip);

    Response().Title(text(graph_text::ResponseTitle));
    for (const CurveCaption& c : kResponseCaptions) Response().CurveCaption(c.curve, JoinCaption(ctx, c));
    Impedance().Title(text(graph_text::ImpedanceTitle));
    for (const CurveCaption& c : kImpedanceCaptions) Impedance().CurveCaption(c.curve, JoinCaption(ctx, c));
    if (Resized) Resized();
}

void GraphWindow::InizializzaGrafici() {
    BodeGraph& r = Response();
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
    for (const CurveSetup& s : kResponseCurves) {
        ApplyCurve(r, s);
        if (s.curve == response_curve::MaxPower || s.curve == response_curve::MaxSpl) {
            r.EnableCurveSmoothing(s.curve, true);
            r.CurveSmoothing(s.curve, false);
        }
    }
    const std::int16_t responseScales[4] = {response_curve::BoxSpl, response_curve::MaxSpl,
                                            response_curve::BoxExcursion, response_curve::MaxPower};
    for (int k = 0; k < 4; ++k) r.ScaleCurve(k, responseScales[k]);
    for (int k = 0; k < 4; ++k) r.ScaleCurveVisible(k, true);
    r.FixedXCursorColor(0x00B68900);
    // Fixed tick texts of the outer scales: millimetres of excursion on the
    // left (curve 13, 0 to 50 dB re 1 mm by 5), watts on the right (curve 3,
    // -20 to 30 dB re 1 W by 10).
    const auto mm = [](double db, int decimals) {
        return FormatNumber(Variant(static_cast<float>(std::pow(10.0, db / 20.0))), decimals);
    };
    const std::string excursion[11] = {mm(0, 1),  mm(5, 1),  mm(10, 1), mm(15, 1), mm(20, 0), mm(25, 0),
                                       mm(30, 0), "mm",      " ",       " ",       " "};
    for (int t = 0; t < 11; ++t) r.CurveScaleCaption(2, t, excursion[t]);
    const std::string power[6] = {FormatNumber(Variant(0.01f), 2), FormatNumber(Variant(0.1f), 1), "1", "10",
                                  "100", "1000"};
    for (int t = 0; t < 6; ++t) r.CurveScaleCaption(3, t, power[t]);

    BodeGraph& z = Impedance();
    z.xMin(20);
    z.xRange(3);
    z.GridStyle(2);
    z.EnableCurvesPermanent(false);
    z.EnableCurvesCopy(Variant(false));
    for (const CurveSetup& s : kImpedanceCurves) ApplyCurve(z, s);
    // Two scales, ohms and degrees, of the impedance and phase the graph
    // draws: the properties dialog changes those curves' ranges, and the
    // scales then follow. Scales 0 and 1 stay unassigned while their margins
    // stay reserved, so that the plot lines up with the response graph's; the
    // properties dialog leaves them so (a second ohm scale would repeat the
    // first).
    const std::int16_t impedanceScales[4] = {-1, -1, impedance_curve::TotalImpedance,
                                             impedance_curve::TotalImpedancePhase};
    for (int k = 0; k < 4; ++k) z.ScaleCurve(k, impedanceScales[k]);
    for (int k = 0; k < 4; ++k) z.ScaleCurveVisible(k, true);
    z.ScaleZeroFollowsCurves(false);
}

}  // namespace zeph
