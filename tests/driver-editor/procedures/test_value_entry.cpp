/*
 * Tests how the driver editor filters keys and steps values. FilterEditorKey takes a box, a key,
 * the box's current text, the caret and the locale separator, and returns Accept, Refuse or Enter.
 * EditorBoxTag marks which boxes are numeric. ScorriValore steps one box's value and, for boxes
 * where StepDerives holds, runs the calculation again into the same fields and driver. The
 * stepping tests share the fixture's fields and driver, and they must fill them with Fill and set
 * the type index before stepping.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "driver-editor/state/calculator_fixture.h"
#include "driver-editor/procedures/value_entry.h"

using namespace zeph;
using zeph::testing::EditorFixture;

// Adds nothing to EditorFixture. It gives the stepping tests the fixture's fields, driver and Fill
// under their own suite name.
class ValueEntry : public EditorFixture {};

namespace {

// One row of the key table: the box, the key pressed, the box's text and caret before the key, the
// locale separator, and the action FilterEditorKey must return.
struct KeyCase {
    const char* name;
    int field;
    char32_t key;
    const char* text;
    int caret;
    char separator;
    KeyAction action;
};

// gtest prints a parameter that fails through PrintTo, so each failing row is reported by its name
// alone.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class EditorKeys : public ::testing::TestWithParam<KeyCase> {};

}  // namespace

TEST_P(EditorKeys, FollowTheBoxRule) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(FilterEditorKey(c.field, c.key, c.text, c.caret, c.separator), c.action);
}

// Slope takes a minus at caret 0 and after one digit, but refuses it after two. Enter is refused
// in Fs and Name and gives Enter in Le, Qa, Fa and Slope, the same boxes EnterCompletes lists
// below. Fle and Z12 refuse even a digit or backspace.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeys,
    ::testing::Values(
        KeyCase{"Digit", parameter::Fs, U'7', "4", 1, '.', KeyAction::Accept},
        KeyCase{"SecondSeparator", parameter::Qa, U'.', "0.707", 0, '.', KeyAction::Refuse},
        KeyCase{"SecondSeparatorByTheOtherKey", parameter::Qa, U',', "0.707", 0, '.', KeyAction::Refuse},
        KeyCase{"CommaLocale", parameter::Qa, U',', "0", 1, ',', KeyAction::Accept},
        // Either key types the locale's separator.
        KeyCase{"PointInCommaLocale", parameter::Qa, U'.', "0", 1, ',', KeyAction::Accept},
        KeyCase{"CommaInPointLocale", parameter::Qa, U',', "6", 1, '.', KeyAction::Accept},
        KeyCase{"Letter", parameter::D, U'a', "", 0, '.', KeyAction::Refuse},
        KeyCase{"CtrlV", parameter::D, kKeyCtrlV, "", 0, '.', KeyAction::Refuse},
        KeyCase{"CtrlC", parameter::D, kKeyCtrlC, "12", 0, '.', KeyAction::Refuse},
        KeyCase{"Backspace", parameter::D, kKeyBackspace, "12", 2, '.', KeyAction::Accept},
        KeyCase{"MinusInNumberBox", parameter::Fs, U'-', "", 0, '.', KeyAction::Refuse},
        KeyCase{"SlopeMinusFirst", parameter::Slope, U'-', "", 0, '.', KeyAction::Accept},
        KeyCase{"SlopeMinusAfterOneDigit", parameter::Slope, U'-', "2", 1, '.', KeyAction::Accept},
        KeyCase{"SlopeMinusAfterTwoDigits", parameter::Slope, U'-', "20", 2, '.', KeyAction::Refuse},
        KeyCase{"SlopeLetter", parameter::Slope, U'x', "", 0, '.', KeyAction::Refuse},
        KeyCase{"SlopeDigit", parameter::Slope, U'3', "-", 1, '.', KeyAction::Accept},
        KeyCase{"NameTakesAnything", parameter::Name, U'%', "W", 1, '.', KeyAction::Accept},
        KeyCase{"FreeTextCtrlV", parameter::Text2, kKeyCtrlV, "", 0, '.', KeyAction::Accept},
        KeyCase{"EnterInFs", parameter::Fs, kKeyEnter, "40", 2, '.', KeyAction::Refuse},
        KeyCase{"EnterInName", parameter::Name, kKeyEnter, "W", 1, '.', KeyAction::Refuse},
        KeyCase{"EnterInLe", parameter::Le, kKeyEnter, "0.5", 3, '.', KeyAction::Enter},
        KeyCase{"EnterInQa", parameter::Qa, kKeyEnter, "0.7", 3, '.', KeyAction::Enter},
        KeyCase{"EnterInFa", parameter::Fa, kKeyEnter, "", 0, '.', KeyAction::Enter},
        KeyCase{"EnterInSlope", parameter::Slope, kKeyEnter, "", 0, '.', KeyAction::Enter},
        KeyCase{"FleReadOnly", kFieldFle, U'1', "1000", 0, '.', KeyAction::Refuse},
        KeyCase{"Z12Backspace", kFieldZ12, kKeyBackspace, "18.00", 5, '.', KeyAction::Refuse}));

// Every box of the input panel with its key rule: a numeric box left out of
// the list would take letters, and a text box put in it would refuse them.
TEST(EditorKeys, EachBoxHasItsRule) {
    // The boxes expected to carry the "n" tag, listed by index. Slope alone gets "-n". Every other
    // box gets an empty tag and must accept a letter such as 'k'.
    const std::set<int> numeric = {3,  4,  5,  6,  9,  10, 11, 12, 14, 15, 16, 17, 18, 19, 20,
                                   21, 22, 24, 26, 27, 28, 29, 31, 32, 37, 38, 39, 43, 44, 49};
    // Runs through every field up to parameter::Last inclusive, so a box added later without a
    // rule makes this test fail.
    for (int field = 0; field <= parameter::Last; ++field) {
        const std::string_view expected = field == parameter::Slope ? "-n" : numeric.count(field) ? "n" : "";
        EXPECT_EQ(EditorBoxTag(field), expected) << field;
        const KeyAction letter = FilterEditorKey(field, U'k', "", 0, '.');
        EXPECT_EQ(letter, expected.empty() ? KeyAction::Accept : KeyAction::Refuse) << field;
    }
}

// The four roll-off and Le boxes finish entry on Enter and step without deriving. The five
// parameter boxes step and derive. D, Mms, Qes, Name and Zo cannot be stepped at all.
TEST(EditorSteps, OnlyTheRollOffAndLeBoxesAreSpecial) {
    for (int field : {parameter::Le, parameter::Qa, parameter::Fa, parameter::Slope}) {
        EXPECT_TRUE(EnterCompletes(field));
        EXPECT_FALSE(StepDerives(field));
        EXPECT_TRUE(IsSteppableBox(field));
    }
    for (int field : {parameter::Fs, parameter::Re, parameter::Qts, parameter::Qms, parameter::Spl}) {
        EXPECT_FALSE(EnterCompletes(field));
        EXPECT_TRUE(StepDerives(field));
        EXPECT_TRUE(IsSteppableBox(field));
    }
    for (int field : {parameter::D, parameter::Mms, parameter::Qes, parameter::Name, parameter::Zo})
        EXPECT_FALSE(IsSteppableBox(field));
}

TEST_F(ValueEntry, SteppingRunsTheFollowUpCalculation) {
    fields.SetTypeIndex(0);
    Fill({{parameter::D, "130"},
          {parameter::Fs, "40"},
          {parameter::Re, "6"},
          {parameter::Mms, "12"},
          {parameter::Qts, "0.35"},
          {parameter::Qms, "5"},
          {parameter::Le, "0.5"}});
    // Stepping Qts while Fs had the focus derives the rest again.
    auto result = ScorriValore(fields, driver, parameter::Qts, 1, parameter::Fs);
    // Qts 0.35 stepped by +1 becomes 0.360. Because Qts derives, Qes is worked out again as 0.388,
    // and the driver stores 0.36.
    ASSERT_TRUE(result && result->ok());
    EXPECT_EQ(fields.Text(parameter::Qts), "0.360");
    EXPECT_EQ(fields.Text(parameter::Qes), "0.388");
    EXPECT_EQ(driver.Parameter(parameter::Qts), Variant(0.36f));

    // Stepping Le with its image while Le had the focus stores without deriving.
    fields.SetText(parameter::Qes, "typed");
    // Le 0.5 stepped by -1 becomes 0.49. Qes keeps the text "typed", which shows that no
    // calculation ran, since one would have written a number over it.
    result = ScorriValore(fields, driver, parameter::Le, -1, parameter::Le);
    ASSERT_TRUE(result && result->ok());
    EXPECT_EQ(fields.Text(parameter::Le), "0.49");
    EXPECT_EQ(fields.Text(parameter::Qes), "typed");
    EXPECT_EQ(driver.Parameter(parameter::Le), Variant(0.49f));

    // An empty box and a wheel turn of 2 do nothing at all.
    fields.SetText(parameter::Spl, "");
    // An empty box gives no result, and a step of 2 is refused, leaving Fs at "40". Only steps of
    // +1 and -1 are shown working.
    EXPECT_FALSE(ScorriValore(fields, driver, parameter::Spl, 1, parameter::Fs));
    EXPECT_FALSE(ScorriValore(fields, driver, parameter::Fs, 2, parameter::Fs));
    EXPECT_EQ(fields.Text(parameter::Fs), "40");
}

TEST_F(ValueEntry, SteppingReportsAFailedDerivation) {
    fields.SetTypeIndex(0);
    Fill({{parameter::D, "130"},
          {parameter::Fs, "40"},
          {parameter::Re, "6"},
          {parameter::Mms, "12"},
          {parameter::Qts, "0.35"},
          {parameter::Qms, "0.36"}});
    // Qms 0.36 stepped down becomes 0.35, equal to Qts. The stepped value is still written, but
    // the result reports that deriving Qes from Qts and Qms failed.
    auto result = ScorriValore(fields, driver, parameter::Qms, -1, parameter::Qms);
    ASSERT_TRUE(result);
    EXPECT_EQ(fields.Text(parameter::Qms), "0.35");
    ASSERT_FALSE(result->ok());
    EXPECT_EQ(result->failure->step, CalcStep::QesFromQtsQms);
}

// The angle box takes digits and a single separator but no minus. The level and delay box accepts
// any character, letters and minus included, and turns Enter into KeyAction::Enter.
TEST(CurveViewKeys, AngleLevelAndDelay) {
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
