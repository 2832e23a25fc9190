// What the driver program tells the user: a refused data sheet says what is
// needed, the help of a measured value says how to measure it, and the help
// page shows whatever the desktop does with it.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>
#include <string>

#include "common/dates.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"
#include "platform/number_box.h"
#include "support/scripted_shell.h"

namespace zeph {
namespace {

using testing::AnswerProperties;
using testing::KelvraMainFormTest;
using testing::TypeInto;

// The data sheet's name, Zn and Dn were refused by a red mark alone; the
// parameter page already said what it needed.
TEST_F(KelvraMainFormTest, TheDataSheetsRefusalsSayWhatIsNeeded) {
    struct Case {
        const char* name;
        const char* zn;
        const char* dn;
        int refused;  // the box refused (marked), and what is said
        int text;
    };
    const Case cases[] = {
        {"   ", "8", "200", parameter::Name, 186},
        {"W1", "", "200", parameter::Zn, 187},
        {"W1", "8", "0", parameter::Dn, 188},
    };
    for (int language : {0, 1}) {
        form->Flag(language)->click();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(language) + " " + std::to_string(c.refused));
            AnswerProperties([](PropertiesDialogWidget& dialog) {
                TypeInto(dialog.NameBox(), "W1");
                dialog.cmdOk_Click();
            });
            form->Action("mnuAltoparlanteNuovo")->trigger();
            TypeInto(form->Editor().Box(parameter::Name), c.name);
            TypeInto(form->Editor().Box(parameter::Zn), c.zn);
            TypeInto(form->Editor().Box(parameter::Dn), c.dn);
            run.ui.shown.clear();
            form->ForwardArrow()->click();
            ASSERT_EQ(run.ui.shown.size(), 1u);
            EXPECT_FALSE(Text(c.text).empty());
            EXPECT_EQ(run.ui.shown[0].text, Text(c.text));
            EXPECT_EQ(form->OpenTabIndex(), 0);  // the page stays
            EXPECT_EQ(form->Editor().Box(c.refused)->palette().color(QPalette::Base), QColor(Qt::red));  // marked
            form->CancelButton()->click();
        }
    }
}

// The measurement page's values are measured: their help said to copy them
// from the maker's data sheet.
TEST_F(KelvraMainFormTest, TheHelpOfAMeasuredValueSaysHowToMeasureIt) {
    s().settings->Environment[kelvra_settings::MostraSuggerimenti] = Variant(true);
    form->ShowTips();
    const int boxes[] = {parameter::Zo, kFieldZ12, parameter::F1, parameter::F2, parameter::MaTest, parameter::FMa};
    for (int language : {0, 1}) {
        form->Flag(language)->click();
        const QString dataSheet = QString::fromStdString(Text(304));
        ASSERT_FALSE(dataSheet.isEmpty());
        for (int field : boxes) {
            SCOPED_TRACE(std::to_string(language) + " " + std::to_string(field));
            form->ShowHelpFor(field);
            const QString help = form->HelpPane()->toPlainText();
            EXPECT_FALSE(help.contains(dataSheet)) << help.toStdString();
            const QString secondLine = help.section('\n', 1, 1);
            EXPECT_GT(secondLine.size(), 20) << help.toStdString();
            EXPECT_EQ(secondLine.toStdString(), Text(field == kFieldZ12 ? 190 : 189 + field - parameter::Zo));
        }
    }
}

// A new driver of the given type on its parameters page, with the help pane
// shown, as a user reads the help of the boxes a data sheet fills.
class KelvraFieldHelpTest : public KelvraMainFormTest {
protected:
    void StartSheetWithHelp(int type) {
        s().settings->Environment[kelvra_settings::MostraSuggerimenti] = Variant(true);
        form->ShowTips();
        AnswerProperties([](PropertiesDialogWidget& dialog) {
            TypeInto(dialog.NameBox(), "H1");
            dialog.cmdOk_Click();
        });
        form->Action("mnuAltoparlanteNuovo")->trigger();
        form->Editor().SetTypeIndex(type);
        TypeInto(form->Editor().Box(parameter::Zn), "8");
        TypeInto(form->Editor().Box(parameter::Dn), "150");
        form->ForwardArrow()->click();
        ASSERT_EQ(form->OpenTabIndex(), 1);
    }
    // The help of each of `fields` holds the words given for each language.
    void ExpectHelpSays(std::initializer_list<int> fields, const std::pair<int, const char*> (&says)[2]) {
        for (const auto& [language, words] : says) {
            form->Flag(language)->click();
            for (int field : fields) {
                SCOPED_TRACE(std::to_string(language) + " " + std::to_string(field));
                form->ShowHelpFor(field);
                EXPECT_TRUE(form->HelpPane()->toPlainText().contains(QString::fromUtf8(words)))
                    << form->HelpPane()->toPlainText().toStdString();
            }
        }
    }
    template <std::size_t N>
    void TypeSheet(const std::pair<int, const char*> (&sheet)[N]) {
        for (const auto& [field, text] : sheet)
            TypeInto(form->Editor().Box(field), testing::WithLocaleSeparator(text).c_str());
    }
    std::string BoxText(int field) { return form->Editor().Box(field)->text().toStdString(); }
};

