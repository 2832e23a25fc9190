#pragma once
// The fixture of the tests of values typed and not yet taken at each command,
// choice and Esc: the real main window, the windows a value is typed into,
// the commands, outputs and choices that take it, and each switch.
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
#include "common/number_entry.h"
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

inline const char* Name(Where where) {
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

inline const char* Name(ProjectCommand command) {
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

inline const char* Name(OutputCommand command) {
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

inline const char* Name(Choice choice) {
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
inline bool GivesValuesOfItsOwn(Choice choice) {
    return choice == Choice::Alignment || choice == Choice::AbsorbentWithAlignment;
}

// Every text and line a report put on paper, in order.
inline std::string PrintedPage(const RecordingPrintCanvas& canvas) {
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

// Each switch of the windows and each choice that changes the project, as
// the user makes it on the vented golden project: a switch thrown from its
// own window or from the graph window's box, on and off, another
// arrangement or coils, another absorbent, the sealed box's filled column.
inline std::vector<TypedValuesAtCommands::ProjectChange> TypedValuesAtCommands::EachSwitch() {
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

}  // namespace
