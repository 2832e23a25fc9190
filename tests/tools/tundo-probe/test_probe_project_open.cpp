// The probe's project open: the golden projects print the slots they store,
// and a project stored by the probe opens to the same slots and curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/numbers.h"
#include "box-designer/models/box_models.h"
#include "probe.h"
#include "probe_run.h"
#include "support/decimal_separator.h"
#include "support/temp_folder.h"

using namespace zeph;

namespace {

using zeph::testing::Probe;
using ProbeOutput = zeph::testing::ProbeRun;

// Two printed slot lines agree: the same text, or numbers a rounding apart.
bool SameLine(const std::string& a, const std::string& b) {
    // Text that is identical always agrees; otherwise the "index name" part before the last space
    // must match exactly.
    if (a == b) return true;
    const std::size_t sa = a.rfind(' '), sb = b.rfind(' ');
    if (sa == std::string::npos || sb == std::string::npos || a.substr(0, sa) != b.substr(0, sb)) return false;
    char* endA = nullptr;
    char* endB = nullptr;
    const std::string va = a.substr(sa + 1), vb = b.substr(sb + 1);
    const double x = std::strtod(va.c_str(), &endA), y = std::strtod(vb.c_str(), &endB);
    // Each value must be parsed in full, so quoted text falls back to exact comparison only.
    if (*endA || *endB) return false;
    // A relative tolerance of 1e-5 plus 1e-6 absolute: 42.5 against 42.5003 differs by 0.0003,
    // under the bound of about 0.000426, so they agree.
    return std::fabs(x - y) <= 1e-5 * std::max(std::fabs(x), std::fabs(y)) + 1e-6;
}

// Golden projects live in the source tree under the model tests, one per title.
std::string Golden(const char* title) {
    return std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/" + title + ".tundo";
}

// Each parameter pairs a golden project's title with the index of its box type in BoxModels.
class ProbeProjectOpen : public ::testing::TestWithParam<std::pair<const char*, int>> {
protected:
    zeph::testing::ScopedDecimalSeparator dot_{'.'};
    zeph::testing::TempFolder temp_{"zeph-probe-open"};
    std::string dir = temp_.path();
};

}  // namespace

TEST_P(ProbeProjectOpen, GoldenProjectPrintsWhatItStoresAndItsStoredCopyOpensTheSame) {
    const auto [title, type] = GetParam();
    // A box type without a Calcola model has nothing to recompute, so the test is skipped.
    if (!BoxModels()[static_cast<std::size_t>(type)].Calcola) GTEST_SKIP() << "no model for box type " << type;
    const std::string golden = Golden(title);
    const std::string copy = dir + "/copy.tundo";
    const std::string csv = dir + "/curves.csv";

    // The --dump output is what the file stores, without recomputing; its first 201 lines are the
    // slots, which the recomputed run is compared against.
    const ProbeOutput stored = Probe({"project", golden, "--dump"});
    const ProbeOutput opened = Probe({"project", golden, "--curves", csv, "--store", copy});
    ASSERT_EQ(opened.code, 0) << opened.err;
    EXPECT_EQ(opened.err, "");
    ASSERT_EQ(opened.lines.size(), 201u);
    for (std::size_t i = 0; i < 201; ++i) EXPECT_TRUE(SameLine(opened.lines[i], stored.lines[i])) << opened.lines[i] << " | " << stored.lines[i];

    std::string text;
    ASSERT_TRUE(ReadTextFile(csv, text));
    // 502 newlines: a header plus 501 frequency points.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 502);

    const ProbeOutput again = Probe({"project", copy});
    ASSERT_EQ(again.code, 0) << again.err;
    ASSERT_EQ(again.lines.size(), 201u);
    // A stored copy takes its name from its file, so slot 0 is "copy" and the comparison starts at
    // slot 1.
    EXPECT_EQ(again.lines[0], "0 NomeProgetto \"copy\"");
    for (std::size_t i = 1; i < 201; ++i) EXPECT_TRUE(SameLine(again.lines[i], stored.lines[i])) << again.lines[i] << " | " << stored.lines[i];
}

