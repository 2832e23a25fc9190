// The driver program's main window in both languages: the language switch,
// every text of the window, its pages, dialogs and menus whole in its
// control, the values in their boxes whole, readable captions and the help
// of every box.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QDialog>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QClipboard>
#include <fstream>
#include <map>
#include <tuple>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <complex>
#include <functional>
#include <gtest/gtest.h>

#include "driver-editor/widgets/kelvra_tabs.h"

#include <QTabWidget>
#include <set>

#include "platform/qt_ui_services.h"
#include "shared-windows/widgets/splash_window.h"
#include "support/modal_texts.h"
#include "support/text_fit.h"

#include "driver-editor/procedures/driver_curves_in_graph.h"
#include "driver-editor/procedures/kelvra_program_fixture.h"
#include "common/files.h"
#include "data/file_io.h"
#include "common/shell.h"
#include "common/numbers.h"
#include "driver-editor/widgets/curve_view_panel.h"
#include "driver-editor/widgets/kelvra_preferences_dialog.h"
#include "driver-editor/widgets/kelvra_main_form.h"
#include "driver-editor/widgets/kelvra_main_form_look.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"
#include "shared-windows/widgets/custom_menu.h"
#include "driver-editor/widgets/driver_wizard_panel.h"
#include "driver-editor/widgets/value_popup_dialog.h"
#include "graph/widget/bode_graph_widget.h"
#include "graph/widget/graph_output.h"
#include "graph/widget/graph_preferences_dialog.h"
#include "shared-windows/widgets/properties_dialog_widget.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "support/number_typing_cases.h"
#include "driver-editor/state/parameter_panels.h"
#include "support/program_timer_count.h"
#include "support/widget_colours.h"
#include "support/scripted_shell.h"

using zeph::testing::KelvraMainFormTest;
using zeph::testing::TypeInto;
using zeph::testing::AnswerProperties;
using zeph::testing::StartDriverOnItsParameterPage;

namespace zeph {
namespace {

using testing::LeastContrast;
using testing::AnswerProperties;
using testing::EditorBox;
using testing::WithLocaleSeparator;

// Each tab's title, bold, stands on the tab's flat top between its leaning
// sides with room to spare, in both languages: "Specifications" ran over
// both sides of its tab.
TEST_F(KelvraMainFormTest, TheTabTitlesStandBetweenTheTabsSides) {
    form->show();
    for (const int language : {0, 1}) {
        form->Flag(language)->click();
        for (int i = 0; i < 3; ++i) {
            const QLabel* label = form->TabLabel(i);
            const KelvraTabImage* tab = form->TabImage(i);
            ASSERT_NE(tab, nullptr);
            const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
            const int middle = label->geometry().center().x();
            const int left = middle - width / 2, right = middle + (width + 1) / 2;
            const int room = tab->width() - 2 * kTabSlant;
            EXPECT_GE(left, tab->geometry().left() + kTabSlant + testing::kTextMargin)
                << label->text().toStdString() << " needs " << width << " px, the top has " << room;
            EXPECT_LE(right, tab->geometry().right() - kTabSlant - testing::kTextMargin)
                << label->text().toStdString() << " needs " << width << " px, the top has " << room;
        }
    }
}

TEST_F(KelvraMainFormTest, FlagSwitchesTheLanguageOfCaptionsAndMenus) {
    const QString english = form->Action("mnuFileEsce")->text();
    form->Flag(1)->click();
    EXPECT_EQ(s().language->CurrentLanguage(), "italiano.lng");
    EXPECT_EQ(s().settings->Environment[kelvra_settings::FileLingua].toText(), "italiano.lng");
    EXPECT_EQ(form->Action("mnuFileEsce")->text().toStdString(), Text(5));
    EXPECT_NE(form->Action("mnuFileEsce")->text(), english);
    EXPECT_TRUE(form->Flag(0)->isEnabled());
    EXPECT_FALSE(form->Flag(1)->isEnabled());
    EXPECT_EQ(s().graph->Title(), Text(11));
    form->Flag(0)->click();
    EXPECT_EQ(form->Action("mnuFileEsce")->text(), english);
}

// The wizard's buttons speak the language in use: "Calculate" is no
// Italian word left in the English window.
TEST_F(KelvraMainFormTest, FlagSwitchesTheWizardsButtonsToo) {
    for (const auto& [flag, calculate, cancel] :
         {std::tuple{0, "Calculate", "Cancel"}, std::tuple{1, "Calcola", "Annulla"}, std::tuple{0, "Calculate", "Cancel"}}) {
        form->Flag(flag)->click();
        const auto buttons = form->findChildren<QPushButton*>("cmdCalcola");
        ASSERT_FALSE(buttons.isEmpty());
        for (const QPushButton* b : buttons) EXPECT_EQ(b->text().toStdString(), calculate) << flag;
        for (const QPushButton* b : form->findChildren<QPushButton*>("cmdAnnulla"))
            EXPECT_EQ(b->text().toStdString(), cancel) << flag;
    }
}

// The captions of the parameter page follow the language too: the slope's
// stayed English in the Italian window.
TEST_F(KelvraMainFormTest, FlagSwitchesTheSlopeCaption) {
    for (const auto& [flag, caption] : {std::pair{1, "Pendenza (dB/ott):"}, std::pair{0, "Slope (dB/oct):"}}) {
        form->Flag(flag)->click();
        const auto labels = form->findChildren<QLabel*>("LblSigla33");
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0]->text().toStdString(), caption) << flag;
    }
}

