// Sequences of user actions through the real main window, with the
// project's invariants checked after every step:
//   1. the window shows what the probe computes from the project as a save
//      would write it now (no stale, history-dependent value);
//   2. save and open show the same texts, and a .tundo saved again is
//      byte-equal;
//   3. a step that edits nothing (a click into a box, a language switch)
//      changes nothing stored and nothing shown;
//   4. the exit with "Ask first" stores exactly the project shown, which
//      the next start opens.
// A fixed table of sequences reproduces the faults once seen; seeded random
// sequences over the four box types follow, all in one program, each from
// an opened project. ZEPH_USER_SEQUENCES=N runs N random sequences instead
// of the default. A failing sequence is
// shortened before it is printed, with its seed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <sstream>

#include "apps/user_at_the_window.h"
#include "box-designer/models/project_session_fixture.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/tool_windows.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/tool_window_widget.h"
#include "common/files.h"
#include "common/numbers.h"
#include "data/file_io.h"
#include "data/project_files.h"
#include "data/project_record.h"

using namespace zeph;
using zeph::testing::FirstDifference;
using zeph::testing::LetTheEventsRun;
using zeph::testing::ProbeProject;
using zeph::testing::ProgramAtHand;
using zeph::testing::ReadBytes;
using zeph::testing::ShownProject;
using zeph::testing::StartWith;

namespace {

enum class Act {
    OpenProject,  // a: project 0..3 (sealed, vented, symmetric, double reflex)
    Type,         // a: the a-th shown input box, b: factor index
    Arrow,        // a: the a-th shown input box, b: 0 up, 1 down
    ClickBox,     // a: the a-th shown box
    PickAlignment,  // a: entry (modulo the list's length)
    PickBoxType,  // a: type 0..3
    Arrangement,  // a: arrangement 0..3, b: 0 parallel, 1 series
    Tool,         // a modulo 3: 0 active filter (F5), 1 passive filter (F6), 2 room (F2)
    Language,     // the other language
    SaveReopen,   // a: 0 .tundo, 1 .pgt
    ExitRestart,  // with the last project and "Ask first" answered Yes
    Absorbent,    // a: list 1 or 2 (odd, even), b: entry; a sealed box: b odd full, even empty
    // The commands that leave or replace the project, and the memories.
    Memory,       // a modulo 10: the memory button (an empty one stores, a used one recalls)
    TypeUntaken,  // as Type, without Enter: the value waits for its OK
    NewProject,   // Ctrl+N, the properties as proposed, the reference woofer, the sealed Fc 40 and Enter
    LoadDriver,   // the reference woofer loaded over the project
    // The active filter's switches and its Update image (its window opens
    // and closes with Tool 0, F5).
    FilterTick,    // the filter window's own "Active filter" box
    FilterFlag,    // the graph window's "Active filter" flag
    FilterUpdate,  // the filter window's Update image
};

struct Step {
    Act act;
    int a = 0;
    int b = 0;
};

const char* const kProjects[] = {"sealed-box.tundo", "vented-box.tundo", "symmetric-bandpass.tundo",
                                 "double-reflex.tundo"};
const double kFactors[] = {0.8, 0.9, 1.1, 1.25};

std::string Describe(const Step& s) {
    switch (s.act) {
        case Act::OpenProject: return std::string("open ") + kProjects[s.a % 4];
        case Act::Type: return "type in input box #" + std::to_string(s.a) + " x" + std::to_string(kFactors[s.b % 4]);
        case Act::Arrow: return "arrow " + std::string(s.b ? "down" : "up") + " in input box #" + std::to_string(s.a);
        case Act::ClickBox: return "click box #" + std::to_string(s.a);
        case Act::PickAlignment: return "pick alignment " + std::to_string(s.a);
        case Act::PickBoxType: return "pick box type " + std::to_string(s.a);
        case Act::Arrangement:
            return "arrangement " + std::to_string(s.a) + (s.b ? " series" : " parallel") + ", OK";
        case Act::Tool:
            return std::string("switch ") + (s.a % 3 == 0 ? "active filter" : s.a % 3 == 1 ? "passive filter" : "room");
        case Act::Language: return "switch language";
        case Act::SaveReopen: return std::string("save and open as ") + (s.a % 2 ? ".pgt" : ".tundo");
        case Act::ExitRestart: return "exit and start again";
        case Act::Absorbent:
            return "absorbent list " + std::to_string(s.a % 2 ? 1 : 2) + " entry " + std::to_string(s.b % 2) +
                   " (sealed: " + (s.b % 2 ? "full" : "empty") + ")";
        case Act::Memory: return "memory " + std::to_string(s.a % 10);
        case Act::TypeUntaken:
            return "type in input box #" + std::to_string(s.a) + " x" + std::to_string(kFactors[s.b % 4]) +
                   " without Enter";
        case Act::NewProject: return "new project, sealed Fc 40";
        case Act::LoadDriver: return "load another driver";
        case Act::FilterTick: return "tick the filter window's \"Active filter\"";
        case Act::FilterFlag: return "tick the graph window's \"Active filter\" flag";
        case Act::FilterUpdate: return "click the filter window's Update";
    }
    return "?";
}

std::string Describe(const std::vector<Step>& steps) {
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) text += "\n  " + std::to_string(i + 1) + ". " + Describe(steps[i]);
    return text;
}

// How the program is started and left: the start-up preference, "Ask
// first", the answer to every question at exit (a project without a file
// of its own is named "exit.tundo"), and the extension of the file the
// program was started with to hand back ("/c"), "" for none. With "/c",
// opening a project starts the program with a copy of it as that file.
struct StartUp {
    StartWith start = StartWith::LastProject;
    bool askFirst = true;
    bool yes = true;
    std::string handBack;
};

std::string Describe(const StartUp& u) {
    const char* const starts[] = {"nothing", "the last project", "the open dialog", "a new project"};
    std::string text = std::string("start-up: ") + starts[static_cast<int>(u.start)];
    if (u.start == StartWith::LastProject) text += u.askFirst ? ", ask first" : ", without asking";
    text += std::string(", questions at exit answered ") + (u.yes ? "Yes" : "No");
    if (!u.handBack.empty()) text += ", started with \"/c\" and a " + u.handBack + " file";
    return text;
}

// Runs one sequence in a program of its own; "" when every invariant held,
// else the step and the invariant that broke.
class SequenceRun : public ProgramAtHand {
public:
    explicit SequenceRun(StartUp startUp = {}) : startUp_(std::move(startUp)) {
        // A new project's properties are taken as proposed.
        if (startUp_.start == StartWith::NewProject)
            RegisterChildWindow(ChildWindow::Properties, [](ProjectSession&, QWidget* parent) -> QWidget* {
                auto* d = new QDialog(parent);
                QTimer::singleShot(0, d, &QDialog::accept);
                return d;
            });
    }
    ~SequenceRun() {
        Finish();
        if (startUp_.start == StartWith::NewProject) RegisterChildWindow(ChildWindow::Properties, nullptr);
    }
    SequenceRun(const SequenceRun&) = delete;
    SequenceRun& operator=(const SequenceRun&) = delete;

