// Committing the passive filter, active filter and room windows: the range
// checks, what a rejected and an accepted commit leave behind, and the
// totals each window's switch brings in.
#include <optional>
#include <string>

#include "common/numbers.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/procedures/room_switch.h"
#include "box-designer/procedures/tool_windows_fixture.h"

namespace zeph {
namespace {

using zeph::testing::ToolWindowsTest;

struct CommitCase {
    ToolWindow window;
    const char* first;
    const char* second;
    int marked;  // -1: accepted
};

void PrintTo(const CommitCase& c, std::ostream* os) {
    *os << static_cast<int>(c.window) << " '" << c.first << "' '" << c.second << "'";
}

class FilterCommit : public ToolWindowsTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(FilterCommit, ChecksTheRangeBoxByBox) {
    const CommitCase& c = GetParam();
    ProjectSession& s = S();
    const bool passive = c.window == ToolWindow::PassiveFilter;
    if (passive) ApriFiltroPassivo(s);
    else MostraFiltroAttivo(s);
    AbilitaUndo(s);
    const Progetto before = s.P();
    const Progetto undoBefore = Undo();
    ToolEdit(c.window).Box(s, 0).Text = c.first;
    ToolEdit(c.window).Box(s, 1).Text = c.second;
    ToolKeyRule typed = ToolWindowKeyPress(s, c.window, 0, U'1');  // the OK image turns red
    ASSERT_EQ(typed.action, KeyAction::Accept);

