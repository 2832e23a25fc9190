/*
 * Tests the check chains of the driver editor's pages. Each case starts from a woofer whose every
 * page passes and changes a few boxes. The outcome must name the first check that fails, the box
 * it points at and the feedback given, or report a pass together with the last check that ran.
 * Separate tests cover what checks leave behind: parameters stored in the driver, boxes restored
 * to normal colours, the Qes and Bl boxes enabled or disabled by mass data, and the Z12 box the Zo
 * check fills.
 */
#include <gtest/gtest.h>

#include <functional>

#include "calculator_fixture.h"
#include "driver-editor/state/field_checks.h"

using namespace zeph;
using namespace zeph::driver_program;
using zeph::driver_program::testing::Boxes;
using zeph::driver_program::testing::EditorFixture;

// Adds nothing to EditorFixture; its fields, driver and Fill are what every check here reads and
// writes.
class FieldChecks : public EditorFixture {};

namespace {

// Picks the check function Chains::Run calls; Parameters and ParametersMeasure call the same panel
// check with its second argument false or true.
enum class Chain { Specifications, Parameters, ParametersMeasure, Measurement, LeResponse };

// One row of the table: the type index to select, the boxes to change and the outcome expected.
// For a pass, check holds the last check run, field is -1 and feedback None, as Passes builds it.
struct ChainCase {
    const char* name;
    Chain chain;
    int type;
    Boxes changes;  // over a page that passes
    bool passed;
    FieldCheck check;
    int field;
    Feedback feedback;
};

// Lets gtest show a failing case by its name instead of dumping the struct.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

// A woofer whose every page passes.
const Boxes kGoodWoofer = {
    {sp::Name, "W130"}, {sp::Zn, "8"},    {sp::Dn, "130"},  {sp::D, "130"},   {sp::Xmx, "4"},
    {sp::Re, "6"},      {sp::Fs, "40"},   {sp::Mms, "12"},  {sp::Qts, "0.35"}, {sp::Qms, "5"},
    {sp::Le, "0.5"},    {sp::Qa, "0.707"}, {sp::Slope, "0"}, {sp::Zo, "54"},   {sp::F1, "20.8"},
    {sp::F2, "43.3"},   {sp::MaTest, "10"}, {sp::FMa, "30"},
};

class Chains : public EditorFixture, public ::testing::WithParamInterface<ChainCase> {
protected:
    // Maps a chain to its check on the fixture's fields; the trailing return gives a default
    // CheckOutcome for a value outside the enum.
    CheckOutcome Run(Chain chain) {
        switch (chain) {
            case Chain::Specifications: return CheckSpecificationsPage(fields, driver);
            case Chain::Parameters: return CheckParameterPanel(fields, false);
            case Chain::ParametersMeasure: return CheckParameterPanel(fields, true);
            case Chain::Measurement: return CheckMeasurementPanel(fields);
            case Chain::LeResponse: return CheckLeResponsePanels(fields);
        }
        return {};
    }
};

// Expected failure: field is the box the failing check points at, feedback how it is pointed out.
ChainCase Fails(const char* name, Chain chain, int type, Boxes changes, FieldCheck check, int field,
                Feedback feedback) {
    return {name, chain, type, std::move(changes), false, check, field, feedback};
}
// Expected pass: last is the check reported when the chain ends, e.g. FieldCheck::Fs for
// ParametersMeasure, since that chain stops after Fs.
ChainCase Passes(const char* name, Chain chain, int type, Boxes changes, FieldCheck last) {
    return {name, chain, type, std::move(changes), true, last, -1, Feedback::None};
}

}  // namespace

TEST_P(Chains, StopAtTheFirstFailure) {
    const ChainCase& c = GetParam();
    fields.SetTypeIndex(c.type);
    // The case's changes are filled after the good woofer, so they overwrite only the boxes they
    // name and every other box keeps a passing value.
    Fill(kGoodWoofer);
    Fill(c.changes);
    CheckOutcome outcome = Run(c.chain);
    EXPECT_EQ(outcome.passed, c.passed);
    EXPECT_EQ(outcome.check, c.check);
    EXPECT_EQ(outcome.field, c.field);
    EXPECT_EQ(outcome.feedback, c.feedback);
}

