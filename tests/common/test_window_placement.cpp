/*
 * Tests window-placement records and the file that holds them. EncodePlacement and DecodePlacement
 * turn one PosizioneFinestra into a fixed little-endian record and back. SalvaINIFile writes the
 * records at the start of a file, and CaricaINIFile reads them back through a ProgramContext whose
 * Ui receives any message. ScriptedUi collects the messages shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/files.h"
#include "common/window_placement.h"
#include "support/service_test_support.h"

using namespace zeph;
using zeph::testing::ReadBytes;
using zeph::testing::ScriptedUi;
using zeph::testing::TempFolder;
using zeph::testing::WriteBytes;

namespace {

TEST(WindowPlacement, RecordBytesAreLittleEndian) {
    // The expected bytes show four 32-bit fields then two 16-bit ones, 20 bytes in all: -15 is F1
    // FF FF FF, 1440 is A0 05.
    PosizioneFinestra r{-15, 1440, 0x01020304, 7, 2, 0xBEEF};
    std::string bytes = EncodePlacement(r);
    ASSERT_EQ(bytes.size(), kPlacementRecordSize);
    const unsigned char expected[20] = {0xF1, 0xFF, 0xFF, 0xFF, 0xA0, 0x05, 0, 0, 0x04, 0x03,
                                        0x02, 0x01, 7,    0,    0,    0,    2, 0, 0xEF, 0xBE};
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(expected), 20));
    EXPECT_EQ(DecodePlacement(bytes.data()), r);
}

class PlacementFile : public ::testing::Test {
protected:
    // The context must point at the scripted desktop before any load or save.
    void SetUp() override { ctx.Ui = &ui; }
    TempFolder dir;
    ScriptedUi ui;
    ProgramContext ctx;
    std::string path = dir / "Tundo.ini";
};

TEST_F(PlacementFile, RoundTripKeepsReservedAndTrailingBytes) {
    PosizioneFinestra main{120, 240, 9000, 12000, 2, 0x1234}, room{-300, 0, 4000, 5000, 0, 0};
    WriteBytes(path, std::string(40, 'x') + "tail");
    SalvaINIFile(ctx, path, {&main, &room});
    std::string bytes = ReadBytes(path);
    // Two records overwrite only the first 40 bytes; the four bytes after them survive, so the
    // size stays 44.
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(40), "tail");

    PosizioneFinestra a, b;
    CaricaINIFile(ctx, path, {&a, &b});
    EXPECT_EQ(a, main);
    EXPECT_EQ(b, room);
    // Loading leaves the procedure name in the context.
    EXPECT_EQ(ctx.ProceduraCorrente, "CaricaINIFile");
}

TEST_F(PlacementFile, NewFileHoldsExactlyTheRecords) {
    // A default record is written too: three records make 60 bytes.
    PosizioneFinestra r1{1, 2, 3, 4, 1, 0}, r2, r3{5, 6, 7, 8, 0, 0};
    SalvaINIFile(ctx, path, {&r1, &r2, &r3});
    EXPECT_EQ(ReadBytes(path).size(), 60u);
}

TEST_F(PlacementFile, MissingOrShortFileLeavesTheRecords) {
    PosizioneFinestra keep{10, 20, 30, 40, 0, 0}, other = keep;
    CaricaINIFile(ctx, path, {&keep, &other});
    EXPECT_EQ(keep, (PosizioneFinestra{10, 20, 30, 40, 0, 0}));

    EXPECT_TRUE(ui.shown.empty());  // a missing file is a first run, not damage

    // 30 bytes are fewer than two 20-byte records; loading must not throw and must change neither
    // record.
    WriteBytes(path, std::string(30, '\x01'));
    EXPECT_NO_THROW(CaricaINIFile(ctx, path, {&keep, &other}));
    EXPECT_EQ(keep, (PosizioneFinestra{10, 20, 30, 40, 0, 0}));
    EXPECT_EQ(other, keep);
}

// A file that cannot be used is bad input, not a program fault, whatever the
// error switch says: a plain message names the file and what is wrong, and
// the records stay as they were.
TEST_F(PlacementFile, ADamagedFileGivesAPlainMessageNamingIt) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"cut short", [](const std::string& p) { WriteBytes(p, std::string(39, '\x01')); },
         "fewer records than the format needs"},
        {"larger than any such file",
         [](const std::string& p) {
             WriteBytes(p, std::string(40, '\x01'));
             // Grows the file past the size limit without writing its contents.
             std::filesystem::resize_file(p, kMaxDocumentFileBytes + 1);
         },
         "larger than 8 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh file and an empty message list.
        std::filesystem::remove_all(path);
        c.make(path);
        ui.shown.clear();
        ctx.GestioneErrori = true;
        PosizioneFinestra keep{10, 20, 30, 40, 0, 0}, other = keep;
        EXPECT_NO_THROW(CaricaINIFile(ctx, path, {&keep, &other}));
        EXPECT_EQ(keep, (PosizioneFinestra{10, 20, 30, 40, 0, 0}));
        EXPECT_EQ(other, keep);
        // Exactly one message, which names the file, gives the reason and says defaults are used.
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.shown[0].text.find(path), std::string::npos) << ui.shown[0].text;
        EXPECT_NE(ui.shown[0].text.find(c.reason), std::string::npos) << ui.shown[0].text;
        EXPECT_NE(ui.shown[0].text.find("default values are used"), std::string::npos) << ui.shown[0].text;
    }
}

}  // namespace
