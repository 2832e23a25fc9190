// The double-reflex band-pass box: entry checks, solver, circuit curves and
// alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "box-designer/models/band_pass_fixture.h"
#include "box-designer/models/double_reflex.h"
#include "box-designer/models/band_pass_common.h"
#include "common/frequency_grid.h"
#include "common/numbers.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/project_open_fixture.h"
#include "box-designer/state/graph_curves.h"

namespace zeph {
namespace {

using zeph::testing::BandPassTest;

// Fixture for the double-reflex panel: the constructor picks box type 3, the same type the
// double-reflex project file is checked for further down. FillPanel types text into the panel's
// boxes, StoreBox writes the record's slots directly, and Compute solves from those slots. A test
// either fills the panel and solves with the panel read, or stores slots and calls Compute.
class DoubleReflex : public BandPassTest {
protected:
    // Runs before each test body, so every test starts on this box type's panel and its box
    // numbering.
    DoubleReflex() { SelectBoxType(3); }

    // A box of 40 dm3 at 40 Hz and 20 dm3 at 80 Hz, leakage Q 7.
    void FillPanel(const std::string& vb1 = "40", const std::string& fb1 = "40", const std::string& ql1 = "7",
                   const std::string& vb2 = "20", const std::string& fb2 = "80", const std::string& ql2 = "7") {
        // Chamber 1 uses boxes 0, 2, 3 and 4, and chamber 2 the same offsets plus 10. Boxes 1 and
        // 11 are never typed into.
        SetBox(0, vb1);
        SetBox(2, fb1);
        SetBox(3, ql1);
        // The diameter boxes (4 and 14) are emptied, so the solver picks the smallest diameter.
        // ReadsSolvesAndShowsThePanel checks that this gives 101 and leaves the box unmarked.
        SetBox(4, "");
        SetBox(10, vb2);
        SetBox(12, fb2);
        SetBox(13, ql2);
        SetBox(14, "");
    }

    // Writes the six chamber slots without touching the panel, with one leakage Q for both
    // chambers. A ql of 0 lets the solver choose its default Q.
    void StoreBox(float vb1, float fb1, float vb2, float fb2, float ql = 7) {
        Slot(slot::Vb1) = Variant(vb1);
        Slot(slot::Fb1) = Variant(fb1);
        Slot(slot::Ql1) = Variant(ql);
        Slot(slot::Vb2) = Variant(vb2);
        Slot(slot::Fb2) = Variant(fb2);
        Slot(slot::Ql2) = Variant(ql);
    }