// The help of Mms, Vas and Cms says what the calculation needs: one of them
// (with D and Fs) gives the other two. It said two were needed, and a user
// with a data sheet that gives only Mms looked for a second value.
TEST_F(KelvraFieldHelpTest, TheHelpOfTheMassValuesSaysOneIsEnough) {
    StartSheetWithHelp(kTypeWoofer);
    ExpectHelpSays({parameter::Mms, parameter::Vas, parameter::Cms},
                   {{1, "Ne basta uno fra Mms, Vas e Cms"}, {0, "One of Mms, Vas and Cms is enough"}});
    // And so it is: a woofer's sheet with Mms alone of the three is derived.
    TypeSheet({{parameter::D, "130"}, {parameter::Xmx, "5"}, {parameter::Re, "6"}, {parameter::Fs, "40"},
               {parameter::Mms, "12"}, {parameter::Qts, "0.35"}, {parameter::Qms, "5"}});
    form->CalculateButton()->click();
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(BoxText(parameter::Vas), testing::WithLocaleSeparator("32.46"));
    EXPECT_EQ(BoxText(parameter::Cms), testing::WithLocaleSeparator("1.32"));
}

// A midrange or tweeter: its Q values' help says what its check asks for.
// It said that two of Qts, Qes and Qms were enough, which the check refuses,
// and without Mms, Vas or Cms only Qts with Qms (and a sensitivity) give Qes.
TEST_F(KelvraFieldHelpTest, TheHelpOfAMidrangesQValuesSaysWhatItNeeds) {
    StartSheetWithHelp(1);
    ExpectHelpSays({parameter::Qts, parameter::Qms, parameter::Spl},
                   {{1, "Senza Mms, Vas e Cms inserisci Qts, Qms e SPL"},
                    {0, "Without Mms, Vas and Cms, type Qts, Qms and SPL"}});
    // And so it is: two Q values are refused, the sensitivity beside them
    // gives Qes.
    TypeSheet({{parameter::D, "80"}, {parameter::Xmx, "2"}, {parameter::Re, "6"}, {parameter::Fs, "300"},
               {parameter::Qts, "0.6"}, {parameter::Qms, "2"}});
    form->CalculateButton()->click();
    EXPECT_TRUE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(form->Editor().Mark(parameter::Spl), FieldMark::Error);
    EXPECT_TRUE(BoxText(parameter::Qes).empty());
    TypeInto(form->Editor().Box(parameter::Spl), "90");
    form->CalculateButton()->click();
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(BoxText(parameter::Qes), testing::WithLocaleSeparator("0.857"));
}

// A date the driver's properties refuse stays in its box as typed, with a
// message in the user's language that names it and the form a date takes;
// it was replaced by today's date with only a red mark. A correct date then
// goes through.
TEST_F(KelvraMainFormTest, ADateThePropertiesRefuseStaysAsTypedWithAMessage) {
    LoadWoofer();
    const struct {
        int language;
        const char* says;
        const char* corrected;
    } cases[] = {{0, "is not a date", "2024-02-29"}, {1, "non è una data", "2024-03-01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        form->Flag(c.language)->click();
        run.ui.shown.clear();
        bool answered = false;
        AnswerProperties(
            [&](PropertiesDialogWidget& dialog) {
                TypeInto(dialog.NameBox(), "D1");
                TypeInto(dialog.DateBox(), "31/02/2024");
                dialog.cmdOk_Click();
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(dialog.DateBox()->text().toStdString(), "31/02/2024");
                EXPECT_EQ(run.ui.shown.size(), 1u);
                if (!run.ui.shown.empty()) {
                    EXPECT_NE(run.ui.shown[0].text.find("31/02/2024"), std::string::npos) << run.ui.shown[0].text;
                    EXPECT_NE(run.ui.shown[0].text.find(c.says), std::string::npos) << run.ui.shown[0].text;
                }
                TypeInto(dialog.DateBox(), c.corrected);
                dialog.cmdOk_Click();
            },
            &answered);
        form->Action("mnuFileProprieta")->trigger();
        ASSERT_TRUE(answered);
        EXPECT_EQ(s().NomeAltoparlante, "D1");
        EXPECT_EQ(FormatDateIso(s().Altoparlante.Parameter(parameter::Date).toDate()), c.corrected);
    }
}

// The desktop's opener may take the help page and then find no program for
// it (no browser installed): F1 then shows the page in the program's own
// viewer, as it does without any opener. It did nothing, without a word.
TEST_F(KelvraMainFormTest, HelpShowsItsOwnViewerWhenTheDesktopsOpenerFails) {
    testing::ScriptedShell shell;
    shell.openerFailsLater = true;
    form.reset();  // the window of the fixture lets go of the session first
    form = std::make_unique<KelvraMainForm>(s(), &shell);
    form->PrepareStartUp();
    form->show();
    form->Action("mnuAiuto")->trigger();
    ASSERT_EQ(shell.files.size(), 1u);
    EXPECT_EQ(form->findChild<QDialog*>("frmHelpViewer"), nullptr);  // the opener is still at work
    ASSERT_EQ(shell.lateOpenFailures.size(), 1u);
    shell.lateOpenFailures[0]();
    auto* viewer = form->findChild<QDialog*>("frmHelpViewer");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->windowTitle().endsWith(QString::fromStdString(shell.files[0])));
    ASSERT_NE(viewer->findChild<QTextBrowser*>(), nullptr);
    EXPECT_FALSE(viewer->findChild<QTextBrowser*>()->toPlainText().isEmpty());

    // An opener that does its work leaves the program's viewer alone.
    viewer->hide();
    shell.openerFailsLater = false;
    form->Action("mnuAiuto")->trigger();
    EXPECT_EQ(shell.files.size(), 2u);
    EXPECT_EQ(shell.lateOpenFailures.size(), 1u);
    EXPECT_FALSE(viewer->isVisible());
}

