/*
 * Checks how description|pattern filter texts become dialog filter lines and how a default suffix
 * is taken from a pattern list.
 */
#include <gtest/gtest.h>

#include "common/file_filter.h"

using namespace zeph;

TEST(FileFilter, PairsBecomeDialogFilters) {
    struct Case {
        const char* filter;
        const char* expected;
    };
    // Patterns split on semicolons, trimmed and emptied ones dropped; a lone description gets (*),
    // a missing one takes its patterns, and a description ending in the same patterns, ignoring
    // case, shows them once.
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"Projects|*.PGT", "Projects (*.PGT)"},
        {"Projects|*.PGT;*.PBP|Last project|*.tundo",
         "Projects (*.PGT *.PBP);;Last project (*.tundo)"},
        {"Drivers|*.SPK; *.MIS ;*.PBS;", "Drivers (*.SPK *.MIS *.PBS)"},
        {"All files|*.*", "All files (*.*)"},
        {"Lonely description", "Lonely description (*)"},
        {"|*.PNG", "*.PNG (*.PNG)"},
        {"Pictures (bitmaps)|*.BMP", "Pictures (bitmaps) (*.BMP)"},
        {"Images|*.JPG|", "Images (*.JPG)"},
        // A description that names its own patterns shows them once.
        {"Image (*.jpg;*.gif;*.png;*.tif)|*.jpg;*.gif;*.png;*.tif", "Image (*.jpg *.gif *.png *.tif)"},
        {"Drivers (*.SPK *.MIS)|*.spk;*.mis", "Drivers (*.spk *.mis)"},
        {"Pictures (*.png)|*.bmp", "Pictures (*.png) (*.bmp)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(ConvertFileFilter(c.filter), c.expected);
    }
}

TEST(FileFilter, DefaultSuffixFromTheFirstPattern) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Only the first pattern counts; its plain extension is lowercased, and a wildcard in it gives
    // no suffix.
    const Case cases[] = {
        {"*.PGT", "pgt"},         {"*.SPK;*.MIS;*.PBS", "spk"}, {"", ""},   {"*.*", ""},
        {"*", ""},                {" *.Tundo ", "tundo"},       {"PNG", "png"}, {"*.t?d", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(DefaultSuffix(c.pattern), c.expected);
    }
}