    // Runs `steps` in this program, started when it is not running.
    std::string Run(const std::vector<Step>& steps) {
        if (!window) StartAsConfigured(true);
        if (!window) return "the program did not start";
        open_ = false;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            std::string broken = Do(steps[i]);
            if (broken.empty() && window) broken = ToolWindowsShowWhatIsStored();
            if (!broken.empty()) return "after step " + std::to_string(i + 1) + ": " + broken;
        }
        return {};
    }

private:
    StartUp startUp_;
    int language_ = 0;
    bool open_ = false;
    bool refusedTextShown_ = false;
    // The memories stored since this project was opened or started, by
    // button: what a recall must give back.
    std::map<int, ProjectValues> memories_;
    // A value typed and not yet taken: its box and value.
    int untakenField_ = -1;
    double untakenValue_ = 0;
    // With "/c": a project of the user's own replaced the one the file gave,
    // and the file as it was then, which nothing may write again.
    bool handBackReplaced_ = false;
    std::string handBackBytes_;

    std::string HandBackFile() const { return home / ("handed" + startUp_.handBack); }
    std::string ExitFile() const { return home / "exit.tundo"; }
    // The project handed over as .pgt, as a .tundo file.
    std::string TwinFile() const { return home / "twin.tundo"; }
    std::string DriverFile() {
        std::string path = home / "woofer.spk";
        if (!FileExists(path)) zeph::testing::ReferenceWoofer("Woofer").Save(session->ctx, path, true);
        return path;
    }
    std::size_t Questions() const { return desktop.asked.size() + desktop.askedThreeWay.size(); }

    // Starts the program as configured; the first start sets the
    // preferences, the later ones take them as the run before left them.
    void StartAsConfigured(bool first) {
        std::vector<std::string> arguments{"/s"};
        if (!startUp_.handBack.empty() && FileExists(HandBackFile())) arguments = {HandBackFile(), "/s", "/c"};
        if (first) Start(arguments, startUp_.start, startUp_.askFirst);
        else Start(arguments);
        // Whatever the start-up asked and was not answered is gone.
        desktop.files.clear();
        desktop.openAnswers.clear();
        desktop.saveAnswers.clear();
    }

    // Opens a copy of sample project `index`: with "/c", by starting the
    // program with the copy as the file to hand back.
    void OpenSample(int index) {
        const std::string name = kProjects[index % 4];
        if (startUp_.handBack.empty()) {
            const std::string copy = home / name;
            if (!FileExists(copy)) WriteFileAtomic(copy, ReadBytes(ProbeProject(name)));
            Open(copy);
            return;
        }
        Finish();
        ProjectFileData data = DecodeTundo(ReadBytes(ProbeProject(name)));
        if (startUp_.handBack == ".pgt") {
            // A .pgt file holds no double reflex, and a generator voltage
            // only as the one its power gives.
            if (index % 4 == 3) data = DecodeTundo(ReadBytes(ProbeProject(kProjects[0])));
            data.values[slot::Vg] = Variant(TensioneDaPotenza(data.values[slot::Pg].toSingle()));
            WriteFileAtomic(HandBackFile(), EncodePgt(data));
            WriteFileAtomic(TwinFile(), EncodeTundo(data));
        } else {
            WriteFileAtomic(HandBackFile(), EncodeTundo(data));
        }
        StartAsConfigured(false);
    }

    // Whether the project shown would come back whole from a file of this
    // extension, and what it would show then: a .pgt file has no names for
    // the sealed box's alignments.
    bool HeldBy(const std::string& extension, ShownProject& shown) {
        if (extension != ".pgt") return extension == ".tundo";
        if (!FormatHoldsProject(".pgt", CollectProjectData(S()))) return false;
        if (S().SlotNumber(slot::Vg) != TensioneDaPotenza(S().SlotNumber(slot::Pg))) return false;
        if (S().SlotInteger(slot::TipoSistema) == 0) shown.alignment = 0;
        return true;
    }

    std::vector<int> ShownBoxes(bool inputsOnly) {
        std::vector<int> boxes;
        const ProjectWindow& w = S().frmProgetto;
        for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
            const TextBoxState& box = w.txtValue[static_cast<std::size_t>(i)];
            if (box.Visible && (!inputsOnly || box.Bold)) boxes.push_back(i);
        }
        return boxes;
    }

    std::string Do(const Step& step) {
        if (step.act != Act::OpenProject && step.act != Act::NewProject && !open_) return {};
        // A value typed and not taken is taken by the exit, the open and
        // the new project (and by an edit taken); any other step leaves it
        // waiting in its box, stored nowhere.
        const bool untaken = untakenField_ >= 0;
        if (step.act != Act::ExitRestart) untakenField_ = -1;
        if (untaken && step.act != Act::OpenProject && step.act != Act::NewProject && step.act != Act::Type &&
            step.act != Act::ExitRestart)
            refusedTextShown_ = true;
        const std::size_t asked = Questions();
        const std::size_t messages = desktop.shown.size();
        const ProjectValues before = S().P().Valori;
        const ShownProject shownBefore = OnScreen();
        const int typeBefore = S().SlotInteger(slot::TipoSistema);
        bool editsNothing = false;
        switch (step.act) {
            case Act::OpenProject: {
                OpenSample(step.a);
                if (!window) return "the program did not start with the file to hand back";
                open_ = S().P().Aperto != 0;
                memories_.clear();
                handBackReplaced_ = false;
                if (untaken && startUp_.handBack.empty() && Questions() == asked)
                    return "the open dropped a value typed and not taken without a question";
                const std::string twin = PgtShowsAsTundo();
                if (!twin.empty()) return twin;
                break;
            }
            case Act::Memory:
                return MemoryStep(step.a % 10);
            case Act::TypeUntaken: {
                const std::vector<int> inputs = ShownBoxes(true);
                if (inputs.empty()) return {};
                const int field = inputs[static_cast<std::size_t>(step.a) % inputs.size()];
                const double v = ParseNumber(Shown(field)) * kFactors[step.b % 4];
                const std::string text = FormatNumber(Variant(v == 0 ? 1.0 : v), 2);
                Click(field);
                QTest::keyClick(Box(field), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(Box(field), QString::fromStdString(text));
                LetTheEventsRun();
                untakenField_ = field;
                untakenValue_ = ParseNumber(text);
                // Nothing is taken yet: the box shows a value waiting for its OK.
                return {};
            }
            case Act::NewProject: {
                const std::string broken = NewProjectStep(untaken, asked);
                if (!broken.empty() || !open_) return broken;
                break;
            }
            case Act::LoadDriver:
                desktop.files.push_back(DriverFile());
                Command(MenuCommand::LoadDriver);
                break;
            case Act::Type: {
                const std::vector<int> inputs = ShownBoxes(true);
                if (inputs.empty()) return {};
                const int field = inputs[static_cast<std::size_t>(step.a) % inputs.size()];
                const double v = ParseNumber(Shown(field)) * kFactors[step.b % 4];
                Type(field, FormatNumber(Variant(v == 0 ? 1.0 : v), 2));
                break;
            }
            case Act::Arrow: {
                const std::vector<int> inputs = ShownBoxes(true);
                if (inputs.empty()) return {};
                const int field = inputs[static_cast<std::size_t>(step.a) % inputs.size()];
                Click(field);
                QTest::keyClick(Box(field), step.b ? Qt::Key_Down : Qt::Key_Up);
                LetTheEventsRun();
                break;
            }
            case Act::ClickBox: {
                const std::vector<int> boxes = ShownBoxes(false);
                if (boxes.empty()) return {};
                Click(boxes[static_cast<std::size_t>(step.a) % boxes.size()]);
                editsNothing = true;
                break;
            }
            case Act::PickAlignment: {
                QComboBox* list = ProjectWidget().AlignmentList();
                if (list->count() == 0 || !list->isEnabled()) return {};
                PickAlignment(step.a % list->count());
                break;
            }
            case Act::PickBoxType:
                PickBoxType(step.a % 4);
                break;
            case Act::Arrangement: {
                auto* configuration =
                    dynamic_cast<ConfigurationWindowWidget*>(window->Host().Widget(ChildWindow::Configuration));
                if (!configuration) return {};
                Pick(configuration->ConfigurationList(), step.a % 4);
                QTest::mouseClick(step.b ? static_cast<QWidget*>(configuration->SeriesOption())
                                         : static_cast<QWidget*>(configuration->ParallelOption()),
                                  Qt::LeftButton);
                QTest::mouseClick(configuration->OkButton(), Qt::LeftButton);
                LetTheEventsRun();
                break;
            }
            case Act::Tool: {
                const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F2};
                QTest::keyClick(window.get(), keys[step.a % 3]);
                LetTheEventsRun();
                break;
            }
            case Act::Language:
                language_ = 1 - language_;
                SwitchLanguage(language_);
                editsNothing = true;
                break;
            case Act::SaveReopen:
                return SaveAndReopen(step.a % 2 == 1);
            case Act::ExitRestart:
                return ExitAndRestart();
            case Act::FilterTick:
            case Act::FilterFlag:
            case Act::FilterUpdate:
                return DoFilterStep(step.act);
            case Act::Absorbent: {
                ProjectWindowWidget& w = ProjectWidget();
                if (w.EmptyOption()->isVisibleTo(&w) && w.EmptyOption()->isEnabled()) {
                    QTest::mouseClick(step.b % 2 ? w.FullOption() : w.EmptyOption(), Qt::LeftButton);
                    LetTheEventsRun();
                    break;
                }
                QComboBox* list = w.AbsorbentList(step.a % 2 ? 1 : 2);
                if (!list->isVisibleTo(&w) || !list->isEnabled() || list->count() < 2) return {};
                Pick(list, step.b % 2);
                break;
            }
        }
        if (desktop.shown.size() != messages) {
            // The user was told the value cannot be used: the window keeps
            // the last good state of this project, which is not what the
            // refused value would compute, and the refused text stays in
            // its box, stored nowhere, until an edit that is taken.
            refusedTextShown_ = true;
            return {};
        }
        // A project waiting for box values (its box shows no results)
        // computes nothing until a value is taken, and a tool window reads
        // no box: a step that does not write the panel again leaves the
        // refused text in its box. "---" and the type shown write none.
        const bool panelWritten =
            step.act == Act::OpenProject ||
            (step.act == Act::PickAlignment && ProjectWidget().AlignmentList()->currentIndex() > 0) ||
            (step.act == Act::PickBoxType && S().SlotInteger(slot::TipoSistema) != typeBefore);
        const bool boxesRead = !S().ShowsNoResults() && step.act != Act::Tool;
        if (!editsNothing && (panelWritten || boxesRead)) refusedTextShown_ = false;
        if (editsNothing) {
            if (!(S().P().Valori == before)) return "a step that edits nothing changed the stored project";
            const std::string difference = FirstDifference(shownBefore, OnScreen());
            if (!difference.empty()) return "a step that edits nothing changed what is shown: " + difference;
        }
        // A refused text still in its box is no value of the project.
        if (refusedTextShown_) return {};
        // A symmetric box solves every change from the field its values came
        // from, whatever file it was opened from.
        if (S().P().Aperto != 0 && !S().ShowsNoResults() && S().SlotInteger(slot::TipoSistema) == 2 &&
            S().SlotInteger(slot::CampoModificatoSim) == -1)
            return "the symmetric box names no field it is solved from: a change would solve nothing";
        return ProbeDisagreement();
    }

    // A project handed over as .pgt shows what it shows from .tundo.
    std::string PgtShowsAsTundo() {
        if (startUp_.handBack != ".pgt" || !open_ || !FileExists(TwinFile())) return {};
        // The sealed sample holds values never computed, which its .pgt
        // reader solves from the field its filled column shows.
        if (S().SlotInteger(slot::TipoSistema) != 2) return {};
        zeph::testing::Probe probe;
        if (!probe.Open(TwinFile())) return {};
        const std::string difference =
            FirstDifference(AsTheBoxesShow(zeph::testing::ShownBy(*probe.s)), OnScreen());
        return difference.empty() ? std::string() : "the .pgt file shows otherwise than the .tundo file: " + difference;
    }

    // A memory button: an empty one stores the project and changes nothing;
    // one this project stored gives it back. The name plate names the
    // project shown.
    std::string MemoryStep(int m) {
        auto* graphs = dynamic_cast<GraphWindowWidget*>(window->Host().Widget(ChildWindow::Graphs));
        if (!graphs) return {};
        const ProjectValues before = S().P().Valori;
        const std::size_t messages = desktop.shown.size();
        const auto kept = memories_.find(m);
        QTest::mouseClick(graphs->MemoryButton(m), Qt::LeftButton);
        LetTheEventsRun();
        if (kept == memories_.end()) {
            memories_[m] = before;
            if (!(S().P().Valori == before)) return "a memory this project never stored changed it";
        } else if (S().SlotInteger(slot::TipoSistema) != kept->second[slot::TipoSistema].toInteger()) {
            return "the memory gave back another box type than it kept";
        }
        const std::string plate = S().mdiMainForm.lblNomeProgetto.Caption;
        if (plate != S().Slot(slot::NomeProgetto).toText())
            return "the name plate says " + plate + " beside the project " + S().Slot(slot::NomeProgetto).toText();
        if (desktop.shown.size() != messages) refusedTextShown_ = true;
        if (refusedTextShown_) return {};
        return ProbeDisagreement();
    }

    // ---- The tool windows ------------------------------------------------

    tool_widgets::ToolWindowWidget* ToolWidget(ChildWindow which) {
        return dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(which));
    }

    // What a tool window shows is in force, or marked: its Update image red
    // (typed or proposed, not taken yet) or the box painted as refused. Its
    // own switch, the graph window's flag and the project agree.
    std::string ToolWindowsShowWhatIsStored() {
        if (!open_) return {};
        // A list picked by its signal is no input event: the windows mirror
        // the state once the loop waits, as after the user's click.
        StateFollower::Instance().Changed();
        LetTheEventsRun();
        // The switches as the windows hold them (their widgets mirror them
        // once the loop waits).
        struct Tool {
            ChildWindow which;
            const char* name;
            std::vector<std::pair<int, int>> boxes;  // box, slot
            int on;
            const CheckBoxState* flag;
            const CheckBoxState* own;
        };
        const Tool tools[] = {
            {ChildWindow::ActiveFilter, "active filter", {{0, slot::Ft}, {1, slot::Qt}}, slot::FiltroAttivoAbilitato,
             &S().frmGrafici.chkFlagFiltroAttivo, &S().frmFiltroAttivo.chkEnabled},
            {ChildWindow::PassiveFilter, "passive filter", {{0, slot::C}, {1, slot::L}}, slot::FiltroPassivoAbilitato,
             &S().frmGrafici.chkFlagFiltroPassivo, &S().frmFiltroPassivo.chkEnabled},
            {ChildWindow::Room, "room", {{0, 150}, {1, 151}, {2, 152}, {5, 153}, {6, 154}, {7, 155}},
             slot::AmbienteAbilitato, &S().frmGrafici.chkFlagAmbiente, &S().frmAmbiente.chkEnabled},
        };
        for (const Tool& tool : tools) {
            const bool on = S().SlotBool(tool.on);
            if (tool.flag->Ticked() != on)
                return std::string("the graph window's ") + tool.name + " flag shows " +
                       (on ? "off" : "on") + " while the project has it " + (on ? "on" : "off");
            tool_widgets::ToolWindowWidget* w = ToolWidget(tool.which);
            if (!w) continue;
            const ToolWindow kind = tool.which == ChildWindow::ActiveFilter    ? ToolWindow::ActiveFilter
                                    : tool.which == ChildWindow::PassiveFilter ? ToolWindow::PassiveFilter
                                                                               : ToolWindow::Room;
            if (tool.own->Ticked() != on)
                return std::string("the ") + tool.name + " window's switch shows " + (on ? "off" : "on") +
                       " while the project has it " + (on ? "on" : "off");
            const bool pending = Look(tool.which) == kPictureOkRed;
            for (const auto& [box, index] : tool.boxes) {
                const TextBoxState& state = ToolEdit(kind).Box(S(), box);
                if (w->Box(box)->text().toStdString() != state.Text &&
                    w->Box(box)->text() != NumberTextShownIn(w->Box(box), QString::fromStdString(state.Text)))
                    return std::string("the ") + tool.name + " window's box " + std::to_string(box) + " shows \"" +
                           w->Box(box)->text().toStdString() + "\" for \"" + state.Text + "\"";
                if (pending || state.BackColor == kColorRed) continue;
                const Variant& stored = S().Slot(index);
                const float value = stored.isNull() ? 0.0f : stored.toSingle();
                if (BoxNumber(state) != value)
                    return std::string("the ") + tool.name + " window shows \"" + state.Text + "\" in box " +
                           std::to_string(box) + " as in force (Update image not red) while the project holds " +
                           std::to_string(value);
            }
        }
        return {};
    }

    // A click on the active filter's window switch, its graph flag or its
    // Update image, each where the user finds it; a control not shown or
    // disabled is not clicked. Update with nothing pending changes nothing.
    std::string DoFilterStep(Act act) {
        tool_widgets::ToolWindowWidget* w = ToolWidget(ChildWindow::ActiveFilter);
        const std::size_t messages = desktop.shown.size();
        // A band-pass box has no active filter: its switches are refused
        // with a word and the filter stays off, as a save and reopen keep it.
        switch (act) {
            case Act::FilterTick:
                if (!w || !w->EnabledBox()->isEnabled()) return {};
                QTest::mouseClick(w->EnabledBox(), Qt::LeftButton, {}, QPoint(4, w->EnabledBox()->height() / 2));
                break;
            case Act::FilterFlag: {
                auto* graphs = dynamic_cast<GraphWindowWidget*>(window->Host().Widget(ChildWindow::Graphs));
                if (!graphs || !graphs->ActiveFilterFlag()->isEnabled() || !graphs->ActiveFilterFlag()->isVisible())
                    return {};
                QTest::mouseClick(graphs->ActiveFilterFlag(), Qt::LeftButton, {},
                                  QPoint(4, graphs->ActiveFilterFlag()->height() / 2));
                break;
            }
            case Act::FilterUpdate: {
                if (!w) return {};
                const bool pending = Look(ChildWindow::ActiveFilter) == kPictureOkRed;
                ProjectValues before = S().P().Valori;
                const ShownProject shownBefore = OnScreen();
                QTest::mouseClick(w->OkButton(), Qt::LeftButton);
                LetTheEventsRun();
                if (pending) break;
                // The edited field a vented alignment waits for is committed
                // by any filter commit; that is no value.
                ProjectValues after = S().P().Valori;
                before[slot::CampoModificatoReflex] = after[slot::CampoModificatoReflex] = Variant();
                if (!(after == before)) return "Update with nothing pending changed the stored project";
                const std::string difference = FirstDifference(shownBefore, OnScreen());
                if (!difference.empty()) return "Update with nothing pending changed what is shown: " + difference;
                return ProbeDisagreement();
            }
            default:
                return {};
        }
        LetTheEventsRun();
        if (desktop.shown.size() != messages) return {};
        if (refusedTextShown_) return {};
        return ProbeDisagreement();
    }

    // Ctrl+N, the question about the project shown answered as configured
    // (Yes saves it and ends the command: Ctrl+N again), the properties as
    // proposed and the reference woofer; then Fc 40 in the sealed box.
    std::string NewProjectStep(bool untaken, std::size_t asked) {
        RegisterChildWindow(ChildWindow::Properties, [](ProjectSession&, QWidget* parent) -> QWidget* {
            auto* d = new QDialog(parent);
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
        const bool handedBefore = !startUp_.handBack.empty() && !handBackReplaced_;
        desktop.files.push_back(DriverFile());
        desktop.saveAnswers = {home / "left.tundo"};
        for (int press = 0; press < 2; ++press) {
            const bool modified = open_ && Modificato(S());
            desktop.threeWay = {startUp_.yes ? MessageAnswer::Yes : MessageAnswer::No};
            RunAsAUserEvent([&] { QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier); });
            if (!(modified && startUp_.yes)) break;
        }
        desktop.threeWay.clear();
        desktop.saveAnswers.clear();
        desktop.files.clear();
        if (startUp_.start != StartWith::NewProject) RegisterChildWindow(ChildWindow::Properties, nullptr);
        if (untaken && Questions() == asked)
            return "a new project dropped a value typed and not taken without a question";
        memories_.clear();
        refusedTextShown_ = false;
        open_ = S().P().Aperto != 0;
        if (!open_) return {};
        if (handedBefore && FileExists(HandBackFile())) {
            handBackReplaced_ = true;
            handBackBytes_ = ReadBytes(HandBackFile());
        }
        Type(2, "40");
        return {};
    }

    // A refused text waits in its box and stops a command with one message,
    // writing nothing; the user then takes it back with Esc in its box.
    std::string CommandStopsOnRefusedText() {
        const std::string file = home / "refused.tundo";
        RemoveFile(file);
        const std::size_t messages = desktop.shown.size();
        Save(file);
        desktop.files.clear();
        if (FileExists(file)) return "a save went on past a refused text";
        if (desktop.shown.size() != messages + 1) return "a save stopped on a refused text without one message";
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), Qt::Key_Escape);
        LetTheEventsRun();
        return {};
    }

    std::string SaveAndReopen(bool pgt) {
        // A .pgt file holds no double reflex, nor the other parts it has no
        // place for (a passive filter switched off with its capacitor): its
        // save is refused by name.
        if (pgt && !FormatHoldsProject(".pgt", CollectProjectData(S()))) return {};
        // Nor a generator voltage: a project whose voltage is not the one
        // its power gives (a file made elsewhere) reopens with the latter.
        const bool held = !pgt || S().SlotNumber(slot::Vg) == TensioneDaPotenza(S().SlotNumber(slot::Pg));
        const std::string file = home / (pgt ? "saved.pgt" : "saved.tundo");
        ShownProject before = OnScreen();
        // Nor names for the sealed box's alignments: it reopens with its
        // values and "---".
        if (pgt && S().SlotInteger(slot::TipoSistema) == 0) before.alignment = 0;
        const bool refusedText = std::exchange(refusedTextShown_, false);
        if (refusedText && AnythingWaiting(S())) {
            if (std::string stopped = CommandStopsOnRefusedText(); !stopped.empty()) return stopped;
            before = OnScreen();
            if (pgt && S().SlotInteger(slot::TipoSistema) == 0) before.alignment = 0;
        }
        Save(file);
        const std::string saved = ReadBytes(file);
        Open(file);
        memories_.clear();
        std::string difference = FirstDifference(before, OnScreen());
        if (held && !refusedText && !difference.empty()) return "the reopened project shows otherwise: " + difference;
        if (!pgt) {
            Save(file);
            if (ReadBytes(file) != saved) return "the .tundo saved again is not byte-equal";
        }
        return ProbeDisagreement();
    }

    // Leaves the program, answering every question as configured, and
    // starts it again. The project comes back as it was shown when the exit
    // stored it: as the last project, in the file saved at exit that the
    // open dialog is given, or handed back into the "/c" file.
    std::string ExitAndRestart() {
        const int untaken = std::exchange(untakenField_, -1);
        const bool replaced = std::exchange(handBackReplaced_, false);
        const std::size_t asked = Questions();
        const std::size_t messages = desktop.shown.size();
        const std::string name = S().Slot(slot::NomeProgetto).toText();
        const bool refusedText = std::exchange(refusedTextShown_, false);
        if (refusedText && AnythingWaiting(S())) {
            if (std::string stopped = CommandStopsOnRefusedText(); !stopped.empty()) return stopped;
        }
        ShownProject before = OnScreen();
        ShownProject handedBack = before;
        const bool lastProject = startUp_.start == StartWith::LastProject;
        const bool modified = Modificato(S());
        const std::string own = HasOwnProjectFile(S()) ? S().files.ProjectFile : std::string();
        const bool ownHolds = !own.empty() && HeldBy(LowerExtension(own), before);
        const bool handBackHolds = !startUp_.handBack.empty() && HeldBy(startUp_.handBack, handedBack);
        const std::size_t saveDialogs = desktop.SaveDialogs().size();
        desktop.answers = {startUp_.yes, startUp_.yes};
        desktop.threeWay = {startUp_.yes ? MessageAnswer::Yes : MessageAnswer::No};
        desktop.saveAnswers = {ExitFile()};
        bool exited = Exit();
        if (!exited && !startUp_.handBack.empty() && !handBackHolds) {
            // A "/c" file that cannot hold the project is not written: asked
            // whether to stay and save it elsewhere, the user leaves without it.
            desktop.answers = {false};
            exited = Exit();
        }
        desktop.answers.clear();
        desktop.threeWay.clear();
        desktop.saveAnswers.clear();
        if (!exited) {
            // A value typed and refused stops the exit with its message.
            if (untaken >= 0 && desktop.shown.size() > messages) {
                refusedTextShown_ = true;
                return {};
            }
            return "the exit was called off";
        }
        memories_.clear();
        if (replaced) {
            // The "/c" file is the caller's project: the one the user
            // started is asked about under its own name, not written there.
            if (ReadBytes(HandBackFile()) != handBackBytes_)
                return "the \"/c\" file was written with a project that did not come from it";
            if (modified && own.empty() && Questions() == asked)
                return "the new project " + name + " was left without a question";
        }
        const bool savedAtExit = desktop.SaveDialogs().size() > saveDialogs && FileExists(ExitFile());
        // What the next start opens.
        if (startUp_.start == StartWith::OpenDialog) desktop.openAnswers = {savedAtExit ? ExitFile() : own};
        StartAsConfigured(false);
        if (!window) return "the program did not start again";
        open_ = S().P().Aperto != 0;
        // What the project showed, or with a value typed and not taken, that
        // value: the exit took it.
        const auto differs = [&](const ShownProject& was) -> std::string {
            if (untaken < 0) return FirstDifference(was, OnScreen());
            const std::string now = Shown(untaken);
            if (ParseNumber(now) == untakenValue_) return {};
            return "box " + std::to_string(untaken) + " shows " + now + ", not the value typed before the exit (" +
                   FormatNumber(Variant(untakenValue_), 2) + ")";
        };
        std::string difference;
        if (refusedText) {
            // The refused text was not part of the project.
        } else if (!startUp_.handBack.empty()) {
            // A project the user started is not handed back.
            if (handBackHolds && !replaced) difference = differs(handedBack);
            if (!difference.empty()) return "the project handed back opens otherwise: " + difference;
        } else if (lastProject) {
            if (!startUp_.askFirst || startUp_.yes) difference = differs(before);
            if (!difference.empty()) return "the last project opens otherwise: " + difference;
        } else if (startUp_.start == StartWith::OpenDialog) {
            if (savedAtExit || (!modified && ownHolds && untaken < 0)) difference = differs(before);
            if (!difference.empty()) return "the project opened at the start shows otherwise: " + difference;
        } else if (startUp_.start == StartWith::Nothing && open_) {
            return "a project is open after a start that opens nothing";
        }
        if (!open_) return {};
        return ProbeDisagreement();
    }
};

