// Value entry in the tool windows (keys, arrows, +/- images, wheel), the
// Project-menu toggles with the active filter's proposal, and the frame's
// front and drag rules.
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

class ToolEntry : public ToolWindowsTest {
protected:
    ToolEntry() {
        ApriFiltroPassivo(S());
        MostraFiltroAttivo(S());
        MostraAmbiente(S());
    }
    std::string& Text(ToolWindow w, int box) { return ToolEdit(w).Box(S(), box).Text; }
    // True when a commit ran since the undo image was last enabled.
    bool Committed() { return !S().frmGrafici.imgUndo.Enabled; }
};

TEST_F(ToolEntry, EnterCommitsAndSetsTheLookEscRestoresTheUndoCopy) {
    ProjectSession& s = S();
    Text(ToolWindow::PassiveFilter, 0) = "47";
    ToolKeyRule rule = ToolWindowKeyPress(s, ToolWindow::PassiveFilter, 0, kKeyEnter);
    EXPECT_EQ(rule.action, KeyAction::Enter);
    EXPECT_EQ(s.SlotSingle(slot::C), 47.0f);
    EXPECT_EQ(s.frmFiltroPassivo.imgOk.Picture, kPictureOkBlue);

    // Enter in the active filter commits; Esc then puts the committed
    // project back after a change made elsewhere, and takes back the
    // window's typing: the box shows the value in force.
    Text(ToolWindow::ActiveFilter, 0) = "33";
    Text(ToolWindow::ActiveFilter, 1) = "0,8";
    ToolWindowKeyPress(s, ToolWindow::ActiveFilter, 1, kKeyEnter);
    ASSERT_EQ(s.SlotSingle(slot::Ft), 33.0f);
    Slot(slot::Ft) = Variant(99.0f);
    Text(ToolWindow::ActiveFilter, 0) = "12";
    rule = ToolWindowKeyPress(s, ToolWindow::ActiveFilter, 0, kKeyEscape);
    EXPECT_EQ(rule.action, KeyAction::Refuse);
    EXPECT_EQ(s.SlotSingle(slot::Ft), 33.0f);
    EXPECT_EQ(ParseNumber(Text(ToolWindow::ActiveFilter, 0)), 33.0f);
    EXPECT_EQ(ToolEdit(ToolWindow::ActiveFilter).OkPicture(s), kPictureOkBlue);

    // The active filter's OK image is red while its typed Ft waits; "."
    // types the separator as "," does, "-" is refused.
    Text(ToolWindow::ActiveFilter, 0) = "12";
    EXPECT_EQ(ToolEdit(ToolWindow::ActiveFilter).OkPicture(s), kPictureOkRed);
    EXPECT_EQ(ToolWindowKeyPress(s, ToolWindow::Room, 0, U'.').action, KeyAction::Accept);
    EXPECT_EQ(ToolWindowKeyPress(s, ToolWindow::Room, 0, U'-').action, KeyAction::Refuse);
    // A room size typed waits, whatever key comes next; Enter takes it.
    Text(ToolWindow::Room, 0) = "4";
    ToolWindowKeyPress(s, ToolWindow::Room, 0, U'4');
    EXPECT_EQ(ToolEdit(ToolWindow::Room).OkPicture(s), kPictureOkRed);
}

