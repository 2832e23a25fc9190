#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/numbers.h"
#include "common/value_entry.h"

using namespace zeph;

namespace {
// The steps are written with the locale's separator: "." here.
class ValueStepping : public ::testing::Test {
protected:
    ValueStepping() : saved_(LocaleDecimalSeparator()) { SetLocaleDecimalSeparator('.'); }
    ~ValueStepping() override { SetLocaleDecimalSeparator(saved_); }

private:
    char saved_;
};
}  // namespace

TEST_F(ValueStepping, StepSizesByMagnitude) {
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

TEST_F(ValueStepping, StepFloorsAtZero) {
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
    for (const auto& c : cases) {
        EXPECT_EQ(SteppedText(c.text, c.direction, c.tag, c.rule), c.result)
            << "'" << c.text << "' " << c.direction << " tag '" << c.tag << "'";
    }
}