// Runs a sequence in `program` (a fresh one when null); on a failure,
// shortens it in fresh programs while it still fails and reports the
// shortest found. A program registers the real windows for the process, so
// a failed shared program is ended before any fresh one starts, and the
// next sequence starts a new one.
void Check(const std::vector<Step>& steps, const std::string& name,
           std::unique_ptr<SequenceRun>* program = nullptr, const StartUp& startUp = {}) {
    std::string failure;
    if (program) {
        if (!*program) *program = std::make_unique<SequenceRun>(startUp);
        failure = (*program)->Run(steps);
        if (!failure.empty()) program->reset();
    } else {
        SequenceRun run(startUp);
        failure = run.Run(steps);
    }
    if (failure.empty()) return;
    if (program) {
        // Told in a fresh program, so that it reproduces on its own.
        SequenceRun run(startUp);
        const std::string fresh = run.Run(steps);
        if (fresh.empty()) {
            ADD_FAILURE() << name << " (" << Describe(startUp) << "): " << failure
                          << " (only after the sequences before it in the same program)"
                          << "\nsequence:" << Describe(steps);
            return;
        }
        failure = fresh;
    }
    std::vector<Step> shortest = steps;
    std::string shortestFailure = failure;
    for (std::size_t i = shortest.size(); i-- > 1;) {
        std::vector<Step> fewer = shortest;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
        SequenceRun run(startUp);
        const std::string f = run.Run(fewer);
        if (!f.empty()) {
            shortest = fewer;
            shortestFailure = f;
        }
    }
    ADD_FAILURE() << name << " (" << Describe(startUp) << "): " << shortestFailure
                  << "\nshortest sequence:" << Describe(shortest)
                  << "\nwhole sequence:" << Describe(steps);
}

