// The box designer's doors that would drop the design on screen: Open and New
// on a changed project, the last project kept between runs, and exit. Each
// asks first; Cancel leaves the project as it is on screen.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <sys/stat.h>

#include "apps/tundo_window_fixture.h"
#include "box-designer/models/project_session_fixture.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/widgets/project_window_widget.h"
#include "common/files.h"
#include "data/project_files.h"
#include "data/project_slots.h"
#include "platform/state_follower.h"
#include "support/choices_on_screen.h"
#include "support/service_test_support.h"
#include "support/temp_folder.h"

using namespace zeph;
using zeph::testing::RealWindows;
using zeph::testing::TestProject;
using zeph::testing::TundoWindow;

namespace {

class TundoDoors : public TundoWindow {
protected:
    // A copy of a test project in the test's own folder, open in the window.
    void LaunchWithCopy(const std::string& project) {
        own = home / ("Documents/" + project);
        std::filesystem::create_directories(home / "Documents");
        std::filesystem::copy_file(TestProject(project), own);
        Launch({"/s", own});
        ASSERT_NE(window->Project().P().Aperto, 0);
        ASSERT_FALSE(Modificato(window->Project()));
    }
    // The user types a new value into the project window's first box and
    // confirms it with Enter.
    void TypeFirstValue(const char* text) { TypeFirstValueIn(*window, text); }
    static void TypeFirstValueIn(MainWindowWidget& main, const char* text) {
        auto* projectWindow = dynamic_cast<ProjectWindowWidget*>(main.Host().Widget(ChildWindow::Project));
        ASSERT_NE(projectWindow, nullptr);
        QLineEdit* box = projectWindow->ValueBox(0);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    ProjectSession& S() { return window->Project(); }
    // The open dialogs shown, and the files the save dialogs proposed.
    std::size_t OpenDialogs() const { return ui.fileDialogs.size() - ui.SaveDialogs().size(); }
    std::vector<std::string> SaveProposals() const {
        std::vector<std::string> proposed;
        for (const auto& d : ui.SaveDialogs()) proposed.push_back(d.proposed);
        return proposed;
    }
    // The event loop about to wait: the windows follow the state.
    static void Settle() {
        QCoreApplication::processEvents();
        StateFollower::Instance().Changed();
        StateFollower::Instance().RunPending();
    }
    double Value(int slotIndex) { return S().Slot(slotIndex).toDouble(); }
    // The value stored in a project file.
    static double StoredValue(const std::string& path, int slotIndex) {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(path, bytes));
        return DecodeProjectFile(path, bytes).values[static_cast<std::size_t>(slotIndex)].toDouble();
    }

    // The next run of the program in the same home, started with `arguments`.
    std::unique_ptr<MainWindowWidget> StartAgain(TundoSession& next, std::vector<std::string> arguments = {"/s"}) {
        next.ctx.Ui = &ui;
        EXPECT_TRUE(RunStartupBeforeWindows(next, env, std::move(arguments)));
        auto started = std::make_unique<MainWindowWidget>(next, env);
        QSignalSpy finished(started.get(), &MainWindowWidget::startupFinished);
        started->Start(&fetcher);
        if (!started->StartupFinished()) {
            EXPECT_TRUE(finished.wait(10000));
        }
        return started;
    }