    // Compared with the calls that pass true after FillPanel, the false third argument solves from
    // the slots as StoreBox left them.
    void Compute() { CalcolaDoppioReflex(*session, 0, false, false); }
};

// The message names the box that wants another value, as the vented box's
// does.
TEST_F(DoubleReflex, EachInvalidPanelValueIsRefusedWithoutChangingAnything) {
    // Message 485 is a template whose %1 takes the box name, and 486 is the equal-tunings text.
    // Every other number becomes "text n", so messages and captions can be compared as plain
    // strings.
    ctx.LanguageString = [](int n) {
        return n == 485 ? std::string("%1 > 0") : n == 486 ? std::string("Fb1 != Fb2") : "text " + std::to_string(n);
    };
    struct Case {
        const char* name;
        const char *vb1, *fb1, *ql1, *vb2, *fb2, *ql2;
        // Index into Panel().txtValue of the one box the refusal must mark red.
        int refused;  // the box marked for the refusal
        const char* said;
    };
    // Each case spoils one value. For equal tunings the second tuning's box, 12, is the one
    // marked, not box 10 or 2.
    const Case cases[] = {
        {"Vb1 zero", "0", "40", "7", "20", "80", "7", 0, "Vb1 > 0"},
        {"Fb1 empty", "40", "", "7", "20", "80", "7", 2, "Fb1 > 0"},
        {"Fb1 zero", "40", "0", "7", "20", "80", "7", 2, "Fb1 > 0"},
        {"Ql1 negative", "40", "40", "-1", "20", "80", "7", 3, "Ql1 > 0"},
        {"Vb2 text", "40", "40", "7", "abc", "80", "7", 10, "Vb2 > 0"},
        {"Fb2 zero", "40", "40", "7", "20", "0", "7", 12, "Fb2 > 0"},
        {"Ql2 zero", "40", "40", "7", "20", "80", "0", 13, "Ql2 > 0"},
        {"equal tunings", "40", "50", "7", "20", "50", "7", 12, "Fb1 != Fb2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slots get values that differ from every case's panel, so Vb1 still at 30 and Fb2
        // still at 70 afterwards show the refused read wrote nothing.
        StoreBox(30, 35, 15, 70);
        // The fixture is reused across cases, so the failure flag and the message list are reset
        // each time. A flag or message from an earlier case would otherwise pass.
        session->SolveFailed = false;
        ui.shown.clear();
        FillPanel(c.vb1, c.fb1, c.ql1, c.vb2, c.fb2, c.ql2);
        // Only box 0 starts red. After the refusal, exactly box 0 plus the refused box must be
        // red, so no mark is cleared and no other box is marked.
        for (int field = 0; field < ProjectWindow::kFieldCount; ++field) Panel().EvidenziaCampo(field, field == 0);
        CalcolaDoppioReflex(*session, 0, true, false);
        ASSERT_EQ(MessageCount(), 1u);
        EXPECT_EQ(LastMessage(), c.said);
        EXPECT_TRUE(session->SolveFailed) << "the refusal is reported to the caller";
        EXPECT_EQ(SlotValue(slot::Vb1), 30.0f);
        EXPECT_EQ(SlotValue(slot::Fb2), 70.0f);
        EXPECT_EQ(Panel().txtValue[0].BackColor, kColorRed) << "no box is cleared";
        for (int field = 0; field < ProjectWindow::kFieldCount; ++field) {
            const bool marked = Panel().txtValue[static_cast<std::size_t>(field)].BackColor == kColorRed;
            EXPECT_EQ(marked, field == 0 || field == c.refused) << "box " << field;
        }
        // A refusal leaves Aperto at 0. A successful solve sets it to -1, as the next test checks.
        EXPECT_EQ(session->P().Aperto, 0);
    }
}

TEST_F(DoubleReflex, ReadsSolvesAndShowsThePanel) {
    FillPanel();
    // With both end corrections off, the port length has no 0.85·Dt term. For example, Lt1 =
    // 2362·101²/(40·40²) ≈ 376.48 and Lt2 = 2362·101²/(20·80²) ≈ 188.24.
    Slot(slot::CorrezioneEstremo1) = Variant(false);
    Slot(slot::CorrezioneEstremo2) = Variant(false);
    CalcolaDoppioReflex(*session, 0, true, false);
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(SlotValue(slot::Vb1), 40.0f);
    EXPECT_EQ(SlotValue(slot::Fb2), 80.0f);
    // An empty diameter becomes the smallest one, Int(200/2 + 1), unmarked.
    EXPECT_EQ(SlotValue(slot::Dt1), 101.0f);
    EXPECT_EQ(SlotValue(slot::Dt2), 101.0f);
    EXPECT_EQ(Panel().txtValue[4].BackColor, kColorWhite);
    EXPECT_NEAR(SlotValue(slot::Lt1), 2362.0 * 101 * 101 / (40.0 * 40 * 40), 0.01);
    EXPECT_NEAR(SlotValue(slot::Lt2), 2362.0 * 101 * 101 / (20.0 * 80 * 80), 0.01);
    // The port and absorption Qs come out as 100000 and 1000000. Qb1 combines them with Ql1 = 7 as
    // reciprocals: 1/(1e-5 + 1/7 + 1e-6) ≈ 6.9995.
    EXPECT_EQ(session->SlotInteger(slot::Qp1), 100000);
    EXPECT_EQ(session->SlotInteger(slot::Qa2), 1000000);
    EXPECT_NEAR(session->Slot(slot::Qb1).toDouble(), 1 / (1 / 100000.0 + 1 / 7.0 + 1 / 1000000.0), 1e-9);
    EXPECT_EQ(SlotValue(slot::VolumeCondotto1), 0.0f);
    EXPECT_EQ(SlotValue(slot::VolumeCondotto2), 0.0f);
    // Net volume and port (2.5 mm wall) in both; box 2 also holds the driver.
    const double outer = 101 / 2.0 + 2.5;
    const double pi = 3.14159265358979;
    EXPECT_NEAR(SlotValue(slot::VolumeLordo1), 40 + outer * outer * pi * SlotValue(slot::Lt1) / 1e6, 1e-4);
    EXPECT_NEAR(SlotValue(slot::VolumeLordo2), 20 + 1.5 + outer * outer * pi * SlotValue(slot::Lt2) / 1e6, 1e-4);

    // The panel shows solved values with two decimals, and the empty diameter box is refilled with
    // the value the solver chose.
    EXPECT_EQ(BoxText(0), "40.00");
    EXPECT_EQ(BoxText(4), "101.00");
    EXPECT_EQ(BoxText(6), "88.00") << "the driver's own level";
    EXPECT_EQ(BoxText(15), FormatNumber(session->Slot(slot::Lt2), 2));
    // A successful panel solve opens the project state and enables saving.
    EXPECT_EQ(session->P().Aperto, -1);
    EXPECT_TRUE(session->mdiMainForm.mnuFileSalvaProgetto.Enabled);
}

TEST_F(DoubleReflex, ChangedVolumeLeavesTheAlignmentButRetypedValuesDoNot) {
    // Applying an alignment also runs a solve, so the panel shows the alignment's values before
    // the retyping below.
    session->frmProgetto.cmbAllineamento.SetListIndex(1);  // applies alignment 1 and shows it
    ASSERT_EQ(session->SlotInteger(slot::AllineamentoDR), 1);
    ASSERT_FALSE(session->SolveFailed);
    // Committing the panel as shown, or with other leakage Qs and diameters,
    // keeps the alignment.
    SetBox(3, "9");
    SetBox(13, "3");
    SetBox(14, "120");
    CalcolaDoppioReflex(*session, 0, true, false);
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 1);
    EXPECT_EQ(session->SlotInteger(slot::AllineamentoDR), 1);

    // Vb1 is retyped 0.01 above what the panel shows. It is formatted the same way, so only the
    // value changes, and the list and the slot both fall back to row 0.
    SetBox(0, FormatNumber(Variant(ParseNumber(BoxText(0)) + 0.01f), 2));
    CalcolaDoppioReflex(*session, 0, true, false);
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 0);
    EXPECT_EQ(session->SlotInteger(slot::AllineamentoDR), 0);
}

TEST_F(DoubleReflex, SolverDefaultsMarksAndVolumes) {
    // Both leakage Qs stored as 0, so the solver must fill in its default.
    StoreBox(40, 40, 20, 80, 0);
    Slot(slot::Dt1) = Variant(1.0f);  // below the smallest diameter: used, and marked
    Slot(slot::Dt2) = Variant(0.0f);
    Compute();
    ASSERT_FALSE(session->SolveFailed);
    // A leakage Q of 0 becomes 5 in both chambers, and the panel shows "5.00".
    EXPECT_EQ(session->SlotInteger(slot::Ql1), 5);
    EXPECT_EQ(session->SlotInteger(slot::Ql2), 5);
    EXPECT_EQ(SlotValue(slot::Dt1), 1.0f);
    // Dt1 = 1 is kept as given but its box 4 is marked red. Dt2 = 0 is replaced by the smallest
    // diameter, 101, and box 14 stays white.
    EXPECT_EQ(Panel().txtValue[4].BackColor, kColorRed);
    EXPECT_EQ(SlotValue(slot::Dt2), 101.0f);
    EXPECT_EQ(Panel().txtValue[14].BackColor, kColorWhite);
    EXPECT_EQ(BoxText(3), "5.00");
}

TEST_F(DoubleReflex, EachBoxTakesItsOwnAbsorbentAndTheCompoundPairAddsToBoxOne) {
    // Volumes 40 and 24 differ, so the absorbent's effect on each chamber can be read apart.
    StoreBox(40, 40, 24, 80);
    Compute();
    const float empty1 = SlotValue(slot::VolumeLordo1);
    const float empty2 = SlotValue(slot::VolumeLordo2);

    // The project window's list of another panel plays no part.
    session->frmProgetto.cmbAssorbente1.AddItem("empty");
    session->frmProgetto.cmbAssorbente1.AddItem("filled");
    session->frmProgetto.cmbAssorbente1.SetListIndex(1);
    Compute();
    EXPECT_EQ(SlotValue(slot::VolumeLordo1), empty1);
    EXPECT_EQ(SlotValue(slot::VolumeLordo2), empty2);

    // Absorbent in chamber 2 only: its gross volume drops by 24 − 24/1.2 = 4 dm3, and chamber 1 is
    // unchanged.
    Slot(slot::AssorbenteDR2) = Variant(true);
    Compute();
    EXPECT_EQ(SlotValue(slot::VolumeLordo1), empty1);
    EXPECT_NEAR(SlotValue(slot::VolumeLordo2), empty2 - 24 + 24 / 1.2, 1e-4);

    Slot(slot::AssorbenteDR2) = Variant(false);
    // Absorbent in chamber 1 only: 40 − 40/1.2 ≈ 6.67 dm3 less there, and chamber 2 is unchanged.
    Slot(slot::AssorbenteDR1) = Variant(true);
    Compute();
    EXPECT_NEAR(SlotValue(slot::VolumeLordo1), empty1 - 40 + 40 / 1.2, 1e-4);
    EXPECT_EQ(SlotValue(slot::VolumeLordo2), empty2);

    Slot(slot::AssorbenteDR1) = Variant(false);
    // With Configurazione 2, chamber 1 gains the 1.5 dm3 the driver takes, while chamber 2 keeps
    // its own driver volume.
    Slot(slot::Configurazione) = Variant(2);
    Compute();
    EXPECT_NEAR(SlotValue(slot::VolumeLordo1), empty1 + 1.5, 1e-4);
    EXPECT_EQ(SlotValue(slot::VolumeLordo2), empty2);
}

TEST_F(DoubleReflex, PassbandLevelIsTakenInsideTheTwoHertzWindowAroundTheCentre) {
    BodeGraph& r = Response();
    // 40 and 80 Hz: the window 58..62 Hz holds grid points 147, 148 and 149.
    EXPECT_NEAR(r.Frequency(146), 57.68, 0.01);
    EXPECT_NEAR(r.Frequency(147), 59.02, 0.01);
    EXPECT_NEAR(r.Frequency(148), 60.40, 0.01);
    EXPECT_NEAR(r.Frequency(149), 61.81, 0.01);
    EXPECT_NEAR(r.Frequency(150), 63.25, 0.01);
    StoreBox(40, 40, 20, 80);
    Compute();
    ASSERT_FALSE(session->SolveFailed);
    // The two tunings average to (40 + 80)/2 = 60 Hz, the window's centre. SplDR must equal the
    // box level at point 149, the highest of the three.
    EXPECT_EQ(SlotValue(slot::SplDR), ResponseCurve(response_curve::BoxSpl, 149)) << "the highest point of the window";
    // The levels at 148 and 149 must differ, otherwise the check above could not tell the highest
    // point from the middle one.
    EXPECT_NE(ResponseCurve(response_curve::BoxSpl, 149), ResponseCurve(response_curve::BoxSpl, 148));
}

TEST_F(DoubleReflex, PassbandLevelFallsBackToTheNearestPointAboveTheGridSpacing) {
    // Centre 350 Hz: the grid has 347.6 and 355.7 Hz, neither within 2 Hz.
    StoreBox(4, 300, 3, 400);
    // A preset of −1 keeps a stale SplDR from matching by chance.
    Slot(slot::SplDR) = Variant(-1.0f);
    Compute();
    ASSERT_FALSE(session->SolveFailed);
    ASSERT_NEAR(Response().Frequency(224), 347.6, 0.1);
    EXPECT_EQ(SlotValue(slot::SplDR), ResponseCurve(response_curve::BoxSpl, 224));
}

// The pass-by-pass solver and the checked point-by-point solver must agree exactly, with no
// tolerance, including for extreme chambers and a motor far too strong.
TEST(DoubleReflexSolve, PassesOverTheGridGiveThePointByPointValues) {
    struct Case {
        const char* name;
        double vb1, fb1, ql1, vb2, fb2, ql2, bl;
    };
    const Case cases[] = {
        {"a usual box", 0.04, 40, 7, 0.02, 80, 7, 8},
        {"leaky chambers", 0.04, 40, 0.5, 0.02, 80, 0.5, 8},
        {"tunings a hertz apart", 0.03, 50, 7, 0.03, 51, 7, 8},
        {"chambers of 1e5 m3", 1e5, 40, 1000, 1e5, 80, 1000, 8},
        {"chambers of a tenth of a litre", 1e-4, 200, 7, 1e-4, 400, 7, 8},
        {"a motor far too strong", 0.04, 40, 7, 0.02, 80, 7, 2e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Volumes are in m3, as the case names show: 0.04 is the 40 dm3 chamber the panel tests
        // type.
        const DoubleReflexBox box{.sd = 0.02, .bl = c.bl, .fs = 30, .qms = 4, .qts = 0.4, .re = 6, .vas = 0.05,
                                  .mmsGrams = 30, .reSeries = 0.2, .vb1 = c.vb1, .vb2 = c.vb2, .fb1 = c.fb1,
                                  .fb2 = c.fb2, .ql1 = c.ql1, .ql2 = c.ql2, .qa1 = 1e6, .qa2 = 1e6, .qp1 = 1e5,
                                  .qp2 = 1e5, .vg = 2.83};
        DoubleReflexCircuit circuit;
        // Every case, extreme ones included, must form a circuit before the two solvers are
        // compared.
        ASSERT_TRUE(FormDoubleReflexCircuit(box, circuit));
        auto passes = std::make_unique<DoubleReflexSolution>();
        auto points = std::make_unique<DoubleReflexSolution>();
        SolveDoubleReflex(circuit, FrequencyGrid().data(), kGridPoints, *passes);
        SolveDoubleReflexChecked(circuit, FrequencyGrid().data(), kGridPoints, *points);
        // The level and phase arrays hold four values per grid point, and impedance holds one.
        for (std::size_t k = 0; k < 4 * kGridPoints; ++k) {
            ASSERT_EQ(passes->levels[k], points->levels[k]) << "level " << k;
            ASSERT_EQ(passes->phases[k], points->phases[k]) << "phase " << k;
        }
        for (std::size_t k = 0; k < kGridPoints; ++k) ASSERT_EQ(passes->impedance[k], points->impedance[k]) << k;
    }
}

TEST(PassbandLevel, TakesTheHighestPointInsideTheWindowElseTheNearest) {
    // Each level equals its point's index + 1, so a result identifies the frequency chosen.
    const float frequencies[] = {10, 20, 30, 33, 36, 50, 70};
    const float levels[] = {1, 2, 3, 4, 5, 6, 7};
    struct Case {
        const char* name;
        double centre;
        float level;
    };
    // The window reaches 2 Hz each side of the centre. A centre of 34 takes in 33 and 36, which
    // give 4 and 5, so 5 wins. A centre of 14 takes in nothing, and 10 is nearer than 20, so the
    // result is 1. For 60, the points 50 and 70 are both 10 Hz away, and the first one found, 50,
    // gives 6.
    const Case cases[] = {
        {"two points inside: the higher", 34, 5},
        {"a point on the window's bound is inside", 28, 3},
        {"one point inside", 20.5, 2},
        {"none inside: the nearest above", 48, 6},
        {"none inside: the nearest below", 14, 1},
        {"none inside, two as near: the lower", 60, 6},
        {"below the first point", 2, 1},
        {"above the last point", 500, 7},
        {"not a number: the first point", std::nan(""), 1},
        {"infinite: the first point", HUGE_VAL, 1},
        // So far from the grid that every distance rounds to one value: the
        // first point at that distance, as a walk from the first point finds it.
        {"far above, every distance alike: the first point", 5e29, 1},
        {"far below, every distance alike: the first point", -5e29, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // std::size(levels) is 7, so every frequency in the list can be picked.
        EXPECT_EQ(bandpass::PassbandLevel(frequencies, levels, std::size(levels), c.centre), c.level);
    }
}

TEST_F(DoubleReflex, CurvesOfTheCircuit) {
    StoreBox(40, 40, 20, 80);
    // A measured response difference moves the levels, not the excursion.
    for (int i = 0; i <= 500; ++i) session->ConfiguredSpeaker.SetResponseMod(i, 3.0f);
    Compute();
    ASSERT_FALSE(session->SolveFailed);
    const double x0 = SlotValue(slot::X0);
    const clsLoudspeaker& d = session->ConfiguredSpeaker;
    // The static cone excursion is worked out from the test driver: Re 6, Fs 30 Hz, and the
    // driver's Bl and Mms. It is checked to 0.1 %.
    constexpr double kTwoPi = 6.28318530717958;
    EXPECT_NEAR(x0,
                1.41 * session->SlotNumber(slot::Vg) * d.ParameterSingle(parameter::Bxl) * 1e6 /
                    (std::pow(kTwoPi * 30, 2) * d.ParameterSingle(parameter::Mms) * 6),
                1e-3 * x0);
    // With Qms 4 and Qts 0.4, Res = 6·(4/0.4 − 1) = 54 ohm.
    EXPECT_NEAR(SlotValue(slot::Res), 6 * (4 / 0.4 - 1), 1e-4);
    // Far below both tunings the cone moves as it does statically.
    EXPECT_NEAR(ResponseCurve(response_curve::BoxExcursion, 0), 20 * std::log10(x0), 0.05);
    // Both ports radiate; the total is the difference of their flows.
    for (int i : {100, 147, 200}) {
        EXPECT_LT(
            ResponseCurve(response_curve::BoxSpl, i),
            std::max(ResponseCurve(response_curve::Port1Spl, i), ResponseCurve(response_curve::Port2Spl, i)) + 6.03);
    }
    // Far below the tunings the level falls with the fourth power of frequency
    // and more: the box is a band-pass.
    EXPECT_LT(ResponseCurve(response_curve::BoxSpl, 60), ResponseCurve(response_curve::BoxSpl, 148) - 30);
    // Point 260, near 800 Hz, is as far above the band as point 60, near 8 Hz, is below it. Both
    // must be more than 30 dB under the centre's level.
    EXPECT_LT(ResponseCurve(response_curve::BoxSpl, 260), ResponseCurve(response_curve::BoxSpl, 148) - 30);

    // After a double-reflex solve, the two port levels are shown. The total level, the second
    // port's phase and the impedance are hidden.
    EXPECT_FALSE(Response().CurveEnabled(response_curve::BoxSpl));
    EXPECT_TRUE(Response().CurveEnabled(response_curve::Port1Spl));
    EXPECT_TRUE(Response().CurveEnabled(response_curve::Port2Spl));
    EXPECT_FALSE(Response().CurveEnabled(response_curve::Port2Phase));
    EXPECT_FALSE(Impedance().CurveEnabled(impedance_curve::BoxImpedance));
    // The captions are built from language strings, and a phase caption joins the level's caption
    // and string 83 with " - ".
    EXPECT_EQ(Response().CurveCaption(response_curve::Port1Spl), "text 821");
    EXPECT_EQ(Response().CurveCaption(response_curve::Port1Phase), "text 821 - text 83");

    // The same box without the measured difference: 3 dB less, same excursion.
    const float withDifference = ResponseCurve(response_curve::BoxSpl, 148);
    const float excursion = ResponseCurve(response_curve::BoxExcursion, 148);
    for (int i = 0; i <= 500; ++i) session->ConfiguredSpeaker.SetResponseMod(i, 0.0f);
    Compute();
    EXPECT_NEAR(ResponseCurve(response_curve::BoxSpl, 148), withDifference - 3, 1e-4);
    EXPECT_EQ(ResponseCurve(response_curve::BoxExcursion, 148), excursion);
}

TEST_F(DoubleReflex, AValueThatCannotBeFormedKeepsTheOldPointAndTheRestOfItsCurveIsNew) {
    StoreBox(40, 40, 20, 80);
    Compute();
    ASSERT_FALSE(session->SolveFailed);
    // Point 200 lies near 201 Hz, between the tunings' band and the upper test point.
    const int bad = 200;
    const float oldLevel = ResponseCurve(response_curve::BoxSpl, bad);
    const float oldPort = ResponseCurve(response_curve::Port2Spl, bad);
    const float before = ResponseCurve(response_curve::BoxSpl, 150);
    // A measured difference that is not a number at one point: the three
    // level curves cannot be formed there.
    for (int i = 0; i <= 500; ++i) session->ConfiguredSpeaker.SetResponseMod(i, 3.0f);
    // An infinite difference at one point is enough to make the level there impossible to form.
    session->ConfiguredSpeaker.SetResponseMod(bad, std::numeric_limits<float>::infinity());
    const float oldPhase = ResponseCurve(response_curve::BoxPhase, 150);
    // Fb2 moves from 80 to 81, so every value this solve writes differs from the old curves. An
    // unchanged value then shows a point that was not rewritten.
    StoreBox(40, 40, 20, 81);
    ui.shown.clear();
    Compute();
    // The solve reports failure with message "error 19", but it still writes the other points and
    // the other curves.
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), "error 19");
    EXPECT_EQ(ResponseCurve(response_curve::BoxSpl, bad), oldLevel);
    EXPECT_EQ(ResponseCurve(response_curve::Port2Spl, bad), oldPort);
    for (int curve : {response_curve::BoxSpl, response_curve::Port1Spl, response_curve::Port2Spl}) {
        SCOPED_TRACE(curve);
        // The neighbours on both sides, and the two ends of the grid, must hold finite new values.
        for (int i : {0, bad - 1, bad + 1, 500}) EXPECT_TRUE(std::isfinite(ResponseCurve(curve, i))) << i;
    }
    EXPECT_NE(ResponseCurve(response_curve::BoxSpl, 150), before) << "the rest of the curve is new";
    EXPECT_NE(ResponseCurve(response_curve::BoxPhase, 150), oldPhase) << "the other curves are new";
}

TEST_F(DoubleReflex, ARecordWithoutDriveLevelGetsThePreferredOne) {
    StoreBox(40, 40, 20, 80);
    // A record with both drive values at 0 must get the drive level filled in, without any
    // message.
    Slot(slot::Pg) = Variant(0);
    Slot(slot::Vg) = Variant(0);
    Slot(slot::Flm) = Variant(55.0f);
    Compute();
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_TRUE(ui.shown.empty());
    // Pg is restored from entry 35 of the environment table, and the static excursion then comes
    // out positive.
    EXPECT_EQ(session->SlotNumber(slot::Pg), environment[35].toSingle());
    EXPECT_GT(SlotValue(slot::X0), 0.0f);
    EXPECT_EQ(SlotValue(slot::Flm), 55.0f) << "only the drive level is restored";
}

TEST_F(DoubleReflex, FreeAirImpedancePeaksAtReAndTheMotionalResistance) {
    // Chambers so large that they no longer load the driver.
    StoreBox(1e8f, 40, 1e8f, 80, 1000);
    Compute();
    ASSERT_FALSE(session->SolveFailed);
    int peak = 0;
    for (int i = 0; i <= 500; ++i) {
        // The strict comparison keeps the first maximum found when two points are equal.
        if (ImpedanceCurve(impedance_curve::BoxImpedance, i) > ImpedanceCurve(impedance_curve::BoxImpedance, peak))
            peak = i;
    }
    // Re 6 + Res 6 (4/0.4 - 1) = 60 ohm at Fs 30 Hz; the grid points nearest
    // Fs lie 1.4 % and 0.9 % away from it.
    EXPECT_NEAR(Impedance().Frequency(peak), 30, 0.5);
    EXPECT_GT(ImpedanceCurve(impedance_curve::BoxImpedance, peak), 59.5);
    EXPECT_LT(ImpedanceCurve(impedance_curve::BoxImpedance, peak), 60.01);
    EXPECT_NEAR(ImpedanceCurve(impedance_curve::BoxImpedancePhase, peak), 0, 5);
    // Far from resonance only Re is left.
    EXPECT_NEAR(ImpedanceCurve(impedance_curve::BoxImpedance, 0), 6, 0.2);
    EXPECT_NEAR(ImpedanceCurve(impedance_curve::BoxImpedance, 500), 6, 0.01);
}

TEST_F(DoubleReflex, AMotorFarTooStrongLeavesReAndTheMotionalResistanceEverywhere) {
    // The cone area ten-millionth and Bl 2e6 bring B = Bl^2 / Sd^2 to
    // about 1e30: the motional inductance and the electrical images of the
    // box's acoustic elements all grow with B and the motional capacitance
    // Mms / Bl^2 all but vanishes, so every branch beside Res is open at
    // every frequency. The products of those branches' divisors leave the
    // range of a double.
    clsLoudspeaker& d = session->ConfiguredSpeaker;
    // Sd is scaled by 1e-7 and Bl set to 2e6, the values the comment above works through.
    d.SetParameter(parameter::Sd, Variant(d.ParameterSingle(parameter::Sd) * 1e-7f));
    d.SetParameter(parameter::Bxl, Variant(2e6f));
    StoreBox(40, 40, 20, 80);
    Compute();
    ASSERT_FALSE(session->SolveFailed);
    // Re 6 + Res 6 (4/0.4 - 1).
    for (int i : {0, 100, 147, 200, 300, 500}) {
        SCOPED_TRACE(i);
        // Re 6 plus Res 54 gives 60 ohm with zero phase at every point checked, from about 2 Hz to
        // 20 kHz.
        EXPECT_NEAR(ImpedanceCurve(impedance_curve::BoxImpedance, i), 60, 1e-3);
        EXPECT_NEAR(ImpedanceCurve(impedance_curve::BoxImpedancePhase, i), 0, 1e-3);
    }
}

TEST_F(DoubleReflex, ACalculationThatFailsLeavesThePanelAsItWas) {
    FillPanel();
    CalcolaDoppioReflex(*session, 0, true, false);
    ASSERT_FALSE(session->SolveFailed);
    // A driver with Sd 0 cannot be solved, so the second read fails after the panel has been
    // retyped.
    session->ConfiguredSpeaker.SetParameter(parameter::Sd, Variant(0.0f));
    FillPanel("41");
    CalcolaDoppioReflex(*session, 0, true, false);
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), "error 19");
    // The failed solve leaves the typed "41" in the panel instead of restoring the last solved
    // 40.00.
    EXPECT_EQ(BoxText(0), "41") << "the rows keep their texts";
}