// The faults once seen, each as the user met it.
TEST(UserSequences, TheFaultsOnceSeenStayMended) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } table[] = {
        {"symmetric Butterworth reopened three times",
         {{Act::OpenProject, 2}, {Act::PickAlignment, 2}, {Act::SaveReopen, 0}, {Act::SaveReopen, 0},
          {Act::SaveReopen, 0}}},
        {"symmetric Butterworth as the last project", {{Act::OpenProject, 2}, {Act::PickAlignment, 2}, {Act::ExitRestart}}},
        {"B6 with its active filter across exit and restart",
         {{Act::OpenProject, 1}, {Act::PickAlignment, 6}, {Act::ExitRestart}}},
        {"vented to sealed", {{Act::OpenProject, 1}, {Act::PickBoxType, 0}}},
        {"band-pass to vented", {{Act::OpenProject, 2}, {Act::PickBoxType, 1}}},
        {"power curves with the filter before and after the reopen",
         {{Act::OpenProject, 1}, {Act::PickAlignment, 6}, {Act::SaveReopen, 0}, {Act::Type, 0, 2}}},
        {"vented reopened keeps Lt", {{Act::OpenProject, 1}, {Act::SaveReopen, 0}, {Act::SaveReopen, 1}}},
        {"arrows beside a red box", {{Act::OpenProject, 1}, {Act::Arrow, 0, 0}, {Act::Arrow, 0, 0}}},
        {"language switch keeps marks and values",
         {{Act::OpenProject, 1}, {Act::Language}, {Act::OpenProject, 2}, {Act::Language}}},
        {"a click moves no value", {{Act::OpenProject, 2}, {Act::ClickBox, 0}, {Act::SaveReopen, 0}}},
        {"symmetric alignments through .pgt",
         {{Act::OpenProject, 2}, {Act::PickAlignment, 2}, {Act::SaveReopen, 1}, {Act::PickAlignment, 1},
          {Act::SaveReopen, 1}, {Act::PickAlignment, 3}, {Act::SaveReopen, 1}}},
        {"vented alignments through .pgt",
         {{Act::OpenProject, 1}, {Act::PickAlignment, 6}, {Act::SaveReopen, 1}, {Act::PickAlignment, 3},
          {Act::Type, 0, 2}, {Act::SaveReopen, 1}, {Act::PickAlignment, 1}, {Act::SaveReopen, 1}}},
        {"sealed alignment through .pgt", {{Act::OpenProject, 0}, {Act::PickAlignment, 3}, {Act::SaveReopen, 1}}},
        {"symmetric absorbent through .pgt", {{Act::OpenProject, 2}, {Act::Absorbent, 1, 1}, {Act::SaveReopen, 1}}},
        {"sealed graph full through .pgt", {{Act::OpenProject, 0}, {Act::Absorbent, 1, 1}, {Act::SaveReopen, 1}}},
        {"sealed alignment with its filter, the filter window closed and opened",
         {{Act::OpenProject, 0}, {Act::PickAlignment, 5}, {Act::Tool, 0}, {Act::Tool, 0}}},
        {"sealed .pgt reopened, an alignment, .pgt again",
         {{Act::OpenProject, 0}, {Act::SaveReopen, 1}, {Act::PickAlignment, 3}, {Act::SaveReopen, 1}}},
        {"a box type chosen after a .pgt reopen shows \"---\" as after a restart",
         {{Act::OpenProject, 1}, {Act::SaveReopen, 1}, {Act::PickBoxType, 2}, {Act::ExitRestart}}},
        {"a box type without values saved and reopened",
         {{Act::OpenProject, 2}, {Act::PickBoxType, 3}, {Act::SaveReopen, 0}, {Act::OpenProject, 3},
          {Act::PickBoxType, 2}, {Act::SaveReopen, 0}}},
        {"a refused text is not saved", {{Act::OpenProject, 1}, {Act::PickBoxType, 3}, {Act::Type, 2, 1},
                                          {Act::SaveReopen, 0}, {Act::Type, 0, 2}, {Act::ExitRestart}}},
        {"a box type whose values cannot be computed, saved and reopened twice",
         {{Act::OpenProject, 2}, {Act::PickBoxType, 1}, {Act::Arrangement, 2, 1}, {Act::SaveReopen, 0}}},
        {"a vented alignment the driver cannot reach, saved and reopened",
         {{Act::OpenProject, 1}, {Act::Arrangement, 3, 0}, {Act::PickAlignment, 4}, {Act::SaveReopen, 0}}},
        {"a vented alignment after a sealed .pgt reopened without results",
         {{Act::OpenProject, 1}, {Act::PickBoxType, 0}, {Act::SaveReopen, 1}, {Act::PickBoxType, 1},
          {Act::PickAlignment, 1}}},
        {"absorbents through .tundo",
         {{Act::OpenProject, 2}, {Act::Absorbent, 2, 1}, {Act::SaveReopen, 0}, {Act::OpenProject, 3},
          {Act::Absorbent, 1, 1}, {Act::SaveReopen, 0}, {Act::OpenProject, 0}, {Act::Absorbent, 1, 1},
          {Act::SaveReopen, 0}}},
        {"a vented alignment with its filter, the filter window closed",
         {{Act::OpenProject, 0}, {Act::PickBoxType, 1}, {Act::PickAlignment, 6}, {Act::Tool, 0}}},
    };
    for (const auto& c : table) Check(c.steps, c.name);
    // A symmetric band-pass handed over as a .pgt file it was never
    // computed in: a click into a box or a language switch stores nothing.
    const StartUp pgtHandedBack{StartWith::OpenDialog, false, true, ".pgt"};
    Check({{Act::OpenProject, 2}, {Act::ClickBox, 4}}, "a click into a symmetric .pgt handed over", nullptr,
          pgtHandedBack);
    Check({{Act::OpenProject, 2}, {Act::Language}}, "a language switch with a symmetric .pgt handed over", nullptr,
          pgtHandedBack);
    // A change that computes it again, then the exit (seeds 20261494 and
    // 20261518 of the long run): it is handed back with the port it was
    // given, not the one its failed computation worked out.
    Check({{Act::OpenProject, 2}, {Act::Arrangement, 7, 0}, {Act::ExitRestart}},
          "an arrangement in a symmetric .pgt handed over, then the exit", nullptr,
          StartUp{StartWith::LastProject, true, false, ".pgt"});
    Check({{Act::OpenProject, 2}, {Act::Tool, 0}, {Act::ExitRestart}},
          "the active filter in a symmetric .pgt handed over, then the exit", nullptr, pgtHandedBack);
    // The sealed box's filled graph, handed back in a .pgt file.
    Check({{Act::OpenProject, 0}, {Act::Type, 6, 2}, {Act::Absorbent, 1, 1}, {Act::ExitRestart}},
          "a sealed box's filled graph handed back", nullptr, StartUp{StartWith::LastProject, true, false, ".pgt"});
    // Leaving without saving loses nothing unasked: a project changed in
    // any way is asked about.
    Check({{Act::OpenProject, 0}, {Act::PickBoxType, 2}, {Act::ExitRestart}},
          "a box type without results chosen, then the exit without saving", nullptr,
          StartUp{StartWith::OpenDialog, false, false, ""});
}

