// The driver program's main window on screen: start-up, captions and the
// language switch, a driver opened and shown, scrolling, the help pane, the
// curves tab, the dialogs and closing.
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
using zeph::testing::kCalculableWoofer;

namespace zeph {
namespace {

using testing::LeastContrast;

using testing::AnswerProperties;
using testing::EditorBox;
using testing::TypeKeys;
using testing::WithLocaleSeparator;

// Imports a flat response measured from 20 Hz to 20 kHz, proposes the join
// by a click at 632 Hz and joins it onto the driver's response. Returns the
// join frequency the driver keeps (0 when the join did not happen).
float ImportAndJoinAFlatResponse(testing::KelvraRun& run, KelvraMainForm& form) {
    std::string text;
    for (int i = 100; i <= 400; i += 5) text += std::to_string(GridFrequency(i)) + " 70 0\n";
    run.ui.openAnswers = {run.root.Write("measured.frd", text)};
    form.Action("mnuImportaRisposta")->trigger();
    form.CurvesPanel()->GraphClicked(250);
    form.CurvesPanel()->ResponseJoinButton()->click();
    return run.session->Altoparlante.ParameterSingle(parameter::FJoinResponse);
}

// A driver open and untouched wakes no window of the program.
TEST_F(KelvraMainFormTest, AnUntouchedDriverFiresNoTimerOfTheWindows) {
    LoadWoofer();
    form->show();
    QTest::qWait(300);
    zeph::testing::ProgramTimerCount timers;
    QTest::qWait(2500);
    EXPECT_TRUE(timers.fired.empty()) << timers.fired.size() << " timers, the first of " << timers.fired.front();
}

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

TEST_F(KelvraMainFormTest, StartUpShowsTheCaptionsMenusAndFirstTab) {
    EXPECT_TRUE(form->windowTitle().startsWith("Kelvra-Pc v2.0.0 Pro - "));
    EXPECT_EQ(form->Menu(0)->title().toStdString(), Text(1));
    EXPECT_EQ(form->Action("mnuFileCaricaAltoparlante")->text().toStdString(), Text(2) + "...");
    EXPECT_EQ(form->TabLabel(2)->text().toStdString(), Text(409));
    // English in use: its flag is off, the other one on.
    EXPECT_FALSE(form->Flag(0)->isEnabled());
    EXPECT_TRUE(form->Flag(1)->isEnabled());
    // Idle menus without a driver.
    EXPECT_TRUE(form->Action("mnuFileCaricaAltoparlante")->isEnabled());
    EXPECT_FALSE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());
    EXPECT_FALSE(form->Action("mnuFileProprieta")->isEnabled());
    EXPECT_FALSE(form->Action("mnuAltoparlanteModifica")->isEnabled());
    EXPECT_TRUE(form->Action("mnuAiuto")->shortcut() == QKeySequence(Qt::Key_F1));
    // The menu bar control: one button per menu, then the name plate and the
    // two flags from the right end of the last button.
    CustomMenu* bar = form->MenuBar();
    ASSERT_GE(bar->Buttons().size(), 3u);
    EXPECT_EQ(bar->Buttons()[1].caption.toStdString(), Text(16));
    const int origin = bar->ControlLeftOriginPixels();
    EXPECT_EQ(origin, bar->Buttons()[2].rect.right() + 1);
    EXPECT_NEAR(form->NamePlate()->geometry().center().x(), origin + kelvra_look::Px(240 + 3600 / 2), 2);
    EXPECT_GT(form->Flag(0)->x(), form->NamePlate()->geometry().right());
    EXPECT_GT(form->Flag(1)->x(), form->Flag(0)->geometry().right());
    EXPECT_EQ(form->OpenTabIndex(), 0);
    EXPECT_TRUE(form->TabPanel(0)->isVisibleTo(form.get()));
    EXPECT_FALSE(form->TabPanel(2)->isVisibleTo(form.get()));
    // The curves tab does not open before a driver is there.
    form->OpenTab(2);
    EXPECT_EQ(form->OpenTabIndex(), 0);
    // The graph's set-up: computed and imported curves named by the language.
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::DriverSpl), Text(65));
    EXPECT_EQ(s().graph->Title(), Text(11));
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

// Help without a desktop program for the page shows it in the program's own
// viewer, whose title names the file; a second Help raises the same viewer.
TEST_F(KelvraMainFormTest, HelpWithoutADesktopShowsThePageInItsOwnViewer) {
    form->show();
    for (const int language : {0, 1}) {
        form->Flag(language)->click();
        form->Action("mnuAiuto")->trigger();
        auto* viewer = form->findChild<QDialog*>("frmHelpViewer");
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        const std::string file =
            JoinPath(s().language->ProgramFolder(), language == 1 ? "help-it.html" : "help-en.html");
        EXPECT_TRUE(viewer->windowTitle().endsWith(QString::fromStdString(file))) << viewer->windowTitle().toStdString();
        auto* browser = viewer->findChild<QTextBrowser*>();
        ASSERT_NE(browser, nullptr);
        EXPECT_FALSE(browser->toPlainText().isEmpty());
        form->Action("mnuAiuto")->trigger();
        EXPECT_EQ(form->findChildren<QDialog*>("frmHelpViewer").size(), 1);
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

TEST_F(KelvraMainFormTest, AnOpenedDriverIsShownEverywhere) {
    LoadWoofer();
    EXPECT_EQ(form->NamePlate()->text(), "W20");
    // Opening leaves Save as it was; the idle menus offer it once a driver is there.
    EXPECT_FALSE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());
    EXPECT_TRUE(form->Action("mnuFileProprieta")->isEnabled());
    EXPECT_TRUE(form->Action("mnuAltoparlanteModifica")->isEnabled());
    auto* fs = form->TabPanel(1)->findChild<QLineEdit*>("txtValue11");
    ASSERT_NE(fs, nullptr);
    EXPECT_EQ(ParseNumber(fs->text().toStdString()), 30.0f);
    // A click on a tab's label opens it as a click on its image does.
    QTest::mouseClick(form->TabLabel(2), Qt::LeftButton);
    EXPECT_EQ(form->OpenTabIndex(), 2);
    EXPECT_TRUE(form->TabPanel(2)->isVisibleTo(form.get()));
    EXPECT_FALSE(form->TabPanel(0)->isVisibleTo(form.get()));
    QTest::mouseClick(form->TabLabel(1), Qt::LeftButton);
    EXPECT_EQ(form->OpenTabIndex(), 1);
    EXPECT_TRUE(form->TabPanel(1)->isVisibleTo(form.get()));
}

TEST_F(KelvraMainFormTest, ALowWindowScrollsTheInputPanel) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->resize(1100, 450);
    QScrollBar* bar = form->ScrollBar();
    ASSERT_TRUE(bar->isVisibleTo(form.get()));
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(form->InputPanel()->x(), kelvra_look::Px(255 + 120));
    bar->setValue(300);
    EXPECT_EQ(form->InputPanel()->y(), kelvra_look::Px(660 - 300));
    // Tall enough again: the bar hides and the panel keeps its place.
    form->resize(1100, 1000);
    EXPECT_FALSE(bar->isVisibleTo(form.get()));
    EXPECT_EQ(form->InputPanel()->y(), kelvra_look::Px(360));
    // The graph panel keeps its minimum width in a narrow window.
    form->resize(500, 600);
    EXPECT_EQ(form->GraphPanel()->width(), kelvra_look::Px(7000));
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

TEST_F(KelvraMainFormTest, HelpPaneExplainsTheFieldAndMovesTheButtons) {
    form->ShowTips();
    const int shownTop = form->OkButton()->y();
    form->ShowHelpFor(9);
    QTextEdit* pane = form->HelpPane();
    const std::string expected = Text(220);
    EXPECT_EQ(pane->document()->firstBlock().text().toStdString(), expected);
    QTextCursor cursor(pane->document());
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    // A key typed in the pane changes nothing.
    const QString before = pane->toPlainText();
    QTest::keyClicks(pane, "xyz");
    EXPECT_EQ(pane->toPlainText(), before);
    form->ShowHelpFor(30);
    EXPECT_TRUE(pane->toPlainText().isEmpty());

    form->HideTips();
    EXPECT_LT(form->OkButton()->y(), shownTop);
    EXPECT_EQ(form->OkButton()->y(), form->CancelButton()->y());
    EXPECT_EQ(form->OkButton()->y(), form->CalculateButton()->y());
    form->ShowHelpFor(9);  // hidden: untouched
    EXPECT_TRUE(pane->toPlainText().isEmpty());
    form->ShowTips();
    EXPECT_EQ(form->OkButton()->y(), shownTop);
}

TEST_F(KelvraMainFormTest, ImportedResponseIsMatchedAndJoinedFromTheCurvesTab) {
    LoadWoofer();
    std::string text;
    for (int i = 100; i <= 400; i += 5) {
        const double f = GridFrequency(i);
        text += std::to_string(f) + " 85 " + std::to_string(-20.0) + "\n";
    }
    const std::string file = run.root.Write("measured.frd", text);
    run.ui.openAnswers.push_back(file);
    form->Action("mnuImportaRisposta")->trigger();
    CurveViewPanel* panel = form->CurvesPanel();
    EXPECT_EQ(panel->ResponseFileBox()->text().toStdString(), file);
    EXPECT_TRUE(panel->LevelBox()->isEnabled());
    EXPECT_TRUE(panel->ResponseJoinButton()->isEnabled());
    EXPECT_TRUE(s().graph->CurveEnabled(kelvra_curve::ImportedSpl));

    // A click in the graph proposes the join frequency and the level; Enter applies the level.
    panel->GraphClicked(250);
    EXPECT_FALSE(panel->ResponseJoinBox()->text().isEmpty());
    const float proposed = ParseNumber(panel->LevelBox()->text().toStdString());
    const float before = s().graph->Curves(kelvra_curve::ImportedSpl, 250);
    QTest::keyClick(panel->LevelBox(), Qt::Key_Return);
    EXPECT_NEAR(s().graph->Curves(kelvra_curve::ImportedSpl, 250), before + proposed, 0.02);
    EXPECT_NEAR(s().graph->Curves(kelvra_curve::ImportedSpl, 250), s().graph->Curves(kelvra_curve::DriverSpl, 250),
                0.02);

    s().menu.SalvaAltoparlante = false;
    form->Refresh();
    panel->ResponseJoinButton()->click();
    EXPECT_FALSE(panel->LevelBox()->isEnabled());
    EXPECT_TRUE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());
    EXPECT_FALSE(s().graph->CurveEnabled(kelvra_curve::ImportedSpl));
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::FJoinResponse), GridFrequency(250), 0.01);
}

TEST_F(KelvraMainFormTest, WheelScrollsThePanelOrStepsTheBoxUnderThePointer) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->resize(1100, 450);
    QScrollBar* bar = form->ScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->setFocus();
    bar->setValue(50);
    form->WheelScroll(-1, form.get());
    EXPECT_EQ(bar->value(), 150);
    form->WheelScroll(+1, form.get());
    form->WheelScroll(+1, form.get());
    EXPECT_EQ(bar->value(), 0);

    // The level box steps only while it has the focus and the pointer is over it.
    LoadWoofer();
    std::string text;
    for (int i = 100; i <= 400; i += 10) text += std::to_string(GridFrequency(i)) + " 85 0\n";
    run.ui.openAnswers.push_back(run.root.Write("m.frd", text));
    form->CurvesPanel()->ImportResponse();
    QLineEdit* level = form->CurvesPanel()->LevelBox();
    form->OpenTab(2);
    level->setText("1");
    level->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), level);
    const float before = s().graph->Curves(kelvra_curve::ImportedSpl, 200);
    form->WheelScroll(+1, form.get());
    EXPECT_EQ(level->text(), "1");
    form->WheelScroll(+1, level);
    EXPECT_EQ(ParseNumber(level->text().toStdString()), 1.1f);
    EXPECT_NEAR(s().graph->Curves(kelvra_curve::ImportedSpl, 200), before + 1.1f, 1e-3);
    // Not a stepping box: the wheel does nothing over it.
    // The parameter page open for editing.
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    form->ForwardArrow()->click();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->IndiceCampoAttivo = 9;
    int stepped = 0;
    form->StepValueBox = [&](int, int) { ++stepped; };
    auto* d = form->TabPanel(1)->findChild<QLineEdit*>("txtValue9");
    form->OpenTab(1);
    d->setFocus();
    form->WheelScroll(+1, d);
    EXPECT_EQ(stepped, 0);
    auto* fs = form->TabPanel(1)->findChild<QLineEdit*>("txtValue11");
    fs->setFocus();
    form->WheelScroll(+1, fs);
    EXPECT_EQ(stepped, 1);
}

TEST_F(KelvraMainFormTest, AngleBoxTakesDigitsOnlyAndEnterRecaptions) {
    QLineEdit* angle = form->AngleBox();
    EXPECT_EQ(angle->text(), "30");
    angle->setFocus();
    angle->selectAll();
    QTest::keyClicks(angle, "4a5");
    EXPECT_EQ(angle->text(), "45");
    QTest::keyClick(angle, Qt::Key_Return);
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " 45\xC2\xB0");
    // Either separator key types the locale's separator, once.
    angle->selectAll();
    QTest::keyClicks(angle, "7.5,");
    EXPECT_EQ(angle->text().toStdString(), std::string("7") + LocaleDecimalSeparator() + "5");
}

// On a driver that is only shown (opened, not being modified) Enter in the
// angle box draws the off-axis curve at the typed angle, as its caption says,
// and the driver takes that angle as a change: Save writes the angle drawn
// (it once wrote the driver's own angle, with no word), and the exit asks.
TEST_F(KelvraMainFormTest, AngleBoxOnAShownDriverDrawsTheCurveAtItsAngle) {
    const std::string file = LoadWoofer();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    const float before = s().graph->Curves(kelvra_curve::OffAxisSpl, 400);
    const float onAxis = s().graph->Curves(kelvra_curve::DriverSpl, 400);
    TypeInto(form->AngleBox(), "0");
    QTest::keyClick(form->AngleBox(), Qt::Key_Return);
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " 0\xC2\xB0");
    EXPECT_NEAR(s().graph->Curves(kelvra_curve::OffAxisSpl, 400), onAxis, 0.01);
    TypeInto(form->AngleBox(), "80");
    QTest::keyClick(form->AngleBox(), Qt::Key_Return);
    EXPECT_LT(s().graph->Curves(kelvra_curve::OffAxisSpl, 400), std::min(before, onAxis) - 1);
    EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), 80.0f);
    EXPECT_FALSE(s().AltoparlanteSalvato);
    EXPECT_TRUE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());
    // An angle beyond 90 degrees is drawn, shown and kept as 90.
    TypeInto(form->AngleBox(), "120");
    QTest::keyClick(form->AngleBox(), Qt::Key_Return);
    EXPECT_EQ(form->AngleBox()->text(), "90");
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " 90\xC2\xB0");

    const float drawn = s().graph->Curves(kelvra_curve::OffAxisSpl, 400);
    run.ui.saveAnswers = {file};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    clsLoudspeaker reopened;
    std::string name = file;
    ASSERT_TRUE(reopened.Load(s().ctx, name, true));
    EXPECT_FLOAT_EQ(reopened.ParameterSingle(parameter::OffAxisAngle), 90.0f);
    // Opened again, the driver is drawn and shown at that angle.
    std::string again = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), again, true));
    form->Refresh();
    EXPECT_EQ(form->AngleBox()->text(), "90");
    EXPECT_FLOAT_EQ(s().graph->Curves(kelvra_curve::OffAxisSpl, 400), drawn);
}

