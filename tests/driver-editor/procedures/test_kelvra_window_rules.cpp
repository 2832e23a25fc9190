// The main window's geometry, captions, help pane and dialogs of the driver
// program, as plain rules.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "common/dates.h"
#include "data/loudspeaker.h"
#include "driver-editor/state/kelvra_settings.h"
#include "driver-editor/state/kelvra_captions.h"
#include "driver-editor/procedures/kelvra_dialogs.h"
#include "driver-editor/state/kelvra_layout.h"
#include "driver-editor/state/parameter_fields.h"

namespace zeph {
namespace {

TEST(KelvraResizeLayout, ALowWindowShowsTheBarAndMovesThePanel) {
    ResizeInput in;
    in.PanelHeight = 7905;
    in.ScaleWidth = 15000;
    in.ScaleHeight = 6000;
    const ResizeLayout out = FormResize(in);
    EXPECT_EQ(out.BarHeight, 5460);
    EXPECT_EQ(out.BarTop, 540);
    EXPECT_TRUE(out.BarVisible);
    EXPECT_EQ(out.BarMax, 2685);
    // An arrow moves the panel by a row of its boxes, a click beside the
    // slider by what the bar shows less that row.
    EXPECT_EQ(out.BarSmallChange, 375);
    EXPECT_EQ(out.BarLargeChange, 5460 - 375);
    EXPECT_EQ(out.PanelLeft, 375);
    EXPECT_EQ(out.GraphLeft, 375 + 6030 + 120);
    EXPECT_EQ(out.GraphWidth, 15000 - out.GraphLeft - 120);
    EXPECT_EQ(out.GraphHeight, 6000 - 660 - 120);
    // At the end of the bar the panel's bottom lies at 5880.
    EXPECT_EQ(PanelTopForScroll(out.BarMax), -2025);
    EXPECT_EQ(PanelTopForScroll(out.BarMax) + in.PanelHeight, 5880);
}

TEST(KelvraResizeLayout, ATallWindowHidesTheBarAndTinyWindowsKeepTheMinimumSizes) {
    ResizeInput in;
    in.PanelHeight = 7905;
    in.ScaleWidth = 20000;
    in.ScaleHeight = 9000;
    ResizeLayout out = FormResize(in);
    EXPECT_FALSE(out.BarVisible);
    EXPECT_EQ(out.PanelLeft, 120);

    // A scrolled panel keeps its top: it fits once the window is tall enough.
    in.PanelTop = -1000;
    in.ScaleHeight = 7000;
    EXPECT_FALSE(FormResize(in).BarVisible);

    in = ResizeInput{};
    in.ScaleWidth = 100;
    in.ScaleHeight = 0;  // minimised
    out = FormResize(in);
    EXPECT_EQ(out.BarHeight, 1000);
    EXPECT_EQ(out.GraphWidth, 7000);
    EXPECT_EQ(out.GraphHeight, 4000 - 660 - 120);
}

TEST(KelvraScrolling, OneNotchMovesAHundredTwipsWithinTheBar) {
    EXPECT_EQ(ScorriBarra(500, 0, 2685, -1), 600);
    EXPECT_EQ(ScorriBarra(500, 0, 2685, +1), 400);
    EXPECT_EQ(ScorriBarra(50, 0, 2685, +1), 0);
    EXPECT_EQ(ScorriBarra(2650, 0, 2685, -1), 2685);
    for (int i : {11, 12, 17, 19, 21, 22, 31, 32, 33}) EXPECT_TRUE(WheelStepsValueBox(i)) << i;
    for (int i : {9, 10, 14, 15, 16, 18, 20, 24, 30, -1}) EXPECT_FALSE(WheelStepsValueBox(i)) << i;
}

TEST(KelvraButtonRow, HelpPaneMovesTheButtonsAndFramesStayCentred) {
    // A pane 1290 twips high at 6000, over tab panels 5070 high at 840.
    ButtonRowInput in;
    in.PaneTop = 6000;
    in.PaneHeight = 1290;
    const ButtonRow shown = ButtonRowFor(true, in);
    const ButtonRow hidden = ButtonRowFor(false, in);
    EXPECT_EQ(shown.ButtonTop, 7410);
    EXPECT_EQ(hidden.ButtonTop, 6030);
    EXPECT_EQ(shown.PanelHeight, 7410 + 375 + 120);
    EXPECT_EQ(hidden.ArrowTop, 6030);
    const FramePlace frame = CentreFrame(1000, 7410, 1000, 375, 1060, 435);
    EXPECT_EQ(frame.Left, 970);
    EXPECT_EQ(frame.Top, 7380);
}

// The window's own pane: the buttons stand under it, the input panel ends
// under them, and the panel's design height holds both.
TEST(KelvraButtonRow, TheButtonsAndThePanelFollowTheWindowsHelpPane) {
    using namespace kelvra_layout;
    const ButtonRow shown = ButtonRowFor(true, ButtonRowInput{});
    EXPECT_EQ(shown.ButtonTop, kHelpPane.top + kHelpPane.height + 120);
    EXPECT_EQ(shown.PanelHeight, kInputPanel.height);
    EXPECT_LE(std::abs(shown.ButtonTop - kButtonRowTop), 15);
    EXPECT_LE(kInputPanel.top + kInputPanel.height + 120, kFormHeight);
    EXPECT_EQ(kGraphPanel.top + kGraphPanel.height, kInputPanel.top + kInputPanel.height + 15);
}

TEST(KelvraTabs, FrameGapUnderEachTab) {
    struct Case {
        double tabLeft, x1, x2;
    };
    for (const Case& c : {Case{120, 15, 1600}, Case{1490, 1385, 2970}, Case{2860, 2755, 4340}}) {
        const FrameGap gap = TabFrameGap(c.tabLeft, 1600, 120, 15);
        EXPECT_EQ(gap.X1, c.x1);
        EXPECT_EQ(gap.X2, c.x2);
    }
}

TEST(KelvraRoundedCorners, SidesGivenFalseLieOutsideTheWindow) {
    RoundedRegion r = ArrotondaAngoli(6000, 3000, 240, true, true, true, true, 15, 15);
    EXPECT_EQ(r.W, 32);
    EXPECT_EQ(r.H, 32);
    EXPECT_EQ(r.X1, 0);
    EXPECT_EQ(r.Y1, 0);
    EXPECT_EQ(r.X2, 400);
    EXPECT_EQ(r.Y2, 200);
    r = ArrotondaAngoli(6000, 3000, 240, false, true, true, true, 15, 15);
    EXPECT_EQ(r.Y1, -32);
    EXPECT_EQ(r.Y2, 200);
    r = ArrotondaAngoli(6000, 3000, 240, true, false, false, false, 15, 15);
    EXPECT_EQ(r.X1, -32);
    EXPECT_EQ(r.X2, 432);
    EXPECT_EQ(r.Y2, 232);
}

std::string Numbered(int n) { return "s" + std::to_string(n); }

TEST(KelvraCaptionTexts, MenusHeadingsAndTooltipsByNumber) {
    const auto captions = KelvraCaptions(Numbered);
    EXPECT_EQ(captions.at("mnuFileCaricaAltoparlante"), "s2...");
    EXPECT_EQ(captions.at("mnuFileEsce"), "s5");
    EXPECT_EQ(captions.at("mnuCalcolaParametriDaImpedenza"), "s54");
    EXPECT_EQ(captions.at("lblCaptionGrafico"), "s65 - s67");
    EXPECT_EQ(captions.at("lblAngoloFuoriAsse"), "s76 (\xC2\xB0):");
    EXPECT_EQ(captions.at("lblTab2"), "s409");
    EXPECT_EQ(captions.at("lblDistanza"), "s33:");
    EXPECT_EQ(captions.at("cmdUsaImpedenzaImportata"), "s79");
    const auto tips = KelvraTooltips(Numbered);
    EXPECT_EQ(tips.at("txtValue9"), "s220:");
    EXPECT_EQ(tips.at("txtValue12"), "s222");
    EXPECT_EQ(tips.at("txtValue18"), "s229");
    EXPECT_EQ(tips.at("txtZ12"), "s235");
    EXPECT_EQ(tips.at("cmdUsaImpedenzaImportata"), "s128");
    EXPECT_EQ(tips.count("txtValue13"), 0u);
    // The data sheet's short captions and the FLe and Z12 boxes are named in full too.
    const std::pair<const char*, const char*> named[] = {
        {"txtValue3", "s213"},  {"txtValue4", "s214"},  {"txtValue5", "s215"},  {"txtValue6", "s216"},
        {"txtValue37", "s218"}, {"txtValue38", "s219"}, {"txtValue39", "s217"}, {"txtValue43", "s240"},
        {"txtValue44", "s241"}, {"txtValue49", "s247"}, {"txtValue1001", "s233"}, {"txtValue1002", "s235"},
    };
    for (const auto& [box, text] : named) EXPECT_EQ(tips.at(box), text) << box;
}

TEST(KelvraHelpPane, TextsNotesAndFormatting) {
    HelpPaneText t = ShowRTFText(Numbered, 9, true);
    EXPECT_EQ(t.text, "s220\r\ns304\r\n\r\ns300\r\ns313");
    EXPECT_EQ(t.boldLength, 5u);  // "s220" and its CR
    EXPECT_EQ(t.warningStart, t.text.find("s300"));
    EXPECT_EQ(t.warningLength, 4u);

    // Note A only for a woofer; note B differs by type.
    EXPECT_EQ(ShowRTFText(Numbered, 14, true).text, "s224\r\ns304\r\n\r\ns300\r\ns307");
    EXPECT_EQ(ShowRTFText(Numbered, 14, false).text, "s224\r\ns304");
    EXPECT_EQ(ShowRTFText(Numbered, 17, true).text, "s227\r\ns304\r\n\r\ns300\r\ns314");
    EXPECT_EQ(ShowRTFText(Numbered, 17, false).text, "s227\r\ns304\r\n\r\ns300\r\ns311");
    // Rows without a second line: the note follows the first line.
    // The Fs note is not the file-error text of the driver files (308).
    EXPECT_EQ(ShowRTFText(Numbered, 11, true).text, "s223\r\ns304\r\n\r\ns300\r\ns301");
    EXPECT_EQ(ShowRTFText(Numbered, 22, true).text, "s232\r\n\r\ns300\r\ns306");
    // The measured values say how each is measured (their second lines told
    // the user to copy them from the data sheet, or were the bare warning
    // word); Z12 says what it is worked out from.
    const std::pair<int, const char*> measured[] = {{24, "s234\r\ns189"}, {25, "s235\r\ns190"},
                                                    {26, "s236\r\ns191"}, {27, "s237\r\ns192"},
                                                    {28, "s238\r\ns193"}, {29, "s239\r\ns194"}};
    for (const auto& [field, text] : measured) {
        t = ShowRTFText(Numbered, field, true);
        EXPECT_EQ(t.text, text) << field;
        EXPECT_EQ(t.warningStart, std::string::npos) << field;
    }
    EXPECT_EQ(ShowRTFText(Numbered, -1, true).text, "s12\r\ns304");
    for (int none : {7, 8, 13, 23, 30, 50, -2}) EXPECT_TRUE(ShowRTFText(Numbered, none, true).text.empty()) << none;
    // The FLe box and the measurement page's Z12 box.
    EXPECT_EQ(ShowRTFText(Numbered, kFieldFle, true).text, "s233\r\ns304");
    EXPECT_EQ(ShowRTFText(Numbered, kFieldZ12, true).text, "s235\r\ns190");
}

TEST(KelvraPreferences, ItemsToControlsAndBack) {
    std::array<Variant, kSettingsCount> env{};
    env[kelvra_settings::CaricaFileAvvio] = Variant(false);
    env[kelvra_settings::WizardAvvio] = Variant(true);
    env[kelvra_settings::MostraSuggerimenti] = Variant(true);
    PreferenzeState s = kelvra_preferences::CaricaDati(env);
    EXPECT_TRUE(s.optNuovoAltoparlante);
    EXPECT_FALSE(s.optCaricaAltoparlante || s.optNessunaAzione);
    EXPECT_TRUE(kelvra_preferences::SalvaDati(s, env));
    EXPECT_TRUE(env[kelvra_settings::WizardAvvio].toBool());
    EXPECT_FALSE(env[kelvra_settings::CaricaFileAvvio].toBool());

    // Both items on: New wins, as at start-up.
    env[kelvra_settings::CaricaFileAvvio] = Variant(true);
    EXPECT_TRUE(kelvra_preferences::CaricaDati(env).optNuovoAltoparlante);

    s = PreferenzeState{};
    s.optNessunaAzione = true;
    s.chkCloud = true;
    EXPECT_FALSE(kelvra_preferences::SalvaDati(s, env));
    EXPECT_FALSE(env[kelvra_settings::CaricaFileAvvio].toBool());
    EXPECT_FALSE(env[kelvra_settings::WizardAvvio].toBool());
    EXPECT_TRUE(env[kelvra_settings::Cloud].toBool());
    EXPECT_FALSE(env[kelvra_settings::MostraSuggerimenti].toBool());
    EXPECT_TRUE(kelvra_preferences::CaricaDati(env).optNessunaAzione);
}

TEST(KelvraPreferences, WithoutAnUpdateAddressTheUpdateOptionsAreOffAndNeverStored) {
    std::array<Variant, kSettingsCount> env{};
    env[kelvra_settings::Aggiornamento] = Variant(false);
    env[kelvra_settings::AggiornamentoAutomatico] = Variant(true);
    PreferenzeState s = kelvra_preferences::CaricaDati(env, false);
    EXPECT_FALSE(s.updateCheckAvailable);
    EXPECT_FALSE(s.chkAggiornamento);
    EXPECT_FALSE(s.chkAggiornamentoAutomatico);
    s.chkAggiornamento = true;
    s.chkAggiornamentoAutomatico = false;
    kelvra_preferences::SalvaDati(s, env);
    EXPECT_FALSE(env[kelvra_settings::Aggiornamento].toBool());
    EXPECT_TRUE(env[kelvra_settings::AggiornamentoAutomatico].toBool());

    s = kelvra_preferences::CaricaDati(env, true);
    EXPECT_TRUE(s.chkAggiornamentoAutomatico);
    s.chkAggiornamento = true;
    kelvra_preferences::SalvaDati(s, env);
    EXPECT_TRUE(env[kelvra_settings::Aggiornamento].toBool());
}

class KelvraProperties : public ::testing::Test {
protected:
    double today = DateFromParts({2026, 12, 12});
    clsLoudspeaker driver;
};

TEST_F(KelvraProperties, EmptyFieldsTakeTheDefaultsAndOkStoresThem) {
    driver.SetName("W20");
    ProprietaState s = kelvra_properties::CaricaDati(driver, "Ada", today);
    EXPECT_EQ(s.txtAutore, "Ada");
    EXPECT_EQ(s.txtData, "2026-12-12");
    bool changed = false;
    ASSERT_TRUE(kelvra_properties::SalvaDati(s, driver, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(driver.Parameter(kAuthorParameter).toText(), "Ada");
    EXPECT_EQ(FormatDateIso(driver.Parameter(parameter::Date).toDate()), "2026-12-12");
    // Opened again and confirmed unchanged, nothing is stored.
    s = kelvra_properties::CaricaDati(driver, "Other", today);
    ASSERT_TRUE(kelvra_properties::SalvaDati(s, driver, changed));
    EXPECT_FALSE(changed);
}

TEST_F(KelvraProperties, BlankNameAndBadDateAreRefusedAndStoreNothing) {
    driver.SetName("W20");
    driver.SetParameter(parameter::Notes, Variant("old"));
    ProprietaState s = kelvra_properties::CaricaDati(driver, "", today);
    s.txtNomeProgetto = "   ";
    s.rtbNote = "new";
    bool changed = true;
    EXPECT_FALSE(kelvra_properties::SalvaDati(s, driver, changed));
    EXPECT_TRUE(s.nameMarked && s.focusOnName);
    EXPECT_EQ(driver.Name(), "W20");
    EXPECT_EQ(driver.Parameter(parameter::Notes).toText(), "old");

    s = kelvra_properties::CaricaDati(driver, "", today);
    s.txtData = "31/02/2024";
    EXPECT_FALSE(kelvra_properties::SalvaDati(s, driver, changed));
    EXPECT_TRUE(s.dateMarked);
    EXPECT_EQ(s.txtData, "31/02/2024");  // kept for the user to correct
    // OK again accepts the corrected date; the trimmed notes are stored.
    s.txtData = "2026-12-12";
    s.rtbNote = "  new notes ";
    ASSERT_TRUE(kelvra_properties::SalvaDati(s, driver, changed));
    EXPECT_EQ(driver.Parameter(parameter::Notes).toText(), "new notes");
}

// Cancel, OK and Calculate stand centred on the input panel, between the
// back and forward arrows, whatever the panel's width.
TEST(KelvraButtonRow, TheThreeButtonsAreCentredBetweenTheArrows) {
    using namespace kelvra_layout;
    const int left = kCancelLeft, right = kCalculateLeft + kButtonWidth;
    EXPECT_LE(std::abs(left + right - kInputPanel.width), 1);
    EXPECT_GT(left, kBackLeft + kArrowSize);
    EXPECT_LT(right, kForwardLeft);
    EXPECT_LE(kForwardLeft + kArrowSize, kInputPanel.width);
}

}  // namespace
}  // namespace zeph