// A language switch while a driver is entered (the editor holds the menus
// off) keeps the three menu buttons on the bar, in the new language, with
// the name plate and the flags right of them; accepted, the menus open.
TEST_F(KelvraMainFormTest, FlagSwitchWhileEditingKeepsTheMenuButtons) {
    form->resize(1280, 800);
    form->show();
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "N12");
        dialog.cmdOk_Click();
    });
    form->Action("mnuAltoparlanteNuovo")->trigger();
    ASSERT_FALSE(s().menu.File);
    auto shownCaptions = [this] {
        std::vector<std::string> captions;
        for (const auto& text : form->MenuBar()->PaintedTexts()) captions.push_back(text.text.toStdString());
        return captions;
    };
    for (int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        QTest::mouseClick(form->Flag(flag), Qt::LeftButton);
        ASSERT_EQ(s().LanguageIndex, flag);
        EXPECT_EQ(shownCaptions(), (std::vector<std::string>{Text(1), Text(16), Text(144)}));
        const auto& buttons = form->MenuBar()->Buttons();
        ASSERT_GE(buttons.size(), 3u);
        EXPECT_GT(form->NamePlate()->x(), buttons[2].rect.right());
        EXPECT_GT(form->Flag(0)->x(), form->NamePlate()->x());
    }
    // Still off while editing: a click on File opens nothing.
    std::vector<QMenu*> opened;
    form->MenuBar()->PopupHandler = [&](QMenu* menu, const QPoint&) { opened.push_back(menu); };
    const QPoint fileButton = form->MenuBar()->Buttons()[0].rect.center();
    QTest::mouseClick(form->MenuBar(), Qt::LeftButton, {}, fileButton);
    EXPECT_TRUE(opened.empty());
    form->CancelButton()->click();
    QTest::mouseClick(form->MenuBar(), Qt::LeftButton, {}, fileButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], form->Menu(0));
}

// The curves' captions and the cursor read-out panel follow the flag, both
// ways, with or without a driver: no text of the old language stays.
TEST_F(KelvraMainFormTest, FlagSwitchRetranslatesTheCurveCaptionsAndTheReadOutPanel) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    for (const bool driver : {false, true}) {
        if (driver) LoadWoofer();
        s().graph->CursorVisible(true);
        for (const int language : {1, 0}) {
            form->Flag(language)->click();
            const std::string impedance = Text(67);
            const std::string imported = Text(67) + " " + Text(79);
            EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::DriverImpedance), impedance) << language;
            EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::ImportedImpedance), imported) << language;
            EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::DriverSpl), Text(65)) << language;
            QStringList shown;
            for (QLabel* label : form->Graph()->CursorPanel()->findChildren<QLabel*>())
                if (label->isVisible()) shown << label->text();
            if (driver) {
                EXPECT_TRUE(shown.contains(QString::fromStdString(impedance + ":"))) << shown.join("|").toStdString();
            }
            EXPECT_TRUE(shown.contains(QString::fromStdString(Text(BodeGraph::kFrequencyString) + ":")))
                << shown.join("|").toStdString();
            // The other language's words are gone from the panel.
            const std::string other = language == 1 ? "Impedance:" : "Impedenza:";
            EXPECT_FALSE(shown.contains(QString::fromStdString(other))) << shown.join("|").toStdString();
            // And from the coil list of the driver shown.
            auto* coils = form->findChild<QComboBox*>("cmbBobine");
            ASSERT_NE(coils, nullptr);
            if (driver) {
                EXPECT_EQ(coils->itemText(0).toStdString(), Text(70)) << language;
            }
        }
    }
}

