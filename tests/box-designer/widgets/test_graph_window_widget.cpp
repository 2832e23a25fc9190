// The graph window, the floating impedance window and the memory-label
// dialog on screen (offscreen), driven through a small desktop host.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "box-designer/models/project_session_fixture.h"
#include "common/language_support.h"
#include "support/temp_folder.h"
#include "support/modal_answer.h"
#include "support/scripted_ui.h"
#include "support/widget_desktop.h"
#include "data/project_slots.h"
#include "graph/widget/bode_graph_widget.h"
#include "graph/widget/graph_output.h"
#include "graph/widget/graph_preferences_dialog.h"
#include "box-designer/state/layout_manager.h"
#include "box-designer/procedures/main_window_commands.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {
namespace {

using zeph::testing::WidgetDesktop;

// Fixture that opens child windows through a desktop host bound to the session: the session's main
// form and layout manager are both pointed at that host, so their calls to show, unload or move
// windows create real widgets in the host's area.
class GraphWindowWidgets : public zeph::testing::SessionTest {
protected:
    // `desktop` is built from `*session`, which the base fixture already holds; the widget types
    // are registered before any window is shown, and the area is shown so that geometry and grabs
    // give real values.
    GraphWindowWidgets() : desktop(*session) {
        RegisterGraphWindowWidgets();
        session->mdiMainForm.Host = &desktop;
        session->modLayout.SetHost(&desktop);
        LoadWoofer();
        Slot(slot::TipoSistema) = Variant(0);
        desktop.area.show();
    }
    ~GraphWindowWidgets() override {
        // Unloads the floating impedance window before the graph window, the order New Project
        // uses, so each test leaves the session with no child window loaded.
        for (ChildWindow w : {ChildWindow::FloatingImpedance, ChildWindow::Graphs}) desktop.UnloadWindow(w);
    }
    // Null when the graph window is not loaded, as later checks on `desktop.Window` rely on; the
    // cast holds because the host builds the Graphs window as a `GraphWindowWidget`.
    GraphWindowWidget* Graphs() { return static_cast<GraphWindowWidget*>(desktop.Window(ChildWindow::Graphs)); }
    WidgetDesktop desktop;
};

TEST_F(GraphWindowWidgets, BothGraphsStackInThePanelAndFollowTheProject) {
    desktop.ShowWindow(ChildWindow::Graphs);
    QCoreApplication::processEvents();
    GraphWindowWidget* w = Graphs();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ResponseGraph()->parentWidget(), w->Panel());
    EXPECT_EQ(w->ImpedanceGraph()->parentWidget(), w->Panel());
    // Qt's `bottom()` is `top + height - 1`, so this lets the response graph overlap the impedance
    // graph by at most two pixel rows: the graphs sit one above the other, not side by side.
    EXPECT_LT(w->ResponseGraph()->geometry().bottom(), w->ImpedanceGraph()->geometry().top() + 2);
    EXPECT_GT(w->ResponseGraph()->height(), 100);
    EXPECT_EQ(w->CaptionLabel()->text(), "text 59");
    EXPECT_TRUE(session->frmGrafici.FinestraGraficiAperta);
    EXPECT_EQ(session->Response().Title(), "text 43");

    // A flag box mirrors the project and its click runs the switch.
    EXPECT_FALSE(w->ActiveFilterFlag()->isEnabled());
    // The widget reads the project state only on `SyncFromState`, so the flag's enabled state is
    // set in the session first and then pushed to the box.
    session->frmGrafici.chkFlagFiltroPassivo.Enabled = true;
    w->SyncFromState();
    ASSERT_TRUE(w->PassiveFilterFlag()->isEnabled());
    // A real click must both set the project slot and tick the state's check box, as the next two
    // checks require.
    w->PassiveFilterFlag()->click();
    EXPECT_TRUE(session->SlotBool(slot::FiltroPassivoAbilitato));
    EXPECT_TRUE(session->frmGrafici.chkFlagFiltroPassivo.Ticked());

