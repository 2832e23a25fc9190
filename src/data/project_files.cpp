#include "data/project_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "common/dates.h"
#include "common/files.h"
#include "common/parse_number.h"
#include "common/program_context.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "common/text_record.h"
#include "data/driver_text_block.h"
#include "data/driver_value_limits.h"
#include "data/file_io.h"
#include "data/file_items.h"
#include "data/loudspeaker.h"
#include "data/measured_curve_limits.h"
#include "data/pbp_project.h"
#include "data/project_codes.h"
#include "data/project_value_limits.h"
#include "data/typed_values.h"

namespace zeph {

namespace {

constexpr int kNoteLines = 10;
// Language strings of the project file filters.
constexpr int kAllProjectFilesString = 97;
constexpr int kProjectFileString = 100;


// ---------------------------------------------------------------- .pgt

// The room a new project starts from: its sizes and the driver's place in
// it, and the volume and surface they give. A .pgt file has no place for a
// room; it reopens with this one, so a room switched off and left as it
// came loses nothing there.
constexpr int kRoomGivenSlots[] = {slot::Larghezza,  slot::Altezza,    slot::Profondita,
                                   slot::PosizioneX, slot::PosizioneY, slot::PosizioneZ};
constexpr int kRoomDerivedSlots[] = {slot::VolumeAmbiente, slot::SuperficieAmbiente};
Variant NewProjectRoomValue(int index) { return Variant(ProjectSlot(index).defaultNumber); }

// The alignment text of a vented or symmetric box: the alignment the box
// shows (slot 132 or 133), or, where a box has none stored, the number a
// .pbp import brought (slot 11). A symmetric alignment is written in the
// form the reader names it by, so that the file reopens with it.
std::string AlignmentText(const ProjectValues& v, int boxType) {
    static const char* const vented[] = {"QB3 n.1 ", "QB3 n.4 ", "B4 ", "C4 ", "BL4 ", "B6 "};
    static const char* const symmetric[] = {"SIMMETRICO q=0.577 ", "SIMMETRICO q=0.707 ", "SIMMETRICO q=1 "};
    auto alignment = [&](int own) {
        const Variant& shown = v[static_cast<std::size_t>(own)];
        return (shown.isNull() || shown.isEmpty() ? v[slot::AllineamentoPbp] : shown).toInteger();
    };
    if (boxType == kVented) {
        const int a = alignment(slot::AllineamentoReflex);
        if (a >= 1 && a <= 6) return vented[a - 1];
    } else if (boxType == kSymmetric) {
        const int a = alignment(slot::AllineamentoSim);
        if (a >= 1 && a <= 3) return symmetric[a - 1];
    }
    return std::string();
}

struct AlignmentName {
    const char* text;
    int value;
};
constexpr AlignmentName kVentedAlignments[] = {{"QB3 n.1", 1}, {"QB3 n.4", 2}, {"B4", 3},
                                               {"C4", 4},      {"BL4", 5},     {"B6", 6}};
// Both forms a symmetric alignment has been written in: the named one this
// program writes and the short one of files written from an import.
constexpr AlignmentName kSymmetricAlignments[] = {{"SIMMETRICO q=0.577", 1}, {"SIMMETRICO q=0.707", 2},
                                                  {"SIMMETRICO q=1", 3},     {"q=0.577", 1},
                                                  {"q=0.707", 2},            {"q=1", 3}};

template <std::size_t N>
Variant AlignmentFromText(const std::string& text, const AlignmentName (&names)[N]) {
    std::string trimmed = TrimSpaces(text);
    for (const AlignmentName& a : names)
        if (trimmed == a.text) return Variant(a.value);
    return Variant(-1);
}

void Zeros(TextRecordWriter& w, int count) {
    for (int i = 0; i < count; ++i) w.Field(Variant(0));
    w.EndRecord();
}

void Blanks(TextRecordWriter& w, int count) {
    for (int i = 0; i < count; ++i) w.Field(Variant(std::string()));
    w.EndRecord();
}

// The next item as the value of slot `slot` (-1: a value without limits),
// held to the slot's limits at its own line.
float SlotItem(TextRecordReader& r, int slot) {
    const float value = ReadSingleItem(r);
    if (slot >= 0 && !ProjectValueWithinLimits(slot, Variant(value))) CheckProjectValue(slot, Variant(value), r.Line());
    return value;
}

// The next item as a code of `name` (its value in the file), refused at its
// line when it is none of `range`: a code no version writes.
float CodeItem(TextRecordReader& r, const char* name, CodeRange range) {
    const float value = ReadSingleItem(r);
    CheckCode(name, Variant(value), range, r.Line());
    return value;
}

// `count` items; the first ones the values of `slots`, as SlotItem reads them.
std::vector<float> Numbers(TextRecordReader& r, int count, std::initializer_list<int> slots = {}) {
    std::vector<float> items;
    const int* slot = slots.begin();
    for (int i = 0; i < count; ++i) items.push_back(SlotItem(r, slot != slots.end() ? *slot++ : -1));
    return items;
}

void Texts(TextRecordReader& r, int count) {
    for (int i = 0; i < count; ++i) ReadTextItem(r);
}

// The field a sealed box read from a .pgt file is solved from again, from
// line 7: Vc, VcPiena, Fc, FcPiena, Qtc, QtcPiena. The file holds no field,
// but a solved box's filled column shows it: the same volume when solved
// from the volume, else the same Q or the same resonance as the empty box.
// Otherwise the box is solved from the first value it holds: its volume,
// its resonance, its Q (a box never solved holds only what was typed, and
// two empty values are no field). The open solves from that field again,
// so the box comes back as it was saved.
int SealedFieldOfStoredValues(const std::vector<float>& line) {
    constexpr int kVolume = 0, kResonance = 2, kQ = 3;
    const float vc = line[0], vcFilled = line[1], fc = line[2], fcFilled = line[3], qtc = line[4], qtcFilled = line[5];
    if (vc > 0 && vcFilled == vc) return kVolume;
    if (qtc > 0 && qtcFilled == qtc) return kQ;
    if (fc > 0 && fcFilled == fc) return kResonance;
    if (vc > 0) return kVolume;
    if (fc > 0) return kResonance;
    if (qtc > 0) return kQ;
    return kVolume;
}

}  // namespace

std::string EncodePgt(const ProjectFileData& data) {
    const ProjectValues& v = data.values;
    auto n = [&](int s) { return Variant(v[static_cast<std::size_t>(s)].toSingle()); };
    auto t = [&](int s) { return Variant(v[static_cast<std::size_t>(s)].toText()); };
    const int boxType = v[slot::TipoSistema].toInteger();
    const std::string alignment = AlignmentText(v, boxType);
    const bool activeFilter = v[slot::FiltroAttivoAbilitato].toBool();
    const bool passiveFilter = v[slot::FiltroPassivoAbilitato].toBool();

    TextRecordWriter w;
    w.Record({"3.0", 0});
    w.Record({t(slot::NomeProgetto), data.parameters[parameter::Name].toText()});
    w.Record({boxType + 1, alignment});
    w.Record({n(slot::Pg), n(slot::Flm), n(slot::Ra), n(slot::Ma), 0});
    // A filter that is off is written as no filter, so it opens off: the
    // reader switches a filter on whenever it finds its values.
    w.Record({activeFilter ? n(slot::Ft) : Variant(0), activeFilter ? n(slot::Qt) : Variant(0),
              v[slot::FiltroAttivoInvertito].toBool() ? "i" : "d"});
    w.Record({static_cast<int>(RoundHalfEven(v[slot::Configurazione].toDouble() + 1)),
              static_cast<int>(RoundHalfEven(v[slot::Bobine].toDouble())),
              passiveFilter ? n(slot::C) : Variant(0), passiveFilter ? n(slot::Riservato111) : Variant(0)});

    switch (boxType) {
        case kSealed:
            w.Record({n(slot::Vc), n(slot::VcPiena), n(slot::Fc), n(slot::FcPiena), n(slot::Qtc), n(slot::QtcPiena)});
            Zeros(w, 5);
            w.Record({n(slot::FXMax), n(slot::XMax), n(slot::FXMaxPiena), n(slot::XMaxPiena)});
            // The graph drawn, empty (0) or filled (2), where the format
            // keeps a 0 nothing reads: without it a filled graph reopened
            // as the empty box's.
            w.Record({n(slot::F3dB), n(slot::F3dBPiena), v[slot::GraficoChiusa].toDouble() != 0 ? 2 : 0, 0});
            Blanks(w, 4);
            Zeros(w, 4);
            break;
        case kVented:
            w.Record({n(slot::Vb), n(slot::Fb), n(slot::F3dB), n(slot::Ql), n(slot::FXMax)});
            w.Record({n(slot::XMax), n(slot::Dt), n(slot::Lt), alignment});
            w.Record({n(slot::RapportoAllineamento), 0, 0, 0});
            Blanks(w, 4);
            Zeros(w, 4);
            break;
        case kSymmetric:
            w.Record({n(slot::VcSim), 0, n(slot::FcSim), 0, n(slot::QtcSim), 0});
            Zeros(w, 5);
            w.Record({n(slot::FXMax), n(slot::XMax), 0, 0});
            w.Record({n(slot::F3dB), 0, 0, 0});
            Blanks(w, 4);
            w.Record({n(slot::VbSim), n(slot::FbSim), n(slot::F3dB), n(slot::QlSim), n(slot::FXMax)});
            w.Record({n(slot::XMax), n(slot::DtSim), n(slot::LtSim), alignment});
            Zeros(w, 4);
            Blanks(w, 4);
            w.Record({n(slot::QSim), n(slot::FcSim), n(slot::QtcSim), n(slot::VcSim), n(slot::AlfaSim)});
            Zeros(w, 4);
            Zeros(w, 4);
            Blanks(w, 4);
            Zeros(w, 4);
            break;
        default:
            break;  // double reflex and no box type: no box block
    }

    w.Record({t(slot::PercorsoAltoparlante), "", "", ""});
    Zeros(w, 4);
    Zeros(w, 4);
    Blanks(w, 4);
    Blanks(w, 4);
    for (const std::string& line : FixedLines(v[slot::Note].toText(), kNoteLines)) w.Record({line});

    WriteDriverBlock(w, BlockFromParameters(data.parameters, DriverBlockStyle::ProjectFile));
    return w.str();
}

namespace {

// The drive record of a .pgt file (Pg, Flm, Ra, Ma and a 0) and its line.
struct DriveRecord {
    std::vector<float> values;
    int line;
};

// The driver parameters the block holds or works out, into `parameters`;
// the worked-out ones (an area from the diameter) are held to their limits
// too, at the block's first line. Then the resistance and the mass the drive
// record adds to that driver, at the record's line.
void StoreBlockParameters(DriverParameterValues& parameters, const DriverTextBlock& block, const std::string& name,
                          const DriveRecord& drive) {
    auto p = ParametersFromBlock(block, name);
    for (int i = 0; i < kDriverParameterCount; ++i)
        if (p[static_cast<std::size_t>(i)]) parameters[static_cast<std::size_t>(i)] = *p[static_cast<std::size_t>(i)];
    CheckDriverValues(parameters, block.FirstLine);
    CheckAddedValue(slot::Ra, Variant(drive.values[2]), parameters, drive.line);
    CheckAddedValue(slot::Ma, Variant(drive.values[3]), parameters, drive.line);
}

}  // namespace

ProjectFileData DecodePgt(const std::string& text) {
    TextRecordReader r(text);
    ReadTextItem(r);    // version
    ReadNumberItem(r);  // 0
    const std::string projectName = ReadTextItem(r);
    const std::string driverName = ReadTextItem(r);
    const float typeItem = CodeItem(r, "TipoSistema", {kNoBox + 1, kDoubleReflex + 1});
    ReadTextItem(r);  // alignment text of the head
    const DriveRecord drive{Numbers(r, 5, {slot::Pg, slot::Flm}), r.Line()};
    const float ft = SlotItem(r, slot::Ft), qt = SlotItem(r, slot::Qt);
    const std::string inverted = ReadTextItem(r);
    const int configuration = static_cast<int>(CodeItem(r, "Configurazione", {1, 4}));
    const int coils = static_cast<int>(CodeItem(r, "Bobine", {0, 1}));
    const float capacitor = SlotItem(r, slot::C), reserved111 = ReadSingleItem(r);

    int boxType = kNoBox;
    if (typeItem == 1.0f) boxType = kSealed;
    else if (typeItem == 2.0f) boxType = kVented;
    else if (typeItem == 3.0f) boxType = kSymmetric;

    // The box block, line by line.
    std::vector<std::vector<float>> box;
    std::string boxAlignment;
    switch (boxType) {
        case kSealed:
            box.push_back(Numbers(r, 6, {slot::Vc, slot::VcPiena, slot::Fc, slot::FcPiena}));
            box.push_back(Numbers(r, 5));
            box.push_back(Numbers(r, 4));
            box.push_back(Numbers(r, 4));
            Texts(r, 4);
            box.push_back(Numbers(r, 4));
            break;
        case kVented:
            box.push_back(Numbers(r, 5, {slot::Vb, slot::Fb, -1, slot::Ql}));
            box.push_back(Numbers(r, 3, {-1, slot::Dt, slot::Lt}));
            boxAlignment = ReadTextItem(r);
            box.push_back(Numbers(r, 4));
            Texts(r, 4);
            box.push_back(Numbers(r, 4));
            break;
        case kSymmetric:
            box.push_back(Numbers(r, 6, {slot::VcSim, -1, slot::FcSim}));
            for (int count : {5, 4, 4}) box.push_back(Numbers(r, count));
            Texts(r, 4);
            box.push_back(Numbers(r, 5, {slot::VbSim, slot::FbSim, -1, slot::QlSim}));  // line 12
            box.push_back(Numbers(r, 3, {-1, slot::DtSim, slot::LtSim}));  // line 13
            boxAlignment = ReadTextItem(r);
            box.push_back(Numbers(r, 4));
            Texts(r, 4);
            box.push_back(Numbers(r, 5, {-1, slot::FcSim, -1, slot::VcSim}));  // line 16
            box.push_back(Numbers(r, 4));
            box.push_back(Numbers(r, 4));
            Texts(r, 4);
            box.push_back(Numbers(r, 4));
            break;
        default:
            break;
    }

    const std::string speakerPath = ReadTextItem(r);
    Texts(r, 3);
    Numbers(r, 8);
    Texts(r, 8);
    std::vector<std::string> noteLines;
    for (int i = 0; i < kNoteLines; ++i) noteLines.push_back(ReadTextItem(r));
    const DriverTextBlock block = ReadDriverBlock(r);

    // Everything was read: build the arrays.
    ProjectFileData data;
    StoreBlockParameters(data.parameters, block, driverName, drive);
    {
        // The date: an empty or unreadable text is today.
        std::string dateText = TrimSpaces(block.Date);
        auto date = ParseDateText(dateText);
        data.parameters[parameter::Date] = Variant::FromDate(date ? *date : std::floor(Now()));
    }

    ProjectValues& v = data.values;
    auto set = [&](int s, Variant value) { v[static_cast<std::size_t>(s)] = std::move(value); };
    for (const int k : kRoomGivenSlots) set(k, NewProjectRoomValue(k));
    for (const int k : kRoomDerivedSlots) set(k, NewProjectRoomValue(k));
    set(slot::NomeProgetto, Variant(projectName));
    // The driver file path stored in the file; the driver name only when there is none.
    set(slot::PercorsoAltoparlante, Variant(speakerPath.empty() ? driverName : speakerPath));
    set(slot::Pg, Variant(drive.values[0]));
    set(slot::Flm, Variant(drive.values[1]));
    set(slot::Ra, Variant(drive.values[2]));
    set(slot::Ma, Variant(drive.values[3]));
    set(slot::Vg, Variant(TensioneDaPotenza(drive.values[0])));
    set(slot::TipoSistema, Variant(boxType == kNoBox && typeItem == 4.0f ? kDoubleReflex : boxType));
    set(slot::CorrezioneEstremo1, Variant(false));
    set(slot::CorrezioneEstremo2, Variant(true));
    set(slot::Note, Variant(JoinFixedLines(noteLines)));
    set(slot::AllineamentoChiusa, Variant(-1));
    set(slot::AllineamentoReflex, Variant(-1));
    set(slot::AllineamentoSim, Variant(-1));

    switch (boxType) {
        case kSealed:
            set(slot::Vc, box[0][0]);
            set(slot::VcPiena, box[0][1]);
            set(slot::Fc, box[0][2]);
            set(slot::FcPiena, box[0][3]);
            set(slot::Qtc, box[0][4]);
            set(slot::QtcPiena, box[0][5]);
            set(slot::FXMax, box[2][0]);
            set(slot::XMax, box[2][1]);
            set(slot::FXMaxPiena, box[2][2]);
            set(slot::XMaxPiena, box[2][3]);
            set(slot::F3dB, box[3][0]);
            set(slot::F3dBPiena, box[3][1]);
            set(slot::GraficoChiusa, Variant(box[3][2] != 0 ? 2 : 0));
            set(slot::CampoModificatoChiusa, Variant(SealedFieldOfStoredValues(box[0])));
            break;
        case kVented:
            set(slot::Vb, box[0][0]);
            set(slot::Fb, box[0][1]);
            set(slot::F3dB, box[0][2]);
            set(slot::Ql, box[0][3]);
            set(slot::FXMax, box[0][4]);
            set(slot::XMax, box[1][0]);
            set(slot::Dt, box[1][1]);
            set(slot::Lt, box[1][2]);
            set(slot::AllineamentoReflex, AlignmentFromText(boxAlignment, kVentedAlignments));
            set(slot::QaReflex, Variant(0));
            set(slot::QpReflex, Variant(0));
            set(slot::QbReflex, Variant(0));
            set(slot::RapportoAllineamento, box[2][0]);
            set(slot::GraficoChiusa, Variant(0));
            break;
        case kSymmetric:
            set(slot::QSim, box[7][0]);
            set(slot::FcSim, box[7][1]);
            set(slot::QtcSim, box[7][2]);
            set(slot::VcSim, box[7][3]);
            set(slot::AlfaSim, box[7][4]);
            set(slot::VbSim, box[4][0]);
            set(slot::FbSim, box[4][1]);
            set(slot::F3dB, box[4][2]);
            set(slot::QlSim, box[4][3]);
            set(slot::FXMax, box[4][4]);
            set(slot::XMax, box[5][0]);
            set(slot::DtSim, box[5][1]);
            set(slot::LtSim, box[5][2]);
            set(slot::AllineamentoSim, AlignmentFromText(boxAlignment, kSymmetricAlignments));
            set(slot::QaSim, Variant(0));
            set(slot::QpSim, Variant(0));
            set(slot::QbSim, Variant(0));
            set(slot::AssorbenteSim2, Variant(0));
            set(slot::AssorbenteSim1, Variant(0));
            // The file holds no field its values were solved from: -1, and
            // the open works it out from the values and the configured
            // driver (alpha tells a solved chamber's field apart).
            set(slot::CampoModificatoSim, Variant(-1));
            break;
        default:
            break;
    }

    if (ft > 0 && qt > 0) {
        set(slot::Ft, Variant(ft));
        set(slot::Qt, Variant(qt));
        set(slot::FiltroAttivoInvertito, Variant(LowerAscii(inverted) != "d"));
        set(slot::FiltroAttivoAbilitato, Variant(true));
    } else {
        set(slot::FiltroAttivoAbilitato, Variant(false));
    }
    if (capacitor > 0 || reserved111 > 0) {
        set(slot::C, Variant(capacitor));
        set(slot::Riservato111, Variant(reserved111));
        set(slot::FiltroPassivoAbilitato, Variant(true));
    } else {
        set(slot::FiltroPassivoAbilitato, Variant(false));
    }
    set(slot::AmbienteAbilitato, Variant(false));
    if (configuration == 1) {
        set(slot::Configurazione, Variant(0));
    } else if (configuration >= 2 && configuration <= 4) {
        set(slot::Configurazione, Variant(configuration - 1));
        set(slot::Bobine, Variant(coils != 0 ? 1 : 0));
    }
    return data;
}

// ---------------------------------------------------------------- .tundo

std::string EncodeTundo(const ProjectFileData& data) {
    TextRecordWriter w;
    w.Record({kTundoFormatVersion});
    for (const Variant& value : data.values) w.Record({value});
    for (const Variant& value : data.parameters) w.Record({value});
    if (data.parameters[parameter::CurvesPresent].toBool()) {
        for (const auto& point : data.curves)
            for (float value : point) w.Record({value});
    }
    for (const GraphCurvePair* graph : {&data.responseGraph, &data.impedanceGraph})
        for (int point = 0; point < kGridPointCount; ++point)
            for (int curve = 0; curve < 2; ++curve)
                w.Record({(*graph)[static_cast<std::size_t>(curve)][static_cast<std::size_t>(point)]});
    return w.str();
}

ProjectFileData DecodeTundo(const std::string& text, const std::array<int, 4>* alignmentCounts) {
    TextRecordReader r(text);
    const float version = ReadSingleItem(r);
    if (version > static_cast<float>(kTundoFormatVersion)) throw NewerProjectVersion("newer project format");

    ProjectFileData data;
    std::array<int, kProjectSlotCount> lines{};
    for (int i = 0; i < kProjectSlotCount; ++i) {
        Variant& value = data.values[static_cast<std::size_t>(i)];
        value = ProjectSlotHoldsNumber(i) ? ReadNumberValueItem(r) : ReadValueItem(r);
        lines[static_cast<std::size_t>(i)] = r.Line();
        if (!ProjectValueWithinLimits(i, value)) CheckProjectValue(i, value, r.Line());
        CheckProjectCode(i, value, r.Line(), alignmentCounts);
    }
    VgOfStoredPower(data.values);
    for (int i = 0; i < kDriverParameterCount; ++i) {
        Variant& value = data.parameters[static_cast<std::size_t>(i)];
        value = DriverParameterHoldsNumber(i) ? ReadNumberValueItem(r) : ReadValueItem(r);
        CheckDriverValue(i, value, r.Line());
    }
    for (const int added : {slot::Ra, slot::Ma})
        CheckAddedValue(added, data.values[static_cast<std::size_t>(added)], data.parameters,
                        lines[static_cast<std::size_t>(added)]);
    if (data.parameters[parameter::Type].toDouble() > 5) data.parameters[parameter::Type] = Variant(0);
    if (data.parameters[parameter::CurvesPresent].toBool()) {
        DriverCurveLines lines{};
        for (std::size_t point = 0; point < data.curves.size(); ++point)
            for (std::size_t c = 0; c < data.curves[point].size(); ++c) {
                data.curves[point][c] = ReadSingleItem(r);
                lines[point][c] = r.Line();
            }
        CheckStoredCurves(data.parameters, data.curves, lines);
    }
    if (version == 1.0f) return data;
    for (GraphCurvePair* graph : {&data.responseGraph, &data.impedanceGraph})
        for (int point = 0; point < kGridPointCount; ++point)
            for (int curve = 0; curve < 2; ++curve)
                (*graph)[static_cast<std::size_t>(curve)][static_cast<std::size_t>(point)] = ReadSingleItem(r);
    data.hasGraphCurves = true;
    return data;
}

// ---------------------------------------------------------------- dispatch

namespace {

bool KnownProjectExtension(const std::string& ext) { return ext == ".pgt" || ext == ".tundo" || ext == ".pbp"; }

std::string FolderWithoutSlash(const std::string& path) {
    std::string folder = GetFilePath(path);
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

ProjectFileData DecodeProjectFile(const std::string& path, const std::string& bytes,
                                  const std::array<int, 4>* alignmentCounts) {
    const std::string ext = LowerExtension(path);
    ProjectFileData data;
    if (ext == ".pgt") data = DecodePgt(DecodeText(bytes));
    else if (ext == ".tundo") data = DecodeTundo(DecodeText(bytes), alignmentCounts);
    else if (ext == ".pbp") data = DecodePbp(bytes);
    else throw std::runtime_error("not a project file");
    CheckProjectIndexes(data.values);
    return data;
}

bool SameDesignInFormat(const std::string& extension, const ProjectFileData& a, const ProjectFileData& b) {
    // .pbp is read, never written: .tundo keeps everything it holds.
    const bool pgt = extension == ".pgt";
    auto kept = [pgt](const ProjectFileData& data) {
        return pgt ? DecodePgt(DecodeText(EncodePgt(data))) : DecodeTundo(DecodeText(EncodeTundo(data)));
    };
    ProjectFileData x = kept(a), y = kept(b);
    for (ProjectFileData* d : {&x, &y}) {
        d->values[slot::NomeProgetto] = Variant();
        d->values[slot::Data] = Variant();
    }
    return x.values == y.values && x.parameters == y.parameters && x.curves == y.curves;
}

bool LoadProject(ProgramContext& ctx, ProjectFileState& state, std::string& fileName, ProjectFileData& out,
                 bool silent, const ProjectFolders& folders) {
    ctx.ErroreCalcolo = false;
    SetErrorContext(ctx, "LoadProject", fileName);
    std::string folder = GetFilePath(fileName);
    if (folder.empty()) {
        if (!state.ProjectFolder.empty()) folder = state.ProjectFolder;
        else if (folders.registryProjectsFolder) folder = *folders.registryProjectsFolder + "/";
    }
    const std::string projectWord = ctx.LanguageString(kProjectFileString);
    const std::string filter = ctx.LanguageString(kAllProjectFilesString) + "|*.PGT;*.PBP;*.TUNDO|Tundo - " + projectWord +
                               " Tundo|*.TUNDO|PGT - " + projectWord + "|*.PGT|PBP - " + projectWord +
                               " Quenfield|*.PBP";
    std::string path;
    if (!ChooseFileToOpen(ctx, silent, folder, filter, "", fileName, path)) return false;
    if (folders.registryProjectsFolder && folders.registryProjectsFolder->empty())
        *folders.registryProjectsFolder = FolderWithoutSlash(path);

    const std::string ext = LowerExtension(path);
    if (!KnownProjectExtension(ext)) {
        ReportFileFormatError(ctx, path);
        return false;
    }
    std::string bytes;
    if (!ReadInputFile(ctx, path, bytes)) return false;

    try {
        ctx.ProceduraCorrente = ext == ".pgt" ? "LoadPGT" : ext == ".tundo" ? "LoadTUNDO" : "LoadPBP";
        ProjectFileData staging = DecodeProjectFile(path, bytes, folders.alignmentCounts);
        if (ext == ".pgt") state.SpeakerFile = staging.values[slot::PercorsoAltoparlante].toText();
        out = std::move(staging);
        state.seen.Note(path);
    } catch (const NewerProjectVersion&) {
        // Named as every file refused is.
        ShowFileError(ctx, kSystemFileError, path,
                      LanguageTextOr(ctx, kNewerVersionString,
                                     "This project was saved by a newer version of the program and cannot be opened."));
        ctx.ErroreCalcolo = true;
        return false;
    } catch (const std::exception& failure) {
        ReportFileFormatError(ctx, path, failure);
        return false;
    }
    ctx.Ui->RestorePointer();
    return true;
}

namespace {

// A magnet volume given with the driver (a .pgt file keeps no such
// parameter, and its driver reopens with the volume its magnet's sizes give).
bool OwnMagnetVolume(const DriverParameterValues& parameters) {
    const Variant& given = parameters[parameter::MagnetVolume];
    if (given.isNull() || given.isEmpty() || !(ParseNumber(given.toText()) > 0)) return false;
    clsLoudspeaker fromMagnet;
    fromMagnet.SetParameter(parameter::Am, parameters[parameter::Am]);
    fromMagnet.SetParameter(parameter::Dm, parameters[parameter::Dm]);
    fromMagnet.ComputesMagnetVolume();
    // As a file writes it, to seven digits.
    const double volume = ParseNumber(given.toText());
    return std::fabs(volume - fromMagnet.ParameterSingle(parameter::MagnetVolume)) > 1e-6 * volume;
}

// Port end corrections that a .pgt file does not give back: it reopens with
// one corrected end (the second), and a port's length and volume count only
// how many ends are corrected. Only a file sets them; an empty slot is its
// default, the first end plain and the second corrected.
bool OwnPortEndCorrections(const ProjectValues& values) {
    auto corrected = [&](int index, bool byDefault) {
        const Variant& v = values[static_cast<std::size_t>(index)];
        return v.isNull() || v.isEmpty() ? byDefault : v.toDouble() != 0;
    };
    return corrected(slot::CorrezioneEstremo1, false) + corrected(slot::CorrezioneEstremo2, true) != 1;
}

}  // namespace

std::vector<ProjectPart> PartsFormatCannotHold(const std::string& extension, const ProjectFileData& data) {
    if (extension != ".pgt") return {};
    const ProjectValues& values = data.values;
    auto positive = [&](int index) {
        const Variant& v = values[static_cast<std::size_t>(index)];
        return v.isNumeric() && v.toDouble() > 0;
    };
    const double boxType = values[slot::TipoSistema].toDouble();
    std::vector<ProjectPart> lost;
    if (boxType == kDoubleReflex) lost.push_back(ProjectPart::DoubleReflexBox);
    if (positive(slot::L)) lost.push_back(ProjectPart::Inductor);
    const Variant& passiveOn = values[slot::FiltroPassivoAbilitato];
    if ((passiveOn.isNull() || !passiveOn.toBool()) && positive(slot::C))
        lost.push_back(ProjectPart::SwitchedOffPassiveFilter);
    // The room when it is switched in, or when a size or the driver's place
    // was given (above 0) and is not the one a .pgt file reopens with; the
    // volume and the surface follow from the sizes.
    const Variant& roomOn = values[slot::AmbienteAbilitato];
    bool roomOwn = !roomOn.isNull() && roomOn.toBool();
    for (const int k : kRoomGivenSlots) {
        roomOwn = roomOwn || (positive(k) && values[static_cast<std::size_t>(k)].toDouble() !=
                                                 NewProjectRoomValue(k).toDouble());
    }
    if (roomOwn) lost.push_back(ProjectPart::Room);
    // Both lists of the symmetric box hold one choice; a .pgt file reopens
    // it without absorbent, though its values were solved with it.
    if (boxType == kSymmetric && (positive(slot::AssorbenteSim1) || positive(slot::AssorbenteSim2)))
        lost.push_back(ProjectPart::SymmetricAbsorbent);
    if (data.parameters[parameter::CurvesPresent].toBool()) lost.push_back(ProjectPart::MeasuredCurves);
    if (OwnMagnetVolume(data.parameters)) lost.push_back(ProjectPart::MagnetVolume);
    if (OwnPortEndCorrections(values)) lost.push_back(ProjectPart::PortEndCorrections);
    return lost;
}

bool FormatHoldsProject(const std::string& extension, const ProjectFileData& data) {
    if (extension == ".pgt") return PartsFormatCannotHold(extension, data).empty();
    return extension == ".tundo";
}

namespace {

// Each part a format may have no place for, by the string that names it.
struct PartName {
    ProjectPart part;
    int string;
    const char* english;
};
constexpr PartName kPartNames[] = {
    {ProjectPart::DoubleReflexBox, kDoubleReflexPartString, "the double-reflex box"},
    {ProjectPart::Inductor, kInductorPartString, "the passive filter's inductor"},
    {ProjectPart::Room, kRoomPartString, "the room"},
    {ProjectPart::SymmetricAbsorbent, kSymmetricAbsorbentPartString, "the absorbent of the symmetric band-pass box"},
    {ProjectPart::MeasuredCurves, kMeasuredCurvesPartString, "the driver's measured curves"},
    {ProjectPart::MagnetVolume, kMagnetVolumePartString, "the driver's own magnet volume"},
    {ProjectPart::PortEndCorrections, kPortEndCorrectionsPartString, "the port's end corrections"},
    {ProjectPart::SwitchedOffPassiveFilter, kSwitchedOffPassiveFilterPartString,
     "the values of the passive filter switched off"},
};

}  // namespace

std::string FormatRefusalText(const ProgramContext& ctx, const std::string& extension, const ProjectFileData& data) {
    std::vector<std::string> parts;
    for (ProjectPart part : PartsFormatCannotHold(extension, data))
        for (const PartName& name : kPartNames)
            if (name.part == part) parts.push_back(LanguageTextOr(ctx, name.string, name.english));
    return LanguageTextOr(ctx, kFormatCannotHoldString,
                          "A .pgt file has no place for %1, which the project would lose when opened again. "
                          "Nothing was saved. Save the project as a .tundo file.",
                          {JoinedAsList(parts, LanguageTextOr(ctx, kListAndString, "and"))});
}

std::string SaveProjectFilter(ProgramContext& ctx, const ProjectFileData& data) {
    const std::string projectWord = ctx.LanguageString(kProjectFileString);
    std::string filter = "Tundo - " + projectWord + " Tundo|*.TUNDO";
    if (FormatHoldsProject(".pgt", data)) filter += "|PGT - " + projectWord + "|*.PGT";
    return filter;
}

bool SaveProject(ProgramContext& ctx, ProjectFileState& state, std::string& fileName, ProjectFileData& data,
                 bool silent, const ProjectFolders& folders, Progetto* live) {
    ctx.ErroreCalcolo = false;
    SetErrorContext(ctx, "SaveProject", fileName);
    std::string target = fileName;
    std::string folder;
    if (!silent) {
        std::string* registry = folders.registryProjectsFolder;
        if (registry && registry->size() > 1 && registry->back() == '/') registry->pop_back();
        folder = GetFilePath(target);
        if (folder.empty() && registry) folder = *registry + "/";
        // The proposal: the project's file, or its name in the first format.
        std::string chosen = target;
        if (GetFileName(chosen).empty() || !FormatHoldsProject(LowerExtension(chosen), data)) {
            std::string name = GetFileName(chosen).empty()
                                   ? FileNameFromText(TrimBlanks(data.values[slot::NomeProgetto].toText()))
                                   : GetFileTitle(chosen);
            chosen = GetFilePath(chosen) + (name.empty() ? std::string("Project") : name) + ".tundo";
        }
        // A cancelled dialog keeps the project's file name.
        target = ShowFileDialog(ctx, folder, chosen, FileDialogMode::Save, SaveProjectFilter(ctx, data),
                                "*.TUNDO");
    }
    // Another extension gets the default one, so the file can be opened again.
    std::string ext;
    if (!CompleteSaveTarget(ctx, silent, folder, target, {".tundo", ".pgt"}, ext)) return false;
    if (!FormatHoldsProject(ext, data)) {
        // Refused before anything is written: the file would reopen without its box.
        ctx.Ui->RestorePointer();
        ctx.Ui->ShowMessage(target + "\n" + FormatRefusalText(ctx, ext, data), MessageIcon::Exclamation);
        ctx.ErroreCalcolo = true;
        return false;
    }
    if (!silent && !ConfirmReplacingChangedFile(ctx, state.seen, target)) return false;
    ctx.FileCorrente = target;

    const std::string name = GetFileName(target);
    if (LowerAscii(name) != "lastproject.tundo") {
        std::size_t dot = name.find('.');
        if (dot != std::string::npos) data.values[slot::NomeProgetto] = Variant(DecodeText(name.substr(0, dot)));
    }

    std::string bytes;
    try {
        if (ext == ".pgt") {
            ctx.ProceduraCorrente = "SavePGT";
            bytes = EncodePgt(data);
        } else {
            ctx.ProceduraCorrente = "SaveTUNDO";
            bytes = EncodeTundo(data);
        }
    } catch (const std::exception&) {
        ReportFileFormatError(ctx, target);
        return false;
    }
    // A file that was not written does not become the project's file.
    if (!WriteOutputFile(ctx, target, bytes)) return false;
    state.ProjectFile = target;
    state.seen.Note(target);
    ctx.Ui->RestorePointer();
    if (live) live->Valori[slot::NomeProgetto] = data.values[slot::NomeProgetto];
    fileName = target;
    return true;
}

}  // namespace zeph
