// The small text helpers: which blanks each trim removes, and that letter
// case changes only ASCII letters.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/text_case.h"

using namespace zeph;

namespace {

// Each case lists a text, then the TrimBlanks result, then the TrimSpaces result. TrimBlanks drops
// spaces and tabs, TrimSpaces drops only spaces.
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
        // The brackets make leading and trailing blanks visible in a failure message.
        EXPECT_EQ(TrimBlanks(c.text), c.blanks) << '[' << c.text << ']';
        EXPECT_EQ(TrimSpaces(c.text), c.spaces) << '[' << c.text << ']';
    }
}

TEST(TextCase, LowerCaseTouchesOnlyAsciiLetters) {
    // The two non-ASCII bytes pass through unchanged.
    EXPECT_EQ(LowerAscii("AbC-Z \xC3\x80"), "abc-z \xC3\x80");
}

// Items are joined with commas, and the given word goes before the last item; commas inside items
// are not escaped.
TEST(TextCase, AListInWordsHasTheWordAndBeforeItsLastItemOnly) {
    const struct {
        std::vector<std::string> items;
        const char* list;
    } cases[] = {
        {{}, ""},
        {{"a"}, "a"},
        {{"a", "b"}, "a e b"},
        {{"a", "b", "c"}, "a, b e c"},
        {{"a, b", "c", "d", "e"}, "a, b, c, d e e"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinedAsList(c.items, "e"), c.list);
}

}  // namespace
