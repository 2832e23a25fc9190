// The places of the controls of both programs' windows, in English and in
// Italian, are those recorded in data/window_places for the face the test
// runs in: a change to where the layout tables or the constructors put
// things shows as the controls that moved.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStackedWidget>
#include <QToolButton>

#include "apps/tundo_window_fixture.h"
#include "box-designer/procedures/project_properties.h"
#include "box-designer/procedures/report_test_support.h"
#include "box-designer/widgets/print_dialog_widget.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"
#include "driver-editor/widgets/paste_parameters_dialog.h"
#include "driver-editor/widgets/value_popup_dialog.h"
#include "driver-editor/widgets/driver_wizard_panel.h"
#include "shared-windows/widgets/properties_dialog_widget.h"
#include "support/child_places.h"

using namespace zeph;
using zeph::testing::ExpectRecordedPlaces;
using zeph::testing::KelvraMainFormTest;
using zeph::testing::RealWindows;
using zeph::testing::TundoWindow;

namespace {

// Builds the record's path from the folder PlacesFolder gives for the data directory's
// "window_places", the window's name and a language suffix, where 0 means English and any other
// value Italian; RecordFile("room", 1), for example, ends in "/room.italian.txt".
std::string RecordFile(const std::string& window, int language) {
    return zeph::testing::PlacesFolder(std::string(ZEPH_TEST_DATA_DIR) + "/window_places") + "/" + window +
           (language ? ".italian" : ".english") + ".txt";
}

class TundoPlaces : public TundoWindow {};

TEST_F(TundoPlaces, ToolAndConfigurationWindowsAndDialogsKeepTheirPlacesInBothLanguages) {
    // Registers the program's own child-window widgets for the whole test and unregisters them
    // when it goes out of scope, so it must exist before the launch opens any window.
    RealWindows real;
    LaunchWithProject("vented.tundo");
    // A fixed size keeps the recorded places from depending on the screen the test runs on.
    window->resize(1920, 1080);
    // The tool windows must be loaded, or Host().Widget would return null for them and the
    // assertion below would stop the test.
    OpenEveryToolWindow();
    const std::pair<ChildWindow, const char*> windows[] = {{ChildWindow::Configuration, "configuration"},
                                                           {ChildWindow::ActiveFilter, "active-filter"},
                                                           {ChildWindow::PassiveFilter, "passive-filter"},
                                                           {ChildWindow::Room, "room"}};
    // Pass 0 runs in English, the system language the fixture sets. Pass 1 clicks the Italian flag
    // once, and nothing switches back afterwards.
    for (int language : {0, 1}) {
        SCOPED_TRACE(language ? "Italian" : "English");
        if (language == 1) window->FlagClicked(1);
        // Refresh, then let queued layout and resize events run, so the places are read only after
        // they have settled.
        window->Refresh();
        QCoreApplication::processEvents();
        for (const auto& [child, name] : windows) {
            QWidget* w = window->Host().Widget(child);
            ASSERT_NE(w, nullptr) << name;
            ExpectRecordedPlaces(w, RecordFile(name, language));
        }
        ExpectRecordedPlaces(window->menuWidget(), RecordFile("top-bar", language));
        // The print dialog is built directly on a recording printer host, not through the
        // registered child windows, so showing it prints nothing.
        zeph::testing::RecordingPrinterHost host;
        PrintDialogWidget print(window->Project(), &host, {});
        print.show();
        QCoreApplication::processEvents();
        ExpectRecordedPlaces(&print, RecordFile("print", language));
        // Hidden before the next pass; the dialog is destroyed at the end of each iteration and
        // rebuilt in the new language.
        print.hide();

        ProjectProperties owner(window->Project());
        // The properties dialog gets the box designer's captions and a ProjectProperties over the
        // open project as its owner.
        PropertiesDialogWidget properties(window->Project().ctx, owner, PropertiesCaptions::BoxDesigner());
        properties.show();
        QCoreApplication::processEvents();
        ExpectRecordedPlaces(&properties, RecordFile("box-designer-properties", language));
        properties.hide();
    }
}

// The parameter is a project file name; each box type's project gets its own record.
class ProjectWindowPlaces : public TundoWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProjectWindowPlaces, ProjectWindowKeepsItsPlacesForEachBoxTypeInBothLanguages) {
    RealWindows real;
    LaunchWithProject(GetParam());
    window->resize(1920, 1080);
    // For example, "double-reflex.tundo" is cut at the dot and loses its hyphens, so the record is
    // "project-doublereflex.english.txt" or "project-doublereflex.italian.txt".
    const std::string box = zeph::testing::BoxTypeTestName({GetParam(), 0});
    for (int language : {0, 1}) {
        SCOPED_TRACE(language ? "Italian" : "English");
        if (language == 1) window->FlagClicked(1);
        window->Refresh();
        QCoreApplication::processEvents();
        QWidget* w = window->Host().Widget(ChildWindow::Project);
        ASSERT_NE(w, nullptr);
        ExpectRecordedPlaces(w, RecordFile("project-" + box, language));
    }
}

