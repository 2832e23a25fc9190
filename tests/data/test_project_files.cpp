/*
 * Exercises the three project file formats and the load and save dispatch built on them. Builders
 * make a driver and a project of each box type with distinct values. The .pgt and .tundo encoders
 * turn them into text lines, and PbpFile builds typed binary items; each test decodes, compares
 * slot by slot and often re-encodes, demanding a byte-identical file. The ProjectDispatch fixture
 * drives LoadProject and SaveProject through the context, scripted ui answers and a working
 * folder, and keeps one ProjectFileState across the calls of a test, so what an earlier call read
 * or wrote decides what a later save asks. The decimal separator is process-wide and is set and
 * restored by the test that changes it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/text_record.h"
#include "data/file_items.h"
#include "data/pbp_project.h"
#include "data/project_files.h"
#include "data/typed_values.h"
#include "data/file_test_support.h"
#include "support/file_bytes.h"

using namespace zeph;
using zeph::testing::FileTest;
using zeph::testing::Lines;

namespace {

// Nearly every parameter gets its own value, so a value written into a neighbour's place shows up
// on reading. The name holds a comma and the notes hold a CRLF, so the quoting and line-splitting
// of each writer are exercised.
DriverParameterValues SampleDriver() {
    DriverParameterValues p;
    p[parameter::Type] = Variant(0.0f);
    p[parameter::Name] = Variant("Woofer 8, sub");
    p[parameter::Text2] = Variant("maker");
    p[parameter::Zn] = Variant(8.0f);
    p[parameter::Dn] = Variant(200.0f);
    p[parameter::Df] = Variant(185.5f);
    p[parameter::Pt] = Variant(90.0f);
    p[parameter::Date] = Variant::FromDate(DateFromParts({2004, 5, 6}));
    p[parameter::Text8] = Variant("");
    p[parameter::D] = Variant(165.0f);
    p[parameter::Xmx] = Variant(4.5f);
    p[parameter::Fs] = Variant(32.5f);
    p[parameter::Re] = Variant(5.6f);
    p[parameter::ZFLe] = Variant(7.25f);
    p[parameter::Mms] = Variant(22.75f);
    p[parameter::Vas] = Variant(48.3f);
    p[parameter::Cms] = Variant(1.12f);
    p[parameter::Qts] = Variant(0.38f);
    p[parameter::Qes] = Variant(0.42f);
    p[parameter::Qms] = Variant(3.9f);
    p[parameter::Bxl] = Variant(7.7f);
    p[parameter::Spl] = Variant(88.1f);
    p[parameter::Le] = Variant(0.85f);
    p[parameter::FLe] = Variant(1.0f);
    p[parameter::Zo] = Variant(40.0f);
    p[parameter::Z12] = Variant(14.97f);
    p[parameter::F1] = Variant(25.0f);
    p[parameter::F2] = Variant(42.0f);
    p[parameter::MaTest] = Variant(10.0f);
    p[parameter::FMa] = Variant(27.0f);
    p[parameter::Sd] = Variant(214.0f);
    p[parameter::Qa] = Variant(0.707f);
    p[parameter::Fa] = Variant(3000.0f);
    p[parameter::Slope] = Variant(-1.5f);
    p[parameter::Notes] = Variant("first line\r\nsecond line");
    p[parameter::Am] = Variant(20.0f);
    p[parameter::Dm] = Variant(100.0f);
    p[parameter::Offset] = Variant(3.25f);
    p[parameter::DoubleCoil] = Variant(true);
    p[parameter::Sd2Cms] = Variant(0.0000051f);
    p[parameter::Dfl] = Variant(1.5f);
    p[parameter::Sfl] = Variant(2.0f);
    p[parameter::OffAxisAngle] = Variant(30.0f);
    p[parameter::PMax] = Variant(120.0f);
    return p;
}

// A project of each box type with the values its .pgt block carries.
ProjectFileData SampleProject(int boxType) {
    // Fills the head values every box type shares, then each box slot of every type, then the
    // driver; the box type only picks which of these an encoder writes.
    ProjectFileData d;
    auto& v = d.values;
    v[slot::NomeProgetto] = Variant("Test box");
    v[slot::PercorsoAltoparlante] = Variant("/home/u/drivers/w8.spk");
    v[slot::Note] = Variant("note one\r\nnote two\r\nnote three");
    v[slot::TipoSistema] = Variant(boxType);
    v[slot::Pg] = Variant(100.0f);
    v[slot::Flm] = Variant(40.0f);
    v[slot::Ra] = Variant(0.5f);
    v[slot::Ma] = Variant(2.5f);
    v[slot::Ft] = Variant(25.0f);
    v[slot::Qt] = Variant(0.707f);
    v[slot::FiltroAttivoAbilitato] = Variant(true);
    v[slot::FiltroAttivoInvertito] = Variant(true);
    v[slot::Configurazione] = Variant(2);
    v[slot::Bobine] = Variant(1);
    v[slot::C] = Variant(330.0f);
    v[slot::Riservato111] = Variant(0.0f);
    v[slot::FiltroPassivoAbilitato] = Variant(true);
    // Each box slot gets its own value, 1.5 and then steps of 1.25 in list order: Vc 1.5, VcPiena
    // 2.75, Fc 4, and so on. For example XMax, the eighth, is 1.5 + 7 × 1.25 = 10.25, and Dt and
    // Lt are 20.25 and 21.5, which is the line the layout test expects for a vented box.
    float x = 1.5f;
    for (int s : {slot::Vc, slot::VcPiena, slot::Fc, slot::FcPiena, slot::Qtc, slot::QtcPiena, slot::FXMax,
                  slot::XMax, slot::FXMaxPiena, slot::XMaxPiena, slot::F3dB, slot::F3dBPiena, slot::Vb, slot::Fb,
                  slot::Ql, slot::Dt, slot::Lt, slot::RapportoAllineamento, slot::VcSim, slot::FcSim, slot::QtcSim,
                  slot::VbSim, slot::FbSim, slot::QlSim, slot::DtSim, slot::LtSim, slot::QSim, slot::AlfaSim}) {
        v[static_cast<std::size_t>(s)] = Variant(x);
        x += 1.25f;
    }
    d.parameters = SampleDriver();
    return d;
}

// The slots each box type's block carries.
std::vector<int> BoxSlots(int boxType) {
    // The slots the round trip compares for each box type. Types -1 and 3 get an empty list, so
    // for them only the common values, the driver and the byte-identical second write are checked.
    switch (boxType) {
        case 0: return {slot::Vc, slot::VcPiena, slot::Fc, slot::FcPiena, slot::Qtc, slot::QtcPiena, slot::FXMax,
                        slot::XMax, slot::FXMaxPiena, slot::XMaxPiena, slot::F3dB, slot::F3dBPiena};
        case 1: return {slot::Vb, slot::Fb, slot::F3dB, slot::Ql, slot::FXMax, slot::XMax, slot::Dt, slot::Lt,
                        slot::RapportoAllineamento};
        case 2: return {slot::QSim, slot::FcSim, slot::QtcSim, slot::VcSim, slot::AlfaSim, slot::VbSim, slot::FbSim,
                        slot::F3dB, slot::QlSim, slot::FXMax, slot::XMax, slot::DtSim, slot::LtSim};
        default: return {};
    }
}

// Appends CRLF after every line, the last one included. Tests rebuild an edited file this way
// before decoding it.
std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace

// ------------------------------------------------------------------ .pgt

class PgtBoxTypes : public ::testing::TestWithParam<int> {};

TEST_P(PgtBoxTypes, RoundTripKeepsTheBoxValuesAndWritesTheSameFileAgain) {
    // Run once for each value in the instantiation below, including -1 (no box) and 3, which have
    // no box slots of their own here.
    const int boxType = GetParam();
    ProjectFileData original = SampleProject(boxType);
    // The final check re-encodes what was decoded, so the decoder must fill every slot the encoder
    // reads with the value that was written, or the second file differs.
    std::string file = EncodePgt(original);
    ProjectFileData read = DecodePgt(file);

    EXPECT_EQ(read.values[slot::TipoSistema], Variant(boxType));
    // Each box type's own slots come back equal, kind included, since Variant equality is used.
    for (int s : BoxSlots(boxType)) EXPECT_EQ(read.values[static_cast<std::size_t>(s)], original.values[static_cast<std::size_t>(s)]) << s;
    for (int s : {slot::Pg, slot::Flm, slot::Ra, slot::Ma, slot::Ft, slot::Qt, slot::C})
        EXPECT_EQ(read.values[static_cast<std::size_t>(s)], original.values[static_cast<std::size_t>(s)]) << s;
    EXPECT_EQ(read.values[slot::NomeProgetto], Variant("Test box"));
    EXPECT_EQ(read.values[slot::PercorsoAltoparlante], Variant("/home/u/drivers/w8.spk"));
    EXPECT_EQ(read.values[slot::FiltroAttivoAbilitato], Variant(true));
    EXPECT_EQ(read.values[slot::FiltroAttivoInvertito], Variant(true));
    EXPECT_EQ(read.values[slot::FiltroPassivoAbilitato], Variant(true));
    EXPECT_EQ(read.values[slot::AmbienteAbilitato], Variant(false));
    EXPECT_EQ(read.values[slot::Configurazione], Variant(2));
    EXPECT_EQ(read.values[slot::Bobine], Variant(1));
    // Vg was never set in the sample, yet it comes back as sqrt(800) ≈ 28.28: the voltage of Pg =
    // 100 W into 8 ohm, sqrt(100 × 8).
    EXPECT_NEAR(read.values[slot::Vg].toDouble(), std::sqrt(800.0), 1e-4);
    // The empty lines that fill the ten note lines are not notes.
    EXPECT_EQ(read.values[slot::Note].toText(), "note one\r\nnote two\r\nnote three");
    // The project date and the designer are not stored.
    EXPECT_TRUE(read.values[slot::Data].isEmpty());
    EXPECT_TRUE(read.values[slot::Autore].isEmpty());
    // Double-reflex values are not stored either.
    for (int s = slot::Vb1; s <= slot::AssorbenteDR2; ++s) EXPECT_TRUE(read.values[static_cast<std::size_t>(s)].isEmpty());

    // Compared through toText, so a number is judged by how it reads, not by whether it returns as
    // a single or a double.
    for (int i : {parameter::Name, parameter::D, parameter::Fs, parameter::Re, parameter::Mms, parameter::Vas,
                  parameter::Qts, parameter::Le, parameter::Sd, parameter::ZFLe, parameter::Date, parameter::Offset,
                  parameter::PMax, parameter::OffAxisAngle, parameter::Am}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.parameters[static_cast<std::size_t>(i)].toText(), original.parameters[static_cast<std::size_t>(i)].toText());
    }
    EXPECT_EQ(read.parameters[parameter::DoubleCoil], Variant(true));
    // Parameters given by bare index that the .pgt reader leaves empty.
    for (int i : {35, 36, 42, 45, 46, 47, 50}) EXPECT_TRUE(read.parameters[static_cast<std::size_t>(i)].isEmpty()) << i;

    // A decoded project written again must give the same bytes, for every box type.
    EXPECT_EQ(EncodePgt(read), file);
}

// Includes -1 and 3, which .pgt round-trips only through the common values.
INSTANTIATE_TEST_SUITE_P(EachBoxType, PgtBoxTypes, ::testing::Values(-1, 0, 1, 2, 3));

TEST(PgtFile, HeadAndBlocksHaveTheirLayout) {
    // The separator is process-wide. It is saved and forced to '.' so the exact lines below do not
    // depend on the host locale, and it is restored at the end for later tests.
    const char separator = LocaleDecimalSeparator();
    SetLocaleDecimalSeparator('.');
    ProjectFileData d = SampleProject(1);
    d.values[slot::AllineamentoPbp] = Variant(4);
    std::vector<std::string> lines = Lines(EncodePgt(d));
    // Six head lines, then blocks of 5, 5, 10, 10 and 10 lines: 46 in all.
    ASSERT_EQ(lines.size(), 6u + 5 + 5 + 10 + 10 + 10);
    EXPECT_EQ(lines[0], "\"3.0\",0");
    EXPECT_EQ(lines[1], "\"Test box\",\"Woofer 8, sub\"");
    EXPECT_EQ(lines[2], "2,\"C4 \"");
    // Numbers are written without a leading zero (.5) and without trailing zeros (100).
    EXPECT_EQ(lines[3], "100,40,.5,2.5,0");
    EXPECT_EQ(lines[4], "25,.707,\"i\"");
    EXPECT_EQ(lines[5], "3,1,330,0");
    EXPECT_EQ(lines[7], "10.25,20.25,21.5,\"C4 \"");
    EXPECT_EQ(lines[11], "\"/home/u/drivers/w8.spk\",\"\",\"\",\"\"");
    // Each of the ten note lines holds one line of the notes, so the first holds only "note one".
    EXPECT_EQ(lines[16], "\"note one\"");
    EXPECT_EQ(lines[26], "165,32.5,5.6,22.75,48.3,1.12,4.5");
    // These driver items are written as preformatted text with two decimals ("120.00"), unlike the
    // bare numbers in other lines.
    EXPECT_EQ(lines[31], "\"2004-05-06\",\"maker\",\"\",\"120.00\"");
    EXPECT_EQ(lines[33], "9,1,20,100");
    // Offset 3.25, Dfl 1.5, Sfl 2 and the angle 30, written as quoted text. These are the items
    // whose separator follows the locale.
    EXPECT_EQ(lines[34], "\"3.25\",\"1.50\",\"2.00\",\"30\"");

    // Reading the same lines puts the imported alignment 4 into the vented box's own alignment
    // slot.
    ProjectFileData read = DecodePgt(JoinCrLf(lines));
    EXPECT_EQ(read.values[slot::AllineamentoReflex], Variant(4));

    // Another locale writes its own separator into the formatted items, and reads them back.
    SetLocaleDecimalSeparator(',');
    lines = Lines(EncodePgt(d));
    EXPECT_EQ(lines[34], "\"3,25\",\"1,50\",\"2,00\",\"30\"");
    EXPECT_EQ(DecodePgt(JoinCrLf(lines)).parameters[parameter::Offset], Variant(3.25f));
    // A file written under one separator opens under the other.
    SetLocaleDecimalSeparator('.');
    EXPECT_EQ(DecodePgt(JoinCrLf(lines)).parameters[parameter::Offset], Variant(3.25f));
    // Restores the value saved at the start.
    SetLocaleDecimalSeparator(separator);
}

TEST(PgtFile, WhatTheReaderMakesOfEachItem) {
    struct Case {
        const char* what;
        // Edits a fresh vented sample before the round trip.
        std::function<void(ProjectFileData&)> change;
        // Checks what the reader made of the edited file.
        std::function<void(const ProjectFileData&)> check;
    };
    // The cases show that switched-off parts come back off with their values empty, not with the
    // values that were written.
    const Case cases[] = {
        {"active filter off opens off",
         [](ProjectFileData& d) { d.values[slot::FiltroAttivoAbilitato] = Variant(false); },
         [](const ProjectFileData& r) {
             EXPECT_EQ(r.values[slot::FiltroAttivoAbilitato], Variant(false));
             EXPECT_TRUE(r.values[slot::Ft].isEmpty());
             EXPECT_TRUE(r.values[slot::FiltroAttivoInvertito].isEmpty());
         }},
        {"passive filter off opens off",
         [](ProjectFileData& d) { d.values[slot::FiltroPassivoAbilitato] = Variant(false); },
         [](const ProjectFileData& r) {
             EXPECT_EQ(r.values[slot::FiltroPassivoAbilitato], Variant(false));
             EXPECT_TRUE(r.values[slot::C].isEmpty());
         }},
        {"inductor only opens with the passive filter off",
         [](ProjectFileData& d) {
             // A capacitor of 0 together with an inductor: the file has no place for L, so the
             // filter reads as off and both values read as empty.
             d.values[slot::C] = Variant(0.0f);
             d.values[slot::L] = Variant(2.0f);
         },
         [](const ProjectFileData& r) {
             EXPECT_EQ(r.values[slot::FiltroPassivoAbilitato], Variant(false));
             EXPECT_TRUE(r.values[slot::L].isEmpty());
             EXPECT_TRUE(r.values[slot::C].isEmpty());
         }},
        {"single driver leaves the coils alone",
         [](ProjectFileData& d) { d.values[slot::Configurazione] = Variant(0); },
         [](const ProjectFileData& r) {
             EXPECT_EQ(r.values[slot::Configurazione], Variant(0));
             // With a single driver the coils slot is left empty.
             EXPECT_TRUE(r.values[slot::Bobine].isEmpty());
         }},
        {"vented alignment made here is none",
         [](ProjectFileData&) {}, [](const ProjectFileData& r) { EXPECT_EQ(r.values[slot::AllineamentoReflex], Variant(-1)); }},
        {"twelve note lines keep all twelve",
         [](ProjectFileData& d) {
             std::string notes;
             // Builds "n1" through "n12" joined by CRLF, two more lines than the ten note lines
             // hold.
             for (int i = 1; i <= 12; ++i) notes += (i > 1 ? "\r\n" : "") + std::string("n") + std::to_string(i);
             d.values[slot::Note] = Variant(notes);
         },
         [](const ProjectFileData& r) {
             // All twelve come back. The lines past the tenth travel inside the tenth item, as the
             // ProjectNotes test shows line by line.
             EXPECT_EQ(r.values[slot::Note].toText(),
                       "n1\r\nn2\r\nn3\r\nn4\r\nn5\r\nn6\r\nn7\r\nn8\r\nn9\r\nn10\r\nn11\r\nn12");
         }},
        {"no driver path stored takes the driver name",
         [](ProjectFileData& d) { d.values[slot::PercorsoAltoparlante] = Variant(); },
         [](const ProjectFileData& r) { EXPECT_EQ(r.values[slot::PercorsoAltoparlante], Variant("Woofer 8, sub")); }},
        {"a width-based area is kept",
         [](ProjectFileData& d) { d.parameters[parameter::Sd] = Variant(250.0f); },
         [](const ProjectFileData& r) { EXPECT_EQ(r.parameters[parameter::Sd], Variant(250.0f)); }},
        {"no area comes from the diameter",
         [](ProjectFileData& d) { d.parameters[parameter::Sd] = Variant(0.0f); },
         [](const ProjectFileData& r) { EXPECT_NEAR(r.parameters[parameter::Sd].toDouble(), 213.8246, 1e-3); }},
        {"empty angle reads 30 and FLe 0 reads 1",
         [](ProjectFileData& d) {
             d.parameters[parameter::OffAxisAngle] = Variant(0.0f);
             d.parameters[parameter::FLe] = Variant(0.0f);
             d.parameters[parameter::ZFLe] = Variant(0.0f);
         },
         [](const ProjectFileData& r) {
             // An angle of 0 is written as "0", which is not empty text, so it reads back as 0.
             EXPECT_EQ(r.parameters[parameter::OffAxisAngle], Variant(0.0f));  // "0" is not empty
             EXPECT_EQ(r.parameters[parameter::FLe], Variant(1.0f));
             // FLe 0 reads as 1, and ZFLe 0 is rebuilt from Re and Le: hypot(5.6, 2π × 0.85) =
             // hypot(5.6, 5.34) ≈ 7.74.
             EXPECT_NEAR(r.parameters[parameter::ZFLe].toDouble(), std::hypot(5.6, 2 * M_PI * 0.85), 1e-4);
         }},
        {"single coil without sub in the name",
         [](ProjectFileData& d) {
             d.parameters[parameter::DoubleCoil] = Variant(false);
             d.parameters[parameter::Name] = Variant("Mid 5");
         },
         [](const ProjectFileData& r) { EXPECT_EQ(r.parameters[parameter::DoubleCoil], Variant(false)); }},
        {"no box type",
         [](ProjectFileData& d) { d.values[slot::TipoSistema] = Variant(-1); },
         [](const ProjectFileData& r) { EXPECT_EQ(r.values[slot::TipoSistema], Variant(-1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh sample, so no edit leaks into the next case.
        ProjectFileData d = SampleProject(1);
        c.change(d);
        c.check(DecodePgt(EncodePgt(d)));
    }
}

// A vented or symmetric box reopens with the alignment it showed, whether
// chosen here or brought by an import; files with the short symmetric
// names open with theirs too.
TEST(PgtFile, AlignmentsReopenWithTheAlignmentShown) {
    const struct {
        int boxType;
        // An own of -2 leaves the box's own alignment slot empty, so only the imported one, if
        // any, decides.
        int own;  // the box's own alignment slot: -2 leaves it empty
        int imported;
        const char* written;
        int read;
    } cases[] = {
        {2, 1, -2, "SIMMETRICO q=0.577 ", 1}, {2, 2, -2, "SIMMETRICO q=0.707 ", 2}, {2, 3, -2, "SIMMETRICO q=1 ", 3},
        {2, 0, 2, "", -1},  // chosen away from the imported one
        {2, -2, 1, "SIMMETRICO q=0.577 ", 1},
        {1, 6, -2, "B6 ", 6}, {1, 1, -2, "QB3 n.1 ", 1}, {1, 0, -2, "", -1}, {1, -1, 4, "", -1},
        {1, -2, 4, "C4 ", 4},
        {0, 3, 3, "", -1},  // the format has no sealed alignment names
    };
    for (const auto& c : cases) {
        ProjectFileData d = SampleProject(c.boxType);
        // The box's own alignment slot: symmetric, vented or sealed.
        const int own = c.boxType == 2 ? slot::AllineamentoSim : c.boxType == 1 ? slot::AllineamentoReflex
                                                                                 : slot::AllineamentoChiusa;
        // imported -2 likewise leaves AllineamentoPbp empty.
        if (c.own != -2) d.values[static_cast<std::size_t>(own)] = Variant(c.own);
        if (c.imported != -2) d.values[slot::AllineamentoPbp] = Variant(c.imported);
        SCOPED_TRACE(std::to_string(c.boxType) + " " + std::to_string(c.own) + " " + std::to_string(c.imported));
        const std::string file = EncodePgt(d);
        const std::vector<std::string> lines = Lines(file);
        // The name written beside box type + 1. An own alignment of 0 or -1 writes an empty name
        // even when an imported one is set, while an empty own slot writes the imported one's
        // name. A sealed box writes no name at all.
        EXPECT_EQ(lines[2], std::to_string(c.boxType + 1) + ",\"" + c.written + "\"");
        const ProjectFileData r = DecodePgt(file);
        // An empty written name reads back as -1; a named one reads back as its row.
        EXPECT_EQ(r.values[static_cast<std::size_t>(own)], Variant(c.read));
    }
    // The short names written for an imported alignment before.
    for (const auto& [name, read] : {std::pair{"q=0.577 ", 1}, {"q=0.707 ", 2}, {"q=1 ", 3}, {"Q=1 ", -1}}) {
        std::vector<std::string> lines = Lines(EncodePgt(SampleProject(2)));
        lines[12] = "20.25,21.5,22.75,\"" + std::string(name) + "\"";
        // The three lowercase names map to rows 1 to 3; the capitalised "Q=1 " is not recognised
        // and reads -1.
        EXPECT_EQ(DecodePgt(JoinCrLf(lines)).values[slot::AllineamentoSim], Variant(read)) << name;
    }
}

// A sealed box is solved again from the field its filled column shows it
// was solved from: the same volume, the same Q or the same resonance. A box
// never solved, whose filled column is empty, is solved from the value it
// holds: two empty values are no field.
TEST(PgtFile, ASealedBoxReopensSolvedFromTheFieldItsFilledColumnShows) {
    const struct {
        const char* name;
        // -1 leaves the filled column as the sample has it: every value distinct, so no pair is
        // equal.
        int sameAsEmpty;  // the filled column's slot equal to the empty one's
        // Overwrites all six values when any entry is nonzero; the cases each set just one.
        std::array<float, 6> line7;  // Vc, VcPiena, Fc, FcPiena, Qtc, QtcPiena; all 0: as solved
        // The CampoModificatoChiusa value expected after the round trip.
        int field;
    } cases[] = {
        {"same volume", slot::VcPiena, {}, 0},
        {"same Q", slot::QtcPiena, {}, 3},
        {"same resonance", slot::FcPiena, {}, 2},
        {"none the same", -1, {}, 0},
        {"only a volume", -1, {40, 0, 0, 0, 0, 0}, 0},
        {"only a resonance", -1, {0, 0, 55, 0, 0, 0}, 2},
        {"only a Q", -1, {0, 0, 0, 0, 0.8f, 0}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectFileData d = SampleProject(0);
        // Copies the value of the empty column into the filled one, so exactly one pair matches.
        if (c.sameAsEmpty == slot::VcPiena) d.values[slot::VcPiena] = d.values[slot::Vc];
        if (c.sameAsEmpty == slot::QtcPiena) d.values[slot::QtcPiena] = d.values[slot::Qtc];
        if (c.sameAsEmpty == slot::FcPiena) d.values[slot::FcPiena] = d.values[slot::Fc];
        // An all-zero line7 keeps the sample's six distinct values.
        if (c.line7 != std::array<float, 6>{}) {
            const int slots[] = {slot::Vc, slot::VcPiena, slot::Fc, slot::FcPiena, slot::Qtc, slot::QtcPiena};
            for (std::size_t i = 0; i < 6; ++i) d.values[static_cast<std::size_t>(slots[i])] = Variant(c.line7[i]);
        }
        EXPECT_EQ(DecodePgt(EncodePgt(d)).values[slot::CampoModificatoChiusa], Variant(c.field));
    }
}

// The sealed box's graph, empty or filled, comes back as it was drawn; a
// file with a 0 in its place (as every file written elsewhere) draws the
// empty box.
TEST(PgtFile, ASealedBoxReopensWithTheGraphItDrew) {
    // Both the empty-box graph (0) and the filled one (2) must survive the round trip, and the
    // reread project must write the same bytes again.
    for (int graph : {0, 2}) {
        ProjectFileData d = SampleProject(0);
        d.values[slot::GraficoChiusa] = Variant(graph);
        const std::string file = EncodePgt(d);
        EXPECT_EQ(DecodePgt(file).values[slot::GraficoChiusa], Variant(graph)) << graph;
        EXPECT_EQ(EncodePgt(DecodePgt(file)), file) << graph;
    }
}

TEST(PgtFile, DatesAreReadTolerantly) {
    // Floored to a whole day. An empty or unreadable date reads as the current day, which the 1.0
    // tolerance on the serial accepts.
    const double today = std::floor(Now());
    struct Case {
        const char* text;
        double expected;
    } cases[] = {{"06/05/04", DateFromParts({2004, 5, 6})},
                 {"2004-05-06 10:30:00", DateFromParts({2004, 5, 6, 10, 30, 0})},
                 {"", today},
                 {"not a date", today}};
    for (const Case& c : cases) {
        ProjectFileData d = SampleProject(0);
        d.parameters[parameter::Date] = Variant(c.text);
        ProjectFileData r = DecodePgt(EncodePgt(d));
        // Each text yields a date; none comes back empty.
        ASSERT_TRUE(r.parameters[parameter::Date].dateIf()) << c.text;
        EXPECT_NEAR(r.parameters[parameter::Date].dateIf()->serial, c.expected, 1.0) << c.text;
    }
}

// Project notes and the project driver's description come back from either
// format exactly as they were saved, and a reopened project saves the same
// file again: the empty lines that fill the .pgt's ten lines are not read as
// notes, and lines past the tenth are kept in the tenth item.
TEST(ProjectNotes, NeitherGrowNorShrinkOverSaveAndReopen) {
    std::string twelve, twelveWithGap, richText;
    for (int i = 1; i <= 12; ++i) {
        twelve += (i > 1 ? "\r\n" : "") + std::string("line ") + std::to_string(i);
        twelveWithGap += (i > 1 ? "\r\n" : "") + (i == 10 || i == 11 ? std::string() : "n" + std::to_string(i));
    }
    // Fifteen lines: a header, thirteen rows that each contain a comma, and a closing brace.
    richText = "{\\rtf1\\ansi{\\fonttbl{\\f0 MS Sans Serif;}}\r\n\\pard\\b\\f0\\fs17 ";
    for (int i = 1; i <= 13; ++i) richText += "row " + std::to_string(i) + ", with a comma\\par\r\n";
    richText += "}";
    const std::string notes[] = {"", "one line", "note one\r\nnote two\r\nnote three", "before\r\n\r\nafter",
                                 twelve, twelveWithGap, richText};
    // Each text is set both as project notes and as the driver's description, then checked for the
    // exact text and a byte-identical second save in both formats.
    for (const std::string& extension : {std::string(".pgt"), std::string(".tundo")}) {
        for (const std::string& text : notes) {
            SCOPED_TRACE(extension + " notes: " + text);
            ProjectFileData d = SampleProject(1);
            d.values[slot::Note] = Variant(text);
            d.parameters[parameter::Notes] = Variant(text);
            auto encode = [&](const ProjectFileData& data) {
                return extension == ".pgt" ? EncodePgt(data) : EncodeTundo(data);
            };
            const std::string file = encode(d);
            const ProjectFileData read = DecodeProjectFile("p" + extension, file);
            EXPECT_EQ(read.values[slot::Note].toText(), text);
            EXPECT_EQ(read.parameters[parameter::Notes].toText(), text);
            EXPECT_EQ(encode(read), file);
        }
    }
    // The .pgt keeps its ten note lines and ten description lines.
    ProjectFileData d = SampleProject(1);
    d.values[slot::Note] = Variant(twelve);
    d.parameters[parameter::Notes] = Variant(twelve);
    TextRecordReader r(EncodePgt(d));
    // Items skipped before the notes: 18 in the head, 21 in the vented block and 20 common ones,
    // 59 in all.
    const int headItems = 2 + 2 + 2 + 5 + 3 + 4, ventedItems = 5 + 4 + 4 + 4 + 4, commonItems = 5 * 4;
    for (int i = 0; i < headItems + ventedItems + commonItems; ++i) r.ReadRaw();
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(r.ReadText(), "line " + std::to_string(i));
    EXPECT_EQ(r.ReadText(), "line 10\r\nline 11\r\nline 12");
    // 26 is the six head lines, the two five-line blocks and the ten note lines.
    EXPECT_EQ(r.Line(), 26);
}

// ------------------------------------------------------------------ .tundo

namespace {

ProjectFileData SampleTundo() {
    // Adds what only .tundo stores: a date, an empty author, a null slot, a large double, a
    // negative and a tiny single, measured curves and both graphs.
    ProjectFileData d = SampleProject(1);
    d.values[slot::Data] = Variant::FromDate(DateFromParts({2026, 12, 12, 9, 41, 7}));
    // A comma, double quotes and a trailing CRLF, all of which the writer has to carry.
    d.values[slot::Note] = Variant("line, one\r\nline \"two\" quoted\r\n");
    d.values[slot::Autore] = Variant("");
    d.values[slot::CorrezioneEstremo1] = Variant(false);
    // Slot 1 holds a null Variant, so that kind is covered too.
    d.values[1] = Variant::Null();
    d.values[slot::Riservato146] = Variant(2);
    d.values[slot::QaReflex] = Variant(1000000.0);
    d.values[slot::Vg] = Variant(std::sqrt(800.0));
    d.values[170] = Variant(-.25f);
    d.values[171] = Variant(1e-7f);
    d.parameters[parameter::CurvesPresent] = Variant(-1.0f);
    d.parameters[parameter::Date] = Variant::FromDate(DateFromParts({2004, 5, 6, 23, 59, 59}));
    // Fills every grid point of every driver curve with distinct values, and two curves of each
    // graph.
    for (int p = 0; p < kGridPointCount; ++p) {
        for (int c = 0; c < kDriverCurveCount; ++c)
            d.curves[static_cast<std::size_t>(p)][static_cast<std::size_t>(c)] = std::sin(0.01f * p + c) * 3.3f;
        for (int c = 0; c < 2; ++c) {
            d.responseGraph[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)] = 80.0f + std::cos(0.02f * p + c);
            d.impedanceGraph[static_cast<std::size_t>(c)][static_cast<std::size_t>(p)] = 6.0f + 0.1f * p - c;
        }
    }
    d.hasGraphCurves = true;
    return d;
}

}  // namespace

// Vg is always the voltage of Pg into 8 ohm: a stored one that is not (1e30
// gave an XMax of 3.9e29 mm, -3 an empty one) is worked out again.
TEST(TundoFile, AStoredVgIsWorkedOutFromPgAgain) {
    ProjectFileData d = SampleTundo();
    d.values[slot::Pg] = Variant(100.0f);
    for (const char* stored : {"1E+30", "-3", "0"}) {
        std::vector<std::string> lines = Lines(EncodeTundo(d));
        // Line index = slot + 1 version line + 2 extra lines from the notes; the same offset is
        // used by tundoLine further down.
        lines[slot::Vg + 3] = stored;  // after the notes' two lines
        const ProjectFileData r = DecodeTundo(JoinCrLf(lines));
        // sqrt(100 × 8) = 28.284271 as a single, whatever number was stored: huge, negative or
        // zero.
        EXPECT_EQ(r.values[slot::Vg], Variant(28.284271f)) << stored;
    }
}

// A row beyond the alignment list the project opens into is no row.
TEST(TundoFile, AnAlignmentRowBeyondItsListIsRefusedAtItsLine) {
    std::vector<std::string> lines = Lines(EncodeTundo(SampleTundo()));
    // The second entry (10) is the vented box's row limit; the error details show the allowed
    // range as -1 to 10.
    const std::array<int, 4> counts = {5, 10, 3, 4};
    lines[slot::AllineamentoReflex + 3] = "999";
    try {
        DecodeTundo(JoinCrLf(lines), &counts);
        ADD_FAILURE() << "row 999 taken";
    } catch (const FileFormatError& e) {
        EXPECT_EQ(e.Problem(), FileProblem::Code);
        // Place is 1-based: the zero-based line slot + 3 is reported as slot + 4.
        EXPECT_EQ(e.Place(), slot::AllineamentoReflex + 4);
        EXPECT_EQ(e.Details(), (std::vector<std::string>{"AllineamentoReflex", "-1", "10"}));
    }
    lines[slot::AllineamentoReflex + 3] = "10";
    // Row 10, the last one allowed, is accepted.
    EXPECT_EQ(DecodeTundo(JoinCrLf(lines), &counts).values[slot::AllineamentoReflex], Variant(10));
}

TEST(TundoFile, RoundTripKeepsEveryValueWithItsKind) {
    ProjectFileData d = SampleTundo();
    // Quotes inside texts are written as apostrophes, the one change a file makes.
    d.values[slot::Note] = Variant("line, one\r\nline 'two' quoted\r\n");
    std::string file = EncodeTundo(d);
    ProjectFileData r = DecodeTundo(file);
    // A whole number reads back as an integer, whatever kind of number it was.
    auto sameValue = [](const Variant& got, const Variant& expected) {
        // A whole number may come back as an integer kind, so only the numeric value and the
        // numeric kind are required.
        if (expected.isNumeric()) {
            EXPECT_EQ(got.toDouble(), expected.toDouble());
            EXPECT_TRUE(got.isNumeric());
        } else {
            EXPECT_EQ(got, expected);
        }
    };
    for (int i = 0; i < kProjectSlotCount; ++i) {
        SCOPED_TRACE(i);
        sameValue(r.values[static_cast<std::size_t>(i)], d.values[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < kDriverParameterCount; ++i) {
        SCOPED_TRACE(i);
        sameValue(r.parameters[static_cast<std::size_t>(i)], d.parameters[static_cast<std::size_t>(i)]);
    }
    // Reals written from singles come back as singles; long doubles as doubles.
    EXPECT_EQ(r.values[slot::Vb], d.values[slot::Vb]);
    // Single stays single, double stays double: 1e-7f and sqrt(800) as a double come back with
    // their own kinds.
    EXPECT_EQ(r.values[171], Variant(1e-7f));
    EXPECT_EQ(r.values[slot::Vg], Variant(std::sqrt(800.0)));
    EXPECT_EQ(r.parameters[parameter::Qts], d.parameters[parameter::Qts]);
    EXPECT_EQ(r.curves, d.curves);
    EXPECT_TRUE(r.hasGraphCurves);
    EXPECT_EQ(r.responseGraph, d.responseGraph);
    EXPECT_EQ(r.impedanceGraph, d.impedanceGraph);
    // Second write equal to the first, byte for byte.
    EXPECT_EQ(EncodeTundo(r), file);
    EXPECT_EQ(file.substr(0, 3), "2\r\n");
    // One item a line, and the line breaks inside the two notes.
    EXPECT_EQ(Lines(file).size(), 1u + 201 + 51 + 2004 + 1002 + 1002 + 3);
}

// A project whose texts are UTF-8 but whose driver path was written by
// another system in Windows-1252 opens with its texts as written; the old
// Windows-1252 form of the same project opens as it always did.
TEST(TundoFile, UnicodeTextsSurviveADriverPathInAnotherEncoding) {
    // ZEPH_SOURCE_DIR is the source tree root, so the fixture is read from the tree itself.
    const std::string fixture = std::string(ZEPH_SOURCE_DIR) + "/tests/data/fixtures/utf8-texts-latin1-driver-path.tundo";
    std::string mixed;
    ASSERT_TRUE(ReadFileBytes(fixture, mixed));
    // A copy whose three texts are swapped below for their single-byte forms.
    std::string old = mixed;  // every text in Windows-1252
    for (const auto& [utf8, windows] : std::vector<std::pair<std::string, std::string>>{
             {"Cassa \xC3\xA8", "Cassa \xE8"}, {"Niccol\xC3\xB2", "Niccol\xF2"}, {"Pi\xC3\xB9 bassi: 35 \xE2\x82\xAC", "Pi\xF9 bassi: 35 \x80"}})
        old.replace(old.find(utf8), utf8.size(), windows);
    for (const std::string& bytes : {mixed, old}) {
        SCOPED_TRACE(bytes == mixed ? "UTF-8 texts" : "Windows-1252 file");
        // Both variants must yield the same UTF-8 values, the driver path included.
        const ProjectFileData d = DecodeProjectFile(fixture, bytes);
        EXPECT_EQ(d.values[slot::NomeProgetto], Variant("Cassa \xC3\xA8"));
        EXPECT_EQ(d.values[slot::Autore], Variant("Niccol\xC3\xB2"));
        EXPECT_EQ(d.values[slot::Note], Variant("Pi\xC3\xB9 bassi: 35 \xE2\x82\xAC"));
        EXPECT_EQ(d.values[slot::PercorsoAltoparlante], Variant("/home/k/Woofer-\xC3\xA9.spk"));
    }
}

TEST(TundoFile, VersionsCurvesAndDriverType) {
    ProjectFileData d = SampleTundo();
    d.values[slot::Note] = Variant("one line");
    d.parameters[parameter::Notes] = Variant("one line");
    d.parameters[parameter::CurvesPresent] = Variant(0.0f);
    d.parameters[parameter::Type] = Variant(7);
    std::string file = EncodeTundo(d);
    // With CurvesPresent 0 and one-line notes, the 2004 curve lines and the 3 extra note lines
    // drop out.
    EXPECT_EQ(Lines(file).size(), 1u + 201 + 51 + 1002 + 1002);
    ProjectFileData r = DecodeTundo(file);
    EXPECT_EQ(r.curves, DriverCurveTable{});
    // A driver type of 7 reads back as 0.
    EXPECT_EQ(r.parameters[parameter::Type], Variant(0));

    // Format 1 has no graph blocks.
    std::vector<std::string> lines = Lines(file);
    // Keeps only the version line, the 201 values and the 51 parameters.
    lines.resize(1 + 201 + 51);
    lines[0] = "1";
    ProjectFileData v1 = DecodeTundo(JoinCrLf(lines));
    EXPECT_FALSE(v1.hasGraphCurves);
    EXPECT_EQ(v1.values[slot::Vb], d.values[slot::Vb]);

    lines = Lines(file);
    for (const char* version : {"0", "2"}) {
        lines[0] = version;
        // Versions 0 and 2 both carry graph blocks.
        EXPECT_TRUE(DecodeTundo(JoinCrLf(lines)).hasGraphCurves) << version;
    }
    lines[0] = "2.5";
    // A fractional version above 2 is refused as newer, with an exception of its own.
    EXPECT_THROW(DecodeTundo(JoinCrLf(lines)), NewerProjectVersion);
}

// ------------------------------------------------------------------ .pbp

namespace {

// Always 121 project items, then 22 driver items; positions not given are empty Variants. The
// driver's item n (from 0) is therefore item 122 + n, counted from 1, as the error places in the
// refusal test show.
std::string PbpFile(const std::vector<Variant>& values, const std::vector<Variant>& driver) {
    std::string bytes;
    for (int i = 0; i < 121; ++i)
        bytes += EncodeTypedValue(i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : Variant());
    for (int i = 0; i < 22; ++i)
        bytes += EncodeTypedValue(i < static_cast<int>(driver.size()) ? driver[static_cast<std::size_t>(i)] : Variant());
    return bytes;
}

}  // namespace

TEST(PbpFile, ImportRemapsConfigurationAlignmentAndGraphFlag) {
    struct Case {
        int type, configuration, graph;
        Variant expectedConfiguration, expectedCoils, expectedGraph;
        float expectedVc;
    } cases[] = {
        {0, 0, 0, Variant(0), Variant(), Variant(false), 24.0f},
        {0, 3, 1, Variant(2), Variant(1), Variant(false), 20.0f},
        {0, 2, 2, Variant(1), Variant(0), Variant(true), 24.0f},
        {1, 1, 1, Variant(1), Variant(1), Variant(true), 24.0f},
        {2, 4, 5, Variant(2), Variant(0), Variant(false), 24.0f},
        {3, 0, 0, Variant(0), Variant(), Variant(false), 24.0f},
    };
    for (const Case& c : cases) {
        // Combines the three inputs into one number that names the case.
        SCOPED_TRACE(c.type * 100 + c.configuration * 10 + c.graph);
        std::vector<Variant> v(121);
        v[slot::NomeProgetto] = Variant("Imported");
        v[slot::TipoSistema] = Variant(c.type);
        v[slot::Configurazione] = Variant(c.configuration);
        v[slot::AllineamentoPbp] = Variant(4);
        // The graph flag read into GraficoChiusa; the expected values per case are in the table
        // above.
        v[slot::GraficoChiusa] = Variant(c.graph);
        v[slot::Vc] = Variant(24.0f);
        v[slot::Qtc] = Variant(0.707f);
        v[slot::F3dBuPbp] = Variant(250.0);
        std::vector<Variant> drv(22);
        drv[parameter::Name] = Variant("Pbp driver \xc3\xa9");
        drv[parameter::Fs] = Variant(30.0f);
        drv[parameter::Date] = Variant::FromDate(DateFromParts({1999, 1, 2}));
        ProjectFileData r = DecodePbp(PbpFile(v, drv));
        EXPECT_EQ(r.values[slot::Configurazione], c.expectedConfiguration);
        EXPECT_EQ(r.values[slot::Bobine], c.expectedCoils);
        EXPECT_EQ(r.values[slot::GraficoChiusa], c.expectedGraph);
        EXPECT_FLOAT_EQ(r.values[slot::Vc].toSingle(), c.expectedVc);
        // The imported alignment 4 lands in the box type's own slot; type 3 has none, marked -1.
        const int alignmentSlot[] = {slot::AllineamentoChiusa, slot::AllineamentoReflex, slot::AllineamentoSim, -1};
        if (alignmentSlot[c.type] >= 0) {
            EXPECT_EQ(r.values[static_cast<std::size_t>(alignmentSlot[c.type])], Variant(4));
        }
        // For a sealed box with graph 2, Qtc is copied into QtcPiena and CampoModificatoChiusa
        // reads 2.
        if (c.type == 0 && c.graph == 2) {
            EXPECT_EQ(r.values[slot::QtcPiena], Variant(0.707f));
            EXPECT_EQ(r.values[slot::CampoModificatoChiusa], Variant(2));
        }
        EXPECT_EQ(r.values[slot::F3dBuPbp], Variant(250.0));
        EXPECT_EQ(r.parameters[parameter::Name], Variant("Pbp driver \xc3\xa9"));
        EXPECT_EQ(r.parameters[parameter::Fs], Variant(30.0f));
        // Slot 121, the first past the imported ones, stays empty, as does Le, which the .pbp
        // driver items leave out.
        EXPECT_TRUE(r.values[121].isEmpty());
        EXPECT_TRUE(r.parameters[parameter::Le].isEmpty());
    }
}

TEST(PbpFile, EveryTypeCodeReads) {
    std::string bytes;
    // Each item is a type code byte, a zero byte, then its payload bytes.
    auto code = [&](int c, std::initializer_list<int> payload) {
        bytes += static_cast<char>(c);
        bytes += '\0';
        for (int b : payload) bytes += static_cast<char>(b);
    };
    code(6, {0x10, 0x27, 0, 0, 0, 0, 0, 0});  // currency 1.0
    code(17, {200});                          // byte
    code(11, {0xFF, 0xFF});                   // True
    code(3, {0x00, 0x00, 0x01, 0x00});        // 65536
    code(1, {});                              // null
    TypedValueReader r(bytes);
    EXPECT_EQ(r.Read(), Variant(1.0));
    EXPECT_EQ(r.Read(), Variant(200));
    EXPECT_EQ(r.Read(), Variant(true));
    EXPECT_EQ(r.Read(), Variant(65536));
    EXPECT_TRUE(r.Read().isNull());
    // Every byte was consumed by the five reads.
    EXPECT_EQ(r.Remaining(), 0u);
}

// ------------------------------------------------------------------ checks

TEST(ProjectIndexes, OutOfRangeIndexesReadAsNone) {
    ProjectValues v;
    // Each index is out of range, of the wrong kind or at a boundary, to show how it is reset.
    v[slot::TipoSistema] = Variant(7);
    v[slot::Configurazione] = Variant(-2);
    v[slot::Bobine] = Variant(1.5f);
    v[slot::AllineamentoChiusa] = Variant(-1);
    v[slot::AllineamentoReflex] = Variant(12);
    v[slot::AllineamentoSim] = Variant("3");
    std::array<int, 4> counts = {5, 10, 3, 4};
    // The second entry, 10, is the vented list's limit and the third, 3, the symmetric one's.
    CheckProjectIndexes(v, &counts);
    EXPECT_EQ(v[slot::TipoSistema], Variant(-1));
    EXPECT_EQ(v[slot::Configurazione], Variant(0));
    // 1.5 is not whole and is reset to 0.
    EXPECT_EQ(v[slot::Bobine], Variant(0));
    // -1 is a valid "none" and stays.
    EXPECT_EQ(v[slot::AllineamentoChiusa], Variant(-1));
    // 12 is past the vented limit of 10.
    EXPECT_EQ(v[slot::AllineamentoReflex], Variant(0));
    // Text "3" is reset to 0 even though 3 would be in range.
    EXPECT_EQ(v[slot::AllineamentoSim], Variant(0));
    // A slot that was never set is left empty.
    EXPECT_TRUE(v[slot::AllineamentoDR].isEmpty());
}

// ------------------------------------------------------------------ dispatch

class ProjectDispatch : public FileTest {
protected:
    // A marker project: after a failed load the output must still equal it, showing that nothing
    // was written into it.
    ProjectFileData Sentinel() {
        ProjectFileData d;
        d.values[slot::NomeProgetto] = Variant("untouched");
        return d;
    }
    // Lives for the whole test, so every load and save in a test updates the same state.
    ProjectFileState state;
};

TEST_F(ProjectDispatch, MalformedFilesAreRefusedWithOneMessageAndNothingChanged) {
    const std::string pgt = EncodePgt(SampleProject(2));
    const std::string tundo = EncodeTundo(SampleTundo());
    std::vector<std::pair<std::string, std::string>> files;  // name, content

    std::vector<std::string> pgtLines = Lines(pgt);
    // Every .pgt prefix from 0 to 45 lines is truncated and must be refused.
    for (std::size_t cut = 0; cut < pgtLines.size(); ++cut)
        files.push_back({"cut" + std::to_string(cut) + ".pgt",
                         JoinCrLf(std::vector<std::string>(pgtLines.begin(), pgtLines.begin() + static_cast<long>(cut)))});
    std::vector<std::string> tundoLines = Lines(tundo);
    // Every 97th .tundo prefix, plus the file without its last line below.
    for (std::size_t cut = 0; cut < tundoLines.size(); cut += 97)
        files.push_back({"cut" + std::to_string(cut) + ".tundo",
                         JoinCrLf(std::vector<std::string>(tundoLines.begin(), tundoLines.begin() + static_cast<long>(cut)))});
    files.push_back({"last.tundo", JoinCrLf(std::vector<std::string>(tundoLines.begin(), tundoLines.end() - 1))});

    auto replaced = [](std::vector<std::string> lines, std::size_t index, const std::string& text) {
        lines[index] = text;
        return JoinCrLf(lines);
    };
    files.push_back({"text-for-number.pgt", replaced(pgtLines, 3, "100,abc,.5,2.5,0")});
    files.push_back({"quote-in-name.pgt", replaced(pgtLines, 1, "\"Test \"box\", 2\",\"Woofer\"")});
    files.push_back({"huge-count.pgt", replaced(pgtLines, 33 + 9, "99999999,1,20,100")});
    files.push_back({"overflow.pgt", replaced(pgtLines, 3, "1e300,40,.5,2.5,0")});
    files.push_back({"text-version.tundo", replaced(tundoLines, 0, "abc")});
    files.push_back({"text-curve.tundo", replaced(tundoLines, 300, "abc")});
    files.push_back({"unterminated.tundo", replaced(tundoLines, 5, "\"open text")});

    const std::string pbp = PbpFile({Variant("x")}, {});
    files.push_back({"cut.pbp", pbp.substr(0, pbp.size() - 1)});
    files.push_back({"empty.pbp", ""});
    std::string unknownCode = pbp;
    // Type code 9, which the reader refuses.
    unknownCode[0] = 9;
    files.push_back({"unknown-code.pbp", unknownCode});
    std::string longText = EncodeTypedValue(Variant("abc"));
    // The third byte of an encoded text item is set to 0xFF, and a valid file follows it.
    longText[2] = static_cast<char>(0xFF);
    files.push_back({"long-text.pbp", longText + pbp});
    // Valid .tundo content under an unknown extension is still refused.
    files.push_back({"unknown.box", tundo});

    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        Write(name, content);
        ui.shown.clear();
        ProjectFileData out = Sentinel();
        std::string fileName = Path(name);
        // Each file must fail, set ErroreCalcolo, show exactly one message starting with the file
        // error text for its name, and leave the output untouched.
        EXPECT_FALSE(LoadProject(ctx, state, fileName, out, true));
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text.substr(0, FileErrorFor(name).size()), FileErrorFor(name));
        EXPECT_EQ(out.values, Sentinel().values);
    }
}

// A refused project says where it went wrong and what was expected there.
TEST_F(ProjectDispatch, RefusalNamesTheLineOrItemAndWhatWasExpected) {
    const std::vector<std::string> pgtLines = Lines(EncodePgt(SampleProject(2)));
    const std::vector<std::string> tundoLines = Lines(EncodeTundo(SampleTundo()));
    auto replaced = [](std::vector<std::string> lines, std::size_t index, const std::string& text) {
        lines[index] = text;
        return JoinCrLf(lines);
    };
    const std::string pbp = PbpFile({Variant("x")}, {});
    std::string unknownCode = pbp;
    unknownCode[0] = 9;
    // Empty items up to Fs, so -30 lands exactly at Fs.
    std::vector<Variant> fsBelowZero(static_cast<std::size_t>(parameter::Fs));
    fsBelowZero.push_back(Variant(-30.0f));
    std::vector<Variant> powerAboveLimit(static_cast<std::size_t>(slot::Pg));
    powerAboveLimit.push_back(Variant(5000.0f));
    // The line's first item replaced.
    auto firstItem = [](std::vector<std::string> lines, std::size_t index, const std::string& item) {
        // Replaces the text before the first comma; the line must contain a comma.
        lines[index] = item + lines[index].substr(lines[index].find(','));
        return JoinCrLf(lines);
    };
    // The line's item `n` (from 0) replaced.
    auto nthItem = [](std::vector<std::string> lines, std::size_t index, std::size_t n, const std::string& item) {
        std::string& line = lines[index];
        std::size_t start = 0;
        // Moves start past n commas, so it points at item n.
        for (std::size_t i = 0; i < n; ++i) start = line.find(',', start) + 1;
        const std::size_t end = line.find(',', start);
        // The last item has no comma after it, so the rest of the line is dropped.
        line = line.substr(0, start) + item + (end == std::string::npos ? "" : line.substr(end));
        return JoinCrLf(lines);
    };
    std::vector<Variant> resistanceBeyondDriver(static_cast<std::size_t>(slot::Ra));
    resistanceBeyondDriver.push_back(Variant(1e30f));
    std::vector<Variant> resistanceLeavingNoDriver(static_cast<std::size_t>(slot::Ra));
    resistanceLeavingNoDriver.push_back(Variant(-5.6f));
    const DriverParameterValues sampleDriver = SampleDriver();
    // The sample's first 22 parameters as the .pbp driver block, so Re 5.6 and Mms 22.75 set the
    // Ra and Ma limits.
    const std::vector<Variant> pbpDriver(sampleDriver.begin(), sampleDriver.begin() + 22);
    // The .tundo line of a project slot after the notes (two lines more).
    auto tundoLine = [](int slotIndex) { return static_cast<std::size_t>(slotIndex + 3); };
    // The largest value a model works out, as a person reads it.
    const std::string largest = " 1 \u00D7 10\u00B9\u2078";
    // The .tundo line of a driver curve's value, one a line: the driver's
    // four curves and then the graphs' four end the file.
    auto curveLine = [&](int point, int curve) {
        // The last 2 × 4 × kGridPointCount lines hold the driver's curves and then the graphs,
        // four values for each grid point. Point p, curve c sits p × 4 + c lines into the driver
        // block.
        const std::size_t curveValues = static_cast<std::size_t>(kGridPointCount) * 4;
        return tundoLines.size() - 2 * curveValues + static_cast<std::size_t>(point * 4 + curve);
    };
    std::vector<Variant> boxType7(static_cast<std::size_t>(slot::TipoSistema));
    boxType7.push_back(Variant(7));
    std::vector<Variant> arrangement9(static_cast<std::size_t>(slot::Configurazione));
    arrangement9.push_back(Variant(9));
    struct Case {
        std::string name, content, where;
    };
    // Each "where" is the expected message id with the 1-based line or item, then the problem's id
    // with its details. For example Ra runs from -5.6 to 56 (-Re to 10 × Re) and Ma from -22.75 to
    // 68.25 (-Mms to 3 × Mms).
    const std::vector<Case> cases = {
        {"text-for-number.pgt", replaced(pgtLines, 3, "100,abc,.5,2.5,0"), "L341 4 L343"},
        {"overflow.pgt", replaced(pgtLines, 3, "1e300,40,.5,2.5,0"), "L341 4 L345"},
        {"cut.pgt", JoinCrLf(std::vector<std::string>(pgtLines.begin(), pgtLines.begin() + 10)), "L341 11 L346"},
        {"text-curve.tundo", replaced(tundoLines, 300, "abc"), "L341 301 L343"},
        {"unterminated.tundo", replaced(tundoLines, 5, "\"open text"), "L341 6 L347"},
        // A project value or a driver parameter that must be a number and
        // holds none, bare or quoted (the driver's Fs after its 201 values
        // and the two lines of the sample's notes).
        {"nan-volume.tundo", replaced(tundoLines, tundoLine(slot::Vb), "NaN"),
         "L341 " + std::to_string(tundoLine(slot::Vb) + 1) + " L343"},
        {"inf-leakage-q.tundo", replaced(tundoLines, tundoLine(slot::Ql), "-inf"),
         "L341 " + std::to_string(tundoLine(slot::Ql) + 1) + " L343"},
        {"text-resistance.tundo", replaced(tundoLines, tundoLine(slot::Ra), "\"abc\""),
         "L341 " + std::to_string(tundoLine(slot::Ra) + 1) + " L343"},
        {"nan-fs.tundo", replaced(tundoLines, 215, "NaN"), "L341 216 L343"},
        {"text-qts.tundo", replaced(tundoLines, 221, "abc"), "L341 222 L343"},
        {"unknown-code.pbp", unknownCode, "L342 1 L348"},
        {"cut.pbp", pbp.substr(0, pbp.size() - 1), "L342 143 L346"},
        {"double-beyond-single.pbp", PbpFile({Variant("x"), Variant(1e39)}, {}), "L342 2 L345"},
        // A driver value no box of the driver program takes, at its own
        // line or item: the area in the .pgt driver block (line 8 of its
        // block of 10 and 10 description lines) and among the .tundo
        // parameters (line 2 + 201 + 30, and two for the lines of the
        // sample's notes), Fs among the .pbp ones (121 + 12).
        {"tiny-sd.pgt", replaced(pgtLines, pgtLines.size() - 20 + 6, "70,0,0,1e-30"),
         "L341 " + std::to_string(pgtLines.size() - 20 + 7) + " L353 Sd (cm²) 0.000001 99999999"},
        // A decimal comma in the driver block's Q line moves every later
        // value to the next item: that line is named, not the one where a
        // moved value was refused.
        {"decimal-comma-in-driver.pgt", firstItem(pgtLines, pgtLines.size() - 20 + 1, "0,36"),
         "L341 " + std::to_string(pgtLines.size() - 20 + 2) + " L351 5"},
        {"negative-sd.tundo", replaced(tundoLines, 234, "-300"), "L341 235 L353 Sd (cm²) 0.000001 99999999"},
        {"negative-fs.pbp", PbpFile({Variant("x")}, fsBelowZero), "L342 133 L353 Fs (Hz) 0.000001 99999999"},
        // A project value no box of the project window or of a tool window
        // takes, or one no model computes with, at its own line or item: the
        // drive level (line 4 of a .pgt file), the capacitor (line 6), the
        // symmetric box's vented chamber (line 12), a volume and the room's
        // width among the .tundo values, the power among the .pbp ones.
        {"power-above-limit.pgt", replaced(pgtLines, 3, "1000.5,40,.5,2.5,0"), "L341 4 L353 Pg (W) 0 1000"},
        {"flm-below-limit.pgt", replaced(pgtLines, 3, "100,19.5,.5,2.5,0"), "L341 4 L353 Flm (Hz) 20" + largest},
        {"capacitor-above-limit.pgt", replaced(pgtLines, 5, "3,1,10000,0"), "L341 6 L353 C (µF) 0 10000"},
        {"negative-volume.pgt", firstItem(pgtLines, 11, "-30"), "L341 12 L353 Vb (dm³) 0" + largest},
        {"absurd-volume.tundo", replaced(tundoLines, tundoLine(slot::Vc), "1E+30"),
         "L341 " + std::to_string(tundoLine(slot::Vc) + 1) + " L353 Vc (dm³) 0" + largest},
        {"negative-room.tundo", replaced(tundoLines, tundoLine(slot::Larghezza), "-4"),
         "L341 " + std::to_string(tundoLine(slot::Larghezza) + 1) + " L353 Width (m) 0" + largest},
        {"power-above-limit.pbp", PbpFile(powerAboveLimit, {}), "L342 93 L353 Pg (W) 0 1000"},
        // A leakage Q below 0, which no model computes with, in each box
        // that holds one.
        {"negative-leakage-q.pgt", nthItem(pgtLines, 11, 3, "-1"), "L341 12 L353 Ql 0" + largest},
        {"negative-leakage-q.tundo", replaced(tundoLines, tundoLine(slot::Ql), "-1"),
         "L341 " + std::to_string(tundoLine(slot::Ql) + 1) + " L353 Ql 0" + largest},
        {"negative-symmetric-leakage-q.tundo", replaced(tundoLines, tundoLine(slot::QlSim), "-1"),
         "L341 " + std::to_string(tundoLine(slot::QlSim) + 1) + " L353 Ql 0" + largest},
        {"negative-leakage-q1.tundo", replaced(tundoLines, tundoLine(slot::Ql1), "-1"),
         "L341 " + std::to_string(tundoLine(slot::Ql1) + 1) + " L353 Ql1 0" + largest},
        {"negative-leakage-q2.tundo", replaced(tundoLines, tundoLine(slot::Ql2), "-1"),
         "L341 " + std::to_string(tundoLine(slot::Ql2) + 1) + " L353 Ql2 0" + largest},
        // A resistance or a mass added to the driver beyond what the
        // configuration window takes for the driver read with it (Re 5.6,
        // Mms 22.75), or one that leaves the configured driver none of its
        // own (minus the driver's own or less): at the added value's own
        // line or item.
        {"resistance-beyond-driver.pgt", replaced(pgtLines, 3, "100,40,1e30,2.5,0"), "L341 4 L487 Ra (Ω) -5.6 56"},
        {"resistance-leaving-no-driver.pgt", replaced(pgtLines, 3, "100,40,-5.6,2.5,0"),
         "L341 4 L487 Ra (Ω) -5.6 56"},
        {"mass-beyond-driver.pgt", replaced(pgtLines, 3, "100,40,.5,-1000,0"), "L341 4 L487 Ma (g) -22.75 68.25"},
        {"mass-leaving-no-driver.pgt", replaced(pgtLines, 3, "100,40,.5,-22.75,0"),
         "L341 4 L487 Ma (g) -22.75 68.25"},
        {"resistance-beyond-driver.tundo", replaced(tundoLines, tundoLine(slot::Ra), "1E+30"),
         "L341 " + std::to_string(tundoLine(slot::Ra) + 1) + " L487 Ra (Ω) -5.6 56"},
        {"resistance-leaving-no-driver.tundo", replaced(tundoLines, tundoLine(slot::Ra), "-50"),
         "L341 " + std::to_string(tundoLine(slot::Ra) + 1) + " L487 Ra (Ω) -5.6 56"},
        {"mass-beyond-driver.tundo", replaced(tundoLines, tundoLine(slot::Ma), "1000"),
         "L341 " + std::to_string(tundoLine(slot::Ma) + 1) + " L487 Ma (g) -22.75 68.25"},
        {"mass-below-driver.tundo", replaced(tundoLines, tundoLine(slot::Ma), "-1E+30"),
         "L341 " + std::to_string(tundoLine(slot::Ma) + 1) + " L487 Ma (g) -22.75 68.25"},
        {"mass-leaving-no-driver.tundo", replaced(tundoLines, tundoLine(slot::Ma), "-40"),
         "L341 " + std::to_string(tundoLine(slot::Ma) + 1) + " L487 Ma (g) -22.75 68.25"},
        {"resistance-beyond-driver.pbp", PbpFile(resistanceBeyondDriver, pbpDriver),
         "L342 91 L487 Ra (Ω) -5.6 56"},
        {"resistance-leaving-no-driver.pbp", PbpFile(resistanceLeavingNoDriver, pbpDriver),
         "L342 91 L487 Ra (Ω) -5.6 56"},
        // A magnet volume beyond what the largest magnet gives (after the
        // driver notes' second line).
        {"huge-magnet-volume.tundo", replaced(tundoLines, 250, "1E+30"), "L341 251 L353 MagnetVolume (dm³) -7.853981 × 10¹⁷ 7.853981 × 10¹⁷"},
        // What a power cut can leave: no bytes, or NUL bytes, which read as
        // empty values only. Neither holds a project.
        {"empty.pbp", "", "L342 1 L350"},
        {"nul.pbp", std::string(65536, '\0'), "L342 1 L350"},
        // A code no version writes, named at its line or item: the box
        // type, the arrangement, the coils, an alignment row, a switch.
        {"box-type-7.pgt", firstItem(pgtLines, 2, "8"), "L341 3 L362 TipoSistema 0 4"},
        {"box-type-1000.pgt", firstItem(pgtLines, 2, "1000"), "L341 3 L362 TipoSistema 0 4"},
        {"box-type-minus-1.pgt", firstItem(pgtLines, 2, "-1"), "L341 3 L362 TipoSistema 0 4"},
        {"arrangement-7.pgt", firstItem(pgtLines, 5, "7"), "L341 6 L362 Configurazione 1 4"},
        {"coils-5.pgt", nthItem(pgtLines, 5, 1, "5"), "L341 6 L362 Bobine 0 1"},
        {"box-type-9.tundo", replaced(tundoLines, tundoLine(slot::TipoSistema), "9"),
         "L341 " + std::to_string(tundoLine(slot::TipoSistema) + 1) + " L362 TipoSistema -1 3"},
        {"box-type-huge.tundo", replaced(tundoLines, tundoLine(slot::TipoSistema), "1E+30"),
         "L341 " + std::to_string(tundoLine(slot::TipoSistema) + 1) + " L362 TipoSistema -1 3"},
        {"arrangement-7.tundo", replaced(tundoLines, tundoLine(slot::Configurazione), "7"),
         "L341 " + std::to_string(tundoLine(slot::Configurazione) + 1) + " L362 Configurazione 0 3"},
        {"coils-5.tundo", replaced(tundoLines, tundoLine(slot::Bobine), "5"),
         "L341 " + std::to_string(tundoLine(slot::Bobine) + 1) + " L362 Bobine 0 1"},
        {"alignment-below-none.tundo", replaced(tundoLines, tundoLine(slot::AllineamentoReflex), "-5"),
         "L341 " + std::to_string(tundoLine(slot::AllineamentoReflex) + 1) + " L362 AllineamentoReflex -1 1 × 10⁹"},
        {"passive-switch-5.tundo", replaced(tundoLines, tundoLine(slot::FiltroPassivoAbilitato), "5"),
         "L341 " + std::to_string(tundoLine(slot::FiltroPassivoAbilitato) + 1) + " L356"},
        {"room-switch-text.tundo", replaced(tundoLines, tundoLine(slot::AmbienteAbilitato), ".5"),
         "L341 " + std::to_string(tundoLine(slot::AmbienteAbilitato) + 1) + " L356"},
        {"box-type-7.pbp", PbpFile(boxType7, {}), "L342 10 L362 TipoSistema -1 3"},
        {"arrangement-9.pbp", PbpFile(arrangement9, {}), "L342 11 L362 Configurazione 0 4"},
        // An absorption coefficient is a share of the sound, 0 to 1.
        {"negative-absorption.tundo", replaced(tundoLines, tundoLine(slot::Assorbimento1), "-.5"),
         "L341 " + std::to_string(tundoLine(slot::Assorbimento1) + 1) + " L353 Assorbimento1 0 1"},
        {"absorption-5.tundo", replaced(tundoLines, tundoLine(slot::Assorbimento6), "5"),
         "L341 " + std::to_string(tundoLine(slot::Assorbimento6) + 1) + " L353 Assorbimento6 0 1"},
        // A measured curve the driver stores, as the value it stands for:
        // the model's plus the deviation stored (grid point 100).
        {"loud-curve.tundo", replaced(tundoLines, curveLine(100, 0), "1E+30"),
         "L341 " + std::to_string(curveLine(100, 0) + 1) + " L359 -1000 1000"},
        {"negative-impedance.tundo", replaced(tundoLines, curveLine(100, 2), "-100"),
         "L341 " + std::to_string(curveLine(100, 2) + 1) + " L360 0 100000"},
    };
    // Renders each id as "L<n>" with as many placeholders as that message takes, so the expected
    // texts show which arguments were filled in.
    ctx.LanguageString = [](int n) {
        if (n == 341 || n == 342) return std::string("L") + std::to_string(n) + " %1 %2";
        if (n == 353 || n == 362 || n == 487) return "L" + std::to_string(n) + " %1 %2 %3";
        if (n == 359 || n == 360) return "L" + std::to_string(n) + " %1 %2";
        if (n == 351) return std::string("L351 %1");
        return "L" + std::to_string(n);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.content);
        ui.shown.clear();
        ProjectFileData out = Sentinel();
        std::string fileName = Path(c.name);
        EXPECT_FALSE(LoadProject(ctx, state, fileName, out, true));
        ASSERT_EQ(ui.shown.size(), 1u);
        // The whole text: the file line with its message id, a line break, then the location and
        // the problem.
        EXPECT_EQ(ui.shown[0].text, "File: " + Path(c.name) + " - L308\n" + c.where);
    }
}

TEST_F(ProjectDispatch, NewerVersionIsRefusedWithItsOwnMessage) {
    std::vector<std::string> lines = Lines(EncodeTundo(SampleTundo()));
    // A version above 2, refused by the dispatch with its own message.
    lines[0] = "3";
    Write("new.tundo", JoinCrLf(lines));
    ProjectFileData out = Sentinel();
    std::string fileName = Path("new.tundo");
    EXPECT_FALSE(LoadProject(ctx, state, fileName, out, true));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    ASSERT_EQ(ui.shown.size(), 1u);
    // Named, as every refused file is (it named none).
    EXPECT_EQ(ui.shown[0].text, "L138\rFile: " + Path("new.tundo"));
    EXPECT_EQ(ui.shown[0].icon, MessageIcon::Critical);
    EXPECT_EQ(out.values, Sentinel().values);
}

TEST_F(ProjectDispatch, MissingFileAndCancelledDialogFailSilently) {
    ProjectFileData out = Sentinel();
    std::string fileName = Path("none.pgt");
    // A missing file fails without the message checked here.
    EXPECT_FALSE(LoadProject(ctx, state, fileName, out, true));
    EXPECT_TRUE(ctx.ErroreCalcolo);

    // One empty answer from the file dialog, which counts as a cancel.
    ui.files = {""};
    fileName = "keep.pgt";
    EXPECT_FALSE(LoadProject(ctx, state, fileName, out, false));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    // A cancelled dialog leaves the given name as it was.
    EXPECT_EQ(fileName, "keep.pgt");
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(out.values, Sentinel().values);
}

TEST_F(ProjectDispatch, OpenDialogStartsInTheProjectFolderAndFillsAnEmptyRegistryFolder) {
    Write("p.pgt", EncodePgt(SampleProject(0)));
    // The dialog must open in this folder, trailing slash included.
    state.ProjectFolder = dir + "/";
    std::string registry;
    ui.files = {Path("p.pgt")};
    ProjectFileData out;
    std::string fileName = "p.pgt";
    ASSERT_TRUE(LoadProject(ctx, state, fileName, out, false, {&registry}));
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(ui.lastFolder, dir + "/");
    EXPECT_EQ(ui.lastFilter, "L97|*.PGT;*.PBP;*.TUNDO|Tundo - L100 Tundo|*.TUNDO|PGT - L100|*.PGT|PBP - L100 Quenfield|*.PBP");
    EXPECT_EQ(fileName, Path("p.pgt"));
    // An empty registry folder is filled with the chosen file's folder, without a trailing slash.
    EXPECT_EQ(registry, dir);
    EXPECT_EQ(out.values[slot::TipoSistema], Variant(0));
    // Loading records the project's driver path as the current speaker file.
    EXPECT_EQ(state.SpeakerFile, "/home/u/drivers/w8.spk");
}

TEST_F(ProjectDispatch, ReadOnlyFilesOpenAndAreNotOverwritten) {
    Write("ro.tundo", EncodeTundo(SampleTundo()));
    // Read-only for everyone; loading must still work.
    ASSERT_EQ(chmod(Path("ro.tundo").c_str(), 0444), 0);
    ProjectFileData out;
    std::string fileName = Path("ro.tundo");
    ASSERT_TRUE(LoadProject(ctx, state, fileName, out, true));
    EXPECT_EQ(out.values[slot::Vb], SampleTundo().values[slot::Vb]);

    const std::string before = Read("ro.tundo");
    ProjectFileData other = SampleProject(0);
    // A save over the read-only file fails with one message and leaves the file's bytes unchanged.
    EXPECT_FALSE(SaveProject(ctx, state, fileName, other, true));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(Read("ro.tundo"), before);
}

TEST_F(ProjectDispatch, SaveNamesTheProjectAfterTheFile) {
    Progetto live;
    struct Case {
        const char* file;
        const char* expectedName;
        const char* written;
    } cases[] = {{"My.box.pgt", "My", "My.box.pgt"},
                 {"LastProject.TUNDO", "Test box", "LastProject.TUNDO"},
                 {"plain.tundo", "plain", "plain.tundo"},
                 {"notes.txt", "notes", "notes.txt.tundo"},
                 {"noext", "noext", "noext.tundo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ProjectFileData d = SampleProject(1);
        std::string fileName = Path(c.file);
        // A silent save that passes the live project, so its name changes along with the saved
        // data.
        ASSERT_TRUE(SaveProject(ctx, state, fileName, d, true, {}, &live));
        EXPECT_EQ(fileName, Path(c.written));
        EXPECT_EQ(state.ProjectFile, Path(c.written));
        EXPECT_EQ(d.values[slot::NomeProgetto], Variant(c.expectedName));
        EXPECT_EQ(live.Valori[slot::NomeProgetto], Variant(c.expectedName));
        EXPECT_TRUE(FileExists(Path(c.written)));
        ProjectFileData back;
        std::string readName = Path(c.written);
        ASSERT_TRUE(LoadProject(ctx, state, readName, back, true));
        EXPECT_EQ(back.values[slot::Vb], d.values[slot::Vb]);
    }
    // The appended extension means that "notes.txt" itself was never written.
    EXPECT_FALSE(FileExists(Path("notes.txt")));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ProjectDispatch, CancelledSaveAsKeepsTheProjectFile) {
    state.ProjectFile = Path("current.pgt");
    // The trailing slash is trimmed when the folder is stored, so it comes back as dir.
    std::string registry = dir + "/";
    ui.files = {""};
    ProjectFileData d = SampleProject(0);
    std::string fileName = "current.pgt";
    EXPECT_FALSE(SaveProject(ctx, state, fileName, d, false, {&registry}));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(state.ProjectFile, Path("current.pgt"));
    EXPECT_EQ(fileName, "current.pgt");
    EXPECT_EQ(registry, dir);
    EXPECT_EQ(ui.lastFolder, dir + "/");
    // The current file's name is proposed, and only formats that hold the project are offered,
    // .tundo first and as the default.
    EXPECT_EQ(ui.lastProposed, "current.pgt");
    EXPECT_EQ(ui.lastFilter, "Tundo - L100 Tundo|*.TUNDO|PGT - L100|*.PGT");
    EXPECT_EQ(ui.lastDefaultExtension, "*.TUNDO");
}

// A Save As that cannot write its file (its folder removed while the dialog
// was open, a read-only file the user agreed to replace, a folder of that
// name) says so naming the file, writes nothing, and the project keeps the
// file it had: a later save or the exit does not take the unwritten file for
// the project's own.
TEST_F(ProjectDispatch, AFailedSaveAsKeepsTheProjectFile) {
    // A file that cannot be written over, and a folder with a .tundo name.
    Write("ro.tundo", "read-only");
    ASSERT_EQ(chmod(Path("ro.tundo").c_str(), 0444), 0);
    ASSERT_TRUE(CreateFolders(Path("folder.tundo")));
    for (const char* name : {"gone/box.tundo", "ro.tundo", "folder.tundo"}) {
        SCOPED_TRACE(name);
        state.ProjectFile = Path("current.tundo");
        ui.shown.clear();
        // "gone/box.tundo" lies in a folder that does not exist.
        ui.files = {Path(name)};
        // Agrees to replace, so the failure comes from the write itself.
        ui.answers = {true};  // replace
        ProjectFileData d = SampleProject(0);
        std::string fileName = state.ProjectFile;
        EXPECT_FALSE(SaveProject(ctx, state, fileName, d, false));
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_EQ(ui.shown.size(), 1u);
        // The message names the file that failed.
        EXPECT_NE(ui.shown[0].text.find(Path(name)), std::string::npos) << ui.shown[0].text;
        EXPECT_EQ(state.ProjectFile, Path("current.tundo"));
        EXPECT_EQ(fileName, Path("current.tundo"));
    }
    // The failed save did not create the missing folder.
    EXPECT_FALSE(FolderExists(Path("gone")));
    EXPECT_EQ(Read("ro.tundo"), "read-only");
}

TEST_F(ProjectDispatch, SaveAsAnotherExtensionAsksBeforeOverwritingTheNameItWrites) {
    Write("a.txt.tundo", "old");
    // "a.txt" becomes "a.txt.tundo", which already exists.
    ui.files = {Path("a.txt")};
    // The replace question is answered no.
    ui.answers = {false};
    ProjectFileData d = SampleProject(0);
    std::string fileName;
    EXPECT_FALSE(SaveProject(ctx, state, fileName, d, false));
    // Asked once, about the name actually written, and nothing was saved.
    EXPECT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(Read("a.txt.tundo"), "old");
}

TEST(ProjectFormats, APgtFileHoldsEveryBoxButTheDoubleReflex) {
    struct Case {
        const char* extension;
        int boxType;
        bool holds;
    } cases[] = {{".pgt", -1, true},   {".pgt", 0, true},   {".pgt", 1, true},   {".pgt", 2, true},
                 {".pgt", 3, false},   {".tundo", -1, true}, {".tundo", 3, true}, {".pbp", 0, false},
                 {".txt", 0, false}};
    for (const Case& c : cases) {
        ProjectFileData data;
        data.values[slot::TipoSistema] = Variant(c.boxType);
        EXPECT_EQ(FormatHoldsProject(c.extension, data), c.holds) << c.extension << " " << c.boxType;
    }
}

// A .pgt file has no place for the passive filter's inductor, the room,
// the symmetric box's absorbent, the driver's measured curves, a magnet
// volume given with the driver nor port end corrections of the project's
// own: a project with any of them is not held, and the refusal names each
// part it would lose, as a list. A capacitor alone, a room switched off with
// no sizes or with the room a new project starts from (which a .pgt file
// reopens with), a symmetric box without absorbent, a sealed box with a
// stray absorbent slot, the magnet volume the magnet's sizes give or one
// corrected port end, as a .pgt file reopens with, is held.
TEST(ProjectFormats, APgtFileHoldsNeitherTheInductorTheRoomTheAbsorbentNorMeasuredCurves) {
    using P = ProjectPart;
    // A negative index -1 - p stands for driver parameter p.
    constexpr auto driver = [](int p) { return -1 - p; };
    // Both are encoded as driver parameters via -1 - p.
    constexpr int kCurves = driver(parameter::CurvesPresent);
    constexpr int kMagnetVolume = driver(parameter::MagnetVolume);
    struct Case {
        const char* name;
        int boxType;
        std::vector<std::pair<int, Variant>> set;
        std::vector<ProjectPart> lost;
        const char* named;
    } cases[] = {
        {"capacitor only", 1, {{slot::C, Variant(330.0f)}, {slot::FiltroPassivoAbilitato, Variant(true)}}, {}, ""},
        {"inductor", 1, {{slot::C, Variant(330.0f)}, {slot::L, Variant(1.5f)}, {slot::FiltroPassivoAbilitato, Variant(true)}},
         {P::Inductor}, "the passive filter's inductor"},
        // A .pgt file writes a filter switched off as no filter: its
        // capacitor would reopen as 0.
        {"capacitor of a filter switched off", 1, {{slot::C, Variant(330.0f)}, {slot::FiltroPassivoAbilitato, Variant(false)}},
         {P::SwitchedOffPassiveFilter}, "the values of the passive filter switched off"},
        {"a filter switched off without values", 1, {{slot::C, Variant(0.0f)}, {slot::FiltroPassivoAbilitato, Variant(false)}},
         {}, ""},
        {"inductor of a filter switched off", 0, {{slot::L, Variant(1.5f)}}, {P::Inductor}, "inductor"},
        {"room", 1, {{slot::Larghezza, Variant(4.0f)}, {slot::Altezza, Variant(2.5f)}, {slot::Profondita, Variant(5.0f)},
                     {slot::AmbienteAbilitato, Variant(true)}}, {P::Room}, "the room"},
        {"room switched on without sizes", 1, {{slot::AmbienteAbilitato, Variant(true)}}, {P::Room}, "the room"},
        {"room switched off, no sizes", 1, {{slot::AmbienteAbilitato, Variant(false)}}, {}, ""},
        {"a new project's room, switched off", 1,
         {{slot::Larghezza, Variant(4.0f)}, {slot::Altezza, Variant(3.0f)}, {slot::Profondita, Variant(5.0f)},
          {slot::PosizioneX, Variant(50.0f)}, {slot::PosizioneY, Variant(50.0f)}, {slot::PosizioneZ, Variant(30.0f)},
          {slot::VolumeAmbiente, Variant(60.0f)}, {slot::AmbienteAbilitato, Variant(false)}},
         {}, ""},
        {"a room of its own, switched off", 1, {{slot::Larghezza, Variant(4.5f)}, {slot::AmbienteAbilitato, Variant(false)}},
         {P::Room}, "the room"},
        {"the driver's own place in a room switched off", 1, {{slot::PosizioneZ, Variant(80.0f)}}, {P::Room}, "the room"},
        {"symmetric box full of absorbent", 2, {{slot::AssorbenteSim1, Variant(1)}, {slot::AssorbenteSim2, Variant(1)}},
         {P::SymmetricAbsorbent}, "the absorbent of the symmetric band-pass box"},
        {"symmetric box, sealed chamber's list only", 2, {{slot::AssorbenteSim2, Variant(1)}}, {P::SymmetricAbsorbent},
         "absorbent"},
        {"symmetric box without absorbent", 2, {{slot::AssorbenteSim1, Variant(0)}, {slot::AssorbenteSim2, Variant(0)}},
         {}, ""},
        {"sealed box, a symmetric absorbent left from before", 0, {{slot::AssorbenteSim2, Variant(1)}}, {}, ""},
        {"driver with measured curves", 1, {{kCurves, Variant(-1.0f)}}, {P::MeasuredCurves},
         "the driver's measured curves"},
        {"driver without measured curves", 1, {{kCurves, Variant(0.0f)}}, {}, ""},
        {"a magnet volume given with the driver", 1, {{kMagnetVolume, Variant(2.0f)}}, {P::MagnetVolume},
         "the driver's own magnet volume"},
        {"the magnet volume its magnet's sizes give, as a file writes it", 1,
         {{driver(parameter::Am), Variant(20.0f)}, {driver(parameter::Dm), Variant(100.0f)},
          {kMagnetVolume, Variant("0.1570796")}},
         {}, ""},
        {"a magnet volume other than its magnet's sizes give", 1,
         {{driver(parameter::Am), Variant(20.0f)}, {driver(parameter::Dm), Variant(100.0f)},
          {kMagnetVolume, Variant(0.2f)}},
         {P::MagnetVolume}, "magnet volume"},
        {"no magnet volume given", 1, {{kMagnetVolume, Variant(0.0f)}}, {}, ""},
        {"the port's first end corrected", 1, {{slot::CorrezioneEstremo1, Variant(true)}}, {P::PortEndCorrections},
         "the port's end corrections"},
        {"the port's second end plain", 2, {{slot::CorrezioneEstremo2, Variant(false)}}, {P::PortEndCorrections},
         "end corrections"},
        {"the end corrections a .pgt file reopens with", 1,
         {{slot::CorrezioneEstremo1, Variant(false)}, {slot::CorrezioneEstremo2, Variant(true)}}, {}, ""},
        {"the other end corrected, the same length", 1,
         {{slot::CorrezioneEstremo1, Variant(true)}, {slot::CorrezioneEstremo2, Variant(false)}}, {}, ""},
        {"two parts", 1, {{slot::L, Variant(2.0f)}, {slot::Profondita, Variant(6.0f)}}, {P::Inductor, P::Room},
         "no place for the passive filter's inductor and the room,"},
        {"everything", 3,
         {{slot::L, Variant(2.0f)}, {slot::Profondita, Variant(6.0f)}, {kCurves, Variant(-1.0f)},
          {kMagnetVolume, Variant(2.0f)}, {slot::CorrezioneEstremo1, Variant(true)}},
         {P::DoubleReflexBox, P::Inductor, P::Room, P::MeasuredCurves, P::MagnetVolume, P::PortEndCorrections},
         "the double-reflex box, the passive filter's inductor, the room, the driver's measured curves, the driver's "
         "own magnet volume and the port's end corrections"},
    };
    // A default context, so the refusal texts are the built-in English ones the cases search for.
    ProgramContext ctx;  // no language file: the English texts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectFileData data;
        data.values[slot::TipoSistema] = Variant(c.boxType);
        for (const auto& [index, value] : c.set) {
            // Decodes -1 - p back to parameter p; indexes from 0 up are project slots.
            if (index < 0) data.parameters[static_cast<std::size_t>(-1 - index)] = value;
            else data.values[static_cast<std::size_t>(index)] = value;
        }
        // Exactly the lost parts, in the order listed.
        EXPECT_EQ(PartsFormatCannotHold(".pgt", data), c.lost);
        EXPECT_EQ(FormatHoldsProject(".pgt", data), c.lost.empty());
        EXPECT_TRUE(PartsFormatCannotHold(".tundo", data).empty());
        EXPECT_TRUE(FormatHoldsProject(".tundo", data));
        if (!c.lost.empty()) {
            // The refusal names each lost part; a case checks only a piece of that text.
            EXPECT_NE(FormatRefusalText(ctx, ".pgt", data).find(c.named), std::string::npos);
        }
    }
    // A .pgt file reopens with a new project's room, switched off: such a
    // project can be saved as .pgt again.
    ProjectFileData data;
    // Only the box type is set; the rest of the project comes from what the reader fills in.
    data.values[slot::TipoSistema] = Variant(1);
    const ProjectFileData read = DecodePgt(EncodePgt(data));
    for (const int k : {slot::Larghezza, slot::Altezza, slot::Profondita, slot::PosizioneX, slot::PosizioneY,
                        slot::PosizioneZ}) {
        // Every room size and position reads back as its slot's default.
        EXPECT_EQ(read.values[static_cast<std::size_t>(k)].toDouble(), ProjectSlot(k).defaultNumber) << k;
    }
    EXPECT_FALSE(read.values[slot::AmbienteAbilitato].toBool());
    // A project read from .pgt can be saved as .pgt again.
    EXPECT_TRUE(FormatHoldsProject(".pgt", read));
}

// The design a project file holds, compared as far as a format keeps it.
TEST(ProjectFormats, TwoProjectsHoldTheSameDesignWhenTheirFormatKeepsTheSameValues) {
    ProjectFileData a = SampleProject(1), b = SampleProject(1);
    b.values[slot::NomeProgetto] = Variant("another name");
    b.values[slot::Data] = Variant("01/02/2003");
    // The name and the date are not part of the design.
    EXPECT_TRUE(SameDesignInFormat(".tundo", a, b)) << "the name and the date are not the design";
    b.values[slot::Vb] = Variant(b.values[slot::Vb].toDouble() + 1);
    EXPECT_FALSE(SameDesignInFormat(".tundo", a, b));
    // Vb is kept by .pgt too, so a changed Vb is a different design there as well.
    EXPECT_FALSE(SameDesignInFormat(".pgt", a, b));
    b = SampleProject(1);
    b.parameters[parameter::Fs] = Variant(b.parameters[parameter::Fs].toDouble() + 1);
    // A changed driver parameter is a different design too.
    EXPECT_FALSE(SameDesignInFormat(".tundo", a, b));
}

// Each part a .pgt file cannot hold is refused by name before anything is
// written, over a new file or an existing one.
TEST_F(ProjectDispatch, APartAPgtFileCannotHoldIsRefusedBeforeAnythingIsWritten) {
    // An existing file whose bytes must survive every refused save.
    Write("existing.pgt", "kept as it was");
    const struct {
        const char* part;
        int boxType;
        void (*set)(ProjectFileData&);
    } cases[] = {
        {"inductor", 1, [](ProjectFileData& d) { d.values[slot::L] = Variant(1.5f); }},
        {"room", 1, [](ProjectFileData& d) { d.values[slot::Larghezza] = Variant(1.5f); }},
        {"symmetric absorbent", 2,
         [](ProjectFileData& d) {
             d.values[slot::AssorbenteSim1] = Variant(1);
             d.values[slot::AssorbenteSim2] = Variant(1);
         }},
        {"measured curves", 0, [](ProjectFileData& d) { d.parameters[parameter::CurvesPresent] = Variant(-1.0f); }},
        {"the driver's own magnet volume", 1,
         [](ProjectFileData& d) { d.parameters[parameter::MagnetVolume] = Variant(2.0f); }},
        {"port end corrections", 1, [](ProjectFileData& d) { d.values[slot::CorrezioneEstremo2] = Variant(false); }},
    };
    for (const auto& c : cases) {
        for (const char* name : {"new.pgt", "existing.pgt"}) {
            SCOPED_TRACE(std::string(c.part) + " " + name);
            ui.shown.clear();
            ProjectFileData d = SampleProject(c.boxType);
            c.set(d);
            std::string fileName = Path(name);
            EXPECT_FALSE(SaveProject(ctx, state, fileName, d, true));
            EXPECT_TRUE(ctx.ErroreCalcolo);
            ASSERT_EQ(ui.shown.size(), 1u);
            // The message is the file path followed by message L441.
            EXPECT_EQ(ui.shown[0].text, Path(name) + "\nL441");
        }
    }
    // Neither the existing file nor a new one was touched.
    EXPECT_EQ(Read("existing.pgt"), "kept as it was");
    EXPECT_FALSE(FileExists(Path("new.pgt")));
}

TEST_F(ProjectDispatch, SaveOffersTheFormatsThatHoldTheProjectTundoFirstUnderTheProjectsName) {
    struct Case {
        int boxType;
        // An empty string means the project has no file yet, so its name is proposed.
        std::string given;  // the project's file as the caller passes it
        std::string proposed;
        std::string filter;
        bool absorbent = false;  // a symmetric box with absorbent
    } cases[] = {
        {0, "", "Test box.tundo", "Tundo - L100 Tundo|*.TUNDO|PGT - L100|*.PGT"},
        {3, "", "Test box.tundo", "Tundo - L100 Tundo|*.TUNDO"},
        {1, Path("kept.pgt"), Path("kept.pgt"), "Tundo - L100 Tundo|*.TUNDO|PGT - L100|*.PGT"},
        // A double-reflex project opened from a .pgt file is proposed as .tundo.
        {3, Path("old.box.pgt"), Path("old.box.tundo"), "Tundo - L100 Tundo|*.TUNDO"},
        // So is a symmetric box that took absorbent since.
        {2, Path("filled.pgt"), Path("filled.tundo"), "Tundo - L100 Tundo|*.TUNDO", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxType);
        ui.files = {""};
        ProjectFileData d = SampleProject(c.boxType);
        // Both symmetric absorbent slots are set to 1.
        if (c.absorbent) d.values[slot::AssorbenteSim2] = d.values[slot::AssorbenteSim1] = Variant(1);
        std::string fileName = c.given;
        // The single empty dialog answer cancels, so only the proposal and the filter are checked.
        EXPECT_FALSE(SaveProject(ctx, state, fileName, d, false));
        // Double-reflex and symmetric-with-absorbent projects are proposed as .tundo, and the
        // filter offers no .pgt for them.
        EXPECT_EQ(ui.lastProposed, c.proposed);
        EXPECT_EQ(ui.lastFilter, c.filter);
        EXPECT_EQ(ui.lastDefaultExtension, "*.TUNDO");
    }
}

TEST_F(ProjectDispatch, ADoubleReflexProjectIsRefusedAsPgtBeforeAnythingIsWritten) {
    Write("existing.pgt", "kept as it was");
    state.ProjectFile = Path("current.tundo");
    Progetto live;
    live.Valori[slot::NomeProgetto] = Variant("Test box");
    struct Case {
        const char* name;
        bool silent;
    } cases[] = {{"new.pgt", true}, {"existing.pgt", true}, {"typed.PGT", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.shown.clear();
        ui.files = {Path(c.name)};
        ui.answers = {true};  // replace an existing file
        ProjectFileData d = SampleProject(3);
        // The dialog case passes no name and takes it from ui.files.
        std::string fileName = c.silent ? Path(c.name) : std::string();
        EXPECT_FALSE(SaveProject(ctx, state, fileName, d, c.silent, {}, &live));
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, Path(c.name) + "\nL441");
        // The project keeps its file, and neither name changes.
        EXPECT_EQ(state.ProjectFile, Path("current.tundo"));
        EXPECT_EQ(d.values[slot::NomeProgetto], Variant("Test box"));
        EXPECT_EQ(live.Valori[slot::NomeProgetto], Variant("Test box"));
    }
    EXPECT_EQ(Read("existing.pgt"), "kept as it was");
    EXPECT_FALSE(FileExists(Path("new.pgt")));
    EXPECT_FALSE(FileExists(Path("typed.PGT")));
    // Nothing was left behind either.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
    // Only existing.pgt is in the folder: no temporary or partial file was left.
    EXPECT_EQ(files, 1u);
}

TEST_F(ProjectDispatch, ADoubleReflexProjectComesBackFromTundoWithEverySlot) {
    ProjectFileData d = SampleProject(3);
    float x = 11.5f;
    // Each double-reflex slot gets its own value, 11.5 then steps of 0.75.
    for (int s = slot::Vb1; s <= slot::AssorbenteDR2; ++s) {
        d.values[static_cast<std::size_t>(s)] = Variant(x);
        x += 0.75f;
    }
    d.values[slot::AllineamentoDR] = Variant(2);
    std::string fileName = Path("Double.tundo");
    ASSERT_TRUE(SaveProject(ctx, state, fileName, d, true));
    ProjectFileData back;
    ASSERT_TRUE(LoadProject(ctx, state, fileName, back, true));
    // A whole single value is written as a whole number: the same value.
    auto same = [](const Variant& a, const Variant& b) {
        // Numbers are compared by value, since a whole single may come back as an integer kind.
        if (a.isNumeric() && b.isNumeric()) return a.toDouble() == b.toDouble();
        return a == b;
    };
    for (std::size_t s = 0; s < d.values.size(); ++s)
        EXPECT_TRUE(same(back.values[s], d.values[s])) << "slot " << s << ": " << back.values[s].toText() << " for "
                                                       << d.values[s].toText();
    for (std::size_t i = 0; i < d.parameters.size(); ++i)
        EXPECT_TRUE(same(back.parameters[i], d.parameters[i])) << "parameter " << i;
}

// A save by the user over a project file that changed on disk since this
// window read or wrote it asks first, naming the file; the answer keeps the
// file (nothing written, the project keeps its file) or replaces it. A file
// as it was read or written, one never read here, one gone since, or a
// silent save (the last project, a hand-off) asks nothing.
TEST_F(ProjectDispatch, ASaveOverAFileChangedSinceItWasReadOrWrittenAsksFirst) {
    enum class Since { Unchanged, Changed, NeverRead, Gone };
    const struct {
        const char* name;
        Since since;
        bool silent;
        // Scripted answers: -1 keeps the changed file and 0 replaces it.
        std::deque<int> choices;
        bool asked, written;
    } cases[] = {
        {"unchanged", Since::Unchanged, false, {}, false, true},
        {"changed, kept", Since::Changed, false, {-1}, true, false},
        {"changed, replaced", Since::Changed, false, {0}, true, true},
        {"changed, silent", Since::Changed, true, {}, false, true},
        {"never read here", Since::NeverRead, false, {}, false, true},
        {"gone", Since::Gone, false, {}, false, true},
    };
    const std::string theirs = EncodeTundo(SampleProject(0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state each case, so no earlier read or write is remembered.
        state = ProjectFileState{};
        const std::string path = Path("box.tundo");
        Write("box.tundo", EncodeTundo(SampleProject(1)));
        // A load records the file as this window last saw it.
        if (c.since != Since::NeverRead) {
            ProjectFileData read;
            std::string name = path;
            ASSERT_TRUE(LoadProject(ctx, state, name, read, true));
        }
        // Another content is written after the read, as if saved elsewhere.
        if (c.since == Since::Changed) Write("box.tundo", theirs);
        if (c.since == Since::Gone) {
            ASSERT_TRUE(RemoveFile(path));
        }
        // The project's own file is another one, so box.tundo is a save-as target.
        state.ProjectFile = Path("current.tundo");
        ui.askedChoice.clear();
        ui.files = {path};
        // Answers yes to the ordinary replace question for an existing file.
        ui.answers = {true};  // the ordinary question of a file that exists
        ui.choices = c.choices;
        ProjectFileData mine = SampleProject(2);
        std::string fileName = path;
        EXPECT_EQ(SaveProject(ctx, state, fileName, mine, c.silent), c.written);
        // The changed-file question is asked once only when the file changed and the save was not
        // silent.
        ASSERT_EQ(ui.askedChoice.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(ui.askedChoice[0].text, "L473");
            EXPECT_EQ(ui.askedChoice[0].choices, std::vector<std::string>{"L474"});
            EXPECT_EQ(ui.askedChoice[0].cancel, "L475");
        }
        EXPECT_EQ(ctx.ErroreCalcolo, !c.written);
        EXPECT_EQ(state.ProjectFile, c.written ? path : Path("current.tundo"));
        // The file holds the other content exactly when nothing was written.
        EXPECT_EQ(Read("box.tundo") == theirs, !c.written);
        if (!c.written) continue;
        // What this window wrote is the file as it last saw it.
        ui.askedChoice.clear();
        ui.files = {path};
        ui.answers = {true};
        EXPECT_TRUE(SaveProject(ctx, state, fileName, mine, false));
        EXPECT_TRUE(ui.askedChoice.empty());
    }
}