TEST_F(KelvraMainFormTest, PreferencesStoreTheItemsAndHideTheHelpPane) {
    s().settings->Environment[kelvra_settings::MostraSuggerimenti] = Variant(true);
    form->ShowTips();
    bool done = false;
    testing::WhenModalOf<KelvraPreferencesDialog>([&](KelvraPreferencesDialog& shown) {
        KelvraPreferencesDialog* dialog = &shown;
        EXPECT_TRUE(dialog->OpenDriver()->isChecked());
        EXPECT_TRUE(dialog->Tips()->isChecked());
        dialog->NoAction()->setChecked(true);
        dialog->Tips()->setChecked(false);
        dialog->Cloud()->setChecked(true);
        dialog->Confirm();
        done = true;
    });
    form->PreferenzeCommand();
    ASSERT_TRUE(done);
    const auto& env = s().settings->Environment;
    EXPECT_FALSE(env[kelvra_settings::CaricaFileAvvio].toBool());
    EXPECT_FALSE(env[kelvra_settings::WizardAvvio].toBool());
    EXPECT_TRUE(env[kelvra_settings::Cloud].toBool());
    EXPECT_FALSE(env[kelvra_settings::MostraSuggerimenti].toBool());
    EXPECT_FALSE(form->HelpPane()->isVisibleTo(form.get()));
}

TEST_F(KelvraMainFormTest, UpdateOptionsAreUntickedAndDisabledWithoutAnUpdateAddress) {
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "with an update address" : "without an update address");
        s().ctx.UpdateCheckAvailable = available;
        s().settings->Environment[kelvra_settings::Aggiornamento] = Variant(!available);
        bool done = false;
        testing::WhenModalOf<KelvraPreferencesDialog>([&](KelvraPreferencesDialog& shown) {
            KelvraPreferencesDialog* dialog = &shown;
            EXPECT_EQ(dialog->Update()->isEnabled(), available);
            EXPECT_EQ(dialog->AutomaticUpdate()->isEnabled(), available);
            EXPECT_FALSE(dialog->Update()->isChecked());
            dialog->Update()->setChecked(true);
            dialog->Confirm();
            done = true;
        });
        form->PreferenzeCommand();
        ASSERT_TRUE(done);
        EXPECT_TRUE(s().settings->Environment[kelvra_settings::Aggiornamento].toBool());
    }
}

// A driver file keeps its description in a block of ten lines, and a driver
// without one came back with nine line breaks as its notes: the properties
// dialog showed them as a blank box scrolled to its foot, and a note typed
// there was saved after nine empty lines. The dialog shows the notes without
// the breaks after them; Ok on them untouched changes nothing.
TEST_F(KelvraMainFormTest, TheNotesOfAReopenedDriverShowNoBlankLinesAndATypedNoteLeadsThem) {
    LoadWoofer();
    std::string file = run.root.path() + "/docs/noted.spk";
    ASSERT_TRUE(SalvaAltoparlante(s(), file, true));
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
    form->Refresh();
    const std::string stored = s().Altoparlante.Parameter(parameter::Notes).toText();
    // The file's block of empty description lines is no notes.
    ASSERT_EQ(stored, "");

    // Untouched.
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        EXPECT_EQ(dialog.NotesBox()->toPlainText().toStdString(), "");
        dialog.cmdOk_Click();
    });
    form->ProprietaCommand();
    EXPECT_EQ(s().Altoparlante.Parameter(parameter::Notes).toText(), stored);
    EXPECT_TRUE(s().AltoparlanteSalvato);

    // Typed where the box puts the cursor.
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        dialog.NotesBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(dialog.NotesBox(), "Paper cone");
        QTest::keyClick(dialog.NotesBox(), Qt::Key_Return);
        QTest::keyClicks(dialog.NotesBox(), "foam surround");
        dialog.cmdOk_Click();
    });
    form->ProprietaCommand();
    ASSERT_TRUE(SalvaAltoparlante(s(), file, true));
    LoadWoofer();
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
    const std::string notes = s().Altoparlante.Parameter(parameter::Notes).toText();
    EXPECT_EQ(notes, "Paper cone\r\nfoam surround");
}

TEST_F(KelvraMainFormTest, PropertiesRefuseABlankNameAndStoreAChangedOne) {
    LoadWoofer();
    s().settings->Environment[kelvra_settings::AutorePredefinito] = Variant("R. Author");
    bool seen = false;
    AnswerProperties([&](PropertiesDialogWidget& dialog) {
        EXPECT_EQ(dialog.NameBox()->text(), "W20");
        EXPECT_EQ(dialog.windowTitle().toStdString(), Text(410));
        // A driver without an author shows the default author.
        EXPECT_EQ(dialog.DesignerBox()->text(), "R. Author");
        TypeInto(dialog.NameBox(), "  ");
        dialog.cmdOk_Click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(s().ctx.ErroreCalcolo);
        EXPECT_EQ(s().Altoparlante.Name(), "W20");
        EXPECT_TRUE(s().AltoparlanteSalvato);
        TypeInto(dialog.NameBox(), " W22 ");
        dialog.cmdOk_Click();
    }, &seen);
    form->ProprietaCommand();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(s().Altoparlante.Name(), "W22");
    EXPECT_EQ(s().Altoparlante.Parameter(kAuthorParameter).toText(), "R. Author");
    EXPECT_EQ(form->NamePlate()->text(), "W22");
    // The first tab's name box shows it too.
    EXPECT_EQ(EditorBox(*form, parameter::Name)->text().toStdString(), "W22");
    EXPECT_FALSE(s().AltoparlanteSalvato);
    // The changed driver can be saved from the menu.
    EXPECT_TRUE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());

    // Cancel stores nothing and tells the caller through the shared flag.
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "Other");
        dialog.cmdCancel_Click();
    });
    EXPECT_FALSE(ShowDriverProperties(s(), form.get()));
    EXPECT_TRUE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(s().Altoparlante.Name(), "W22");
}

TEST_F(KelvraMainFormTest, NotesOpenOnlyWebAndMailLinks) {
    LoadWoofer();
    testing::ScriptedShell shell;
    const std::pair<const char*, const char*> cases[] = {
        {"Data: https://example.org/w20 path /etc/passwd", "https://example.org/w20"},
        {"path /etc/passwd file:///bin/sh mail mailto:a@b.c", "mailto:a@b.c"},
        {"path /etc/passwd file:///bin/sh", nullptr},
    };
    for (const auto& [notes, link] : cases) {
        s().Altoparlante.SetParameter(parameter::Notes, Variant(notes));
        shell.files.clear();
        shell.urls.clear();
        AnswerProperties([&](PropertiesDialogWidget& dialog) {
            dialog.SetShell(&shell);
            dialog.NotesDoubleClicked();
            dialog.cmdCancel_Click();
        });
        ShowDriverProperties(s(), form.get(), &shell);
        if (link) EXPECT_EQ(shell.urls, std::vector<std::string>{link}) << notes;
        else EXPECT_TRUE(shell.urls.empty()) << notes;
        EXPECT_TRUE(shell.files.empty()) << notes;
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
    for (const LongValue& v : kLongValues) d.SetParameter(v.parameter, Variant(v.value));
    std::string file = run.root.path() + "/docs/Long.spk";
    d.Save(s().ctx, file, true);
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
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

TEST_F(KelvraMainFormTest, NewDriverIsEnteredOnTheWindowsTabsAndAccepted) {
    bool seen = false;
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "N12");
        dialog.cmdOk_Click();
    }, &seen);
    form->Action("mnuAltoparlanteNuovo")->trigger();
    ASSERT_TRUE(seen);
    // One tab strip: the editor's pages are the window's tabs 0 and 1.
    EXPECT_EQ(form->OpenTabIndex(), 0);
    EXPECT_TRUE(form->TabPanel(0)->isAncestorOf(EditorBox(*form, parameter::Name)));
    EXPECT_TRUE(form->TabPanel(1)->isAncestorOf(EditorBox(*form, parameter::Fs)));
    EXPECT_FALSE(form->Editor().isVisibleTo(form.get()));
    EXPECT_EQ(EditorBox(*form, parameter::Name)->text(), "N12");
    EXPECT_TRUE(EditorBox(*form, parameter::Zn)->isEnabled());
    // While editing: menus and tabs off, Forward and Annulla on.
    std::vector<QMenu*> opened;
    form->MenuBar()->PopupHandler = [&](QMenu* menu, const QPoint&) { opened.push_back(menu); };
    const QPoint fileButton = form->MenuBar()->Buttons()[0].rect.center();
    QTest::mouseClick(form->MenuBar(), Qt::LeftButton, {}, fileButton);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(form->TabLabel(0)->isEnabled());
    EXPECT_TRUE(form->ForwardArrow()->isEnabled());
    EXPECT_FALSE(form->BackArrow()->isEnabled());
    EXPECT_TRUE(form->CancelButton()->isEnabled());
    EXPECT_FALSE(form->OkButton()->isEnabled());
    EXPECT_FALSE(form->CalculateButton()->isEnabled());

    EditorBox(*form, parameter::Zn)->setText("8");
    EditorBox(*form, parameter::Dn)->setText("200");
    form->ForwardArrow()->click();
    EXPECT_EQ(form->OpenTabIndex(), 1);
    EXPECT_TRUE(form->TabPanel(1)->isVisibleTo(form.get()));
    EXPECT_TRUE(form->BackArrow()->isEnabled());
    EXPECT_TRUE(form->CalculateButton()->isEnabled());
    const std::pair<int, const char*> values[] = {
        {parameter::D, "165"},  {parameter::Xmx, "5"},    {parameter::Re, "5.8"}, {parameter::Fs, "32"},
        {parameter::Vas, "40"}, {parameter::Qts, "0.38"}, {parameter::Qms, "3.5"}};
    for (const auto& [field, text] : values) EditorBox(*form, field)->setText(QString(text).replace('.', QLocale().decimalPoint()));
    form->CalculateButton()->click();
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_TRUE(form->OkButton()->isEnabled());
    EXPECT_TRUE(s().graph->CurveEnabled(kelvra_curve::DriverSpl));

    form->OkButton()->click();
    EXPECT_TRUE(s().AltoparlantePresente);
    EXPECT_TRUE(s().AltoparlanteConfermato);
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Fs), 32.0f, 1e-4);
    EXPECT_FALSE(form->OkButton()->isEnabled());
    EXPECT_FALSE(form->CalculateButton()->isEnabled());
    EXPECT_FALSE(form->CancelButton()->isEnabled());  // accepted: nothing left to cancel
    EXPECT_TRUE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());
    EXPECT_TRUE(form->Action("mnuAltoparlanteModifica")->isEnabled());
    EXPECT_TRUE(form->Action("mnuFileProprieta")->isEnabled());
    EXPECT_TRUE(s().menu.File && s().menu.Driver);
    QTest::mouseClick(form->MenuBar(), Qt::LeftButton, {}, fileButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], form->Menu(0));
    EXPECT_TRUE(form->TabLabel(1)->isEnabled());
    EXPECT_EQ(form->NamePlate()->text(), "N12");
    // The new driver's curves can be levelled, delayed and joined at once.
    EXPECT_TRUE(form->CurvesPanel()->ResponsePanel()->isEnabled());
    EXPECT_TRUE(form->CurvesPanel()->ImpedancePanel()->isEnabled());
    // Nothing saved yet: closing asks.
    EXPECT_FALSE(s().AltoparlanteSalvato);
}

// The description box of the data-sheet page takes the driver's text that
// its file keeps: typed in Modify, accepted and saved, it comes back with the
// file. It was dropped at Ok, and a file's text never showed in it.
TEST_F(KelvraMainFormTest, TheDescriptionTypedOnTheDataSheetIsSavedWithTheDriver) {
    LoadWoofer();
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    TypeInto(EditorBox(*form, parameter::Text2), "Paper cone, rubber surround");
    form->ForwardArrow()->click();
    // The test woofer's data sheet lacks these two.
    EditorBox(*form, parameter::Xmx)->setText("5");
    EditorBox(*form, parameter::Vas)->setText("40");
    form->CalculateButton()->click();
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    form->OkButton()->click();
    ASSERT_TRUE(s().AltoparlantePresente);
    EXPECT_EQ(s().Altoparlante.Parameter(parameter::Text2), Variant("Paper cone, rubber surround"));

    std::string file = run.root.path() + "/docs/described.spk";
    ASSERT_TRUE(SalvaAltoparlante(s(), file, true));
    EditorBox(*form, parameter::Text2)->clear();
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
    form->Refresh();
    EXPECT_EQ(EditorBox(*form, parameter::Text2)->text().toStdString(), "Paper cone, rubber surround");
}

// A driver entered with New over an opened one is another driver: Save
// proposes its own name, not the opened driver's file, which the save put
// the new driver in after a mere "replace?" question.
TEST_F(KelvraMainFormTest, ANewDriverAcceptedOverAnOpenedOneIsNotSavedIntoItsFile) {
    const std::string file = LoadWoofer();
    StartDriverOnItsParameterPage(*form, "mnuAltoparlanteNuovo", "N13", true);
    ASSERT_EQ(form->OpenTabIndex(), 1);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    form->OkButton()->click();
    ASSERT_TRUE(s().AltoparlantePresente);

    const std::string before = testing::ReadBytes(file);
    run.ui.fileDialogs.clear();
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_EQ(run.ui.SaveDialogs().size(), 1u);
    EXPECT_EQ(GetFileName(run.ui.SaveDialogs()[0].proposed), "N13");
    EXPECT_EQ(testing::ReadBytes(file), before);

    // Modify keeps the driver's own file.
    LoadWoofer();
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    form->ForwardArrow()->click();
    EditorBox(*form, parameter::Xmx)->setText("5");
    EditorBox(*form, parameter::Vas)->setText("40");
    form->CalculateButton()->click();
    form->OkButton()->click();
    EXPECT_EQ(s().SpeakerFile, file);
}

