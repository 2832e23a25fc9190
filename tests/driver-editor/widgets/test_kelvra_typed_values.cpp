// Data sheets typed into the driver program's main window as a user types
// them: values that agree at their digits are kept as typed, values that
// disagree are asked about before anything is replaced, and each answer keeps
// what it says. Derived values show in a colour of their own.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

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

    // Modify: the sensitivity typed again over Qes and Qms typed again.
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    QTest::mouseClick(form->ForwardArrow(), Qt::LeftButton);
    ASSERT_EQ(form->OpenTabIndex(), 1);
    TypeKeys(EditorBox(*form, parameter::Qes), "0.38");
    TypeKeys(EditorBox(*form, parameter::Spl), "87.8");
    run.ui.askedChoice.clear();
    run.ui.choices = {-1};
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    ASSERT_EQ(run.ui.askedChoice.size(), 1u);
    EXPECT_EQ(Shown(parameter::Qes), WithLocaleSeparator("0.38"));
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
}

}  // namespace
}  // namespace zeph
