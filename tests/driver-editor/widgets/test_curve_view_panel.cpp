// The curves tab of the driver program's window, used as the user uses it:
// the import images, clicks in the graph, the join and whole-copy buttons,
// the imported-phase box and the distance the delay stands for.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "common/frequency_grid.h"
#include "common/numbers.h"
#include "driver-editor/procedures/curve_view.h"
#include "driver-editor/widgets/curve_view_panel.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"
#include "graph/model/bode_graph.h"
#include "graph/widget/bode_graph_widget.h"
#include "support/check_box_click.h"

using zeph::testing::KelvraMainFormTest;
using zeph::testing::TypeInto;

namespace zeph {
namespace {

// A measurement file over grid points `first` .. `last` (every fifth), with
// `magnitude` and `phase` at each.
std::string MeasuredCurve(int first, int last, float magnitude, float phase) {
    std::string text = "* measured\r\nFreq Mag Phase\r\n";
    for (int i = first; i <= last; i += 5)
        text += FormatSingle(GridFrequency(i), 4, '.') + " " + FormatSingle(magnitude, 3, '.') + " " +
                FormatSingle(phase, 3, '.') + "\r\n";
    return text;
}

class KelvraCurvesTab : public KelvraMainFormTest {
protected:
    void SetUp() override {
        KelvraMainFormTest::SetUp();
        BodeGraphWidget::SetSlideDuration(0);
        LoadWoofer();
        form->resize(1200, 760);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->OpenTab(2);
        panel = form->CurvesPanel();
    }

    BodeGraph& graph() { return *s().graph; }
    QAction* SaveItem() { return form->Action("mnuFileSalvaAltoparlante"); }
    void SaveItemOff() {
        s().menu.SalvaAltoparlante = false;
        form->Refresh();
        ASSERT_FALSE(SaveItem()->isEnabled());
    }
    // Clicks the import image with `file` as the dialog's answer.
    void Import(QWidget* image, const std::string& file) {
        run.ui.openAnswers.push_back(file);
        QTest::mouseClick(image, Qt::LeftButton);
    }
    // Presses the left button in the graph over grid point `point`. The
    // first press in a graph only shows its cursor, so press twice.
    void ClickGraph(int point) {
        BodeGraphWidget* widget = form->Graph();
        const int x = static_cast<int>(
            std::lround(graph().XCoordTable()[static_cast<unsigned>(point)] / widget->TwipsPerPixelX()));
        const int y = static_cast<int>(
            std::lround((graph().GraphY1() + graph().GraphY2()) / 2.0 / widget->TwipsPerPixelY()));
        for (int i = 0; i < 2; ++i) QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        ASSERT_EQ(graph().CursorX(), point);
    }
    std::vector<float> Curve(int curve) {
        std::vector<float> values;
        for (int i = 0; i <= kGridLast; ++i) values.push_back(graph().Curves(curve, i));
        return values;
    }
    QString Two(float value) { return QString::fromStdString(FormatSingle(value, 2)); }