    std::string own;
};

// Open on a changed project asks first, naming the project. Cancel, or Yes
// with a save that is cancelled, opens nothing and keeps the change; Yes
// saves into the project's file before the open dialog; No goes on to the
// open dialog and leaves the file as it was.
TEST_F(TundoDoors, OpenOnAChangedProjectAsksFirst) {
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    const double storedVb = StoredValue(own, slot::Vb);
    TypeFirstValue("77");
    ASSERT_TRUE(Modificato(S()));
    const double shownVb = Value(slot::Vb);
    ASSERT_NE(shownVb, storedVb);
    Settle();
    EXPECT_TRUE(window->isWindowModified()) << "the title says that the project has unsaved changes";

    // Cancel: no open dialog, the change stays.
    ui.threeWay = {MessageAnswer::Cancel};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(ui.askedThreeWay.size(), 1u);
    EXPECT_NE(ui.askedThreeWay[0].find("\"vented\""), std::string::npos) << ui.askedThreeWay[0];
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_TRUE(Modificato(S()));
    EXPECT_EQ(Value(slot::Vb), shownVb);

    // Yes, then Cancel in the save dialog: the open is called off too.
    ui.threeWay = {MessageAnswer::Yes};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(SaveProposals().size(), 1u);
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_TRUE(Modificato(S()));
    EXPECT_EQ(StoredValue(own, slot::Vb), storedVb);

    // No: the open dialog; the other project opens, the file keeps its value.
    ui.threeWay = {MessageAnswer::No};
    ui.openAnswers = {TestProject("sealed.tundo")};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(OpenDialogs(), 1u);
    EXPECT_EQ(S().SlotInteger(slot::TipoSistema), 0);
    EXPECT_FALSE(Modificato(S()));
    EXPECT_EQ(StoredValue(own, slot::Vb), storedVb);
}

TEST_F(TundoDoors, YesOnOpenSavesTheChangedProjectThenOpens) {
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    TypeFirstValue("77");
    const double shownVb = Value(slot::Vb);
    ui.threeWay = {MessageAnswer::Yes};
    ui.saveAnswers = {own};
    ui.answers = {true};  // replace the file
    ui.openAnswers = {TestProject("sealed.tundo")};
    window->RunCommand(MenuCommand::Open);
    ASSERT_EQ(SaveProposals().size(), 1u);
    EXPECT_EQ(SaveProposals()[0], own) << "the project's own file is proposed";
    EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(shownVb));
    EXPECT_EQ(OpenDialogs(), 1u);
    EXPECT_EQ(S().SlotInteger(slot::TipoSistema), 0);
}

// New on a changed project: Cancel at the question changes nothing; No and
// then Cancel in the new project's properties brings back the project as it
// was on screen, not as it was stored.
TEST_F(TundoDoors, NewThenCancelInThePropertiesKeepsTheProjectAsOnScreen) {
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    int dialogs = 0;
    RegisterChildWindow(ChildWindow::Properties, [&dialogs](ProjectSession&, QWidget* parent) -> QWidget* {
        ++dialogs;
        auto* d = new QDialog(parent);
        QTimer::singleShot(0, d, &QDialog::reject);
        return d;
    });
    TypeFirstValue("77");
    const double shownVb = Value(slot::Vb);
    const Progetto shown = S().P();
    const std::string name = S().mdiMainForm.lblNomeProgetto.Caption;

    ui.threeWay = {MessageAnswer::Cancel};
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 0);
    ui.threeWay = {MessageAnswer::Yes};  // and the save dialog is cancelled
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 0);

    ui.threeWay = {MessageAnswer::No};
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(ui.askedThreeWay.size(), 3u);
    EXPECT_TRUE(S().P() == shown);
    EXPECT_EQ(Value(slot::Vb), shownVb);
    EXPECT_TRUE(Modificato(S()));
    EXPECT_NE(S().P().Aperto, 0);
    EXPECT_EQ(S().files.ProjectFile, own);
    EXPECT_EQ(S().mdiMainForm.lblNomeProgetto.Caption, name);
    EXPECT_TRUE(window->Host().IsLoaded(ChildWindow::Project));
    EXPECT_TRUE(window->Host().IsLoaded(ChildWindow::Graphs));
    RegisterChildWindow(ChildWindow::Properties, nullptr);
}

// The first design of a new user: New, a name, a driver. The project window
// shows the sealed box ready to design, as choosing it from the box-type list
// does: its rows, its picture and its alignments. So it does after a fresh
// start and after another project of another box type.
class NewProjectDoor : public TundoDoors, public ::testing::WithParamInterface<const char*> {};

