// `tundo-probe project` on the sealed and the vented project files under
// data/: the box models run through the probe and their slots are printed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "common/numbers.h"
#include "probe.h"

using namespace zeph;

namespace {

std::map<std::string, double> ProbeProject(const std::string& name, std::string& errors) {
    std::ostringstream out, err;
    const int code = probe::RunProbe({"project", std::string(ZEPH_TEST_DATA_DIR) + "/" + name}, out, err);
    EXPECT_EQ(code, 0);
    errors = err.str();
    std::map<std::string, double> slots;
    std::istringstream lines(out.str());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string index, slotName, value;
        fields >> index >> slotName >> value;
        if (!value.empty()) slots[slotName] = ParseNumber(value);
    }
    return slots;
}

TEST(ProbeBoxes, SealedProjectIsSolvedFromItsNetVolume) {
    // Fs 30 Hz, Qes 0.4, Qms 4 (Qts 0.3636), Vas 50 dm3 in a 40 dm3 box, no
    // added resistance; a magnet of 100 mm by 40 mm.
    std::string errors;
    auto p = ProbeProject("sealed-box.tundo", errors);
    EXPECT_EQ(errors, "");
    const double k = 1.5;  // sqrt(1 + 50/40)
    EXPECT_NEAR(p["Fc"], 45, 1e-3);
    EXPECT_NEAR(p["Qtc"], 0.3636 * k, 1e-3);
    EXPECT_NEAR(p["Qmc"], 4 * k, 1e-3);
    EXPECT_NEAR(p["Qec"], 0.4 * k, 1e-3);
    const double a = 1 / (p["Qtc"] * p["Qtc"]) - 2;
    EXPECT_NEAR(p["F3dB"], 45 * std::sqrt((a + std::sqrt(a * a + 4)) / 2), 1e-3);
    EXPECT_NEAR(p["VolumeLordo1"], 40 + 3.14159265 * 50 * 50 * 40 / 1e6, 1e-4);
    EXPECT_EQ(p["VcPiena"], 40);
    EXPECT_LT(p["FcPiena"], p["Fc"]);
    EXPECT_EQ(p["FXMax"], 40);  // Qtc^2 below 0.5: judged at Flm
    EXPECT_GT(p["XMax"], 0);
}

TEST(ProbeBoxes, VentedProjectIsSolvedWithItsPort) {
    // 50 dm3 tuned to 30 Hz, Ql 7, an 80 mm port with one corrected end.
    std::string errors;
    auto p = ProbeProject("vented-box.tundo", errors);
    EXPECT_EQ(errors, "");
    EXPECT_NEAR(p["Lt"], 2362.0 * 80 * 80 / (50 * 900) - 0.85 * 80, 1e-3);
    EXPECT_NEAR(p["QbReflex"], 1 / (1e-6 + 1.0 / 7 + 1e-5), 1e-4);
    EXPECT_NEAR(p["VolumeLordo1"], 50 + 3.14159265 * 50 * 50 * 40 / 1e6 + p["VolumeCondotto1"], 1e-3);
    const double rOuter = 40 + 2.5;  // port radius plus the wall
    EXPECT_NEAR(p["VolumeCondotto1"], 3.14159265 * rOuter * rOuter * p["Lt"] / 1e6, 1e-4);
    // The response analysis of the totals finds the -3 dB point and the
    // largest excursion above Flm.
    EXPECT_GT(p["F3dB"], 25);
    EXPECT_LT(p["F3dB"], 45);
    EXPECT_GT(p["FXMax"], 40);
    EXPECT_GT(p["XMax"], 0);
}

}  // namespace
