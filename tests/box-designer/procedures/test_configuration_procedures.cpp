// The driver configuration window: arrangement list, coil options, added
// resistance and mass, its OK, its captions and its open flag.
#include "common/numbers.h"
#include "box-designer/procedures/driver_test_support.h"
#include "box-designer/models/box_losses.h"
#include "box-designer/models/box_models.h"
#include "box-designer/models/simulation_driver.h"
#include "shared-windows/state/program_colours.h"

namespace zeph::testing {
namespace {

int sealedRuns = 0;
void CountingSealedBox(ModelSession& s, int field, bool readFields, bool fromAlignment) {
    ++sealedRuns;
    CalcolaChiusa(s, field, readFields, fromAlignment);
}

class ConfigurationWindowTest : public DriverSessionTest {
protected:
    ConfigurationWindowTest() : w(session->frmConfigurazione) {
        LoadConfigurationWindow(*session);
        LoadSpeaker(*session, WriteWoofer(), true);
        EXPECT_FALSE(ctx.ErroreCalcolo);
        session->boxModels[0].Calcola = CountingSealedBox;
        sealedRuns = 0;
    }
    void Choose(int arrangement) { w.cmbConfigurazione.SetListIndex(arrangement); }
    float ConfiguredRe() const { return session->ConfiguredSpeaker.ParameterSingle(parameter::Re); }