// A driver file holds no double quote: one typed in the driver's name, its
// description, designer or notes was saved as an apostrophe, the box showing
// one thing and the file holding another. It is refused as it is typed, and
// the box says why.
TEST_F(KelvraMainFormTest, ADoubleQuoteIsRefusedAtTheKeyWithItsReason) {
    form->show();
    for (int language : {0, 1}) {
        form->Flag(language)->click();
        const QString reason = QString::fromStdString(Text(195));
        ASSERT_FALSE(reason.isEmpty());
        auto expectRefused = [&](QWidget* box, const QString& text, const QString& kept) {
            EXPECT_EQ(text, kept);
            EXPECT_NE(box->findChild<QWidget*>(kRefusalMarkName), nullptr);
            EXPECT_EQ(QToolTip::text(), reason);
        };
        bool seen = false;
        AnswerProperties(
            [&](PropertiesDialogWidget& dialog) {
                dialog.NameBox()->clear();
                QTest::keyClicks(dialog.NameBox(), "Big \"W\"");
                expectRefused(dialog.NameBox(), dialog.NameBox()->text(), "Big W");
                dialog.DesignerBox()->clear();
                QTest::keyClicks(dialog.DesignerBox(), "A \"B\"");
                expectRefused(dialog.DesignerBox(), dialog.DesignerBox()->text(), "A B");
                dialog.NotesBox()->clear();
                QTest::keyClicks(dialog.NotesBox(), "say \"hi\"");
                expectRefused(dialog.NotesBox(), dialog.NotesBox()->toPlainText(), "say hi");
                dialog.cmdOk_Click();
            },
            &seen);
        form->Action("mnuAltoparlanteNuovo")->trigger();
        ASSERT_TRUE(seen);
        for (int field : {parameter::Name, parameter::Text2}) {
            QLineEdit* box = form->Editor().Box(field);
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, "x\"y");
            expectRefused(box, box->text(), "xy");
        }
        form->CancelButton()->click();
    }
}

// A damaged driver file chosen with Open is refused with the file error
// naming where it went wrong, and the driver shown stays, with its file: a
// .crw frequency single precision cannot hold (it was taken as infinite and
// the graph went blank), and a .pbs file of no bytes or of NUL bytes, what a
// power cut can leave.
TEST_F(KelvraMainFormTest, ADamagedDriverFileIsRefusedAtOpenAndTheDriverStays) {
    const std::string woofer = LoadWoofer();
    const clsLoudspeaker before = s().Altoparlante.Copy();
    const std::string block = "6,30,4,0.4,0.02,0.0002,0,0,0.004,60,0.013\r\n";
    const std::string noRecord = "Item 1: fewer records than the format needs.";
    const struct {
        const char* name;
        std::string content, where;
    } cases[] = {
        {"huge.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n1e39,80,0,8,0\r\n30,80,0,8,0\r\n" + block,
         "Line 4: a number within the range of the value was expected."},
        {"empty.pbs", "", noRecord},
        {"nul.pbs", std::string(65536, '\0'), noRecord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = run.root.path() + "/docs/" + c.name;
        ASSERT_TRUE(WriteFileAtomic(path, c.content));
        run.ui.shown.clear();
        run.ui.openAnswers = {path};
        form->Action("mnuFileCaricaAltoparlante")->trigger();
        ASSERT_EQ(run.ui.shown.size(), 1u) << ::testing::PrintToString(run.ui.ShownTexts());
        EXPECT_EQ(run.ui.shown[0].text.rfind("File: " + path + " - ", 0), 0u) << run.ui.shown[0].text;
        EXPECT_NE(run.ui.shown[0].text.find("\n" + c.where), std::string::npos) << run.ui.shown[0].text;
        EXPECT_TRUE(s().Altoparlante.SameParameters(before));
        EXPECT_EQ(s().SpeakerFile, woofer);
        EXPECT_TRUE(s().AltoparlanteSalvato);
    }
}

}  // namespace
}  // namespace zeph
