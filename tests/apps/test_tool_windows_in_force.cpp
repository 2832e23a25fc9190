// The tool windows, the graph window's flags and the report show what is in
// force: through the real main window, as the user meets each one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>

#include "apps/user_at_the_window.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/report_printing.h"
#include "box-designer/procedures/report_test_support.h"
#include "box-designer/procedures/tool_windows.h"
#include "box-designer/state/print_dialog.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/active_filter_window_widget.h"
#include "box-designer/widgets/tool_window_widget.h"
#include "common/numbers.h"
#include "data/project_record.h"
#include "box-designer/models/project_session_fixture.h"
#include "support/scripted_shell.h"

using namespace zeph;
using zeph::testing::LetTheEventsRun;
using zeph::testing::ProbeProject;
using zeph::testing::UserAtTheWindow;

namespace {

constexpr int kF3dB = 7;

class ToolWindowsInForce : public UserAtTheWindow {
protected:
    void Update(ChildWindow which) {
        QTest::mouseClick(Tool(which)->OkButton(), Qt::LeftButton);
        LetTheEventsRun();
    }
    // The vented sample open with its active filter window, the window's
    // proposal taken with Update; null when the window did not open.
    tool_widgets::ToolWindowWidget* OpenActiveFilterInForce() {
        Start();
        Open(ProbeProject("vented-box.tundo"));
        Press(Qt::Key_F5);
        if (Tool(ChildWindow::ActiveFilter) == nullptr) return nullptr;
        Update(ChildWindow::ActiveFilter);
        return Tool(ChildWindow::ActiveFilter);
    }
    // The open room window given a room of 4 x 2.7 x 5 m, taken with Update.
    void GiveTheRoomItsSizes() {
        auto* room = Tool(ChildWindow::Room);
        ASSERT_NE(room, nullptr);
        for (const auto& [box, size] : {std::pair{0, "4"}, std::pair{1, "2.7"}, std::pair{2, "5"}})
            TypeOver(room->Box(box), size);
        Update(ChildWindow::Room);
        ASSERT_EQ(S().SlotSingle(slot::Larghezza), 4.0f);
    }
    // The project section of the report, as printed now.
    std::vector<std::string> PrintedReport() {
        PrintDialog dialog;
        dialog.chkAltoparlante.SetTicked(false);
        dialog.chkProgetto.SetTicked(true);
        dialog.chkRisposteAcustiche.SetTicked(false);
        dialog.chkImpedenza.SetTicked(false);
        zeph::testing::RecordingPrinterHost host;
        StampaProgetto(S(), dialog, host, {}, "Tundo5");
        std::vector<std::string> texts;
        if (host.canvas)
            for (const auto& op : zeph::testing::Texts(*host.canvas)) texts.push_back(op.text);
        return texts;
    }
    // The text printed in the line of `caption`, after it; "" when none.
    static std::string PrintedAfter(const std::vector<std::string>& texts, const std::string& caption) {
        for (std::size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i] == caption) return texts[i + 1];
        return {};
    }
};

// The user's sequence: the filter switched on from its window, the box
// changed, the window closed (the filter off) and opened again. It shows
// the stored filter, which the graph window's flag switches in: the
// response is the one shown before the window closed, and Update with
// nothing changed leaves it so.
TEST_F(ToolWindowsInForce, TheFilterWindowOpenedAgainShowsTheStoredFilter) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    Press(Qt::Key_F5);
    ASSERT_NE(Tool(ChildWindow::ActiveFilter), nullptr);
    ClickBox(Tool(ChildWindow::ActiveFilter)->EnabledBox());
    ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    const float ft = S().SlotSingle(slot::Ft), qt = S().SlotSingle(slot::Qt);
    Type(0, FormatNumber(Variant(ParseNumber(Shown(0)) * 1.3), 2));
    const std::string filtered = Shown(kF3dB);
    Press(Qt::Key_F5);
    ASSERT_FALSE(S().SlotBool(slot::FiltroAttivoAbilitato));
    ASSERT_NE(Shown(kF3dB), filtered);
    Press(Qt::Key_F5);
    ASSERT_NE(Tool(ChildWindow::ActiveFilter), nullptr);
    EXPECT_EQ(BoxNumber(S().frmFiltroAttivo.txtFtf), ft);
    EXPECT_EQ(BoxNumber(S().frmFiltroAttivo.txtQtf), qt);
    EXPECT_NE(Look(ChildWindow::ActiveFilter), kPictureOkRed);
    ClickBox(Graphs()->ActiveFilterFlag());
    ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_TRUE(Tool(ChildWindow::ActiveFilter)->EnabledBox()->isChecked());
    EXPECT_EQ(Shown(kF3dB), filtered);
    Update(ChildWindow::ActiveFilter);
    EXPECT_EQ(S().SlotSingle(slot::Ft), ft);
    EXPECT_EQ(S().SlotSingle(slot::Qt), qt);
    EXPECT_EQ(Shown(kF3dB), filtered);
    EXPECT_EQ(ProbeDisagreement(), "");
}

