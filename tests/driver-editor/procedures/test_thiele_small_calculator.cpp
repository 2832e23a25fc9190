#include <gtest/gtest.h>

#include <cmath>

#include "calculator_fixture.h"
#include "common/program_context.h"
#include "driver-editor/procedures/thiele_small_calculator.h"

using namespace zeph;
using namespace zeph::driver_program;
using zeph::driver_program::testing::Boxes;
using zeph::driver_program::testing::EditorFixture;

class Calculator : public EditorFixture {};

namespace {

// A woofer of 130 mm with Fs 40 Hz and Re 6 ohm, plus the given boxes.
Boxes Woofer(Boxes extra) {
    Boxes boxes{{sp::D, "130"}, {sp::Fs, "40"}, {sp::Re, "6"}};
    boxes.insert(extra.begin(), extra.end());
    return boxes;
}

struct DerivationCase {
    const char* name;
    int type;
    Boxes given;
    Boxes expected;
};

void PrintTo(const DerivationCase& c, std::ostream* os) { *os << c.name; }

class Derivation : public EditorFixture, public ::testing::WithParamInterface<DerivationCase> {};

}  // namespace

TEST_P(Derivation, GivesTheBoxTexts) {
    const DerivationCase& c = GetParam();
    fields.SetTypeIndex(c.type);
    Fill(c.given);
    CalcResult result = CalcolaParametri(fields, driver, true);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(Read(c.expected), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Derivation,
    ::testing::Values(
        // First pair: Qts and Qms.
        DerivationCase{"WooferQtsQms", 0, Woofer({{sp::Mms, "12"}, {sp::Qts, "0.35"}, {sp::Qms, "5"}}),
                       {{sp::Mms, "12.00"}, {sp::Cms, "1.32"}, {sp::Vas, "32.46"}, {sp::Qts, "0.350"},
                        {sp::Qes, "0.376"}, {sp::Qms, "5.000"}, {sp::Bxl, "6.93"}, {sp::Spl, "90.62"}}},
        // Second pair: Qts and Qes, with Vas as the mechanical source.
        DerivationCase{"WooferVasQtsQes", 0, Woofer({{sp::Vas, "32.46"}, {sp::Qts, "0.35"}, {sp::Qes, "0.38"}}),
                       {{sp::Mms, "12.00"}, {sp::Cms, "1.32"}, {sp::Vas, "32.46"}, {sp::Qms, "4.433"},
                        {sp::Bxl, "6.90"}, {sp::Spl, "90.58"}}},
        // Qes and Bl with Qms empty: Qms defaults to 5.
        DerivationCase{"WooferQesBl", 0, Woofer({{sp::Mms, "12"}, {sp::Qes, "0.38"}, {sp::Bxl, "6.9"}}),
                       {{sp::Qms, "5.000"}, {sp::Qts, "0.353"}, {sp::Bxl, "6.90"}, {sp::Spl, "90.58"}}},
        // Qts and the sensitivity.
        DerivationCase{"WooferQtsSpl", 0, Woofer({{sp::Mms, "12"}, {sp::Qts, "0.35"}, {sp::Spl, "90.6"}}),
                       {{sp::Bxl, "6.92"}, {sp::Qes, "0.378"}, {sp::Qms, "4.686"}, {sp::Spl, "90.60"}}},
        // Cms as the source: the typed 1.32 is exact, where the derived Cms was not.
        DerivationCase{"WooferCmsQtsQms", 0, Woofer({{sp::Cms, "1.32"}, {sp::Qts, "0.35"}, {sp::Qms, "5"}}),
                       {{sp::Mms, "11.99"}, {sp::Cms, "1.32"}, {sp::Vas, "32.47"}, {sp::Qes, "0.376"}}},
        // With all three Q values the first pair wins and the typed Qes is replaced.
        DerivationCase{"AllThreeQ", 0,
                       Woofer({{sp::Mms, "12"}, {sp::Qts, "0.35"}, {sp::Qms, "5"}, {sp::Qes, "0.9"}}),
                       {{sp::Qes, "0.376"}, {sp::Qms, "5.000"}}},
        // The Qms of the second pair is always positive.
        DerivationCase{"QtsAboveQes", 0, Woofer({{sp::Mms, "12"}, {sp::Qts, "0.5"}, {sp::Qes, "0.4"}}),
                       {{sp::Qms, "2.000"}}},
        // A tweeter without mechanical data: empty mass boxes, Qes only.
        DerivationCase{"TweeterWithSpl", 2,
                       {{sp::D, "25"}, {sp::Fs, "800"}, {sp::Re, "4.5"}, {sp::Qts, "0.6"}, {sp::Qms, "2"},
                        {sp::Spl, "90"}, {sp::Mms, "0"}},
                       {{sp::Mms, ""}, {sp::Vas, ""}, {sp::Cms, ""}, {sp::Qes, "0.857"}, {sp::Qts, "0.6"},
                        {sp::Qms, "2"}, {sp::Bxl, ""}, {sp::Spl, "90"}}},
        DerivationCase{"TweeterWithoutSpl", 2,
                       {{sp::D, "25"}, {sp::Fs, "800"}, {sp::Re, "4.5"}, {sp::Qts, "0.6"}, {sp::Qms, "2"}},
                       {{sp::Mms, ""}, {sp::Qes, ""}, {sp::Qts, "0.6"}, {sp::Qms, "2"}}}));

// The first worked example against the textbook relations, with the
// calculator's air constants (rho 1.18 kg/m3, c 344 m/s).
TEST_F(Calculator, FirstExampleAgreesWithTheTextbook) {
    fields.SetTypeIndex(0);
    Fill(Woofer({{sp::Mms, "12"}, {sp::Qts, "0.35"}, {sp::Qms, "5"}}));
    ASSERT_TRUE(CalcolaParametri(fields, driver, true).ok());
    const double mms = ReadField(fields, sp::Mms) / 1000.0;   // kg
    const double cms = ReadField(fields, sp::Cms) / 1000.0;   // m/N
    const double pi = 3.14159265358979;
    const double fs = 1.0 / (2 * pi * std::sqrt(mms * cms));
    EXPECT_NEAR(fs, 40.0, 0.05);
    const double sd = pi * 0.065 * 0.065;                      // m2
    const double vasLitres = 1.18 * 344.0 * 344.0 * sd * sd * cms * 1000.0;
    EXPECT_NEAR(ReadField(fields, sp::Vas), vasLitres, 0.02);
    const double qes = ReadField(fields, sp::Qes);
    EXPECT_NEAR(1 / (1 / qes + 1 / 5.0), 0.35, 0.001);
}

TEST_F(Calculator, StoresTheTenBoxesAfterDeriving) {
    fields.SetTypeIndex(0);
    Fill(Woofer({{sp::Mms, "12"}, {sp::Qts, "0.35"}, {sp::Qms, "5"}, {sp::Le, "0.5"}, {sp::Fa, "99999"},
                 {sp::Qa, "0.707"}, {sp::Slope, "-1.5"}, {kFieldOffAxisAngle, "30"}}));
    ASSERT_TRUE(CalcolaParametri(fields, driver, true).ok());
    EXPECT_EQ(driver.Parameter(sp::Spl), Variant(90.62f));  // the rounded text, as a single
    EXPECT_EQ(driver.Parameter(sp::Qms), Variant(5.0f));
    EXPECT_EQ(driver.Parameter(sp::Slope), Variant(-1.5f));
    EXPECT_EQ(driver.Parameter(sp::OffAxisAngle), Variant(30.0f));
    EXPECT_EQ(driver.Parameter(sp::D), Variant(130.0f));
    // Mms, Cms, Vas, Qes and Bl reach the driver when the panels are read.
    EXPECT_TRUE(driver.Parameter(sp::Qes).isEmpty());
    EXPECT_TRUE(driver.Parameter(sp::Mms).isEmpty());
}

struct FailureCase {
    const char* name;
    int type;
    Boxes given;
    CalcFailure failure;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedDerivation : public EditorFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedDerivation, NamesTheStepAndStoresNothing) {
    const FailureCase& c = GetParam();
    fields.SetTypeIndex(c.type);
    Fill(c.given);
    fields.SetText(kFieldOffAxisAngle, "120");
    const FieldTexts before = fields;
    CalcResult result = CalcolaParametri(fields, driver, true);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(*result.failure, c.failure);
    // The boxes of the failed stage keep their texts, the angle is not
    // clamped, and nothing reaches the driver.
    const int first = c.failure.stage == CalcStage::MassComplianceVolume ? sp::Mms : sp::Qts;
    for (int box = first; box <= sp::Spl; ++box) EXPECT_EQ(fields.Text(box), before.Text(box)) << "box " << box;
    EXPECT_EQ(fields.Text(kFieldOffAxisAngle), "120");
    for (int i = 0; i <= sp::Last; ++i) EXPECT_TRUE(driver.Parameter(i).isEmpty()) << "parameter " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedDerivation,
    ::testing::Values(
        FailureCase{"FsZeroWithMms", 0, {{sp::D, "130"}, {sp::Re, "6"}, {sp::Mms, "12"}, {sp::Qts, "0.35"}},
                    {CalcStage::MassComplianceVolume, CalcStep::CmsVasFromMms, sp::Fs}},
        FailureCase{"DZeroWithVas", 0, {{sp::Fs, "40"}, {sp::Re, "6"}, {sp::Vas, "30"}, {sp::Qts, "0.35"}},
                    {CalcStage::MassComplianceVolume, CalcStep::CmsMmsFromVas, sp::D}},
        FailureCase{"QtsEqualQms", 0, Woofer({{sp::Mms, "12"}, {sp::Qts, "0.4"}, {sp::Qms, "0.4"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::QesFromQtsQms, sp::Qts}},
        // Qts above Qms would be a negative Qes.
        FailureCase{"QtsAboveQms", 0, Woofer({{sp::Mms, "12"}, {sp::Qts, "0.6"}, {sp::Qms, "0.5"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::QesFromQtsQms, sp::Qts}},
        FailureCase{"QtsEqualQes", 0, Woofer({{sp::Mms, "12"}, {sp::Qts, "0.4"}, {sp::Qes, "0.4"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::QmsFromQtsQes, sp::Qts}},
        // A compliance below 0.005 mm/N is written as 0.00 and read back as 0.
        FailureCase{"ComplianceRoundsToZero", 0,
                    Woofer({{sp::Cms, "0.004"}, {sp::Qts, "0.35"}, {sp::Qms, "5"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::BlFromQes, sp::Cms}},
        FailureCase{"ReZeroInBlFromSpl", 0,
                    {{sp::D, "130"}, {sp::Fs, "40"}, {sp::Mms, "12"}, {sp::Qts, "0.35"}, {sp::Spl, "90"}},
                    {CalcStage::QualityForceSensitivity, CalcStep::BlFromSpl, sp::Re}},
        // A woofer without mass data gets Bl 0, and the sensitivity cannot follow.
        FailureCase{"WooferWithoutMass", 0, Woofer({{sp::Qts, "0.35"}, {sp::Qms, "5"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::SplFromBl, sp::Mms}},
        FailureCase{"TweeterQtsAboveQms", 2,
                    {{sp::D, "25"}, {sp::Fs, "800"}, {sp::Re, "4.5"}, {sp::Qts, "2"}, {sp::Qms, "0.6"},
                     {sp::Qes, "0.5"}, {sp::Spl, "90"}},
                    {CalcStage::QualityForceSensitivity, CalcStep::QesFromQtsQms, sp::Qts}}));

TEST_F(Calculator, WithoutDerivingOnlyTheAngleBoxChanges) {
    struct AngleCase {
        const char* text;
        const char* after;
        float stored;
    };
    const AngleCase cases[] = {{"-5", "0", 0.0f}, {"120", "90", 90.0f}, {"45.5", "45.5", 45.5f},
                               {"abc", "abc", 0.0f}};
    for (const auto& c : cases) {
        FieldTexts boxes;
        clsLoudspeaker target;
        boxes.SetTypeIndex(0);
        for (auto [box, text] : Woofer({{sp::Mms, "12"}, {sp::Qts, "0.35"}, {sp::Qms, "5"}, {sp::Spl, "88"}}))
            boxes.SetText(box, text);
        boxes.SetText(kFieldOffAxisAngle, c.text);
        ASSERT_TRUE(CalcolaParametri(boxes, target, false).ok());
        EXPECT_EQ(boxes.Text(kFieldOffAxisAngle), c.after) << c.text;
        EXPECT_EQ(target.Parameter(sp::OffAxisAngle), Variant(c.stored)) << c.text;
        EXPECT_EQ(boxes.Text(sp::Qes), "");
        EXPECT_EQ(boxes.Text(sp::Mms), "12");
        EXPECT_EQ(target.Parameter(sp::Spl), Variant(88.0f));
        EXPECT_EQ(target.Parameter(sp::Fs), Variant(40.0f));
    }
}

TEST_F(Calculator, NominalImpedanceFromRe) {
    const std::pair<const char*, const char*> cases[] = {
        {"4.9", "4"}, {"5", "8"}, {"8.99", "8"}, {"9", "12"}, {"10.125", "14"}, {"12.375", "16"}, {"", "4"}};
    for (auto [re, zn] : cases) {
        fields.SetText(sp::Re, re);
        fields.SetText(sp::Zn, "");
        CalcolaZn(fields);
        EXPECT_EQ(fields.Text(sp::Zn), zn) << "Re " << re;
    }
}

TEST_F(Calculator, NominalDiameterFromD) {
    const std::pair<const char*, const char*> cases[] = {
        {"130", "150"}, {"165", "175"}, {"63.5", "75"}, {"190.5", "225"}, {"", "25"}};
    for (auto [d, dn] : cases) {
        fields.SetText(sp::D, d);
        fields.SetText(sp::Dn, "0");
        CalcolaDn(fields);
        EXPECT_EQ(fields.Text(sp::Dn), dn) << "D " << d;
    }
}

TEST_F(Calculator, NominalValuesLeaveAGivenBoxAlone) {
    Fill({{sp::Re, "6"}, {sp::D, "130"}, {sp::Zn, "-3"}, {sp::Dn, "17"}});
    CalcolaZn(fields);
    CalcolaDn(fields);
    EXPECT_EQ(fields.Text(sp::Zn), "-3");
    EXPECT_EQ(fields.Text(sp::Dn), "17");
}

namespace {

class RecordingUi : public NullUiServices {
public:
    void ShowMessage(const std::string& text, MessageIcon icon) override {
        messages.push_back(text);
        icons.push_back(icon);
    }
    void Beep() override { ++beeps; }
    std::vector<std::string> messages;
    std::vector<MessageIcon> icons;
    int beeps = 0;
};

}  // namespace

TEST_F(Calculator, FailureShowsErrorTextElevenOnce) {
    ProgramContext ctx;
    RecordingUi ui;
    ctx.Ui = &ui;
    ctx.ErrorTexts[11] = "The parameter calculation failed.";
    fields.SetTypeIndex(0);
    // Cms 0 after rounding, and no Bl: one failed calculation, one message.
    Fill(Woofer({{sp::Cms, "0.001"}, {sp::Qts, "0.35"}, {sp::Qms, "5"}}));
    EXPECT_FALSE(ReportCalculation(ctx, CalcolaParametri(fields, driver, true), true));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"The parameter calculation failed."});
    EXPECT_EQ(ui.icons, std::vector<MessageIcon>{MessageIcon::Critical});
    EXPECT_EQ(ui.beeps, 1);

    // Storing without deriving leaves the flag; a derivation that works clears it.
    EXPECT_TRUE(ReportCalculation(ctx, CalcolaParametri(fields, driver, false), false));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    Fill({{sp::Mms, "12"}, {sp::Cms, ""}, {sp::Vas, ""}});
    EXPECT_TRUE(ReportCalculation(ctx, CalcolaParametri(fields, driver, true), true));
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(ui.messages.size(), 1u);
}
