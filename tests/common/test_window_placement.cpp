#include <gtest/gtest.h>

#include "common/window_placement.h"
#include "support/service_test_support.h"

using namespace zeph;
using zeph::testing::ReadBytes;
using zeph::testing::TempFolder;
using zeph::testing::WriteBytes;

namespace {

TEST(WindowPlacement, RecordBytesAreLittleEndian) {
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
    TempFolder dir;
    ProgramContext ctx;
    std::string path = dir / "Tundo.ini";
};

TEST_F(PlacementFile, RoundTripKeepsReservedAndTrailingBytes) {
    PosizioneFinestra main{120, 240, 9000, 12000, 2, 0x1234}, room{-300, 0, 4000, 5000, 0, 0};
    WriteBytes(path, std::string(40, 'x') + "tail");
    SalvaINIFile(ctx, path, {&main, &room});
    std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(40), "tail");

    PosizioneFinestra a, b;
    CaricaINIFile(ctx, path, {&a, &b});
    EXPECT_EQ(a, main);
    EXPECT_EQ(b, room);
    EXPECT_EQ(ctx.ProceduraCorrente, "CaricaINIFile");
}

TEST_F(PlacementFile, NewFileHoldsExactlyTheRecords) {
    PosizioneFinestra r1{1, 2, 3, 4, 1, 0}, r2, r3{5, 6, 7, 8, 0, 0};
    SalvaINIFile(ctx, path, {&r1, &r2, &r3});
    EXPECT_EQ(ReadBytes(path).size(), 60u);
}

TEST_F(PlacementFile, MissingOrShortFileLeavesTheRecords) {
    PosizioneFinestra keep{10, 20, 30, 40, 0, 0}, other = keep;
    CaricaINIFile(ctx, path, {&keep, &other});
    EXPECT_EQ(keep, (PosizioneFinestra{10, 20, 30, 40, 0, 0}));

    WriteBytes(path, std::string(30, '\x01'));
    EXPECT_THROW(CaricaINIFile(ctx, path, {&keep, &other}), PlacementFileError);
    EXPECT_EQ(keep, (PosizioneFinestra{10, 20, 30, 40, 0, 0}));
    EXPECT_EQ(other, keep);
}

}  // namespace