// A proposal not taken is marked pending and used by nothing: not by the
// curves or the report. With no filter stored, the graph window's flag
// takes it, as the window's own tick does: the filter it shows is the one
// in force, and Update then changes nothing.
TEST_F(ToolWindowsInForce, AProposalIsPendingUntilTheFlagTakesIt) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    const std::string unfiltered = Shown(kF3dB);
    Press(Qt::Key_F5);
    ASSERT_NE(Tool(ChildWindow::ActiveFilter), nullptr);
    EXPECT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkRed);
    const std::string proposed = ToolText(ChildWindow::ActiveFilter, 0);
    EXPECT_EQ(PrintedAfter(PrintedReport(), S().LanguageString(88)), "") << "no filter is in force to print";
    ClickBox(Graphs()->ActiveFilterFlag());
    ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_TRUE(Tool(ChildWindow::ActiveFilter)->EnabledBox()->isChecked());
    EXPECT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkBlue) << "the flag took the proposal";
    EXPECT_EQ(FormatNumber(S().Slot(slot::Ft), 2), proposed);
    const std::string filtered = Shown(kF3dB);
    EXPECT_NE(filtered, unfiltered);
    EXPECT_EQ(ProbeDisagreement(), "");
    Update(ChildWindow::ActiveFilter);
    EXPECT_EQ(FormatNumber(S().Slot(slot::Ft), 2), proposed);
    EXPECT_EQ(Shown(kF3dB), filtered);
}

// With no filter stored, a value typed over the proposal that the window
// refuses keeps the flag and the filter off, and is told.
TEST_F(ToolWindowsInForce, TheFlagRefusingTheShownFilterStaysOffWithAWord) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    const std::string unfiltered = Shown(kF3dB);
    Press(Qt::Key_F5);
    auto* tool = Tool(ChildWindow::ActiveFilter);
    ASSERT_NE(tool, nullptr);
    // 3500 Hz is above the highest corner the window takes.
    TypeOver(tool->Box(0), "3500");
    const std::size_t messages = desktop.shown.size();
    ClickBox(Graphs()->ActiveFilterFlag());
    EXPECT_FALSE(S().SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_FALSE(Graphs()->ActiveFilterFlag()->isChecked());
    EXPECT_FALSE(tool->EnabledBox()->isChecked());
    ASSERT_EQ(desktop.shown.size(), messages + 1);
    EXPECT_NE(desktop.shown.back().text.find("3500"), std::string::npos) << desktop.shown.back().text;
    EXPECT_EQ(ToolText(ChildWindow::ActiveFilter, 0), "3500");
    EXPECT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkRed);
    EXPECT_EQ(Shown(kF3dB), unfiltered);
}

// Values typed and not taken stay marked through either switch; the
// window's own tick takes them, as Update and Enter do.
TEST_F(ToolWindowsInForce, TypedValuesStayPendingUntilTheWindowTakesThem) {
    auto* tool = OpenActiveFilterInForce();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkBlue);
    const float stored = S().SlotSingle(slot::Ft);
    TypeOver(tool->Box(0), "45");
    EXPECT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkRed);
    for (int click = 0; click < 2; ++click) {
        ClickBox(Graphs()->ActiveFilterFlag());
        EXPECT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkRed) << click;
        EXPECT_EQ(S().SlotSingle(slot::Ft), stored) << click;
    }
    ASSERT_FALSE(S().SlotBool(slot::FiltroAttivoAbilitato));
    ClickBox(tool->EnabledBox());
    EXPECT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_EQ(S().SlotSingle(slot::Ft), 45.0f);
    EXPECT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkBlue);
}

