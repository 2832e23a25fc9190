/*
 * Drives the preferences dialog against the session's settings array `environment`: OK writes what
 * the controls show into it, cancel leaves it exactly as it was. Update options follow
 * `ctx.UpdateCheckAvailable`, and the three number boxes must accept numbers as typed and store
 * them unchanged. The fixture sets '.' as the decimal separator while each test runs and restores
 * the earlier one afterwards, so results do not depend on the machine's locale.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "box-designer/models/project_session_fixture.h"
#include "common/numbers.h"
#include "box-designer/widgets/preferences_dialog_widget.h"
#include "support/number_typing_cases.h"

#include <string>
#include <vector>

using namespace zeph;
using namespace zeph::testing;
using namespace zeph::tundo_settings;

namespace {

class PreferencesWidgetTest : public SessionTest {
protected:
    // Saves the current decimal separator before replacing it; the destructor puts it back even
    // when an assertion fails.
    PreferencesWidgetTest() {
        separator_ = LocaleDecimalSeparator();
        SetLocaleDecimalSeparator('.');
    }
    ~PreferencesWidgetTest() override { SetLocaleDecimalSeparator(separator_); }
    char separator_ = ',';
};

TEST_F(PreferencesWidgetTest, OkStoresWhatTheControlsShowAndCancelNothing) {
    // The dialog must open with "load last project" chosen, from this stored setting.
    environment[CaricaUltimoProgetto] = Variant(true);
    const SettingsArray before = environment;
    {
        PreferencesDialogWidget dialog(*session);
        EXPECT_TRUE(dialog.optCaricaUltimo->isChecked());
        EXPECT_TRUE(dialog.chkSaveConfirm->isEnabled());
        EXPECT_FALSE(dialog.txtSpessoreCondotto->isEnabled());
        dialog.chkSaveConfirm->setChecked(true);
        // Choosing the wizard at start unticks "load last project" and disables the save-confirm
        // box, which was enabled before.
        dialog.optWizardAvvio->click();
        EXPECT_FALSE(dialog.optCaricaUltimo->isChecked());
        EXPECT_FALSE(dialog.chkSaveConfirm->isEnabled());
        dialog.txtPg->setText("250");
        // Rejected inside its own block, the dialog is destroyed before the settings are compared
        // with the copy taken beforehand.
        dialog.reject();
    }
    EXPECT_EQ(environment, before);

    PreferencesDialogWidget dialog(*session);
    dialog.chkSaveConfirm->setChecked(true);
    dialog.optWizardAvvio->click();
    // A unit after the number and a comma as decimal mark must still store 250 and 1.5, though the
    // separator is set to '.'.
    dialog.txtPg->setText("250 W");
    dialog.txtRa->setText("1,5");
    dialog.findChild<QPushButton*>("cmdOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(environment[WizardAvvio].toBool());
    EXPECT_FALSE(environment[CaricaUltimoProgetto].toBool());
    EXPECT_TRUE(environment[ConfermaSalvataggio].toBool());
    EXPECT_FLOAT_EQ(environment[PgPredefinito].toSingle(), 250.0f);
    EXPECT_FLOAT_EQ(environment[RaPredefinito].toSingle(), 1.5f);
}

// Without an update address in the build no check can run: both update
// options show unticked and disabled, and OK stores nothing that would turn
// them on. With an address they show and store what the user chose.
TEST_F(PreferencesWidgetTest, UpdateOptionsFollowTheBuiltInAddress) {
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "with an update address" : "without an update address");
        session->ctx.UpdateCheckAvailable = available;
        // Each setting starts as the opposite of `available`: without an address the stored true
        // must still show unticked.
        environment[Aggiornamento] = Variant(!available);
        environment[AggiornamentoAutomatico] = Variant(!available);
        PreferencesDialogWidget dialog(*session);
        EXPECT_EQ(dialog.chkAggiornamento->isEnabled(), available);
        EXPECT_EQ(dialog.chkAggiornamentoAutomatico->isEnabled(), available);
        EXPECT_FALSE(dialog.chkAggiornamento->isChecked());
        EXPECT_FALSE(dialog.chkAggiornamentoAutomatico->isChecked());
        // Disabled boxes can still be ticked from code; without an address OK must ignore those
        // ticks.
        dialog.chkAggiornamento->setChecked(true);
        dialog.chkAggiornamentoAutomatico->setChecked(true);
        dialog.findChild<QPushButton*>("cmdOk")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Without an address the items keep what they held.
        EXPECT_TRUE(environment[Aggiornamento].toBool());
        EXPECT_TRUE(environment[AggiornamentoAutomatico].toBool());
        // Stored false, then ticked: OK must keep false, so a disabled tick never turns the check
        // on.
        if (!available) {
            environment[Aggiornamento] = Variant(false);
            PreferencesDialogWidget again(*session);
            again.chkAggiornamento->setChecked(true);
            again.findChild<QPushButton*>("cmdOk")->click();
            EXPECT_FALSE(environment[Aggiornamento].toBool());
        }
    }
}

TEST_F(PreferencesWidgetTest, NumberFieldsTakeNumbersAsTyped) {
    PreferencesDialogWidget dialog(*session);
    // Shown and made active so focus and typed keys reach the boxes.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    for (QLineEdit* box : {dialog.txtRa, dialog.txtPg, dialog.txtFlm}) {
        zeph::testing::ExpectNumberTypingCases(box, false, [box] { box->setFocus(); });
    }
}

// The three editable boxes take values over their fields' ranges, up to the
// largest, typed whole in both locales' forms, and OK stores exactly them.
TEST_F(PreferencesWidgetTest, NumberFieldsTakeTheValuesOfTheirRangesWhole) {
    // Pointers to members pick each box on a fresh dialog, so every value starts from the stored
    // defaults.
    const struct {
        QLineEdit* PreferencesDialogWidget::*box;
        int item;
        std::vector<std::string> values;
    } cases[] = {
        {&PreferencesDialogWidget::txtRa, RaPredefinito, {"0.5", "12.5", "150", "99999.99"}},
        {&PreferencesDialogWidget::txtPg, PgPredefinito, {"100", "999.99", "1000"}},
        {&PreferencesDialogWidget::txtFlm, FlmPredefinito, {"20", "102", "123.45", "99999.99"}},
    };
    for (const auto& c : cases) {
        for (const std::string& value : c.values) {
            PreferencesDialogWidget dialog(*session);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            QLineEdit* box = dialog.*c.box;
            // The callback gets the text as typed, in either locale's form; OK must store the
            // number that text parses to.
            ExpectTakenWhole(box, value, [&](const std::string& typed) {
                dialog.findChild<QPushButton*>("cmdOk")->click();
                EXPECT_FLOAT_EQ(environment[c.item].toSingle(), ParseNumber(typed));
            });
        }
    }
}

}  // namespace