// Each chain stops at its first failure: BlankName also empties Zn, yet the outcome is Specifiche
// on Name; EmptyZn empties Zn and Dn and points at Zn. Edges: a tweeter (type 2) accepts Xmx 0 but
// not -1; a negative Qms fails like an empty one; Le of blanks fails but 0 passes; Slope ±4
// passes, 4.5 fails; Zo equal to Re (6) passes, 5.9 fails; F1 and F2 equal to Fs (40) pass, F1
// 40.5 or F2 39.9 fail; FMa 39.9 passes, 40 fails.
INSTANTIATE_TEST_SUITE_P(
    Pages, Chains,
    ::testing::Values(
        Fails("BlankName", Chain::Specifications, 0, {{sp::Name, "   "}, {sp::Zn, ""}}, FieldCheck::Specifiche,
              sp::Name, Feedback::MarkAndFocus),
        Fails("EmptyZn", Chain::Specifications, 0, {{sp::Zn, ""}, {sp::Dn, ""}}, FieldCheck::ZnDn, sp::Zn,
              Feedback::MarkAndFocus),
        Fails("EmptyDn", Chain::Specifications, 0, {{sp::Dn, ""}}, FieldCheck::ZnDn, sp::Dn,
              Feedback::MarkAndFocus),
        Fails("ZnNotANumber", Chain::Specifications, 0, {{sp::Zn, "ohm"}}, FieldCheck::ZnDn, sp::Zn,
              Feedback::MarkAndFocus),
        Passes("Specifications", Chain::Specifications, 0, {}, FieldCheck::ZnDn),
        Fails("DZero", Chain::Parameters, 0, {{sp::D, "0"}}, FieldCheck::D, sp::D, Feedback::MarkAndFocus),
        Fails("WooferXmxZero", Chain::Parameters, 0, {{sp::Xmx, "0"}}, FieldCheck::Xmax, sp::Xmx,
              Feedback::MarkAndFocus),
        Fails("WooferXmxEmpty", Chain::Parameters, 0, {{sp::Xmx, ""}}, FieldCheck::Xmax, sp::Xmx,
              Feedback::MarkAndFocus),
        Passes("TweeterXmxZero", Chain::ParametersMeasure, 2, {{sp::Xmx, "0"}}, FieldCheck::Fs),
        Fails("TweeterXmxNegative", Chain::ParametersMeasure, 2, {{sp::Xmx, "-1"}}, FieldCheck::Xmax,
              sp::Xmx, Feedback::MarkAndFocus),
        Fails("ReZero", Chain::Parameters, 0, {{sp::Re, ""}}, FieldCheck::Re, sp::Re, Feedback::MarkAndFocus),
        Fails("FsZero", Chain::Parameters, 0, {{sp::Fs, "0"}}, FieldCheck::Fs, sp::Fs, Feedback::MarkAndFocus),
        // In the Measure mode the chain ends after Fs.
        Passes("MeasureModeSkipsTheRest", Chain::ParametersMeasure, 0, {{sp::Mms, ""}, {sp::Qts, ""}},
               FieldCheck::Fs),
        Fails("WooferWithoutMass", Chain::Parameters, 0, {{sp::Mms, ""}}, FieldCheck::MmsVasCms, sp::Mms,
              Feedback::MarkAndFocus),
        Fails("WooferQtsAlone", Chain::Parameters, 0, {{sp::Qms, ""}}, FieldCheck::Q, sp::Qms,
              Feedback::MarkAndFocus),
        Fails("NegativeCountsAsMissing", Chain::Parameters, 0, {{sp::Qms, "-5"}}, FieldCheck::Q, sp::Qms,
              Feedback::MarkAndFocus),
        Fails("WooferNoQ", Chain::Parameters, 0, {{sp::Qts, ""}, {sp::Qms, ""}}, FieldCheck::Q, sp::Qts,
              Feedback::MarkAndFocus),
        Passes("WooferQtsQes", Chain::Parameters, 0, {{sp::Qms, ""}, {sp::Qes, "0.38"}}, FieldCheck::Pendenza),
        // Without mass data the tweeter's Qes and Bl boxes are disabled and
        // skipped when the box to mark is chosen.
        Fails("TweeterWithoutSpl", Chain::Parameters, 2, {{sp::Mms, ""}}, FieldCheck::Q, sp::Spl,
              Feedback::MarkAndFocus),
        Passes("TweeterWithSpl", Chain::Parameters, 2, {{sp::Mms, ""}, {sp::Spl, "90"}}, FieldCheck::Pendenza),
        Fails("TweeterMassButOneQ", Chain::Parameters, 2, {{sp::Qms, ""}}, FieldCheck::Q, sp::Qms,
              Feedback::MarkAndFocus),
        Fails("LeEmpty", Chain::Parameters, 0, {{sp::Le, ""}}, FieldCheck::Le, sp::Le, Feedback::Focus),
        Fails("LeBlanks", Chain::LeResponse, 0, {{sp::Le, "  "}}, FieldCheck::Le, sp::Le, Feedback::Focus),
        Passes("LeZero", Chain::LeResponse, 0, {{sp::Le, "0"}}, FieldCheck::Pendenza),
        Fails("QaZero", Chain::LeResponse, 0, {{sp::Qa, "0"}}, FieldCheck::Qa, sp::Qa, Feedback::Mark),
        Passes("SlopeMinus4", Chain::LeResponse, 0, {{sp::Slope, "-4"}}, FieldCheck::Pendenza),
        Passes("Slope4", Chain::LeResponse, 0, {{sp::Slope, "4"}}, FieldCheck::Pendenza),
        Fails("SlopeTooSteep", Chain::Parameters, 0, {{sp::Slope, "4.5"}}, FieldCheck::Pendenza, sp::Slope,
              Feedback::MarkAndFocus),
        Passes("Measurement", Chain::Measurement, 0, {}, FieldCheck::FMa),
        Passes("ZoEqualRe", Chain::Measurement, 0, {{sp::Zo, "6"}}, FieldCheck::FMa),
        Fails("ZoBelowRe", Chain::Measurement, 0, {{sp::Zo, "5.9"}}, FieldCheck::Zo, sp::Zo, Feedback::Focus),
        Passes("F1F2EqualFs", Chain::Measurement, 0, {{sp::F1, "40"}, {sp::F2, "40"}}, FieldCheck::FMa),
        Fails("F1Zero", Chain::Measurement, 0, {{sp::F1, "0"}}, FieldCheck::F1F2, sp::F1, Feedback::Focus),
        Fails("F1AboveFs", Chain::Measurement, 0, {{sp::F1, "40.5"}}, FieldCheck::F1F2, sp::F1, Feedback::Focus),
        Fails("F2BelowFs", Chain::Measurement, 0, {{sp::F2, "39.9"}}, FieldCheck::F1F2, sp::F2, Feedback::Focus),
        Fails("MaZero", Chain::Measurement, 0, {{sp::MaTest, "0"}, {sp::FMa, ""}}, FieldCheck::Ma, sp::MaTest,
              Feedback::Focus),
        Fails("FMaEqualFs", Chain::Measurement, 0, {{sp::FMa, "40"}}, FieldCheck::FMa, sp::FMa, Feedback::Focus),
        Passes("FMaJustBelowFs", Chain::Measurement, 0, {{sp::FMa, "39.9"}}, FieldCheck::FMa)));

