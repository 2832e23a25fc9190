// A value typed and not yet taken counts in every window and for every
// command: Save, Exit, Open and New Project take it first, as Enter takes
// it, or stop with a message naming it. And the exit that keeps the last
// project asks the save question of a changed project the user chose not to
// keep. Each case types into the real windows and runs the command as the
// user does, with its shortcut key where the typing left the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "apps/user_at_the_window.h"
#include "common/files.h"
#include "common/numbers.h"
#include "data/project_files.h"
#include "data/project_record.h"
#include "support/file_bytes.h"

using namespace zeph;
using zeph::testing::LetTheEventsRun;
using zeph::testing::ProbeProject;
using zeph::testing::ReadBytes;
using zeph::testing::StartWith;
using zeph::testing::UserAtTheWindow;

namespace {

constexpr int kVb = 0;  // the vented panel's volume box

// The windows a value is typed into.
enum class Where { Project, Power, Configuration, ActiveFilter, PassiveFilter, Room };
constexpr Where kEveryWindow[] = {Where::Project,       Where::Power,         Where::Configuration,
                                  Where::ActiveFilter, Where::PassiveFilter, Where::Room};

const char* Name(Where where) {
    switch (where) {
        case Where::Project: return "project window, Vb";
        case Where::Power: return "project window, Pg";
        case Where::Configuration: return "configuration window, Ra";
        case Where::ActiveFilter: return "active filter window, Ft";
        case Where::PassiveFilter: return "passive filter window, L";
        case Where::Room: return "room window";
    }
    return "";
}

// The commands that work on the project.
enum class ProjectCommand { Save, Exit, Open, NewProject };
constexpr ProjectCommand kEveryCommand[] = {ProjectCommand::Save, ProjectCommand::Exit, ProjectCommand::Open,
                                            ProjectCommand::NewProject};

const char* Name(ProjectCommand command) {
    switch (command) {
        case ProjectCommand::Save: return "Save";
        case ProjectCommand::Exit: return "Exit";
        case ProjectCommand::Open: return "Open";
        case ProjectCommand::NewProject: return "New Project";
    }
    return "";
}

class TypedValuesAtCommands : public UserAtTheWindow {
protected:
    // The vented sample open, with the ordinary save question at exit.
    void StartWithSample() {
        Start({"/s"}, StartWith::Nothing, false);
        Open(ProbeProject("vented-box.tundo"));
        ASSERT_NE(S().P().Aperto, 0);
    }
    // Types a value into a window, its tool window opened first, and
    // presses nothing after it: a value the window takes, or with `refused`
    // one it refuses. The slot the value goes into and the value, and the
    // text the refusal names.
    struct Typed {
        int slot = -1;
        float value = 0;
        std::string named;
    };
    Typed TypeWithoutEnter(Where where, bool refused) {
        switch (where) {
            case Where::Project:
                Click(kVb);
                QTest::keyClick(Box(kVb), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(Box(kVb), refused ? "0" : "55");
                LetTheEventsRun();
                return {slot::Vb, refused ? 0.0f : 55.0f, ""};
            case Where::Power:
                // A power above 1000 W is refused.
                TypeOver(ProjectWidget().PowerBox(), refused ? "2000" : "350");
                return {slot::Pg, refused ? 2000.0f : 350.0f, "2000"};
            case Where::Configuration:
                // Ra beyond ten times the driver's Re is refused.
                TypeOver(Configuration()->RaBox(), refused ? "9999" : "2");
                return {slot::Ra, refused ? 9999.0f : 2.0f, "9999"};
            case Where::ActiveFilter:
                Press(Qt::Key_F5);
                // A corner of 3000 Hz or more is refused.
                TypeOver(Tool(ChildWindow::ActiveFilter)->Box(0), refused ? "3500" : "45");
                return {slot::Ft, refused ? 3500.0f : 45.0f, "3500"};
            case Where::PassiveFilter:
                Press(Qt::Key_F6);
                // An inductor of 200 mH or more is refused.
                TypeOver(Tool(ChildWindow::PassiveFilter)->Box(1), refused ? "250" : "3");
                return {slot::L, refused ? 250.0f : 3.0f, "250"};
            case Where::Room:
                Press(Qt::Key_F2);
                // The sample holds no room: the three sizes typed, a depth
                // of 0 refused.
                TypeOver(Tool(ChildWindow::Room)->Box(0), "5");
                TypeOver(Tool(ChildWindow::Room)->Box(1), "3");
                TypeOver(Tool(ChildWindow::Room)->Box(2), refused ? "0" : "4");
                return {slot::Profondita, refused ? 0.0f : 4.0f, "0"};
        }
        return {};
    }
    // What the box typed into shows.
    std::string ShownTyped(Where where) {
        switch (where) {
            case Where::Project: return Shown(kVb);
            case Where::Power: return ProjectWidget().PowerBox()->text().toStdString();
            case Where::Configuration: return Configuration()->RaBox()->text().toStdString();
            case Where::ActiveFilter: return ToolText(ChildWindow::ActiveFilter, 0);
            case Where::PassiveFilter: return ToolText(ChildWindow::PassiveFilter, 1);
            case Where::Room: return ToolText(ChildWindow::Room, 2);
        }
        return {};
    }
    // The command, its shortcut key pressed where the focus is (Exit from
    // the File menu); true when the program is still running.
    bool Run(ProjectCommand command) {
        if (command == ProjectCommand::Exit) return !Exit();
        const Qt::Key key = command == ProjectCommand::Save   ? Qt::Key_S
                            : command == ProjectCommand::Open ? Qt::Key_O
                                                              : Qt::Key_N;
        RunAsAUserEvent([&] {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : window.get(), key, Qt::ControlModifier);
        });
        return true;
    }
    // The value of a slot in a project file.
    static Variant SavedSlot(const std::string& file, int index) {
        return DecodeTundo(ReadBytes(file)).values[static_cast<std::size_t>(index)];
    }
};

// A value typed in any window and not taken with Enter is taken by each
// command: the file the command writes (Save, or Yes to the save question
// of Exit, Open and New Project) holds it, as the window showed it.
TEST_F(TypedValuesAtCommands, EachCommandTakesAValueTypedInAnyWindow) {
    for (const ProjectCommand command : kEveryCommand) {
        for (const Where where : kEveryWindow) {
            SCOPED_TRACE(std::string(Name(command)) + ", " + Name(where));
            StartWithSample();
            const Typed typed = TypeWithoutEnter(where, false);
            const std::string file = home / "saved.tundo";
            RemoveFile(file);
            desktop.threeWay = {MessageAnswer::Yes};
            desktop.saveAnswers = {file};
            const bool running = Run(command);
            EXPECT_EQ(running, command != ProjectCommand::Exit);
            ASSERT_TRUE(FileExists(file)) << "nothing was saved";
            EXPECT_EQ(SavedSlot(file, typed.slot).toSingle(), typed.value);
            if (running) {
                EXPECT_EQ(ParseNumber(ShownTyped(where)), typed.value) << "the box shows what the file holds";
                EXPECT_EQ(S().SlotSingle(typed.slot), typed.value);
            }
            desktop.saveAnswers.clear();
            desktop.threeWay.clear();
            Finish();
        }
    }
}

// A value typed and refused stops every command, with a message naming it:
// nothing is saved, opened or started, the program does not end, and the
// box still shows what was typed, not taken.
TEST_F(TypedValuesAtCommands, AValueTypedAndRefusedStopsEachCommandWithAWord) {
    for (const ProjectCommand command : kEveryCommand) {
        for (const Where where : kEveryWindow) {
            SCOPED_TRACE(std::string(Name(command)) + ", " + Name(where));
            StartWithSample();
            const Typed typed = TypeWithoutEnter(where, true);
            const float stored = S().SlotSingle(typed.slot);
            const std::string shown = ShownTyped(where);
            const std::size_t messages = desktop.shown.size();
            const std::size_t dialogs = desktop.fileDialogs.size();
            const std::size_t questions = desktop.questions.size();
            desktop.threeWay = {MessageAnswer::Yes};
            desktop.saveAnswers = {home / "saved.tundo"};
            EXPECT_TRUE(Run(command)) << "the program ended";
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(desktop.shown.size(), messages + 1) << ::testing::PrintToString(desktop.ShownTexts());
            // The project window's model names what it refuses in its own
            // words; the other windows' message names the value.
            if (where != Where::Project) {
                EXPECT_NE(desktop.shown.back().text.find("\xE2\x80\x9C" + typed.named + "\xE2\x80\x9D"),
                          std::string::npos)
                    << desktop.shown.back().text;
            }
            EXPECT_EQ(desktop.fileDialogs.size(), dialogs) << "a file dialog was shown";
            EXPECT_EQ(desktop.questions.size(), questions) << "a question was asked";
            EXPECT_FALSE(FileExists(home / "saved.tundo"));
            EXPECT_EQ(S().SlotSingle(typed.slot), stored);
            EXPECT_EQ(ShownTyped(where), shown);
            // (The project window's boxes keep the text they refused, for
            // the user to correct: the probe would read the project's.)
            if (where != Where::Project && where != Where::Power) {
                EXPECT_EQ(ProbeDisagreement(), "");
            }
            desktop.saveAnswers.clear();
            desktop.threeWay.clear();
            Finish();
        }
    }
}

// With the last project kept and "ask first" on, No to keeping a changed
// project asks the ordinary save question: Yes saves it into its own file,
// No leaves without it, Cancel calls the exit off. An unchanged project
// ends with no further question.
TEST_F(TypedValuesAtCommands, NoToKeepingAChangedProjectAsksTheSaveQuestion) {
    struct Case {
        const char* name;
        bool changed;
        MessageAnswer answer;
        bool ends;
        bool saved;
    };
    const Case cases[] = {{"changed, Yes", true, MessageAnswer::Yes, true, true},
                          {"changed, No", true, MessageAnswer::No, true, false},
                          {"unchanged", false, MessageAnswer::Cancel, true, false},
                          {"changed, Cancel", true, MessageAnswer::Cancel, false, false}};
    const std::string own = home / "own.tundo";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomic(own, ReadBytes(ProbeProject("vented-box.tundo"))));
        const std::string before = ReadBytes(own);
        Start({"/s"}, StartWith::LastProject, true);
        Open(own);
        ASSERT_NE(S().P().Aperto, 0);
        if (c.changed) Type(kVb, "55");
        ASSERT_EQ(S().Modificato, c.changed);
        const std::string keep = S().LanguageString(kStoreLastProjectString);
        const std::size_t threeWay = desktop.askedThreeWay.size();
        const std::size_t asked = desktop.asked.size();
        desktop.answers = {false};
        desktop.threeWay = {c.answer};
        desktop.saveAnswers = {own};
        EXPECT_EQ(Exit(), c.ends);
        // First whether to keep it (the save may then ask to replace the file).
        ASSERT_GT(desktop.asked.size(), asked);
        EXPECT_EQ(desktop.asked[asked], keep);
        EXPECT_EQ(desktop.askedThreeWay.size(), threeWay + (c.changed ? 1 : 0));
        if (c.saved) {
            EXPECT_EQ(SavedSlot(own, slot::Vb).toSingle(), 55.0f);
        } else {
            EXPECT_EQ(ReadBytes(own), before);
        }
        if (!c.ends && window) {
            EXPECT_EQ(ParseNumber(Shown(kVb)), 55.0f) << "the changes are still there";
            EXPECT_TRUE(S().Modificato);
        }
        desktop.saveAnswers.clear();
        Finish();
    }
}

}  // namespace
