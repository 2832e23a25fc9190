// The curve view: graph set-up, join proposal, level and delay matching,
// joins and their re-application, the whole copy of an imported impedance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <string>

#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "driver-editor/procedures/curve_view.h"
#include "driver-editor/procedures/driver_curves_in_graph.h"
#include "driver-editor/procedures/driver_file_rules.h"
#include "driver-editor/procedures/kelvra_test_support.h"
#include "driver-editor/procedures/kelvra_woofer.h"
#include "graph/model/draw_surface.h"
#include "graph/model/graph_cursor.h"
#include "graph/model/graph_drawing.h"

namespace zeph {
namespace {

void SetWoofer(clsLoudspeaker& d) {
    testing::SetKelvraWoofer(d);
    d.SetParameter(parameter::OffAxisAngle, Variant(30));
}

class CurveViewTest : public ::testing::Test, public zeph::testing::DriverProgramFixture {
protected:
    void SetUp() override {
        SetLocaleDecimalSeparator('.');
        SetWoofer(driver);
        view = std::make_unique<CurveView>(ctx, *graph, driver);
        view->EnableSave = [this] { ++saveEnabled; };
        view->ImpostaGrafico();
        view->AggiornaCurveAltoparlante();
    }
    BodeGraph& g() { return *graph; }
    // A response file: a falling line of level and a phase of a fixed delay.
    std::string ResponseFile(float level) {
        std::string text;
        for (int i = 0; i <= 500; i += 10)
            text += std::to_string(GridFrequency(i)) + " " + std::to_string(level - 0.01f * i) + " " +
                    std::to_string(-20.0f) + "\n";
        return folder.Write("r" + std::to_string(files++) + ".frd", text);
    }
    std::string ImpedanceFile() {
        std::string text;
        for (int i = 0; i <= 500; i += 5) {
            const double f = GridFrequency(i);
            text += std::to_string(f) + " " + std::to_string(7.0 + std::fabs(std::log10(f / 300.0)) * 4) + " 15\n";
        }
        return folder.Write("z" + std::to_string(files++) + ".zma", text);
    }
    bool ImportResponse(float level) {
        ui.openAnswers = {ResponseFile(level)};
        return view->ImportaRisposta();
    }
    bool ImportImpedance() {
        ui.openAnswers = {ImpedanceFile()};
        return view->ImportaImpedenza();
    }