// A driver entered after another one was opened kept the opened driver's
// diaphragm area: a 165 mm woofer entered over the 200 mm one was saved with
// Sd 314.16 cm2 instead of 213.82, and Tundo5 designed with that area. So did
// a diameter changed in Modify. The area now follows the diameter the panel
// is read with, unless the Sd input gave it; it is saved and reopened so.
TEST_F(KelvraMainFormTest, TheDiaphragmAreaFollowsTheDiameterEnteredAndIsSavedSo) {
    auto area = [](double d) { return static_cast<float>(3.14159265358979 * (d / 20.0) * (d / 20.0)); };
    auto modifyWith = [this](const std::function<void()>& edit) {
        AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
        form->Action("mnuAltoparlanteModifica")->trigger();
        form->ForwardArrow()->click();
        // What the opened woofer lacks for Calcola.
        TypeInto(EditorBox(*form, parameter::Xmx), "5");
        TypeInto(EditorBox(*form, parameter::Vas), "40");
        edit();
        form->CalculateButton()->click();
    };
    auto typeD = [this](const char* text) {
        return [this, text] {
            QLineEdit* d = EditorBox(*form, parameter::D);
            d->setFocus(Qt::OtherFocusReason);
            TypeInto(d, text);
        };
    };
    struct Case {
        const char* what;
        std::function<void()> enter;
        float sd;
    };
    const Case cases[] = {
        {"New over the opened driver",
         [this] { StartDriverOnItsParameterPage(*form, "mnuAltoparlanteNuovo", "N165", true); }, area(165)},
        {"Measure over the opened driver",
         [this] {
             StartDriverOnItsParameterPage(*form, "mnuAltoparlanteMisura", "M165", true);
             for (const auto& [field, text] : {std::pair{parameter::Zo, "54"}, std::pair{parameter::F1, "20.79"},
                                               std::pair{parameter::F2, "43.29"},
                                               std::pair{parameter::MaTest, "10"}, std::pair{parameter::FMa, "24.5"}})
                 TypeInto(EditorBox(*form, field), QString(text).replace('.', LocaleDecimalSeparator()).toUtf8());
             form->CalculateButton()->click();
         },
         area(165)},
        {"Modify with a new diameter", [&] { modifyWith(typeD("180")); }, area(180)},
        {"Modify with the diameter untouched", [&] { modifyWith([] {}); }, area(200)},
        {"Modify with an area given",
         [&] {
             modifyWith([this] {
                 testing::WhenModalOf<ValuePopupDialog>([](ValuePopupDialog& popup) {
                     popup.Box(0)->selectAll();
                     QTest::keyClicks(popup.Box(0), "500");
                     QTest::keyClick(popup.Box(0), Qt::Key_Return);
                 });
                 QTest::mouseClick(form->Editor().SdButton(), Qt::LeftButton);
             });
         },
         500.0f},
    };
    form->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadWoofer();
        ASSERT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::Sd), area(200));
        c.enter();
        ASSERT_FALSE(s().ctx.ErroreCalcolo);
        form->OkButton()->click();
        ASSERT_TRUE(s().AltoparlantePresente);
        EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Sd), c.sd, 0.01f);

        std::string file = run.root.path() + "/docs/area.spk";
        ASSERT_TRUE(SalvaAltoparlante(s(), file, true));
        LoadWoofer();
        ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
        EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Sd), c.sd, 0.01f);
    }
}

// A data sheet is typed in one go: a value, Tab, the next value, and so on.
// Tab and Shift+Tab move between the boxes and never land in the typed value.
TEST_F(KelvraMainFormTest, TabMovesFromBoxToBoxWhileADataSheetIsTyped) {
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "T1");
        dialog.cmdOk_Click();
    });
    form->Action("mnuAltoparlanteNuovo")->trigger();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QString point = QChar(LocaleDecimalSeparator());
    const std::pair<int, QString> sheet[] = {{parameter::Zn, "8"},      {parameter::Dn, "250"},
                                             {parameter::Df, "12" + point + "5"}, {parameter::Pt, "100"},
                                             {parameter::Am, "20"},     {parameter::Dm, "150"}};
    EditorBox(*form, sheet[0].first)->setFocus(Qt::MouseFocusReason);
    for (const auto& [field, text] : sheet) {
        SCOPED_TRACE(field);
        ASSERT_EQ(QApplication::focusWidget(), EditorBox(*form, field));
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (const auto& [field, text] : sheet) EXPECT_EQ(EditorBox(*form, field)->text(), text) << field;
    // Shift+Tab goes back one box.
    EditorBox(*form, parameter::Dn)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), EditorBox(*form, parameter::Zn));
    EXPECT_EQ(EditorBox(*form, parameter::Zn)->text(), "8");

    // The parameters page the same way.
    form->ForwardArrow()->click();
    ASSERT_EQ(form->OpenTabIndex(), 1);
    EditorBox(*form, parameter::Fs)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), "28");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), EditorBox(*form, parameter::Fs));
    QTest::keyClicks(QApplication::focusWidget(), "5");
    EXPECT_EQ(EditorBox(*form, parameter::Fs)->text(), "28");
}

// A data sheet typed value, Tab, value runs from box to box down the
// parameters page, over the step and input buttons beside the boxes and
// over the boxes the program fills itself: a digit typed after a Tab went
// onto a button and was lost without a word.
TEST_F(KelvraMainFormTest, TabRunsFromValueBoxToValueBoxOverTheButtonsBesideThem) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Stage {
        const char* command;
        bool calculateFirst;
        std::vector<int> boxes;  // as the page shows them, top to bottom
    };
    const Stage stages[] = {
        {"mnuAltoparlanteNuovo",
         false,
         {parameter::D, parameter::Xmx, parameter::Re, parameter::Fs, parameter::Mms, parameter::Vas, parameter::Cms,
          parameter::Qts, parameter::Qms, parameter::Qes, parameter::Bxl, parameter::Spl}},
        {"mnuAltoparlanteNuovo", true, {parameter::Le, parameter::Fa, parameter::Qa, parameter::Slope}},
        {"mnuAltoparlanteMisura", true, {parameter::Zo, parameter::F1, parameter::F2, parameter::MaTest, parameter::FMa}},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(std::string(stage.command) + (stage.calculateFirst ? " after Calcola" : ""));
        StartDriverOnItsParameterPage(*form, stage.command, "T2", stage.calculateFirst);
        ASSERT_EQ(form->OpenTabIndex(), 1);
        ASSERT_FALSE(s().ctx.ErroreCalcolo);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EditorBox(*form, stage.boxes.front())->setFocus(Qt::MouseFocusReason);
        for (std::size_t i = 0; i < stage.boxes.size(); ++i) {
            QLineEdit* box = EditorBox(*form, stage.boxes[i]);
            SCOPED_TRACE(box->objectName().toStdString());
            ASSERT_TRUE(box->isEnabled());
            ASSERT_EQ(QApplication::focusWidget(), box)
                << "Tab went to "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::number(i + 1));
            EXPECT_EQ(box->text(), QString::number(i + 1));
            if (i + 1 < stage.boxes.size()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        form->CancelButton()->click();
    }

    // The curves tab's level and delay boxes the same way.
    LoadWoofer();
    std::string text;
    for (int i = 100; i <= 400; i += 5) text += std::to_string(GridFrequency(i)) + " 85 -20\n";
    run.ui.openAnswers.push_back(run.root.Write("measured.frd", text));
    form->Action("mnuImportaRisposta")->trigger();
    CurveViewPanel* panel = form->CurvesPanel();
    ASSERT_TRUE(panel->DelayBox()->isEnabled());
    QTest::mouseClick(form->TabLabel(2), Qt::LeftButton);
    panel->LevelBox()->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), panel->LevelBox());
    QTest::keyClick(panel->LevelBox(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), panel->DelayBox())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

// An import resets what the measurement already holds: a response the
// driver's upper roll-off (Fa 100000, Qa 0.707, slope 0), an impedance its
// Le. The boxes show the values the driver now computes with; they showed
// the old ones (Fa 99999.0, Le 0.45), and changed on their own when the
// saved driver was opened again.
TEST_F(KelvraMainFormTest, TheBoxesShowWhatAnImportSetsAndAReopenKeepsThem) {
    LoadWoofer();
    clsLoudspeaker& driver = s().Altoparlante;
    driver.SetParameter(parameter::Fa, 3000.0f);
    driver.SetParameter(parameter::Qa, 0.5f);
    driver.SetParameter(parameter::Slope, -1.5f);
    driver.SetParameter(parameter::Le, 0.45f);
    CaricaParametri(*s().fields, driver, PanelSections::All());
    form->Refresh();
    ASSERT_EQ(ParseNumber(EditorBox(*form, parameter::Fa)->text().toStdString()), 3000.0f);

    std::string text;
    for (int i = 100; i <= 400; i += 5) text += std::to_string(GridFrequency(i)) + " 85 -20\n";
    run.ui.openAnswers.push_back(run.root.Write("measured.frd", text));
    form->Action("mnuImportaRisposta")->trigger();
    run.ui.openAnswers.push_back(run.root.Write("measured.zma", text));
    form->Action("mnuImportaImpedenza")->trigger();
    form->Refresh();
    for (const auto& [field, value] : {std::pair{parameter::Fa, 100000.0f}, std::pair{parameter::Qa, 0.707f},
                                       std::pair{parameter::Slope, 0.0f}, std::pair{parameter::Le, 0.0f}}) {
        EXPECT_EQ(driver.ParameterSingle(field), value) << field;
        EXPECT_EQ(ParseNumber(EditorBox(*form, field)->text().toStdString()), value) << field;
    }

    // Saved and opened again, every box shows what it showed.
    std::map<int, QString> before;
    for (int field = 0; field <= parameter::Last; ++field)
        if (QLineEdit* box = EditorBox(*form, field)) before[field] = box->text();
    std::string file = run.root.path() + "/docs/W20.speaker";
    ASSERT_TRUE(SalvaAltoparlante(s(), file, true));
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
    form->Refresh();
    for (const auto& [field, shown] : before)
        EXPECT_EQ(EditorBox(*form, field)->text().toStdString(), shown.toStdString()) << "box " << field;
}

// A joined driver saved and opened again holds measured curves; New then
// starts from the bare model and draws none of them.
TEST_F(KelvraMainFormTest, NewAfterAJoinedDriverDrawsTheModelOnly) {
    LoadWoofer();
    // Only the .speaker format keeps the curves.
    std::string file = run.root.path() + "/docs/W20.speaker";
    ASSERT_GT(ImportAndJoinAFlatResponse(run, *form), 0.0f);
    ASSERT_TRUE(SalvaAltoparlante(s(), file, true));
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
    form->Refresh();
    ASSERT_TRUE(s().Altoparlante.CurvesPresent());

    StartDriverOnItsParameterPage(*form, "mnuAltoparlanteNuovo", "N12", true);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    form->OkButton()->click();
    const clsLoudspeaker& driver = s().Altoparlante;
    EXPECT_FALSE(driver.CurvesPresent());
    EXPECT_EQ(driver.ParameterSingle(parameter::FJoinResponse), 0.0f);
    EXPECT_EQ(driver.ParameterSingle(parameter::FJoinImpedance), 0.0f);
    for (int c = 0; c <= stored_curve::Last; ++c) EXPECT_EQ(driver.Curve(c, 250), 0.0f) << c;

    // The drawn curves are those of the bare model of the same parameters.
    std::vector<float> drawn[4];
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= s().graph->Points(); ++i)
            drawn[c].push_back(s().graph->Curves(kelvra_curve::DriverSpl + c, i));
    clsLoudspeaker bare = driver.Copy();
    bare.ClearCurves();
    ComputesCurvesInGraph(bare, *s().graph, kelvra_curve::DriverSpl, kelvra_curve::DriverImpedance, -1);
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= s().graph->Points(); i += 10)
            EXPECT_FLOAT_EQ(drawn[c][i], s().graph->Curves(kelvra_curve::DriverSpl + c, i)) << c << " " << i;
}

TEST_F(KelvraMainFormTest, ModifyThenAnnullaRestoresTheDriverAndItsCurves) {
    LoadWoofer();
    const float before = s().graph->Curves(kelvra_curve::DriverSpl, 100);
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    // Type and coils of a present driver cannot change.
    EXPECT_FALSE(form->Editor().TypeList()->isEnabled());
    form->ForwardArrow()->click();
    ASSERT_EQ(form->OpenTabIndex(), 1);
    // The file lacks Xmax and Vas, which the check wants.
    EditorBox(*form, parameter::Xmx)->setText("6");
    EditorBox(*form, parameter::Vas)->setText("40");
    EditorBox(*form, parameter::Xmx)->setText("5");
    EditorBox(*form, parameter::Fs)->setText("45");
    form->CalculateButton()->click();
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Fs), 45.0f, 1e-4);
    EXPECT_NE(s().graph->Curves(kelvra_curve::DriverSpl, 100), before);

    form->CancelButton()->click();
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Fs), 30.0f, 1e-4);
    EXPECT_EQ(ParseNumber(EditorBox(*form, parameter::Fs)->text().toStdString()), 30.0f);
    EXPECT_FLOAT_EQ(s().graph->Curves(kelvra_curve::DriverSpl, 100), before);
    EXPECT_TRUE(s().AltoparlantePresente);
    EXPECT_EQ(form->NamePlate()->text(), "W20");
    EXPECT_FALSE(form->CancelButton()->isEnabled());
    EXPECT_FALSE(form->OkButton()->isEnabled());
    EXPECT_TRUE(form->Action("mnuAltoparlanteModifica")->isEnabled());
    EXPECT_FALSE(EditorBox(*form, parameter::Fs)->isEnabled());
}

// New and Measure start over the driver on screen; Esc in the new driver's
// properties, then Annulla, brings that driver back as it was, with its
// curves, its file and its unsaved changes.
TEST_F(KelvraMainFormTest, CancelledPropertiesAtNewOrMeasureThenAnnullaBringTheDriverBack) {
    for (const char* command : {"mnuAltoparlanteNuovo", "mnuAltoparlanteMisura"}) {
        SCOPED_TRACE(command);
        const std::string file = LoadWoofer();
        QTest::mouseClick(form->TabLabel(2), Qt::LeftButton);
        const float spl = s().graph->Curves(kelvra_curve::DriverSpl, 100);
        AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdCancel_Click(); });
        form->Action(command)->trigger();
        // The new driver's pages do not open.
        EXPECT_FALSE(s().AltoparlantePresente);
        EXPECT_EQ(form->NamePlate()->text(), "");
        EXPECT_EQ(form->OpenTabIndex(), 2);
        EXPECT_FALSE(form->ForwardArrow()->isEnabled());
        EXPECT_TRUE(form->CancelButton()->isEnabled());
        EXPECT_FALSE(EditorBox(*form, parameter::Name)->isEnabled());
        EXPECT_TRUE(s().menu.File);

        form->CancelButton()->click();
        EXPECT_FALSE(form->CancelButton()->isEnabled());
        EXPECT_TRUE(s().AltoparlantePresente);
        EXPECT_EQ(form->NamePlate()->text(), "W20");
        EXPECT_EQ(s().SpeakerFile, file);
        EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Fs), 30.0f, 1e-4);
        EXPECT_EQ(ParseNumber(EditorBox(*form, parameter::Fs)->text().toStdString()), 30.0f);
        EXPECT_TRUE(s().graph->CurveEnabled(kelvra_curve::DriverSpl));
        EXPECT_FLOAT_EQ(s().graph->Curves(kelvra_curve::DriverSpl, 100), spl);
        EXPECT_TRUE(form->TabLabel(2)->isEnabled());
        EXPECT_TRUE(form->Action("mnuAltoparlanteModifica")->isEnabled());
        EXPECT_TRUE(s().AltoparlanteSalvato);
    }
}

