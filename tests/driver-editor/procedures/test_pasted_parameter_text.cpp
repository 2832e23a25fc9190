#include <gtest/gtest.h>

#include "driver-editor/procedures/pasted_parameter_text.h"

using namespace zeph;

struct RewriteCase {
    const char* line;
    const char* rewritten;
};

class PastedLine : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(PastedLine, BecomesNameDashValue) {
    EXPECT_EQ(ElaboraTesto(GetParam().line), GetParam().rewritten) << "line: '" << GetParam().line << "'";
}

void PrintTo(const RewriteCase& c, std::ostream* os) { *os << "\"" << c.line << "\""; }

INSTANTIATE_TEST_SUITE_P(
    DataSheetLines, PastedLine,
    ::testing::Values(RewriteCase{"Fs = 35.2", "Fs-35.2\r\n"},
                      RewriteCase{"Qts: 0,38", "Qts-0,38\r\n"},            // the comma stays a comma
                      RewriteCase{"Vas 12.5 l", "Vas-12.5\r\n"},           // a unit after the value is left out
                      RewriteCase{"Fs 35 Hz", "Fs-35\r\n"},
                      RewriteCase{"Fs 35 ", "Fs-35\r\n"},
                      RewriteCase{"Sd: 220 cm2", "Sd-220\r\n"},
                      RewriteCase{"Qts 0,38 (typ.)", "Qts-0,38\r\n"},
                      RewriteCase{"Model W20", "Model-W20\r\n"},          // no number: nothing is left out
                      // The value is the number after the name; what follows
                      // it (units, a second condition) is left out.
                      RewriteCase{"Sensitivity 89 dB 2.83V/1m", "Sensitivity-89\r\n"},
                      RewriteCase{"SPL 88.5 dB @ 1W/1m", "SPL-88.5\r\n"},
                      RewriteCase{"Xmax 5 mm 1.2", "Xmax-5\r\n"},
                      RewriteCase{"Fs 35.2 Hz (25 C)", "Fs-35.2\r\n"},
                      // A condition before the value is left out too.
                      RewriteCase{"Le @ 1kHz 0.5 mH", "Le-0.5\r\n"},
                      RewriteCase{"Sensitivity (2.83V/1m) 89 dB", "Sensitivity-89\r\n"},
                      RewriteCase{"SPL 1W/1m: 88", "SPL-88\r\n"},
                      RewriteCase{"Sensitivity 2.83V/1m", "-Sensitivity\r\n"},  // only a condition: no value
                      RewriteCase{"35", "-35\r\n"},
                      RewriteCase{"Re (ohm) 6.4", "Reohm-6.4\r\n"},
                      // A power in a unit before the value is the unit's, not
                      // the value: the area was read as 2 and 346.4 lost.
                      RewriteCase{"Effective Piston Area Sd cm^2 346.4", "EffectivePistonAreaSdcm2-346.4\r\n"},
                      RewriteCase{"Vas (m^3) 0.0562", "Vasm3-0.0562\r\n"},
                      RewriteCase{"Cms (10^-3 m/N) 0.63", "Cms103mN-0.63\r\n"},
                      RewriteCase{"Sd 346.4 cm^2", "Sd-346.4\r\n"},
                      RewriteCase{"Sd cm^2", "Sd-cm2\r\n"},             // a unit alone: no value
                      RewriteCase{"Qms", "-Qms\r\n"},                      // a name alone follows the dash
                      RewriteCase{"     ", "-\r\n"},                       // blanks only
                      RewriteCase{"Fs-35.2", "Fs-35.2\r\n"},
                      RewriteCase{"Sd = 132 cm\xC2\xB2", "Sd-132\r\n"},    // a non-ASCII sign is one separator
                      RewriteCase{"Mms\xC3\xA8 12", "Mms-12\r\n"},         // accented letters too
                      RewriteCase{"Le\r1.2", "Le-1.2\r\n"},                // a lone CR inside a line separates
                      RewriteCase{"Bl\n7", "Bl-7\r\n"},
                      RewriteCase{"", ""}));

TEST(PastedText, RewritesEveryLineAndSkipsEmptyOnes) {
    EXPECT_EQ(ElaboraTesto("Fs = 35.2\r\nQts: 0,38\r\n\r\nVas 12.5 l"), "Fs-35.2\r\nQts-0,38\r\nVas-12.5\r\n");
}

TEST(PastedText, AUnitAfterTheValueReadsAsTheLineWithoutIt) {
    for (const char* unit : {" Hz", " hz", " ohm", "Hz", " mm/N", " [Hz]", " cm2", "cm2"})
        EXPECT_EQ(ElaboraTesto(std::string("Fs 35") + unit), ElaboraTesto("Fs 35")) << unit;
}

TEST(PastedText, RewritingTwiceChangesNothing) {
    const std::string once = ElaboraTesto(
        "Fs = 35.2\r\nRe (ohm) 6.4\r\nQms\r\nSensitivity 89 dB 2.83V/1m\r\nLe @ 1kHz 0.5 mH\r\nSd cm^2 346.4\r\n"
        "Sd cm^2\r\n");
    EXPECT_EQ(once, "Fs-35.2\r\nReohm-6.4\r\n-Qms\r\nSensitivity-89\r\nLe-0.5\r\nSdcm2-346.4\r\nSd-cm2\r\n");
    EXPECT_EQ(ElaboraTesto(once), once);
}

// A negative value comes through as typed: "Slope: -2" lost its sign and
// read as a slope of +2. A dash straight after the name stays the dash of a
// rewritten line, so rewriting again changes nothing.
TEST(PastedText, ANegativeValueKeepsItsSign) {
    const struct {
        const char* line;
        const char* rewritten;
    } cases[] = {
        {"Slope: -2", "Slope--2\r\n"},
        {"Slope -2.5 dB/oct", "Slope--2.5\r\n"},
        {"Slope = -0,5", "Slope--0,5\r\n"},
        {"Slope: \xE2\x88\x92" "3", "Slope--3\r\n"},  // the typographic minus sign
        {"Magnet offset (mm): -3.5", "Magnetoffsetmm--3.5\r\n"},
        {"Slope: - 2", "Slope-2\r\n"},  // a dash set apart is no sign
        {"Fs-35.2", "Fs-35.2\r\n"},
    };
    for (const auto& c : cases) {
        const std::string once = ElaboraTesto(c.line);
        EXPECT_EQ(once, c.rewritten) << c.line;
        EXPECT_EQ(ElaboraTesto(once), once) << c.line;
    }
}

// A power with no unit before it begins no piece: taken into the name, its
// number ("29" of "^29lWooferas") was read as the value when the rewritten
// line was rewritten again ("29lWooferas-12." gave "-29").
TEST(PastedText, APowerWithoutAUnitIsLeftOutAndRewritingAgainChangesNothing) {
    const struct {
        const char* line;
        const char* rewritten;
    } cases[] = {
        {"^29lWooferas-12.", "-12.\r\n"},
        {"\x01^29lWooferas-12.", "-12.\r\n"},
        {"^2l9l:\x01^-aW:", "-aW\r\n"},
        {". ^5 x 3", ".x-3\r\n"},
        {"Sd cm^2 346.4", "Sdcm2-346.4\r\n"},
    };
    for (const auto& c : cases) {
        const std::string once = ElaboraTesto(c.line);
        EXPECT_EQ(once, c.rewritten) << c.line;
        EXPECT_EQ(ElaboraTesto(once), once) << c.line;
    }
}