// The flag of the language in use is disabled and keeps its colours; the
// other one shows its colours too.
TEST_F(KelvraMainFormTest, BothFlagsKeepTheirColoursWhicheverLanguageIsInUse) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        form->Flag(language)->click();
        ASSERT_FALSE(form->Flag(language)->isEnabled());
        EXPECT_TRUE(testing::ShowsColour(form->Flag(0), testing::kEnglishFlagRed));
        EXPECT_TRUE(testing::ShowsColour(form->Flag(1), testing::kItalianFlagRed));
    }
}

// Every text of the main form, on each of its tabs, fits its control in
// English and in Italian, in the programs' normal control font or a larger one.
TEST_F(KelvraMainFormTest, EveryTextFitsInBothLanguages) {
    LoadWoofer();
    form->resize(1280, 800);
    form->show();
    for (int language : {0, 1}) {
        if (language == 1) form->Flag(1)->click();
        form->Refresh();
        QCoreApplication::processEvents();
        std::vector<QTabWidget*> tabs;
        for (QTabWidget* t : form->findChildren<QTabWidget*>()) tabs.push_back(t);
        std::set<std::string> faults;
        const auto look = [&] {
            for (const std::string& fault : zeph::testing::TextsThatDoNotFit(form.get())) faults.insert(fault);
            for (const std::string& fault : zeph::testing::TextsInShrunkFonts(form.get())) faults.insert(fault);
            for (const std::string& fault : zeph::testing::TextsInAnotherFace(form.get())) faults.insert(fault);
        };
        look();
        // The walk reaches the form's captions.
        int labels = 0;
        for (const QLabel* l : form->findChildren<QLabel*>()) labels += l->isVisibleTo(form.get()) && !l->text().isEmpty();
        EXPECT_GT(labels, 10);
        for (QTabWidget* t : tabs) {
            for (int i = 0; i < t->count(); ++i) {
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                look();
            }
            t->setCurrentIndex(0);
        }
        // The form's own tab panels (data sheet, parameters, curves).
        for (int tab = 0; tab < 3; ++tab) {
            form->OpenTab(tab);
            QCoreApplication::processEvents();
            look();
        }
        form->OpenTab(0);
        // While the driver is modified its pages show their step buttons
        // beside the boxes; both pages are looked at, then the change is
        // dropped.
        AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
        form->Action("mnuAltoparlanteModifica")->trigger();
        QCoreApplication::processEvents();
        look();
        form->ForwardArrow()->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(form->OpenTabIndex(), 1);
        look();
        form->CancelButton()->click();
        QCoreApplication::processEvents();
        for (const std::string& fault : faults) ADD_FAILURE() << (language ? "Italian: " : "English: ") << fault;
    }
}