// The passive filter's switches take its boxes; a value they refuse is not
// taken, and stays marked pending while the stored filter switches in.
TEST_F(ToolWindowsInForce, ASwitchThatRefusesAPassiveFilterValueLeavesItPending) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    Press(Qt::Key_F6);
    ASSERT_NE(Tool(ChildWindow::PassiveFilter), nullptr);
    const float stored = S().SlotSingle(slot::L);
    for (const bool byTheFlag : {false, true}) {
        SCOPED_TRACE(byTheFlag ? "the graph window's flag" : "the window's own box");
        ASSERT_FALSE(S().SlotBool(slot::FiltroPassivoAbilitato));
        // 250 mH is above the largest inductor the window takes.
        QLineEdit* box = Tool(ChildWindow::PassiveFilter)->Box(1);
        TypeOver(box, "250");
        ClickBox(byTheFlag ? Graphs()->PassiveFilterFlag() : Tool(ChildWindow::PassiveFilter)->EnabledBox());
        ASSERT_TRUE(S().SlotBool(slot::FiltroPassivoAbilitato));
        EXPECT_EQ(S().frmFiltroPassivo.txtL.BackColor, kColorRed);
        EXPECT_EQ(S().SlotSingle(slot::L), stored);
        EXPECT_EQ(ToolText(ChildWindow::PassiveFilter, 1), "250");
        EXPECT_EQ(Look(ChildWindow::PassiveFilter), kPictureOkRed);
        // Switched off again, with the stored value back in the box.
        TypeOver(box, "0");
        ClickBox(Tool(ChildWindow::PassiveFilter)->EnabledBox());
    }
}

// A filter box emptied and taken stands for no component: it shows the 0
// in force as the window writes it, the same as the project saved and
// opened again shows.
TEST_F(ToolWindowsInForce, AFilterBoxEmptiedAndTakenShowsTheValueInForce) {
    Start();
    for (const int box : {0, 1}) {
        SCOPED_TRACE(box == 0 ? "C" : "L");
        Open(ProbeProject("vented-box.tundo"));
        Press(Qt::Key_F6);
        ASSERT_NE(Tool(ChildWindow::PassiveFilter), nullptr);
        QLineEdit* emptied = Tool(ChildWindow::PassiveFilter)->Box(box);
        TypeOver(emptied, "");
        QTest::keyClick(emptied, Qt::Key_Delete);
        ASSERT_EQ(ToolText(ChildWindow::PassiveFilter, box), "");
        Update(ChildWindow::PassiveFilter);
        EXPECT_EQ(Look(ChildWindow::PassiveFilter), kPictureOkBlue);
        EXPECT_EQ(S().SlotSingle(box == 0 ? slot::C : slot::L), 0.0f);
        const std::string shown = ToolText(ChildWindow::PassiveFilter, box);
        const std::string file = home / "emptied.tundo";
        Save(file);
        Open(file);
        if (Tool(ChildWindow::PassiveFilter) == nullptr) Press(Qt::Key_F6);
        ASSERT_NE(Tool(ChildWindow::PassiveFilter), nullptr);
        EXPECT_EQ(shown, ToolText(ChildWindow::PassiveFilter, box));
        EXPECT_NE(shown, "");
    }
}

// The room window's own box switches the room off and leaves the window
// open; the graph window's room box follows it. That box clicked by the
// user still switches the room off and closes the window.
TEST_F(ToolWindowsInForce, TheRoomWindowsOwnBoxSwitchesTheRoomOffWithoutClosingIt) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    Press(Qt::Key_F2);
    GiveTheRoomItsSizes();
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "ticked" : "cleared");
        ClickBox(Tool(ChildWindow::Room)->EnabledBox());
        EXPECT_EQ(S().SlotBool(slot::AmbienteAbilitato), on);
        EXPECT_EQ(Graphs()->RoomFlag()->isChecked(), on);
        ASSERT_NE(Tool(ChildWindow::Room), nullptr);
        EXPECT_TRUE(S().frmAmbiente.Loaded);
    }
    ClickBox(Graphs()->RoomFlag());
    ASSERT_TRUE(S().SlotBool(slot::AmbienteAbilitato));
    ClickBox(Graphs()->RoomFlag());
    EXPECT_FALSE(S().SlotBool(slot::AmbienteAbilitato));
    EXPECT_EQ(Tool(ChildWindow::Room), nullptr);
    EXPECT_FALSE(S().frmAmbiente.Loaded);
}

