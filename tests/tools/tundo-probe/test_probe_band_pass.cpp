// `tundo-probe project` on the symmetric and the double-reflex band-pass
// fixtures: the project is opened, solved and its slots printed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "probe.h"

using namespace zeph;

namespace {

std::string Fixture(const char* name) {
    return (std::filesystem::path(ZEPH_TEST_DATA_DIR) / name).string();
}

// The printed slots by name, their values as text.
std::map<std::string, std::string> SolvedSlots(const char* fixture) {
    // Runs the probe in-process; a nonzero exit is recorded as a test failure with the error text,
    // yet the output is still parsed. Each line gives an index, a name, and the rest of the line
    // after the spaces as the value, so a value may hold spaces or be empty, and a later line with
    // the same name overwrites an earlier one.
    std::ostringstream out, err;
    EXPECT_EQ(probe::RunProbe({"project", Fixture(fixture)}, out, err), 0) << err.str();
    std::map<std::string, std::string> slots;
    std::istringstream lines(out.str());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string index, name, value;
        fields >> index >> name;
        std::getline(fields >> std::ws, value);
        slots[name] = value;
    }
    return slots;
}

// A missing or empty slot records a failure and returns NaN, so the comparison that uses it fails
// too instead of passing on a default zero; text std::stod cannot read throws instead.
double Number(const std::map<std::string, std::string>& slots, const std::string& name) {
    const auto it = slots.find(name);
    if (it == slots.end() || it->second.empty()) {
        ADD_FAILURE() << name << " is not printed with a value";
        return NAN;
    }
    return std::stod(it->second);
}

TEST(ProbeBandPass, SymmetricProjectIsSolvedFromItsSealedVolume) {
    const auto slots = SolvedSlots("symmetric-bandpass.tundo");
    // Vas 50 in a 25 dm3 chamber: Fc = 30 sqrt(3), Qtc = 0.4 sqrt(3).
    EXPECT_NEAR(Number(slots, "FcSim"), 30 * std::sqrt(3.0), 1e-3);
    EXPECT_NEAR(Number(slots, "QtcSim"), 0.4 * std::sqrt(3.0), 1e-4);
    // alpha = (Vas / Vb) / (1 + k) = (50 / 30) / 3.
    EXPECT_NEAR(Number(slots, "AlfaSim"), 50.0 / 30 / 3, 1e-6);
    // Exact comparison of doubles: the printed value must read back as exactly 45.
    EXPECT_EQ(Number(slots, "FbSim"), 45);
    EXPECT_EQ(Number(slots, "DtSim"), 81) << "the smallest port of a 160 mm driver";
    EXPECT_GT(Number(slots, "LtSim"), 0);
    EXPECT_GT(Number(slots, "VolumeLordo1"), 30);
    EXPECT_EQ(Number(slots, "QpSim"), 100000);
    EXPECT_GT(Number(slots, "SplSim"), 80);
    // The upper -3 dB point must lie above the lower one.
    EXPECT_GT(Number(slots, "F3dBu"), Number(slots, "F3dB"));
}

TEST(ProbeBandPass, DoubleReflexProjectIsSolved) {
    const auto slots = SolvedSlots("double-reflex.tundo");
    EXPECT_EQ(Number(slots, "Vb1"), 60);
    EXPECT_EQ(Number(slots, "Fb2"), 68);
    EXPECT_EQ(Number(slots, "Dt1"), 81);
    EXPECT_EQ(Number(slots, "Dt2"), 81);
    EXPECT_GT(Number(slots, "Lt1"), 0);
    EXPECT_GT(Number(slots, "Lt2"), 0);
    EXPECT_EQ(Number(slots, "Qa1"), 1000000);
    // The reciprocal of the summed reciprocals of 100000, 7 and 1000000, about 6.9995, so the 7
    // dominates.
    EXPECT_NEAR(Number(slots, "Qb2"), 1 / (1 / 100000.0 + 1 / 7.0 + 1 / 1000000.0), 1e-9);
    EXPECT_EQ(Number(slots, "VolumeCondotto1"), 0);
    // 6 * (4 / 0.4 - 1) = 6 * 9 = 54, within 0.01.
    EXPECT_NEAR(Number(slots, "Res"), 6 * (4 / 0.4 - 1), 0.01);
    EXPECT_GT(Number(slots, "SplDR"), 80);
    EXPECT_GT(Number(slots, "F3dB"), 20);
    EXPECT_GT(Number(slots, "F3dBu"), Number(slots, "F3dB"));
}

}  // namespace
