// A restore (Esc in a value box, the graph window's undo image, a memory
// recalled) brings back a whole project: what the windows show after it -
// the filter and room switches, their windows, the graph window's boxes,
// the driver configuration - is what the restored project computes with,
// saves and reopens with.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>

#include "apps/user_at_the_window.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_session.h"
#include "common/files.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/tool_window_widget.h"
#include "platform/state_follower.h"
#include "data/project_record.h"

using namespace zeph;
using zeph::testing::FirstDifferentLine;
using zeph::testing::GoldenProject;
using zeph::testing::LetTheEventsRun;
using zeph::testing::ReadBytes;
using zeph::testing::UserAtTheWindow;

namespace {

constexpr int kVb = 0;
constexpr int kSymmetricType = 2;
constexpr int kB4 = 3;  // of the vented alignments
constexpr int kOtherMemory = 8;  // one no restore path below keeps into

enum class RestorePath { Esc, UndoImage, Memory };

const char* Name(RestorePath path) {
    switch (path) {
        case RestorePath::Esc: return "Esc";
        case RestorePath::UndoImage: return "undo image";
        case RestorePath::Memory: return "memory";
    }
    return "";
}

class Restores : public UserAtTheWindow {
public:
    GraphWindowWidget& Graphs() {
        auto* graphs = dynamic_cast<GraphWindowWidget*>(window->Host().Widget(ChildWindow::Graphs));
        EXPECT_NE(graphs, nullptr);
        return *graphs;
    }
    tool_widgets::ToolWindowWidget* Tool(ChildWindow child) {
        return dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(child));
    }
    ToolbarImage* UndoImage() { return Graphs().UndoImage(); }
    void ClickMemory(int memory) {
        QTest::mouseClick(Graphs().MemoryButton(memory), Qt::LeftButton);
        zeph::testing::LetTheEventsRun();
    }
    void ClickFlag(QCheckBox* flag) {
        QTest::mouseClick(flag, Qt::LeftButton);
        zeph::testing::LetTheEventsRun();
    }
    // The project as the last OK left it, kept where the path restores it
    // from: an arrow step that enables the undo image and changes nothing
    // that the restore keeps, or the memory button.
    void KeepForRestore(RestorePath path, int memory) {
        if (path == RestorePath::Memory) {
            QTest::mouseClick(Graphs().MemoryButton(memory), Qt::LeftButton);
            zeph::testing::LetTheEventsRun();
        } else if (path == RestorePath::UndoImage) {
            Click(kVb);
            Key(kVb, Qt::Key_Up);
        }
    }
    void Restore(RestorePath path, int memory) {
        switch (path) {
            case RestorePath::Esc:
                Click(kVb);
                Key(kVb, Qt::Key_Escape);
                break;
            case RestorePath::UndoImage: {
                ToolbarImage* undo = UndoImage();
                ASSERT_NE(undo, nullptr);
                ASSERT_TRUE(undo->isEnabled());
                QTest::mouseClick(undo, Qt::LeftButton);
                zeph::testing::LetTheEventsRun();
                break;
            }
            case RestorePath::Memory:
                QTest::mouseClick(Graphs().MemoryButton(memory), Qt::LeftButton);
                zeph::testing::LetTheEventsRun();
                break;
        }
    }
    // The colours of the visible value boxes: a box marked red stays marked.
    std::vector<std::pair<int, std::int32_t>> Marks() {
        std::vector<std::pair<int, std::int32_t>> marks;
        for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
            const TextBoxState& box = S().frmProgetto.txtValue[static_cast<std::size_t>(i)];
            if (box.Visible) marks.emplace_back(i, box.BackColor);
        }
        return marks;
    }
    // "" when every switch shows what the project computes with: the tool
    // window's box, the graph window's box and the window itself for a
    // switch that is on; else what differs.
    std::string SwitchesDisagree() {
        std::string differ;
        const struct {
            const char* name;
            int slot;
            ChildWindow child;
            const CheckBoxState& graphFlag;
            QCheckBox* graphWidgetFlag;
        } switches[] = {
            {"active filter", slot::FiltroAttivoAbilitato, ChildWindow::ActiveFilter, S().frmGrafici.chkFlagFiltroAttivo,
             Graphs().ActiveFilterFlag()},
            {"passive filter", slot::FiltroPassivoAbilitato, ChildWindow::PassiveFilter,
             S().frmGrafici.chkFlagFiltroPassivo, Graphs().PassiveFilterFlag()},
            {"room", slot::AmbienteAbilitato, ChildWindow::Room, S().frmGrafici.chkFlagAmbiente, Graphs().RoomFlag()},
        };
        for (const auto& sw : switches) {
            const bool on = S().SlotBool(sw.slot);
            const std::string name = std::string(sw.name) + (on ? " (on)" : " (off)");
            tool_widgets::ToolWindowWidget* tool = Tool(sw.child);
            if (on && (tool == nullptr || !tool->isVisibleTo(window.get())))
                differ += name + ": its window is not shown; ";
            if (tool != nullptr && tool->EnabledBox()->isChecked() != on) differ += name + ": its window's box; ";
            if (sw.graphFlag.Ticked() != on) differ += name + ": the graph window's box; ";
            if (sw.graphWidgetFlag != nullptr && sw.graphWidgetFlag->isChecked() != on)
                differ += name + ": the graph window's box on screen; ";
            if (sw.graphWidgetFlag != nullptr && on && !sw.graphWidgetFlag->isEnabled())
                differ += name + ": the graph window's box is greyed; ";
        }
        return differ;
    }
};