    clsLoudspeaker driver;
    std::unique_ptr<CurveView> view;
    zeph::testing::TempFolder folder;
    int files = 0;
    int saveEnabled = 0;
};

TEST_F(CurveViewTest, SetUpGivesEachCurveItsScaleColourAndCaption) {
    struct Row {
        int curve;
        const char* unit;
        float yMin, yRange;
        std::int32_t color;
        bool visible;
        const char* caption;
    };
    const Row rows[] = {
        {0, "dB", 60, 50, 204, true, "Response"},
        {1, "deg", -180, 360, 51 + 51 * 256 + 51 * 65536, false, "Phase"},
        {2, "ohm", 0, 50, 221 * 65536, true, "Impedance"},
        {3, "deg", -180, 360, 102 * 256, true, "Impedance phase"},
        {4, "dB", 60, 50, 255, true, "Response imported"},
        {5, "deg", -180, 360, 255 + 255 * 65536, true, "Phase imported"},
        {6, "ohm", 0, 50, 255 * 65536, true, "Impedance imported"},
        {7, "deg", -180, 360, 255 * 256, false, "Impedance phase imported"},
        {12, "dB", 60, 50, 170 + 170 * 65536, true, "Response 30\xC2\xB0"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(g().CurveUDM(r.curve), r.unit) << r.curve;
        EXPECT_EQ(g().CurveYMin(r.curve), r.yMin) << r.curve;
        EXPECT_EQ(g().CurveYRange(r.curve), r.yRange) << r.curve;
        EXPECT_EQ(g().CurveColor(r.curve), r.color) << r.curve;
        EXPECT_EQ(g().CurveVisible(r.curve), r.visible) << r.curve;
        EXPECT_EQ(g().CurveCaption(r.curve), r.caption) << r.curve;
        EXPECT_EQ(g().EnableCurveScale(r.curve), r.curve == 1 || r.curve == 2 || r.curve == 5) << r.curve;
    }
    EXPECT_EQ(g().ScaleCurve(0), 0);
    EXPECT_EQ(g().ScaleCurve(1), 3);
    EXPECT_EQ(g().ScaleCurve(2), 2);
    EXPECT_EQ(g().TitleColor(), 221 * 65536);
    // The redraw enabled the computed curves and the off-axis curve.
    for (int c : {0, 1, 2, 3, 12}) EXPECT_TRUE(g().CurveEnabled(c)) << c;
    EXPECT_FALSE(g().CurveEnabled(4));
    // Enter in the angle box draws curve 12 again at the typed angle, as the
    // caption says, leaves the response alone, and the driver takes the
    // angle drawn as a change (it once kept its own: the file was saved
    // with an angle other than the one drawn).
    const float before = g().Curves(12, 400);
    const GridCurve response = ReadGraphCurve(g(), 0);
    int changes = 0;
    view->CurvesChanged = [&changes] { ++changes; };
    view->txtAngoloFuoriAsse = "45,6";
    view->TakeAngle(AngleTaker::Enter);
    EXPECT_EQ(g().CurveCaption(12), "Response 46\xC2\xB0");
    EXPECT_LT(g().Curves(12, 400), before - 1);
    EXPECT_EQ(ReadGraphCurve(g(), 0), response);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::OffAxisAngle), 46.0f);
    EXPECT_EQ(view->txtAngoloFuoriAsse, "46");
    EXPECT_EQ(changes, 1);
    view->TakeAngle(AngleTaker::Enter);  // the same angle again is no change
    EXPECT_EQ(changes, 1);
    // Back at the driver's own angle it is the curve the driver gives.
    view->txtAngoloFuoriAsse = "30";
    view->TakeAngle(AngleTaker::Enter);
    EXPECT_FLOAT_EQ(g().Curves(12, 400), before);
}

TEST(JoinProposal, FromTheCurvesAtTheClickedPoint) {
    SetLocaleDecimalSeparator('.');
    struct Case {
        int k;
        float c0, c1, c4, c5;
        const char *frequency, *level, *delay, *distance;
    };
    // k 200 is 200 Hz, 300 is 2 kHz, 0 is 2 Hz.
    const Case cases[] = {
        {200, 90, -30, 80, -102, "200.00", "10.00", "-1.00", "-344.00"},
        {300, 85, 10, 86.5f, 10, "2000.00", "-1.50", "0.00", "0.00"},
        {300, 85, 0, 85, 72, "2000.00", "0.00", "0.10", "34.40"},
        {0, 60, 0, 0, 0, "2.00", "60.00", "0.00", "0.00"},  // outside the file: curves 4 and 5 hold 0
    };
    BodeGraph graph(zeph::testing::DriverGraphSetup());
    for (const Case& c : cases) {
        graph.Curves(0, c.k, c.c0);
        graph.Curves(1, c.k, c.c1);
        graph.Curves(4, c.k, c.c4);
        graph.Curves(5, c.k, c.c5);
        JoinProposal p = ProposeJoin(graph, c.k);
        EXPECT_EQ(FormatSingle(p.FrequencyHz, 2), c.frequency) << c.k;
        EXPECT_EQ(FormatSingle(p.LevelDb, 2), c.level) << c.k;
        EXPECT_EQ(FormatSingle(p.DelayMs, 2), c.delay) << c.k;
        EXPECT_EQ(FormatSingle(p.DistanceMm, 2), c.distance) << c.k;
    }
}

TEST_F(CurveViewTest, AClickFillsOnlyTheEnabledBoxes) {
    view->MouseClick(200);
    EXPECT_EQ(view->txtFrequenzaUnioneRisposta.Text, "");
    EXPECT_EQ(view->txtLivello.Text, "");
    ASSERT_TRUE(ImportImpedance());
    view->MouseClick(200);
    EXPECT_EQ(view->txtFrequenzaUnioneImpedenza.Text, "200.00");
    EXPECT_EQ(view->txtFrequenzaUnioneRisposta.Text, "");
    ASSERT_TRUE(ImportResponse(80));
    view->MouseClick(300);  // both panels imported: one click fills both
    EXPECT_EQ(view->txtFrequenzaUnioneImpedenza.Text, "2000.00");
    EXPECT_EQ(view->txtFrequenzaUnioneRisposta.Text, "2000.00");
}

// A response measured from 100 Hz to 5 kHz holds no data beyond. A click
// there proposed the level of the whole response (curve 4 reads 0 there),
// which lifted the measurement 80 dB off the chart, and a delay from a phase
// of 0. It proposes what makes the curves meet where the join takes place:
// at the file's nearest end.
TEST_F(CurveViewTest, AClickBeyondTheFilesFrequenciesMatchesTheCurvesAtItsNearestEnd) {
    const int lo = GridPointAtOrAbove(100.0), hi = GridPointAtOrAbove(5000.0);
    std::string text;
    for (int i = lo; i <= hi; i += 5) text += std::to_string(GridFrequency(i)) + " 80 -60\n";
    ui.openAnswers = {folder.Write("part.frd", text)};
    ASSERT_TRUE(view->ImportaRisposta());
    ASSERT_EQ(CurveRange(g(), kelvra_curve::ImportedSpl), (DataRange{lo, hi}));
    for (const auto& [click, end] : {std::pair{lo - 40, lo}, std::pair{hi + 40, hi}, std::pair{lo + 50, lo + 50}}) {
        SCOPED_TRACE(click);
        view->MouseClick(click);
        EXPECT_EQ(view->txtFrequenzaUnioneRisposta.Text, FormatSingle(g().Frequency(click), 2));
        view->ApplicaLivello();
        view->ApplicaRitardo();
        EXPECT_NEAR(g().Curves(4, end), g().Curves(0, end), 1e-3);
        EXPECT_NEAR(g().Curves(5, end), g().Curves(1, end), 1e-2);
        EXPECT_NEAR(ParseNumber(view->lblDistanzaValue), ParseNumber(view->txtRitardo.Text) * 344.0f, 1.0f);
    }
    // Joined there, the response runs on without a step.
    view->MouseClick(hi + 40);
    view->ApplicaLivello();
    view->ApplicaRitardo();
    view->UnioneRisposta();
    EXPECT_NEAR(g().Curves(0, hi), g().Curves(0, hi - 1), 0.05);
}

TEST_F(CurveViewTest, AppliedProposalsMakeTheImportedCurvesMeetTheComputedOnes) {
    ASSERT_TRUE(ImportResponse(80));
    EXPECT_EQ(view->ResponsePanel(), PanelState::Imported);
    EXPECT_EQ(view->txtLivello.Text, "0.00");
    const int k = 250;
    view->MouseClick(k);
    const std::string distance = view->lblDistanzaValue;
    view->ApplicaLivello();
    view->ApplicaRitardo();
    // The boxes round the proposal to 2 decimals; applied untouched they
    // give the values they round: the curves meet at the clicked point, and
    // the distance stays as proposed (it jumped to 344 times the rounded
    // delay, and the phases missed by up to 18 degrees at 10 kHz).
    EXPECT_NEAR(g().Curves(4, k), g().Curves(0, k), 1e-3);
    EXPECT_NEAR(g().Curves(5, k), g().Curves(1, k), 1e-2);
    EXPECT_EQ(view->lblDistanzaValue, distance);
    // A delay the user types is applied as typed.
    view->txtRitardo.Text = "0.25";
    view->ApplicaRitardo();
    EXPECT_EQ(view->lblDistanzaValue, "86.00");
    EXPECT_NEAR(g().DelayReference(5), 0.25e-3f, 1e-9);
    view->MouseClick(k);
    view->ApplicaRitardo();
    EXPECT_NEAR(g().Curves(5, k), g().Curves(1, k), 1e-2);

    // A second click proposes the whole shift (the one applied plus what
    // remains), so applying it makes the curves meet there too.
    const float applied = ParseNumber(view->txtLivello.Text);
    const float remaining = g().Curves(0, 350) - g().Curves(4, 350);
    view->MouseClick(350);
    const float proposed = ParseNumber(view->txtLivello.Text);
    EXPECT_NEAR(proposed, applied + remaining, 0.006);
    view->ApplicaLivello();
    EXPECT_NEAR(g().Curves(4, 350), g().Curves(0, 350), 0.011);
    view->MouseClick(300);
    view->ApplicaRitardo();
    EXPECT_NEAR(g().Curves(5, 300), g().Curves(1, 300), 360.0 * 2000 * 0.005e-3 + 1e-3);

    // Applying unchanged boxes shifts nothing.
    view->ApplicaLivello();
    const float again = g().Curves(4, 200);
    view->ApplicaLivello();
    EXPECT_EQ(g().Curves(4, 200), again);
}

TEST_F(CurveViewTest, ANewImportStartsFromZeroShift) {
    ASSERT_TRUE(ImportResponse(80));
    view->txtLivello.Text = "5";
    view->ApplicaLivello();
    view->txtRitardo.Text = "0.25";
    view->ApplicaRitardo();
    ASSERT_TRUE(ImportResponse(80));
    EXPECT_EQ(view->txtLivello.Text, "0.00");
    EXPECT_EQ(view->txtRitardo.Text, "0.00");
    EXPECT_EQ(g().ValueReference(4), 0.0f);
    EXPECT_EQ(g().DelayReference(5), 0.0f);
    // A level now shifts the fresh curve by exactly that level.
    const float fresh = g().Curves(4, 200);
    view->txtLivello.Text = "2";
    view->ApplicaLivello();
    EXPECT_FLOAT_EQ(g().Curves(4, 200), fresh + 2.0f);
}

TEST_F(CurveViewTest, ResponseJoinSplicesAndLastsThroughRecomputation) {
    ASSERT_TRUE(ImportResponse(80));
    view->txtFrequenzaUnioneRisposta.Text = "0";
    view->UnioneRisposta();  // 0 or less: nothing
    EXPECT_EQ(view->ResponsePanel(), PanelState::Imported);

    view->MouseClick(250);
    view->ApplicaLivello();
    const GridCurve computed = ReadGraphCurve(g(), 0);
    const GridCurve imported = ReadGraphCurve(g(), 4);
    view->txtFrequenzaUnioneRisposta.Text = "500";
    view->UnioneRisposta();
    EXPECT_EQ(view->ResponsePanel(), PanelState::Joined);
    EXPECT_FALSE(view->ResponseControlsEnabled());
    EXPECT_EQ(saveEnabled, 1);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::FJoinResponse), 500.0f);
    EXPECT_FALSE(g().CurveEnabled(4));
    const int k = 240;  // first point at or above 500 Hz
    EXPECT_EQ(g().Curves(0, k), computed[k]);
    EXPECT_FLOAT_EQ(g().Curves(0, 400), imported[400] + computed[k] - imported[k]);
    const GridCurve joined = ReadGraphCurve(g(), 0);
    const GridCurve joinedPhase = ReadGraphCurve(g(), 1);

    // A recomputation, and an impedance import after it, keep the join.
    view->AggiornaCurveAltoparlante();
    EXPECT_EQ(ReadGraphCurve(g(), 0), joined);
    ASSERT_TRUE(ImportImpedance());
    EXPECT_EQ(ReadGraphCurve(g(), 0), joined);
    EXPECT_EQ(ReadGraphCurve(g(), 1), joinedPhase);

    // A new response import discards the splice and clears its join.
    ASSERT_TRUE(ImportResponse(70));
    EXPECT_EQ(driver.ParameterSingle(parameter::FJoinResponse), 0.0f);
    EXPECT_EQ(ReadGraphCurve(g(), 0), computed);
    EXPECT_EQ(view->ResponsePanel(), PanelState::Imported);
}

