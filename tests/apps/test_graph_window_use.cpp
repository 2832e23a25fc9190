// The graph window used as a new user uses it: on the usual screens and in
// both languages, what the graphs draw stays readable and true.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "apps/tundo_window_fixture.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/state/graph_window.h"
#include "common/text_case.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "graph/model/graph_cursor.h"
#include "graph/widget/bode_graph_widget.h"
#include "platform/state_follower.h"
#include "support/text_fit.h"

using namespace zeph;
using zeph::testing::RealWindows;
using zeph::testing::TextsThatDoNotFit;
using zeph::testing::TundoWindow;

namespace {

class GraphWindowUse : public TundoWindow {
protected:
    GraphWindowWidget* Graphs() const {
        return dynamic_cast<GraphWindowWidget*>(window->Host().Widget(ChildWindow::Graphs));
    }
    // A project at 1280x800, its response graph's cursor called up with the
    // tool box's cursor image; null when the graph is missing.
    BodeGraphWidget* ResponseGraphWithCursor(const std::string& project = "vented.tundo") {
        LaunchWithProject(project);
        window->resize(1280, 800);
        window->show();
        QCoreApplication::processEvents();
        if (!Graphs()) return nullptr;
        BodeGraphWidget* widget = Graphs()->ResponseGraph();
        QTest::mouseClick(widget->ToolImageWidget(ToolImage::Cursor), Qt::LeftButton);
        QCoreApplication::processEvents();
        return widget;
    }
};

// Scales whose labels are wider than five digits (a start with decimals, a
// long negative value) leave every label of the four side scales clear of
// its neighbours, measured in the font the graph draws with.
TEST_F(GraphWindowUse, WideSideScaleLabelsStayClearOfTheNextColumn) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    struct Range {
        float yMin, yRange, step;
    };
    const Range ranges[] = {{-17.25f, 40, 2.5f}, {-1000.5f, 10, 2.5f}, {60, 50, 5}};
    const struct {
        int width, height;
    } screens[] = {{1280, 800}, {1920, 1080}};
    for (const auto& screen : screens) {
        window->resize(screen.width, screen.height);
        window->show();
        for (int language : {0, 1}) {
            window->FlagClicked(language);
            for (const Range& r : ranges) {
                SCOPED_TRACE(::testing::Message() << screen.width << "x" << screen.height << ", "
                                                  << (language ? "Italian" : "English") << ", " << r.yMin << " + "
                                                  << r.yRange << " by " << r.step);
                BodeGraph& graph = window->Project().Response();
                for (int scale = 0; scale < 4; ++scale) {
                    const int c = graph.ScaleCurve(scale);
                    graph.CurveYMin(c, r.yMin);
                    graph.CurveYRange(c, r.yRange);
                    graph.Curve(c).YMaxStep = r.step;
                    for (int t = 0; t <= 10; ++t) graph.CurveScaleCaption(scale, t, "");
                }
                graph.DisegnaGrafico();
                QCoreApplication::processEvents();
                ASSERT_NE(Graphs(), nullptr);
                BodeGraphWidget* widget = Graphs()->ResponseGraph();
                ASSERT_TRUE(widget->isVisible());
                for (const std::string& fault : TextsThatDoNotFit(widget)) ADD_FAILURE() << fault;
            }
        }
    }
}

// The response graph draws its curves up to 200 Hz. The cursor a new user
// calls up with the tool box's cursor image stands on the drawn curves, and
// the arrow keys move it from there at once.
TEST_F(GraphWindowUse, TheCursorCalledUpStandsOnTheDrawnCurves) {
    RealWindows real;
    BodeGraphWidget* widget = ResponseGraphWithCursor();
    ASSERT_NE(widget, nullptr);
    const BodeGraph& graph = widget->Graph();
    const int last = graph.Settings().PenUpIndex;
    ASSERT_EQ(graph.Frequency(last), 200.0f);
    ASSERT_TRUE(widget->CursorPanel()->isVisible());
    EXPECT_EQ(graph.CursorX(), last);
    EXPECT_EQ(widget->FrequencyBox()->text().toStdString(), CursorFrequencyText(graph, last));
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, Qt::Key_Left);
    EXPECT_EQ(graph.CursorX(), last - 1);
    QTest::keyClick(widget, Qt::Key_Right);
    QTest::keyClick(widget, Qt::Key_Right);
    EXPECT_EQ(graph.CursorX(), last);
}

