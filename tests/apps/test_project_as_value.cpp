// What the box designer shows, saves and reopens depends on what the user
// entered alone: not on the focus, the order the windows close in, the
// language or the box type shown before. Each case is a path a user took
// through the real main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "apps/user_at_the_window.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/widgets/tool_window_widget.h"
#include "box-designer/procedures/project_session.h"
#include "common/files.h"
#include "support/check_box_click.h"
#include "common/numbers.h"
#include "data/project_files.h"
#include "data/project_record.h"

using namespace zeph;
using zeph::testing::FirstDifference;
using zeph::testing::GoldenProject;
using zeph::testing::ProbeProject;
using zeph::testing::ReadBytes;
using zeph::testing::ShownProject;
using zeph::testing::StartWith;
using zeph::testing::UserAtTheWindow;

namespace {

// Value boxes of the panels.
constexpr int kVb = 0, kQl = 3, kDt = 4, kF3dB = 7;
constexpr int kSymmetricAlpha = 14;
// Alignment entries.
constexpr int kSymmetricButterworth = 2;
constexpr int kVentedB6 = 6;
constexpr int kSealedLinkwitzRiley = 6;

std::string Two(double v) { return FormatNumber(Variant(v), 2); }

class ProjectAsValue : public UserAtTheWindow {
protected:
    void ExpectShownAsTheProbeComputes(const std::string& step) { EXPECT_EQ(ProbeDisagreement(), "") << step; }
    // Opens a probe project, commits a new Vb and picks an alignment after
    // that edit; returns what the window then shows.
    ShownProject AlignedAfterAnEdit(const char* project, int alignment) {
        Open(ProbeProject(project));
        Type(kVb, Two(25));
        PickAlignment(alignment);
        return OnScreen();
    }
    // Types an added resistance into the configuration window and commits it.
    void TypeAddedResistance(const char* ohms) {
        auto* configuration =
            dynamic_cast<ConfigurationWindowWidget*>(window->Host().Widget(ChildWindow::Configuration));
        ASSERT_NE(configuration, nullptr);
        QLineEdit* ra = configuration->RaBox();
        QTest::mouseClick(ra, Qt::LeftButton);
        QTest::keyClick(ra, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ra, ohms);
        QTest::keyClick(ra, Qt::Key_Return);
        zeph::testing::LetTheEventsRun();
    }
};

// The symmetric project with the Butterworth alignment reopens as it was
// saved, however often: showing the project window puts the focus into Vb,
// and that focus chooses nothing.
TEST_F(ProjectAsValue, ASymmetricButterworthProjectReopensAsItWasSaved) {
    Start();
    Open(ProbeProject("symmetric-bandpass.tundo"));
    PickAlignment(kSymmetricButterworth);
    EXPECT_EQ(Shown(kSymmetricAlpha), Two(1.0));
    EXPECT_EQ(Shown(kF3dB), Two(31.70));
    const ShownProject saved = OnScreen();
    ExpectShownAsTheProbeComputes("Butterworth chosen");
    const std::string file = home / "symmetric.tundo";
    for (int round = 1; round <= 3; ++round) {
        Save(file);
        Open(file);
        EXPECT_EQ(FirstDifference(saved, OnScreen()), "") << "reopened " << round << " times";
    }
}

// The symmetric Butterworth box, one of its shown values typed again (its
// zeros left off, or one added) and Enter: the value in force typed again
// changes nothing, so the same box, alpha 1 and q 0.707 as the alignment
// list still says. Qtc too, though it shows two decimals of a longer Q.
TEST_F(ProjectAsValue, ASymmetricButterworthBoxTypedAgainAsShownKeepsAlphaAndQ) {
    constexpr int kFb = 2, kVc = 10, kFc = 12, kQtc = 13, kQ = 15;
    Start();
    for (const int field : {kVb, kFb, kVc, kFc, kQtc}) {
        SCOPED_TRACE("box " + std::to_string(field));
        Open(ProbeProject("symmetric-bandpass.tundo"));
        PickAlignment(kSymmetricButterworth);
        ASSERT_EQ(Shown(kSymmetricAlpha), Two(1.0));
        std::string typed = Shown(field);
        while (typed.find('.') != std::string::npos && (typed.back() == '0' || typed.back() == '.')) typed.pop_back();
        if (typed == Shown(field)) typed += "0";
        Type(field, typed);
        EXPECT_EQ(Shown(kSymmetricAlpha), Two(1.0));
        EXPECT_EQ(Shown(kQ), Two(0.707));
        EXPECT_EQ(ProjectWidget().AlignmentList()->currentIndex(), kSymmetricButterworth);
    }
}

// The same through the last project at the next start.
TEST_F(ProjectAsValue, ASymmetricProjectComesBackTheSameAsTheLastProject) {
    Start({"/s"}, StartWith::LastProject, false);
    Open(ProbeProject("symmetric-bandpass.tundo"));
    PickAlignment(kSymmetricButterworth);
    const ShownProject saved = OnScreen();
    Restart();
    EXPECT_EQ(FirstDifference(saved, OnScreen()), "") << "as the last project";
}

// A box type the user only looked at (chosen in the type list, nothing
// entered) comes back at the next start as it was shown at the exit: the
// type with no results, without a message, and its boxes holding its own
// values, not the box type's before. The box type before is still the
// project's own when chosen again.
TEST_F(ProjectAsValue, ABoxTypeOnlyLookedAtComesBackAsShownAtTheNextStart) {
    Start({"/s"}, StartWith::LastProject, false);
    for (int type : {1, 2, 3}) {
        SCOPED_TRACE("type " + std::to_string(type));
        Open(ProbeProject("sealed-box.tundo"));
        const ShownProject sealed = OnScreen();
        PickBoxType(type);
        ASSERT_EQ(Shown(kF3dB), "");
        const ShownProject shown = OnScreen();
        desktop.shown.clear();
        Restart();
        EXPECT_EQ(desktop.ShownTexts(), std::vector<std::string>{}) << "no message at the start";
        EXPECT_EQ(S().SlotInteger(slot::TipoSistema), type);
        EXPECT_EQ(FirstDifference(shown, OnScreen()), "") << "as shown at the exit";
        ExpectShownAsTheProbeComputes("the last project");
        PickBoxType(0);
        EXPECT_EQ(FirstDifference(sealed, OnScreen()), "") << "the sealed box chosen again";
    }
}

// "Ask first": the question comes while the project is still whole, and the
// next start opens it with its active filter.
TEST_F(ProjectAsValue, TheLastProjectKeepsItsActiveFilterAcrossExitAndRestart) {
    Start({"/s"}, StartWith::LastProject, true);
    Open(ProbeProject("vented-box.tundo"));
    PickAlignment(kVentedB6);
    ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    const ShownProject before = OnScreen();
    const Variant f3 = S().Slot(slot::F3dB);
    bool asked = false;
    desktop.whileAsked = [&](const std::string&) {
        asked = true;
        EXPECT_TRUE(window->Project().SlotBool(slot::FiltroAttivoAbilitato)) << "while the question shows";
        EXPECT_EQ(window->Project().Slot(slot::F3dB), f3) << "while the question shows";
    };
    desktop.answers = {true};
    ASSERT_TRUE(Exit());
    EXPECT_TRUE(asked);
    desktop.whileAsked = nullptr;
    Start();
    EXPECT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_EQ(FirstDifference(before, OnScreen()), "");
}

// "/c": the project handed back at exit is the one shown, filter and all,
// also when the last project is not stored.
TEST_F(ProjectAsValue, TheHandBackAtExitKeepsTheActiveFilter) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    PickAlignment(kVentedB6);
    const std::string file = home / "handed.pgt";
    Save(file);
    ASSERT_TRUE(Exit());
    Start({file, "/s", "/c"}, StartWith::LastProject, true);
    ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    const float ft = S().SlotNumber(slot::Ft), qt = S().SlotNumber(slot::Qt);
    ASSERT_GT(ft, 0);
    desktop.answers = {false};
    ASSERT_TRUE(Exit());
    const ProjectFileData handed = DecodePgt(ReadBytes(file));
    EXPECT_NE(handed.values[slot::FiltroAttivoAbilitato].toDouble(), 0.0);
    EXPECT_EQ(handed.values[slot::Ft].toSingle(), ft);
    EXPECT_EQ(handed.values[slot::Qt].toSingle(), qt);
}

