// The graph window's two graphs as the models find them, and the layout service.
#include <gtest/gtest.h>

#include "main-window/graph_window.h"
#include "main-window/main_window.h"

namespace zeph {
namespace {

// BodeGraph1 indexes the two graphs: 0 gives the Response graph and 1 the Impedance graph. Curve
// indices 0 to 19 start disabled on both graphs, whatever their other settings.
TEST(GraphWindow, GraphsAreSetUpWithEveryCurveDisabled) {
    GraphWindow w;
    BodeGraph& r = w.Response();
    BodeGraph& z = w.Impedance();
    EXPECT_EQ(&w.BodeGraph1(0), &r);
    EXPECT_EQ(&w.BodeGraph1(1), &z);
    for (int c = 0; c <= 19; ++c) {
        EXPECT_FALSE(r.CurveEnabled(c)) << c;
        EXPECT_FALSE(z.CurveEnabled(c)) << c;
    }
    EXPECT_EQ(r.xMin(), 20);
    EXPECT_EQ(r.xRange(), 2);
    EXPECT_EQ(r.PenDown(), 20);
    EXPECT_EQ(r.PenUp(), 200);
    // The Impedance graph's x range is 3, where the Response graph's is 2.
    EXPECT_EQ(z.xRange(), 3);
    EXPECT_EQ(r.CurveYMin(rc::BoxSpl), 60);
    EXPECT_EQ(r.CurveYMin(rc::MaxPower), -20);
    EXPECT_EQ(r.CurveUDM(rc::TotalExcursion), "mm");
    EXPECT_EQ(r.CurveColor(rc::TotalSpl), 0x00B68900);
    EXPECT_TRUE(r.CurveVisible(rc::ActiveFilterGain));
    EXPECT_FALSE(r.CurveVisible(rc::BoxSpl));
    EXPECT_EQ(r.ScaleCurve(2), rc::BoxExcursion);
    // On the Impedance graph, scale slot 0 holds no curve, shown by -1, while slot 3 holds the box
    // impedance phase curve.
    EXPECT_EQ(z.ScaleCurve(0), -1);
    EXPECT_EQ(z.ScaleCurve(3), ic::BoxImpedancePhase);
    EXPECT_EQ(z.CurveUDM(ic::TotalImpedance), "ohm");
    EXPECT_FALSE(w.chkFlagFiltroAttivo.Enabled);
    EXPECT_FALSE(w.imgUndo.Enabled);
}

// Four calls give only one handler call: exactly one of modes 1 and 3 reaches it, and each call
// for mode 2 is made while Minimised or AvvioInCorso is set.
TEST(MainWindow, LayoutIsAppliedOnlyForItsTwoModesAndNotWhileMinimisedOrStarting) {
    MainWindow m;
    int calls = 0;
    m.LayoutHandler = [&](int, bool) { ++calls; };
    m.ApplicaLayout(1, false);
    m.ApplicaLayout(3, true);
    m.Minimised = true;
    m.ApplicaLayout(2, false);
    m.Minimised = false;
    m.AvvioInCorso = true;
    m.ApplicaLayout(2, false);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m.mnuFileSalvaProgetto.Enabled);
}

}  // namespace
}  // namespace zeph
