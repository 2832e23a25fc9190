// A value typed and not yet taken counts in every window and for every
// command: Save, Exit, Open and New Project take it first, as Enter takes
// it, or stop with a message naming it; so do the commands that hand the
// project out of the program (Print, a graph copied or saved as a picture). And the exit that keeps the last
// project asks the save question of a changed project the user chose not to
// keep. Each case types into the real windows and runs the command as the
// user does, with its shortcut key where the typing left the focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/user_at_the_window.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/models/box_models.h"
#include "box-designer/procedures/report_test_support.h"
#include "box-designer/state/project_panel_layout.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/print_dialog_widget.h"
#include "common/files.h"
#include "common/numbers.h"
#include "platform/state_follower.h"
#include "data/project_files.h"
#include "data/project_record.h"
#include "support/file_bytes.h"

using namespace zeph;
using zeph::testing::LetTheEventsRun;
using zeph::testing::FirstDifference;
using zeph::testing::ShownProject;
using zeph::testing::GoldenProject;
using zeph::testing::ProbeProject;
using zeph::testing::ReadBytes;
using zeph::testing::RecordingPrinterHost;
using zeph::testing::RecordingPrintCanvas;
using zeph::testing::StartWith;
using zeph::testing::UserAtTheWindow;

namespace {

constexpr int kVb = 0;  // the vented panel's volume box
constexpr int kFb = 2;  // and its tuning box

// The windows a value is typed into.
// A value pasted over a box's text (select all, Ctrl+V) is typing too.
enum class Where { Project, Pasted, Power, Configuration, ActiveFilter, PassiveFilter, Room };
constexpr Where kEveryWindow[] = {Where::Project,       Where::Pasted,        Where::Power,
                                  Where::Configuration, Where::ActiveFilter, Where::PassiveFilter,
                                  Where::Room};

const char* Name(Where where) {
    switch (where) {
        case Where::Project: return "project window, Vb";
        case Where::Pasted: return "project window, Vb pasted";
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

// The commands that hand the project's values or curves out of the
// program: the report printed (Ctrl+P), a graph's picture copied or saved
// from the Graph menu or from the graph's own pop-up menu.
enum class OutputCommand { Print, CopyResponse, CopyImpedance, SaveResponse, SaveImpedance, PopUpCopy, PopUpSave };
constexpr OutputCommand kEveryOutput[] = {OutputCommand::Print,        OutputCommand::CopyResponse,
                                          OutputCommand::CopyImpedance, OutputCommand::SaveResponse,
                                          OutputCommand::SaveImpedance, OutputCommand::PopUpCopy,
                                          OutputCommand::PopUpSave};

const char* Name(OutputCommand command) {
    switch (command) {
        case OutputCommand::Print: return "Print";
        case OutputCommand::CopyResponse: return "Graph menu, copy response";
        case OutputCommand::CopyImpedance: return "Graph menu, copy impedance";
        case OutputCommand::SaveResponse: return "Graph menu, save response";
        case OutputCommand::SaveImpedance: return "Graph menu, save impedance";
        case OutputCommand::PopUpCopy: return "response graph's pop-up menu, copy";
        case OutputCommand::PopUpSave: return "impedance graph's pop-up menu, save";
    }
    return "";
}

// The user's choices that change the project besides the commands: the
// language flag, a box type or an alignment picked from its list, a memory
// recalled or stored, a driver loaded, an arrow key in a value box (the
// leakage Q), the symmetric band-pass box's absorbent picked with an
// alignment chosen and with none ("---"), the sealed box's filled column.
enum class Choice {
    LanguageSwitch,
    BoxType,
    Alignment,
    MemoryRecall,
    MemoryStore,
    LoadDriver,
    ArrowKey,
    AbsorbentWithAlignment,
    AbsorbentAlone,
    FilledColumn,
    Arrangement,
    Coils
};
constexpr Choice kEveryChoice[] = {Choice::LanguageSwitch,         Choice::BoxType,        Choice::Alignment,
                                   Choice::MemoryRecall,           Choice::MemoryStore,    Choice::LoadDriver,
                                   Choice::ArrowKey,               Choice::AbsorbentWithAlignment,
                                   Choice::AbsorbentAlone,         Choice::FilledColumn,   Choice::Arrangement,
                                   Choice::Coils};
constexpr int kQl = 3;  // the vented panel's leakage Q box
constexpr int kEmptyMemory = 1;
constexpr int kSealedType = 0, kSymmetricType = 2;

const char* Name(Choice choice) {
    switch (choice) {
        case Choice::LanguageSwitch: return "language switch";
        case Choice::BoxType: return "sealed box picked";
        case Choice::Alignment: return "alignment B6 picked";
        case Choice::MemoryRecall: return "memory recalled";
        case Choice::MemoryStore: return "memory stored";
        case Choice::LoadDriver: return "driver loaded";
        case Choice::ArrowKey: return "arrow key in Ql";
        case Choice::AbsorbentWithAlignment: return "absorbent picked, an alignment chosen";
        case Choice::AbsorbentAlone: return "absorbent picked, no alignment";
        case Choice::FilledColumn: return "sealed box's filled column picked";
        case Choice::Arrangement: return "two drivers picked in the configuration window";
        case Choice::Coils: return "coils in series picked";
    }
    return "";
}
// Whether the choice gives the project window's boxes (and the active
// filter) values of its own, over a value typed there and taken first.
bool GivesValuesOfItsOwn(Choice choice) {
    return choice == Choice::Alignment || choice == Choice::AbsorbentWithAlignment;
}

// Every text and line a report put on paper, in order.
std::string PrintedPage(const RecordingPrintCanvas& canvas) {
    std::ostringstream page;
    for (const RecordingPrintCanvas::Op& op : canvas.Ops()) {
        page << static_cast<int>(op.kind) << ' ' << op.x1 << ' ' << op.y1 << ' ' << op.x2 << ' ' << op.y2 << ' '
             << op.text << '\n';
    }
    return page.str();
}

class TypedValuesAtCommands : public UserAtTheWindow {
protected:
    // The print dialog prints on a recording page as soon as it shows, as
    // the user who presses Enter in it.
    void PrintOnARecordingPage() {
        RegisterChildWindow(ChildWindow::Print, [this](ProjectSession& session, QWidget* parent) -> QWidget* {
            ++printDialogs;
            if (onPrintDialog) onPrintDialog(session);
            auto* dialog = new PrintDialogWidget(session, &printer, {}, parent);
            QTimer::singleShot(0, dialog, [dialog] { dialog->cmdOk_Click(); });
            return dialog;
        });
    }
    // Runs an output command as the user does, and gives what left the
    // program: the printed page, or the picture on the clipboard or in the
    // file the save dialog was answered with ("" when nothing left).
    std::string Output(OutputCommand command) {
        const std::string picture = home / "graph.png";
        RemoveFile(picture);
        printer.canvas.reset();
        QApplication::clipboard()->setText("before");
        desktop.saveAnswers = {picture};
        const auto fromMenu = [this](BodeGraphWidget* graph, GraphMenuCommand wanted) {
            RunAsAUserEvent([&] {
                for (QAction* item : graph->BuildMenu()->actions())
                    if (item->data().toInt() == static_cast<int>(wanted)) item->trigger();
            });
        };
        switch (command) {
            case OutputCommand::Print:
                RunAsAUserEvent([&] {
                    QWidget* focus = QApplication::focusWidget();
                    QTest::keyClick(focus ? focus : window.get(), Qt::Key_P, Qt::ControlModifier);
                });
                break;
            case OutputCommand::CopyResponse: Command(MenuCommand::CopyResponse); break;
            case OutputCommand::CopyImpedance: Command(MenuCommand::CopyImpedance); break;
            case OutputCommand::SaveResponse: Command(MenuCommand::SaveResponse); break;
            case OutputCommand::SaveImpedance: Command(MenuCommand::SaveImpedance); break;
            case OutputCommand::PopUpCopy: fromMenu(Graphs()->ResponseGraph(), GraphMenuCommand::CopyImage); break;
            case OutputCommand::PopUpSave: fromMenu(Graphs()->ImpedanceGraph(), GraphMenuCommand::SaveImage); break;
        }
        desktop.saveAnswers.clear();
        switch (command) {
            case OutputCommand::Print: return printer.canvas ? PrintedPage(*printer.canvas) : std::string();
            case OutputCommand::SaveResponse:
            case OutputCommand::SaveImpedance:
            case OutputCommand::PopUpSave: return FileExists(picture) ? ReadBytes(picture) : std::string();
            default: {
                const QImage image = QApplication::clipboard()->image();
                return image.isNull() ? std::string()
                                      : std::string(reinterpret_cast<const char*>(image.constBits()),
                                                    static_cast<std::size_t>(image.sizeInBytes()));
            }
        }
    }

    RecordingPrinterHost printer;
    int printDialogs = 0;
    std::function<void(ProjectSession&)> onPrintDialog;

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
                return {FirstBoxSlot(), refused ? 0.0f : 55.0f, "0"};
            case Where::Pasted:
                QApplication::clipboard()->setText(refused ? "0" : "55");
                Click(kVb);
                QTest::keyClick(Box(kVb), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(Box(kVb), Qt::Key_V, Qt::ControlModifier);
                LetTheEventsRun();
                // The paste shows the number rewritten with two decimals.
                return {FirstBoxSlot(), refused ? 0.0f : 55.0f, Shown(kVb)};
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
    // The slot of the panel's first box (the vented box's Vb) for the box
    // type shown.
    int FirstBoxSlot() {
        for (const PanelRow& row : PanelLayoutOf(S().SlotInteger(slot::TipoSistema)).rows)
            if (row.row == kVb) return row.slot;
        return -1;
    }
    // What the box typed into shows ("closed" once its window is).
    std::string ShownTyped(Where where) {
        const ChildWindow tools[] = {ChildWindow::ActiveFilter, ChildWindow::PassiveFilter, ChildWindow::Room};
        const Where toolWheres[] = {Where::ActiveFilter, Where::PassiveFilter, Where::Room};
        for (std::size_t i = 0; i < std::size(tools); ++i)
            if (where == toolWheres[i] && !Tool(tools[i])) return "closed";
        switch (where) {
            case Where::Project:
            case Where::Pasted: return Shown(kVb);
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
    // Runs `step` with the save question answered Yes and the save dialog
    // ready: it must stop with one message that quotes `text` (and names
    // `box` when given), no file dialog, no question and nothing saved.
    void ExpectStoppedByARefusal(const std::function<void()>& step, const std::string& text,
                                 const std::string& box = {}) {
        const std::size_t messages = desktop.shown.size();
        const std::size_t dialogs = desktop.fileDialogs.size();
        const std::size_t questions = desktop.questions.size();
        desktop.threeWay = {MessageAnswer::Yes};
        desktop.saveAnswers = {home / "saved.tundo"};
        step();
        desktop.saveAnswers.clear();
        desktop.threeWay.clear();
        ASSERT_NE(window, nullptr) << "the program ended";
        ASSERT_EQ(desktop.shown.size(), messages + 1) << ::testing::PrintToString(desktop.ShownTexts());
        const std::string& said = desktop.shown.back().text;
        EXPECT_NE(said.find("\xE2\x80\x9C" + text + "\xE2\x80\x9D"), std::string::npos) << said;
        if (!box.empty()) {
            EXPECT_NE(said.find(box), std::string::npos) << said;
        }
        EXPECT_EQ(desktop.fileDialogs.size(), dialogs) << "a file dialog was shown";
        EXPECT_EQ(desktop.questions.size(), questions) << "a question was asked";
        EXPECT_FALSE(FileExists(home / "saved.tundo"));
    }

    // The user's choices that change the project outside the File menu's
    // commands, each made as the user makes it; `Prepare` runs before the
    // typing (a memory kept, a driver file made ready).
    void Prepare(Choice choice) {
        if (choice == Choice::MemoryRecall) {
            QTest::mouseClick(Graphs()->MemoryButton(0), Qt::LeftButton);
            LetTheEventsRun();
        }
        if (choice == Choice::LoadDriver) driver = DriverFile();
        if (choice == Choice::AbsorbentWithAlignment || choice == Choice::AbsorbentAlone) {
            // The symmetric box computed by its first alignment; "---" then
            // keeps its values and applies nothing.
            PickBoxType(kSymmetricType);
            PickAlignment(1);
            if (choice == Choice::AbsorbentAlone) PickAlignment(0);
            ASSERT_EQ(S().noResults, NoResults::None);
        }
        if (choice == Choice::Coils) {
            // Two drivers, their coils in parallel.
            Pick(Configuration()->ConfigurationList(), 1);
            ASSERT_TRUE(Configuration()->SeriesOption()->isEnabled());
            ASSERT_FALSE(Configuration()->SeriesOption()->isChecked());
        }
        if (choice == Choice::FilledColumn) {
            // The sealed box solved from its volume.
            PickBoxType(kSealedType);
            Type(kVb, "40");
            ASSERT_TRUE(ProjectWidget().FullOption()->isEnabled());
        }
    }
    void Make(Choice choice) {
        switch (choice) {
            // The home keeps the language chosen last: the other one.
            case Choice::LanguageSwitch: SwitchLanguage(session->language->CurrentLanguage() == "italiano.lng" ? 0 : 1); break;
            case Choice::BoxType: PickBoxType(0); break;
            case Choice::Alignment: PickAlignment(6); break;
            case Choice::MemoryRecall:
                QTest::mouseClick(Graphs()->MemoryButton(0), Qt::LeftButton);
                LetTheEventsRun();
                break;
            case Choice::MemoryStore:
                QTest::mouseClick(Graphs()->MemoryButton(kEmptyMemory), Qt::LeftButton);
                LetTheEventsRun();
                break;
            case Choice::AbsorbentWithAlignment:
            case Choice::AbsorbentAlone: {
                QComboBox* list = ProjectWidget().AbsorbentList(1);
                Pick(list, 1 - list->currentIndex());
                break;
            }
            case Choice::FilledColumn:
                QTest::mouseClick(ProjectWidget().FullOption(), Qt::LeftButton);
                LetTheEventsRun();
                break;
            case Choice::LoadDriver:
                desktop.files.push_back(driver);
                Command(MenuCommand::LoadDriver);
                break;
            case Choice::ArrowKey:
                Click(kQl);
                Key(kQl, Qt::Key_Up);
                break;
            case Choice::Arrangement: Pick(Configuration()->ConfigurationList(), 1); break;
            case Choice::Coils:
                QTest::mouseClick(Configuration()->SeriesOption(), Qt::LeftButton);
                LetTheEventsRun();
                break;
        }
    }
    // Whether the choice was made: the language, the box type, the
    // alignment, the driver, the step. (A memory of the project itself
    // shows in what the boxes show.)
    std::string Made(Choice choice) {
        switch (choice) {
            case Choice::LanguageSwitch: return session->language->CurrentLanguage();
            case Choice::BoxType: return std::to_string(S().SlotInteger(slot::TipoSistema));
            case Choice::Alignment: return std::to_string(ProjectWidget().AlignmentList()->currentIndex());
            case Choice::MemoryRecall: return {};
            case Choice::MemoryStore: return std::to_string(S().records.MemorieUsate[kEmptyMemory]);
            case Choice::LoadDriver: return S().ProjectSpeaker.Name();
            case Choice::ArrowKey: return Shown(kQl);
            case Choice::AbsorbentWithAlignment:
            case Choice::AbsorbentAlone:
                return std::to_string(ProjectWidget().AbsorbentList(1)->currentIndex()) + " " +
                       std::to_string(S().SlotInteger(slot::AssorbenteSim1));
            case Choice::FilledColumn:
                return std::to_string(ProjectWidget().FullOption()->isChecked()) + " " +
                       std::to_string(S().SlotInteger(slot::GraficoChiusa));
            case Choice::Arrangement:
                return std::to_string(Configuration()->ConfigurationList()->currentIndex()) + " " +
                       std::to_string(S().SlotInteger(slot::Configurazione));
            case Choice::Coils:
                return std::to_string(Configuration()->SeriesOption()->isChecked()) + " " +
                       std::to_string(S().SlotInteger(slot::Bobine));
        }
        return {};
    }
    // A change of the project made as the user makes it, with the slot it
    // changes; `before` readies the project for it.
    struct ProjectChange {
        const char* name;
        std::function<void(TypedValuesAtCommands&)> before;
        std::function<void(TypedValuesAtCommands&)> flip;
        int slot;
    };
    static std::vector<ProjectChange> EachSwitch();
    // A fresh program with the vented sample open, readied for `change`.
    void OpenReadiedFor(const ProjectChange& change) {
        Start({"/s"}, StartWith::Nothing, false);
        Open(GoldenProject("vented.tundo"));
        ASSERT_NE(S().P().Aperto, 0);
        change.before(*this);
    }
    std::string driver;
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
            // One message, naming the value, also when the model refused it.
            ExpectStoppedByARefusal([&] { EXPECT_TRUE(Run(command)) << "the program ended"; }, typed.named);
            if (!window) return;
            EXPECT_EQ(S().SlotSingle(typed.slot), stored);
            EXPECT_EQ(ShownTyped(where), shown);
            // (The project window's boxes keep the text they refused, for
            // the user to correct: the probe would read the project's.)
            if (where != Where::Project && where != Where::Pasted && where != Where::Power) {
                EXPECT_EQ(ProbeDisagreement(), "");
            }
            Finish();
        }
    }
}

// The report and the graphs' pictures carry what the windows show: a value
// typed and not taken with Enter is taken before they are made, and they
// come out as after Enter in the box.
TEST_F(TypedValuesAtCommands, WhatLeavesTheProgramCarriesAValueTypedAndNotTaken) {
    PrintOnARecordingPage();
    for (const OutputCommand command : kEveryOutput) {
        SCOPED_TRACE(Name(command));
        StartWithSample();
        Type(kVb, "55");
        const std::string afterEnter = Output(command);
        ASSERT_FALSE(afterEnter.empty()) << "nothing left the program";
        Finish();

        StartWithSample();
        TypeWithoutEnter(Where::Project, false);
        EXPECT_TRUE(Output(command) == afterEnter) << "it does not show the value typed";
        EXPECT_EQ(S().SlotSingle(slot::Vb), 55.0f);
        EXPECT_EQ(ParseNumber(Shown(kVb)), 55.0f);
        Finish();
    }
}

// Print takes the value typed in any window before its dialog opens: the
// job reads the project with it, and the report prints it as the box
// shows it where the report has a line for it.
TEST_F(TypedValuesAtCommands, PrintTakesAValueTypedInAnyWindow) {
    PrintOnARecordingPage();
    for (const Where where : kEveryWindow) {
        SCOPED_TRACE(Name(where));
        StartWithSample();
        const Typed typed = TypeWithoutEnter(where, false);
        float atTheDialog = -1;
        onPrintDialog = [&](ProjectSession& session) { atTheDialog = session.SlotSingle(typed.slot); };
        ASSERT_FALSE(Output(OutputCommand::Print).empty()) << "nothing was printed";
        EXPECT_EQ(atTheDialog, typed.value);
        EXPECT_EQ(ParseNumber(ShownTyped(where)), typed.value);
        if (where == Where::Project || where == Where::Pasted || where == Where::Power ||
            where == Where::Configuration) {
            EXPECT_TRUE(zeph::testing::Printed(*printer.canvas, ShownTyped(where))) << ShownTyped(where);
        }
        EXPECT_EQ(ProbeDisagreement(), "");
        onPrintDialog = nullptr;
        Finish();
    }
}

// A value typed and refused keeps the project in: no print dialog, nothing
// on the clipboard, no file dialog, a message naming it, and the box still
// shows what was typed.
TEST_F(TypedValuesAtCommands, AValueTypedAndRefusedKeepsEachOutputIn) {
    PrintOnARecordingPage();
    for (const OutputCommand command : kEveryOutput) {
        for (const Where where : kEveryWindow) {
            SCOPED_TRACE(std::string(Name(command)) + ", " + Name(where));
            StartWithSample();
            const Typed typed = TypeWithoutEnter(where, true);
            const float stored = S().SlotSingle(typed.slot);
            const std::string shown = ShownTyped(where);
            const std::size_t messages = desktop.shown.size();
            const std::size_t dialogs = desktop.fileDialogs.size();
            const int prints = printDialogs;
            EXPECT_TRUE(Output(command).empty()) << "something left the program";
            EXPECT_EQ(printDialogs, prints) << "the print dialog opened";
            EXPECT_EQ(desktop.fileDialogs.size(), dialogs) << "a file dialog was shown";
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before");
            ASSERT_EQ(desktop.shown.size(), messages + 1) << ::testing::PrintToString(desktop.ShownTexts());
            EXPECT_NE(desktop.shown.back().text.find("\xE2\x80\x9C" + typed.named + "\xE2\x80\x9D"),
                      std::string::npos)
                << desktop.shown.back().text;
            EXPECT_EQ(S().SlotSingle(typed.slot), stored);
            EXPECT_EQ(ShownTyped(where), shown);
            Finish();
        }
    }
}

// A power or lower limit typed and not yet taken marks the OK image red, as
// a value typed into a value box does: the box shows a value the project
// does not hold. Taking it (Enter in its box or in another box, a click on
// the OK image, a command) turns the image blue; a value refused leaves it
// red.
TEST_F(TypedValuesAtCommands, APowerOrLowerLimitTypedMarksTheWindowPending) {
    enum class Take { Enter, OkImage, Command, EnterInAValueBox };
    struct Case {
        const char* name;
        bool flm;
        const char* typed;
        Take take;
        bool taken;
    };
    const Case cases[] = {
        {"Pg, Enter", false, "350", Take::Enter, true},
        {"Pg, OK image", false, "350", Take::OkImage, true},
        {"Pg, Save", false, "350", Take::Command, true},
        {"Pg, Enter in Vb", false, "350", Take::EnterInAValueBox, true},
        {"Pg refused, Enter", false, "2000", Take::Enter, false},
        {"Pg refused, OK image", false, "2000", Take::OkImage, false},
        {"Pg refused, Save", false, "2000", Take::Command, false},
        // No power drives nothing: the box would show 0 with another power
        // in force.
        {"Pg 0 refused, Enter", false, "0", Take::Enter, false},
        {"Pg 0 refused, OK image", false, "0", Take::OkImage, false},
        {"Pg 0 refused, Save", false, "0", Take::Command, false},
        {"Flm, Enter", true, "33", Take::Enter, true},
        {"Flm, OK image", true, "33", Take::OkImage, true},
        {"Flm, Save", true, "33", Take::Command, true},
        {"Flm, Enter in Vb", true, "33", Take::EnterInAValueBox, true},
        {"Flm refused, Enter", true, "5", Take::Enter, false},
        {"Flm refused, OK image", true, "5", Take::OkImage, false},
        {"Flm refused, Save", true, "5", Take::Command, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithSample();
        const ProjectWindow& w = S().frmProgetto;
        QLineEdit* box = c.flm ? ProjectWidget().LowerLimitBox() : ProjectWidget().PowerBox();
        const int field = c.flm ? slot::Flm : slot::Pg;
        const float stored = S().SlotSingle(field);
        ASSERT_EQ(w.OkPicture(), kOkBluePicture);
        TypeOver(box, c.typed);
        EXPECT_EQ(w.OkPicture(), kOkRedPicture) << "typing did not mark the value pending";
        desktop.saveAnswers = {home / "saved.tundo"};
        switch (c.take) {
            case Take::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                LetTheEventsRun();
                break;
            case Take::OkImage:
                QTest::mouseClick(ProjectWidget().OkButton(), Qt::LeftButton);
                LetTheEventsRun();
                break;
            case Take::Command: Run(ProjectCommand::Save); break;
            case Take::EnterInAValueBox: Type(kVb, "55"); break;
        }
        desktop.saveAnswers.clear();
        EXPECT_EQ(ParseNumber(box->text().toStdString()), ParseNumber(c.typed)) << "the box lost the typing";
        EXPECT_EQ(S().SlotSingle(field), c.taken ? ParseNumber(c.typed) : stored);
        EXPECT_EQ(w.OkPicture(), c.taken ? kOkBluePicture : kOkRedPicture);
        Finish();
    }
}

// A value the box's model refuses, typed without Enter, pasted over, emptied
// or refused before and left in its box, stops every command with one
// message that names it: nothing is saved, opened or started, the box still
// shows it, waiting, and the project keeps what it had. So again at the next
// command, with or without another value waiting beside it.
TEST_F(TypedValuesAtCommands, AValueTheModelRefusesStopsEachCommandNamingIt) {
    struct Case {
        const char* name;
        const char* sample;
        bool power;      // typed into Pg, else into the panel's first box
        const char* text;
        bool enterFirst;  // Enter pressed in it first, refused then
        bool powerBeside;
        const char* boxBeside;  // typed into the panel's first box first, a value it takes alone
        const char* named;
        int slot;
    };
    const Case cases[] = {
        {"Pg 0, sealed", "sealed-box.tundo", true, "0", false, false, nullptr, "Pg", slot::Pg},
        {"Pg 0, Vc 52 typed beside, sealed", "sealed-box.tundo", true, "0", false, false, "52", "Pg", slot::Pg},
        {"Vb 0 refused by Enter", "vented-box.tundo", false, "0", true, false, nullptr, "Vb", slot::Vb},
        {"Vb 0 refused by Enter, Pg typed beside", "vented-box.tundo", false, "0", true, true, nullptr, "Vb",
         slot::Vb},
        {"Vb 0 typed, Pg typed beside", "vented-box.tundo", false, "0", false, true, nullptr, "Vb", slot::Vb},
        {"Vc emptied, sealed", "sealed-box.tundo", false, "", false, false, nullptr, "Vc", slot::Vc},
    };
    for (const ProjectCommand command : kEveryCommand) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Name(command)) + ", " + c.name);
            Start({"/s"}, StartWith::Nothing, false);
            Open(ProbeProject(c.sample));
            const float stored = S().SlotSingle(c.slot);
            QLineEdit* box = c.power ? ProjectWidget().PowerBox() : Box(0);
            if (c.boxBeside) {
                Click(0);
                TypeOver(Box(0), c.boxBeside);
            }
            if (!c.power) Click(0);
            TypeOver(box, c.text);
            if (!*c.text) {
                QTest::keyClick(box, Qt::Key_Backspace);
                LetTheEventsRun();
            }
            if (c.enterFirst) {
                QTest::keyClick(box, Qt::Key_Return);
                LetTheEventsRun();
            }
            if (c.powerBeside) TypeOver(ProjectWidget().PowerBox(), "350");
            EXPECT_EQ(S().frmProgetto.OkPicture(), kOkRedPicture) << "the value does not show as waiting";
            for (int time = 1; time <= 2; ++time) {
                SCOPED_TRACE(time);
                ExpectStoppedByARefusal([&] { EXPECT_TRUE(Run(command)) << "the program ended"; }, c.text,
                                        c.named);
                if (!window) return;
                EXPECT_EQ(S().SlotSingle(c.slot), stored);
                EXPECT_EQ(box->text().toStdString(), c.text) << "the box lost what it showed";
                EXPECT_EQ(S().frmProgetto.OkPicture(), kOkRedPicture);
                // The box named is the one marked.
                const ProjectWindow& w = S().frmProgetto;
                EXPECT_NE((c.power ? w.txtPg : w.txtValue[0]).BackColor, kColorWhite);
                if (c.boxBeside) {
                    EXPECT_EQ(w.txtValue[0].BackColor, kColorWhite) << "the value beside is marked";
                }
            }
            Finish();
        }
    }
}

// A power or lower limit refused by a command and typed back to the value
// in force waits no more, and the next commit takes its refusal's mark
// away: the box shows a value the project holds.
TEST_F(TypedValuesAtCommands, ADriveLevelTypedBackLosesTheMarkOfItsRefusal) {
    for (const bool flm : {false, true}) {
        SCOPED_TRACE(flm ? "Flm" : "Pg");
        StartWithSample();
        QLineEdit* box = flm ? ProjectWidget().LowerLimitBox() : ProjectWidget().PowerBox();
        const TextBoxState& state = flm ? S().frmProgetto.txtFlm : S().frmProgetto.txtPg;
        const std::string inForce = box->text().toStdString();
        TypeOver(box, flm ? "5" : "2000");
        ExpectStoppedByARefusal([&] { Run(ProjectCommand::Save); }, flm ? "5" : "2000");
        ASSERT_EQ(state.BackColor, kColorRed);
        TypeOver(box, inForce.c_str());
        Type(kVb, "55");
        EXPECT_EQ(S().SlotSingle(slot::Vb), 55.0f);
        EXPECT_EQ(state.BackColor, kColorWhite) << "the box is still marked";
        Finish();
    }
}

// A command with values waiting in three windows takes them as one edit: the
// box is solved once, and the file holds all three.
TEST_F(TypedValuesAtCommands, ValuesWaitingInThreeWindowsAreSolvedOnce) {
    StartWithSample();
    static int solves = 0;
    S().boxModels[1].Calcola = [](ModelSession& m, int field, bool readFields, bool fromAlignment) {
        ++solves;
        CalcolaReflex(m, field, readFields, fromAlignment);
    };
    const Typed typed[] = {TypeWithoutEnter(Where::Project, false), TypeWithoutEnter(Where::Configuration, false),
                           TypeWithoutEnter(Where::PassiveFilter, false)};
    solves = 0;
    const std::string file = home / "saved.tundo";
    desktop.saveAnswers = {file};
    Run(ProjectCommand::Save);
    desktop.saveAnswers.clear();
    EXPECT_EQ(solves, 1);
    ASSERT_TRUE(FileExists(file));
    for (const Typed& t : typed) EXPECT_EQ(SavedSlot(file, t.slot).toSingle(), t.value) << t.slot;
    EXPECT_EQ(ProbeDisagreement(), "");
}

// After a value refused in the project window, Enter in the configuration
// window takes Ra and computes the stored project with the driver it gives,
// the refused text left waiting in its box: the same outcome whether or not
// a power waits beside it, and the box never loses its results.
TEST_F(TypedValuesAtCommands, EnterInAnotherWindowAfterARefusalDoesNotDependOnWhatElseWaits) {
    std::vector<float> f3dB;
    for (const bool powerBeside : {false, true}) {
        SCOPED_TRACE(powerBeside ? "Pg typed beside" : "nothing beside");
        StartWithSample();
        Type(kVb, "0");
        if (powerBeside) TypeOver(ProjectWidget().PowerBox(), "350");
        TypeOver(Configuration()->RaBox(), "1");
        QTest::keyClick(Configuration()->RaBox(), Qt::Key_Return);
        LetTheEventsRun();
        EXPECT_EQ(S().noResults, NoResults::None) << "the results went";
        EXPECT_EQ(S().SlotSingle(slot::Ra), 1.0f) << "Ra was not taken";
        // The refused text stays, marked and waiting: the stored volume is
        // not written over it without a word.
        EXPECT_EQ(Shown(kVb), "0");
        EXPECT_TRUE(S().frmProgetto.Waiting(kVb));
        EXPECT_EQ(S().frmProgetto.txtValue[kVb].BackColor, kColorRed);
        f3dB.push_back(S().SlotSingle(slot::F3dB));
        Finish();
    }
    EXPECT_EQ(f3dB[0], f3dB[1]);
}

// Esc in the project window takes back its own typing only: a value typed
// or proposed in a tool window stays in its box, still waiting, and the next
// command takes it.
TEST_F(TypedValuesAtCommands, EscInTheProjectWindowLeavesTheOtherWindowsTyping) {
    for (const Where where : {Where::Configuration, Where::ActiveFilter, Where::PassiveFilter, Where::Room}) {
        SCOPED_TRACE(Name(where));
        StartWithSample();
        const Typed typed = TypeWithoutEnter(where, false);
        const std::string shown = ShownTyped(where);
        Click(kVb);
        Key(kVb, Qt::Key_Escape);
        EXPECT_EQ(ShownTyped(where), shown) << "the typing went";
        const std::string file = home / "saved.tundo";
        desktop.saveAnswers = {file};
        Run(ProjectCommand::Save);
        desktop.saveAnswers.clear();
        ASSERT_TRUE(FileExists(file));
        EXPECT_EQ(SavedSlot(file, typed.slot).toSingle(), typed.value);
        Finish();
    }
    // The active filter's proposal stays the proposal.
    StartWithSample();
    Press(Qt::Key_F5);
    const std::string ft = ToolText(ChildWindow::ActiveFilter, 0), qt = ToolText(ChildWindow::ActiveFilter, 1);
    Click(kVb);
    Key(kVb, Qt::Key_Escape);
    EXPECT_EQ(ToolText(ChildWindow::ActiveFilter, 0), ft);
    EXPECT_EQ(ToolText(ChildWindow::ActiveFilter, 1), qt);
    EXPECT_EQ(Look(ChildWindow::ActiveFilter), kPictureOkRed);
}

// A click on the undo image while something waits takes back the newest
// change first: the waiting texts of every window go, each box showing the
// value in force again, unmarked, and nothing else changes (the project,
// the step taken before, the undo image). The next click restores the undo
// copy. So for a value typed and for one refused by a command and left in
// its box.
TEST_F(TypedValuesAtCommands, TheUndoImageTakesBackWhatWaitsFirst) {
    const auto clickUndo = [this] {
        ASSERT_TRUE(Graphs()->UndoImage()->isEnabled());
        QTest::mouseClick(Graphs()->UndoImage(), Qt::LeftButton);
        LetTheEventsRun();
    };
    // The mark of the box typed into.
    const auto marked = [this](Where where) {
        const TextBoxState* box = nullptr;
        switch (where) {
            case Where::Project:
            case Where::Pasted: box = &S().frmProgetto.txtValue[kVb]; break;
            case Where::Power: box = &S().frmProgetto.txtPg; break;
            case Where::Configuration: box = &S().frmConfigurazione.txtRa; break;
            case Where::ActiveFilter: box = &ToolEdit(ToolWindow::ActiveFilter).Box(S(), 0); break;
            case Where::PassiveFilter: box = &ToolEdit(ToolWindow::PassiveFilter).Box(S(), 1); break;
            case Where::Room: box = &ToolEdit(ToolWindow::Room).Box(S(), 2); break;
        }
        return box->BackColor != kColorWhite;
    };
    for (const bool refused : {false, true}) {
        for (const Where where : kEveryWindow) {
            SCOPED_TRACE(std::string(Name(where)) + (refused ? ", refused by Save" : ", typed"));
            StartWithSample();
            const std::string opened = Shown(kQl);
            // An arrow step enables the undo image, with the project as
            // opened for its copy.
            Click(kQl);
            Key(kQl, Qt::Key_Up);
            const std::string stepped = Shown(kQl);
            ASSERT_NE(stepped, opened);
            const Typed typed = TypeWithoutEnter(where, refused);
            if (refused) ExpectStoppedByARefusal([&] { Run(ProjectCommand::Save); }, typed.named);
            ASSERT_TRUE(AnythingWaiting(S()));
            const std::string project = AsSavedNow();

            clickUndo();
            EXPECT_FALSE(AnythingWaiting(S()));
            EXPECT_EQ(S().frmProgetto.OkPicture(), kOkBluePicture);
            EXPECT_FALSE(marked(where)) << "the box is still marked";
            // The box shows the value in force (the active filter its
            // proposal, as when it opened).
            if (!S().frmFiltroAttivo.ShowsProposal || where != Where::ActiveFilter) {
                EXPECT_EQ(ParseNumber(ShownTyped(where)), S().SlotSingle(typed.slot)) << ShownTyped(where);
            }
            EXPECT_EQ(AsSavedNow(), project) << "the project changed";
            EXPECT_EQ(Shown(kQl), stepped) << "the step was taken back";
            EXPECT_TRUE(Graphs()->UndoImage()->isEnabled());

            clickUndo();
            EXPECT_EQ(Shown(kQl), opened) << "the undo copy was not restored";
            EXPECT_FALSE(Graphs()->UndoImage()->isEnabled());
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
        ASSERT_EQ(Modificato(S()), c.changed);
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
            EXPECT_TRUE(Modificato(S()));
        }
        desktop.saveAnswers.clear();
        Finish();
    }
}

// A choice made while a value waits takes it first, as the commands do:
// right after the choice the project holds it, and the box shows it taken.
// (The alignment gives the box and the active filter values of its own,
// and a memory recalled gives back the whole project it kept.)
TEST_F(TypedValuesAtCommands, EachChoiceTakesAValueTypedInAnyWindowFirst) {
    for (const Choice choice : kEveryChoice) {
        if (choice == Choice::MemoryRecall) continue;
        for (const Where where : kEveryWindow) {
            const bool replaced = GivesValuesOfItsOwn(choice) &&
                                  (where == Where::Project || where == Where::Pasted || where == Where::ActiveFilter);
            if (replaced) continue;
            SCOPED_TRACE(std::string(Name(choice)) + ", " + Name(where));
            StartWithSample();
            Prepare(choice);
            const Typed typed = TypeWithoutEnter(where, false);
            const std::size_t messages = desktop.shown.size();
            Make(choice);
            EXPECT_EQ(desktop.shown.size(), messages) << ::testing::PrintToString(desktop.ShownTexts());
            EXPECT_EQ(S().SlotSingle(typed.slot), typed.value) << "the value was not taken";
            // The memory holds what the windows showed.
            if (choice == Choice::MemoryStore) {
                EXPECT_EQ(S().records.Memorie[kEmptyMemory].Valori[static_cast<std::size_t>(typed.slot)].toSingle(),
                          typed.value);
            }
            // (The alignment closes the passive filter's window.)
            if (where != Where::Project && where != Where::Pasted && ShownTyped(where) != "closed") {
                EXPECT_EQ(ParseNumber(ShownTyped(where)), typed.value) << "the box lost the value";
            }
            Finish();
        }
    }
}

// A choice made while a refused value waits stops, with one message that
// names the value: the choice is not made, and the box still shows what was
// typed, not taken.
TEST_F(TypedValuesAtCommands, AValueTypedAndRefusedStopsEachChoiceWithAWord) {
    for (const Choice choice : kEveryChoice) {
        for (const Where where : kEveryWindow) {
            SCOPED_TRACE(std::string(Name(choice)) + ", " + Name(where));
            StartWithSample();
            Prepare(choice);
            const std::string before = Made(choice);
            const Typed typed = TypeWithoutEnter(where, true);
            const float stored = S().SlotSingle(typed.slot);
            const std::string shown = ShownTyped(where);
            ExpectStoppedByARefusal([&] { Make(choice); }, typed.named);
            if (!window) return;
            EXPECT_EQ(Made(choice), before) << "the choice was made";
            EXPECT_EQ(S().SlotSingle(typed.slot), stored);
            EXPECT_EQ(ShownTyped(where), shown) << "the box lost what was typed";
            desktop.files.clear();
            Finish();
        }
    }
}

// A project whose values come back to those it was saved or opened with is
// unchanged: Exit (or, for a last project reopened at the start, Open) asks
// nothing. A whole number read from the file and the
// same number typed are one value.
TEST_F(TypedValuesAtCommands, AProjectBackToItsSavedValuesIsUnchanged) {
    struct Case {
        const char* name;
        std::function<void(TypedValuesAtCommands&, const std::string& vb)> steps;
        bool changed;
    };
    const Case cases[] = {
        {"Vb 60, then 50 again", [](TypedValuesAtCommands& t, const std::string& vb) {
             t.Type(kVb, "60");
             t.Type(kVb, vb);
         }, false},
        {"Vb 60", [](TypedValuesAtCommands& t, const std::string&) { t.Type(kVb, "60"); }, true},
        {"Vb stepped up and down", [](TypedValuesAtCommands& t, const std::string&) {
             t.Click(kVb);
             t.Key(kVb, Qt::Key_Up);
             t.Key(kVb, Qt::Key_Down);
         }, false},
        {"sealed box picked, then vented again", [](TypedValuesAtCommands& t, const std::string&) {
             t.PickBoxType(0);
             t.PickBoxType(1);
         }, false},
        // Only which box drives the calculation differs: Fb's value in force,
        // typed without its zero decimals, into Fb, while Vb drives.
        {"Fb's value in force typed into Fb", [](TypedValuesAtCommands& t, const std::string&) {
             std::string fb = t.Shown(kFb);
             ASSERT_EQ(fb.substr(fb.size() - 3), ".00");
             t.Type(kFb, fb.substr(0, fb.size() - 3));
         }, false},
    };
    enum class From { Opened, Saved, LastProject };
    for (const From from : {From::Opened, From::Saved, From::LastProject}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (from == From::Saved         ? ", after a save"
                                                : from == From::LastProject ? ", as the last project reopened at start"
                                                                            : ", as opened"));
            if (from == From::LastProject) {
                // The program left with the sample shown keeps it, and the
                // next start opens it again.
                Start({"/s"}, StartWith::LastProject, false);
                Open(ProbeProject("vented-box.tundo"));
                ASSERT_TRUE(Exit());
                Start({"/s"}, StartWith::LastProject, false);
                ASSERT_NE(S().P().Aperto, 0);
                ASSERT_FALSE(Modificato(S()));
                ASSERT_FALSE(window->isWindowModified());
            } else {
                StartWithSample();
            }
            if (from == From::Saved) {
                // Saved after a change: the saved values are the ones to come back to.
                Type(kVb, "45");
                Save(home / "saved.tundo");
                ASSERT_FALSE(Modificato(S()));
            }
            c.steps(*this, Shown(kVb));
            EXPECT_EQ(Modificato(S()), c.changed);
            EXPECT_EQ(window->isWindowModified(), c.changed);
            const std::size_t questions = desktop.askedThreeWay.size();
            desktop.threeWay = {MessageAnswer::No};
            if (from == From::LastProject) {
                // The exit keeps the last project without a question: Open asks.
                Open(ProbeProject("sealed-box.tundo"));
                EXPECT_EQ(desktop.askedThreeWay.size(), questions + (c.changed ? 1 : 0));
                Finish();
            } else {
                EXPECT_TRUE(Exit());
                EXPECT_EQ(desktop.askedThreeWay.size(), questions + (c.changed ? 1 : 0));
            }
            desktop.threeWay.clear();
        }
    }
    // A last project changed since its own file shows the mark at the
    // start, and loses it when the value is typed back to the file's.
    SCOPED_TRACE("changed before the exit, typed back after the start");
    Start({"/s"}, StartWith::LastProject, false);
    Open(ProbeProject("vented-box.tundo"));
    const std::string vb = Shown(kVb);
    Type(kVb, "45");
    ASSERT_TRUE(Exit());
    Start({"/s"}, StartWith::LastProject, false);
    ASSERT_EQ(Shown(kVb), "45.00");
    EXPECT_TRUE(Modificato(S()));
    EXPECT_TRUE(window->isWindowModified());
    Type(kVb, vb);
    EXPECT_FALSE(Modificato(S()));
    EXPECT_FALSE(window->isWindowModified());
    const std::size_t questions = desktop.askedThreeWay.size();
    Open(ProbeProject("sealed-box.tundo"));
    EXPECT_EQ(desktop.askedThreeWay.size(), questions) << "Open asked to save an unchanged design";
    EXPECT_EQ(S().SlotInteger(slot::TipoSistema), kSealedType);
}

