// Opening a project with the tool windows' handlers in place: the windows
// show what the project holds and nothing is committed on the way.
#include "box-designer/procedures/project_open_fixture.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/procedures/tool_windows.h"
#include "box-designer/procedures/tool_windows_fixture.h"

namespace zeph {
namespace {

class ToolWindowsProjectOpen : public zeph::testing::ProjectOpenTest {
protected:
    ToolWindowsProjectOpen() { Prepare(); }
    void Prepare() {
        session->mdiMainForm.Host = &host;
        InstallToolWindowHandlers(*session);
    }
    zeph::testing::RecordingHost host;
};

TEST_F(ToolWindowsProjectOpen, AnOpenedFilterKeepsItsInversionAndValues) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        Restart();
        Prepare();
        // A sealed box would propose its own inverted filter; an opened
        // project keeps the one it holds.
        ProjectFileData data = Project(0, true, true, true);
        data.values[slot::FiltroAttivoInvertito] = Variant(inverted);
        Open(Write(inverted ? "inverted.tundo" : "plain.tundo", data));
        ASSERT_FALSE(ctx.ErroreCalcolo);
        ProjectSession& s = *session;
        EXPECT_EQ(s.SlotBool(slot::FiltroAttivoInvertito), inverted);
        EXPECT_EQ(s.frmFiltroAttivo.chkInvert.Ticked(), inverted);
        EXPECT_EQ(s.SlotSingle(slot::Ft), 25.0f);
        EXPECT_EQ(s.frmFiltroAttivo.txtFtf.Text, "25.00");
        EXPECT_EQ(s.Response().Curves(response_curve::ActiveFilterGain, 0) > 0, inverted);
        // The switches ran while the project was being opened: no commit,
        // every window's box ticked, every window shown by the host.
        EXPECT_TRUE(s.frmFiltroPassivo.chkEnabled.Ticked());
        EXPECT_TRUE(s.frmAmbiente.chkEnabled.Ticked());
        EXPECT_EQ(s.SlotSingle(slot::L), 1.5f);
        for (ChildWindow w : {ChildWindow::ActiveFilter, ChildWindow::PassiveFilter, ChildWindow::Room})
            EXPECT_TRUE(host.IsLoaded(w));
    }
    // A project without them closes the three windows.
    Open(Write("none.tundo", Project(1)));
    for (ChildWindow w : {ChildWindow::ActiveFilter, ChildWindow::PassiveFilter, ChildWindow::Room})
        EXPECT_FALSE(host.IsLoaded(w));
}

}  // namespace
}  // namespace zeph