// A passing specifications check stores the name untrimmed, turns an unselected type or coil index
// into 0 before storing it, writes 1000 into kFieldFle and restores Name, Zn and Dn in that order.
// The second half shows non-zero indexes are stored as selected.
TEST_F(FieldChecks, SpecificationsStoreNameTypeAndCoils) {
    Fill(kGoodWoofer);
    fields.SetText(sp::Name, "  W130 ");
    fields.SetTypeIndex(kNoSelection);
    fields.SetCoilIndex(kNoSelection);
    CheckOutcome outcome = CheckSpecificationsPage(fields, driver);
    ASSERT_TRUE(outcome.passed);
    EXPECT_EQ(outcome.normalColours, (std::vector<int>{sp::Name, sp::Zn, sp::Dn}));
    EXPECT_EQ(fields.TypeIndex(), 0);  // woofer when nothing was selected
    EXPECT_EQ(fields.CoilIndex(), 0);
    EXPECT_EQ(driver.Parameter(sp::Name), Variant("  W130 "));
    EXPECT_EQ(driver.Parameter(sp::Type).toInteger(), 0);
    EXPECT_EQ(driver.Parameter(sp::DoubleCoil).toInteger(), 0);
    EXPECT_EQ(fields.Text(kFieldFle), "1000");

    fields.SetTypeIndex(2);
    fields.SetCoilIndex(1);
    ASSERT_TRUE(VerificaSpecifiche(fields, driver).passed);
    EXPECT_EQ(driver.Parameter(sp::Type).toInteger(), 2);
    EXPECT_EQ(driver.Parameter(sp::DoubleCoil).toInteger(), 1);
}

