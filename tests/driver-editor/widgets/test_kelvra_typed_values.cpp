// Data sheets typed into the driver program's main window as a user types
// them: values that agree at their digits are kept as typed, values that
// disagree are asked about before anything is replaced, and each answer keeps
// what it says. Derived values show in a colour of their own.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "common/numbers.h"
#include "common/rounding.h"
#include "driver-editor/procedures/data_sheets.h"
#include "driver-editor/procedures/thiele_small_calculator.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"

namespace zeph {
namespace {

using testing::AnswerProperties;
using testing::DataSheet;
using testing::EditorBox;
using testing::KelvraMainFormTest;
using testing::TypeKeys;
using testing::WithLocaleSeparator;

class KelvraTypedValues : public KelvraMainFormTest {
protected:
    // New driver, its first page, then the sheet typed key by key and Calcola.
    void TypeSheet(const DataSheet& sheet) {
        testing::StartNewDriverByKeys(*form, sheet.name);
        ASSERT_EQ(form->OpenTabIndex(), 1);
        TypeKeys(EditorBox(*form, parameter::Xmx), "6");
        for (const auto& [box, text] : sheet.values) TypeKeys(EditorBox(*form, box), text);
        QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    }
    std::string Shown(int box) { return EditorBox(*form, box)->text().toStdString(); }
    float ShownNumber(int box) { return ParseNumber(Shown(box)); }
    // The disagreement the calculator finds in the sheet, headless.
    static Disagreement Expected(const DataSheet& sheet) {
        FieldTexts fields;
        fields.SetTypeIndex(kTypeWoofer);
        for (const auto& [box, text] : sheet.values) fields.SetText(box, WithLocaleSeparator(text));
        clsLoudspeaker driver;
        CalcLead lead;
        lead.typed = testing::CheckedBoxes(sheet);
        CalcResult result = CalcolaParametri(fields, driver, true, lead);
        return result.disagreement.value_or(Disagreement{});
    }
    void Cancel() { QTest::mouseClick(form->CancelButton(), Qt::LeftButton); }
};

TEST_F(KelvraTypedValues, ConsistentSheetsKeepTheirValuesAndDisagreeingOnesAskAndKeepEachAnswer) {
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    for (const DataSheet& sheet : testing::DataSheets()) {
        SCOPED_TRACE(sheet.name);
        const std::vector<int> checked = testing::CheckedBoxes(sheet);
        run.ui.askedChoice.clear();
        run.ui.choices = {-1};
        TypeSheet(sheet);
        if (sheet.disagreeing.empty()) {
            EXPECT_TRUE(run.ui.askedChoice.empty());
            EXPECT_FALSE(s().ctx.ErroreCalcolo);
            for (const auto& [box, text] : sheet.values) EXPECT_EQ(ShownNumber(box), ParseNumber(text)) << box;
            for (int box : kSheetParameters) {
                const bool typed = std::count(checked.begin(), checked.end(), box) > 0;
                EXPECT_EQ(form->Editor().IsShownDerived(box), !typed) << box;
            }
            Cancel();
            continue;
        }
        // Asked, and cancelled: every typed value stays as typed, on the page.
        ASSERT_EQ(run.ui.askedChoice.size(), 1u);
        const Disagreement expected = Expected(sheet);
        ASSERT_EQ(run.ui.askedChoice[0].choices.size(), expected.options.size());
        EXPECT_EQ(run.ui.askedChoice[0].cancel, Text(14));
        for (const auto& [box, text] : sheet.values) EXPECT_EQ(Shown(box), WithLocaleSeparator(text)) << box;
        EXPECT_TRUE(form->CalculateButton()->isEnabled());
        EXPECT_FALSE(form->OkButton()->isEnabled());
        Cancel();

        for (std::size_t i = 0; i < expected.options.size(); ++i) {
            SCOPED_TRACE(i);
            run.ui.askedChoice.clear();
            run.ui.choices = {static_cast<int>(i)};
            TypeSheet(sheet);
            ASSERT_EQ(run.ui.askedChoice.size(), 1u);
            EXPECT_FALSE(s().ctx.ErroreCalcolo);
            const auto replaced = expected.Replaced(i);
            for (const auto& [box, text] : sheet.values) {
                if (std::count(replaced.begin(), replaced.end(), box)) continue;
                EXPECT_EQ(ShownNumber(box), ParseNumber(text)) << box;
            }
            for (const auto& [box, value] : expected.options[i].gives) {
                EXPECT_EQ(Shown(box),
                          WithLocaleSeparator(FormatFixed(value, DerivedDecimals(box), HalfRule::AwayFromZero)))
                    << box;
                EXPECT_TRUE(form->Editor().IsShownDerived(box)) << box;
            }
            EXPECT_TRUE(form->OkButton()->isEnabled());
            Cancel();
        }
    }
}

// The woofer of the 1 W sensitivity, typed and answered "keep Qes": Ok
// accepts Qes 0.38 and Qms 2.62 with the sensitivity they give; a retyped
// sensitivity is asked about again in Modify, not replaced.
TEST_F(KelvraTypedValues, TheWooferKeepsTheSheetsQValuesOrAsksAboutTheSensitivity) {
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const Disagreement expected = Expected(testing::kSensitivityWoofer);
    std::size_t keepQes = expected.options.size();
    for (std::size_t i = 0; i < expected.options.size(); ++i)
        if (expected.options[i].keeps == std::vector<int>{parameter::Qes}) keepQes = i;
    ASSERT_LT(keepQes, expected.options.size());
    run.ui.choices = {static_cast<int>(keepQes)};
    TypeSheet(testing::kSensitivityWoofer);
    ASSERT_EQ(run.ui.askedChoice.size(), 1u);
    const std::string& question = run.ui.askedChoice[0].text;
    EXPECT_NE(question.find(Text(calculator_text::Sensitivity)), std::string::npos) << question;
    EXPECT_NE(question.find(WithLocaleSeparator("87.8")), std::string::npos) << question;
    EXPECT_EQ(Shown(parameter::Qes), WithLocaleSeparator("0.38"));
    EXPECT_EQ(Shown(parameter::Qms), WithLocaleSeparator("2.62"));
    EXPECT_EQ(Shown(parameter::Spl), WithLocaleSeparator("89.65"));
    run.ui.answers = {true};
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    ASSERT_TRUE(s().AltoparlanteConfermato);
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Qes), 0.38f, 1e-6);
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Qms), 2.62f, 1e-6);

    // Modify: the sensitivity typed again over Qes and Qms typed again (Ok
    // shows Qes as typed, 0.38: typed with three decimals, it is typed anew).
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    QTest::mouseClick(form->ForwardArrow(), Qt::LeftButton);
    ASSERT_EQ(form->OpenTabIndex(), 1);
    EXPECT_EQ(Shown(parameter::Qes), WithLocaleSeparator("0.38"));
    TypeKeys(EditorBox(*form, parameter::Qes), "0.380");
    TypeKeys(EditorBox(*form, parameter::Spl), "87.8");
    run.ui.askedChoice.clear();
    run.ui.choices = {-1};
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    ASSERT_EQ(run.ui.askedChoice.size(), 1u);
    EXPECT_EQ(Shown(parameter::Qes), WithLocaleSeparator("0.380"));
    EXPECT_EQ(Shown(parameter::Spl), WithLocaleSeparator("87.8"));
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Qms), 2.62f, 1e-6);
}