TEST_F(ToolEntry, ArrowKeysFollowEachWindowsFloor) {
    ProjectSession& s = S();
    // Passive filter at 0: Down does nothing at all, Up steps to 0.01.
    Text(ToolWindow::PassiveFilter, 0) = "0";
    AbilitaUndo(s);
    ToolWindowKeyDown(s, ToolWindow::PassiveFilter, 0, kKeyCodeDown);
    EXPECT_EQ(Text(ToolWindow::PassiveFilter, 0), "0");
    EXPECT_FALSE(Committed());
    ToolWindowKeyDown(s, ToolWindow::PassiveFilter, 0, kKeyCodeUp);
    EXPECT_EQ(ParseNumber(Text(ToolWindow::PassiveFilter, 0)), 0.01f);
    EXPECT_TRUE(Committed());
    EXPECT_EQ(s.SlotSingle(slot::C), 0.01f);

    // Active filter at 0: Down refuses the step but still commits (and the
    // commit rejects Ft 0).
    Text(ToolWindow::ActiveFilter, 0) = "0";
    AbilitaUndo(s);
    ToolWindowKeyDown(s, ToolWindow::ActiveFilter, 0, kKeyCodeDown);
    EXPECT_EQ(Text(ToolWindow::ActiveFilter, 0), "0");
    EXPECT_TRUE(Committed());
    EXPECT_EQ(s.frmFiltroAttivo.txtFtf.BackColor, kColorRed);

    // Room width at 0 stays at 0 on Down, rewritten with two decimals; the
    // commit runs and refuses it (the active filter's Ft typed back first:
    // every commit takes what waits in every window).
    Text(ToolWindow::ActiveFilter, 0) = TakenText(ToolEdit(ToolWindow::ActiveFilter).Box(s, 0));
    Text(ToolWindow::Room, 0) = "0";
    AbilitaUndo(s);
    ToolWindowKeyDown(s, ToolWindow::Room, 0, kKeyCodeDown);
    EXPECT_EQ(Text(ToolWindow::Room, 0), FormatNumber(Variant(0), 2));
    EXPECT_EQ(s.frmAmbiente.txtValue[0].BackColor, kColorRed) << "the commit refuses a width of 0";
    EXPECT_TRUE(Committed());
    // The result boxes ignore the arrows.
    Text(ToolWindow::Room, 3) = "54,00";
    ToolWindowKeyDown(s, ToolWindow::Room, 3, kKeyCodeUp);
    EXPECT_EQ(Text(ToolWindow::Room, 3), "54,00");

    // An empty box is not stepped, but the +/- image still commits.
    Text(ToolWindow::PassiveFilter, 1) = "";
    AbilitaUndo(s);
    ToolWindowPlusMinus(s, ToolWindow::PassiveFilter, 1, 1);
    EXPECT_EQ(Text(ToolWindow::PassiveFilter, 1), "");
    EXPECT_TRUE(Committed());
    EXPECT_EQ(s.SlotSingle(slot::L), 0.0f);
}

TEST_F(ToolEntry, TheWheelStepsTheBoxUnderThePointerOrTheRoomsRememberedBox) {
    ProjectSession& s = S();
    Text(ToolWindow::ActiveFilter, 0) = "40";
    Text(ToolWindow::ActiveFilter, 1) = "0,70";
    ToolWindowWheel(s, ToolWindow::ActiveFilter, 1, 1);
    EXPECT_EQ(ParseNumber(Text(ToolWindow::ActiveFilter, 1)), 0.71f);
    EXPECT_EQ(s.SlotSingle(slot::Qt), 0.71f);

    Text(ToolWindow::Room, 1) = "2,5";
    Text(ToolWindow::Room, 2) = "5";
    ToolWindowBoxFocus(s, ToolWindow::Room, 2);
    ToolWindowWheel(s, ToolWindow::Room, 1, 1);
    EXPECT_EQ(Text(ToolWindow::Room, 1), "2,5");
    ToolWindowWheel(s, ToolWindow::Room, 2, -1);
    EXPECT_EQ(ParseNumber(Text(ToolWindow::Room, 2)), 4.9f);
    // The room window remembers box 0 again when it is loaded anew.
    ChiudiAmbiente(s);
    MostraAmbiente(s);
    EXPECT_EQ(s.frmAmbiente.RememberedBox, 0);
}

TEST_F(ToolWindowsTest, ProjectMenuTogglesEachWindowThroughTheHost) {
    ProjectSession& s = S();
    struct Item {
        void (*toggle)(ProjectSession&);
        ChildWindow window;
        const MenuItemState& item;
        const CheckBoxState& flag;
        // The filter boxes are enabled while their windows are loaded; the
        // room box stays enabled with the project, as it opens the window.
        bool flagFollowsWindow;
    };
    const Item items[] = {
        {MenuProgettoFiltroPassivo, ChildWindow::PassiveFilter, s.mdiMainForm.mnuProgettoFiltroPassivo,
         s.frmGrafici.chkFlagFiltroPassivo, true},
        {MenuProgettoFiltroAttivo, ChildWindow::ActiveFilter, s.mdiMainForm.mnuProgettoFiltroAttivo,
         s.frmGrafici.chkFlagFiltroAttivo, true},
        {MenuProgettoAmbiente, ChildWindow::Room, s.mdiMainForm.mnuProgettoAmbiente, s.frmGrafici.chkFlagAmbiente,
         false},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(static_cast<int>(i.window));
        i.toggle(s);
        EXPECT_TRUE(host.IsLoaded(i.window));
        EXPECT_TRUE(i.item.Checked);
        EXPECT_TRUE(i.flag.Enabled);
        i.toggle(s);
        EXPECT_FALSE(host.IsLoaded(i.window));
        EXPECT_FALSE(i.item.Checked);
        EXPECT_EQ(i.flag.Enabled, !i.flagFollowsWindow);
    }
}