TEST_F(KelvraMainFormTest, OpenedDriverIsHandedBackWithOkAfterTheReturnSwitch) {
    s().commandLine.OpzioneRestituisci = true;
    form->PrepareStartUp();
    EXPECT_EQ(form->OpenTabIndex(), 1);
    LoadWoofer();
    ASSERT_TRUE(form->OkButton()->isEnabled());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->OkButton()->click();
    EXPECT_FALSE(form->isVisible());
    // Without "/c" an opened driver leaves Ok off.
}

TEST_F(KelvraMainFormTest, ClosingWithAnUnsavedDriverCanBeCancelled) {
    LoadWoofer();
    s().AltoparlanteSalvato = false;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    run.ui.threeWay.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(FileExists(run.SettingsPath()));
    run.ui.threeWay.push_back(MessageAnswer::No);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(FileExists(run.SettingsPath()));
    EXPECT_TRUE(FileExists(run.PlacementPath()));
}

// Closing the window while a driver is being entered or modified, before
// Ok, asks first: the typed values were dropped without a word, also with
// the hand-back switch, where the box designer then got nothing back. No
// keeps the window and what was typed.
TEST(KelvraClosing, WhileADriverIsEnteredItAsksBeforeTheTypedValuesAreLost) {
    struct Case {
        const char* command;
        bool handBack;
    };
    for (const Case c : {Case{"mnuAltoparlanteNuovo", false}, Case{"mnuAltoparlanteModifica", false},
                         Case{"mnuAltoparlanteModifica", true}}) {
        SCOPED_TRACE(std::string(c.command) + (c.handBack ? " /c" : ""));
        testing::KelvraRun fresh;
        ASSERT_TRUE(fresh.Start());
        std::string file = fresh.WriteDriver(fresh.root.path() + "/docs/W20.spk");
        fresh.session->commandLine.OpzioneRestituisci = c.handBack;
        if (c.handBack) fresh.session->commandLine.FileLineaComandi = file;
        KelvraMainForm window(*fresh.session, nullptr);
        window.PrepareStartUp();
        std::string name = file;
        ASSERT_TRUE(CaricaAltoparlante(*fresh.session, name, true));
        window.Refresh();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        AnswerProperties([](PropertiesDialogWidget& dialog) {
            TypeInto(dialog.NameBox(), "W21");
            dialog.cmdOk_Click();
        });
        window.Action(c.command)->trigger();
        ASSERT_TRUE(window.CancelButton()->isEnabled());
        TypeInto(EditorBox(window, parameter::Dn), "210");
        const std::string before = testing::ReadBytes(file);

        fresh.ui.questions.clear();
        fresh.ui.answers = {false};
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(fresh.ui.asked.size(), 1u);
        EXPECT_EQ(EditorBox(window, parameter::Dn)->text(), "210");
        EXPECT_TRUE(window.CancelButton()->isEnabled());

        fresh.ui.answers = {true};
        fresh.ui.threeWay = {MessageAnswer::No};
        EXPECT_TRUE(window.close());
        EXPECT_EQ(testing::ReadBytes(file), before) << "nothing confirmed, nothing handed back";
    }
}

// Closing over a Modify whose values were calculated, and dropping them as
// asked: the driver saved, or handed back to the box designer, is the one
// accepted before. Calcola had stored the dropped Fs into it, and Yes to the
// save question, or to handing it back, wrote that half-modified driver.
void ModifyFs(KelvraMainForm& form, KelvraSession& s, const char* fs);
float StoredFs(const std::string& file);

TEST(KelvraClosing, DroppedValuesAreNeitherSavedNorHandedBack) {
    for (const bool handBack : {false, true}) {
        SCOPED_TRACE(handBack ? "/c" : "without /c");
        testing::KelvraRun fresh;
        ASSERT_TRUE(fresh.Start());
        std::string file = fresh.WriteDriver(fresh.root.path() + "/docs/W20.spk");
        KelvraMainForm window(*fresh.session, nullptr);
        window.PrepareStartUp();
        std::string name = file;
        ASSERT_TRUE(CaricaAltoparlante(*fresh.session, name, true));
        window.Refresh();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // An accepted change, not saved yet.
        ModifyFs(window, *fresh.session, "36");
        // The driver came from the box designer, which takes it back at the end.
        fresh.session->commandLine.OpzioneRestituisci = handBack;
        if (handBack) fresh.session->commandLine.FileLineaComandi = file;

        AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
        window.Action("mnuAltoparlanteModifica")->trigger();
        window.ForwardArrow()->click();
        TypeInto(EditorBox(window, parameter::Fs), "40");
        window.CalculateButton()->click();
        ASSERT_FALSE(fresh.session->ctx.ErroreCalcolo);
        ASSERT_TRUE(window.CancelButton()->isEnabled());

        fresh.ui.answers = {true};                      // drop what was typed
        fresh.ui.threeWay = {MessageAnswer::Yes};       // save it, or give it back
        fresh.ui.saveAnswers = {file};
        EXPECT_TRUE(window.close());
        EXPECT_NEAR(StoredFs(file), 36.0f, 1e-4);
    }
}

// Started by the box designer on its hand-off file, the user opens another
// driver file and gives that driver back with Ok: it goes into the hand-off
// file, after the question. It counted as unchanged since its own file was
// opened, so nothing was asked or written, and the box designer kept its
// driver without a word.
TEST(KelvraClosing, AnotherDriverOpenedIsHandedBackInPlaceOfTheOneGiven) {
    testing::KelvraRun fresh;
    ASSERT_TRUE(fresh.Start());
    const std::string handOff = fresh.WriteDriver(fresh.root.path() + "/handoff/TempSpeaker.spk", "W20");
    const std::string other = fresh.root.path() + "/docs/W30.spk";
    {
        clsLoudspeaker d;
        testing::SetKelvraWoofer(d, "W30");
        d.SetParameter(parameter::Vas, Variant(40.0f));
        ProgramContext ctx;
        std::string target = other;
        ASSERT_TRUE(d.Save(ctx, target, true));
    }
    fresh.session->commandLine.OpzioneRestituisci = true;
    fresh.session->commandLine.FileLineaComandi = handOff;
    KelvraMainForm window(*fresh.session, nullptr);
    window.PrepareStartUp();
    window.RunStartAction();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(fresh.session->Altoparlante.Name(), "W20");

    fresh.ui.openAnswers = {other};
    window.Action("mnuFileCaricaAltoparlante")->trigger();
    ASSERT_EQ(fresh.session->Altoparlante.Name(), "W30");
    ASSERT_TRUE(window.OkButton()->isEnabled());
    fresh.ui.threeWay = {MessageAnswer::Yes};
    window.OkButton()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(fresh.ui.threeWay.empty()) << "the hand-back question was asked";
    clsLoudspeaker back;
    ProgramContext ctx;
    std::string name = handOff;
    ASSERT_TRUE(back.Load(ctx, name, true));
    EXPECT_EQ(back.Name(), "W30");
}

// ---- The graph's pop-up menu, the angle box, the curves tab and the impedance ----

// Runs `answer` on the graph's modal properties dialog once it shows.
void AnswerGraphProperties(const std::function<void(frmBodeGraphPreferences&)>& answer, bool* seen) {
    testing::WhenModalOf<frmBodeGraphPreferences>([answer, seen](frmBodeGraphPreferences& dialog) {
        *seen = true;
        answer(dialog);
    });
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

TEST_F(KelvraMainFormTest, GraphPopUpMenuCommandsReachTheirActions) {
    LoadWoofer();
    BodeGraphWidget* graph = form->Graph();
    // Save image: a PNG of the curves.
    const std::string png = run.root.path() + "/docs/curves.png";
    run.ui.saveAnswers.push_back(png);
    graph->RunMenuCommand(GraphMenuCommand::SaveImage);
    QImage saved(QString::fromStdString(png));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(800, 480));
    // It is the graph's own picture, and the curves are in it.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              form->Output().RenderImage(800, 480).convertToFormat(QImage::Format_RGB32));
    for (int c = kelvra_curve::DriverSpl; c <= kelvra_curve::DriverImpedancePhase; ++c)
        s().graph->CurveVisible(c, false);
    s().graph->CurveVisible(kelvra_curve::OffAxisSpl, false);
    EXPECT_NE(saved.convertToFormat(QImage::Format_RGB32),
              form->Output().RenderImage(800, 480).convertToFormat(QImage::Format_RGB32));
    for (int c = kelvra_curve::DriverSpl; c <= kelvra_curve::DriverImpedancePhase; ++c)
        s().graph->CurveVisible(c, true);
    s().graph->CurveVisible(kelvra_curve::OffAxisSpl, true);

    // A name without an image extension: nothing is written, and the
    // message says which extensions to use.
    const std::string text = run.root.path() + "/docs/curves.txt";
    run.ui.saveAnswers.push_back(text);
    run.ui.shown.clear();
    graph->RunMenuCommand(GraphMenuCommand::SaveImage);
    ASSERT_EQ(run.ui.shown.size(), 1u);
    EXPECT_EQ(run.ui.shown[0].text, text + "\n" + Text(499) + "\n" +
                                        "An image file's name must end in one of these extensions: "
                                        ".jpg, .gif, .png, .tif.");
    EXPECT_FALSE(FileExists(text));

    // Copy image: the picture on the clipboard.
    QApplication::clipboard()->clear();
    graph->RunMenuCommand(GraphMenuCommand::CopyImage);
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(800, 480));
    // The data table, where the graph's menu offers it.
    s().graph->EnableCurvesCopy(Variant(true));
    graph->RunMenuCommand(GraphMenuCommand::CopyCurves);
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());

    // Properties: OK hands the dialog's values to the graph.
    ASSERT_EQ(s().graph->CurveWidth(kelvra_curve::DriverSpl), 1);
    bool seen = false;
    AnswerGraphProperties([](frmBodeGraphPreferences& dialog) {
        dialog.WidthBox(0)->selectAll();
        QTest::keyClicks(dialog.WidthBox(0), "3");
        dialog.OkButton()->click();
    }, &seen);
    graph->RunMenuCommand(GraphMenuCommand::Properties);
    ASSERT_TRUE(seen);
    EXPECT_EQ(s().graph->CurveWidth(kelvra_curve::DriverSpl), 3);
    // Cancel leaves it.
    seen = false;
    AnswerGraphProperties([](frmBodeGraphPreferences& dialog) {
        dialog.WidthBox(0)->selectAll();
        QTest::keyClicks(dialog.WidthBox(0), "2");
        dialog.CancelButton()->click();
    }, &seen);
    graph->RunMenuCommand(GraphMenuCommand::Properties);
    ASSERT_TRUE(seen);
    EXPECT_EQ(s().graph->CurveWidth(kelvra_curve::DriverSpl), 3);
    // Kelvra2's menus stay File, Driver and Help.
    EXPECT_EQ(form->MenuBar()->Buttons().size(), 3u);
}

// A driver file named on the command line that cannot be opened (none of
// that name, or a folder with a driver's extension) is said so, naming it,
// and the program starts as without it; the start went on in silence.
TEST_F(KelvraMainFormTest, AnUnopenableCommandLineFileIsSaidSo) {
    const std::string missing = run.root.path() + "/docs/w\xC3\xA8 20.spk";
    const std::string folder = run.root.path() + "/docs/drivers.spk";
    std::filesystem::create_directories(folder);
    for (const auto& [named, reason] : {std::pair{missing, ENOENT}, std::pair{folder, EISDIR}}) {
        SCOPED_TRACE(named);
        run.ui.shown.clear();
        s().commandLine.FileLineaComandi = named;
        form->RunStartAction();
        EXPECT_FALSE(s().AltoparlantePresente);
        ASSERT_EQ(run.ui.shown.size(), 1u);
        EXPECT_EQ(run.ui.shown[0].icon, MessageIcon::Critical);
        EXPECT_NE(run.ui.shown[0].text.find("File: " + named), std::string::npos) << run.ui.shown[0].text;
        EXPECT_NE(run.ui.shown[0].text.find(std::strerror(reason)), std::string::npos) << run.ui.shown[0].text;
    }
}

// A driver file stored with its off-axis angle.
std::string WriteDriverAt(zeph::testing::KelvraRun& run, float angle) {
    clsLoudspeaker d;
    zeph::testing::SetKelvraWoofer(d, "A" + std::to_string(static_cast<int>(angle)));
    d.SetParameter(parameter::OffAxisAngle, Variant(angle));
    ProgramContext ctx;
    std::string file = run.root.path() + "/docs/A" + std::to_string(static_cast<int>(angle)) + ".spk";
    d.Save(ctx, file, true);
    return file;
}

TEST_F(KelvraMainFormTest, AngleBoxShowsTheAngleOfTheDriverOnScreen) {
    for (float angle : {0.0f, 30.0f, 60.0f}) {
        const std::string text = FormatSingle(angle, 0);
        SCOPED_TRACE(text);
        // Opened from the menu, or handed over on the command line.
        for (bool handOff : {false, true}) {
            const std::string file = WriteDriverAt(run, angle);
            if (handOff) {
                s().commandLine.FileLineaComandi = file;
                form->RunStartAction();
            } else {
                run.ui.openAnswers.push_back(file);
                form->CaricaAltoparlante();
            }
            EXPECT_EQ(form->AngleBox()->text().toStdString(), text);
            EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " " + text + "\xC2\xB0");
            EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), angle);
            // The curve is drawn at that angle: on the axis it is the
            // response itself, 60 degrees off it falls away at the top.
            const float onAxis = s().graph->Curves(kelvra_curve::DriverSpl, 380);
            const float offAxis = s().graph->Curves(kelvra_curve::OffAxisSpl, 380);
            if (angle == 0.0f) {
                EXPECT_NEAR(offAxis, onAxis, 0.01);
            }
            if (angle == 60.0f) {
                EXPECT_LT(offAxis, onAxis - 3);
            }
            s().commandLine.FileLineaComandi.clear();
        }
        // Calcola keeps the angle the box shows.
        AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
        form->Action("mnuAltoparlanteModifica")->trigger();
        form->ForwardArrow()->click();
        EditorBox(*form, parameter::Vas)->setText("40");
        EditorBox(*form, parameter::Xmx)->setText("5");
        form->CalculateButton()->click();
        ASSERT_FALSE(s().ctx.ErroreCalcolo);
        EXPECT_EQ(form->AngleBox()->text().toStdString(), text);
        EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), angle);
        EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " " + text + "\xC2\xB0");
        form->CancelButton()->click();
    }
}

// A driver file with no angle in it (a .speaker file written without one)
// reads as 30 degrees, as a .spk file does: the box showed 30 while the
// off-axis curve was drawn, and captioned, at 0 and only repeated the response.
TEST_F(KelvraMainFormTest, ADriverFileWithoutAnAngleIsDrawnAtTheAngleTheBoxShows) {
    clsLoudspeaker d;
    zeph::testing::SetKelvraWoofer(d, "No angle");
    d.SetParameter(parameter::OffAxisAngle, Variant());
    ProgramContext ctx;
    std::string file = run.root.path() + "/docs/NoAngle.speaker";
    ASSERT_TRUE(d.Save(ctx, file, true));
    run.ui.openAnswers.push_back(file);
    form->CaricaAltoparlante();
    ASSERT_TRUE(s().AltoparlantePresente);
    EXPECT_EQ(form->AngleBox()->text().toStdString(), "30");
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " 30\xC2\xB0");
    EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), 30.0f);
    EXPECT_LT(s().graph->Curves(kelvra_curve::OffAxisSpl, 450), s().graph->Curves(kelvra_curve::DriverSpl, 450) - 1);
}

