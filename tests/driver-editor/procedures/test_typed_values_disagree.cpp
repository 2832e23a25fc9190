// Typed values that say more than a driver needs: the calculator keeps them
// as typed when they agree at their digits, and otherwise derives nothing and
// names the values that disagree, with what each answer gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/rounding.h"
#include "driver-editor/procedures/data_sheets.h"
#include "driver-editor/procedures/driver_wizard_fixture.h"
#include "driver-editor/procedures/thiele_small_calculator.h"
#include "driver-editor/state/calculator_fixture.h"

using namespace zeph;
using zeph::testing::DataSheet;
using zeph::testing::DataSheets;

namespace {

class TypedSheet : public zeph::testing::EditorFixture {
protected:
    void Type(const DataSheet& sheet) {
        fields.SetTypeIndex(kTypeWoofer);
        for (const auto& [box, text] : sheet.values) fields.SetText(box, text);
    }
    // The whole sheet typed, one box of it typed otherwise, and calculated.
    CalcResult TypedWith(const DataSheet& sheet, int box, const std::string& text) {
        Type(sheet);
        fields.SetText(box, text);
        CalcLead lead;
        lead.typed = zeph::testing::CheckedBoxes(sheet);
        return CalcolaParametri(fields, driver, true, lead);
    }
    std::map<int, std::string> Texts() const {
        std::map<int, std::string> texts;
        for (int box : kSheetParameters)
            texts[box] = fields.Text(box);
        return texts;
    }
};

std::set<int> Parameters(const Disagreement& d) {
    std::set<int> out;
    for (const SheetValue& v : d.values) out.insert(v.parameter);
    return out;
}

}  // namespace

TEST_F(TypedSheet, ConsistentSheetsKeepEveryTypedValueAndDisagreeingOnesAreNamedWithWhatEachAnswerGives) {
    for (const DataSheet& sheet : DataSheets()) {
        SCOPED_TRACE(sheet.name);
        fields = FieldTexts();
        driver = clsLoudspeaker();
        Type(sheet);
        CalcLead lead;
        lead.typed = zeph::testing::CheckedBoxes(sheet);
        const auto before = Texts();
        const CalcResult result = CalcolaParametri(fields, driver, true, lead);
        if (sheet.disagreeing.empty()) {
            ASSERT_TRUE(result.ok());
            // Kept as typed, with the box's decimals where they hold it.
            for (const auto& [box, text] : sheet.values) EXPECT_EQ(ReadField(fields, box), ParseNumber(text)) << box;
            continue;
        }
        ASSERT_TRUE(result.disagreement);
        ASSERT_FALSE(result.failure);
        EXPECT_EQ(Parameters(*result.disagreement), sheet.disagreeing);
        // Nothing is written before the user answers.
        EXPECT_EQ(Texts(), before);
        EXPECT_EQ(driver.ParameterSingle(parameter::Fs), 0.0f);
        ASSERT_GE(result.disagreement->options.size(), 2u);

        // Each answer keeps what it says and gives what it says.
        for (std::size_t i = 0; i < result.disagreement->options.size(); ++i) {
            const SettleOption& option = result.disagreement->options[i];
            SCOPED_TRACE(i);
            fields = FieldTexts();
            Type(sheet);
            CalcLead answered;
            for (int box : lead.typed) {
                const auto replaced = result.disagreement->Replaced(i);
                if (std::count(replaced.begin(), replaced.end(), box)) fields.SetText(box, "");
                else answered.typed.push_back(box);
            }
            ASSERT_TRUE(CalcolaParametri(fields, driver, true, answered).ok());
            for (int box : answered.typed) EXPECT_EQ(ReadField(fields, box), ParseNumber(before.at(box))) << box;
            for (const auto& [box, value] : option.gives)
                EXPECT_EQ(fields.Text(box), FormatFixed(value, DerivedDecimals(box), HalfRule::AwayFromZero)) << box;
        }
    }
}