// A box type chosen shows its own results, computed from its own values,
// or none: never the results of the type shown before. One that waits for
// its values saves none either: no F-3dB, excursion or curve of the type
// before.
TEST_F(ProjectAsValue, AnotherBoxTypeShowsNoResultsOfTheTypeBefore) {
    constexpr int kNone = -1, kVentedC4 = 4;
    const struct {
        const char* project;
        int alignment;  // picked first
        int type;
    } cases[] = {{"vented-box.tundo", kNone, 0},           {"vented-box.tundo", kVentedC4, 0},
                 {"symmetric-bandpass.tundo", kNone, 1}, {"double-reflex.tundo", kNone, 2},
                 {"sealed-box.tundo", kNone, 3}};
    Start();
    for (const auto& c : cases) {
        const std::string step = std::string(c.project) + " to type " + std::to_string(c.type);
        Open(ProbeProject(c.project));
        if (c.alignment != kNone) PickAlignment(c.alignment);
        PickBoxType(c.type);
        ExpectShownAsTheProbeComputes(step);
        if (S().noResults != NoResults::WaitingForValues) continue;
        const ProjectFileData saved = DecodeTundo(AsSavedNow());
        for (int result : {slot::F3dB, slot::F3dBu, slot::XMax, slot::FXMax})
            EXPECT_EQ(saved.values[static_cast<std::size_t>(result)].toDouble(), 0.0) << step << ", slot " << result;
        EXPECT_TRUE(saved.responseGraph == GraphCurvePair{}) << step;
        EXPECT_TRUE(saved.impedanceGraph == GraphCurvePair{}) << step;
    }
}

// A box type left and chosen again shows what it showed before: its values
// are solved from the field its results came from, the alignment picked
// after an edit of the first box included, not from that box.
TEST_F(ProjectAsValue, ABoxTypeLeftAndChosenAgainShowsWhatItShowed) {
    const struct {
        const char* project;
        int type, alignment, other;
    } cases[] = {{"symmetric-bandpass.tundo", 2, kSymmetricButterworth, 3},
                 {"symmetric-bandpass.tundo", 2, kSymmetricButterworth, 0},
                 {"sealed-box.tundo", 0, kSealedLinkwitzRiley, 2},
                 {"double-reflex.tundo", 3, 2, 2}};
    Start();
    for (const auto& c : cases) {
        const ShownProject shown = AlignedAfterAnEdit(c.project, c.alignment);
        PickBoxType(c.other);
        PickBoxType(c.type);
        EXPECT_EQ(FirstDifference(shown, OnScreen()), "") << c.project << " back from type " << c.other;
    }
    // A value typed and left without Enter belongs to the box it was typed
    // into: another type takes it first, as Enter takes it.
    Open(ProbeProject("symmetric-bandpass.tundo"));
    PickAlignment(kSymmetricButterworth);
    Type(kVb, Two(25));
    const ShownProject entered = OnScreen();
    Open(ProbeProject("symmetric-bandpass.tundo"));
    PickAlignment(kSymmetricButterworth);
    Click(kVb);
    QTest::keyClick(Box(kVb), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Box(kVb), QString::fromStdString(Two(25)));
    PickBoxType(3);
    PickBoxType(2);
    EXPECT_EQ(FirstDifference(entered, OnScreen()), "") << "typed into Vb, then another type and back";
}

// The OK image right after an alignment commits what the alignment showed,
// also when the first box was edited before: a symmetric box keeps the
// alpha and q of its alignment, and a sealed box its Qtc.
TEST_F(ProjectAsValue, TheOkRightAfterAnAlignmentChangesNothing) {
    const struct {
        const char* project;
        int alignment;
    } cases[] = {{"symmetric-bandpass.tundo", kSymmetricButterworth},
                 {"symmetric-bandpass.tundo", 3},
                 {"sealed-box.tundo", kSealedLinkwitzRiley}};
    Start();
    for (const auto& c : cases) {
        const ShownProject shown = AlignedAfterAnEdit(c.project, c.alignment);
        QTest::mouseClick(ProjectWidget().OkButton(), Qt::LeftButton);
        zeph::testing::LetTheEventsRun();
        EXPECT_EQ(FirstDifference(shown, OnScreen()), "") << c.project << " alignment " << c.alignment;
    }
}

// A value the new box type refuses, while it shows no results yet, leaves
// no trace of the box type shown before in the graphs either.
TEST_F(ProjectAsValue, ARefusedValueOfANewBoxTypeDrawsNoTracesOfTheTypeBefore) {
    Start();
    Open(ProbeProject("sealed-box.tundo"));
    Type(kVb, Two(60));
    PickBoxType(1);
    ASSERT_EQ(Shown(kF3dB), "");
    Type(kVb, Two(60));
    ASSERT_EQ(Shown(kF3dB), "") << "the vented box is refused without a tuning";
    for (BodeGraph* graph : {&S().Response(), &S().Impedance()}) {
        for (int t = 0; t <= graph->HistoryPos(); ++t) {
            const GraphCurve& trace = graph->HistoryTrace(t);
            const GraphCurve& curve = graph->Curve(graph->HistorySource(t));
            EXPECT_TRUE(curve.Enabled) << "trace " << t << " of curve " << graph->HistorySource(t);
            EXPECT_EQ(trace.Values, curve.Values) << "trace " << t << " of curve " << graph->HistorySource(t);
        }
    }
}

// Another box type chosen is the project's: Esc in a value box after it
// takes back what was typed since, and the box type stays, with its values
// as it was chosen.
TEST_F(ProjectAsValue, EscAfterAnotherBoxTypeKeepsThatBoxType) {
    Start();
    Open(ProbeProject("double-reflex.tundo"));
    Type(kVb, Two(150));
    PickBoxType(0);
    const ShownProject chosen = OnScreen();
    Click(kVb);
    QTest::keyClicks(Box(kVb), "7");
    QTest::keyClick(Box(kVb), Qt::Key_Escape);
    zeph::testing::LetTheEventsRun();
    EXPECT_EQ(S().SlotInteger(slot::TipoSistema), 0);
    EXPECT_EQ(FirstDifference(chosen, OnScreen()), "");
}

// The wheel over the value box the user is in steps that box and nothing
// else: it does not go on to the main window's working area, which would
// scroll the box away from under the pointer, so that the next notch would
// step another box or none.
namespace {
class WheelCounter : public QObject {
public:
    int seen = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Wheel) ++seen;
        return false;
    }
};
}  // namespace