// A new driver has no angle of its own: the box keeps the 30 degrees the
// window starts with (it showed 0, and the off-axis curve only repeated the
// response), and the accepted driver takes them.
TEST_F(KelvraMainFormTest, ANewDriverShowsAndTakesTheDefaultAngle) {
    form->show();
    ASSERT_EQ(form->AngleBox()->text(), "30");
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "N12");
        dialog.cmdOk_Click();
    });
    form->Action("mnuAltoparlanteNuovo")->trigger();
    EXPECT_EQ(form->AngleBox()->text(), "30");
    EditorBox(*form, parameter::Zn)->setText("8");
    EditorBox(*form, parameter::Dn)->setText("200");
    QTest::mouseClick(form->ForwardArrow(), Qt::LeftButton);
    const std::pair<int, const char*> values[] = {
        {parameter::D, "165"},  {parameter::Xmx, "5"},    {parameter::Re, "5.8"}, {parameter::Fs, "32"},
        {parameter::Vas, "40"}, {parameter::Qts, "0.38"}, {parameter::Qms, "3.5"}};
    for (const auto& [field, value] : values)
        EditorBox(*form, field)->setText(QString(value).replace('.', QLocale().decimalPoint()));
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(form->AngleBox()->text(), "30");
    run.ui.answers = {true};
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    ASSERT_TRUE(s().AltoparlanteConfermato);
    EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), 30.0f);
    EXPECT_LT(s().graph->Curves(kelvra_curve::OffAxisSpl, 450), s().graph->Curves(kelvra_curve::DriverSpl, 450) - 1);
}

TEST_F(KelvraMainFormTest, CalcolaAndOkStoreTheAngleInTheBox) {
    run.ui.openAnswers.push_back(WriteDriverAt(run, 60));
    form->CaricaAltoparlante();
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    form->ForwardArrow()->click();
    EditorBox(*form, parameter::Vas)->setText("40");
    EditorBox(*form, parameter::Xmx)->setText("5");
    TypeInto(form->AngleBox(), "45");
    form->CalculateButton()->click();
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), 45.0f);
    EXPECT_EQ(form->AngleBox()->text(), "45");
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " 45\xC2\xB0");
    // A new angle typed after Calcola is the one Ok accepts.
    TypeInto(form->AngleBox(), "20");
    form->OkButton()->click();
    EXPECT_TRUE(s().AltoparlanteConfermato);
    EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), 20.0f);
    EXPECT_EQ(form->AngleBox()->text(), "20");
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " 20\xC2\xB0");
    // Saved and opened again, it comes back at 20.
    std::string file = s().SpeakerFile;
    ASSERT_TRUE(SalvaAltoparlante(s(), file, true));
    run.ui.openAnswers.push_back(file);
    form->CaricaAltoparlante();
    EXPECT_EQ(form->AngleBox()->text(), "20");
}

TEST_F(KelvraMainFormTest, ImportPanelsFollowTheDriverMenusImportItems) {
    LoadWoofer();
    auto panelsUsable = [&] {
        return form->CurvesPanel()->ResponsePanel()->isEnabled() && form->CurvesPanel()->ImpedancePanel()->isEnabled();
    };
    EXPECT_TRUE(panelsUsable());
    // Modify, accepted: the import items are back, and so are the panels.
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    EXPECT_FALSE(panelsUsable());  // the menus are off while editing
    form->ForwardArrow()->click();
    EditorBox(*form, parameter::Vas)->setText("40");
    EditorBox(*form, parameter::Xmx)->setText("5");
    form->CalculateButton()->click();
    form->OkButton()->click();
    ASSERT_TRUE(form->Action("mnuImportaRisposta")->isEnabled());
    EXPECT_TRUE(panelsUsable());
}

TEST_F(KelvraMainFormTest, ParametersFromTheImpedanceFillTheMeasurementPage) {
    QAction* item = form->Action("mnuCalcolaParametriDaImpedenza");
    LoadWoofer();
    // Nothing to read before an impedance curve is imported.
    EXPECT_FALSE(item->isEnabled());
    // The curve of a driver with Fs 30 Hz, Re 6, Qms 2, Qes 0.5.
    std::string zma;
    for (double f = 10; f < 20000; f *= std::pow(2.0, 1.0 / 24)) {
        const double x = f / 30 - 30 / f;
        const double z = std::abs(std::complex<double>(6) + 24.0 / std::complex<double>(1, 2 * x));
        zma += FormatSingle(static_cast<float>(f), 3, '.') + " " + FormatSingle(static_cast<float>(z), 4, '.') + " 0\r\n";
    }
    run.ui.openAnswers.push_back(run.root.Write("driver.zma", zma));
    form->CurvesPanel()->ImportImpedance();
    ASSERT_TRUE(item->isEnabled());
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "Measured");
        dialog.cmdOk_Click();
    });
    // The imported curve changed the driver: the measurement, which starts
    // a new driver, asks first; No goes on.
    run.ui.threeWay = {MessageAnswer::No};
    item->trigger();
    EXPECT_EQ(run.ui.questions.size(), 1u);
    // The measurement wizard, with its page filled but for the test mass.
    EXPECT_FALSE(s().menu.File);
    auto number = [&](int field) { return ParseNumber(form->Editor().Box(field)->text().toStdString()); };
    EXPECT_NEAR(number(parameter::Re), 6.0f, 1e-4);
    EXPECT_NEAR(number(parameter::D), 200.0f, 1e-4);
    EXPECT_GT(number(parameter::Zn), 0.0f);
    EXPECT_GT(number(parameter::Dn), 0.0f);
    EXPECT_NEAR(number(parameter::Fs), 30.0f, 0.3f);
    EXPECT_NEAR(number(parameter::Zo), 30.0f, 0.3f);
    EXPECT_NEAR(number(kFieldZ12), std::sqrt(6.0f * number(parameter::Zo)), 0.01f);
    EXPECT_GT(number(parameter::F1), 10.0f);
    EXPECT_LT(number(parameter::F1), 30.0f);
    EXPECT_GT(number(parameter::F2), 30.0f);
    EXPECT_TRUE(form->Editor().Box(parameter::MaTest)->text().isEmpty());
    EXPECT_TRUE(form->Editor().Box(parameter::FMa)->text().isEmpty());
}

TEST_F(KelvraMainFormTest, ParametersFromTheImpedanceNeedRe) {
    std::string zma;
    for (double f = 10; f < 2000; f *= 1.05) zma += FormatSingle(static_cast<float>(f), 3, '.') + " 8 0\r\n";
    run.ui.openAnswers.push_back(run.root.Write("flat.zma", zma));
    form->CurvesPanel()->ImportImpedance();
    form->Action("mnuCalcolaParametriDaImpedenza")->trigger();
    ASSERT_EQ(run.ui.shown.size(), 1u);
    EXPECT_EQ(run.ui.shown[0].text, Text(470));
    // With a driver's Re, a curve without a resonance is refused by name.
    LoadWoofer();
    form->Action("mnuCalcolaParametriDaImpedenza")->trigger();
    ASSERT_EQ(run.ui.shown.size(), 2u);
    EXPECT_EQ(run.ui.shown[1].text, Text(471));
    EXPECT_TRUE(s().menu.File);  // no wizard was started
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

TEST_F(KelvraMainFormTest, ShortcutsWorkFromAnyFocusAndNeverPastTheEditor) {
    LoadWoofer();
    form->show();
    int opens = 0, saves = 0;
    QObject::connect(form->Action("mnuFileCaricaAltoparlante"), &QAction::triggered, [&] { ++opens; });
    QObject::connect(form->Action("mnuFileSalvaAltoparlante"), &QAction::triggered, [&] { ++saves; });
    s().help.AiutoPresente = true;
    ImpostaMenu(s());
    form->Refresh();
    auto press = [&](QWidget* focus, int key, Qt::KeyboardModifiers modifiers) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        focus->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), key, modifiers);
    };
    // Idle: from the angle box, the curves tab and the help pane alike.
    const std::vector<QWidget*> focuses{form->AngleBox(), form->HelpPane(), form->CurvesPanel()->LevelBox()};
    for (QWidget* focus : focuses) {
        SCOPED_TRACE(focus->objectName().toStdString());
        const int before = saves;
        press(focus, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(saves, before + 1);
    }
    // In the editor the File and Driver menus are off, and so are their
    // shortcuts: Ctrl+O cannot open another driver under the edit.
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    form->ForwardArrow()->click();
    opens = saves = 0;
    press(EditorBox(*form, parameter::Fs), Qt::Key_O, Qt::ControlModifier);
    press(EditorBox(*form, parameter::Fs), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(s().Altoparlante.Name(), "W20");
    // Help stays at hand.
    EXPECT_TRUE(form->Action("mnuAiuto")->isEnabled());
    // Back from the editor, the shortcuts are back.
    form->CancelButton()->click();
    press(form->AngleBox(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opens, 1);
}

}  // namespace
}  // namespace zeph

namespace zeph {
namespace {

TEST(KelvraRoundedWindow, CornersOfTheGivenSidesAreCut) {
    QWidget splash;
    splash.resize(400, 200);
    ArrotondaAngoli(&splash, 240, true, true, true, true);
    QRegion mask = splash.mask();
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));
    EXPECT_FALSE(mask.contains(QPoint(398, 198)));
    EXPECT_TRUE(mask.contains(QPoint(200, 100)));
    EXPECT_TRUE(mask.contains(QPoint(200, 1)));
    // Top given as false: the top corners stay square.
    ArrotondaAngoli(&splash, 240, false, true, true, true);
    mask = splash.mask();
    EXPECT_TRUE(mask.contains(QPoint(1, 1)));
    EXPECT_FALSE(mask.contains(QPoint(1, 198)));
}

}  // namespace
}  // namespace zeph

namespace zeph {
namespace {

// The curve of a driver with Fs 30 Hz, Re 6, Qms 2, Qes 0.5, as a .zma file.
std::string WooferImpedanceFile(testing::KelvraRun& run) {
    std::string zma;
    for (double f = 10; f < 20000; f *= std::pow(2.0, 1.0 / 24)) {
        const double x = f / 30 - 30 / f;
        const double z = std::abs(std::complex<double>(6) + 24.0 / std::complex<double>(1, 2 * x));
        zma += FormatSingle(static_cast<float>(f), 3, '.') + " " + FormatSingle(static_cast<float>(z), 4, '.') + " 0\r\n";
    }
    return run.root.Write("driver.zma", zma);
}

// Modify of the open driver, Fs changed to `fs` on the parameters tab, then
// Calcola and Ok (accepted).
void ModifyFs(KelvraMainForm& form, KelvraSession& s, const char* fs) {
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form.Action("mnuAltoparlanteModifica")->trigger();
    form.ForwardArrow()->click();
    ASSERT_EQ(form.OpenTabIndex(), 1);
    // The file lacks Xmax and Vas, which the check wants.
    EditorBox(form, parameter::Xmx)->setText("5");
    EditorBox(form, parameter::Vas)->setText("40");
    EditorBox(form, parameter::Fs)->setText(fs);
    form.CalculateButton()->click();
    ASSERT_FALSE(s.ctx.ErroreCalcolo);
    form.OkButton()->click();
    ASSERT_FALSE(s.ctx.ErroreCalcolo);
}

// A driver whose slope lies outside what its box takes (-4 to 4 dB/octave;
// Enter and Ok store a slope unchecked) could not be modified: Calcola on the
// parameters page checked the slope, which stands on the next page, greyed,
// and did nothing at all, without a word, and Ok stayed off. Calcola now
// opens the Le and response page with the slope refused there, where the
// user puts it right.
TEST_F(KelvraMainFormTest, ModifyOpensTheSlopePageWhenTheDriversSlopeIsRefused) {
    clsLoudspeaker d;
    testing::SetKelvraWoofer(d, "Steep");
    d.SetParameter(parameter::Xmx, Variant(5.0f));
    d.SetParameter(parameter::Vas, Variant(40.0f));
    d.SetParameter(parameter::Slope, Variant(4.5f));
    std::string file = run.root.path() + "/docs/Steep.spk";
    ASSERT_TRUE(d.Save(s().ctx, file, true));
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
    form->Refresh();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    QTest::mouseClick(form->ForwardArrow(), Qt::LeftButton);
    ASSERT_EQ(form->OpenTabIndex(), 1);
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    QLineEdit* slope = EditorBox(*form, parameter::Slope);
    ASSERT_TRUE(slope->isEnabled());
    EXPECT_EQ(form->focusWidget(), slope);
    EXPECT_TRUE(s().ctx.ErroreCalcolo);

    TypeKeys(slope, "3");
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    run.ui.answers = {true};
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    ASSERT_TRUE(s().AltoparlanteConfermato);
    EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::Slope), 3.0f);
}

float StoredFs(const std::string& file) {
    clsLoudspeaker d;
    ProgramContext ctx;
    std::string name = file;
    EXPECT_TRUE(d.Load(ctx, name, true));
    return d.ParameterSingle(parameter::Fs);
}

// Modify, a changed value and Ok: the driver has unsaved changes, so Exit
// asks, naming the driver, and Yes saves it into its file.
TEST_F(KelvraMainFormTest, ModifyAndOkMarkTheDriverChangedSoExitAsksAndYesSaves) {
    const std::string file = LoadWoofer();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    ModifyFs(*form, s(), "36");
    EXPECT_FALSE(s().AltoparlanteSalvato);
    EXPECT_TRUE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    run.ui.questions.clear();
    run.ui.threeWay = {MessageAnswer::Yes};
    run.ui.saveAnswers = {file};
    form->Action("mnuFileEsce")->trigger();
    EXPECT_FALSE(form->isVisible());
    ASSERT_FALSE(run.ui.questions.empty());
    EXPECT_NE(run.ui.questions[0].find("\"W20\""), std::string::npos) << run.ui.questions[0];
    EXPECT_NEAR(StoredFs(file), 36.0f, 1e-4);
}

// Modify with nothing changed, then Ok: nothing to save, no question.
TEST_F(KelvraMainFormTest, ModifyAndOkWithoutAChangeLeaveTheDriverSaved) {
    LoadWoofer();
    ModifyFs(*form, s(), "30");
    // Xmax and Vas were filled in: the driver changed after all.
    EXPECT_FALSE(s().AltoparlanteSalvato);
    s().AltoparlanteSalvato = true;
    ModifyFs(*form, s(), "30");
    EXPECT_TRUE(s().AltoparlanteSalvato);
}