struct ProposalCase {
    const char* name;
    int boxType;
    bool filled;
    bool inverted;   // slot 83 before the window opens
    float ft, qt;    // shown afterwards; ft -1: the box's -3 dB point
    bool invertBox;  // the invert box afterwards
    bool stored;     // slots 80 and 81 hold the shown values
};

void PrintTo(const ProposalCase& c, std::ostream* os) { *os << c.name; }

class Proposal : public ToolWindowsTest, public ::testing::WithParamInterface<ProposalCase> {};

TEST_P(Proposal, OpeningFromTheMenuProposesAFilterForTheBox) {
    const ProposalCase& c = GetParam();
    ProjectSession& s = S();
    Slot(slot::TipoSistema) = Variant(c.boxType);
    Slot(slot::GraficoChiusa) = Variant(c.filled ? 1 : 0);
    Slot(slot::Fc) = Variant(41.0f);
    Slot(slot::Qtc) = Variant(0.9f);
    Slot(slot::FcPiena) = Variant(38.0f);
    Slot(slot::QtcPiena) = Variant(0.8f);
    // No filter stored: the window proposes one for a box (a stored filter
    // is shown as it is, as without a box).
    const bool proposes = c.boxType >= 0;
    Slot(slot::Ft) = Variant(proposes ? 0.0f : 25.04f);
    Slot(slot::Qt) = Variant(proposes ? 0.0f : 0.5f);
    Slot(slot::FiltroAttivoInvertito) = Variant(c.inverted);
    const Progetto undoBefore = Undo();

    MenuProgettoFiltroAttivo(s);
    const float ft = c.ft >= 0 ? c.ft : ParseNumber(FormatNumber(Slot(slot::F3dB), 2));
    ASSERT_GT(ft, 0.0f);
    EXPECT_EQ(ParseNumber(s.frmFiltroAttivo.txtFtf.Text), ft);
    EXPECT_EQ(ParseNumber(s.frmFiltroAttivo.txtQtf.Text), c.qt);
    EXPECT_EQ(s.frmFiltroAttivo.chkInvert.Ticked(), c.invertBox);
    // A proposal stores nothing, its inversion neither, until it is taken.
    EXPECT_EQ(s.SlotBool(slot::FiltroAttivoInvertito), c.inverted);
    if (c.stored) {
        EXPECT_EQ(s.SlotSingle(slot::Ft), ft);
        EXPECT_EQ(s.SlotSingle(slot::Qt), c.qt);
        EXPECT_EQ(FirstDifference(Undo(), s.P()), -1);
        EXPECT_EQ(s.frmFiltroAttivo.imgOk.Picture, kPictureOkBlue);
    } else {
        // Not taken: stored nowhere, and marked pending.
        EXPECT_EQ(s.SlotSingle(slot::Ft), proposes ? 0.0f : 25.04f);
        EXPECT_EQ(s.SlotSingle(slot::Qt), proposes ? 0.0f : 0.5f);
        EXPECT_EQ(ToolEdit(ToolWindow::ActiveFilter).OkPicture(s) == kPictureOkRed, proposes);
        EXPECT_EQ(FirstDifference(Undo(), undoBefore), -1);
    }
    if (!proposes) return;
    // Taken, it is the filter shown, inverted as the box shows it.
    ASSERT_TRUE(CommitActiveFilter(s));
    EXPECT_EQ(s.SlotSingle(slot::Ft), ft);
    EXPECT_EQ(s.SlotSingle(slot::Qt), c.qt);
    EXPECT_EQ(s.SlotBool(slot::FiltroAttivoInvertito), c.invertBox);
    EXPECT_EQ(ToolEdit(ToolWindow::ActiveFilter).OkPicture(s), kPictureOkBlue);
}