// A value typed in the project window and not taken with Enter is a change
// the title shows, as Exit asks to save it: the title showed no "*" while
// Exit asked. Esc or the value in force typed back takes the change back,
// and the mark with it.
TEST_F(TypedValuesAtCommands, TheTitleMarksAValueTypedAndNotTaken) {
    for (const Where where : {Where::Project, Where::Pasted, Where::Power}) {
        SCOPED_TRACE(Name(where));
        StartWithSample();
        ASSERT_FALSE(window->isWindowModified());
        TypeWithoutEnter(where, false);
        EXPECT_TRUE(window->isWindowModified());
        const std::size_t questions = desktop.askedThreeWay.size();
        desktop.threeWay = {MessageAnswer::No};
        EXPECT_TRUE(Exit());
        EXPECT_EQ(desktop.askedThreeWay.size(), questions + 1);
        desktop.threeWay.clear();
    }
    struct TakenBack {
        const char* name;
        std::function<void(TypedValuesAtCommands&, const std::string& vb)> steps;
    };
    const TakenBack takenBack[] = {
        {"Esc", [](TypedValuesAtCommands& t, const std::string&) { t.Key(kVb, Qt::Key_Escape); }},
        {"the value in force typed back", [](TypedValuesAtCommands& t, const std::string& vb) {
             QTest::keyClick(t.Box(kVb), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(t.Box(kVb), QString::fromStdString(vb));
             LetTheEventsRun();
         }},
    };
    for (const TakenBack& back : takenBack) {
        SCOPED_TRACE(back.name);
        StartWithSample();
        const std::string vb = Shown(kVb);
        TypeWithoutEnter(Where::Project, false);
        ASSERT_TRUE(window->isWindowModified());
        back.steps(*this, vb);
        EXPECT_EQ(Shown(kVb), vb);
        EXPECT_FALSE(window->isWindowModified());
        const std::size_t questions = desktop.askedThreeWay.size();
        EXPECT_TRUE(Exit());
        EXPECT_EQ(desktop.askedThreeWay.size(), questions);
    }
}

// Each switch of the windows and each choice that changes the project, as
// the user makes it on the vented golden project: a switch thrown from its
// own window or from the graph window's box, on and off, another
// arrangement or coils, another absorbent, the sealed box's filled column.
std::vector<TypedValuesAtCommands::ProjectChange> TypedValuesAtCommands::EachSwitch() {
    using Step = std::function<void(TypedValuesAtCommands&)>;
    const auto toolBox = [](ChildWindow which, Qt::Key key) -> Step {
        return [which, key](TypedValuesAtCommands& t) {
            if (!t.Tool(which)) t.Press(key);
            ASSERT_NE(t.Tool(which), nullptr);
            t.ClickBox(t.Tool(which)->EnabledBox());
        };
    };
    const auto graphBox = [](QCheckBox* (GraphWindowWidget::*flag)() const) -> Step {
        return [flag](TypedValuesAtCommands& t) { t.ClickBox((t.Graphs()->*flag)()); };
    };
    const Step room = toolBox(ChildWindow::Room, Qt::Key_F2);
    const Step active = toolBox(ChildWindow::ActiveFilter, Qt::Key_F5);
    const Step passive = toolBox(ChildWindow::PassiveFilter, Qt::Key_F6);
    const Step arrangement = [](TypedValuesAtCommands& t) {
        QComboBox* list = t.Configuration()->ConfigurationList();
        t.Pick(list, list->currentIndex() == 1 ? 2 : 1);
    };
    const Step nothing = [](TypedValuesAtCommands&) {};
    return {
        {"room off in its window", nothing, room, slot::AmbienteAbilitato},
        {"room on in its window", room, room, slot::AmbienteAbilitato},
        {"room off in the graph window", nothing, graphBox(&GraphWindowWidget::RoomFlag), slot::AmbienteAbilitato},
        {"room on in the graph window", room, graphBox(&GraphWindowWidget::RoomFlag), slot::AmbienteAbilitato},
        {"active filter off in its window", nothing, active, slot::FiltroAttivoAbilitato},
        {"active filter on in the graph window", active, graphBox(&GraphWindowWidget::ActiveFilterFlag),
         slot::FiltroAttivoAbilitato},
        {"passive filter in its window", nothing, passive, slot::FiltroPassivoAbilitato},
        {"passive filter in the graph window, after its window", passive,
         graphBox(&GraphWindowWidget::PassiveFilterFlag), slot::FiltroPassivoAbilitato},
        {"another arrangement", nothing, arrangement, slot::Configurazione},
        {"coils in series", arrangement,
         [](TypedValuesAtCommands& t) {
             ASSERT_TRUE(t.Configuration()->SeriesOption()->isEnabled());
             QTest::mouseClick(t.Configuration()->SeriesOption(), Qt::LeftButton);
             LetTheEventsRun();
         },
         slot::Bobine},
        {"another absorbent",
         [](TypedValuesAtCommands& t) {
             // The symmetric box computed by its first alignment, then "---".
             t.PickBoxType(kSymmetricType);
             t.PickAlignment(1);
             t.PickAlignment(0);
         },
         [](TypedValuesAtCommands& t) {
             QComboBox* list = t.ProjectWidget().AbsorbentList(1);
             t.Pick(list, 1 - list->currentIndex());
         },
         slot::AssorbenteSim1},
        {"the sealed box's other column",
         [](TypedValuesAtCommands& t) {
             // The sealed box computed by its first alignment.
             t.PickBoxType(kSealedType);
             t.PickAlignment(1);
         },
         [](TypedValuesAtCommands& t) {
             QRadioButton* filled = t.ProjectWidget().FullOption();
             QTest::mouseClick(filled->isChecked() ? t.ProjectWidget().EmptyOption() : filled, Qt::LeftButton);
             LetTheEventsRun();
         },
         slot::GraficoChiusa},
    };
}

// Each switch of the windows changes the project: on a saved project it
// shows the mark in the title, and Open asks first.
TEST_F(TypedValuesAtCommands, EachSwitchMarksASavedProjectAndOpenAsksFirst) {
    for (const auto& c : EachSwitch()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenReadiedFor(c));
        Save(home / "saved.tundo");
        ASSERT_FALSE(Modificato(S()));
        const Variant was = S().Slot(c.slot);
        c.flip(*this);
        ASSERT_NE(S().Slot(c.slot), was) << "the switch was not thrown";
        EXPECT_TRUE(Modificato(S()));
        // The title follows once the events of the change have run.
        StateFollower::Instance().Changed();
        StateFollower::Instance().RunPending();
        EXPECT_TRUE(window->isWindowModified()) << "no mark in the title";
        const std::size_t questions = desktop.askedThreeWay.size();
        const std::size_t dialogs = desktop.fileDialogs.size();
        desktop.threeWay = {MessageAnswer::Cancel};
        Run(ProjectCommand::Open);
        EXPECT_EQ(desktop.askedThreeWay.size(), questions + 1) << "Open asked nothing";
        EXPECT_EQ(desktop.fileDialogs.size(), dialogs) << "Open went on";
        desktop.threeWay.clear();
        Finish();
    }
}

