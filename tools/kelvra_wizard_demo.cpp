// Shows the driver program's main window with its input wizard at one step,
// for a look by eye. It starts like the program with "/s" (run it with HOME
// pointing at a scratch folder: the start-up writes its settings there).
// Usage: kelvra_wizard_demo [new|measure|params|done]   (default: params)
//   new      the data-sheet page of a new driver
//   measure  the measurement panel of the Measure mode
//   params   a data-sheet woofer computed, the Le and response panels open
//   done     the same woofer accepted with Ok
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <cstring>

#include "driver-editor/widgets/kelvra_main_window.h"
#include "common/numbers.h"
#include "driver-editor/widgets/driver_wizard_panel.h"
#include "platform/program_location.h"
#include "platform/qt_ui_services.h"
#include "platform/system_language_qt.h"
#include "shared-windows/widgets/properties_dialog_widget.h"

using namespace zeph;

namespace {

// Answers the wizard's questions with Yes.
class YesUi : public QtUiServices {
public:
    using QtUiServices::QtUiServices;
    bool AskYesNo(const std::string&, MessageIcon) override { return true; }
};

// The properties dialog that the mode start shows, answered with a name.
// Looks for it until it shows.
void AnswerProperties(const char* name) {
    QTimer::singleShot(50, [name] {
        auto* dialog = dynamic_cast<PropertiesDialogWidget*>(QApplication::activeModalWidget());
        if (!dialog) return AnswerProperties(name);
        dialog->NameBox()->selectAll();
        dialog->NameBox()->insert(name);  // as typed: the dialog follows its edits
        dialog->cmdOk_Click();
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "params";

    KelvraStartupEnvironment env;
    env.identity = ProgramIdentity::ForUser(kKelvraProductName, kKelvraFolderWord, ProgramFilePath());
    env.programFolder = ZEPH_SOURCE_DIR "/resources/Kelvra2";
    env.systemLanguage = DesktopSystemLanguage;
    env.versionMajor = 2;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const double twips = kTwipsPerPixel;
        env.screen.WidthTwips = static_cast<std::int32_t>(screen->availableGeometry().width() * twips);
        env.screen.HeightTwips = static_cast<std::int32_t>(screen->availableGeometry().height() * twips);
        env.screen.TwipsPerPixelX = env.screen.TwipsPerPixelY = twips;
    }
    KelvraMainWindow window;
    YesUi ui(&window, kKelvraProgramName);
    window.Session().ctx.Ui = &ui;
    if (!window.StartUp(env, {"/s"})) return 0;
    window.PrepareStartUp();
    window.show();

    QTimer::singleShot(0, &window, [&window, mode] {
        DriverWizardPanel& editor = window.Editor();
        // Numbers as the user types them, with the decimal separator in use.
        auto type = [&editor](int field, std::string text) {
            for (char& c : text)
                if (c == '.') c = LocaleDecimalSeparator();
            editor.SetText(field, text);
        };
        AnswerProperties("Demo woofer 8\"");
        window.Action(mode == "measure" ? "mnuAltoparlanteMisura" : "mnuAltoparlanteNuovo")->trigger();
        if (mode == "new") return;
        type(parameter::Zn, "8");
        type(parameter::Dn, "200");
        window.ForwardArrow()->click();
        for (auto [field, text] : std::initializer_list<std::pair<int, const char*>>{{parameter::D, "165"},
                                                                                     {parameter::Xmx, "5"},
                                                                                     {parameter::Re, "5.8"},
                                                                                     {parameter::Fs, "32"},
                                                                                     {parameter::Vas, "40"},
                                                                                     {parameter::Qts, "0.38"},
                                                                                     {parameter::Qms, "3.5"}})
            type(field, text);
        window.CalculateButton()->click();
        if (mode == "done") window.OkButton()->click();
    });
    return app.exec();
}
