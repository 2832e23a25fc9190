#include <gtest/gtest.h>

#include "driver-editor/procedures/pasted_parameter_text.h"

using namespace zeph::driver_program;

struct RewriteCase {
    const char* line;
    const char* rewritten;
};

class PastedLine : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(PastedLine, BecomesNameDashLastPiece) {
    EXPECT_EQ(ElaboraTesto(GetParam().line), GetParam().rewritten) << "line: '" << GetParam().line << "'";
}

void PrintTo(const RewriteCase& c, std::ostream* os) { *os << "\"" << c.line << "\""; }

INSTANTIATE_TEST_SUITE_P(
    DataSheetLines, PastedLine,
    ::testing::Values(RewriteCase{"Fs = 35.2", "Fs-35.2\r\n"},
                      RewriteCase{"Qts: 0,38", "Qts-0,38\r\n"},            // the comma stays a comma
                      RewriteCase{"Vas 12.5 l", "Vas12.5-l\r\n"},          // a unit after the value becomes the value
                      RewriteCase{"Re (ohm) 6.4", "Reohm-6.4\r\n"},
                      RewriteCase{"Qms", "-Qms\r\n"},                      // a name alone follows the dash
                      RewriteCase{"     ", "-\r\n"},                       // blanks only
                      RewriteCase{"Fs-35.2", "Fs-35.2\r\n"},
                      RewriteCase{"Sd = 132 cm\xC2\xB2", "Sd132cm-\r\n"},  // a non-ASCII sign is one separator
                      RewriteCase{"Mms\xC3\xA8 12", "Mms-12\r\n"},         // accented letters too
                      RewriteCase{"Le\r1.2", "Le-1.2\r\n"},                // a lone CR inside a line separates
                      RewriteCase{"Bl\n7", "Bl-7\r\n"},
                      RewriteCase{"", ""}));

TEST(PastedText, RewritesEveryLineAndSkipsEmptyOnes) {
    EXPECT_EQ(ElaboraTesto("Fs = 35.2\r\nQts: 0,38\r\n\r\nVas 12.5 l"), "Fs-35.2\r\nQts-0,38\r\nVas12.5-l\r\n");
}

TEST(PastedText, RewritingTwiceChangesNothing) {
    const std::string once = ElaboraTesto("Fs = 35.2\r\nRe (ohm) 6.4\r\nQms\r\n");
    EXPECT_EQ(once, "Fs-35.2\r\nReohm-6.4\r\n-Qms\r\n");
    EXPECT_EQ(ElaboraTesto(once), once);
}