// Each restore path brings back the switches, the configuration and the
// curves of the project it restores. A choice (a box type, an alignment, a
// switch thrown, an arrangement) is the project's: Esc and the undo image
// come back to it and take back only what came after it; a memory kept
// before it gives back the project before it.
TEST_F(Restores, TheWindowsShowTheSwitchesTheRestoredProjectComputesWith) {
    const struct {
        const char* change;
        int type;  // the box type it leaves
        std::function<void(Restores&)> make;
    } changes[] = {
        {"the symmetric band-pass type chosen", kSymmetricType, [](Restores& t) { t.PickBoxType(kSymmetricType); }},
        {"a vented alignment chosen", 1,
         [](Restores& t) {
             t.PickAlignment(kB4);
             ASSERT_EQ(t.S().SlotInteger(slot::AllineamentoReflex), kB4);
         }},
        {"the active filter switched off in the graph window", 1,
         [](Restores& t) { t.ClickFlag(t.Graphs().ActiveFilterFlag()); }},
        {"the room switched off in the graph window", 1,
         [](Restores& t) {
             t.ClickFlag(t.Graphs().RoomFlag());
             ASSERT_FALSE(t.S().SlotBool(slot::AmbienteAbilitato));
         }},
        // A memory recalled is a change the user made, as an alignment is:
        // B4 kept in a memory, another Vb taken, then the memory recalled.
        {"a memory of B4 recalled after Vb 70", 1,
         [](Restores& t) {
             t.PickAlignment(kB4);
             t.ClickMemory(kOtherMemory);
             t.Type(kVb, "70");
             ASSERT_EQ(t.ProjectWidget().AlignmentList()->currentIndex(), 0);
             t.ClickMemory(kOtherMemory);
             ASSERT_EQ(t.ProjectWidget().AlignmentList()->currentIndex(), kB4);
         }},
        {"two drivers chosen in the configuration window", 1,
         [](Restores& t) {
             auto* configuration =
                 dynamic_cast<ConfigurationWindowWidget*>(t.window->Host().Widget(ChildWindow::Configuration));
             ASSERT_NE(configuration, nullptr);
             t.Pick(configuration->ConfigurationList(), 1);
             ASSERT_EQ(t.S().SlotInteger(slot::Configurazione), 1);
         }},
    };
    Start();
    int memory = 0;  // one of its own for each change
    for (const auto& change : changes) {
        for (RestorePath path : {RestorePath::Esc, RestorePath::UndoImage, RestorePath::Memory}) {
            const std::string step = std::string(change.change) + ", then " + Name(path);
            Open(GoldenProject("vented.tundo"));
            ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato)) << "the project's active filter is on";
            ASSERT_TRUE(S().SlotBool(slot::AmbienteAbilitato)) << "and its room";
            ASSERT_EQ(S().SlotInteger(slot::Configurazione), 0);
            const bool choiceKept = path != RestorePath::Memory;
            if (choiceKept) change.make(*this);
            const auto marks = Marks();
            const int type = choiceKept ? change.type : 1;
            ASSERT_EQ(S().SlotInteger(slot::TipoSistema), type) << step;
            // The project the restore must bring back, as a save writes it
            // and with the alignment its list shows.
            const std::string made = AsSavedNow();
            const int madeAlignment = ProjectWidget().AlignmentList()->currentIndex();
            KeepForRestore(path, memory);
            const Progetto kept = path == RestorePath::Memory ? S().P() : S().records.ProgettoPrecedente;
            if (!choiceKept) {
                change.make(*this);
            } else if (path == RestorePath::Esc) {
                // Typing since the choice.
                Click(kVb);
                QTest::keyClicks(Box(kVb), "7");
                LetTheEventsRun();
            }
            Restore(path, memory);
            EXPECT_EQ(FirstDifferentLine(AsSavedNow(), made), "") << step;
            EXPECT_EQ(ProjectWidget().AlignmentList()->currentIndex(), madeAlignment) << step;
            EXPECT_EQ(S().SlotInteger(slot::TipoSistema), type) << step;
            for (int sw : {slot::FiltroAttivoAbilitato, slot::FiltroPassivoAbilitato, slot::AmbienteAbilitato})
                EXPECT_EQ(S().SlotBool(sw), kept.Valori[static_cast<std::size_t>(sw)].toBool()) << step;
            const Variant& arrangement = kept.Valori[static_cast<std::size_t>(slot::Configurazione)];
            EXPECT_EQ(S().SlotInteger(slot::Configurazione), arrangement.toInteger()) << step;
            EXPECT_EQ(SwitchesDisagree(), "") << step;
            EXPECT_EQ(ProbeDisagreement(), "") << step;
            EXPECT_EQ(Marks(), marks) << step;
            // The graphs keep no trace of another project than the one shown.
            for (BodeGraph* graph : {&S().Response(), &S().Impedance()})
                for (int k = 0; k <= graph->HistoryPos(); ++k)
                    EXPECT_EQ(graph->HistoryTrace(k).Values, graph->Curve(graph->HistorySource(k)).Values)
                        << step << ", trace " << k << " of curve " << graph->HistorySource(k);
        }
        ++memory;
    }
}

}  // namespace
namespace {

// A restore that changes no switch shows the graphs as they were: a
// curve the user or the project hid stays hidden, and no curve changes.
TEST_F(Restores, ARestoreThatSwitchesNothingDrawsTheSameCurves) {
    Start();
    Open(GoldenProject("vented.tundo"));
    const auto curves = [this] {
        std::vector<std::tuple<bool, bool, std::vector<float>>> shown;
        for (int c = 0; c <= response_curve::Port2Phase; ++c) {
            const GraphCurve& g = S().Response().Curve(c);
            shown.emplace_back(g.Enabled, g.Visible, std::vector<float>(g.Values.begin(), g.Values.end()));
        }
        return shown;
    };
    ASSERT_TRUE(S().Response().CurveVisible(response_curve::RoomGain)) << "the project's room is on";
    // The user hides the room's curve, as the properties dialog's box does.
    S().Response().CurveVisible(response_curve::RoomGain, false);
    const auto opened = curves();
    for (RestorePath path : {RestorePath::Esc, RestorePath::UndoImage, RestorePath::Memory}) {
        KeepForRestore(path, 9);
        Restore(path, 9);
        EXPECT_TRUE(curves() == opened) << Name(path);
    }
}

}  // namespace
namespace {

// A restore that shows a window again keeps the view the user has of the
// document area: on a screen of 1280x800 the active filter window, closed
// since the last OK and shown again by the restore, lies partly below what
// shows, and the view does not scroll the project window's caption away.
TEST_F(Restores, AWindowShownAgainByARestoreMovesNotTheView) {
    Start();
    session->PosizioneFinestraPrincipale = PosizioneFinestra{};
    window->ImpostaFinestraPrincipale(QRect(0, 0, 1280, 800));
    zeph::testing::LetTheEventsRun();
    QScrollBar* bar = window->mdiArea()->verticalScrollBar();
    int memory = 0;
    for (RestorePath path : {RestorePath::Esc, RestorePath::UndoImage, RestorePath::Memory}) {
        SCOPED_TRACE(Name(path));
        Open(GoldenProject("vented.tundo"));
        Command(MenuCommand::VerticalLayout);
        ASSERT_TRUE(S().frmFiltroAttivo.Loaded);
        KeepForRestore(path, memory);
        QTest::keyClick(window.get(), Qt::Key_F5);
        zeph::testing::LetTheEventsRun();
        ASSERT_FALSE(S().frmFiltroAttivo.Loaded);
        bar->setValue(0);
        Restore(path, memory++);
        ASSERT_TRUE(S().frmFiltroAttivo.Loaded);
        EXPECT_EQ(bar->value(), 0);
        QMdiSubWindow* project = zeph::testing::SubOf(*window, ChildWindow::Project);
        ASSERT_NE(project, nullptr);
        EXPECT_GE(project->y(), 0);
    }
}

// What gives the project back the values it had recomputes it, and each
// computation marks a project changed: Esc after typing, Enter or the OK
// image with nothing typed, the configuration's OK, Esc and Enter in the
// filter and room windows. None of them leaves an unchanged project changed,
// so no "save changes?" question follows; a value committed still does.
TEST_F(Restores, WhatChangesNoValueLeavesAnUnchangedProjectUnchanged) {
    Start();
    const auto toolBox = [&](ChildWindow child, Qt::Key opener) {
        if (!Tool(child)) QTest::keyClick(window.get(), opener);
        LetTheEventsRun();
        EXPECT_NE(Tool(child), nullptr);
        QLineEdit* box = Tool(child)->Box(0);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        LetTheEventsRun();
        return box;
    };
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Esc after typing",
         [&] {
             Click(kVb);
             QTest::keyClicks(Box(kVb), "12");
             Key(kVb, Qt::Key_Escape);
         }},
        {"Enter with nothing typed",
         [&] {
             Click(kVb);
             Key(kVb, Qt::Key_Return);
         }},
        {"the OK image",
         [&] {
             QTest::mouseClick(ProjectWidget().OkButton(), Qt::LeftButton);
             LetTheEventsRun();
         }},
        {"the configuration's OK",
         [&] {
             auto* configuration =
                 dynamic_cast<ConfigurationWindowWidget*>(window->Host().Widget(ChildWindow::Configuration));
             ASSERT_NE(configuration, nullptr);
             QTest::mouseClick(configuration->OkButton(), Qt::LeftButton);
             LetTheEventsRun();
         }},
        {"the active filter's Esc after typing",
         [&] {
             QLineEdit* box = toolBox(ChildWindow::ActiveFilter, Qt::Key_F5);
             QTest::keyClicks(box, "3");
             QTest::keyClick(box, Qt::Key_Escape);
             LetTheEventsRun();
         }},
        {"Enter in the passive filter",
         [&] {
             QTest::keyClick(toolBox(ChildWindow::PassiveFilter, Qt::Key_F6), Qt::Key_Return);
             LetTheEventsRun();
         }},
        {"the room's OK",
         [&] {
             toolBox(ChildWindow::Room, Qt::Key_F2);
             QTest::mouseClick(Tool(ChildWindow::Room)->OkButton(), Qt::LeftButton);
             LetTheEventsRun();
         }},
    };
    for (const char* project : {"sealed.tundo", "vented.tundo", "symmetric.tundo"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(project) + ", " + c.name);
            Open(GoldenProject(project));
            ASSERT_FALSE(Modificato(S()));
            const std::string saved = AsSavedNow();
            c.act();
            EXPECT_EQ(AsSavedNow(), saved);
            EXPECT_FALSE(Modificato(S()));
            EXPECT_FALSE(window->isWindowModified());
        }
        Type(kVb, "77");
        EXPECT_TRUE(Modificato(S())) << project;
        // Esc after a commit goes back to the committed project, still changed.
        Click(kVb);
        QTest::keyClicks(Box(kVb), "12");
        Key(kVb, Qt::Key_Escape);
        EXPECT_TRUE(Modificato(S())) << project;
    }
}

