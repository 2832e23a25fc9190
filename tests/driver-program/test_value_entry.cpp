/*
 * Checks the driver program's value-entry rules without widgets. These are the per-field key
 * filter; the step rule, which moves a number by an amount set by its size and by the window's
 * table; which boxes step, derive or complete on Enter; stepping that stores into the driver and
 * may run the derivation again; and the key tables of the curve view and tool windows.
 * EditorFixture supplies the fields, the driver and Fill, which the stepping tests use.
 */
#include <gtest/gtest.h>

#include "calculator_fixture.h"
#include "driver-program/value_entry.h"

using namespace zeph;
using namespace zeph::driver_program;
using zeph::driver_program::testing::EditorFixture;

class ValueEntry : public EditorFixture {};

namespace {

// One key-filter row: the field, the key pressed, the box's text and caret, the locale separator,
// and the action expected.
struct KeyCase {
    const char* name;
    int field;
    char32_t key;
    const char* text;
    int caret;
    char separator;
    KeyAction action;
};

// Lets gtest print only a row's name when it shows a failing parameter.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class EditorKeys : public ::testing::TestWithParam<KeyCase> {};

}  // namespace

TEST_P(EditorKeys, FollowTheBoxRule) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(FilterEditorKey(c.field, c.key, c.text, c.caret, c.separator), c.action);
}

// The rows cover these rules. A separator is refused once the text holds one, whatever the caret
// position. Only the locale's separator is taken. A minus is taken only in the slope box, at caret
// 0 or 1. Ctrl+V is taken only in free text. Enter completes only Le, Qa, Fa and Slope. The
// read-only boxes Fle and Z12 refuse even Backspace.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeys,
    ::testing::Values(
        KeyCase{"Digit", sp::Fs, U'7', "4", 1, '.', KeyAction::Accept},
        // The selected text still counts: 0.707 holds a separator.
        KeyCase{"SecondSeparator", sp::Qa, U'.', "0.707", 0, '.', KeyAction::Refuse},
        KeyCase{"CommaLocale", sp::Qa, U',', "0", 1, ',', KeyAction::Accept},
        KeyCase{"PointInCommaLocale", sp::Qa, U'.', "0", 1, ',', KeyAction::Refuse},
        KeyCase{"Letter", sp::D, U'a', "", 0, '.', KeyAction::Refuse},
        KeyCase{"CtrlV", sp::D, kKeyCtrlV, "", 0, '.', KeyAction::Refuse},
        KeyCase{"CtrlC", sp::D, kKeyCtrlC, "12", 0, '.', KeyAction::Refuse},
        KeyCase{"Backspace", sp::D, kKeyBackspace, "12", 2, '.', KeyAction::Accept},
        KeyCase{"MinusInNumberBox", sp::Fs, U'-', "", 0, '.', KeyAction::Refuse},
        KeyCase{"SlopeMinusFirst", sp::Slope, U'-', "", 0, '.', KeyAction::Accept},
        KeyCase{"SlopeMinusAfterOneDigit", sp::Slope, U'-', "2", 1, '.', KeyAction::Accept},
        KeyCase{"SlopeMinusAfterTwoDigits", sp::Slope, U'-', "20", 2, '.', KeyAction::Refuse},
        KeyCase{"SlopeLetter", sp::Slope, U'x', "", 0, '.', KeyAction::Refuse},
        KeyCase{"SlopeDigit", sp::Slope, U'3', "-", 1, '.', KeyAction::Accept},
        KeyCase{"NameTakesAnything", sp::Name, U'%', "W", 1, '.', KeyAction::Accept},
        KeyCase{"FreeTextCtrlV", sp::Text2, kKeyCtrlV, "", 0, '.', KeyAction::Accept},
        KeyCase{"EnterInFs", sp::Fs, kKeyEnter, "40", 2, '.', KeyAction::Refuse},
        KeyCase{"EnterInName", sp::Name, kKeyEnter, "W", 1, '.', KeyAction::Refuse},
        KeyCase{"EnterInLe", sp::Le, kKeyEnter, "0.5", 3, '.', KeyAction::Enter},
        KeyCase{"EnterInQa", sp::Qa, kKeyEnter, "0.7", 3, '.', KeyAction::Enter},
        KeyCase{"EnterInFa", sp::Fa, kKeyEnter, "", 0, '.', KeyAction::Enter},
        KeyCase{"EnterInSlope", sp::Slope, kKeyEnter, "", 0, '.', KeyAction::Enter},
        KeyCase{"FleReadOnly", kFieldFle, U'1', "1000", 0, '.', KeyAction::Refuse},
        KeyCase{"Z12Backspace", kFieldZ12, kKeyBackspace, "18.00", 5, '.', KeyAction::Refuse}));