// A driver file's values with more decimals than their boxes usually show
// (a data sheet's 6.5 mm, 132.5 mm, 5.65 ohm) open whole, and Modify, Ok
// and Save keep them: the boxes showed 7, 133 and 5.7, and the driver was
// given those numbers back.
TEST_F(KelvraMainFormTest, OpenModifyAndSaveKeepTheDecimalsOfTheFilesValues) {
    const std::pair<int, float> values[] = {
        {parameter::Df, 132.5f}, {parameter::Pt, 70.25f}, {parameter::Am, 6.5f},  {parameter::Dm, 95.5f},
        {parameter::Dfl, 185.5f}, {parameter::Sfl, 8.5f}, {parameter::PMax, 62.5f}, {parameter::D, 132.5f},
        {parameter::Xmx, 5.55f}, {parameter::Re, 5.65f},  {parameter::Fs, 38.25f},  {parameter::Le, 0.525f},
        {parameter::Fa, 1234.5f}, {parameter::Zn, 8.0f},
    };
    clsLoudspeaker d;
    testing::SetKelvraWoofer(d, "W65");
    d.SetParameter(parameter::Vas, Variant(25.0f));
    for (const auto& [field, value] : values) d.SetParameter(field, Variant(value));
    ProgramContext ctx;
    std::string file = run.root.path() + "/docs/W65.spk";
    ASSERT_TRUE(d.Save(ctx, file, true));
    auto expectKept = [&](const clsLoudspeaker& driver, const char* where) {
        SCOPED_TRACE(where);
        for (const auto& [field, value] : values) {
            EXPECT_EQ(ParseNumber(EditorBox(*form, field)->text().toStdString()), value)
                << field << " shows " << EditorBox(*form, field)->text().toStdString();
            EXPECT_EQ(driver.ParameterSingle(field), value) << field;
        }
    };

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    run.ui.openAnswers = {file};
    form->Action("mnuFileCaricaAltoparlante")->trigger();
    ASSERT_EQ(form->NamePlate()->text(), "W65");
    expectKept(s().Altoparlante, "opened");

    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    form->ForwardArrow()->click();
    ASSERT_EQ(form->OpenTabIndex(), 1);
    form->CalculateButton()->click();
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    form->OkButton()->click();
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    expectKept(s().Altoparlante, "modified");

    run.ui.saveAnswers = {file};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    clsLoudspeaker saved;
    std::string name = file;
    ASSERT_TRUE(saved.Load(ctx, name, true));
    expectKept(saved, "saved");
}

// A driver whose file holds more digits than its boxes show, given a new
// diameter by keys in Modify: its moving mass, compliance and Q values stay
// as the file gives them through Ok, the save and the reopening (the
// compliance was worked out again from the 2-decimal moving mass, and every
// box's rounding went into the driver), and its volume follows the area.
TEST_F(KelvraMainFormTest, ANewDiameterKeepsTheFilesOtherValuesThroughSaveAndReopen) {
    const std::pair<int, float> values[] = {
        {parameter::D, 165.0f},      {parameter::Fs, 32.0f},       {parameter::Re, 5.8f},
        {parameter::Xmx, 5.0f},      {parameter::Mms, 39.4821f},   {parameter::Cms, 0.626563f},
        {parameter::Vas, 40.0f},     {parameter::Qts, 0.380124f},  {parameter::Qes, 0.426317f},
        {parameter::Qms, 3.50124f},  {parameter::Bxl, 10.3934f},
    };
    clsLoudspeaker d;
    testing::SetKelvraWoofer(d, "W66");
    for (const auto& [field, value] : values) d.SetParameter(field, Variant(value));
    ProgramContext ctx;
    std::string file = run.root.path() + "/docs/W66.spk";
    ASSERT_TRUE(d.Save(ctx, file, true));
    auto area = [](double mm) { return 3.141593 * (mm / 20.0) * (mm / 20.0); };
    auto expectKept = [&](const clsLoudspeaker& driver, const char* where) {
        SCOPED_TRACE(where);
        for (const auto& [field, value] : values) {
            if (field == parameter::D || field == parameter::Vas) continue;
            EXPECT_EQ(driver.ParameterSingle(field), value) << field;
        }
        EXPECT_EQ(driver.ParameterSingle(parameter::D), 200.0f);
        EXPECT_NEAR(driver.ParameterSingle(parameter::Vas), 40.0 * std::pow(area(200) / area(165), 2), 0.006);
    };

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    run.ui.openAnswers = {file};
    form->Action("mnuFileCaricaAltoparlante")->trigger();
    ASSERT_EQ(form->NamePlate()->text(), "W66");
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    form->ForwardArrow()->click();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TypeKeys(EditorBox(*form, parameter::D), "200");
    QTest::keyClick(EditorBox(*form, parameter::D), Qt::Key_Tab);
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    ASSERT_FALSE(s().ctx.ErroreCalcolo) << (run.ui.shown.empty() ? "" : run.ui.shown.back().text);
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    run.ui.answers = {true};
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    ASSERT_TRUE(s().AltoparlanteConfermato);
    expectKept(s().Altoparlante, "modified");

    run.ui.saveAnswers = {file};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    run.ui.openAnswers = {file};
    form->Action("mnuFileCaricaAltoparlante")->trigger();
    expectKept(s().Altoparlante, "reopened");
}

// New, Measure, Open and Parameters from the impedance start over a driver
// with unsaved changes (here, an imported impedance curve): each asks
// first. Cancel, or Yes with a cancelled save, leaves the driver and its
// curves on screen; No goes on.
TEST_F(KelvraMainFormTest, EveryCommandThatDropsAChangedDriverAsksFirst) {
    LoadWoofer();
    run.ui.openAnswers = {WooferImpedanceFile(run)};
    form->CurvesPanel()->ImportImpedance();
    ASSERT_FALSE(s().AltoparlanteSalvato) << "an imported curve is a change";
    const float imported = s().graph->Curves(kelvra_curve::ImportedImpedance, 200);
    ASSERT_TRUE(s().graph->CurveEnabled(kelvra_curve::ImportedImpedance));
    for (const char* command : {"mnuAltoparlanteNuovo", "mnuAltoparlanteMisura", "mnuFileCaricaAltoparlante",
                                "mnuCalcolaParametriDaImpedenza"}) {
        for (MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::Yes}) {
            SCOPED_TRACE(std::string(command) + (answer == MessageAnswer::Yes ? " yes, save cancelled" : " cancel"));
            run.ui.questions.clear();
            run.ui.threeWay = {answer};
            run.ui.saveAnswers.clear();  // the save dialog is cancelled
            run.ui.openAnswers.clear();
            const std::size_t saves = run.ui.SaveDialogs().size();
            form->Action(command)->trigger();
            ASSERT_EQ(run.ui.questions.size(), 1u);
            EXPECT_NE(run.ui.questions[0].find("\"W20\""), std::string::npos);
            EXPECT_EQ(run.ui.SaveDialogs().size(), saves + (answer == MessageAnswer::Yes ? 1 : 0));
            EXPECT_TRUE(s().AltoparlantePresente);
            EXPECT_TRUE(s().menu.File) << "no editor started";
            EXPECT_EQ(form->NamePlate()->text(), "W20");
            EXPECT_TRUE(s().graph->CurveEnabled(kelvra_curve::ImportedImpedance));
            EXPECT_FLOAT_EQ(s().graph->Curves(kelvra_curve::ImportedImpedance, 200), imported);
            EXPECT_FALSE(s().curves->ImportedImpedancePoints().empty());
            EXPECT_FALSE(s().AltoparlanteSalvato);
        }
    }
    // No: the measurement starts from the impedance curve.
    run.ui.threeWay = {MessageAnswer::No};
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "Measured");
        dialog.cmdOk_Click();
    });
    form->Action("mnuCalcolaParametriDaImpedenza")->trigger();
    EXPECT_FALSE(s().menu.File) << "the measurement wizard runs";
    EXPECT_NEAR(ParseNumber(form->Editor().Box(parameter::Fs)->text().toStdString()), 30.0f, 0.3f);

    // Cancel there: the driver that was open comes back with its imported
    // curve and its unsaved change.
    form->CancelButton()->click();
    EXPECT_TRUE(s().menu.File);
    EXPECT_TRUE(s().AltoparlantePresente);
    EXPECT_EQ(form->NamePlate()->text(), "W20");
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Fs), 30.0f, 1e-4);
    EXPECT_TRUE(s().graph->CurveEnabled(kelvra_curve::ImportedImpedance));
    EXPECT_FLOAT_EQ(s().graph->Curves(kelvra_curve::ImportedImpedance, 200), imported);
    EXPECT_FALSE(s().curves->ImportedImpedancePoints().empty());
    EXPECT_FALSE(s().AltoparlanteSalvato);
}

// "/c": the driver came from the box designer. After a change, the exit
// asks one plain question; Yes writes the driver into the hand-off file
// without a file dialog or a replace question, No leaves the file as it
// came, Cancel keeps the program open.
TEST_F(KelvraMainFormTest, TheHandBackAsksOnePlainQuestion) {
    for (MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(static_cast<int>(answer));
        form.reset();
        const std::string handOff = run.WriteDriver(run.root.path() + "/tmp/zeph-handoff/TempSpeaker.spk");
        ASSERT_TRUE(run.Start({handOff, "/s", "/c"}));
        form = std::make_unique<KelvraMainForm>(s(), nullptr);
        form->PrepareStartUp();
        std::string name = handOff;
        ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
        form->Refresh();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Ok after "/c" closes the window, which asks.
        run.ui.questions.clear();
        run.ui.fileDialogs.clear();
        run.ui.threeWay = {answer};
        ModifyFs(*form, s(), "36");
        const std::string giveBack = Text(kGiveBackString);
        ASSERT_FALSE(giveBack.empty());
        ASSERT_EQ(std::count(run.ui.questions.begin(), run.ui.questions.end(), giveBack), 1);
        EXPECT_EQ(run.ui.questions.back(), giveBack) << "no replace question follows";
        EXPECT_TRUE(run.ui.SaveDialogs().empty()) << "no file dialog";
        EXPECT_EQ(form->isVisible(), answer == MessageAnswer::Cancel);
        EXPECT_NEAR(StoredFs(handOff), answer == MessageAnswer::Yes ? 36.0f : 30.0f, 1e-4);
        if (answer == MessageAnswer::Cancel) {
            // File > Save still saves a copy where the user chooses.
            const std::string copy = run.root.path() + "/docs/Copy.spk";
            run.ui.saveAnswers = {copy};
            form->Action("mnuFileSalvaAltoparlante")->trigger();
            EXPECT_NEAR(StoredFs(copy), 36.0f, 1e-4);
            EXPECT_NEAR(StoredFs(handOff), 30.0f, 1e-4);
            // The copy saved, the driver still goes back.
            run.ui.threeWay = {MessageAnswer::Yes};
            form->Action("mnuFileEsce")->trigger();
            EXPECT_FALSE(form->isVisible());
            EXPECT_NEAR(StoredFs(handOff), 36.0f, 1e-4);
        }
    }
}

std::string StoredName(const std::string& file) {
    clsLoudspeaker d;
    ProgramContext ctx;
    std::string name = file;
    EXPECT_TRUE(d.Load(ctx, name, true));
    return d.Name();
}

// A driver named with a decimal point ("6.5") is saved under its name and
// keeps the whole name; saved under another name, the file holds the name
// the window then shows, so the driver opens again as it was shown.
TEST_F(KelvraMainFormTest, ASavedDriverKeepsItsWholeNameAndItsFileHoldsTheNameShown) {
    LoadWoofer();
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "Woofer 6.5 pro");
        dialog.cmdOk_Click();
    });
    form->Action("mnuFileProprieta")->trigger();
    ASSERT_EQ(form->NamePlate()->text(), "Woofer 6.5 pro");
    const std::string folder = run.root.path() + "/docs/";
    const std::string own = folder + "Woofer 6.5 pro.spk";
    run.ui.saveAnswers = {own};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    EXPECT_EQ(form->NamePlate()->text().toStdString(), "Woofer 6.5 pro");
    EXPECT_EQ(s().Altoparlante.Name(), "Woofer 6.5 pro");
    EXPECT_EQ(StoredName(own), "Woofer 6.5 pro");

    const std::string other = folder + "Joined 8.2.spk";
    run.ui.saveAnswers = {other};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    EXPECT_EQ(form->NamePlate()->text().toStdString(), "Joined 8.2");
    EXPECT_EQ(StoredName(other), "Joined 8.2");
    EXPECT_EQ(StoredName(own), "Woofer 6.5 pro");
    run.ui.openAnswers = {other};
    form->Action("mnuFileCaricaAltoparlante")->trigger();
    EXPECT_EQ(s().SpeakerFile, other);
    EXPECT_EQ(form->NamePlate()->text().toStdString(), "Joined 8.2");
}

// A driver file that cannot be read shows its message and changes nothing:
// the driver on screen keeps its file, the next Save proposes that file, not
// the broken one, and neither file is touched.
TEST_F(KelvraMainFormTest, ABrokenDriverFileLeavesTheDriverOnScreenWithItsOwnFile) {
    const std::string good = LoadWoofer();
    const std::string goodBytes = testing::ReadBytes(good);
    const std::string broken = run.root.path() + "/docs/Broken.spk";
    {
        std::ofstream out(broken, std::ios::binary);
        out << "\"3.0\",\"Broken\"\r\n167,28,5.6\r\n";
    }
    const std::string brokenBytes = testing::ReadBytes(broken);
    run.ui.shown.clear();
    run.ui.openAnswers = {broken};
    form->Action("mnuFileCaricaAltoparlante")->trigger();
    ASSERT_EQ(run.ui.shown.size(), 1u);
    EXPECT_NE(run.ui.shown[0].text.find(broken), std::string::npos) << run.ui.shown[0].text;
    EXPECT_EQ(form->NamePlate()->text().toStdString(), "W20");
    EXPECT_EQ(s().SpeakerFile, good);
    EXPECT_TRUE(s().AltoparlanteSalvato);
    run.ui.saveAnswers.clear();  // the save dialog is cancelled
    form->SalvaAltoparlante();
    ASSERT_FALSE(run.ui.SaveDialogs().empty());
    EXPECT_EQ(run.ui.SaveDialogs().back().proposed, good);
    EXPECT_EQ(testing::ReadBytes(good), goodBytes);
    EXPECT_EQ(testing::ReadBytes(broken), brokenBytes);
}