// Alignment fixture: Choose stores the row in AllineamentoDR and applies it. It does not go
// through the project window's list.
class DoubleReflexAlignment : public DoubleReflex {
protected:
    void Choose(int row) {
        Slot(slot::AllineamentoDR) = Variant(row);
        CalcolaAllineamentoDoppioReflex(*session);
    }
};

TEST_F(DoubleReflexAlignment, BoxTwoScalesWithTheDriverAsBoxOneDoes) {
    Choose(2);
    ASSERT_FALSE(session->SolveFailed);
    ASSERT_TRUE(ui.shown.empty());
    // Row 2: c1..c5 = 0.6, 3, 0.9, 1.2, -1.2 with Fs 30, Qts 0.4, Vas 50.
    const double fb1 = 30 * 0.6 / 0.4;
    const double fb2 = fb1 * 0.9 / std::pow(0.4, 1.2);
    EXPECT_NEAR(SlotValue(slot::Fb1), fb1, 1e-4);
    EXPECT_NEAR(SlotValue(slot::Vb1), 50 * 0.4 * 0.4 * 3, 1e-4);
    EXPECT_NEAR(SlotValue(slot::Fb2), fb2, 1e-3);
    EXPECT_NEAR(SlotValue(slot::Vb2), 50 * std::pow(fb2 / 30, -1.2), 1e-4);
    EXPECT_EQ(BoxText(0), FormatNumber(session->Slot(slot::Vb1), 2));
    EXPECT_EQ(session->P().Aperto, -1);

    // A driver twice as compliant gets the same tunings and twice both volumes.
    const float vb1 = SlotValue(slot::Vb1), vb2 = SlotValue(slot::Vb2), tuning2 = SlotValue(slot::Fb2);
    // In the formulas above, both tunings depend only on Fs and Qts, and both volumes are
    // proportional to Vas. Loading the driver that doubles Vas must therefore keep Fb2 exactly and
    // double Vb1 and Vb2.
    LoadCircuitWoofer(100);
    Choose(2);
    EXPECT_EQ(SlotValue(slot::Fb2), tuning2);
    EXPECT_NEAR(SlotValue(slot::Vb1), 2 * vb1, 1e-4);
    EXPECT_NEAR(SlotValue(slot::Vb2), 2 * vb2, 1e-4);
}

