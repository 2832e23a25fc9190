#include "data/driver_text_block.h"

#include <cmath>

#include "common/dates.h"
#include "common/model_constants.h"
#include "common/numbers.h"
#include "data/file_items.h"

namespace zeph {

namespace {

using constants::kPi;
constexpr int kDescriptionLines = 10;

Variant WithoutNull(const Variant& v) { return v.isNull() ? Variant() : v; }

}  // namespace

DriverTextBlock BlockFromParameters(const DriverParameterValues& p, DriverBlockStyle style) {
    auto num = [&](int i) -> float {
        const Variant& v = p[static_cast<std::size_t>(i)];
        if (style == DriverBlockStyle::ProjectFile) return v.toSingle();
        return ParseNumber(v.toText());
    };
    auto formatted = [&](int i, int decimals) -> std::string {
        Variant v = WithoutNull(p[static_cast<std::size_t>(i)]);
        if (style == DriverBlockStyle::DriverProgram) return FormatSingle(v.toSingle(), decimals);
        return FormatNumber(v, decimals);
    };

    DriverTextBlock b;
    b.D = num(sp::D);
    b.Fs = num(sp::Fs);
    b.Re = num(sp::Re);
    b.Mms = num(sp::Mms);
    b.Vas = num(sp::Vas);
    b.Cms = num(sp::Cms);
    b.Xmx = num(sp::Xmx);
    b.Qts = num(sp::Qts);
    b.Qms = num(sp::Qms);
    b.Qes = num(sp::Qes);
    b.Bxl = num(sp::Bxl);
    b.Spl = num(sp::Spl);
    b.Le = num(sp::Le);
    b.Qa = num(sp::Qa);
    b.Fa = num(sp::Fa);
    b.Slope = num(sp::Slope);
    b.Zo = num(sp::Zo);
    b.Z12 = num(sp::Z12);
    b.F1 = num(sp::F1);
    b.F2 = num(sp::F2);
    b.MaTest = num(sp::MaTest);
    b.FMa = num(sp::FMa);
    b.Type = p[sp::Type].toSingle();
    b.Zn = num(sp::Zn);
    b.Dn = num(sp::Dn);
    b.Df = num(sp::Df);

    const Variant& date = p[sp::Date];
    if (style == DriverBlockStyle::ProjectFile) {
        if (auto d = date.dateIf()) b.Date = FormatDateIso(d->serial);
        else b.Date = date.toText();
    } else {
        b.Date = FormatDateDdMmYy(ToDateOrNow(date));
    }
    b.Text2 = p[sp::Text2].toText();
    b.Text8 = p[sp::Text8].toText();
    b.PMax = formatted(sp::PMax, 2);

    b.Pt = num(sp::Pt);
    b.ZFLe = num(sp::ZFLe);
    b.FLe = num(sp::FLe);
    b.Sd = num(sp::Sd);
    b.DoubleCoil = p[sp::DoubleCoil].toBool() ? 1.0f : 0.0f;
    b.Am = num(sp::Am);
    b.Dm = num(sp::Dm);
    b.Offset = formatted(sp::Offset, 2);
    b.Dfl = formatted(sp::Dfl, 2);
    b.Sfl = formatted(sp::Sfl, 2);
    b.OffAxisAngle = formatted(sp::OffAxisAngle, 0);

    std::vector<std::string> lines = SplitLines(p[sp::Notes].toText());
    if (style == DriverBlockStyle::ProjectFile || lines.size() <= 1) {
        lines.resize(kDescriptionLines);
        b.LastDescriptionLine = kDescriptionLines - 1;
    } else {
        b.LastDescriptionLine = static_cast<int>(lines.size()) - 1;
    }
    b.Description = std::move(lines);
    return b;
}

void WriteDriverBlock(TextRecordWriter& w, const DriverTextBlock& b) {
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
    for (const std::string& line : b.Description) w.Record({line});
}

DriverTextBlock ReadDriverBlock(TextRecordReader& r) {
    DriverTextBlock b;
    for (float* f : {&b.D, &b.Fs, &b.Re, &b.Mms, &b.Vas, &b.Cms, &b.Xmx, &b.Qts, &b.Qms, &b.Qes, &b.Bxl, &b.Spl,
                     &b.Le, &b.Qa, &b.Fa, &b.Slope, &b.Zo, &b.Z12, &b.F1, &b.F2, &b.MaTest, &b.FMa, &b.Type, &b.Zn,
                     &b.Dn, &b.Df})
        *f = ReadSingleItem(r);
    b.Date = ReadTextItem(r);
    b.Text2 = ReadTextItem(r);
    b.Text8 = ReadTextItem(r);
    b.PMax = ReadTextItem(r);
    for (float* f : {&b.Pt, &b.ZFLe, &b.FLe, &b.Sd}) *f = ReadSingleItem(r);
    double n = ReadNumberItem(r);
    if (n > kMaxFileLines)
        throw TextRecordError("too many description lines", FileProblem::NumberInRange, r.Line());
    b.DoubleCoil = ReadSingleItem(r);
    b.Am = ReadSingleItem(r);
    b.Dm = ReadSingleItem(r);
    b.Offset = ReadTextItem(r);
    b.Dfl = ReadTextItem(r);
    b.Sfl = ReadTextItem(r);
    b.OffAxisAngle = ReadTextItem(r);
    for (int i = 0; i < 4; ++i) ReadTextItem(r);

    int last = static_cast<int>(std::lround(n));
    if (last == 0) last = kDescriptionLines - 1;
    b.LastDescriptionLine = last;
    b.Description.clear();
    for (int i = 0; i <= last; ++i) b.Description.push_back(ReadTextItem(r));
    return b;
}

std::array<std::optional<Variant>, kDriverParameterCount> ParametersFromBlock(const DriverTextBlock& b,
                                                                               const std::string& name) {
    double fle = b.FLe;
    if (fle == 0) fle = 1;
    double sd = b.Sd;
    if (sd == 0) sd = kPi * std::pow(b.D / 2.0, 2) / 100.0;
    double zfle = b.ZFLe;
    if (zfle == 0) zfle = std::sqrt(std::pow(b.Re, 2) + std::pow(2 * kPi * fle * b.Le, 2));
    double sd2cms = std::pow(static_cast<float>(sd) / 10000.0, 2) * b.Cms;
    std::string notes = JoinLinesTrimmed(b.Description);

    std::array<std::optional<Variant>, kDriverParameterCount> p;
    auto set = [&](int i, Variant v) { p[static_cast<std::size_t>(i)] = std::move(v); };
    auto single = [](double v) { return Variant(static_cast<float>(v)); };
    set(sp::Type, Variant(b.Type));
    set(sp::Name, Variant(name));
    set(sp::Text2, Variant(b.Text2));
    set(sp::Zn, Variant(b.Zn));
    set(sp::Dn, Variant(b.Dn));
    set(sp::Df, Variant(b.Df));
    set(sp::Pt, Variant(b.Pt));
    set(sp::Date, Variant(b.Date));
    set(sp::Text8, Variant(b.Text8));
    set(sp::D, Variant(b.D));
    set(sp::Sd, single(sd));
    set(sp::Xmx, Variant(b.Xmx));
    set(sp::Fs, Variant(b.Fs));
    set(sp::Re, Variant(b.Re));
    set(sp::ZFLe, single(zfle));
    set(sp::Mms, Variant(b.Mms));
    set(sp::Vas, Variant(b.Vas));
    set(sp::Cms, Variant(b.Cms));
    set(sp::Sd2Cms, single(sd2cms));
    set(sp::Qts, Variant(b.Qts));
    set(sp::Qes, Variant(b.Qes));
    set(sp::Qms, Variant(b.Qms));
    set(sp::Bxl, Variant(b.Bxl));
    set(sp::Spl, Variant(b.Spl));
    set(sp::FLe, single(fle));
    set(sp::Le, Variant(b.Le));
    set(sp::Qa, Variant(b.Qa));
    set(sp::Fa, Variant(b.Fa));
    set(sp::Slope, Variant(b.Slope));
    set(sp::Zo, Variant(b.Zo));
    set(sp::Z12, Variant(b.Z12));
    set(sp::F1, Variant(b.F1));
    set(sp::F2, Variant(b.F2));
    set(sp::MaTest, Variant(b.MaTest));
    set(sp::FMa, Variant(b.FMa));
    set(sp::Notes, Variant(notes));
    set(sp::Am, Variant(b.Am));
    set(sp::Dm, Variant(b.Dm));
    set(sp::Offset, Variant(ParseNumber(b.Offset)));
    set(sp::Dfl, Variant(ParseNumber(b.Dfl)));
    set(sp::Sfl, Variant(ParseNumber(b.Sfl)));
    set(sp::DoubleCoil, Variant(b.DoubleCoil == 1.0f || LooksLikeSubwoofer(name, notes)));
    std::string angle = b.OffAxisAngle;
    if (angle.find_first_not_of(' ') == std::string::npos) set(sp::OffAxisAngle, Variant(30));
    else set(sp::OffAxisAngle, Variant(ParseNumber(angle)));
    set(sp::PMax, Variant(ParseNumber(b.PMax)));
    return p;
}

}  // namespace zeph
