// Shows the driver editor's input panel alone, for a look by eye.
// Usage: kelvra_wizard_demo [new|measure|params|done]   (default: params)
//   new      the data-sheet page of a new driver
//   measure  the measurement panel of the Measure mode
//   params   a data-sheet woofer computed, the Le and response panels open
//   done     the same woofer accepted with Ok
#include <QApplication>
#include <cstring>

#include "common/language_support.h"
#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "driver-program/widgets/wizard_panel.h"
#include "platform/qt_ui_services.h"

using namespace zeph;
using namespace zeph::driver_program;

namespace {

class DemoHost : public WizardHost {
public:
    bool ShowProperties() override { return true; }
    void SetMenuBarEnabled(bool) override {}
    void SetMenus(const MenuStates&) override {}
    void ImpostaMenu() override {}
    void SetDriverNameCaption(const std::string&) override {}
    void ClearGraph() override {}
    void RedrawCurves() override {}
    void DisableImportedCurvePanels() override {}
    void CloseProgram() override {}
};

class YesUi : public QtUiServices {
public:
    bool AskYesNo(const std::string&, MessageIcon) override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "params";
    SetLocaleDecimalSeparator('.');
    ProgramContext ctx;
    YesUi ui;
    ctx.Ui = &ui;
    std::vector<std::string> strings;
    try {
        strings = LanguageSupport::ReadLanguageFile(ZEPH_SOURCE_DIR "/resources/Kelvra2/english.lng", true);
    } catch (const std::exception&) {
    }
    ctx.LanguageString = [&](int n) { return n >= 0 && n < static_cast<int>(strings.size()) ? strings[n] : ""; };

    DemoHost host;
    clsLoudspeaker driver, backup;
    bool present = false, confirmed = false;
    DriverEditorPanel panel(ctx, DriverSlots{driver, backup, present, confirmed}, host);
    panel.setWindowTitle("Kelvra2 input panel");
    panel.resize(640, 560);
    panel.show();

    const bool measure = std::strcmp(mode, "measure") == 0;
    if (measure) panel.Wizard().Misura(); else panel.Wizard().Nuovo();
    if (std::strcmp(mode, "new") != 0) {
        panel.SetText(sp::Name, "Demo woofer 8\"");
        panel.SetText(sp::Zn, "8");
        panel.SetText(sp::Dn, "200");
        panel.Wizard().Forward();
        for (auto [f, t] : std::initializer_list<std::pair<int, const char*>>{
                 {sp::D, "165"}, {sp::Xmx, "5"}, {sp::Re, "5.8"}, {sp::Fs, "32"}, {sp::Vas, "40"},
                 {sp::Qts, "0.38"}, {sp::Qms, "3.5"}})
            panel.SetText(f, t);
        panel.Wizard().Calcola();
        if (std::strcmp(mode, "done") == 0) panel.Wizard().Ok();
    }
    return app.exec();
}
