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

// The filter values a user typed show as typed when the project is opened
// again, and a commit of the untouched boxes stores them unchanged; the boxes
// keep their usual decimals for the values that need no more.
TEST_F(ToolWindowsProjectOpen, TypedFilterValuesShowAsTypedWhenReopened) {
    struct Case {
        const char* c;
        const char* l;
        const char* ft;
        const char* qt;
        const char* shownC;
        const char* shownL;
        const char* shownFt;
        const char* shownQt;
    };
    const Case cases[] = {
        {"0.47", "0.068", "41.25", "0.707", "0.47", "0.068", "41.25", "0.707"},
        {"4.7", "1.5", "25", "0.5", "4.7", "1.5", "25.00", "0.50"},
        {"10", "0.33", "32.125", "1.2345", "10.0", "0.33", "32.125", "1.2345"},
        {"2200", "12.25", "2999.99", "19.99", "2200.0", "12.25", "2999.99", "19.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.c) + " " + c.l + " " + c.ft + " " + c.qt);
        Restart();
        Prepare();
        ProjectFileData data = Project(1, true, true, false);
        data.values[slot::C] = Variant(ParseNumber(c.c));
        data.values[slot::L] = Variant(ParseNumber(c.l));
        data.values[slot::Ft] = Variant(ParseNumber(c.ft));
        data.values[slot::Qt] = Variant(ParseNumber(c.qt));
        Open(Write("typed.tundo", data));
        ASSERT_FALSE(ctx.ErroreCalcolo);
        ProjectSession& s = *session;
        EXPECT_EQ(s.frmFiltroPassivo.txtC.Text, c.shownC);
        EXPECT_EQ(s.frmFiltroPassivo.txtL.Text, c.shownL);
        EXPECT_EQ(s.frmFiltroAttivo.txtFtf.Text, c.shownFt);
        EXPECT_EQ(s.frmFiltroAttivo.txtQtf.Text, c.shownQt);
        ASSERT_TRUE(ToolWindowCommit(s, ToolWindow::PassiveFilter));
        ASSERT_TRUE(ToolWindowCommit(s, ToolWindow::ActiveFilter));
        EXPECT_EQ(s.SlotSingle(slot::C), ParseNumber(c.c));
        EXPECT_EQ(s.SlotSingle(slot::L), ParseNumber(c.l));
        EXPECT_EQ(s.SlotSingle(slot::Ft), ParseNumber(c.ft));
        EXPECT_EQ(s.SlotSingle(slot::Qt), ParseNumber(c.qt));
    }
    // A value no user typed, a third, shows at the boxes' usual decimals.
    Restart();
    Prepare();
    ProjectFileData data = Project(1, true, true, false);
    data.values[slot::C] = Variant(1.0f / 3.0f);
    data.values[slot::Qt] = Variant(2.0f / 3.0f);
    Open(Write("computed.tundo", data));
    EXPECT_EQ(session->frmFiltroPassivo.txtC.Text, "0.3");
    EXPECT_EQ(session->frmFiltroAttivo.txtQtf.Text, "0.67");
}

}  // namespace
}  // namespace zeph