TEST_F(DoubleReflexAlignment, SwitchesBothFiltersOffAndKeepsTheChoice) {
    // A set active filter, with its inverted flag on, makes it visible whether the alignment
    // clears the filter's values as well as the enable flag.
    Slot(slot::Ft) = Variant(40.0f);
    Slot(slot::Qt) = Variant(0.7f);
    Slot(slot::FiltroAttivoInvertito) = Variant(true);
    AbilitaFiltroAttivo(*session, true, false, false);
    AbilitaFiltroPassivo(*session, true, false, false);
    session->frmProgetto.cmbAllineamento.SetListIndex(1);  // applies row 1 through the list
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 1);
    EXPECT_EQ(session->SlotInteger(slot::AllineamentoDR), 1);
    // Applying the alignment turns off both filters, clears Ft, Qt and the inverted flag, and
    // unticks the graphs window's filter box.
    EXPECT_FALSE(session->SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_FALSE(session->SlotBool(slot::FiltroAttivoInvertito));
    EXPECT_EQ(SlotValue(slot::Ft), 0.0f);
    EXPECT_EQ(SlotValue(slot::Qt), 0.0f);
    EXPECT_FALSE(session->frmGrafici.chkFlagFiltroAttivo.Ticked());
    EXPECT_FALSE(session->SlotBool(slot::FiltroPassivoAbilitato));
    // Row 1 tunes chamber 1 to 30·0.5/0.4 = 37.5 Hz.
    EXPECT_NEAR(SlotValue(slot::Fb1), 30 * 0.5 / 0.4, 1e-4);
}

