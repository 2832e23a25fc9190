// Data sheets typed as printed disagree with themselves: the question the
// window asks about them, on the program's own dialogs, tells in a few lines
// what disagrees and offers a few answers, each whole; every answer shows on
// request in a list that scrolls. It fits the screen in both languages, the
// answer taken changes what it says and Cancel nothing.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/program_context.h"
#include "common/rounding.h"
#include "driver-editor/procedures/data_sheets.h"
#include "driver-editor/procedures/thiele_small_calculator.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"
#include "platform/qt_ui_services.h"
#include "support/modal_answer.h"
#include "support/text_fit.h"

namespace zeph {
namespace {

using testing::DataSheet;
using testing::EditorBox;
using testing::KelvraMainFormTest;
using testing::TypeKeys;
using testing::WithLocaleSeparator;

// The answers told before the user asks for them all, at most.
constexpr int kAnswersTold = 4;

// What of a question does not show whole: a text cut or in a shrunk face,
// a row of the list whose wrapped text is taller or wider than the row, the
// dialog beyond the screen, more buttons than an answer, a cancel and a
// switch.
std::vector<std::string> QuestionFaults(QDialog& dialog) {
    std::vector<std::string> faults = testing::TextsThatDoNotFit(&dialog);
    for (std::string& fault : testing::TextsInShrunkFonts(&dialog)) faults.push_back(std::move(fault));
    for (std::string& fault : testing::TextsInAnotherFace(&dialog)) faults.push_back(std::move(fault));
    const QRect screen = dialog.screen()->availableGeometry();
    if (!screen.contains(dialog.frameGeometry()))
        faults.push_back("the question (" + std::to_string(dialog.frameGeometry().width()) + "x" +
                         std::to_string(dialog.frameGeometry().height()) + ") leaves the screen (" +
                         std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + ")");
    int buttons = 0;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) buttons += button->isVisibleTo(&dialog);
    if (buttons > 2) faults.push_back("a row of " + std::to_string(buttons) + " buttons");
    for (const QTableWidget* list : dialog.findChildren<QTableWidget*>()) {
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        const int room = list->columnWidth(0) - margin;
        if (list->columnWidth(0) > list->viewport()->width())
            faults.push_back("the list's column is wider than the list");
        for (int row = 0; row < list->rowCount(); ++row) {
            if (list->isRowHidden(row)) continue;
            const QString text = list->item(row, 0)->text();
            const QRect needed = QFontMetrics(list->font()).boundingRect(QRect(0, 0, room, 100000),
                                                                          Qt::TextWordWrap | Qt::AlignLeft, text);
            if (needed.height() > list->rowHeight(row) || needed.width() > room)
                faults.push_back("answer " + std::to_string(row) + " needs " + std::to_string(needed.width()) + "x" +
                                 std::to_string(needed.height()) + ", has " + std::to_string(room) + "x" +
                                 std::to_string(list->rowHeight(row)) + ": " + text.toStdString());
        }
    }
    return faults;
}

class KelvraChoiceQuestion : public KelvraMainFormTest {
protected:
    void SetUp() override {
        KelvraMainFormTest::SetUp();
        form->resize(1024, 600);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // New driver, its first page, then the sheet typed key by key.
    void TypeSheet(const DataSheet& sheet) {
        testing::StartNewDriverByKeys(*form, sheet.name);
        ASSERT_EQ(form->OpenTabIndex(), 1);
        TypeKeys(EditorBox(*form, parameter::Xmx), "6");
        for (const auto& [box, text] : sheet.values) TypeKeys(EditorBox(*form, box), text);
    }
    // Calcola with the program's own dialogs; `answer` acts on the question
    // while it shows (it is not called when none comes).
    bool CalculateAnswering(const std::function<void(QDialog&)>& answer) {
        QtUiServices dialogs(form.get(), "Kelvra");
        ScopedFlag<UiServices*> route(s().ctx.Ui, &dialogs);
        bool asked = false;
        testing::WhenModalMatches([](QWidget* modal) { return qobject_cast<QDialog*>(modal) != nullptr; },
                                  [&](QWidget* modal) {
                                      asked = true;
                                      answer(*qobject_cast<QDialog*>(modal));
                                  },
                                  "asking which values to keep", 3000);
        QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
        return asked;
    }
    std::string Shown(int box) { return EditorBox(*form, box)->text().toStdString(); }
    // New driver of `type`, its first page, then the sheet typed key by key.
    void TypeSheetOfType(const DataSheet& sheet, int type) {
        testing::AnswerProperties([&sheet](PropertiesDialogWidget& dialog) {
            testing::TypeInto(dialog.NameBox(), sheet.name);
            dialog.cmdOk_Click();
        });
        form->Action("mnuAltoparlanteNuovo")->trigger();
        form->Editor().SetTypeIndex(type);
        TypeKeys(EditorBox(*form, parameter::Zn), "8");
        TypeKeys(EditorBox(*form, parameter::Dn), "250");
        QTest::mouseClick(form->ForwardArrow(), Qt::LeftButton);
        ASSERT_EQ(form->OpenTabIndex(), 1);
        TypeKeys(EditorBox(*form, parameter::Xmx), "6");
        for (const auto& [box, text] : sheet.values) TypeKeys(EditorBox(*form, box), text);
    }
};

// Looks at the question as it first shows and with every answer shown, and
// leaves it with Cancel.
void LookAndCancel(QDialog& dialog, std::vector<std::string>& faults, int& told, int& all) {
    QApplication::processEvents();
    for (std::string& fault : QuestionFaults(dialog)) faults.push_back("first: " + fault);
    auto* list = dialog.findChild<QTableWidget*>();
    if (!list) {
        faults.push_back("no list of answers");
        dialog.reject();
        return;
    }
    // No answer is drawn as chosen while the button that keeps it is greyed
    // (the list took the focus and drew the first answer as chosen).
    if (list->currentIndex().isValid() || list->selectionModel()->hasSelection())
        faults.push_back("an answer is drawn as chosen before the user chose one");
    if (dialog.findChild<QPushButton*>("choiceTake")->isEnabled()) faults.push_back("keep offered with nothing chosen");
    told = 0;
    for (int row = 0; row < list->rowCount(); ++row) told += !list->isRowHidden(row);
    all = list->rowCount();
    if (list->verticalScrollBar()->isVisible()) faults.push_back("the answers told first need the scroll bar");
    if (auto* showAll = dialog.findChild<QCheckBox*>()) {
        showAll->click();
        QApplication::processEvents();
        for (std::string& fault : QuestionFaults(dialog)) faults.push_back("all: " + fault);
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->isRowHidden(row)) faults.push_back("answer " + std::to_string(row) + " hidden after all asked");
    }
    dialog.findChild<QPushButton*>("choiceCancel")->click();
}

// The two sheets of a new user's first drivers, typed as printed: the
// question shows each answer whole and fits the screen, English and Italian;
// Cancel leaves every value as typed.
TEST_F(KelvraChoiceQuestion, EveryAnswerShowsWholeAndTheQuestionFitsTheScreen) {
    for (const int language : {0, 1}) {
        form->Flag(language)->click();
        for (const DataSheet& sheet : {testing::kTenInchSubwoofer, testing::kSixInchWoofer}) {
            SCOPED_TRACE(std::string(language ? "Italian " : "English ") + sheet.name);
            TypeSheet(sheet);
            std::vector<std::string> faults;
            int told = 0, all = 0;
            std::string question;
            ASSERT_TRUE(CalculateAnswering([&](QDialog& dialog) {
                if (auto* text = dialog.findChild<QLabel*>("choiceText")) question = text->text().toStdString();
                LookAndCancel(dialog, faults, told, all);
            }));
            for (const std::string& fault : faults) ADD_FAILURE() << fault;
            EXPECT_GE(told, 2);
            EXPECT_LE(told, kAnswersTold);
            EXPECT_GT(all, told);
            EXPECT_LT(question.size(), 500u) << question;
            // Quoted in the locale's form: the sheet's Vas.
            EXPECT_NE(question.find(WithLocaleSeparator(sheet.values[4].second)),
                      std::string::npos)
                << question;
            for (const auto& [box, text] : sheet.values) EXPECT_EQ(Shown(box), WithLocaleSeparator(text)) << box;
            EXPECT_FALSE(form->OkButton()->isEnabled());
            QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
        }
    }
}

// The first answer taken through the dialog: the values it keeps stay as
// typed, those it works out show as derived, and the driver is ready for Ok.
TEST_F(KelvraChoiceQuestion, TheAnswerTakenKeepsWhatItSays) {
    TypeSheet(testing::kTenInchSubwoofer);
    std::string answer;
    ASSERT_TRUE(CalculateAnswering([&](QDialog& dialog) {
        auto* list = dialog.findChild<QTableWidget*>();
        ASSERT_NE(list, nullptr);
        auto* take = dialog.findChild<QPushButton*>("choiceTake");
        EXPECT_FALSE(take->isEnabled());  // nothing chosen yet
        answer = list->item(0, 0)->text().toStdString();
        list->selectRow(0);
        take->click();
    }));
    EXPECT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_TRUE(form->OkButton()->isEnabled());
    // The answer told first keeps Mms and Cms and the three Q values, and
    // works out Vas, Bl and the sensitivity.
    for (int box : {parameter::Mms, parameter::Cms, parameter::Qts, parameter::Qes, parameter::Qms}) {
        EXPECT_FALSE(form->Editor().IsShownDerived(box)) << box;
        for (const auto& [typed, text] : testing::kTenInchSubwoofer.values) {
            if (typed == box) {
                EXPECT_EQ(Shown(box), WithLocaleSeparator(text)) << box;
            }
        }
    }
    for (int box : {parameter::Vas, parameter::Bxl, parameter::Spl})
        EXPECT_TRUE(form->Editor().IsShownDerived(box)) << box;
    EXPECT_NE(answer.find(Shown(parameter::Vas)), std::string::npos) << answer;
}

// The sheet of kFiveInchWoofer calculated, Back, Forward, values typed over
// the calculated boxes and Ok, answered on the program's own dialogs in both
// languages: each kind of answer gives the accepted driver its "Worked out"
// figures, whose Q values and Bl agree at the decimals shown. Keep Bl 10
// accepted Qts 0.330 and Qes 0.380 beside Bl 10 (Qts 0.162 said).
TEST_F(KelvraChoiceQuestion, EachAnswerAtOkGivesTheDriverItsWorkedOutFigures) {
    for (const int language : {0, 1}) {
        form->Flag(language)->click();
        for (const testing::AnswerKind& kind : testing::AnswerKinds()) {
            SCOPED_TRACE(std::string(language ? "Italian " : "English ") + kind.name);
            TypeSheet(testing::kFiveInchWoofer);
            QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
            ASSERT_EQ(Shown(parameter::Bxl), WithLocaleSeparator("6.75"));
            CalcLead lead;
            lead.mass = parameter::Mms;
            lead.typed = testing::CheckedBoxes(testing::kFiveInchWoofer);
            auto typeOver = [&](const std::vector<std::pair<int, const char*>>& values) {
                QTest::mouseClick(form->BackArrow(), Qt::LeftButton);
                QTest::mouseClick(form->ForwardArrow(), Qt::LeftButton);
                lead.quality.clear();
                for (const auto& [box, text] : values) {
                    TypeKeys(EditorBox(*form, box), text);
                    lead.quality.push_back(box);
                    if (std::count(lead.typed.begin(), lead.typed.end(), box) == 0) lead.typed.push_back(box);
                }
            };
            if (!kind.calculated.empty()) {
                typeOver(kind.calculated);
                QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
            }
            typeOver(kind.typedOver);
            FieldTexts boxes;
            boxes.SetTypeIndex(kTypeWoofer);
            for (int box : {parameter::D, parameter::Re, parameter::Fs}) boxes.SetText(box, Shown(box));
            for (int box : kSheetParameters) boxes.SetText(box, Shown(box));
            clsLoudspeaker scratch;
            const std::optional<Disagreement> expected = CalcolaParametri(boxes, scratch, true, lead).disagreement;
            ASSERT_TRUE(expected);
            std::size_t answer = expected->options.size();
            for (std::size_t i = 0; i < expected->options.size(); ++i)
                if (expected->options[i].keeps == kind.keeps) answer = i;
            ASSERT_LT(answer, expected->options.size());

            QtUiServices dialogs(form.get(), "Kelvra");
            ScopedFlag<UiServices*> route(s().ctx.Ui, &dialogs);
            bool asked = false, confirmed = false;
            std::string told;
            testing::WhenModalMatches(
                [](QWidget* modal) { return modal->findChild<QTableWidget*>() != nullptr; },
                [&](QWidget* modal) {
                    asked = true;
                    auto* list = modal->findChild<QTableWidget*>();
                    if (auto* all = modal->findChild<QCheckBox*>("choiceShowAll")) all->setChecked(true);
                    told = list->item(static_cast<int>(answer), 0)->text().toStdString();
                    list->selectRow(static_cast<int>(answer));
                    testing::WhenModalMatches([](QWidget* next) { return qobject_cast<QMessageBox*>(next); },
                                              [&](QWidget* next) {
                                                  confirmed = true;
                                                  qobject_cast<QMessageBox*>(next)->button(QMessageBox::Yes)->click();
                                              },
                                              "asking to accept the driver", 3000);
                    modal->findChild<QPushButton*>("choiceTake")->click();
                },
                "asking which values to keep", 3000);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            ASSERT_TRUE(asked);
            ASSERT_TRUE(confirmed);
            ASSERT_TRUE(s().AltoparlanteConfermato);
            for (const auto& [box, value] : expected->options[answer].gives) {
                const std::string figure =
                    WithLocaleSeparator(FormatFixed(value, DerivedDecimals(box), HalfRule::AwayFromZero));
                EXPECT_EQ(Shown(box), figure) << box;
                EXPECT_NE(told.find(figure), std::string::npos) << figure << " not in: " << told;
            }
            for (const auto& [box, text] : kind.shows) EXPECT_EQ(Shown(box), WithLocaleSeparator(text)) << box;
            for (int box : kQualityParameters)
                EXPECT_NEAR(s().Altoparlante.ParameterSingle(box), ParseNumber(Shown(box)), 1e-6) << box;
            testing::ExpectQValuesAgreeAsShown([this](int box) {
                std::string text = Shown(box);
                std::replace(text.begin(), text.end(), ',', '.');
                return text;
            });
            // The next row starts a new driver without the save question.
            s().AltoparlanteConfermato = false;
            s().AltoparlanteSalvato = true;
        }
    }
}

// Sheets whose values disagree with one answer only: a woofer's Qms typed a
// tenth off (0.4 for 4), which only Qes and Qms together can start from, and
// a tweeter, whose Qes is checked against its Qts and Qms alone. The question
// named one value ("Qts 0.45 (56.7 %) do not agree with each other") and
// offered that one answer beside Cancel. It is a plain question naming every
// value that disagrees, with two answers each naming its figures: take what
// is worked out, or keep what was typed, the default, which changes nothing.
TEST_F(KelvraChoiceQuestion, ADisagreementWithOneAnswerAsksToTakeOrKeep) {
    struct OnlyAnswerRow {
        DataSheet sheet;
        int type;
        std::vector<const char*> named;  // in the question, each value as told
        int box;                         // the box the answer works out
        const char* typed;
        const char* worked;
    };
    const OnlyAnswerRow rows[] = {
        {{"QmsATenthOff",
          {{parameter::D, "198.67"}, {parameter::Re, "5.4"}, {parameter::Fs, "22.3"}, {parameter::Vas, "136.2"},
           {parameter::Qts, "0.45"}, {parameter::Qes, "0.38"}, {parameter::Qms, "0.4"}},
          {}},
         kTypeWoofer,
         {"Qes 0.38", "Qms 0.4", "Qts 0.195", "Qts 0.45"},
         parameter::Qts,
         "0.45",
         "0.195"},
        {{"TweeterQes",
          {{parameter::D, "25"}, {parameter::Re, "4.5"}, {parameter::Fs, "800"}, {parameter::Qts, "0.6"},
           {parameter::Qms, "2"}, {parameter::Qes, "0.7"}, {parameter::Spl, "90"}},
          {}},
         2,
         {"Qts 0.6", "Qms 2", "Qes 0.857", "Qes 0.7"},
         parameter::Qes,
         "0.7",
         "0.857"},
    };
    auto plain = [](QString text) { return text.replace(QChar(0xA0), ' ').toStdString(); };
    for (const int language : {0, 1}) {
        form->Flag(language)->click();
        for (const OnlyAnswerRow& row : rows) {
            SCOPED_TRACE(std::string(language ? "Italian " : "English ") + row.sheet.name);
            TypeSheetOfType(row.sheet, row.type);
            const std::string typed = WithLocaleSeparator(row.typed), worked = WithLocaleSeparator(row.worked);
            // Return gives the default answer: everything stays as typed.
            std::string question, take, keep;
            int buttons = 0;
            ASSERT_TRUE(CalculateAnswering([&](QDialog& dialog) {
                auto* box = qobject_cast<QMessageBox*>(&dialog);
                if (!box) dialog.reject();
                ASSERT_NE(box, nullptr) << "a list of one answer";
                question = plain(box->text());
                buttons = static_cast<int>(box->buttons().size());
                for (QAbstractButton* button : box->buttons())
                    (button == box->defaultButton() ? keep : take) = plain(button->text());
                QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
            }));
            for (const char* value : row.named)
                EXPECT_NE(question.find(WithLocaleSeparator(value)), std::string::npos) << value << ": " << question;
            EXPECT_EQ(buttons, 2);
            // In the language in use.
            EXPECT_EQ(question.rfind(language ? "Da " : "From ", 0), 0u) << question;
            EXPECT_EQ(take.rfind(language ? "Prendi " : "Take ", 0), 0u) << take;
            EXPECT_EQ(keep.rfind(language ? "Tieni " : "Keep ", 0), 0u) << keep;
            EXPECT_NE(keep.find(typed), std::string::npos) << keep;
            EXPECT_NE(take.find(worked), std::string::npos) << take;
            EXPECT_EQ(Shown(row.box), typed);
            EXPECT_FALSE(form->OkButton()->isEnabled());

            // The other answer takes the figure it names.
            ASSERT_TRUE(CalculateAnswering([&](QDialog& dialog) {
                auto* box = qobject_cast<QMessageBox*>(&dialog);
                if (!box) dialog.reject();
                ASSERT_NE(box, nullptr) << "a list of one answer";
                for (QAbstractButton* button : box->buttons())
                    if (button != box->defaultButton()) button->click();
            }));
            EXPECT_FALSE(s().ctx.ErroreCalcolo);
            EXPECT_EQ(Shown(row.box), worked);
            EXPECT_TRUE(form->Editor().IsShownDerived(row.box));
            for (const auto& [box, text] : row.sheet.values) {
                if (box != row.box) {
                    EXPECT_EQ(Shown(box), WithLocaleSeparator(text)) << box;
                }
            }
            EXPECT_TRUE(form->OkButton()->isEnabled());
            QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
        }
    }
}

}  // namespace
}  // namespace zeph