// The sample projects hold no room. Ticking Room, on the graph window's
// toolbar or in the room window, does not switch in a room of 0 x 0 x 0 m
// (a flat curve, saved as on): the room window opens with the width marked
// and the focus in it, both ticks stay clear, and a word says what the room
// needs. Given its sizes, the same tick switches it in.
TEST_F(ToolWindowsInForce, RoomWithoutSizesIsAskedForAndNotSwitchedIn) {
    struct Way {
        const char* name;
        bool windowOpen;
        bool byTheWindowsBox;
    };
    const Way ways[] = {{"the flag, the window closed", false, false},
                        {"the flag, the window open", true, false},
                        {"the window's own box", true, true}};
    Start();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Open(ProbeProject("vented-box.tundo"));
        ASSERT_EQ(S().SlotSingle(slot::Larghezza), 0.0f);
        if (way.windowOpen != S().frmAmbiente.Loaded) Press(Qt::Key_F2);
        ASSERT_EQ(Tool(ChildWindow::Room) != nullptr, way.windowOpen);
        desktop.shown.clear();
        ClickBox(way.byTheWindowsBox ? Tool(ChildWindow::Room)->EnabledBox() : Graphs()->RoomFlag());

        EXPECT_FALSE(S().SlotBool(slot::AmbienteAbilitato));
        EXPECT_FALSE(Graphs()->RoomFlag()->isChecked());
        auto* room = Tool(ChildWindow::Room);
        ASSERT_NE(room, nullptr);
        EXPECT_FALSE(room->EnabledBox()->isChecked());
        EXPECT_EQ(S().frmAmbiente.txtValue[0].BackColor, kColorRed);
        EXPECT_EQ(QApplication::focusWidget(), room->Box(0));
        ASSERT_EQ(desktop.shown.size(), 1u);
        EXPECT_EQ(desktop.shown[0].text, S().LanguageString(449));
        EXPECT_EQ(S().Response().Curve(response_curve::RoomGain).Enabled, false);
    }
    GiveTheRoomItsSizes();
    desktop.shown.clear();
    ClickBox(Graphs()->RoomFlag());
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_TRUE(S().SlotBool(slot::AmbienteAbilitato));
    EXPECT_TRUE(Tool(ChildWindow::Room)->EnabledBox()->isChecked());
    const auto& gain = S().Response().Curve(response_curve::RoomGain).Values;
    EXPECT_NE(*std::max_element(gain.begin(), gain.end()), *std::min_element(gain.begin(), gain.end()));
}

// The alignment list shows what is in force. An alignment that comes with
// an assisting filter is no longer in force once another box type switched
// that filter off (a band-pass box has none) or put another alignment's in
// its place: back on its box type, the list shows "---" and the project
// holds no alignment, as when the user switches that filter off himself.
// Only looked at, the other box type changes nothing.
TEST_F(ToolWindowsInForce, AnAlignmentWhoseFilterWentIsNotShownAgain) {
    constexpr int kTaken = -1;     // the other box's values taken with Enter
    constexpr int kLookedAt = -2;  // nothing done there
    struct Case {
        const char* name;
        int type, row;             // the alignment with a filter
        int otherType, otherRow;   // what the user did on another box type
        bool filterOnThere;        // the filter on after it
        int shownAgain;
    };
    const Case cases[] = {
        {"vented B6, a symmetric alignment", 1, 6, 2, 2, false, 0},
        {"vented B6, the symmetric box taken", 1, 6, 2, kTaken, false, 0},
        {"sealed 4th-order Butterworth, a symmetric alignment", 0, 5, 2, 2, false, 0},
        {"vented B6, the sealed 4th-order Butterworth with its filter", 1, 6, 0, 5, true, 0},
        {"sealed 4th-order Butterworth, vented B4 without a filter", 0, 5, 1, 3, false, 0},
        {"vented B6, the sealed box looked at", 1, 6, 0, kLookedAt, true, 6},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(zeph::testing::GoldenProject("vented.tundo"));
        PickBoxType(c.type);
        PickAlignment(c.row);
        ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
        PickBoxType(c.otherType);
        if (c.otherRow == kTaken) {
            Type(0, Shown(0));
        } else if (c.otherRow > 0) {
            PickAlignment(c.otherRow);
        }
        ASSERT_EQ(S().SlotBool(slot::FiltroAttivoAbilitato), c.filterOnThere);
        PickBoxType(c.type);
        EXPECT_EQ(ProjectWidget().AlignmentList()->currentIndex(), c.shownAgain);
        EXPECT_EQ(S().SlotInteger(slot::AllineamentoChiusa + c.type), c.shownAgain);
    }
}

