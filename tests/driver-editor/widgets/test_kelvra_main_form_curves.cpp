// The driver program's curves: a measured response imported, matched and
// joined, the curves tab and the graph's pop-up menu, the off-axis angle,
// the parameters from an impedance curve, and curves saved and reopened.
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

using testing::AnswerProperties;
using testing::EditorBox;

// The impedance curve (.zma text) of a driver of resonance `fs`, Re `re`
// and Q values `qms` and `qes`, from 10 Hz up in steps of 1/24 octave.
std::string ImpedanceCurveText(double fs, double re, double qms, double qes) {
    std::string zma;
    for (double f = 10; f < 20000; f *= std::pow(2.0, 1.0 / 24)) {
        const double x = f / fs - fs / f;
        const double z = std::abs(std::complex<double>(re) + re * qms / qes / std::complex<double>(1, qms * x));
        zma += FormatSingle(static_cast<float>(f), 3, '.') + " " + FormatSingle(static_cast<float>(z), 4, '.') + " 0\r\n";
    }
    return zma;
}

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

TEST_F(KelvraMainFormTest, AngleBoxTakesDigitsOnlyAndEnterRecaptions) {
    QLineEdit* angle = form->AngleBox();
    EXPECT_EQ(angle->text(), "30");
    angle->setFocus();
    angle->selectAll();
    // A letter takes back the typing it ends, and the rest of it is refused.
    QTest::keyClicks(angle, "4a5");
    EXPECT_EQ(angle->text(), "30");
    QTest::keyClick(angle, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(angle, "45");
    QTest::keyClick(angle, Qt::Key_Return);
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " 45\xC2\xB0");
    // Either separator key types the locale's separator, once.
    QTest::keyClick(angle, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(angle, "7.5");
    EXPECT_EQ(angle->text().toStdString(), std::string("7") + LocaleDecimalSeparator() + "5");
    QTest::keyClicks(angle, ",");
    EXPECT_EQ(angle->text(), "45");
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

// An angle typed and left without Enter is the driver's, as Enter makes it:
// the box showed 80 while the curve stayed drawn and captioned at the
// driver's angle, Save wrote that angle, and the driver opened again showed it.
TEST_F(KelvraMainFormTest, AnAngleTypedAndLeftWithoutEnterIsTakenAsEnterTakesIt) {
    const std::string file = LoadWoofer();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const float before = s().graph->Curves(kelvra_curve::OffAxisSpl, 400);
    QLineEdit* angle = form->AngleBox();
    auto typeAngle = [angle](const char* text) {
        angle->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(angle, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(angle, text);
    };

    // The focus leaves the box.
    typeAngle("80");
    QTest::keyClick(angle, Qt::Key_Tab);
    ASSERT_FALSE(angle->hasFocus());
    EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::OffAxisAngle), 80.0f);
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " 80\xC2\xB0");
    EXPECT_LT(s().graph->Curves(kelvra_curve::OffAxisSpl, 400), before - 1);
    EXPECT_FALSE(s().AltoparlanteSalvato);

    // Save, the focus still in the box: the file holds the angle shown.
    typeAngle("60");
    ASSERT_TRUE(angle->hasFocus());
    run.ui.saveAnswers = {file};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::OffAxisSpl), Text(65) + " 60\xC2\xB0");
    clsLoudspeaker reopened;
    std::string name = file;
    ASSERT_TRUE(reopened.Load(s().ctx, name, true));
    EXPECT_FLOAT_EQ(reopened.ParameterSingle(parameter::OffAxisAngle), 60.0f);

    // Left untouched, the box changes nothing: the saved driver stays saved.
    angle->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(angle, Qt::Key_Tab);
    EXPECT_TRUE(s().AltoparlanteSalvato);
    EXPECT_EQ(angle->text(), "60");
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

// ---- The graph's pop-up menu, the angle box, the curves tab and the impedance ----

// Runs `answer` on the graph's modal properties dialog once it shows.
void AnswerGraphProperties(const std::function<void(frmBodeGraphPreferences&)>& answer, bool* seen) {
    testing::WhenModalOf<frmBodeGraphPreferences>([answer, seen](frmBodeGraphPreferences& dialog) {
        *seen = true;
        answer(dialog);
    });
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

// New, Measure or Modify whose properties were cancelled leave the edit
// open (its Annulla lit) over no driver or over the one Annulla brings back.
// The imports were still offered: a curve imported then went into that edit
// and Annulla, or the exit, which drops the edit, dropped it without a
// question. They are offered again once Annulla has closed the edit, and a
// curve imported then is the driver's, asked about at the exit.
TEST_F(KelvraMainFormTest, ImportsWaitForAnnullaAfterCancelledProperties) {
    const char* const imports[] = {"mnuImportaRisposta", "mnuImportaImpedenza"};
    for (const char* command : {"mnuAltoparlanteNuovo", "mnuAltoparlanteMisura", "mnuAltoparlanteModifica"}) {
        SCOPED_TRACE(command);
        LoadWoofer();
        AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdCancel_Click(); });
        form->Action(command)->trigger();
        ASSERT_TRUE(form->CancelButton()->isEnabled());
        for (const char* item : imports) EXPECT_FALSE(form->Action(item)->isEnabled()) << item;
        EXPECT_FALSE(form->CurvesPanel()->ResponsePanel()->isEnabled());
        EXPECT_FALSE(form->CurvesPanel()->ImpedancePanel()->isEnabled());

        form->CancelButton()->click();
        for (const char* item : imports) EXPECT_TRUE(form->Action(item)->isEnabled()) << item;
        EXPECT_TRUE(form->CurvesPanel()->ResponsePanel()->isEnabled());
        EXPECT_TRUE(form->CurvesPanel()->ImpedancePanel()->isEnabled());
    }
    run.ui.openAnswers = {run.root.Write("driver.zma", ImpedanceCurveText(30, 6, 2, 0.5))};
    form->Action("mnuImportaImpedenza")->trigger();
    ASSERT_FALSE(s().AltoparlanteSalvato);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    run.ui.threeWay = {MessageAnswer::Cancel};
    EXPECT_FALSE(form->close());
    EXPECT_EQ(run.ui.askedThreeWay.size(), 1u);
}

