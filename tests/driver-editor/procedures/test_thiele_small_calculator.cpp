/*
 * Tests of the Thiele-Small calculator, built on EditorFixture, which supplies the box texts
 * `fields`, the `driver` and the Fill, Read and ReadField helpers. Each test sets the driver type,
 * fills boxes and then calls CalcolaParametri: with true it derives the missing values, writes
 * their rounded texts back into the boxes and stores values in the driver; with false it only
 * stores. The cases cover worked examples, agreement with textbook relations, and failures that
 * name a stage, step and parameter while leaving every box and the driver untouched. They also
 * cover the message ReportCalculation shows, the ErroreCalcolo flag, the nominal Zn and Dn boxes,
 * and the lead that picks which values a derivation starts from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "driver-editor/state/calculator_fixture.h"
#include "common/program_context.h"
#include "driver-editor/procedures/thiele_small_calculator.h"
#include "support/scripted_ui.h"

using namespace zeph;
using zeph::testing::Boxes;
using zeph::testing::EditorFixture;

// Plain fixture for the TEST_F cases; each test gets fresh `fields` and `driver` from
// EditorFixture.
class Calculator : public EditorFixture {};

namespace {

// A woofer of 130 mm with Fs 40 Hz and Re 6 ohm, plus the given boxes.
Boxes Woofer(Boxes extra) {
    // The three boxes every woofer case shares; `extra` adds to them, and no caller here passes D,
    // Fs or Re again.
    Boxes boxes{{parameter::D, "130"}, {parameter::Fs, "40"}, {parameter::Re, "6"}};
    boxes.insert(extra.begin(), extra.end());
    return boxes;
}

// One worked example: `type` goes to SetTypeIndex (0 for the woofers, 2 for the tweeters), `given`
// is typed into the boxes, and `expected` holds the texts those boxes must show afterwards. Boxes
// left out of `expected` are not checked.
struct DerivationCase {
    const char* name;
    int type;
    Boxes given;
    Boxes expected;
};

// Lets gtest name a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const DerivationCase& c, std::ostream* os) { *os << c.name; }

// Adds the DerivationCase parameter to the shared editor fixture.
class Derivation : public EditorFixture, public ::testing::WithParamInterface<DerivationCase> {};

}  // namespace

TEST_P(Derivation, GivesTheBoxTexts) {
    const DerivationCase& c = GetParam();
    fields.SetTypeIndex(c.type);
    Fill(c.given);
    // True asks for derivation; the store-only path is covered by
    // WithoutDerivingOnlyTheAngleBoxChanges.
    CalcResult result = CalcolaParametri(fields, driver, true);
    ASSERT_TRUE(result.ok());
    // Read returns the current texts of just the boxes named in `expected`, so the comparison
    // checks those boxes and no others.
    EXPECT_EQ(Read(c.expected), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Derivation,
    ::testing::Values(
        // First pair: Qts and Qms.
        DerivationCase{"WooferQtsQms",
                       0,
                       Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.35"}, {parameter::Qms, "5"}}),
                       {{parameter::Mms, "12.00"},
                        {parameter::Cms, "1.32"},
                        {parameter::Vas, "32.46"},
                        {parameter::Qts, "0.350"},
                        {parameter::Qes, "0.376"},
                        {parameter::Qms, "5.000"},
                        {parameter::Bxl, "6.93"},
                        {parameter::Spl, "90.62"}}},
        // Second pair: Qts and Qes, with Vas as the mechanical source.
        DerivationCase{"WooferVasQtsQes",
                       0,
                       Woofer({{parameter::Vas, "32.46"}, {parameter::Qts, "0.35"}, {parameter::Qes, "0.38"}}),
                       {{parameter::Mms, "12.00"},
                        {parameter::Cms, "1.32"},
                        {parameter::Vas, "32.46"},
                        {parameter::Qms, "4.433"},
                        {parameter::Bxl, "6.90"},
                        {parameter::Spl, "90.58"}}},
        // Qes and Bl with Qms empty: Qms defaults to 5.
        DerivationCase{"WooferQesBl",
                       0,
                       Woofer({{parameter::Mms, "12"}, {parameter::Qes, "0.38"}, {parameter::Bxl, "6.9"}}),
                       {{parameter::Qms, "5.000"},
                        {parameter::Qts, "0.353"},
                        {parameter::Bxl, "6.90"},
                        {parameter::Spl, "90.58"}}},
        // Qts and the sensitivity.
        DerivationCase{"WooferQtsSpl",
                       0,
                       Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.35"}, {parameter::Spl, "90.6"}}),
                       {{parameter::Bxl, "6.92"},
                        {parameter::Qes, "0.378"},
                        {parameter::Qms, "4.686"},
                        {parameter::Spl, "90.60"}}},
        // Cms as the source: the typed 1.32 is exact, where the derived Cms was not.
        DerivationCase{"WooferCmsQtsQms",
                       0,
                       Woofer({{parameter::Cms, "1.32"}, {parameter::Qts, "0.35"}, {parameter::Qms, "5"}}),
                       {{parameter::Mms, "11.99"},
                        {parameter::Cms, "1.32"},
                        {parameter::Vas, "32.47"},
                        {parameter::Qes, "0.376"}}},
        // With all three Q values the first pair wins and the typed Qes is replaced.
        DerivationCase{
            "AllThreeQ",
            0,
            Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.35"}, {parameter::Qms, "5"}, {parameter::Qes, "0.9"}}),
            {{parameter::Qes, "0.376"}, {parameter::Qms, "5.000"}}},
        // A tweeter without mechanical data: empty mass boxes, Qes only.
        DerivationCase{"TweeterWithSpl",
                       2,
                       {{parameter::D, "25"},
                        {parameter::Fs, "800"},
                        {parameter::Re, "4.5"},
                        {parameter::Qts, "0.6"},
                        {parameter::Qms, "2"},
                        {parameter::Spl, "90"},
                        {parameter::Mms, "0"}},
                       {{parameter::Mms, ""},
                        {parameter::Vas, ""},
                        {parameter::Cms, ""},
                        {parameter::Qes, "0.857"},
                        {parameter::Qts, "0.6"},
                        {parameter::Qms, "2"},
                        {parameter::Bxl, ""},
                        {parameter::Spl, "90"}}},
        DerivationCase{"TweeterWithoutSpl",
                       2,
                       {{parameter::D, "25"},
                        {parameter::Fs, "800"},
                        {parameter::Re, "4.5"},
                        {parameter::Qts, "0.6"},
                        {parameter::Qms, "2"}},
                       {{parameter::Mms, ""}, {parameter::Qes, ""}, {parameter::Qts, "0.6"}, {parameter::Qms, "2"}}}));

// The first worked example against the textbook relations, with the
// calculator's air constants (rho 1.18 kg/m3, c 344 m/s).
TEST_F(Calculator, FirstExampleAgreesWithTheTextbook) {
    fields.SetTypeIndex(0);
    Fill(Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.35"}, {parameter::Qms, "5"}}));
    ASSERT_TRUE(CalcolaParametri(fields, driver, true).ok());
    // The boxes hold grams and mm/N, so dividing by 1000 gives kg and m/N for the SI formulas
    // below.
    const double mms = ReadField(fields, parameter::Mms) / 1000.0;   // kg
    const double cms = ReadField(fields, parameter::Cms) / 1000.0;   // m/N
    const double pi = 3.14159265358979;
    // Resonance from mass and compliance: 0.012 kg x 0.00132 m/N = 1.584e-5, whose square root is
    // 0.00398. Then 1/(2 pi x 0.00398) = 39.99 Hz. The 0.05 Hz tolerance absorbs Cms being read
    // back from its two-decimal text.
    const double fs = 1.0 / (2 * pi * std::sqrt(mms * cms));
    EXPECT_NEAR(fs, 40.0, 0.05);
    // Piston area from D 130 mm, with radius 0.065 m: pi x 0.004225 = 0.01327 m2.
    const double sd = pi * 0.065 * 0.065;                      // m2
    // Vas = rho c^2 Sd^2 Cms in m3, times 1000 for litres: 1.18 x 344^2 x 0.01327^2 x 0.00132 is
    // about 0.03247 m3, or 32.47 l. That lies within 0.02 of the box's 32.46.
    const double vasLitres = 1.18 * 344.0 * 344.0 * sd * sd * cms * 1000.0;
    EXPECT_NEAR(ReadField(fields, parameter::Vas), vasLitres, 0.02);
    const double qes = ReadField(fields, parameter::Qes);
    // Qes and Qms combine in parallel to Qts, so the derived Qes must give back the typed 0.35.
    EXPECT_NEAR(1 / (1 / qes + 1 / 5.0), 0.35, 0.001);
}

// Bl from Qes against the textbook, Bl^2 = 2 pi Fs Mms Re / Qes, where the
// compliance box's two decimals lose a digit: Bl was worked out from the
// rounded Cms text (5.82 for a measured 5.83, 15.43 for a stiff driver's
// 15.27), and a compliance below 0.005 mm/N gave no Bl at all.
TEST_F(Calculator, BlFromQesAgreesWithTheTextbookWhateverTheComplianceBoxShows) {
    // Each case is a named set of typed boxes; the trace name tells which one failed.
    const struct {
        const char* name;
        Boxes given;
    } cases[] = {
        {"measured woofer", {{parameter::D, "165"}, {parameter::Fs, "30"}, {parameter::Re, "6"},
                             {parameter::Mms, "15.01"}, {parameter::Qes, "0.5"}, {parameter::Qms, "4"}}},
        {"stiff midbass", {{parameter::D, "130"}, {parameter::Fs, "90"}, {parameter::Re, "5.5"},
                           {parameter::Mms, "30"}, {parameter::Qes, "0.4"}, {parameter::Qms, "3.6"}}},
        {"compliance below the box's last digit", Woofer({{parameter::Cms, "0.004"}, {parameter::Qes, "0.376"},
                                                          {parameter::Qms, "5"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from empty boxes, so texts from the previous case cannot feed the next
        // derivation.
        fields = FieldTexts();
        fields.SetTypeIndex(0);
        Fill(c.given);
        ASSERT_TRUE(CalcolaParametri(fields, driver, true).ok());
        const double pi = 3.14159265358979;
        // Fs and Re are read back from their boxes, in Hz and ohm, for the textbook formula.
        const double fs = ReadField(fields, parameter::Fs), re = ReadField(fields, parameter::Re);
        const double mms = ReadField(fields, parameter::Mms) / 1000.0;  // kg
        const double qes = ReadField(fields, parameter::Qes);
        // For the measured woofer: 2 pi x 30 x 0.01501 x 6 / 0.5 = 33.95, and its square root is
        // 5.827, so the box must show 5.83. Bl must follow from Mms and Qes, not from the rounded
        // Cms text.
        const double bl = std::sqrt(2 * pi * fs * mms * re / qes);
        // The box shows Bl to 2 decimals.
        EXPECT_NEAR(ReadField(fields, parameter::Bxl), bl, 0.006);
    }
}

TEST_F(Calculator, StoresTheTenBoxesAfterDeriving) {
    // Deriving and storing are checked here on the driver, where the derivation tests above
    // checked only box texts.
    fields.SetTypeIndex(0);
    Fill(Woofer({{parameter::Mms, "12"},
                 {parameter::Qts, "0.35"},
                 {parameter::Qms, "5"},
                 {parameter::Le, "0.5"},
                 {parameter::Fa, "99999"},
                 {parameter::Qa, "0.707"},
                 {parameter::Slope, "-1.5"},
                 {kFieldOffAxisAngle, "30"}}));
    ASSERT_TRUE(CalcolaParametri(fields, driver, true).ok());
    // Variant holds a float, so the stored Spl is the rounded box text 90.62, not the unrounded
    // derived value.
    EXPECT_EQ(driver.Parameter(parameter::Spl), Variant(90.62f));  // the rounded text, as a single
    EXPECT_EQ(driver.Parameter(parameter::Qms), Variant(5.0f));
    // A negative Slope is stored with its sign.
    EXPECT_EQ(driver.Parameter(parameter::Slope), Variant(-1.5f));
    // An angle of 30 lies inside the range the calculator keeps, so it is stored unchanged.
    EXPECT_EQ(driver.Parameter(parameter::OffAxisAngle), Variant(30.0f));
    EXPECT_EQ(driver.Parameter(parameter::D), Variant(130.0f));
    // Mms, Cms, Vas, Qes and Bl reach the driver when the panels are read.
    EXPECT_TRUE(driver.Parameter(parameter::Qes).isEmpty());
    EXPECT_TRUE(driver.Parameter(parameter::Mms).isEmpty());
}

// A case that must fail: `failure` is the expected stage, step and parameter, and `message` is the
// full text ReportCalculation must show.
struct FailureCase {
    const char* name;
    int type;
    Boxes given;
    CalcFailure failure;
    // What the editor says of it: the values that disagree, as typed.
    const char* message;
};

// The endings of the messages of a failed calculation.
#define QTS_BELOW ": Qts must lie below both Qes and Qms. Correct one of them, then Calculate again."
// Both endings are joined to the case strings by literal concatenation, so each expected message
// is one literal.
#define CORRECT_THEM ". Correct them, then Calculate again."


void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Adds the FailureCase parameter to the shared editor fixture.
class FailedDerivation : public EditorFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedDerivation, NamesTheStepAndStoresNothing) {
    const FailureCase& c = GetParam();
    fields.SetTypeIndex(c.type);
    Fill(c.given);
    // An out-of-range angle, so the test can see that a failed derivation does not clamp it the
    // way the store-only path clamps 120 to 90.
    fields.SetText(kFieldOffAxisAngle, "120");
    // A full copy of the boxes taken before the call, so every box can be compared with its text
    // afterwards.
    const FieldTexts before = fields;
    CalcResult result = CalcolaParametri(fields, driver, true);
    ASSERT_FALSE(result.ok());
    // CalcFailure compares stage, step and parameter together.
    EXPECT_EQ(*result.failure, c.failure);
    // Every box keeps its text (the first stage's results of a failure in
    // the second are taken back: Mms 12 stays "12", Vas and Cms empty), the
    // angle is not clamped, and nothing reaches the driver.
    for (int box = parameter::Mms; box <= parameter::Spl; ++box)
        EXPECT_EQ(fields.Text(box), before.Text(box)) << "box " << box;
    EXPECT_EQ(fields.Text(kFieldOffAxisAngle), "120");
    // Checks every parameter index up to parameter::Last, not only the derived ones.
    for (int i = 0; i <= parameter::Last; ++i) EXPECT_TRUE(driver.Parameter(i).isEmpty()) << "parameter " << i;
    // Told with the values that disagree, not as a measurement to check.
    ProgramContext ctx;
    zeph::testing::ScriptedUi ui;
    ctx.Ui = &ui;
    // Error text 11 is set to a text that must not be shown: the expected shown texts are exactly
    // the case's own message.
    ctx.ErrorTexts[11] = "check the measured values";
    // Passing the boxes lets the report quote the typed values; a failed result makes it return
    // false.
    EXPECT_FALSE(ReportCalculation(ctx, result, true, &fields));
    EXPECT_EQ(ui.ShownTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(ctx.ErroreCalcolo);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedDerivation,
    ::testing::Values(
        FailureCase{"FsZeroWithMms",
                    0,
                    {{parameter::D, "130"}, {parameter::Re, "6"}, {parameter::Mms, "12"}, {parameter::Qts, "0.35"}},
                    {CalcStage::MassComplianceVolume, CalcStep::CmsVasFromMms, parameter::Fs},
                    "The calculation cannot work the driver out from D 130 mm, Fs 0 Hz and Mms 12 g" CORRECT_THEM},
        FailureCase{"DZeroWithVas",
                    0,
                    {{parameter::Fs, "40"}, {parameter::Re, "6"}, {parameter::Vas, "30"}, {parameter::Qts, "0.35"}},
                    {CalcStage::MassComplianceVolume, CalcStep::CmsMmsFromVas, parameter::D},
                    "The calculation cannot work the driver out from D 0 mm and Vas 30 dm\u00b3" CORRECT_THEM},
        FailureCase{"QtsEqualQms",
                    0,
                    Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.4"}, {parameter::Qms, "0.4"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::QesFromQtsQms, parameter::Qts},
                    "Qts 0.4 and Qms 0.4 disagree" QTS_BELOW},
        // Qts above Qms would be a negative Qes.
        FailureCase{"QtsAboveQms",
                    0,
                    Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.6"}, {parameter::Qms, "0.5"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::QesFromQtsQms, parameter::Qts},
                    "Qts 0.6 and Qms 0.5 disagree" QTS_BELOW},
        FailureCase{"QtsEqualQes",
                    0,
                    Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.4"}, {parameter::Qes, "0.4"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::QmsFromQtsQes, parameter::Qts},
                    "Qts 0.4 and Qes 0.4 disagree" QTS_BELOW},
        // Qts above Qes, typed or worked out from Bl or the sensitivity,
        // would be a negative Qms: no driver has one, though its absolute
        // value (Qms 2.000 of Qts 0.5 and Qes 0.4) looks like a Q.
        FailureCase{"QtsAboveQes",
                    0,
                    Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.5"}, {parameter::Qes, "0.4"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::QmsFromQtsQes, parameter::Qts},
                    "Qts 0.5 and Qes 0.4 disagree" QTS_BELOW},
        FailureCase{"QtsAboveTheQesOfBl",
                    0,
                    {{parameter::D, "130"},
                     {parameter::Fs, "42"},
                     {parameter::Re, "5.6"},
                     {parameter::Mms, "14.5"},
                     {parameter::Qts, "0.9"},
                     {parameter::Bxl, "7.13"}},
                    {CalcStage::QualityForceSensitivity, CalcStep::QmsFromQtsQes, parameter::Qts},
                    "Qts 0.9 and Bl 7.13 T\u00b7m disagree: they give Qes 0.422, and Qts must lie below both Qes and "
                    "Qms. Correct one of them, then Calculate again."},
        FailureCase{"QtsAboveTheQesOfTheSensitivity",
                    0,
                    Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.5"}, {parameter::Spl, "95"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::QmsFromQtsQes, parameter::Qts},
                    "Qts 0.5 and SPL 95 dB disagree: they give Qes 0.137, and Qts must lie below both Qes and Qms. "
                    "Correct one of them, then Calculate again."},
        // A volume its box shows as 0.00 is no volume: Tundo5 would refuse
        // the driver (Fs, Qts and Vas must all be above 0).
        FailureCase{"VasZeroAtItsDecimalsFromMms",
                    0,
                    {{parameter::D, "130"},
                     {parameter::Fs, "99999"},
                     {parameter::Re, "6"},
                     {parameter::Mms, "12"},
                     {parameter::Qts, "0.001"},
                     {parameter::Qms, "1000"}},
                    {CalcStage::MassComplianceVolume, CalcStep::VasAtItsDecimals, parameter::Mms},
                    "D 130 mm, Fs 99999 Hz and Mms 12 g give Vas 0.00 dm\u00b3, and no box can be designed with a Vas "
                    "of 0 at its two decimals" CORRECT_THEM},
        FailureCase{"VasZeroAtItsDecimalsFromCms",
                    0,
                    Woofer({{parameter::Cms, "0.0001"}, {parameter::Qts, "0.35"}, {parameter::Qms, "5"}}),
                    {CalcStage::MassComplianceVolume, CalcStep::VasAtItsDecimals, parameter::Cms},
                    "D 130 mm and Cms 0.0001 mm/N give Vas 0.00 dm\u00b3, and no box can be designed with a Vas of 0 "
                    "at its two decimals" CORRECT_THEM},
        FailureCase{"VasZeroAtItsDecimalsTyped",
                    0,
                    Woofer({{parameter::Vas, "0.004"}, {parameter::Qts, "0.35"}, {parameter::Qms, "5"}}),
                    {CalcStage::MassComplianceVolume, CalcStep::VasAtItsDecimals, parameter::Vas},
                    "Vas 0.004 dm\u00b3 is 0 at the two decimals of its box, and no box can be designed with a Vas of 0. "
                    "Correct it, then Calculate again."},
        FailureCase{"ReZeroInBlFromSpl",
                    0,
                    {{parameter::D, "130"},
                     {parameter::Fs, "40"},
                     {parameter::Mms, "12"},
                     {parameter::Qts, "0.35"},
                     {parameter::Spl, "90"}},
                    {CalcStage::QualityForceSensitivity, CalcStep::BlFromSpl, parameter::Re},
                    "The calculation cannot work the driver out from Re 0 ohm, Qts 0.35 and SPL 90 dB" CORRECT_THEM},
        // A woofer without mass data gets Bl 0, and the sensitivity cannot follow.
        FailureCase{"WooferWithoutMass",
                    0,
                    Woofer({{parameter::Qts, "0.35"}, {parameter::Qms, "5"}}),
                    {CalcStage::QualityForceSensitivity, CalcStep::SplFromBl, parameter::Mms},
                    "The calculation cannot work the driver out from Mms 0 g, Qts 0.35 and Qms 5" CORRECT_THEM},
        FailureCase{"TweeterQtsAboveQms",
                    2,
                    {{parameter::D, "25"},
                     {parameter::Fs, "800"},
                     {parameter::Re, "4.5"},
                     {parameter::Qts, "2"},
                     {parameter::Qms, "0.6"},
                     {parameter::Qes, "0.5"},
                     {parameter::Spl, "90"}},
                    {CalcStage::QualityForceSensitivity, CalcStep::QesFromQtsQms, parameter::Qts},
                    "Qts 2 and Qms 0.6 disagree" QTS_BELOW}));

TEST_F(Calculator, WithoutDerivingOnlyTheAngleBoxChanges) {
    struct AngleCase {
        const char* text;
        const char* after;
        float stored;
    };
    // The store-only path clamps the angle into 0 to 90, so -5 becomes 0 and 120 becomes 90. A
    // non-number keeps its text and is stored as 0.
    const AngleCase cases[] = {{"-5", "0", 0.0f}, {"120", "90", 90.0f}, {"45.5", "45.5", 45.5f},
                               {"abc", "abc", 0.0f}};
    for (const auto& c : cases) {
        FieldTexts boxes;
        // A fresh target per case, so a value stored by an earlier case cannot satisfy a later
        // check.
        clsLoudspeaker target;
        boxes.SetTypeIndex(0);
        for (auto [box, text] :
             Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.35"}, {parameter::Qms, "5"}, {parameter::Spl, "88"}}))
            boxes.SetText(box, text);
        boxes.SetText(kFieldOffAxisAngle, c.text);
        // False skips derivation: the boxes keep their texts and the typed values are stored as
        // they are.
        ASSERT_TRUE(CalcolaParametri(boxes, target, false).ok());
        EXPECT_EQ(boxes.Text(kFieldOffAxisAngle), c.after) << c.text;
        EXPECT_EQ(target.Parameter(parameter::OffAxisAngle), Variant(c.stored)) << c.text;
        // Without derivation the empty Qes box is not filled from Qts and Qms.
        EXPECT_EQ(boxes.Text(parameter::Qes), "");
        EXPECT_EQ(boxes.Text(parameter::Mms), "12");
        EXPECT_EQ(target.Parameter(parameter::Spl), Variant(88.0f));
        EXPECT_EQ(target.Parameter(parameter::Fs), Variant(40.0f));
    }
}

TEST_F(Calculator, NominalImpedanceFromRe) {
    // Re to nominal impedance as these pairs show: 4.9 gives 4, 5 to 8.99 give 8, 9 gives 12,
    // 10.125 gives 14, 12.375 gives 16, and an empty Re gives 4.
    const std::pair<const char*, const char*> cases[] = {
        {"4.9", "4"}, {"5", "8"}, {"8.99", "8"}, {"9", "12"}, {"10.125", "14"}, {"12.375", "16"}, {"", "4"}};
    for (auto [re, zn] : cases) {
        fields.SetText(parameter::Re, re);
        // Zn is emptied first because CalcolaZn leaves a box that already holds a value alone.
        fields.SetText(parameter::Zn, "");
        CalcolaZn(fields);
        EXPECT_EQ(fields.Text(parameter::Zn), zn) << "Re " << re;
    }
}

TEST_F(Calculator, NominalDiameterFromD) {
    // D to nominal diameter as these pairs show: 130 gives 150, 165 gives 175, 63.5 gives 75,
    // 190.5 gives 225, and an empty D gives 25.
    const std::pair<const char*, const char*> cases[] = {
        {"130", "150"}, {"165", "175"}, {"63.5", "75"}, {"190.5", "225"}, {"", "25"}};
    for (auto [d, dn] : cases) {
        fields.SetText(parameter::D, d);
        // Dn is set to "0" rather than emptied; the expectations show that "0" still counts as no
        // given diameter.
        fields.SetText(parameter::Dn, "0");
        CalcolaDn(fields);
        EXPECT_EQ(fields.Text(parameter::Dn), dn) << "D " << d;
    }
}

TEST_F(Calculator, NominalValuesLeaveAGivenBoxAlone) {
    // Typed nominal values are kept even when odd, such as Zn -3 or Dn 17; only the "0" or empty
    // boxes of the tests above get filled.
    Fill({{parameter::Re, "6"}, {parameter::D, "130"}, {parameter::Zn, "-3"}, {parameter::Dn, "17"}});
    CalcolaZn(fields);
    CalcolaDn(fields);
    EXPECT_EQ(fields.Text(parameter::Zn), "-3");
    EXPECT_EQ(fields.Text(parameter::Dn), "17");
}

TEST_F(Calculator, FailureShowsErrorTextElevenOnce) {
    ProgramContext ctx;
    zeph::testing::ScriptedUi ui;
    ctx.Ui = &ui;
    ctx.ErrorTexts[11] = "The parameter calculation failed.";
    fields.SetTypeIndex(0);
    // Qts equal to Qms, and no Bl: one failed calculation, one message.
    Fill(Woofer({{parameter::Mms, "12"}, {parameter::Qts, "0.4"}, {parameter::Qms, "0.4"}}));
    // Qts equal to Qms fails the derivation, so the report returns false, sets the flag and shows
    // error text 11. It gives one critical message and one beep.
    EXPECT_FALSE(ReportCalculation(ctx, CalcolaParametri(fields, driver, true), true));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(ui.ShownTexts(), std::vector<std::string>{"The parameter calculation failed."});
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(ui.beeps, 1);

    // Storing without deriving leaves the flag; a derivation that works clears it.
    EXPECT_TRUE(ReportCalculation(ctx, CalcolaParametri(fields, driver, false), false));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    // Qms 5 puts Qts 0.4 below Qms, so the next derivation succeeds.
    Fill({{parameter::Qms, "5"}});
    EXPECT_TRUE(ReportCalculation(ctx, CalcolaParametri(fields, driver, true), true));
    // A successful derivation clears the flag.
    EXPECT_FALSE(ctx.ErroreCalcolo);
    // A success shows no message, so the count stays at the one failure message.
    EXPECT_EQ(ui.shown.size(), 1u);
}

// A derived woofer holds every value; the lead names the one the others are
// computed from. Without a lead the fixed order decides (Mms, and Qts with
// Qms), so a typed Vas or Qes would be computed over again.
TEST_F(Calculator, TheLeadNamesTheValuesADerivedDriverStartsFrom) {
    // The boxes of a fully derived woofer. Spl 86.61 differs from the 90.62 these values derive,
    // and the "Bl" case lists it as computed over again.
    const Boxes derived = Woofer({{parameter::Mms, "12.00"}, {parameter::Vas, "32.46"}, {parameter::Cms, "1.32"},
                                  {parameter::Qts, "0.350"}, {parameter::Qes, "0.376"}, {parameter::Qms, "5.000"},
                                  {parameter::Bxl, "6.93"}, {parameter::Spl, "86.61"}});
    // `lead` names the mass source and the quality values to start from; `used` is what the result
    // must report as actually taken.
    const struct {
        const char* name;
        Boxes typed;
        CalcLead lead;
        Boxes kept;       // as typed
        Boxes computed;   // computed over again, no longer as they were
        CalcLead used;
    } cases[] = {
        {"no lead, Vas typed", {{parameter::Vas, "40"}}, {}, {{parameter::Mms, "12.00"}}, {{parameter::Vas, "40"}},
         {parameter::Mms, {parameter::Qts, parameter::Qms}}},
        {"Vas", {{parameter::Vas, "40"}}, {parameter::Vas, {}}, {{parameter::Vas, "40.00"}},
         {{parameter::Mms, "12.00"}, {parameter::Cms, "1.32"}}, {parameter::Vas, {parameter::Qts, parameter::Qms}}},
        {"Cms", {{parameter::Cms, "1.5"}}, {parameter::Cms, {}}, {{parameter::Cms, "1.50"}},
         {{parameter::Mms, "12.00"}, {parameter::Vas, "32.46"}}, {parameter::Cms, {parameter::Qts, parameter::Qms}}},
        {"Qes", {{parameter::Qes, "0.4"}}, {0, {parameter::Qes}}, {{parameter::Qes, "0.400"}, {parameter::Qts, "0.350"}},
         {{parameter::Qms, "5.000"}}, {parameter::Mms, {parameter::Qts, parameter::Qes}}},
        // (Bl 6.5 gives Qes 0.428; a Bl of 7.5 would give 0.322, below Qts.)
        {"Bl", {{parameter::Bxl, "6.5"}}, {0, {parameter::Bxl}}, {{parameter::Bxl, "6.50"}, {parameter::Qts, "0.350"}},
         {{parameter::Qes, "0.376"}, {parameter::Spl, "86.61"}}, {parameter::Mms, {parameter::Qts, parameter::Bxl}}},
        {"Qes and Qms", {{parameter::Qes, "0.4"}, {parameter::Qms, "4"}}, {0, {parameter::Qes, parameter::Qms}},
         {{parameter::Qes, "0.400"}, {parameter::Qms, "4.000"}}, {{parameter::Qts, "0.350"}},
         {parameter::Mms, {parameter::Qes, parameter::Qms}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(derived);
        Fill(c.typed);
        // The lead goes in as the fourth argument; the default {} leaves the choice to the fixed
        // order.
        const CalcResult result = CalcolaParametri(fields, driver, true, c.lead);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(Read(c.kept), c.kept);
        // Computed boxes are checked only for having changed from their earlier text, not for a
        // particular new value.
        for (const auto& [field, before] : c.computed) EXPECT_NE(fields.Text(field), before) << field;
        // `used.mass` and `used.quality` report the starting values the derivation took, whether
        // they came from the lead or from the fixed order.
        EXPECT_EQ(result.used.mass, c.used.mass);
        EXPECT_EQ(result.used.quality, c.used.quality);
    }
}
