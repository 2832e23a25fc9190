// Whole flows of a new user at the box designer's main window: the real
// window offscreen, its keys and its dialogs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <tuple>
#include <vector>

#include "apps/user_at_the_window.h"
#include "box-designer/models/project_session_fixture.h"
#include "box-designer/widgets/configuration_window_widget.h"

using namespace zeph;
using zeph::testing::FirstDifference;
using zeph::testing::GoldenProject;
using zeph::testing::ShownProject;
using zeph::testing::UserAtTheWindow;

namespace {

class TundoFlows : public UserAtTheWindow {
protected:
    // Ctrl+N: the properties as proposed, then this driver; a changed
    // project on screen is not saved.
    void NewProject(const std::string& driver) {
        NewProjectWithDriverFile(driver);
        ASSERT_NE(S().P().Aperto, 0) << ::testing::PrintToString(desktop.said);
    }
    // The texts of the configuration window: its caption, the arrangement,
    // both columns of driver values and the added resistance and mass.
    std::string ConfigurationShown() {
        auto* w = dynamic_cast<ConfigurationWindowWidget*>(window->Host().Widget(ChildWindow::Configuration));
        if (!w) return "no configuration window";
        std::string text = w->Caption()->text().toStdString() + "|" + w->ConfigurationList()->currentText().toStdString();
        for (const ConfigurationRow& row : kConfigurationRows)
            text += "|" + w->ValueBox(row.parameter)->text().toStdString() + "/" +
                    w->ConfiguredBox(row.parameter)->text().toStdString();
        return text + "|Ra=" + w->RaBox()->text().toStdString() + "|Ma=" + w->MaBox()->text().toStdString();
    }
    // The curves the two graphs draw, by graph and number.
    std::vector<std::pair<int, int>> DrawnCurves() {
        std::vector<std::pair<int, int>> drawn;
        for (int graph = 0; graph < 2; ++graph) {
            BodeGraph& g = graph == 0 ? S().Response() : S().Impedance();
            for (int c = 0; c < g.CurveCount(); ++c)
                if (g.Curve(c).Enabled) drawn.emplace_back(graph, c);
        }
        return drawn;
    }
};

// A new project starts empty whatever was on screen before: the sealed box
// with no values and no results, no curve of the project before (its box,
// its ports, its filters, its room), as after a fresh start; and it saves
// and reopens as it was shown, before and after its first value.
TEST_F(TundoFlows, ANewProjectShowsNothingOfTheProjectBefore) {
    Start();
    const std::string driver = DriverFile();
    NewProject(driver);
    const ShownProject fresh = OnScreen();
    const auto freshCurves = DrawnCurves();
    EXPECT_EQ(ProbeDisagreement(), "");
    for (const char* before : {"sealed.tundo", "vented.tundo", "symmetric.tundo", "double-reflex.tundo"}) {
        SCOPED_TRACE(before);
        Open(GoldenProject(before));
        ASSERT_NE(S().P().Aperto, 0);
        NewProject(driver);
        EXPECT_EQ(FirstDifference(fresh, OnScreen()), "");
        EXPECT_EQ(DrawnCurves(), freshCurves);
        EXPECT_EQ(ProbeDisagreement(), "");
        // The first value typed computes the new project alone.
        Type(0, "50");
        EXPECT_EQ(ProbeDisagreement(), "");
    }
}

// A new project whose driver the user did not give yet has no box type:
// its project window shows no row, neither the empty rows of a box nor the
// values of the project on screen before. The driver loaded later brings
// the sealed box waiting for its first value, with no results, as it
// reopens.
TEST_F(TundoFlows, ANewProjectWithoutItsDriverShowsNoRow) {
    Start();
    for (const char* before : {"", "vented.tundo", "double-reflex.tundo"}) {
        SCOPED_TRACE(before);
        if (*before) Open(GoldenProject(before));
        NewProjectWithDriverFile("");
        EXPECT_EQ(S().P().Aperto, 0);
        EXPECT_EQ(zeph::testing::Describe(OnScreen()), "Pg=1000 Flm=40.00 Vg=89.44 alignment=-1");
        EXPECT_TRUE(S().frmProgetto.lblCaption1Progetto.Caption.empty());
        EXPECT_FALSE(ProjectWidget().AlignmentList()->isEnabled());
        // The driver given later, through the File menu.
        desktop.files.push_back(DriverFile());
        Command(MenuCommand::LoadDriver);
        EXPECT_EQ(ProbeDisagreement(), "");
    }
}

// An open shows the project opened: on a screen of 1280x800, a project whose
// filter and room windows lie below what shows, opened over another, keeps
// the project window's caption in view, as the first open of a run does.
TEST_F(TundoFlows, AnOpenOverAnotherProjectShowsTheProjectWindow) {
    Start();
    session->PosizioneFinestraPrincipale = PosizioneFinestra{};
    window->ImpostaFinestraPrincipale(QRect(0, 0, 1280, 800));
    zeph::testing::LetTheEventsRun();
    for (const char* name : {"vented.tundo", "sealed.tundo", "symmetric.tundo", "sealed.tundo"}) {
        SCOPED_TRACE(name);
        Open(GoldenProject(name));
        ASSERT_NE(S().P().Aperto, 0);
        for (ChildWindow first : {ChildWindow::Project, ChildWindow::Graphs}) {
            QMdiSubWindow* sub = zeph::testing::SubOf(*window, first);
            ASSERT_NE(sub, nullptr);
            EXPECT_GE(sub->y(), 0) << static_cast<int>(first);
        }
    }
}

// The graphs show what the opened project computes, whether or not the graph
// window was there before the open: the first open of a run and the same
// project opened again draw the same curves, shown and hidden alike, and
// the room on in the project shows its gain.
TEST_F(TundoFlows, AnOpenDrawsTheSameCurvesAsTheSameOpenAgain) {
    Start();
    const auto shown = [this] {
        std::vector<std::tuple<int, int, bool, bool, std::vector<float>>> curves;
        for (int graph = 0; graph < 2; ++graph) {
            BodeGraph& g = graph == 0 ? S().Response() : S().Impedance();
            for (int c = 0; c < g.CurveCount(); ++c) {
                const GraphCurve& curve = g.Curve(c);
                curves.emplace_back(graph, c, curve.Enabled, curve.Visible,
                                    std::vector<float>(curve.Values.begin(), curve.Values.end()));
            }
        }
        return curves;
    };
    Open(GoldenProject("vented.tundo"));
    ASSERT_TRUE(S().SlotBool(slot::AmbienteAbilitato));
    EXPECT_TRUE(S().Response().CurveEnabled(response_curve::RoomGain));
    EXPECT_TRUE(S().Response().CurveVisible(response_curve::RoomGain));
    const auto first = shown();
    Open(GoldenProject("vented.tundo"));
    const auto again = shown();
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(std::get<2>(first[k]), std::get<2>(again[k])) << "enabled, graph " << std::get<0>(first[k])
                                                                << " curve " << std::get<1>(first[k]);
        EXPECT_EQ(std::get<3>(first[k]), std::get<3>(again[k])) << "visible, graph " << std::get<0>(first[k])
                                                                << " curve " << std::get<1>(first[k]);
        EXPECT_TRUE(std::get<4>(first[k]) == std::get<4>(again[k])) << "values, graph " << std::get<0>(first[k])
                                                                    << " curve " << std::get<1>(first[k]);
    }
}