// Esc after a value refused takes back the typing only: the design accepted
// before it (an alignment picked, a new project's first alignment, another
// box type chosen, one still waiting for its values) stays, with its box
// values and its list entry; nothing is said, no box stays marked by the
// refusal, and Save and Exit work.
TEST_F(TypedValuesAtCommands, EscAfterARefusedValueKeepsTheAlignmentBeforeIt) {
    constexpr int kNoAlignment = 0, kB4 = 3, kButterworth = 3, kQtc = 3, kDoubleReflexType = 3, kQl = 3;
    const struct {
        const char* name;
        const char* sample;  // none: a new project
        int type;
        std::vector<int> alignments;  // picked in turn
        int box;
        const char* refused;
    } cases[] = {
        {"vented sample, B4, Fb 0", "vented-box.tundo", 1, {kB4}, kFb, "0"},
        {"vented sample, B4 then ---, Fb 0", "vented-box.tundo", 1, {kB4, kNoAlignment}, kFb, "0"},
        {"sealed sample, Butterworth, Qtc 0.3", "sealed-box.tundo", kSealedType, {kButterworth}, kQtc, "0.3"},
        {"new project, Butterworth first, Qtc 0.3", nullptr, kSealedType, {kButterworth}, kQtc, "0.3"},
        {"vented sample, the double reflex chosen, Ql 4.5", "vented-box.tundo", kDoubleReflexType, {}, kQl, "4.5"},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start({"/s"}, StartWith::Nothing, false);
        if (c.sample) Open(ProbeProject(c.sample));
        else NewProjectWithDriverFile(DriverFile());
        ASSERT_NE(S().P().Aperto, 0);
        if (S().SlotInteger(slot::TipoSistema) != c.type) PickBoxType(c.type);
        ASSERT_EQ(S().SlotInteger(slot::TipoSistema), c.type);
        for (const int entry : c.alignments) PickAlignment(entry);
        const int alignment = ProjectWidget().AlignmentList()->currentIndex();
        ASSERT_EQ(alignment, c.alignments.empty() ? kNoAlignment : c.alignments.back());
        const std::string volume = Shown(kVb);
        const std::string box = Shown(c.box);
        const float slotVolume = S().SlotSingle(FirstBoxSlot());
        const auto Marks = [this] {
            std::vector<std::int32_t> marks;
            for (const TextBoxState& box : S().frmProgetto.txtValue) marks.push_back(box.BackColor);
            return marks;
        };
        const std::vector<std::int32_t> marks = Marks();
        const std::size_t messages = desktop.shown.size();
        Type(c.box, c.refused);
        ASSERT_GT(desktop.shown.size(), messages) << "the value was not refused";
        const std::size_t said = desktop.shown.size();
        Click(c.box);
        Key(c.box, Qt::Key_Escape);
        EXPECT_EQ(desktop.shown.size(), said) << ::testing::PrintToString(desktop.ShownTexts());
        EXPECT_EQ(S().SlotInteger(slot::TipoSistema), c.type) << "the box type went back to the one before";
        EXPECT_EQ(Shown(kVb), volume) << "the box went back to the design before the choice";
        EXPECT_EQ(Shown(c.box), box) << "the box typed into does not show its value in force";
        EXPECT_EQ(S().SlotSingle(FirstBoxSlot()), slotVolume);
        EXPECT_EQ(ProjectWidget().AlignmentList()->currentIndex(), alignment);
        EXPECT_EQ(S().SlotInteger(slot::AllineamentoChiusa + c.type), alignment);
        EXPECT_FALSE(AnythingWaiting(S()));
        EXPECT_EQ(Marks(), marks) << "a box is marked as it was not before the typing";
        const std::string file = home / ("after-esc-" + std::to_string(++run) + ".tundo");
        Save(file);
        ASSERT_TRUE(FileExists(file)) << "Save did not work";
        EXPECT_EQ(SavedSlot(file, FirstBoxSlot()).toSingle(), slotVolume);
        EXPECT_TRUE(Exit()) << "Exit did not work";
    }
}