// The woofer of a 1 W sensitivity: Qes gives 89.65 dB at 2.83 V, the
// sheet's 87.8 dB gives Qes 0.582; the message says both, in the user's
// words.
TEST_F(TypedSheet, TheMessageNamesTheSensitivityAndWhatEachSideGives) {
    Type(zeph::testing::kSensitivityWoofer);
    CalcLead lead;
    lead.typed = zeph::testing::CheckedBoxes(zeph::testing::kSensitivityWoofer);
    const CalcResult result = CalcolaParametri(fields, driver, true, lead);
    ASSERT_TRUE(result.disagreement);
    const std::string text = DescribeDisagreement(*result.disagreement, DisagreementWords{});
    EXPECT_EQ(text,
              "Qes 0.38 and the sensitivity 87.8 dB disagree: the sensitivity gives Qes 0.582; "
              "Qes gives the sensitivity 89.65 dB.")
        << text;
    EXPECT_EQ(DescribeOption(*result.disagreement, 0, DisagreementWords{}), "Keep the sensitivity 87.8 dB");
    EXPECT_EQ(DescribeOption(*result.disagreement, 1, DisagreementWords{}), "Keep Qes 0.38");
}

// Values typed over one another in the same relation, once it holds: the
// three Q values of a sheet that agree only at their digits stay as typed,
// and what follows from them is derived as from Qts and Qms.
TEST_F(TypedSheet, AgreeingValuesAreKeptAndTheRestFollowsTheFirstPair) {
    const DataSheet& sheet = DataSheets()[2];
    Type(sheet);
    CalcLead lead;
    lead.typed = zeph::testing::CheckedBoxes(sheet);
    ASSERT_TRUE(CalcolaParametri(fields, driver, true, lead).ok());
    EXPECT_EQ(fields.Text(parameter::Qts), "0.33");
    EXPECT_EQ(fields.Text(parameter::Qes), "0.38");
    EXPECT_EQ(fields.Text(parameter::Qms), "2.62");

    FieldTexts pair;
    pair.SetTypeIndex(kTypeWoofer);
    for (const auto& [box, text] : sheet.values)
        if (box != parameter::Qes) pair.SetText(box, text);
    clsLoudspeaker other;
    ASSERT_TRUE(CalcolaParametri(pair, other, true).ok());
    EXPECT_EQ(fields.Text(parameter::Bxl), pair.Text(parameter::Bxl));
    EXPECT_EQ(fields.Text(parameter::Spl), pair.Text(parameter::Spl));
    EXPECT_EQ(fields.Text(parameter::Mms), pair.Text(parameter::Mms));
}

