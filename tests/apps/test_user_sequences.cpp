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
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>

#include "apps/user_at_the_window.h"
#include "box-designer/models/project_session.h"
#include "common/files.h"
#include "common/numbers.h"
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
        case Act::SaveReopen: return std::string("save and open as ") + (s.a ? ".pgt" : ".tundo");
        case Act::ExitRestart: return "exit (Ask first: Yes) and start again";
        case Act::Absorbent:
            return "absorbent list " + std::to_string(s.a % 2 ? 1 : 2) + " entry " + std::to_string(s.b % 2) +
                   " (sealed: " + (s.b % 2 ? "full" : "empty") + ")";
    }
    return "?";
}

std::string Describe(const std::vector<Step>& steps) {
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) text += "\n  " + std::to_string(i + 1) + ". " + Describe(steps[i]);
    return text;
}

// Runs one sequence in a program of its own; "" when every invariant held,
// else the step and the invariant that broke.
class SequenceRun : public ProgramAtHand {
public:
    // Runs `steps` in this program, started when it is not running.
    std::string Run(const std::vector<Step>& steps) {
        if (!window) Start({"/s"}, StartWith::LastProject, true);
        if (!window) return "the program did not start";
        open_ = false;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string broken = Do(steps[i]);
            if (!broken.empty()) return "after step " + std::to_string(i + 1) + ": " + broken;
        }
        return {};
    }

private:
    int language_ = 0;
    bool open_ = false;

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
        if (step.act != Act::OpenProject && !open_) return {};
        const std::size_t messages = desktop.shown.size();
        const ProjectValues before = S().P().Valori;
        const ShownProject shownBefore = OnScreen();
        bool editsNothing = false;
        switch (step.act) {
            case Act::OpenProject:
                Open(ProbeProject(kProjects[step.a % 4]));
                open_ = S().P().Aperto != 0;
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
            // refused value would compute.
            return {};
        }
        if (editsNothing) {
            if (!(S().P().Valori == before)) return "a step that edits nothing changed the stored project";
            const std::string difference = FirstDifference(shownBefore, OnScreen());
            if (!difference.empty()) return "a step that edits nothing changed what is shown: " + difference;
        }
        return ProbeDisagreement();
    }

    std::string SaveAndReopen(bool pgt) {
        // A .pgt file holds no double reflex.
        if (pgt && S().SlotInteger(slot::TipoSistema) == 3) return {};
        // Nor a generator voltage: a project whose voltage is not the one
        // its power gives (a file made elsewhere) reopens with the latter.
        const bool held = !pgt || S().SlotNumber(slot::Vg) == TensioneDaPotenza(S().SlotNumber(slot::Pg));
        const std::string file = home / (pgt ? "saved.pgt" : "saved.tundo");
        const ShownProject before = OnScreen();
        Save(file);
        const std::string saved = ReadBytes(file);
        Open(file);
        std::string difference = FirstDifference(before, OnScreen());
        if (held && !difference.empty()) return "the reopened project shows otherwise: " + difference;
        if (!pgt) {
            Save(file);
            if (ReadBytes(file) != saved) return "the .tundo saved again is not byte-equal";
        }
        return ProbeDisagreement();
    }

    std::string ExitAndRestart() {
        const ShownProject before = OnScreen();
        desktop.answers = {true};
        if (!Exit()) return "the exit was called off";
        Start();
        if (!window) return "the program did not start again";
        const std::string difference = FirstDifference(before, OnScreen());
        if (!difference.empty()) return "the last project opens otherwise: " + difference;
        return ProbeDisagreement();
    }
};

// Runs a sequence in `program` (a fresh one when null); on a failure,
// shortens it in fresh programs while it still fails and reports the
// shortest found. A program registers the real windows for the process, so
// a failed shared program is ended before any fresh one starts, and the
// next sequence starts a new one.
void Check(const std::vector<Step>& steps, const std::string& name,
           std::unique_ptr<SequenceRun>* program = nullptr) {
    std::string failure;
    if (program) {
        if (!*program) *program = std::make_unique<SequenceRun>();
        failure = (*program)->Run(steps);
        if (!failure.empty()) program->reset();
    } else {
        SequenceRun run;
        failure = run.Run(steps);
    }
    if (failure.empty()) return;
    if (program) {
        // Told in a fresh program, so that it reproduces on its own.
        SequenceRun run;
        const std::string fresh = run.Run(steps);
        if (fresh.empty()) {
            ADD_FAILURE() << name << ": " << failure << " (only after the sequences before it in the same program)"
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
        SequenceRun run;
        const std::string f = run.Run(fewer);
        if (!f.empty()) {
            shortest = fewer;
            shortestFailure = f;
        }
    }
    ADD_FAILURE() << name << ": " << shortestFailure << "\nshortest sequence:" << Describe(shortest)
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
        {"absorbents through .tundo",
         {{Act::OpenProject, 2}, {Act::Absorbent, 2, 1}, {Act::SaveReopen, 0}, {Act::OpenProject, 3},
          {Act::Absorbent, 1, 1}, {Act::SaveReopen, 0}, {Act::OpenProject, 0}, {Act::Absorbent, 1, 1},
          {Act::SaveReopen, 0}}},
    };
    for (const auto& c : table) Check(c.steps, c.name);
}

// Seeded random sequences over the four box types: the same seed gives the
// same sequence, so a failure reproduces.
TEST(UserSequences, RandomSequencesKeepEveryInvariant) {
    int count = 24;
    if (const char* n = std::getenv("ZEPH_USER_SEQUENCES")) count = std::max(1, std::atoi(n));
    const unsigned base = 20261213;
    // One program runs them all, each sequence from an opened project.
    std::unique_ptr<SequenceRun> program;
    for (int k = 0; k < count; ++k) {
        const unsigned seed = base + static_cast<unsigned>(k);
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<Step> steps{{Act::OpenProject, k % 4}};
        const int length = 4 + pick(5);
        for (int i = 0; i < length; ++i) {
            // Weighted towards the cheap steps; the exit is rare.
            const int r = pick(100);
            Act act = r < 19   ? Act::Type
                      : r < 22 ? Act::Absorbent
                      : r < 32 ? Act::Arrow
                      : r < 42 ? Act::ClickBox
                      : r < 54 ? Act::PickAlignment
                      : r < 62 ? Act::PickBoxType
                      : r < 68 ? Act::Arrangement
                      : r < 78 ? Act::Tool
                      : r < 84 ? Act::Language
                      : r < 96 ? Act::SaveReopen
                      : r < 98 ? Act::OpenProject
                               : Act::ExitRestart;
            steps.push_back({act, pick(8), pick(4)});
        }
        Check(steps, "seed " + std::to_string(seed), &program);
    }
}

}  // namespace