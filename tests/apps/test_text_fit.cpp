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
using zeph::testing::TundoWindow;

namespace {

class TundoTexts : public TundoWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(TundoTexts, EveryTextOfTheProjectWindowsFitsInBothLanguages) {
    RealWindows real;
    Launch({"/s", std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/" + GetParam()});
    ASSERT_NE(window->Project().P().Aperto, 0);
    window->resize(1920, 1080);
    ProjectSession& s = window->Project();
    if (!s.frmFiltroAttivo.Loaded) window->RunCommand(MenuCommand::ActiveFilter);
    if (!s.frmFiltroPassivo.Loaded) window->RunCommand(MenuCommand::PassiveFilter);
    if (!s.frmAmbiente.Loaded) window->RunCommand(MenuCommand::Room);
    for (int language : {0, 1}) {
        if (language == 1) window->FlagClicked(1);
        window->Refresh();
        QCoreApplication::processEvents();
        for (const std::string& fault : TextsThatDoNotFit(window.get()))
            ADD_FAILURE() << (language ? "Italian: " : "English: ") << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(EachBoxType, TundoTexts,
                         ::testing::Values("sealed.tundo", "vented.tundo", "symmetric.tundo", "double-reflex.tundo"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