// Each row gives the driver-program result (with tag "n") and the filter-window result (no tag).
// The step is 0.01 below 1, 0.1 below 10, then 1 up to the third bound, 10 up to 1000 and 100 from
// 1000 on. A value exactly at a bound steps by the larger amount both ways: 1.00 − 0.1 = 0.90 and
// 1000 − 100 = 900. For 150 + 1, the driver program gives 151, while the filter windows, whose
// third bound is 100, give 160.
TEST_F(ValueEntry, StepSizesByMagnitude) {
    struct StepCase {
        const char* text;
        int direction;
        const char* tag;
        const char* driverProgram;  // third bound 200
        const char* toolWindow;     // third bound 100, filter floor
    };
    const StepCase cases[] = {
        {"0.5", 1, "n", "0.51", "0.51"},       {"0.99", 1, "n", "1.00", "1.00"},
        {"9.95", 1, "n", "10.05", "10.05"},    {"1.00", -1, "n", "0.90", "0.90"},
        {"10", -1, "n", "9.00", "9.00"},       {"100", -1, "n", "99.00", "90.00"},
        {"150", 1, "n", "151.00", "160.00"},   {"199.5", 1, "n", "200.50", "209.50"},
        {"200", 1, "n", "210.00", "210.00"},   {"999", 1, "n", "1009.00", "1009.00"},
        {"999.99", 1, "n", "1009.99", "1009.99"}, {"1000", 1, "n", "1100.00", "1100.00"},
        {"1000", -1, "n", "900.00", "900.00"}, {"12,5", 1, "n", "13.50", "13.50"},
        {"abc", 1, "n", "0.01", "0.01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SteppedText(c.text, c.direction, c.tag, kDriverProgramSteps), c.driverProgram) << c.text;
        EXPECT_EQ(SteppedText(c.text, c.direction, "", kFilterWindowSteps), c.toolWindow) << c.text;
    }
}

TEST_F(ValueEntry, StepFloorsAtZero) {
    struct FloorCase {
        const char* text;
        int direction;
        const char* tag;
        StepRule rule;
        std::optional<std::string> result;
    };
    const FloorCase cases[] = {
        // Driver program: an "n" box at 0 keeps 0 but is rewritten; the
        // slope steps below 0; a small positive value can pass below 0.
        {"0", -1, "n", kDriverProgramSteps, "0.00"},
        {"0", -1, "-n", kDriverProgramSteps, "-0.01"},
        {"-0.5", -1, "-n", kDriverProgramSteps, "-0.51"},
        {"0.004", -1, "n", kDriverProgramSteps, "-0.01"},
        {"0", -1, "", kDriverProgramSteps, "0.00"},  // the level box has no tag
        // Filter windows: no step down at 0 or below, and no rewrite.
        {"0", -1, "", kFilterWindowSteps, std::nullopt},
        {"-2", -1, "", kFilterWindowSteps, std::nullopt},
        {"0", 1, "", kFilterWindowSteps, "0.01"},
        // Room window: the tag decides at exactly 0.
        {"0", -1, "+", kRoomWindowSteps, "0.00"},
        {"0", 1, "+", kRoomWindowSteps, "0.01"},
        {"0", 1, "-", kRoomWindowSteps, "0.00"},
        {"0", -1, "", kRoomWindowSteps, "-0.01"},
        // Empty box and other directions: nothing.
        {"", 1, "n", kDriverProgramSteps, std::nullopt},
        {"5", 2, "n", kDriverProgramSteps, std::nullopt},
        {"5", 0, "", kRoomWindowSteps, std::nullopt},
    };
    // A nullopt result means the step does nothing and leaves the box's text as it was.
    for (const auto& c : cases) {
        EXPECT_EQ(SteppedText(c.text, c.direction, c.tag, c.rule), c.result)
            << "'" << c.text << "' " << c.direction << " tag '" << c.tag << "'";
    }
}

// The four roll-off and Le boxes complete on Enter and do not derive when stepped. The five other
// steppable boxes derive instead. D, Mms, Qes, Name and Zo do not step.
TEST(EditorSteps, OnlyTheRollOffAndLeBoxesAreSpecial) {
    for (int field : {sp::Le, sp::Qa, sp::Fa, sp::Slope}) {
        EXPECT_TRUE(EnterCompletes(field));
        EXPECT_FALSE(StepDerives(field));
        EXPECT_TRUE(IsSteppableBox(field));
    }
    for (int field : {sp::Fs, sp::Re, sp::Qts, sp::Qms, sp::Spl}) {
        EXPECT_FALSE(EnterCompletes(field));
        EXPECT_TRUE(StepDerives(field));
        EXPECT_TRUE(IsSteppableBox(field));
    }
    for (int field : {sp::D, sp::Mms, sp::Qes, sp::Name, sp::Zo}) EXPECT_FALSE(IsSteppableBox(field));
}

TEST_F(ValueEntry, SteppingRunsTheFollowUpCalculation) {
    fields.SetTypeIndex(0);
    Fill({{sp::D, "130"}, {sp::Fs, "40"}, {sp::Re, "6"}, {sp::Mms, "12"}, {sp::Qts, "0.35"}, {sp::Qms, "5"},
          {sp::Le, "0.5"}});
    // Stepping Qts while Fs had the focus derives the rest again.
    auto result = ScorriValore(fields, driver, sp::Qts, 1, sp::Fs);
    ASSERT_TRUE(result && result->ok());
    EXPECT_EQ(fields.Text(sp::Qts), "0.360");
    EXPECT_EQ(fields.Text(sp::Qes), "0.388");
    EXPECT_EQ(driver.Parameter(sp::Qts), Variant(0.36f));

    // Stepping Le with its image while Le had the focus stores without deriving.
    fields.SetText(sp::Qes, "typed");
    result = ScorriValore(fields, driver, sp::Le, -1, sp::Le);
    ASSERT_TRUE(result && result->ok());
    EXPECT_EQ(fields.Text(sp::Le), "0.49");
    EXPECT_EQ(fields.Text(sp::Qes), "typed");
    EXPECT_EQ(driver.Parameter(sp::Le), Variant(0.49f));

    // An empty box and a wheel turn of 2 do nothing at all.
    fields.SetText(sp::Spl, "");
    // Both calls return an empty result, and Fs keeps "40".
    EXPECT_FALSE(ScorriValore(fields, driver, sp::Spl, 1, sp::Fs));
    EXPECT_FALSE(ScorriValore(fields, driver, sp::Fs, 2, sp::Fs));
    EXPECT_EQ(fields.Text(sp::Fs), "40");
}

TEST_F(ValueEntry, SteppingReportsAFailedDerivation) {
    fields.SetTypeIndex(0);
    Fill({{sp::D, "130"}, {sp::Fs, "40"}, {sp::Re, "6"}, {sp::Mms, "12"}, {sp::Qts, "0.35"}, {sp::Qms, "0.36"}});
    // Qms 0.36 steps down to 0.35, which equals Qts. 1/Qts − 1/Qms is then 0 and Qes cannot be
    // derived. The stepped value is still written, and the result names the failing step.
    auto result = ScorriValore(fields, driver, sp::Qms, -1, sp::Qms);
    ASSERT_TRUE(result);
    EXPECT_EQ(fields.Text(sp::Qms), "0.35");
    ASSERT_FALSE(result->ok());
    EXPECT_EQ(result->failure->step, CalcStep::QesFromQtsQms);
}

TEST(CurveViewKeys, AngleLevelAndDelay) {
    // The angle box takes digits and one separator but no minus. The level and delay boxes accept
    // any key, and Enter completes all three.
    EXPECT_EQ(FilterAngleKey(U'4', "3", '.'), KeyAction::Accept);
    EXPECT_EQ(FilterAngleKey(U'.', "30", '.'), KeyAction::Accept);
    EXPECT_EQ(FilterAngleKey(U'.', "30.5", '.'), KeyAction::Refuse);
    EXPECT_EQ(FilterAngleKey(U'-', "", '.'), KeyAction::Refuse);
    EXPECT_EQ(FilterAngleKey(kKeyBackspace, "30", '.'), KeyAction::Accept);
    EXPECT_EQ(FilterAngleKey(kKeyEnter, "30", '.'), KeyAction::Enter);
    EXPECT_EQ(FilterLevelDelayKey(U'-'), KeyAction::Accept);
    EXPECT_EQ(FilterLevelDelayKey(U'x'), KeyAction::Accept);
    EXPECT_EQ(FilterLevelDelayKey(kKeyEnter), KeyAction::Enter);
}

TEST(ToolWindowKeys, FollowEachWindowsTable) {
    // For each window and key, the row gives the expected key action and OK button look, and
    // whether the key yields, rewrites the clipboard or restores the undo text.
    struct ToolCase {
        ToolWindow window;
        char32_t key;
        KeyAction action;
        OkLook look;
        bool yield;
        bool rewrite;
        bool undo;
    };
    using enum ToolWindow;
    const ToolCase cases[] = {
        {PassiveFilter, U'5', KeyAction::Accept, OkLook::Red, true, false, false},
        {ActiveFilter, U',', KeyAction::Accept, OkLook::Red, true, false, false},
        {Room, kKeyBackspace, KeyAction::Accept, OkLook::Unchanged, false, false, false},
        {PassiveFilter, kKeyCtrlC, KeyAction::Refuse, OkLook::Unchanged, false, false, false},
        {ActiveFilter, kKeyCtrlC, KeyAction::Accept, OkLook::Red, true, false, false},
        {Room, kKeyCtrlX, KeyAction::Accept, OkLook::Unchanged, false, false, false},
        {PassiveFilter, kKeyCtrlV, KeyAction::Refuse, OkLook::Unchanged, false, false, false},
        {ActiveFilter, kKeyCtrlV, KeyAction::Accept, OkLook::Unchanged, false, true, false},
        {Room, kKeyCtrlV, KeyAction::Accept, OkLook::Unchanged, false, true, false},
        {PassiveFilter, kKeyEnter, KeyAction::Enter, OkLook::Blue, false, false, false},
        {ActiveFilter, kKeyEnter, KeyAction::Enter, OkLook::Unchanged, false, false, false},
        {Room, kKeyEnter, KeyAction::Enter, OkLook::Blue, false, false, false},
        {ActiveFilter, kKeyEscape, KeyAction::Refuse, OkLook::Unchanged, false, false, true},
        {PassiveFilter, kKeyEscape, KeyAction::Refuse, OkLook::Unchanged, false, false, false},
        {Room, U'.', KeyAction::Refuse, OkLook::Unchanged, false, false, false},
        {ActiveFilter, U'-', KeyAction::Refuse, OkLook::Unchanged, false, false, false},
    };
    // The trace names the window and key as numbers, since neither type is printed by gtest.
    for (const auto& c : cases) {
        ToolKeyRule rule = FilterToolWindowKey(c.window, c.key);
        SCOPED_TRACE(::testing::Message() << "window " << static_cast<int>(c.window) << " key "
                                          << static_cast<int>(c.key));
        EXPECT_EQ(rule.action, c.action);
        EXPECT_EQ(rule.look, c.look);
        EXPECT_EQ(rule.yield, c.yield);
        EXPECT_EQ(rule.rewriteClipboard, c.rewrite);
        EXPECT_EQ(rule.restoreUndo, c.undo);
    }
    // The room result box takes Ctrl+C and refuses digits and Backspace.
    EXPECT_EQ(FilterRoomResultKey(kKeyCtrlC), KeyAction::Accept);
    EXPECT_EQ(FilterRoomResultKey(U'1'), KeyAction::Refuse);
    EXPECT_EQ(FilterRoomResultKey(kKeyBackspace), KeyAction::Refuse);
}

TEST(ToolWindowKeys, ArrowKeysAndPastedNumbers) {
    auto same = [](ToolArrowRule a, ToolArrowRule b) {
        return a.direction == b.direction && a.red == b.red && a.commit == b.commit;
    };
    // A default rule means no step. A passive filter at 0 does not step down, while an active
    // filter does, without turning OK red. Key code 37 gives no rule.
    EXPECT_TRUE(same(ToolWindowArrowKey(ToolWindow::PassiveFilter, kKeyCodeDown, 0.0f), {}));
    EXPECT_TRUE(same(ToolWindowArrowKey(ToolWindow::PassiveFilter, kKeyCodeDown, 1.0f), {-1, true, true}));
    EXPECT_TRUE(same(ToolWindowArrowKey(ToolWindow::ActiveFilter, kKeyCodeDown, 0.0f), {-1, false, true}));
    EXPECT_TRUE(same(ToolWindowArrowKey(ToolWindow::Room, kKeyCodeUp, 0.0f), {1, true, true}));
    EXPECT_TRUE(same(ToolWindowArrowKey(ToolWindow::Room, 37, 3.0f), {}));

    const char saved = LocaleDecimalSeparator();
    // Switches the separator to ',' for the two checks below and restores it straight after. The
    // pasted "12.5 Hz" becomes "12,50" and an empty paste becomes "0,00".
    SetLocaleDecimalSeparator(',');
    EXPECT_EQ(RewritePastedNumber("12.5 Hz"), "12,50");
    EXPECT_EQ(RewritePastedNumber(""), "0,00");
    SetLocaleDecimalSeparator(saved);
}