// Every dialog of the driver program, its menus and its About window, in
// both languages.
TEST_F(KelvraMainFormTest, EveryTextOfTheDialogsAndMenusFitsInBothLanguages) {
    LoadWoofer();
    form->resize(1280, 800);
    form->show();
    for (int language : {0, 1}) {
        if (language == 1) form->Flag(1)->click();
        form->Refresh();
        QCoreApplication::processEvents();
        const std::string in = language ? "Italian: " : "English: ";
        const struct {
            const char* name;
            std::function<void()> open;
        } dialogs[] = {
            {"preferences", [&] { form->Action("mnuFilePreferenze")->trigger(); }},
            {"driver properties", [&] { form->Action("mnuFileProprieta")->trigger(); }},
            {"pasted parameters", [&] { form->Action("mnuImportaParametriDaTesto")->trigger(); }},
            {"graph properties", [&] { form->Output().ShowProperties(); }},
        };
        for (const auto& dialog : dialogs) zeph::testing::ExpectModalTextsFit(in + dialog.name, dialog.open);
        // The value pop-ups of the parameter panel, while a driver is edited.
        // Editing starts with the driver's properties, confirmed.
        zeph::testing::ExpectModalTextsFit(
            in + "driver properties on editing", [&] { form->Action("mnuAltoparlanteModifica")->trigger(); },
            [](QWidget* properties) { properties->findChild<QPushButton*>("cmdOk")->click(); });
        QCoreApplication::processEvents();
        for (const char* button : {"cmdInputSd", "cmdInputHbHt"}) {
            auto* opener = form->findChild<QPushButton*>(button);
            ASSERT_NE(opener, nullptr) << button;
            // The wizard's steps up to the one that edits the parameter panel.
            for (int step = 0; step < 8 && !opener->isEnabled(); ++step) {
                form->ForwardArrow()->click();
                QCoreApplication::processEvents();
            }
            zeph::testing::ExpectModalTextsFit(in + button, [opener] { opener->click(); });
        }
        form->CancelButton()->click();
        QCoreApplication::processEvents();

        std::string longest;
        for (int n = 0; n < 1000; ++n)
            if (Text(n).size() > longest.size()) longest = Text(n);
        QtUiServices boxes(form.get(), "Kelvra");
        zeph::testing::ExpectModalTextsFit(in + "question box",
                                           [&] { boxes.AskYesNo(longest, MessageIcon::Question); });

        for (int m = 0; m < 3; ++m)
            for (const std::string& fault : zeph::testing::MenuTextsThatDoNotFit(form->Menu(m), 1280))
                ADD_FAILURE() << in << fault;

        form->Action("mnuInformazioni")->trigger();
        QCoreApplication::processEvents();
        auto* about = form->findChild<SplashWindow*>();
        ASSERT_NE(about, nullptr);
        for (const std::string& fault : zeph::testing::TextsThatDoNotFit(about)) ADD_FAILURE() << in << "About: " << fault;
        delete about;
    }
}

// Every caption of the two editor pages shows its whole text in the room
// the input panel leaves it, on one line or wrapped.
TEST_F(KelvraMainFormTest, EditorCaptionsFitTheirRoom) {
    LoadWoofer();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    for (int tab = 0; tab < 2; ++tab) {
        form->OpenTab(tab);
        QApplication::processEvents();
        for (QLabel* label : form->TabPanel(tab)->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(form.get()) || label->text().isEmpty() || label->textFormat() == Qt::RichText ||
                label->text().startsWith('<'))
                continue;
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, label->contentsRect().width(), 10000), label->wordWrap() ? Qt::TextWordWrap : 0,
                label->text());
            EXPECT_LE(needed.width(), label->contentsRect().width()) << label->text().toStdString();
            EXPECT_LE(needed.height(), label->contentsRect().height()) << label->text().toStdString();
        }
    }
}

// The value boxes of the window's open tab whose value does not show whole
// (a value box shows a number short enough to need no scrolling).
std::vector<std::string> ValuesThatDoNotFit(const KelvraMainForm& form) {
    std::vector<std::string> out;
    for (int tab = 0; tab < 2; ++tab) {
        const QWidget* panel = form.TabPanel(tab);
        if (!panel->isVisible()) continue;
        for (const QLineEdit* box : panel->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || box->text().isEmpty()) continue;
            const QMargins margins = box->textMargins();
            const int room = box->contentsRect().width() - margins.left() - margins.right() - 4;
            const int needed = box->fontMetrics().horizontalAdvance(box->text());
            if (needed > room)
                out.push_back(box->objectName().toStdString() + " \"" + box->text().toStdString() + "\" needs " +
                              std::to_string(needed) + " px, has " + std::to_string(room));
        }
    }
    return out;
}

// A driver whose every shown parameter takes the whole length of its box:
// eight characters with the box's decimals (Vas 12345.67, Qts 1234.567).
struct LongValue {
    int parameter;
    int field;
    float value;
    const char* text;  // "." stands for the separator
};

