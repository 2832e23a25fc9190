#pragma once
// A fresh session for the model tests: a program context whose message
// boxes are recorded, the box designer's default settings, and a driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/program_context.h"
#include "common/settings_file.h"
#include "data/loudspeaker.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/tool_windows.h"
#include "box-designer/procedures/project_session.h"
#include "support/scripted_ui.h"

namespace zeph::testing {

// A woofer of Fs 30 Hz, Qts 0.4, Vas 50 dm3 and a 200 mm diaphragm.
inline clsLoudspeaker ReferenceWoofer(const char* name) {
    clsLoudspeaker d;
    d.SetParameter(parameter::Type, Variant(0));
    d.SetParameter(parameter::Name, Variant(name));
    d.SetParameter(parameter::D, Variant(200.0f));
    d.SetParameter(parameter::Xmx, Variant(5.0f));
    d.SetParameter(parameter::Fs, Variant(30.0f));
    d.SetParameter(parameter::Re, Variant(6.0f));
    d.SetParameter(parameter::Mms, Variant(40.0f));
    d.SetParameter(parameter::Vas, Variant(50.0f));
    d.SetParameter(parameter::Qts, Variant(0.4f));
    d.SetParameter(parameter::Qes, Variant(0.44f));
    d.SetParameter(parameter::Qms, Variant(4.4f));
    d.SetParameter(parameter::Bxl, Variant(10.0f));
    d.SetParameter(parameter::Spl, Variant(88.0f));
    d.SetParameter(parameter::Le, Variant(0.5f));
    return d;
}

// The test language strings ("text N"), with the two refusals of an
// alignment for the driver's Qts written with their places, so that a test
// reads the values they tell.
inline std::string TextsWithQtsRefusals(int n) {
    if (n == 450) return "%1: Qts %2 to %3 at Ql %4, driver %5";
    if (n == 451) return "%1: Qts below %2, driver %3";
    return "text " + std::to_string(n);
}

// A text whose numbers are written with "." as the program writes them now,
// with the locale's decimal separator.
inline std::string WithLocaleSeparator(std::string text) {
    std::replace(text.begin(), text.end(), '.', LocaleDecimalSeparator());
    return text;
}

class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        ctx.Ui = &ui;
        for (int n = 0; n < 31; ++n) ctx.ErrorTexts[static_cast<std::size_t>(n)] = "error " + std::to_string(n);
        ctx.LanguageString = [](int n) { return "text " + std::to_string(n); };
        for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
        session = std::make_unique<ProjectSession>(ctx, environment);
        InstallProjectWindowHandlers(*session);
        InstallToolWindowHandlers(*session);
        InizializzaProgetto(session->P(), ctx, environment, "01/01/2024");
    }

    static clsLoudspeaker Woofer() { return ReferenceWoofer("Test woofer"); }

    void LoadWoofer() {
        session->ProjectSpeaker = Woofer();
        session->ConfiguredSpeaker = Woofer();
    }

    Variant& Slot(int i) { return session->Slot(i); }

    ScriptedUi ui;
    ProgramContext ctx;
    SettingsArray environment{};
    std::unique_ptr<ProjectSession> session;
};

}  // namespace zeph::testing
