#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "data/driver_completeness.h"
#include "driver-editor/procedures/driver_wizard_fixture.h"

namespace zeph::testing {

// The driver editor's own names, as in its sources.
namespace {

using P = EditorPanel;

TEST_F(WizardFixture, NewDriverFromItsDataSheetThroughBothPagesToOk) {
    wizard.Nuovo();
    EXPECT_EQ(host.propertiesShown, 1);
    EXPECT_FALSE(host.menuBarEnabled);
    EXPECT_EQ(view.look.visibleTab, 0);
    EXPECT_EQ(Panel(P::Specifiche), (PanelLook{true, true}));
    EXPECT_TRUE(view.look.forward);
    EXPECT_FALSE(view.look.back);
    EXPECT_FALSE(view.look.calcola);
    EXPECT_FALSE(view.look.ok);
    EXPECT_TRUE(view.look.annulla);
    EXPECT_EQ(view.look.tabEnabled, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(view.focus, parameter::Name);
    EXPECT_EQ(view.CoilItems(), CoilList::ThreeItems);
    EXPECT_TRUE(view.CoilListEnabled());  // a woofer may have two coils
    EXPECT_FALSE(view.IsEnabled(parameter::D));

    Fill({{parameter::Name, "W8"}, {parameter::Zn, "8"}, {parameter::Dn, "200"}});
    wizard.Forward();
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(view.look.visibleTab, 1);
    EXPECT_TRUE(view.look.back);
    EXPECT_FALSE(view.look.forward);
    EXPECT_TRUE(view.look.calcola);
    EXPECT_FALSE(Panel(P::Specifiche).enabled);
    for (P p : {P::Parametri, P::Mms, P::Qt}) EXPECT_EQ(Panel(p), (PanelLook{true, true}));
    EXPECT_FALSE(Panel(P::Misura).enabled);
    EXPECT_FALSE(Panel(P::Le).enabled);
    EXPECT_TRUE(view.IsEnabled(parameter::Le));  // enabled while its panel stays closed
    EXPECT_EQ(view.focus, parameter::D);
    EXPECT_EQ(driver.Name(), "W8");

    Fill({{parameter::D, "165"},
          {parameter::Xmx, "5"},
          {parameter::Re, "5.8"},
          {parameter::Fs, "32"},
          {parameter::Vas, "40"},
          {parameter::Qts, "0.38"},
          {parameter::Qms, "3.5"},
          {parameter::Le, "0.8"}});
    wizard.Calcola();
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(view.look.ok);
    EXPECT_EQ(Panel(P::Le), (PanelLook{true, true}));
    EXPECT_EQ(Panel(P::Risposta), (PanelLook{true, true}));
    EXPECT_FALSE(Panel(P::Parametri).enabled);
    EXPECT_EQ(view.focus, parameter::Le);
    EXPECT_EQ(view.Text(parameter::Qes), "0.426");  // derived on the boxes' texts
    EXPECT_FALSE(view.Text(parameter::Mms).empty());
    EXPECT_GE(host.redraws, 1);

    wizard.Ok();
    ASSERT_EQ(ui.said.size(), 1u);
    EXPECT_EQ(ui.said[0], "S24");
    EXPECT_TRUE(presente);
    EXPECT_TRUE(confermato);
    EXPECT_FALSE(view.look.ok);
    EXPECT_FALSE(view.look.calcola);
    EXPECT_FALSE(view.look.back);
    EXPECT_FALSE(view.look.annulla);  // accepted: nothing left to cancel
    EXPECT_TRUE(host.menuBarEnabled);
    EXPECT_TRUE(host.menus.salva);
    EXPECT_TRUE(host.menus.modifica);
    EXPECT_TRUE(view.look.tabEnabled[0]);
    EXPECT_TRUE(view.look.tabEnabled[1]);
    EXPECT_TRUE(view.look.tabEnabled[2]);
    EXPECT_TRUE(Panel(P::TabCurves).enabled);
    EXPECT_FALSE(Panel(P::TabParams).enabled);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Fs), 32.0f);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Qes), 0.426f);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Vas), 40.0f);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Zn), 8.0f);
    EXPECT_EQ(driver.Parameter(parameter::DoubleCoil).toInteger(), 0);
    EXPECT_EQ(host.closed, 0);
}

TEST_F(WizardFixture, FailedChecksMarkTheBoxAndKeepThePageOpen) {
    wizard.Nuovo();
    // An empty name: marked and focused; Zn is not looked at.
    Fill({{parameter::Name, "   "}, {parameter::Zn, ""}});
    wizard.Forward();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(view.Mark(parameter::Name), FieldMark::Error);
    EXPECT_EQ(view.Mark(parameter::Zn), FieldMark::Normal);
    EXPECT_EQ(view.focus, parameter::Name);
    EXPECT_EQ(view.look.visibleTab, 0);
    EXPECT_TRUE(Panel(P::Specifiche).enabled);

    // Name given, Dn missing: the name's mark goes, Dn gets it.
    Fill({{parameter::Name, "W8"}, {parameter::Zn, "8"}});
    wizard.Forward();
    EXPECT_EQ(view.Mark(parameter::Name), FieldMark::Normal);
    EXPECT_EQ(view.Mark(parameter::Dn), FieldMark::Error);
    EXPECT_EQ(view.focus, parameter::Dn);
    EXPECT_EQ(view.look.visibleTab, 0);

    Fill({{parameter::Dn, "200"}});
    wizard.Forward();
    ASSERT_EQ(view.look.visibleTab, 1);
    // A woofer without Mms, Vas or Cms: the Mms box, and nothing is computed.
    Fill({{parameter::D, "165"},
          {parameter::Xmx, "5"},
          {parameter::Re, "5.8"},
          {parameter::Fs, "32"},
          {parameter::Qts, "0.38"},
          {parameter::Qms, "3.5"}});
    wizard.Calcola();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(view.Mark(parameter::Mms), FieldMark::Error);
    EXPECT_EQ(view.focus, parameter::Mms);
    EXPECT_FALSE(view.look.ok);
    EXPECT_FALSE(Panel(P::Le).enabled);
    EXPECT_EQ(view.Text(parameter::Qes), "");
    EXPECT_EQ(host.redraws, 0);

    // Focus exit gives the box its normal colours back.
    wizard.FieldLeft(parameter::Mms);
    EXPECT_EQ(view.Mark(parameter::Mms), FieldMark::Normal);
}