// Esc after a value refused takes back the typing only: a switch thrown or a
// choice made before it stays in force; nothing waits and nothing is said.
TEST_F(TypedValuesAtCommands, EscAfterARefusedValueKeepsTheSwitchBeforeIt) {
    for (const auto& c : EachSwitch()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenReadiedFor(c));
        // An arrow step and Enter: the project as `before` left it is
        // committed, and Esc would come back to it.
        Click(0);
        Key(0, Qt::Key_Up);
        Key(0, Qt::Key_Return);
        ASSERT_TRUE(S().records.ProgettoPrecedente == S().P());
        const Variant was = S().Slot(c.slot);
        c.flip(*this);
        ASSERT_NE(S().Slot(c.slot), was) << "the switch was not thrown";
        const double thrown = S().Slot(c.slot).toDouble();
        const std::size_t messages = desktop.shown.size();
        Type(0, "0");
        ASSERT_GT(desktop.shown.size(), messages) << "the value was not refused";
        const std::size_t said = desktop.shown.size();
        Click(0);
        Key(0, Qt::Key_Escape);
        EXPECT_EQ(S().Slot(c.slot).toDouble(), thrown) << "Esc took back the switch";
        EXPECT_FALSE(AnythingWaiting(S()));
        EXPECT_EQ(desktop.shown.size(), said) << ::testing::PrintToString(desktop.ShownTexts());
        Finish();
    }
}