    // The reverse direction: unticking the state and syncing must untick the on-screen box.
    session->frmGrafici.chkFlagFiltroPassivo.SetTicked(false);
    w->SyncFromState();
    EXPECT_FALSE(w->PassiveFilterFlag()->isChecked());
}

// A flag whose window is not set up yet is disabled and looks it: its
// label is grey, not white as it stayed.
TEST_F(GraphWindowWidgets, ADisabledFlagsLabelLooksDisabled) {
    desktop.ShowWindow(ChildWindow::Graphs);
    QCoreApplication::processEvents();
    GraphWindowWidget* w = Graphs();
    ASSERT_NE(w, nullptr);
    // Counts opaque near-white pixels (all channels above 240) in a picture of the label as drawn;
    // zero means no text was painted white.
    const auto whitePixels = [](QLabel* label) {
        const QImage image = label->grab().toImage();
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 200 && c.red() > 240 && c.green() > 240 && c.blue() > 240) ++white;
            }
        return white;
    };
    struct Flag {
        const char* name;
        CheckBoxState& check;
        LabelState& label;
        QLabel* shown;
    };
    GraphWindow& g = session->frmGrafici;
    const Flag flags[] = {
        {"active filter", g.chkFlagFiltroAttivo, g.lblFlagFiltroAttivo, w->ActiveFilterFlagLabel()},
        {"passive filter", g.chkFlagFiltroPassivo, g.lblFlagFiltroPassivo, w->PassiveFilterFlagLabel()},
        {"room", g.chkFlagAmbiente, g.lblFlagAmbiente, w->RoomFlagLabel()},
    };
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.name);
        for (const bool enabled : {false, true}) {
            // Both the check box and its label take the same enabled value before each sync, so
            // each flag is tried disabled and then enabled.
            f.check.Enabled = f.label.Enabled = enabled;
            w->SyncFromState();
            // An empty label would give zero white pixels in either case and pass the disabled
            // check for the wrong reason.
            ASSERT_FALSE(f.shown->text().isEmpty());
            if (enabled) EXPECT_GT(whitePixels(f.shown), 0) << "an enabled flag's label is white";
            else EXPECT_EQ(whitePixels(f.shown), 0) << "a disabled flag's label looks enabled";
        }
    }
}

TEST_F(GraphWindowWidgets, FloatingLayoutMovesTheImpedanceGraphOutAndBack) {
    desktop.ShowWindow(ChildWindow::Graphs);
    QCoreApplication::processEvents();
    // Switching to the floating layout must create the floating impedance window and move the
    // impedance graph out of the panel into that window's graph box.
    session->modLayout.LayoutFloating();
    QCoreApplication::processEvents();
    auto* floating = static_cast<FloatingImpedanceWidget*>(desktop.Window(ChildWindow::FloatingImpedance));
    ASSERT_NE(floating, nullptr);
    GraphWindowWidget* w = Graphs();
    EXPECT_EQ(w->ImpedanceGraph()->parentWidget(), floating->GraphBox());
    EXPECT_EQ(floating->CaptionLabel()->text(), "text 44");
    EXPECT_EQ(w->CaptionLabel()->text(), "text 63");
    // The response graph alone fills the panel.
    EXPECT_GT(w->ResponseGraph()->height(), w->Panel()->height() - 10);
    const QRect gw = w->geometry(), fw = floating->geometry();
    EXPECT_EQ(fw.left(), gw.left());
    // At 96 dpi there are 15 twips to a pixel, so 60 twips is 4 pixels; `bottom() + 1` is the
    // first row below the graph window.
    EXPECT_NEAR(fw.top(), gw.bottom() + 1 + 4, 1);  // 60 twips under it

    // Back in the vertical layout the floating window is unloaded and the impedance graph returns
    // to the panel, visible, with the panel's caption restored.
    session->modLayout.LayoutVerticale();
    QCoreApplication::processEvents();
    w->SyncFromState();
    EXPECT_EQ(desktop.Window(ChildWindow::FloatingImpedance), nullptr);
    EXPECT_EQ(w->ImpedanceGraph()->parentWidget(), w->Panel());
    EXPECT_TRUE(w->ImpedanceGraph()->isVisible());
    EXPECT_EQ(w->CaptionLabel()->text(), "text 59");
}

