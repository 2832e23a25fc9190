/*
 * Runs the driver input wizard against in-memory boxes, with a host that counts each call and
 * keeps the last values it was given. The fixture forces the decimal point for each test and
 * restores the old separator afterwards. It also makes every question answer yes, returns language
 * strings as "S" plus the number, and fills boxes by field. Tests drive the wizard through Forward
 * and Calcola, then read the host's counters and the view's panel looks.
 */
#pragma once
// The input wizard over in-memory boxes, with a recording main window and a
// scripted desktop; the decimal separator is the point while a test runs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "driver-editor/procedures/driver_wizard.h"
#include "driver-editor/procedures/kelvra_test_support.h"

namespace zeph::testing {

// The driver editor's own names, as in its sources.

class RecordingHost : public WizardHost {
public:
    // ShowProperties returns this value, so setting it to false makes the properties dialog act as
    // cancelled.
    bool propertiesAnswer = true;
    int propertiesShown = 0;
    bool menuBarEnabled = true;
    // Holds only the last states passed to SetMenus, while menusSet counts the calls.
    MenuStates menus;
    int menusSet = 0, impostaMenu = 0, graphCleared = 0, redraws = 0, closed = 0, joinsForgotten = 0;
    int setAside = 0, broughtBack = 0, changed = 0;
    // "unset" tells a caption that was never set apart from one set to an empty name.
    std::string nameCaption = "unset";

    bool ShowProperties() override {
        ++propertiesShown;
        return propertiesAnswer;
    }
    void SetMenuBarEnabled(bool enabled) override { menuBarEnabled = enabled; }
    void SetMenus(const MenuStates& m) override {
        menus = m;
        ++menusSet;
    }
    void ImpostaMenu() override { ++impostaMenu; }
    void SetDriverNameCaption(const std::string& name) override { nameCaption = name; }
    void ClearGraph() override { ++graphCleared; }
    void RedrawCurves() override { ++redraws; }
    void ForgetJoins() override { ++joinsForgotten; }
    void CloseProgram() override { ++closed; }
    void DriverSetAside() override { ++setAside; }
    void DriverBroughtBack() override { ++broughtBack; }
    void DriverChanged() override { ++changed; }
};

using Boxes = std::map<int, std::string>;

class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Typed values such as "5.8" and "0.38" parse only with the point as separator.
        savedSeparator_ = LocaleDecimalSeparator();
        SetLocaleDecimalSeparator('.');
        ui.yesNoDefault = true;
        ui.threeWayDefault = MessageAnswer::Yes;
        ctx.Ui = &ui;
        // For example, 12 gives "S12", so a message shows which string number it used.
        ctx.LanguageString = [](int n) { return "S" + std::to_string(n); };
        ctx.ErrorTexts[11] = "calculation failed";
    }
    void TearDown() override { SetLocaleDecimalSeparator(savedSeparator_); }

    void Fill(const Boxes& boxes) {
        // Boxes is a std::map, so boxes are filled in ascending field order, whatever order the
        // test lists them in.
        for (const auto& [field, text] : boxes) view.SetText(field, text);
    }
    const PanelLook& Panel(EditorPanel p) const { return view.look.Panel(p); }

    // A woofer from its data sheet, through the data-sheet page and the
    // parameter page, up to the Le and response panels.
    void EnterDataSheetWoofer() {
        Fill({{parameter::Name, "W8"}, {parameter::Zn, "8"}, {parameter::Dn, "200"}});
        // Forward has to run between the two fills, because the data-sheet page must be passed
        // before the parameter boxes are filled.
        wizard.Forward();
        Fill({{parameter::D, "165"},
              {parameter::Xmx, "5"},
              {parameter::Re, "5.8"},
              {parameter::Fs, "32"},
              {parameter::Vas, "40"},
              {parameter::Qts, "0.38"},
              {parameter::Qms, "3.5"},
              {parameter::Le, "0.8"}});
        wizard.Calcola();
    }

    ProgramContext ctx;
    ScriptedUi ui;
    EditorViewState view;
    RecordingHost host;
    clsLoudspeaker driver, backup;
    bool presente = false, confermato = false;
    // Members are built in declaration order, so ctx, view, host and the four driver slots all
    // exist before the wizard is constructed from them.
    DriverWizard wizard{ctx, DriverSlots{driver, backup, presente, confermato}, view, host};

private:
    // The ',' lasts only until SetUp overwrites it with the separator in force.
    char savedSeparator_ = ',';
};

}  // namespace zeph::testing
