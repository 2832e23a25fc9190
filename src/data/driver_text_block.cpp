/*
 * Converts between driver parameters and the driver block of the text format "3.0" and reads that
 * block back. BlockFromParameters turns the parameter array into a DriverTextBlock, picking how
 * numbers, dates and notes are taken by style, and WriteDriverBlock writes it as ten records plus
 * the description. ReadDriverBlock fills a block item by item, checking each number against its
 * parameter's limits. If a read fails, it names the first line whose item count is off.
 * ParametersFromBlock then maps the block back to parameters, filling FLe, Sd, ZFLe and Sd2Cms
 * when they are read as 0.
 */
#include "data/driver_text_block.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/dates.h"
#include "common/model_constants.h"
#include "common/numbers.h"
#include "data/driver_value_limits.h"
#include "data/file_items.h"

namespace zeph {

namespace {

using constants::kPi;
// A description of one line or none, and every project-file description, is written as this many
// lines. A count item of 0 reads back as this many.
constexpr int kDescriptionLines = 10;

// A null value becomes a default Variant before formatting.
Variant WithoutNull(const Variant& v) { return v.isNull() ? Variant() : v; }

}  // namespace

DriverTextBlock BlockFromParameters(const DriverParameterValues& p, DriverBlockStyle style) {
    // Project files take the stored single-precision number; the other styles parse the value's
    // text.
    auto num = [&](int i) -> float {
        const Variant& v = p[static_cast<std::size_t>(i)];
        if (style == DriverBlockStyle::ProjectFile) return v.toSingle();
        return ParseNumber(v.toText());
    };
    // The driver program formats the value as a single; the other styles format the Variant
    // itself.
    auto formatted = [&](int i, int decimals) -> std::string {
        Variant v = WithoutNull(p[static_cast<std::size_t>(i)]);
        if (style == DriverBlockStyle::DriverProgram) return FormatSingle(v.toSingle(), decimals);
        return FormatNumber(v, decimals);
    };

    DriverTextBlock b;
    b.D = num(parameter::D);
    b.Fs = num(parameter::Fs);
    b.Re = num(parameter::Re);
    b.Mms = num(parameter::Mms);
    b.Vas = num(parameter::Vas);
    b.Cms = num(parameter::Cms);
    b.Xmx = num(parameter::Xmx);
    b.Qts = num(parameter::Qts);
    b.Qms = num(parameter::Qms);
    b.Qes = num(parameter::Qes);
    b.Bxl = num(parameter::Bxl);
    b.Spl = num(parameter::Spl);
    b.Le = num(parameter::Le);
    b.Qa = num(parameter::Qa);
    b.Fa = num(parameter::Fa);
    b.Slope = num(parameter::Slope);
    b.Zo = num(parameter::Zo);
    b.Z12 = num(parameter::Z12);
    b.F1 = num(parameter::F1);
    b.F2 = num(parameter::F2);
    b.MaTest = num(parameter::MaTest);
    b.FMa = num(parameter::FMa);
    b.Type = p[parameter::Type].toSingle();
    b.Zn = num(parameter::Zn);
    b.Dn = num(parameter::Dn);
    b.Df = num(parameter::Df);

    const Variant& date = p[parameter::Date];
    if (style == DriverBlockStyle::ProjectFile) {
        // A value holding a date is written in ISO form; any other value is written as its text
        // unchanged.
        if (auto d = date.dateIf()) b.Date = FormatDateIso(d->serial);
        else b.Date = date.toText();
    } else {
        b.Date = FormatDateDdMmYy(ToDateOrNow(date));
    }
    b.Text2 = p[parameter::Text2].toText();
    b.Text8 = p[parameter::Text8].toText();
    b.PMax = formatted(parameter::PMax, 2);

    b.Pt = num(parameter::Pt);
    b.ZFLe = num(parameter::ZFLe);
    b.FLe = num(parameter::FLe);
    b.Sd = num(parameter::Sd);
    b.DoubleCoil = p[parameter::DoubleCoil].toBool() ? 1.0f : 0.0f;
    b.Am = num(parameter::Am);
    b.Dm = num(parameter::Dm);
    b.Offset = formatted(parameter::Offset, 2);
    b.Dfl = formatted(parameter::Dfl, 2);
    b.Sfl = formatted(parameter::Sfl, 2);
    b.OffAxisAngle = formatted(parameter::OffAxisAngle, 0);

    std::vector<std::string> lines = SplitLines(p[parameter::Notes].toText());
    // Project files, and notes of one line or none, are padded to ten lines, so the count item is
    // 9. Otherwise it is the line count less one: three lines of notes give 2.
    if (style == DriverBlockStyle::ProjectFile || lines.size() <= 1) {
        lines = FixedLines(p[parameter::Notes].toText(), kDescriptionLines);
        b.LastDescriptionLine = kDescriptionLines - 1;
    } else {
        b.LastDescriptionLine = static_cast<int>(lines.size()) - 1;
    }
    b.Description = std::move(lines);
    return b;
}

void WriteDriverBlock(TextRecordWriter& w, const DriverTextBlock& b) {
    // The item counts of these ten records, 7, 5, 4, 6, 4, 4, 4, 4, 4 and 4, must match
    // kItemsOfLine, which reading uses to find a line out of layout.
    w.Record({b.D, b.Fs, b.Re, b.Mms, b.Vas, b.Cms, b.Xmx});
    w.Record({b.Qts, b.Qms, b.Qes, b.Bxl, b.Spl});
    w.Record({b.Le, b.Qa, b.Fa, b.Slope});
    w.Record({b.Zo, b.Z12, b.F1, b.F2, b.MaTest, b.FMa});
    w.Record({b.Type, b.Zn, b.Dn, b.Df});
    w.Record({b.Date, b.Text2, b.Text8, b.PMax});
    w.Record({b.Pt, b.ZFLe, b.FLe, b.Sd});
    w.Record({b.LastDescriptionLine, b.DoubleCoil, b.Am, b.Dm});
    w.Record({b.Offset, b.Dfl, b.Sfl, b.OffAxisAngle});
    w.Record({"", "", "", ""});
    // Each description line is a record of its own, so the reader takes one text item per line.
    for (const std::string& line : b.Description) w.Record({line});
}

namespace {

struct NumberItem {
    float* value;
    // With -1, LimitsOfDriverValue finds no limits, so the value is not checked.
    int index;  // the parameter it goes to; -1 for none
};

// Numeric items in order, each within the limits of its parameter, refused
// with its line otherwise.
void ReadNumbers(TextRecordReader& r, std::initializer_list<NumberItem> items) {
    for (const NumberItem& item : items) {
        *item.value = ReadSingleItem(r);
        // The value is checked as soon as it is read, so a refusal names the line it sits on.
        CheckDriverValue(item.index, Variant(*item.value), r.Line());
    }
}

// A formatted item (PMax, Offset, Dfl, Sfl, OffAxisAngle), as text, its
// number within the limits of its parameter.
std::string ReadFormattedItem(TextRecordReader& r, int index) {
    std::string text = ReadTextItem(r);
    // Only the parsed number is checked; the text is kept as read.
    CheckDriverValue(index, Variant(ParseNumber(text)), r.Line());
    return text;
}

}  // namespace

namespace {

// The count of items of the block's lines 2 to 11, as WriteDriverBlock
// writes them.
constexpr std::array<int, 10> kItemsOfLine = {7, 5, 4, 6, 4, 4, 4, 4, 4, 4};

// A value missing from a line, or one too many (a decimal comma, "6,2"),
// moves every later value to the next item: the refusal it leads to comes
// lines further on and names a value that is right. The first line of the
// block up to the refusal's that holds another count of items than its
// layout is named instead.
void NameLineOutOfLayout(const TextRecordReader& r, int firstLine, const FileFormatError& refusal) {
    // Without the line of D there is no known start to count lines from, and the original refusal
    // stands.
    if (firstLine <= 0) return;
    // A file that ends early is told so at its end.
    const int last = refusal.Problem() == FileProblem::MoreValues ? refusal.Place() - 1 : refusal.Place();
    for (std::size_t k = 0; k < kItemsOfLine.size(); ++k) {
        const int line = firstLine + static_cast<int>(k);
        // With no place on the refusal, all ten lines are checked.
        if (refusal.Place() > 0 && line > last) return;
        if (r.ItemsOnLine(line) != kItemsOfLine[k])
            throw TextRecordError("another count of values on the line", FileProblem::ValueCount, line, false,
                                  {std::to_string(kItemsOfLine[k])});
    }
}

void ReadBlockItems(TextRecordReader& r, DriverTextBlock& b) {
    using namespace parameter;
    ReadNumbers(r, {{&b.D, D}});
    // The line of D is noted before the other items, so a later refusal can be traced back from
    // this line.
    b.FirstLine = r.Line();
    ReadNumbers(r, {{&b.Fs, Fs}, {&b.Re, Re}, {&b.Mms, Mms}, {&b.Vas, Vas}, {&b.Cms, Cms},
                    {&b.Xmx, Xmx}, {&b.Qts, Qts}, {&b.Qms, Qms}, {&b.Qes, Qes}, {&b.Bxl, Bxl}, {&b.Spl, Spl},
                    {&b.Le, Le}, {&b.Qa, Qa}, {&b.Fa, Fa}, {&b.Slope, Slope}, {&b.Zo, Zo}, {&b.Z12, Z12},
                    {&b.F1, F1}, {&b.F2, F2}, {&b.MaTest, MaTest}, {&b.FMa, FMa}, {&b.Type, -1}, {&b.Zn, Zn},
                    {&b.Dn, Dn}, {&b.Df, Df}});
    b.Date = ReadTextItem(r);
    b.Text2 = ReadTextItem(r);
    b.Text8 = ReadTextItem(r);
    b.PMax = ReadFormattedItem(r, PMax);
    ReadNumbers(r, {{&b.Pt, Pt}, {&b.ZFLe, ZFLe}, {&b.FLe, FLe}, {&b.Sd, Sd}});
    // The description count is checked against the cap before it is rounded and used.
    double n = ReadNumberItem(r);
    if (n > kMaxFileLines)
        throw TextRecordError("too many description lines", FileProblem::NumberInRange, r.Line());
    ReadNumbers(r, {{&b.DoubleCoil, -1}, {&b.Am, Am}, {&b.Dm, Dm}});
    b.Offset = ReadFormattedItem(r, Offset);
    b.Dfl = ReadFormattedItem(r, Dfl);
    b.Sfl = ReadFormattedItem(r, Sfl);
    b.OffAxisAngle = ReadFormattedItem(r, OffAxisAngle);
    for (int i = 0; i < 4; ++i) ReadTextItem(r);

    int last = static_cast<int>(std::lround(n));
    // A count of 0 reads ten description lines, like a padded description.
    if (last == 0) last = kDescriptionLines - 1;
    b.LastDescriptionLine = last;
    b.Description.clear();
    for (int i = 0; i <= last; ++i) b.Description.push_back(ReadTextItem(r));
}

}  // namespace

DriverTextBlock ReadDriverBlock(TextRecordReader& r) {
    DriverTextBlock b;
    try {
        ReadBlockItems(r, b);
    } catch (const FileFormatError& refusal) {
        // If a line is out of layout, this throws a ValueCount error in place of the refusal.
        // Otherwise the original refusal is rethrown.
        NameLineOutOfLayout(r, b.FirstLine, refusal);
        throw;
    }
    return b;
}

std::array<std::optional<Variant>, kDriverParameterCount> ParametersFromBlock(const DriverTextBlock& b,
                                                                               const std::string& name) {
    // Each of these fills a 0 read from the file. An FLe of 0 becomes 1.
    double fle = b.FLe;
    if (fle == 0) fle = 1;
    double sd = b.Sd;
    // Sd is worked out from D when it is 0: a D of 20 gives pi·10²/100, about 31.4.
    if (sd == 0) sd = kPi * std::pow(b.D / 2.0, 2) / 100.0;
    double zfle = b.ZFLe;
    // ZFLe is worked out from Re, Le and FLe when it is 0: Re 6, Le 0.5 and FLe 1 give sqrt(36 +
    // 3.14²), about 6.77.
    if (zfle == 0) zfle = std::sqrt(std::pow(b.Re, 2) + std::pow(2 * kPi * fle * b.Le, 2));
    double sd2cms = std::pow(static_cast<float>(sd) / 10000.0, 2) * b.Cms;
    // A description of one line or none is written padded to ten lines, and
    // a project file always writes ten: the empty lines that end a ten-line
    // description are that padding, not part of the notes, which would
    // otherwise come back with nine line breaks more than they were saved
    // with.
    std::string notes = b.Description.size() == kDescriptionLines ? JoinFixedLines(b.Description)
                                                                   : JoinLinesTrimmed(b.Description);

    // Any parameter the block does not hold stays nullopt.
    std::array<std::optional<Variant>, kDriverParameterCount> p;
    auto set = [&](int i, Variant v) { p[static_cast<std::size_t>(i)] = std::move(v); };
    auto single = [](double v) { return Variant(static_cast<float>(v)); };
    set(parameter::Type, Variant(b.Type));
    set(parameter::Name, Variant(name));
    set(parameter::Text2, Variant(b.Text2));
    set(parameter::Zn, Variant(b.Zn));
    set(parameter::Dn, Variant(b.Dn));
    set(parameter::Df, Variant(b.Df));
    set(parameter::Pt, Variant(b.Pt));
    set(parameter::Date, Variant(b.Date));
    set(parameter::Text8, Variant(b.Text8));
    set(parameter::D, Variant(b.D));
    set(parameter::Sd, single(sd));
    set(parameter::Xmx, Variant(b.Xmx));
    set(parameter::Fs, Variant(b.Fs));
    set(parameter::Re, Variant(b.Re));
    set(parameter::ZFLe, single(zfle));
    set(parameter::Mms, Variant(b.Mms));
    set(parameter::Vas, Variant(b.Vas));
    set(parameter::Cms, Variant(b.Cms));
    set(parameter::Sd2Cms, single(sd2cms));
    set(parameter::Qts, Variant(b.Qts));
    set(parameter::Qes, Variant(b.Qes));
    set(parameter::Qms, Variant(b.Qms));
    set(parameter::Bxl, Variant(b.Bxl));
    set(parameter::Spl, Variant(b.Spl));
    set(parameter::FLe, single(fle));
    set(parameter::Le, Variant(b.Le));
    set(parameter::Qa, Variant(b.Qa));
    set(parameter::Fa, Variant(b.Fa));
    set(parameter::Slope, Variant(b.Slope));
    set(parameter::Zo, Variant(b.Zo));
    set(parameter::Z12, Variant(b.Z12));
    set(parameter::F1, Variant(b.F1));
    set(parameter::F2, Variant(b.F2));
    set(parameter::MaTest, Variant(b.MaTest));
    set(parameter::FMa, Variant(b.FMa));
    set(parameter::Notes, Variant(notes));
    set(parameter::Am, Variant(b.Am));
    set(parameter::Dm, Variant(b.Dm));
    set(parameter::Offset, Variant(ParseNumber(b.Offset)));
    set(parameter::Dfl, Variant(ParseNumber(b.Dfl)));
    set(parameter::Sfl, Variant(ParseNumber(b.Sfl)));
    set(parameter::DoubleCoil, Variant(b.DoubleCoil == 1.0f || LooksLikeSubwoofer(name, notes)));
    std::string angle = b.OffAxisAngle;
    // An OffAxisAngle that is empty or only spaces takes kDefaultOffAxisAngle instead of being
    // parsed.
    if (angle.find_first_not_of(' ') == std::string::npos) set(parameter::OffAxisAngle, Variant(kDefaultOffAxisAngle));
    else set(parameter::OffAxisAngle, Variant(ParseNumber(angle)));
    set(parameter::PMax, Variant(ParseNumber(b.PMax)));
    return p;
}

}  // namespace zeph