// A tweeter without Mms, Vas or Cms: its Qes follows from Qts and Qms
// (given a sensitivity), and a Qes typed too is checked against them. With
// the sensitivity typed beside Qts and Qms, the check left the sensitivity
// out of its derivations, which then gave nothing: the Qes box stayed
// empty, and a Qes that disagreed was kept without a word.
TEST_F(TypedSheet, ATweetersQesFollowsItsQtsAndQmsAndOneThatDisagreesIsNamed) {
    struct TweeterSheet {
        const char* name;
        const char* qes;  // typed, or "" for none
        const char* shownQes;  // after the calculation, when it is taken
        bool disagrees;
    };
    const TweeterSheet sheets[] = {
        {"NoQes", "", "0.857", false},
        {"QesAgreeingAtItsDigits", "0.86", "0.86", false},
        {"QesDisagreeing", "0.7", "0.7", true},
    };
    for (const TweeterSheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        fields = FieldTexts();
        driver = clsLoudspeaker();
        fields.SetTypeIndex(2);
        const std::pair<int, const char*> typed[] = {{parameter::D, "25"},    {parameter::Re, "4.5"},
                                                     {parameter::Fs, "800"},  {parameter::Qts, "0.6"},
                                                     {parameter::Qms, "2"},   {parameter::Qes, sheet.qes},
                                                     {parameter::Spl, "90"}};
        CalcLead lead;
        for (const auto& [box, text] : typed) {
            fields.SetText(box, text);
            if (IsCheckedParameter(box) && *text) lead.typed.push_back(box);
        }
        const CalcResult result = CalcolaParametri(fields, driver, true, lead);
        EXPECT_EQ(fields.Text(parameter::Qes), sheet.shownQes);
        if (!sheet.disagrees) {
            ASSERT_TRUE(result.ok());
            EXPECT_EQ(fields.Text(parameter::Qts), "0.6");
            EXPECT_EQ(fields.Text(parameter::Qms), "2");
            EXPECT_EQ(fields.Text(parameter::Mms), "");
            EXPECT_EQ(fields.Text(parameter::Vas), "");
            continue;
        }
        ASSERT_TRUE(result.disagreement);
        EXPECT_EQ(Parameters(*result.disagreement), (std::set<int>{parameter::Qts, parameter::Qes, parameter::Qms}));
        EXPECT_EQ(DescribeDisagreement(*result.disagreement, DisagreementWords{}),
                  "Qts 0.6, Qes 0.7 and Qms 2 disagree: Qts and Qms give Qes 0.857.");
        EXPECT_EQ(DescribeOption(*result.disagreement, 0, DisagreementWords{}), "Keep Qts 0.6 and Qms 2");
        EXPECT_EQ(fields.Text(parameter::Qts), "0.6");
        EXPECT_EQ(driver.ParameterSingle(parameter::Qts), 0.0f);
        // The answer keeps Qts and Qms and gives their Qes.
        ASSERT_EQ(result.disagreement->options.size(), 1u);
        const SettleOption& option = result.disagreement->options[0];
        EXPECT_EQ(option.keeps, (std::vector<int>{parameter::Qts, parameter::Qms}));
        ASSERT_EQ(option.gives.size(), 1u);
        EXPECT_NEAR(option.gives[0].second, 0.857, 0.0005);
        // One answer is no choice: the question names every value and what
        // each of its two answers gives.
        PlainQuestion plain = DescribeOnlyAnswer(*result.disagreement, DisagreementWords{});
        for (std::string* text : {&plain.text, &plain.take, &plain.keep})
            for (std::size_t at; (at = text->find("\xC2\xA0")) != std::string::npos;) text->replace(at, 2, " ");
        EXPECT_EQ(plain.text, "From Qts 0.6 and Qms 2 the calculation works out Qes 0.857 (+22.4 %), not the Qes "
                              "0.7 you typed.");
        EXPECT_EQ(plain.take, "Take Qes 0.857");
        EXPECT_EQ(plain.keep, "Keep Qes 0.7");
    }
}

// The 10-inch subwoofer's sheet as printed: of its 18 answers the two told
// first keep the most typed values, one starting from Mms (with the Cms that
// agrees with it) and one from Vas, each keeping the three Q values; the
// question quotes what was typed in the locale's form (".45" as "0,45"), each
// value with how far it lies from what the others give.
TEST_F(TypedSheet, ASheetThatDisagreesIsToldInAFewWholeAnswers) {
    const CalcResult result = TypedWith(zeph::testing::kTenInchSubwoofer, parameter::Qts, ".45");
    ASSERT_TRUE(result.disagreement);
    const Disagreement& d = *result.disagreement;
    EXPECT_EQ(d.options.size(), 18u);
    ASSERT_EQ(d.shownFirst, 2u);
    auto replaced = [&d](std::size_t i) {
        std::vector<int> r = d.Replaced(i);
        return std::set<int>(r.begin(), r.end());
    };
    EXPECT_EQ(replaced(0), (std::set<int>{parameter::Vas, parameter::Bxl, parameter::Spl}));
    EXPECT_EQ(replaced(1), (std::set<int>{parameter::Mms, parameter::Cms, parameter::Bxl, parameter::Spl}));
    for (std::size_t i = 2; i < d.options.size(); ++i) EXPECT_GE(replaced(i).size(), 3u) << i;

    DisagreementWords words;
    words.separator = ',';
    auto plain = [](std::string text) {  // no-break spaces as spaces
        for (std::size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;) text.replace(at, 2, " ");
        return text;
    };
    EXPECT_EQ(plain(SummariseDisagreement(d, words)),
              "Mms 120 g (6,1 %), Vas 53,8 l (6,2 %), Cms 0,32 mm/N (6,2 %), Bl 11,43 T\xC2\xB7m (1,0 %) and the "
              "sensitivity 87,8 dB (0,08 dB) do not agree with each other: in brackets, how far each lies from what "
              "the others give.");
    EXPECT_EQ(plain(DescribeAnswer(d, 0, words)),
              "Keep Mms 120 g, Cms 0,32 mm/N, Qts 0,45, Qes 0,53 and Qms 3,06\n"
              "Worked out: Vas 57,11 l (+6,2 %), Bl 11,32 T\xC2\xB7m (-1,0 %) and the sensitivity 88,13 dB (+0,33 dB)");
}