TEST_F(KelvraMainFormTest, ParametersFromTheImpedanceFillTheMeasurementPage) {
    QAction* item = form->Action("mnuCalcolaParametriDaImpedenza");
    LoadWoofer();
    // Nothing to read before an impedance curve is imported.
    EXPECT_FALSE(item->isEnabled());
    // The curve of a driver with Fs 30 Hz, Re 6, Qms 2, Qes 0.5.
    run.ui.openAnswers.push_back(run.root.Write("driver.zma", ImpedanceCurveText(30, 6, 2, 0.5)));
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

// The resonance is read for the Re of the driver on screen, the one the
// user measures before its own Re is typed. Z12 is the mean of Re and Zo
// and F1 and F2 lie where the curve falls to it: typed over, the new Re
// reads them again. They stayed where the other Re put them, and Qms came
// out 2.73 and Qes 0.68 from a curve that holds 2 and 0.5.
TEST_F(KelvraMainFormTest, ParametersFromTheImpedanceFollowTheReTyped) {
    LoadWoofer();  // Re 6
    // The curve of another driver: Fs 30 Hz, Re 4, Qms 2, Qes 0.5.
    run.ui.openAnswers.push_back(run.root.Write("other.zma", ImpedanceCurveText(30, 4, 2, 0.5)));
    form->CurvesPanel()->ImportImpedance();
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "Measured");
        dialog.cmdOk_Click();
    });
    run.ui.threeWay = {MessageAnswer::No};
    form->Action("mnuCalcolaParametriDaImpedenza")->trigger();
    auto number = [&](int field) { return ParseNumber(form->Editor().Box(field)->text().toStdString()); };
    ASSERT_NEAR(number(parameter::Re), 6.0f, 1e-4);
    form->ForwardArrow()->click();
    EditorBox(*form, parameter::Re)->setText(QString::fromStdString(testing::WithLocaleSeparator("4.0")));
    EditorBox(*form, parameter::Xmx)->setText("5");
    form->CalculateButton()->click();
    EXPECT_NEAR(number(kFieldZ12), std::sqrt(4.0f * number(parameter::Zo)), 0.01f);
    // With a test mass of 10 g the resonance falls to 30 * sqrt(30 / 40) Hz:
    // a moving mass of 30 g.
    EditorBox(*form, parameter::MaTest)->setText("10");
    EditorBox(*form, parameter::FMa)->setText(QString::fromStdString(testing::WithLocaleSeparator("25.98")));
    form->CalculateButton()->click();
    EXPECT_NEAR(number(parameter::Qms), 2.0f, 0.04f);
    EXPECT_NEAR(number(parameter::Qes), 0.5f, 0.01f);
    EXPECT_NEAR(number(parameter::Mms), 30.0f, 0.3f);
    EXPECT_TRUE(run.ui.shown.empty());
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

// The curves tab's boxes were written again from what they last held by
// every refresh of the window: a join frequency, a level or a delay typed
// and not yet used, or the imported phase ticked, was put back by a switch
// of language or any other refresh. What the user typed stays, and is what
// the join then uses.
TEST_F(KelvraMainFormTest, ValuesTypedInTheCurvesTabOutlastALanguageSwitchAndARefresh) {
    LoadWoofer();
    form->show();
    std::string text;
    for (int i = 100; i <= 400; i += 5) text += std::to_string(GridFrequency(i)) + " 70 0\n";
    run.ui.openAnswers = {run.root.Write("measured.frd", text)};
    form->Action("mnuImportaRisposta")->trigger();
    run.ui.openAnswers = {run.root.Write("measured.zma", text)};
    form->Action("mnuImportaImpedenza")->trigger();
    CurveViewPanel* panel = form->CurvesPanel();
    panel->GraphClicked(250);
    const std::pair<QLineEdit*, const char*> typed[] = {{panel->ResponseJoinBox(), "400"},
                                                        {panel->ImpedanceJoinBox(), "300"},
                                                        {panel->LevelBox(), "-2"},
                                                        {panel->DelayBox(), "1"}};
    const std::function<void()> interruptions[] = {[&] { form->Flag(1)->click(); },
                                                   [&] { form->Flag(0)->click(); },
                                                   [&] { form->Refresh(); }};
    for (const auto& [box, value] : typed) TypeInto(box, value);
    QTest::mouseClick(panel->UseImportedPhase(), Qt::LeftButton, {}, QPoint(4, panel->UseImportedPhase()->height() / 2));
    ASSERT_TRUE(panel->UseImportedPhase()->isChecked());
    for (const auto& interrupt : interruptions) {
        interrupt();
        for (const auto& [box, value] : typed) EXPECT_EQ(box->text().toStdString(), value) << box->objectName().toStdString();
        EXPECT_TRUE(panel->UseImportedPhase()->isChecked());
    }
    QTest::mouseClick(panel->ResponseJoinButton(), Qt::LeftButton);
    EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::FJoinResponse), 400.0f);
    // A click in the graph still writes its proposal over what was typed.
    panel->GraphClicked(200);
    EXPECT_EQ(panel->ImpedanceJoinBox()->text().toStdString(), FormatSingle(s().graph->Frequency(200), 2));
}

}  // namespace
}  // namespace zeph