const LongValue kLongValues[] = {
    {parameter::Zn, parameter::Zn, 12345678.0f, "12345678"},
    {parameter::Dn, parameter::Dn, 12345678.0f, "12345678"},
    {parameter::Df, parameter::Df, 12345678.0f, "12345678"},
    {parameter::Pt, parameter::Pt, 12345678.0f, "12345678"},
    {parameter::Am, parameter::Am, 12345678.0f, "12345678"},
    {parameter::Dm, parameter::Dm, 12345678.0f, "12345678"},
    {parameter::Offset, parameter::Offset, 12345678.0f, "12345678"},
    {parameter::Dfl, parameter::Dfl, 12345678.0f, "12345678"},
    {parameter::Sfl, parameter::Sfl, 12345678.0f, "12345678"},
    {parameter::PMax, parameter::PMax, 12345678.0f, "12345678"},
    {parameter::D, parameter::D, 12345678.0f, "12345678"},
    {parameter::Xmx, parameter::Xmx, 123456.7f, "123456.7"},
    {parameter::Re, parameter::Re, 123456.7f, "123456.7"},
    {parameter::Fs, parameter::Fs, 123456.7f, "123456.7"},
    {parameter::Mms, parameter::Mms, 12345.67f, "12345.67"},
    {parameter::Vas, parameter::Vas, 12345.67f, "12345.67"},
    {parameter::Cms, parameter::Cms, 12345.67f, "12345.67"},
    {parameter::Qts, parameter::Qts, 1234.567f, "1234.567"},
    {parameter::Qes, parameter::Qes, 1234.567f, "1234.567"},
    {parameter::Qms, parameter::Qms, 1234.567f, "1234.567"},
    {parameter::Bxl, parameter::Bxl, 12345.67f, "12345.67"},
    {parameter::Spl, parameter::Spl, 123456.7f, "123456.7"},
    {parameter::Le, parameter::Le, 12345.67f, "12345.67"},
    {parameter::FLe, kFieldFle, 12345.678f, "12345678"},
    {parameter::Fa, parameter::Fa, 123456.7f, "123456.7"},
    {parameter::Qa, parameter::Qa, 1234.567f, "1234.567"},
    {parameter::Slope, parameter::Slope, 12345.67f, "12345.67"},
    {parameter::Zo, parameter::Zo, 12345.67f, "12345.67"},
    {parameter::Z12, kFieldZ12, 12345.67f, "12345.67"},
    {parameter::F1, parameter::F1, 123456.7f, "123456.7"},
    {parameter::F2, parameter::F2, 123456.7f, "123456.7"},
    {parameter::MaTest, parameter::MaTest, 12345.67f, "12345.67"},
    {parameter::FMa, parameter::FMa, 123456.7f, "123456.7"},
};

// The values the program writes into the boxes, as long as a box holds
// (a computed Vas of 12345.67 lost a pixel of its first digit), show whole
// with room to spare on both pages in both languages, and each box holds
// exactly the value written.
TEST_F(KelvraMainFormTest, EveryValueTheProgramWritesFitsItsBoxWhole) {
    clsLoudspeaker d;
    zeph::testing::SetKelvraWoofer(d, "Long");
    std::string file = run.root.path() + "/docs/Long.spk";
    d.Save(s().ctx, file, true);
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
    // No file holds values this long (a slope beyond what its box takes, a
    // cone whose area no box holds): Enter and Ok store them, so they come
    // into the driver after the open and are written into the boxes.
    for (const LongValue& v : kLongValues) s().Altoparlante.SetParameter(v.parameter, Variant(v.value));
    CaricaParametri(*s().fields, s().Altoparlante, PanelSections::All());
    form->Refresh();
    form->resize(1280, 800);
    form->show();
    for (int language : {0, 1}) {
        SCOPED_TRACE(language ? "Italian" : "English");
        form->Flag(language)->click();
        for (int tab : {0, 1}) {
            QTest::mouseClick(form->TabLabel(tab), Qt::LeftButton);
            ASSERT_EQ(form->OpenTabIndex(), tab);
            for (const std::string& fault : zeph::testing::TextsThatDoNotFit(form->TabPanel(tab)))
                ADD_FAILURE() << fault;
        }
        for (const LongValue& v : kLongValues) {
            QLineEdit* box = EditorBox(*form, v.field);
            ASSERT_NE(box, nullptr) << v.text;
            EXPECT_EQ(box->text().toStdString(), WithLocaleSeparator(v.text));
            EXPECT_EQ(s().fields->Text(v.field), WithLocaleSeparator(v.text));
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + zeph::testing::kTextMargin,
                      zeph::testing::text_fit_detail::TextRoom(box))
                << v.text;
        }
    }
}

