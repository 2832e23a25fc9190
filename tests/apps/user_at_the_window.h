#pragma once
// The box designer driven as a user drives it: the real main window
// offscreen, values typed into the boxes with keys after a mouse click,
// lists picked, projects saved and opened through the file dialogs, the
// program left and started again in the same home. The desktop stand-in
// answers the dialogs from a script, and a question runs the event loop
// while it shows, as a modal message box does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/tundo_window_fixture.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/models/project_session_fixture.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/tool_windows.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/main_window_commands.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/tool_window_widget.h"
#include "box-designer/widgets/project_window_widget.h"
#include "box-designer/widgets/startup.h"
#include "box-designer/widgets/main_window_widget.h"
#include "common/files.h"
#include "common/settings_file.h"
#include "platform/number_box.h"
#include "platform/state_follower.h"
#include "data/project_files.h"
#include "data/project_record.h"
#include "support/file_bytes.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace zeph::testing {

// Lets the events that are due run, as the program's loop does between two
// user actions.
inline void LetTheEventsRun() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The windows follow the state once the loop would wait.
    StateFollower::Instance().RunPending();
}

// A modal dialog on screen: the program's loop goes on while it shows.
inline void WhileADialogShows() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// The scripted desktop, with its questions and message boxes modal: the
// program's loop goes on while one shows. File dialogs answer the next
// scripted path (none: cancelled); Yes/No questions the next scripted answer
// (none: Yes); the three-way question the next scripted answer (none: No).
class ScriptedDesktop : public ScriptedUi {
public:
    ScriptedDesktop() {
        yesNoDefault = true;
        threeWayDefault = MessageAnswer::No;
    }
    // What the user sees on screen while a question shows.
    std::function<void(const std::string& question)> whileAsked;
    // What the user sees on screen while an open dialog shows.
    std::function<void()> whileChoosingAFile;

    std::string OpenFileDialog(const std::string& folder, const std::string& filter,
                               const std::string& defaultExtension) override {
        if (whileChoosingAFile) {
            WhileADialogShows();
            whileChoosingAFile();
        }
        return ScriptedUi::OpenFileDialog(folder, filter, defaultExtension);
    }

    void ShowMessage(const std::string& text, MessageIcon icon) override {
        WhileADialogShows();
        ScriptedUi::ShowMessage(text, icon);
    }
    void ShowTitledMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        WhileADialogShows();
        ScriptedUi::ShowTitledMessage(text, icon, title);
    }
    bool AskYesNo(const std::string& text, MessageIcon icon) override {
        WhileADialogShows();
        if (whileAsked) whileAsked(text);
        return ScriptedUi::AskYesNo(text, icon);
    }
    MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon icon) override {
        WhileADialogShows();
        if (whileAsked) whileAsked(text);
        return ScriptedUi::AskYesNoCancel(text, icon);
    }
};

// What a project shows: the text of every visible value box and of the
// drive-level boxes, and the curves of the two graphs that the models and
// the totals fill.
struct ShownProject {
    std::vector<std::pair<int, std::string>> boxes;  // visible value boxes
    std::string pg, flm, vg;
    int alignment = -1;  // the alignment list's entry
    std::vector<std::vector<float>> curves;

    bool operator==(const ShownProject&) const = default;
};

inline constexpr int kShownResponseCurves[] = {0, 1, 2, 3, 4, 5, 7, 9, 11, 13};
inline constexpr int kShownImpedanceCurves[] = {0, 1, 4};

// A filter's or the room's own curve counts while it is switched in;
// switched off, it is its window's preview, drawn while that window is open.
inline void AddCurves(ShownProject& shown, ProjectSession& s) {
    for (int c : kShownResponseCurves) {
        const GraphCurve& curve = s.Response().Curve(c);
        const bool preview =
            (c == response_curve::ActiveFilterGain && !s.SlotBool(slot::FiltroAttivoAbilitato)) ||
            (c == response_curve::PassiveFilterGain && !s.SlotBool(slot::FiltroPassivoAbilitato)) ||
            (c == response_curve::RoomGain && !s.SlotBool(slot::AmbienteAbilitato));
        shown.curves.emplace_back(curve.Enabled && !preview
                                      ? std::vector<float>(curve.Values.begin(), curve.Values.end())
                                      : std::vector<float>());
    }
    for (int c : kShownImpedanceCurves) {
        const GraphCurve& curve = s.Impedance().Curve(c);
        shown.curves.emplace_back(curve.Enabled ? std::vector<float>(curve.Values.begin(), curve.Values.end())
                                                : std::vector<float>());
    }
}

