/*
 * Tests the preferences dialog: CaricaDati fills its controls from the settings map, SalvaDati
 * writes them back, and Ok checks the numeric boxes against the session. Ok stores everything only
 * when all boxes pass, and otherwise shows one message naming the first bad field. The fixture
 * fixes the locale decimal separator to '.' for each test and restores it afterwards.
 */
#include <gtest/gtest.h>

#include "box-designer/models/project_session_fixture.h"
#include "common/numbers.h"
#include "box-designer/procedures/preferences_dialog.h"

using namespace zeph;
using namespace zeph::testing;
using namespace zeph::tundo_settings;

namespace {

class PreferencesTest : public SessionTest {
protected:
    PreferencesTest() {
        // Keeps the process-wide separator so the destructor can put it back for the tests that
        // follow.
        separator_ = LocaleDecimalSeparator();
        SetLocaleDecimalSeparator('.');
    }
    ~PreferencesTest() override { SetLocaleDecimalSeparator(separator_); }
    char separator_ = ',';
    PreferencesDialog dialog;
};

// Two startup options are true; the dialog shows the last of them, and saving stores only the
// selected one, clearing CaricaFileAvvio.
TEST_F(PreferencesTest, TheStartupOptionsShowTheLastTrueItemAndStoreOnlyTheSelectedOne) {
    environment[CaricaFileAvvio] = Variant(true);
    environment[CaricaUltimoProgetto] = Variant(true);
    environment[WizardAvvio] = Variant(false);
    dialog.CaricaDati(environment);
    EXPECT_TRUE(dialog.optCaricaUltimo.Value());
    EXPECT_FALSE(dialog.optCaricaFile.Value());
    EXPECT_FALSE(dialog.optNessunaAzione.Value());
    EXPECT_TRUE(dialog.chkSaveConfirm.Enabled);
    dialog.SalvaDati(environment);
    EXPECT_FALSE(environment[CaricaFileAvvio].toBool());
    EXPECT_TRUE(environment[CaricaUltimoProgetto].toBool());

    // The confirmation ticked under the last-project option, then another
    // option chosen: disabled, but still stored as ticked.
    dialog.chkSaveConfirm.SetTicked(true);
    dialog.Select(dialog.optNessunaAzione);
    EXPECT_FALSE(dialog.chkSaveConfirm.Enabled);
    dialog.SalvaDati(environment);
    EXPECT_FALSE(environment[CaricaFileAvvio].toBool());
    EXPECT_FALSE(environment[CaricaUltimoProgetto].toBool());
    EXPECT_FALSE(environment[WizardAvvio].toBool());
    EXPECT_TRUE(environment[ConfermaSalvataggio].toBool());
}

TEST_F(PreferencesTest, NumbersAreReadAsTypedAndRoundedToTheirShownDecimals) {
    // 2.57 shows with one decimal as "2.6" in a disabled box, and after Ok the stored value is
    // that shown 2.6.
    environment[SpessoreCondotto] = Variant(2.57f);
    dialog.CaricaDati(environment);
    EXPECT_EQ(dialog.txtSpessoreCondotto.Text, "2.6");
    EXPECT_FALSE(dialog.txtSpessoreCondotto.Enabled);
    EXPECT_EQ(dialog.txtPg.Text, "1000");
    struct Case {
        std::string ra, pg, flm;
        float raValue, pgValue, flmValue;
    } cases[] = {
        {"1,5", "200", "40 Hz", 1.5f, 200.0f, 40.0f},
        {"0", "1000", "20", 0.0f, 1000.0f, 20.0f},
        {"60", "1000", "20", 60.0f, 1000.0f, 20.0f},
    };
    // With the driver loaded (Re 6 ohm), up to the 60 ohm the configuration
    // window takes for it.
    LoadWoofer();
    for (const Case& c : cases) {
        dialog.txtRa.Text = c.ra;
        dialog.txtPg.Text = c.pg;
        dialog.txtFlm.Text = c.flm;
        EXPECT_TRUE(dialog.Ok(*session)) << c.ra;
        EXPECT_FLOAT_EQ(environment[RaPredefinito].toSingle(), c.raValue) << c.ra;
        EXPECT_FLOAT_EQ(environment[PgPredefinito].toSingle(), c.pgValue) << c.pg;
        EXPECT_FLOAT_EQ(environment[FlmPredefinito].toSingle(), c.flmValue) << c.flm;
    }
    EXPECT_FLOAT_EQ(environment[SpessoreCondotto].toSingle(), 2.6f);
    EXPECT_TRUE(ui.shown.empty());
}

// A value typed with more decimals than the box shows by default comes back
// as typed, and an OK with nothing changed keeps it: Pg 150.7 W is not
// rounded to 151, nor Ra and Flm to two decimals.
TEST_F(PreferencesTest, ValuesTypedWithMoreDecimalsShowAndStayAsTyped) {
    dialog.CaricaDati(environment);
    dialog.txtRa.Text = "0.475";
    dialog.txtPg.Text = "150.7";
    dialog.txtFlm.Text = "35.625";
    ASSERT_TRUE(dialog.Ok(*session));
    // Reopened twice, so a value read from the box and stored again must not drift.
    for (int reopen = 0; reopen < 2; ++reopen) {
        PreferencesDialog again;
        again.CaricaDati(environment);
        EXPECT_EQ(again.txtRa.Text, "0.475") << reopen;
        EXPECT_EQ(again.txtPg.Text, "150.7") << reopen;
        EXPECT_EQ(again.txtFlm.Text, "35.625") << reopen;
        ASSERT_TRUE(again.Ok(*session));
        EXPECT_FLOAT_EQ(environment[RaPredefinito].toSingle(), 0.475f) << reopen;
        EXPECT_FLOAT_EQ(environment[PgPredefinito].toSingle(), 150.7f) << reopen;
        EXPECT_FLOAT_EQ(environment[FlmPredefinito].toSingle(), 35.625f) << reopen;
    }
    // Whole values keep their plain look.
    PreferencesDialog plain;
    environment[PgPredefinito] = Variant(1000.0f);
    environment[FlmPredefinito] = Variant(40.0f);
    plain.CaricaDati(environment);
    EXPECT_EQ(plain.txtPg.Text, "1000");
    // Whole values show their default format: Pg with no decimals, Flm with two.
    EXPECT_EQ(plain.txtFlm.Text, "40.00");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(PreferencesTest, AValueThatCannotWorkIsRefusedNamingItsFieldAndNothingIsStored) {
    // Readable templates make each expected message show which rule fired, with %1 the field and
    // %2 the limit.
    ctx.LanguageString = [](int n) {
        switch (n) {
            case preferences_strings::NotBelowZero: return std::string("%1 must be 0 or more");
            case preferences_strings::AboveZero: return std::string("%1 must be above 0");
            case preferences_strings::AboveZeroUpTo: return std::string("%1 must be above 0 and at most %2");
            case preferences_strings::AtLeast: return std::string("%1 must be %2 or more");
            case preferences_strings::UpToDriversLimit: return std::string("%1 must be from 0 to %2");
            case preferences_strings::RaTip: return std::string("Ra");
            case preferences_strings::PgTip: return std::string("Pg");
            case preferences_strings::FlmTip: return std::string("Flm");
            default: return std::string();
        }
    };
    struct Case {
        std::string ra, pg, flm, message;
        // Only cases marked true load the 6 ohm driver that sets Ra's upper limit.
        bool withDriver = false;
    } cases[] = {
        {"abc", "100", "20", "Ra must be 0 or more"},
        {"-0,5", "100", "20", "Ra must be 0 or more"},
        // What the configuration window refuses for the driver loaded (Re 6 ohm).
        {"250", "100", "20", "Ra must be from 0 to 60 \u03A9", true},
        {"60,01", "100", "20", "Ra must be from 0 to 60 \u03A9", true},
        {"0,5", "abc", "20", "Pg must be above 0"},
        {"0,5", "", "20", "Pg must be above 0"},
        {"0,5", "-100", "20", "Pg must be above 0"},
        {"0,5", "0", "20", "Pg must be above 0"},
        // A new project's drive level as the project window's boxes take it.
        {"0,5", "1000,5", "20", "Pg must be above 0 and at most 1000 W"},
        {"0,5", "100", "19,99", "Flm must be 20 Hz or more"},
        {"0,5", "100", "-3", "Flm must be 20 Hz or more"},
        {"0,5", "100", "1.000,5", "Flm must be 20 Hz or more"},
    };
    environment[RaPredefinito] = Variant(0.5f);
    environment[PgPredefinito] = Variant(100.0f);
    environment[FlmPredefinito] = Variant(20.0f);
    for (const Case& c : cases) {
        ui.shown.clear();
        if (c.withDriver) LoadWoofer();
        dialog.txtRa.Text = c.ra;
        dialog.txtPg.Text = c.pg;
        dialog.txtFlm.Text = c.flm;
        // Selecting another startup option proves a refused Ok stores none of the other items
        // either.
        dialog.optWizardAvvio.SetValue(true);
        EXPECT_FALSE(dialog.Ok(*session)) << c.message;
        ASSERT_EQ(ui.shown.size(), 1u) << c.message;
        EXPECT_EQ(ui.shown[0].text, c.message);
        // Nothing was stored, not even the other items.
        EXPECT_FLOAT_EQ(environment[RaPredefinito].toSingle(), 0.5f) << c.message;
        EXPECT_FLOAT_EQ(environment[PgPredefinito].toSingle(), 100.0f) << c.message;
        EXPECT_FLOAT_EQ(environment[FlmPredefinito].toSingle(), 20.0f) << c.message;
        EXPECT_FALSE(environment[WizardAvvio].toBool()) << c.message;
    }
}

TEST_F(PreferencesTest, TheCheckBoxesMapToTheirItems) {
    environment[Aggiornamento] = Variant(false);
    environment[AggiornamentoAutomatico] = Variant(true);
    environment[Cloud] = Variant(true);
    environment[MostraSuggerimenti] = Variant(false);
    // Each check box is loaded from, and saved back to, its own setting; unchanged ones keep their
    // values.
    dialog.CaricaDati(environment);
    EXPECT_FALSE(dialog.chkAggiornamento.Ticked());
    EXPECT_TRUE(dialog.chkAggiornamentoAutomatico.Ticked());
    EXPECT_TRUE(dialog.chkCloud.Ticked());
    EXPECT_FALSE(dialog.chkMostraSuggerimenti.Ticked());
    dialog.chkAggiornamento.SetTicked(true);
    dialog.chkCloud.SetTicked(false);
    dialog.SalvaDati(environment);
    EXPECT_TRUE(environment[Aggiornamento].toBool());
    EXPECT_TRUE(environment[AggiornamentoAutomatico].toBool());
    EXPECT_FALSE(environment[Cloud].toBool());
    EXPECT_FALSE(environment[MostraSuggerimenti].toBool());
}

}  // namespace
