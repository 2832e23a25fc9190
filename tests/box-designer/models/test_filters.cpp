// The active high-pass filter and the passive series network.
#include <cmath>

#include "common/numbers.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/models/project_session_fixture.h"

namespace zeph {
namespace {

// Unit tests for the active second-order high-pass filter and the passive series network of a
// session with a woofer loaded. The ActiveFilter fixture sets Ft to 50 Hz and Q to 0.707 with the
// filter off. Its tests check single-point responses, the gain and phase curves on the response
// grid, and how the enable switch keeps the slot, both windows' check boxes, the status picture,
// the alignment combo and the totals in step. The PassiveFilter fixture builds networks from a
// series capacitor and a series inductor. Its tests compare the point response with a nested
// ladder solution, and the grid curves with the point response, using the box impedance curve as
// the load. Several tests preset marker values before a call, so that an unchanged marker shows
// the call changed nothing.
class ActiveFilter : public zeph::testing::SessionTest {
protected:
    // Sets Ft, Q and both filter flags, fills the alignment list for system type 0, then appends
    // one more entry to the alignment combo, which the switching tests select by index.
    ActiveFilter() {
        LoadWoofer();
        Slot(slot::Ft) = Variant(50.0f);
        Slot(slot::Qt) = Variant(0.707f);
        Slot(slot::FiltroAttivoInvertito) = Variant(false);
        Slot(slot::FiltroAttivoAbilitato) = Variant(false);
        Slot(slot::TipoSistema) = Variant(0);
        session->FillAlignmentList(0);
        session->frmProgetto.cmbAllineamento.AddItem("an alignment");
    }
    // Gives writable access to one response curve by id: a fixed array of kGridPoints floats.
    std::array<float, kGridPoints>& R(int c) { return session->Response().Curve(c).Values; }
};

// With Q = 0.707 the magnitude at Ft is Q itself, so 20 log10(0.707) gives -3.01 dB. A decade
// below Ft the 12 dB per octave slope gives -40 dB. The inverted cases expect level and phase with
// their signs flipped, which is the reciprocal response.
TEST_F(ActiveFilter, SecondOrderHighPassAtFiftyHertz) {
    struct Case {
        float f;
        bool inverted;
        double level;
        double phase;
    } cases[] = {
        {50, false, -3.01, 90},  {5, false, -40.00, 180 - 8.1},  {5000, false, 0.0, 0.81},
        {50, true, 3.01, -90},   {5, true, 40.00, -(180 - 8.1)},
    };
    for (const Case& c : cases) {
        float level = 0, phase = 0;
        // Arguments are Ft, Q, the inverted flag and the frequency; level in dB and phase in
        // degrees come back through the two references.
        ActiveFilterResponseAt(50, 0.707f, c.inverted, c.f, level, phase);
        EXPECT_NEAR(level, c.level, 0.01) << c.f << " " << c.inverted;
        EXPECT_NEAR(phase, c.phase, 0.1) << c.f << " " << c.inverted;
    }
    float level = 0, phase = 0;
    ActiveFilterResponseAt(50, 0.707f, false, 5, level, phase);
    EXPECT_NEAR(level, -40, 0.1);  // about -40 dB a decade below
}

TEST_F(ActiveFilter, CurvesFollowTheGridAndAreShownWhateverTheSwitch) {
    Slot(slot::FiltroAttivoInvertito) = Variant(true);
    // Computes both active filter curves from the slots. Ft and Q come from the fixture, and the
    // inverted flag was set just above.
    CalcolaFiltroAttivo(*session);
    BodeGraph& r = session->Response();
    // Samples both grid ends and the neighbouring points 139 and 140. EXPECT_EQ demands
    // bit-identical floats, so each curve point must come from the same point function at the grid
    // frequency.
    for (int i : {0, 139, 140, 300}) {
        float level = 0, phase = 0;
        ActiveFilterResponseAt(50, 0.707f, true, r.Frequency(i), level, phase);
        EXPECT_EQ(R(response_curve::ActiveFilterGain)[static_cast<std::size_t>(i)], level);
        EXPECT_EQ(R(response_curve::ActiveFilterPhase)[static_cast<std::size_t>(i)], phase);
    }
    // The inverted filter turns the high-pass cut into a boost: at the lowest grid point it is
    // more than 40 dB.
    EXPECT_GT(R(response_curve::ActiveFilterGain)[0], 40.0f);  // a boost far below Ft
    EXPECT_TRUE(r.CurveVisible(response_curve::ActiveFilterGain));
    EXPECT_TRUE(r.CurveEnabled(response_curve::ActiveFilterGain));
    EXPECT_FALSE(r.CurveVisible(response_curve::ActiveFilterPhase));
    // The gain curve's axis floor is tied to the box SPL curve's floor, 88 dB lower.
    EXPECT_FLOAT_EQ(r.CurveYMin(response_curve::ActiveFilterGain), r.CurveYMin(response_curve::BoxSpl) - 88.0f);
    // Switched off, the filter does not enter the totals.
    AggiornaGrafici(*session);
    EXPECT_EQ(R(response_curve::TotalSpl)[0], R(response_curve::BoxSpl)[0]);
}

TEST_F(ActiveFilter, NoCornerGivesAFlatFilter) {
    Slot(slot::Ft) = Variant(0.0f);
    CalcolaFiltroAttivo(*session);
    for (float v : R(response_curve::ActiveFilterGain)) ASSERT_EQ(v, 0.0f);
    for (float v : R(response_curve::ActiveFilterPhase)) ASSERT_EQ(v, 0.0f);
}

TEST_F(ActiveFilter, SwitchingSetsTheOtherBoxPictureAndTotals) {
    CalcolaFiltroAttivo(*session);
    // Index 1 is a marker. Enabling must leave it alone, and disabling must reset it to 0.
    session->frmProgetto.cmbAllineamento.SetListIndex(1);
    session->frmGrafici.chkFlagFiltroAttivo.SetTicked(true);  // the graph window's box
    EXPECT_TRUE(session->SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_TRUE(session->frmFiltroAttivo.chkEnabled.Ticked());
    EXPECT_EQ(session->frmFiltroAttivo.imgOk.Picture, kPictureOkBlue);
    // Enabled, the total SPL is the box SPL plus the filter gain in dB at each point.
    EXPECT_EQ(R(response_curve::TotalSpl)[0], R(response_curve::BoxSpl)[0] + R(response_curve::ActiveFilterGain)[0]);
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 1);

    // Unticking the other window's box must drive the same switch the other way, mirroring every
    // effect checked above.
    session->frmFiltroAttivo.chkEnabled.SetTicked(false);  // the filter window's box
    EXPECT_FALSE(session->SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_FALSE(session->frmGrafici.chkFlagFiltroAttivo.Ticked());
    EXPECT_EQ(session->frmFiltroAttivo.imgOk.Picture, kPictureOkGreyed);
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 0);
    EXPECT_FALSE(session->Response().CurveVisible(response_curve::ActiveFilterGain));
}

TEST_F(ActiveFilter, SwitchingToTheSameStateTouchesNothing) {
    // These three presets are markers: any real switch would overwrite them.
    session->frmProgetto.cmbAllineamento.SetListIndex(1);
    session->Response().CurveVisible(response_curve::ActiveFilterGain, true);
    session->Response().CurveEnabled(response_curve::TotalSpl, false);
    // The filter is already off, so asking to turn it off must return early and leave every marker
    // untouched.
    AbilitaFiltroAttivo(*session, false, false, false);
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 1);
    EXPECT_TRUE(session->Response().CurveVisible(response_curve::ActiveFilterGain));
    EXPECT_FALSE(session->Response().CurveEnabled(response_curve::TotalSpl));
}

TEST_F(ActiveFilter, ShowAndCloseTheWindow) {
    // Sets the layout mode in the environment before showing the window; LayoutRequests then
    // counts one request on show and one on close.
    environment[tundo_settings::ModoLayout] = Variant(3);
    MostraFiltroAttivo(*session);
    EXPECT_TRUE(session->frmFiltroAttivo.Loaded);
    EXPECT_TRUE(session->mdiMainForm.mnuProgettoFiltroAttivo.Checked);
    EXPECT_TRUE(session->frmGrafici.chkFlagFiltroAttivo.Enabled);
    // The Ft box shows the slot's 50 formatted with the window's own decimal count.
    EXPECT_EQ(session->frmFiltroAttivo.txtFtf.Text, FormatNumber(Variant(50.0f), ActiveFilterWindow::kDecimals));
    EXPECT_EQ(session->mdiMainForm.LayoutRequests, 1);
    // Switching the filter on first lets the close steps prove that closing also switches it off
    // and disables its gain curve.
    AbilitaFiltroAttivo(*session, true, false, false);
    ChiudiFiltroAttivo(*session);
    EXPECT_FALSE(session->SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_FALSE(session->frmFiltroAttivo.Loaded);
    EXPECT_FALSE(session->frmGrafici.chkFlagFiltroAttivo.Enabled);
    EXPECT_FALSE(session->mdiMainForm.mnuProgettoFiltroAttivo.Checked);
    EXPECT_FALSE(session->Response().CurveEnabled(response_curve::ActiveFilterGain));
    EXPECT_EQ(session->mdiMainForm.LayoutRequests, 2);
}

class PassiveFilter : public zeph::testing::SessionTest {
protected:
    // The passive filter starts switched off; each test sets its own load and component values.
    PassiveFilter() {
        LoadWoofer();
        Slot(slot::FiltroPassivoAbilitato) = Variant(false);
    }
    // Fills branch 1 with a capacitor of c uF (type 3) and branch 3 with an inductor of l mH (type
    // 2). Their resistances get type 4 with zero value, and NormalizzaFiltro then turns zero or
    // absent parts into wires or opens.
    RetePassiva Network(float c, float l) {
        RetePassiva n;
        n.ElementoPrincipale[1] = {3, c};
        n.ResistenzaRamo[1] = {1, 0};
        n.ElementoPrincipale[3] = {2, l};
        n.ResistenzaRamo[3] = {4, 0};
        NormalizzaFiltro(n);
        return n;
    }
};

TEST_F(PassiveFilter, InductorAgainstAResistiveLoad) {
    float db = 0, phase = 0, zin = 0, zinPhase = 0;
    // At 1000 Hz, 1 mH gives XL = 2 pi x 1000 x 0.001 = 6.283 ohm, equal to the load. The divider
    // 6.283 / (6.283 + j6.283) has magnitude 1/sqrt 2, so -3.01 dB at -45 degrees. The input
    // impedance is 6.283 sqrt 2 at +45 degrees.
    RispostaFiltroPassivo(Network(0, 1), 6.283f, 0, 1000, db, phase, zin, zinPhase);
    EXPECT_NEAR(db, -3.01, 0.005);
    EXPECT_NEAR(phase, -45, 0.01);
    EXPECT_NEAR(zin, 6.283 * std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(zinPhase, 45, 0.01);
}

TEST_F(PassiveFilter, CapacitorAgainstAResistiveLoad) {
    // 1 / (2 pi 100 Hz x 100 uF) = 15.915 ohm against 15.915 ohm: a high-pass corner.
    float db = 0, phase = 0, zin = 0, zinPhase = 0;
    RispostaFiltroPassivo(Network(100, 0), 15.9155f, 0, 100, db, phase, zin, zinPhase);
    EXPECT_NEAR(db, -3.01, 0.005);
    // A series capacitor leads, so the corner phase is +45 degrees where the inductor gave -45.
    EXPECT_NEAR(phase, 45, 0.01);
}

TEST_F(PassiveFilter, NoComponentsOrTooSmallOnesAreAPlainWire) {
    // 0.005 uF would have a reactance near 160 kohm at 200 Hz. Expecting a plain wire shows such
    // small values are dropped during normalisation, just as 0 is.
    for (float c : {0.0f, 0.005f}) {
        float db = 0, phase = 0, zin = 0, zinPhase = 0;
        RispostaFiltroPassivo(Network(c, 0), 7.5f, 30, 200, db, phase, zin, zinPhase);
        EXPECT_NEAR(db, 0, 1e-4) << c;
        EXPECT_NEAR(phase, 0, 1e-4) << c;
        // With a wire in series the input impedance is the load itself, 7.5 ohm at 30 degrees; the
        // tolerance is one part in a million.
        EXPECT_NEAR(zin, 7.5, 7.5e-6) << c;
        EXPECT_NEAR(zinPhase, 30, 1e-4) << c;
    }
}

// The response is worked back from the load; it must agree with the ladder
// solved through nested parallels, also for shunt branches that carry
// reactive parts or come close to a short.
TEST_F(PassiveFilter, ResponseAgreesWithTheNestedLadder) {
    struct Case {
        const char* name;
        RetePassiva network;
    };
    std::vector<Case> cases;
    RetePassiva secondOrder = Network(0, 1);
    // Type 3 with 47: a shunt capacitor, in series with a 2.2 ohm branch resistor on the next
    // line.
    secondOrder.ElementoPrincipale[2] = {3, 47};  // shunt capacitor, uF
    secondOrder.ResistenzaRamo[2] = {4, 2.2f};
    cases.push_back({"shunt capacitor with resistor", secondOrder});
    RetePassiva thirdOrder = Network(100, 2.5f);
    thirdOrder.ElementoPrincipale[4] = {2, 0.8f};   // shunt inductor, mH
    thirdOrder.ElementoAggiuntivo[4] = {3, 22};     // in series with a capacitor
    thirdOrder.ElementoParallelo[5] = {2, 0.1f};
    thirdOrder.ResistenzaRamo[5] = {4, 3.3f};
    thirdOrder.ResistenzaRamo[7] = {4, 0.5f};
    cases.push_back({"notch and series resistor", thirdOrder});
    RetePassiva shorted = Network(0, 1);
    // Type 1 with value 0 in both parts makes branch 6 a zero-impedance shunt. The output then
    // collapses to near zero, which tests the dB floor and the phase guard below.
    shorted.ElementoPrincipale[6] = {1, 0};  // a wire across the load
    shorted.ElementoAggiuntivo[6] = {1, 0};
    cases.push_back({"shunt short", shorted});

    for (const Case& c : cases) {
        for (float f : {20.0f, 150.0f, 1000.0f, 8000.0f}) {
            const float loadMagnitude = 7.2f, loadPhase = -25;
            std::array<Complex, 8> z{};
            // Branch impedances take angular frequency: omega = 2 pi f.
            const double omega = 2 * 3.14159265358979 * f;
            for (int i = 1; i <= 6; ++i) z[static_cast<std::size_t>(i)] = ImpedenzaRamo(c.network, i, omega);
            // Element 7 is a plain series resistance taken straight from ResistenzaRamo[7], with
            // no reactance.
            z[7] = Complex{c.network.ResistenzaRamo[7].Valore, 0};
            Complex h, zin;
            RisolviScala(z, ComplexFromPolar(loadMagnitude, loadPhase), h, zin);
            float db = 0, phase = 0, inputMagnitude = 0, inputPhase = 0;
            RispostaFiltroPassivo(c.network, loadMagnitude, loadPhase, f, db, phase, inputMagnitude, inputPhase);
            // 8.685889 is 20 / ln 10, so this is 20 log10(|h| + 1e-6). The 1e-6 floor keeps a
            // shorted output finite, and the point solution must use the same floor.
            EXPECT_NEAR(db, 8.685889 * std::log(ComplexAbs(h) + 1e-6), 1e-4) << c.name << " " << f;
            EXPECT_NEAR(inputMagnitude, ComplexAbs(zin), 5e-7 * ComplexAbs(zin) + 1e-6) << c.name << " " << f;
            // Below 1e-3 the transfer is close to zero and its angle is ill-defined, so the phase
            // is compared only above that.
            if (ComplexAbs(h) > 1e-3) {
                EXPECT_NEAR(phase, ComplexArgDeg(h), 1e-3) << c.name << " " << f;
            }
            EXPECT_NEAR(inputPhase, ComplexArgDeg(zin), 1e-3) << c.name << " " << f;
        }
    }
}

TEST_F(PassiveFilter, NormalisationOpensShuntsAndShortsMissingSeriesElements) {
    const RetePassiva n = Network(0, 1);
    EXPECT_EQ(n.ElementoPrincipale[1].Tipo, 1);  // missing capacitor: a wire
    EXPECT_EQ(n.ElementoPrincipale[3].Tipo, 2);
    EXPECT_EQ(n.ResistenzaRamo[3].Tipo, 1);
    for (int i : {2, 4, 6}) {
        EXPECT_EQ(n.ElementoPrincipale[static_cast<std::size_t>(i)].Tipo, 0) << i;
        EXPECT_EQ(n.ElementoAggiuntivo[static_cast<std::size_t>(i)].Tipo, 0) << i;
        // An absent shunt is modelled as a very large impedance, about 2e7 ohm, rather than a true
        // open.
        EXPECT_NEAR(ComplexAbs(ImpedenzaRamo(n, i, 1000)), 2e7, 1) << i;
    }
    // Branch 5 has no parts here and normalises to a zero-impedance element.
    EXPECT_EQ(ComplexAbs(ImpedenzaRamo(n, 5, 1000)), 0);
}

TEST_F(PassiveFilter, CurvesUseTheBoxImpedanceAndSwitchingTwiceRunsOnce) {
    Slot(slot::C) = Variant(0.0f);
    Slot(slot::L) = Variant(1.0f);
    session->Impedance().Curve(impedance_curve::BoxImpedance).Values.fill(6.283f);
    session->Impedance().Curve(impedance_curve::BoxImpedancePhase).Values.fill(0.0f);
    CalcolaCurveFiltroPassivo(*session);
    const int i = 270;  // 1002 Hz
    // wl is omega L with L in mH, hence the division by 1000. With a 6.283 ohm resistive load the
    // gain is 20 log10(R / hypot(R, wl)) and the input magnitude is hypot(R, wl).
    const double wl = 2 * 3.14159265358979 * session->Response().Frequency(i) / 1000;
    EXPECT_NEAR(session->Response().Curve(response_curve::PassiveFilterGain).Values[i],
                20 * std::log10(6.283 / std::hypot(6.283, wl)), 1e-3);
    EXPECT_NEAR(session->Impedance().Curve(impedance_curve::FilterImpedance).Values[i], std::hypot(6.283, wl), 1e-3);

    session->frmGrafici.chkFlagFiltroPassivo.SetTicked(true);
    EXPECT_TRUE(session->SlotBool(slot::FiltroPassivoAbilitato));
    EXPECT_TRUE(session->frmFiltroPassivo.chkEnabled.Ticked());
    // Once enabled, the separate passive gain curve is disabled, and the total impedance takes the
    // filter's input impedance.
    EXPECT_FALSE(session->Response().CurveEnabled(response_curve::PassiveFilterGain));
    EXPECT_EQ(session->Impedance().Curve(impedance_curve::TotalImpedance).Values[i],
              session->Impedance().Curve(impedance_curve::FilterImpedance).Values[i]);
    // Marker: a second enable call with the state already on must not recompute, so TotalSpl stays
    // disabled.
    session->Response().CurveEnabled(response_curve::TotalSpl, false);
    AbilitaFiltroPassivo(*session, true, false, false);
    EXPECT_FALSE(session->Response().CurveEnabled(response_curve::TotalSpl));  // nothing ran

    ApriFiltroPassivo(*session);
    EXPECT_TRUE(session->frmFiltroPassivo.Loaded);
    EXPECT_TRUE(session->mdiMainForm.mnuProgettoFiltroPassivo.Checked);
    // Closing the window also switches the filter off and resets both check boxes and the status
    // picture.
    ChiudiFiltroPassivo(*session);
    EXPECT_FALSE(session->SlotBool(slot::FiltroPassivoAbilitato));
    EXPECT_FALSE(session->frmFiltroPassivo.chkEnabled.Ticked());
    EXPECT_FALSE(session->frmGrafici.chkFlagFiltroPassivo.Ticked());
    EXPECT_EQ(session->frmFiltroPassivo.imgOk.Picture, kPictureOkGreyed);
    EXPECT_FALSE(session->frmFiltroPassivo.Loaded);
    EXPECT_FALSE(session->mdiMainForm.mnuProgettoFiltroPassivo.Checked);
}

// The curves are formed a whole column at a time; every point must agree
// with the filter solved at that one point, also where the load cancels the
// filter's reactance and the column has to be solved point by point.
TEST_F(PassiveFilter, CurvesAgreeWithThePointSolutionEverywhere) {
    const int resonant = 270;  // about 1002 Hz
    const double omega = 2 * 3.14159265358979 * session->Response().Frequency(resonant);
    // 0.1 mH and 300 uF leave about +0.1 ohm of reactance there: a load of
    // that many ohm at -90 degrees brings the voltage across the network to
    // zero.
    const float cancelling = static_cast<float>(omega * 0.1 / 1000 - 1000000 / (omega * 300.0));
    struct Case {
        const char* name;
        float c, l;
        bool cancelled;
        // Loads from nearly the largest single down to a thousandth of an
        // ohm, whose products of norms must neither overflow nor vanish.
        bool extremes;
    };
    const Case cases[] = {
        {"capacitor and inductor", 100, 2.5f, false, false}, {"capacitor only", 330, 0, false, false},
        {"inductor only", 0, 1.5f, false, false},            {"plain wire", 0, 0, false, false},
        {"load cancelling the filter", 300, 0.1f, true, false},
        {"extreme loads", 100, 2.5f, false, true},
    };
    auto& loadMagnitude = session->Impedance().Curve(impedance_curve::BoxImpedance).Values;
    auto& loadPhase = session->Impedance().Curve(impedance_curve::BoxImpedancePhase).Values;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(slot::C) = Variant(c.c);
        Slot(slot::L) = Variant(c.l);
        for (int i = 0; i < kGridPoints; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double x = session->Response().Frequency(i) / 40.0;
            // A resonance-like load: with x = f / 40 it peaks at 36 ohm at 40 Hz (x = 1) and falls
            // toward 6 ohm far from there.
            loadMagnitude[k] = static_cast<float>(6 + 30 / (1 + 16 * (x - 1 / x) * (x - 1 / x)));
            // The load phase swings smoothly between -60 and +60 degrees across the grid.
            loadPhase[k] = static_cast<float>(60 * std::sin(i / 50.0));
        }
        if (c.cancelled) {
            loadMagnitude[resonant] = cancelling;
            loadPhase[resonant] = -90;
        }
        if (c.extremes) {
            // Every seventh point from 0 gets 3e38, close to the largest float, and every seventh
            // from 3 gets 1e-3 ohm. This tests that the column solution neither overflows nor
            // underflows.
            for (int i = 0; i < kGridPoints; i += 7) loadMagnitude[static_cast<std::size_t>(i)] = 3e38f;
            for (int i = 3; i < kGridPoints; i += 7) loadMagnitude[static_cast<std::size_t>(i)] = 1e-3f;
        }
        CalcolaCurveFiltroPassivo(*session);
        for (int i = 0; i < kGridPoints; ++i) {
            const auto k = static_cast<std::size_t>(i);
            float db = 0, phase = 0, inputMagnitude = 0, inputPhase = 0;
            // Network built from the same C and L that were put in the slots, so the curve builder
            // must build the same normalised network from the slots.
            RispostaFiltroPassivo(Network(c.c, c.l), loadMagnitude[k], loadPhase[k], session->Response().Frequency(i), db,
                                  phase, inputMagnitude, inputPhase);
            ASSERT_NEAR(session->Response().Curve(response_curve::PassiveFilterGain).Values[k], db, 1e-4) << "@" << i;
            ASSERT_NEAR(session->Response().Curve(response_curve::PassiveFilterPhase).Values[k], phase, 1e-4) << "@" << i;
            // Tolerance relative to the magnitude, since the extreme loads push input magnitudes
            // near 3e38.
            ASSERT_NEAR(session->Impedance().Curve(impedance_curve::FilterImpedance).Values[k], inputMagnitude,
                        1e-6 * inputMagnitude + 1e-6)
                << "@" << i;
            ASSERT_NEAR(session->Impedance().Curve(impedance_curve::FilterImpedancePhase).Values[k], inputPhase, 1e-4) << "@" << i;
        }
    }
}

TEST_F(PassiveFilter, CurvesFollowEveryChangeOfTheLoadTheValuesOrTheCurvesThemselves) {
    Slot(slot::C) = Variant(0.0f);
    Slot(slot::L) = Variant(1.0f);
    auto& load = session->Impedance().Curve(impedance_curve::BoxImpedance).Values;
    auto& gain = session->Response().Curve(response_curve::PassiveFilterGain).Values;
    load.fill(6.283f);
    CalcolaCurveFiltroPassivo(*session);
    // Load 6.283 ohm and 1 mH at about 1002 Hz give close to the -3 dB corner.
    const float first = gain[270];
    // Overwriting an output point must not stop the next call from recomputing it. The rebuild
    // compares against its inputs, not against its own last output.
    gain[270] = 99;  // curves changed behind the filter's back
    CalcolaCurveFiltroPassivo(*session);
    EXPECT_EQ(gain[270], first);
    // With a 20 ohm load the same 6.3 ohm reactance drops a smaller share of the voltage, so the
    // gain rises.
    load[270] = 20;  // a new box
    CalcolaCurveFiltroPassivo(*session);
    EXPECT_GT(gain[270], first);
    // L = 0 normalises to a wire, so the filter becomes flat at 0 dB.
    Slot(slot::L) = Variant(0.0f);
    CalcolaCurveFiltroPassivo(*session);
    EXPECT_NEAR(gain[270], 0, 1e-4);
}

}  // namespace
}  // namespace zeph
