// Every text of the box designer's windows fits its control, in English and
// in Italian, for every box type.
#include <gtest/gtest.h>

#include <QMdiArea>

#include "apps/tundo_window_fixture.h"
#include "box-designer/procedures/main_window_commands.h"
#include "support/text_fit.h"

using namespace zeph;
using zeph::testing::RealWindows;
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
    }
}

INSTANTIATE_TEST_SUITE_P(EachBoxType, TundoTexts, EachBoxTypeProject(), BoxTypeTestName);

}  // namespace
