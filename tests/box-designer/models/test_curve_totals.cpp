// Totals of the two graphs, the power curves and the response analysis.
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/numbers.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/models/project_session_fixture.h"
#include "support/history_clear_count.h"

namespace zeph {
namespace {

using Values = std::array<float, kGridPoints>;

// Fixture for the totals, power curves and response analysis: the reference woofer, no box type, a
// 100 W drive, and every component curve filled with its own known values so each test can rebuild
// the expected result from them.
class CurveTotals : public zeph::testing::SessionTest {
protected:
    CurveTotals() {
        LoadWoofer();
        // Type -1 is one of the two settings for which AggiornaGrafici runs no response analysis
        // (see the analysis test below), so F3dB and the other results are left alone unless a
        // test chooses a box.
        Slot(slot::TipoSistema) = Variant(-1);
        // A positive drive power is needed for CalcolaCurvePotenza to write the power curves; zero
        // or negative leaves them untouched.
        Slot(slot::Pg) = Variant(100.0f);
        // Distinct component curves, so that every term shows in a sum.
        for (int c :
             {response_curve::RoomGain, response_curve::RoomPhase, response_curve::ActiveFilterGain,
              response_curve::ActiveFilterPhase, response_curve::PassiveFilterGain, response_curve::PassiveFilterPhase,
              response_curve::BoxSpl, response_curve::BoxPhase, response_curve::BoxExcursion}) {
            Values& v = R(c);
            // Curve index times 1000 plus the point, e.g. curve 3 at point 7 holds 3007; at the
            // same point two curves always differ by a multiple of 1000, so a wrongly added or
            // missing term shows in the sum.
            for (int i = 0; i < kGridPoints; ++i) v[static_cast<std::size_t>(i)] = static_cast<float>(c * 1000 + i);
        }
        for (int c : {impedance_curve::FilterImpedance, impedance_curve::FilterImpedancePhase,
                      impedance_curve::BoxImpedance, impedance_curve::BoxImpedancePhase}) {
            Values& v = Z(c);
            // The same scheme with a step of 100, e.g. curve 2 at point 40 holds 240; totals here
            // are copies, so only distinctness matters.
            for (int i = 0; i < kGridPoints; ++i) v[static_cast<std::size_t>(i)] = static_cast<float>(c * 100 + i);
        }
    }
    // Both accessors return the graph's own arrays, so writes go straight into the session's
    // curves.
    Values& R(int c) { return session->Response().Curve(c).Values; }
    Values& Z(int c) { return session->Impedance().Curve(c).Values; }
    // A level curve of `level` dB everywhere but `below` dB at points [from, to).
    void Shape(int curve, float level, float below, int from, int to) {
        Values& v = R(curve);
        // E.g. Shape(BoxSpl, 88, 70, 0, 90) gives 70 dB at points 0 to 89 and 88 dB from point 90
        // on.
        for (int i = 0; i < kGridPoints; ++i) v[static_cast<std::size_t>(i)] = (i >= from && i < to) ? below : level;
    }
};

TEST_F(CurveTotals, EverySwitchCombinationAddsExactlyItsCurves) {
    for (int mask = 0; mask < 8; ++mask) {
        // Bit 0 is the passive filter, bit 1 the active filter, bit 2 the room; mask 5 switches
        // passive and room on and the active filter off.
        const bool P = mask & 1, A = mask & 2, Rm = mask & 4;
        Slot(slot::FiltroPassivoAbilitato) = Variant(P);
        Slot(slot::FiltroAttivoAbilitato) = Variant(A);
        Slot(slot::AmbienteAbilitato) = Variant(Rm);
        // The passive filter is recomputed against the box: keep the network flat.
        Slot(slot::C) = Variant(0.0f);
        Slot(slot::L) = Variant(0.0f);
        AggiornaGrafici(*session);
        // Read after AggiornaGrafici, since the passive curves are recomputed there and the
        // fixture's values for them are overwritten.
        const Values& pg = R(response_curve::PassiveFilterGain);
        const Values& pp = R(response_curve::PassiveFilterPhase);
        // Every 50th point: 0, 50, ..., 500, eleven samples per mask.
        for (int i = 0; i < kGridPoints; i += 50) {
            const auto k = static_cast<std::size_t>(i);
            const double spl = R(response_curve::BoxSpl)[k] + (P ? pg[k] : 0) +
                               (A ? R(response_curve::ActiveFilterGain)[k] : 0) +
                               (Rm ? R(response_curve::RoomGain)[k] : 0);
            const double phase = R(response_curve::BoxPhase)[k] + (P ? pp[k] : 0) +
                                 (A ? R(response_curve::ActiveFilterPhase)[k] : 0) +
                                 (Rm ? R(response_curve::RoomPhase)[k] : 0);
            // The excursion total takes both filter gains but never the room gain.
            const double excursion =
                R(response_curve::BoxExcursion)[k] + (P ? pg[k] : 0) + (A ? R(response_curve::ActiveFilterGain)[k] : 0);
            EXPECT_FLOAT_EQ(R(response_curve::TotalSpl)[k], static_cast<float>(spl)) << mask << " @" << i;
            EXPECT_FLOAT_EQ(R(response_curve::TotalPhase)[k], static_cast<float>(phase)) << mask << " @" << i;
            EXPECT_FLOAT_EQ(R(response_curve::TotalExcursion)[k], static_cast<float>(excursion)) << mask << " @" << i;
            // The impedance total is a copy, not a sum, so exact equality holds: the filter's
            // impedance when the passive filter is on, otherwise the box's.
            EXPECT_EQ(Z(impedance_curve::TotalImpedance)[k],
                      P ? Z(impedance_curve::FilterImpedance)[k] : Z(impedance_curve::BoxImpedance)[k])
                << mask;
            EXPECT_EQ(Z(impedance_curve::TotalImpedancePhase)[k],
                      P ? Z(impedance_curve::FilterImpedancePhase)[k] : Z(impedance_curve::BoxImpedancePhase)[k]);
        }
    }
    // These flags are read after the last mask (all switches on): the total phase stays disabled
    // while the other totals are enabled.
    BodeGraph& r = session->Response();
    EXPECT_TRUE(r.CurveEnabled(response_curve::TotalSpl));
    EXPECT_TRUE(r.CurveEnabled(response_curve::TotalExcursion));
    EXPECT_FALSE(r.CurveEnabled(response_curve::TotalPhase));
    EXPECT_TRUE(session->Impedance().CurveEnabled(impedance_curve::TotalImpedance));
    EXPECT_TRUE(session->Impedance().CurveEnabled(impedance_curve::TotalImpedancePhase));
}

TEST_F(CurveTotals, NothingHappensWhileControlsAreRebuilt) {
    // With this flag set AggiornaGrafici returns before writing anything; TotalSpl was never
    // filled by the fixture, so it stays 0 and stays disabled.
    session->AggiornamentoInCorso = true;
    AggiornaGrafici(*session);
    EXPECT_EQ(R(response_curve::TotalSpl)[10], 0.0f);
    EXPECT_FALSE(session->Response().CurveEnabled(response_curve::TotalSpl));
}

TEST_F(CurveTotals, PassiveFilterOnTakesTheCurrentBoxImpedanceAsItsLoad) {
    Slot(slot::FiltroPassivoAbilitato) = Variant(true);
    Slot(slot::C) = Variant(0.0f);
    Slot(slot::L) = Variant(0.0f);
    // If the filter reused this stale 123 instead of recomputing against the box load, the total
    // would read 123.
    Z(impedance_curve::FilterImpedance).fill(123.0f);  // stale curves of an earlier box
    Values& load = Z(impedance_curve::BoxImpedance);
    // A flat 8 ohm resistive load with a zero-phase curve; with C and L at zero the network passes
    // it unchanged, giving 8 ohm and 0 dB.
    for (float& v : load) v = 8.0f;
    Z(impedance_curve::BoxImpedancePhase).fill(0.0f);
    AggiornaGrafici(*session);
    EXPECT_NEAR(Z(impedance_curve::TotalImpedance)[200], 8.0f, 1e-5);
    EXPECT_NEAR(R(response_curve::PassiveFilterGain)[200], 0.0f, 1e-4);
}

TEST_F(CurveTotals, AutoRefreshBoxEmptiesTheHistory) {
    testing::HistoryClearCount listener;
    const int& cleared = listener.cleared;
    // The listener counts clears of the response graph's history.
    session->Response().SetListener(&listener);
    AggiornaGrafici(*session);
    EXPECT_EQ(cleared, 0);
    // Checking the auto-refresh box is what makes AggiornaGrafici clear the history; before it the
    // count stays 0.
    session->frmGrafici.chkAggiornaGrafici.SetValue(1);
    AggiornaGrafici(*session);
    EXPECT_GE(cleared, 1);
    // Detached before the local listener goes out of scope, so the graph keeps no pointer to it.
    session->Response().SetListener(nullptr);
}

TEST_F(CurveTotals, MaximumPowerFromExcursionWithAndWithoutTheActiveFilter) {
    // Box excursion 0 dB re 1 mm at Pg: Xmx 5 mm allows 20 log10 5 dB more.
    R(response_curve::BoxExcursion).fill(0.0f);
    R(response_curve::BoxSpl).fill(90.0f);
    Slot(slot::Pg) = Variant(10.0f);
    Values& filter = R(response_curve::ActiveFilterGain);
    filter.fill(0.0f);
    // Point 100 needs more than the 1 kW clip, point 200 stays below it; every other point has a 0
    // dB filter, where on and off must agree.
    filter[100] = -12.0f;
    filter[200] = -3.0f;
    const double m = 20 * std::log10(5.0) + 10;  // 10 log10 Pmax: 10 W x 25 = 250 W
    // Worked numbers: m = 13.98 + 10 = 23.98 dB re 1 W; MaxSpl = 90 + 23.98 - 6 = 107.98 dB at any
    // point where the filter is 0 dB.
    for (bool on : {false, true}) {
        Slot(slot::FiltroAttivoAbilitato) = Variant(on);
        CalcolaCurvePotenza(*session);
        EXPECT_NEAR(R(response_curve::MaxPower)[50], m, 1e-4);
        EXPECT_NEAR(R(response_curve::MaxSpl)[50], 90 + m - 6, 1e-4);
        // A filter attenuating by 3 dB lets 3 dB more power in, below the
        // clip: the level reached stays the same.
        EXPECT_NEAR(R(response_curve::MaxPower)[200], on ? m + 3 : m, 1e-4) << on;
        EXPECT_NEAR(R(response_curve::MaxSpl)[200], 90 + m - 6, 1e-4) << on;
        // By 12 dB it would take 36 dB re 1 W: the amplifier gives 1000 W,
        // and the level drops by the 6 dB clipped.
        EXPECT_NEAR(R(response_curve::MaxPower)[100], on ? 30.0 : m, 1e-4) << on;
        // 90 + 30 - 12 - 6 = 102 dB: the clipped 30 dB plus the filter's -12 dB.
        EXPECT_NEAR(R(response_curve::MaxSpl)[100], on ? 90 + 30 - 12 - 6 : 90 + m - 6, 1e-4) << on;
    }
    EXPECT_TRUE(session->Response().CurveEnabled(response_curve::MaxPower));
    EXPECT_TRUE(session->Response().CurveEnabled(response_curve::MaxSpl));
}

TEST_F(CurveTotals, MaximumPowerIsClippedAtOneKilowattAndLevelFollows) {
    // m = 20 log10 5 + 60 + 10 log10 100 = 93.98 dB, clipped to 30 dB; MaxSpl = 80 + 30 - 6 = 104
    // dB.
    R(response_curve::BoxExcursion).fill(-60.0f);  // a tiny excursion
    R(response_curve::BoxSpl).fill(80.0f);
    CalcolaCurvePotenza(*session);
    EXPECT_FLOAT_EQ(R(response_curve::MaxPower)[300], 30.0f);
    EXPECT_FLOAT_EQ(R(response_curve::MaxSpl)[300], 80.0f + 24.0f);
}

TEST_F(CurveTotals, DriverWithoutXmxGetsOneMillimetreInTheConfiguredDriverOnly) {
    // Xmx 0 is set in both drivers to show that only the configured one is given the 1 mm default.
    session->ConfiguredSpeaker.SetParameter(parameter::Xmx, Variant(0));
    session->ProjectSpeaker.SetParameter(parameter::Xmx, Variant(0));
    R(response_curve::BoxExcursion).fill(0.0f);
    Slot(slot::Pg) = Variant(1.0f);
    CalcolaCurvePotenza(*session);
    EXPECT_EQ(session->ConfiguredSpeaker.Parameter(parameter::Xmx), Variant(1));
    EXPECT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::Xmx), 0);
    // With Xmx 1 mm, 0 dB excursion and Pg 1 W: m = 0 - 0 + 0 = 0 dB re 1 W.
    EXPECT_NEAR(R(response_curve::MaxPower)[0], 0.0, 1e-5);  // 1 mm reached at 1 W
}