TEST_P(NewProjectDoor, ANewProjectWithItsDriverShowsTheSealedBoxReadyToDesign) {
    RealWindows real;
    const std::string before = GetParam();
    if (before.empty()) Launch();
    else LaunchWithCopy(before);
    std::string driver = home / "w10.spk";
    ASSERT_TRUE(zeph::testing::ReferenceWoofer("W10").Save(session.ctx, driver, true));
    RegisterChildWindow(ChildWindow::Properties, [](ProjectSession&, QWidget* parent) -> QWidget* {
        auto* d = new QDialog(parent);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    ui.openAnswers = {driver};
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    RegisterChildWindow(ChildWindow::Properties, nullptr);
    Settle();
    ASSERT_NE(S().P().Aperto, 0) << ::testing::PrintToString(ui.said);
    EXPECT_EQ(S().ProjectSpeaker.Name(), "W10");
    const ProjectWindow& w = S().frmProgetto;
    EXPECT_EQ(S().SlotInteger(slot::TipoSistema), 0);
    EXPECT_EQ(w.cmbFunzionamento.ListIndex(), 0);
    EXPECT_EQ(w.SystemPicture, 0);
    EXPECT_GT(w.cmbAllineamento.ListCount(), 1);
    EXPECT_EQ(w.cmbAllineamento.ListIndex(), 0);
    EXPECT_FALSE(w.LblVar[0].Caption.empty());
    auto* projectWindow = dynamic_cast<ProjectWindowWidget*>(window->Host().Widget(ChildWindow::Project));
    ASSERT_NE(projectWindow, nullptr);
    EXPECT_TRUE(projectWindow->ValueBox(0)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(AfterAFreshStartOrAnotherProject, NewProjectDoor,
                         ::testing::Values("", "vented.tundo", "sealed.tundo", "symmetric.tundo"));

// A new project never proposes the previous project's file: Save asks for
// a file under the new project's name.
TEST_F(TundoDoors, ANewProjectIsNotSavedOverThePreviousProjectsFile) {
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    RegisterChildWindow(ChildWindow::Properties, [](ProjectSession&, QWidget* parent) -> QWidget* {
        auto* d = new QDialog(parent);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    window->RunCommand(MenuCommand::NewProject);
    RegisterChildWindow(ChildWindow::Properties, nullptr);
    EXPECT_TRUE(S().files.ProjectFile.empty());
    window->RunCommand(MenuCommand::Save);
    ASSERT_FALSE(SaveProposals().empty());
    EXPECT_NE(SaveProposals().back(), own);
    EXPECT_EQ(GetFileName(SaveProposals().back()), S().Slot(slot::NomeProgetto).toText() + ".tundo");
}

// The last project kept between runs is not a silent second copy: exit
// stores it without a question, and the next start shows it as changed (the
// title says so) and as the project of its own file, so that Save writes
// there and Open asks first. Once saved, the next start shows it unchanged.
TEST_F(TundoDoors, TheLastProjectComesBackMarkedChangedAgainstItsOwnFile) {
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    const double storedVb = StoredValue(own, slot::Vb);
    S().Environment[tundo_settings::CaricaUltimoProgetto] = Variant(true);
    TypeFirstValue("77");
    const double shownVb = Value(slot::Vb);
    EXPECT_TRUE(window->close());
    QCoreApplication::processEvents();  // the closing tool windows' own steps, while the session lives
    EXPECT_TRUE(ui.askedThreeWay.empty()) << "kept as the last project, nothing is lost";
    EXPECT_EQ(StoredValue(own, slot::Vb), storedVb);
    ASSERT_TRUE(FileExists(DataFolder() + "/LastProject.tundo"));

    // The next run.
    TundoSession second;
    second.ctx.Ui = &ui;
    window.reset();
    ASSERT_TRUE(RunStartupBeforeWindows(second, env, {"/s"}));
    ASSERT_TRUE(second.settings->Environment[tundo_settings::CaricaUltimoProgetto].toBool());
    auto reopened = std::make_unique<MainWindowWidget>(second, env);
    {
        QSignalSpy finished(reopened.get(), &MainWindowWidget::startupFinished);
        reopened->Start(&fetcher);
        if (!reopened->StartupFinished()) {
            ASSERT_TRUE(finished.wait(10000));
        }
    }
    ProjectSession& s2 = reopened->Project();
    ASSERT_NE(s2.P().Aperto, 0);
    EXPECT_EQ(s2.Slot(slot::Vb).toDouble(), shownVb);
    EXPECT_TRUE(Modificato(s2));
    Settle();
    EXPECT_TRUE(reopened->isWindowModified());
    EXPECT_TRUE(reopened->windowTitle().endsWith("[*]")) << reopened->windowTitle().toStdString() << " modified " << Modificato(s2) << " open " << s2.P().Aperto;
    EXPECT_EQ(s2.files.ProjectFile, own);

    // Open asks; Cancel keeps it.
    ui.threeWay = {MessageAnswer::Cancel};
    reopened->RunCommand(MenuCommand::Open);
    EXPECT_EQ(ui.askedThreeWay.size(), 1u);
    EXPECT_EQ(OpenDialogs(), 0u);

    // Save proposes its own file and writes the change there.
    ui.saveAnswers = {own};
    ui.answers = {true};
    reopened->RunCommand(MenuCommand::Save);
    ASSERT_FALSE(SaveProposals().empty());
    EXPECT_EQ(SaveProposals().back(), own);
    EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(shownVb));
    EXPECT_FALSE(Modificato(s2));
    EXPECT_TRUE(reopened->close());
    QCoreApplication::processEvents();

    // The third run: the last project and its file agree.
    TundoSession third;
    third.ctx.Ui = &ui;
    reopened.reset();
    ASSERT_TRUE(RunStartupBeforeWindows(third, env, {"/s"}));
    auto again = std::make_unique<MainWindowWidget>(third, env);
    {
        QSignalSpy finished(again.get(), &MainWindowWidget::startupFinished);
        again->Start(&fetcher);
        if (!again->StartupFinished()) {
            ASSERT_TRUE(finished.wait(10000));
        }
    }
    EXPECT_NE(again->Project().P().Aperto, 0);
    EXPECT_FALSE(Modificato(again->Project()));
    Settle();
    EXPECT_FALSE(again->isWindowModified());
    again->close();
    QCoreApplication::processEvents();
}

// A changed project kept as the last project is not asked about at exit; when
// the last project cannot be stored (here a folder stands where its file
// goes), the question comes after all: Cancel keeps the program open with the
// change, Yes saves it into the project's own file before the program ends.
TEST_F(TundoDoors, AChangeTheLastProjectCannotKeepIsAskedAboutAtExit) {
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    S().Environment[tundo_settings::CaricaUltimoProgetto] = Variant(true);
    TypeFirstValue("77");
    const double shownVb = Value(slot::Vb);
    ASSERT_NE(shownVb, StoredValue(own, slot::Vb));
    std::filesystem::create_directories(DataFolder() + "/LastProject.tundo");

    ui.threeWay = {MessageAnswer::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(ui.askedThreeWay.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Modificato(S()));
    EXPECT_EQ(Value(slot::Vb), shownVb);
    EXPECT_FALSE(S().mdiMainForm.UscitaInCorso) << "the windows go on changing the project";

    ui.threeWay = {MessageAnswer::Yes};
    ui.saveAnswers = {own};
    ui.answers = {true};
    EXPECT_TRUE(window->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.askedThreeWay.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(shownVb));
}

// Two copies of the program in one home, each with a changed project of its
// own file and the last project kept: the first to exit keeps its change as
// the last project; the second neither replaces that without a word nor
// loses its own change: it asks, Cancel keeps it open, and Yes saves its
// project into its own file.
TEST_F(TundoDoors, TwoCopiesInOneHomeLoseNeitherChange) {
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    S().Environment[tundo_settings::CaricaUltimoProgetto] = Variant(true);

    // The second copy, started meanwhile in the same home on another project.
    const std::string otherOwn = home / "Documents/second.tundo";
    std::filesystem::copy_file(TestProject("vented.tundo"), otherOwn);
    TundoSession other;
    auto second = StartAgain(other, {"/s", otherOwn});
    ASSERT_TRUE(second->StartupFinished());
    ProjectSession& b = second->Project();
    ASSERT_NE(b.P().Aperto, 0);
    b.Environment[tundo_settings::CaricaUltimoProgetto] = Variant(true);

    TypeFirstValue("77");
    const double firstVb = Value(slot::Vb);
    TypeFirstValueIn(*second, "55");
    const double secondVb = b.Slot(slot::Vb).toDouble();
    ASSERT_TRUE(Modificato(b));
    ASSERT_NE(secondVb, StoredValue(otherOwn, slot::Vb));

    const std::string last = DataFolder() + "/LastProject.tundo";
    EXPECT_TRUE(window->close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui.askedThreeWay.empty());
    ASSERT_TRUE(FileExists(last));
    EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(last, slot::Vb)), static_cast<float>(firstVb));

    ui.threeWay = {MessageAnswer::Cancel};
    EXPECT_FALSE(second->close());
    ASSERT_EQ(ui.askedThreeWay.size(), 1u) << "the second exit would replace the first copy's last project";
    EXPECT_NE(ui.askedThreeWay[0].find("Another Tundo5"), std::string::npos) << ui.askedThreeWay[0];
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(Modificato(b));

    ui.threeWay = {MessageAnswer::Yes};
    ui.saveAnswers = {otherOwn};
    ui.answers = {true};
    EXPECT_TRUE(second->close());
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(otherOwn, slot::Vb)), static_cast<float>(secondVb));
    EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(last, slot::Vb)), static_cast<float>(firstVb))
        << "the first copy's change is kept";
    second.reset();
}

