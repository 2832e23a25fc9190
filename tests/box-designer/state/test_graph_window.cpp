// The graph window's two graphs as the models find them, and the layout service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/model/graph_cursor.h"
#include "graph/model/graph_preferences.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/state/main_window.h"

namespace zeph {
namespace {

TEST(GraphWindow, OkInTheImpedanceGraphsPropertiesAddsNoSecondOhmScale) {
    GraphWindow w;
    BodeGraph& z = w.Impedance();
    for (int c : {impedance_curve::TotalImpedance, impedance_curve::TotalImpedancePhase,
                  impedance_curve::BoxImpedance, impedance_curve::BoxImpedancePhase}) {
        z.CurveEnabled(c, true);
        z.CurveVisible(c, true);
    }
    // The dialog is loaded, filled from the graph and applied back twice, and each pass must leave
    // scales 0 and 1 without a curve (-1) even though the box impedance and its phase are enabled
    // and visible too; only the total impedance and its phase hold scales 2 and 3.
    for (int ok = 1; ok <= 2; ++ok) {
        // The dialog is built with two null arguments, so this runs without any window behind it.
        BodeGraphPreferences dialog(nullptr, nullptr);
        dialog.Load();
        FillPreferences(z, dialog);
        AssegnaValoriGrafico(z, dialog);
        EXPECT_EQ(z.ScaleCurve(0), -1) << "OK " << ok;
        EXPECT_EQ(z.ScaleCurve(1), -1) << "OK " << ok;
        EXPECT_EQ(z.ScaleCurve(2), impedance_curve::TotalImpedance) << "OK " << ok;
        EXPECT_EQ(z.ScaleCurve(3), impedance_curve::TotalImpedancePhase) << "OK " << ok;
    }
    // The response graph's scale 0 still follows its curves.
    EXPECT_TRUE(w.Response().ScaleZeroFollowsCurves());
}

// The impedance graph's properties dialog offers the scales of the impedance
// and its phase as drawn. The scales beside the plot label those curves, so
// a value read off a scale is the value drawn after the user changes them.
TEST(GraphWindow, TheImpedanceScalesLabelTheCurvesWhoseRangesTheUserSets) {
    GraphWindow w;
    BodeGraph& z = w.Impedance();
    for (int c : {impedance_curve::TotalImpedance, impedance_curve::TotalImpedancePhase}) {
        z.CurveEnabled(c, true);
        z.CurveVisible(c, true);
    }
    BodeGraphPreferences dialog(nullptr, nullptr);
    dialog.Load();
    FillPreferences(z, dialog);
    // Typed values as a user would enter them: an ohm range of 20, and a phase scale from -90
    // spanning 180.
    dialog.TypeYRange(impedance_curve::TotalImpedance, "20");
    dialog.TypeYMin(impedance_curve::TotalImpedancePhase, "-90");
    dialog.TypeYRange(impedance_curve::TotalImpedancePhase, "180");
    AssegnaValoriGrafico(z, dialog);
    ASSERT_EQ(z.CurveYRange(impedance_curve::TotalImpedance), 20);
    ASSERT_EQ(z.CurveYMin(impedance_curve::TotalImpedancePhase), -90);
    // Each scale that shows a curve is counted by that curve's unit, so a second scale for the
    // same quantity would lift a count to 2 and fail below.
    int ohmScales = 0, degreeScales = 0;
    for (int scale = 0; scale < 4; ++scale) {
        const int c = z.ScaleCurve(scale);
        // A negative curve index means the scale labels nothing.
        if (c < 0) continue;
        SCOPED_TRACE(scale);
        if (z.CurveUDM(c) == "ohm") {
            ++ohmScales;
            // The ohm minimum was not typed, so it is expected to stay at 0.
            EXPECT_EQ(z.CurveYMin(c), 0);
            EXPECT_EQ(z.CurveYRange(c), 20);
        } else if (z.CurveUDM(c) == "deg") {
            ++degreeScales;
            EXPECT_EQ(z.CurveYMin(c), -90);
            EXPECT_EQ(z.CurveYRange(c), 180);
        }
    }
    EXPECT_EQ(ohmScales, 1);
    EXPECT_EQ(degreeScales, 1);
}

TEST(GraphWindow, GraphsAreSetUpWithEveryCurveDisabled) {
    GraphWindow w;
    BodeGraph& r = w.Response();
    BodeGraph& z = w.Impedance();
    // Index 0 of BodeGraph1 is the same object as Response() and index 1 the same as Impedance(),
    // so code using either form reaches the same graph.
    EXPECT_EQ(&w.BodeGraph1(0), &r);
    EXPECT_EQ(&w.BodeGraph1(1), &z);
    // Curves 0 to 19 are checked on both graphs; a fresh window has none enabled, though some are
    // already visible and have scales, units and colours.
    for (int c = 0; c <= 19; ++c) {
        EXPECT_FALSE(r.CurveEnabled(c)) << c;
        EXPECT_FALSE(z.CurveEnabled(c)) << c;
    }
    EXPECT_EQ(r.xMin(), 20);
    EXPECT_EQ(r.xRange(), 2);
    EXPECT_EQ(r.PenDown(), 20);
    EXPECT_EQ(r.PenUp(), 200);
    EXPECT_EQ(z.xRange(), 3);
    EXPECT_EQ(r.CurveYMin(response_curve::BoxSpl), 60);
    EXPECT_EQ(r.CurveYMin(response_curve::MaxPower), -20);
    EXPECT_EQ(r.CurveUDM(response_curve::TotalExcursion), "mm");
    EXPECT_EQ(r.CurveColor(response_curve::TotalSpl), 0x00B68900);
    EXPECT_TRUE(r.CurveVisible(response_curve::ActiveFilterGain));
    EXPECT_FALSE(r.CurveVisible(response_curve::BoxSpl));
    EXPECT_EQ(r.ScaleCurve(2), response_curve::BoxExcursion);
    EXPECT_EQ(z.ScaleCurve(0), -1);
    EXPECT_EQ(z.ScaleCurve(3), impedance_curve::TotalImpedancePhase);
    EXPECT_EQ(z.CurveUDM(impedance_curve::TotalImpedance), "ohm");
    // The filter flag and the undo image start disabled on a new window.
    EXPECT_FALSE(w.chkFlagFiltroAttivo.Enabled);
    EXPECT_FALSE(w.imgUndo.Enabled);
}

TEST(GraphWindow, GraphsHaveTheWindowsGridAndTheControlsOwnCaptions) {
    GraphWindow w;
    for (int g = 0; g < 2; ++g) {
        const BodeGraph& graph = w.BodeGraph1(g);
        EXPECT_EQ(graph.GridColor(), 0x00999999) << g;
        EXPECT_EQ(graph.GridFineColor(), 0x00CCCCCC) << g;
        EXPECT_EQ(graph.GridStyle(), 2) << g;
        EXPECT_FALSE(graph.Transparent()) << g;
        EXPECT_TRUE(graph.PropertiesFile().empty()) << g;
        // Every one of the twenty curves starts with a pen width of 1.
        for (int c = 0; c <= 19; ++c) EXPECT_EQ(graph.CurveWidth(c), 1) << g << " " << c;
    }
    // Nobody captions curves 2 and 3 of the impedance graph.
    EXPECT_EQ(w.Impedance().CurveCaption(impedance_curve::FilterImpedance), "Curva-2");
    EXPECT_EQ(w.Impedance().CurveCaption(impedance_curve::FilterImpedancePhase), "Curva-3");
}

// What the user changed in the properties dialogs goes with the window; the
// curves the models computed stay, since the project file stores them.
TEST(GraphWindow, ReloadingTheWindowRestoresItsGraphsButKeepsTheComputedCurves) {
    ProgramContext ctx;
    // Each language string comes back as "L" and its number, so a caption shows which string it
    // took, for example the response title "L43".
    ctx.LanguageString = [](int n) { return "L" + std::to_string(n); };
    GraphWindow w;
    w.Load(ctx, false);
    BodeGraph& r = w.Response();
    BodeGraph& z = w.Impedance();
    r.Curves(response_curve::TotalSpl, 100, 85.5f);
    r.CurveEnabled(response_curve::TotalSpl, true);
    z.Curves(impedance_curve::TotalImpedance, 40, 7.25f);
    z.CurveEnabled(impedance_curve::TotalImpedance, true);
    r.AddTrace(response_curve::TotalSpl, 0x808080);
    // One added trace puts the history at position 0; after the reload it reads -1, so traces do
    // not survive Unload and Load.
    ASSERT_EQ(r.HistoryPos(), 0);

    // Changes a properties dialog can make.
    r.CurveWidth(response_curve::TotalSpl, 4);
    r.CurveVisible(response_curve::BoxSpl, true);
    r.CurveSmoothing(response_curve::MaxPower, true);
    r.CurveColor(response_curve::TotalSpl, 0x123456);
    r.BackColor(0x00FF00);
    r.GradientBackground(true);
    r.TitleVisible(0);
    r.xMin(200);
    r.PenUp(20000);
    r.Smoothing(6);
    z.CurveCaption(impedance_curve::FilterImpedance, "mine");
    z.ScaleVisible(false);
    z.GridStyle(1);

    // Unload followed by Load rebuilds the graphs' settings from their defaults, undoing every
    // change above.
    w.Unload();
    w.Load(ctx, false);

    EXPECT_EQ(r.CurveWidth(response_curve::TotalSpl), 1);
    EXPECT_FALSE(r.CurveVisible(response_curve::BoxSpl));
    EXPECT_FALSE(r.CurveSmoothing(response_curve::MaxPower));
    EXPECT_EQ(r.CurveColor(response_curve::TotalSpl), 0x00B68900);
    EXPECT_EQ(r.BackColor(), 0xFFFFFF);
    EXPECT_FALSE(r.GradientBackground());
    EXPECT_TRUE(r.TitleVisible());
    EXPECT_EQ(r.xMin(), 20);
    EXPECT_EQ(r.xRange(), 2);
    EXPECT_EQ(r.PenDown(), 20);
    EXPECT_EQ(r.PenUp(), 200);
    EXPECT_EQ(r.Smoothing(), 3);
    EXPECT_EQ(r.HistoryPos(), -1);
    EXPECT_EQ(r.Title(), "L43");
    EXPECT_EQ(z.CurveCaption(impedance_curve::FilterImpedance), "Curva-2");
    EXPECT_EQ(z.CurveCaption(impedance_curve::TotalImpedance), "L103");
    EXPECT_TRUE(z.ScaleVisible());
    EXPECT_EQ(z.GridStyle(), 2);

    // The computed curve data and their enabled flags outlast the reload; MaxPower stays disabled
    // because only its smoothing was changed, never its enabled flag.
    EXPECT_TRUE(r.CurveEnabled(response_curve::TotalSpl));
    EXPECT_EQ(r.Curves(response_curve::TotalSpl, 100), 85.5f);
    EXPECT_TRUE(z.CurveEnabled(impedance_curve::TotalImpedance));
    EXPECT_EQ(z.Curves(impedance_curve::TotalImpedance, 40), 7.25f);
    EXPECT_FALSE(r.CurveEnabled(response_curve::MaxPower));
}

// The pop-up menu, the cursor panel and the properties dialog of both graphs
// speak the program's language, and follow it when it changes.
TEST(GraphWindow, GraphsTakeTheirOwnTextsFromTheProgramsLanguage) {
    ProgramContext ctx;
    ctx.LanguageString = [](int n) { return "L" + std::to_string(n); };
    GraphWindow w;
    w.Load(ctx, false);
    for (int g = 0; g < 2; ++g) {
        // The menu is built from each graph's own language strings, and its last item is string
        // 410 followed by an ellipsis.
        const std::vector<GraphMenuItem> items = GraphMenuItems(w.BodeGraph1(g));
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().caption, "L410...") << g;
    }
    // The context's function is replaced after Load, and the graph returns the new text at once,
    // so a language change reaches the graph with no reload.
    ctx.LanguageString = [](int n) { return "I" + std::to_string(n); };
    EXPECT_EQ(w.Impedance().LanguageString(400), "I400");
}

TEST(MainWindow, LayoutIsAppliedOnlyForItsTwoModesAndNotWhileMinimisedOrStarting) {
    MainWindow m;
    int calls = 0;
    m.LayoutHandler = [&](int, bool) { ++calls; };
    // Of four calls only one reaches the handler: the last two use mode 2 but are made while
    // Minimised, then while AvvioInCorso, is set, so exactly one of modes 1 and 3 is among the
    // modes applied.
    m.ApplicaLayout(1, false);
    m.ApplicaLayout(3, true);
    m.Minimised = true;
    m.ApplicaLayout(2, false);
    m.Minimised = false;
    m.AvvioInCorso = true;
    m.ApplicaLayout(2, false);
    EXPECT_EQ(calls, 1);
    // A new main window also starts with its save-project menu item disabled.
    EXPECT_FALSE(m.mnuFileSalvaProgetto.Enabled);
}

}  // namespace
}  // namespace zeph
