// The driver program's editor pages on screen: a driver entered with New or
// Measure, modified and cancelled, the values typed, stepped and derived,
// Tab from box to box, the keyboard alone, and what the pages refuse.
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
using zeph::testing::StartNewDriverByKeys;

namespace zeph {
namespace {

using testing::AnswerProperties;
using testing::EditorBox;
using testing::TypeKeys;
using testing::WithLocaleSeparator;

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
    std::string file = run.root.path() + "/docs/Steep.spk";
    ASSERT_TRUE(d.Save(s().ctx, file, true));
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
    // No file holds such a slope (its reader refuses it); Enter and Ok do.
    s().Altoparlante.SetParameter(parameter::Slope, Variant(4.5f));
    CaricaParametri(*s().fields, s().Altoparlante, PanelSections::All());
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

// The data sheet's Vas stays as typed, 95 and not 95.00, through both
// Calcola of a new driver (the Le page's derivation started again from the
// rounded Mms: 95 became 95.02), and in Modify a typed Vas, Cms or Qes is what the others are
// computed from, not replaced by a value computed from Mms or Qts with Qms.
TEST_F(KelvraMainFormTest, TheValuesTheUserTypesLeadTheDerivation) {
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    StartNewDriverByKeys(*form, "W25");
    ASSERT_EQ(form->OpenTabIndex(), 1);
    const std::pair<int, const char*> sheet[] = {{parameter::D, "167"}, {parameter::Xmx, "6"},
                                                 {parameter::Re, "5.6"}, {parameter::Fs, "28"},
                                                 {parameter::Vas, "95"}, {parameter::Qts, "0.38"},
                                                 {parameter::Qms, "4"}};
    for (const auto& [field, text] : sheet) TypeKeys(EditorBox(*form, field), text);
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(EditorBox(*form, parameter::Vas)->text().toStdString(), "95");
    const std::string mms = EditorBox(*form, parameter::Mms)->text().toStdString();
    TypeKeys(EditorBox(*form, parameter::Le), "0.8");
    QTest::mouseClick(form->CalculateButton(), Qt::LeftButton);
    ASSERT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(EditorBox(*form, parameter::Vas)->text().toStdString(), "95");
    EXPECT_EQ(EditorBox(*form, parameter::Mms)->text().toStdString(), mms);
    EXPECT_EQ(EditorBox(*form, parameter::Qms)->text().toStdString(), "4");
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
        {parameter::Vas, "90", "90", parameter::Mms},
        {parameter::Cms, "1.2", "1.2", parameter::Vas},
        {parameter::Qes, "0.45", "0.45", parameter::Qms},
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

// The coils chosen on the data-sheet page stay chosen when the user goes
// back to that page from the parameters: Back showed the single coil again
// without a word, and Ok then stored a single-coil driver, its resistance
// and Q values not converted for the two coils asked for.
TEST_F(KelvraMainFormTest, BackToTheDataSheetPageKeepsTheCoilsChosen) {
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "DC1");
        dialog.cmdOk_Click();
    });
    form->Action("mnuAltoparlanteNuovo")->trigger();
    QComboBox* coils = form->Editor().CoilListBox();
    ASSERT_TRUE(coils->isEnabled());
    ASSERT_EQ(coils->count(), 3);
    coils->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(coils, Qt::Key_Down);  // two coils in parallel
    ASSERT_EQ(coils->currentIndex(), 1);
    TypeInto(EditorBox(*form, parameter::Zn), "8");
    TypeInto(EditorBox(*form, parameter::Dn), "200");
    form->ForwardArrow()->click();
    ASSERT_EQ(form->OpenTabIndex(), 1);
    for (const auto& [field, text] : kCalculableWoofer)
        TypeInto(EditorBox(*form, field), WithLocaleSeparator(text).c_str());
    form->CalculateButton()->click();
    ASSERT_FALSE(s().ctx.ErroreCalcolo);

    QTest::mouseClick(form->BackArrow(), Qt::LeftButton);
    ASSERT_EQ(form->OpenTabIndex(), 0);
    EXPECT_EQ(coils->currentIndex(), 1);
    EXPECT_TRUE(coils->isEnabled());
    form->ForwardArrow()->click();
    ASSERT_EQ(form->OpenTabIndex(), 1);
    EXPECT_EQ(coils->currentIndex(), 1);

    run.ui.answers = {true};
    form->OkButton()->click();
    ASSERT_TRUE(s().AltoparlanteConfermato);
    const clsLoudspeaker& driver = s().Altoparlante;
    EXPECT_TRUE(driver.Parameter(parameter::DoubleCoil).toBool());
    EXPECT_FLOAT_EQ(driver.ParameterSingle(parameter::Re), 2 * 5.8f);
}

}  // namespace
}  // namespace zeph