// A new project's box waiting for its values, given results by an arrow
// step: Esc takes the step back and says nothing. The boxes show what is in
// force again (the empty box), and the title keeps the mark it had.
TEST_F(TypedValuesAtCommands, EscAfterAnArrowStepOnANewProjectSaysNothing) {
    Start({"/s"}, StartWith::Nothing, false);
    NewProjectWithDriverFile(DriverFile());
    ASSERT_TRUE(S().ShowsNoResults());
    Click(0);
    const ShownProject before = OnScreen();
    const bool marked = window->isWindowModified();
    Key(0, Qt::Key_Up);
    ASSERT_FALSE(S().ShowsNoResults()) << "the step gave no results";
    ASSERT_NE(FirstDifference(before, OnScreen()), "") << "the step showed nothing new";
    const std::size_t said = desktop.shown.size();
    Key(0, Qt::Key_Escape);
    EXPECT_EQ(desktop.shown.size(), said) << ::testing::PrintToString(desktop.ShownTexts());
    EXPECT_FALSE(AnythingWaiting(S()));
    EXPECT_EQ(FirstDifference(before, OnScreen()), "") << "Esc left values not in force in the boxes";
    EXPECT_EQ(window->isWindowModified(), marked) << "Esc changed the title's mark";
    Finish();
}