// In the floating layout the window's caption names the response graph, a
// longer text than "Graphs": on a 1280-pixel screen (the graph window some
// 596 pixels wide) the ten memory buttons still stand between the undo
// image and the first flag, none over another, each showing its digit whole.
TEST_F(GraphWindowWidgets, FloatingLayoutKeepsTheTenMemoryButtonsInEveryLanguage) {
    // The other tests see captions as "text N"; here `ctx.LanguageString` is routed through the
    // real language files, so the caption carries the longer text of each language.
    LanguageSupport language(ctx, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5");
    language.Initialize();
    ctx.LanguageString = [&language](int n) { return language.LanguageString(n); };
    for (const char* file : {"english.lng", "italiano.lng"}) {
        SCOPED_TRACE(file);
        language.SetLanguage(file);
        desktop.ShowWindow(ChildWindow::Graphs);
        session->modLayout.LayoutFloating();
        GraphWindowWidget* w = Graphs();
        // 596 pixels is the graph window's width on a 1280-pixel screen, as the comment above the
        // test says.
        w->resize(596, w->height());
        QCoreApplication::processEvents();
        ASSERT_EQ(w->CaptionLabel()->text().toStdString(), ctx.LanguageString(63));
        // Starts at the window's width, so if no flag box shows above the panel the buttons only
        // have to end inside the window.
        int firstFlag = w->width();
        for (QCheckBox* box : w->findChildren<QCheckBox*>()) {
            // Only check boxes visible above the panel count as flags; the leftmost of them bounds
            // the memory buttons.
            if (box->isVisibleTo(w) && box->y() < w->Panel()->y()) firstFlag = std::min(firstFlag, box->x());
        }
        int left = w->CaptionLabel()->geometry().right();
        // Walks the ten buttons left to right: each must start past the previous right edge,
        // beginning at the caption's, and be at least as wide as its text.
        for (int i = 0; i < 10; ++i) {
            QPushButton* b = w->MemoryButton(i);
            ASSERT_TRUE(b->isVisibleTo(w)) << i;
            EXPECT_GT(b->x(), left) << i;
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << i;
            left = b->geometry().right();
        }
        EXPECT_LT(left, firstFlag);
        // Resets to the vertical layout and unloads the window, so the next language starts with a
        // new graph window.
        session->modLayout.LayoutVerticale();
        desktop.UnloadWindow(ChildWindow::Graphs);
    }
}

TEST_F(GraphWindowWidgets, ClosingEveryWindowInTheFloatingLayoutLosesNoGraph) {
    desktop.ShowWindow(ChildWindow::Graphs);
    session->modLayout.LayoutFloating();
    // New Project unloads the child windows, the floating one first.
    desktop.UnloadWindow(ChildWindow::FloatingImpedance);
    EXPECT_FALSE(session->modLayout.FloatingAttivo);
    desktop.UnloadWindow(ChildWindow::Graphs);
    EXPECT_FALSE(session->frmGrafici.FinestraGraficiAperta);
    // Shown again, the floating layout is set up anew around a new graph window.
    desktop.ShowWindow(ChildWindow::Graphs);
    // Reapplying the layout to a new graph window must rebuild the floating window and move that
    // window's impedance graph into it.
    session->mdiMainForm.ApplicaLayout(2, false);
    QCoreApplication::processEvents();
    auto* floating = static_cast<FloatingImpedanceWidget*>(desktop.Window(ChildWindow::FloatingImpedance));
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(Graphs()->ImpedanceGraph()->parentWidget(), floating->GraphBox());
    // The graph window going first takes the impedance graph with it.
    desktop.UnloadWindow(ChildWindow::Graphs);
    desktop.UnloadWindow(ChildWindow::FloatingImpedance);
}

TEST_F(GraphWindowWidgets, InADocumentAreaTheWindowHasNoSystemFrame) {
    QMdiArea area;
    // Created with no parent; `addSubWindow` reparents it into the sub-window, so deleting `sub`
    // also deletes `w`.
    auto* w = new GraphWindowWidget(*session, nullptr);
    QMdiSubWindow* sub = area.addSubWindow(w);
    // No frame flag was passed to `addSubWindow`, so the frameless hint must come from the widget
    // itself.
    EXPECT_TRUE(sub->windowFlags() & Qt::FramelessWindowHint);
    delete sub;
}

// The floating layout keeps the graph window's height: a new window stands
// at its design size until a layout places it.
TEST_F(GraphWindowWidgets, InADocumentAreaTheWindowOpensAtItsDesignSize) {
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    auto* w = new GraphWindowWidget(*session, nullptr);
    QMdiSubWindow* sub = area.addSubWindow(w, Qt::FramelessWindowHint);
    sub->show();
    QCoreApplication::processEvents();
    // Twips per pixel at the widget's vertical dpi; at 96 dpi it is 15, so the expected size is
    // 10905 / 15 = 727 pixels high and 11115 / 15 = 741 wide.
    const double tpp = 1440.0 / w->logicalDpiY();
    EXPECT_NEAR(sub->height(), 10905 / tpp, 2);
    EXPECT_NEAR(sub->width(), 11115 / (1440.0 / w->logicalDpiX()), 2);
    delete sub;
}

TEST_F(GraphWindowWidgets, CaptionDragMovesTheWindowOnlyInTheFloatingLayout) {
    desktop.ShowWindow(ChildWindow::Graphs);
    GraphWindowWidget* w = Graphs();
    w->move(10, 10);
    QLabel* caption = w->CaptionLabel();
    const auto drag = [&] {
        // Press at (2, 2), move to (42, 22) with the left button held, release there: an offset of
        // (40, 20), which takes a window at (10, 10) to (50, 30).
        QTest::mousePress(caption, Qt::LeftButton, {}, QPoint(2, 2));
        // The move event is built by hand so it carries the held left button, which the caption's
        // drag handling needs.
        QMouseEvent move(QEvent::MouseMove, QPointF(42, 22), caption->mapToGlobal(QPointF(42, 22)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(caption, &move);
        QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(42, 22));
    };
    // The same drag is tried with environment item 8 at 3 and then at 2; only the second moves the
    // window.
    environment[8] = Variant(3);
    drag();
    EXPECT_EQ(w->pos(), QPoint(10, 10));
    environment[8] = Variant(2);
    drag();
    EXPECT_EQ(w->pos(), QPoint(50, 30));
}

TEST_F(GraphWindowWidgets, ClearImageEmptiesTheHistoryWithoutRecomputing) {
    desktop.ShowWindow(ChildWindow::Graphs);
    CalcolaProgetto(*session, false);
    // Counts `HistoryCleared` calls from the impedance graph.
    struct Counter : GraphListener {
        int cleared = 0;
        void HistoryCleared() override { ++cleared; }
    } counter;
    session->Impedance().SetListener(&counter);
    // The total SPL curve at index 50 taken after a full calculation; an unchanged value after the
    // click shows no recalculation ran.
    const float before = session->Response().Curves(response_curve::TotalSpl, 50);
    ToolbarImage* clear = Graphs()->ClearImage();
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_GE(counter.cleared, 1);
    EXPECT_EQ(session->Response().Curves(response_curve::TotalSpl, 50), before);
    // Detaches the listener before `counter`, a local, goes out of scope.
    session->Impedance().SetListener(nullptr);
}

TEST_F(GraphWindowWidgets, MemoryLabelDialogNamesOrDeletesTheCurrentMemory) {
    desktop.ShowWindow(ChildWindow::Graphs);
    // The host runs `answer` on each modal dialog it opens: here it types a label and presses OK.
    desktop.answer = [](QDialog& d) {
        auto* dialog = static_cast<MemoryLabelDialog*>(&d);
        dialog->LabelBox()->setText("bass");
        dialog->OkButton()->click();
    };
    // Emitting the context-menu signal stands for a right click on memory button 4, which opens
    // the label dialog.
    emit Graphs()->MemoryButton(4)->customContextMenuRequested(QPoint());
    EXPECT_EQ(session->records.MemorieEtichette[4], "bass");
    EXPECT_EQ(Graphs()->MemoryButton(4)->toolTip(), "bass");

    // A left click stores the current curves in memory 4, so the delete below has a used memory to
    // clear.
    Graphs()->MemoryButton(4)->click();
    EXPECT_NE(session->records.MemorieUsate[4], 0);
    // The dialog must open with the stored label already filled in; Delete then frees the memory
    // and clears its tooltip.
    desktop.answer = [](QDialog& d) {
        auto* dialog = static_cast<MemoryLabelDialog*>(&d);
        EXPECT_EQ(dialog->LabelBox()->text(), "bass");
        dialog->DeleteButton()->click();
    };
    emit Graphs()->MemoryButton(4)->customContextMenuRequested(QPoint());
    EXPECT_EQ(session->records.MemorieUsate[4], 0);
    EXPECT_EQ(Graphs()->MemoryButton(4)->toolTip(), "");
}

// New Project unloads every window and shows new ones before the host has
// deleted the old ones: the late deletes leave the new windows whole.
TEST_F(GraphWindowWidgets, WindowsDeletedAfterTheirSuccessorsLeaveTheNewOnesWhole) {
    desktop.ShowWindow(ChildWindow::Graphs);
    session->modLayout.LayoutFloating();
    QCoreApplication::processEvents();
    ASSERT_NE(desktop.Window(ChildWindow::FloatingImpedance), nullptr);
    // With deletes deferred the host keeps the unloaded widgets alive until `FlushDeletes`, so the
    // old windows die only after their successors exist.
    desktop.deferDeletes = true;
    desktop.UnloadWindow(ChildWindow::FloatingImpedance);
    desktop.UnloadWindow(ChildWindow::Graphs);
    desktop.ShowWindow(ChildWindow::Graphs);
    session->mdiMainForm.ApplicaLayout(2, false);
    QCoreApplication::processEvents();
    auto* floating = static_cast<FloatingImpedanceWidget*>(desktop.Window(ChildWindow::FloatingImpedance));
    ASSERT_NE(floating, nullptr);
    // The late deletes run now; the checks below prove they did not unload the state, views or
    // command handler the new windows set up.
    desktop.FlushDeletes();

    GraphWindowWidget* w = Graphs();
    EXPECT_TRUE(session->frmGrafici.FinestraGraficiAperta);
    EXPECT_TRUE(session->frmGrafici.Visible);
    EXPECT_TRUE(session->modLayout.FloatingAttivo);
    EXPECT_EQ(w->ImpedanceGraph()->parentWidget(), floating->GraphBox());
    EXPECT_TRUE(session->mdiMainForm.GraphCommandHandler);
    EXPECT_TRUE(session->modLayout.MoveImpedanceGraph);
    EXPECT_NE(session->Response().View(), nullptr);
    EXPECT_NE(session->Impedance().View(), nullptr);
    session->modLayout.LayoutVerticale();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ImpedanceGraph()->parentWidget(), w->Panel());

    // Unloaded and not replaced, the windows unload the state when deleted.
    desktop.UnloadWindow(ChildWindow::Graphs);
    EXPECT_TRUE(session->frmGrafici.FinestraGraficiAperta);
    desktop.FlushDeletes();
    EXPECT_FALSE(session->frmGrafici.FinestraGraficiAperta);
    EXPECT_FALSE(session->mdiMainForm.GraphCommandHandler);
    EXPECT_EQ(session->Response().View(), nullptr);
}

TEST_F(GraphWindowWidgets, GraphMenuCommandsActOnTheGraphTheyName) {
    const MainWindowContext mw;
    // No graph window: the commands have nothing to act on.
    EseguiComando(*session, mw, MenuCommand::CopyResponse);
    desktop.ShowWindow(ChildWindow::Graphs);
    CalcolaProgetto(*session, false);
    session->Response().PrintTitle("response picture");
    session->Impedance().PrintTitle("impedance picture");
    GraphWindowWidget* w = Graphs();
    // Renders a graph to an 800x480 image in RGB32, the same format the clipboard and saved images
    // are converted to, so the images compare pixel for pixel.
    const auto picture = [](BodeGraphWidget* graph, ProgramContext& c) {
        return GraphOutput(*graph, c).RenderImage(800, 480).convertToFormat(QImage::Format_RGB32);
    };
    const QImage response = picture(w->ResponseGraph(), ctx);
    const QImage impedance = picture(w->ImpedanceGraph(), ctx);
    // The two pictures must differ, or the copy checks could not tell which graph a command used.
    ASSERT_NE(response, impedance);
    const auto copied = [] { return QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32); };

    EseguiComando(*session, mw, MenuCommand::CopyImpedance);
    EXPECT_EQ(copied(), impedance);
    EseguiComando(*session, mw, MenuCommand::CopyResponse);
    EXPECT_EQ(copied(), response);
    // In the floating layout the impedance graph lives in its own window.
    session->modLayout.LayoutFloating();
    QCoreApplication::processEvents();
    ASSERT_NE(w->ImpedanceGraph()->parentWidget(), w->Panel());
    // Clearing the clipboard stops the earlier impedance copy from passing the check below.
    QApplication::clipboard()->clear();
    EseguiComando(*session, mw, MenuCommand::CopyImpedance);
    EXPECT_EQ(copied(), impedance);
    session->modLayout.LayoutVerticale();

    // Save asks for the file and writes the graph's picture into it.
    testing::ScriptedUi saving;
    ctx.Ui = &saving;
    const testing::TempFolder temp("graph-menu-save");
    const std::filesystem::path folder = temp.path();
    const std::string answer = (folder / "impedance.png").string();
    // One save answer is queued; the second save finds none and counts as cancelled.
    saving.saveAnswers = {answer};
    EseguiComando(*session, mw, MenuCommand::SaveImpedance);
    EXPECT_EQ(saving.SaveDialogs().size(), 1u);
    QImage saved(QString::fromStdString(answer));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), impedance);
    // No answer left: cancelled, nothing written.
    EseguiComando(*session, mw, MenuCommand::SaveResponse);
    EXPECT_EQ(saving.SaveDialogs().size(), 2u);
    // Only `impedance.png` may be in the folder: the cancelled save wrote nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    // Puts back the fixture's UI, since `saving` is no longer needed.
    ctx.Ui = &ui;

    // Properties opens the dialog of the graph named: its title box holds that graph's title.
    for (const auto& [command, title] : {std::pair{MenuCommand::PropertiesImpedance, "text 44"},
                                         std::pair{MenuCommand::PropertiesResponse, "text 43"}}) {
        std::string shown;
        // Runs when the preferences dialog opens modally: records its title box and cancels, so
        // nothing is changed.
        testing::WhenModal("frmBodeGraphPreferences", [&shown](QWidget* modal) {
            auto* dialog = dynamic_cast<frmBodeGraphPreferences*>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = dialog->State().TxtTitle.Text;
            dialog->CancelButton()->click();
        });
        EseguiComando(*session, mw, command);
        EXPECT_EQ(shown, title);
    }

    // The window gone, the commands find no graph again.
    desktop.UnloadWindow(ChildWindow::Graphs);
    // Unloading the graph window must drop the command handler; the command after it then has no
    // graph to open a dialog for.
    EXPECT_FALSE(session->mdiMainForm.GraphCommandHandler);
    EseguiComando(*session, mw, MenuCommand::PropertiesResponse);
}

}  // namespace
}  // namespace zeph