// A sheet that agrees at its digits, Calcola, then Le typed on the next
// page and Calcola again: the typed values show as typed (Qts 0.45, not
// 0.450) and nothing is asked. Rewritten with three decimals, Qts 0.450 and
// Qms 3.060 gave Qes 0.528, which the 0.530 shown then disagreed with.
TEST_F(KelvraTypedValues, AnAgreeingSheetShowsAsTypedAndIsNotAskedAboutAgain) {
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const DataSheet& sheet = testing::kTenInchAgreeing;
    TypeSheet(sheet);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(run.ui.askedChoice.empty());
        EXPECT_FALSE(s().ctx.ErroreCalcolo);
        for (const auto& [box, text] : sheet.values) EXPECT_EQ(Shown(box), WithLocaleSeparator(text)) << box;
        EXPECT_TRUE(form->Editor().IsShownDerived(parameter::Vas));
        EXPECT_TRUE(form->OkButton()->isEnabled());
        if (round == 0) {
            QLineEdit* le = EditorBox(*form, parameter::Le);
            ASSERT_TRUE(le->isEnabled());
            TypeKeys(le, "0.9");
            QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
        }
    }
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Le), 0.9f, 1e-6);
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Qts), 0.45f, 1e-6);
    // Ok keeps them as typed too (it showed Qts 0.450, Mms 120.00, Le 0.90).
    run.ui.answers = {true};
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    ASSERT_TRUE(s().AltoparlanteConfermato);
    for (const auto& [box, text] : sheet.values) EXPECT_EQ(Shown(box), WithLocaleSeparator(text)) << box;
    EXPECT_EQ(Shown(parameter::Le), WithLocaleSeparator("0.9"));
}

