#include "data/driver_text_block.h"

#include <cmath>

#include "common/dates.h"
#include "common/numbers.h"
#include "data/file_items.h"

namespace zeph {

namespace {

constexpr double kPi = 3.14159265358979;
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
    b.D = num(param::D);
    b.Fs = num(param::Fs);
    b.Re = num(param::Re);
    b.Mms = num(param::Mms);
    b.Vas = num(param::Vas);
    b.Cms = num(param::Cms);
    b.Xmx = num(param::Xmx);
    b.Qts = num(param::Qts);
    b.Qms = num(param::Qms);
    b.Qes = num(param::Qes);
    b.Bxl = num(param::Bxl);
    b.Spl = num(param::Spl);
    b.Le = num(param::Le);
    b.Qa = num(param::Qa);
    b.Fa = num(param::Fa);
    b.Slope = num(param::Slope);
    b.Zo = num(param::Zo);
    b.Z12 = num(param::Z12);
    b.F1 = num(param::F1);
    b.F2 = num(param::F2);
    b.MaTest = num(param::MaTest);
    b.FMa = num(param::FMa);
    b.Type = p[param::Type].toSingle();
    b.Zn = num(param::Zn);
    b.Dn = num(param::Dn);
    b.Df = num(param::Df);

    const Variant& date = p[param::Date];
    if (style == DriverBlockStyle::ProjectFile) {
        if (auto d = date.dateIf()) b.Date = FormatDateIso(d->serial);
        else b.Date = date.toText();
    } else {
        b.Date = FormatDateDdMmYy(ToDateOrNow(date));
    }
    b.Text2 = p[param::Text2].toText();
    b.Text8 = p[param::Text8].toText();
    b.PMax = formatted(param::PMax, 2);

    b.Pt = num(param::Pt);
    b.ZFLe = num(param::ZFLe);
    b.FLe = num(param::FLe);
    b.Sd = num(param::Sd);
    b.DoubleCoil = p[param::DoubleCoil].toBool() ? 1.0f : 0.0f;
    b.Am = num(param::Am);
    b.Dm = num(param::Dm);
    b.Offset = formatted(param::Offset, 2);
    b.Dfl = formatted(param::Dfl, 2);
    b.Sfl = formatted(param::Sfl, 2);
    b.OffAxisAngle = formatted(param::OffAxisAngle, 0);

    std::vector<std::string> lines = SplitLines(p[param::Notes].toText());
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
    if (n > kMaxFileLines) throw TextRecordError("too many description lines");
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
    set(param::Type, Variant(b.Type));
    set(param::Name, Variant(name));
    set(param::Text2, Variant(b.Text2));
    set(param::Zn, Variant(b.Zn));
    set(param::Dn, Variant(b.Dn));
    set(param::Df, Variant(b.Df));
    set(param::Pt, Variant(b.Pt));
    set(param::Date, Variant(b.Date));
    set(param::Text8, Variant(b.Text8));
    set(param::D, Variant(b.D));
    set(param::Sd, single(sd));
    set(param::Xmx, Variant(b.Xmx));
    set(param::Fs, Variant(b.Fs));
    set(param::Re, Variant(b.Re));
    set(param::ZFLe, single(zfle));
    set(param::Mms, Variant(b.Mms));
    set(param::Vas, Variant(b.Vas));
    set(param::Cms, Variant(b.Cms));
    set(param::Sd2Cms, single(sd2cms));
    set(param::Qts, Variant(b.Qts));
    set(param::Qes, Variant(b.Qes));
    set(param::Qms, Variant(b.Qms));
    set(param::Bxl, Variant(b.Bxl));
    set(param::Spl, Variant(b.Spl));
    set(param::FLe, single(fle));
    set(param::Le, Variant(b.Le));
    set(param::Qa, Variant(b.Qa));
    set(param::Fa, Variant(b.Fa));
    set(param::Slope, Variant(b.Slope));
    set(param::Zo, Variant(b.Zo));
    set(param::Z12, Variant(b.Z12));
    set(param::F1, Variant(b.F1));
    set(param::F2, Variant(b.F2));
    set(param::MaTest, Variant(b.MaTest));
    set(param::FMa, Variant(b.FMa));
    set(param::Notes, Variant(notes));
    set(param::Am, Variant(b.Am));
    set(param::Dm, Variant(b.Dm));
    set(param::Offset, Variant(ParseNumber(b.Offset)));
    set(param::Dfl, Variant(ParseNumber(b.Dfl)));
    set(param::Sfl, Variant(ParseNumber(b.Sfl)));
    set(param::DoubleCoil, Variant(b.DoubleCoil == 1.0f || LooksLikeSubwoofer(name, notes)));
    std::string angle = b.OffAxisAngle;
    if (angle.find_first_not_of(' ') == std::string::npos) set(param::OffAxisAngle, Variant(30));
    else set(param::OffAxisAngle, Variant(ParseNumber(angle)));
    set(param::PMax, Variant(ParseNumber(b.PMax)));
    return p;
}

}  // namespace zeph