TEST_F(ProjectAsValue, TheWheelStepsTheBoxAndScrollsNothingElse) {
    Start();
    Open(ProbeProject("symmetric-bandpass.tundo"));
    QTest::keyClick(window.get(), Qt::Key_F5);
    zeph::testing::LetTheEventsRun();
    auto* tool = dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(ChildWindow::ActiveFilter));
    ASSERT_NE(tool, nullptr);
    auto* area = window->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    WheelCounter toTheArea;
    area->viewport()->installEventFilter(&toTheArea);
    const int q = 15;
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{Box(q), tool->Box(0)}) {
        const std::string name = box == Box(q) ? "q" : "Ft";
        // The box in view, near the top of the working area.
        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(bar->value() + box->mapTo(area->viewport(), QPoint()).y() - 20);
        zeph::testing::LetTheEventsRun();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        zeph::testing::LetTheEventsRun();
        const std::string before = box->text().toStdString();
        QWidget* top = window->window();
        const QPoint inTop = box->mapTo(top, QPoint(4, box->height() / 2));
        ASSERT_EQ(top->childAt(inTop), box) << name;
        QWheelEvent wheel(QPointF(inTop), QPointF(top->mapToGlobal(inTop)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system delivers it: a widget that ignores it passes it on.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(top->windowHandle(), &wheel);
        zeph::testing::LetTheEventsRun();
        EXPECT_NE(box->text().toStdString(), before) << name << " stepped";
        EXPECT_EQ(toTheArea.seen, 0) << "the wheel over " << name << " went on to the working area";
    }
}

// A box type whose stored values cannot be computed yet shows no results
// and no complaint: no box is painted red for a choice the user made in the
// type list alone.
TEST_F(ProjectAsValue, ABoxTypeWithoutValuesPaintsNoBoxRed) {
    Start();
    for (int type : {1, 2, 3}) {
        Open(ProbeProject("sealed-box.tundo"));
        PickBoxType(type);
        ASSERT_EQ(Shown(kF3dB), "") << "type " << type << " shows no results";
        for (int field = 0; field < ProjectWindow::kFieldCount; ++field) {
            const TextBoxState& box = S().frmProgetto.txtValue[static_cast<std::size_t>(field)];
            EXPECT_EQ(box.BackColor, kColorWhite) << "type " << type << ", box " << field;
        }
    }
}

// The graphs keep no trace of the box type shown before: after a box-type
// change every kept trace is one of the new type's own curves.
TEST_F(ProjectAsValue, AnotherBoxTypeKeepsNoTracesOfTheTypeBefore) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    Type(kVb, Two(40));
    Type(kVb, Two(60));
    ASSERT_GE(S().Response().HistoryPos(), 0) << "the edits left traces";
    PickBoxType(0);
    for (BodeGraph* graph : {&S().Response(), &S().Impedance()}) {
        for (int t = 0; t <= graph->HistoryPos(); ++t) {
            const GraphCurve& trace = graph->HistoryTrace(t);
            const GraphCurve& curve = graph->Curve(graph->HistorySource(t));
            EXPECT_TRUE(curve.Enabled) << "trace " << t;
            EXPECT_EQ(trace.Values, curve.Values) << "trace " << t << " of curve " << graph->HistorySource(t);
        }
    }
}

// A sealed alignment with its assisting filter switches the filter on: what
// is drawn is what the project stores, and it reopens the same.
TEST_F(ProjectAsValue, ASealedAlignmentWithAFilterReopensAsItWasShown) {
    Start();
    Open(ProbeProject("sealed-box.tundo"));
    PickAlignment(kSealedLinkwitzRiley);
    EXPECT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    ExpectShownAsTheProbeComputes("Linkwitz-Riley chosen");
    const ShownProject before = OnScreen();
    Save(home / "sealed.tundo");
    Open(home / "sealed.tundo");
    EXPECT_EQ(FirstDifference(before, OnScreen()), "");
}

// A driver whose Qts some alignments cannot take (the added resistance of
// its configuration raises it to 0.97): each of those is refused with its
// message and leaves the list at what it showed, and after every pick the
// window shows what the project saves and reopens with, whichever box type
// and alignment it was.
TEST_F(ProjectAsValue, ARefusedAlignmentLeavesShownWhatTheProjectSaves) {
    // A vented box's leakage Q out of the range an alignment works with,
    // typed before each pick, is brought into it even by a refused
    // alignment: the box shows it.
    const struct {
        const char* project;
        const char* ql;
    } cases[] = {{"sealed.tundo", nullptr}, {"vented.tundo", nullptr},    {"vented.tundo", "50"},
                 {"vented.tundo", "1"},     {"symmetric.tundo", nullptr}, {"double-reflex.tundo", nullptr}};
    Start();
    for (const auto& c : cases) {
        const std::string project = std::string(c.project) + (c.ql ? std::string(", Ql ") + c.ql : "");
        Open(GoldenProject(c.project));
        TypeAddedResistance("10");
        ASSERT_GT(S().ConfiguredSpeaker.ParameterSingle(parameter::Qts), 0.9f) << project;
        QComboBox* list = ProjectWidget().AlignmentList();
        int refusals = 0;
        for (int entry = 1; entry < list->count(); ++entry) {
            const std::string step = project + ", " + list->itemText(entry).toStdString();
            if (c.ql) Type(kQl, c.ql);
            const int before = list->currentIndex();
            const std::size_t messages = desktop.shown.size();
            PickAlignment(entry);
            if (desktop.shown.size() > messages) {
                ++refusals;
                EXPECT_EQ(list->currentIndex(), before) << step;
            }
            ExpectShownAsTheProbeComputes(step);
        }
        EXPECT_GT(refusals, 0) << project;
    }
}

// A 15-inch woofer's vented project switched to the double-reflex box:
// every alignment gives ports that can be built, of a length above 0 (a
// port the alignment would leave with none widened to the smallest whole
// millimetre that reaches its tuning), and each chamber's gross volume
// above its net volume, as the project saves and reopens. A diameter typed
// below the smallest one stays marked.
TEST_F(ProjectAsValue, EveryDoubleReflexAlignmentGivesPortsThatCanBeBuilt) {
    constexpr int kDoubleReflex = 3, kDt2 = 14;
    ProjectFileData data = DecodeTundo(ReadBytes(ProbeProject("vented-box.tundo")));
    const std::pair<int, float> woofer[] = {
        {parameter::Fs, 40},     {parameter::Re, 5},       {parameter::Qms, 5},     {parameter::Qes, 0.33f},
        {parameter::Qts, 5 * 0.33f / 5.33f}, {parameter::Vas, 175.6f}, {parameter::Sd, 882.6f},
        {parameter::D, 335.2f},  {parameter::Mms, 98},     {parameter::Bxl, 19.2f},
    };
    for (const auto& [p, v] : woofer) data.parameters[static_cast<std::size_t>(p)] = Variant(v);
    data.values[slot::AssorbenteDR1] = Variant(false);
    data.values[slot::AssorbenteDR2] = Variant(false);
    const std::string file = home / "woofer.tundo";
    ASSERT_TRUE(WriteFileAtomic(file, EncodeTundo(data)));
    Start();
    Open(file);
    PickBoxType(kDoubleReflex);
    QComboBox* list = ProjectWidget().AlignmentList();
    ASSERT_GT(list->count(), 1);
    for (int entry = 1; entry < list->count(); ++entry) {
        const std::string step = list->itemText(entry).toStdString();
        PickAlignment(entry);
        ASSERT_EQ(list->currentIndex(), entry) << step;
        EXPECT_GT(S().SlotSingle(slot::Lt1), 0) << step;
        EXPECT_GT(S().SlotSingle(slot::Lt2), 0) << step;
        EXPECT_GT(S().SlotSingle(slot::VolumeLordo1), S().SlotSingle(slot::Vb1)) << step;
        EXPECT_GT(S().SlotSingle(slot::VolumeLordo2), S().SlotSingle(slot::Vb2)) << step;
        ExpectShownAsTheProbeComputes(step);
    }
    Type(kDt2, "100");
    EXPECT_EQ(S().frmProgetto.txtValue[kDt2].BackColor, kColorRed) << "a diameter below the smallest one";
}

