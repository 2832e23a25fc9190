#include "data/driver_files.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "common/dates.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "common/text_case.h"
#include "common/text_record.h"
#include "data/driver_completeness.h"
#include "data/driver_text_block.h"
#include "data/driver_value_limits.h"
#include "data/file_io.h"
#include "data/file_items.h"
#include "data/measured_curve_limits.h"
#include "data/tension_spline.h"
#include "data/typed_values.h"

namespace zeph {

namespace {

constexpr int kPbsValues = 22;
// Points of the resampled table between two records.
constexpr int kCrwDensity = 16;

void ApplyParameters(clsLoudspeaker& driver, const std::array<std::optional<Variant>, kDriverParameterCount>& p) {
    for (int i = 0; i < kDriverParameterCount; ++i)
        if (p[static_cast<std::size_t>(i)]) driver.SetParameter(i, *p[static_cast<std::size_t>(i)]);
}

bool IsBlank(const Variant& value) {
    if (value.isEmpty()) return true;
    if (auto t = value.textIf()) return t->find_first_not_of(' ') == std::string::npos;
    return false;
}

// Whether every number of the driver, parameters and curves, is finite as
// the driver keeps it (single precision).
bool AllFiniteAsSingles(const clsLoudspeaker& driver) {
    for (const Variant& value : ParametersOf(driver)) {
        if (!value.isNumeric()) continue;
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    }
    for (const auto& point : CurvesOf(driver))
        for (float value : point)
            if (!std::isfinite(value)) return false;
    return true;
}

}  // namespace

DriverParameterValues ParametersOf(const clsLoudspeaker& driver) {
    DriverParameterValues p;
    for (int i = 0; i < kDriverParameterCount; ++i) p[static_cast<std::size_t>(i)] = driver.Parameter(i);
    return p;
}

DriverCurveTable CurvesOf(const clsLoudspeaker& driver) {
    DriverCurveTable curves{};
    for (int point = 0; point < kGridPointCount; ++point)
        for (int c = 0; c < kDriverCurveCount; ++c)
            curves[static_cast<std::size_t>(point)][static_cast<std::size_t>(c)] = driver.Curve(c, point);
    return curves;
}

// ---------------------------------------------------------------- .spk

std::string EncodeSpk(const DriverParameterValues& parameters, bool driverProgram) {
    TextRecordWriter w;
    w.Record({"3.0", parameters[parameter::Name].toText()});
    WriteDriverBlock(w, BlockFromParameters(parameters, driverProgram ? DriverBlockStyle::DriverProgram
                                                                      : DriverBlockStyle::DriverFile));
    return w.str();
}

void DecodeSpk(const std::string& text, clsLoudspeaker& driver) {
    TextRecordReader r(text);
    ReadTextItem(r);  // the version, not checked
    const std::string name = ReadTextItem(r);
    const DriverTextBlock block = ReadDriverBlock(r);
    const int blockLine = block.FirstLine;
    ApplyParameters(driver, ParametersFromBlock(block, name));
    driver.ClearCurves();
    // Values each within their limits may still complete a driver that
    // single precision cannot hold, or give a value outside its own limits
    // (an area from a huge diameter): the block's first line, D's, is named.
    if (!AllFiniteAsSingles(driver))
        throw TextRecordError("values out of single range", FileProblem::NumberInRange, blockLine);
    CheckDriverValues(ParametersOf(driver), blockLine);
}

// ---------------------------------------------------------------- .speaker

std::string EncodeSpeaker(const DriverParameterValues& parameters, const DriverCurveTable& curves) {
    TextRecordWriter w;
    w.Record({"1.0"});
    for (const Variant& value : parameters) w.Record({value});
    for (const auto& point : curves) w.Record({point[0], point[1], point[2], point[3]});
    return w.str();
}

void DecodeSpeaker(const std::string& text, clsLoudspeaker& driver) {
    TextRecordReader r(text);
    if (ReadTextItem(r) != "1.0") throw TextRecordError("not a version 1.0 driver file", FileProblem::FormatMark, r.Line());
    DriverParameterValues parameters;
    for (int i = 0; i < kDriverParameterCount; ++i) {
        Variant& value = parameters[static_cast<std::size_t>(i)];
        value = DriverParameterHoldsNumber(i) ? ReadNumberValueItem(r) : ReadValueItem(r);
        CheckDriverValue(i, value, r.Line());
    }
    DriverCurveTable curves{};
    DriverCurveLines lines{};
    for (std::size_t point = 0; point < curves.size(); ++point)
        for (std::size_t c = 0; c < curves[point].size(); ++c) {
            curves[point][c] = ReadSingleItem(r);
            lines[point][c] = r.Line();
        }
    CheckStoredCurves(parameters, curves, lines);

    for (int i = 0; i < kDriverParameterCount; ++i) driver.SetParameter(i, parameters[static_cast<std::size_t>(i)]);
    for (int point = 0; point < kGridPointCount; ++point)
        for (int c = 0; c < kDriverCurveCount; ++c)
            driver.SetCurve(c, point, curves[static_cast<std::size_t>(point)][static_cast<std::size_t>(c)]);
    if (ParseNumber(driver.Parameter(parameter::MagnetVolume).toText()) == 0) driver.ComputesMagnetVolume();
}

// ---------------------------------------------------------------- .pbs

void DecodePbs(const std::string& bytes, clsLoudspeaker& driver) {
    if (bytes.empty()) throw NoRecordError();
    TypedValueReader reader(bytes);
    std::array<Variant, kPbsValues> values;
    for (Variant& value : values) value = reader.Read();
    if (AllEmpty(values)) throw NoRecordError();
    for (int i = 0; i < kPbsValues; ++i) CheckDriverValue(i, values[static_cast<std::size_t>(i)], i + 1, true);
    for (int i = 0; i < kPbsValues; ++i) driver.SetParameter(i, values[static_cast<std::size_t>(i)]);
    driver.ClearCurves();
}

// ---------------------------------------------------------------- .crw

namespace {

struct CrwRecord {
    double f, level, phase, z, zphase;
};

// The values of one column of the table at the grid points that lie within
// the table's frequencies, from the tension spline through the records;
// nothing outside.
std::array<std::optional<double>, kGridPointCount> PlaceOnGrid(const std::vector<CrwRecord>& records,
                                                               double CrwRecord::*column) {
    std::vector<PuntoCurva> points;
    for (const CrwRecord& r : records) points.push_back({r.f, r.*column});
    std::vector<PuntoCurva> dense(static_cast<std::size_t>((records.size() - 1) * kCrwDensity + 1));
    RicampionaCurva(points, kCrwTension, dense);

    std::array<std::optional<double>, kGridPointCount> placed;
    const double first = records.front().f, last = records.back().f;
    std::size_t k = 0;
    for (int i = 0; i < kGridPointCount; ++i) {
        const double fg = FrequencyGrid()[static_cast<std::size_t>(i)];
        if (fg < first || fg > last) continue;
        while (k + 2 < dense.size() && dense[k + 1].x < fg) ++k;
        const PuntoCurva& a = dense[k];
        const PuntoCurva& b = dense[k + 1];
        double t = b.x != a.x ? (fg - a.x) / (b.x - a.x) : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        placed[static_cast<std::size_t>(i)] = a.y + t * (b.y - a.y);
    }
    return placed;
}

}  // namespace

namespace {

// The number at the start of the next item, as the table and Re take it. A
// number single precision cannot hold is refused with its line: kept as a
// single it would be infinite, and an infinite frequency would pass for a
// rising one.
double LeadingSingleItem(TextRecordReader& r) {
    const std::string text = TrimBlanks(ReadTextItem(r));
    // Only a blank item is 0: one that starts with no number ("NaN", "abc")
    // holds none.
    if (!text.empty() && !StartsWithNumber(text))
        throw TextRecordError("not a number: " + text, FileProblem::Number, r.Line());
    const double value = LeadingNumber(text);
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        throw TextRecordError("number out of single range", FileProblem::NumberInRange, r.Line());
    return value;
}

// The items of the parameter block: Re and the eleven after it.
constexpr int kCrwBlockItems = 12;

// Whether more items are left than the parameter block holds, Re among
// them: then the item that ended the table is no Re but a frequency that
// repeats or goes back, and what follows it is more of the table.
bool MoreThanTheBlockLeft(TextRecordReader r) {
    int items = 1;  // Re, read
    while (!r.OnlyBlankLeft() && items <= kCrwBlockItems) {
        const TextRecordReader::RawField item = r.ReadRaw();
        if (item.quoted || !TrimBlanks(item.text).empty()) ++items;
    }
    return items > kCrwBlockItems;
}

// The frequency table, up to the item that ends it (Re, returned). Throws
// on a file that ends before the parameter block, and on too many or too
// few records.
double ReadCrwTable(TextRecordReader& r, std::vector<CrwRecord>& records) {
    double previous = 0;
    while (!r.OnlyBlankLeft()) {
        const double f = static_cast<float>(LeadingSingleItem(r));
        if (!(f > previous)) {
            if (MoreThanTheBlockLeft(r))
                throw TextRecordError("table frequency not rising", FileProblem::RisingFrequency, r.Line());
            if (static_cast<int>(records.size()) < kCrwMinRecords)
                throw TextRecordError("too few table records", FileProblem::FewerRecords, r.Line());
            return f;
        }
        if (static_cast<int>(records.size()) >= kCrwMaxRecords) throw TextRecordError("too many table records", FileProblem::Number, r.Line());
        previous = f;
        CrwRecord record{f, 0, 0, 0, 0};
        record.level = LeadingSingleItem(r);
        CheckMeasuredLevel(record.level, r.Line());
        record.phase = LeadingSingleItem(r);
        record.z = LeadingSingleItem(r);
        CheckMeasuredImpedance(record.z, r.Line());
        record.zphase = LeadingSingleItem(r);
        records.push_back(record);
    }
    throw TextRecordError("parameter block missing", FileProblem::MoreValues, r.Line() + 1);
}

// The next item of the parameter block in the driver's unit, `factor` times
// the file's; one that single precision cannot hold, or that parameter
// `index` does not take, is refused with its line.
Variant ScaledItem(TextRecordReader& r, double factor, int index) {
    const double value = ReadNumberValueItem(r).toDouble() * factor;
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        throw TextRecordError("number out of single range", FileProblem::NumberInRange, r.Line());
    const Variant single(static_cast<float>(value));
    CheckDriverValue(index, single, r.Line());
    return single;
}

// The next item as it is written, refused with its line when parameter
// `index` does not take it.
Variant ParameterItem(TextRecordReader& r, int index) {
    Variant value = ReadNumberValueItem(r);
    CheckDriverValue(index, value, r.Line());
    return value;
}

// The parameter block after Re, converted into the driver and completed.
void ReadCrwParameters(TextRecordReader& r, clsLoudspeaker& driver) {
    Variant fs = ParameterItem(r, parameter::Fs), qms = ParameterItem(r, parameter::Qms),
            qes = ParameterItem(r, parameter::Qes);
    Variant vas = ScaledItem(r, 1000, parameter::Vas);       // m3 to dm3
    Variant le = ScaledItem(r, 1000 * 3.16, parameter::Le);  // to the mH of the parameter table
    Variant type = ReadValueItem(r);
    type = ReadNumberValueItem(r);
    Variant xmx = ScaledItem(r, 1000, parameter::Xmx);       // m to mm
    Variant pmax = ParameterItem(r, parameter::PMax);
    Variant sd = ScaledItem(r, 10000, parameter::Sd);        // m2 to cm2

    driver.SetParameter(parameter::Fs, fs);
    driver.SetParameter(parameter::Qms, qms);
    driver.SetParameter(parameter::Qes, qes);
    driver.SetParameter(parameter::Type, type);
    driver.SetParameter(parameter::PMax, pmax);
    driver.SetParameter(parameter::Sd, sd);
    driver.SetParameter(parameter::Vas, vas);
    driver.SetParameter(parameter::Le, le);
    driver.SetParameter(parameter::FLe, Variant(1.0f));
    driver.SetParameter(parameter::Xmx, xmx);
    driver.SetParameter(parameter::Fa, Variant(100000.0f));
    driver.SetParameter(parameter::Qa, Variant(0.707f));
    driver.SetParameter(parameter::Slope, Variant(0.0f));
    // The values the completion derives, which the file does not hold: the
    // driver program reads into the driver it shows, and that driver's Mms,
    // Qts or ZFLe would be taken as given and override the file's Vas, Qms
    // and Le.
    for (int derived : {parameter::D, parameter::Zn, parameter::ZFLe, parameter::Mms, parameter::Cms, parameter::Qts,
                        parameter::Bxl, parameter::Spl})
        driver.SetParameter(derived, Variant(0.0f));
    driver.ComputesParameters(false);
}

// The measured curves, as deviations from the model they are added to.
void PlaceCrwCurves(const std::vector<CrwRecord>& records, clsLoudspeaker& driver) {
    const SpeakerCurveArray base = driver.MeasuredCurveBase();
    const float spl = driver.ParameterSingle(parameter::Spl);
    double CrwRecord::*columns[kDriverCurveCount] = {&CrwRecord::level, &CrwRecord::phase, &CrwRecord::z,
                                                      &CrwRecord::zphase};
    for (int c = 0; c < kDriverCurveCount; ++c) {
        const auto placed = PlaceOnGrid(records, columns[c]);
        std::array<double, kGridPointCount> deviation{};
        int firstPlaced = -1, lastPlaced = -1;
        for (int i = 0; i < kGridPointCount; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            if (!placed[ui]) continue;
            double model = 0;
            if (!base.empty()) model = base[static_cast<std::size_t>(c)][ui];
            else if (c == stored_curve::ResponseMod) model = spl;
            deviation[ui] = *placed[ui] - model;
            if (firstPlaced < 0) firstPlaced = i;
            lastPlaced = i;
        }
        // Outside the table the curve holds the value measured at the
        // table's ends: a deviation held there instead, added to the model's
        // rise towards the resonance, drew an impedance below 0 ohm.
        for (int i = 0; i < kGridPointCount && firstPlaced >= 0; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            const int end = i < firstPlaced ? firstPlaced : i > lastPlaced ? lastPlaced : -1;
            if (end >= 0) {
                const auto ue = static_cast<std::size_t>(end);
                const double modelHere = base.empty() ? (c == stored_curve::ResponseMod ? spl : 0.0)
                                                      : base[static_cast<std::size_t>(c)][ui];
                const double modelAtEnd = base.empty() ? (c == stored_curve::ResponseMod ? spl : 0.0)
                                                       : base[static_cast<std::size_t>(c)][ue];
                deviation[ui] = deviation[ue] + modelAtEnd - modelHere;
            }
            driver.SetCurve(c, i, static_cast<float>(deviation[ui]));
        }
        if (firstPlaced < 0)
            for (int i = 0; i < kGridPointCount; ++i) driver.SetCurve(c, i, 0.0f);
    }
}

}  // namespace

void DecodeCrw(const std::string& text, clsLoudspeaker& driver) {
    TextRecordReader r(text);
    const std::string name = ReadTextItem(r);
    std::vector<CrwRecord> records;
    const double reItem = ReadCrwTable(r, records);
    const int blockLine = r.Line();
    CheckDriverValue(parameter::Re, Variant(static_cast<float>(reItem)), blockLine);
    driver.SetName(name);
    driver.SetParameter(parameter::Re, Variant(static_cast<float>(reItem)));
    ReadCrwParameters(r, driver);
    PlaceCrwCurves(records, driver);
    // Values each within range may still give a driver that single precision
    // cannot hold (a completion or a curve out of range): the block is named.
    if (!AllFiniteAsSingles(driver))
        throw TextRecordError("values out of single range", FileProblem::NumberInRange, blockLine);
    CheckDriverValues(ParametersOf(driver), blockLine);
}

// ---------------------------------------------------------------- Load and Save

bool clsLoudspeaker::Load(ProgramContext& ctx, std::string& fileName, bool silent) {
    return Load(ctx, fileName, silent, DriverFileOptions{});
}

bool clsLoudspeaker::Save(ProgramContext& ctx, std::string& fileName, bool silent) {
    return Save(ctx, fileName, silent, DriverFileOptions{});
}

bool clsLoudspeaker::Load(ProgramContext& ctx, std::string& fileName, bool silent, const DriverFileOptions& options) {
    ctx.ErroreCalcolo = false;
    SetErrorContext(ctx, "Load", fileName);
    const std::string word = ctx.LanguageString(kDriverFileWordString);
    const std::string extensions = "*.Speaker;*.SPK;*.MIS;*.PBS;*.CRW";
    const std::string filter = word + "|" + extensions + "|Speaker - " + word + " Tundo/Velmor|*.Speaker|SPK - " +
                               word + " Tundo-Pc|*.SPK|MIS - " + word + " Tundo-Pc|*.MIS|PBS - " + word +
                               " Quenfield|*.PBS|CRW - " + word + " AFW/LDS|*.CRW";
    const std::string folder = options.driverProjectsFolder.empty() ? std::string() : options.driverProjectsFolder + "/";
    std::string path;
    if (!ChooseFileToOpen(ctx, silent, folder, filter, extensions, fileName, path)) return false;

    const std::string ext = LowerExtension(path);
    if (ext != ".spk" && ext != ".mis" && ext != ".pbs" && ext != ".speaker" && ext != ".crw") {
        ReportFileFormatError(ctx, path);
        return false;
    }
    std::string bytes;
    if (!ReadInputFile(ctx, path, bytes)) return false;

    clsLoudspeaker staging = Copy();
    bool curves = false;
    try {
        if (ext == ".spk" || ext == ".mis") {
            ctx.ProceduraCorrente = "LoadSPK";
            DecodeSpk(DecodeText(bytes), staging);
        } else if (ext == ".pbs") {
            ctx.ProceduraCorrente = "LoadPBS";
            DecodePbs(bytes, staging);
        } else if (ext == ".speaker") {
            ctx.ProceduraCorrente = "LoadSpeakerFile";
            DecodeSpeaker(DecodeText(bytes), staging);
        } else {
            ctx.ProceduraCorrente = "LoadCRW";
            DecodeCrw(DecodeText(bytes), staging);
            curves = true;
        }
    } catch (const std::exception& failure) {
        ReportFileFormatError(ctx, path, failure);
        return false;
    }

    const Variant date = staging.Parameter(parameter::Date);
    staging.SetParameter(parameter::Date,
                         Variant::FromDate(IsBlank(date) ? FileModifiedDate(path) : ToDateOrNow(date)));
    // A driver file without an angle reads as 30 degrees whatever its format
    // (a .pbs file has no place for one): the angle the window shows for it
    // and draws the off-axis curve at.
    if (IsBlank(staging.Parameter(parameter::OffAxisAngle)))
        staging.SetParameter(parameter::OffAxisAngle, Variant(kDefaultOffAxisAngle));
    // A .speaker file keeps the flag it stores; the others say whether they brought curves.
    if (ext != ".speaker") staging.SetParameter(parameter::CurvesPresent, Variant(curves ? -1.0f : 0.0f));
    *this = staging;
    ctx.Ui->RestorePointer();
    return true;
}

bool clsLoudspeaker::Save(ProgramContext& ctx, std::string& fileName, bool silent, const DriverFileOptions& options) {
    ctx.ErroreCalcolo = false;
    SetErrorContext(ctx, "Save", fileName);
    // A driver whose calculation failed goes into no file, where it would
    // pass for a whole one.
    const std::vector<std::string> missing = MissingCurveValues(*this);
    if (!missing.empty()) {
        ctx.Ui->ShowMessage(LanguageTextOr(ctx, kIncompleteDriverNotSavedString,
                                           "The driver %1 is not saved: these values, which its calculation works "
                                           "out, are missing or 0: %2. Complete its calculation first.",
                                           {Name(), NameList(missing)}),
                            MessageIcon::Exclamation);
        ctx.ErroreCalcolo = true;
        return false;
    }
    std::string target = fileName;
    std::string folder;
    if (!silent) {
        folder = GetFilePath(fileName);
        if (folder.empty() && !options.driverProjectsFolder.empty()) folder = options.driverProjectsFolder + "/";
        std::string proposed = fileName.empty() ? FileNameFromText(Name()) : fileName;
        const std::string word = ctx.LanguageString(kDriverFileWordString);
        // .speaker, the format that keeps the measured curves, is offered too.
        const std::string filter = "SPK-MIS - " + word + "|*.SPK;*.MIS|SPK - " + word + "|*.SPK|MIS - " + word +
                                   "|*.MIS|Speaker - " + word + " Tundo/Velmor|*.Speaker";
        // A cancelled dialog keeps the driver's file name.
        target = ShowFileDialog(ctx, folder, proposed, FileDialogMode::Save, filter, "*.SPK;*.MIS");
    }
    // Another extension gets the default one, so the file can be loaded again.
    std::string ext;
    if (!CompleteSaveTarget(ctx, silent, folder, target, {".spk", ".mis", ".speaker"}, ext)) return false;

    // The file gets the driver's date as a date, today's when it has none;
    // the driver takes it only once the file is written.
    const Variant date = Parameter(parameter::Date);
    const Variant savedDate = Variant::FromDate(IsBlank(date) ? Now() : ToDateOrNow(date));

    if (options.confirmTarget && !options.confirmTarget(target)) {
        ctx.ErroreCalcolo = true;
        return false;
    }
    ctx.FileCorrente = target;

    // What the file holds: the driver with its date and, in a .speaker file,
    // its magnet volume worked out when it has none. The driver itself takes
    // them only once the file is written.
    DriverParameterValues parameters = ParametersOf(*this);
    parameters[parameter::Date] = savedDate;
    std::string bytes;
    try {
        if (ext == ".speaker") {
            ctx.ProceduraCorrente = "SaveSpeakerFile";
            if (ParseNumber(Parameter(parameter::MagnetVolume).toText()) == 0) {
                clsLoudspeaker withMagnet = Copy();
                withMagnet.ComputesMagnetVolume();
                parameters[parameter::MagnetVolume] = withMagnet.Parameter(parameter::MagnetVolume);
            }
        } else {
            ctx.ProceduraCorrente = "SaveSPK";
        }
        DriverParameterValues inFile = parameters;
        if (options.nameForFile) inFile[parameter::Name] = Variant(options.nameForFile(target));
        bytes = ext == ".speaker" ? EncodeSpeaker(inFile, CurvesOf(*this)) : EncodeSpk(inFile, options.driverProgram);
    } catch (const std::exception&) {
        ReportFileFormatError(ctx, target);
        return false;
    }
    if (!WriteOutputFile(ctx, target, bytes)) return false;
    SetParameter(parameter::Date, parameters[parameter::Date]);
    SetParameter(parameter::MagnetVolume, parameters[parameter::MagnetVolume]);
    ctx.Ui->RestorePointer();
    fileName = target;
    return true;
}

}  // namespace zeph