// Two windows on one project file: A saves a change, then B saves another.
// B's save asks first, naming the file and that another program changed it;
// keeping the file writes nothing and B keeps its change unsaved, replacing
// it writes B's project. A's next save then asks in turn.
TEST_F(TundoDoors, TwoWindowsOnOneProjectAskBeforeASaveReplacesTheOthersChange) {
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    TundoSession other;
    auto second = StartAgain(other, {"/s", own});
    ASSERT_TRUE(second->StartupFinished());
    ProjectSession& b = second->Project();
    ASSERT_NE(b.P().Aperto, 0);
    const auto save = [&](MainWindowWidget& main, std::deque<int> choices) {
        ui.askedChoice.clear();
        ui.saveAnswers = {own};
        ui.answers = {true};  // the file exists: replace it
        ui.choices = std::move(choices);
        main.RunCommand(MenuCommand::Save);
        QCoreApplication::processEvents();
    };

    TypeFirstValue("77");
    const double firstVb = Value(slot::Vb);
    save(*window, {});
    EXPECT_TRUE(ui.askedChoice.empty()) << "the file is as this window opened it";
    EXPECT_FALSE(Modificato(S()));
    ASSERT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(firstVb));

    TypeFirstValueIn(*second, "55");
    const double secondVb = b.Slot(slot::Vb).toDouble();
    ASSERT_NE(static_cast<float>(secondVb), static_cast<float>(firstVb));
    // On the program's own box, Return (the usual second Return of a save)
    // and Esc keep the file; Return replaced it, dropping A's change.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        zeph::testing::ChoicesOnScreen screen(ui, second.get());
        ScopedFlag<UiServices*> route(other.ctx.Ui, &screen);
        zeph::testing::PressInChoiceQuestion(key);
        save(*second, {});
        ASSERT_EQ(screen.asked.size(), 1u);
        EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(firstVb));
        EXPECT_TRUE(Modificato(b));
    }
    for (const int choice : {-1, 0}) {
        SCOPED_TRACE(choice);
        save(*second, {choice});
        ASSERT_EQ(ui.askedChoice.size(), 1u);
        const auto& asked = ui.askedChoice[0];
        EXPECT_NE(asked.text.find(own), std::string::npos) << asked.text;
        EXPECT_NE(asked.text.find("changed by another program"), std::string::npos) << asked.text;
        EXPECT_EQ(asked.choices, std::vector<std::string>{"Replace the file with this project"});
        EXPECT_EQ(asked.cancel, "Keep the file, do not save");
        EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)),
                        static_cast<float>(choice == 0 ? secondVb : firstVb));
        EXPECT_EQ(Modificato(b), choice != 0);
        EXPECT_EQ(b.Slot(slot::Vb).toDouble(), secondVb) << "the window keeps its project either way";
    }

    save(*window, {});
    EXPECT_EQ(ui.askedChoice.size(), 1u) << "the first window's save asks in turn";
    EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(secondVb));
    second.reset();
}