TEST_F(CurveTotals, NoDrivePowerLeavesThePowerCurvesAsTheyWere) {
    R(response_curve::MaxPower).fill(7.0f);
    // Both zero and a negative power leave the 7 dB sentinel in place.
    for (float pg : {0.0f, -5.0f}) {
        Slot(slot::Pg) = Variant(pg);
        CalcolaCurvePotenza(*session);
        EXPECT_EQ(R(response_curve::MaxPower)[123], 7.0f);
    }
}

// One shape of TotalSpl for the -3 dB search, with the points it should yield.
struct SearchCase {
    const char* name;
    int from, to;   // points [from, to) at `below` dB, others at `level`
    float level, below;
    double expectLow, expectHigh;  // grid frequencies, 0 none
};

TEST_F(CurveTotals, MinusThreeDecibelSearchIsStrictAndTheUpperPointFollowsTheLower) {
    // The limit is ref - 3 = 87 dB: the lower point is the first level strictly above it, the
    // upper one the first level strictly below it.
    const float ref = 90;
    auto f = [&](int i) { return static_cast<double>(session->Response().Frequency(i)); };
    const SearchCase cases[] = {
        // Below -3 dB up to point 120, then flat: lower point 120, no upper one.
        {"high-pass", 0, 120, 90, 80, f(120), 0},
        // Exactly -3 dB does not count, on either side.
        {"exactly -3 dB", 0, 120, 90, 87, f(120), 0},
        {"upper exactly -3 dB", 300, 501, 90, 87, f(0), 0},
        // A band: low at 0, high where it falls below.
        {"band", 300, 501, 90, 70, f(0), f(300)},
        // Never reaches reference - 3 dB.
        {"too quiet", 0, 501, 90, 50, 0, 0},
    };
    for (const SearchCase& c : cases) {
        Values& total = R(response_curve::TotalSpl);
        for (int i = 0; i < kGridPoints; ++i)
            total[static_cast<std::size_t>(i)] = (i >= c.from && i < c.to) ? c.below : c.level;
        // Arguments: search the lower point, search the upper point, skip the excursion search,
        // reference level.
        AnalizzaRisposta(*session, true, true, false, ref);
        EXPECT_DOUBLE_EQ(Slot(slot::F3dB).toDouble(), c.expectLow) << c.name;
        EXPECT_DOUBLE_EQ(Slot(slot::F3dBu).toDouble(), c.expectHigh) << c.name;
    }
    // Below at first, then a band: the upper point is searched only after the lower one.
    Values& total = R(response_curve::TotalSpl);
    // Points 0 to 99 at 60 dB, 100 to 249 at 90 dB, then 60 dB again; an upper search starting at
    // point 0 would stop on point 0 itself.
    for (int i = 0; i < kGridPoints; ++i) total[static_cast<std::size_t>(i)] = (i >= 100 && i < 250) ? 90.0f : 60.0f;
    AnalizzaRisposta(*session, true, true, false, ref);
    EXPECT_DOUBLE_EQ(Slot(slot::F3dB).toDouble(), f(100));
    EXPECT_DOUBLE_EQ(Slot(slot::F3dBu).toDouble(), f(250));
    // Fields 7 and 17 of the project panel show the two points with two decimals.
    EXPECT_EQ(session->frmProgetto.Text(7), FormatNumber(Variant(f(100)), 2));
    EXPECT_EQ(session->frmProgetto.Text(17), FormatNumber(Variant(f(250)), 2));
}

