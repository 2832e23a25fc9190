// Importing measurement files into the graph's curves and splicing curves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "data/loudspeaker.h"
#include "driver-editor/procedures/measured_curve_import.h"
#include "driver-editor/procedures/kelvra_test_support.h"

namespace zeph {
namespace {

class CurveImportTest : public ::testing::Test, public zeph::testing::DriverProgramFixture {
protected:
    zeph::testing::TempFolder folder;
    BodeGraph& g() { return *graph; }
    void Fill(int curve, float value) {
        for (int i = 0; i <= kGridLast; ++i) g().Curves(curve, i, value);
    }
};

TEST_F(CurveImportTest, AnImportFillsTheCoveredPointsAndZeroesTheRest) {
    Fill(4, 55.0f);
    Fill(5, 55.0f);
    const std::string path = folder.Write("w.frd", "20 80 -10\r\n200 90 -20\r\n2000 85 -30\r\n");
    ASSERT_TRUE(ImportaCurva(ctx, path, MeasuredQuantity::Response, g(), 4, 5));
    EXPECT_TRUE(ui.said.empty());
    EXPECT_EQ(g().Curves(4, 99), 0.0f);
    EXPECT_FLOAT_EQ(g().Curves(4, 100), 80.0f);
    EXPECT_FLOAT_EQ(g().Curves(4, 200), 90.0f);
    EXPECT_FLOAT_EQ(g().Curves(5, 300), -30.0f);
    EXPECT_EQ(g().Curves(5, 301), 0.0f);
    EXPECT_TRUE(g().CurveEnabled(4) && g().CurveVisible(4));
    EXPECT_TRUE(g().CurveEnabled(5) && g().CurveVisible(5));
    // Only the covered points hold data; the zeros around them are none.
    for (int c : {4, 5}) EXPECT_EQ(CurveRange(g(), c), (DataRange{100, 300})) << c;
}

// The ends of the ranges are measurements still, in the order of the
// columns: a level of -1000 or 1000 dB, an impedance just above 0 or of
// 100000 ohm.
TEST_F(CurveImportTest, MagnitudesAtTheEndsOfTheirRangeImport) {
    ASSERT_TRUE(ImportaCurva(ctx, folder.Write("ends.frd", "20 -1000 0\n200 1000 0\n"), MeasuredQuantity::Response,
                             g(), 4, 5));
    EXPECT_FLOAT_EQ(g().Curves(4, 200), 1000.0f);
    ASSERT_TRUE(ImportaCurva(ctx, folder.Write("ends.zma", "20 0.001 0\n200 100000 0\n"), MeasuredQuantity::Impedance,
                             g(), 6, 7));
    EXPECT_FLOAT_EQ(g().Curves(6, 200), 100000.0f);
    EXPECT_TRUE(ui.said.empty());
}

TEST_F(CurveImportTest, AWriteProtectedFileImports) {
    const std::string path = folder.Write("ro.ZMA", "20 6 0\n2000 8 10\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(ImportaCurva(ctx, path, MeasuredQuantity::Impedance, g(), 6, 7));
    EXPECT_FLOAT_EQ(g().Curves(6, 300), 8.0f);
}

TEST_F(CurveImportTest, ARefusedFileTellsWhyAndLeavesTheCurves) {
    struct Case {
        const char* name;
        const char* bytes;
        const char* message;
        MeasuredQuantity quantity = MeasuredQuantity::Response;
        int rangeLine = 0;  // the line a range refusal names
    };
    constexpr auto impedance = MeasuredQuantity::Impedance;
    const char* const levelRange = " of the file holds a level outside the range -1000 to 1000 dB";
    const char* const impedanceRange = " of the file holds an impedance of 0 ohm or less, or above 100000 ohm";
    const Case cases[] = {
        {"one.frd", "100 85 0\r\n", "fewer than two"},
        {"fall.frd", "200 85 0\r\n20 80 0\r\n", "Line 2 of the file holds a frequency that is not above"},
        {"repeat.frd", "* heading\r\n20 80 0\r\n200 85 0\r\n200 85 0\r\n", "Line 4 of the file holds a frequency"},
        {"step.frd", "1000 85 0\r\n1001 80 0\r\n", "do not cover"},
        {"curve.csv", "20 85 0\r\n200 80 0\r\n", "Only FRD"},
        // Magnitudes no measurement holds: imported, their 30-digit values
        // were cut in the level box and the graph's read-out; lines beyond
        // single precision were said to be too few points.
        {"loud.frd", "20 80 0\r\n200 1e30 0\r\n2000 85 0\r\n", levelRange, {}, 2},
        {"quiet.frd", "20 80 0\r\n200 -1000.5 0\r\n", levelRange, {}, 2},
        {"beyond.frd", "20 80 0\r\n200 3e40 0\r\n2000 85 1e45\r\n", levelRange, {}, 2},
        {"phase-beyond.frd", "20 80 0\r\n200 85 0\r\n2000 85 1e45\r\n", levelRange, {}, 3},
        {"high.zma", "20 6 0\r\n200 1e30 0\r\n", impedanceRange, impedance, 2},
        {"negative.zma", "20 6 0\r\n200 -8 0\r\n", impedanceRange, impedance, 2},
        {"zero.zma", "20 6 0\r\n200 0 0\r\n2000 7 0\r\n", impedanceRange, impedance, 2},
        {"beyond.zma", "20 1e39 0\r\n200 1e39 0\r\n", impedanceRange, impedance, 1},
        // A value that is not finite, where a measurement program could not
        // measure: named as text is, not left out without a word.
        {"nan.frd", "20 80 0\r\n200 nan 0\r\n2000 85 0\r\n", "Line 2 of the file starts"},
        {"inf.zma", "20 6 0\r\n200 8 0\r\n2000 inf 0\r\n", "Line 3 of the file starts", impedance},
        {"old-windows.frd", "20 80 0\r\n200 85 -1.#IND\r\n2000 85 0\r\n", "Line 2 of the file starts"},
        // A line that starts with a frequency and holds text where a value
        // or the phase stands is named: read as 0 dB (or as 8 dB from
        // "8O.5"), it drew a dip and spikes of 10 dB through the spline
        // without a word. The line counts the comments and an ADX file's
        // four lines read unseen.
        {"word.frd", "* heading\r\n20 80 0\r\n200 abc 0\r\n2000 85 0\r\n", "Line 3 of the file starts"},
        {"letter.frd", "20 80 0\n200 8O.5 0\n2000 85 0\n", "Line 2 of the file starts"},
        {"unit.txt", "20\t80,5\t0\r\n200\t85,5dB\t0\r\n2000\t85\t0\r\n", "Line 2 of the file starts"},
        {"columns.frd", "20;80;0\r\n200;85;-\r\n2000;85;0\r\n", "Line 2 of the file starts"},
        {"phase.zma", "20 6 0\r\n200 8 x\r\n2000 7 0\r\n", "Line 2 of the file starts", impedance},
        {"head.adx", "a\rb\rc\rd\r20 80 0\r200 85 0\r2000 85 O\r", "Line 7 of the file starts"},
    };
    for (const Case& c : cases) {
        Fill(4, 55.0f);
        Fill(5, 56.0f);
        g().CurveEnabled(4, false);
        ui.said.clear();
        const std::string path = folder.Write(c.name, c.bytes);
        EXPECT_FALSE(ImportaCurva(ctx, path, c.quantity, g(), 4, 5)) << c.name;
        ASSERT_EQ(ui.said.size(), 1u) << c.name;
        EXPECT_NE(ui.said[0].find(c.message), std::string::npos) << ui.said[0];
        if (c.rangeLine > 0) {
            EXPECT_NE(ui.said[0].find("Line " + std::to_string(c.rangeLine) + c.message), std::string::npos)
                << ui.said[0];
        }
        EXPECT_NE(ui.said[0].find("File: " + path), std::string::npos) << ui.said[0];
        for (int i = 0; i <= kGridLast; ++i) {
            ASSERT_EQ(g().Curves(4, i), 55.0f) << c.name;
            ASSERT_EQ(g().Curves(5, i), 56.0f) << c.name;
        }
        EXPECT_FALSE(g().CurveEnabled(4));
    }
    // A missing file is reported by the system's reason.
    ui.said.clear();
    EXPECT_FALSE(ImportaCurva(ctx, folder.path() + "/missing.frd", MeasuredQuantity::Response, g(), 4, 5));
    ASSERT_EQ(ui.said.size(), 1u);
    EXPECT_NE(ui.said[0].find("missing.frd"), std::string::npos);
}

// A device, a pipe or a folder chosen to import is refused before anything
// is read, with the reason a driver file's open gives for it, in a sentence
// that says the import was refused (the reason alone was a fragment that
// did not): /dev/zero was read for 64 MiB and called too large, a pipe held
// the program for two seconds and was called silent.
TEST_F(CurveImportTest, APlaceThatIsNoFileIsRefusedAsTheDriverFilesRefuseIt) {
    ASSERT_EQ(::mkfifo((folder / "pipe.frd").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (folder / "zero.zma").c_str()), 0);
    ASSERT_EQ(::mkdir((folder / "folder.txt").c_str(), 0700), 0);
    for (const char* name : {"pipe.frd", "zero.zma", "folder.txt", "gone.adx"}) {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        ui.said.clear();
        ui.files = {path};
        clsLoudspeaker driver;
        std::string chosen;
        ASSERT_FALSE(driver.Load(ctx, chosen, false));
        ASSERT_EQ(ui.said.size(), 1u);
        const std::string driverOpenSays = ui.said[0];

        Fill(4, 55.0f);
        ui.said.clear();
        ctx.ErroreCalcolo = false;
        EXPECT_FALSE(ImportaCurva(ctx, path, MeasuredQuantity::Response, g(), 4, 5));
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_EQ(ui.said.size(), 1u);
        const std::string why = driverOpenSays.substr(0, driverOpenSays.find("\rFile: "));
        EXPECT_EQ(ui.said[0], "The file was not imported: " + why + ".\rFile: " + path);
        EXPECT_EQ(g().Curves(4, 200), 55.0f);
    }
}

TEST_F(CurveImportTest, TheCommandsResetTheDriverAndRedraw) {
    clsLoudspeaker driver;
    driver.SetParameter(parameter::Fa, Variant(5000));
    driver.SetParameter(parameter::Qa, Variant(0.5));
    driver.SetParameter(parameter::Slope, Variant(3));
    driver.SetParameter(parameter::Le, Variant(0.8));
    int redraws = 0;
    auto redraw = [&] { ++redraws; };
    std::string fileName = "old";

    ui.openAnswers = {""};  // cancelled
    EXPECT_FALSE(ImportaRisposta(ctx, fileName, g(), 4, 5, driver, redraw));
    EXPECT_EQ(fileName, "");
    EXPECT_EQ(driver.Parameter(parameter::Fa), Variant(5000));
    EXPECT_EQ(redraws, 0);

    const std::string response = folder.Write("r.frd", "20 80 0\n2000 85 0\n");
    ui.openAnswers = {response};
    ASSERT_TRUE(ImportaRisposta(ctx, fileName, g(), 4, 5, driver, redraw));
    EXPECT_EQ(fileName, response);
    EXPECT_EQ(driver.Parameter(parameter::Fa), Variant(100000));
    EXPECT_EQ(driver.Parameter(parameter::Qa), Variant(0.707));
    EXPECT_EQ(driver.Parameter(parameter::Slope), Variant(0));
    EXPECT_EQ(driver.Parameter(parameter::Le), Variant(0.8));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(ui.lastFilter,
              "File|*.FRD;*.ADX;*.TXT|FRD - File FRD|*.FRD|ADX - File ADX|*.ADX|TXT - File Clio TXT|*.TXT");

    const std::string impedance = folder.Write("z.zma", "20 6 0\n2000 8 0\n");
    ui.openAnswers = {impedance};
    ASSERT_TRUE(ImportaImpedenza(ctx, fileName, g(), 6, 7, driver, redraw));
    EXPECT_EQ(driver.Parameter(parameter::Le), Variant(0));
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(ui.lastFilter,
              "File|*.ZMA;*.ADX;*.TXT|ZMA - File ZMA|*.ZMA|ADX - File ADX|*.ADX|TXT - File Clio TXT|*.TXT");

    // A file that is refused changes nothing in the driver.
    const std::string bad = folder.Write("bad.zma", "20 6 0\n");
    ui.openAnswers = {bad};
    driver.SetParameter(parameter::Le, Variant(0.8));
    EXPECT_FALSE(ImportaImpedenza(ctx, fileName, g(), 6, 7, driver, redraw));
    EXPECT_EQ(driver.Parameter(parameter::Le), Variant(0.8));
    EXPECT_EQ(redraws, 2);
}

TEST_F(CurveImportTest, SpliceAt500Hz) {
    for (int i = 0; i <= kGridLast; ++i) {
        g().Curves(0, i, 80.0f + 0.01f * i);
        g().Curves(4, i, 70.0f - 0.02f * i);
    }
    const int k = g().SearchCursorFrequency(500.0f);
    ASSERT_EQ(k, 240);
    const float offset = g().Curves(0, k) - g().Curves(4, k);
    const GridCurve before4 = ReadGraphCurve(g(), 4);
    const GridCurve before0 = ReadGraphCurve(g(), 0);
    UnisciCurve(500.0f, g(), 0, g(), 4, g(), 0);
    for (int i = 0; i <= kGridLast; ++i) {
        const auto p = static_cast<std::size_t>(i);
        if (i <= k)
            ASSERT_EQ(g().Curves(0, i), before0[p]) << i;
        else
            ASSERT_EQ(g().Curves(0, i), before4[p] + offset) << i;
    }
    EXPECT_TRUE(g().CurveEnabled(0) && g().CurveVisible(0));
    EXPECT_EQ(g().Curves(4, 300), before4[300]);  // B is not touched
}

TEST(CurveSplice, JoinPointsAtTheEdges) {
    struct Case {
        float f;
        int k;
    };
    const Case cases[] = {{0.0f, 0}, {-5.0f, 0}, {1.0f, 0}, {2.0f, 0}, {20.0f, 100},
                          {21.0f, 103}, {200000.0f, 500}, {250000.0f, 500}, {1e30f, 500}};
    for (const Case& c : cases) EXPECT_EQ(JoinPoint(c.f), c.k) << c.f;

    GridCurve a{}, b{}, out{};
    for (int i = 0; i <= kGridLast; ++i) a[static_cast<std::size_t>(i)] = 1.0f, b[static_cast<std::size_t>(i)] = 5.0f + i;
    JoinValues(500, a, b, DataRange{}, out);
    EXPECT_EQ(out, a);  // k = 500 copies A whole
    JoinValues(0, a, b, DataRange{}, out);
    EXPECT_EQ(out[0], 1.0f);  // k = 0: only point 0 from A
    EXPECT_EQ(out[1], 2.0f);
    EXPECT_EQ(out[500], 501.0f);
}

// The points that hold data after a splice at k: A's up to the join point,
// B's to its last point, A's beyond it.
TEST(CurveSplice, JoinedDataRange) {
    struct Case {
        int k;
        DataRange a, b, joined;
    };
    const DataRange whole{0, kGridLast}, none{kGridLast + 1, -1};
    const Case cases[] = {
        {240, whole, {100, 400}, whole},           // computed, measured, computed again
        {450, whole, {100, 400}, whole},           // join beyond B's end: A whole
        {50, whole, {100, 400}, whole},            // join below B's start: joined at its first point
        {500, whole, {100, 400}, whole},           // A whole
        {0, whole, {100, 400}, whole},
        {240, {100, 400}, whole, {100, kGridLast}},  // a measured A with a computed B
        {50, {100, 400}, {200, 300}, {100, 400}},  // A up to B's first point
        {450, {100, 400}, {200, 300}, {100, 400}},
        {240, whole, none, whole},                 // nothing to join: A
        {240, none, none, none},
    };
    for (const Case& c : cases) EXPECT_EQ(JoinRange(c.k, c.a, c.b), c.joined) << c.k;

    // UnisciCurve writes it into the output curve.
    BodeGraph graph(zeph::testing::DriverGraphSetup());
    graph.CurveDataRange(4, 100, 400);
    UnisciCurve(500.0f, graph, 0, graph, 4, graph, 0);
    EXPECT_EQ(CurveRange(graph, 0), whole);
}

// A measurement covering only part of the grid (its points elsewhere hold
// 0): the splice takes it only over its points and meets A at both ends of
// what it takes, whatever the join point.
TEST(CurveSplice, AMeasurementPartOfTheGridIsJoinedWithoutAStepAtEitherEnd) {
    const DataRange measured{100, 400};
    GridCurve a{}, b{};
    for (int i = 0; i <= kGridLast; ++i) {
        const auto p = static_cast<std::size_t>(i);
        a[p] = 80.0f + 0.01f * i;
        b[p] = i >= measured.first && i <= measured.last ? 60.0f + 0.05f * i : 0.0f;
    }
    struct Case {
        int k;
        int joinedAt;  // where the curve leaves A
    };
    const Case cases[] = {{240, 240}, {50, 100}, {0, 100}, {400, 400}, {450, 400}, {500, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        GridCurve out{};
        JoinValues(c.k, a, b, measured, out);
        const float offset = a[static_cast<std::size_t>(c.joinedAt)] - b[static_cast<std::size_t>(c.joinedAt)];
        const float tail = b[400] + offset - a[400];
        for (int i = 0; i <= kGridLast; ++i) {
            const auto p = static_cast<std::size_t>(i);
            const float expected = i <= c.joinedAt ? a[p] : i <= measured.last ? b[p] + offset : a[p] + tail;
            ASSERT_FLOAT_EQ(out[p], expected) << i;
        }
        // Across the file's last point the curve moves as A does.
        EXPECT_NEAR(out[401] - out[400], a[401] - a[400], 1e-4);
    }
}

}  // namespace
}  // namespace zeph
