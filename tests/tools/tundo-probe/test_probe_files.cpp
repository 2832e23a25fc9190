// The probe's file commands: a driver file's parameters, a project's slots,
// and conversions between formats, run in-process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/files.h"
#include "common/numbers.h"
#include "data/driver_files.h"
#include "data/project_files.h"
#include "probe.h"
#include "probe_run.h"
#include "support/decimal_separator.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

using namespace zeph;

namespace {

using zeph::testing::Probe;
using zeph::testing::ProbeRun;

class ProbeFiles : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir + "/" + name; }

    std::string WriteDriver(const std::string& name) {
        clsLoudspeaker d;
        d.SetName("Probe woofer");
        d.SetParameter(parameter::Fs, Variant(30.0f));
        d.SetParameter(parameter::Re, Variant(6.0f));
        d.SetParameter(parameter::Qts, Variant(0.4f));
        d.SetParameter(parameter::Date, Variant::FromDate(DateFromParts({2004, 5, 6})));
        std::string bytes = EncodeSpk(ParametersOf(d));
        EXPECT_TRUE(WriteFileAtomic(Path(name), bytes));
        return Path(name);
    }

    std::string WriteProject(const std::string& name) {
        ProjectFileData data;
        data.values[slot::NomeProgetto] = Variant("Probe box");
        data.values[slot::TipoSistema] = Variant(1);
        data.values[slot::Vb] = Variant(42.5f);
        data.values[slot::Note] = Variant("two\r\nlines");
        data.parameters[parameter::Name] = Variant("Probe woofer");
        data.parameters[parameter::Fs] = Variant(30.0f);
        EXPECT_TRUE(WriteFileAtomic(Path(name), EncodeTundo(data)));
        return Path(name);
    }

    zeph::testing::ScopedDecimalSeparator dot_{'.'};
    zeph::testing::TempFolder temp_{"zeph-probe"};
    std::string dir = temp_.path();
};

}  // namespace

TEST_F(ProbeFiles, DriverCommandPrintsTheParametersOfADriverFile) {
    ProbeRun r = Probe({"driver", WriteDriver("w.spk")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines.size(), 51u);
    EXPECT_EQ(r.values["Name"], "\"Probe woofer\"");
    EXPECT_EQ(r.values["Fs"], "30");
    EXPECT_EQ(r.values["CurvesPresent"], "0");

    ProbeRun bad = Probe({"driver", Path("missing.speaker")});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("missing.speaker"), std::string::npos);
}

