// Cancel in the driver editor: whatever the command that started the edit
// (Modify, New, Measure, "Parameters from the impedance"), and however far
// the edit went, the window shows the driver as it was before the command:
// the same menus, the same boxes and the same curves.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "driver-editor/procedures/curve_view.h"
#include "driver-editor/state/parameter_fields.h"
#include "driver-editor/widgets/curve_view_panel.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"

namespace zeph {
namespace {

using testing::KelvraMainFormTest;
using testing::StartDriverOnItsParameterPage;
using testing::TypeInto;

// What the window shows of the driver on screen.
struct Shown {
    std::map<std::string, bool> menus;
    std::map<int, std::string> boxes;
    std::string angle, namePlate;
    std::map<int, std::vector<float>> curves;
    std::map<int, bool> curvesEnabled;
    // Defaulted equality is available, but ExpectSame compares member by member so each mismatch
    // names the menu, box or curve.
    bool operator==(const Shown&) const = default;
};

const char* const kMenuItems[] = {
    "mnuFileCaricaAltoparlante", "mnuFileSalvaAltoparlante", "mnuFileProprieta",
    "mnuFilePreferenze",         "mnuFileEsce",              "mnuAltoparlanteNuovo",
    "mnuAltoparlanteMisura",     "mnuAltoparlanteModifica",  "mnuImportaRisposta",
    "mnuImportaImpedenza",       "mnuCalcolaParametriDaImpedenza", "mnuImportaParametriDaTesto",
    "mnuAiuto",                  "mnuInformazioni"};

Shown WhatIsShown(KelvraMainForm& form) {
    Shown s;
    for (const char* item : kMenuItems) s.menus[item] = form.Action(item)->isEnabled();
    // Walks every parameter index up to parameter::Last, keeping only boxes the editor has.
    for (int field = 0; field <= parameter::Last; ++field)
        if (form.Editor().HasField(field)) s.boxes[field] = form.Editor().Box(field)->text().toStdString();
    s.boxes[kFieldZ12] = form.Editor().Box(kFieldZ12)->text().toStdString();
    s.angle = form.AngleBox()->text().toStdString();
    s.namePlate = form.NamePlate()->text().toStdString();
    const BodeGraph& graph = *form.Session().graph;
    for (int c : {kelvra_curve::DriverSpl, kelvra_curve::DriverPhase, kelvra_curve::DriverImpedance,
                  kelvra_curve::DriverImpedancePhase, kelvra_curve::ImportedImpedance, kelvra_curve::OffAxisSpl}) {
        s.curvesEnabled[c] = graph.CurveEnabled(c);
        // Keeps every 25th grid point (i = 0, 25, 50, …) up to kGridLast, so each curve is
        // compared on a sample of its values.
        for (int i = 0; i <= kGridLast; i += 25) s.curves[c].push_back(graph.Curves(c, i));
    }
    return s;
}

// Loops over the keys of before and reads after with at(), so keys found only in after go
// unchecked and a key missing from after throws instead of failing quietly.
void ExpectSame(const Shown& before, const Shown& after) {
    for (const auto& [item, enabled] : before.menus) EXPECT_EQ(after.menus.at(item), enabled) << item;
    for (const auto& [field, text] : before.boxes) EXPECT_EQ(after.boxes.at(field), text) << "box " << field;
    EXPECT_EQ(after.angle, before.angle);
    EXPECT_EQ(after.namePlate, before.namePlate);
    for (const auto& [curve, enabled] : before.curvesEnabled)
        EXPECT_EQ(after.curvesEnabled.at(curve), enabled) << "curve " << curve;
    for (const auto& [curve, values] : before.curves) EXPECT_EQ(after.curves.at(curve), values) << "curve " << curve;
}

// The impedance of a driver with Fs 30 Hz, Re 6, Qms 2 and Qes 0.5.
std::string MeasuredImpedance() {
    std::string zma;
    // Frequency climbs by a factor of 2^(1/24), a 24th of an octave per step, from 10 Hz to just
    // under 20 kHz: 24·log2(2000) ≈ 263.2, so about 264 lines.
    for (double f = 10; f < 20000; f *= std::pow(2.0, 1.0 / 24)) {
        const double x = f / 30 - 30 / f;
        // The motional part peaks at Re·Qms/Qes = 6·2/0.5 = 24 Ω over 1 + j·Qms·x; at 30 Hz x is
        // 0, so |Z| = 6 + 24 = 30 Ω, and far from resonance it falls back toward Re's 6 Ω.
        const double z = std::abs(std::complex<double>(6) + 24.0 / std::complex<double>(1, 2 * x));
        // Each line gives frequency, magnitude and a phase of 0, with '.' as the separator and
        // CRLF endings.
        zma += FormatSingle(static_cast<float>(f), 3, '.') + " " + FormatSingle(static_cast<float>(z), 4, '.') +
               " 0\r\n";
    }
    return zma;
}

// The measurement page of the report, typed and calculated.
void TypeAMeasurement(KelvraMainForm& form) {
    // Values are written with '.' and converted to the locale's separator before typing, so the
    // same case runs in either language.
    const std::pair<int, const char*> measured[] = {{parameter::Zo, "91.45"}, {parameter::F1, "25.4"},
                                                    {parameter::F2, "48.1"},  {parameter::MaTest, "10"},
                                                    {parameter::FMa, "25.8"}};
    for (const auto& [field, text] : measured)
        TypeInto(form.Editor().Box(field), QString(text).replace('.', LocaleDecimalSeparator()).toUtf8());
    form.CalculateButton()->click();
}

struct CancelCase {
    const char* name;
    bool impedanceFirst;  // an impedance curve imported before the command
    // Drives the form from the state after LoadWoofer, and the import where asked, to just before
    // Cancel; every edit must leave Cancel enabled, which the test asserts.
    void (*edit)(KelvraMainForm&, testing::KelvraRun&);
};

const CancelCase kCancelCases[] = {
    {"Modify", false,
     [](KelvraMainForm& form, testing::KelvraRun&) {
         // Queued before the command so the properties dialog is accepted with Ok unchanged and
         // the edit goes on to the parameter pages.
         testing::AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
         form.Action("mnuAltoparlanteModifica")->trigger();
         // On the next page Xmx, Vas and Fs are typed and calculated, so boxes and curves have
         // changed by the time Cancel runs.
         form.ForwardArrow()->click();
         TypeInto(form.Editor().Box(parameter::Xmx), "5");
         TypeInto(form.Editor().Box(parameter::Vas), "40");
         TypeInto(form.Editor().Box(parameter::Fs), "45");
         form.CalculateButton()->click();
     }},
    {"New", false,
     [](KelvraMainForm& form, testing::KelvraRun&) {
         StartDriverOnItsParameterPage(form, "mnuAltoparlanteNuovo", "N1", true);
     }},
    {"Measure", false,
     [](KelvraMainForm& form, testing::KelvraRun&) {
         StartDriverOnItsParameterPage(form, "mnuAltoparlanteMisura", "M1", true);
         TypeAMeasurement(form);
     }},
    {"ParametersFromTheImpedance", true,
     [](KelvraMainForm& form, testing::KelvraRun& run) {
         testing::AnswerProperties([](PropertiesDialogWidget& dialog) {
             TypeInto(dialog.NameBox(), "Z1");
             dialog.cmdOk_Click();
         });
         // The three-way question met during the command is answered No from this scripted list.
         run.ui.threeWay = {MessageAnswer::No};
         form.Action("mnuCalcolaParametriDaImpedenza")->trigger();
         TypeInto(form.Editor().Box(parameter::MaTest), "10");
         // Only FMa holds a decimal, so only it needs the locale's separator; "10" is typed as is.
         TypeInto(form.Editor().Box(parameter::FMa), QString("25.8").replace('.', LocaleDecimalSeparator()).toUtf8());
         form.CalculateButton()->click();
     }},
};

class CancelTest : public KelvraMainFormTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, ShowsTheDriverAsItWasBeforeTheCommand) {
    const CancelCase& c = GetParam();
    LoadWoofer();
    // The file is written under the run's root and queued as the open-dialog answer before
    // ImportImpedance, so the baseline already holds the imported curve.
    if (c.impedanceFirst) {
        run.ui.openAnswers.push_back(run.root.Write("driver.zma", MeasuredImpedance()));
        form->CurvesPanel()->ImportImpedance();
    }
    const Shown before = WhatIsShown(*form);
    // Baseline preconditions: Properties is enabled and Zo is empty, so a Zo left behind by a
    // measurement would show as a difference.
    ASSERT_TRUE(before.menus.at("mnuFileProprieta"));
    ASSERT_TRUE(before.boxes.at(parameter::Zo).empty());

    c.edit(*form, run);
    // If Cancel were greyed, the click would do nothing and the comparison would only show that
    // the edit changed nothing.
    ASSERT_TRUE(form->CancelButton()->isEnabled());
    form->CancelButton()->click();
    ExpectSame(before, WhatIsShown(*form));
}

// Each test takes its case's name, so names must be valid gtest names, without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(EveryCommand, CancelTest, ::testing::ValuesIn(kCancelCases),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zeph
