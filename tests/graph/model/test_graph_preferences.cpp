// The properties dialog's plain rules and list chain, and the transfer
// between a graph and the dialog: fill and apply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/model/graph_preferences.h"
#include "graph/model/graph_test_support.h"

using namespace zeph;

namespace {

using Items = std::vector<std::string>;

// Shows a list's current pick, or "(none)" when ListIndex is negative, so expectations can compare
// plain strings.
std::string Selected(const PrefList& list) {
    return list.ListIndex < 0 ? std::string("(none)") : list.Items[static_cast<unsigned>(list.ListIndex)];
}

// ---- Plain rules ------------------------------------------------------------------------

TEST(PreferenceRules, SwatchTextIsBlackOnLightColoursOnly) {
    // 0x808080 is the darkest grey asserted to get black text; lowering two of its channels by
    // one, as in 0x807F7F, already gives white.
    EXPECT_EQ(SwatchTextColor(0x808080), 0);
    EXPECT_EQ(SwatchTextColor(0xFFFFFF), 0);
    EXPECT_EQ(SwatchTextColor(0x807F7F), 0xFFFFFF);
    EXPECT_EQ(SwatchTextColor(0x000000), 0xFFFFFF);
    // A value with the high bit set gets white text rather than being read as a bright colour.
    EXPECT_EQ(SwatchTextColor(static_cast<std::int32_t>(0x80000005u)), 0xFFFFFF);  // a system colour
}

TEST(PreferenceRules, WidthIsHeldToOneToFour) {
    struct Case {
        const char* text;
        int width;
        bool corrected;
    };
    // Empty text is left alone and reported as width -1 without correction. Text without a
    // positive number and values above four are clamped and marked corrected. Fractions round to
    // even without correction: 1.5 and 2.5 both give 2, and 4.5 gives 4. A number followed by
    // other text, as "2 px", is read for its leading number.
    for (const Case& c : {Case{"", -1, false}, Case{"0", 1, true}, Case{"abc", 1, true}, Case{"-3", 1, true},
                          Case{"1", 1, false}, Case{"1.5", 2, false}, Case{"2.5", 2, false}, Case{"3", 3, false},
                          Case{"4", 4, false}, Case{"4.5", 4, false}, Case{"7", 4, true}, Case{"2 px", 2, false}}) {
        const WidthEntry entry = CheckLineWidth(c.text);
        EXPECT_EQ(entry.width, c.width) << c.text;
        EXPECT_EQ(entry.corrected, c.corrected) << c.text;
    }
}

TEST(PreferenceRules, MajorStepFollowsTheRange) {
    struct Case {
        float range, step;
    };
    // The asserted cases put the step changes between 15 and 16 and between 55 and 56; a range of
    // 0 still gets step 1.
    for (const Case& c : {Case{10, 1}, Case{15, 1}, Case{16, 5}, Case{50, 5}, Case{55, 5}, Case{56, 10},
                          Case{100, 10}, Case{0, 1}})
        EXPECT_EQ(MajorStepForRange(c.range), c.step) << c.range;
}

TEST(PreferenceRules, ScaleListsFollowTheUnit) {
    EXPECT_EQ(ScaleListsForUnit("dB").minimum.size(), 12u);
    EXPECT_EQ(ScaleListsForUnit("dB").minimum.front(), "-20 dB");
    EXPECT_EQ(ScaleListsForUnit("dB").range, (Items{"5 dB", "10 dB", "50 dB", "100 dB"}));
    // The unit's case and a leading space do not matter, and " DB SPL" and "dB/W" get the dB
    // lists, yet "dBx" gets none.
    EXPECT_EQ(ScaleListsForUnit(" DB SPL").range.size(), 4u);
    EXPECT_EQ(ScaleListsForUnit("dB/W").range.size(), 4u);
    EXPECT_EQ(ScaleListsForUnit("deg").minimum, Items{"-180 deg"});
    // "Ohm" is accepted but the list items are written with a lowercase "ohm".
    EXPECT_EQ(ScaleListsForUnit("Ohm").range, (Items{"20 ohm", "50 ohm", "100 ohm"}));
    EXPECT_TRUE(ScaleListsForUnit("mm").minimum.empty());
    EXPECT_TRUE(ScaleListsForUnit("mm").range.empty());
    EXPECT_TRUE(ScaleListsForUnit("dBx").range.empty());
}

// Scale entries use a point as decimal sign and drop the leading zero of values between -1 and 1.
TEST(PreferenceRules, ScaleEntriesWriteAPointAndNoLeadingZero) {
    EXPECT_EQ(ScaleEntryText(50), "50");
    EXPECT_EQ(ScaleEntryText(-20), "-20");
    EXPECT_EQ(ScaleEntryText(0.5f), ".5");
    EXPECT_EQ(ScaleEntryText(-0.5f), "-.5");
    EXPECT_EQ(ScaleEntryText(12.5f), "12.5");
    EXPECT_EQ(ScaleEntryText(0), "0");
}

// ---- The list chain ----------------------------------------------------------------------

struct ChainCase {
    const char* name;
    std::int32_t xMin, xRange, penDown, penUp;
    bool enablePenUp, enablePenDown;
    Items range;
    std::string rangeSelected;
    Items penUpItems;
    std::string penUpSelected;
    Items penDownItems;
    std::string penDownSelected;
};

class ListChain : public ::testing::TestWithParam<ChainCase> {};

// Fill builds the span list from the lowest frequency, then the pen-up list, then the pen-down
// list, each depending on the picks before it.
TEST_P(ListChain, PickOfTheLowestFrequencyRebuildsSpanAndPenLists) {
    const ChainCase& c = GetParam();
    BodeGraph graph(zeph::testing::TestSetup());
    graph.xMin(c.xMin);
    graph.xRange(c.xRange);
    graph.PenDown(c.penDown);
    graph.PenUp(c.penUp);
    graph.EnablePenUp(c.enablePenUp);
    graph.EnablePenDown(c.enablePenDown);
    // No language function and no beep are given; Load fills the lists first, and FillPreferences
    // then selects the graph's values.
    BodeGraphPreferences dialog(nullptr, nullptr);
    dialog.Load();
    FillPreferences(graph, dialog);

    EXPECT_EQ(dialog.cmbFreqRange.Items, c.range);
    EXPECT_EQ(Selected(dialog.cmbFreqRange), c.rangeSelected);
    EXPECT_EQ(dialog.cmbPenUp.Items, c.penUpItems);
    EXPECT_EQ(Selected(dialog.cmbPenUp), c.penUpSelected);
    EXPECT_EQ(dialog.cmbPenDown.Items, c.penDownItems);
    EXPECT_EQ(Selected(dialog.cmbPenDown), c.penDownSelected);
    // The click guards that stop the pen lists from rebuilding each other must be cleared once
    // fill ends.
    EXPECT_FALSE(dialog.InPenDownClick);
    EXPECT_FALSE(dialog.InPenUpClick);
}

// Starting at 20 Hz offers spans of 1 to 4 decades and starting at 2 Hz offers 1 to 5, so the pen
// lists hold one item per decade of the chosen span.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListChain,
    ::testing::Values(
        ChainCase{"ThreeDecadesFrom20", 20, 3, 20, 20000, true, true, {"1", "2", "3", "4"}, "3",
                  {"200 Hz", "2000 Hz", "20000 Hz"}, "20000 Hz", {"20 Hz", "200 Hz", "2000 Hz"}, "20 Hz"},
        ChainCase{"FiveDecadesFrom2", 2, 5, 2, 200000, true, true, {"1", "2", "3", "4", "5"}, "5",
                  {"20 Hz", "200 Hz", "2000 Hz", "20000 Hz", "200000 Hz"}, "200000 Hz",
                  {"2 Hz", "20 Hz", "200 Hz", "2000 Hz", "20000 Hz"}, "2 Hz"},
        // Pen limits the lists lack: pen-up takes the last item, pen-down the first.
        ChainCase{"UnlistedPenLimits", 20, 3, 50, 5000, true, true, {"1", "2", "3", "4"}, "3",
                  {"2000 Hz", "20000 Hz"}, "20000 Hz", {"200 Hz", "2000 Hz"}, "200 Hz"},
        ChainCase{"PenUpOffFillsNeitherPenList", 20, 2, 20, 2000, false, true, {"1", "2", "3", "4"}, "2", {},
                  "(none)", {}, "(none)"},
        ChainCase{"PenDownOffStopsAfterPenUp", 20, 2, 20, 2000, true, false, {"1", "2", "3", "4"}, "2",
                  {"200 Hz", "2000 Hz"}, "2000 Hz", {}, "(none)"}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

class Dialog : public ::testing::Test {
protected:
    // A 2 Hz start over five decades gives the widest lists, and the enable switches let every
    // list be filled.
    Dialog() {
        graph.xMin(2);
        graph.xRange(5);
        graph.EnablePenUp(true);
        graph.EnablePenDown(true);
        graph.EnableScaleChange(true);
    }
    void Fill() {
        dialog.Load();
        FillPreferences(graph, dialog);
    }
    // Returns -1 when the item is absent, which a pick call then receives as is.
    static int IndexOf(const PrefList& list, const std::string& item) {
        for (std::size_t i = 0; i < list.Items.size(); ++i)
            if (list.Items[i] == item) return static_cast<int>(i);
        return -1;
    }
    BodeGraph graph{zeph::testing::TestSetup()};
    int beeps = 0;
    // Texts come back as "text" plus their number so each caption's source can be checked, and
    // every beep is counted.
    BodeGraphPreferences dialog{[](int n) { return "text" + std::to_string(n); }, [this] { ++beeps; }};
};

// Starting at 20 Hz allows only four decades, so the selected span of 5 has no item and the pick
// falls back to "1"; with a one-decade span each pen list keeps a single item.
TEST_F(Dialog, ASpanTheNewMinimumLacksFallsBackToOneDecade) {
    Fill();
    EXPECT_EQ(Selected(dialog.cmbFreqRange), "5");
    dialog.PickFreqMin(IndexOf(dialog.cmbFreqMin, "20 Hz"));
    EXPECT_EQ(dialog.cmbFreqRange.Items, (Items{"1", "2", "3", "4"}));
    EXPECT_EQ(Selected(dialog.cmbFreqRange), "1");
    EXPECT_EQ(dialog.cmbPenUp.Items, (Items{"200 Hz"}));
    EXPECT_EQ(dialog.cmbPenDown.Items, (Items{"20 Hz"}));
}

// Picking 200 Hz for pen-down drops 20 and 200 Hz from the pen-up list, and the kept pen-up value
// 20000 Hz stays selected.
TEST_F(Dialog, AHigherPenDownTakesLowPenUpValuesOffTheList) {
    graph.PenDown(2);
    graph.PenUp(20000);
    Fill();
    EXPECT_EQ(dialog.cmbPenUp.Items, (Items{"20 Hz", "200 Hz", "2000 Hz", "20000 Hz", "200000 Hz"}));
    dialog.PickPenDown(IndexOf(dialog.cmbPenDown, "200 Hz"));
    EXPECT_EQ(dialog.cmbPenUp.Items, (Items{"2000 Hz", "20000 Hz", "200000 Hz"}));
    EXPECT_EQ(Selected(dialog.cmbPenUp), "20000 Hz");
    // The pen-up pick from that rebuild does not start the pen-down rebuild again.
    EXPECT_EQ(Selected(dialog.cmbPenDown), "200 Hz");
}

TEST_F(Dialog, CaptionsComeFromTheLanguage) {
    Fill();
    // Captions that label an entry get a colon appended, while swatch and button captions do not.
    EXPECT_EQ(dialog.FreqMinCaption, "text434:");
    EXPECT_EQ(dialog.PenUpCaption, "text414:");
    EXPECT_EQ(dialog.LblColore[0].Caption, "text428");
    EXPECT_EQ(dialog.LblColore[4].Caption, "text432");
    EXPECT_EQ(dialog.OkCaption, "text438");
    // This heading is a fixed letter, not looked up in the language.
    EXPECT_EQ(dialog.PermanentHeading, "M");
    EXPECT_EQ(dialog.Caption, "text410 - " + graph.Title());
    EXPECT_EQ(dialog.SmoothingCaption, "text412");
    EXPECT_EQ(dialog.SmoothHeading, "text413");
    EXPECT_EQ(dialog.cmbSmoothing.Items, (Items{"1/1 text416", "1/3 text416", "1/6 text416"}));
    // The curve heading is the language text with its first letter raised, as "curve" becomes
    // "Curve" in the language test below.
    EXPECT_EQ(dialog.CurveHeading, "Text409");
}

// The smoothing texts and the curve column's heading in each language; a
// language file without the smoothing texts keeps the English words.
TEST(DialogTexts, SmoothingTextsAndCurveHeadingFollowTheLanguage) {
    struct Case {
        const char* name;
        std::string curves, smoothing, heading, octave;
        std::string wantCurveHeading, wantSmoothing, wantHeading, wantItem;
    };
    const Case cases[] = {
        {"Italian", "curve", "Smussatura", "Smus.", "ott.", "Curve", "Smussatura", "Smus.", "1/3 ott."},
        {"English", "curves", "Smoothing", "Smt.", "oct.", "Curves", "Smoothing", "Smt.", "1/3 oct."},
        {"older file", "curves", "", "", "", "Curves", "Smoothing", "Smt.", "1/3 oct."},
    };
    // Each case builds its own dialog whose lookup answers only the four numbers the case
    // supplies.
    for (const Case& c : cases) {
        BodeGraphPreferences dialog(
            [&c](int n) {
                switch (n) {
                case 409: return c.curves;
                case graph_text::Smoothing: return c.smoothing;
                case graph_text::SmoothingHeading: return c.heading;
                case graph_text::Octave: return c.octave;
                default: return std::string();
                }
            },
            [] {});
        dialog.Load();
        EXPECT_EQ(dialog.CurveHeading, c.wantCurveHeading) << c.name;
        EXPECT_EQ(dialog.SmoothingCaption, c.wantSmoothing) << c.name;
        EXPECT_EQ(dialog.SmoothHeading, c.wantHeading) << c.name;
        ASSERT_EQ(dialog.cmbSmoothing.Items.size(), 3u) << c.name;
        EXPECT_EQ(dialog.cmbSmoothing.Items[1], c.wantItem) << c.name;
    }
}

// "7" is clamped to 4 and "x" to 1, each with a beep; "2.5" rounds to 2 without one and empty text
// stays empty, so exactly two beeps sound.
TEST_F(Dialog, WidthBoxCorrectsWithABeep) {
    graph.CurveEnabled(0, true);
    Fill();
    dialog.ChangeWidth(0, "7");
    EXPECT_EQ(dialog.Rows[0].Width.Text, "4");
    dialog.ChangeWidth(0, "2.5");
    EXPECT_EQ(dialog.Rows[0].Width.Text, "2");
    dialog.ChangeWidth(0, "");
    EXPECT_EQ(dialog.Rows[0].Width.Text, "");
    dialog.ChangeWidth(0, "x");
    EXPECT_EQ(dialog.Rows[0].Width.Text, "1");
    EXPECT_EQ(beeps, 2);
}

TEST_F(Dialog, SwatchesColourTheTitleAndCaptionBoxes) {
    graph.CurveEnabled(0, true);
    graph.CurveEnabled(4, true);
    Fill();
    // Swatch 12 colours both LblColore[1] and the caption box of every existing curve row, here
    // rows 0 and 4.
    dialog.SwatchColorChosen(12, 0x102030);
    EXPECT_EQ(dialog.LblColore[1].BackColor, 0x102030);
    EXPECT_EQ(dialog.Rows[0].Caption.BackColor, 0x102030);
    EXPECT_EQ(dialog.Rows[4].Caption.BackColor, 0x102030);
    // Swatch 11 colours the title box instead.
    dialog.SwatchColorChosen(11, 0x405060);
    EXPECT_EQ(dialog.TxtTitle.BackColor, 0x405060);
}

// ---- Fill ---------------------------------------------------------------------------------

TEST_F(Dialog, TwoEnabledCurvesGiveTwoStackedRows) {
    graph.CurveSet(0, "dB", 0, Variant(false), 50, 50, 1, 10, "Level", 0xC00000);
    graph.CurveSet(2, "ohm", 0, Variant(false), 0, 30, 1, 10, "Impedance", 0x00C000);
    graph.CurveEnabled(0, true);
    graph.CurveEnabled(2, true);
    graph.CurveVisible(0, true);
    // Curve 2 is enabled but hidden, so it still gets a row, with its Shown box cleared.
    graph.CurveVisible(2, false);
    graph.CurveWidth(0, 3);
    graph.CurveWidth(2, 9);
    // Only curve 0 allows its scale to change, which decides which rows show their Y minimum list.
    graph.EnableCurveScale(0, true);
    Fill();

    ASSERT_TRUE(dialog.Rows[0].Exists);
    EXPECT_FALSE(dialog.Rows[1].Exists);
    ASSERT_TRUE(dialog.Rows[2].Exists);
    // Existing rows stack 375 apart and the absent row 1 takes no room.
    EXPECT_EQ(dialog.Rows[0].Top, 2265);
    EXPECT_EQ(dialog.Rows[2].Top, 2640);
    EXPECT_EQ(dialog.ClientHeight, 3075);

    const PrefCurveRow& level = dialog.Rows[0];
    EXPECT_TRUE(level.Shown.Value);
    EXPECT_EQ(level.Caption.Text, "Level");
    EXPECT_EQ(level.Caption.ForeColor, 0xC00000);
    EXPECT_EQ(level.Caption.BackColor, graph.GraphBackColor());
    EXPECT_EQ(level.Width.Text, "3");
    EXPECT_EQ(Selected(level.YMin), "50 dB");
    EXPECT_EQ(Selected(level.YRange), "50 dB");
    EXPECT_TRUE(level.YMin.Visible);

    const PrefCurveRow& impedance = dialog.Rows[2];
    EXPECT_FALSE(impedance.Shown.Value);
    // A stored width outside one to four appears as 1.
    EXPECT_EQ(impedance.Width.Text, "1");  // 9 is no width
    // 30 ohm is not among the ohm ranges, so the typed text shows it while no item is selected.
    EXPECT_EQ(impedance.YRange.Text, "30 ohm");
    EXPECT_EQ(impedance.YRange.ListIndex, -1);
    EXPECT_EQ(Selected(impedance.YMin), "0 ohm");
    EXPECT_FALSE(impedance.YMin.Visible);
    // The Y minimum heading shows because at least one row shows its list.
    EXPECT_TRUE(dialog.YMinHeadingVisible);
}

TEST_F(Dialog, WithoutEnabledCurvesOnlyTheSettingsShow) {
    Fill();
    for (const PrefCurveRow& row : dialog.Rows) EXPECT_FALSE(row.Exists);
    // The dialog shrinks to the settings part when no curve row exists.
    EXPECT_EQ(dialog.ClientHeight, 1905);
}

TEST_F(Dialog, FillShowsTheGraphsOptions) {
    graph.GridStyle(3);
    graph.Smoothing(6);
    graph.EnableSmoothing(true);
    graph.EnableColorsChange(true);
    graph.TitleVisible(0);
    Fill();
    // Grid style 3 selects the same option as style 1.
    EXPECT_EQ(dialog.OptGriglia, (std::array<bool, 3>{false, true, false}));  // style 3 draws like 1
    EXPECT_FALSE(dialog.ChkTitolo.Value);
    // Smoothing 6 selects the third item, "1/6".
    EXPECT_EQ(Selected(dialog.cmbSmoothing), "1/6 text416");
    EXPECT_TRUE(dialog.cmbSmoothing.Visible);
    EXPECT_TRUE(dialog.LblColore[0].Visible);
    EXPECT_EQ(dialog.LblColore[1].BackColor, graph.GraphBackColor());
    EXPECT_TRUE(dialog.cmbFreqMin.Enabled);
}

// ---- Apply ----------------------------------------------------------------------------------

struct Listener : GraphListener {
    // Counts curve visibility notifications so a test can tell whether Apply reported a change.
    int visibilityChanges = 0;
    void CurveVisibleChanged() override { ++visibilityChanges; }
};

class Apply : public Dialog {
protected:
    Apply() {
        graph.SetListener(&listener);
        graph.xMin(20);
        graph.xRange(3);
        graph.PenDown(200);
        graph.PenUp(2000);
        graph.CurveSet(0, "dB", 0, Variant(false), 50, 50, 1, 10, "Level", 0xC00000);
        // The "mm" curve has a unit without scale lists, which Apply must leave alone.
        graph.CurveSet(1, "mm", 0, Variant(false), 0, 10, 1, 2, "Excursion", 0x00C000);
        for (int c = 0; c < 2; ++c) {
            graph.CurveEnabled(c, true);
            graph.CurveVisible(c, true);
            graph.EnableCurveScale(c, true);
        }
    }
    Listener listener;
};

TEST_F(Apply, NewRangeSetsTheMajorStep) {
    Fill();
    // The typed range 56 is not a list item; Apply still takes it and sets the major step from
    // MajorStepForRange(56), which is 10.
    dialog.TypeYRange(0, "56");
    AssegnaValoriGrafico(graph, dialog);
    EXPECT_EQ(graph.CurveYRange(0), 56);
    EXPECT_EQ(graph.Curve(0).YMaxStep, 10);
    EXPECT_EQ(graph.CurveYMin(0), 50);

    Fill();
    dialog.PickYRange(0, IndexOf(dialog.Rows[0].YRange, "10 dB"));
    // A comma is accepted as decimal sign and the unit text after the number is ignored, so "40,5
    // dB" gives 40.5.
    dialog.TypeYMin(0, "40,5 dB");
    AssegnaValoriGrafico(graph, dialog);
    EXPECT_EQ(graph.CurveYRange(0), 10);
    EXPECT_EQ(graph.Curve(0).YMaxStep, 1);
    EXPECT_EQ(graph.CurveYMin(0), 40.5f);
}

// A range of 0 (or no number at all) would draw the curve nowhere under a
// scale that still shows numbers: it is refused, and the curve keeps its range.
TEST_F(Apply, ARangeOfZeroIsRefused) {
    // "0", "0 dB" and "-0" all read as zero and "x" reads as no number, so each leaves the range
    // at 50.
    for (const char* typed : {"0", "0 dB", "-0", "x"}) {
        Fill();
        dialog.TypeYRange(0, typed);
        AssegnaValoriGrafico(graph, dialog);
        EXPECT_EQ(graph.CurveYRange(0), 50) << typed;
    }
}

// The Y entries a curve's scale can show: a range of 1 to 1000 and ends
// that write in the five digits of the scale's column.
TEST_F(Apply, YEntriesOutsideWhatTheScaleShowsAreRefused) {
    // The range must be 1 to 1000, and the minimum and its top end must both fit five digits:
    // minimum 99998 with range 1 ends at 99999 and passes, while 99950 with range 50 ends at
    // 100000 and is refused. "0,5" is refused for falling below 1. An empty range field is not
    // checked, and empty fields raise no refusal.
    const struct {
        const char* range;
        const char* minimum;
        int refused;  // 0 none, 1 the range, 2 the minimum
    } cases[] = {
        {"56", "40", 0},          {"1000 dB", "-9999", 0}, {"1", "99998", 0},
        {"100000000", "50", 1},   {"1001", "50", 1},       {"0,5", "50", 1},
        {"-50", "50", 1},         {"x", "50", 1},          {"50", "-10000", 2},
        {"50", "99950", 2},       {"50", "100000", 2},       {"", "-10000", 2},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " / " + c.minimum);
        Fill();
        dialog.TypeYRange(0, c.range);
        dialog.TypeYMin(0, c.minimum);
        const auto refused = FirstRefusedScaleEntry(dialog);
        // The range is checked before the minimum, and the refusal message carries the curve's
        // unit.
        EXPECT_EQ(refused ? (refused->range ? 1 : 2) : 0, c.refused);
        if (refused) {
            EXPECT_EQ(refused->curve, 0);
            EXPECT_NE(refused->message.find("dB"), std::string::npos) << refused->message;
        }
    }
    // A curve whose scale may not change is not asked.
    Fill();
    dialog.TypeYRange(1, "100000000");
    // Disabling the range list excludes that row from the check, even with an out-of-range value
    // typed.
    dialog.Rows[1].YRange.Enabled = false;
    EXPECT_FALSE(FirstRefusedScaleEntry(dialog));
}

TEST_F(Apply, UntouchedDialogChangesNothing) {
    graph.CurveWidth(0, 2);
    const float step = graph.Curve(0).YMaxStep;
    Fill();
    AssegnaValoriGrafico(graph, dialog);
    EXPECT_EQ(graph.xMin(), 20);
    EXPECT_EQ(graph.xRange(), 3);
    // Apply takes the pen-down entry only when it was changed, so an untouched dialog keeps 200.
    EXPECT_EQ(graph.PenDown(), 200);  // an unchanged pen-down entry keeps it
    EXPECT_EQ(graph.PenUp(), 2000);
    EXPECT_EQ(graph.CurveYMin(0), 50);
    EXPECT_EQ(graph.CurveYRange(0), 50);
    EXPECT_EQ(graph.Curve(0).YMaxStep, step);
    EXPECT_EQ(graph.CurveWidth(0), 2);
    // A unit without scale lists keeps its scale.
    EXPECT_EQ(graph.CurveYMin(1), 0);
    EXPECT_EQ(graph.CurveYRange(1), 10);
    // Apply sends no visibility notification when no shown box changed.
    EXPECT_EQ(listener.visibilityChanges, 0);
}

TEST_F(Apply, AxisAndPenPicksReachTheGraph) {
    Fill();
    dialog.PickFreqMin(IndexOf(dialog.cmbFreqMin, "2 Hz"));
    dialog.PickFreqRange(IndexOf(dialog.cmbFreqRange, "5"));
    dialog.PickPenUp(IndexOf(dialog.cmbPenUp, "20000 Hz"));
    AssegnaValoriGrafico(graph, dialog);
    EXPECT_EQ(graph.xMin(), 2);
    EXPECT_EQ(graph.xRange(), 5);
    // The axis maximum follows from the start and span: 2 Hz over five decades ends at 200000 Hz.
    EXPECT_EQ(graph.AxisMax(), 200000);
    EXPECT_EQ(graph.PenUp(), 20000);
    EXPECT_EQ(graph.PenDown(), 200);
}

TEST_F(Apply, AutoscaledCurveWithTheFirstMinimumSelectedKeepsItsMinimum) {
    graph.CurveAutoscale(0, true);
    graph.CurveYMin(0, -20);
    Fill();
    // With autoscaling on and the first minimum item selected, Apply keeps the graph's current
    // minimum instead of the listed value.
    ASSERT_EQ(dialog.Rows[0].YMin.ListIndex, 0);
    graph.CurveYMin(0, 63);  // moved by the autoscaling meanwhile
    AssegnaValoriGrafico(graph, dialog);
    EXPECT_EQ(graph.CurveYMin(0), 63);
}

TEST_F(Apply, RowValuesReachTheCurves) {
    graph.EnableSmoothing(true);
    graph.EnableCurveSmoothing(0, true);
    graph.EnableCurvesPermanent(true);
    graph.EnableCurvesCaptionChange(true);
    graph.EnableCurvesColorChange(true);
    Fill();
    PrefCurveRow& row = dialog.Rows[0];
    row.Smoothed.Value = true;
    row.Permanent.Value = true;
    dialog.TypeCaption(0, " Level 2 ");
    dialog.CurveColorChosen(0, 0x123456);
    dialog.ChangeWidth(0, "3");
    // Item 2 of the smoothing list is "1/6", so the graph's smoothing becomes 6.
    dialog.PickSmoothing(2);
    dialog.PickGrid(0);
    dialog.ChkScale.Value = false;
    AssegnaValoriGrafico(graph, dialog);
    EXPECT_TRUE(graph.CurveSmoothing(0));
    EXPECT_TRUE(graph.CurvePermanent(0));
    EXPECT_EQ(graph.CurveCaption(0), " Level 2 ");  // not trimmed
    EXPECT_EQ(graph.CurveColor(0), 0x123456);
    EXPECT_EQ(graph.CurveWidth(0), 3);
    EXPECT_EQ(graph.Smoothing(), 6);
    EXPECT_EQ(graph.GridStyle(), 0);
    EXPECT_FALSE(graph.ScaleVisible());
    // Clearing the scale box hides the scale while the border stays visible.
    EXPECT_TRUE(graph.Settings().BorderVisible);
}

TEST_F(Apply, HidingTheOnlyVisibleCurveEmptiesSideScaleZero) {
    graph.CurveVisible(1, false);
    graph.ScaleCurve(0, 0);
    graph.ScaleCurveVisible(0, true);
    Fill();
    dialog.Rows[0].Shown.Value = false;
    // Hiding curve 0, the curve on side scale 0, while curve 1 is already hidden empties that
    // scale to -1, makes Apply return true and sends one visibility notification.
    EXPECT_TRUE(AssegnaValoriGrafico(graph, dialog));
    EXPECT_EQ(graph.ScaleCurve(0), -1);
    EXPECT_EQ(listener.visibilityChanges, 1);
}

TEST_F(Apply, FillLeavesTheGraphsScaleSwitchAlone) {
    graph.EnableScaleChange(false);
    Fill();
    // The dialog allows scale changes because a curve does, even with the graph's own switch off;
    // Fill must not copy that back into the graph.
    EXPECT_TRUE(dialog.ScaleChange);  // a curve allows it
    EXPECT_TRUE(dialog.cmbFreqMin.Enabled);
    EXPECT_FALSE(graph.EnableScaleChange());
}

TEST_F(Apply, AnAxisTheListsLackLeavesAxisAndPenAlone) {
    graph.xMin(200);
    graph.xRange(2);
    graph.PenDown(300);
    graph.PenUp(10000);
    Fill();
    // A 200 Hz start is not in the list, so nothing is selected and Apply must leave axis and pens
    // as they were.
    EXPECT_EQ(dialog.cmbFreqMin.ListIndex, -1);
    AssegnaValoriGrafico(graph, dialog);
    EXPECT_EQ(graph.xMin(), 200);
    EXPECT_EQ(graph.xRange(), 2);
    EXPECT_EQ(graph.PenDown(), 300);
    EXPECT_EQ(graph.PenUp(), 10000);
}

}  // namespace