// A symmetric box whose sealed chamber is kept at its resonance, the
// vented chamber's tuning entered last: a driver with another Qts (its
// added resistance changed) gives the chamber its own total Q, as the
// window shows, saves and reopens.
TEST_F(ProjectAsValue, ASymmetricChamberAtItsResonanceTakesTheTotalQOfANewDriver) {
    constexpr int kFb = 2, kFc = 12, kQtc = 13;
    Start();
    Open(GoldenProject("symmetric.tundo"));
    Type(kFb, Shown(kFb) == Two(40) ? Two(41) : Two(40));
    const std::string fc = Shown(kFc);
    TypeAddedResistance("4");
    const clsLoudspeaker& d = S().ConfiguredSpeaker;
    EXPECT_EQ(Shown(kFc), fc);
    EXPECT_EQ(Shown(kQtc), Two(d.ParameterSingle(parameter::Qts) * S().SlotSingle(slot::FcSim) /
                              d.ParameterSingle(parameter::Fs)));
    ExpectShownAsTheProbeComputes("added resistance");
    const ShownProject before = OnScreen();
    Save(home / "resistance.tundo");
    Open(home / "resistance.tundo");
    EXPECT_EQ(FirstDifference(before, OnScreen()), "");
}

// A symmetric box with its chamber's total Q given: an added resistance
// that takes the driver's Qts above it is refused, the box shows no
// results, and saved so it reopens the same. The resistance taken back,
// the box is computed again for the driver, as the probe computes the
// project and as it reopens.
TEST_F(ProjectAsValue, ABoxRefusedForItsConfiguredDriverShowsNoResultsUntilADriverGivesIt) {
    constexpr int kQtc = 13;
    Start();
    Open(GoldenProject("symmetric.tundo"));
    Type(kQtc, Two(0.75));
    ExpectShownAsTheProbeComputes("total Q");
    TypeAddedResistance("10");
    EXPECT_EQ(Shown(kF3dB), "");
    const ShownProject refused = OnScreen();
    Save(home / "refused.tundo");
    Open(home / "refused.tundo");
    EXPECT_EQ(FirstDifference(refused, OnScreen()), "");

    TypeAddedResistance("0");
    EXPECT_NE(Shown(kF3dB), "");
    ExpectShownAsTheProbeComputes("resistance taken back");
    const ShownProject computed = OnScreen();
    Save(home / "computed.tundo");
    Open(home / "computed.tundo");
    EXPECT_EQ(FirstDifference(computed, OnScreen()), "");
}

// The same box reached by a box-type choice: the symmetric box chosen while
// the added resistance takes Qts above its total Q shows no results, and the
// resistance taken back computes it, as the probe computes the project and
// as it reopens; saved while refused, it reopens refused and comes back the
// same way.
TEST_F(ProjectAsValue, ABoxTypeRefusedForItsDriverIsComputedWhenADriverGivesIt) {
    constexpr int kQtc = 13;
    Start();
    Open(GoldenProject("symmetric.tundo"));
    Type(kQtc, Two(0.75));
    PickBoxType(0);
    TypeAddedResistance("10");
    ExpectShownAsTheProbeComputes("sealed box with the resistance");
    PickBoxType(2);
    EXPECT_EQ(Shown(kF3dB), "");
    ExpectShownAsTheProbeComputes("symmetric box chosen");
    const ShownProject refused = OnScreen();
    Save(home / "refused.tundo");

    for (bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "as chosen");
        if (reopened) {
            Open(home / "refused.tundo");
            EXPECT_EQ(FirstDifference(refused, OnScreen()), "");
        }
        TypeAddedResistance("0");
        EXPECT_NE(Shown(kF3dB), "");
        ExpectShownAsTheProbeComputes("resistance taken back");
        const ShownProject computed = OnScreen();
        Save(home / "computed.tundo");
        Open(home / "computed.tundo");
        EXPECT_EQ(FirstDifference(computed, OnScreen()), "");
    }
}

// A value the model stores and its solver then refuses, typed into the
// project window: the message is shown, and the project keeps the values
// and results it had, as it does for a value refused before it is stored.
// The box keeps the text typed; what a save writes and a reopen shows are
// the project shown. A power of 0, which drives no box and is refused by
// its box as too much power is, leaves the level the project had. Esc then takes the typing back and shows
// the project as it was: the box the refused value was typed into is not the
// one the project is solved from (the filled sealed box came back solved
// from the total Q instead of the volume).
TEST_F(ProjectAsValue, AValueTheSolverRefusesLeavesTheProjectAsItWas) {
    constexpr int kPower = -1;
    const struct {
        const char* project;
        int field;
        const char* typed;
    } cases[] = {{"sealed.tundo", 3, "4"},  // Qtc: no filled box
                 {"sealed.tundo", kPower, "0"},
                 {"symmetric.tundo", 13, "0.3"},  // the chamber's total Q below Qts
                 {"symmetric.tundo", 12, "20"}};  // its resonance below Fs
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.project) + ", box " + std::to_string(c.field) + " = " + c.typed);
        Open(GoldenProject(c.project));
        ASSERT_FALSE(Modificato(S()));
        const ShownProject before = OnScreen();
        const std::string saved = AsSavedNow();
        const std::size_t messages = desktop.shown.size();
        ShownProject expected = before;
        if (c.field == kPower) {
            QLineEdit* power = ProjectWidget().PowerBox();
            QTest::mouseClick(power, Qt::LeftButton, {}, QPoint(4, power->height() / 2));
            QTest::keyClick(power, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(power, c.typed);
            QTest::keyClick(power, Qt::Key_Return);
            zeph::testing::LetTheEventsRun();
        } else {
            Type(c.field, c.typed);
            for (auto& [field, text] : expected.boxes)
                if (field == c.field) text = c.typed;
        }
        // The power refused stays in its box, waiting, as a value box's does.
        if (c.field == kPower) {
            expected.pg = c.typed;
            EXPECT_TRUE(ProjectWidget().PowerBox()->findChild<QWidget*>(kRefusalMarkName)) << "the refusal is told";
        } else {
            EXPECT_GT(desktop.shown.size(), messages) << "the refusal is told";
        }
        EXPECT_EQ(FirstDifference(expected, OnScreen()), "");
        EXPECT_TRUE(AsSavedNow() == saved) << "the project as a save writes it";
        EXPECT_FALSE(Modificato(S()));
        if (c.field == kPower) {
            // Typed back as it was, it is taken and nothing changes.
            QLineEdit* power = ProjectWidget().PowerBox();
            QTest::keyClick(power, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(power, QString::fromStdString(before.pg));
            QTest::keyClick(power, Qt::Key_Return);
            zeph::testing::LetTheEventsRun();
            EXPECT_TRUE(AsSavedNow() == saved) << "the power typed back";
        } else {
            QTest::keyClick(Box(c.field), Qt::Key_Escape);
            zeph::testing::LetTheEventsRun();
            EXPECT_EQ(FirstDifference(before, OnScreen()), "") << "after Esc";
            EXPECT_TRUE(AsSavedNow() == saved) << "the project as a save writes it, after Esc";
        }
        const std::string file = home / "refused-value.tundo";
        Save(file);
        Open(file);
        EXPECT_EQ(FirstDifference(before, OnScreen()), "") << "reopened";
    }
}