// Two windows on one project file, and the one whose save the user kept from
// replacing the other's is kept as the last project: after the next start
// its save still asks before it replaces the other window's work, and
// keeping the file writes nothing.
TEST_F(TundoDoors, TheLastProjectStillAsksBeforeReplacingAnotherCopysSave) {
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    TundoSession other;
    auto second = StartAgain(other, {"/s", own});
    ASSERT_TRUE(second->StartupFinished());
    ProjectSession& b = second->Project();
    ASSERT_NE(b.P().Aperto, 0);
    b.Environment[tundo_settings::CaricaUltimoProgetto] = Variant(true);

    TypeFirstValue("77");
    const double firstVb = Value(slot::Vb);
    ui.saveAnswers = {own};
    ui.answers = {true};
    window->RunCommand(MenuCommand::Save);
    ASSERT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(firstVb));
    TypeFirstValueIn(*second, "55");
    const double secondVb = b.Slot(slot::Vb).toDouble();
    ASSERT_NE(static_cast<float>(secondVb), static_cast<float>(firstVb));
    ui.saveAnswers = {own};
    ui.answers = {true};
    ui.choices = {-1};  // keep the file, do not save
    second->RunCommand(MenuCommand::Save);
    ASSERT_EQ(ui.askedChoice.size(), 1u);
    ASSERT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(firstVb));

    EXPECT_TRUE(window->close());
    QCoreApplication::processEvents();
    window.reset();
    EXPECT_TRUE(second->close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui.askedThreeWay.empty()) << "kept as the last project, nothing is lost";
    second.reset();

    // The next start brings the second window's project back, on its file.
    TundoSession next;
    auto reopened = StartAgain(next);
    ASSERT_TRUE(reopened->StartupFinished());
    ProjectSession& c = reopened->Project();
    ASSERT_NE(c.P().Aperto, 0);
    ASSERT_EQ(c.files.ProjectFile, own);
    EXPECT_EQ(c.Slot(slot::Vb).toDouble(), secondVb);
    reopened->show();
    ui.askedChoice.clear();
    ui.saveAnswers = {own};
    ui.answers = {true};
    ui.choices = {-1};
    QTest::keyClick(reopened.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui.askedChoice.size(), 1u) << "the save would replace the first window's work without a word";
    EXPECT_NE(ui.askedChoice[0].text.find("changed by another program"), std::string::npos) << ui.askedChoice[0].text;
    EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(firstVb));
    EXPECT_TRUE(Modificato(c));

    // Replacing it is the user's choice; the save after that asks nothing.
    ui.saveAnswers = {own};
    ui.answers = {true};
    ui.choices = {0};
    QTest::keyClick(reopened.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui.askedChoice.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(secondVb));
    EXPECT_FALSE(Modificato(c));
    reopened->close();
    QCoreApplication::processEvents();
}