// Qts equal to Qms gives no Qes: the calculation fails. The wizard went on
// to the next page, greyed the Q boxes and lit Ok, which then accepted a
// driver with Qes, Bl and the sensitivity at 0 (in Modify, the old ones
// beside the new Qts). The page stays, every box as typed (Mms 12, not the
// 12.00 of a first stage that went through), and Ok stays off until a
// calculation succeeds.
TEST_F(WizardFixture, AFailedCalculationKeepsThePageAsTypedAndOkOff) {
    const Boxes failing = {{parameter::D, "165"},   {parameter::Xmx, "5"},   {parameter::Re, "5.8"},
                           {parameter::Fs, "32"},   {parameter::Mms, "12"},  {parameter::Vas, ""},
                           {parameter::Cms, ""},    {parameter::Qts, "0.4"}, {parameter::Qes, ""},
                           {parameter::Qms, "0.4"}, {parameter::Bxl, ""},    {parameter::Spl, ""}};
    for (const bool modify : {false, true}) {
        SCOPED_TRACE(modify ? "Modify, Ok lit before" : "New");
        if (modify) {
            // Accepted once, then Modify: Calcola lights Ok, and Back and
            // Forward bring the parameter page again with Ok still lit.
            wizard.Modifica();
            wizard.Forward();
            wizard.Calcola();
            wizard.Back();
            wizard.Forward();
            ASSERT_TRUE(view.look.ok);
        } else {
            wizard.Nuovo();
            Fill({{parameter::Name, "W8"}, {parameter::Zn, "8"}, {parameter::Dn, "200"}});
            wizard.Forward();
        }
        ASSERT_TRUE(Panel(P::Parametri).enabled);
        const clsLoudspeaker before = driver.Copy();
        Fill(failing);
        const int redraws = host.redraws;
        ui.said.clear();
        wizard.Calcola();
        // Named as the values that disagree (language string 476), not as
        // measured values to check: nothing was measured.
        EXPECT_EQ(ui.said, std::vector<std::string>{"S476"});
        EXPECT_TRUE(ctx.ErroreCalcolo);
        EXPECT_FALSE(view.look.ok);
        for (P p : {P::Parametri, P::Mms, P::Qt}) EXPECT_TRUE(Panel(p).enabled);
        EXPECT_FALSE(Panel(P::Le).enabled);
        EXPECT_TRUE(view.IsEnabled(parameter::Qts));
        for (const auto& [box, text] : failing) EXPECT_EQ(view.Text(box), text) << box;
        EXPECT_TRUE(driver.SameParameters(before));
        EXPECT_EQ(host.redraws, redraws);
        // Ok does nothing: no question, no driver.
        wizard.Ok();
        EXPECT_EQ(ui.said.size(), 1u);
        EXPECT_TRUE(driver.SameParameters(before));

        // Corrected, the calculation goes through and Ok lights.
        Fill({{parameter::Qms, "3.5"}});
        wizard.Calcola();
        EXPECT_FALSE(ctx.ErroreCalcolo);
        EXPECT_TRUE(view.look.ok);
        EXPECT_TRUE(Panel(P::Le).enabled);
        EXPECT_EQ(view.Text(parameter::Qes), "0.452");
        wizard.Ok();
        EXPECT_TRUE(confermato);
        EXPECT_GT(driver.ParameterSingle(parameter::Spl), 0.0f);
    }
}