// The language of the program, English (0) or Italian (1), as the flag
// chooses it; the home keeps it for the next start.
void UseLanguage(TypedValuesAtCommands& t, int language) {
    const char* file = language == 0 ? "english.lng" : "italiano.lng";
    if (t.session->language->CurrentLanguage() != file) t.SwitchLanguage(language);
    ASSERT_EQ(t.session->language->CurrentLanguage(), file);
}

// A typing run with a key or a paste refused in it: the box shows again
// what it showed before the run and refuses the rest of it, saying so in
// the program's language; Enter then takes the value from before, never a
// number made of the keys that passed ("19" for "1e9": Vb 19, Lt 816.02;
// "10000" for ten digits: Lt -66.32).
TEST_F(TypedValuesAtCommands, AKeyRefusedInATypingRunLeavesTheTextBeforeIt) {
    const struct {
        const char* name;
        ChildWindow window;
        int box;
        const char* keys;
    } runs[] = {
        {"Vb, an exponent", ChildWindow::Project, kVb, "1e9"},
        {"Vb, ten digits", ChildWindow::Project, kVb, "1000000000"},
        {"Fb, a second separator", ChildWindow::Project, kFb, "3.5.5"},
        {"Ra, a letter", ChildWindow::Configuration, 0, "1x5"},
        {"the passive filter's C, eight digits", ChildWindow::PassiveFilter, 0, "99999999"},
        {"the active filter's Ft, an exponent", ChildWindow::ActiveFilter, 0, "4e5"},
    };
    const char* kept[] = {"The box keeps the text it had before this typing.",
                          "La casella mantiene il testo che aveva prima di questa digitazione."};
    for (const int language : {0, 1}) {
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(run.name) + (language ? ", Italian" : ", English"));
            StartWithSample();
            UseLanguage(*this, language);
            if (run.window == ChildWindow::PassiveFilter) Press(Qt::Key_F6);
            if (run.window == ChildWindow::ActiveFilter) Press(Qt::Key_F5);
            QLineEdit* box = run.window == ChildWindow::Project         ? Box(run.box)
                             : run.window == ChildWindow::Configuration ? Configuration()->RaBox()
                                                                        : Tool(run.window)->Box(run.box);
            const ShownProject before = OnScreen();
            const QString text = box->text();
            TypeOver(box, run.keys);
            EXPECT_EQ(box->text(), text);
            EXPECT_TRUE(box->findChild<QWidget*>(kRefusalMarkName)) << "the refusal is not marked";
            EXPECT_TRUE(QToolTip::text().endsWith(QString::fromUtf8(kept[language]))) << QToolTip::text().toStdString();
            const std::size_t messages = desktop.shown.size();
            QTest::keyClick(box, Qt::Key_Return);
            LetTheEventsRun();
            EXPECT_EQ(desktop.shown.size(), messages) << ::testing::PrintToString(desktop.ShownTexts());
            EXPECT_EQ(FirstDifference(before, OnScreen()), "");
            EXPECT_EQ(box->text(), text);
            Finish();
        }
    }
}