TEST_F(DoubleReflexAlignment, RefusedForADriverOutsideTheQtsRangeAndNothingForRowZero) {
    // Qts values just outside the accepted range on either side, and a Qts of 0, are each refused
    // with "error 17". The stored box is left as it was.
    for (float qts : {0.15f, 0.81f, 0.0f}) {
        SCOPED_TRACE(qts);
        session->ConfiguredSpeaker.SetParameter(parameter::Qts, Variant(qts));
        StoreBox(30, 35, 15, 70);
        ui.shown.clear();
        Choose(1);
        ASSERT_EQ(MessageCount(), 1u);
        EXPECT_EQ(LastMessage(), "error 17");
        EXPECT_EQ(SlotValue(slot::Vb1), 30.0f);
        EXPECT_EQ(SlotValue(slot::Fb2), 70.0f);
    }
    ui.shown.clear();
    // Row 0 applies nothing and shows no message.
    Choose(0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(SlotValue(slot::Vb1), 30.0f);
}

TEST_F(DoubleReflexAlignment, ShippedRowsGiveTheirBandThroughTheModel) {
    // Loads the alignment rows from the resource files. The box type is selected again afterwards,
    // before any row is applied.
    CaricaAllineamenti(session->Allineamenti, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5", "english.lng");
    SelectBoxType(3);
    // Row n is expected to span octaves[n] between its −3 dB points, within 0.3 octave. For row 2
    // the upper point is about 2^1.5 ≈ 2.8 times the lower one.
    const double octaves[] = {0, 1, 1.5, 2};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        Slot(slot::Ql1) = Variant(7.0f);
        Slot(slot::Ql2) = Variant(7.0f);
        Choose(row);
        ASSERT_FALSE(session->SolveFailed);
        // The −3 dB points are worked out only when the graphs are updated, after the solve.
        AggiornaGrafici(*session);
        // The -3 dB points against the level at the centre of the tunings.
        const double low = SlotValue(slot::F3dB), high = SlotValue(slot::F3dBu);
        ASSERT_GT(low, 0);
        EXPECT_NEAR(std::log2(high / low), octaves[row], 0.3);
    }
}

TEST_F(DoubleReflexAlignment, ARowTheTablesDoNotHoldIsReportedNotApplied) {
    StoreBox(30, 35, 15, 70);
    // Row 7 is not among the loaded rows, so the request fails with "error 19" and the stored box
    // stays as it was.
    Choose(7);
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), "error 19");
    EXPECT_EQ(SlotValue(slot::Vb1), 30.0f);
}