// After Calcola, Back and Forward open the parameter page again with Ok
// still lit. Ok took whatever was typed there since, values no calculation
// gave: Qms typed equal to Qts was accepted with the Qes worked out before
// (Qts 0.38, Qms 0.38, Qes 0.421), an emptied Qts as 0, a new Fs with the
// Vas of the old one. Ok now calculates first, as Calcola would, and stops
// on a failure with Ok off; what it accepts is what the calculation gives.
TEST_F(WizardFixture, OkAfterBackForwardAndAnEditCalculatesFirst) {
    struct Row {
        const char* name;
        Boxes edit;
        bool accepted;
        std::vector<std::string> said;
        Boxes shown;  // the boxes after Ok
    };
    const Row rows[] = {
        {"Qms typed equal to Qts", {{parameter::Qms, "0.38"}}, false, {"S476"}, {{parameter::Qms, "0.38"}}},
        // Calculated again, the driver is asked about (language string 24).
        {"Qts emptied", {{parameter::Qts, ""}}, true, {"S24"}, {{parameter::Qts, "0.380"}, {parameter::Qes, "0.421"}}},
        {"Fs changed", {{parameter::Fs, "50"}}, true, {"S24"}, {{parameter::Fs, "50"}, {parameter::Vas, "17.19"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        presente = confermato = false;
        wizard.Nuovo();
        Fill({{parameter::Name, "W5"}, {parameter::Zn, "8"}, {parameter::Dn, "150"}});
        wizard.Forward();
        Fill({{parameter::D, "130"},
              {parameter::Xmx, "5"},
              {parameter::Re, "5.6"},
              {parameter::Fs, "42"},
              {parameter::Mms, "14.5"},
              {parameter::Qts, "0.38"},
              {parameter::Qms, "3.9"},
              {parameter::Le, "0.5"}});
        wizard.Calcola();
        ASSERT_EQ(view.Text(parameter::Vas), "24.36");
        ASSERT_EQ(view.Text(parameter::Qes), "0.421");
        wizard.Back();
        wizard.Forward();
        ASSERT_TRUE(view.look.ok);
        ASSERT_TRUE(view.IsEnabled(parameter::Qms));
        Fill(row.edit);
        ui.said.clear();
        wizard.Ok();
        EXPECT_EQ(ui.said, row.said);
        EXPECT_EQ(confermato, row.accepted);
        EXPECT_EQ(presente, row.accepted);
        EXPECT_EQ(view.look.ok, false);
        for (const auto& [box, text] : row.shown) EXPECT_EQ(view.Text(box), text) << box;
        if (row.accepted) {
            // The driver is the one its boxes show, each value the
            // calculation gave.
            for (int box : kSheetParameters)
                EXPECT_EQ(FormatSingle(driver.ParameterSingle(box), DerivedDecimals(box)),
                          FormatSingle(ParseNumber(view.Text(box)), DerivedDecimals(box)))
                    << box;
        } else {
            // Refused: the page stays open with the values as typed, and the
            // driver keeps the Qms the calculation gave it.
            EXPECT_TRUE(Panel(P::Parametri).enabled || Panel(P::TabSpecs).enabled);
            EXPECT_EQ(driver.ParameterSingle(parameter::Qms), 3.9f);
            wizard.Annulla();
        }
    }
}

// Ok showed the accepted driver with each box's decimals: a sheet typed
// Qts 0.55, Qms 7.15 and Qes 0.59 showed 0.550, 7.150 and 0.590. A box keeps
// its text where the driver took that value; the values two coils change
// show anew.
TEST_F(WizardFixture, OkShowsTheValuesTheDriverTookAsTyped) {
    const struct {
        int coils;
        Boxes after;
    } cases[] = {
        {0,
         {{parameter::Qts, "0.55"}, {parameter::Qes, "0.59"}, {parameter::Qms, "7.15"}, {parameter::Vas, "40"},
          {parameter::Re, "5.8"}, {parameter::Le, "0.8"}, {parameter::D, "165"}}},
        {1,
         {{parameter::Qes, "1.180"}, {parameter::Qts, "1.013"}, {parameter::Qms, "7.15"}, {parameter::Vas, "40"},
          {parameter::Re, "11.6"}, {parameter::Le, "0.8"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coils);
        wizard.Nuovo();
        Fill({{parameter::Name, "W8"}, {parameter::Zn, "8"}, {parameter::Dn, "200"}});
        view.SetCoilIndex(c.coils);
        wizard.Forward();
        Fill({{parameter::D, "165"},
              {parameter::Xmx, "5"},
              {parameter::Re, "5.8"},
              {parameter::Fs, "32"},
              {parameter::Vas, "40"},
              {parameter::Qts, "0.55"},
              {parameter::Qes, "0.59"},
              {parameter::Qms, "7.15"},
              {parameter::Le, "0.8"}});
        wizard.Calcola();
        ASSERT_TRUE(view.look.ok);
        wizard.Ok();
        ASSERT_TRUE(confermato);
        for (const auto& [box, text] : c.after) EXPECT_EQ(view.Text(box), text) << box;
    }
}

TEST_F(WizardFixture, MeasureModeDerivesTheDriverFromTheImpedanceData) {
    wizard.Misura();
    EXPECT_TRUE(wizard.flagNuovo());
    EXPECT_TRUE(wizard.flagMisura());
    Fill({{parameter::Name, "M1"}, {parameter::Zn, "8"}, {parameter::Dn, "200"}});
    wizard.Forward();
    EXPECT_TRUE(Panel(P::Parametri).enabled);
    EXPECT_FALSE(Panel(P::Mms).enabled);
    EXPECT_FALSE(Panel(P::Qt).enabled);
    EXPECT_FALSE(view.IsEnabled(parameter::Qts));

    // Zn and Dn emptied after Forward are filled from Re and D.
    Fill({{parameter::Zn, ""},
          {parameter::Dn, ""},
          {parameter::D, "165"},
          {parameter::Xmx, "5"},
          {parameter::Re, "6.2"},
          {parameter::Fs, "30"}});
    wizard.Calcola();
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(Panel(P::Misura), (PanelLook{true, true}));
    EXPECT_FALSE(Panel(P::Parametri).enabled);
    EXPECT_FALSE(Panel(P::Le).enabled);
    EXPECT_TRUE(view.look.ok);
    EXPECT_EQ(view.focus, parameter::Zo);
    EXPECT_EQ(view.Text(parameter::Zn), "8");
    EXPECT_EQ(view.Text(parameter::Dn), "175");

    // Zo below Re: focus on Zo, nothing derived.
    Fill({{parameter::Zo, "5"}});
    wizard.Calcola();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(view.focus, parameter::Zo);
    EXPECT_TRUE(Panel(P::Misura).enabled);

    Fill({{parameter::Zo, "40"},
          {parameter::F1, "24"},
          {parameter::F2, "37.5"},
          {parameter::MaTest, "10"},
          {parameter::FMa, "24"}});
    wizard.Calcola();
    EXPECT_FALSE(ctx.ErroreCalcolo) << (ui.said.empty() ? "" : ui.said.back());
    EXPECT_EQ(view.Text(kFieldZ12), "15.75");
    EXPECT_TRUE(Panel(P::Le).enabled);
    EXPECT_TRUE(Panel(P::Risposta).enabled);
    EXPECT_FALSE(Panel(P::Misura).enabled);
    EXPECT_TRUE(view.look.ok);
    const float qms = ParseNumber(view.Text(parameter::Qms));
    const float qts = ParseNumber(view.Text(parameter::Qts));
    EXPECT_GT(qms, 1.0f);
    EXPECT_GT(qts, 0.0f);
    EXPECT_LT(qts, qms);
    EXPECT_GT(ParseNumber(view.Text(parameter::Mms)), 0.0f);
    EXPECT_GT(host.redraws, 0);
}

// The published worked example of an impedance sweep (Re 6 ohm, Fs 30 Hz,
// Qms 4, Qes 0.5: Zo 54 ohm, F1 20.79 Hz, F2 43.29 Hz) measured through the
// wizard: r0 = Zo/Re = 9, Qms = Fs sqrt(r0) / (F2 - F1) = 4, Qes = Qms /
// (r0 - 1) = 0.5, Qts = Qms Qes / (Qms + Qes) = 0.444. Qes showed 0.499,
// worked out again from the rounded Qts and Qms.
TEST_F(WizardFixture, AMeasuredDriverShowsTheQValuesOfItsImpedanceSweep) {
    wizard.Misura();
    Fill({{parameter::Name, "M1"}, {parameter::Zn, "8"}, {parameter::Dn, "200"}});
    wizard.Forward();
    Fill({{parameter::D, "165"}, {parameter::Xmx, "5"}, {parameter::Re, "6"}, {parameter::Fs, "30"}});
    wizard.Calcola();
    ASSERT_TRUE(Panel(P::Misura).enabled);
    // An added mass of 10 g lowers the resonance to Fs / sqrt(1 + 10/15).
    Fill({{parameter::Zo, "54"}, {parameter::F1, "20.79"}, {parameter::F2, "43.29"}, {parameter::MaTest, "10"},
          {parameter::FMa, "23.24"}});
    wizard.Calcola();
    ASSERT_FALSE(ctx.ErroreCalcolo) << (ui.said.empty() ? "" : ui.said.back());
    EXPECT_EQ(view.Text(parameter::Qms), "4.000");
    EXPECT_EQ(view.Text(parameter::Qes), "0.500");
    EXPECT_EQ(view.Text(parameter::Qts), "0.444");
    // Mms = Ma / ((Fs / FMa)^2 - 1).
    EXPECT_EQ(view.Text(parameter::Mms), "15.01");
    // Bl = sqrt(2 pi Fs Mms Re / Qes) = 5.826.
    EXPECT_EQ(view.Text(parameter::Bxl), "5.83");
    // A later Enter in the roll-off boxes keeps them.
    wizard.EnterPressed(parameter::Qa);
    EXPECT_EQ(view.Text(parameter::Qes), "0.500");
    EXPECT_EQ(view.Text(parameter::Qts), "0.444");
}

// The Z12 box shows what the driver on screen gives: after a measurement
// cancelled it shows no value of the measurement left behind, whether the
// driver then shown has a measured Zo or not.
TEST_F(WizardFixture, CancelledMeasureLeavesNoZ12Behind) {
    for (const char* zo : {"", "32"}) {
        SCOPED_TRACE(zo);
        wizard.Misura();
        Fill({{parameter::Name, "M1"}, {parameter::Zn, "8"}, {parameter::Dn, "200"}});
        wizard.Forward();
        Fill({{parameter::D, "165"}, {parameter::Xmx, "5"}, {parameter::Re, "6.2"}, {parameter::Fs, "30"}});
        wizard.Calcola();
        Fill({{parameter::Zo, "40"}, {parameter::F1, "24"}, {parameter::F2, "37.5"}, {parameter::MaTest, "10"},
              {parameter::FMa, "24"}});
        wizard.Calcola();
        ASSERT_EQ(view.Text(kFieldZ12), "15.75");
        // The driver shown after the cancel, with or without a measurement.
        driver.SetParameter(parameter::Zo, Variant(ParseNumber(zo)));
        driver.SetParameter(parameter::Re, Variant(6.0f));
        driver.SetParameter(parameter::Z12, Variant(*zo ? 13.86f : 0.0f));
        wizard.Annulla();
        CaricaParametri(static_cast<EditorView&>(view), driver, PanelSections::All());
        EXPECT_EQ(view.Text(kFieldZ12), *zo ? "13.86" : "");
    }
}

TEST_F(WizardFixture, MeasureModeKeepsTheCoilsChosenOnTheFirstPage) {
    wizard.Misura();
    Fill({{parameter::Name, "M2"}, {parameter::Zn, "8"}, {parameter::Dn, "200"}});
    view.SetCoilIndex(2);
    wizard.Forward();
    Fill({{parameter::D, "165"}, {parameter::Xmx, "5"}, {parameter::Re, "6.2"}, {parameter::Fs, "30"}});
    wizard.Calcola();
    Fill({{parameter::Zo, "40"},
          {parameter::F1, "24"},
          {parameter::F2, "37.5"},
          {parameter::MaTest, "10"},
          {parameter::FMa, "24"}});
    wizard.Calcola();
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(view.CoilIndex(), 2);

    clsLoudspeaker converted = driver.Copy();
    LeggiParametri(static_cast<const EditorView&>(view), converted, PanelSections{true, true, true, true, false});
    converted.ComputersDoubleCoilParameters(2);
    wizard.Ok();
    EXPECT_TRUE(driver.Parameter(parameter::DoubleCoil).toBool());
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Re), converted.ParameterSingle(parameter::Re));
    EXPECT_NE(driver.ParameterSingle(parameter::Re), 6.2f);
}

TEST_F(WizardFixture, CancelRestoresTheBackupInModifyAndTheDriverOnScreenInNew) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    wizard.Ok();
    ASSERT_TRUE(presente);

    // Modify: change Fs, compute, accept. The accepted driver stays: Annulla
    // is off and does nothing.
    wizard.Modifica();
    EXPECT_TRUE(wizard.flagModifica());
    EXPECT_FALSE(view.TypeListEnabled());  // type and coils of a present driver are fixed
    EXPECT_FALSE(view.CoilListEnabled());
    wizard.Forward();
    Fill({{parameter::Fs, "45"}});
    wizard.Calcola();
    wizard.Ok();
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Fs), 45.0f);
    EXPECT_EQ(host.changed, 2);  // New's Ok, then Modify's with another Fs
    EXPECT_FALSE(view.look.annulla);
    wizard.Annulla();
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Fs), 45.0f);
    EXPECT_EQ(host.impostaMenu, 0);
    // Modify again, cancelled before Ok: the driver as it was when Modify started.
    wizard.Modifica();
    wizard.Forward();
    Fill({{parameter::Fs, "50"}});
    wizard.Calcola();
    EXPECT_TRUE(view.look.annulla);
    wizard.Annulla();
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Fs), 45.0f);
    EXPECT_EQ(view.Text(parameter::Fs), "45.0");
    EXPECT_TRUE(presente);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(host.nameCaption, "W8");
    EXPECT_FALSE(view.look.annulla);
    EXPECT_FALSE(view.look.ok);
    EXPECT_EQ(host.impostaMenu, 1);

    // New over it, cancelled: the driver on screen comes back as it was.
    driver.SetParameter(parameter::Sd, 214.0f);
    wizard.Nuovo();
    EXPECT_EQ(host.setAside, 1);
    EXPECT_EQ(view.Text(parameter::Fs), "");
    wizard.Annulla();
    EXPECT_TRUE(presente);
    EXPECT_EQ(host.broughtBack, 1);
    EXPECT_EQ(driver.Name(), "W8");
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Fs), 45.0f);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Sd), 214.0f);
    EXPECT_EQ(view.Text(parameter::Fs), "45.0");
    EXPECT_EQ(host.nameCaption, "W8");

    // New with no driver present, cancelled: the driver is cleared, its
    // area too (a new driver's area comes from its own diameter).
    presente = false;
    wizard.Nuovo();
    EXPECT_EQ(host.setAside, 1);
    wizard.Annulla();
    EXPECT_FALSE(presente);
    EXPECT_EQ(host.broughtBack, 1);
    EXPECT_EQ(driver.Name(), "");
    EXPECT_EQ(view.Text(parameter::Fs), "");
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Fa), 99999.0f);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Sd), 0.0f);
    EXPECT_EQ(host.nameCaption, "");
    EXPECT_FALSE(host.menus.modifica);
}