// The active filter: its window opened, closed and opened again over a
// changed box, switched from the window and from the graph window, and its
// Update clicked with nothing pending; in each box type and across a save,
// a language switch and a restart. The window shows the filter in force or
// marks what it shows as pending, and one filter is in force throughout.
TEST(UserSequences, TheActiveFilterWindowShowsTheFilterInForce) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } table[] = {
        {"vented: tick, a new volume, closed and opened, the graph flag, Update",
         {{Act::OpenProject, 1}, {Act::Tool, 0}, {Act::FilterTick}, {Act::Type, 0, 2}, {Act::Tool, 0},
          {Act::Tool, 0}, {Act::FilterFlag}, {Act::FilterUpdate}}},
        {"sealed: tick, a new volume, closed and opened, the graph flag, Update",
         {{Act::OpenProject, 0}, {Act::Tool, 0}, {Act::FilterTick}, {Act::Type, 0, 1}, {Act::Tool, 0},
          {Act::Tool, 0}, {Act::FilterFlag}, {Act::FilterUpdate}}},
        {"vented: the graph flag before the window's tick, then Update",
         {{Act::OpenProject, 1}, {Act::Tool, 0}, {Act::FilterFlag}, {Act::FilterTick}, {Act::FilterTick},
          {Act::FilterUpdate}, {Act::FilterUpdate}}},
        {"symmetric: proposed, Update, saved and reopened",
         {{Act::OpenProject, 2}, {Act::Tool, 0}, {Act::FilterUpdate}, {Act::FilterFlag}, {Act::FilterFlag},
          {Act::SaveReopen, 0}, {Act::FilterUpdate}}},
        {"double reflex: proposed, Update, another alignment, a language switch, restarted",
         {{Act::OpenProject, 3}, {Act::Tool, 0}, {Act::FilterTick}, {Act::PickAlignment, 1}, {Act::Language},
          {Act::FilterUpdate}, {Act::ExitRestart}, {Act::Tool, 0}, {Act::FilterFlag}}},
        {"a vented alignment with its filter, closed and opened, Update",
         {{Act::OpenProject, 1}, {Act::PickAlignment, 6}, {Act::Tool, 0}, {Act::Tool, 0}, {Act::FilterUpdate},
          {Act::FilterFlag}, {Act::FilterTick}}},
    };
    for (const auto& c : table) Check(c.steps, c.name);
    // Seeded random sequences of the filter's steps among edits of the box.
    int count = 6;
    if (const char* n = std::getenv("ZEPH_USER_SEQUENCES")) count = std::max(1, std::atoi(n) / 4);
    std::unique_ptr<SequenceRun> program;
    for (int k = 0; k < count; ++k) {
        const unsigned seed = 20261451 + static_cast<unsigned>(k);
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<Step> steps{{Act::OpenProject, k % 4}};
        const Act acts[] = {Act::Tool,         Act::FilterTick, Act::FilterFlag,    Act::FilterUpdate,
                            Act::Type,         Act::Arrow,      Act::PickAlignment, Act::PickBoxType,
                            Act::SaveReopen,   Act::Language};
        const int length = 6 + pick(5);
        for (int i = 0; i < length; ++i) {
            const Act act = acts[pick(static_cast<int>(std::size(acts)))];
            // The filter window's steps work on the active filter alone.
            steps.push_back({act, act == Act::Tool ? 0 : pick(8), pick(4)});
        }
        Check(steps, "filter seed " + std::to_string(seed), &program);
    }
}