TEST_F(CurveViewTest, ImportedPhaseTakenWhole) {
    ASSERT_TRUE(ImportResponse(80));
    view->chkUsaFaseImportata = true;
    view->txtFrequenzaUnioneRisposta.Text = "1000";
    view->UnioneRisposta();
    EXPECT_FALSE(view->chkUsaFaseImportata);
    EXPECT_EQ(ReadGraphCurve(g(), 1), ReadGraphCurve(g(), 5));
}

TEST_F(CurveViewTest, ImpedanceJoinAndWholeCopy) {
    ASSERT_TRUE(ImportImpedance());
    EXPECT_EQ(saveEnabled, 1);
    const GridCurve computed = ReadGraphCurve(g(), 2);

    view->UsaImpedenzaImportata();
    EXPECT_EQ(view->ImpedancePanel(), PanelState::Imported);  // the whole copy keeps the panel's state
    EXPECT_EQ(ReadGraphCurve(g(), 2), ReadGraphCurve(g(), 6));
    EXPECT_EQ(ReadGraphCurve(g(), 3), ReadGraphCurve(g(), 7));
    for (int c : {2, 3, 6, 7}) EXPECT_TRUE(g().CurveEnabled(c)) << c;
    // The join frequency is that of the lowest impedance above Fs (30 Hz):
    // the file's minimum lies at 300 Hz, grid point 218 is the first above it.
    const int k0 = g().FrequencyIndex(30);
    int lowest = k0 + 1;
    for (int i = k0 + 1; i <= 500; ++i)
        if (g().Curves(2, i) < g().Curves(2, lowest)) lowest = i;
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::FJoinImpedance), g().Frequency(lowest));
    EXPECT_NEAR(g().Frequency(lowest), 300.0f, 10.0f);

    // The copy is re-applied by a recomputation.
    view->AggiornaCurveAltoparlante();
    EXPECT_EQ(ReadGraphCurve(g(), 2), ReadGraphCurve(g(), 6));

    // The join stays available; joining at 1 kHz keeps the copy below.
    view->txtFrequenzaUnioneImpedenza.Text = "1000";
    view->UnioneImpedenza();
    EXPECT_EQ(view->ImpedancePanel(), PanelState::Joined);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::FJoinImpedance), 1000.0f);
    const GridCurve joined = ReadGraphCurve(g(), 2);
    view->AggiornaCurveAltoparlante();
    EXPECT_EQ(ReadGraphCurve(g(), 2), joined);

    // Another impedance import discards both and clears the join.
    ASSERT_TRUE(ImportImpedance());
    EXPECT_EQ(driver.ParameterSingle(parameter::FJoinImpedance), 0.0f);
    EXPECT_EQ(ReadGraphCurve(g(), 2), computed);
}