TEST_F(WizardFixture, CancelledPropertiesDialogOpensNoPage) {
    host.propertiesAnswer = false;
    wizard.Nuovo();
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_FALSE(Panel(P::Specifiche).enabled);
    EXPECT_FALSE(view.look.forward);
    EXPECT_TRUE(view.look.annulla);
    EXPECT_TRUE(host.menuBarEnabled);
    EXPECT_EQ(host.graphCleared, 1);
    wizard.Forward();  // no panel open: the arrow does nothing
    EXPECT_EQ(view.look.visibleTab, 0);
    EXPECT_FALSE(Panel(P::Parametri).enabled);
    wizard.Annulla();
    EXPECT_EQ(host.graphCleared, 2);
    EXPECT_FALSE(view.look.annulla);
}

TEST_F(WizardFixture, ModifyOfATwoCoilDriverKeepsItsCoilsAndValues) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    wizard.Ok();
    driver.SetParameter(parameter::DoubleCoil, true);
    const float re = driver.ParameterSingle(parameter::Re);
    wizard.Modifica();
    EXPECT_EQ(view.CoilIndex(), 0);
    wizard.Forward();
    wizard.Calcola();
    wizard.Ok();
    EXPECT_TRUE(driver.Parameter(parameter::DoubleCoil).toBool());
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Re), re);
}

// Modify, Calcola and Ok with nothing typed leave the driver as it was: a
// measured driver's Qes is not worked out again from its 3-decimal Qts and
// Qms (0.499 for 0.500), and a maker's own Q values, Bl and sensitivity stay.
// Their Q values and Bl agree at their own digits (one whose Bl disagrees is
// asked about: CalculateAsksAboutADriverWhoseOwnQValuesAndBlDisagree).
TEST_F(WizardFixture, ModifyWithNothingTypedLeavesTheDriverUnchanged) {
    struct Case {
        const char* name;
        float qts, qes, qms, bl, spl;
    };
    const Case cases[] = {
        {"measured", 0.444f, 0.5f, 4.0f, 9.6f, 90.6f},
        {"maker's data sheet", 0.38f, 0.42f, 3.6f, 10.47f, 88.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wizard.Nuovo();
        EnterDataSheetWoofer();
        wizard.Ok();
        // The driver as its file gives it.
        driver.SetParameter(parameter::Qts, c.qts);
        driver.SetParameter(parameter::Qes, c.qes);
        driver.SetParameter(parameter::Qms, c.qms);
        driver.SetParameter(parameter::Bxl, c.bl);
        driver.SetParameter(parameter::Spl, c.spl);
        wizard.DriverLoaded();
        const clsLoudspeaker loaded = driver.Copy();
        const int changed = host.changed;

        wizard.Modifica();
        wizard.Forward();
        wizard.Calcola();
        EXPECT_FALSE(ctx.ErroreCalcolo);
        wizard.Calcola();  // on the Le and response page
        wizard.Ok();
        EXPECT_EQ(view.Text(parameter::Qes), FormatSingle(c.qes, 3));
        EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Qts), c.qts);
        EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Qes), c.qes);
        EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Qms), c.qms);
        EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Bxl), c.bl);
        EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Spl), c.spl);
        EXPECT_TRUE(driver.SameParameters(loaded));
        EXPECT_EQ(host.changed, changed);

        // What the user types still drives the derivation: Qes from the
        // typed Qts and the Qms.
        wizard.Modifica();
        wizard.Forward();
        Fill({{parameter::Qts, "0.400"}});
        wizard.Calcola();
        wizard.Ok();
        EXPECT_NEAR(driver.ParameterSingle(parameter::Qes), 1.0 / (1.0 / 0.4 - 1.0 / c.qms), 0.001);
        EXPECT_EQ(host.changed, changed + 1);
    }
}