// A seeded random sequence from sample project `first`: the same seed
// gives the same sequence, so a failure reproduces. Weighted towards the
// cheap steps; `exits` in a hundred steps leave and start the program.
std::vector<Step> RandomSequence(unsigned seed, int first, int exits) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Step> steps{{Act::OpenProject, first}};
    const int length = 4 + pick(5);
    for (int i = 0; i < length; ++i) {
        const int r = pick(100);
        Act act = r >= 100 - exits ? Act::ExitRestart
                  : r < 19         ? Act::Type
                  : r < 22         ? Act::Absorbent
                  : r < 32         ? Act::Arrow
                  : r < 42         ? Act::ClickBox
                  : r < 54         ? Act::PickAlignment
                  : r < 62         ? Act::PickBoxType
                  : r < 68         ? Act::Arrangement
                  : r < 78         ? Act::Tool
                  : r < 84         ? Act::Language
                  : r < 96         ? Act::SaveReopen
                                   : Act::OpenProject;
        steps.push_back({act, pick(8), pick(4)});
    }
    return steps;
}

// Seeded random sequences over the four box types.
TEST(UserSequences, RandomSequencesKeepEveryInvariant) {
    int count = 24;
    if (const char* n = std::getenv("ZEPH_USER_SEQUENCES")) count = std::max(1, std::atoi(n));
    const unsigned base = 20261213;
    // One program runs them all, each sequence from an opened project.
    std::unique_ptr<SequenceRun> program;
    for (int k = 0; k < count; ++k) {
        const unsigned seed = base + static_cast<unsigned>(k);
        Check(RandomSequence(seed, k % 4, 2), "seed " + std::to_string(seed), &program);
    }
}

