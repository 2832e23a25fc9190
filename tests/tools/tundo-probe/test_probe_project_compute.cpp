// `tundo-probe project FILE [--curves OUT.csv]`: a project recomputed with
// the window logic objects, its slots printed and its curves written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "data/project_files.h"
#include "data/project_record.h"
#include "probe.h"
#include "support/temp_folder.h"

using namespace zeph;

namespace {

// Each test gets its own temporary folder; Path joins a file name onto it.
class ProbeProjectCompute : public ::testing::Test {
protected:
    // dir is filled in here from the folder created by temp_.
    void SetUp() override {
        dir = temp_.path();
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }

    // No box type; a room of 4 x 2.5 x 5 m with the room, the active and the
    // passive filter switched in.
    std::string WriteProject() {
        // The box type is -1; the room is 4 x 2.5 x 5 m, the active filter is at 50 Hz with Q
        // 0.707, and the passive filter has an inductor of 1.
        ProjectFileData data;
        data.values[slot::NomeProgetto] = Variant("Room only");
        data.values[slot::TipoSistema] = Variant(-1);
        data.values[slot::Larghezza] = Variant(4.0f);
        data.values[slot::Altezza] = Variant(2.5f);
        data.values[slot::Profondita] = Variant(5.0f);
        data.values[slot::PosizioneX] = Variant(100.0f);
        data.values[slot::PosizioneY] = Variant(50.0f);
        data.values[slot::PosizioneZ] = Variant(80.0f);
        // Covers Assorbimento1 to Assorbimento6 inclusive, which relies on those slots having
        // consecutive indexes.
        for (int k = slot::Assorbimento1; k <= slot::Assorbimento6; ++k) data.values[k] = Variant(0.2f);
        data.values[slot::AmbienteAbilitato] = Variant(true);
        data.values[slot::Ft] = Variant(50.0f);
        data.values[slot::Qt] = Variant(0.707f);
        data.values[slot::FiltroAttivoAbilitato] = Variant(true);
        data.values[slot::L] = Variant(1.0f);
        data.values[slot::FiltroPassivoAbilitato] = Variant(true);
        data.values[slot::Pg] = Variant(100);
        data.values[slot::Configurazione] = Variant(0);
        data.parameters[parameter::Name] = Variant("Probe woofer");
        data.parameters[parameter::Fs] = Variant(30.0f);
        data.parameters[parameter::Re] = Variant(6.0f);
        data.parameters[parameter::Qts] = Variant(0.4f);
        data.parameters[parameter::Vas] = Variant(50.0f);
        data.parameters[parameter::Spl] = Variant(88.0f);
        EXPECT_TRUE(WriteFileAtomic(Path("room.tundo"), EncodeTundo(data)));
        return Path("room.tundo");
    }

    zeph::testing::TempFolder temp_{"zeph-probe-compute"};
    std::string dir;
};

// Splits a CSV into rows of cells. The trailing '\r' of a CRLF line is dropped so that it does not
// end up in the last cell; quoting is not handled, and getline drops an empty last cell.
std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::stringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, ',')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST_F(ProbeProjectCompute, RecomputesFiltersRoomAndTotalsAndWritesEveryCurve) {
    std::ostringstream out, err;
    const std::string csv = Path("curves.csv");
    // Calls RunProbe directly with its own streams; its return value is the exit code.
    ASSERT_EQ(probe::RunProbe({"project", WriteProject(), "--curves", csv}, out, err), 0) << err.str();
    const std::string text = out.str();
    // 4 x 2.5 x 5 m gives a volume of 50 m³ and a surface of 2 x (10 + 20 + 12.5) = 85 m².
    EXPECT_NE(text.find("\n159 VolumeAmbiente 50\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n168 SuperficieAmbiente 85\n"), std::string::npos);
    // Without --dump only the 201 slot lines are printed, with no driver lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 201);

    const auto rows = ReadCsv(csv);
    ASSERT_EQ(rows.size(), 502u);
    // The frequency column plus 40 curve columns; the header is row 0 and the points are rows 1 to
    // 501.
    ASSERT_EQ(rows[0].size(), 41u);
    EXPECT_EQ(rows[0][1], "TotalSpl");
    EXPECT_EQ(rows[0][21], "TotalImpedance");
    EXPECT_EQ(rows[1][0], "2");
    EXPECT_EQ(rows[501][0], "200000");
    // The total is the (empty) box plus the two filters and the room.
    for (std::size_t r : {1u, 150u, 300u, 501u}) {
        // Levels in dB add, so the total must equal the sum of the four part columns to within
        // 0.001 dB at each sampled row.
        const double total = std::stod(rows[r][1]);
        const double parts = std::stod(rows[r][12]) + std::stod(rows[r][10]) + std::stod(rows[r][8]) +
                             std::stod(rows[r][6]);
        EXPECT_NEAR(total, parts, 1e-3) << r;
    }
    // Far below 50 Hz the active filter takes about 40 dB a decade.
    EXPECT_LT(std::stod(rows[1][8]), -50);
}

// A missing file gives exit code 1, and stderr names the file.
TEST_F(ProbeProjectCompute, MissingFileFails) {
    std::ostringstream out, err;
    EXPECT_EQ(probe::RunProbe({"project", Path("none.pgt")}, out, err), 1);
    EXPECT_NE(err.str().find("none.pgt"), std::string::npos);
}

}  // namespace
