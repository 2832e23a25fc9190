/*
 * Checks the number helpers: reading a number from free text, writing a value with fixed decimals
 * in either separator, and several rounding rules. ParseNumber and FormatNumber run through tables
 * of parameterised cases, where each formatting case is checked once with ',' and once with '.'.
 * The rounding tests compare half-to-even with half-away-from-zero, clamp to whole-number types,
 * and format with FormatFixed, which rounds the exact binary value. One test changes the global
 * locale separator and sets it back afterwards.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/numbers.h"
#include "common/rounding.h"

using namespace zeph;

// The expected value is compared with EXPECT_EQ on floats, so it must be exactly the float the
// parser produces for the text.
struct ParseCase {
    const char* text;
    float expected;
};

class ParseNumberTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTable, ReadsTheNumberAtTheStart) {
    EXPECT_EQ(ParseNumber(GetParam().text), GetParam().expected) << "text: '" << GetParam().text << "'";
}

// The cases show these rules. Leading blanks and tabs are skipped, and text with no leading digit
// reads as 0. Either ',' or '.' works as the separator, and reading stops at a second one ("1,2,3"
// gives 1.2, "1.000,5" gives 1). The exponent letters e, E and D are all taken, and "1e" with no
// exponent digits reads as 1. Overflow gives float max, not infinity.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTable,
    ::testing::Values(ParseCase{"", 0.0f}, ParseCase{"   ", 0.0f}, ParseCase{"abc", 0.0f}, ParseCase{"x12", 0.0f},
                      ParseCase{"12,5", 12.5f}, ParseCase{"12.5", 12.5f}, ParseCase{" 12,50 mm", 12.5f},
                      ParseCase{"1.000,5", 1.0f}, ParseCase{"-2,5", -2.5f}, ParseCase{"3,5 kg", 3.5f},
                      ParseCase{"1,2,3", 1.2f}, ParseCase{"1e3", 1000.0f}, ParseCase{"1E-2", 0.01f},
                      ParseCase{"2D2", 200.0f}, ParseCase{"1e", 1.0f}, ParseCase{".5", 0.5f},
                      ParseCase{"-.25", -0.25f}, ParseCase{"+7", 7.0f}, ParseCase{"0.1", 0.1f},
                      ParseCase{"\t42\t", 42.0f}, ParseCase{"12abc", 12.0f}, ParseCase{"-", 0.0f},
                      ParseCase{"1e999", std::numeric_limits<float>::max()}, ParseCase{"1e-999", 0.0f}));

// The value is a Variant, so a case may hold a number, a text or an empty value. Only the comma
// form is written out; the point form is derived from it.
struct FormatCase {
    Variant value;
    int decimals;
    const char* withComma;
};

class FormatNumberTable : public ::testing::TestWithParam<FormatCase> {};

// Every case runs with both decimal separators of the user's locale.
TEST_P(FormatNumberTable, FixedDecimalsHalvesAwayFromZero) {
    const auto& c = GetParam();
    std::string comma = c.withComma;
    // Swapping every ',' for '.' is enough only because none of the expected texts holds a
    // thousands separator.
    std::string point = comma;
    for (char& ch : point)
        if (ch == ',') ch = '.';
    EXPECT_EQ(FormatNumber(c.value, c.decimals, ','), comma);
    EXPECT_EQ(FormatNumber(c.value, c.decimals, '.'), point);
}

// Halves go away from zero (2.5 gives "3", -2.5 gives "-3"). Trailing zeros are kept ("0,1000").
// Asking for six decimals yields four digits here, and -1 decimals acts as 0 (1.5 gives "2").
// -0.001 gives "0,00" with no minus sign. A non-numeric text or an empty Variant formats as 0.
// 99.995 must carry into the whole part, giving "100,00".
INSTANTIATE_TEST_SUITE_P(
    Values, FormatNumberTable,
    ::testing::Values(FormatCase{0.125, 2, "0,13"}, FormatCase{2.5, 0, "3"}, FormatCase{-2.5, 0, "-3"},
                      FormatCase{3.5, 0, "4"}, FormatCase{"7", 0, "7"}, FormatCase{"abc", 2, "0,00"},
                      FormatCase{1.23456, 6, "1,2346"}, FormatCase{1.5, -1, "2"}, FormatCase{0.05, 1, "0,1"},
                      FormatCase{1234567.0, 1, "1234567,0"}, FormatCase{-0.001, 2, "0,00"},
                      FormatCase{Variant(), 2, "0,00"}, FormatCase{"12,5", 1, "12,5"},
                      FormatCase{0.1, 4, "0,1000"}, FormatCase{99.995, 2, "100,00"}));

// A null Variant throws, unlike the empty Variant() above, which formats as zero.
TEST(FormatNumber, NullHasNoTextForm) {
    EXPECT_THROW(FormatNumber(Variant::Null(), 2, ','), std::invalid_argument);
}

// The two-argument form reads the process-wide separator, so the test restores the previous
// separator to leave later tests unaffected.
TEST(FormatNumber, UsesTheLocaleSeparatorSetAtStartUp) {
    char previous = LocaleDecimalSeparator();
    SetLocaleDecimalSeparator('.');
    EXPECT_EQ(FormatNumber(12.25, 2), "12.25");
    SetLocaleDecimalSeparator(',');
    EXPECT_EQ(FormatNumber(12.25, 2), "12,25");
    SetLocaleDecimalSeparator(previous);
}

// RoundHalfEven(-0.5) gives -0.0, which EXPECT_EQ treats as equal to 0. RoundHalfEvenToInt clamps
// 1e30 to the int64 maximum instead of overflowing.
TEST(Rounding, HalfEvenAndHalfAwayOnExactBinaryValues) {
    struct Case {
        double value, even, away;
    } cases[] = {{2.5, 2, 3}, {3.5, 4, 4}, {-2.5, -2, -3}, {0.5, 0, 1}, {1.4999999, 1, 1}, {-0.5, -0.0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.even) << c.value;
        EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.away) << c.value;
    }
    EXPECT_EQ(RoundHalfEvenToInt(1e30), std::numeric_limits<std::int64_t>::max());
}

// The narrow conversions: halves to even, clamped to the type, and
// not-a-number as 0 rather than whatever the cast would make of it.
TEST(Rounding, NarrowWholeNumbersClampAndTakeNotANumberAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // -2147483647 - 1 spells the int32 minimum, because the literal 2147483648 does not fit in an
    // int. 40000.4 fits in 32 bits but clamps to 32767 in 16 bits.
    struct Case {
        double value;
        std::int32_t whole32;
        std::int16_t whole16;
    } cases[] = {{2.5, 2, 2},
                 {-3.5, -4, -4},
                 {40000.4, 40000, 32767},
                 {-40000, -40000, -32768},
                 {1e12, 2147483647, 32767},
                 {-1e12, -2147483647 - 1, -32768},
                 {nan, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEvenToInt32(c.value), c.whole32) << c.value;
        EXPECT_EQ(RoundHalfEvenToInt16(c.value), c.whole16) << c.value;
    }
}

TEST(Rounding, FixedTextRoundsTheExactValue) {
    // 0.125 is exact: a true half. 0.135 is stored a little below 0.135.
    EXPECT_EQ(FormatFixed(0.125, 2, HalfRule::Even), "0.12");
    EXPECT_EQ(FormatFixed(0.125, 2, HalfRule::AwayFromZero), "0.13");
    EXPECT_EQ(FormatFixed(0.135, 2, HalfRule::AwayFromZero), "0.14");  // 0.13500000000000000888
    EXPECT_EQ(FormatFixed(2.675, 2, HalfRule::AwayFromZero), "2.67");  // 2.67499999999999982236
    EXPECT_EQ(FormatFixed(9.5, 0, HalfRule::Even), "10");
    // Rounding -9.99 to one decimal carries into a new digit, giving "-10.0".
    EXPECT_EQ(FormatFixed(-9.99, 1, HalfRule::Even), "-10.0");
    // A tiny positive value rounds to zeros with no sign.
    EXPECT_EQ(FormatFixed(1e-300, 3, HalfRule::AwayFromZero), "0.000");
    // Just above a half only in its last binary digit: every digit counts.
    EXPECT_EQ(FormatFixed(0x1.0000000000001p-1, 0, HalfRule::Even), "1");
    // 2^-21 is exactly 0.000000476837158203125. Cut to 20 decimals it ends in ...312 followed by a
    // 5, a true half that half-to-even would round to ...312. The extra last binary digit puts it
    // above the half, so the result is ...313.
    EXPECT_EQ(FormatFixed(0x1.0000000000001p-21, 20, HalfRule::Even), "0.00000047683715820313");
}