INSTANTIATE_TEST_SUITE_P(EachBoxType, ProbeProjectOpen,
                         ::testing::Values(std::pair<const char*, int>{"sealed", 0}, std::pair<const char*, int>{"vented", 1},
                                           std::pair<const char*, int>{"symmetric", 2},
                                           std::pair<const char*, int>{"double-reflex", 3}),
                         [](const auto& info) {
                             // gtest parameter names allow only letters, digits and underscores,
                             // so "double-reflex" becomes "double_reflex".
                             std::string name = info.param.first;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST_F(ProbeProjectOpen, APendingVentedAlignmentIsAppliedFromTheShippedTables) {
    // The golden vented project with alignment 3 chosen and not yet applied.
    std::string text;
    ASSERT_TRUE(ReadTextFile(Golden("vented"), text));
    std::vector<std::string> lines;
    // The file is split on CRLF; a final CRLF moves start to the end of the text, so no empty last
    // line is added.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    ASSERT_GT(lines.size(), 201u);
    lines[1 + 132] = "3";   // AllineamentoReflex
    lines[1 + 39] = "-1";   // CampoModificatoReflex: apply it at the next commit
    std::string changed;
    for (const std::string& line : lines) changed += line + "\r\n";
    const std::string path = dir + "/pending.tundo";
    ASSERT_TRUE(WriteFileAtomic(path, changed));

    const ProbeOutput r = Probe({"project", path});
    ASSERT_EQ(r.code, 0) << r.err;
    // Applied, and still waiting for its commit, as the project was stored.
    EXPECT_EQ(r.lines[39], "39 CampoModificatoReflex -1");
    // Vb no longer reads 60, which shows the alignment was applied.
    EXPECT_NE(r.lines[30], "30 Vb 60");
}

TEST(ProbeProjectOpenErrors, AFileThatCannotBeOpenedFailsWithItsReason) {
    const ProbeOutput missing = Probe({"project", "/nonexistent/box.tundo"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("/nonexistent/box.tundo"), std::string::npos);
    EXPECT_TRUE(missing.out.empty());
    // A missing file argument, or --store without a path, is a command-line error with code 2.
    EXPECT_EQ(Probe({"project"}).code, 2);
    EXPECT_EQ(Probe({"project", Golden("sealed"), "--store"}).code, 2);
}

// A file error names its file on a line of its own, as the message box does:
// no carriage return is left for a terminal to overwrite the reason with.
TEST(ProbeProjectOpenErrors, TheFileOfAFileErrorStandsOnItsOwnLine) {
    const zeph::testing::TempFolder temp("tundo-probe-errors");
    const std::string big = temp.path() + "/r200.tundo";
    // Nine MiB of 'x' give one file that is refused on opening; the second case is a --store path
    // inside a folder that does not exist.
    WriteFileAtomic(big, std::string(9 * 1024 * 1024, 'x'));
    const std::string unwritable = temp.path() + "/no-such-folder/out.tundo";
    const struct {
        std::vector<std::string> args;
        std::string file;
    } cases[] = {
        {{"project", big}, big},
        {{"project", Golden("sealed"), "--store", unwritable}, unwritable},
    };
    for (const auto& c : cases) {
        const ProbeOutput r = Probe(c.args);
        SCOPED_TRACE(r.err);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err.find('\r'), std::string::npos);
        // The "File:" line must come after a newline rather than start stderr, and no '\r' may
        // appear anywhere.
        const std::size_t file = r.err.find("File: " + c.file);
        ASSERT_NE(file, std::string::npos);
        ASSERT_GT(file, 0u);
        EXPECT_EQ(r.err[file - 1], '\n');
    }
}