TEST_F(ProbeFiles, ProjectDumpPrintsEverySlotAndTheDriver) {
    ProbeRun r = Probe({"project", WriteProject("p.tundo"), "--dump"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines.size(), 201u + 51u);
    EXPECT_EQ(r.values["NomeProgetto"], "\"Probe box\"");
    EXPECT_EQ(r.values["Vb"], "42.5");
    EXPECT_EQ(r.values["Note"], "\"two\\r\\nlines\"");
    EXPECT_EQ(r.values["Slot17"], "");
    EXPECT_EQ(r.values["Fs"], "30");

    EXPECT_EQ(Probe({"project", Path("p.tundo"), "--dump", "--curves", Path("c.csv")}).code, 2);
    ASSERT_TRUE(WriteFileAtomic(Path("bad.pgt"), "\"3.0\",0\r\n"));
    ProbeRun bad = Probe({"project", Path("bad.pgt"), "--dump"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("bad.pgt"), std::string::npos);
}

// What stands in place of a file is named for what it is, as the programs
// name it, for a project and a driver alike; only a name with nothing behind
// it is "no such file".
TEST_F(ProbeFiles, WhatIsNoFileIsNamedForWhatItIs) {
    ASSERT_EQ(::mkfifo(Path("pipe.tundo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", Path("zero.spk").c_str()), 0);
    ASSERT_EQ(::mkdir(Path("folder.tundo").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(Path("loop2.spk").c_str(), Path("loop1.spk").c_str()), 0);
    ASSERT_EQ(::symlink(Path("loop1.spk").c_str(), Path("loop2.spk").c_str()), 0);
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"project", Path("pipe.tundo"), "--dump"}, NotRegularReason()},
        {{"driver", Path("zero.spk")}, NotRegularReason()},
        {{"project", Path("folder.tundo"), "--dump"}, SystemReason(EISDIR)},
        {{"driver", Path("loop1.spk")}, SystemReason(ELOOP)},
        {{"project", Path("none.tundo"), "--dump"}, SystemReason(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        ProbeRun r = Probe(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "tundo-probe: cannot open " + c.args[1] + ": " + c.reason + "\n");
    }
}

TEST_F(ProbeFiles, ConvertChangesTheFormatByExtension) {
    ASSERT_EQ(Probe({"convert", WriteDriver("w.spk"), Path("w.speaker")}).code, 0);
    ProbeRun driver = Probe({"driver", Path("w.speaker")});
    ASSERT_EQ(driver.code, 0) << driver.err;
    EXPECT_EQ(driver.values["Fs"], "30");
    EXPECT_EQ(driver.values["Name"], "\"Probe woofer\"");

    ASSERT_EQ(Probe({"convert", WriteProject("p.tundo"), Path("p.pgt")}).code, 0);
    ProbeRun project = Probe({"project", Path("p.pgt"), "--dump"});
    ASSERT_EQ(project.code, 0) << project.err;
    EXPECT_EQ(project.values["Vb"], "42.5");
    EXPECT_EQ(project.values["TipoSistema"], "1");

    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {{{"convert", Path("w.spk")}, 2},
                 {{"convert", Path("w.spk"), Path("w.pgt")}, 2},
                 {{"convert", Path("p.tundo"), Path("p.spk")}, 2},
                 {{"convert", Path("notes.txt"), Path("p.pgt")}, 2},
                 {{"convert", Path("none.pgt"), Path("p2.tundo")}, 1}};
    for (const Case& c : cases) EXPECT_EQ(Probe(c.args).code, c.code) << c.args.back();
}

// A damaged driver or project is refused as the programs refuse it, naming
// where it went wrong: nothing is printed, no conversion is written, and the
// exit code says so. A .crw frequency single precision cannot hold would be
// infinite and pass for a rising one; a file of no bytes or of NUL bytes,
// what a power cut can leave, holds no record. A level of 1e30 dB or an
// impedance of -8 ohm opened as a driver; a box type no version writes
// opened as a project without a box, and without its driver.
TEST_F(ProbeFiles, DamagedFilesAreRefusedNamingWhereAndNothingIsWritten) {
    const std::string block = "6,30,4,0.4,0.02,0.0002,0,0,0.004,60,0.013\r\n";
    const std::string beyondSingle = "Line 4: a number within the range of the value was expected.";
    const std::string noRecord = "Item 1: fewer records than the format needs.";
    // The seeds of the fuzz corpus and a project of the probe's own, each
    // with one line replaced (from 1): a value no measurement holds, a code
    // no version writes.
    auto withLine = [](const std::string& path, std::size_t line, const std::string& text) {
        return zeph::testing::WithLine(zeph::testing::ReadBytes(path), line, text);
    };
    const std::string crwSeed = std::string(ZEPH_SOURCE_DIR) + "/fuzz/corpus/crw/seed-0";
    const std::string pgtSeed = std::string(ZEPH_SOURCE_DIR) + "/fuzz/corpus/pgt/seed-0";
    const std::string vented = std::string(ZEPH_TEST_DATA_DIR) + "/vented-box.tundo";
    const struct {
        std::string name, content, reason;
    } cases[] = {
        {"loud.crw", withLine(crwSeed, 5, "112.468265,1e30,-30,9,15"), "Line 5: a level from -1000 to 1000 dB was expected."},
        {"negative.crw", withLine(crwSeed, 5, "112.468265,88,-30,-8,15"),
         "Line 5: an impedance above 0 and up to 100000 ohm was expected."},
        {"repeated.crw", withLine(crwSeed, 5, "63.245553,88,-30,9,15"),
         "Line 5: a frequency above the one before it was expected."},
        {"box-type-7.pgt", withLine(pgtSeed, 3, "8,\"\""), "Line 3: TipoSistema as a whole number from 0 to 4 was expected."},
        {"box-type-9.tundo", withLine(vented, 11, "9"),
         "Line 11: TipoSistema as a whole number from -1 to 3 was expected."},
        {"huge.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n1e39,80,0,8,0\r\n30,80,0,8,0\r\n" + block, beyondSingle},
        {"empty.pbs", "", noRecord},
        {"nul.pbs", std::string(65536, '\0'), noRecord},
        {"empty.pbp", "", noRecord},
        {"nul.pbp", std::string(65536, '\0'), noRecord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(WriteFileAtomic(Path(c.name), c.content));
        const bool project = c.name.ends_with(".pbp") || c.name.ends_with(".pgt") || c.name.ends_with(".tundo");
        const std::string copy = Path(project ? "copy.tundo" : "copy.speaker");
        for (const std::vector<std::string>& args :
             {project ? std::vector<std::string>{"project", Path(c.name), "--dump"}
                      : std::vector<std::string>{"driver", Path(c.name)},
              std::vector<std::string>{"convert", Path(c.name), copy}}) {
            SCOPED_TRACE(args[0]);
            ProbeRun r = Probe(args);
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        }
        EXPECT_FALSE(std::filesystem::exists(copy));
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
        EXPECT_EQ(files, 1u) << "nothing else was written";
    }
}

// A refusal names a value's limits with ".", as the files write numbers,
// whatever separator the program would start with (",").
TEST_F(ProbeFiles, ARefusalNamesTheLimitsWithADecimalPoint) {
    const zeph::testing::ScopedDecimalSeparator comma{','};
    ASSERT_TRUE(WriteFileAtomic(
        Path("tiny-sd.crw"),
        "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n30,80,0,8,0\r\n6,30,4,0.4,0.02,0.0002,0,0,0.004,60,1e-34\r\n"));
    const ProbeRun r = Probe({"driver", Path("tiny-sd.crw")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Line 5: Sd (cm²) from 0.000001 to 99999999"), std::string::npos) << r.err;
    EXPECT_EQ(LocaleDecimalSeparator(), ',');
}

namespace {

// A vented project with a capacitor, an inductor and a room: .pgt would
// reopen it with the capacitor only. The conversion fails, saying what
// would be lost, and writes nothing.
TEST_F(ProbeFiles, AProjectWithAnInductorOrARoomIsNotConvertedToPgt) {
    ProjectFileData data;
    data.values[slot::NomeProgetto] = Variant("Filtered");
    data.values[slot::TipoSistema] = Variant(1);
    data.values[slot::C] = Variant(330.0f);
    data.values[slot::L] = Variant(1.5f);
    data.values[slot::FiltroPassivoAbilitato] = Variant(true);
    data.values[slot::Larghezza] = Variant(4.0f);
    data.values[slot::Altezza] = Variant(2.5f);
    data.values[slot::Profondita] = Variant(5.0f);
    data.values[slot::AmbienteAbilitato] = Variant(true);
    data.parameters[parameter::Fs] = Variant(30.0f);
    ASSERT_TRUE(WriteFileAtomic(Path("filtered.tundo"), EncodeTundo(data)));
    ProbeRun refused = Probe({"convert", Path("filtered.tundo"), Path("filtered.pgt")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("the passive filter's inductor"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("the room"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(Path("filtered.pgt")));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1u) << "nothing else was written";
}

TEST_F(ProbeFiles, ADoubleReflexProjectIsNotConvertedToPgtButRoundTripsThroughTundo) {
    const std::string source = std::string(ZEPH_TEST_DATA_DIR) + "/double-reflex.tundo";
    ProbeRun refused = Probe({"convert", source, Path("out.pgt")});
    EXPECT_NE(refused.code, 0);
    EXPECT_NE(refused.err.find(".pgt"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("the double-reflex box"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("Nothing was saved"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.pgt")));
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    ASSERT_EQ(Probe({"convert", source, Path("out.tundo")}).code, 0);
    ProbeRun original = Probe({"project", source, "--dump"});
    ProbeRun copy = Probe({"project", Path("out.tundo"), "--dump"});
    ASSERT_EQ(original.code, 0) << original.err;
    ASSERT_EQ(copy.code, 0) << copy.err;
    EXPECT_EQ(copy.values["TipoSistema"], "3");
    // The copy is named after its file; every other slot is the same.
    EXPECT_EQ(copy.values["NomeProgetto"], "\"out\"");
    original.values.erase("NomeProgetto");
    copy.values.erase("NomeProgetto");
    EXPECT_EQ(copy.values, original.values);
    EXPECT_EQ(copy.lines.size(), original.lines.size());
}

}  // namespace