// A value refused names what is refused, in the program's language: the
// double-reflex box's tuning of 0 (as the vented box's is named), the
// configuration window's Ra beyond its range (at once, under the box), and
// a paste at the caret by the number the box would hold.
TEST_F(TypedValuesAtCommands, ARefusalNamesWhatItRefuses) {
    constexpr int kFb1 = 2;
    const struct {
        const char* name;
        const char* sample;
        std::function<void(TypedValuesAtCommands&)> refuse;
        bool messageBox;  // else under the box
        const char* said[2];
    } cases[] = {
        {"double reflex, Fb1 0",
         "double-reflex.tundo",
         [](TypedValuesAtCommands& t) { t.Type(kFb1, "0"); },
         true,
         {"Double-reflex band-pass box: Fb1 must be greater than 0.",
          "Passa-banda a doppio reflex: Fb1 deve essere maggiore di 0."}},
        {"Ra 9999 and Enter",
         "vented-box.tundo",
         [](TypedValuesAtCommands& t) {
             t.TypeOver(t.Configuration()->RaBox(), "9999");
             QTest::keyClick(t.Configuration()->RaBox(), Qt::Key_Return);
             LetTheEventsRun();
         },
         false,
         {"The value must lie between -6 ohm and 60 ohm.", "Il valore deve essere tra -6 ohm e 60 ohm."}},
        {"Fb, 47.5 Hz pasted after its text",
         "vented-box.tundo",
         [](TypedValuesAtCommands& t) {
             QApplication::clipboard()->setText("47.5 Hz");
             t.Click(kFb);
             QTest::keyClick(t.Box(kFb), Qt::Key_End);
             QTest::keyClick(t.Box(kFb), Qt::Key_V, Qt::ControlModifier);
         },
         false,
         {"\"30.0047.5\" is not one number: it was not pasted.",
          "\"30.0047.5\" non \u00E8 un numero: non \u00E8 stato incollato."}},
    };
    for (const int language : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (language ? ", Italian" : ", English"));
            Start({"/s"}, StartWith::Nothing, false);
            UseLanguage(*this, language);
            Open(ProbeProject(c.sample));
            ASSERT_NE(S().P().Aperto, 0);
            const std::size_t messages = desktop.shown.size();
            c.refuse(*this);
            if (c.messageBox) {
                ASSERT_EQ(desktop.shown.size(), messages + 1) << ::testing::PrintToString(desktop.ShownTexts());
                EXPECT_EQ(desktop.shown.back().text, c.said[language]);
            } else {
                EXPECT_EQ(desktop.shown.size(), messages) << ::testing::PrintToString(desktop.ShownTexts());
                EXPECT_TRUE(QToolTip::isVisible());
                EXPECT_TRUE(QToolTip::text().startsWith(QString::fromUtf8(c.said[language])))
                    << QToolTip::text().toStdString();
            }
            Finish();
        }
    }
}

}  // namespace