// A new project whose driver dialog is cancelled holds no driver: the
// configuration window shows none of the project before (its driver's
// name and values, its added resistance and mass), as after a fresh start,
// and the project saves and reopens without a driver and without a word.
TEST_F(TundoFlows, ANewProjectWhoseDriverIsCancelledShowsNoDriverOfTheProjectBefore) {
    Start();
    NewProjectWithDriverFile("");
    const std::string fresh = ConfigurationShown();
    for (const char* before : {"vented.tundo", "sealed.tundo"}) {
        SCOPED_TRACE(before);
        Open(GoldenProject(before));
        ASSERT_NE(S().P().Aperto, 0);
        ASSERT_NE(ConfigurationShown(), fresh);
        NewProjectWithDriverFile("");
        EXPECT_EQ(ConfigurationShown(), fresh);
        // Nor does the focus frame of the box edited before stand alone in
        // the empty panel.
        EXPECT_FALSE(S().frmProgetto.Shape1.Visible);
        const std::size_t said = desktop.said.size();
        const std::string file = home / (std::string("new-") + before);
        Save(file);
        Open(file);
        EXPECT_EQ(desktop.said.size(), said) << desktop.said.back();
        EXPECT_EQ(ConfigurationShown(), fresh);
        EXPECT_EQ(zeph::testing::Describe(OnScreen()), "Pg=1000 Flm=40.00 Vg=89.44 alignment=-1");
    }
}

}  // namespace