// A measurement covers part of the grid only; the zeros beyond its
// frequencies are no impedance. The whole copy took the first of them (just
// above the file's last frequency, or between Fs and its first) as the
// impedance minimum, and the driver stored that frequency.
TEST_F(CurveViewTest, WholeCopyFindsTheMinimumWithinTheFilesFrequencies) {
    struct Range {
        int first, last;
    };
    for (const Range r : {Range{100, 430}, Range{170, 430}, Range{60, 500}}) {
        SCOPED_TRACE(std::to_string(r.first) + ".." + std::to_string(r.last));
        std::string text;
        for (int i = r.first; i <= r.last; i += 5) {
            const double f = GridFrequency(i);
            text += std::to_string(f) + " " + std::to_string(7.0 + std::fabs(std::log10(f / 300.0)) * 4) + " 15\n";
        }
        ui.openAnswers = {folder.Write("part" + std::to_string(files++) + ".zma", text)};
        ASSERT_TRUE(view->ImportaImpedenza());
        view->UsaImpedenzaImportata();
        EXPECT_NEAR(driver.ParameterSingle(parameter::FJoinImpedance), 300.0f, 10.0f);
    }
}

// An imported impedance is drawn on the ohm scale the graph shows (that of
// the computed impedance), also after that scale was changed: a flat 8 ohm
// file lies on the row of 8 ohm.
TEST_F(CurveViewTest, ImportedImpedanceIsDrawnOnTheShownOhmScale) {
    std::string text;
    for (int i = 0; i <= 500; i += 5) text += std::to_string(GridFrequency(i)) + " 8 0\n";
    ui.openAnswers = {folder.Write("flat.zma", text)};
    ASSERT_TRUE(view->ImportaImpedenza());
    ASSERT_EQ(g().ScaleCurve(2), kelvra_curve::DriverImpedance);

    RecordingSurface surface;
    DrawingView drawing(&surface);
    g().SetView(&drawing);
    g().SetTextMeasurer(&surface);
    const std::int32_t blue = 255 * 65536;
    const auto rowsOfImported = [&] {
        std::set<double> rows;
        for (const RecordingSurface::Op& op : surface.Ops())
            if ((op.kind == RecordingSurface::Kind::Line || op.kind == RecordingSurface::Kind::Pixel) &&
                op.color == blue)
                rows.insert(op.y2);
        return rows;
    };
    for (const auto& [yMin, yRange] : {std::pair{0.0f, 50.0f}, std::pair{5.0f, 20.0f}}) {
        g().CurveYMin(kelvra_curve::DriverImpedance, yMin);
        g().CurveYRange(kelvra_curve::DriverImpedance, yRange);
        surface.Reset();
        g().CurvesChanged(true);
        // The row of 8 ohm on the shown scale, from the plot's own edges.
        const double top = g().GraphY1(), bottom = g().GraphY2();
        const double row = std::round(top + (bottom - top) * (yMin + yRange - 8.0) / yRange);
        const std::set<double> rows = rowsOfImported();
        ASSERT_EQ(rows.size(), 1u) << yMin;
        EXPECT_NEAR(*rows.begin(), row, 1.0) << yMin;
    }
    g().SetView(nullptr);
    g().SetTextMeasurer(nullptr);
}