TEST_F(CurveTotals, LargestExcursionIsSearchedAboveFlmAndTiesKeepTheLowerFrequency) {
    Values& x = R(response_curve::BoxExcursion);
    x.fill(0.0f);
    x[20] = 40.0f;   // larger, but below Flm
    // 20 dB re 1 mm: 10^(20/20) = 10 mm.
    x[150] = 20.0f;  // 10 mm
    // An equal value later does not replace the first, so FXMax stays at point 150.
    x[180] = 20.0f;  // the same again
    Slot(slot::Flm) = Variant(40.0f);
    AnalizzaRisposta(*session, false, false, true, 0);
    EXPECT_NEAR(Slot(slot::XMax).toDouble(), 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(Slot(slot::FXMax).toDouble(), session->Response().Frequency(150));
    EXPECT_EQ(session->frmProgetto.Text(9), FormatNumber(Variant(10.0), 2));

    // A limit above the whole grid leaves no point to search, and both results are written as 0.
    Slot(slot::Flm) = Variant(200000.0f);
    AnalizzaRisposta(*session, false, false, true, 0);
    EXPECT_EQ(Slot(slot::XMax).toDouble(), 0);
    EXPECT_EQ(Slot(slot::FXMax).toDouble(), 0);
}

TEST_F(CurveTotals, AnalysisRunsForVentedAndBandPassButNotForSealedOrNoBox) {
    // Points 0 to 89 at 70 dB, from point 90 on 88 dB, the driver's Spl.
    Shape(response_curve::BoxSpl, 88, 70, 0, 90);  // the vented reference: the driver's Spl 88
    Slot(slot::SplSim) = Variant(80.0f);
    Slot(slot::SplDR) = Variant(75.0f);
    struct Case {
        int type;
        bool analysed;
        bool upper;
    } cases[] = {{-1, false, false}, {0, false, false}, {1, true, false}, {2, true, true}, {3, true, true}, {4, true, false}};
    for (const Case& c : cases) {
        Slot(slot::TipoSistema) = Variant(c.type);
        // Preset to -1, so any value the analysis writes differs from it.
        Slot(slot::F3dB) = Variant(-1.0);
        Slot(slot::F3dBu) = Variant(-1.0);
        AggiornaGrafici(*session);
        EXPECT_EQ(Slot(slot::F3dB).toDouble() != -1.0, c.analysed) << c.type;
        EXPECT_EQ(Slot(slot::F3dBu).toDouble() != -1.0, c.upper) << c.type;
    }
    Slot(slot::TipoSistema) = Variant(1);
    AggiornaGrafici(*session);
    // 88 - 3 = 85 dB: point 90 is the first strictly above it.
    EXPECT_DOUBLE_EQ(Slot(slot::F3dB).toDouble(), session->Response().Frequency(90));
}


// Values that are not finite, huge or tiny, in every curve a total or a
// power curve takes; a switched-off filter's curve still counts with 0.
bool SameFloat(float a, float b) {
    // Compares bit patterns, so -0.0 and 0.0 differ, while any NaN matches any NaN whatever its
    // bits.
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST_F(CurveTotals, ColumnsAgreeWithThePointFormulaToTheLastBit) {
    const float specials[] = {std::nanf(""), INFINITY, -INFINITY, 3.4e38f, -3.4e38f, 1e-40f, -0.0f, 0.1f, -87.3f};
    for (int c : {response_curve::RoomGain, response_curve::RoomPhase, response_curve::ActiveFilterGain,
                  response_curve::ActiveFilterPhase, response_curve::PassiveFilterGain,
                  response_curve::PassiveFilterPhase, response_curve::BoxSpl, response_curve::BoxPhase,
                  response_curve::BoxExcursion}) {
        Values& v = R(c);
        for (int i = 0; i < kGridPoints; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // A special value where (i*7 + c) is a multiple of 13, picked by (i + c) mod 9;
            // elsewhere a sine of ±40 dB.
            v[k] = (i * 7 + c) % 13 == 0 ? specials[static_cast<std::size_t>((i + c) % 9)]
                                         : static_cast<float>(std::sin(i * 0.37 + c) * 40.0);
        }
    }
    Slot(slot::FiltroPassivoAbilitato) = Variant(false);
    // Without a drive power the totals alone are formed and the power
    // curves keep what they hold.
    Slot(slot::Pg) = Variant(0.0f);
    Slot(slot::FiltroAttivoAbilitato) = Variant(false);
    Slot(slot::AmbienteAbilitato) = Variant(false);
    R(response_curve::MaxPower).fill(-1.0f);
    // Sentinels: with Pg 0 the power curves must keep them.
    R(response_curve::MaxSpl).fill(-2.0f);
    AggiornaGrafici(*session);
    for (std::size_t k = 0; k < kGridPoints; ++k) {
        // The sum is formed in double and rounded once to float, matching the bits; 0.0f times an
        // infinite or NaN level gives NaN, so such a value in a switched-off curve makes the total
        // NaN.
        const float spl = static_cast<float>(static_cast<double>(R(response_curve::BoxSpl)[k]) +
                                             0.0f * R(response_curve::PassiveFilterGain)[k] +
                                             0.0f * R(response_curve::ActiveFilterGain)[k] +
                                             0.0f * R(response_curve::RoomGain)[k]);
        EXPECT_PRED2(SameFloat, R(response_curve::TotalSpl)[k], spl) << k;
        EXPECT_EQ(R(response_curve::MaxPower)[k], -1.0f) << k;
        EXPECT_EQ(R(response_curve::MaxSpl)[k], -2.0f) << k;
    }
    Slot(slot::Pg) = Variant(50.0f);
    for (int mask = 0; mask < 4; ++mask) {
        const bool A = mask & 1, Rm = mask & 2;
        Slot(slot::FiltroAttivoAbilitato) = Variant(A);
        Slot(slot::AmbienteAbilitato) = Variant(Rm);
        AggiornaGrafici(*session);
        // The passive filter stays off in this loop, so its factor is always 0.
        const float P = 0.0f, Af = A ? 1.0f : 0.0f, Rf = Rm ? 1.0f : 0.0f;
        const double Ad = A ? 1.0 : 0.0;
        // 10 log10 1000 = 30, written as a ratio of natural logs so the bits match.
        const float C = static_cast<float>(std::log(1000.0) / std::log(10.0) * 10.0);
        // 30 - 10 log10 50 = 30 - 16.99 = 13.01.
        const float G = static_cast<float>(C - 10.0 * (std::log(50.0) / std::log(10.0)));
        const float X = static_cast<float>(
            20.0 * (std::log(static_cast<double>(session->ConfiguredSpeaker.ParameterSingle(parameter::Xmx))) /
                    std::log(10.0)));
        for (std::size_t k = 0; k < kGridPoints; ++k) {
            const float spl = static_cast<float>(static_cast<double>(R(response_curve::BoxSpl)[k]) +
                                                 P * R(response_curve::PassiveFilterGain)[k] +
                                                 Af * R(response_curve::ActiveFilterGain)[k] +
                                                 Rf * R(response_curve::RoomGain)[k]);
            const float phase = static_cast<float>(static_cast<double>(R(response_curve::BoxPhase)[k]) +
                                                   P * R(response_curve::PassiveFilterPhase)[k] +
                                                   Af * R(response_curve::ActiveFilterPhase)[k] +
                                                   Rf * R(response_curve::RoomPhase)[k]);
            const float excursion = static_cast<float>(static_cast<double>(R(response_curve::BoxExcursion)[k]) +
                                                       P * R(response_curve::PassiveFilterGain)[k] +
                                                       Af * R(response_curve::ActiveFilterGain)[k]);
            // m = X - excursion + 10 log10 Pg - active gain, in dB re 1 W; the room term never
            // enters.
            double m = static_cast<double>(X) - R(response_curve::BoxExcursion)[k] - G + C -
                       Ad * R(response_curve::ActiveFilterGain)[k];
            // 30 dB re 1 W is the 1 kW clip seen in the earlier tests.
            if (m > 30) m = 30;
            const float maxSpl = static_cast<float>(static_cast<double>(R(response_curve::BoxSpl)[k]) +
                                                    (m + Ad * R(response_curve::ActiveFilterGain)[k]) - 6);
            EXPECT_PRED2(SameFloat, R(response_curve::TotalSpl)[k], spl) << mask << " @" << k;
            EXPECT_PRED2(SameFloat, R(response_curve::TotalPhase)[k], phase) << mask << " @" << k;
            EXPECT_PRED2(SameFloat, R(response_curve::TotalExcursion)[k], excursion) << mask << " @" << k;
            EXPECT_PRED2(SameFloat, R(response_curve::MaxPower)[k], static_cast<float>(m)) << mask << " @" << k;
            EXPECT_PRED2(SameFloat, R(response_curve::MaxSpl)[k], maxSpl) << mask << " @" << k;
        }
    }
}

TEST_F(CurveTotals, LevelsThatAreNotANumberAreNeitherAboveNorBelowTheSearchLimit) {
    Values& total = R(response_curve::TotalSpl);
    total.fill(std::nanf(""));
    for (int i = 120; i < 300; ++i) total[static_cast<std::size_t>(i)] = 90.0f;
    // Points 120 to 299 at 90 dB, point 310 at 50 dB, NaN everywhere else, including points 300 to
    // 309.
    total[310] = 50.0f;
    AnalizzaRisposta(*session, true, true, false, 90.0f);
    // A NaN is not above 87 dB, so the points before 120 do not count as the lower point.
    EXPECT_DOUBLE_EQ(Slot(slot::F3dB).toDouble(), session->Response().Frequency(120));
    // Nor is it below, so the NaN points from 300 on are passed over and the upper point is 310.
    EXPECT_DOUBLE_EQ(Slot(slot::F3dBu).toDouble(), session->Response().Frequency(310));
    total.fill(std::nanf(""));
    AnalizzaRisposta(*session, true, true, false, 90.0f);
    // With no level above the limit both points are written as 0.
    EXPECT_EQ(Slot(slot::F3dB).toDouble(), 0);
    EXPECT_EQ(Slot(slot::F3dBu).toDouble(), 0);
}

struct ExcursionCase {
    const char* name;
    // E.g. -100 puts Flm exactly on the frequency of point 100.
    float flm;                                   // Hz; a negative value: the frequency of point -flm
    std::vector<std::pair<int, float>> levels;   // points whose level differs from the -20 dB elsewhere
    // Point -2 is also used in the table: a flat curve, checked against the first point above Flm.
    int expectPoint;                             // -1: none found (both 0)
};

TEST_F(CurveTotals, LargestExcursionOverShapesThatEndTheSearchEarlyOrLate) {
    const float nan = std::nanf("");
    // At -7000 dB the excursion is 10^-350 mm, which underflows to 0 in double and so is no
    // maximum; at -6000 dB it is 10^-300, still above zero.
    const ExcursionCase cases[] = {
        {"first bump, then a higher one", 10, {{150, 5}, {300, 8}, {400, 7.9f}}, 300},
        {"highest at the first point above Flm", 10, {{120, 9}, {121, 12}, {400, 11}}, 121},
        {"highest at the last point", 10, {{150, 5}, {499, 8}, {500, 9}}, 500},
        {"levels not a number are passed over", 10, {{150, 5}, {200, nan}, {201, 6}}, 201},
        {"an infinite level", 10, {{150, 5}, {250, INFINITY}, {260, INFINITY}}, 250},
        {"point at Flm itself is left out", -100, {{100, 30}, {101, 10}}, 101},
        {"Flm not a number finds nothing", nan, {{150, 5}}, -1},
        {"a flat curve: its first point above Flm", 10, {{0, 0}}, -2},
        {"levels whose excursion is zero are no maximum", 10, {{-1, -7000}}, -1},
        {"one that is not", 10, {{-1, -7000}, {333, -6000}}, 333},
    };
    const BodeGraph& r = session->Response();
    for (const ExcursionCase& c : cases) {
        Values& x = R(response_curve::BoxExcursion);
        x.fill(-20.0f);
        for (const auto& [point, level] : c.levels) {
            // A negative point fills the whole curve with its level before the points that follow
            // are set.
            if (point < 0) x.fill(level);
            else x[static_cast<std::size_t>(point)] = level;
        }
        Slot(slot::Flm) = Variant(c.flm < 0 ? r.Frequency(static_cast<int>(-c.flm)) : c.flm);
        AnalizzaRisposta(*session, false, false, true, 0);
        if (c.expectPoint == -1) {
            EXPECT_EQ(Slot(slot::XMax).toDouble(), 0) << c.name;
            EXPECT_EQ(Slot(slot::FXMax).toDouble(), 0) << c.name;
            continue;
        }
        // -2: the flat -20 dB: its first point above Flm.
        const int point = c.expectPoint == -2 ? r.SearchCursorFrequency(std::nextafter(c.flm, INFINITY))
                                              : c.expectPoint;
        const float level = x[static_cast<std::size_t>(point)];
        // Exact equality: XMax is 10^(level/20) mm, e.g. the flat -20 dB gives 0.1 mm.
        EXPECT_EQ(Slot(slot::XMax).toDouble(), std::pow(10.0, static_cast<double>(level) / 20.0)) << c.name;
        EXPECT_EQ(Slot(slot::FXMax).toDouble(), static_cast<double>(r.Frequency(point))) << c.name;
    }
}

}  // namespace
}  // namespace zeph