// Modify with Fs, Re or D changed works out again only what follows from
// them: the driver's Qts, Qes and Qms stand (Qes was worked out again from
// the 3-decimal Qts and Qms, 0.499 for 0.500), and so do its Mms, Vas and
// Cms when neither Fs nor D changed, and its Bl when Fs, Re and the moving
// mass did not.
TEST_F(WizardFixture, ModifyWorksOutOnlyWhatFollowsFromTheChangedValues) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    wizard.Ok();
    // A measured driver, its mass and compliance as its file gives them
    // (Mms 25.3 g at Fs 32 Hz and D 165 mm: Vas 62.4 l, Cms 0.98 mm/N).
    const std::pair<int, float> file[] = {{parameter::Qts, 0.444f}, {parameter::Qes, 0.5f}, {parameter::Qms, 4.0f},
                                          {parameter::Bxl, 6.37f},  {parameter::Spl, 90.6f}, {parameter::Mms, 25.3f},
                                          {parameter::Vas, 62.4f},  {parameter::Cms, 0.98f}};
    for (const auto& [p, v] : file) driver.SetParameter(p, v);
    const clsLoudspeaker loaded = driver.Copy();
    auto value = [this](int box) { return ParseNumber(view.Text(box)); };

    struct Case {
        const char* name;
        int box;
        const char* typed;  // nullptr: stepped up with the + image
        bool massStands, blStands;
    };
    const Case cases[] = {
        {"Fs typed", parameter::Fs, "30", false, false},
        {"Fs stepped", parameter::Fs, nullptr, false, false},
        {"Re typed", parameter::Re, "6.2", true, false},
        {"D typed", parameter::D, "170", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver = loaded.Copy();
        wizard.DriverLoaded();
        wizard.Modifica();
        wizard.Forward();
        if (c.typed) {
            Fill({{c.box, c.typed}});
            wizard.Calcola();
            wizard.Calcola();  // on the Le and response page
        } else {
            wizard.FieldFocused(c.box);
            wizard.Step(c.box, +1);
            EXPECT_EQ(view.Text(parameter::Qes), "0.500");
            wizard.Calcola();
            wizard.Calcola();
        }
        EXPECT_FALSE(ctx.ErroreCalcolo);
        wizard.Ok();
        EXPECT_FALSE(ctx.ErroreCalcolo);
        for (int p : {parameter::Qts, parameter::Qes, parameter::Qms})
            EXPECT_FLOAT_EQ(driver.ParameterSingle(p), loaded.ParameterSingle(p)) << p;
        EXPECT_EQ(view.Text(parameter::Qes), "0.500");
        EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Mms), 25.3f);
        EXPECT_EQ(driver.ParameterSingle(parameter::Vas) == 62.4f, c.massStands);
        if (c.massStands) {
            EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Cms), 0.98f);
        }
        // Bl follows Qes, Fs, Re and the moving mass; the sensitivity follows Bl.
        const double bl = std::sqrt(value(parameter::Mms) * value(parameter::Re) * 6.283186 *
                                    value(parameter::Fs) / 0.5 / 1000.0);
        if (c.blStands) {
            EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Bxl), 6.37f);
        } else {
            EXPECT_NEAR(driver.ParameterSingle(parameter::Bxl), bl, 0.006);
        }
        EXPECT_NE(driver.ParameterSingle(parameter::Spl), 90.6f);
    }
}

TEST_F(WizardFixture, NewAfterATweeterKeepsTheTypeWithItsFleDefault) {
    driver.SetParameter(parameter::Type, 2);
    driver.SetParameter(parameter::Sd, 12.0f);
    view.SetTypeIndex(2);
    wizard.Nuovo();
    EXPECT_EQ(view.TypeIndex(), 2);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::FLe), 10.0f);
    EXPECT_EQ(view.Text(kFieldFle), "10000");
    EXPECT_FALSE(view.CoilListEnabled());
    // The tweeter's area is not the new driver's.
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Sd), 0.0f);

    // The user chooses woofer on the open page: 1 kHz and a usable coil list.
    wizard.TypeChosen(0);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::FLe), 1.0f);
    EXPECT_EQ(view.Text(kFieldFle), "1000");
    EXPECT_TRUE(view.CoilListEnabled());
}

TEST_F(WizardFixture, BackAfterCalcolaKeepsOkAndTheCoilsChosen) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    view.SetCoilIndex(2);
    wizard.Back();
    EXPECT_EQ(view.look.visibleTab, 0);
    EXPECT_TRUE(view.look.ok);
    EXPECT_FALSE(view.look.back);
    EXPECT_TRUE(view.look.forward);
    EXPECT_FALSE(view.look.calcola);
    EXPECT_TRUE(Panel(P::TabParams).enabled);  // hidden behind tab 0, as it was
    EXPECT_EQ(view.CoilIndex(), 2);
    wizard.Ok();
    EXPECT_TRUE(presente);
}

TEST_F(WizardFixture, NoToTheQuestionLeavesTheWizardWhereItWas) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    ui.yesNoDefault = false;
    wizard.Ok();
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_FALSE(presente);
    EXPECT_FALSE(confermato);
    EXPECT_TRUE(view.look.ok);
    EXPECT_TRUE(Panel(P::Le).enabled);

    ui.yesNoDefault = true;
    wizard.OpzioneRestituisci = true;
    wizard.Ok();
    EXPECT_EQ(host.closed, 1);
}