// Runs the test once for each of the four projects of EachBoxTypeProject, named by
// BoxTypeTestName.
INSTANTIATE_TEST_SUITE_P(EachBoxType, ProjectWindowPlaces, zeph::testing::EachBoxTypeProject(),
                         zeph::testing::BoxTypeTestName);

TEST_F(TundoPlaces, MainWindowStartsAtItsDefaultSizeBeforeItIsPlaced) {
    // Runs the startup without Launch, so no window has been started or resized yet, and only the
    // constructor's size is checked.
    ASSERT_TRUE(RunStartupBeforeWindows(session, env, {"/s"}));
    MainWindowWidget fresh(session, env);
    EXPECT_EQ(fresh.size(), QSize(1024, 720));
}

class KelvraPlaces : public KelvraMainFormTest {};

TEST_F(KelvraPlaces, MainFormAndItsPanelsKeepTheirPlacesInBothLanguages) {
    LoadWoofer();
    form->show();
    for (int language : {0, 1}) {
        SCOPED_TRACE(language ? "Italian" : "English");
        // The driver editor switches language through its own flag button, clicked as the user
        // would.
        if (language == 1) form->Flag(1)->click();
        form->Refresh();
        QCoreApplication::processEvents();
        ExpectRecordedPlaces(form.get(), RecordFile("driver-editor", language));
    }
}

// The driver editor's input panel on its own, as it stands before the main
// window makes it compact.
class QuietHost : public WizardHost {
public:
    // A host that ignores every request, so the panel can be laid out with no main form;
    // ShowProperties still answers true.
    bool ShowProperties() override { return true; }
    void SetMenuBarEnabled(bool) override {}
    void SetMenus(const MenuStates&) override {}
    void ImpostaMenu() override {}
    void SetDriverNameCaption(const std::string&) override {}
    void ClearGraph() override {}
    void RedrawCurves() override {}
    void CloseProgram() override {}
};

TEST(EditorPanelPlaces, PanelOnItsOwnKeepsItsPlacesOnEachTab) {
    ProgramContext ctx;
    NullUiServices ui;
    ctx.Ui = &ui;
    // Placeholder captions make the layout independent of the language files; string 12, for
    // example, reads "S12".
    ctx.LanguageString = [](int n) { return "S" + std::to_string(n); };
    QuietHost host;
    clsLoudspeaker driver, backup;
    bool present = false, confirmed = false;
    DriverWizardPanel panel(ctx, DriverSlots{driver, backup, present, confirmed}, host);
    panel.resize(700, 600);
    panel.show();
    for (int tab : {0, 1}) {
        // Switches the panel's first stacked widget to tab 0, then tab 1, recording each page
        // under its own file.
        panel.findChild<QStackedWidget*>()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        ExpectRecordedPlaces(&panel, RecordFile("editor-panel-tab" + std::to_string(tab), 0));
    }
}

// The value pop-up with one value and with two, with short captions and
// with an Italian one that widens it; and the dialog that takes pasted
// parameters.
TEST(DriverDialogPlaces, ValuePopUpAndPasteDialogKeepTheirPlaces) {
    struct Case {
        const char* file;
        const char* caption1;
        const char* caption2;
        bool two;
    };
    // The third case's caption is longer than any other, to check that the pop-up widens to fit
    // it.
    const Case cases[] = {
        {"value-popup-one", "Sd:", "", false},
        {"value-popup-two", "Hb:", "Ht:", true},
        {"value-popup-long-caption", "Area della membrana Sd (cm\xC2\xB2):", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ValuePopupDialog popup;
        // The second value is passed only when the case asks for two; otherwise the pop-up shows a
        // single value.
        PopupValue first{false, "500", 500}, second{false, "6", 6};
        popup.Prepare(nullptr, c.caption1, c.caption2, first, c.two ? &second : nullptr, nullptr);
        popup.show();
        QCoreApplication::processEvents();
        // Each case is recorded under its English file name only (language 0).
        ExpectRecordedPlaces(&popup, RecordFile(c.file, 0));
    }
    ProgramContext ctx;
    NullUiServices ui;
    ctx.Ui = &ui;
    ctx.LanguageString = [](int n) { return "S" + std::to_string(n); };
    // The paste dialog uses the same placeholder context as the panel test, so its captions are
    // fixed too.
    PasteParametersDialog paste(ctx);
    paste.show();
    QCoreApplication::processEvents();
    ExpectRecordedPlaces(&paste, RecordFile("paste-parameters", 0));
}

}  // namespace