    CurveViewPanel* panel = nullptr;
};

TEST_F(KelvraCurvesTab, ImpedancePanelStartsWithOnlyItsImportAndPathAtHand) {
    EXPECT_TRUE(panel->ImportImpedanceImage()->isEnabled());
    EXPECT_TRUE(panel->ImpedanceFileBox()->isEnabled());
    EXPECT_TRUE(panel->ImpedanceFileBox()->text().isEmpty());
    EXPECT_FALSE(panel->ImpedanceJoinBox()->isEnabled());
    EXPECT_FALSE(panel->ImpedanceJoinButton()->isEnabled());
    EXPECT_FALSE(panel->WholeImpedanceButton()->isEnabled());
    // Captions and tooltips of the language.
    EXPECT_EQ(panel->ImpedanceJoinButton()->text().toStdString(), Text(55));
    EXPECT_EQ(panel->WholeImpedanceButton()->text().toStdString(), Text(79));
    EXPECT_EQ(panel->WholeImpedanceButton()->toolTip().toStdString(), Text(128));
    EXPECT_EQ(panel->ImportImpedanceImage()->toolTip().toStdString(), Text(265));
    EXPECT_EQ(panel->ImportResponseImage()->toolTip().toStdString(), Text(264));
    EXPECT_EQ(panel->UseImportedPhase()->text().toStdString(), Text(127));
    EXPECT_EQ(panel->UseImportedPhase()->toolTip().toStdString(), Text(127));
}

TEST_F(KelvraCurvesTab, ImpedanceImportedByItsImageIsJoinedAtTheClickedFrequency) {
    SaveItemOff();
    const std::string file = run.root.Write("driver.zma", MeasuredCurve(100, 400, 9.0f, 12.0f));
    Import(panel->ImportImpedanceImage(), file);
    EXPECT_EQ(panel->ImpedanceFileBox()->text().toStdString(), file);
    EXPECT_TRUE(panel->ImpedanceJoinBox()->isEnabled());
    EXPECT_TRUE(panel->ImpedanceJoinButton()->isEnabled());
    EXPECT_TRUE(panel->WholeImpedanceButton()->isEnabled());
    EXPECT_TRUE(SaveItem()->isEnabled());  // an impedance import enables Save
    EXPECT_TRUE(graph().CurveEnabled(kelvra_curve::ImportedImpedance));
    EXPECT_FLOAT_EQ(graph().Curves(kelvra_curve::ImportedImpedance, 250), 9.0f);
    // The response panel is not touched by it.
    EXPECT_FALSE(panel->ResponseJoinBox()->isEnabled());

    ClickGraph(300);
    EXPECT_EQ(panel->ImpedanceJoinBox()->text(), Two(GridFrequency(300)));
    EXPECT_TRUE(panel->ResponseJoinBox()->text().isEmpty());  // its panel is idle

    SaveItemOff();
    s().AltoparlanteSalvato = true;  // as if the import had been saved
    const std::vector<float> computed = Curve(kelvra_curve::DriverImpedance);
    const std::vector<float> computedPhase = Curve(kelvra_curve::DriverImpedancePhase);
    QTest::mouseClick(panel->ImpedanceJoinButton(), Qt::LeftButton);
    for (int i = 0; i <= 300; ++i) {
        ASSERT_FLOAT_EQ(graph().Curves(kelvra_curve::DriverImpedance, i), computed[i]) << i;
        ASSERT_FLOAT_EQ(graph().Curves(kelvra_curve::DriverImpedancePhase, i), computedPhase[i]) << i;
    }
    // Above the join the imported curve, shifted to meet the computed one.
    EXPECT_NEAR(graph().Curves(kelvra_curve::DriverImpedance, 350), computed[300], 1e-4);
    EXPECT_NEAR(graph().Curves(kelvra_curve::DriverImpedancePhase, 350), computedPhase[300], 1e-4);
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::FJoinImpedance), GridFrequency(300), 0.01);
    EXPECT_FALSE(graph().CurveEnabled(kelvra_curve::ImportedImpedance));
    EXPECT_FALSE(graph().CurveEnabled(kelvra_curve::ImportedImpedancePhase));
    // The panel is done; the driver's curve changed, so Save is offered.
    EXPECT_FALSE(panel->ImpedanceJoinBox()->isEnabled());
    EXPECT_FALSE(panel->ImpedanceJoinButton()->isEnabled());
    EXPECT_FALSE(panel->WholeImpedanceButton()->isEnabled());
    EXPECT_TRUE(SaveItem()->isEnabled());
    EXPECT_FALSE(s().AltoparlanteSalvato);
    // A click now fills no box.
    ClickGraph(200);
    EXPECT_EQ(panel->ImpedanceJoinBox()->text(), Two(GridFrequency(300)));
}

TEST_F(KelvraCurvesTab, WholeImpedanceButtonReplacesTheComputedImpedance) {
    // A dip at grid point 320, above the woofer's resonance.
    std::string text;
    for (int i = 100; i <= 400; i += 5) {
        const float z = i == 320 ? 4.0f : 7.0f + 0.01f * static_cast<float>(i);
        text += FormatSingle(GridFrequency(i), 4, '.') + " " + FormatSingle(z, 3, '.') + " 20\r\n";
    }
    Import(panel->ImportImpedanceImage(), run.root.Write("dip.zma", text));
    const auto model = Curve(kelvra_curve::DriverImpedance);
    const auto modelPhase = Curve(kelvra_curve::DriverImpedancePhase);
    QTest::mouseClick(panel->WholeImpedanceButton(), Qt::LeftButton);
    // The file's impedance over its frequencies, the model beyond them, as
    // the saved driver keeps it (the copy showed zeros there, or nothing).
    const auto whole = Curve(kelvra_curve::DriverImpedance);
    const auto wholePhase = Curve(kelvra_curve::DriverImpedancePhase);
    const auto file = Curve(kelvra_curve::ImportedImpedance);
    const auto filePhase = Curve(kelvra_curve::ImportedImpedancePhase);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const bool inFile = graph().Curve(kelvra_curve::ImportedImpedance).HasData(static_cast<int>(i));
        ASSERT_EQ(whole[i], (inFile ? file : model)[i]) << i;
        ASSERT_EQ(wholePhase[i], (inFile ? filePhase : modelPhase)[i]) << i;
    }
    // The join frequency is the impedance minimum above the resonance: the
    // dip, not a point beyond the file's last frequency, where the curve
    // holds no impedance.
    const int resonance =
        graph().FrequencyIndex(static_cast<std::int32_t>(std::lround(s().Altoparlante.ParameterSingle(parameter::Fs))));
    ASSERT_LT(resonance, 320);
    EXPECT_FLOAT_EQ(s().Altoparlante.ParameterSingle(parameter::FJoinImpedance), GridFrequency(320));
    // Nothing else changes: the imported curves stay, and so does the join.
    EXPECT_TRUE(graph().CurveEnabled(kelvra_curve::ImportedImpedance));
    EXPECT_TRUE(panel->ImpedanceJoinButton()->isEnabled());
    EXPECT_TRUE(panel->WholeImpedanceButton()->isEnabled());
}

