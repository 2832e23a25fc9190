#include <gtest/gtest.h>

#include "box-designer/models/session_fixture.h"
#include "common/numbers.h"
#include "box-designer/procedures/preferences_dialog.h"

using namespace zeph;
using namespace zeph::testing_support;
using namespace zeph::tundo_settings;

namespace {

class PreferencesTest : public SessionTest {
protected:
    PreferencesTest() {
        separator_ = LocaleDecimalSeparator();
        SetLocaleDecimalSeparator('.');
    }
    ~PreferencesTest() override { SetLocaleDecimalSeparator(separator_); }
    char separator_ = ',';
    PreferencesDialog dialog;
};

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
    environment[SpessoreCondotto] = Variant(2.57f);
    dialog.CaricaDati(environment);
    EXPECT_EQ(dialog.txtSpessoreCondotto.Text, "2.6");
    EXPECT_FALSE(dialog.txtSpessoreCondotto.Enabled);
    EXPECT_EQ(dialog.txtPg.Text, "1000");
    struct Case {
        std::string ra, pg, flm;
        float raValue, pgValue, flmValue;
    } cases[] = {
        {"1,5", "abc", "40 Hz", 1.5f, 0.0f, 40.0f},
        {"1.5", "", "-3", 1.5f, 0.0f, -3.0f},
    };
    for (const Case& c : cases) {
        dialog.txtRa.Text = c.ra;
        dialog.txtPg.Text = c.pg;
        dialog.txtFlm.Text = c.flm;
        dialog.Ok(*session);
        EXPECT_FLOAT_EQ(environment[RaPredefinito].toSingle(), c.raValue) << c.ra;
        EXPECT_FLOAT_EQ(environment[PgPredefinito].toSingle(), c.pgValue) << c.pg;
        EXPECT_FLOAT_EQ(environment[FlmPredefinito].toSingle(), c.flmValue) << c.flm;
    }
    EXPECT_FLOAT_EQ(environment[SpessoreCondotto].toSingle(), 2.6f);
}

TEST_F(PreferencesTest, TheCheckBoxesMapToTheirItems) {
    environment[Aggiornamento] = Variant(false);
    environment[AggiornamentoAutomatico] = Variant(true);
    environment[Cloud] = Variant(true);
    environment[MostraSuggerimenti] = Variant(false);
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