// A value longer than any box (a crafted file's 1e38) shows in a short form
// that reads true, the whole value in the tooltip; the box still holds the
// whole value until the user types over it, and then holds what was typed.
TEST_F(KelvraMainFormTest, AValueLongerThanItsBoxShowsShortAndHoldsTheWholeValue) {
    LoadWoofer();
    form->show();
    QLineEdit* box = EditorBox(*form, parameter::Vas);
    const std::string whole = FormatNumber(Variant(1e38f), 2);
    s().fields->SetText(parameter::Vas, whole);
    EXPECT_EQ(box->text().toStdString(), WithLocaleSeparator("1.00E+38"));
    EXPECT_EQ(box->toolTip().toStdString(), whole);
    EXPECT_EQ(s().fields->Text(parameter::Vas), whole);
    EXPECT_FLOAT_EQ(ParseNumber(s().fields->Text(parameter::Vas)), 1e38f);
    // Back to a value that fits: the box shows it and its own tooltip again.
    s().fields->SetText(parameter::Vas, WithLocaleSeparator("40.00"));
    EXPECT_EQ(box->text().toStdString(), WithLocaleSeparator("40.00"));
    EXPECT_EQ(s().fields->Text(parameter::Vas), WithLocaleSeparator("40.00"));
    EXPECT_NE(box->toolTip().toStdString(), whole);
    EXPECT_FALSE(box->toolTip().isEmpty());
    // Typed over while the driver is modified: the typed value.
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    form->ForwardArrow()->click();
    ASSERT_EQ(form->OpenTabIndex(), 1);
    s().fields->SetText(parameter::Vas, whole);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "55");
    EXPECT_EQ(box->text(), "55");
    EXPECT_EQ(s().fields->Text(parameter::Vas), "55");
}

// Every number box of the parameter page (a new driver) and of the
// measurement panel (a measured one) takes values over its whole length,
// three digits and more, typed with real keys in both locales' forms: each
// shows whole with room to spare, no key is refused, and after Enter the box
// holds exactly that value, which is what the driver is given from it.
TEST_F(KelvraMainFormTest, TheParameterAndMeasurementBoxesFitLongTypedValuesWhole) {
    form->resize(1280, 800);
    form->show();
    const char* const values[] = {"8", "150", "102", "123.45", "1234.567", "12345.67", "99999.9", "12345678"};
    // Each stage: the command that starts the driver, whether Calcola opens
    // the panels, the panels whose boxes are typed into and the sections the
    // driver is given from them.
    struct Stage {
        const char* command;
        bool calculateFirst;
        std::vector<QString> panels;
        PanelSections sections;
    };
    const Stage stages[] = {
        {"mnuAltoparlanteNuovo", false, {"picParametri", "picMms", "picQt"}, {false, true, false, false, false}},
        {"mnuAltoparlanteNuovo", true, {"picLe", "picRisposta"}, {false, false, true, true, false}},
        {"mnuAltoparlanteMisura", true, {"picMisura"}, {false, false, false, false, true}},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(std::string(stage.command) + " " + stage.panels.front().toStdString());
        StartDriverOnItsParameterPage(*form, stage.command, "N12", stage.calculateFirst);
        ASSERT_EQ(form->OpenTabIndex(), 1);
        ASSERT_FALSE(s().ctx.ErroreCalcolo);
        int typedInto = 0;
        for (const QString& name : stage.panels) {
            const QWidget* panel = form->TabPanel(1)->findChild<QWidget*>(name);
            ASSERT_NE(panel, nullptr) << name.toStdString();
            ASSERT_TRUE(panel->isEnabled()) << name.toStdString();
            for (QLineEdit* box : panel->findChildren<QLineEdit*>()) {
                if (!box->isEnabled() || box->isReadOnly() || !IsNumberBox(box)) continue;
                ++typedInto;
                const int field = box->objectName().mid(QString("txtValue").size()).toInt();
                for (const char* value : values) {
                    zeph::testing::ExpectTakenWhole(box, value, [&](const std::string& typed) {
                        QTest::keyClick(box, Qt::Key_Return);
                        EXPECT_FLOAT_EQ(ParseNumber(s().fields->Text(field)), ParseNumber(typed));
                        clsLoudspeaker driver;
                        LeggiParametri(*s().fields, driver, stage.sections);
                        EXPECT_FLOAT_EQ(driver.ParameterSingle(field), ParseNumber(typed));
                    });
                }
            }
        }
        EXPECT_GE(typedInto, 4);
        form->CancelButton()->click();
    }
}