// The room as the active filter above: its switches, the graph window's
// flag and the window's own tick, switch the stored room in and out without
// taking the boxes, so a value typed and not taken stays marked pending.
TEST_F(ToolWindowsInForce, ARoomValueTypedStaysPendingThroughTheRoomSwitches) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    Press(Qt::Key_F2);
    GiveTheRoomItsSizes();
    auto* room = Tool(ChildWindow::Room);
    const Variant stored = S().Slot(slot::Larghezza);
    TypeOver(room->Box(0), "12");
    ASSERT_EQ(Look(ChildWindow::Room), kPictureOkRed);
    // (The flag switched off closes the window, and the typing with it.)
    const std::pair<const char*, bool> switches[] = {
        {"on by the window", false}, {"off by the window", false}, {"on by the flag", true}};
    for (const auto& [how, byTheFlag] : switches) {
        ASSERT_NE(Tool(ChildWindow::Room), nullptr) << how;
        ClickBox(byTheFlag ? Graphs()->RoomFlag() : Tool(ChildWindow::Room)->EnabledBox());
        EXPECT_EQ(Look(ChildWindow::Room), kPictureOkRed) << how;
        EXPECT_EQ(S().Slot(slot::Larghezza), stored) << how;
        EXPECT_EQ(ToolText(ChildWindow::Room, 0), "12") << how;
    }
}

// A paste changes a box as typing does: the value is pending.
TEST_F(ToolWindowsInForce, APasteMarksTheValuePendingAsTypingDoes) {
    auto* tool = OpenActiveFilterInForce();
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkBlue);
    QApplication::clipboard()->setText("45");
    QTest::mouseClick(tool->Box(0), Qt::LeftButton);
    QTest::keyClick(tool->Box(0), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(tool->Box(0), Qt::Key_V, Qt::ControlModifier);
    LetTheEventsRun();
    ASSERT_EQ(ParseNumber(ToolText(ChildWindow::ActiveFilter, 0)), 45.0f);
    EXPECT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkRed);
}

// F-3dB is the -3 dB point of the response drawn, the filter included, in
// the sealed box as in the others: the inverted filter with the box's own
// corner and Q lowers it, the plain high-pass raises it.
TEST_F(ToolWindowsInForce, TheSealedBoxF3dBIncludesTheActiveFilter) {
    Start();
    Open(ProbeProject("sealed-box.tundo"));
    const float unfiltered = ParseNumber(Shown(kF3dB));
    Press(Qt::Key_F5);
    auto* tool = Tool(ChildWindow::ActiveFilter);
    ASSERT_NE(tool, nullptr);
    // The proposal, inverted, is taken by the window's own tick.
    ClickBox(tool->EnabledBox());
    ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoInvertito));
    EXPECT_LT(ParseNumber(Shown(kF3dB)), unfiltered);
    EXPECT_EQ(ProbeDisagreement(), "");
    auto* invert = dynamic_cast<tool_widgets::ActiveFilterWindowWidget*>(tool)->InvertBox();
    QTest::mouseClick(invert, Qt::LeftButton, {}, QPoint(4, invert->height() / 2));
    LetTheEventsRun();
    ASSERT_FALSE(S().SlotBool(slot::FiltroAttivoInvertito));
    EXPECT_GT(ParseNumber(Shown(kF3dB)), unfiltered);
    EXPECT_EQ(ProbeDisagreement(), "");
    // Switched out, the box's own point again.
    ClickBox(Graphs()->ActiveFilterFlag());
    EXPECT_EQ(ParseNumber(Shown(kF3dB)), unfiltered);
}

