/*
 * Checks the date serial numbers, the tolerant reading of date texts and the reading and writing
 * rules of Variant values, each against fixed expected numbers or texts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/dates.h"
#include "common/variant.h"

using namespace zeph;

TEST(Dates, SerialNumbersCountFromTheEpoch) {
    // Day zero is 30 December 1899, so 1 January 1900 is day 2, and a time of day adds a fraction
    // of a day: noon gives .5.
    EXPECT_EQ(DateFromParts({1899, 12, 30}), 0.0);
    EXPECT_EQ(DateFromParts({1900, 1, 1}), 2.0);
    EXPECT_EQ(DateFromParts({2004, 5, 6}), 38113.0);
    EXPECT_DOUBLE_EQ(DateFromParts({2004, 5, 6, 12, 0, 0}), 38113.5);
    // A leap day with a time just before midnight must come back unchanged from its serial number.
    DateParts p = PartsFromDate(DateFromParts({2024, 2, 29, 23, 59, 58}));
    EXPECT_EQ(p.year, 2024);
    EXPECT_EQ(p.month, 2);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 23);
    EXPECT_EQ(p.minute, 59);
    EXPECT_EQ(p.second, 58);
}

// Day-first texts with slashes or dashes, year-first texts and an optional time are all read; a
// two-digit year of 29 gives 2029 and 30 gives 1930.
TEST(Dates, TolerantParsing) {
    struct Case {
        const char* text;
        double expected;  // 0 = not a date
    } cases[] = {
        {"06/05/04", 38113},          {"6-5-2004", 38113},       {"2004-05-06", 38113},
        {"2004-5-6 12:00", 38113.5},  {"2004-05-06T12:00:00", 38113.5}, {"06/05/2004 12:00:00", 38113.5},
        {"31/02/2004", 0},            {"2004-13-01", 0},         {"", 0},
        {"12", 0},                    {"May 6 2004", 0},         {"06/05/04 25:00", 0},
        {"01/01/29", DateFromParts({2029, 1, 1})}, {"01/01/30", DateFromParts({1930, 1, 1})},
    };
    for (const auto& c : cases) {
        auto d = ParseDateText(c.text);
        if (c.expected == 0) {
            EXPECT_FALSE(d.has_value()) << c.text;
        } else {
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_DOUBLE_EQ(*d, c.expected) << c.text;
        }
    }
}

TEST(Dates, NowIsToday) {
    double now = Now();
    EXPECT_GT(now, DateFromParts({2020, 1, 1}));
    EXPECT_LT(now, DateFromParts({2200, 1, 1}));
}

// True reads as -1, a number leading a text takes a comma as its decimal point, halves round to
// the even integer, and a huge value clamps to the largest int.
TEST(VariantValues, ReadingRules) {
    EXPECT_EQ(Variant().toDouble(), 0.0);
    EXPECT_EQ(Variant().toText(), "");
    EXPECT_EQ(Variant(true).toDouble(), -1.0);
    EXPECT_EQ(Variant("12,5 mm").toDouble(), 12.5);
    EXPECT_EQ(Variant(2.5).toInteger(), 2);
    EXPECT_EQ(Variant(3.5).toInteger(), 4);
    EXPECT_EQ(Variant(1e12).toInteger(), 2147483647);
    EXPECT_TRUE(Variant("True").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_EQ(Variant(0.25).toText(), ".25");
    EXPECT_EQ(Variant(-0.5f).toText(), "-.5");
    EXPECT_EQ(Variant(0.1f).toText(), ".1");
    EXPECT_EQ(FormatFileNumber(-0.0), "0");
    EXPECT_NE(Variant(1), Variant(1.0));  // kinds differ
}
