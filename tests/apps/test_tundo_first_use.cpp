// The box designer as a new user meets it: projects that cannot be computed,
// windows coming back after a restart, values typed into the boxes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <filesystem>

#include "apps/tundo_window_fixture.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/widgets/tool_window_widget.h"
#include "box-designer/widgets/project_window_widget.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/state/room_window.h"
#include "common/files.h"
#include "data/project_files.h"
#include "data/project_slots.h"
#include "data/project_value_limits.h"
#include "platform/state_follower.h"
#include "support/check_box_click.h"

using namespace zeph;
using zeph::testing::RealWindows;
using zeph::testing::TestProject;
using zeph::testing::TundoWindow;

namespace {

// A test project with some of its stored values changed.
struct ChangedProject {
    const char* name;
    const char* project;
    std::vector<std::pair<int, double>> values;
    friend void PrintTo(const ChangedProject& p, std::ostream* os) { *os << p.name; }
};

class FirstUse : public TundoWindow {
protected:
    // Writes `changed` into the home's documents folder and returns its path.
    std::string Write(const ChangedProject& changed) {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(TestProject(changed.project), bytes));
        ProjectFileData data = DecodeProjectFile(changed.project, bytes);
        for (const auto& [index, value] : changed.values)
            data.values[static_cast<std::size_t>(index)] = Variant(value);
        std::filesystem::create_directories(home / "Documents");
        const std::string path = home / (std::string("Documents/") + changed.name + ".tundo");
        EXPECT_TRUE(WriteFileAtomic(path, EncodeTundo(data)));
        return path;
    }
};

class UnsolvableProject : public FirstUse, public ::testing::WithParamInterface<ChangedProject> {};