// The report prints the filter in force as its window shows it: an
// alignment's computed corner with two decimals, not in full.
TEST_F(ToolWindowsInForce, TheReportPrintsTheFilterInForceAsTheWindowShowsIt) {
    Start();
    for (const char* project : {"sealed-box.tundo", "vented-box.tundo"}) {
        SCOPED_TRACE(project);
        Open(ProbeProject(project));
        Press(Qt::Key_F5);
        ASSERT_NE(Tool(ChildWindow::ActiveFilter), nullptr);
        ClickBox(Tool(ChildWindow::ActiveFilter)->EnabledBox());
        ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
        const std::vector<std::string> printed = PrintedReport();
        EXPECT_EQ(PrintedAfter(printed, "Ft (Hz):"), ToolText(ChildWindow::ActiveFilter, 0));
        EXPECT_EQ(PrintedAfter(printed, "Qt:"), ToolText(ChildWindow::ActiveFilter, 1));
    }
    // A vented alignment with its assisting filter: a corner worked out.
    PickAlignment(6);
    ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    const std::string ft = PrintedAfter(PrintedReport(), "Ft (Hz):");
    EXPECT_EQ(ft, ToolText(ChildWindow::ActiveFilter, 0));
    EXPECT_EQ(ft, FormatNumber(S().Slot(slot::Ft), 2));
}

// A window opened again after it closed over an edit not taken opens on the
// project's values, nothing pending.
TEST_F(ToolWindowsInForce, AWindowOpenedAgainAfterAnEditNotTakenOpensBlue) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    const std::pair<Qt::Key, ChildWindow> windows[] = {{Qt::Key_F6, ChildWindow::PassiveFilter},
                                                       {Qt::Key_F2, ChildWindow::Room}};
    for (const auto& [key, which] : windows) {
        SCOPED_TRACE(key == Qt::Key_F6 ? "passive filter" : "room");
        Press(key);
        ASSERT_NE(Tool(which), nullptr);
        QLineEdit* box = Tool(which)->Box(0);
        TypeOver(box, "12");
        EXPECT_EQ(Look(which), kPictureOkRed);
        Press(key);
        ASSERT_EQ(Tool(which), nullptr);
        Press(key);
        ASSERT_NE(Tool(which), nullptr);
        EXPECT_EQ(Look(which), kPictureOkBlue);
        EXPECT_NE(ToolText(which, 0), "12");
        Press(key);
    }
}

// Enter on values the window refuses takes none of them: the refused box is
// marked, and what was typed stays marked pending, not shown as in force.
TEST_F(ToolWindowsInForce, EnterOnARefusedValueLeavesTheTypedValuesPending) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    struct Case {
        Qt::Key key;
        ChildWindow which;
        int box;  // the box typed into
        const char* typed;
        int refused;  // the box the window refuses
    };
    // The sample holds no room (every size 0): a width typed beside it is
    // not taken. 250 mH is above the passive filter's largest inductor.
    const Case cases[] = {{Qt::Key_F2, ChildWindow::Room, 0, "4", 1},
                          {Qt::Key_F6, ChildWindow::PassiveFilter, 1, "250", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which == ChildWindow::Room ? "room" : "passive filter");
        Press(c.key);
        ASSERT_NE(Tool(c.which), nullptr);
        ASSERT_EQ(Look(c.which), kPictureOkBlue);
        const ProjectValues before = S().P().Valori;
        QLineEdit* box = Tool(c.which)->Box(c.box);
        TypeOver(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        LetTheEventsRun();
        const ToolWindow tool = c.which == ChildWindow::Room ? ToolWindow::Room : ToolWindow::PassiveFilter;
        ASSERT_EQ(ToolEdit(tool).Box(S(), c.refused).BackColor, kColorRed);
        EXPECT_TRUE(S().P().Valori == before) << "a refused Enter took a value";
        EXPECT_EQ(ToolText(c.which, c.box), c.typed);
        EXPECT_EQ(Look(c.which), kPictureOkRed);
        Press(c.key);
    }
}

