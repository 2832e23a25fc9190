// The small text helpers: which blanks each trim removes, and that letter
// case changes only ASCII letters.
#include <gtest/gtest.h>
#include <string>

#include "common/text_case.h"

using namespace zeph;

namespace {

TEST(TextCase, EachTrimRemovesItsBlanksAtBothEndsOnly) {
    struct Case {
        std::string text, blanks, spaces;
    } cases[] = {
        {"  a b  ", "a b", "a b"},
        {"\t a \t", "a", "\t a \t"},
        {" \ta\t ", "a", "\ta\t"},
        {"   ", "", ""},
        {"", "", ""},
        {"x", "x", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimBlanks(c.text), c.blanks) << '[' << c.text << ']';
        EXPECT_EQ(TrimSpaces(c.text), c.spaces) << '[' << c.text << ']';
    }
}

TEST(TextCase, LowerCaseTouchesOnlyAsciiLetters) {
    EXPECT_EQ(LowerAscii("AbC-Z \xC3\x80"), "abc-z \xC3\x80");
}

}  // namespace