TEST_F(WizardFixture, LocksKeepLeAndRollOffOutOfTheCalculation) {
    // A driver with measured curves, edited with Modify.
    wizard.Nuovo();
    EnterDataSheetWoofer();
    wizard.Ok();
    ui.said.clear();  // the confirmation question
    driver.SetParameter(parameter::CurvesPresent, 1);
    wizard.Modifica();
    EXPECT_FALSE(view.look.locks[0].enabled);
    wizard.Forward();
    wizard.Calcola();
    ASSERT_FALSE(ctx.ErroreCalcolo);
    ASSERT_EQ(view.look.locks[0], (LockLook{true, LockPicture::Unlocked}));

    // Locking asks nothing; unlocking warns first.
    wizard.LockClicked(0);
    EXPECT_EQ(Panel(P::Le), (PanelLook{false, false}));
    EXPECT_EQ(view.look.locks[0].picture, LockPicture::Locked);
    EXPECT_TRUE(ui.said.empty());

    // With a locked panel Calcola stores without deriving.
    Fill({{parameter::Qa, "0.5"}, {parameter::Fs, "33"}});
    ctx.ErroreCalcolo = false;
    wizard.Calcola();
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(view.Mark(parameter::Qa), FieldMark::Normal);
    EXPECT_TRUE(view.look.ok);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Fs), 33.0f);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Qa), 0.5f);

    wizard.LockClicked(0);
    ASSERT_EQ(ui.said.size(), 1u);
    EXPECT_EQ(ui.said[0], "S169\r\nS170");
    EXPECT_EQ(Panel(P::Le), (PanelLook{true, true}));
    EXPECT_EQ(view.look.locks[0].picture, LockPicture::Unlocked);

    // The next parameter page greys them again.
    wizard.Back();
    wizard.Forward();
    EXPECT_EQ(view.look.locks[1], (LockLook{false, LockPicture::Greyed}));
}

TEST_F(WizardFixture, LocksStayGreyedWithoutMeasuredCurves) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    EXPECT_EQ(view.look.locks[0], (LockLook{false, LockPicture::Greyed}));
    wizard.LockClicked(0);
    EXPECT_TRUE(Panel(P::Le).enabled);
}

TEST_F(WizardFixture, SdAndHeightInputsFillTheirBoxes) {
    struct Answer {
        std::string v1, v2;
    };
    std::vector<std::pair<int, std::string>> opened;
    Answer answer;
    ValuePopup popup = [&](int field, const std::string& c1, const std::string& c2, PopupValue& a, PopupValue* b) {
        opened.emplace_back(field, c1 + "|" + c2 + "|" + a.text + (b ? "|" + b->text : ""));
        a.text = answer.v1;
        a.number = ParseNumber(a.text);
        if (b) {
            b->text = answer.v2;
            b->number = ParseNumber(b->text);
        }
    };
    view.SetText(parameter::D, "165");
    driver.SetParameter(parameter::Sd, 214.0f);

    answer = {"500", ""};
    wizard.InputSd(popup);
    EXPECT_EQ(opened.back(), (std::pair<int, std::string>{parameter::D, "S272||214.00"}));
    EXPECT_EQ(view.Text(parameter::D), "252.31");
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Sd), 500.0f);
    for (const char* none : {"0", "-3", ""}) {
        answer = {none, ""};
        wizard.InputSd(popup);
        EXPECT_EQ(view.Text(parameter::D), "252.31");
        EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Sd), 500.0f);
    }

    answer = {"14", ""};
    view.SetText(parameter::Xmx, "5.0");
    wizard.InputHbHt(popup);
    EXPECT_EQ(view.Text(parameter::Xmx), "5.0");  // Ht missing: nothing changes
    EXPECT_EQ(opened.back().second, "S19 (S297):|S20 (S297):||");
    answer = {"6", "14"};
    wizard.InputHbHt(popup);
    EXPECT_EQ(view.Text(parameter::Xmx), "4.0");
    // The heights entered last are offered at the next opening.
    wizard.InputHbHt(popup);
    EXPECT_EQ(opened.back().second, "S19 (S297):|S20 (S297):|6|14");
}

TEST_F(WizardFixture, EnterAndSteppingCompleteWithoutThePageChecks) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    const int redraws = host.redraws;
    wizard.EnterPressed(parameter::Fs);
    EXPECT_EQ(host.redraws, redraws);
    Fill({{parameter::Qa, "0.5"}});
    wizard.EnterPressed(parameter::Qa);
    EXPECT_EQ(host.redraws, redraws + 1);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Qa), 0.5f);

    wizard.FieldFocused(parameter::Fs);
    EXPECT_EQ(wizard.IndiceCampoAttivo(), parameter::Fs);
    wizard.Step(parameter::Le, +1);
    EXPECT_EQ(view.Text(parameter::Le), "0.81");
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Le), 0.81f);
    EXPECT_EQ(host.redraws, redraws + 2);
    wizard.Step(parameter::Le, 3);  // a wheel turn of three notches changes nothing
    EXPECT_EQ(view.Text(parameter::Le), "0.81");
}

// A measurement the checks refuse is said in a message that names the range
// accepted; the focus goes to the box, which keeps what was typed.
TEST_F(WizardFixture, MeasurementRefusalsSayWhatIsAccepted) {
    wizard.Misura();
    Fill({{parameter::Name, "M1"}, {parameter::Zn, "8"}, {parameter::Dn, "200"}});
    wizard.Forward();
    Fill({{parameter::D, "165"}, {parameter::Xmx, "5"}, {parameter::Re, "6.2"}, {parameter::Fs, "30"}});
    wizard.Calcola();
    ASSERT_TRUE(Panel(P::Misura).enabled);
    const Boxes good = {{parameter::Zo, "40"},
                        {parameter::F1, "24"},
                        {parameter::F2, "37.5"},
                        {parameter::MaTest, "10"},
                        {parameter::FMa, "24"}};
    const struct {
        int field;
        const char* typed;
        const char* said;
    } cases[] = {
        {parameter::Zo, "5", "S489"},      {parameter::F1, "0", "S490"},   {parameter::F1, "31", "S490"},
        {parameter::F2, "29.5", "S490"},   {parameter::MaTest, "", "S491"}, {parameter::FMa, "30", "S492"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        Fill(good);
        Fill({{c.field, c.typed}});
        view.focus = -1;
        ui.shown.clear();
        wizard.Calcola();
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, c.said);
        EXPECT_EQ(ui.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(view.focus, c.field);
        EXPECT_EQ(view.Text(c.field), c.typed);
        EXPECT_TRUE(Panel(P::Misura).enabled);
    }
    Fill(good);
    ui.shown.clear();
    wizard.Calcola();
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(ui.shown.empty());
}

// Ok and Enter store Le, Qa and the slope as Calcola does, and refuse what
// Calcola refuses, saying so: a slope of 4.5 went into the accepted driver.
TEST_F(WizardFixture, OkAndEnterRefuseWhatCalcolaRefuses) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    ASSERT_TRUE(view.look.ok);
    const struct {
        int field;
        const char* typed;
        int enterIn;  // the box Enter is pressed in
        const char* said;
        FieldMark mark;
    } cases[] = {
        {parameter::Slope, "4.5", parameter::Slope, "S494", FieldMark::Error},
        {parameter::Slope, "-4.5", parameter::Fa, "S494", FieldMark::Error},
        {parameter::Qa, "0", parameter::Qa, "S491", FieldMark::Error},
        {parameter::Le, "", parameter::Le, "S493", FieldMark::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        const Boxes good = {{parameter::Slope, "0"}, {parameter::Qa, "0.707"}, {parameter::Le, "0.8"}};
        Fill(good);
        Fill({{c.field, c.typed}});
        const clsLoudspeaker before = driver.Copy();
        const int redraws = host.redraws;
        ui.shown.clear();
        ui.asked.clear();
        view.SetMark(c.field, FieldMark::Normal);
        view.focus = -1;

        wizard.EnterPressed(c.enterIn);
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, c.said);
        EXPECT_EQ(host.redraws, redraws);
        EXPECT_TRUE(driver.SameParameters(before));

        wizard.Ok();
        EXPECT_TRUE(ui.asked.empty());
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_EQ(ui.shown[1].text, c.said);
        EXPECT_FALSE(confermato);
        EXPECT_FALSE(presente);
        EXPECT_TRUE(view.look.ok);
        EXPECT_TRUE(Panel(P::Risposta).enabled);
        EXPECT_TRUE(driver.SameParameters(before));
        EXPECT_EQ(view.Text(c.field), c.typed);
        EXPECT_EQ(view.Mark(c.field), c.mark);
        if (c.field != parameter::Qa) {
            EXPECT_EQ(view.focus, c.field);
        }
    }
    // The slope at its limit is taken by Enter and by Ok.
    Fill({{parameter::Slope, "-4"}, {parameter::Qa, "0.707"}, {parameter::Le, "0.8"}});
    ui.shown.clear();
    wizard.EnterPressed(parameter::Slope);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Slope), -4.0f);
    wizard.Ok();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(confermato);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Slope), -4.0f);
}