// The data sheet's Vas stays as typed through both Calcola of a new driver
// (the Le page's derivation started again from the rounded Mms: 95 became
// 95.02), and in Modify a typed Vas, Cms or Qes is what the others are
// computed from, not replaced by a value computed from Mms or Qts with Qms.
TEST_F(KelvraMainFormTest, TheValuesTheUserTypesLeadTheDerivation) {
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "W25");
        dialog.cmdOk_Click();
    });
    form->Action("mnuAltoparlanteNuovo")->trigger();
    TypeKeys(EditorBox(*form, parameter::Zn), "8");
    TypeKeys(EditorBox(*form, parameter::Dn), "250");
    QTest::mouseClick(form->ForwardArrow(), Qt::LeftButton);
    ASSERT_EQ(form->OpenTabIndex(), 1);
    const std::pair<int, const char*> sheet[] = {{parameter::D, "167"}, {parameter::Xmx, "6"},
                                                 {parameter::Re, "5.6"}, {parameter::Fs, "28"},
                                                 {parameter::Vas, "95"}, {parameter::Qts, "0.38"},
                                                 {parameter::Qms, "4"}};
    for (const auto& [field, text] : sheet) TypeKeys(EditorBox(*form, field), text);
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(EditorBox(*form, parameter::Vas)->text().toStdString(), WithLocaleSeparator("95.00"));
    const std::string mms = EditorBox(*form, parameter::Mms)->text().toStdString();
    TypeKeys(EditorBox(*form, parameter::Le), "0.8");
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(EditorBox(*form, parameter::Vas)->text().toStdString(), WithLocaleSeparator("95.00"));
    EXPECT_EQ(EditorBox(*form, parameter::Mms)->text().toStdString(), mms);
    EXPECT_EQ(EditorBox(*form, parameter::Qms)->text().toStdString(), WithLocaleSeparator("4.000"));
    run.ui.answers = {true};
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    ASSERT_TRUE(s().AltoparlanteConfermato);
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Vas), 95.0f, 1e-4);

    // Modify: each typed value is kept and the others follow from it.
    const struct {
        int field;
        const char* typed;
        const char* shown;
        int follows;
    } edits[] = {
        {parameter::Vas, "90", "90.00", parameter::Mms},
        {parameter::Cms, "1.2", "1.20", parameter::Vas},
        {parameter::Qes, "0.45", "0.450", parameter::Qms},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.typed);
        AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
        form->Action("mnuAltoparlanteModifica")->trigger();
        QTest::mouseClick(form->ForwardArrow(), Qt::LeftButton);
        ASSERT_EQ(form->OpenTabIndex(), 1);
        const std::string before = EditorBox(*form, e.follows)->text().toStdString();
        TypeKeys(EditorBox(*form, e.field), e.typed);
        QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
        ASSERT_FALSE(s().ctx.ErroreCalcolo);
        EXPECT_EQ(EditorBox(*form, e.field)->text().toStdString(), WithLocaleSeparator(e.shown));
        EXPECT_NE(EditorBox(*form, e.follows)->text().toStdString(), before);
        // The Le page's Calcola keeps it too.
        QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
        EXPECT_EQ(EditorBox(*form, e.field)->text().toStdString(), WithLocaleSeparator(e.shown));
        run.ui.answers = {true};
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_NEAR(s().Altoparlante.ParameterSingle(e.field), ParseNumber(e.typed), 1e-4);
    }
}

// A value typed on the Le and response page and accepted with Ok, without
// Enter or Calcola after it (or after a Calcola whose check refused the value
// typed before it), went into the driver while the graph kept the curves of
// the value before: a slope of 4.5 showed a flat response, which the saved
// driver, opened again, drew 30 dB higher at 20 kHz. Ok draws the driver it
// accepts.
TEST_F(KelvraMainFormTest, OkDrawsTheDriverItAcceptsAsItsFileReopens) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const struct {
        int field;
        const char* typed;
        const char* refused;  // typed first and refused by Calcola's check, or null
        int curve;
        int point;
    } cases[] = {
        {parameter::Slope, "3.5", "4.5", kelvra_curve::DriverSpl, 400},
        {parameter::Slope, "-2", nullptr, kelvra_curve::DriverSpl, 400},
        {parameter::Fa, "2000", nullptr, kelvra_curve::DriverSpl, 400},
        {parameter::Le, "1.5", nullptr, kelvra_curve::DriverImpedance, 400},
        {parameter::Le, "1.5", nullptr, kelvra_curve::DriverImpedancePhase, 450},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        s().AltoparlanteSalvato = true;  // the driver before is not asked about
        StartDriverOnItsParameterPage(*form, "mnuAltoparlanteNuovo", "N12", true);
        ASSERT_FALSE(s().ctx.ErroreCalcolo);
        ASSERT_TRUE(EditorBox(*form, c.field)->isEnabled());
        if (c.refused) {
            TypeKeys(EditorBox(*form, c.field), c.refused);
            QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
            ASSERT_TRUE(s().ctx.ErroreCalcolo);
        }
        TypeKeys(EditorBox(*form, c.field), c.typed);
        run.ui.answers = {true};
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        ASSERT_TRUE(s().AltoparlanteConfermato);
        ASSERT_NEAR(s().Altoparlante.ParameterSingle(c.field), ParseNumber(c.typed), 1e-4);
        const float shown = s().graph->Curves(c.curve, c.point);

        std::string file = run.root.path() + "/docs/Accepted" + std::to_string(++n) + ".spk";
        ASSERT_TRUE(SalvaAltoparlante(s(), file, true));
        ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
        form->Refresh();
        EXPECT_NEAR(s().graph->Curves(c.curve, c.point), shown, 1e-3);
    }
}

// A driver with a joined measurement is proposed as a .speaker file, the
// format that keeps the curves (a .spk file dropped them without a word):
// saved and opened again, it draws the joined curve; its .spk file stays.
TEST_F(KelvraMainFormTest, AJoinedDriverIsProposedAsAFileThatKeepsItsCurves) {
    const std::string spk = LoadWoofer();
    const std::string spkBytes = testing::ReadBytes(spk);
    s().AltoparlanteSalvato = false;
    run.ui.saveAnswers.clear();  // cancelled
    form->SalvaAltoparlante();
    ASSERT_EQ(run.ui.SaveDialogs().size(), 1u);
    EXPECT_EQ(run.ui.SaveDialogs().back().proposed, spk) << "a bare model stays a .spk file";
    EXPECT_NE(run.ui.SaveDialogs().back().filter.find("*.Speaker"), std::string::npos);

    ASSERT_GT(ImportAndJoinAFlatResponse(run, *form), 0.0f);
    const float joined = s().graph->Curves(kelvra_curve::DriverSpl, 350);

    run.ui.saveAnswers.clear();
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_EQ(run.ui.SaveDialogs().size(), 2u);
    const std::string speaker = run.ui.SaveDialogs().back().proposed;
    EXPECT_EQ(speaker, run.root.path() + "/docs/W20.speaker");
    run.ui.saveAnswers = {speaker};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    EXPECT_EQ(testing::ReadBytes(spk), spkBytes);

    run.ui.openAnswers = {spk};
    form->Action("mnuFileCaricaAltoparlante")->trigger();
    ASSERT_EQ(s().SpeakerFile, spk);
    run.ui.openAnswers = {speaker};
    form->Action("mnuFileCaricaAltoparlante")->trigger();
    ASSERT_EQ(s().SpeakerFile, speaker);
    EXPECT_TRUE(s().Altoparlante.CurvesPresent());
    EXPECT_NEAR(s().graph->Curves(kelvra_curve::DriverSpl, 350), joined, 0.01);
    EXPECT_EQ(form->NamePlate()->text().toStdString(), "W20");
}

// The Sd pop-up showed the area with every digit of a single ("314,15927")
// where the boxes show their values rounded: it shows two decimals, and Ok
// on what it shows changes neither the area nor the diameter.
TEST_F(KelvraMainFormTest, TheSdPopUpShowsTheAreaRoundedAndOkKeepsItWhole) {
    LoadWoofer();
    form->show();
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    form->ForwardArrow()->click();
    const float sd = s().Altoparlante.ParameterSingle(parameter::Sd);
    ASSERT_GT(sd, 0.0f);
    QLineEdit* diameter = EditorBox(*form, parameter::D);
    const float d = ParseNumber(diameter->text().toStdString());
    QString shown;
    testing::WhenModalOf<ValuePopupDialog>([&shown](ValuePopupDialog& popup) {
        shown = popup.Box(0)->text();
        QTest::keyClick(popup.Box(0), Qt::Key_Return);
    });
    QTest::mouseClick(form->Editor().SdButton(), Qt::LeftButton);
    EXPECT_EQ(shown.toStdString(), FormatSingle(sd, 2));
    EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::Sd), sd);
    EXPECT_EQ(ParseNumber(diameter->text().toStdString()), d);

    // A diameter typed since then stays through an Ok on the untouched
    // area: it went back to the one the area stood for (200).
    diameter->setFocus(Qt::OtherFocusReason);
    TypeInto(diameter, "165");
    testing::WhenModalOf<ValuePopupDialog>(
        [](ValuePopupDialog& popup) { QTest::keyClick(popup.Box(0), Qt::Key_Return); });
    QTest::mouseClick(form->Editor().SdButton(), Qt::LeftButton);
    EXPECT_EQ(diameter->text().toStdString(), "165");
    EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::Sd), sd);
    // A typed area still enters its diameter.
    testing::WhenModalOf<ValuePopupDialog>([](ValuePopupDialog& popup) {
        popup.Box(0)->selectAll();
        QTest::keyClicks(popup.Box(0), "500");
        QTest::keyClick(popup.Box(0), Qt::Key_Return);
    });
    QTest::mouseClick(form->Editor().SdButton(), Qt::LeftButton);
    EXPECT_EQ(diameter->text().toStdString(), FormatSingle(252.31f, 2));
    EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::Sd), 500.0f);
}

// A measurement joined onto the model ended where its file ended; saved and
// opened again, the driver drew the model beyond that point, a step away
// from the measurement's last value. The joined curve now goes on past the
// file's end as the model, shifted to meet the measurement there, and the
// reopened driver draws every point as the joined one did.
TEST_F(KelvraMainFormTest, AJoinedMeasurementHandsBackToTheModelWithoutAStepAndReopensAsShown) {
    struct Case {
        const char* import;
        const char* file;
        int magnitude, phase;
        float level0, slope;  // the measured magnitude, rising along the file
    };
    const Case cases[] = {
        {"mnuImportaRisposta", "rising.frd", kelvra_curve::DriverSpl, kelvra_curve::DriverPhase, 70, 0.05f},
        {"mnuImportaImpedenza", "rising.zma", kelvra_curve::DriverImpedance, kelvra_curve::DriverImpedancePhase, 6,
         0.02f},
    };
    LoadWoofer();
    form->show();
    const int lo = 100, hi = 400;  // 20 Hz to 20 kHz; the grid goes on to 200 kHz
    for (const Case& c : cases) {
        SCOPED_TRACE(c.import);
        std::string text;
        for (int i = lo; i <= hi; i += 5)
            text += std::to_string(GridFrequency(i)) + " " + std::to_string(c.level0 + c.slope * (i - lo)) + " " +
                    std::to_string(-0.1 * (i - lo)) + "\n";
        run.ui.openAnswers = {run.root.Write(c.file, text)};
        form->Action(c.import)->trigger();
        form->CurvesPanel()->GraphClicked(250);
        const bool response = c.magnitude == kelvra_curve::DriverSpl;
        QTest::mouseClick(response ? form->CurvesPanel()->ResponseJoinButton()
                                   : form->CurvesPanel()->ImpedanceJoinButton(),
                          Qt::LeftButton);
        ASSERT_GT(s().Altoparlante.ParameterSingle(response ? parameter::FJoinResponse : parameter::FJoinImpedance),
                  0.0f);
        const BodeGraph& g = *s().graph;
        for (int curve : {c.magnitude, c.phase}) {
            SCOPED_TRACE(curve);
            EXPECT_TRUE(g.Curve(curve).HasData(hi + 1)) << "the joined curve goes on past the file";
            // No step at the file's end: across it the curve moves as the
            // model does there.
            const float across = g.Curves(curve, hi + 1) - g.Curves(curve, hi);
            const float modelStep = g.Curves(curve, hi + 2) - g.Curves(curve, hi + 1);
            EXPECT_NEAR(across, modelStep, 0.2f);
        }
    }
    std::vector<GraphCurve> joined;
    for (int curve = 0; curve <= stored_curve::Last; ++curve) joined.push_back(s().graph->Curve(curve));
    const std::string file = run.root.path() + "/docs/Joined.speaker";
    run.ui.saveAnswers = {file};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    run.ui.openAnswers = {file};
    form->Action("mnuFileCaricaAltoparlante")->trigger();
    ASSERT_EQ(s().SpeakerFile, file);
    for (int curve = 0; curve <= stored_curve::Last; ++curve) {
        const GraphCurve& reopened = s().graph->Curve(curve);
        for (int i = 0; i <= kGridLast; ++i) {
            const auto p = static_cast<std::size_t>(curve);
            ASSERT_EQ(reopened.HasData(i), joined[p].HasData(i)) << curve << " at " << i;
            if (joined[p].HasData(i)) {
                ASSERT_NEAR(s().graph->Curves(curve, i), joined[p].Values[static_cast<std::size_t>(i)], 0.02)
                    << curve << " at " << i;
            }
        }
    }
}

// A click writes the clicked point's frequency with 2 decimals into the join
// box (632,46 for the 632,4555 Hz of point 250), and the join read that text
// back: above the grid's frequency, it joined one point above the click. A
// box left as the click wrote it joins at the clicked point.
TEST_F(KelvraMainFormTest, AJoinTakesPlaceAtTheClickedPoint) {
    struct Case {
        const char* import;
        const char* file;
        int magnitude, imported, joinParameter;
    };
    const Case cases[] = {
        {"mnuImportaRisposta", "rising.frd", kelvra_curve::DriverSpl, kelvra_curve::ImportedSpl,
         parameter::FJoinResponse},
        {"mnuImportaImpedenza", "rising.zma", kelvra_curve::DriverImpedance, kelvra_curve::ImportedImpedance,
         parameter::FJoinImpedance},
    };
    LoadWoofer();
    form->show();
    const int k = 250;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.import);
        std::string text;
        for (int i = 100; i <= 400; i += 5)
            text += std::to_string(GridFrequency(i)) + " " + std::to_string(3 + 0.2 * i) + " 0\n";
        run.ui.openAnswers = {run.root.Write(c.file, text)};
        form->Action(c.import)->trigger();
        form->CurvesPanel()->GraphClicked(k);
        const BodeGraph& g = *s().graph;
        const float model = g.Curves(c.magnitude, k), modelAbove = g.Curves(c.magnitude, k + 1);
        const float measuredAbove = g.Curves(c.imported, k + 1) + model - g.Curves(c.imported, k);
        ASSERT_GT(std::fabs(measuredAbove - modelAbove), 0.01f);
        const bool response = c.magnitude == kelvra_curve::DriverSpl;
        QTest::mouseClick(response ? form->CurvesPanel()->ResponseJoinButton()
                                   : form->CurvesPanel()->ImpedanceJoinButton(),
                          Qt::LeftButton);
        EXPECT_EQ(s().Altoparlante.ParameterSingle(c.joinParameter), g.Frequency(k));
        EXPECT_EQ(g.Curves(c.magnitude, k), model);
        EXPECT_FLOAT_EQ(g.Curves(c.magnitude, k + 1), measuredAbove);
    }
}

