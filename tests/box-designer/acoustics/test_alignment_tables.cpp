// The alignment file reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "box-designer/acoustics/alignment_tables.h"
#include "support/temp_folder.h"

namespace zeph {
namespace {

// Four box types with CRLF line ends: each gives a record count, its records, then a secondary
// list length, whose names follow for a length of 2 but not for 1.
const char* kSmallFile =
    "3\r\n"
    "2\r\n"
    "\"Bessel  (Q 0.577)\",0.577,0,0,0,0\r\n"
    "\"Butterworth\",.707,1.5,0.5,0,0\r\n"
    "1\r\n"          // a secondary list of 1: no record follows
    "1\r\n"
    "\"B4\",0.3827,0,1,0,1.4142,0,0,0,1,2\r\n"
    "2\r\n"
    "\"a\",1\r\n\"b\",2\r\n"
    "0\r\n"          // no symmetric alignments
    "0\r\n"
    "1,\"DR\",1,2,3,4,5\r\n"
    "0\r\n";

// Records and columns count from 1, with index 0 giving an empty name or 0: ColonneChiusa(1, 2) is
// column 1 of Butterworth, .707, and ColonneReflex(10, 1) is B4's tenth value, 2; secondaryLast is
// the list length less one.
TEST(AlignmentTables, ReadsEveryBlockInOrder) {
    AlignmentTables t;
    t.Parse(kSmallFile);
    EXPECT_EQ(t.HighestType(), 3);
    EXPECT_EQ(t.NumeroAllineamenti(0), 2);
    EXPECT_EQ(t.NomiAllineamenti(0, 1), "Bessel  (Q 0.577)");
    EXPECT_EQ(t.NomiAllineamenti(0, 0), "");
    EXPECT_FLOAT_EQ(t.ColonneChiusa(1, 2), 0.707f);
    EXPECT_FLOAT_EQ(t.ColonneChiusa(2, 2), 1.5f);
    EXPECT_EQ(t.ColonneChiusa(1, 0), 0.0f);
    EXPECT_EQ(t.Table(0).secondaryLast, 0);
    EXPECT_EQ(t.NumeroAllineamenti(1), 1);
    EXPECT_FLOAT_EQ(t.ColonneReflex(10, 1), 2.0f);
    EXPECT_EQ(t.Table(1).secondaryLast, 1);
    EXPECT_EQ(t.Table(1).secondaryNames[1], "b");
    EXPECT_EQ(t.NumeroAllineamenti(2), 0);
    // No symmetric records were read, so any lookup throws; column 11 lies past B4's ten values
    // and record 2 past its single record.
    EXPECT_THROW(t.ColonneSimmetrico(1, 1), std::out_of_range);
    EXPECT_FLOAT_EQ(t.ColonneDoppioReflex(5, 1), 5.0f);
    EXPECT_THROW(t.ColonneReflex(11, 1), std::out_of_range);
    EXPECT_THROW(t.ColonneReflex(1, 2), std::out_of_range);
    // A type above HighestType counts no alignments rather than throwing.
    EXPECT_EQ(t.NumeroAllineamenti(7), 0);
}

// After each refused text the two records read from kSmallFile still count, so a failed Parse
// keeps the earlier tables.
TEST(AlignmentTables, MalformedFilesAreRefusedAndLeaveTheTablesAsTheyWere) {
    // Twenty-one records for one type are more than Parse accepts.
    std::string tooMany = "3\n21\n";
    for (int i = 0; i < 21; ++i) tooMany += "\"x\",1,0,0,0,0\n";
    tooMany += "0\n0\n0\n0\n0\n0\n0\n";
    const std::string bad[] = {
        "",
        "2\n0\n0\n0\n0\n0\n0\n",                    // fewer than four box types
        "3\n1\n\"Short\",0.5,0,0\n",               // a record with too few values
        "3\n1\n\"Text\",0.5,x,0,0,0\n0\n0\n0\n0\n0\n0\n0\n",
        "3\n1\n\"Unclosed,0.5,0,0,0,0\n0\n0\n0\n0\n0\n0\n0\n",
        "3\n0\n0\n0\n0\n0\n0\n0\n",                // the last secondary length missing
        tooMany,
        "3\n1.5\n",
    };
    AlignmentTables t;
    t.Parse(kSmallFile);
    for (const std::string& text : bad) {
        EXPECT_THROW(t.Parse(text), AlignmentFileError) << text;
        EXPECT_EQ(t.NumeroAllineamenti(0), 2);
    }
}

// Only lowercase "italiano.lng" maps to the Italian file; the other names here, even
// "Italiano.lng", take the English one.
TEST(AlignmentTables, FileOfTheLanguageWithEnglishForOthers) {
    EXPECT_EQ(AlignmentFileName("english.lng"), "alignments-en.set");
    EXPECT_EQ(AlignmentFileName("italiano.lng"), "alignments-it.set");
    EXPECT_EQ(AlignmentFileName("Italiano.lng"), "alignments-en.set");
    EXPECT_EQ(AlignmentFileName("deutsch.lng"), "alignments-en.set");

    const testing::TempFolder temp("zeph-alignments-test");
    const std::filesystem::path dir = temp.path();
    std::ofstream(dir / "alignments-en.set", std::ios::binary) << kSmallFile;
    AlignmentTables t;
    CaricaAllineamenti(t, dir.string(), "deutsch.lng");
    EXPECT_EQ(t.NumeroAllineamenti(3), 1);
    // Only the English file exists here, so the Italian load throws and the tables loaded for
    // "deutsch.lng" remain.
    EXPECT_THROW(CaricaAllineamenti(t, dir.string(), "italiano.lng"), AlignmentFileError);
    EXPECT_EQ(t.NumeroAllineamenti(3), 1);
}

}  // namespace
}  // namespace zeph