// The +/- steps, and Calcola with a locked panel or from the parameters
// page, store no Le, Qa or slope that Ok refuses, and say why as Ok does: a
// slope stepped to 4.1, or typed as 4.5 before the panel was locked or
// before going back a page, went into the driver and its curves.
TEST_F(WizardFixture, StepsAndCalcolaStoreNoValueThatOkRefuses) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    wizard.Ok();
    driver.SetParameter(parameter::CurvesPresent, 1);  // the locks are usable
    const struct {
        const char* name;
        int field;
        const char* start;  // the box's text, stored before the action
        std::function<void(DriverWizard&, EditorViewState&)> act;
        const char* shows;  // the box's text afterwards
        const char* said;
    } cases[] = {
        {"slope stepped up", parameter::Slope, "4", [](DriverWizard& w, EditorViewState&) { w.Step(parameter::Slope, +1); },
         "4.10", "S494"},
        {"Qa stepped to 0", parameter::Qa, "0.01", [](DriverWizard& w, EditorViewState&) { w.Step(parameter::Qa, -1); },
         "0.00", "S491"},
        {"slope stepped from Fa", parameter::Slope, "4",
         [](DriverWizard& w, EditorViewState& v) {
             v.SetText(parameter::Slope, "4.5");
             w.Step(parameter::Fa, +1);
         },
         "4.5", "S494"},
        {"Calcola, Le panel locked", parameter::Slope, "0",
         [](DriverWizard& w, EditorViewState& v) {
             v.SetText(parameter::Slope, "4.5");
             w.LockClicked(0);
             w.Calcola();
         },
         "4.5", "S494"},
        {"Calcola, response panel locked", parameter::Qa, "0.7",
         [](DriverWizard& w, EditorViewState& v) {
             v.SetText(parameter::Qa, "0");
             w.LockClicked(1);
             w.Calcola();
         },
         "0", "S491"},
        {"Calcola on the parameters page", parameter::Slope, "0",
         [](DriverWizard& w, EditorViewState& v) {
             v.SetText(parameter::Slope, "4.5");
             w.Back();
             w.Forward();
             w.Calcola();
         },
         "4.5", "S494"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wizard.Modifica();
        wizard.Forward();
        wizard.Calcola();
        ASSERT_TRUE(Panel(P::Risposta).enabled);
        Fill({{parameter::Le, "0.8"}, {parameter::Qa, "0.707"}, {parameter::Slope, "0"}});
        Fill({{c.field, c.start}});
        wizard.EnterPressed(parameter::Le);
        ASSERT_FALSE(ctx.ErroreCalcolo);
        const clsLoudspeaker before = driver.Copy();
        ui.shown.clear();
        wizard.FieldFocused(c.field);

        c.act(wizard, view);
        EXPECT_EQ(view.Text(c.field), c.shows);
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown.back().text, c.said);
        for (int p : {parameter::Le, parameter::Qa, parameter::Slope})
            EXPECT_FLOAT_EQ(driver.ParameterSingle(p), before.ParameterSingle(p)) << p;
        wizard.Annulla();
    }
}

// Modify reads the driver's own values where the boxes still show them, not
// the boxes' rounded texts, and stores them back so: a value the user did
// not type does not move by the box's decimals. D alone moved the driver's
// compliance (worked out again from the 2-decimal moving mass) and the mass
// itself; Fs or Re alone moved Qts, Qes and Qms to their 3-decimal boxes.
TEST_F(WizardFixture, ModifyKeepsTheValuesNotTypedAsTheDriverHoldsThem) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    wizard.Ok();
    // Vas = rho c^2 Sd^2 Cms, D in mm and Cms in mm/N, Vas in litres.
    auto vasOf = [](float d, double compliance) {
        const double sd = 3.141593 * (d / 20.0) * (d / 20.0) / 10000.0;
        return 1.18 * 344.0 * 344.0 * sd * sd * compliance;
    };
    // A driver from a file written elsewhere, its values with more digits
    // than the boxes show; its mass, compliance, volume and Fs agree.
    const float fs = 32.0f, mms = 25.3456f;
    const float cms = static_cast<float>(1e6 / std::pow(6.283186 * fs, 2) / mms);
    const std::pair<int, float> file[] = {{parameter::Fs, fs},
                                          {parameter::Mms, mms},
                                          {parameter::Cms, cms},
                                          {parameter::Vas, static_cast<float>(vasOf(165.0f, cms))},
                                          {parameter::Qts, 0.44371f},
                                          {parameter::Qes, 0.50012f},
                                          {parameter::Qms, 3.98861f},
                                          {parameter::Bxl, 7.6876f},
                                          {parameter::Spl, 90.637f}};
    for (const auto& [p, v] : file) driver.SetParameter(p, v);
    const clsLoudspeaker loaded = driver.Copy();
    auto own = [&loaded](int p) { return loaded.ParameterSingle(p); };

    struct Case {
        const char* name;
        int box;
        const char* typed;  // nullptr: nothing typed
        std::vector<int> standing;  // exactly as the driver held them
    };
    const std::vector<int> q = {parameter::Qts, parameter::Qes, parameter::Qms};
    const Case cases[] = {
        {"nothing typed", 0, nullptr,
         {parameter::Fs, parameter::Mms, parameter::Cms, parameter::Vas, parameter::Qts, parameter::Qes,
          parameter::Qms, parameter::Bxl, parameter::Spl}},
        {"D typed", parameter::D, "170",
         {parameter::Fs, parameter::Mms, parameter::Cms, parameter::Qts, parameter::Qes, parameter::Qms,
          parameter::Bxl}},
        {"Fs typed", parameter::Fs, "30", {parameter::Mms, parameter::Qts, parameter::Qes, parameter::Qms}},
        {"Re typed", parameter::Re, "6.2",
         {parameter::Fs, parameter::Mms, parameter::Cms, parameter::Vas, parameter::Qts, parameter::Qes,
          parameter::Qms}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver = loaded.Copy();
        wizard.DriverLoaded();
        wizard.Modifica();
        wizard.Forward();
        if (c.typed) Fill({{c.box, c.typed}});
        wizard.Calcola();
        wizard.Calcola();  // on the Le and response page
        wizard.Ok();
        ASSERT_FALSE(ctx.ErroreCalcolo);
        for (int p : c.standing) EXPECT_EQ(driver.ParameterSingle(p), own(p)) << p;
        if (c.box == parameter::D) {
            // The area follows the new diameter, the compliance does not:
            // the volume goes with the square of the area.
            EXPECT_NEAR(driver.ParameterSingle(parameter::Vas),
                        own(parameter::Vas) * vasOf(170.0f, 1.0f) / vasOf(165.0f, 1.0f), 0.006);
        }
        if (c.box == parameter::Fs) {
            EXPECT_NEAR(driver.ParameterSingle(parameter::Cms), 1e6 / std::pow(6.283186 * 30.0, 2) / mms, 0.006);
            EXPECT_NEAR(driver.ParameterSingle(parameter::Vas),
                        vasOf(driver.ParameterSingle(parameter::D), 1e6 / std::pow(6.283186 * 30.0, 2) / mms), 0.006);
        }
        if (!c.typed) {
            EXPECT_TRUE(driver.SameParameters(loaded));
        }
    }

    // A driver as this program saves it, its compliance with two decimals
    // (0.63 for 0.6266 mm/N): a diameter changed and changed back gives its
    // volume back, not one moved by the compliance's rounding.
    driver = loaded.Copy();
    const std::pair<int, float> saved[] = {
        {parameter::Mms, 39.48f}, {parameter::Vas, 40.0f}, {parameter::Cms, 0.63f}, {parameter::Fs, 32.0f}};
    for (const auto& [p, v] : saved) driver.SetParameter(p, v);
    wizard.DriverLoaded();
    for (const char* d : {"252.31", "165"}) {
        wizard.Modifica();
        wizard.Forward();
        Fill({{parameter::D, d}});
        wizard.Calcola();
        wizard.Calcola();
        wizard.Ok();
        EXPECT_EQ(driver.ParameterSingle(parameter::Cms), 0.63f) << d;
        EXPECT_EQ(driver.ParameterSingle(parameter::Mms), 39.48f) << d;
        if (d[0] == '2') {
            EXPECT_NEAR(driver.ParameterSingle(parameter::Vas), 40.0 * vasOf(252.31f, 1) / vasOf(165.0f, 1), 0.006);
        }
    }
    EXPECT_EQ(driver.ParameterSingle(parameter::Vas), 40.0f);
}

}  // namespace
}  // namespace zeph::testing