// Each start-up preference, "Ask first" and the other questions at exit
// answered either way, and "/c" with a .tundo or a .pgt file: a fixed
// sequence that leaves and starts the program three times, then seeded
// random ones in which leaving is common: one for each way, or N/10 with
// ZEPH_USER_SEQUENCES=N.
TEST(UserSequences, EachWayOfStartingAndLeavingKeepsEveryInvariant) {
    const StartUp ways[] = {
        {StartWith::LastProject, true, true, ""},     {StartWith::LastProject, true, false, ""},
        {StartWith::LastProject, false, true, ""},    {StartWith::OpenDialog, false, true, ""},
        {StartWith::OpenDialog, false, false, ""},    {StartWith::Nothing, false, true, ""},
        {StartWith::NewProject, false, true, ""},     {StartWith::LastProject, true, true, ".tundo"},
        {StartWith::Nothing, false, false, ".tundo"}, {StartWith::LastProject, true, false, ".pgt"},
        {StartWith::OpenDialog, false, true, ".pgt"},
    };
    int count = 1;
    if (const char* n = std::getenv("ZEPH_USER_SEQUENCES")) count = std::max(1, std::atoi(n) / 10);
    const std::vector<Step> fixed{{Act::OpenProject, 1}, {Act::PickAlignment, 6}, {Act::ExitRestart},
                                  {Act::Type, 0, 2},     {Act::ExitRestart},       {Act::OpenProject, 2},
                                  {Act::PickAlignment, 2}, {Act::Tool, 0},        {Act::ExitRestart}};
    unsigned seed = 20261300;
    for (const StartUp& way : ways) {
        Check(fixed, "the fixed sequence", nullptr, way);
        std::unique_ptr<SequenceRun> program;
        for (int k = 0; k < count; ++k, ++seed)
            Check(RandomSequence(seed, k % 4, 15), "seed " + std::to_string(seed), &program, way);
    }
}