TEST_F(DoubleReflex, RunsThroughTheSimulationDriver) {
    FillPanel();
    // The project-wide driver runs the double-reflex solve and then the totals, which take SplDR
    // as the reference level for the −3 dB points.
    CalcolaProgetto(*session, true);
    EXPECT_FALSE(session->SolveFailed);
    EXPECT_EQ(session->P().Aperto, -1);
    // The totals use SplDR as the reference of the -3 dB points.
    EXPECT_GT(SlotValue(slot::F3dB), 20.0f);
    EXPECT_GT(SlotValue(slot::F3dBu), SlotValue(slot::F3dB));
}

// ---- The box solved as numbers ----------------------------------------------

// The double-reflex golden project solved from the numbers its file stores
// and its configured driver, with no session in the solve.
class DoubleReflexNumbers : public zeph::testing::ProjectOpenTest {
protected:
    // Reads the stored file values into `stored` before opening the same project. The comparisons
    // then use the file's numbers, not whatever the open wrote into the session.
    void SetUp() override {
        std::string path = std::string(ZEPH_TEST_DATA_DIR) + "/projects/double-reflex.tundo";
        ProjectFileState state;
        ASSERT_TRUE(LoadProject(ctx, state, path, stored, true));
        Open(path);
        ASSERT_FALSE(ctx.ErroreCalcolo);
        ASSERT_EQ(session->SlotInteger(slot::TipoSistema), 3);
        // Every output buffer starts filled with kUntouched, so a test can tell which buffers the
        // solve wrote.
        for (auto* buffer : {&spl, &phase, &port1Spl, &port1Phase, &port2Spl, &port2Phase, &excursion, &modulus,
                             &angle}) {
            buffer->fill(kUntouched);
        }
        loadRe.fill(kUntouched);
        loadIm.fill(kUntouched);
    }
    // Reads a stored value by slot index. StoredBool treats any nonzero number as true.
    float Stored(int index) const { return stored.values[static_cast<std::size_t>(index)].toSingle(); }
    bool StoredBool(int index) const { return stored.values[static_cast<std::size_t>(index)].toDouble() != 0; }
    // The box as the file stores it: chambers, port build, absorbent, drive.
    DoubleReflexInput Input() {
        DoubleReflexInput in;
        in.chambers = {{{Stored(slot::Vb1), Stored(slot::Fb1), Stored(slot::Ql1), Stored(slot::Dt1)},
                        {Stored(slot::Vb2), Stored(slot::Fb2), Stored(slot::Ql2), Stored(slot::Dt2)}}};
        // Same rule as the panel's: floor(D/2 + 1), which gives 101 for a driver diameter of 200.
        in.ports.minimumDiameter = std::floor(session->ConfiguredSpeaker.ParameterSingle(parameter::D) / 2 + 1);
        // A corrected end is passed as −1 and an uncorrected one as 0. The length rule checked
        // below subtracts 0.85·Dt for each nonzero end.
        in.ports.end1 = StoredBool(slot::CorrezioneEstremo1) ? -1 : 0;
        in.ports.end2 = StoredBool(slot::CorrezioneEstremo2) ? -1 : 0;
        in.ports.wallThickness = static_cast<float>(session->Setting(tundo_settings::SpessoreCondotto));
        in.ports.driverVolume = session->ConfiguredSpeaker.ParameterSingle(parameter::MagnetVolume);
        in.filled = {StoredBool(slot::AssorbenteDR1), StoredBool(slot::AssorbenteDR2)};
        // Configurazione 2 is the compound pair, which puts a second driver volume into chamber 1.
        in.compound = stored.values[slot::Configurazione].toInteger() == 2;
        in.reSeries = Stored(slot::ReConfigurazione);
        // The drive voltage is stored as text and parsed here.
        in.vg = ParseNumber(stored.values[slot::Vg].toText());
        // Hands the solve the fixture's buffers as its curve outputs. The tests then compare these
        // same arrays with the curves the session drew.
        in.curves = {spl, phase, port1Spl, port1Phase, port2Spl, port2Phase, excursion, modulus, angle, loadRe, loadIm};
        return in;
    }
    // Relative tolerance 1e-5 plus 1e-6 absolute. For example, b = 100 allows a difference of
    // 0.001, and b = 0 allows 1e-6.
    static bool Near(double a, double b) { return std::fabs(a - b) <= 1e-5 * std::fabs(b) + 1e-6; }

