// The graph window's load, captions, titles and the fixed tick texts of its
// response graph.
#include <gtest/gtest.h>

#include <string>

#include "common/numbers.h"
#include "box-designer/state/graph_window.h"

namespace zeph {
namespace {

// Every test gets a fresh context and window; the language lookup turns each string number into
// "L" plus that number, so an expected text shows which strings a routine asked for and how it
// joined them.
class GraphWindowTexts : public ::testing::Test {
protected:
    GraphWindowTexts() {
        ctx.LanguageString = [](int n) { return "L" + std::to_string(n); };
    }
    ProgramContext ctx;
    GraphWindow w;
};

TEST_F(GraphWindowTexts, CurveCaptionsJoinTheirStringsWithTheLiteralJoiners) {
    w.InizializzaCaptions(ctx);
    const BodeGraph& r = w.Response();
    // Each entry pairs a response-curve index with its expected caption after InizializzaCaptions.
    // The joiners are compared literally, so curve 15's "L82- L83" must keep its missing space,
    // unlike the " - " of its neighbours.
    const struct {
        int curve;
        const char* caption;
    } response[] = {
        {0, "L101"},        {1, "L102"},          {2, "L111"},        {3, "L112"},       {4, "L113"},
        {5, "L275"},        {6, "L275 - L83"},    {7, "L114"},        {8, "L114 - L83"}, {9, "L115"},
        {10, "L115 - L83"}, {11, "L101 - L84"},   {12, "L102 - L84"}, {13, "L111 - L84"}, {14, "L82"},
        {15, "L82- L83"},   {16, "L822"},         {17, "L822 - L83"},
    };
    // Streaming the index names the failing curve, which the caption alone would not.
    for (const auto& c : response) EXPECT_EQ(r.CurveCaption(c.curve), c.caption) << c.curve;
    const BodeGraph& z = w.Impedance();
    EXPECT_EQ(z.CurveCaption(0), "L103");
    EXPECT_EQ(z.CurveCaption(1), "L104");
    // The impedance graph's joined captions use "- " with no leading space, for curves 4 and 5
    // alike.
    EXPECT_EQ(z.CurveCaption(4), "L103- L84");
    EXPECT_EQ(z.CurveCaption(5), "L104- L84");
    // Curves 2 and 3 keep the control's own captions.
    EXPECT_EQ(z.CurveCaption(2), "Curva-2");
    EXPECT_EQ(z.CurveCaption(3), "Curva-3");
    EXPECT_EQ(r.Title(), "L43");
    EXPECT_EQ(z.Title(), "L44");
}

TEST_F(GraphWindowTexts, ToolbarTextsAndTooltipsComeFromTheLanguage) {
    int resized = 0;
    // The counter shows that InizializzaCaptions raises Resized once per call.
    w.Resized = [&] { ++resized; };
    w.InizializzaCaptions(ctx);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(w.lblCaption.Caption, "L59");
    EXPECT_EQ(w.viewMenu.mnuVisualizzaRispostaCaption, "L59");
    EXPECT_EQ(w.lblAggiornaGrafici.Caption, "L261");
    EXPECT_EQ(w.ToolTipAggiornaGrafici, "L261");
    EXPECT_EQ(w.lblMemory.Caption, "L98");
    EXPECT_EQ(w.lblFlagFiltroAttivo.Caption, "L88");
    // The filter-flag tooltips put string 91 straight before the label's string with no separator,
    // e.g. "L91" + "L88".
    EXPECT_EQ(w.ToolTipFlagFiltroAttivo, "L91L88");
    EXPECT_EQ(w.lblFlagFiltroPassivo.Caption, "L89");
    EXPECT_EQ(w.ToolTipFlagFiltroPassivo, "L91L89");
    EXPECT_EQ(w.lblFlagAmbiente.Caption, "L275");
    EXPECT_EQ(w.ToolTipFlagAmbiente, "L131");
    EXPECT_EQ(w.ToolTipZoom, "L77");
}

TEST_F(GraphWindowTexts, LoadUnticksAndHidesTheAutoRefreshBoxEvenWhenItsSettingWasOn) {
    std::vector<int> clicks;
    // The handler records the box's value at each click, so the vector shows the order in which
    // Load set and then cleared it.
    w.chkAggiornaGrafici.Click = [&] { clicks.push_back(w.chkAggiornaGrafici.Value()); };
    w.Load(ctx, true);
    // Ticked from the setting, then cleared by the caption routine: the
    // handler saw both, so the setting ends False.
    EXPECT_EQ(clicks, (std::vector<int>{1, 0}));
    EXPECT_FALSE(w.chkAggiornaGrafici.Visible);
    EXPECT_FALSE(w.chkAggiornaGrafici.Enabled);
    EXPECT_FALSE(w.lblAggiornaGrafici.Visible);
    EXPECT_TRUE(w.FinestraGraficiAperta);
    EXPECT_TRUE(w.viewMenu.mnuVisualizzaRisposta.Visible);
    EXPECT_TRUE(w.imgZoom.Enabled);
    EXPECT_EQ(w.LayoutOrder, 10);

    clicks.clear();
    // With the setting off, the box is never ticked, so no click reaches the handler.
    w.Load(ctx, false);
    EXPECT_TRUE(clicks.empty());

    // Activated(true) ticks the view-menu item; Unload then hides and unticks it and clears the
    // open flag.
    w.Activated(true);
    EXPECT_TRUE(w.viewMenu.mnuVisualizzaRisposta.Checked);
    w.Unload();
    EXPECT_FALSE(w.viewMenu.mnuVisualizzaRisposta.Visible);
    EXPECT_FALSE(w.viewMenu.mnuVisualizzaRisposta.Checked);
    EXPECT_FALSE(w.FinestraGraficiAperta);
}

TEST_F(GraphWindowTexts, ReloadRestoresTheScalesButKeepsTheCurvesAndTheirState) {
    BodeGraph& r = w.Response();
    // Index 10 of the total-SPL curve gets 85, a value that Load must leave untouched.
    r.Curves(response_curve::TotalSpl, 10, 85.0f);
    r.CurveEnabled(response_curve::TotalSpl, true);
    r.CurveYMin(response_curve::MaxSpl, 40);
    r.CurveVisible(response_curve::TotalSpl, false);
    w.Load(ctx, false);
    // The maximum-SPL scale was lowered to 40 and Load puts it back to 60, while the curve's data
    // and enabled state survive.
    EXPECT_EQ(r.CurveYMin(response_curve::MaxSpl), 60);
    EXPECT_TRUE(r.CurveVisible(response_curve::TotalSpl));
    EXPECT_TRUE(r.CurveEnabled(response_curve::TotalSpl));
    EXPECT_FLOAT_EQ(r.Curves(response_curve::TotalSpl, 10), 85.0f);
}

// The room's and the filters' curves keep what their computations set when
// the window is set up after them; a curve no computation has switched on
// takes the window's own set-up.
TEST_F(GraphWindowTexts, ReloadKeepsTheRoomAndFilterCurvesAsTheirComputationsShowedThem) {
    BodeGraph& r = w.Response();
    struct Case {
        int curve;
        bool enabled, visible;
        bool visibleAfter;
    };
    // An enabled curve keeps the visibility its computation gave it through Load. The disabled
    // passive-filter curve takes the window's own set-up and ends visible. Every curve keeps its
    // enabled flag.
    const Case cases[] = {{response_curve::RoomGain, true, true, true},
                          {response_curve::RoomPhase, true, false, false},
                          {response_curve::ActiveFilterGain, true, false, false},
                          {response_curve::PassiveFilterGain, false, false, true}};
    for (const Case& c : cases) {
        r.CurveEnabled(c.curve, c.enabled);
        r.CurveVisible(c.curve, c.visible);
    }
    w.Load(ctx, false);
    for (const Case& c : cases) {
        EXPECT_EQ(r.CurveVisible(c.curve), c.visibleAfter) << "curve " << c.curve;
        EXPECT_EQ(r.CurveEnabled(c.curve), c.enabled) << "curve " << c.curve;
    }
}

TEST(GraphWindowTicks, OuterScalesOfTheResponseGraphReadMillimetresAndWatts) {
    // The tick texts are built in the constructor, so the separator is forced to '.' only around
    // the construction and restored at once. The expected strings such as "1.8" then hold on any
    // machine.
    const char previous = LocaleDecimalSeparator();
    SetLocaleDecimalSeparator('.');
    GraphWindow w;
    SetLocaleDecimalSeparator(previous);
    const BodeGraph& r = w.Response();
    // Curve 2 has eleven tick slots: seven numbers, the unit "mm", then three single spaces.
    const char* mm[11] = {"1.0", "1.8", "3.2", "5.6", "10", "18", "32", "mm", " ", " ", " "};
    for (int t = 0; t < 11; ++t) EXPECT_EQ(r.CurveScaleCaption(2, t), mm[t]) << t;
    const char* watt[6] = {"0.01", "0.1", "1", "10", "100", "1000"};
    for (int t = 0; t < 6; ++t) EXPECT_EQ(r.CurveScaleCaption(3, t), watt[t]) << t;
    // Past the sixth watt tick, and on curves with no fixed ticks, the caption is empty.
    EXPECT_EQ(r.CurveScaleCaption(3, 6), "");
    EXPECT_EQ(r.CurveScaleCaption(0, 0), "");
    EXPECT_EQ(w.Impedance().CurveScaleCaption(2, 0), "");
}

TEST(GraphWindowLook, ImageButtonsMoveOncePerPressAndNotOnAStrayRelease) {
    PressedLook look;
    // Release answers true only after an unmatched Press, and Press only when no press is pending.
    // A repeated press or release therefore moves the image once at most.
    EXPECT_FALSE(look.Release());  // a release with no press before it
    EXPECT_TRUE(look.Press());
    EXPECT_FALSE(look.Press());
    EXPECT_TRUE(look.Release());
    EXPECT_FALSE(look.Release());  // the second release of a double click
    EXPECT_TRUE(look.Press());
}

TEST(GraphWindowLook, TheRoomBoxTheMemoriesAndTheUndoImageAreShown) {
    // A window that was never loaded already shows the room box disabled, ten memory buttons
    // captioned "0" to "9" and a hidden auto-refresh box.
    GraphWindow w;
    EXPECT_TRUE(w.chkFlagAmbiente.Visible);
    EXPECT_TRUE(w.lblFlagAmbiente.Visible);
    EXPECT_FALSE(w.chkFlagAmbiente.Enabled) << "enabled once a project is open";
    EXPECT_TRUE(w.imgUndo.Visible);
    EXPECT_TRUE(w.lblMemory.Visible);
    EXPECT_FALSE(w.chkAggiornaGrafici.Visible);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(w.cmdMemory[static_cast<std::size_t>(i)].Visible);
        EXPECT_EQ(w.cmdMemory[static_cast<std::size_t>(i)].Caption, std::to_string(i));
    }
    EXPECT_TRUE(w.chkFlagFiltroAttivo.Visible);
}

}  // namespace
}  // namespace zeph