// While a new driver is entered, both pages of the editor, with their step
// and input buttons, fit their texts in English and in Italian.
TEST_F(KelvraMainFormTest, EveryTextOfANewDriversPagesFitsInBothLanguages) {
    form->resize(1280, 800);
    form->show();
    for (int language : {0, 1}) {
        SCOPED_TRACE(language ? "Italian" : "English");
        form->Flag(language)->click();
        AnswerProperties([](PropertiesDialogWidget& dialog) {
            TypeInto(dialog.NameBox(), "N12");
            dialog.cmdOk_Click();
        });
        form->Action("mnuAltoparlanteNuovo")->trigger();
        QCoreApplication::processEvents();
        std::set<std::string> faults;
        const auto look = [&] {
            for (const std::string& fault : zeph::testing::TextsThatDoNotFit(form.get())) faults.insert(fault);
            for (const std::string& fault : zeph::testing::TextsInShrunkFonts(form.get())) faults.insert(fault);
            for (const std::string& fault : zeph::testing::TextsInAnotherFace(form.get())) faults.insert(fault);
            for (const std::string& fault : ValuesThatDoNotFit(*form)) faults.insert(fault);
        };
        look();
        EditorBox(*form, parameter::Zn)->setText("8");
        EditorBox(*form, parameter::Dn)->setText("200");
        form->ForwardArrow()->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(form->OpenTabIndex(), 1);
        look();
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        form->CancelButton()->click();
        QCoreApplication::processEvents();
    }
}