// The undo image and a memory after a save: the project they bring back is
// the one saved, so the project stays unchanged and no "save changes?"
// question follows; one that brings back another project marks it changed.
TEST_F(Restores, ARestoreOfTheSavedProjectLeavesItUnchanged) {
    Start();
    // Each project keeps its own memory: the memories outlive an open.
    int memory = 0;
    for (const char* project : {"sealed.tundo", "vented.tundo", "symmetric.tundo", "double-reflex.tundo"}) {
        ++memory;
        // Saved under its own name, as the save command does.
        const std::string file = home / project;
        ASSERT_TRUE(WriteFileAtomic(file, ReadBytes(GoldenProject(project))));
        for (RestorePath path : {RestorePath::UndoImage, RestorePath::Memory}) {
            SCOPED_TRACE(std::string(project) + ", " + Name(path));
            Open(file);
            // The undo image is enabled by a step, taken back by the next.
            KeepForRestore(path, memory);
            if (path == RestorePath::UndoImage) Key(kVb, Qt::Key_Down);
            Save(file);
            ASSERT_FALSE(Modificato(S()));
            const std::string saved = AsSavedNow();
            Restore(path, memory);
            EXPECT_EQ(FirstDifferentLine(AsSavedNow(), saved), "");
            EXPECT_FALSE(Modificato(S()));
            EXPECT_FALSE(window->isWindowModified());

            // Another project kept: its restore is a change.
            if (path == RestorePath::UndoImage) {
                Click(kVb);
                Key(kVb, Qt::Key_Up);
            } else {
                Type(kVb, "77");
            }
            Save(file);
            ASSERT_FALSE(Modificato(S()));
            const std::string changed = AsSavedNow();
            Restore(path, memory);
            EXPECT_NE(AsSavedNow(), changed);
            EXPECT_TRUE(Modificato(S()));
            EXPECT_TRUE(window->isWindowModified());
        }
    }
}