// A value a box's entry check refuses is told, marks its box and goes no
// further: the project keeps its values and is not changed, and a driver
// changed while the box still shows the refused text draws no curve of the
// driver before (the vented row shows what every box does).
TEST_F(ProjectAsValue, AValueTheEntryCheckRefusesMarksItsBoxAndComputesNothingOld) {
    constexpr int kFb1 = 2, kVb2 = 10, kFb2 = 12, kQl2 = 13;
    const struct {
        const char* project;
        int field;
        int sameAs;  // the box whose text is typed, or -1 for `typed`
        const char* typed;
    } cases[] = {{"vented.tundo", kVb, -1, "0"},
                 {"double-reflex.tundo", kVb, -1, "0"},
                 {"double-reflex.tundo", kVb2, -1, "0"},
                 {"double-reflex.tundo", kQl2, -1, "0"},
                 {"double-reflex.tundo", kFb2, kFb1, ""},   // both chambers tuned alike
                 {"double-reflex.tundo", kFb1, kFb2, ""}};
    Start();
    for (const auto& c : cases) {
        Open(GoldenProject(c.project));
        ASSERT_FALSE(Modificato(S()));
        const std::string typed = c.sameAs >= 0 ? Shown(c.sameAs) : std::string(c.typed);
        SCOPED_TRACE(std::string(c.project) + ", box " + std::to_string(c.field) + " = " + typed);
        const ShownProject before = OnScreen();
        const std::string saved = AsSavedNow();
        const std::size_t messages = desktop.shown.size();
        Type(c.field, typed);
        EXPECT_GT(desktop.shown.size(), messages) << "the refusal is told";
        EXPECT_NE(S().frmProgetto.txtValue[static_cast<std::size_t>(c.field)].BackColor, kColorWhite)
            << "the refused box is marked";
        EXPECT_TRUE(AsSavedNow() == saved) << "the project as a save writes it";
        EXPECT_FALSE(Modificato(S()));

        TypeAddedResistance("10");
        const ShownProject after = OnScreen();
        ASSERT_FALSE(before.curves.empty());
        EXPECT_TRUE(after.curves[0].empty() || after.curves[0] != before.curves[0])
            << "the total response of the driver before is still drawn";
        TypeAddedResistance("0");
        // The refused text still waits in its box, and would stop the next
        // open: Esc takes it back.
        EXPECT_EQ(Shown(c.field), typed);
        Click(c.field);
        Key(c.field, Qt::Key_Escape);
    }
}

// The marks on screen tell what is wrong with the values the project keeps.
// A commit the symmetric box refuses leaves the project's values as they
// were, and so the red mark of its port below the smallest diameter; the
// box typed into is marked for its refused value. The double-reflex box
// refuses two chambers tuned alike the same way.
TEST_F(ProjectAsValue, ARefusedCommitKeepsThePortMarkAndMarksTheRefusedBox) {
    const struct {
        const char* project;
        int port;
        int field;
        int sameAs;  // the box whose text is typed, or -1 for `typed`
        const char* typed;
    } cases[] = {{"symmetric.tundo", kDt, 13, -1, "0.3"},  // the chamber's total Q below Qts
                 {"symmetric.tundo", kDt, 12, -1, "20"},   // its resonance below Fs
                 {"double-reflex.tundo", kDt, 12, 2, ""},
                 {"double-reflex.tundo", 14, 2, 12, ""}};
    const auto marked = [this] {
        std::vector<int> boxes;
        for (int i = 0; i < ProjectWindow::kFieldCount; ++i)
            if (S().frmProgetto.txtValue[static_cast<std::size_t>(i)].BackColor != kColorWhite) boxes.push_back(i);
        return boxes;
    };
    Start();
    for (const auto& c : cases) {
        Open(GoldenProject(c.project));
        Type(c.port, "1");
        std::vector<int> expected = marked();
        ASSERT_TRUE(std::count(expected.begin(), expected.end(), c.port) == 1)
            << c.project << ": a port of 1 cm is below the smallest";
        const std::string typed = c.sameAs >= 0 ? Shown(c.sameAs) : std::string(c.typed);
        SCOPED_TRACE(std::string(c.project) + ", box " + std::to_string(c.field) + " = " + typed);
        const std::string saved = AsSavedNow();
        Type(c.field, typed);
        EXPECT_TRUE(AsSavedNow() == saved) << "the refused value is not the project's";
        expected.push_back(c.field);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(marked(), expected);
        // The refused text waits in its box: Esc takes it back before the
        // next project opens (Open would stop on it).
        QTest::keyClick(Box(c.field), Qt::Key_Escape);
        zeph::testing::LetTheEventsRun();
    }
}

// The active filter window of a vented box proposes Ft and Qt. Switched on
// with its box, the filter acts with the values it shows: a filter that
// reads as on and leaves the results as they were is no filter at all.
TEST_F(ProjectAsValue, TheActiveFilterSwitchedOnActsWithTheValuesItShows) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    const std::string unfiltered = Shown(kF3dB);
    QTest::keyClick(window.get(), Qt::Key_F5);
    zeph::testing::LetTheEventsRun();
    auto* tool = dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(ChildWindow::ActiveFilter));
    ASSERT_NE(tool, nullptr);
    const ActiveFilterWindow& w = S().frmFiltroAttivo;
    const std::string ft = w.txtFtf.Text, qt = w.txtQtf.Text;
    zeph::testing::ClickCheckBox(tool->EnabledBox());
    zeph::testing::LetTheEventsRun();
    ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_EQ(FormatNumber(S().Slot(slot::Ft), 2), ft);
    EXPECT_EQ(FormatNumber(S().Slot(slot::Qt), 2), qt);
    EXPECT_NE(Shown(kF3dB), unfiltered);
    ExpectShownAsTheProbeComputes("filter switched on");
    const ShownProject before = OnScreen();
    Save(home / "filtered.tundo");
    Open(home / "filtered.tundo");
    EXPECT_EQ(FirstDifference(before, OnScreen()), "");
}

// An alignment without a filter chosen after one with a filter switches the
// filter off and stays chosen in the list, as it reopens.
TEST_F(ProjectAsValue, AnAlignmentWithoutAFilterStaysChosenAfterOneWithAFilter) {
    const struct {
        const char* project;
        int withFilter, without;
    } cases[] = {{"sealed-box.tundo", kSealedLinkwitzRiley, 3}, {"vented-box.tundo", kVentedB6, 3}};
    Start();
    for (const auto& c : cases) {
        Open(ProbeProject(c.project));
        PickAlignment(c.withFilter);
        ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato)) << c.project;
        PickAlignment(c.without);
        EXPECT_FALSE(S().SlotBool(slot::FiltroAttivoAbilitato)) << c.project;
        EXPECT_EQ(ProjectWidget().AlignmentList()->currentIndex(), c.without) << c.project;
        Save(home / "aligned.tundo");
        Open(home / "aligned.tundo");
        EXPECT_EQ(ProjectWidget().AlignmentList()->currentIndex(), c.without) << c.project << " reopened";
    }
}