// A failed name stops the check before anything is stored: the driver's Name stays empty and the
// unselected type is not turned into woofer.
TEST_F(FieldChecks, FailedNameStoresNothing) {
    fields.SetText(sp::Name, " ");
    EXPECT_FALSE(VerificaSpecifiche(fields, driver).passed);
    EXPECT_TRUE(driver.Parameter(sp::Name).isEmpty());
    EXPECT_EQ(fields.TypeIndex(), kNoSelection);
}

// A chain failing at Qa still restores the boxes of the checks that passed before it, for a woofer
// Xmx, Qes, Bxl and Spl included. With type 1 and the measure flag the chain ends after Fs, so
// only D, Re and Fs are restored.
TEST_F(FieldChecks, PassingChecksRestoreTheirBoxes) {
    Fill(kGoodWoofer);
    fields.SetTypeIndex(0);
    fields.SetText(sp::Qa, "0");
    CheckOutcome outcome = CheckParameterPanel(fields, false);
    EXPECT_FALSE(outcome.passed);
    EXPECT_EQ(outcome.normalColours,
              (std::vector<int>{sp::D, sp::Xmx, sp::Re, sp::Fs, sp::Mms, sp::Qts, sp::Qms, sp::Qes, sp::Bxl, sp::Spl}));
    // A midrange or tweeter keeps the colours of its Xmx box.
    fields.SetTypeIndex(1);
    outcome = CheckParameterPanel(fields, true);
    EXPECT_EQ(outcome.normalColours, (std::vector<int>{sp::D, sp::Re, sp::Fs}));
}

// With Mms empty the mass check still passes but disables Qes and Bxl; adding Vas alone enables
// both again.
TEST_F(FieldChecks, MassDataDecidesTheQesAndBlBoxes) {
    Fill(kGoodWoofer);
    fields.SetTypeIndex(1);
    fields.SetText(sp::Mms, "");
    ASSERT_TRUE(VerificaMmsVasCms(fields).passed);
    EXPECT_FALSE(fields.IsEnabled(sp::Qes));
    EXPECT_FALSE(fields.IsEnabled(sp::Bxl));
    fields.SetText(sp::Vas, "3");
    ASSERT_TRUE(VerificaMmsVasCms(fields).passed);
    EXPECT_TRUE(fields.IsEnabled(sp::Qes));
    EXPECT_TRUE(fields.IsEnabled(sp::Bxl));
}

// Z12 is shown with two decimals as sqrt(Re * Zo): Zo equal to Re gives 6.00. When Zo is below Re
// the check fails and leaves the box untouched, as the "kept" text shows.
TEST_F(FieldChecks, ZoCheckShowsZ12) {
    Fill(kGoodWoofer);
    ASSERT_TRUE(VerificaZo(fields).passed);
    EXPECT_EQ(fields.Text(kFieldZ12), "18.00");  // sqrt(6 * 54)
    fields.SetText(sp::Zo, "6");
    ASSERT_TRUE(VerificaZo(fields).passed);
    EXPECT_EQ(fields.Text(kFieldZ12), "6.00");
    fields.SetText(sp::Zo, "5");
    fields.SetText(kFieldZ12, "kept");
    EXPECT_FALSE(VerificaZo(fields).passed);
    EXPECT_EQ(fields.Text(kFieldZ12), "kept");
}
