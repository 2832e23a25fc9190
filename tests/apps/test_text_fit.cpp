// Every text of the box designer's windows fits its control, in English and
// in Italian, for every box type, each in the programs' normal control font
// or a larger one.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <set>

#include "apps/tundo_window_fixture.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/procedures/project_memories.h"
#include "box-designer/procedures/main_window_commands.h"
#include "platform/qt_ui_services.h"
#include "shared-windows/widgets/custom_menu.h"
#include "shared-windows/widgets/splash_window.h"
#include "support/modal_texts.h"
#include "support/text_fit.h"

using namespace zeph;
using zeph::testing::RealWindows;
using zeph::testing::MenuTextsThatDoNotFit;
using zeph::testing::ExpectModalTextsFit;
using zeph::testing::TextsInAnotherFace;
using zeph::testing::TextsInShrunkFonts;
using zeph::testing::TextsThatDoNotFit;
using zeph::testing::BoxTypeTestName;
using zeph::testing::EachBoxTypeProject;
using zeph::testing::TundoWindow;

namespace {

class TundoTexts : public TundoWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(TundoTexts, EveryTextOfTheProjectWindowsFitsInBothLanguages) {
    RealWindows real;
    LaunchWithProject(GetParam());
    window->resize(1920, 1080);
    OpenEveryToolWindow();
    for (int language : {0, 1}) {
        if (language == 1) window->FlagClicked(1);
        window->Refresh();
        QCoreApplication::processEvents();
        for (const std::string& fault : TextsThatDoNotFit(window.get()))
            ADD_FAILURE() << (language ? "Italian: " : "English: ") << fault;
        // A text made to fit by shrinking its font is no better than a cut one.
        for (const std::string& fault : TextsInShrunkFonts(window.get()))
            ADD_FAILURE() << (language ? "Italian: " : "English: ") << fault;
        // Nor is one in a face of its own.
        for (const std::string& fault : TextsInAnotherFace(window.get()))
            ADD_FAILURE() << (language ? "Italian: " : "English: ") << fault;
    }
}

// Every dialog of the box designer, its menus and its About window, in both
// languages: each text within its control, each painted text within the
// rectangle it is painted into.
TEST_P(TundoTexts, EveryTextOfTheDialogsAndMenusFitsInBothLanguages) {
    RealWindows real;
    Launch({"/s", std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/" + GetParam()});
    ASSERT_NE(window->Project().P().Aperto, 0);
    window->resize(1280, 800);
    window->show();
    const int screenWidth = window->screen() ? window->screen()->availableGeometry().width() : 1280;
    ProjectSession& s = window->Project();
    // A memory to name.
    MemoryButtonClick(s, 0);
    for (int language : {0, 1}) {
        if (language == 1) window->FlagClicked(1);
        window->Refresh();
        QCoreApplication::processEvents();
        const std::string in = language ? "Italian: " : "English: ";
        const struct {
            const char* name;
            std::function<void()> open;
        } dialogs[] = {
            {"preferences", [&] { window->RunCommand(MenuCommand::Preferences); }},
            {"print", [&] { window->RunCommand(MenuCommand::Print); }},
            {"project properties", [&] { window->RunCommand(MenuCommand::Properties); }},
            {"response graph properties", [&] { window->RunCommand(MenuCommand::PropertiesResponse); }},
            {"impedance graph properties", [&] { window->RunCommand(MenuCommand::PropertiesImpedance); }},
            {"memory label", [&] { MemoryButtonRightClick(s, 0); }},
        };
        for (const auto& dialog : dialogs) ExpectModalTextsFit(in + dialog.name, dialog.open);
        // The longest message of the language in a message box the program builds.
        std::string longest;
        for (int n = 0; n < 1000; ++n)
            if (s.LanguageString(n).size() > longest.size()) longest = s.LanguageString(n);
        QtUiServices boxes(window.get(), "Tundo");
        ExpectModalTextsFit(in + "message box", [&] { boxes.ShowMessage(longest, MessageIcon::Exclamation); });
        ExpectModalTextsFit(in + "question box", [&] { boxes.AskYesNoCancel(longest, MessageIcon::Question); });

        // The menus behind the menu bar's buttons, every item.
        auto* bar = window->findChild<CustomMenu*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_GE(bar->PaintedTexts().size(), 5u);
        for (QMenu* menu : window->findChildren<QMenu*>())
            for (const std::string& fault : MenuTextsThatDoNotFit(menu, screenWidth)) ADD_FAILURE() << in << fault;

        window->RunCommand(MenuCommand::About);
        QCoreApplication::processEvents();
        auto* about = window->findChild<SplashWindow*>();
        ASSERT_NE(about, nullptr);
        for (const std::string& fault : TextsThatDoNotFit(about)) ADD_FAILURE() << in << "About: " << fault;
        delete about;
    }
}

INSTANTIATE_TEST_SUITE_P(EachBoxType, TundoTexts, EachBoxTypeProject(), BoxTypeTestName);

}  // namespace