// A symmetric project saved as .pgt, a format without the field its values
// were solved from, reopens with the values it was saved with.
TEST_F(ProjectAsValue, ASymmetricProjectSavedAsPgtReopensAsItWasSaved) {
    // The format keeps no generator voltage: the project's is the one its
    // power gives, as the program computes it.
    ProjectFileData data = DecodeTundo(ReadBytes(ProbeProject("symmetric-bandpass.tundo")));
    data.values[slot::Vg] = Variant(TensioneDaPotenza(data.values[slot::Pg].toSingle()));
    const std::string project = home / "symmetric-bandpass.tundo";
    ASSERT_TRUE(WriteFileAtomic(project, EncodeTundo(data)));
    Start();
    for (bool typed : {false, true}) {
        Open(project);
        if (typed) Type(kVb, Two(20));
        else PickAlignment(kSymmetricButterworth);
        const ShownProject before = OnScreen();
        const std::string file = home / "symmetric.pgt";
        for (int round = 1; round <= 2; ++round) {
            Save(file);
            Open(file);
            EXPECT_EQ(FirstDifference(before, OnScreen()), "") << (typed ? "Vb typed" : "Butterworth") << ", round " << round;
        }
        if (!typed) {
            EXPECT_EQ(Shown(kSymmetricAlpha), Two(1.0));
        }
        ExpectShownAsTheProbeComputes(typed ? "Vb typed" : "Butterworth");
    }
}

// A project whose box cannot be computed shows none of the results of the
// project open before it. A file holding a volume no model computes with, or
// a leakage Q below 0, is refused as a whole: the project shown before
// stays, as it was computed. A leakage Q so small that the vented box cannot
// be solved with it opens, without results.
TEST_F(ProjectAsValue, AProjectThatCannotBeComputedShowsNoResultsOfThePreviousOne) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    for (const auto& [refused, value] : {std::pair{slot::Vb, 1e38f}, std::pair{slot::Ql, -7.0f}}) {
        ProjectFileData data = DecodeTundo(ReadBytes(ProbeProject("vented-box.tundo")));
        data.values[static_cast<std::size_t>(refused)] = Variant(value);
        const std::string huge = home / "refused.tundo";
        ASSERT_TRUE(WriteFileAtomic(huge, EncodeTundo(data)));
        Open(huge);
        EXPECT_EQ(window->ProjectNameLabel()->text().toStdString(), "vented-box") << refused;
        ExpectShownAsTheProbeComputes("the refused file");
    }

    ProjectFileData data = DecodeTundo(ReadBytes(ProbeProject("vented-box.tundo")));
    data.values[slot::Ql] = Variant(1e-30f);
    const std::string bad = home / "unsolvable.tundo";
    ASSERT_TRUE(WriteFileAtomic(bad, EncodeTundo(data)));
    Open(bad);
    EXPECT_EQ(window->ProjectNameLabel()->text().toStdString(), "unsolvable");
    EXPECT_EQ(S().SlotNumber(slot::F3dB), 0.0f) << "no F-3dB of the project before";
    ExpectShownAsTheProbeComputes("the project that cannot be computed");

    // A project whose driver is refused at the open ("... opens without it")
    // draws none of the curves of the project shown before, and a save
    // writes the curves its own file held: none where its format holds none.
    const ProjectFileData vented = DecodeTundo(ReadBytes(ProbeProject("vented-box.tundo")));
    for (const std::string format : {".tundo", ".pgt"}) {
        SCOPED_TRACE(format);
        Open(ProbeProject("sealed-box.tundo"));
        ProjectFileData withoutDriver = vented;
        withoutDriver.parameters[parameter::Qts] = Variant(0);
        const std::string refused = home / ("no-driver" + format);
        ASSERT_TRUE(WriteFileAtomic(refused, format == ".pgt" ? EncodePgt(withoutDriver) : EncodeTundo(withoutDriver)));
        Open(refused);
        ASSERT_EQ(window->ProjectNameLabel()->text().toStdString(), "no-driver");
        ExpectShownAsTheProbeComputes("the project whose driver was refused");
        const std::string saved = home / "no-driver-saved.tundo";
        Save(saved);
        const ProjectFileData again = DecodeTundo(ReadBytes(saved));
        const bool ownCurves = format == ".tundo";
        EXPECT_TRUE(again.responseGraph == (ownCurves ? vented.responseGraph : GraphCurvePair{}));
        EXPECT_TRUE(again.impedanceGraph == (ownCurves ? vented.impedanceGraph : GraphCurvePair{}));
    }
}

// A box type that shows no results, its values refused at the next step or
// Enter, still shows none: no totals of curves never computed.
TEST_F(ProjectAsValue, ValuesRefusedWhereNoResultsAreShownLeaveNoneShown) {
    Start();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
        Open(ProbeProject("sealed-box.tundo"));
        PickBoxType(3);
        ExpectShownAsTheProbeComputes("double reflex chosen");
        const std::size_t messages = desktop.shown.size();
        Click(2);
        QTest::keyClick(Box(2), key);
        zeph::testing::LetTheEventsRun();
        EXPECT_EQ(desktop.shown.size(), messages + 1) << "the values are refused";
        ExpectShownAsTheProbeComputes(key == Qt::Key_Down ? "after the arrow" : "after Enter");
    }
}

// Reopening keeps every stored value at full precision: the results stay,
// and the file saved again is the file saved before, byte for byte.
class ReopenIsIdentity : public ProjectAsValue, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReopenIsIdentity, SaveOpenSaveGivesTheSameFileAndTheSameWindow) {
    Start();
    Open(GoldenProject(GetParam()));
    const ShownProject before = OnScreen();
    ExpectShownAsTheProbeComputes("opened");
    const std::string file = home / "saved.tundo";
    Save(file);
    const std::string saved = ReadBytes(file);
    Open(file);
    EXPECT_EQ(FirstDifference(before, OnScreen()), "");
    Save(file);
    EXPECT_EQ(saved, ReadBytes(file));
}

INSTANTIATE_TEST_SUITE_P(EachBoxType, ReopenIsIdentity, zeph::testing::EachBoxTypeProject(),
                         zeph::testing::BoxTypeTestName);

// Enter in a box whose text the user did not change stores nothing new: an
// older file's inputs at full precision stay as they were read, and so do
// the results and curves computed from them.
TEST_F(ProjectAsValue, EnterInAnUnchangedBoxKeepsTheStoredValuesAtFullPrecision) {
    const struct {
        const char* project;
        int field;             // the box the file was solved from
        int fieldSlot;         // the value it shows
        int otherSlot;         // another input of the panel
    } cases[] = {{"sealed-box.tundo", 0, slot::Vc, slot::Qtc},
                 {"vented-box.tundo", kVb, slot::Vb, slot::Fb},
                 {"symmetric-bandpass.tundo", 10, slot::VcSim, slot::FbSim},
                 {"double-reflex.tundo", kVb, slot::Vb1, slot::Fb2}};
    Start();
    for (const auto& c : cases) {
        ProjectFileData data = DecodeTundo(ReadBytes(ProbeProject(c.project)));
        for (int index : {c.fieldSlot, c.otherSlot}) {
            const double read = data.values[static_cast<std::size_t>(index)].toDouble();
            const double stored = (read == 0 ? 0.5 : read) * (1 + 1e-9);
            ASSERT_NE(static_cast<double>(static_cast<float>(stored)), stored) << c.project;
            data.values[static_cast<std::size_t>(index)] = Variant(stored);
        }
        const std::string file = home / "older.tundo";
        ASSERT_TRUE(WriteFileAtomic(file, EncodeTundo(data)));
        Open(file);
        const ProjectValues before = S().P().Valori;
        const ShownProject shown = OnScreen();
        EXPECT_EQ(before[static_cast<std::size_t>(c.fieldSlot)], data.values[static_cast<std::size_t>(c.fieldSlot)])
            << c.project << ": the open keeps the stored value";
        Click(c.field);
        QTest::keyClick(Box(c.field), Qt::Key_Return);
        zeph::testing::LetTheEventsRun();
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(S().P().Valori[i], before[i]) << c.project << ": slot " << i << " after Enter";
        }
        EXPECT_EQ(FirstDifference(shown, OnScreen()), "") << c.project << " after Enter";
    }
}