// A restore shows the absorbent lists and the sealed box's empty/filled
// options of the project it restores, also when they were changed since
// the copy was kept: they are what the box is computed with.
TEST_F(Restores, TheAbsorbentAndTheColumnShownAreTheRestoredProjects) {
    // Without an alignment applied an absorbent choice commits the window,
    // and the sealed box's column chosen takes the undo copy: each disables
    // the undo image.
    struct Case {
        const char* project;
        bool sealed;
        bool alignment;
    };
    const Case cases[] = {{"symmetric.tundo", false, true},
                          {"double-reflex.tundo", false, false},
                          {"sealed.tundo", true, true}};
    // What the window shows, and what the record holds.
    const auto shown = [this](bool sealed) {
        ProjectWindowWidget& w = ProjectWidget();
        if (sealed) return std::to_string(w.FullOption()->isChecked());
        return std::to_string(w.AbsorbentList(1)->currentIndex()) + " " +
               std::to_string(w.AbsorbentList(2)->currentIndex());
    };
    const auto held = [this](bool sealed) {
        if (sealed) return std::to_string(S().SlotInteger(slot::GraficoChiusa) != 0);
        const bool symmetric = S().SlotInteger(slot::TipoSistema) == 2;
        return std::to_string(S().SlotInteger(symmetric ? slot::AssorbenteSim1 : slot::AssorbenteDR1)) + " " +
               std::to_string(S().SlotInteger(symmetric ? slot::AssorbenteSim2 : slot::AssorbenteDR2));
    };
    Start();
    int memory = 0;
    for (const Case& c : cases) {
        for (RestorePath path : {RestorePath::Esc, RestorePath::UndoImage, RestorePath::Memory}) {
            if ((!c.alignment || c.sealed) && path == RestorePath::UndoImage) continue;
            SCOPED_TRACE(std::string(c.project) + ", " + Name(path));
            Open(GoldenProject(c.project));
            if (c.alignment) PickAlignment(1);
            KeepForRestore(path, memory);
            const std::string kept = shown(c.sealed);
            if (c.sealed) {
                QTest::mouseClick(ProjectWidget().FullOption()->isChecked() ? ProjectWidget().EmptyOption()
                                                                            : ProjectWidget().FullOption(),
                                  Qt::LeftButton);
                LetTheEventsRun();
            } else {
                Pick(ProjectWidget().AbsorbentList(1), 1 - ProjectWidget().AbsorbentList(1)->currentIndex());
            }
            ASSERT_NE(shown(c.sealed), kept) << "nothing was chosen";
            Restore(path, memory++);
            EXPECT_EQ(shown(c.sealed), held(c.sealed));
            EXPECT_EQ(ProbeDisagreement(), "");
        }
    }
}

