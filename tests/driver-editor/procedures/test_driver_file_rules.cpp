// Folder and name rules of driver files, and the measured curves a save
// takes from the graph.
#include <gtest/gtest.h>

#include <cmath>

#include "data/loudspeaker.h"
#include "driver-editor/procedures/curve_view.h"
#include "driver-editor/procedures/driver_curves_in_graph.h"
#include "driver-editor/procedures/driver_file_rules.h"
#include "driver-editor/procedures/kelvra_test_support.h"
#include "driver-editor/procedures/kelvra_woofer.h"

namespace zeph {
namespace {

TEST(DriverFolderRules, TemporaryFolders) {
    struct Case {
        const char* folder;
        bool temporary;
    };
    const Case cases[] = {
        {"/tmp/", true},
        {"/tmp", true},
        {"/tmp/zeph-handoff-a1b2c3/", true},
        {"/tmpfiles/drivers/", false},
        {"/home/tmpuser/Speakers/", false},  // "tmp" in a user name is no temporary folder
        {"/home/ann/Templates/Drivers/", false},
        {"/home/ann/TempSpeaker/", true},
        {"/home/ann/tempspeaker.d/", true},
        {"/home/ann/Speakers/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsTemporaryDriverFolder(c.folder, "/tmp"), c.temporary) << c.folder;
}

TEST(DriverFolderRules, FolderBeforeAnOpen) {
    const std::string docs = "/home/ann/Documents";
    EXPECT_EQ(DriverFolderForOpen("/home/ann/Speakers/", "/reg/Speakers", docs, "/tmp"), "/home/ann/Speakers/");
    EXPECT_EQ(DriverFolderForOpen("", "/reg/Speakers", docs, "/tmp"), "/reg/Speakers/");
    EXPECT_EQ(DriverFolderForOpen("/tmp/x/", "/reg/Speakers/", docs, "/tmp"), "/reg/Speakers/");
    EXPECT_EQ(DriverFolderForOpen("/tmp/x/", "", docs, "/tmp"), "/home/ann/Documents/Zeph/Speakers/");
    EXPECT_EQ(DriverFolderForOpen("/home/tmpuser/Speakers/", "", docs, "/tmp"), "/home/tmpuser/Speakers/");
}

TEST(DriverFolderRules, FolderAfterAnOpen) {
    // The hand-off file leaves the remembered folder; another spelling does not.
    EXPECT_EQ(DriverFolderAfterOpen("/home/ann/Speakers/", "/tmp/zeph-1/TempSpeaker.spk"), "/home/ann/Speakers/");
    EXPECT_EQ(DriverFolderAfterOpen("/home/ann/Speakers/", "/home/ann/other/tempspeaker.spk"), "/home/ann/other/");
    EXPECT_EQ(DriverFolderAfterOpen("", "/data/w20.spk"), "/data/");
}

TEST(DriverFileNameRules, SaveNamesAndDriverNames) {
    struct Case {
        const char* file;
        const char* driver;
        const char* proposed;
    };
    const Case cases[] = {
        {"", "W20", "W20"},
        {"/tmp/zeph-1/TempSpeaker.spk", "W20", "W20"},
        {"/x/TEMPSPEAKER.spk", "W20", "W20"},
        {"/home/ann/w.spk", "W20", "/home/ann/w.spk"},
        // What a cancelled open dialog leaves behind is no name.
        {"/home/ann/Documents/Zeph/Speakers/*.*", "W20", "W20"},
        {"*.*", "", "New driver"},
        {"/home/ann/Speakers/", "", "New driver"},
        // A driver without a name, or with blanks only, gets the new-driver name.
        {"", "", "New driver"},
        {"", "   ", "New driver"},
        {"", " W 20 ", "W 20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameForSave(c.file, c.driver, "New driver"), c.proposed) << c.file << " / " << c.driver;

    EXPECT_EQ(DriverFolderForSave("/home/ann/Speakers/", "/home/ann/Documents"), "/home/ann/Speakers/");
    EXPECT_EQ(DriverFolderForSave("", "/home/ann/Documents"), "/home/ann/Documents/Zeph/Speakers/");

    // Only the extension goes: the name keeps its own points.
    EXPECT_EQ(DriverNameFromFile("/drivers/My.Woofer.spk"), "My.Woofer");
    EXPECT_EQ(DriverNameFromFile("/drivers/Woofer 6.5.spk"), "Woofer 6.5");
    EXPECT_EQ(DriverNameFromFile("/drivers/Woofer"), "Woofer");
    EXPECT_EQ(DriverNameFromFile("/dri.vers/W20.speaker"), "W20");
}

// The curves a driver draws, as a fresh graph shows them.
std::array<GridCurve, 4> DrawnCurves(const clsLoudspeaker& driver) {
    BodeGraph graph(zeph::testing::DriverGraphSetup());
    ComputesCurvesInGraph(driver, graph, 0, 2, -1);
    return {ReadGraphCurve(graph, 0), ReadGraphCurve(graph, 1), ReadGraphCurve(graph, 2), ReadGraphCurve(graph, 3)};
}

class StoredCurvesTest : public ::testing::Test, public zeph::testing::DriverProgramFixture {
protected:
    void SetUp() override {
        testing::SetKelvraWoofer(driver);
        view = std::make_unique<CurveView>(ctx, *graph, driver);
        view->ImpostaGrafico();
        view->AggiornaCurveAltoparlante();
    }
    std::string File(const std::string& name, double level, double slope) {
        std::string text;
        for (int i = 0; i <= 500; i += 10) {
            const double f = GridFrequency(i);
            text += std::to_string(f) + " " + std::to_string(level + slope * std::log10(f)) + " " +
                    std::to_string(-30.0 + 10 * std::log10(f)) + "\n";
        }
        return folder.Write(name, text);
    }
    clsLoudspeaker driver;
    std::unique_ptr<CurveView> view;
    zeph::testing::TempFolder folder;
};

TEST_F(StoredCurvesTest, WithoutJoinsTheStoredCurvesAreZero) {
    for (int c = 0; c <= 3; ++c) driver.SetCurve(c, 100, 9.0f);
    ExtractStoredCurves(*graph, driver);
    for (int c = 0; c <= 3; ++c)
        for (int i = 0; i <= kGridLast; ++i) ASSERT_EQ(driver.Curve(c, i), 0.0f) << c << " " << i;
    EXPECT_FALSE(driver.CurvesPresent());
}

TEST_F(StoredCurvesTest, ASavedAndReopenedDriverDrawsTheJoinedCurves) {
    ui.openAnswers = {File("r.frd", 70, 5)};
    ASSERT_TRUE(view->ImportaRisposta());
    view->txtFrequenzaUnioneRisposta.Text = "300";
    view->UnioneRisposta();
    ui.openAnswers = {File("z.zma", 4, 2)};
    ASSERT_TRUE(view->ImportaImpedenza());
    view->txtFrequenzaUnioneImpedenza.Text = "800";
    view->UnioneImpedenza();
    const std::array<GridCurve, 4> shown = {ReadGraphCurve(*graph, 0), ReadGraphCurve(*graph, 1),
                                            ReadGraphCurve(*graph, 2), ReadGraphCurve(*graph, 3)};

    ExtractStoredCurves(*graph, driver);
    // What a reopened file holds: the parameters, the stored curves, and the
    // flag that curves are stored.
    clsLoudspeaker reopened = driver.Copy();
    reopened.SetParameter(parameter::CurvesPresent, Variant(true));
    const std::array<GridCurve, 4> drawn = DrawnCurves(reopened);
    for (int c = 0; c <= 3; ++c)
        for (std::size_t i = 0; i <= 500; ++i)
            ASSERT_NEAR(drawn[static_cast<std::size_t>(c)][i], shown[static_cast<std::size_t>(c)][i], 2e-3)
                << c << " " << i;

    // Saved again without a new join, it keeps its curves.
    ExtractStoredCurves(*graph, reopened);
    for (int c = 0; c <= 3; ++c)
        for (int i = 0; i <= kGridLast; i += 25) EXPECT_NEAR(reopened.Curve(c, i), driver.Curve(c, i), 2e-3);
}

// The off-axis curve after a response join is the one the saved driver
// draws when it is opened again: the joined response seen at the angle. It
// stayed the bare model's until the reopen, and changed then.
TEST_F(StoredCurvesTest, TheOffAxisCurveFollowsTheJoinedResponseAsAReopenDrawsIt) {
    driver.SetParameter(parameter::OffAxisAngle, Variant(30.0f));
    view->AggiornaCurveAltoparlante();
    ui.openAnswers = {File("r.frd", 70, 5)};
    ASSERT_TRUE(view->ImportaRisposta());
    view->txtFrequenzaUnioneRisposta.Text = "300";
    view->UnioneRisposta();
    const GridCurve afterJoin = ReadGraphCurve(*graph, kelvra_curve::OffAxisSpl);
    // A redraw of the driver's curves re-applies the join, and the angle.
    view->AggiornaCurveAltoparlante();
    const GridCurve shown = ReadGraphCurve(*graph, kelvra_curve::OffAxisSpl);
    EXPECT_EQ(shown, afterJoin);

    ExtractStoredCurves(*graph, driver);
    clsLoudspeaker reopened = driver.Copy();
    reopened.SetParameter(parameter::CurvesPresent, Variant(true));
    BodeGraph fresh(zeph::testing::DriverGraphSetup());
    ComputesCurvesInGraph(reopened, fresh, 0, 2, kelvra_curve::OffAxisSpl);
    for (std::size_t i = 0; i <= 500; ++i)
        ASSERT_NEAR(fresh.Curves(kelvra_curve::OffAxisSpl, static_cast<int>(i)), shown[i], 2e-3) << i;
}

// Through a real file: the joined curves come back from disk, and saving the
// reopened driver again keeps the measured deviation instead of replacing it
// with the bare model's.
TEST_F(StoredCurvesTest, AJoinedDriverSurvivesTwoSavesThroughAFile) {
    ui.openAnswers = {File("r.frd", 70, 5)};
    ASSERT_TRUE(view->ImportaRisposta());
    view->txtFrequenzaUnioneRisposta.Text = "300";
    view->UnioneRisposta();
    const GridCurve joined = ReadGraphCurve(*graph, 0);

    ExtractStoredCurves(*graph, driver);
    EXPECT_TRUE(driver.CurvesPresent());
    std::string path = folder.path() + "/joined.speaker";
    ASSERT_TRUE(driver.Save(ctx, path, true));

    for (int round = 0; round < 2; ++round) {
        clsLoudspeaker reopened;
        std::string name = path;
        ASSERT_TRUE(reopened.Load(ctx, name, true)) << round;
        ASSERT_TRUE(reopened.CurvesPresent()) << round;
        BodeGraph shown(zeph::testing::DriverGraphSetup());
        CurveView reopenedView(ctx, shown, reopened);
        reopenedView.ImpostaGrafico();
        reopenedView.AggiornaCurveAltoparlante();
        for (std::size_t i = 0; i <= 500; i += 5)
            ASSERT_NEAR(shown.Curves(0, static_cast<int>(i)), joined[i], 2e-3) << round << " " << i;
        // The second round reads the file the reopened driver was saved into.
        ExtractStoredCurves(shown, reopened);
        path = folder.path() + "/again.speaker";
        ASSERT_TRUE(reopened.Save(ctx, path, true));
    }
}

// A driver with measured curves draws no roll-off or voice-coil term of its
// own, so the pair that was not joined is stored too: with only the
// impedance joined, the reopened driver still draws its modelled response.
TEST_F(StoredCurvesTest, WithOnePairJoinedTheOtherPairReopensAsShown) {
    driver.SetParameter(parameter::Fa, Variant(2000.0f));  // a roll-off the bare model would lose
    driver.SetParameter(parameter::Slope, Variant(-2.0f));
    view->AggiornaCurveAltoparlante();
    ui.openAnswers = {File("z.zma", 4, 2)};
    ASSERT_TRUE(view->ImportaImpedenza());
    view->txtFrequenzaUnioneImpedenza.Text = "800";
    view->UnioneImpedenza();
    const std::array<GridCurve, 4> shown = {ReadGraphCurve(*graph, 0), ReadGraphCurve(*graph, 1),
                                            ReadGraphCurve(*graph, 2), ReadGraphCurve(*graph, 3)};
    ExtractStoredCurves(*graph, driver);
    EXPECT_NE(driver.Curve(2, 450), 0.0f);
    std::string path = folder.path() + "/impedance.speaker";
    ASSERT_TRUE(driver.Save(ctx, path, true));

    clsLoudspeaker reopened;
    ASSERT_TRUE(reopened.Load(ctx, path, true));
    const std::array<GridCurve, 4> drawn = DrawnCurves(reopened);
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t i = 0; i <= 500; ++i) ASSERT_NEAR(drawn[c][i], shown[c][i], 2e-3) << c << " " << i;
}

// A response measured over part of the grid, joined with its phase taken
// whole: beyond the file's frequencies the phase on screen stays the model's,
// which is what the saved driver stores there and draws when opened again.
// The screen showed no phase there while the reopened driver drew one.
TEST_F(StoredCurvesTest, APhaseTakenWholeFromAPartialFileReopensAsShown) {
    driver.SetParameter(parameter::Fa, Variant(2000.0f));  // a model phase of its own beyond the file
    driver.SetParameter(parameter::Qa, Variant(0.7f));
    view->AggiornaCurveAltoparlante();
    const int lo = 100, hi = 430;
    std::string text;
    for (int i = lo; i <= hi; i += 5) {
        const double f = GridFrequency(i);
        text += std::to_string(f) + " " + std::to_string(80.0 - 2 * std::log10(f)) + " " +
                std::to_string(-30.0 + 10 * std::log10(f)) + "\n";
    }
    ui.openAnswers = {folder.Write("part.frd", text)};
    ASSERT_TRUE(view->ImportaRisposta());
    const GridCurve model = ReadGraphCurve(*graph, kelvra_curve::DriverPhase);
    view->chkUsaFaseImportata = true;
    view->txtFrequenzaUnioneRisposta.Text = "300";
    view->UnioneRisposta();
    const GridCurve imported = ReadGraphCurve(*graph, kelvra_curve::ImportedSplPhase);

    for (bool recomputed : {false, true}) {
        SCOPED_TRACE(recomputed ? "recomputed" : "joined");
        if (recomputed) view->AggiornaCurveAltoparlante();
        EXPECT_EQ(CurveRange(*graph, kelvra_curve::DriverPhase), (DataRange{0, kGridLast}));
        const GridCurve phase = ReadGraphCurve(*graph, kelvra_curve::DriverPhase);
        for (std::size_t i = 0; i <= 500; ++i) {
            const bool inFile = static_cast<int>(i) >= CurveRange(*graph, kelvra_curve::ImportedSpl).first &&
                                static_cast<int>(i) <= CurveRange(*graph, kelvra_curve::ImportedSpl).last;
            ASSERT_EQ(phase[i], inFile ? imported[i] : model[i]) << i;
        }
    }

    const std::array<GridCurve, 4> shown = {ReadGraphCurve(*graph, 0), ReadGraphCurve(*graph, 1),
                                            ReadGraphCurve(*graph, 2), ReadGraphCurve(*graph, 3)};
    ExtractStoredCurves(*graph, driver);
    std::string path = folder.path() + "/whole-phase.speaker";
    ASSERT_TRUE(driver.Save(ctx, path, true));
    clsLoudspeaker reopened;
    ASSERT_TRUE(reopened.Load(ctx, path, true));
    const std::array<GridCurve, 4> drawn = DrawnCurves(reopened);
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t i = 0; i <= 500; ++i) ASSERT_NEAR(drawn[c][i], shown[c][i], 2e-3) << c << " " << i;
}

TEST_F(StoredCurvesTest, ADriverWithoutAModelKeepsItsCurves) {
    driver.SetParameter(parameter::Spl, Variant(0.0f));
    driver.SetParameter(parameter::CurvesPresent, Variant(true));
    driver.SetCurve(0, 100, 3.0f);
    ExtractStoredCurves(*graph, driver);
    EXPECT_EQ(driver.Curve(0, 100), 3.0f);
}

}  // namespace
}  // namespace zeph