    ConfigurationWindow& w;
};

TEST_F(ConfigurationWindowTest, LoadSetsCaptionsListAndOpenFlag) {
    EXPECT_TRUE(w.Loaded);
    EXPECT_EQ(w.LayoutOrder, 1);
    EXPECT_EQ(w.lblConfigurazione.Caption, "text 36:");  // the list's label, also after a driver load
    ASSERT_EQ(w.cmbConfigurazione.ListCount(), 4);
    EXPECT_EQ(w.cmbConfigurazione.List(0), "text 70");
    EXPECT_EQ(w.cmbConfigurazione.List(3), "text 73");
    EXPECT_EQ(w.CaptionParallelo, "text 74");
    EXPECT_EQ(w.CaptionSerie, "text 75");
    EXPECT_EQ(w.lblBobine.Caption, "text 76");
    EXPECT_EQ(w.lblAggiorna.Caption, "text 201");
    EXPECT_EQ(w.ParameterToolTip[parameter::D], "text 219");
    EXPECT_EQ(w.ParameterToolTip[parameter::Le], "text 232");
    EXPECT_EQ(w.ToolTipRa, "text 38");
    EXPECT_EQ(w.ToolTipMa, "text 39");

    UnloadConfigurationWindow(*session);
    EXPECT_FALSE(w.Loaded);
    // A closed window is left alone by the language switch.
    ctx.LanguageString = [](int n) { return "other " + std::to_string(n); };
    ConfigurationLanguageChanged(*session);
    EXPECT_EQ(w.cmbConfigurazione.List(0), "text 70");
}

TEST_F(ConfigurationWindowTest, ALanguageSwitchShowsTheNewTextsWithTheProjectsArrangement) {
    Choose(2);
    sealedRuns = 0;
    ctx.LanguageString = [](int n) { return "altro " + std::to_string(n); };
    ConfigurationLanguageChanged(*session);
    EXPECT_EQ(w.cmbConfigurazione.List(2), "altro 72");
    EXPECT_EQ(w.cmbConfigurazione.ListIndex(), 2);
    EXPECT_EQ(w.lblConfigurazione.Caption, "altro 36:");
    EXPECT_EQ(sealedRuns, 0) << "a caption change computes nothing";
    // A driver loaded afterwards keeps the colon.
    LoadSpeaker(*session, WriteWoofer(), true);
    EXPECT_EQ(w.lblConfigurazione.Caption, "altro 36:");
}

TEST_F(ConfigurationWindowTest, ArrangementsWithTwoDriversOrCoilsStartInParallelAndComputeOnce) {
    ASSERT_FALSE(w.optSerie.Enabled);
    // Nothing selected yet: parallel is chosen by code, without a second OK.
    Choose(1);
    EXPECT_TRUE(w.optParallelo.Enabled);
    EXPECT_TRUE(w.optSerie.Enabled);
    EXPECT_TRUE(w.lblBobine.Enabled);
    EXPECT_TRUE(w.optParallelo.Value());
    EXPECT_EQ(session->SlotInteger(slot::Configurazione), 1);
    EXPECT_EQ(session->SlotInteger(slot::Bobine), 0);
    EXPECT_EQ(sealedRuns, 1);
    EXPECT_FLOAT_EQ(ConfiguredRe(), 3.0f);  // two side by side in parallel
    EXPECT_EQ(w.ConfigurationPicture, 2);

    // Series, then back to one driver: the coil wiring returns to parallel.
    w.SelectCoilOption(true);
    EXPECT_EQ(session->SlotInteger(slot::Bobine), 1);
    EXPECT_FLOAT_EQ(ConfiguredRe(), 12.0f);
    EXPECT_EQ(w.ConfigurationPicture, 3);
    Choose(0);
    EXPECT_FALSE(w.optSerie.Enabled);
    EXPECT_FALSE(w.optParallelo.Enabled);
    EXPECT_FALSE(w.lblBobine.Enabled);
    EXPECT_TRUE(w.optParallelo.Value());
    EXPECT_EQ(session->SlotInteger(slot::Bobine), 0);
    EXPECT_EQ(w.ConfigurationPicture, 0);
    EXPECT_FLOAT_EQ(ConfiguredRe(), 6.0f);
    EXPECT_EQ(sealedRuns, 3);
}

TEST_F(ConfigurationWindowTest, ConfiguredValuesAreColouredAgainstTheSingleDriver) {
    Choose(3);  // two voice coils in parallel: Re halves, Fs stays
    EXPECT_EQ(w.txtConfigValue[parameter::Fs].ForeColor, kColorBlack);
    EXPECT_EQ(w.txtConfigValue[parameter::Re].ForeColor, kBoxDesignerBlue);
    // A value of 0 or less is dark red, even where both columns agree.
    session->ProjectSpeaker.SetParameter(parameter::Xmx, Variant(0.0f));
    ConfigurationOk(*session);
    EXPECT_EQ(w.txtConfigValue[parameter::Xmx].ForeColor, kColorDarkRed);
}

TEST_F(ConfigurationWindowTest, AddedResistanceAndMassAreCheckedAgainstTheLoadedDriver) {
    // Re 6 ohm: Ra above -6 and up to 60; Mms 20 g: Ma above -20 and up to
    // 60. Minus the driver's own or less leaves the configured driver none.
    session->ProjectSpeaker.SetParameter(parameter::Mms, Variant(20.0f));
    struct Case {
        ConfigurationWindow::Field field;
        const char* text;
        bool accepted;
        bool red;
    };
    const Case cases[] = {
        {ConfigurationWindow::Field::Ra, "60", true, false},
        {ConfigurationWindow::Field::Ra, "-5,5", true, true},
        {ConfigurationWindow::Field::Ra, "-6", false, true},
        {ConfigurationWindow::Field::Ra, "-60", false, true},
        {ConfigurationWindow::Field::Ra, "60,01", false, true},
        {ConfigurationWindow::Field::Ra, "0,5", true, false},
        {ConfigurationWindow::Field::Ma, "-15", true, true},
        {ConfigurationWindow::Field::Ma, "-20", false, true},
        {ConfigurationWindow::Field::Ma, "-60", false, true},
        {ConfigurationWindow::Field::Ma, "60,5", false, true},
        {ConfigurationWindow::Field::Ma, "abc", true, false},  // no digits reads as 0
    };
    for (const Case& c : cases) {
        const bool ra = c.field == ConfigurationWindow::Field::Ra;
        TextBoxState& box = ra ? w.txtRa : w.txtMa;
        const int slotIndex = ra ? slot::Ra : slot::Ma;
        const Variant before = Slot(slotIndex);
        box.Text = c.text;
        AddedValueEdited(*session);
        w.FocusRequest = ConfigurationWindow::Field::None;
        sealedRuns = 0;

        EXPECT_EQ(ConfirmAddedValue(*session, c.field), c.accepted) << c.text;

        EXPECT_EQ(box.BackColor, c.red ? kColorRed : kColorWhite) << c.text;
        EXPECT_EQ(w.FocusRequest, c.red ? c.field : ConfigurationWindow::Field::None) << c.text;
        if (c.accepted) {
            EXPECT_FLOAT_EQ(Slot(slotIndex).toSingle(), ParseNumber(c.text)) << c.text;
            EXPECT_FALSE(w.OkPending()) << c.text;
            EXPECT_EQ(sealedRuns, 1) << c.text;
            EXPECT_EQ(box.Text, FormatNumber(Variant(ParseNumber(c.text)), 2)) << c.text;
        } else {
            EXPECT_EQ(Slot(slotIndex), before) << c.text;
            EXPECT_TRUE(w.OkPending()) << c.text;
            EXPECT_EQ(sealedRuns, 0) << c.text;
        }
    }
    // The configured driver follows the stored values.
    w.txtRa.Text = "1";
    ConfirmAddedValue(*session, ConfigurationWindow::Field::Ra);
    EXPECT_FLOAT_EQ(ConfiguredRe(), 7.0f);
}

// The OK image is red while a typed Ra or Ma waits to be taken, and only
// then: a value taken waits no more, also while the computation after it
// reports a failure; boxes written again from the project hold nothing
// typed.
TEST_F(ConfigurationWindowTest, TheOkImageIsRedOnlyWhileATypedValueWaits) {
    Choose(2);  // isobaric, parallel: Ra -3 leaves the pair 1.5 ohm
    ASSERT_FALSE(w.OkPending());
    // A box model that fails for the configured driver: its messages about
    // the value show once it was taken.
    session->boxModels[0].Calcola = [](ModelSession& s, int, bool, bool) {
        SayModelError(s, model_error::kCalculationFailed);
        s.SolveFailed = true;
    };
    std::vector<bool> pendingWhileShown;
    dialogs.whileShown = [&](const std::string&) { pendingWhileShown.push_back(w.OkPending()); };
    w.txtRa.Text = "-3";
    AddedValueEdited(*session);
    ASSERT_TRUE(ConfirmAddedValue(*session, ConfigurationWindow::Field::Ra));
    dialogs.whileShown = nullptr;
    EXPECT_FLOAT_EQ(ConfiguredRe(), 1.5f);
    ASSERT_FALSE(pendingWhileShown.empty());
    EXPECT_EQ(pendingWhileShown, std::vector<bool>(pendingWhileShown.size(), false));
    EXPECT_FALSE(w.OkPending());

    w.txtMa.Text = "5";
    AddedValueEdited(*session);
    ASSERT_TRUE(w.OkPending());
    AggiornaConfigurazione(*session);
    EXPECT_EQ(w.txtMa.Text, FormatNumber(Slot(slot::Ma), 2));
    EXPECT_FALSE(w.OkPending());
}

// Enter in one box takes the other box with it, as one edit: a value the
// other box cannot take stops both, marked, and nothing is stored.
TEST_F(ConfigurationWindowTest, EnterInOneBoxTakesTheOtherBoxWithIt) {
    w.txtMa.Text = "0,5";
    w.txtRa.Text = "1";
    ASSERT_TRUE(ConfirmAddedValue(*session, ConfigurationWindow::Field::Ra));
    EXPECT_FLOAT_EQ(Slot(slot::Ra).toSingle(), 1.0f);
    EXPECT_FLOAT_EQ(Slot(slot::Ma).toSingle(), 0.5f);

    const Variant ra = Slot(slot::Ra), ma = Slot(slot::Ma);
    w.txtMa.Text = "500";  // far beyond 3 Mms, typed without Enter
    w.txtRa.Text = "2";
    EXPECT_FALSE(ConfirmAddedValue(*session, ConfigurationWindow::Field::Ra));
    EXPECT_EQ(Slot(slot::Ra), ra);
    EXPECT_EQ(Slot(slot::Ma), ma);
    EXPECT_EQ(w.txtMa.BackColor, kColorRed);
    EXPECT_EQ(w.txtRa.Text, "2") << "the typing stays, still waiting";
    EXPECT_TRUE(w.OkPending());
}

TEST_F(ConfigurationWindowTest, OkRecomputesWithoutUndoCopyAndClearsTheError) {
    session->records.ProgettoPrecedente.Valori[slot::Ra] = Variant(0.0f);
    w.txtRa.Text = "2";
    ctx.ErroreCalcolo = true;
    ConfigurationOk(*session);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_FALSE(w.OkPending());
    EXPECT_FLOAT_EQ(ConfiguredRe(), 8.0f);
    EXPECT_FLOAT_EQ(session->SlotSingle(slot::ReConfigurazione), 8.0f);
    EXPECT_EQ(sealedRuns, 1);
    EXPECT_FLOAT_EQ(session->records.ProgettoPrecedente.Valori[slot::Ra].toSingle(), 0.0f);
}

TEST_F(ConfigurationWindowTest, ChoosingParallelAfterAFailureElsewhereStillRecomputes) {
    Choose(2);
    w.SelectCoilOption(true);
    ASSERT_FLOAT_EQ(ConfiguredRe(), 12.0f);
    ctx.ErroreCalcolo = true;  // left by another window's failed model
    w.SelectCoilOption(false);
    EXPECT_EQ(session->SlotInteger(slot::Bobine), 0);
    EXPECT_FLOAT_EQ(ConfiguredRe(), 3.0f) << "the configured driver follows the record";
}

TEST_F(ConfigurationWindowTest, HandlersWaitWhileAProjectIsAppliedOrTheListIsEmpty) {
    {
        ScopedFlag<bool> opening(session->CaricamentoProgetto, true);
        Choose(2);
        w.txtRa.Text = "3";
        ConfigurationOk(*session);
    }
    EXPECT_EQ(session->SlotInteger(slot::Configurazione), 0);
    EXPECT_FLOAT_EQ(Slot(slot::Ra).toSingle(), 0.0f);
    EXPECT_EQ(sealedRuns, 0);

    // No entry selected names no arrangement.
    Choose(-1);
    EXPECT_EQ(session->SlotInteger(slot::Configurazione), 0);
    EXPECT_EQ(sealedRuns, 0);
}

TEST(AddedValueKeys, DigitsSeparatorsAndMinusPassOthersAreSwallowed) {
    for (char c : std::string("0123456789,.-")) EXPECT_EQ(ClassifyAddedValueKey(c), AddedValueKey::Pass) << c;
    for (int k : {8, 3, 24}) EXPECT_EQ(ClassifyAddedValueKey(k), AddedValueKey::Pass) << k;
    EXPECT_EQ(ClassifyAddedValueKey(22), AddedValueKey::Paste);
    EXPECT_EQ(ClassifyAddedValueKey(13), AddedValueKey::Enter);
    for (int k : {27, int('a'), int(' '), int('+')})
        EXPECT_EQ(ClassifyAddedValueKey(k), AddedValueKey::Swallow) << k;
    EXPECT_EQ(PasteText("12.345 ohm"), FormatNumber(Variant(12.345f), 2));
    EXPECT_EQ(PasteText("x"), FormatNumber(Variant(0), 2));
}

}  // namespace
}  // namespace zeph::testing