    // A sentinel no solved curve is expected to hold; a buffer still full of it was never written.
    static constexpr float kUntouched = -7.5f;
    ProjectFileData stored;
    std::array<float, kGridPoints> spl, phase, port1Spl, port1Phase, port2Spl, port2Phase, excursion, modulus, angle;
    std::array<double, kGridPoints> loadRe, loadIm;
};

// The stored box gives back what the project stores, the curves the open
// drew go into the buffers handed, and nothing of the session changes.
TEST_F(DoubleReflexNumbers, TheStoredBoxGivesWhatTheProjectStores) {
    const ProjectSession& s = *session;
    // The session's record and two drawn curves are copied before the solve, so the end of the
    // test can show the solve changed none of them.
    const ProjectValues record = s.P().Valori;
    const auto drawn = [&s] {
        return std::make_pair(s.Response().Curve(response_curve::Port1Spl).Values,
                              s.Impedance().Curve(impedance_curve::BoxImpedance).Values);
    };
    const auto before = drawn();

    const DoubleReflexResult r = SolveDoubleReflex(Input(), s.ConfiguredSpeaker);
    // A refused field of −1 means nothing was refused.
    EXPECT_EQ(r.refused.field, -1);
    ASSERT_TRUE(r.circuitFormed);
    EXPECT_TRUE(r.curvesWritten);
    EXPECT_FALSE(r.failed);
    // The driver's smallest diameter is wider than the stored ones: both are
    // used as they are, and named.
    const float smallest = std::floor(s.ConfiguredSpeaker.ParameterSingle(parameter::D) / 2 + 1);
    // Both stored diameters lie below the driver's smallest one. They are still used, and
    // belowSmallest names each of them.
    ASSERT_LT(Stored(slot::Dt1), smallest);
    EXPECT_EQ(r.belowSmallest, (std::array<bool, 2>{true, true}));
    struct Value {
        const char* name;
        double solved;
        int slot;
    };
    const Value values[] = {{"Dt1", r.chambers[0].dt, slot::Dt1},        {"Dt2", r.chambers[1].dt, slot::Dt2},
                            {"Lt1", r.portLength[0], slot::Lt1},         {"Lt2", r.portLength[1], slot::Lt2},
                            {"gross 1", r.grossVolume[0], slot::VolumeLordo1},
                            {"gross 2", r.grossVolume[1], slot::VolumeLordo2},
                            {"Qb1", r.boxQ[0], slot::Qb1},               {"Qb2", r.boxQ[1], slot::Qb2},
                            {"X0", r.x0, slot::X0},                      {"Res", r.res, slot::Res},
                            {"SplDR", r.splDR, slot::SplDR}};
    for (const Value& v : values) {
        // Each solved value must match the number the project file stores, to the Near tolerance.
        EXPECT_PRED2(Near, v.solved, stored.values[static_cast<std::size_t>(v.slot)].toDouble()) << v.name;
    }
    EXPECT_TRUE(r.hasX0 && r.hasRes && r.hasSplDR);

    const struct {
        const char* name;
        const std::array<float, kGridPoints>& buffer;
        const std::array<float, kGridPoints>& curve;
    } curves[] = {
        {"level", spl, s.Response().Curve(response_curve::BoxSpl).Values},
        {"phase", phase, s.Response().Curve(response_curve::BoxPhase).Values},
        {"port 1", port1Spl, s.Response().Curve(response_curve::Port1Spl).Values},
        {"port 1 phase", port1Phase, s.Response().Curve(response_curve::Port1Phase).Values},
        {"port 2", port2Spl, s.Response().Curve(response_curve::Port2Spl).Values},
        {"port 2 phase", port2Phase, s.Response().Curve(response_curve::Port2Phase).Values},
        {"excursion", excursion, s.Response().Curve(response_curve::BoxExcursion).Values},
        {"impedance", modulus, s.Impedance().Curve(impedance_curve::BoxImpedance).Values},
        {"impedance phase", angle, s.Impedance().Curve(impedance_curve::BoxImpedancePhase).Values},
    };
    // Exact equality: the solve must write into the handed buffers the same floats the open drew
    // into the session.
    for (const auto& c : curves) EXPECT_EQ(c.buffer, c.curve) << c.name;
    // The box load's real and imaginary parts land in the two double buffers and must match the
    // session's stored load exactly.
    ASSERT_TRUE(s.boxLoad.valid);
    EXPECT_EQ(loadRe, s.boxLoad.re);
    EXPECT_EQ(loadIm, s.boxLoad.im);
    EXPECT_EQ(s.P().Valori, record);
    EXPECT_TRUE(drawn() == before);
}

// The same box however it reaches the solve: as stored, or typed as stored
// with any of the panel's boxes the one edited.
TEST_F(DoubleReflexNumbers, TheBoxTypedAsStoredIsTheSameWhicheverBoxWasEdited) {
    const clsLoudspeaker& driver = session->ConfiguredSpeaker;
    const DoubleReflexResult expected = SolveDoubleReflex(Input(), driver);
    // Level and load buffers from the untyped solve, kept to compare each typed run against.
    const auto expectedCurves = std::make_pair(spl, loadRe);
    namespace field = double_reflex_field;
    for (const int edited : {field::Vb1, field::Fb1, field::Ql1, field::Dt1, field::Vb2, field::Fb2, field::Ql2,
                             field::Dt2}) {
        SCOPED_TRACE("box " + std::to_string(edited));
        // The buffers are refilled before each run, so values left by the previous run cannot
        // satisfy the comparison.
        spl.fill(kUntouched);
        loadRe.fill(kUntouched);
        DoubleReflexInput in = Input();
        in.typed = true;
        // Only an edit of Fb1 marks tuning 0 as the edited one. Every other box counts as tuning
        // 1.
        in.tuningEdited = edited == field::Fb1 ? 0 : 1;
        const DoubleReflexResult r = SolveDoubleReflex(in, driver);
        EXPECT_EQ(r.refused.field, -1);
        EXPECT_TRUE(r.curvesWritten);
        for (std::size_t c = 0; c < 2; ++c) {
            EXPECT_EQ(r.chambers[c].dt, expected.chambers[c].dt);
            EXPECT_EQ(r.portLength[c], expected.portLength[c]);
            EXPECT_EQ(r.grossVolume[c], expected.grossVolume[c]);
            EXPECT_EQ(r.boxQ[c], expected.boxQ[c]);
        }
        // Typed input that holds the stored values must give exactly the same results, with no
        // tolerance, whichever box was edited.
        EXPECT_EQ(r.x0, expected.x0);
        EXPECT_EQ(r.splDR, expected.splDR);
        EXPECT_TRUE(std::make_pair(spl, loadRe) == expectedCurves);
    }
}