// A file the import cannot take is named in one message, and the panel, the
// path box, the curves and the Save item stay as they were.
TEST_F(KelvraCurvesTab, ARefusedFileAtEitherImageChangesNothing) {
    struct Case {
        const char* name;
        const char* bytes;  // null: no such file
    };
    const Case cases[] = {
        {"missing.zma", nullptr},
        {"words.zma", "Frequency Impedance Phase\r\nnone measured\r\n"},
        {"single.zma", "100 8 0\r\n"},
        {"falling.zma", "2000 8 0\r\n20 6 0\r\n"},
        {"curve.csv", "20 6 0\r\n2000 8 0\r\n"},
    };
    const std::string goodImpedance = run.root.Write("good.zma", MeasuredCurve(100, 400, 9.0f, 12.0f));
    const std::string goodResponse = run.root.Write("good.frd", MeasuredCurve(100, 400, 85.0f, -30.0f));
    Import(panel->ImportImpedanceImage(), goodImpedance);
    Import(panel->ImportResponseImage(), goodResponse);
    SaveItemOff();
    const std::vector<float> before[] = {
        Curve(kelvra_curve::DriverSpl),         Curve(kelvra_curve::DriverPhase),
        Curve(kelvra_curve::ImportedSpl),       Curve(kelvra_curve::ImportedSplPhase),
        Curve(kelvra_curve::ImportedImpedance), Curve(kelvra_curve::ImportedImpedancePhase),
        Curve(kelvra_curve::DriverImpedance)};
    for (QWidget* image : {static_cast<QWidget*>(panel->ImportImpedanceImage()),
                          static_cast<QWidget*>(panel->ImportResponseImage())}) {
        for (const Case& c : cases) {
            const std::string path = run.root.path() + "/" + c.name;
            if (c.bytes) run.root.Write(c.name, c.bytes);
            run.ui.shown.clear();
            Import(image, path);
            ASSERT_EQ(run.ui.shown.size(), 1u) << c.name;
            EXPECT_NE(run.ui.shown[0].text.find(path), std::string::npos) << run.ui.shown[0].text;
            EXPECT_EQ(panel->ImpedanceFileBox()->text().toStdString(), goodImpedance) << c.name;
            EXPECT_EQ(panel->ResponseFileBox()->text().toStdString(), goodResponse) << c.name;
            EXPECT_TRUE(panel->ImpedanceJoinButton()->isEnabled()) << c.name;
            EXPECT_TRUE(panel->ResponseJoinButton()->isEnabled()) << c.name;
            EXPECT_FALSE(SaveItem()->isEnabled()) << c.name;
            const std::vector<float> after[] = {
                Curve(kelvra_curve::DriverSpl),         Curve(kelvra_curve::DriverPhase),
                Curve(kelvra_curve::ImportedSpl),       Curve(kelvra_curve::ImportedSplPhase),
                Curve(kelvra_curve::ImportedImpedance), Curve(kelvra_curve::ImportedImpedancePhase),
                Curve(kelvra_curve::DriverImpedance)};
            for (std::size_t k = 0; k < std::size(before); ++k) EXPECT_EQ(after[k], before[k]) << c.name << " " << k;
        }
    }
}