// A project whose box cannot be computed opens with its error message shown
// once and is not marked changed; opening it again from
// the menu says it once more, not twice.
TEST_P(UnsolvableProject, OpensWithItsMessageShownOnce) {
    RealWindows real;
    const std::string path = Write(GetParam());
    Launch({"/s", path});
    ASSERT_EQ(ui.shown.size(), 1u) << ::testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(ui.shown[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(Modificato(window->Project()));

    ui.openAnswers = {path};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(ui.shown.size(), 2u) << ::testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(ui.shown[1].text, ui.shown[0].text);
}

INSTANTIATE_TEST_SUITE_P(
    Each, UnsolvableProject,
    ::testing::Values(ChangedProject{"symmetricNoVentedVolume", "symmetric.tundo", {{slot::VbSim, 0.0}}},
                      ChangedProject{"symmetricQBelowDriver", "symmetric.tundo",
                                     {{slot::QtcSim, 0.1}, {slot::CampoModificatoSim, 13}}},
                      ChangedProject{"symmetricNoChamber", "symmetric.tundo",
                                     {{slot::VcSim, 0.0}, {slot::CampoModificatoSim, 10}}},
                      ChangedProject{"sealedNoVolume", "sealed.tundo", {{slot::Vc, 0.0}}},
                      ChangedProject{"ventedNoVolume", "vented.tundo", {{slot::Vb, 0.0}}}),
    [](const ::testing::TestParamInfo<ChangedProject>& info) { return std::string(info.param.name); });

class RefusedProject : public FirstUse, public ::testing::WithParamInterface<ChangedProject> {};

// A project file holding a volume, a tuning or a leakage Q no model computes
// with (below 0), or a resistance or mass added to the driver beyond what
// the configuration window takes for it, is refused as a whole, at the start
// and from the menu, with one message that names the value and its line; the
// project shown stays.
TEST_P(RefusedProject, IsRefusedNamingTheValueAndTheProjectShownStays) {
    RealWindows real;
    const std::string path = Write(GetParam());
    Launch({"/s", path});
    ASSERT_EQ(ui.shown.size(), 1u) << ::testing::PrintToString(ui.ShownTexts());
    const std::string text = ui.shown[0].text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find("Line "), std::string::npos) << text;
    EXPECT_NE(text.find(ProjectValueCaption(GetParam().values[0].first)), std::string::npos) << text;

    const std::string shown = TestProject(GetParam().project);
    ui.openAnswers = {shown};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(ui.shown.size(), 1u) << ::testing::PrintToString(ui.ShownTexts());
    const Progetto before = window->Project().P();
    ui.openAnswers = {path};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(ui.shown.size(), 2u) << ::testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(ui.shown[1].text, text);
    EXPECT_EQ(window->Project().P(), before);
    EXPECT_EQ(window->Project().files.ProjectFile, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Each, RefusedProject,
    ::testing::Values(ChangedProject{"ventedNegativeVolume", "vented.tundo", {{slot::Vb, -5.0}}},
                      ChangedProject{"ventedNegativeTuning", "vented.tundo", {{slot::Fb, -30.0}}},
                      ChangedProject{"symmetricNegativeChamber", "symmetric.tundo", {{slot::VcSim, -5.0}}},
                      ChangedProject{"symmetricNegativeVentedVolume", "symmetric.tundo", {{slot::VbSim, -5.0}}},
                      ChangedProject{"ventedNegativeLeakage", "vented.tundo", {{slot::Ql, -7.0}}},
                      ChangedProject{"symmetricNegativeLeakage", "symmetric.tundo", {{slot::QlSim, -1.0}}},
                      ChangedProject{"doubleReflexNegativeLeakage", "double-reflex.tundo", {{slot::Ql2, -1.0}}},
                      ChangedProject{"ventedHugeResistance", "vented.tundo", {{slot::Ra, 1e30}}},
                      ChangedProject{"sealedHugeMass", "sealed.tundo", {{slot::Ma, -1e30}}}),
    [](const ::testing::TestParamInfo<ChangedProject>& info) { return std::string(info.param.name); });

// How the user sets a filter of a vented box whose alignment was chosen and
// not yet committed.
struct FilterSetting {
    const char* name;
    int alignment;  // the vented alignment chosen first
    ChildWindow filter;
    enum { WindowBox, GraphBox, NewCorner } how;
    friend void PrintTo(const FilterSetting& f, std::ostream* os) { *os << f.name; }
};

class FilterAfterAlignment : public FirstUse, public ::testing::WithParamInterface<FilterSetting> {
protected:
    ProjectSession& S() { return window->Project(); }
    // The event loop about to wait: the windows follow the state.
    static void LetTheEventsRun() {
        QCoreApplication::processEvents();
        StateFollower::Instance().Changed();
        StateFollower::Instance().RunPending();
    }
    void Pick(QComboBox* list, int entry) {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
        LetTheEventsRun();
    }
    tool_widgets::ToolWindowWidget* FilterWindow() {
        return dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(GetParam().filter));
    }
    bool Active() const { return GetParam().filter == ChildWindow::ActiveFilter; }
    // The filter's switch and its two values as stored.
    std::array<double, 3> Filter() {
        if (Active())
            return {S().SlotBool(slot::FiltroAttivoAbilitato) ? 1.0 : 0.0, S().SlotNumber(slot::Ft), S().SlotNumber(slot::Qt)};
        return {S().SlotBool(slot::FiltroPassivoAbilitato) ? 1.0 : 0.0, S().SlotNumber(slot::C), S().SlotNumber(slot::L)};
    }
};

// The filter the user sets after choosing an alignment is the project's:
// saved and opened again, the project shows that filter and the results
// computed with it, not the alignment applied again with its own filters.
TEST_P(FilterAfterAlignment, IsTheFilterTheProjectReopensWith) {
    RealWindows real;
    const std::string own = home / "Documents/vented.tundo";
    std::filesystem::create_directories(home / "Documents");
    std::filesystem::copy_file(TestProject("vented.tundo"), own);
    Launch({"/s", own});
    auto* project = dynamic_cast<ProjectWindowWidget*>(window->Host().Widget(ChildWindow::Project));
    ASSERT_NE(project, nullptr);
    Pick(project->AlignmentList(), GetParam().alignment);
    ASSERT_EQ(S().SlotInteger(slot::AllineamentoReflex), GetParam().alignment);
    const bool loaded = Active() ? S().frmFiltroAttivo.Loaded : S().frmFiltroPassivo.Loaded;
    if (!loaded) QTest::keyClick(window.get(), Active() ? Qt::Key_F5 : Qt::Key_F6);
    LetTheEventsRun();
    ASSERT_NE(FilterWindow(), nullptr);

    switch (GetParam().how) {
        case FilterSetting::WindowBox:
            ASSERT_FALSE(FilterWindow()->EnabledBox()->isChecked());
            zeph::testing::ClickCheckBox(FilterWindow()->EnabledBox());
            break;
        case FilterSetting::GraphBox: {
            auto* graphs = dynamic_cast<GraphWindowWidget*>(window->Host().Widget(ChildWindow::Graphs));
            ASSERT_NE(graphs, nullptr);
            QCheckBox* flag = Active() ? graphs->ActiveFilterFlag() : graphs->PassiveFilterFlag();
            ASSERT_FALSE(flag->isChecked());
            QTest::mouseClick(flag, Qt::LeftButton);
            break;
        }
        case FilterSetting::NewCorner: {
            ASSERT_EQ(Filter()[0], 1.0) << "the alignment switches its filter on";
            QLineEdit* corner = FilterWindow()->Box(0);
            corner->setFocus(Qt::MouseFocusReason);
            corner->selectAll();
            QTest::keyClicks(corner, "23.5");
            QTest::keyClick(corner, Qt::Key_Return);
            ASSERT_FLOAT_EQ(static_cast<float>(Filter()[1]), 23.5f);
            break;
        }
    }
    LetTheEventsRun();
    const std::array<double, 3> filter = Filter();
    ASSERT_EQ(filter[0], 1.0) << "the filter is on";
    const double f3 = S().SlotNumber(slot::F3dB), vb = S().SlotNumber(slot::Vb);

    ui.saveAnswers = {own};
    ui.answers = {true};  // replace the file
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(Modificato(S()));
    ui.openAnswers = {own};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    LetTheEventsRun();

    EXPECT_EQ(Filter(), filter);
    EXPECT_NE(FilterWindow(), nullptr);
    EXPECT_DOUBLE_EQ(S().SlotNumber(slot::Vb), vb);
    EXPECT_DOUBLE_EQ(S().SlotNumber(slot::F3dB), f3);
    EXPECT_EQ(S().SlotInteger(slot::AllineamentoReflex), GetParam().alignment);
    EXPECT_TRUE(ui.shown.empty()) << ::testing::PrintToString(ui.ShownTexts());
}

INSTANTIATE_TEST_SUITE_P(
    Each, FilterAfterAlignment,
    ::testing::Values(FilterSetting{"QB3ActiveWindowBox", 1, ChildWindow::ActiveFilter, FilterSetting::WindowBox},
                      FilterSetting{"QB3ActiveGraphBox", 1, ChildWindow::ActiveFilter, FilterSetting::GraphBox},
                      FilterSetting{"B6ActiveNewCorner", 6, ChildWindow::ActiveFilter, FilterSetting::NewCorner},
                      FilterSetting{"QB3PassiveWindowBox", 1, ChildWindow::PassiveFilter, FilterSetting::WindowBox},
                      FilterSetting{"B6PassiveGraphBox", 6, ChildWindow::PassiveFilter, FilterSetting::GraphBox}),
    [](const ::testing::TestParamInfo<FilterSetting>& info) { return std::string(info.param.name); });


// A value of a filter or of the room with more decimals than its box shows.
struct UntouchedBox {
    const char* name;
    ChildWindow window;
    int box;
    std::vector<std::pair<int, double>> values;  // the project's, the box's first
    friend void PrintTo(const UntouchedBox& b, std::ostream* os) { *os << b.name; }
};

class UntouchedToolBox : public FirstUse, public ::testing::WithParamInterface<UntouchedBox> {};

// Enter in a tool window's box the user has not changed keeps the project's
// value: the box shows it rounded ("42.8" for 42.76), and the commit read
// the rounding back, so a reopened project drifted at a mere Enter.
TEST_P(UntouchedToolBox, KeepsTheProjectsValueAtEnter) {
    RealWindows real;
    const UntouchedBox& param = GetParam();
    Launch({"/s", Write({param.name, "vented.tundo", param.values})});
    auto* tool = dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(param.window));
    ASSERT_NE(tool, nullptr);
    QLineEdit* box = tool->Box(param.box);
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    const auto [slot, value] = param.values.front();
    EXPECT_FLOAT_EQ(window->Project().SlotNumber(slot), static_cast<float>(value)) << box->text().toStdString();
    EXPECT_TRUE(ui.shown.empty()) << ::testing::PrintToString(ui.ShownTexts());
}

