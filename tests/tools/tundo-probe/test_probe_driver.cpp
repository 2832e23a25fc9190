// The probe's driver command, run in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/numbers.h"
#include "probe.h"
#include "probe_run.h"
#include "support/temp_folder.h"

using namespace zeph;

namespace {

using zeph::testing::Probe;
using zeph::testing::ProbeRun;

// Reads a printed value by parameter name and parses it as a double; at() throws if the name was
// not printed and stod throws on empty or non-numeric text, so this is only for values known to be
// numbers.
double Number(const ProbeRun& r, const std::string& name) { return std::stod(r.values.at(name)); }

// A data sheet's worth of typed values after the "driver" command, as NAME=VALUE pairs for --set;
// each test copies it and appends its own options, so the shared vector is never changed.
const std::vector<std::string> kDataSheet = {"driver", "--set", "Fs=30",   "--set", "Re=6",     "--set", "Sd=300",
                                             "--set",  "Vas=50", "--set", "Qts=0.4", "--set", "Qes=0.5"};

}  // namespace

TEST(ProbeDriver, DerivePrintsTheDerivedValues) {
    auto args = kDataSheet;
    args.push_back("--derive");
    ProbeRun r = Probe(args);
    ASSERT_EQ(r.code, 0) << r.err;
    // One line per driver parameter, each as index, name and value, as the "11 Fs 30" line below
    // shows.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 51);
    EXPECT_NE(r.out.find("11 Fs 30\n"), std::string::npos);
    // Qms follows from 1/Qts = 1/Qes + 1/Qms: 1/0.4 - 1/0.5 = 2.5 - 2 = 0.5, so Qms is 2.
    EXPECT_NEAR(Number(r, "Qms"), 2.0, 1e-5);
    EXPECT_NEAR(Number(r, "Mms"), 70.74, 0.01);
    EXPECT_NEAR(Number(r, "Bxl"), 12.65, 0.01);
    EXPECT_NEAR(Number(r, "Spl"), 87.52, 0.01);
    // Number cannot be used here, since stod throws on an empty value.
    EXPECT_EQ(r.values.at("Type"), "");  // never set: printed without value
}

TEST(ProbeDriver, ConfigurationAndCurves) {
    const zeph::testing::TempFolder temp("tundo-probe-curves");
    const std::string path = temp / "curves.csv";
    auto args = kDataSheet;
    // Configuration 1 with --coils, --ra and --ma at 0; the name picks up a suffix naming Ra and
    // Ma, as checked below.
    for (const char* a : {"--set", "Name=W20", "--derive", "--config", "1", "--coils", "0", "--ra", "0", "--ma", "0",
                          "--curves"})
        args.push_back(a);
    // The path is pushed last because it is the value of the --curves option just before it.
    args.push_back(path);
    ProbeRun r = Probe(args);
    ASSERT_EQ(r.code, 0) << r.err;
    // Configuration 1 turns the typed Re of 6 into 3 and the Vas of 50 into 100.
    EXPECT_NEAR(Number(r, "Re"), 3.0, 1e-6);
    EXPECT_NEAR(Number(r, "Vas"), 100.0, 1e-3);
    EXPECT_EQ(r.values.at("Name"), "\"W20 - Ra=0 ohm Ma=0 g\"");

    std::string csv;
    ASSERT_TRUE(ReadTextFile(path, csv));
    std::istringstream lines(csv);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) rows.push_back(line);
    // rfind(prefix, 0) == 0 is a prefix test: the first point starts at 2 Hz and the last, row
    // 501, at 200000 Hz.
    ASSERT_EQ(rows.size(), 502u);  // header and 501 points
    EXPECT_EQ(rows[1].rfind("2,", 0), 0u);
    EXPECT_EQ(rows[501].rfind("200000,", 0), 0u);
}