// Pressed, an import image moves one pixel right and down and back when
// released; the two images share one press, so a second press while the
// first is held moves nothing.
TEST_F(KelvraCurvesTab, ImportImagesShareOnePressLook) {
    QWidget* response = panel->ImportResponseImage();
    QWidget* impedance = panel->ImportImpedanceImage();
    const QPoint responseAt = response->pos(), impedanceAt = impedance->pos();
    run.ui.openAnswers.push_back(run.root.Write("driver.zma", MeasuredCurve(100, 400, 9.0f, 12.0f)));
    QTest::mousePress(response, Qt::LeftButton);
    EXPECT_EQ(response->pos(), responseAt + QPoint(1, 1));
    QTest::mousePress(impedance, Qt::LeftButton);
    EXPECT_EQ(impedance->pos(), impedanceAt);
    // Released outside itself: no import, and the picture goes back.
    QTest::mouseRelease(response, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_EQ(response->pos(), responseAt);
    QTest::mouseRelease(impedance, Qt::LeftButton, Qt::NoModifier, QPoint(-5, -5));
    EXPECT_EQ(impedance->pos(), impedanceAt);
    EXPECT_EQ(run.ui.openAnswers.size(), 1u);  // no dialog was opened
    EXPECT_TRUE(panel->ImpedanceFileBox()->text().isEmpty());
    // Pressed and released over itself, it imports.
    QTest::mouseClick(impedance, Qt::LeftButton);
    EXPECT_EQ(impedance->pos(), impedanceAt);
    EXPECT_TRUE(run.ui.openAnswers.empty());
    EXPECT_FALSE(panel->ImpedanceFileBox()->text().isEmpty());
}

TEST_F(KelvraCurvesTab, PathBoxesShowThePathButTakeNoKey) {
    const std::string file = run.root.Write("driver.zma", MeasuredCurve(100, 400, 9.0f, 12.0f));
    Import(panel->ImportImpedanceImage(), file);
    for (QLineEdit* box : {panel->ImpedanceFileBox(), panel->ResponseFileBox()}) {
        const QString text = box->text();
        box->setFocus();
        QTest::keyClicks(box, "x1");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), text);
    }
}

TEST_F(KelvraCurvesTab, DistanceFollowsTheProposedAndTheAppliedDelay) {
    Import(panel->ImportResponseImage(), run.root.Write("m.frd", MeasuredCurve(100, 400, 85.0f, -40.0f)));
    ClickGraph(300);
    // The delay that turns the imported phase onto the computed one there,
    // and the path in mm it stands for at 344 m/s (from the delay before
    // the box rounds it).
    const float f = graph().Frequency(300);
    const float delay =
        (graph().Curves(kelvra_curve::DriverPhase, 300) - graph().Curves(kelvra_curve::ImportedSplPhase, 300)) *
        -1000.0f / f / 360.0f;
    EXPECT_EQ(panel->DelayBox()->text(), Two(delay));
    EXPECT_EQ(panel->DistanceLabel()->text(), Two(344.0f * delay));
    // A typed delay, applied by Enter, shows its own distance.
    TypeInto(panel->DelayBox(), "-1");
    QTest::keyClick(panel->DelayBox(), Qt::Key_Return);
    EXPECT_EQ(panel->DistanceLabel()->text(), Two(-344.0f));
}

TEST_F(KelvraCurvesTab, UseImportedPhaseTakesTheImportedPhaseWholeAndIsCleared) {
    struct Case {
        bool whole;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        Import(panel->ImportResponseImage(), run.root.Write("m.frd", MeasuredCurve(100, 400, 85.0f, -40.0f)));
        ASSERT_TRUE(panel->UseImportedPhase()->isEnabled());
        EXPECT_FALSE(panel->UseImportedPhase()->isChecked());
        if (c.whole) zeph::testing::ClickCheckBox(panel->UseImportedPhase());
        ClickGraph(300);
        const std::vector<float> computedPhase = Curve(kelvra_curve::DriverPhase);
        const std::vector<float> importedPhase = Curve(kelvra_curve::ImportedSplPhase);
        QTest::mouseClick(panel->ResponseJoinButton(), Qt::LeftButton);
        if (c.whole) {
            // The file's phase over its frequencies (grid points 100 to 400),
            // the computed one beyond them, as the saved driver keeps it.
            std::vector<float> expected = computedPhase;
            std::copy(importedPhase.begin() + 100, importedPhase.begin() + 401, expected.begin() + 100);
            EXPECT_EQ(Curve(kelvra_curve::DriverPhase), expected);
        } else {
            EXPECT_FLOAT_EQ(graph().Curves(kelvra_curve::DriverPhase, 100), computedPhase[100]);
            EXPECT_NEAR(graph().Curves(kelvra_curve::DriverPhase, 350),
                        importedPhase[350] + computedPhase[300] - importedPhase[300], 1e-3);
        }
        EXPECT_FALSE(panel->UseImportedPhase()->isChecked()) << c.whole;
        EXPECT_FALSE(panel->UseImportedPhase()->isEnabled()) << c.whole;
    }
}

}  // namespace
}  // namespace zeph