// The commands that leave or replace the project: the memories across an
// open and a new project, a value typed and not taken when the program is
// left or another project opened, a symmetric box handed over as .pgt and
// then changed, and "/c" when the user starts a project of their own.
TEST(UserSequences, LeavingOrReplacingTheProjectKeepsEveryInvariant) {
    const struct {
        const char* name;
        std::vector<Step> steps;
    } table[] = {
        {"a memory of the double reflex after the vented box was opened",
         {{Act::OpenProject, 3}, {Act::Memory, 6}, {Act::OpenProject, 1}, {Act::Memory, 6}, {Act::Memory, 6}}},
        {"a memory of the symmetric box after a new project",
         {{Act::OpenProject, 2}, {Act::Memory, 1}, {Act::NewProject}, {Act::Memory, 1}}},
        {"a memory stored, changed and recalled", {{Act::OpenProject, 1}, {Act::Memory, 2}, {Act::Type, 0, 2},
                                                    {Act::Memory, 2}, {Act::SaveReopen, 0}, {Act::Memory, 2}}},
        {"a value typed and not taken, then the exit", {{Act::OpenProject, 2}, {Act::TypeUntaken, 4, 2},
                                                        {Act::ExitRestart}}},
        {"a value typed and not taken, then another project",
         {{Act::OpenProject, 1}, {Act::TypeUntaken, 0, 2}, {Act::OpenProject, 0}}},
        {"a value typed and not taken, then a new project",
         {{Act::OpenProject, 0}, {Act::TypeUntaken, 0, 1}, {Act::NewProject}}},
        {"a symmetric .pgt reopened, then two drivers, the absorbent and another driver",
         {{Act::OpenProject, 2}, {Act::SaveReopen, 1}, {Act::Arrangement, 1, 0}, {Act::SaveReopen, 1},
          {Act::Absorbent, 1, 1}, {Act::LoadDriver}, {Act::SaveReopen, 0}}},
    };
    for (const auto& c : table) Check(c.steps, c.name);
    const StartUp pgtHandedBack{StartWith::OpenDialog, false, true, ".pgt"};
    Check({{Act::OpenProject, 2}, {Act::Arrangement, 1, 0}, {Act::Absorbent, 1, 1}, {Act::LoadDriver},
           {Act::ExitRestart}},
          "a symmetric box handed over as .pgt, then two drivers, the absorbent and another driver", nullptr,
          pgtHandedBack);
    for (const char* extension : {".pgt", ".tundo"}) {
        for (bool yes : {true, false}) {
            Check({{Act::OpenProject, 0}, {Act::Type, 0, 2}, {Act::NewProject}, {Act::ExitRestart}},
                  "a new project started over a project handed over", nullptr,
                  StartUp{StartWith::LastProject, true, yes, extension});
        }
    }
    Check({{Act::OpenProject, 1}, {Act::TypeUntaken, 0, 2}, {Act::ExitRestart}},
          "a value typed and not taken in a project handed over, then the exit", nullptr,
          StartUp{StartWith::Nothing, false, true, ".tundo"});
}

}  // namespace
