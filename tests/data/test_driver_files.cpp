/*
 * Round trips, reading rules and refusals of driver files in five formats: .spk and .mis share one
 * text layout, .speaker adds the stored curves, .pbs is a run of typed values, and .crw is a
 * measurement table followed by a parameter line. The FileTest fixture supplies `ctx`, a `ui`
 * recorder of shown messages, questions and dialog answers, a working folder `dir`, and
 * Path/Read/Write helpers. Most cases build SampleDriver, save or encode it, and split the bytes
 * into lines with Lines. They then damage one line through Replaced or cut the file with JoinCrLf,
 * load it into a fresh clsLoudspeaker, and check the parameters, the curves and what `ui.shown`
 * received. A refused load is expected to return false, show exactly one message and leave the
 * driver as SameDriver saw it before.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/files.h"
#include "common/text_record.h"
#include "data/driver_completeness.h"
#include "data/driver_files.h"
#include "data/file_items.h"
#include "data/typed_values.h"
#include "data/file_test_support.h"
#include "common/frequency_grid.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"

using namespace zeph;
using zeph::testing::FileTest;
using zeph::testing::Lines;

namespace {

// Gives nearly every parameter a distinct value so that a value landing in the wrong item shows up
// in the exact line checks. For example, D 130 and Fs 38.5 open the second .spk line
// "130,38.5,...", and the date 2004-05-06 is written as "06/05/04".
clsLoudspeaker SampleDriver() {
    clsLoudspeaker d;
    const std::pair<int, Variant> values[] = {
        {parameter::Type, Variant(0.0f)},
        {parameter::Name, Variant("Woofer 6.5")},
        {parameter::Text2, Variant("Maker")},
        {parameter::Zn, Variant(8.0f)},
        {parameter::Dn, Variant(165.0f)},
        {parameter::Df, Variant(150.5f)},
        {parameter::Pt, Variant(70.0f)},
        {parameter::Date, Variant::FromDate(DateFromParts({2004, 5, 6}))},
        {parameter::Text8, Variant("spare")},
        {parameter::D, Variant(130.0f)},
        {parameter::Xmx, Variant(4.5f)},
        {parameter::Fs, Variant(38.5f)},
        {parameter::Re, Variant(5.6f)},
        {parameter::ZFLe, Variant(7.1f)},
        {parameter::Mms, Variant(14.2f)},
        {parameter::Vas, Variant(21.3f)},
        {parameter::Cms, Variant(1.2f)},
        {parameter::Qts, Variant(0.36f)},
        {parameter::Qes, Variant(0.39f)},
        {parameter::Qms, Variant(4.75f)},
        {parameter::Bxl, Variant(6.9f)},
        {parameter::Spl, Variant(87.5f)},
        {parameter::Le, Variant(0.62f)},
        {parameter::FLe, Variant(1.0f)},
        {parameter::Zo, Variant(48.0f)},
        {parameter::Z12, Variant(16.4f)},
        {parameter::F1, Variant(30.0f)},
        {parameter::F2, Variant(49.0f)},
        {parameter::MaTest, Variant(10.0f)},
        {parameter::FMa, Variant(29.5f)},
        {parameter::Sd, Variant(132.7f)},
        {parameter::Qa, Variant(0.707f)},
        {parameter::Fa, Variant(4000.0f)},
        {parameter::Slope, Variant(-0.5f)},
        {parameter::Notes, Variant("Paper cone\r\nrubber surround")},
        {parameter::Am, Variant(15.0f)},
        {parameter::Dm, Variant(90.0f)},
        {parameter::Offset, Variant(1.25f)},
        {parameter::DoubleCoil, Variant(false)},
        {parameter::Sd2Cms, Variant(2.1e-6f)},
        {parameter::Dfl, Variant(2.5f)},
        {parameter::Sfl, Variant(3.0f)},
        {parameter::OffAxisAngle, Variant(45.0f)},
        {parameter::PMax, Variant(60.0f)},
    };
    // The values are set in array order, one SetParameter call each, onto a default-constructed
    // driver; parameters not listed keep whatever the constructor gave them.
    for (const auto& [i, v] : values) d.SetParameter(i, v);
    return d;
}

std::string JoinCrLf(const std::vector<std::string>& lines, std::size_t count = std::string::npos) {
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < count; ++i) out += lines[i] + "\r\n";
    return out;
}

// Takes the lines by value, so the caller's vector stays untouched and one base file can be
// damaged differently in each case. `index` must lie within `lines`.
std::string Replaced(std::vector<std::string> lines, std::size_t index, const std::string& text) {
    lines[index] = text;
    return JoinCrLf(lines);
}

// Two drivers count as the same only if SameParameters agrees and every stored curve, 0 to
// stored_curve::Last, matches at every grid point with exact float equality.
bool SameDriver(const clsLoudspeaker& a, const clsLoudspeaker& b) {
    if (!a.SameParameters(b)) return false;
    for (int c = 0; c <= stored_curve::Last; ++c)
        for (int p = 0; p < kGridPoints; ++p)
            if (a.Curve(c, p) != b.Curve(c, p)) return false;
    return true;
}

// An empty subclass, so the TEST_F names read as DriverFiles while every case gets a fresh
// FileTest fixture.
class DriverFiles : public FileTest {};

}  // namespace

// ------------------------------------------------------------------ .spk

TEST_F(DriverFiles, SpkFileRoundTripIsByteIdentical) {
    // Saves with the path given (`true` skips the dialog) and then pins the written layout line by
    // line before reading it back.
    clsLoudspeaker d = SampleDriver();
    std::string first = Path("w.spk");
    ASSERT_TRUE(d.Save(ctx, first, true));
    const std::string written = Read("w.spk");
    std::vector<std::string> lines = Lines(written);
    // Two description lines are written as they are.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "\"3.0\",\"Woofer 6.5\"");
    EXPECT_EQ(lines[1], "130,38.5,5.6,14.2,21.3,1.2,4.5");
    // The date is written day/month/two-digit year, then Text2, Text8 and PMax with two decimals.
    EXPECT_EQ(lines[6], "\"06/05/04\",\"Maker\",\"spare\",\"60.00\"");
    // The items are the description-line count (1 for two Notes lines), the coil item (0 because
    // DoubleCoil is false), then Am 15 and Dm 90.
    EXPECT_EQ(lines[8], "1,0,15,90");
    // Offset, Dfl and Sfl are quoted with two decimals, while OffAxisAngle 45 is quoted with none.
    EXPECT_EQ(lines[9], "\"1.25\",\"2.50\",\"3.00\",\"45\"");
    EXPECT_EQ(lines[10], "\"\",\"\",\"\",\"\"");
    EXPECT_EQ(lines[11], "\"Paper cone\"");
    EXPECT_EQ(lines[12], "\"rubber surround\"");

    clsLoudspeaker back;
    // The target is primed with a parameter the .spk layout has no item for, and with one curve
    // point. Loading must keep the first and clear the second, as the checks below show.
    back.SetParameter(parameter::MagnetVolume, Variant(0.25f));
    back.SetCurve(0, 10, 3.0f);
    ASSERT_TRUE(back.Load(ctx, first, true));
    EXPECT_EQ(back.Parameter(parameter::Fs), Variant(38.5f));
    EXPECT_EQ(back.Parameter(parameter::Name), Variant("Woofer 6.5"));
    EXPECT_EQ(back.Parameter(parameter::Date), Variant::FromDate(DateFromParts({2004, 5, 6})));
    EXPECT_EQ(back.Parameter(parameter::Notes), Variant("Paper cone\r\nrubber surround"));
    // A .spk carries no curves, so loading one records that none are present.
    EXPECT_EQ(back.Parameter(parameter::CurvesPresent), Variant(0.0f));
    EXPECT_EQ(back.Parameter(parameter::MagnetVolume), Variant(0.25f));  // not in the format: kept
    EXPECT_EQ(back.Curve(0, 10), 0.0f);

    // Saving exactly what was loaded must reproduce the first file byte for byte. Any value that
    // changes in reading, such as the date or the padding of the notes, would break this.
    std::string second = Path("again.spk");
    ASSERT_TRUE(back.Save(ctx, second, true));
    EXPECT_EQ(Read("again.spk"), written);
    // No message at any point: neither save nor load reported anything.
    EXPECT_TRUE(ui.shown.empty());
}

// Saves one base file and then, for each case, replaces a single line and loads the result. Each
// case's `line` index counts from 0.
TEST_F(DriverFiles, SpkReadingRules) {
    clsLoudspeaker d = SampleDriver();
    // Ten description lines, the last one not empty.
    const char* tenLines = "Paper cone\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nrubber surround";
    // The .spk layout puts the description lines last, from index 11, so these ten lines sit at
    // indices 11 to 20.
    d.SetParameter(parameter::Notes, Variant(tenLines));
    std::string name = Path("base.spk");
    ASSERT_TRUE(d.Save(ctx, name, true));
    const std::vector<std::string> lines = Lines(Read("base.spk"));

    // `check` receives the loaded driver and makes the case's own expectations. Keeping them as a
    // lambda lets each case look at different parameters.
    struct Case {
        const char* what;
        std::size_t line;
        const char* text;
        std::function<void(const clsLoudspeaker&)> check;
    };
    // Taken once before the loop for the "someday" case, whose unreadable date falls back to the
    // current time; the 0.01 tolerance absorbs the time the loop takes.
    const double now = Now();
    const Case cases[] = {
        {"a count of 0 reads ten description lines", 8, "0,0,15,90",
         [tenLines](const clsLoudspeaker& r) { EXPECT_EQ(r.Parameter(parameter::Notes), Variant(tenLines)); }},
        {"the empty lines that end ten are padding", 20, "\"\"",
         [](const clsLoudspeaker& r) { EXPECT_EQ(r.Parameter(parameter::Notes), Variant("Paper cone")); }},
        {"a count of 1 reads two description lines", 8, "1,0,15,90",
         [](const clsLoudspeaker& r) { EXPECT_EQ(r.Parameter(parameter::Notes), Variant("Paper cone\r\n")); }},
        {"sub in the name makes two coils", 0, "\"3.0\",\"SUBwoofer 12\"",
         [](const clsLoudspeaker& r) { EXPECT_EQ(r.Parameter(parameter::DoubleCoil), Variant(true)); }},
        {"coil item 1 makes two coils", 8, "9,1,15,90",
         [](const clsLoudspeaker& r) { EXPECT_EQ(r.Parameter(parameter::DoubleCoil), Variant(true)); }},
        {"an empty angle reads 30 and decimal commas read", 9, "\"1,25\",\"2,50\",\"\",\"\"",
         [](const clsLoudspeaker& r) {
             // An empty angle item yields the integer 30, not a float, so the Variant comparison
             // also pins the kind.
             EXPECT_EQ(r.Parameter(parameter::OffAxisAngle), Variant(30));
             // The quoted "1,25" is read with a decimal comma as 1.25, and the empty Sfl item
             // reads as 0.
             EXPECT_EQ(r.Parameter(parameter::Offset), Variant(1.25f));
             EXPECT_EQ(r.Parameter(parameter::Sfl), Variant(0.0f));
         }},
        {"zero FLe, Sd and ZFLe are derived", 7, "70,0,0,0",
         [](const clsLoudspeaker& r) {
             // FLe 0 becomes 1 and Sd 0 is derived from D 130 mm: π·65²/100 ≈ 132.7 cm².
             EXPECT_EQ(r.Parameter(parameter::FLe), Variant(1.0f));
             EXPECT_NEAR(r.ParameterSingle(parameter::Sd), M_PI * 65 * 65 / 100, 1e-3);
             // ZFLe 0 is derived as hypot(Re, 2π·FLe·Le) with FLe 1 and Le 0.62, that is
             // hypot(5.6, 3.896) ≈ 6.82.
             EXPECT_NEAR(r.ParameterSingle(parameter::ZFLe), std::hypot(5.6, 2 * M_PI * 0.62), 1e-4);
             // Sd2Cms follows from the derived Sd in m² squared times Cms: (0.01327)²·1.2 ≈
             // 2.1e-4.
             EXPECT_NEAR(r.ParameterSingle(parameter::Sd2Cms),
                         std::pow(r.ParameterSingle(parameter::Sd) / 1e4, 2) * 1.2, 1e-9);
         }},
        {"an out-of-range type becomes 0", 5, "7,8,165,150.5",
         [](const clsLoudspeaker& r) { EXPECT_EQ(r.Parameter(parameter::Type), Variant(0)); }},
        {"numbers without leading zero and in exponent form", 1, ".5,3.85E1,5.6,14.2,21.3,1.2,.25",
         [](const clsLoudspeaker& r) {
             // ".5" reads as 0.5, "3.85E1" as 38.5 and ".25" as 0.25, so a missing leading zero
             // and exponent form are both accepted.
             EXPECT_EQ(r.Parameter(parameter::D), Variant(0.5f));
             EXPECT_EQ(r.Parameter(parameter::Fs), Variant(38.5f));
             EXPECT_EQ(r.Parameter(parameter::Xmx), Variant(0.25f));
         }},
        {"a signed number without leading zero, where the value takes a sign", 3, ".62,.707,4000,-.25",
         [](const clsLoudspeaker& r) { EXPECT_EQ(r.Parameter(parameter::Slope), Variant(-0.25f)); }},
        {"values at the limits of their boxes", 7, "70,7.1,1,0.000001",
         [](const clsLoudspeaker& r) { EXPECT_EQ(r.Parameter(parameter::Sd), Variant(0.000001f)); }},
        {"the largest value a box holds", 1, "130,38.5,5.6,14.2,99999999,1.2,4.5",
         [](const clsLoudspeaker& r) { EXPECT_EQ(r.Parameter(parameter::Vas), Variant(99999999.0f)); }},
        {"the steepest slope either way", 3, ".62,.707,4000,-4",
         [](const clsLoudspeaker& r) { EXPECT_EQ(r.Parameter(parameter::Slope), Variant(-4.0f)); }},
        {"a date that is not one is now", 6, "\"someday\",\"Maker\",\"spare\",\"60.00\"",
         [now](const clsLoudspeaker& r) { EXPECT_NEAR(r.Parameter(parameter::Date).dateIf()->serial, now, 0.01); }},
        {"a two-digit year and dashes", 6, "\"31-12-99\",\"Maker\",\"spare\",\"60.00\"",
         [](const clsLoudspeaker& r) {
             // "31-12-99" is read day first with dashes, and the two-digit year 99 becomes 1999.
             EXPECT_EQ(r.Parameter(parameter::Date), Variant::FromDate(DateFromParts({1999, 12, 31})));
         }},
    };
    // Every case is written under a .mis name, so the .spk reading rules are shown to hold for
    // .mis as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file, so no case can see another's damage.
        Write("case.mis", Replaced(lines, c.line, c.text));
        clsLoudspeaker r;
        std::string file = Path("case.mis");
        // `true` loads the named file directly, without a dialog, and leaves `file` as given.
        ASSERT_TRUE(r.Load(ctx, file, true));
        c.check(r);
    }

    // An empty date takes the file's modification time.
    Write("nodate.spk", Replaced(lines, 6, "\"\",\"Maker\",\"spare\",\"60.00\""));
    // `stat` only asserts that the file exists. The file was just written, so its modification
    // time is close to Now(), and that is what an empty date must read as.
    struct stat st {};
    ASSERT_EQ(stat(Path("nodate.spk").c_str(), &st), 0);
    clsLoudspeaker r;
    std::string file = Path("nodate.spk");
    ASSERT_TRUE(r.Load(ctx, file, true));
    EXPECT_NEAR(r.Parameter(parameter::Date).dateIf()->serial, Now(), 0.01);
    EXPECT_TRUE(ui.shown.empty());
}

// Encodes straight from ParametersOf without touching a file and counts the lines. An empty note
// and a one-line note are padded to 21 lines: eleven fixed lines plus ten description lines, with
// count item 9. Twelve note lines give 23 lines with count 11, so the count item is one less than
// the number of description lines written.
TEST_F(DriverFiles, ShortDescriptionsArePaddedAndLongOnesKept) {
    struct Case {
        const char* notes;
        std::size_t lines;
        const char* countLine;
    } cases[] = {{"", 21, "9,0,15,90"}, {"one", 21, "9,0,15,90"}, {"a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl", 23, "11,0,15,90"}};
    for (const Case& c : cases) {
        clsLoudspeaker d = SampleDriver();
        d.SetParameter(parameter::Notes, Variant(c.notes));
        std::vector<std::string> lines = Lines(EncodeSpk(ParametersOf(d)));
        EXPECT_EQ(lines.size(), c.lines) << c.notes;
        EXPECT_EQ(lines[8], c.countLine) << c.notes;
    }
}

// Notes come back as they were saved, whatever formats they pass through:
// the ten lines a short description is padded to in a .spk or .mis are not
// read back as nine line breaks (which a .speaker save then wrote out), and
// a file saved again from what it read is the same file.
TEST_F(DriverFiles, NotesKeepTheirTextOverRoundTripsOfEachFormat) {
    // The notes cases cover no text, one line, two lines, and twelve lines, which is more than the
    // ten that short descriptions are padded to.
    const std::string notesCases[] = {
        "",
        "Paper cone",
        "Paper cone\r\nrubber surround",
        "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl",
    };
    // Each chain saves, loads, and saves the loaded driver again in the next format. Two equal
    // formats in a row must give identical bytes, and every load must return the original notes.
    const std::vector<std::vector<std::string>> chains = {
        {".spk", ".spk"},
        {".mis", ".speaker", ".speaker"},
        {".speaker", ".spk", ".speaker", ".mis"},
    };
    for (const std::string& notes : notesCases) {
        for (const auto& chain : chains) {
            // PrintToString makes the CR LF in the notes and the chain's extensions readable in a
            // failure trace.
            SCOPED_TRACE(::testing::PrintToString(notes) + " through " + ::testing::PrintToString(chain));
            clsLoudspeaker current = SampleDriver();
            current.SetParameter(parameter::Notes, Variant(notes));
            std::string previous;  // the file saved before, when of the same format
            for (std::size_t i = 0; i < chain.size(); ++i) {
                std::string file = Path("trip" + std::to_string(i) + chain[i]);
                ASSERT_TRUE(current.Save(ctx, file, true));
                const std::string bytes = Read("trip" + std::to_string(i) + chain[i]);
                // Compared only when the same extension follows directly; across formats the bytes
                // differ by design.
                if (i > 0 && chain[i] == chain[i - 1]) {
                    EXPECT_TRUE(bytes == previous) << chain[i] << " saved again differs";
                }
                previous = bytes;
                clsLoudspeaker back;
                ASSERT_TRUE(back.Load(ctx, file, true));
                EXPECT_EQ(back.Parameter(parameter::Notes).toText(), notes) << "read from " << chain[i];
                // The next step saves what was just read, not the original driver, so any change
                // in reading carries forward and is caught at the next load.
                current = back;
            }
        }
    }
    EXPECT_TRUE(ui.shown.empty());
}

// ------------------------------------------------------------------ .speaker

TEST_F(DriverFiles, SpeakerFileKeepsEveryParameterKindAndTheCurvesBitExact) {
    // Sets values of every Variant kind the .speaker format must keep apart. These are a date with
    // a time, a Null and an empty Variant, a boolean, a float, a zero, notes with a CR LF and a
    // comma, and the curve flag.
    clsLoudspeaker d = SampleDriver();
    d.SetParameter(parameter::Date, Variant::FromDate(DateFromParts({2024, 2, 29, 13, 45, 10})));
    d.SetParameter(parameter::Reserved35, Variant::Null());
    d.SetParameter(parameter::Reserved36, Variant());
    d.SetParameter(parameter::DoubleCoil, Variant(true));
    d.SetParameter(parameter::FJoinResponse, Variant(150.25f));
    d.SetParameter(parameter::Width, Variant(0.0f));
    d.SetParameter(parameter::Notes, Variant("line one\r\nline, two"));
    d.SetParameter(parameter::CurvesPresent, Variant(-1.0f));
    // The sine varies every value and the small 1e-6·p term keeps neighbouring points from
    // matching, so the exact comparison below needs full single precision. The +8 on ImpedanceMod
    // keeps that curve between about 0.7 and 15.3, since sin·7.3 spans −7.3 to 7.3.
    for (int p = 0; p < kGridPoints; ++p)
        for (int c = 0; c <= stored_curve::Last; ++c)
            d.SetCurve(c, p, std::sin(0.037f * p + c) * 7.3f + 1e-6f * p + (c == stored_curve::ImpedanceMod ? 8.0f : 0.0f));

    std::string file = Path("full.speaker");
    ASSERT_TRUE(d.Save(ctx, file, true));
    // MagnetVolume was 0, so the save computed it.
    EXPECT_NEAR(d.ParameterSingle(parameter::MagnetVolume), M_PI * 45 * 45 * 15 / 1e6, 1e-6);
    const std::string written = Read("full.speaker");
    // One first line, 51 parameter lines, one more line and 501 curve lines. Parameter n sits at
    // index n+1, as the refusal cases use.
    EXPECT_EQ(Lines(written).size(), 1u + 51 + 1 + 501);

    clsLoudspeaker back;
    ASSERT_TRUE(back.Load(ctx, file, true));
    for (int i = 0; i <= parameter::Last; ++i) {
        SCOPED_TRACE(i);
        const Variant expected = d.Parameter(i), got = back.Parameter(i);
        // Integer and Single are treated as one kind, because a whole float may come back as an
        // integer. Numbers are then compared as single values and everything else as Variants.
        EXPECT_EQ(got.kind() == VariantKind::Integer ? VariantKind::Single : got.kind(),
                  expected.kind() == VariantKind::Integer ? VariantKind::Single : expected.kind());
        if (expected.isNumeric()) {
            EXPECT_EQ(got.toSingle(), expected.toSingle());
        } else {
            EXPECT_EQ(got, expected);
        }
    }
    // ASSERT stops at the first differing point instead of reporting thousands.
    for (int p = 0; p < kGridPoints; ++p)
        for (int c = 0; c <= stored_curve::Last; ++c) ASSERT_EQ(back.Curve(c, p), d.Curve(c, p)) << c << " " << p;

    std::string again = Path("again.speaker");
    ASSERT_TRUE(back.Save(ctx, again, true));
    // The file loaded back must save to the identical bytes.
    EXPECT_EQ(Read("again.speaker"), written);
}

// A driver file opened in a Windows editor and saved as "Unicode" text is
// UTF-16 behind its byte-order mark; it loads the same driver.
TEST_F(DriverFiles, DriverFilesSavedAsUtf16LoadTheSameDriver) {
    // Saves each text format and rewrites it as UTF-16 little-endian: the FF FE byte-order mark,
    // then each byte followed by a zero byte.
    for (const char* name : {"w.spk", "w.mis", "w.speaker"}) {
        SCOPED_TRACE(name);
        std::string file = Path(name);
        ASSERT_TRUE(SampleDriver().Save(ctx, file, true));
        const std::string written = Read(name);
        std::string utf16 = "\xFF\xFE";
        for (char c : written) {
            // Widening a byte to two bytes is only a correct UTF-16 encoding for ASCII. These
            // asserts stop the case if the written file holds a zero or a byte of 0x80 or above.
            ASSERT_GT(static_cast<unsigned char>(c), 0u);
            ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
            utf16 += c;
            utf16 += '\0';
        }
        const std::string wide = std::string("u16-") + name;
        Write(wide, utf16);
        clsLoudspeaker plain, fromUtf16;
        // The driver loaded from the plain file is the reference, so both loads go through the
        // same reading rules.
        ASSERT_TRUE(plain.Load(ctx, file, true));
        std::string widePath = Path(wide);
        ASSERT_TRUE(fromUtf16.Load(ctx, widePath, true));
        EXPECT_TRUE(SameDriver(plain, fromUtf16));
    }
    EXPECT_TRUE(ui.shown.empty());
}

// A .speaker file records the curve flag itself; with the flag at 0, the loaded driver reports no
// curves.
TEST_F(DriverFiles, SpeakerFileKeepsItsStoredCurveFlag) {
    clsLoudspeaker d = SampleDriver();
    d.SetParameter(parameter::CurvesPresent, Variant(0.0f));
    std::string file = Path("flat.speaker");
    ASSERT_TRUE(d.Save(ctx, file, true));
    clsLoudspeaker back;
    ASSERT_TRUE(back.Load(ctx, file, true));
    EXPECT_FALSE(back.CurvesPresent());
}

// ------------------------------------------------------------------ .pbs

namespace {

// A .pbs file here is only the typed encodings of parameters 0 to 21 in index order, with nothing
// before or between them. Cutting its last bytes therefore damages the 22nd item.
std::string PbsFile(const clsLoudspeaker& d) {
    std::string bytes;
    for (int i = 0; i < 22; ++i) bytes += EncodeTypedValue(d.Parameter(i));
    return bytes;
}

}  // namespace

// The name carries a UTF-8 "é", Zn an integer and Pt a double. This puts several value kinds into
// the file, and each must come back equal.
TEST_F(DriverFiles, PbsFileFillsTheFirst22ParametersAndClearsTheCurves) {
    clsLoudspeaker source = SampleDriver();
    source.SetParameter(parameter::Name, Variant("Woofer \xc3\xa9"));
    source.SetParameter(parameter::Zn, Variant(8));
    source.SetParameter(parameter::Pt, Variant(70.25));
    Write("w.pbs", PbsFile(source));

    clsLoudspeaker target;
    // Le, the notes and a curve point are set beforehand to show that a .pbs load keeps parameters
    // beyond the first 22 and clears the curves.
    target.SetParameter(parameter::Le, Variant(1.5f));
    target.SetParameter(parameter::Notes, Variant("kept"));
    target.SetCurve(2, 100, 4.0f);
    std::string file = Path("w.pbs");
    ASSERT_TRUE(target.Load(ctx, file, true));
    for (int i = 0; i < 22; ++i) {
        if (i == parameter::Date) continue;
        EXPECT_EQ(target.Parameter(i), source.Parameter(i)) << i;
    }
    EXPECT_EQ(target.Parameter(parameter::Date), source.Parameter(parameter::Date));
    EXPECT_EQ(target.Parameter(parameter::Le), Variant(1.5f));
    EXPECT_EQ(target.Parameter(parameter::Notes), Variant("kept"));
    EXPECT_EQ(target.Curve(2, 100), 0.0f);
    EXPECT_FALSE(target.CurvesPresent());
}

// ------------------------------------------------------------------ .crw

namespace {

// A measured driver: the model of `d` with a known deviation, sampled at
// `frequencies`, written as a .crw file with the parameters in file units.
std::string CrwFile(const clsLoudspeaker& d, const std::vector<double>& frequencies, double levelOffset,
                    double impedanceOffset) {
    // The model curves come from a copy of `d`. Each table row takes the base curves at its
    // frequency, linearly between grid points i−1 and i, plus the deviations under test.
    clsLoudspeaker model = d.Copy();
    const SpeakerCurveArray base = model.MeasuredCurveBase();
    std::string text = "\"Measured woofer\"\r\n";
    char line[200];
    for (double f : frequencies) {
        // The base at f, linear between the grid points around it.
        int i = std::clamp(clsLoudspeaker::FrequencyIndex(static_cast<float>(f)), 1, kGridPoints - 1);
        double f0 = FrequencyGrid()[static_cast<std::size_t>(i - 1)], f1 = FrequencyGrid()[static_cast<std::size_t>(i)];
        // For example, a frequency halfway between two grid points gives t = 0.5 and the mean of
        // their values.
        double t = (f - f0) / (f1 - f0);
        auto at = [&](int c) {
            return base[static_cast<std::size_t>(c)][static_cast<std::size_t>(i - 1)] * (1 - t) +
                   base[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] * t;
        };
        // The columns are the frequency, the level plus `levelOffset`, curve 1, the impedance plus
        // `impedanceOffset`, and curve 3, each with six decimals.
        std::snprintf(line, sizeof line, "%.6f,%.6f,%.6f,%.6f,%.6f\r\n", f, at(0) + levelOffset, at(1),
                      at(2) + impedanceOffset, at(3));
        text += line;
    }
    // Re, Fs, Qms, Qes, Vas (m3), Le (H / 3.16), ignored, Type, Xmx (m), PMax, Sd (m2).
    std::snprintf(line, sizeof line, "%.4f,%.4f,%.4f,%.4f,%.7f,%.8f,0,0,%.5f,60,%.6f\r\n",
                  d.ParameterSingle(parameter::Re), d.ParameterSingle(parameter::Fs), d.ParameterSingle(parameter::Qms),
                  d.ParameterSingle(parameter::Qes), d.ParameterSingle(parameter::Vas) / 1000.0,
                  d.ParameterSingle(parameter::Le) / 1000.0 / 3.16, d.ParameterSingle(parameter::Xmx) / 1000.0,
                  d.ParameterSingle(parameter::Sd) / 10000.0);
    text += line;
    return text;
}

// Returns `count` frequencies from `from` to `to` inclusive, each a fixed ratio above the last.
// For example, 2 to 200000 with 201 points gives 40 points per decade. `count` must be at least 2,
// because it divides by count − 1.
std::vector<double> LogSpaced(double from, double to, int count) {
    std::vector<double> f;
    for (int i = 0; i < count; ++i) f.push_back(from * std::pow(to / from, static_cast<double>(i) / (count - 1)));
    return f;
}

}  // namespace

TEST_F(DriverFiles, CrwImportCompletesTheDriverAndPlacesTheCurvesByFrequency) {
    // The driver as the import will derive it, so the model base matches.
    clsLoudspeaker reference;
    // Only the values the .crw parameter line carries, plus defaults (FLe 1, Fa 100000, Qa 0.707,
    // Slope 0), are given. The import is expected to derive the same driver from them.
    for (auto [i, v] : {std::pair{parameter::Re, 5.6f},
                        {parameter::Fs, 38.5f},
                        {parameter::Qms, 4.75f},
                        {parameter::Qes, 0.39f},
                        {parameter::Vas, 21.3f},
                        {parameter::Le, 0.632f},
                        {parameter::Sd, 132.7f},
                        {parameter::FLe, 1.0f},
                        {parameter::Fa, 100000.0f},
                        {parameter::Qa, 0.707f},
                        {parameter::Slope, 0.0f},
                        {parameter::Xmx, 4.5f}})
        reference.SetParameter(i, Variant(v));
    reference.SetParameter(parameter::Type, Variant(0));
    // ComputesParameters fills in the derived values, such as Qts, Mms, Bxl, Spl, D and Zn, that
    // the imported driver is later compared against.
    reference.ComputesParameters(false);
    ASSERT_FALSE(reference.MeasuredCurveBase().empty());

    struct Case {
        const char* what;
        std::vector<double> frequencies;
    } cases[] = {{"a full table on the grid", LogSpaced(2, 200000, 201)},
                 {"a short table from 20 Hz to 2 kHz", LogSpaced(20, 2000, 37)}};
    // The driver program reads into the driver it shows: what another driver
    // left there must not take part in completing the file's parameters.
    clsLoudspeaker shown;
    // A driver full of values unrelated to the file. Loading over it must give the same result as
    // loading into a new driver, so no leftover value may feed the derived parameters.
    for (auto [i, v] : {std::pair{parameter::D, 250.0f},
                        {parameter::Zn, 4.0f},
                        {parameter::Mms, 60.0f},
                        {parameter::Cms, 0.9f},
                        {parameter::Qts, 0.3f},
                        {parameter::Bxl, 12.0f},
                        {parameter::Spl, 95.0f},
                        {parameter::ZFLe, 9.0f}})
        shown.SetParameter(i, Variant(v));
    for (const Case& c : cases) {
        const clsLoudspeaker* fresh = nullptr;
        // Runs each table twice: starting from a default driver (the null pointer) and starting
        // from a copy of `shown`.
        for (const clsLoudspeaker* before : {fresh, static_cast<const clsLoudspeaker*>(&shown)}) {
            SCOPED_TRACE(std::string(c.what) + (before ? " over another driver" : ""));
            Write("m.crw", CrwFile(reference, c.frequencies, 1.5, 0.75));
            // A copy is taken so that `shown` itself stays unchanged for the next table.
            clsLoudspeaker d = before ? before->Copy() : clsLoudspeaker();
            std::string file = Path("m.crw");
            ASSERT_TRUE(d.Load(ctx, file, true));
            EXPECT_EQ(d.Name(), "Measured woofer");
            EXPECT_TRUE(d.CurvesPresent());
            EXPECT_NEAR(d.ParameterSingle(parameter::Vas), 21.3, 1e-3);
            EXPECT_NEAR(d.ParameterSingle(parameter::Le), 0.632, 1e-5);
            EXPECT_NEAR(d.ParameterSingle(parameter::Sd), 132.7, 1e-3);
            EXPECT_NEAR(d.ParameterSingle(parameter::Xmx), 4.5, 1e-4);
            EXPECT_EQ(d.Parameter(parameter::Fa), Variant(100000.0f));
            EXPECT_EQ(d.Parameter(parameter::FLe), Variant(1.0f));
            // PMax is written as the bare "60" and reads back as an integer Variant.
            EXPECT_EQ(d.Parameter(parameter::PMax), Variant(60));
            EXPECT_NEAR(d.ParameterSingle(parameter::Spl), reference.ParameterSingle(parameter::Spl), 1e-3);
            for (int p : {parameter::Qms, parameter::Qes, parameter::Qts, parameter::Mms, parameter::Bxl, parameter::D,
                          parameter::Zn})
                EXPECT_NEAR(d.ParameterSingle(p), reference.ParameterSingle(p), 1e-3) << p;
            // The deviations inside the table; beyond its ends the curves
            // hold the values measured there (the model plus the deviation
            // at the end), which a deviation held there did not: it drew an
            // impedance below 0 ohm under the table.
            // Around the resonance the impedance peak lies between the table's
            // records, so the spline and the test's straight lines part there.
            const SpeakerCurveArray model = reference.MeasuredCurveBase();
            // The first and last grid points whose frequency lies inside the table. Both sides are
            // compared as floats so that table ends lying on grid points count as inside.
            int first = kGridPoints, last = -1;  // the grid points within the table
            for (int p = 0; p < kGridPoints; ++p) {
                const double f = FrequencyGrid()[static_cast<std::size_t>(p)];
                if (f >= static_cast<float>(c.frequencies.front()) && f <= static_cast<float>(c.frequencies.back())) {
                    first = std::min(first, p);
                    last = p;
                }
            }
            // Every seventh grid point is checked. Inside the table q equals p and the stored
            // deviation must be the 1.5 dB offset alone. Outside it the curve holds the value at
            // the table's end, so the expected deviation adds model[q] − model[p].
            for (int p = 0; p < kGridPoints; p += 7) {
                const int q = std::clamp(p, first, last);
                const auto up = static_cast<std::size_t>(p), uq = static_cast<std::size_t>(q);
                EXPECT_NEAR(d.ResponseMod(p), 1.5 + model[0][uq] - model[0][up], 0.02) << p;
                EXPECT_NEAR(d.ResponseArg(p), model[1][uq] - model[1][up], 0.2) << p;
                // Grid points 90 to 170 are skipped for the impedance, because there the resonance
                // peak lies between the table's rows.
                if (p < 90 || p > 170) {
                    EXPECT_NEAR(d.ImpedanceMod(p), 0.75 + model[2][uq] - model[2][up], 0.02) << p;
                }
                // Checked everywhere, including where the impedance comparison was skipped: model
                // plus stored deviation stays above 0 ohm.
                EXPECT_GT(model[2][up] + d.ImpedanceMod(p), 0.0f) << p;
            }
            // The driver's model with the stored curves gives the measured level back.
            SpeakerCurveArray curves(5);
            // Adding the stored deviations to the driver's model must return the measured values,
            // that is the base plus 1.5 for level and plus 0.75 for impedance.
            d.ComputesCurvesInArray(curves);
            const SpeakerCurveArray base = reference.MeasuredCurveBase();
            EXPECT_NEAR(curves[0][300], base[0][300] + 1.5, 0.02);
            EXPECT_NEAR(curves[2][200], base[2][200] + 0.75, 0.02);
        }
    }
}

// ------------------------------------------------------------------ malformed files

TEST_F(DriverFiles, MalformedFilesAreRefusedWithOneMessageAndTheDriverUnchanged) {
    // The .spk is encoded before the curve flag is set, and the .speaker after it, so the .speaker
    // file contains curve lines.
    clsLoudspeaker sample = SampleDriver();
    const std::string spk = EncodeSpk(ParametersOf(sample));
    sample.SetParameter(parameter::CurvesPresent, Variant(-1.0f));
    const std::string speaker = EncodeSpeaker(ParametersOf(sample), CurvesOf(sample));
    const std::string pbs = PbsFile(sample);
    std::vector<std::pair<std::string, std::string>> files;

    const std::vector<std::string> spkLines = Lines(spk);
    // Every prefix of the .spk, from no lines at all to all but the last, is refused.
    for (std::size_t cut = 0; cut < spkLines.size(); ++cut)
        files.push_back({"cut" + std::to_string(cut) + ".spk", JoinCrLf(spkLines, cut)});
    files.push_back({"text-for-number.spk", Replaced(spkLines, 2, "0.36,abc,0.39,6.9,87.5")});
    files.push_back({"huge-count.spk", Replaced(spkLines, 8, "99999999,0,15,90")});
    files.push_back({"quote-in-name.mis", Replaced(spkLines, 0, "\"3.0\",\"Woofer \"6.5\" 8\"")});

    const std::vector<std::string> speakerLines = Lines(speaker);
    // The .speaker is cut every 23 lines, and once more without only its last line.
    for (std::size_t cut = 0; cut < speakerLines.size(); cut += 23)
        files.push_back({"cut" + std::to_string(cut) + ".speaker", JoinCrLf(speakerLines, cut)});
    files.push_back({"last.speaker", JoinCrLf(speakerLines, speakerLines.size() - 1)});
    files.push_back({"version.speaker", Replaced(speakerLines, 0, "\"2.0\"")});
    files.push_back({"text-curve.speaker", Replaced(speakerLines, 60, "1,2,abc,4")});

    files.push_back({"cut.pbs", pbs.substr(0, pbs.size() - 3)});
    std::string badCode = pbs;
    // Replaces the first byte, which begins the first item's encoding, with a code the reader
    // rejects.
    badCode[0] = 12;
    files.push_back({"unknown-code.pbs", badCode});

    std::string crw = "\"M\"\r\n";
    // 202 rows are one more than the 201-point import above, so the table is too long. The
    // "too-few" file has two rows, and the three-row files below are refused for other reasons.
    for (int i = 1; i <= 202; ++i) crw += std::to_string(i) + ",80,0,8,0\r\n";
    files.push_back({"too-many.crw", crw + "6,30,4,0.4,0.02,0.0002,0,0,0.004,60,0.013\r\n"});
    files.push_back({"too-few.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n6,30,4,0.4,0.02,0.0002,0,0,0.004,60,0.013\r\n"});
    files.push_back({"no-block.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n30,80,0,8,0\r\n"});
    files.push_back({"short-block.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n30,80,0,8,0\r\n6,30,4\r\n"});
    // A .spk's content under an extension no reader handles.
    files.push_back({"unknown.txt", spk});

    for (const auto& [name, content] : files) {
        SCOPED_TRACE(name);
        Write(name, content);
        ui.shown.clear();
        clsLoudspeaker d = SampleDriver();
        // A curve point is set so that SameDriver would also notice a refused load clearing or
        // overwriting the curves.
        d.SetCurve(1, 50, 2.5f);
        const clsLoudspeaker before = d.Copy();
        std::string file = Path(name);
        EXPECT_FALSE(d.Load(ctx, file, true));
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_EQ(ui.shown.size(), 1u);
        // Only the start of the message is compared, against the format's own error text, because
        // the rest names the place and reason.
        EXPECT_EQ(ui.shown[0].text.substr(0, FileErrorFor(name).size()), FileErrorFor(name));
        EXPECT_TRUE(SameDriver(d, before));
    }
}

// A refused file says where it went wrong and what was expected there, in
// the language's words ("L<n>" here); the line counts from 1.
TEST_F(DriverFiles, RefusalNamesTheLineOrItemAndWhatWasExpected) {
    // The shown message must be exactly "File: <path> - L308", a line break, and then the place
    // and reason built from the language strings below. Text files name a line counted from 1;
    // .pbs files name an item.
    clsLoudspeaker sample = SampleDriver();
    const std::vector<std::string> spkLines = Lines(EncodeSpk(ParametersOf(sample)));
    const std::vector<std::string> speakerLines = Lines(EncodeSpeaker(ParametersOf(sample), CurvesOf(sample)));
    const std::string pbs = PbsFile(sample);
    std::string badCode = pbs;
    badCode[0] = 12;
    const std::string crwBlock = "6,30,4,0.4,0.02,0.0002,0,0,0.004,60,0.013\r\n";
    clsLoudspeaker negativeFs = SampleDriver();
    negativeFs.SetParameter(parameter::Fs, Variant(-38.5f));
    clsLoudspeaker measured = SampleDriver();
    measured.SetParameter(parameter::CurvesPresent, Variant(true));
    const std::vector<std::string> measuredLines = Lines(EncodeSpeaker(ParametersOf(measured), CurvesOf(measured)));
    const std::string crwHead = "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n";
    struct Case {
        std::string name, content, where;
    };
    const std::vector<Case> cases = {
        {"text-for-number.spk", Replaced(spkLines, 2, "0.36,abc,0.39,6.9,87.5"), "L341 3 L343"},
        {"huge-count.spk", Replaced(spkLines, 8, "99999999,0,15,90"), "L341 9 L345"},
        {"quote-in-name.mis", Replaced(spkLines, 0, "\"3.0\",\"Woofer \"6.5\" 8\""), "L341 1 L347"},
        {"cut.spk", JoinCrLf(spkLines, 4), "L341 5 L346"},
        {"version.speaker", Replaced(speakerLines, 0, "\"2.0\""), "L341 1 L348"},
        {"text-curve.speaker", Replaced(speakerLines, 60, "1,2,abc,4"), "L341 61 L343"},
        // A number parameter that holds no number, written bare or quoted
        // (Fs, Qts and Vas: parameter n at line n + 2).
        {"nan-fs.speaker", Replaced(speakerLines, 12, "NaN"), "L341 13 L343"},
        {"inf-qts.speaker", Replaced(speakerLines, 18, "inf"), "L341 19 L343"},
        {"text-vas.speaker", Replaced(speakerLines, 16, "\"abc\""), "L341 17 L343"},
        {"unknown-code.pbs", badCode, "L342 1 L348"},
        {"cut.pbs", pbs.substr(0, pbs.size() - 3), "L342 22 L346"},
        {"too-few.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n" + crwBlock, "L341 4 L350"},
        // A number single precision cannot hold: a frequency would pass for
        // a rising one as infinite; a value or a converted parameter would
        // make the curves or the driver infinite.
        {"huge-frequency.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n1e39,80,0,8,0\r\n" + crwBlock, "L341 4 L345"},
        {"beyond-double.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,1e400,0\r\n30,80,0,8,0\r\n" + crwBlock, "L341 3 L345"},
        {"huge-level.crw", "\"M\"\r\n10,80,0,8,0\r\n20,-4e38,0,8,0\r\n30,80,0,8,0\r\n" + crwBlock, "L341 3 L345"},
        {"huge-sd.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n30,80,0,8,0\r\n6,30,4,0.4,0.02,0.0002,0,0,0.004,60,1e36\r\n",
         "L341 5 L345"},
        // An item that holds no number, in the table or among the parameters
        // after Re: it is not 0.
        {"nan-level.crw", "\"M\"\r\n10,80,0,8,0\r\n20,NaN,0,8,0\r\n30,80,0,8,0\r\n" + crwBlock, "L341 3 L343"},
        {"text-phase.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,abc\r\n30,80,0,8,0\r\n" + crwBlock, "L341 3 L343"},
        {"nan-fs.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n30,80,0,8,0\r\n6,NaN,4,0.4,0.02,0.0002,0,0,0.004,60,0.013\r\n",
         "L341 5 L343"},
        {"inf-vas.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n30,80,0,8,0\r\n6,30,4,0.4,inf,0.0002,0,0,0.004,60,0.013\r\n",
         "L341 5 L343"},
        {"double-beyond-single.pbs", EncodeTypedValue(Variant(1e39)), "L342 1 L345"},
        // A measured value no measurement holds, in the table or stored as
        // a deviation from the driver's model (line 153: grid point 100).
        {"loud-level.crw", crwHead + "30,1e30,0,8,0\r\n" + crwBlock, "L341 4 L359 -1000 1000"},
        {"quiet-level.crw", crwHead + "30,-1000.5,0,8,0\r\n" + crwBlock, "L341 4 L359 -1000 1000"},
        {"negative-impedance.crw", crwHead + "30,80,0,-8,0\r\n" + crwBlock, "L341 4 L360 0 100000"},
        {"zero-impedance.crw", crwHead + "30,80,0,0,0\r\n" + crwBlock, "L341 4 L360 0 100000"},
        {"huge-impedance.crw", crwHead + "30,80,0,1e30,0\r\n" + crwBlock, "L341 4 L360 0 100000"},
        {"loud-curve.speaker", Replaced(measuredLines, 152, "1e30,0,0,0"), "L341 153 L359 -1000 1000"},
        {"negative-impedance.speaker", Replaced(measuredLines, 152, "0,0,-100,0"), "L341 153 L360 0 100000"},
        // A table frequency that repeats or goes back is named, not read as
        // Re with the table's rest as the parameters.
        {"repeated-frequency.crw", crwHead + "20,80,0,8,0\r\n30,80,0,8,0\r\n" + crwBlock, "L341 4 L361"},
        {"reversed-frequency.crw", crwHead + "15,80,0,8,0\r\n30,80,0,8,0\r\n" + crwBlock, "L341 4 L361"},
        {"repeated-first-frequency.crw", "\"M\"\r\n10,80,0,8,0\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n30,80,0,8,0\r\n" +
         crwBlock, "L341 3 L361"},
        // A value no box of the driver program takes: the value is named
        // with its limits, at its own line or item.
        {"tiny-sd.spk", Replaced(spkLines, 7, "70,7.1,1,1e-30"), "L341 8 L353 Sd (cm²) 0.000001 99999999"},
        {"negative-sd.spk", Replaced(spkLines, 7, "70,7.1,1,-300"), "L341 8 L353 Sd (cm²) 0.000001 99999999"},
        {"overflowing-sd.spk", Replaced(spkLines, 7, "70,7.1,1,1e30"), "L341 8 L353 Sd (cm²) 0.000001 99999999"},
        {"sd-of-a-huge-diameter.spk",
         Replaced(Lines(Replaced(spkLines, 1, "99999999,38.5,5.6,14.2,21.3,1.2,4.5")), 7, "70,7.1,1,0"),
         "L341 2 L353 Sd (cm²) 0.000001 99999999"},
        {"negative-fs.mis", Replaced(spkLines, 1, "130,-38.5,5.6,14.2,21.3,1.2,4.5"),
         "L341 2 L353 Fs (Hz) 0.000001 99999999"},
        // A decimal comma typed into a line, or a value left out of one,
        // moves every later value to the next item: the line named was the
        // one whose value went out of its limits or whose text met a number
        // (line 4's slope, line 7's date), not the line that was damaged.
        {"decimal-comma.spk", Replaced(spkLines, 1, "130,38.5,5,6,14.2,21.3,1.2,4.5"), "L341 2 L351 7"},
        {"value-left-out.mis", Replaced(spkLines, 2, "0.36,3.2,0.39,6.9"), "L341 3 L351 5"},
        {"comma-in-le.spk", Replaced(spkLines, 3, "0,62,.707,4000,0"), "L341 4 L351 4"},
        {"steep-slope.spk", Replaced(spkLines, 3, ".62,.707,4000,-6"), "L341 4 L353 Slope (dB/octave) -4 4"},
        {"negative-power.spk", Replaced(spkLines, 6, "\"06/05/04\",\"Maker\",\"spare\",\"-60.00\""),
         "L341 7 L353 PMax (W) 0.000001 99999999"},
        {"wide-angle.spk", Replaced(spkLines, 9, "\"1.25\",\"2.50\",\"3.00\",\"1000\""),
         "L341 10 L353 OffAxisAngle (degrees) 0.1 999"},
        {"tiny-sd.speaker", Replaced(speakerLines, 31, "1e-30"), "L341 32 L353 Sd (cm²) 0.000001 99999999"},
        {"negative-fs.pbs", PbsFile(negativeFs), "L342 12 L353 Fs (Hz) 0.000001 99999999"},
        {"tiny-sd.crw", "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n30,80,0,8,0\r\n6,30,4,0.4,0.02,0.0002,0,0,0.004,60,1e-34\r\n",
         "L341 5 L353 Sd (cm²) 0.000001 99999999"},
        // What a power cut can leave: no bytes, or NUL bytes, which read as
        // empty values only. Neither holds a driver.
        {"empty.pbs", "", "L342 1 L350"},
        {"nul.pbs", std::string(65536, '\0'), "L342 1 L350"},
    };
    // "Line %1: %2." with the language's own words around the place.
    ctx.LanguageString = [](int n) {
        if (n == 341 || n == 342) return std::string("L") + std::to_string(n) + " %1 %2";
        if (n == 353) return std::string("L353 %1 %2 %3");
        if (n == 359 || n == 360) return "L" + std::to_string(n) + " %1 %2";
        if (n == 351) return std::string("L351 %1");
        return "L" + std::to_string(n);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.content);
        ui.shown.clear();
        clsLoudspeaker d = SampleDriver();
        std::string file = Path(c.name);
        EXPECT_FALSE(d.Load(ctx, file, true));
        ASSERT_EQ(ui.shown.size(), 1u);
        // The whole text is compared, so the placeholders must be filled in this order and the
        // line break must sit before the place.
        EXPECT_EQ(ui.shown[0].text, "File: " + Path(c.name) + " - L308\n" + c.where);
    }
}

// ------------------------------------------------------------------ dialogs and targets

TEST_F(DriverFiles, LoadDialogAndMissingFiles) {
    // `ui.files` queues the file name the open dialog will return. With `false` the dialog opens,
    // and the chosen path comes back in `file`.
    Write("w.spk", EncodeSpk(ParametersOf(SampleDriver())));
    clsLoudspeaker d;
    ui.files = {Path("w.spk")};
    std::string file;
    ASSERT_TRUE(d.Load(ctx, file, false, DriverFileOptions{.driverProjectsFolder = dir + "/drivers"}));
    EXPECT_EQ(file, Path("w.spk"));
    // The dialog is opened in the driver projects folder with a trailing slash added.
    EXPECT_EQ(ui.lastFolder, dir + "/drivers/");
    EXPECT_EQ(ui.lastFilter,
              "L309|*.Speaker;*.SPK;*.MIS;*.PBS;*.CRW|Speaker - L309 Tundo/Velmor|*.Speaker|SPK - L309 Tundo-Pc|*.SPK|"
              "MIS - L309 Tundo-Pc|*.MIS|PBS - L309 Quenfield|*.PBS|CRW - L309 AFW/LDS|*.CRW");

    // An empty answer means the dialog was cancelled. The load fails and sets ErroreCalcolo, but
    // `file` keeps its previous name.
    ui.files = {""};
    file = "previous.spk";
    EXPECT_FALSE(d.Load(ctx, file, false));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(file, "previous.spk");

    // A named file that does not exist, loaded without a dialog, fails with no message, unlike a
    // file chosen in the dialog and gone before it opens.
    file = Path("missing.spk");
    EXPECT_FALSE(d.Load(ctx, file, true));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_TRUE(ui.shown.empty());
}

// A file chosen in the dialog that is gone by the time it is opened, or that
// is a pipe, a folder or a device, is said so with its reason and changes
// nothing; a save onto a pipe or through a link to one leaves it a pipe.
TEST_F(DriverFiles, ChosenPlacesThatAreNoFilesAreSaidSo) {
    // A FIFO, a folder and a symbolic link to the FIFO, all with a .spk name. Opening the FIFO for
    // reading as a file could block, so it must be recognised before any read.
    ASSERT_EQ(::mkfifo(Path("pipe.spk").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(Path("folder.spk").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(Path("pipe.spk").c_str(), Path("link.spk").c_str()), 0);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"gone.spk", "No such file or directory"},
        {"pipe.spk", "not a regular file"},
        {"link.spk", "not a regular file"},
        {"folder.spk", "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsLoudspeaker d = SampleDriver();
        ui.shown.clear();
        ui.files = {Path(c.name)};
        std::string file = "previous.spk";
        EXPECT_FALSE(d.Load(ctx, file, false));
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.shown[0].text.find(Path(c.name)), std::string::npos) << ui.shown[0].text;
        EXPECT_NE(ui.shown[0].text.find(c.reason), std::string::npos) << ui.shown[0].text;
        EXPECT_EQ(d.Name(), SampleDriver().Name());

        // There is nothing to save onto a file that is gone. Each other place must refuse a save
        // too, with one message.
        if (std::string(c.name) == "gone.spk") continue;
        ui.shown.clear();
        file = Path(c.name);
        EXPECT_FALSE(d.Save(ctx, file, true));
        EXPECT_TRUE(ctx.ErroreCalcolo);
        EXPECT_EQ(ui.shown.size(), 1u);
    }
    struct stat st {};
    // lstat, unlike stat, does not follow the link. It shows the FIFO is still a FIFO and the link
    // still a link, so neither was replaced by a regular file.
    ASSERT_EQ(::lstat(Path("pipe.spk").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::lstat(Path("link.spk").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(DriverFiles, SaveDialogProposesTheNameAndKeepsItWhenCancelled) {
    clsLoudspeaker d = SampleDriver();
    ui.files = {""};
    std::string file;
    // A cancelled save dialog still records what it was given: the driver's whole name as the
    // proposal, the folder with a trailing slash, and the save filter. It then fails with
    // ErroreCalcolo and writes no name back.
    EXPECT_FALSE(d.Save(ctx, file, false, DriverFileOptions{.driverProjectsFolder = dir}));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(ui.lastProposed, "Woofer 6.5");  // the whole name, not cut at its last "."
    EXPECT_EQ(ui.lastFolder, dir + "/");
    EXPECT_EQ(ui.lastFilter,
              "SPK-MIS - L309|*.SPK;*.MIS|SPK - L309|*.SPK|MIS - L309|*.MIS|Speaker - L309 Tundo/Velmor|*.Speaker");
    EXPECT_EQ(file, "");

    // A cancelled dialog leaves a name `file` already held in place.
    file = Path("kept.spk");
    ui.files = {""};
    EXPECT_FALSE(d.Save(ctx, file, false));
    EXPECT_EQ(file, Path("kept.spk"));
}

// A name typed in the save dialog with another extension is written with the
// default one added; a file of that name is asked about before it is
// replaced, and a No leaves it as it was.
TEST_F(DriverFiles, SaveAsAnotherExtensionAsksBeforeOverwritingTheNameItWrites) {
    clsLoudspeaker d = SampleDriver();
    // Runs once answering No and once Yes to the question about replacing b.txt.spk.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        Write("b.txt.spk", "old");
        ui.files = {Path("b.txt")};
        ui.answers = {replace};
        ui.asked.clear();
        std::string file;
        // The save succeeds only with Yes. A No fails it, sets ErroreCalcolo and leaves "old" in
        // the file.
        EXPECT_EQ(d.Save(ctx, file, false), replace);
        EXPECT_EQ(ctx.ErroreCalcolo, !replace);
        ASSERT_EQ(ui.asked.size(), 1u);
        // rfind at position 0 checks that the question starts with the full path and a line break.
        EXPECT_EQ(ui.asked[0].rfind(Path("b.txt.spk") + "\n", 0), 0u) << ui.asked[0];
        EXPECT_EQ(Read("b.txt.spk") == "old", !replace);
        // Either way nothing is written under the typed name b.txt itself.
        EXPECT_FALSE(FileExists(Path("b.txt")));
        if (replace) {
            EXPECT_EQ(file, Path("b.txt.spk"));
        }
    }
}

TEST_F(DriverFiles, SaveTargets) {
    clsLoudspeaker d = SampleDriver();
    // An empty date is replaced with today when the save writes the file.
    d.SetParameter(parameter::Date, Variant(""));
    std::string file = Path("woofer.txt");
    // An unknown extension gets .spk appended, and `file` is updated to the name actually written.
    ASSERT_TRUE(d.Save(ctx, file, true));
    EXPECT_EQ(file, Path("woofer.txt.spk"));
    EXPECT_FALSE(FileExists(Path("woofer.txt")));
    // An empty date was saved as today.
    EXPECT_NEAR(d.Parameter(parameter::Date).dateIf()->serial, Now(), 0.01);
    clsLoudspeaker back;
    ASSERT_TRUE(back.Load(ctx, file, true));
    EXPECT_EQ(back.Parameter(parameter::Fs), Variant(38.5f));

    // A .mis name is written in the same layout.
    file = Path("w.mis");
    ASSERT_TRUE(d.Save(ctx, file, true));
    // The same driver saved as .mis gives the same bytes as the .spk.
    EXPECT_EQ(Read("w.mis"), Read("woofer.txt.spk"));

    // A read-only file is not replaced.
    ASSERT_EQ(chmod(Path("w.mis").c_str(), 0444), 0);
    const std::string before = Read("w.mis");
    d.SetParameter(parameter::Fs, Variant(20.0f));
    EXPECT_FALSE(d.Save(ctx, file, true));
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(Read("w.mis"), before);
    // It still loads.
    ASSERT_TRUE(back.Load(ctx, file, true));
    EXPECT_EQ(back.Parameter(parameter::Fs), Variant(38.5f));
}

// A save that does not write its file leaves the driver as it was: its date
// is not set to today (nor a date text read as a date), a .speaker file's
// magnet volume is not worked out, and the driver looks no different from
// before. Once a file is written the driver takes both.
TEST_F(DriverFiles, AFailedSaveLeavesTheDriverAsItWas) {
    // A read-only .speaker with known content; after all the cases it must still read "keep me".
    Write("locked.speaker", "keep me");
    ASSERT_EQ(chmod(Path("locked.speaker").c_str(), 0444), 0);
    struct Case {
        const char* name;
        std::string file;
        bool fullDisk;
    };
    const Case cases[] = {
        {"read-only file", Path("locked.speaker"), false},
        {"removed folder", Path("gone/w.speaker"), false},
        {"full disk", Path("full.speaker"), true},
        {"full disk, .spk", Path("full.spk"), true},
    };
    for (const Case& c : cases) {
        // An empty date and a text that is no date both stay as they were when the save fails.
        for (const Variant& date : {Variant(""), Variant("not a date")}) {
            SCOPED_TRACE(std::string(c.name) + ", date \"" + date.toText() + "\"");
            clsLoudspeaker d = SampleDriver();
            d.SetParameter(parameter::Date, date);
            d.SetParameter(parameter::MagnetVolume, Variant(0.0f));
            const clsLoudspeaker before = d.Copy();
            ui.shown.clear();
            std::string file = c.file;
            {
                // FullDisk fills the disk while it exists. The block ends it before the checks, so
                // the other steps run with room again.
                std::optional<zeph::testing::FullDisk> full;
                if (c.fullDisk) full.emplace();
                EXPECT_FALSE(d.Save(ctx, file, true));
            }
            EXPECT_EQ(ui.shown.size(), 1u);
            // Nothing on the driver changed: no date set to today and no magnet volume computed.
            // The file that failed to write is not created either.
            EXPECT_TRUE(SameDriver(d, before));
            EXPECT_EQ(d.Parameter(parameter::Date), date);
            EXPECT_EQ(d.Parameter(parameter::MagnetVolume), Variant(0.0f));
        }
    }
    EXPECT_EQ(Read("locked.speaker"), "keep me");
    EXPECT_FALSE(FileExists(Path("full.speaker")));

    // A successful save sets today's date and the magnet volume from Dm 90 and Am 15, and the file
    // holds the same values. The date is compared within 1/86400 of its serial.
    clsLoudspeaker d = SampleDriver();
    d.SetParameter(parameter::Date, Variant(""));
    d.SetParameter(parameter::MagnetVolume, Variant(0.0f));
    std::string file = Path("written.speaker");
    ASSERT_TRUE(d.Save(ctx, file, true));
    EXPECT_NEAR(d.Parameter(parameter::Date).dateIf()->serial, Now(), 0.01);
    // pi (90 / 2)^2 15 / 1e6 dm3
    EXPECT_NEAR(d.ParameterSingle(parameter::MagnetVolume), 0.0954, 1e-4);
    // The file holds what the driver took.
    clsLoudspeaker back;
    ASSERT_TRUE(back.Load(ctx, file, true));
    EXPECT_NEAR(back.Parameter(parameter::Date).dateIf()->serial, d.Parameter(parameter::Date).dateIf()->serial,
                1.0 / 86400);
    EXPECT_EQ(back.ParameterSingle(parameter::MagnetVolume), d.ParameterSingle(parameter::MagnetVolume));
}

// What a failed calculation leaves (Qts equal to Qms: Qes, Bl and SPL at 0)
// goes into no file: the save names the values and writes nothing, and the
// driver stays as it was. A driver a box is not designed with (no Vas: a
// tweeter's data sheet without mechanical values) has no such values to
// miss and is saved.
TEST_F(DriverFiles, ADriverWhoseCalculationFailedIsNotSaved) {
    struct Case {
        const char* what;
        std::vector<int> zeroed;
        std::vector<std::string> missing;
    };
    // Each case lists the parameters zeroed on the sample and the names the save must report. When
    // Qes, Bxl and Spl are zero, only "Qes" and "SPL" are named. When Vas is also zero, nothing is
    // missing and the driver is saved.
    const Case cases[] = {
        {"the calculation failed", {parameter::Qes, parameter::Bxl, parameter::Spl}, {"Qes", "SPL"}},
        {"no Qms", {parameter::Qms}, {"Qms"}},
        {"no Re", {parameter::Re}, {"Re"}},
        {"no Vas: nothing to miss", {parameter::Vas, parameter::Qes, parameter::Bxl}, {}},
        {"whole", {}, {}},
    };
    // The incomplete-driver message is answered with "L358 %1: %2", so the expected text shows the
    // driver's name and the list of values in place.
    ctx.LanguageString = [](int n) { return n == kIncompleteDriverNotSavedString ? "L358 %1: %2" : "L" + std::to_string(n); };
    for (const Case& c : cases) {
        for (const char* name : {"d.spk", "d.speaker"}) {
            SCOPED_TRACE(std::string(c.what) + " " + name);
            clsLoudspeaker d = SampleDriver();
            for (int index : c.zeroed) d.SetParameter(index, Variant(0.0f));
            EXPECT_EQ(MissingCurveValues(d), c.missing);
            const clsLoudspeaker before = d.Copy();
            ui.shown.clear();
            // The file is deleted first, so FileExists reports only what this save did.
            std::remove(Path(name).c_str());
            std::string file = Path(name);
            // The save succeeds exactly when nothing is missing. Otherwise it writes no file,
            // shows one message and leaves the driver unchanged.
            EXPECT_EQ(d.Save(ctx, file, true), c.missing.empty());
            EXPECT_EQ(FileExists(Path(name)), c.missing.empty());
            if (c.missing.empty()) continue;
            EXPECT_TRUE(ctx.ErroreCalcolo);
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, "L358 Woofer 6.5: " + NameList(c.missing));
            EXPECT_TRUE(SameDriver(d, before));
        }
    }
}