// Every caption of the dialogs reads clearly on its background: at least
// the contrast of large text (3:1), in both languages.
TEST_F(KelvraMainFormTest, TheDialogsCaptionsAreReadable) {
    LoadWoofer();
    form->show();
    for (const int language : {0, 1}) {
        form->Flag(language)->click();
        std::vector<LeastContrast> seen;
        const auto measure = [&seen] {
            QTimer::singleShot(0, [&seen] {
                QWidget* dialog = QApplication::activeModalWidget();
                ASSERT_NE(dialog, nullptr);
                seen.push_back(testing::LeastTextContrast(dialog));
                seen.back().text = dialog->objectName().toStdString() + ": " + seen.back().text;
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
        };
        measure();
        form->Graph()->RunMenuCommand(GraphMenuCommand::Properties);
        measure();
        form->Action("mnuImportaParametriDaTesto")->trigger();
        measure();
        form->Action("mnuFilePreferenze")->trigger();
        ASSERT_EQ(seen.size(), 3u);
        for (const LeastContrast& c : seen) EXPECT_GE(c.ratio, 3.0) << c.text << " in language " << language;
    }
}

// Modify locks the type and coil lists of an accepted driver, not their
// caption: "Type:" stood greyed on the yellow data-sheet page, hard to read,
// while every other caption there was black.
TEST_F(KelvraMainFormTest, TheTypeCaptionStaysReadableWhileModifyLocksTheType) {
    LoadWoofer();
    form->show();
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    QWidget* page = form->TabPanel(0);
    ASSERT_TRUE(page->isVisible());
    QLabel* typeCaption = nullptr;
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text().toStdString() == Text(210) + ":") typeCaption = label;
    ASSERT_NE(typeCaption, nullptr);
    EXPECT_FALSE(page->findChild<QComboBox*>("cmbTipo")->isEnabled());
    EXPECT_TRUE(typeCaption->isEnabled());
    const LeastContrast least = testing::LeastTextContrast(page);
    EXPECT_GE(least.ratio, 3.0) << least.text;
    // Off the page again, the caption greys with the page's other captions.
    form->CancelButton()->click();
    EXPECT_FALSE(typeCaption->isEnabled());
}

// A language switch while a box's help shows puts that help in the new
// language at once: the pane kept the old language's text until the focus
// moved.
TEST_F(KelvraMainFormTest, TheHelpShownFollowsALanguageSwitch) {
    s().settings->Environment[kelvra_settings::MostraSuggerimenti] = Variant(true);
    form->ShowTips();
    form->show();
    StartDriverOnItsParameterPage(*form, "mnuAltoparlanteNuovo", "H1", false);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EditorBox(*form, parameter::Fs)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QString english = form->HelpPane()->toPlainText();
    ASSERT_FALSE(english.isEmpty());
    form->Flag(1)->click();
    QApplication::processEvents();
    const QString shown = form->HelpPane()->toPlainText();
    form->ShowHelpFor(parameter::Fs);
    EXPECT_EQ(shown, form->HelpPane()->toPlainText());
    EXPECT_NE(shown, english);
}

TEST_F(KelvraMainFormTest, EveryValueBoxIsExplainedInFullInBothLanguages) {
    // The short captions of the data sheet and the measurement page, and the
    // name each must be explained by (symbol and unit).
    struct Box {
        int field;
        const char* symbol;
        const char* unit;
    };
    const Box boxes[] = {
        {parameter::Zn, "Zn", "(ohm)"},
        {parameter::Dn, "Dn", "(mm)"},
        {parameter::Df, "Df", "(mm)"},
        {parameter::Pt, "Pt", "(mm)"},
        {parameter::Am, "Am", "(mm)"},
        {parameter::Dm, "Dm", "(mm)"},
        {parameter::Offset, "", "(mm)"},
        {parameter::Dfl, "Dfl", "(mm)"},
        {parameter::Sfl, "Sfl", "(mm)"},
        {parameter::PMax, "max", "(W)"},
        {kFieldFle, "FLe", "(Hz)"},
        {kFieldZ12, "Z12", "(ohm)"},
        {parameter::Le, "Le", "(mH)"},
        {parameter::FMa, "FMa", "(Hz)"},
    };
    for (int flag : {0, 1}) {
        if (flag == 1) form->Flag(1)->click();
        for (const auto& [field, symbol, unit] : boxes) {
            SCOPED_TRACE(std::to_string(flag) + " " + symbol + " " + unit);
            QLineEdit* box = form->Editor().Box(field);
            ASSERT_NE(box, nullptr);
            form->ShowHelpFor(field);
            const QString help = form->HelpPane()->toPlainText();
            const QString firstLine = help.section('\n', 0, 0);
            EXPECT_TRUE(firstLine.contains(QString::fromUtf8(symbol))) << help.toStdString();
            EXPECT_TRUE(firstLine.contains(QString::fromUtf8(unit))) << help.toStdString();
            // More than the symbol: a name in words comes first.
            EXPECT_GT(firstLine.indexOf(' '), 2) << help.toStdString();
            EXPECT_EQ(box->toolTip(), firstLine);
        }
    }
}

// The help of every field, for a woofer and for the other types (whose
// notes differ), fits whole in its pane in both languages with room to
// spare: no line is cut at the pane's foot and no scroll bar is needed.
// Italian Re took a scroll bar and lost half of its last line.
TEST_F(KelvraMainFormTest, EveryFieldsHelpFitsWholeInItsPane) {
    form->show();
    QTextEdit* pane = form->HelpPane();
    const int spare = pane->fontMetrics().height() / 2;
    for (int flag : {0, 1}) {
        form->Flag(flag)->click();
        for (int type : {0, 1}) {
            form->Editor().SetTypeIndex(type);
            for (int field = -1; field <= parameter::Last; ++field) {
                form->ShowHelpFor(field);
                if (pane->toPlainText().isEmpty()) continue;
                pane->document()->setTextWidth(pane->viewport()->width());
                SCOPED_TRACE((flag ? "Italian" : "English") + std::string(type ? ", midrange" : ", woofer") +
                             ", field " + std::to_string(field) + ": " + pane->toPlainText().toStdString());
                EXPECT_LE(std::ceil(pane->document()->size().height()) + spare, pane->viewport()->height());
            }
        }
    }
}

}  // namespace
}  // namespace zeph