// A typed value the box refuses is named, the tuning of two chambers tuned
// alike the one edited; nothing is worked out and no buffer is written.
TEST_F(DoubleReflexNumbers, ARefusedTypedValueIsNamedAndNothingIsWorkedOut) {
    namespace field = double_reflex_field;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::size_t chamber;
        // Member pointer naming which value of the chosen chamber the case overwrites.
        float DoubleReflexChamber::*value;
        float typed;
        int tuningEdited;
        int refused;
        const char* said;  // the name the message gives it; "" for the tunings alike
    };
    const Case cases[] = {
        {"Vb1 zero", 0, &DoubleReflexChamber::vb, 0, 1, field::Vb1, "Vb1"},
        {"Fb1 negative", 0, &DoubleReflexChamber::fb, -40, 1, field::Fb1, "Fb1"},
        {"Ql1 not a number", 0, &DoubleReflexChamber::ql, nan, 1, field::Ql1, "Ql1"},
        {"Vb2 negative", 1, &DoubleReflexChamber::vb, -1, 1, field::Vb2, "Vb2"},
        {"Fb2 zero", 1, &DoubleReflexChamber::fb, 0, 1, field::Fb2, "Fb2"},
        {"Ql2 zero", 1, &DoubleReflexChamber::ql, 0, 1, field::Ql2, "Ql2"},
        {"Fb1 typed as Fb2", 0, &DoubleReflexChamber::fb, 60, 0, field::Fb1, ""},
        {"Fb2 typed as Fb1", 1, &DoubleReflexChamber::fb, 40, 1, field::Fb2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spl.fill(kUntouched);
        loadRe.fill(kUntouched);
        DoubleReflexInput in = Input();
        in.typed = true;
        in.tuningEdited = c.tuningEdited;
        in.chambers[c.chamber].*c.value = c.typed;
        const DoubleReflexResult r = SolveDoubleReflex(in, session->ConfiguredSpeaker);
        EXPECT_EQ(r.refused.field, c.refused);
        EXPECT_STREQ(r.refused.name, c.said);
        // sameTuning must be set exactly for the cases whose message name is empty.
        EXPECT_EQ(r.refused.sameTuning, *c.said == '\0');
        EXPECT_FALSE(r.circuitFormed || r.curvesWritten || r.failed);
        // A refusal returns before any value is worked out, so the result keeps zeros and the
        // buffers keep the sentinel.
        EXPECT_EQ(r.chambers[0].vb, 0.0f) << "nothing is worked out";
        EXPECT_EQ(r.grossVolume[1], 0.0f);
        EXPECT_TRUE(std::all_of(spl.begin(), spl.end(), [](float v) { return v == kUntouched; }));
        EXPECT_TRUE(std::all_of(loadRe.begin(), loadRe.end(), [](double v) { return v == kUntouched; }));
        // The same values stored are solved as they are.
        in.typed = false;
        EXPECT_EQ(SolveDoubleReflex(in, session->ConfiguredSpeaker).refused.field, -1);
    }
}

// What the solve makes of a diameter or a leakage Q the record leaves to it:
// 0 gives the smallest diameter or the default Q; a positive diameter below
// the smallest one is used and named.
TEST_F(DoubleReflexNumbers, DiametersAndLeakageQsTheSolveSets) {
    // The chamber cases depend on this driver's smallest diameter lying above 12, so that the 12
    // case falls below it.
    const float smallest = std::floor(session->ConfiguredSpeaker.ParameterSingle(parameter::D) / 2 + 1);
    ASSERT_GT(smallest, 12);
    struct Case {
        const char* name;
        std::size_t chamber;
        float DoubleReflexChamber::*value;
        float given;
        float solved;  // the value the chamber is solved with
        // Code 2 marks the Q cases: changing a Q leaves the chamber's diameter flag as the stored
        // solve set it.
        int belowSmallest;  // 0 or 1; 2: the stored diameter's (a Q given)
    };
    const Case cases[] = {
        {"Dt1 0", 0, &DoubleReflexChamber::dt, 0, smallest, 0},
        {"Dt2 negative", 1, &DoubleReflexChamber::dt, -3, smallest, 0},
        {"Dt1 below the smallest", 0, &DoubleReflexChamber::dt, 12, 12, 1},
        {"Dt1 the smallest", 0, &DoubleReflexChamber::dt, smallest, smallest, 0},
        {"Dt2 the smallest", 1, &DoubleReflexChamber::dt, smallest, smallest, 0},
        {"Ql1 0", 0, &DoubleReflexChamber::ql, 0, 5, 2},
        {"Ql2 3", 1, &DoubleReflexChamber::ql, 3, 3, 2},
    };
    // The untouched stored solve, against which the unchanged chamber and the flags are checked.
    const DoubleReflexResult stored = SolveDoubleReflex(Input(), session->ConfiguredSpeaker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleReflexInput in = Input();
        in.chambers[c.chamber].*c.value = c.given;
        const DoubleReflexResult r = SolveDoubleReflex(in, session->ConfiguredSpeaker);
        // Zero and negative diameters become the smallest one, and a Q of 0 becomes 5. Positive
        // values are used as given, even below the smallest diameter.
        EXPECT_EQ(r.chambers[c.chamber].*c.value, c.solved);
        EXPECT_EQ(r.belowSmallest[c.chamber],
                  c.belowSmallest == 2 ? stored.belowSmallest[c.chamber] : c.belowSmallest == 1);
        EXPECT_EQ(r.belowSmallest[1 - c.chamber], stored.belowSmallest[1 - c.chamber]);
        EXPECT_FALSE(r.failed);
        const double ql = r.chambers[c.chamber].ql;
        // The same reciprocal combination as on the panel, with Qp 1e5 and Qa 1e6. For Ql = 3,
        // this gives 1/(1e-5 + 1/3 + 1e-6) ≈ 2.9999.
        EXPECT_DOUBLE_EQ(r.boxQ[c.chamber], 1 / (1 / 100000.0 + (1 / ql + 1 / 1000000.0)));
        // The port's length follows its diameter; the other chamber is the
        // stored one.
        const double dt = r.chambers[c.chamber].dt, vb = in.chambers[c.chamber].vb, fb = in.chambers[c.chamber].fb;
        // Port length from 2362·Dt²/(Vb·Fb²), minus 0.85·Dt for each corrected end. The tolerance
        // scales with Dt.
        EXPECT_NEAR(r.portLength[c.chamber], 2362 * dt * dt / (vb * fb * fb) - 0.85 * dt * ((in.ports.end1 != 0) + (in.ports.end2 != 0)),
                    1e-3 * dt);
        // Changing one chamber must leave the other chamber's port length and gross volume exactly
        // as stored.
        EXPECT_EQ(r.portLength[1 - c.chamber], stored.portLength[1 - c.chamber]);
        EXPECT_EQ(r.grossVolume[1 - c.chamber], stored.grossVolume[1 - c.chamber]);
    }
}

}  // namespace
}  // namespace zeph