INSTANTIATE_TEST_SUITE_P(
    Each, UntouchedToolBox,
    ::testing::Values(UntouchedBox{"ActiveFt", ChildWindow::ActiveFilter, 0, {{slot::Ft, 42.76}}},
                      UntouchedBox{"ActiveQt", ChildWindow::ActiveFilter, 1, {{slot::Qt, 0.7071}}},
                      UntouchedBox{"PassiveC", ChildWindow::PassiveFilter, 0, {{slot::C, 12.34}}},
                      UntouchedBox{"PassiveL", ChildWindow::PassiveFilter, 1, {{slot::L, 1.234}}},
                      UntouchedBox{"RoomWidth",
                                   ChildWindow::Room,
                                   0,
                                   {{RoomWindow::kFieldSlots[0], 4.567},
                                    {RoomWindow::kFieldSlots[1], 2.5},
                                    {RoomWindow::kFieldSlots[2], 3.25}}}),
    [](const ::testing::TestParamInfo<UntouchedBox>& info) { return std::string(info.param.name); });


// Ra and Ma with more decimals than their boxes show stay the project's when
// the user picks another arrangement: the change read both boxes' rounded
// texts back ("0.26" for 0.255).
TEST_F(FirstUse, AnotherArrangementKeepsRaAndMa) {
    RealWindows real;
    Launch({"/s", Write({"ra", "vented.tundo", {{slot::Ra, 0.255}, {slot::Ma, 2.125}}})});
    auto* configuration = dynamic_cast<ConfigurationWindowWidget*>(window->Host().Widget(ChildWindow::Configuration));
    ASSERT_NE(configuration, nullptr);
    QComboBox* list = configuration->ConfigurationList();
    list->setCurrentIndex(1);
    emit list->activated(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->Project().SlotInteger(slot::Configurazione), 1);
    EXPECT_FLOAT_EQ(window->Project().SlotNumber(slot::Ra), 0.255f);
    EXPECT_FLOAT_EQ(window->Project().SlotNumber(slot::Ma), 2.125f);
}

}  // namespace