// A frequency typed in the cursor panel and not yet taken with Enter stays
// in its box through a language switch, which redraws the graphs; Enter
// then moves the cursor to it.
TEST_F(GraphWindowUse, ALanguageSwitchKeepsTheFrequencyBeingTyped) {
    RealWindows real;
    BodeGraphWidget* widget = ResponseGraphWithCursor();
    ASSERT_NE(widget, nullptr);
    const BodeGraph& graph = widget->Graph();
    ASSERT_TRUE(widget->CursorPanel()->isVisible());
    const int before = graph.CursorX();
    QLineEdit* box = widget->FrequencyBox();
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, "100");
        ASSERT_EQ(box->text(), "100");
        window->FlagClicked(language);
        QCoreApplication::processEvents();
        EXPECT_TRUE(widget->CursorPanel()->isVisible());
        EXPECT_EQ(box->text(), "100");
        EXPECT_EQ(graph.CursorX(), before);
    }
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(graph.CursorX(), graph.SearchCursorFrequency(100.0f));
    EXPECT_NE(graph.CursorX(), before);
    EXPECT_EQ(box->text().toStdString(), CursorFrequencyText(graph, graph.CursorX()));
}

// A double-reflex box has two ports: from the first paint after its open,
// the cursor's read-out of their curves names the first one "Port 1", as it
// does after the box is computed again and after a language switch.
TEST_F(GraphWindowUse, TheDoubleReflexFirstPortIsNumberedFromTheFirstPaint) {
    RealWindows real;
    BodeGraphWidget* widget = ResponseGraphWithCursor("double-reflex.tundo");
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->CursorPanel()->isVisible());
    const auto shown = [widget] {
        std::vector<std::string> captions;
        for (const QLabel* label : widget->CaptionLabels())
            if (label->isVisible()) captions.push_back(label->text().toStdString());
        return captions;
    };
    ProjectSession& s = window->Project();
    // The ports' curves shown, as the graph's properties show them.
    BodeGraph& graph = s.Response();
    for (int c : {response_curve::Port1Spl, response_curve::Port2Spl}) graph.CurveVisible(c, true);
    graph.DisegnaGrafico();
    QCoreApplication::processEvents();
    const std::string port = s.LanguageString(graph_text::Port);
    const std::string word = TrimBlanks(port);
    const std::vector<std::string> first = shown();
    std::vector<std::string> ports;
    for (const std::string& caption : first)
        if (caption.compare(0, word.size(), word) == 0) ports.push_back(caption);
    EXPECT_EQ(ports, (std::vector<std::string>{port + "1:", port + "2:"})) << ::testing::PrintToString(first);
    for (int language : {1, 0}) {
        window->FlagClicked(language);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(shown(), first) << "after a language switch and back";
}

// The undo image tells what it does in the language in use: from the start
// in either language, and in the new one after a switch.
class UndoImageTip : public GraphWindowUse, public ::testing::WithParamInterface<const char*> {};

TEST_P(UndoImageTip, FollowsTheLanguageInUse) {
    RealWindows real;
    const std::string system = GetParam();
    env = zeph::testing::TundoEnvironmentInHome(home.path(), system);
    LaunchWithProject("vented.tundo");
    window->resize(1280, 800);
    window->show();
    QCoreApplication::processEvents();
    ASSERT_NE(Graphs(), nullptr);
    const auto tip = [this] { return Graphs()->UndoImage()->toolTip().toStdString(); };
    std::vector<std::string> tips{tip()};
    const int other = system == "italiano" ? 0 : 1;
    for (int language : {other, 1 - other}) {
        QTest::mouseClick(window->Flag(language), Qt::LeftButton);
        QCoreApplication::processEvents();
        StateFollower::Instance().RunPending();  // as the loop does before it waits
        EXPECT_EQ(tip(), session.language->LanguageString(graph_text::UndoTip)) << session.language->CurrentLanguage();
        tips.push_back(tip());
    }
    const std::vector<std::string> english{"Undo", "Annulla", "Undo"}, italian{"Annulla", "Undo", "Annulla"};
    EXPECT_EQ(tips, other == 1 ? english : italian);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, UndoImageTip, ::testing::Values("italiano", "english"));

}  // namespace
