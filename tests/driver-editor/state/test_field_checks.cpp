/*
 * Checks the editor's page and panel validation chains, and what each check does besides accepting
 * or refusing. A parameterised suite starts every case from a woofer whose pages all pass,
 * overlays a few box texts, runs one chain and compares the outcome: whether it passed, the check
 * it stopped at or last ran, the box it blames, and whether that box is marked, focused or both.
 * The other tests cover side effects: the specifications page storing name, type and coil into the
 * driver, passing checks listing boxes to restore, mass data enabling the Qes and Bl boxes, the Zo
 * check filling Z12, and the refusal texts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "driver-editor/state/calculator_fixture.h"
#include "driver-editor/state/field_checks.h"

using namespace zeph;
using zeph::testing::Boxes;
using zeph::testing::EditorFixture;

// Adds nothing to EditorFixture; it only names the suite of the single-case tests below, which
// each set their own type index and boxes.
class FieldChecks : public EditorFixture {};

namespace {

// Selects the check function Run calls; ParametersMeasure is the parameter panel in its Measure
// mode, whose chain ends after the Fs check.
enum class Chain { Specifications, Parameters, ParametersMeasure, Measurement, LeResponse };

struct ChainCase {
    const char* name;
    Chain chain;
    int type;
    Boxes changes;  // over a page that passes
    bool passed;
    // On a failing row, the check that refused; on a passing row, the last check the chain ran,
    // such as Fs for the Measure mode or FMa for the measurement panel.
    FieldCheck check;
    int field;
    Feedback feedback;
};

// googletest finds this PrintTo by argument lookup, so a case is printed by its name alone in
// failure messages instead of as the struct's raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

// A woofer whose every page passes.
const Boxes kGoodWoofer = {
    {parameter::Name, "W130"}, {parameter::Zn, "8"},   {parameter::Dn, "130"},  {parameter::D, "130"},
    {parameter::Xmx, "4"},     {parameter::Re, "6"},   {parameter::Fs, "40"},   {parameter::Mms, "12"},
    {parameter::Qts, "0.35"},  {parameter::Qms, "5"},  {parameter::Le, "0.5"},  {parameter::Qa, "0.707"},
    {parameter::Slope, "0"},   {parameter::Zo, "54"},  {parameter::F1, "20.8"}, {parameter::F2, "43.3"},
    {parameter::MaTest, "10"}, {parameter::FMa, "30"},
};

class Chains : public EditorFixture, public ::testing::WithParamInterface<ChainCase> {
protected:
    // Maps a Chain to its check; only the specifications page is handed the driver, since that
    // check stores the name, type and coil into it (see SpecificationsStoreNameTypeAndCoils).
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

ChainCase Fails(const char* name, Chain chain, int type, Boxes changes, FieldCheck check, int field,
                Feedback feedback) {
    return {name, chain, type, std::move(changes), false, check, field, feedback};
}
// A passing row blames no box, so field is -1 and feedback None, and last is the final check the
// chain reaches.
ChainCase Passes(const char* name, Chain chain, int type, Boxes changes, FieldCheck last) {
    return {name, chain, type, std::move(changes), true, last, -1, Feedback::None};
}

}  // namespace

TEST_P(Chains, StopAtTheFirstFailure) {
    const ChainCase& c = GetParam();
    // Set before the boxes are filled; in these rows 0 is a woofer and 2 a tweeter, and the Xmax,
    // mass and Q checks judge the two differently.
    fields.SetTypeIndex(c.type);
    Fill(kGoodWoofer);
    // Boxes is a map, so each row's changes replace the good woofer's texts key by key. EmptyZn
    // blanks both Zn and Dn yet blames Zn, while EmptyDn blames Dn, so Zn is judged before Dn.
    Fill(c.changes);
    CheckOutcome outcome = Run(c.chain);
    EXPECT_EQ(outcome.passed, c.passed);
    EXPECT_EQ(outcome.check, c.check);
    EXPECT_EQ(outcome.field, c.field);
    EXPECT_EQ(outcome.feedback, c.feedback);
}

// Worked rows: BlankName also blanks Zn but stops at the name check; the slope limit is 4 either
// way and inclusive, so -4 and 4 pass while 4.5 fails; Zo may equal Re, and F1 and F2 may equal
// Fs, yet FMa must be below Fs (39.9 passes, 40 fails); a negative Qms counts as missing; an empty
// Le only focuses its box, and a zero Qa is only marked.
INSTANTIATE_TEST_SUITE_P(
    Pages, Chains,
    ::testing::Values(
        Fails("BlankName", Chain::Specifications, 0, {{parameter::Name, "   "}, {parameter::Zn, ""}},
              FieldCheck::Specifiche, parameter::Name, Feedback::MarkAndFocus),
        Fails("EmptyZn", Chain::Specifications, 0, {{parameter::Zn, ""}, {parameter::Dn, ""}}, FieldCheck::ZnDn,
              parameter::Zn, Feedback::MarkAndFocus),
        Fails("EmptyDn", Chain::Specifications, 0, {{parameter::Dn, ""}}, FieldCheck::ZnDn, parameter::Dn,
              Feedback::MarkAndFocus),
        Fails("ZnNotANumber", Chain::Specifications, 0, {{parameter::Zn, "ohm"}}, FieldCheck::ZnDn, parameter::Zn,
              Feedback::MarkAndFocus),
        Passes("Specifications", Chain::Specifications, 0, {}, FieldCheck::ZnDn),
        Fails("DZero", Chain::Parameters, 0, {{parameter::D, "0"}}, FieldCheck::D, parameter::D,
              Feedback::MarkAndFocus),
        Fails("WooferXmxZero", Chain::Parameters, 0, {{parameter::Xmx, "0"}}, FieldCheck::Xmax, parameter::Xmx,
              Feedback::MarkAndFocus),
        Fails("WooferXmxEmpty", Chain::Parameters, 0, {{parameter::Xmx, ""}}, FieldCheck::Xmax, parameter::Xmx,
              Feedback::MarkAndFocus),
        Passes("TweeterXmxZero", Chain::ParametersMeasure, 2, {{parameter::Xmx, "0"}}, FieldCheck::Fs),
        Fails("TweeterXmxNegative", Chain::ParametersMeasure, 2, {{parameter::Xmx, "-1"}}, FieldCheck::Xmax,
              parameter::Xmx, Feedback::MarkAndFocus),
        Fails("ReZero", Chain::Parameters, 0, {{parameter::Re, ""}}, FieldCheck::Re, parameter::Re,
              Feedback::MarkAndFocus),
        Fails("FsZero", Chain::Parameters, 0, {{parameter::Fs, "0"}}, FieldCheck::Fs, parameter::Fs,
              Feedback::MarkAndFocus),
        // In the Measure mode the chain ends after Fs.
        Passes("MeasureModeSkipsTheRest", Chain::ParametersMeasure, 0, {{parameter::Mms, ""}, {parameter::Qts, ""}},
               FieldCheck::Fs),
        Fails("WooferWithoutMass", Chain::Parameters, 0, {{parameter::Mms, ""}}, FieldCheck::MmsVasCms, parameter::Mms,
              Feedback::MarkAndFocus),
        Fails("WooferQtsAlone", Chain::Parameters, 0, {{parameter::Qms, ""}}, FieldCheck::Q, parameter::Qms,
              Feedback::MarkAndFocus),
        Fails("NegativeCountsAsMissing", Chain::Parameters, 0, {{parameter::Qms, "-5"}}, FieldCheck::Q, parameter::Qms,
              Feedback::MarkAndFocus),
        Fails("WooferNoQ", Chain::Parameters, 0, {{parameter::Qts, ""}, {parameter::Qms, ""}}, FieldCheck::Q,
              parameter::Qts, Feedback::MarkAndFocus),
        Passes("WooferQtsQes", Chain::Parameters, 0, {{parameter::Qms, ""}, {parameter::Qes, "0.38"}},
               FieldCheck::Pendenza),
        // Without mass data the tweeter's Qes and Bl boxes are disabled and
        // skipped when the box to mark is chosen.
        Fails("TweeterWithoutSpl", Chain::Parameters, 2, {{parameter::Mms, ""}}, FieldCheck::Q, parameter::Spl,
              Feedback::MarkAndFocus),
        Passes("TweeterWithSpl", Chain::Parameters, 2, {{parameter::Mms, ""}, {parameter::Spl, "90"}},
               FieldCheck::Pendenza),
        Fails("TweeterMassButOneQ", Chain::Parameters, 2, {{parameter::Qms, ""}}, FieldCheck::Q, parameter::Qms,
              Feedback::MarkAndFocus),
        Fails("LeEmpty", Chain::Parameters, 0, {{parameter::Le, ""}}, FieldCheck::Le, parameter::Le, Feedback::Focus),
        Fails("LeBlanks", Chain::LeResponse, 0, {{parameter::Le, "  "}}, FieldCheck::Le, parameter::Le,
              Feedback::Focus),
        Passes("LeZero", Chain::LeResponse, 0, {{parameter::Le, "0"}}, FieldCheck::Pendenza),
        Fails("QaZero", Chain::LeResponse, 0, {{parameter::Qa, "0"}}, FieldCheck::Qa, parameter::Qa, Feedback::Mark),
        Passes("SlopeMinus4", Chain::LeResponse, 0, {{parameter::Slope, "-4"}}, FieldCheck::Pendenza),
        Passes("Slope4", Chain::LeResponse, 0, {{parameter::Slope, "4"}}, FieldCheck::Pendenza),
        Fails("SlopeTooSteep", Chain::Parameters, 0, {{parameter::Slope, "4.5"}}, FieldCheck::Pendenza,
              parameter::Slope, Feedback::MarkAndFocus),
        Passes("Measurement", Chain::Measurement, 0, {}, FieldCheck::FMa),
        Passes("ZoEqualRe", Chain::Measurement, 0, {{parameter::Zo, "6"}}, FieldCheck::FMa),
        Fails("ZoBelowRe", Chain::Measurement, 0, {{parameter::Zo, "5.9"}}, FieldCheck::Zo, parameter::Zo,
              Feedback::Focus),
        Passes("F1F2EqualFs", Chain::Measurement, 0, {{parameter::F1, "40"}, {parameter::F2, "40"}}, FieldCheck::FMa),
        Fails("F1Zero", Chain::Measurement, 0, {{parameter::F1, "0"}}, FieldCheck::F1F2, parameter::F1,
              Feedback::Focus),
        Fails("F1AboveFs", Chain::Measurement, 0, {{parameter::F1, "40.5"}}, FieldCheck::F1F2, parameter::F1,
              Feedback::Focus),
        Fails("F2BelowFs", Chain::Measurement, 0, {{parameter::F2, "39.9"}}, FieldCheck::F1F2, parameter::F2,
              Feedback::Focus),
        Fails("MaZero", Chain::Measurement, 0, {{parameter::MaTest, "0"}, {parameter::FMa, ""}}, FieldCheck::Ma,
              parameter::MaTest, Feedback::Focus),
        Fails("FMaEqualFs", Chain::Measurement, 0, {{parameter::FMa, "40"}}, FieldCheck::FMa, parameter::FMa,
              Feedback::Focus),
        Passes("FMaJustBelowFs", Chain::Measurement, 0, {{parameter::FMa, "39.9"}}, FieldCheck::FMa)));

// A passing specifications check lists Name, Zn and Dn to be restored to normal colours, and
// replaces an unselected type and coil with index 0 in both the boxes and the driver.
TEST_F(FieldChecks, SpecificationsStoreNameTypeAndCoils) {
    Fill(kGoodWoofer);
    fields.SetText(parameter::Name, "  W130 ");
    fields.SetTypeIndex(kNoSelection);
    fields.SetCoilIndex(kNoSelection);
    CheckOutcome outcome = CheckSpecificationsPage(fields, driver);
    ASSERT_TRUE(outcome.passed);
    EXPECT_EQ(outcome.normalColours, (std::vector<int>{parameter::Name, parameter::Zn, parameter::Dn}));
    EXPECT_EQ(fields.TypeIndex(), 0);  // woofer when nothing was selected
    EXPECT_EQ(fields.CoilIndex(), 0);
    // The name is stored exactly as typed, blanks included; LeggiParametri, in the panels tests,
    // trims it instead.
    EXPECT_EQ(driver.Parameter(parameter::Name), Variant("  W130 "));
    EXPECT_EQ(driver.Parameter(parameter::Type).toInteger(), 0);
    EXPECT_EQ(driver.Parameter(parameter::DoubleCoil).toInteger(), 0);
    // After the check the FLe box reads 1000, as the panels tests show for an FLe of 1.0.
    EXPECT_EQ(fields.Text(kFieldFle), "1000");

    fields.SetTypeIndex(2);
    fields.SetCoilIndex(1);
    // The check on its own also stores the indices now selected, 2 and 1, over the 0 and 0 the
    // first run stored.
    ASSERT_TRUE(VerificaSpecifiche(fields, driver).passed);
    EXPECT_EQ(driver.Parameter(parameter::Type).toInteger(), 2);
    EXPECT_EQ(driver.Parameter(parameter::DoubleCoil).toInteger(), 1);
}

// A blank name refuses before anything is stored: no name reaches the driver, and the unselected
// type is not replaced by the woofer's index.
TEST_F(FieldChecks, FailedNameStoresNothing) {
    fields.SetText(parameter::Name, " ");
    EXPECT_FALSE(VerificaSpecifiche(fields, driver).passed);
    EXPECT_TRUE(driver.Parameter(parameter::Name).isEmpty());
    EXPECT_EQ(fields.TypeIndex(), kNoSelection);
}

// Qa 0 fails only at the Qa check, yet every check run before it has already listed its boxes for
// normal colours, in check order, ending with Spl.
TEST_F(FieldChecks, PassingChecksRestoreTheirBoxes) {
    Fill(kGoodWoofer);
    fields.SetTypeIndex(0);
    fields.SetText(parameter::Qa, "0");
    CheckOutcome outcome = CheckParameterPanel(fields, false);
    EXPECT_FALSE(outcome.passed);
    EXPECT_EQ(outcome.normalColours,
              (std::vector<int>{parameter::D, parameter::Xmx, parameter::Re, parameter::Fs, parameter::Mms,
                                parameter::Qts, parameter::Qms, parameter::Qes, parameter::Bxl, parameter::Spl}));
    // A midrange or tweeter keeps the colours of its Xmx box.
    fields.SetTypeIndex(1);
    // A type-1 driver in Measure mode: Xmx is left out because a non-woofer keeps its Xmx colours,
    // and nothing after Fs appears because the chain ends there.
    outcome = CheckParameterPanel(fields, true);
    EXPECT_EQ(outcome.normalColours, (std::vector<int>{parameter::D, parameter::Re, parameter::Fs}));
}

// With Mms, Vas and Cms all empty, a type-1 driver still passes the mass check but has its Qes and
// Bl boxes disabled; a Vas of 3 enables them again.
TEST_F(FieldChecks, MassDataDecidesTheQesAndBlBoxes) {
    Fill(kGoodWoofer);
    fields.SetTypeIndex(1);
    fields.SetText(parameter::Mms, "");
    ASSERT_TRUE(VerificaMmsVasCms(fields).passed);
    EXPECT_FALSE(fields.IsEnabled(parameter::Qes));
    EXPECT_FALSE(fields.IsEnabled(parameter::Bxl));
    fields.SetText(parameter::Vas, "3");
    ASSERT_TRUE(VerificaMmsVasCms(fields).passed);
    EXPECT_TRUE(fields.IsEnabled(parameter::Qes));
    EXPECT_TRUE(fields.IsEnabled(parameter::Bxl));
}

// Z12 is the square root of Re times Zo, with two decimals: sqrt(6 * 54) = 18.00 and, with Zo
// equal to Re, sqrt(6 * 6) = 6.00. A Zo of 5, below Re, is refused and the Z12 box is left as it
// was.
TEST_F(FieldChecks, ZoCheckShowsZ12) {
    Fill(kGoodWoofer);
    ASSERT_TRUE(VerificaZo(fields).passed);
    EXPECT_EQ(fields.Text(kFieldZ12), "18.00");  // sqrt(6 * 54)
    fields.SetText(parameter::Zo, "6");
    ASSERT_TRUE(VerificaZo(fields).passed);
    EXPECT_EQ(fields.Text(kFieldZ12), "6.00");
    fields.SetText(parameter::Zo, "5");
    fields.SetText(kFieldZ12, "kept");
    EXPECT_FALSE(VerificaZo(fields).passed);
    EXPECT_EQ(fields.Text(kFieldZ12), "kept");
}

// The refusals that neither mark their box nor say why on their own tell
// what is accepted, naming the value the rule is measured against as its box
// shows it; the refused box keeps what was typed.
TEST_F(FieldChecks, RefusalsSayWhatIsAccepted) {
    // number is the refusal_text identifier; values are the strings the message names, compared in
    // order.
    struct Case {
        const char* name;
        Boxes changes;
        bool measurement;  // the measurement chain, else the Le and response chain
        int field;
        int text;
        std::vector<std::string> values;
    };
    // The value named is trimmed: Re typed as " 6.2 " is named "6.2". The F1 and F2 refusals name
    // Fs, the FMa refusal names Fs at 40.5, the above-zero refusals name their box (Ma, Qa), and
    // the Le and slope refusals name nothing.
    const Case cases[] = {
        {"Zo below Re", {{parameter::Re, " 6.2 "}, {parameter::Zo, "5"}}, true, parameter::Zo, refusal_text::Zo, {"6.2"}},
        {"F1 zero", {{parameter::F1, "0"}}, true, parameter::F1, refusal_text::F1F2, {"40"}},
        {"F1 above Fs", {{parameter::F1, "41"}}, true, parameter::F1, refusal_text::F1F2, {"40"}},
        {"F2 below Fs", {{parameter::F2, "39"}}, true, parameter::F2, refusal_text::F1F2, {"40"}},
        {"Ma empty", {{parameter::MaTest, ""}}, true, parameter::MaTest, refusal_text::AboveZero, {"Ma"}},
        {"FMa at Fs", {{parameter::Fs, "40.5"}, {parameter::FMa, "40.5"}}, true, parameter::FMa, refusal_text::FMa,
         {"40.5"}},
        {"Le empty", {{parameter::Le, ""}}, false, parameter::Le, refusal_text::Le, {}},
        {"Qa zero", {{parameter::Qa, "0"}}, false, parameter::Qa, refusal_text::AboveZero, {"Qa"}},
        {"slope 4.5", {{parameter::Slope, "4.5"}}, false, parameter::Slope, refusal_text::Slope, {}},
        {"slope -4.01", {{parameter::Slope, "-4.01"}}, false, parameter::Slope, refusal_text::Slope, {}},
    };
    // Each pass refills the good woofer first, since Fill writes only the keys it holds and the
    // previous case's changes would otherwise carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(kGoodWoofer);
        Fill(c.changes);
        const CheckOutcome outcome = c.measurement ? CheckMeasurementPanel(fields) : CheckLeResponsePanels(fields);
        ASSERT_FALSE(outcome.passed);
        EXPECT_EQ(outcome.field, c.field);
        EXPECT_EQ(outcome.text.number, c.text);
        EXPECT_EQ(outcome.text.values, c.values);
        EXPECT_FALSE(outcome.text.english.empty());
        // at() needs the blamed box among the case's changes, as it is in every row; a missing key
        // would throw std::out_of_range.
        EXPECT_EQ(fields.Text(c.field), c.changes.at(c.field));
    }
    // What passes says nothing.
    Fill(kGoodWoofer);
    EXPECT_EQ(CheckMeasurementPanel(fields).text, RefusalText{});
    EXPECT_EQ(CheckParameterPanel(fields, false).text, RefusalText{});
}

// The parameters page says what each refusal needs before it marks and
// focuses the box: an empty D, Xmax, Re or Fs, no Mms, Vas or Cms, or too
// few Q values only turned the box red. The box keeps what was typed.
TEST_F(FieldChecks, ParameterPageRefusalsSayWhatIsNeeded) {
    // Type indices as the type list orders them in these tests: 0 a woofer, 2 a tweeter.
    constexpr int kWoofer = 0, kTweeter = 2;
    struct Case {
        const char* name;
        int type;
        Boxes changes;
        bool measureMode;
        int field;
        int text;
        std::vector<std::string> values;
    };
    // Worked rows: a woofer's Xmax of 0 is refused as not above zero even in Measure mode, a
    // tweeter's -1 as below zero; a blank Re counts as empty; a tweeter without mass data blames
    // Spl and asks for three Q values, a woofer with one Q for two.
    const Case cases[] = {
        {"D empty", kWoofer, {{parameter::D, ""}}, false, parameter::D, refusal_text::AboveZero, {"D"}},
        {"woofer Xmax 0", kWoofer, {{parameter::Xmx, "0"}}, true, parameter::Xmx, refusal_text::AboveZero, {"Xmax"}},
        {"tweeter Xmax below 0", kTweeter, {{parameter::Xmx, "-1"}}, false, parameter::Xmx,
         refusal_text::NotBelowZero, {"Xmax"}},
        {"Re empty", kWoofer, {{parameter::Re, " "}}, true, parameter::Re, refusal_text::AboveZero, {"Re"}},
        {"Fs negative", kWoofer, {{parameter::Fs, "-40"}}, false, parameter::Fs, refusal_text::AboveZero, {"Fs"}},
        {"no Mms, Vas or Cms", kWoofer, {{parameter::Mms, ""}}, false, parameter::Mms, refusal_text::MmsVasCms, {}},
        {"woofer with one Q", kWoofer, {{parameter::Qms, ""}}, false, parameter::Qms, refusal_text::TwoQValues, {}},
        {"tweeter with two Q values", kTweeter, {{parameter::Mms, ""}}, false, parameter::Spl,
         refusal_text::ThreeQValues, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(kGoodWoofer);
        fields.SetTypeIndex(c.type);
        Fill(c.changes);
        const CheckOutcome outcome = CheckParameterPanel(fields, c.measureMode);
        ASSERT_FALSE(outcome.passed);
        EXPECT_EQ(outcome.field, c.field);
        EXPECT_EQ(outcome.feedback, Feedback::MarkAndFocus);
        EXPECT_EQ(outcome.text.number, c.text);
        EXPECT_EQ(outcome.text.values, c.values);
        EXPECT_FALSE(outcome.text.english.empty());
        // Every changed box keeps its text exactly, blanks included, as with Re's " ".
        for (const auto& [box, typed] : c.changes) EXPECT_EQ(fields.Text(box), typed);
    }
    // A midrange's or tweeter's Xmax of 0 is taken, as is its empty box.
    for (const char* xmax : {"0", ""}) {
        Fill(kGoodWoofer);
        fields.SetTypeIndex(kTweeter);
        fields.SetText(parameter::Xmx, xmax);
        EXPECT_TRUE(VerificaXmax(fields).passed) << '"' << xmax << '"';
    }
}