// Enter in a box whose text the user did not change edits nothing, also
// right after an alignment: a symmetric Butterworth box is not solved again
// from its vented volume, whichever box of the panel takes the Enter.
TEST_F(ProjectAsValue, EnterInAnUntouchedBoxAfterAnAlignmentEditsNothing) {
    Start();
    for (int field : {kVb, 2, 10}) {
        Open(ProbeProject("symmetric-bandpass.tundo"));
        PickAlignment(kSymmetricButterworth);
        const std::string saved = AsSavedNow();
        const ShownProject shown = OnScreen();
        Click(field);
        QTest::keyClick(Box(field), Qt::Key_Return);
        zeph::testing::LetTheEventsRun();
        EXPECT_EQ(Shown(kSymmetricAlpha), Two(1.0)) << "Enter in box " << field;
        EXPECT_EQ(FirstDifference(shown, OnScreen()), "") << "Enter in box " << field;
        EXPECT_TRUE(AsSavedNow() == saved) << "the project as saved, after Enter in box " << field;
    }
}

// A vented alignment picked and not yet committed is saved as such: the
// project reopens in that state, saves back byte for byte, and the next
// Enter does what it did before the save.
TEST_F(ProjectAsValue, AnAlignmentNotYetCommittedReopensWaitingForItsCommit) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    PickAlignment(kVentedB6);
    const std::string file = home / "b6.tundo";
    Save(file);
    const std::string saved = ReadBytes(file);
    Click(kVb);
    QTest::keyClick(Box(kVb), Qt::Key_Return);
    zeph::testing::LetTheEventsRun();
    const ShownProject committed = OnScreen();
    Open(file);
    Save(file);
    EXPECT_EQ(saved, ReadBytes(file));
    Click(kVb);
    QTest::keyClick(Box(kVb), Qt::Key_Return);
    zeph::testing::LetTheEventsRun();
    EXPECT_EQ(FirstDifference(committed, OnScreen()), "") << "Enter after the reopen";
}

// The power and level curves with the active filter are the same before the
// save and after the reopen.
TEST_F(ProjectAsValue, ThePowerCurvesWithTheFilterAreTheSameAfterTheReopen) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    PickAlignment(kVentedB6);
    const ShownProject before = OnScreen();
    ExpectShownAsTheProbeComputes("B6 chosen");
    Save(home / "b6.tundo");
    Open(home / "b6.tundo");
    EXPECT_EQ(FirstDifference(before, OnScreen()), "");
    // Enter in Vb with its value unchanged changes nothing either.
    Type(kVb, Shown(kVb));
    EXPECT_EQ(FirstDifference(before, OnScreen()), "") << "after Enter in Vb";
}

// A red box takes no focus from the box the user is in: the arrows and
// Enter act in that box alone.
TEST_F(ProjectAsValue, TheFocusStaysInTheBoxTheUserIsIn) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    ASSERT_EQ(Shown(kDt), Two(80));
    const std::string vb = Shown(kVb), dt = Shown(kDt);
    Click(kVb);
    QTest::keyClick(Box(kVb), Qt::Key_Up);
    zeph::testing::LetTheEventsRun();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    zeph::testing::LetTheEventsRun();
    EXPECT_EQ(QApplication::focusWidget(), Box(kVb));
    EXPECT_EQ(Shown(kVb), Two(ParseNumber(vb) + 2));
    EXPECT_EQ(Shown(kDt), dt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    zeph::testing::LetTheEventsRun();
    EXPECT_EQ(QApplication::focusWidget(), Box(kVb));
    EXPECT_EQ(Shown(kDt), dt);
}

// A language switch changes the captions alone: marks, values and results
// stay as they were.
TEST_F(ProjectAsValue, ALanguageSwitchChangesNoValueAndNoMark) {
    const char* projects[] = {"vented-box.tundo", "symmetric-bandpass.tundo"};
    Start();
    for (const char* project : projects) {
        Open(ProbeProject(project));
        const ShownProject before = OnScreen();
        const ProjectWindow marks = S().frmProgetto;
        for (int language : {1, 0}) {
            SwitchLanguage(language);
            EXPECT_EQ(FirstDifference(before, OnScreen()), "") << project << " in language " << language;
            for (int i = 0; i < ProjectWindow::kFieldCount; ++i) {
                const auto k = static_cast<std::size_t>(i);
                EXPECT_EQ(S().frmProgetto.txtValue[k].BackColor, marks.txtValue[k].BackColor) << project << " box " << i;
                EXPECT_EQ(S().frmProgetto.txtValue[k].ForeColor, marks.txtValue[k].ForeColor) << project << " box " << i;
            }
        }
    }
}

}  // namespace

namespace {

// The active filter's values read the same whoever wrote them: as proposed
// when the filter is switched on, and as a reopen in either format reads
// them back.
TEST_F(ProjectAsValue, TheActiveFilterShowsItsValuesTheSameBeforeAndAfterAReopen) {
    Start();
    for (const char* project : {"vented-box.tundo", "sealed-box.tundo"})
    for (const char* format : {".tundo", ".pgt"}) {
        SCOPED_TRACE(std::string(project) + " saved as " + format);
        Open(ProbeProject(project));
        if (!S().frmFiltroAttivo.Loaded) QTest::keyClick(window.get(), Qt::Key_F5);
        zeph::testing::LetTheEventsRun();
        auto* tool = dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(ChildWindow::ActiveFilter));
        ASSERT_NE(tool, nullptr);
        ASSERT_FALSE(S().SlotBool(slot::FiltroAttivoAbilitato));
        zeph::testing::ClickCheckBox(tool->EnabledBox());
        zeph::testing::LetTheEventsRun();
        ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
        const ActiveFilterWindow& w = S().frmFiltroAttivo;
        const std::pair<std::string, std::string> proposed{w.txtFtf.Text, w.txtQtf.Text};
        const float ft = S().SlotSingle(slot::Ft);
        const std::string file = home / (std::string("filtered") + format);
        Save(file);
        Open(file);
        ASSERT_TRUE(S().frmFiltroAttivo.Loaded);
        EXPECT_EQ(std::make_pair(w.txtFtf.Text, w.txtQtf.Text), proposed);
        EXPECT_EQ(S().SlotSingle(slot::Ft), ft);
    }
}

}  // namespace