// New driver, a sheet with Qts equal to Qms (they give no Qes): the
// calculation fails and says so. The wizard went on to the next page,
// greyed the Q boxes and lit Ok, and Ok, Yes and Save wrote a driver with
// Qes, Bl and the sensitivity at 0. It stays on the page with every value as
// typed and Ok off, in both languages; corrected, the calculation goes on.
TEST_F(KelvraTypedValues, AFailedCalculationStaysOnItsPageWithOkOff) {
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const DataSheet sheet{"QtsEqualsQms",
                          {{parameter::D, "165"},
                           {parameter::Re, "5.8"},
                           {parameter::Fs, "32"},
                           {parameter::Vas, "40"},
                           {parameter::Qts, "0.38"},
                           {parameter::Qms, "0.38"}},
                          {}};
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language ? "Italian" : "English");
        form->Flag(language)->click();
        run.ui.shown.clear();
        run.ui.questions.clear();
        TypeSheet(sheet);
        ASSERT_EQ(run.ui.shown.size(), 1u);
        // It names the values that disagree, as typed; nothing was measured
        // (string 36 says to check the measured values).
        std::string named = Text(476);
        named.replace(named.find("%1"), 2,
                      "Qts " + WithLocaleSeparator("0.38") + " " + Text(176) + " Qms " + WithLocaleSeparator("0.38"));
        EXPECT_EQ(run.ui.shown[0].text, named);
        EXPECT_TRUE(s().ctx.ErroreCalcolo);
        EXPECT_EQ(form->OpenTabIndex(), 1);
        for (int box : {parameter::Vas, parameter::Qts, parameter::Qms})
            EXPECT_TRUE(EditorBox(*form, box)->isEnabled()) << box;
        EXPECT_TRUE(form->CalculateButton()->isEnabled());
        EXPECT_FALSE(form->OkButton()->isEnabled());
        for (const auto& [box, text] : sheet.values) EXPECT_EQ(Shown(box), WithLocaleSeparator(text)) << box;
        for (int box : {parameter::Mms, parameter::Cms, parameter::Qes, parameter::Bxl, parameter::Spl})
            EXPECT_EQ(Shown(box), "") << box;
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(run.ui.questions.empty());
        EXPECT_FALSE(s().AltoparlanteConfermato);
        EXPECT_FALSE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());

        TypeKeys(EditorBox(*form, parameter::Qms), "3.5");
        QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
        EXPECT_FALSE(s().ctx.ErroreCalcolo);
        EXPECT_EQ(run.ui.shown.size(), 1u);
        EXPECT_TRUE(form->OkButton()->isEnabled());
        EXPECT_TRUE(EditorBox(*form, parameter::Le)->isEnabled());
        EXPECT_FALSE(Shown(parameter::Qes).empty());
        Cancel();
    }
}

// Modify of a driver whose own Mms 40 g, Vas 70 l and Cms 0.6 mm/N disagree,
// with Fs typed from 30 to 28 Hz: each answer told what it gives at the old
// Fs ("Keep Vas 70 l - Worked out: Mms 55.41 g") and gave another figure
// (63.61 g at 28 Hz). Every figure an answer shows is what the boxes, the
// driver and its saved file then hold.
TEST_F(KelvraTypedValues, EachAnswerAboutAModifiedDriverGivesTheFiguresItShows) {
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    clsLoudspeaker own;
    testing::SetKelvraWoofer(own, "W40");
    const std::pair<int, float> values[] = {{parameter::Xmx, 5.0f},  {parameter::Mms, 40.0f}, {parameter::Vas, 70.0f},
                                            {parameter::Cms, 0.6f},  {parameter::Bxl, 7.0f}};
    for (const auto& [p, v] : values) own.SetParameter(p, Variant(v));
    ProgramContext ctx;
    std::string file = run.root.path() + "/docs/W40.spk";
    ASSERT_TRUE(own.Save(ctx, file, true));

    std::size_t answers = 1;
    for (std::size_t i = 0; i < answers; ++i) {
        SCOPED_TRACE(i);
        run.ui.openAnswers = {file};
        form->Action("mnuFileCaricaAltoparlante")->trigger();
        ASSERT_EQ(form->NamePlate()->text(), "W40");
        AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
        form->Action("mnuAltoparlanteModifica")->trigger();
        QTest::mouseClick(form->ForwardArrow(), Qt::LeftButton);
        ASSERT_EQ(form->OpenTabIndex(), 1);
        std::map<int, std::string> before;
        for (int box : kMassParameters) before[box] = Shown(box);
        TypeKeys(EditorBox(*form, parameter::Fs), "28");
        run.ui.askedChoice.clear();
        run.ui.choices = {static_cast<int>(i)};
        QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
        ASSERT_EQ(run.ui.askedChoice.size(), 1u);
        answers = run.ui.askedChoice[0].choices.size();
        ASSERT_GE(answers, 2u);
        const std::string answer = run.ui.askedChoice[0].choices[i];
        ASSERT_FALSE(s().ctx.ErroreCalcolo);
        int workedOut = 0;
        for (int box : kMassParameters) {
            if (Shown(box) == before[box]) continue;
            ++workedOut;
            EXPECT_NE(answer.find(Shown(box)), std::string::npos) << Shown(box) << " not in: " << answer;
        }
        EXPECT_GE(workedOut, 1);
        std::map<int, std::string> shown;
        for (int box : kMassParameters) shown[box] = Shown(box);

        QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
        run.ui.answers = {true};
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        ASSERT_TRUE(s().AltoparlanteConfermato);
        const std::string saved = run.root.path() + "/docs/W40-" + std::to_string(i) + ".spk";
        run.ui.saveAnswers = {saved};
        form->Action("mnuFileSalvaAltoparlante")->trigger();
        clsLoudspeaker back;
        std::string name = saved;
        ASSERT_TRUE(back.Load(ctx, name, true));
        EXPECT_FLOAT_EQ(back.ParameterSingle(parameter::Fs), 28.0f);
        for (int box : kMassParameters)
            EXPECT_NEAR(back.ParameterSingle(box), ParseNumber(shown[box]), 0.006) << box;
    }
}

}  // namespace
}  // namespace zeph