// Command-line mistakes end with code 2 and failures found while running end with code 1; each
// message is looked for as a part of stderr.
TEST(ProbeDriver, WrongCommandLinesAndFailures) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // An empty argument list is a usage error, unlike --help, which succeeds with the usage on
    // stdout.
    const Case cases[] = {
        {{}, 2, "usage"},
        {{"bogus"}, 2, "unknown command"},
        {{"driver", "--set", "Nope=1"}, 2, "unknown driver parameter"},
        {{"driver", "--set", "Fs"}, 2, "NAME=VALUE"},
        {{"driver", "--config"}, 2, "needs a value"},
        {{"driver", "--config", "x"}, 2, "needs a number"},
        {{"driver", "--config", "4"}, 2, "no such configuration"},
        {{"driver", "--coils", "1"}, 2, "needs --config"},
        {{"driver", "--bogus"}, 2, "unknown option"},
        {{"driver", "--set", "Fs=30", "--derive"}, 1, "cannot derive"},
        // Q values that contradict each other, typed or worked out from Bl:
        // each would take a negative Q (Qes -2.0 of Qts 0.5 with Qms 0.4).
        {{"driver", "--set", "D=130", "--set", "Re=5.6", "--set", "Fs=42", "--set", "Mms=14.5", "--set", "Qts=0.5",
          "--set", "Qes=0.4", "--derive"},
         1,
         "Qts must lie below both Qes and Qms"},
        {{"driver", "--set", "D=130", "--set", "Re=5.6", "--set", "Fs=42", "--set", "Mms=14.5", "--set", "Qts=0.5",
          "--set", "Qms=0.4", "--derive"},
         1,
         "Qts must lie below both Qes and Qms"},
        {{"driver", "--set", "D=130", "--set", "Re=5.6", "--set", "Fs=42", "--set", "Mms=14.5", "--set", "Qts=0.9",
          "--set", "Bxl=7.13", "--derive"},
         1,
         "Qts must lie below both Qes and Qms"},
        {{"driver", "--curves", "/nonexistent-folder/x.csv"}, 1, "no curves"},
        {{"driver", "/nonexistent-folder/w.spk"}, 1, "w.spk"},
    };
    // EXPECT rather than ASSERT, so every case is run even after one fails; stderr is shown on
    // failure.
    for (const auto& c : cases) {
        ProbeRun r = Probe(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(ProbeDriver, HelpPrintsTheUsageAloneAndSucceeds) {
    for (const char* asked : {"--help", "-h"}) {
        ProbeRun r = Probe({asked});
        EXPECT_EQ(r.code, 0) << asked;
        // The usage must be at the very start of stdout, with nothing printed before it.
        EXPECT_EQ(r.out.rfind("usage: tundo-probe driver", 0), 0u) << asked << ": " << r.out;
        EXPECT_NE(r.out.find("tundo-probe convert IN OUT"), std::string::npos) << asked;
        EXPECT_EQ(r.err, "") << asked;
    }
}

TEST(ProbeDriver, SetsByIndexAndKeepsKinds) {
    // "11=25.5" sets a parameter by its index, which is Fs; a boolean prints as True, and text
    // prints quoted, spaces kept.
    ProbeRun r = Probe({"driver", "--set", "11=25.5", "--set", "DoubleCoil=true", "--set", "Notes=two words"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.values.at("Fs"), "25.5");
    EXPECT_EQ(r.values.at("DoubleCoil"), "True");
    EXPECT_EQ(r.values.at("Notes"), "\"two words\"");
}

// Typed values that say more than a driver needs: agreeing ones are kept as
// typed; disagreeing ones are told on stderr and kept, derived from only as
// --keep says.
TEST(ProbeDriver, DeriveTellsTypedValuesThatDisagreeAndKeepsThem) {
    // Qes and Spl are both typed and contradict each other, so the run ends with code 1, but every
    // typed value is printed as typed.
    const std::vector<std::string> woofer = {"driver", "--set", "Re=5.4",  "--set", "Fs=22.3", "--set", "Vas=136.2",
                                             "--set",  "Sd=310", "--set", "Qms=2.62", "--set", "Qes=0.38", "--set",
                                             "Spl=87.8", "--derive"};
    ProbeRun r = Probe(woofer);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Qes 0.38 and the sensitivity 87.8 dB disagree: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Qes gives the sensitivity 89.65 dB"), std::string::npos) << r.err;
    EXPECT_NEAR(Number(r, "Qes"), 0.38, 1e-6);
    EXPECT_NEAR(Number(r, "Spl"), 87.8, 1e-5);
    EXPECT_NEAR(Number(r, "Qms"), 2.62, 1e-6);

    // --keep names the typed value to trust; the other one is derived again and nothing is
    // reported: keeping Qes gives the 89.65 dB of the message, keeping Spl gives a Qes near 0.58.
    for (const char* keep : {"Qes", "Spl"}) {
        SCOPED_TRACE(keep);
        auto args = woofer;
        args.insert(args.end(), {"--keep", keep});
        ProbeRun kept = Probe(args);
        ASSERT_EQ(kept.code, 0) << kept.err;
        EXPECT_EQ(kept.err, "");
        EXPECT_NEAR(Number(kept, "Qms"), 2.62, 1e-6);
        if (std::string(keep) == "Qes") {
            EXPECT_NEAR(Number(kept, "Qes"), 0.38, 1e-6);
            EXPECT_NEAR(Number(kept, "Spl"), 89.65, 0.005);
        } else {
            EXPECT_NEAR(Number(kept, "Spl"), 87.8, 1e-5);
            EXPECT_NEAR(Number(kept, "Qes"), 0.58, 0.005);
        }
    }

    struct Case {
        const char* qts;
        bool agree;
    };
    // Qes 0.38 and Qms 2.62 give Qts 0.332.
    for (const Case& c : {Case{"0.33", true}, Case{"0.34", false}}) {
        SCOPED_TRACE(c.qts);
        ProbeRun q = Probe({"driver", "--set", "Re=5.4", "--set", "Fs=22.3", "--set", "Vas=136.2", "--set", "Sd=310",
                            "--set", std::string("Qts=") + c.qts, "--set", "Qes=0.38", "--set", "Qms=2.62",
                            "--derive"});
        EXPECT_EQ(q.code, c.agree ? 0 : 1) << q.err;
        EXPECT_EQ(q.err.find("disagree") != std::string::npos, !c.agree) << q.err;
        // Qts is printed as typed whether it agrees or not.
        EXPECT_NEAR(Number(q, "Qts"), ParseNumber(c.qts), 1e-6);
        EXPECT_NEAR(Number(q, "Qes"), 0.38, 1e-6);
        EXPECT_NEAR(Number(q, "Qms"), 2.62, 1e-6);
    }
}