// A project given with "/c" and kept as the last project: the exit gives it
// back into its file after the last project is stored, and the next start
// takes that write as this program's own, not another program's change: its
// save asks nothing.
TEST_F(TundoDoors, TheFileGivenBackAtExitIsNotTakenForAnotherProgramsChange) {
    RealWindows real;
    own = home / "Documents/handed.tundo";
    std::filesystem::create_directories(home / "Documents");
    std::filesystem::copy_file(TestProject("vented.tundo"), own);
    Launch({own, "/s", "/c"});
    ASSERT_NE(S().P().Aperto, 0);
    S().Environment[tundo_settings::CaricaUltimoProgetto] = Variant(true);
    TypeFirstValue("77");
    const double shownVb = Value(slot::Vb);
    EXPECT_TRUE(window->close());
    QCoreApplication::processEvents();
    window.reset();
    ASSERT_FLOAT_EQ(static_cast<float>(StoredValue(own, slot::Vb)), static_cast<float>(shownVb));

    TundoSession next;
    auto reopened = StartAgain(next);
    ProjectSession& c = reopened->Project();
    ASSERT_NE(c.P().Aperto, 0);
    ASSERT_EQ(c.files.ProjectFile, own);
    reopened->show();
    ui.askedChoice.clear();
    ui.saveAnswers = {own};
    ui.answers = {true};
    QTest::keyClick(reopened.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ui.askedChoice.empty()) << ui.askedChoice[0].text;
    EXPECT_FALSE(Modificato(c));
    reopened->close();
    QCoreApplication::processEvents();
}

// The files the start reads besides the project: a damaged note of the last
// project's own file is said naming the note and its line, and the project
// opens as it was kept, unchanged (the exit asks nothing); a last project,
// note or language file that is a pipe is said, not read, and left as it is.
enum class StartUpDamage { Note, NoteIsAPipe, LastProjectIsAPipe, LanguageFileIsAPipe };

struct StartUpFileCase {
    const char* name;
    StartUpDamage damage;
    const char* note;       // the note's text, "%own" the project's own file
    const char* fileNamed;  // the file the message names
    const char* line;       // what names the line, "" when no line is named
    bool projectOpens;
};

class TundoStartUpFiles : public TundoDoors, public ::testing::WithParamInterface<StartUpFileCase> {};