// A change that leaves the design as it was changes nothing: the alignment
// the design came from stays in the list, a saved project stays unchanged,
// with no mark, and Exit asks nothing. So for the active filter switched off
// and on again, from its window or the graph window's box, and for a value
// whose solve gives the design in force (the symmetric box's Fb 0, which
// tunes it to Fc).
TEST_F(Restores, AChangeThatLeavesTheDesignAsItWasChangesNothing) {
    constexpr int kB6 = 6, kSymmetricButterworth = 2, kSymmetricFb = 2;
    using zeph::testing::ProbeProject;
    using zeph::testing::StartWith;
    using Step = std::function<void(Restores&)>;
    const Step windowBox = [](Restores& t) {
        if (!t.Tool(ChildWindow::ActiveFilter)) t.Press(Qt::Key_F5);
        ASSERT_NE(t.Tool(ChildWindow::ActiveFilter), nullptr);
        t.ClickBox(t.Tool(ChildWindow::ActiveFilter)->EnabledBox());
    };
    const Step graphBox = [](Restores& t) { t.ClickBox(t.Graphs().ActiveFilterFlag()); };
    const struct {
        const char* name;
        const char* sample;
        int type;
        int alignment;
        Step change;
    } cases[] = {
        {"vented sample, B6, the active filter off and on in its window", "vented-box.tundo", 1, kB6,
         [&](Restores& t) {
             windowBox(t);
             ASSERT_FALSE(t.S().SlotBool(slot::FiltroAttivoAbilitato));
             windowBox(t);
         }},
        {"vented sample, B6, the active filter off and on in the graph window", "vented-box.tundo", 1, kB6,
         [&](Restores& t) {
             graphBox(t);
             ASSERT_FALSE(t.S().SlotBool(slot::FiltroAttivoAbilitato));
             graphBox(t);
         }},
        {"symmetric sample, Butterworth, Fb 0", "symmetric-bandpass.tundo", kSymmetricType, kSymmetricButterworth,
         [](Restores& t) { t.Type(kSymmetricFb, "0"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start({"/s"}, StartWith::Nothing, false);
        Open(ProbeProject(c.sample));
        ASSERT_EQ(S().SlotInteger(slot::TipoSistema), c.type);
        PickAlignment(c.alignment);
        Save(home / "saved.tundo");
        ASSERT_FALSE(Modificato(S()));
        const std::size_t messages = desktop.shown.size();
        c.change(*this);
        EXPECT_EQ(desktop.shown.size(), messages) << ::testing::PrintToString(desktop.ShownTexts());
        EXPECT_EQ(ProjectWidget().AlignmentList()->currentIndex(), c.alignment);
        EXPECT_EQ(S().SlotInteger(slot::AllineamentoChiusa + c.type), c.alignment);
        EXPECT_FALSE(Modificato(S()));
        StateFollower::Instance().Changed();
        StateFollower::Instance().RunPending();
        EXPECT_FALSE(window->isWindowModified());
        const std::size_t questions = desktop.askedThreeWay.size();
        desktop.threeWay = {MessageAnswer::Cancel};
        EXPECT_TRUE(Exit());
        desktop.threeWay.clear();
        EXPECT_EQ(desktop.askedThreeWay.size(), questions) << "Exit asked to save an unchanged design";
        Finish();
    }
}

}  // namespace