// What the windows of a headless session show.
inline ShownProject ShownBy(ProjectSession& s) {
    ShownProject shown;
    const ProjectWindow& w = s.frmProgetto;
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
        const TextBoxState& box = w.txtValue[static_cast<std::size_t>(i)];
        if (box.Visible) shown.boxes.emplace_back(i, box.Text);
    }
    shown.pg = w.txtPg.Text;
    shown.flm = w.txtFlm.Text;
    shown.vg = w.txtVg.Text;
    shown.alignment = w.cmbAllineamento.ListIndex();
    AddCurves(shown, s);
    return shown;
}

inline std::string Describe(const ShownProject& p) {
    std::string text;
    for (const auto& [field, t] : p.boxes) text += std::to_string(field) + "=" + t + " ";
    text += "Pg=" + p.pg + " Flm=" + p.flm + " Vg=" + p.vg + " alignment=" + std::to_string(p.alignment);
    return text;
}

// The first difference of two shown projects, "" when there is none.
inline std::string FirstDifference(const ShownProject& a, const ShownProject& b) {
    if (a.boxes != b.boxes || a.pg != b.pg || a.flm != b.flm || a.vg != b.vg || a.alignment != b.alignment)
        return "boxes\n  " + Describe(a) + "\n  " + Describe(b);
    for (std::size_t c = 0; c < a.curves.size() && c < b.curves.size(); ++c) {
        const auto& x = a.curves[c];
        const auto& y = b.curves[c];
        if (x.size() != y.size()) return "curve " + std::to_string(c) + " drawn in one only";
        for (std::size_t p = 0; p < x.size(); ++p) {
            if (!(x[p] == y[p]) && !(std::isnan(x[p]) && std::isnan(y[p])))
                return "curve " + std::to_string(c) + " at point " + std::to_string(p) + ": " + std::to_string(x[p]) +
                       " and " + std::to_string(y[p]);
        }
    }
    return {};
}

// The probe: a project file opened and computed by a headless session,
// the logic of the windows without any widget.
class Probe {
public:
    Probe() {
        ctx.Ui = &ui;
        for (const SettingDefault& d : TundoSettingDefaults())
            environment[static_cast<std::size_t>(d.index)] = d.value;
        s = std::make_unique<ProjectSession>(ctx, environment);
        InstallProjectWindowHandlers(*s);
        InstallToolWindowHandlers(*s);
        CaricaAllineamenti(s->Allineamenti, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5", "english.lng");
        InizializzaProgetto(s->P(), ctx, environment);
    }
    // Opens `path`; false when it did not open or its box was refused.
    bool Open(const std::string& path) {
        std::string p = path;
        OpenProject(*s, p, true);
        return !ctx.ErroreCalcolo && ui.shown == 0;
    }
    class CountingUi : public NullUiServices {
    public:
        int shown = 0;
        void ShowMessage(const std::string&, MessageIcon) override { ++shown; }
        void ShowTitledMessage(const std::string&, MessageIcon, const std::string&) override { ++shown; }
    };
    CountingUi ui;
    ProgramContext ctx;
    SettingsArray environment{};
    std::unique_ptr<ProjectSession> s;
};

// The start-up preference of the first action: nothing, the last project,
// the open dialog or a new project.
enum class StartWith { Nothing, LastProject, OpenDialog, NewProject };

// One program in a home of its own, started and left as often as wanted:
// every run reads the settings and the last project the one before left
// there.
class ProgramAtHand {
public:
    ProgramAtHand() : env(TundoEnvironmentInHome(home.path(), "english")) {}
    ~ProgramAtHand() { Finish(); }
    ProgramAtHand(const ProgramAtHand&) = delete;
    ProgramAtHand& operator=(const ProgramAtHand&) = delete;

    // Ends the program without a question, whatever was left.
    void Finish() {
        if (window) {
            // Whatever the test left, the program ends without asking.
            desktop.answers.clear();
            desktop.threeWay = {MessageAnswer::No, MessageAnswer::No};
            window->close();
            window.reset();
        }
        LetTheEventsRun();
        session.reset();
    }

    // Starts the program with these arguments; `start` and `askFirst` set
    // the preferences (none: as stored by the run before, or the defaults).
    void Start(std::vector<std::string> arguments = {"/s"}, std::optional<StartWith> start = std::nullopt,
               std::optional<bool> askFirst = std::nullopt) {
        session = std::make_unique<TundoSession>();
        session->ctx.Ui = &desktop;
        ASSERT_TRUE(RunStartupBeforeWindows(*session, env, arguments));
        SettingsArray& settings = session->settings->Environment;
        if (start) {
            settings[tundo_settings::CaricaUltimoProgetto] = Variant(*start == StartWith::LastProject);
            settings[tundo_settings::CaricaFileAvvio] = Variant(*start == StartWith::OpenDialog);
            settings[tundo_settings::WizardAvvio] = Variant(*start == StartWith::NewProject);
        }
        if (askFirst) settings[tundo_settings::ConfermaSalvataggio] = Variant(*askFirst);
        window = std::make_unique<MainWindowWidget>(*session, env);
        QSignalSpy finished(window.get(), &MainWindowWidget::startupFinished);
        window->Start(&fetcher);
        if (!window->StartupFinished()) {
            ASSERT_TRUE(finished.wait(10000));
        }
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        LetTheEventsRun();
    }
    // File > Exit, as the user leaves the program; true when it ended.
    bool Exit() {
        bool closed = false;
        RunAsAUserEvent([&] { closed = window->close(); });
        if (!closed) return false;
        window.reset();
        LetTheEventsRun();
        session.reset();
        return true;
    }
    void Restart(std::vector<std::string> arguments = {"/s"}) {
        ASSERT_TRUE(Exit());
        Start(std::move(arguments), std::nullopt, std::nullopt);
    }