// A new project holds a room: its window opens on a room that can be
// switched in. The name plate on screen names the project in force at each
// step: the old one while the new one's properties are asked (Cancel keeps
// it), the new one while its driver is being chosen.
TEST_F(ToolWindowsInForce, ANewProjectNamesItselfAndHoldsARoom) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    const std::string before = S().Slot(slot::NomeProgetto).toText();
    ASSERT_EQ(window->ProjectNameLabel()->text().toStdString(), before);
    std::string driver = home / "woofer.spk";
    ASSERT_TRUE(zeph::testing::ReferenceWoofer("Woofer").Save(session->ctx, driver, true));
    std::string plateWhileAsked = "not asked";
    RegisterChildWindow(ChildWindow::Properties, [&](ProjectSession&, QWidget* parent) -> QWidget* {
        auto* d = new QDialog(parent);
        QTimer::singleShot(0, d, [&, d] {
            LetTheEventsRun();
            plateWhileAsked = window->ProjectNameLabel()->text().toStdString();
            d->accept();
        });
        return d;
    });
    std::string plateWhileChoosing = "not asked";
    desktop.whileChoosingAFile = [&] {
        // What the plate shows once the dialog's loop waits.
        LetTheEventsRun();
        plateWhileChoosing = window->ProjectNameLabel()->text().toStdString();
    };
    desktop.files.push_back(driver);
    desktop.threeWay = {MessageAnswer::No};
    RunAsAUserEvent([&] { QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier); });
    RegisterChildWindow(ChildWindow::Properties, nullptr);
    desktop.whileChoosingAFile = nullptr;
    ASSERT_NE(S().P().Aperto, 0);
    ASSERT_NE(S().Slot(slot::NomeProgetto).toText(), before);
    EXPECT_EQ(plateWhileAsked, before);
    EXPECT_EQ(plateWhileChoosing, S().Slot(slot::NomeProgetto).toText());
    EXPECT_EQ(window->ProjectNameLabel()->text().toStdString(), S().Slot(slot::NomeProgetto).toText());
    Press(Qt::Key_F2);
    ASSERT_NE(Tool(ChildWindow::Room), nullptr);
    for (int box : {0, 1, 2}) EXPECT_GT(ParseNumber(ToolText(ChildWindow::Room, box)), 0.0f) << box;
    EXPECT_GT(ParseNumber(ToolText(ChildWindow::Room, 3)), 0.0f) << "the volume";
    // The room as it opens is taken as it is, and switches in.
    Update(ChildWindow::Room);
    EXPECT_EQ(desktop.shown.size(), 0u);
    EXPECT_NE(S().frmAmbiente.txtValue[0].BackColor, kColorRed);
    ClickBox(Tool(ChildWindow::Room)->EnabledBox());
    EXPECT_TRUE(S().SlotBool(slot::AmbienteAbilitato));
}

// A double click on the driver picture starts the driver program once: the
// window system delivers a press, a release, a double-click press and a
// release.
TEST_F(ToolWindowsInForce, ADoubleClickOnTheDriverPictureStartsTheDriverProgramOnce) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    zeph::testing::ScriptedShell shell;
    S().driverHandOff.shell = &shell;
    auto* configuration = dynamic_cast<ConfigurationWindowWidget*>(window->Host().Widget(ChildWindow::Configuration));
    ASSERT_NE(configuration, nullptr);
    QLabel* picture = configuration->DriverPicture();
    ASSERT_TRUE(picture->isEnabled());
    DoubleClick(picture);
    std::size_t starts = shell.files.size();
    for (const auto& run : shell.runs)
        if (run.arguments != std::vector<std::string>{"/h"}) ++starts;
    EXPECT_EQ(starts, 1u);
}

}  // namespace

namespace {

// In the floating layout the graph window holds the response alone, and a
// language switch keeps the caption that says so.
TEST_F(ToolWindowsInForce, TheResponseWindowKeepsItsFloatingCaptionAcrossALanguageSwitch) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    Command(MenuCommand::FloatingLayout);
    const std::string floating = S().LanguageString(graph_text::WindowCaptionFloating);
    ASSERT_EQ(S().frmGrafici.lblCaption.Caption, floating);
    for (int language : {1, 0}) {
        SwitchLanguage(language);
        EXPECT_EQ(S().frmGrafici.lblCaption.Caption, S().LanguageString(graph_text::WindowCaptionFloating))
            << language;
        EXPECT_NE(S().frmGrafici.lblCaption.Caption, S().LanguageString(graph_text::WindowCaption)) << language;
    }
}

}  // namespace