    const bool stored = ToolWindowCommit(s, c.window);
    EXPECT_EQ(stored, c.marked < 0);
    // The undo image is disabled before the checks, whatever they find.
    EXPECT_FALSE(s.frmGrafici.imgUndo.Enabled);
    const std::string ok = ToolEdit(c.window).OkPicture(s);
    const ToolWindowFrame& frame = passive ? s.frmFiltroPassivo.frame : s.frmFiltroAttivo.frame;
    const int first = passive ? slot::C : slot::Ft, second = passive ? slot::L : slot::Qt;
    if (c.marked >= 0) {
        EXPECT_EQ(ToolEdit(c.window).Box(s, c.marked).BackColor, kColorRed);
        EXPECT_EQ(ToolEdit(c.window).Box(s, c.marked).ForeColor, kColorWhite);
        EXPECT_EQ(ToolEdit(c.window).Box(s, 1 - c.marked).BackColor, kColorWhite);
        EXPECT_EQ(frame.FocusRequest, c.marked);
        EXPECT_EQ(ok, kPictureOkRed);
        EXPECT_EQ(FirstDifference(s.P(), before), -1);
        EXPECT_EQ(FirstDifference(Undo(), undoBefore), -1);
    } else {
        EXPECT_EQ(ok, kPictureOkBlue);
        EXPECT_EQ(s.SlotSingle(first), ParseNumber(c.first));
        EXPECT_EQ(s.SlotSingle(second), ParseNumber(c.second));
        EXPECT_EQ(FirstDifference(Undo(), s.P()), -1);
        EXPECT_EQ(frame.FocusRequest, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, FilterCommit,
    ::testing::Values(CommitCase{ToolWindow::PassiveFilter, "0", "0", -1},
                      CommitCase{ToolWindow::PassiveFilter, "9999,99", "199,99", -1},
                      CommitCase{ToolWindow::PassiveFilter, "10000", "10", 0},
                      CommitCase{ToolWindow::PassiveFilter, "10", "200", 1},
                      // Both bad: only the capacitor is marked.
                      CommitCase{ToolWindow::PassiveFilter, "-1", "300", 0},
                      // An empty box reads as 0 and leaves the component out.
                      CommitCase{ToolWindow::PassiveFilter, "", "abc", -1},
                      CommitCase{ToolWindow::ActiveFilter, "2999,9", "19,99", -1},
                      CommitCase{ToolWindow::ActiveFilter, "3000", "0,7", 0},
                      CommitCase{ToolWindow::ActiveFilter, "0", "0,7", 0},
                      CommitCase{ToolWindow::ActiveFilter, "40", "20", 1},
                      // 0.1 read in single precision lies just above 0.1.
                      CommitCase{ToolWindow::ActiveFilter, "40", "0,1", -1},
                      CommitCase{ToolWindow::ActiveFilter, "40", "0,09", 1},
                      CommitCase{ToolWindow::ActiveFilter, "", "", 0}));

TEST_F(ToolWindowsTest, AcceptedFilterCommitClearsAnEarlierMarkAndComputesItsCurves) {
    ProjectSession& s = S();
    ApriFiltroPassivo(s);
    s.frmFiltroPassivo.txtC.Text = "-5";
    EXPECT_FALSE(CommitPassiveFilter(s));
    s.frmFiltroPassivo.txtC.Text = "100";
    s.frmFiltroPassivo.txtL.Text = "2";
    ASSERT_TRUE(CommitPassiveFilter(s));
    EXPECT_EQ(s.frmFiltroPassivo.txtC.BackColor, kColorWhite);
    // A 100 µF capacitor cuts the bottom octaves; the network is off, so the
    // total response is the box's own.
    EXPECT_LT(Curve(response_curve::PassiveFilterGain, 0), -20.0f);
    EXPECT_EQ(Curve(response_curve::TotalSpl, 0), Curve(response_curve::BoxSpl, 0));

    // Ticking the window's box switches the network in and commits what
    // the boxes show.
    s.frmFiltroPassivo.txtC.Text = "0";
    s.frmFiltroPassivo.chkEnabled.SetTicked(true);
    EXPECT_TRUE(s.SlotBool(slot::FiltroPassivoAbilitato));
    EXPECT_TRUE(s.frmGrafici.chkFlagFiltroPassivo.Ticked());
    EXPECT_EQ(s.SlotSingle(slot::C), 0.0f);
    EXPECT_FLOAT_EQ(Curve(response_curve::TotalSpl, 300),
                    Curve(response_curve::BoxSpl, 300) + Curve(response_curve::PassiveFilterGain, 300));
    EXPECT_EQ(FirstDifference(Undo(), s.P()), -1);
}

TEST_F(ToolWindowsTest, ActiveFilterSwitchDoesNotCommitButTheInvertBoxDoes) {
    ProjectSession& s = S();
    Slot(slot::Ft) = Variant(25.0f);
    Slot(slot::Qt) = Variant(0.5f);
    MostraFiltroAttivo(s);
    s.frmProgetto.cmbAllineamento.AddItem("---");
    s.frmProgetto.cmbAllineamento.AddItem("an alignment");
    s.frmProgetto.cmbAllineamento.SetListIndex(1);
    s.frmFiltroAttivo.txtFtf.Text = "60";

    // The graph window's flag switches the stored filter in; the value typed
    // waits (the window's own tick would take it).
    s.frmGrafici.chkFlagFiltroAttivo.SetTicked(true);
    EXPECT_TRUE(s.SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_TRUE(s.frmFiltroAttivo.chkEnabled.Ticked());
    EXPECT_EQ(s.SlotSingle(slot::Ft), 25.0f);  // not committed
    EXPECT_EQ(ToolEdit(ToolWindow::ActiveFilter).OkPicture(s), kPictureOkRed);
    s.frmFiltroAttivo.chkEnabled.SetTicked(false);
    EXPECT_EQ(s.frmProgetto.cmbAllineamento.ListIndex(), 0);
    EXPECT_EQ(s.frmFiltroAttivo.imgOk.Picture, kPictureOkGreyed);

    for (bool inverted : {true, false}) {
        s.frmFiltroAttivo.chkInvert.SetTicked(inverted);
        EXPECT_EQ(s.SlotBool(slot::FiltroAttivoInvertito), inverted);
        EXPECT_EQ(s.SlotSingle(slot::Ft), 60.0f);
        EXPECT_EQ(Curve(response_curve::ActiveFilterGain, 0) > 0, inverted);
        EXPECT_EQ(FirstDifference(Undo(), s.P()), -1);
        EXPECT_EQ(s.frmFiltroAttivo.imgOk.Picture, kPictureOkBlue);
    }
}

// A band-pass box has no active filter: its model switches the filter off
// at every solve, so one ticked on would be saved on and reopen off. The
// window's tick and the graph window's flag are refused with a word and left
// clear; the vented box takes the filter.
TEST_F(ToolWindowsTest, ABandPassBoxRefusesTheActiveFilterWithAWord) {
    ProjectSession& s = S();
    Slot(slot::Ft) = Variant(25.0f);
    Slot(slot::Qt) = Variant(0.5f);
    MostraFiltroAttivo(s);
    CheckBoxState* const boxes[] = {&s.frmFiltroAttivo.chkEnabled, &s.frmGrafici.chkFlagFiltroAttivo};
    for (int type : {2, 3}) {
        Slot(slot::TipoSistema) = Variant(type);
        for (CheckBoxState* box : boxes) {
            SCOPED_TRACE(std::to_string(type) + (box == boxes[0] ? ", window's tick" : ", graph window's flag"));
            ui.shown.clear();
            box->SetTicked(true);
            EXPECT_FALSE(s.SlotBool(slot::FiltroAttivoAbilitato));
            EXPECT_FALSE(s.frmFiltroAttivo.chkEnabled.Ticked());
            EXPECT_FALSE(s.frmGrafici.chkFlagFiltroAttivo.Ticked());
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, "text 263");
        }
    }
    Slot(slot::TipoSistema) = Variant(1);
    ui.shown.clear();
    s.frmFiltroAttivo.chkEnabled.SetTicked(true);
    EXPECT_TRUE(s.SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ToolWindowsTest, NothingIsCommittedWhileAProjectIsBeingOpened) {
    ProjectSession& s = S();
    ApriFiltroPassivo(s);
    MostraFiltroAttivo(s);
    MostraAmbiente(s);
    AbilitaUndo(s);
    s.CaricamentoProgetto = true;
    const Progetto before = s.P();
    for (ToolWindow w : {ToolWindow::PassiveFilter, ToolWindow::ActiveFilter, ToolWindow::Room}) {
        ToolEdit(w).Box(s, 0).Text = "7";
        EXPECT_FALSE(ToolWindowCommit(s, w));
    }
    EXPECT_TRUE(s.frmGrafici.imgUndo.Enabled);
    // The invert box still stores the inversion.
    const Variant inversion = Slot(slot::FiltroAttivoInvertito);
    s.frmFiltroAttivo.chkInvert.SetTicked(true);
    EXPECT_TRUE(s.SlotBool(slot::FiltroAttivoInvertito));
    Slot(slot::FiltroAttivoInvertito) = inversion;
    EXPECT_EQ(FirstDifference(s.P(), before), -1);
}

class RoomCommit : public ToolWindowsTest {
protected:
    void Type(const std::array<const char*, 8>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) S().frmAmbiente.txtValue[i].Text = texts[i];
    }
};

TEST_F(RoomCommit, SizesMustBePositiveAndPositionsNotNegative) {
    ProjectSession& s = S();
    MostraAmbiente(s);
    // Width 0 and depth -1: only the width is marked.
    Type({"0", "2,7", "-1", "", "", "0", "0", "0"});
    const Progetto before = s.P();
    EXPECT_FALSE(CommitRoom(s));
    EXPECT_EQ(s.frmAmbiente.txtValue[0].BackColor, kColorRed);
    EXPECT_EQ(s.frmAmbiente.txtValue[2].BackColor, kColorWhite);
    EXPECT_EQ(s.frmAmbiente.frame.FocusRequest, 0);
    EXPECT_EQ(FirstDifference(s.P(), before), -1);

    Type({"4", "2,7", "5", "", "", "0", "-1", "0"});
    EXPECT_FALSE(CommitRoom(s));
    EXPECT_EQ(s.frmAmbiente.txtValue[6].BackColor, kColorRed);
    EXPECT_EQ(s.frmAmbiente.frame.FocusRequest, 6);

    // The driver in the corner at 0, 0, 0 cm; an empty position reads as 0.
    s.frmAmbiente.frame.FocusRequest = -1;
    Type({"4", "2,7", "5", "", "", "0", "", "0"});
    ASSERT_TRUE(CommitRoom(s));
    EXPECT_EQ(s.frmAmbiente.txtValue[3].Text, FormatNumber(Variant(54.0), 2));
    EXPECT_EQ(s.frmAmbiente.txtValue[4].Text, FormatNumber(Variant(2 * (4 * 2.7 + 4 * 5 + 2.7 * 5)), 2));
    EXPECT_EQ(s.frmAmbiente.txtValue[6].BackColor, kColorWhite);
    EXPECT_FLOAT_EQ(s.SlotSingle(slot::VolumeAmbiente), 54.0f);
    EXPECT_EQ(FirstDifference(Undo(), s.P()), -1);
    // The room is off: curve 5 is computed and shown, the totals leave it out.
    EXPECT_TRUE(s.Response().CurveVisible(response_curve::RoomGain));
    EXPECT_NE(Curve(response_curve::RoomGain, 0), 0.0f);
    EXPECT_EQ(Curve(response_curve::TotalSpl, 0), Curve(response_curve::BoxSpl, 0));
}

TEST_F(RoomCommit, TheGraphWindowsRoomBoxOpensAndClosesTheRoomWindow) {
    ProjectSession& s = S();
    AbilitaMenuProgetto(s);
    ASSERT_FALSE(s.frmAmbiente.Loaded);
    ASSERT_TRUE(s.frmGrafici.chkFlagAmbiente.Enabled) << "usable with a project open";

    s.frmGrafici.chkFlagAmbiente.SetTicked(true);
    EXPECT_TRUE(s.frmAmbiente.Loaded);
    EXPECT_TRUE(host.IsLoaded(ChildWindow::Room));
    EXPECT_TRUE(s.mdiMainForm.mnuProgettoAmbiente.Checked);
    EXPECT_TRUE(s.SlotBool(slot::AmbienteAbilitato));
    EXPECT_TRUE(s.frmAmbiente.chkEnabled.Ticked());

    s.frmGrafici.chkFlagAmbiente.SetTicked(false);
    EXPECT_FALSE(s.frmAmbiente.Loaded);
    EXPECT_FALSE(host.IsLoaded(ChildWindow::Room));
    EXPECT_FALSE(s.mdiMainForm.mnuProgettoAmbiente.Checked);
    EXPECT_FALSE(s.SlotBool(slot::AmbienteAbilitato));
    EXPECT_TRUE(s.frmGrafici.chkFlagAmbiente.Enabled);
}

TEST_F(RoomCommit, SwitchingTheRoomFromTheGraphWindowTicksTheWindowAndBringsItUp) {
    ProjectSession& s = S();
    MostraAmbiente(s);
    Type({"4", "2,7", "5", "", "", "50", "50", "50"});
    ASSERT_TRUE(CommitRoom(s));
    s.frmAmbiente.txtValue[0].Text = "6";  // typed, not taken
    const int front = s.frmAmbiente.frame.FrontRequests;

    s.frmGrafici.chkFlagAmbiente.SetTicked(true);
    EXPECT_TRUE(s.SlotBool(slot::AmbienteAbilitato));
    EXPECT_TRUE(s.frmAmbiente.chkEnabled.Ticked());
    EXPECT_EQ(s.frmAmbiente.frame.FrontRequests, front + 1);
    // The switch takes nothing from the boxes: what waits stays waiting.
    EXPECT_EQ(ToolEdit(ToolWindow::Room).OkPicture(s), kPictureOkRed);
    EXPECT_FLOAT_EQ(s.SlotSingle(slot::Larghezza), 4.0f);
    EXPECT_FLOAT_EQ(Curve(response_curve::TotalSpl, 0),
                    Curve(response_curve::BoxSpl, 0) + Curve(response_curve::RoomGain, 0));

    // Closing the window switches the room off and leaves the graph box
    // clear, and enabled: it opens the window again.
    ToolWindowClose(s, ToolWindow::Room);
    EXPECT_FALSE(s.SlotBool(slot::AmbienteAbilitato));
    EXPECT_FALSE(s.frmGrafici.chkFlagAmbiente.Ticked());
    EXPECT_TRUE(s.frmGrafici.chkFlagAmbiente.Enabled);
    EXPECT_FALSE(s.Response().CurveVisible(response_curve::RoomGain));
    EXPECT_FALSE(host.IsLoaded(ChildWindow::Room));
    EXPECT_EQ(Curve(response_curve::TotalSpl, 0), Curve(response_curve::BoxSpl, 0));
}


// A project that holds a filter shows it when the window opens, not a
// proposal with the same texts, and Update with nothing changed keeps it at
// full precision: the boxes stand for the stored numbers.
TEST_F(ToolWindowsTest, AStoredFilterIsShownAndKeptNotProposedAgain) {
    ProjectSession& s = S();
    // The project's own filter, with more decimals than the boxes show but
    // the same texts as the proposal for this vented box (F-3dB, 0.707).
    const float ft = s.SlotNumber(slot::F3dB) + 0.001f;
    s.Slot(slot::Ft) = Variant(ft);
    s.Slot(slot::Qt) = Variant(0.70712f);
    MostraFiltroAttivo(s);
    ProposeActiveFilter(s);
    ASSERT_EQ(s.frmFiltroAttivo.txtQtf.Text, FormatNumber(Variant(0.707f), 2));
    EXPECT_NE(ToolEdit(ToolWindow::ActiveFilter).OkPicture(s), kPictureOkRed);
    ASSERT_TRUE(ToolWindowCommit(s, ToolWindow::ActiveFilter));
    EXPECT_EQ(s.SlotNumber(slot::Ft), ft);
    EXPECT_EQ(s.SlotNumber(slot::Qt), 0.70712f);
}

}  // namespace
}  // namespace zeph