    // A menu command, run from the event loop as a click on its item runs.
    void Command(MenuCommand command) {
        RunAsAUserEvent([&] { window->RunCommand(command); });
    }
    void RunAsAUserEvent(const std::function<void()>& step) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            step();
            loop.quit();
        });
        loop.exec();
        LetTheEventsRun();
    }
    void Open(const std::string& path) {
        desktop.files.push_back(path);
        Command(MenuCommand::Open);
    }
    void Save(const std::string& path) {
        desktop.files.push_back(path);
        Command(MenuCommand::Save);
    }

    // The reference woofer as a driver file in the home.
    std::string DriverFile() {
        std::string path = home / "woofer.spk";
        EXPECT_TRUE(ReferenceWoofer("Woofer").Save(session->ctx, path, true));
        return path;
    }
    // Ctrl+N: the properties as proposed, then the driver dialog answered
    // with `driver` ("": cancelled); a changed project on screen is not saved.
    void NewProjectWithDriverFile(const std::string& driver) {
        RegisterChildWindow(ChildWindow::Properties, [](ProjectSession&, QWidget* parent) -> QWidget* {
            auto* d = new QDialog(parent);
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        });
        if (!driver.empty()) desktop.files.push_back(driver);
        desktop.threeWay = {MessageAnswer::No};
        RunAsAUserEvent([&] { QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier); });
        RegisterChildWindow(ChildWindow::Properties, nullptr);
    }

    ProjectSession& S() { return window->Project(); }
    ProjectWindowWidget& ProjectWidget() {
        auto* w = dynamic_cast<ProjectWindowWidget*>(window->Host().Widget(ChildWindow::Project));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    QLineEdit* Box(int field) { return ProjectWidget().ValueBox(field); }
    std::string Shown(int field) { return Box(field)->text().toStdString(); }

    // What the window shows now: the texts of its widgets and the curves of
    // its graphs.
    ShownProject OnScreen() {
        ShownProject shown;
        auto* widget = dynamic_cast<ProjectWindowWidget*>(window->Host().Widget(ChildWindow::Project));
        if (!widget) return shown;
        ProjectWindowWidget& w = *widget;
        for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
            if (w.ValueBox(i)->isVisibleTo(&w)) shown.boxes.emplace_back(i, w.ValueBox(i)->text().toStdString());
        }
        shown.pg = w.PowerBox()->text().toStdString();
        shown.flm = w.LowerLimitBox()->text().toStdString();
        shown.vg = S().frmProgetto.txtVg.Text;
        shown.alignment = w.AlignmentList()->currentIndex();
        AddCurves(shown, S());
        return shown;
    }
    // `shown` with each value as the window's box shows it: a value too long
    // for its box in the box's short form.
    ShownProject AsTheBoxesShow(ShownProject shown) {
        auto* widget = dynamic_cast<ProjectWindowWidget*>(window->Host().Widget(ChildWindow::Project));
        if (!widget) return shown;
        const auto inBox = [](const QLineEdit* box, const std::string& text) {
            return NumberTextShownIn(box, QString::fromStdString(text)).toStdString();
        };
        for (auto& [field, text] : shown.boxes) text = inBox(widget->ValueBox(field), text);
        shown.pg = inBox(widget->PowerBox(), shown.pg);
        shown.flm = inBox(widget->LowerLimitBox(), shown.flm);
        return shown;
    }
    // The project as a save would write it now, in .tundo.
    std::string AsSavedNow() { return EncodeTundo(CollectProjectData(S())); }
    // "" when the window shows what the probe computes from the project as
    // a save would write it now, and a project the probe cannot compute
    // shows no results at all; else what differs.
    std::string ProbeDisagreement() {
        const std::string file = home / "probe.tundo";
        if (!WriteFileAtomic(file, AsSavedNow())) return "the project could not be written for the probe";
        Probe probe;
        const bool computed = probe.Open(file);
        const ShownProject mine = OnScreen();
        if (computed) {
            const std::string difference = FirstDifference(AsTheBoxesShow(ShownBy(*probe.s)), mine);
            return difference.empty() ? std::string() : "probe and window differ: " + difference;
        }
        for (const auto& [field, text] : mine.boxes) {
            if (!S().frmProgetto.txtValue[static_cast<std::size_t>(field)].Bold && !text.empty())
                return "result box " + std::to_string(field) + " shows " + text + " of a project that is not computed";
        }
        // A switched-in filter's or room's own curve follows its values alone.
        for (std::size_t c = 0; c < std::size(kShownResponseCurves) && c < mine.curves.size(); ++c) {
            const int curve = kShownResponseCurves[c];
            if (curve == response_curve::ActiveFilterGain || curve == response_curve::PassiveFilterGain ||
                curve == response_curve::RoomGain)
                continue;
            if (!mine.curves[c].empty()) return "curve " + std::to_string(c) + " drawn for a project that is not computed";
        }
        for (std::size_t c = std::size(kShownResponseCurves); c < mine.curves.size(); ++c)
            if (!mine.curves[c].empty()) return "curve " + std::to_string(c) + " drawn for a project that is not computed";
        return {};
    }

    // A click into a box: the focus comes with the mouse.
    void Click(int field) {
        QLineEdit* box = Box(field);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        LetTheEventsRun();
    }
    // A value typed into a box after a click into it, then Enter.
    void Type(int field, const std::string& text) {
        Click(field);
        QTest::keyClick(Box(field), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Box(field), QString::fromStdString(text));
        QTest::keyClick(Box(field), Qt::Key_Return);
        LetTheEventsRun();
    }
    void Key(int field, Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Box(field), key);
        LetTheEventsRun();
    }
    void Pick(QComboBox* list, int entry) {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
        LetTheEventsRun();
    }
    void PickAlignment(int entry) { Pick(ProjectWidget().AlignmentList(), entry); }
    void PickBoxType(int type) { Pick(ProjectWidget().TypeList(), type); }
    // A tool window's widget, null while it is closed, and the graph window's.
    tool_widgets::ToolWindowWidget* Tool(ChildWindow which) {
        return dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(which));
    }
    GraphWindowWidget* Graphs() { return dynamic_cast<GraphWindowWidget*>(window->Host().Widget(ChildWindow::Graphs)); }
    ConfigurationWindowWidget* Configuration() {
        return dynamic_cast<ConfigurationWindowWidget*>(window->Host().Widget(ChildWindow::Configuration));
    }
    // A double click on `target` as the window system delivers it: a press,
    // a release, a double-click press and a release.
    void DoubleClick(QWidget* target) {
        const QPointF middle = QPointF(target->rect().center());
        const QPointF global = target->mapToGlobal(middle);
        const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                         QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
        for (const QEvent::Type type : sequence) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, middle, global, Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
            LetTheEventsRun();
        }
    }
    // A key pressed over the main window (the shortcut keys).
    void Press(Qt::Key key) {
        QTest::keyClick(window.get(), key);
        LetTheEventsRun();
    }
    void ClickBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        LetTheEventsRun();
    }
    // The picture of a tool window's Update image.
    std::string Look(ChildWindow which) {
        const ToolWindow tool = which == ChildWindow::ActiveFilter    ? ToolWindow::ActiveFilter
                                : which == ChildWindow::PassiveFilter ? ToolWindow::PassiveFilter
                                                                      : ToolWindow::Room;
        return ToolEdit(tool).OkPicture(S());
    }
    // Types `text` over the whole text of a box, as a user who clicks into
    // it, selects all and types; nothing more is pressed.
    void TypeOver(QLineEdit* box, const char* text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        LetTheEventsRun();
    }
    // The text of a tool window's box on screen.
    std::string ToolText(ChildWindow which, int box) { return Tool(which)->Box(box)->text().toStdString(); }
    // The language flag of English (0) or Italian (1).
    void SwitchLanguage(int index) {
        QTest::mouseClick(window->Flag(index), Qt::LeftButton);
        LetTheEventsRun();
    }

    TempFolder home;
    ScriptedDesktop desktop;
    TundoStartupEnvironment env;
    ScriptedFetcher fetcher;
    RealWindows real;
    std::unique_ptr<TundoSession> session;
    std::unique_ptr<MainWindowWidget> window;
};

class UserAtTheWindow : public ::testing::Test, public ProgramAtHand {
protected:
    void TearDown() override { Finish(); }
};

inline std::string ProbeProject(const std::string& name) {
    return std::string(ZEPH_SOURCE_DIR) + "/tests/tools/tundo-probe/data/" + name;
}
inline std::string GoldenProject(const std::string& name) {
    return std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/" + name;
}

}  // namespace zeph::testing