TEST_P(TundoStartUpFiles, AFileThatCannotBeUsedIsSaidAndKept) {
    const StartUpFileCase& c = GetParam();
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    S().Environment[tundo_settings::CaricaUltimoProgetto] = Variant(true);
    EXPECT_TRUE(window->close());
    QCoreApplication::processEvents();
    window.reset();
    const std::string data = DataFolder();
    const std::string note = LastProjectSourcePath(data);
    ASSERT_TRUE(FileExists(note));

    std::string pipe;
    zeph::testing::TempFolder programFolder("zeph-languages");
    switch (c.damage) {
        case StartUpDamage::Note: {
            std::string text = c.note;
            if (const auto at = text.find("%own"); at != std::string::npos) text.replace(at, 4, own);
            ASSERT_TRUE(WriteFileAtomic(note, text));
            break;
        }
        case StartUpDamage::NoteIsAPipe: pipe = note; break;
        case StartUpDamage::LastProjectIsAPipe: pipe = LastProjectPath(data); break;
        case StartUpDamage::LanguageFileIsAPipe:
            std::filesystem::copy(env.programFolder, programFolder.path(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            env.programFolder = programFolder.path();
            pipe = programFolder / "english.lng";
            break;
    }
    if (!pipe.empty()) {
        ASSERT_TRUE(RemoveFile(pipe));
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    }

    ui.shown.clear();
    TundoSession next;
    auto reopened = StartAgain(next);
    ASSERT_TRUE(reopened->StartupFinished());
    const std::vector<std::string> said = ui.ShownTexts();
    const auto saysIt = [&](const std::string& text) {
        return text.find(c.fileNamed) != std::string::npos && text.find(c.line) != std::string::npos;
    };
    EXPECT_EQ(std::count_if(said.begin(), said.end(), saysIt), 1)
        << (said.empty() ? std::string("nothing said") : said.back());
    ProjectSession& s = reopened->Project();
    EXPECT_EQ(s.P().Aperto != 0, c.projectOpens);
    if (c.projectOpens) {
        EXPECT_FALSE(Modificato(s));
        // A note that cannot be used leaves the project without its own file.
        const bool noteUsed = c.damage == StartUpDamage::LanguageFileIsAPipe;
        EXPECT_EQ(s.files.ProjectFile, noteUsed ? own : LastProjectPath(data));
        EXPECT_EQ(s.Slot(slot::Vb).toDouble(), StoredValue(own, slot::Vb));
    }
    EXPECT_TRUE(reopened->close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui.askedThreeWay.empty());
    reopened.reset();
    if (!pipe.empty()) {
        struct stat st {};
        ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is left as it is";
    }
}

INSTANTIATE_TEST_SUITE_P(
    StartUpFiles, TundoStartUpFiles,
    ::testing::Values(StartUpFileCase{"EmptyNote", StartUpDamage::Note, "", "LastProject.source", "line 1", true},
                      StartUpFileCase{"NoFullPath", StartUpDamage::Note, "Documents/vented.tundo\n",
                                      "LastProject.source", "line 1", true},
                      StartUpFileCase{"ControlCharacters", StartUpDamage::Note, "%own\x01x\n", "LastProject.source",
                                      "line 1", true},
                      StartUpFileCase{"NoStampOnLine2", StartUpDamage::Note, "%own\nstamp 1 2 x\n",
                                      "LastProject.source", "line 2", true},
                      StartUpFileCase{"ExtraLines", StartUpDamage::Note, "%own\nstamp 1 2 3 4 5\n%own\n",
                                      "LastProject.source", "line 3", true},
                      StartUpFileCase{"NoteIsAPipe", StartUpDamage::NoteIsAPipe, "", "LastProject.source", "", true},
                      StartUpFileCase{"LastProjectIsAPipe", StartUpDamage::LastProjectIsAPipe, "",
                                      "LastProject.tundo", "", false},
                      StartUpFileCase{"LanguageFileIsAPipe", StartUpDamage::LanguageFileIsAPipe, "", "english.lng",
                                      "", true}),
    [](const ::testing::TestParamInfo<StartUpFileCase>& info) { return std::string(info.param.name); });

// A project that was never saved under a name is offered a name at exit,
// even when it is kept as the last project: Cancel keeps the program open,
// No ends keeping it only as the last project.
TEST_F(TundoDoors, ANeverSavedProjectIsOfferedANameAtExit) {
    RealWindows real;
    LaunchWithCopy("vented.tundo");
    S().Environment[tundo_settings::CaricaUltimoProgetto] = Variant(true);
    S().files.ProjectFile.clear();  // as after New
    NoteProjectNeverSaved(S());
    ui.threeWay = {MessageAnswer::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(ui.askedThreeWay.size(), 1u);
    EXPECT_TRUE(window->isVisible());
    ui.threeWay = {MessageAnswer::No};
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(FileExists(DataFolder() + "/LastProject.tundo"));
    EXPECT_FALSE(FileExists(DataFolder() + "/" + kLastProjectSourceFileName));
}

}  // namespace