namespace zeph::testing {

// New and Measure start from the bare model: the previous driver's measured
// curves, their flag and its join frequencies stay behind; Modify keeps them.
TEST_F(WizardFixture, NewAndMeasureLeaveThePreviousDriversMeasurementsBehind) {
    struct Case {
        const char* name;
        void (DriverWizard::*start)();
        bool keeps;
    };
    const Case cases[] = {{"New", &DriverWizard::Nuovo, false},
                          {"Measure", &DriverWizard::Misura, false},
                          {"Modify", &DriverWizard::Modifica, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presente = true;
        driver.SetParameter(parameter::Name, std::string("J1"));
        driver.SetParameter(parameter::CurvesPresent, -1.0f);
        driver.SetParameter(parameter::FJoinResponse, 3000.0f);
        driver.SetParameter(parameter::FJoinImpedance, 400.0f);
        for (int curve = 0; curve < 4; ++curve) driver.SetCurve(curve, 250, 1.5f + curve);
        const int forgotten = host.joinsForgotten;
        (wizard.*c.start)();
        EXPECT_EQ(driver.CurvesPresent(), c.keeps);
        EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::FJoinResponse), c.keeps ? 3000.0f : 0.0f);
        EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::FJoinImpedance), c.keeps ? 400.0f : 0.0f);
        for (int curve = 0; curve < 4; ++curve)
            EXPECT_FLOAT_EQ(driver.Curve(curve, 250), c.keeps ? 1.5f + curve : 0.0f) << curve;
        EXPECT_EQ(host.joinsForgotten - forgotten, c.keeps ? 0 : 1);
        wizard.Annulla();
    }
}


// A driver file that lacks a value the calculation works out (Bl 0, Cms 0):
// Modify, Forward, Calculate took it as it was, Ok lit and accepted Bl 0.00,
// which no file then took. Bl follows from Qes and the moving mass
// (sqrt(2 pi Fs Mms Re / Qes) = 7.86 T.m), and Cms from the moving mass. The
// file's Mms 22.7 g and Vas 48 l disagree (Mms gives 67.4 l): asked, Keep
// Mms works both out from it.
TEST_F(WizardFixture, ModifyWorksOutWhatTheDriversFileLacks) {
    struct Case {
        const char* name;
        float vas, spl;
        const char* bl;  // as shown once worked out
    };
    const Case cases[] = {
        {"Vas disagrees with Mms", 48.0f, 0.0f, "7.86"},
        {"no Vas, a sensitivity", 0.0f, 88.0f, "7.86"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.askedChoice.clear();
        wizard.Nuovo();
        EnterDataSheetWoofer();
        wizard.Ok();
        const std::pair<int, float> file[] = {
            {parameter::D, 165.0f},  {parameter::Fs, 32.5f},  {parameter::Re, 5.6f},  {parameter::Mms, 22.7f},
            {parameter::Vas, c.vas}, {parameter::Cms, 0.0f},  {parameter::Xmx, 5.0f}, {parameter::Qts, 0.38f},
            {parameter::Qms, 3.9f},  {parameter::Qes, 0.42f}, {parameter::Bxl, 0.0f}, {parameter::Spl, c.spl}};
        for (const auto& [p, v] : file) driver.SetParameter(p, v);
        wizard.DriverLoaded();
        wizard.Modifica();
        wizard.Forward();
        ui.choices = {0};  // keep Mms, told first
        wizard.Calcola();
        EXPECT_FALSE(ctx.ErroreCalcolo);
        EXPECT_EQ(ui.askedChoice.size(), c.vas > 0.0f ? 1u : 0u);
        EXPECT_EQ(view.Text(parameter::Bxl), c.bl);
        EXPECT_EQ(view.Text(parameter::Mms), "22.70");
        EXPECT_GT(ParseNumber(view.Text(parameter::Cms)), 0.0f);
        EXPECT_GT(ParseNumber(view.Text(parameter::Vas)), 60.0f);
        EXPECT_GT(ParseNumber(view.Text(parameter::Spl)), 0.0f);
        ASSERT_TRUE(view.look.ok);
        wizard.Ok();
        EXPECT_TRUE(confermato);
        EXPECT_NEAR(driver.ParameterSingle(parameter::Bxl), 7.86f, 0.005f);
        EXPECT_TRUE(MissingDerivedValues(driver).empty());
    }
}

}  // namespace zeph::testing