namespace {

// A filter window opened on a project whose filter is off shows its switch
// off, also when the project shown before had that filter switched on.
TEST_F(ProjectAsValue, AFilterWindowShowsTheSwitchOfTheProjectOpen) {
    Start();
    const std::pair<Qt::Key, ChildWindow> filters[] = {{Qt::Key_F5, ChildWindow::ActiveFilter},
                                                       {Qt::Key_F6, ChildWindow::PassiveFilter}};
    for (const auto& [key, filter] : filters) {
        SCOPED_TRACE(key == Qt::Key_F5 ? "active filter" : "passive filter");
        const int on = filter == ChildWindow::ActiveFilter ? slot::FiltroAttivoAbilitato : slot::FiltroPassivoAbilitato;
        const auto tool = [&, filter = filter] {
            return dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(filter));
        };
        Open(ProbeProject("vented-box.tundo"));
        ASSERT_FALSE(S().SlotBool(on));
        QTest::keyClick(window.get(), key);
        zeph::testing::LetTheEventsRun();
        ASSERT_NE(tool(), nullptr);
        zeph::testing::ClickCheckBox(tool()->EnabledBox());
        zeph::testing::LetTheEventsRun();
        ASSERT_TRUE(S().SlotBool(on));
        // The same project again, as saved with the filter off.
        Open(ProbeProject("vented-box.tundo"));
        EXPECT_FALSE(S().SlotBool(on));
        if (!tool()) QTest::keyClick(window.get(), key);
        zeph::testing::LetTheEventsRun();
        ASSERT_NE(tool(), nullptr);
        EXPECT_FALSE(tool()->EnabledBox()->isChecked());
        EXPECT_FALSE(S().SlotBool(on));
    }
}

}  // namespace

namespace {

// A golden project written again with its room changed as `change` says.
std::string GoldenWithRoom(const std::string& folder, const char* project,
                           const std::function<void(ProjectValues&)>& change) {
    ProjectFileData data = DecodeTundo(ReadBytes(GoldenProject(project)));
    change(data.values);
    const std::string file = folder + "/room-" + project;
    EXPECT_TRUE(WriteFileAtomic(file, EncodeTundo(data)));
    return file;
}

// The room switched on adds the gain of the project's own room, from its
// window or from the graph window's box, whatever room was shown before: the
// totals and F-3dB after the next box edit are those a reopen of the saved
// project shows. Each round has a room of its own size.
TEST_F(ProjectAsValue, TheRoomSwitchedOnAddsTheGainOfTheProjectsOwnRoom) {
    Start();
    float width = 3;
    for (const char* project : {"sealed.tundo", "vented.tundo", "symmetric.tundo", "double-reflex.tundo"}) {
        for (bool fromGraphWindow : {false, true}) {
            SCOPED_TRACE(std::string(project) + (fromGraphWindow ? ", graph window's box" : ", room window's box"));
            width += 0.75f;
            Open(GoldenWithRoom(home.path(), project, [width](ProjectValues& v) {
                v[slot::AmbienteAbilitato] = Variant(false);
                v[slot::Larghezza] = Variant(width);
                v[slot::PosizioneX] = Variant(width * 20);
            }));
            ASSERT_FALSE(S().SlotBool(slot::AmbienteAbilitato));
            if (!S().frmAmbiente.Loaded) QTest::keyClick(window.get(), Qt::Key_F2);
            zeph::testing::LetTheEventsRun();
            auto* room = dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(ChildWindow::Room));
            auto* graphs = dynamic_cast<GraphWindowWidget*>(window->Host().Widget(ChildWindow::Graphs));
            ASSERT_NE(room, nullptr);
            ASSERT_NE(graphs, nullptr);
            QTest::mouseClick(fromGraphWindow ? graphs->RoomFlag() : room->EnabledBox(), Qt::LeftButton);
            zeph::testing::LetTheEventsRun();
            ASSERT_TRUE(S().SlotBool(slot::AmbienteAbilitato));
            ExpectShownAsTheProbeComputes("room switched on");
            Type(kVb, Two(25));
            const ShownProject edited = OnScreen();
            ExpectShownAsTheProbeComputes("after a box edit");
            const std::string file = home / "room-on.tundo";
            Save(file);
            Open(file);
            EXPECT_EQ(FirstDifference(edited, OnScreen()), "") << "reopened";
        }
    }
}

// A room without sizes gives no gain: none of the room of the project
// shown before it.
TEST_F(ProjectAsValue, ARoomWithoutSizesGainsNothingFromTheRoomShownBefore) {
    Start();
    for (const char* project : {"vented.tundo", "double-reflex.tundo"}) {
        SCOPED_TRACE(project);
        Open(GoldenProject("symmetric.tundo"));
        ASSERT_TRUE(S().SlotBool(slot::AmbienteAbilitato));
        Open(GoldenWithRoom(home.path(), project, [](ProjectValues& v) {
            for (int size : {slot::Larghezza, slot::Altezza, slot::Profondita}) v[static_cast<std::size_t>(size)] = Variant(0);
        }));
        // A room saved on without its sizes opens switched off, with a word.
        ASSERT_FALSE(S().SlotBool(slot::AmbienteAbilitato));
        ExpectShownAsTheProbeComputes("opened after a project with a room");
        for (float gain : S().Response().Curve(response_curve::RoomGain).Values) ASSERT_EQ(gain, 0.0f);
    }
}

}  // namespace

namespace {

// A value typed into the passive filter's window and not committed is
// dropped when the window closes, by its close image or by the Project
// menu: the filter goes off with the values it had, and the window opened
// again shows them and switches them back on.
TEST_F(ProjectAsValue, ClosingThePassiveFilterWindowStoresNoValueTypedInIt) {
    Start();
    const auto tool = [this] {
        return dynamic_cast<tool_widgets::ToolWindowWidget*>(window->Host().Widget(ChildWindow::PassiveFilter));
    };
    for (const bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "closed from the Project menu" : "closed by its close image");
        Open(GoldenProject("vented.tundo"));
        ASSERT_TRUE(S().SlotBool(slot::FiltroPassivoAbilitato));
        ASSERT_NE(tool(), nullptr);
        const std::string stored = AsSavedNow();
        const double c = S().Slot(slot::C).toDouble(), l = S().Slot(slot::L).toDouble();
        const std::string shownC = tool()->Box(0)->text().toStdString(), shownL = tool()->Box(1)->text().toStdString();
        for (int box : {0, 1}) {
            QLineEdit* edit = tool()->Box(box);
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, "7");
        }
        zeph::testing::LetTheEventsRun();
        if (byMenu) QTest::keyClick(window.get(), Qt::Key_F6);
        else QTest::mouseClick(tool()->CloseButton(), Qt::LeftButton);
        zeph::testing::LetTheEventsRun();
        ASSERT_EQ(tool(), nullptr);
        EXPECT_FALSE(S().SlotBool(slot::FiltroPassivoAbilitato));
        EXPECT_EQ(S().Slot(slot::C).toDouble(), c);
        EXPECT_EQ(S().Slot(slot::L).toDouble(), l);
        ExpectShownAsTheProbeComputes("closed");

        QTest::keyClick(window.get(), Qt::Key_F6);
        zeph::testing::LetTheEventsRun();
        ASSERT_NE(tool(), nullptr);
        EXPECT_EQ(tool()->Box(0)->text().toStdString(), shownC);
        EXPECT_EQ(tool()->Box(1)->text().toStdString(), shownL);
        zeph::testing::ClickCheckBox(tool()->EnabledBox());
        zeph::testing::LetTheEventsRun();
        EXPECT_EQ(AsSavedNow(), stored) << "switched on again";
        ExpectShownAsTheProbeComputes("switched on again");
    }
}

}  // namespace