INSTANTIATE_TEST_SUITE_P(
    ByBoxType, Proposal,
    ::testing::Values(
        // Sealed: the graphed column's resonance, inverted; nothing stored
        // until the user takes it, as for every box type.
        ProposalCase{"SealedEmpty", 0, false, false, 41.0f, 0.9f, true, false},
        ProposalCase{"SealedFilled", 0, true, false, 38.0f, 0.8f, true, false},
        // Vented: -3 dB point and 0.71, nothing stored until the user commits.
        ProposalCase{"Vented", 1, false, false, -1, 0.71f, false, false},
        // Inverted on a vented box: the proposal shows the box clear; the
        // record's inversion changes when the proposal is taken.
        ProposalCase{"VentedInverted", 1, false, true, -1, 0.71f, false, false},
        // No box: the stored values, Ft with one decimal, no proposal.
        ProposalCase{"NoBox", -1, false, false, 25.04f, 0.5f, false, false}));

TEST_F(ToolWindowsTest, WindowsOpenedByTheModelsShowTheRecordAsItIs) {
    // An opened project or an alignment shows the filter it holds; the
    // proposal would change the stored inversion or the alignment's filter.
    ProjectSession& s = S();
    Slot(slot::TipoSistema) = Variant(0);
    Slot(slot::Ft) = Variant(25.0f);
    Slot(slot::FiltroAttivoInvertito) = Variant(false);
    MostraFiltroAttivo(s);
    EXPECT_EQ(s.frmFiltroAttivo.txtFtf.Text, FormatNumber(Variant(25.0f), ActiveFilterWindow::kDecimals));
    EXPECT_FALSE(s.frmFiltroAttivo.chkInvert.Ticked());
    EXPECT_FALSE(s.SlotBool(slot::FiltroAttivoInvertito));
    ChiudiFiltroAttivo(s);
    Slot(slot::FiltroAttivoInvertito) = Variant(true);
    MostraFiltroAttivo(s);
    EXPECT_TRUE(s.frmFiltroAttivo.chkInvert.Ticked());
    EXPECT_EQ(s.SlotSingle(slot::Ft), 25.0f);
}

TEST_F(ToolWindowsTest, FrontAndDragFollowTheLayout) {
    ProjectSession& s = S();
    for (int layout : {2, 3}) {
        environment[tundo_settings::ModoLayout] = Variant(layout);
        const bool floating = layout == 2;
        for (ToolWindow w : {ToolWindow::PassiveFilter, ToolWindow::ActiveFilter, ToolWindow::Room}) {
            const bool room = w == ToolWindow::Room;
            const ToolWindowFrame& frame = room ? s.frmAmbiente.frame
                                           : w == ToolWindow::ActiveFilter ? s.frmFiltroAttivo.frame
                                                                           : s.frmFiltroPassivo.frame;
            const int before = frame.FrontRequests;
            BringToFront(s, w);
            EXPECT_EQ(frame.FrontRequests - before, room || !floating ? 1 : 0) << layout;
            EXPECT_EQ(ToolWindowCanDrag(s, w), room || floating) << layout;
        }
    }
}

TEST_F(ToolWindowsTest, CaptionsComeFromTheLanguageByNumber) {
    ProjectSession& s = S();
    MostraFiltroAttivo(s);
    MostraAmbiente(s);
    SetToolWindowCaptions(s);
    EXPECT_EQ(s.frmFiltroAttivo.frame.lblCaption.Caption, "text 88");
    EXPECT_EQ(s.frmFiltroAttivo.frame.lblAggiorna.Caption, "text 201");
    EXPECT_EQ(s.frmFiltroAttivo.frame.imgCloseToolTip, "text 133");
    EXPECT_EQ(s.frmFiltroAttivo.chkInvertCaption, "text 127");
    EXPECT_EQ(s.frmAmbiente.frame.lblCaption.Caption, "text 275");
    EXPECT_EQ(s.frmAmbiente.lblCaptionPosizione.Caption, "text 16");
    // A window that is not loaded is left alone.
    EXPECT_EQ(s.frmFiltroPassivo.frame.lblCaption.Caption, "");
}

}  // namespace
}  // namespace zeph