// A compliance typed in um/N into the mm/N box lies a factor of 1000 from
// what the others give, which "(99,9 %)" hid: the factor is told as such.
TEST_F(TypedSheet, AValueTypedInTheWrongUnitIsToldByItsFactor) {
    const CalcResult result = TypedWith(zeph::testing::kTenInchSubwoofer, parameter::Cms, "320");
    ASSERT_TRUE(result.disagreement);
    const Disagreement& d = *result.disagreement;
    DisagreementWords words;
    words.separator = ',';
    const std::string summary = SummariseDisagreement(d, words);
    EXPECT_NE(summary.find("Cms\xC2\xA0" "320\xC2\xA0mm/N\xC2\xA0(\xC3\xB7" "1000)"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("99,9"), std::string::npos) << summary;
    // The answer that works Cms out from the rest says so the other way.
    bool told = false;
    for (std::size_t i = 0; i < d.options.size(); ++i) {
        const std::vector<int> replaced = d.Replaced(i);
        if (std::find(replaced.begin(), replaced.end(), parameter::Cms) == replaced.end()) continue;
        const std::string answer = DescribeAnswer(d, i, words);
        EXPECT_NE(answer.find("mm/N\xC2\xA0(\xC3\xB7" "1"), std::string::npos) << answer;  // 1000, 1067
        told = true;
    }
    EXPECT_TRUE(told);
}

using zeph::testing::WizardFixture;

// In the wizard: the woofer's Calcola asks, Cancel leaves every typed value
// and the page; keeping Qes derives the sensitivity, shown as derived, and
// a Calcola after retyping the sensitivity asks again.
TEST_F(WizardFixture, ADisagreementAsksAndTheAnswerKeepsWhatItSays) {
    wizard.Nuovo();
    Fill({{parameter::Name, "W10"}, {parameter::Zn, "8"}, {parameter::Dn, "250"}});
    wizard.Forward();
    ASSERT_EQ(view.look.visibleTab, 1);
    view.SetText(parameter::Xmx, "6");
    for (const auto& [box, text] : zeph::testing::kSensitivityWoofer.values) view.SetText(box, text);
    ui.choices = {-1};
    wizard.Calcola();
    ASSERT_EQ(ui.askedChoice.size(), 1u);
    EXPECT_EQ(ui.askedChoice[0].choices.size(), 2u);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_TRUE(Panel(EditorPanel::Parametri).enabled);
    EXPECT_FALSE(Panel(EditorPanel::Le).enabled);
    EXPECT_EQ(view.Text(parameter::Qes), "0.38");
    EXPECT_EQ(view.Text(parameter::Spl), "87.8");
    EXPECT_EQ(view.Text(parameter::Qts), "");
    EXPECT_EQ(host.redraws, 0);

    ui.choices = {1};  // keep Qes
    wizard.Calcola();
    ASSERT_EQ(ui.askedChoice.size(), 2u);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(view.Text(parameter::Qes), "0.38");
    EXPECT_EQ(view.Text(parameter::Qms), "2.62");
    EXPECT_EQ(view.Text(parameter::Vas), "136.2");
    EXPECT_EQ(view.Text(parameter::Spl), "89.65");
    EXPECT_EQ(view.derived, (std::set<int>{parameter::Mms, parameter::Cms, parameter::Qts, parameter::Bxl,
                                           parameter::Spl}));
    EXPECT_TRUE(Panel(EditorPanel::Le).enabled);

    // Typed again, the sheet's sensitivity is the user's again: asked once more.
    wizard.Back();
    wizard.Forward();
    ASSERT_TRUE(Panel(EditorPanel::Qt).enabled);
    view.SetText(parameter::Spl, "87.8");
    ui.choices = {0};  // keep the sensitivity
    wizard.Calcola();
    ASSERT_EQ(ui.askedChoice.size(), 3u);
    EXPECT_EQ(view.Text(parameter::Spl), "87.8");
    EXPECT_EQ(view.Text(parameter::Qes), "0.582");
    EXPECT_TRUE(view.derived.count(parameter::Qes));
    EXPECT_FALSE(view.derived.count(parameter::Spl));
}

// Modify of the vented sample project's driver, whose file gives Mms 40 g
// and Vas 70 l (Mms 40 g at Fs 30 Hz and D 200 mm is a Vas of 97 l) and no
// Cms. A corrected Re worked out Bl and the sensitivity from the Mms while
// Vas 70 and Cms 0.00 stayed on screen and in the driver, without a word:
// now the two are asked about as typed values are, Cancel leaves them, and
// the answer that keeps Mms works out Vas and Cms from it.
TEST_F(WizardFixture, ModifyAsksAboutTheDriversOwnMassAndVolumeWhereTheyDisagree) {
    wizard.Nuovo();
    EnterDataSheetWoofer();
    wizard.Ok();
    const std::pair<int, float> vented[] = {
        {parameter::D, 200.0f},   {parameter::Fs, 30.0f},     {parameter::Re, 6.0f},  {parameter::Mms, 40.0f},
        {parameter::Vas, 70.0f},  {parameter::Cms, 0.0f},     {parameter::Qts, 0.3925f}, {parameter::Qes, 0.42f},
        {parameter::Qms, 6.0f},   {parameter::Bxl, 10.3784f}, {parameter::Spl, 88.0f}};
    for (const auto& [p, value] : vented) driver.SetParameter(p, value);
    wizard.DriverLoaded();

    wizard.Modifica();
    wizard.Forward();
    const std::string vas = view.Text(parameter::Vas), cms = view.Text(parameter::Cms),
                      bl = view.Text(parameter::Bxl);
    Fill({{parameter::Re, "6.2"}});
    ui.choices = {-1};
    wizard.Calcola();
    ASSERT_EQ(ui.askedChoice.size(), 1u);
    ASSERT_EQ(ui.askedChoice[0].choices.size(), 2u);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(view.Text(parameter::Vas), vas);
    EXPECT_EQ(view.Text(parameter::Cms), cms);
    EXPECT_EQ(view.Text(parameter::Bxl), bl);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Re), 6.0f);

    ui.choices = {0};  // keep Mms
    wizard.Calcola();
    ASSERT_EQ(ui.askedChoice.size(), 2u);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(view.Text(parameter::Mms), "40.00");
    EXPECT_EQ(view.Text(parameter::Vas), "96.97");
    EXPECT_EQ(view.Text(parameter::Cms), "0.70");
    EXPECT_TRUE(view.derived.count(parameter::Vas));
    wizard.Calcola();  // on the Le and response page
    wizard.Ok();
    EXPECT_EQ(ui.askedChoice.size(), 2u);
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Mms), 40.0f);
    EXPECT_NEAR(driver.ParameterSingle(parameter::Vas), 96.97f, 0.005f);
    EXPECT_NEAR(driver.ParameterSingle(parameter::Cms), 0.70f, 0.005f);
}