// Typing ".spk" over the proposed ".speaker" wrote a file without the
// joined curves and said nothing. A format that cannot keep them is now
// written only after the user says Yes to losing them, in either language;
// No writes nothing and leaves the driver unsaved.
TEST_F(KelvraMainFormTest, SavingCurvesWhereTheyCannotGoAsksFirst) {
    LoadWoofer();
    ImpostaMenu(s());
    form->Refresh();
    form->show();
    const std::string docs = run.root.path() + "/docs/";
    auto saveWithKeys = [&](const std::string& chosen) {
        run.ui.saveAnswers = {docs + chosen};
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->AngleBox()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form->AngleBox(), Qt::Key_S, Qt::ControlModifier);
    };
    // A bare model loses nothing in a .spk file: no question.
    saveWithKeys("Bare.spk");
    EXPECT_TRUE(run.ui.asked.empty());
    EXPECT_TRUE(std::filesystem::exists(docs + "Bare.spk"));

    ASSERT_GT(ImportAndJoinAFlatResponse(run, *form), 0.0f);

    struct Case {
        const char* chosen;   // typed in the save dialog
        const char* written;  // the file the save writes
        bool italian;
        bool yes;             // the answer to the question, if one is asked
        bool asks;
    };
    const Case cases[] = {
        {"Joined.spk", "Joined.spk", false, false, true},
        {"Joined.MIS", "Joined.MIS", false, false, true},
        {"Joined", "Joined.spk", false, false, true},
        {"Joined.spk", "Joined.spk", true, false, true},
        {"Joined.spk", "Joined.spk", false, true, true},
        {"Joined.speaker", "Joined.speaker", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + (c.italian ? " in Italian" : "") + (c.yes ? ", Yes" : ", No"));
        form->Flag(c.italian ? 1 : 0)->click();
        const std::string written = docs + c.written;
        std::filesystem::remove(written);
        run.ui.asked.clear();
        run.ui.answers = {c.yes};
        s().AltoparlanteSalvato = false;
        saveWithKeys(c.chosen);
        ASSERT_EQ(run.ui.asked.size(), c.asks ? 1u : 0u);
        const bool keeps = !c.asks || c.yes;
        EXPECT_EQ(std::filesystem::exists(written), keeps);
        EXPECT_EQ(s().AltoparlanteSalvato, keeps);
        if (!c.asks) continue;
        std::string question = Text(kDropCurvesString);
        ASSERT_FALSE(question.empty());
        question.replace(question.find("%1"), 2, LowerExtension(written));
        EXPECT_EQ(run.ui.asked[0], question);
        EXPECT_NE(question.find(".speaker"), std::string::npos) << "it says where the curves are kept";
    }
    form->Flag(0)->click();
    // The driver on screen still holds its join after the refusals.
    EXPECT_TRUE(s().Altoparlante.CurvesPresent());
}

// Answers the next message box with Enter, keeping its text.
void AnswerMessageBox(std::vector<std::string>& said) {
    testing::WhenModalOf<QMessageBox>([&said](QMessageBox& box) {
        said.push_back(box.text().toStdString());
        QTest::keyClick(&box, Qt::Key_Return);
    });
}

// A slope out of -4...4 is refused by Enter in its box and by Ok as Calcola
// refuses it, and the refusal says what is accepted, in the user's language:
// Ok stored it without a word, and Enter stored it unchecked. The box keeps
// what was typed, red and focused once the message box is gone, and Ok asks
// nothing and accepts nothing.
TEST_F(KelvraMainFormTest, EnterAndOkRefuseASlopeOutOfRangeAndSaySo) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    StartDriverOnItsParameterPage(*form, "mnuAltoparlanteNuovo", "N14", true);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    QLineEdit* slope = EditorBox(*form, parameter::Slope);
    ASSERT_TRUE(slope->isEnabled());
    const float drawn = s().Altoparlante.ParameterSingle(parameter::Slope);

    // The program's own message boxes, which take the focus while they are up.
    QtUiServices boxes(form.get(), "Kelvra");
    s().ctx.Ui = &boxes;
    std::vector<std::string> said;
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        form->Flag(language)->click();
        const std::string refusal = Text(refusal_text::Slope);
        ASSERT_FALSE(refusal.empty());
        said.clear();
        TypeKeys(slope, "4.5");
        AnswerMessageBox(said);
        QTest::keyClick(slope, Qt::Key_Return);
        AnswerMessageBox(said);
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(said, (std::vector<std::string>{refusal, refusal}));
        EXPECT_TRUE(s().ctx.ErroreCalcolo);
        EXPECT_FALSE(s().AltoparlanteConfermato);
        EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::Slope), drawn);
        EXPECT_EQ(slope->text().toStdString(), WithLocaleSeparator("4.5"));
        EXPECT_EQ(form->focusWidget(), slope);
        EXPECT_EQ(form->Editor().Mark(parameter::Slope), FieldMark::Error);
        EXPECT_TRUE(form->OkButton()->isEnabled());
    }
    s().ctx.Ui = &run.ui;
    form->Flag(0)->click();

    TypeKeys(slope, "-4");
    QTest::keyClick(slope, Qt::Key_Return);
    EXPECT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::Slope), -4.0f);
    run.ui.answers = {true};
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    EXPECT_TRUE(s().AltoparlanteConfermato);
    EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::Slope), -4.0f);
    EXPECT_TRUE(run.ui.shown.empty());
}

// One turn of the wheel over a box is several notches: a refused notch says
// why once, and the notches after it, refused as well, say nothing more
// while the box shows what the last of them left (each showed its own
// message box). Enter, a key or another box is a new act, told again.
TEST_F(KelvraMainFormTest, AWheelTurnRefusedOverABoxSaysSoOnce) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    StartDriverOnItsParameterPage(*form, "mnuAltoparlanteNuovo", "N15", true);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    QLineEdit* slope = EditorBox(*form, parameter::Slope);
    ASSERT_TRUE(slope->isEnabled());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TypeKeys(slope, "4");
    QTest::keyClick(slope, Qt::Key_Return);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    ASSERT_EQ(QApplication::focusWidget(), slope);
    run.ui.shown.clear();

    // Real wheel events at the box, as the window system gives them.
    auto notch = [&](int direction) {
        const QPoint at = slope->mapTo(form.get(), slope->rect().center());
        QWheelEvent wheel(QPointF(at), QPointF(form->mapToGlobal(at)), QPoint(), QPoint(0, 120 * direction),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->windowHandle(), &wheel);
    };
    const std::string refusal = Text(refusal_text::Slope);
    auto said = [&] {
        std::vector<std::string> texts;
        for (const auto& m : run.ui.shown) texts.push_back(m.text);
        run.ui.shown.clear();
        return texts;
    };
    for (int i = 0; i < 3; ++i) notch(+1);
    EXPECT_EQ(said(), std::vector<std::string>{refusal});
    EXPECT_EQ(slope->text().toStdString(), WithLocaleSeparator("4.30"));
    EXPECT_EQ(form->Editor().Mark(parameter::Slope), FieldMark::Error);
    EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::Slope), 4.0f);
    notch(-1);  // back, still out of range
    EXPECT_TRUE(said().empty());

    // Enter is told; so is the next turn after it.
    QTest::keyClick(slope, Qt::Key_Return);
    EXPECT_EQ(said(), std::vector<std::string>{refusal});
    notch(+1);
    notch(+1);
    EXPECT_EQ(said(), std::vector<std::string>{refusal});
    // Back into the range the turn is taken again.
    for (int i = 0; i < 4; ++i) notch(-1);
    EXPECT_TRUE(said().empty());
    EXPECT_EQ(slope->text().toStdString(), WithLocaleSeparator("4.00"));
    EXPECT_FALSE(s().ctx.ErroreCalcolo);
    notch(+1);
    EXPECT_EQ(said(), std::vector<std::string>{refusal});
}

// The keyboard alone takes a new driver through the wizard: Tab reaches
// each box, the arrows and the buttons, and Space presses them. Tab into
// the help pane went no further: the pane took every key, Tab too.
TEST_F(KelvraMainFormTest, TheKeyboardAloneTakesANewDriverThroughTheWizard) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "K1");
        dialog.cmdOk_Click();
    });
    form->Action("mnuAltoparlanteNuovo")->trigger();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(form->HelpPane()->isVisible());
    // Tab until `target` has the focus, as a user would, passing the help
    // pane on the way.
    auto tabTo = [&](QWidget* target) {
        for (int i = 0; i < 60; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (focus == target) return true;
            QTest::keyClick(focus ? focus : form.get(), Qt::Key_Tab);
        }
        return false;
    };
    auto type = [&](int field, const char* text) {
        ASSERT_TRUE(tabTo(EditorBox(*form, field))) << field;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(WithLocaleSeparator(text)));
    };
    auto press = [&](QWidget* button) {
        ASSERT_TRUE(tabTo(button)) << button->objectName().toStdString();
        QTest::keyClick(button, Qt::Key_Space);
    };

    type(parameter::Zn, "8");
    type(parameter::Dn, "200");
    ASSERT_TRUE(tabTo(form->HelpPane()));
    press(form->ForwardArrow());
    ASSERT_EQ(form->OpenTabIndex(), 1);
    for (const auto& [field, text] : kCalculableWoofer) type(field, text);
    press(form->CalculateButton());
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    type(parameter::Le, "0.8");
    run.ui.answers = {true};
    press(form->OkButton());
    ASSERT_TRUE(s().AltoparlanteConfermato);
    const clsLoudspeaker& driver = s().Altoparlante;
    EXPECT_EQ(driver.Name(), "K1");
    EXPECT_EQ(driver.ParameterSingle(parameter::Le), 0.8f);
    EXPECT_NEAR(driver.ParameterSingle(parameter::Qes), 1 / (1 / 0.38 - 1 / 3.5), 0.0005);
    EXPECT_NEAR(driver.ParameterSingle(parameter::Mms), 39.48, 0.005);
}

// A measurement that its checks refuse is told, naming the range accepted,
// and the focus goes to the box at fault, which keeps what was typed: the
// refusals of Zo, F1, F2, Ma and FMa only moved the focus.
TEST_F(KelvraMainFormTest, MeasurementRefusalsSayWhatIsAccepted) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    StartDriverOnItsParameterPage(*form, "mnuAltoparlanteMisura", "M14", true);
    ASSERT_TRUE(EditorBox(*form, parameter::Zo)->isEnabled());
    const std::string re = EditorBox(*form, parameter::Re)->text().toStdString();
    const std::string fs = EditorBox(*form, parameter::Fs)->text().toStdString();
    auto with = [](std::string text, const std::string& value) {
        const auto at = text.find("%1");
        if (at != std::string::npos) text.replace(at, 2, value);
        return text;
    };
    const struct {
        int field;
        const char* typed;
        std::string said;
    } cases[] = {
        {parameter::Zo, "5", with(Text(refusal_text::Zo), re)},
        {parameter::F1, "40", with(Text(refusal_text::F1F2), fs)},
        {parameter::F2, "30", with(Text(refusal_text::F1F2), fs)},
        {parameter::MaTest, "0", with(Text(refusal_text::AboveZero), "Ma")},
        {parameter::FMa, "32", with(Text(refusal_text::FMa), fs)},
    };
    const std::pair<int, const char*> good[] = {{parameter::Zo, "40"},
                                                {parameter::F1, "24"},
                                                {parameter::F2, "37.5"},
                                                {parameter::MaTest, "10"},
                                                {parameter::FMa, "24"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(c.said.find("%1"), std::string::npos);
        for (const auto& [field, text] : good) TypeKeys(EditorBox(*form, field), text);
        TypeKeys(EditorBox(*form, c.field), c.typed);
        run.ui.shown.clear();
        QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
        EXPECT_TRUE(s().ctx.ErroreCalcolo);
        ASSERT_EQ(run.ui.ShownTexts(), std::vector<std::string>{c.said});
        EXPECT_EQ(form->focusWidget(), EditorBox(*form, c.field));
        EXPECT_EQ(EditorBox(*form, c.field)->text().toStdString(), WithLocaleSeparator(c.typed));
    }
    for (const auto& [field, text] : good) TypeKeys(EditorBox(*form, field), text);
    run.ui.shown.clear();
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    EXPECT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_TRUE(run.ui.shown.empty());
}

// Calcola on the parameters page, pressed with Space, says in the user's
// language what a refusal needs, once, and then marks and focuses the box,
// which keeps what was typed: an empty D, Re or Fs, no Mms, Vas or Cms, or
// a single Q value only turned the box red and moved the focus.
TEST_F(KelvraMainFormTest, ParameterPageRefusalsSayWhatIsNeeded) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    StartDriverOnItsParameterPage(*form, "mnuAltoparlanteNuovo", "N15", false);
    form->activateWindow();  // the properties dialog had it
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(EditorBox(*form, parameter::D)->isEnabled());
    auto with = [](std::string text, const std::string& value) {
        const auto at = text.find("%1");
        if (at != std::string::npos) text.replace(at, 2, value);
        return text;
    };
    auto pressCalcola = [&] {
        form->CalculateButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->CalculateButton(), Qt::Key_Space);
    };
    // The program's own message boxes, which take the focus while they are up.
    QtUiServices boxes(form.get(), "Kelvra");
    s().ctx.Ui = &boxes;
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        form->Flag(language)->click();
        const struct {
            int emptied;
            int refused;
            std::string said;
        } cases[] = {
            {parameter::D, parameter::D, with(Text(refusal_text::AboveZero), "D")},
            {parameter::Re, parameter::Re, with(Text(refusal_text::AboveZero), "Re")},
            {parameter::Fs, parameter::Fs, with(Text(refusal_text::AboveZero), "Fs")},
            {parameter::Vas, parameter::Mms, Text(refusal_text::MmsVasCms)},
            {parameter::Qms, parameter::Qms, Text(refusal_text::TwoQValues)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.emptied);
            ASSERT_FALSE(c.said.empty());
            ASSERT_EQ(c.said.find("%1"), std::string::npos);
            for (const auto& [field, text] : kCalculableWoofer) TypeKeys(EditorBox(*form, field), text);
            QLineEdit* emptied = EditorBox(*form, c.emptied);
            TypeKeys(emptied, "");
            QTest::keyClick(emptied, Qt::Key_Delete);  // the selected old text goes
            ASSERT_TRUE(emptied->text().isEmpty());
            std::vector<std::string> said;
            AnswerMessageBox(said);
            pressCalcola();
            EXPECT_EQ(said, std::vector<std::string>{c.said});
            EXPECT_TRUE(s().ctx.ErroreCalcolo);
            EXPECT_EQ(form->focusWidget(), EditorBox(*form, c.refused));
            EXPECT_EQ(form->Editor().Mark(c.refused), FieldMark::Error);
            EXPECT_TRUE(emptied->text().isEmpty());
            EXPECT_FALSE(EditorBox(*form, parameter::Qa)->isEnabled());
        }
    }
    s().ctx.Ui = &run.ui;
    form->Flag(0)->click();
    for (const auto& [field, text] : kCalculableWoofer) TypeKeys(EditorBox(*form, field), text);
    run.ui.shown.clear();
    pressCalcola();
    EXPECT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_TRUE(run.ui.shown.empty());
    EXPECT_TRUE(EditorBox(*form, parameter::Qa)->isEnabled());
}

}  // namespace
}  // namespace zeph