TEST_F(CurveViewTest, AJoinAboveTheGridJoinsAtItsLastPoint) {
    ASSERT_TRUE(ImportImpedance());
    const GridCurve computed = ReadGraphCurve(g(), 2);
    view->txtFrequenzaUnioneImpedenza.Text = "300000";
    view->UnioneImpedenza();
    EXPECT_EQ(ReadGraphCurve(g(), 2), computed);  // k = 500 keeps the computed curve whole
}

TEST_F(CurveViewTest, ForgottenJoinsAreNotAppliedToAnotherDriver) {
    ASSERT_TRUE(ImportResponse(80));
    view->txtFrequenzaUnioneRisposta.Text = "500";
    view->UnioneRisposta();
    view->ForgetJoins();
    view->AggiornaCurveAltoparlante();
    clsLoudspeaker plain = driver.Copy();
    BodeGraph other(zeph::testing::DriverGraphSetup());
    ComputesCurvesInGraph(plain, other, 0, 2, 12);
    EXPECT_EQ(ReadGraphCurve(g(), 0), ReadGraphCurve(other, 0));
}

}  // namespace
}  // namespace zeph

namespace zeph {
namespace {

// What one colour draws: the x of every pixel and line end, and the rows.
struct ColourDrawing {
    double firstX = 1e300, lastX = -1e300;
    std::set<double> rows;
    int ops = 0;
};

ColourDrawing DrawnIn(const RecordingSurface& surface, std::int32_t color) {
    ColourDrawing out;
    for (const RecordingSurface::Op& op : surface.Ops()) {
        if (op.color != color) continue;
        if (op.kind == RecordingSurface::Kind::Pixel) {
            out.firstX = std::min(out.firstX, op.x1);
            out.lastX = std::max(out.lastX, op.x1);
            out.rows.insert(op.y1);
        } else if (op.kind == RecordingSurface::Kind::Line && op.mode == DrawMode::CopyPen) {
            out.firstX = std::min({out.firstX, op.x1, op.x2});
            out.lastX = std::max({out.lastX, op.x1, op.x2});
            out.rows.insert(op.y1);
            out.rows.insert(op.y2);
        } else {
            continue;
        }
        ++out.ops;
    }
    return out;
}

// A flat 8 ohm impedance measured from 50 Hz to 5 kHz: the graph holds data
// there only. Neither the imported curve nor a join or a whole copy of it
// drops to 0 ohm outside, on screen or in the read-out; a join goes on past
// the file as the model, shifted to meet it.
TEST_F(CurveViewTest, AnImportedImpedanceShowsNothingBeyondTheFilesFrequencies) {
    std::string text;
    for (int i = 0; i <= 40; ++i) text += std::to_string(50.0 * std::pow(100.0, i / 40.0)) + " 8 0\n";
    ui.openAnswers = {folder.Write("part.zma", text)};
    ASSERT_TRUE(view->ImportaImpedenza());
    const int lo = GridPointAtOrAbove(50.0), hi = GridPointAtOrAbove(5000.0);
    for (int c : {kelvra_curve::ImportedImpedance, kelvra_curve::ImportedImpedancePhase})
        EXPECT_EQ(CurveRange(g(), c), (DataRange{lo, hi})) << c;

    RecordingSurface surface;
    DrawingView drawing(&surface);
    g().SetView(&drawing);
    g().SetTextMeasurer(&surface);
    const auto& xs = g().XCoordTable();
    const double top = g().GraphY1(), bottom = g().GraphY2();
    const double row8 = std::round(top + (bottom - top) * (50.0 - 8.0) / 50.0);
    auto draw = [&] {
        surface.Reset();
        g().CurvesChanged(true);
    };

    draw();
    const ColourDrawing imported = DrawnIn(surface, 255 * 65536);
    ASSERT_GT(imported.ops, 0);
    EXPECT_EQ(imported.firstX, xs[static_cast<std::size_t>(lo)]);
    EXPECT_EQ(imported.lastX, xs[static_cast<std::size_t>(hi)]);
    ASSERT_EQ(imported.rows.size(), 1u);  // no line down to the bottom
    EXPECT_NEAR(*imported.rows.begin(), row8, 1.0);
    EXPECT_EQ(CursorValueText(g(), kelvra_curve::ImportedImpedance, hi + 1), std::string());
    EXPECT_EQ(CursorValueText(g(), kelvra_curve::ImportedImpedance, lo - 1), std::string());
    EXPECT_NE(CursorValueText(g(), kelvra_curve::ImportedImpedance, hi), std::string());

    // Joined at 1 kHz: the computed impedance up to there, the file above it
    // up to its last point, and the computed one beyond, shifted to meet the
    // file's last value; a recomputation keeps it so.
    const std::int32_t computedBlue = 221 * 65536;
    view->txtFrequenzaUnioneImpedenza.Text = "1000";
    view->UnioneImpedenza();
    for (bool recomputed : {false, true}) {
        if (recomputed) view->AggiornaCurveAltoparlante();
        EXPECT_EQ(CurveRange(g(), kelvra_curve::DriverImpedance), (DataRange{0, kGridLast})) << recomputed;
        draw();
        const ColourDrawing joined = DrawnIn(surface, computedBlue);
        EXPECT_GT(joined.lastX, xs[static_cast<std::size_t>(hi)]) << recomputed;
        EXPECT_LT(*std::max_element(joined.rows.begin(), joined.rows.end()), bottom) << recomputed;
    }

    // The saved driver keeps, beyond the file, the deviation it had at the
    // file's last point: opened again it draws the same curve.
    ExtractStoredCurves(g(), driver);
    EXPECT_NE(driver.ImpedanceMod(hi), 0.0f);
    for (int i = hi + 1; i <= kGridLast; ++i) ASSERT_NEAR(driver.ImpedanceMod(i), driver.ImpedanceMod(hi), 1e-3) << i;

    // A whole copy is drawn as the saved driver keeps it and draws it when
    // opened again, over the whole grid: the file's impedance over its
    // frequencies, the model beyond them (it showed the file's range alone,
    // while the saved driver filled the rest with the model). The screen is
    // drawn again at once.
    ui.openAnswers = {folder.Write("part2.zma", text)};
    ASSERT_TRUE(view->ImportaImpedenza());
    const GridCurve model = ReadGraphCurve(g(), kelvra_curve::DriverImpedance);
    const GridCurve file = ReadGraphCurve(g(), kelvra_curve::ImportedImpedance);
    surface.Reset();
    view->UsaImpedenzaImportata();
    EXPECT_GT(DrawnIn(surface, computedBlue).ops, 0);
    EXPECT_EQ(CurveRange(g(), kelvra_curve::DriverImpedance), (DataRange{0, kGridLast}));
    const GridCurve whole = ReadGraphCurve(g(), kelvra_curve::DriverImpedance);
    for (int i = 0; i <= kGridLast; ++i)
        ASSERT_EQ(whole[static_cast<std::size_t>(i)], (i >= lo && i <= hi ? file : model)[static_cast<std::size_t>(i)])
            << i;
    draw();
    EXPECT_LT(DrawnIn(surface, computedBlue).firstX, xs[static_cast<std::size_t>(lo)]);
    {
        clsLoudspeaker saved = driver.Copy();
        ExtractStoredCurves(g(), saved);
        ComputesImpedanceInGraph(saved, g(), kelvra_curve::DriverImpedance, kelvra_curve::DriverImpedancePhase);
        const GridCurve reopened = ReadGraphCurve(g(), kelvra_curve::DriverImpedance);
        for (int i = 0; i <= kGridLast; ++i)
            ASSERT_NEAR(reopened[static_cast<std::size_t>(i)], whole[static_cast<std::size_t>(i)], 1e-4) << i;
    }
    view->ForgetJoins();
    view->AggiornaCurveAltoparlante();
    EXPECT_EQ(CurveRange(g(), kelvra_curve::DriverImpedance), (DataRange{0, kGridLast}));
    g().SetView(nullptr);
    g().SetTextMeasurer(nullptr);
}

// An import before any driver was opened or entered shows the file alone:
// no computed curve of an empty driver reading 0 dB or 0 ohm, and the
// off-axis caption keeps the angle of the box.
TEST_F(CurveViewTest, AnImportWithoutADriverShowsNoComputedCurves) {
    clsLoudspeaker none;
    CurveView empty(ctx, g(), none);
    empty.ImpostaGrafico();
    const std::string caption = g().CurveCaption(kelvra_curve::OffAxisSpl);
    ui.openAnswers = {ImpedanceFile()};
    ASSERT_TRUE(empty.ImportaImpedenza());
    for (int c : {0, 1, 2, 3, 12}) EXPECT_FALSE(g().CurveEnabled(c)) << c;
    EXPECT_TRUE(g().CurveEnabled(kelvra_curve::ImportedImpedance));
    EXPECT_EQ(g().CurveCaption(kelvra_curve::OffAxisSpl), caption);
    EXPECT_NE(caption.find("30"), std::string::npos) << caption;
}

}  // namespace
}  // namespace zeph