// The sheet of kFiveInchWoofer calculated, then Back, Forward, values typed
// over the calculated boxes and Ok: the question asks which to keep, and
// each kind of answer gives the driver its "Worked out" figures, whose Q
// values and Bl agree. Keep Bl 10 went on from the Qes 0.380 still in its
// box and accepted Qts 0.330 and Qes 0.380 beside Bl 10 (Qts 0.162 said).
TEST_F(WizardFixture, EachAnswerAtOkGivesTheDriverItsWorkedOutFigures) {
    for (const zeph::testing::AnswerKind& kind : zeph::testing::AnswerKinds()) {
        SCOPED_TRACE(kind.name);
        ui.askedChoice.clear();
        confermato = false;
        wizard.Nuovo();
        Fill({{parameter::Name, "W5"}, {parameter::Zn, "8"}, {parameter::Dn, "150"}});
        wizard.Forward();
        view.SetText(parameter::Xmx, "6.5");
        for (const auto& [box, text] : zeph::testing::kFiveInchWoofer.values) view.SetText(box, text);
        wizard.Calcola();
        ASSERT_EQ(view.Text(parameter::Qes), "0.380");
        ASSERT_EQ(view.Text(parameter::Bxl), "6.75");
        wizard.Back();
        wizard.Forward();
        CalcLead lead;
        lead.mass = parameter::Mms;
        lead.typed = zeph::testing::CheckedBoxes(zeph::testing::kFiveInchWoofer);
        if (!kind.calculated.empty()) {
            for (const auto& [box, text] : kind.calculated) view.SetText(box, text);
            wizard.Calcola();
            ASSERT_TRUE(ui.askedChoice.empty());
            wizard.Back();
            wizard.Forward();
        }
        for (const auto& [box, text] : kind.typedOver) {
            view.SetText(box, text);
            lead.quality.push_back(box);
            if (std::count(lead.typed.begin(), lead.typed.end(), box) == 0) lead.typed.push_back(box);
        }
        FieldTexts asked = view;
        clsLoudspeaker scratch;
        const std::optional<Disagreement> expected = CalcolaParametri(asked, scratch, true, lead).disagreement;
        ASSERT_TRUE(expected);
        std::size_t answer = expected->options.size();
        for (std::size_t i = 0; i < expected->options.size(); ++i)
            if (expected->options[i].keeps == kind.keeps) answer = i;
        ASSERT_LT(answer, expected->options.size());
        ui.choices = {static_cast<int>(answer)};
        wizard.Ok();
        ASSERT_EQ(ui.askedChoice.size(), 1u);
        ASSERT_TRUE(confermato);
        for (const auto& [box, value] : expected->options[answer].gives)
            EXPECT_EQ(view.Text(box), FormatFixed(value, DerivedDecimals(box), HalfRule::AwayFromZero)) << box;
        for (const auto& [box, text] : kind.shows) EXPECT_EQ(view.Text(box), text) << box;
        for (int box : kQualityParameters)
            EXPECT_NEAR(driver.ParameterSingle(box), ParseNumber(view.Text(box)), 1e-6) << box;
        zeph::testing::ExpectQValuesAgreeAsShown([this](int box) { return view.Text(box); });
    }
}

// The driver that Keep Bl accepted before, saved with Qts 0.33 and Qes 0.38
// beside Bl 10: Modify, Calculate took it silently. Its own Q values and Bl
// are asked about as typed values are, Cancel leaves them, and each answer
// gives a driver whose Q values and Bl agree.
TEST_F(WizardFixture, CalculateAsksAboutADriverWhoseOwnQValuesAndBlDisagree) {
    const std::pair<int, float> file[] = {
        {parameter::D, 140.0f},   {parameter::Re, 5.8f},    {parameter::Fs, 28.0f},  {parameter::Mms, 17.0f},
        {parameter::Vas, 62.89f}, {parameter::Cms, 1.9f},   {parameter::Qts, 0.33f}, {parameter::Qes, 0.38f},
        {parameter::Qms, 2.5f},   {parameter::Bxl, 10.0f},  {parameter::Spl, 92.36f}, {parameter::Xmx, 6.5f}};
    std::set<std::string> outcomes;
    for (const int answer : {-1, 0, 1}) {
        SCOPED_TRACE(answer);
        wizard.Nuovo();
        EnterDataSheetWoofer();
        wizard.Ok();
        for (const auto& [p, v] : file) driver.SetParameter(p, v);
        wizard.DriverLoaded();
        wizard.Modifica();
        wizard.Forward();
        ui.askedChoice.clear();
        ui.choices = {answer};
        wizard.Calcola();
        ASSERT_EQ(ui.askedChoice.size(), 1u);
        EXPECT_EQ(ui.askedChoice[0].choices.size(), 2u);
        if (answer < 0) {
            EXPECT_EQ(view.Text(parameter::Bxl), "10.00");
            EXPECT_EQ(view.Text(parameter::Qts), "0.330");
            EXPECT_FALSE(Panel(EditorPanel::Le).enabled);
            wizard.Annulla();
            continue;
        }
        EXPECT_FALSE(ctx.ErroreCalcolo);
        zeph::testing::ExpectQValuesAgreeAsShown([this](int box) { return view.Text(box); });
        outcomes.insert("Bl " + view.Text(parameter::Bxl) + " Qts " + view.Text(parameter::Qts) + " Qes " +
                        view.Text(parameter::Qes));
        wizard.Ok();
        EXPECT_TRUE(confermato);
        wizard.Annulla();
    }
    EXPECT_EQ(outcomes, (std::set<std::string>{"Bl 10.00 Qts 0.162 Qes 0.173", "Bl 6.75 Qts 0.330 Qes 0.380"}));
}
