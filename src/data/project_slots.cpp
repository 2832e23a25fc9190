/*
 * Builds the 201-entry slot table once per run from a list of named slots grouped by topic. Each
 * entry is placed at its own slot number, and every other slot stays unnamed with no default.
 * Lookups by number go through the bounds-checked table, and lookup by name scans it in slot
 * order. InizializzaProgetto walks this table for a new project, so each entry's default kind
 * decides how its default number is read.
 */
#include "data/project_slots.h"

#include <stdexcept>

namespace zeph {

namespace {

using K = SlotKind;
using D = SlotDefault;

// Settings items that feed a new project.
constexpr int kSettingAutore = 13;
// These equal the setting:: constants in project_record.h. InizializzaProgetto skips Pg, Flm, Ma
// and Ra in its Setting case, and CaricaValoriPreferenze reads them through setting::, so these
// four numbers are recorded here but not read from here.
constexpr int kSettingMa = 32;
constexpr int kSettingRa = 33;
constexpr int kSettingFlm = 34;
constexpr int kSettingPg = 35;

// Each entry is {slot, name, kind, unit, default kind, default number}. The number is a language
// string for LanguageString, a settings item for Setting, the value itself for Integer and zero or
// not for Boolean; the other kinds do not read it. Entries are ordered by topic, not by slot, and
// BuildTable places each by its first field. An Integer default stores a whole number even in a
// Real slot. The room defaults agree: 4 x 3 x 5 gives volume 60, and 2 x (12 + 20 + 15) gives
// surface 94.
constexpr SlotInfo kNamed[] = {
    // General project data.
    {0, "NomeProgetto", K::Text, "", D::LanguageString, 4},
    {2, "Data", K::Date, "", D::TodayShortDate, 0},
    {3, "Autore", K::Text, "", D::Setting, kSettingAutore},
    {4, "PercorsoAltoparlante", K::Text, "", D::None, 0},
    {7, "Note", K::Text, "", D::EmptyText, 0},
    {9, "TipoSistema", K::IntegerCode, "", D::Integer, -1},
    {10, "Configurazione", K::IntegerCode, "", D::Integer, 0},
    {11, "AllineamentoPbp", K::IntegerCode, "", D::None, 0},
    {12, "GraficoChiusa", K::IntegerCode, "", D::Integer, 0},
    // Results shared by the box types.
    {13, "F3dB", K::Real, "Hz", D::None, 0},
    {14, "XMax", K::Real, "mm", D::None, 0},
    {15, "FXMax", K::Real, "Hz", D::None, 0},
    {16, "X0", K::Real, "mm", D::None, 0},
    {27, "Res", K::Real, "ohm", D::None, 0},
    {28, "ResPiena", K::Real, "ohm", D::None, 0},
    {128, "F3dBu", K::Real, "Hz", D::None, 0},
    // Sealed box.
    {20, "Vc", K::Real, "dm3", D::None, 0},
    {21, "Fc", K::Real, "Hz", D::None, 0},
    {22, "Qtc", K::Real, "", D::None, 0},
    {23, "Qec", K::Real, "", D::None, 0},
    {24, "Qmc", K::Real, "", D::None, 0},
    {29, "CampoModificatoChiusa", K::IntegerCode, "", D::None, 0},
    {121, "F3dBPiena", K::Real, "Hz", D::None, 0},
    {123, "XMaxPiena", K::Real, "mm", D::None, 0},
    {125, "FXMaxPiena", K::Real, "Hz", D::None, 0},
    {127, "X0Piena", K::Real, "mm", D::None, 0},
    {131, "AllineamentoChiusa", K::IntegerCode, "", D::Integer, 1},
    {135, "VcPiena", K::Real, "dm3", D::None, 0},
    {136, "FcPiena", K::Real, "Hz", D::None, 0},
    {137, "QtcPiena", K::Real, "", D::None, 0},
    {138, "QecPiena", K::Real, "", D::None, 0},
    {139, "QmcPiena", K::Real, "", D::None, 0},
    // Vented box.
    {30, "Vb", K::Real, "dm3", D::None, 0},
    {31, "Fb", K::Real, "Hz", D::None, 0},
    {32, "Ql", K::Real, "", D::None, 0},
    {33, "Dt", K::Real, "mm", D::None, 0},
    {34, "Lt", K::Real, "mm", D::None, 0},
    {35, "QaReflex", K::Real, "", D::None, 0},
    {36, "QpReflex", K::Real, "", D::None, 0},
    {37, "QbReflex", K::Real, "", D::None, 0},
    {38, "Riservato38", K::IntegerCode, "", D::Integer, 0},
    {39, "CampoModificatoReflex", K::IntegerCode, "", D::None, 0},
    {132, "AllineamentoReflex", K::IntegerCode, "", D::Integer, 3},
    {149, "RapportoAllineamento", K::Real, "", D::None, 0},
    // Symmetric band-pass box.
    {40, "VcSim", K::Real, "dm3", D::None, 0},
    {41, "FcSim", K::Real, "Hz", D::None, 0},
    {42, "QtcSim", K::Real, "", D::None, 0},
    {43, "AlfaSim", K::Real, "", D::None, 0},
    {44, "QSim", K::Real, "", D::None, 0},
    {45, "VbSim", K::Real, "dm3", D::None, 0},
    {46, "FbSim", K::Real, "Hz", D::None, 0},
    {47, "QlSim", K::Real, "", D::None, 0},
    {48, "DtSim", K::Real, "mm", D::None, 0},
    {49, "LtSim", K::Real, "mm", D::None, 0},
    {50, "QaSim", K::Real, "", D::None, 0},
    {51, "QpSim", K::Real, "", D::None, 0},
    {52, "QbSim", K::Real, "", D::None, 0},
    {54, "QecSim", K::Real, "", D::None, 0},
    {55, "QmcSim", K::Real, "", D::None, 0},
    {56, "SplSim", K::Real, "dB", D::None, 0},
    {57, "CampoModificatoSim", K::IntegerCode, "", D::None, 0},
    {58, "AssorbenteSim2", K::IntegerCode, "", D::Integer, 0},
    {59, "AssorbenteSim1", K::IntegerCode, "", D::Integer, 0},
    {133, "AllineamentoSim", K::IntegerCode, "", D::Integer, 2},
    // Double-reflex band-pass box.
    {60, "Vb1", K::Real, "dm3", D::None, 0},
    {61, "Fb1", K::Real, "Hz", D::None, 0},
    {62, "Ql1", K::Real, "", D::None, 0},
    {63, "Dt1", K::Real, "mm", D::None, 0},
    {64, "Vb2", K::Real, "dm3", D::None, 0},
    {65, "Fb2", K::Real, "Hz", D::None, 0},
    {66, "Ql2", K::Real, "", D::None, 0},
    {67, "Dt2", K::Real, "mm", D::None, 0},
    {68, "Lt1", K::Real, "mm", D::None, 0},
    {69, "Qa1", K::Real, "", D::None, 0},
    {70, "Qp1", K::Real, "", D::None, 0},
    {71, "Qb1", K::Real, "", D::None, 0},
    {72, "Lt2", K::Real, "mm", D::None, 0},
    {73, "Qa2", K::Real, "", D::None, 0},
    {74, "Qp2", K::Real, "", D::None, 0},
    {75, "Qb2", K::Real, "", D::None, 0},
    {76, "F3dBuPbp", K::Real, "Hz", D::None, 0},
    {77, "SplDR", K::Real, "dB", D::None, 0},
    {78, "AssorbenteDR1", K::IntegerCode, "", D::Integer, 0},
    {79, "AssorbenteDR2", K::IntegerCode, "", D::Integer, 0},
    {134, "AllineamentoDR", K::IntegerCode, "", D::None, 0},
    // Filters.
    {80, "Ft", K::Real, "Hz", D::None, 0},
    {81, "Qt", K::Real, "", D::None, 0},
    {82, "FiltroAttivoAbilitato", K::Boolean, "", D::Boolean, 0},
    {83, "FiltroAttivoInvertito", K::Boolean, "", D::None, 0},
    {110, "C", K::Real, "uF", D::None, 0},
    {111, "Riservato111", K::Real, "", D::None, 0},
    {113, "L", K::Real, "mH", D::None, 0},
    {119, "FiltroPassivoAbilitato", K::Boolean, "", D::Boolean, 0},
    // Drive level and driver configuration.
    {90, "Ra", K::Real, "ohm", D::Setting, kSettingRa},
    {91, "Ma", K::Real, "g", D::Setting, kSettingMa},
    {92, "Pg", K::Real, "W", D::Setting, kSettingPg},
    {93, "ReConfigurazione", K::Real, "ohm", D::None, 0},
    {94, "MmsConfigurazione", K::Real, "g", D::None, 0},
    {95, "Vg", K::Real, "V", D::VoltageFromPower, 0},
    {129, "Bobine", K::IntegerCode, "", D::Integer, 0},
    {130, "Flm", K::Real, "Hz", D::Setting, kSettingFlm},
    // Ports and volumes.
    {140, "VolumeLordo1", K::Real, "dm3", D::None, 0},
    {141, "VolumeLordo2", K::Real, "dm3", D::None, 0},
    {142, "CorrezioneEstremo1", K::Boolean, "", D::Boolean, 0},
    {143, "CorrezioneEstremo2", K::Boolean, "", D::Boolean, 1},
    {144, "FileNomeCondotto1", K::Text, "", D::None, 0},
    {145, "FileNomeCondotto2", K::Text, "", D::None, 0},
    {146, "Riservato146", K::IntegerCode, "", D::Integer, 2},
    {147, "VolumeCondotto1", K::Real, "dm3", D::None, 0},
    {148, "VolumeCondotto2", K::Real, "dm3", D::None, 0},
    // Room. A new project holds a room to start from, a living room of
    // 4 x 3 x 5 m with the driver near the corner, its volume and surface
    // worked out, so that its window opens on a room that can be switched in.
    {150, "Larghezza", K::Real, "m", D::Integer, 4},
    {151, "Altezza", K::Real, "m", D::Integer, 3},
    {152, "Profondita", K::Real, "m", D::Integer, 5},
    {153, "PosizioneX", K::Real, "cm", D::Integer, 50},
    {154, "PosizioneY", K::Real, "cm", D::Integer, 50},
    {155, "PosizioneZ", K::Real, "cm", D::Integer, 30},
    {156, "Posizione2X", K::Real, "m", D::None, 0},
    {157, "Posizione2Y", K::Real, "m", D::None, 0},
    {158, "Posizione2Z", K::Real, "m", D::None, 0},
    {159, "VolumeAmbiente", K::Real, "m3", D::Integer, 60},
    {160, "Assorbimento1", K::Real, "", D::None, 0},
    {161, "Assorbimento2", K::Real, "", D::None, 0},
    {162, "Assorbimento3", K::Real, "", D::None, 0},
    {163, "Assorbimento4", K::Real, "", D::None, 0},
    {164, "Assorbimento5", K::Real, "", D::None, 0},
    {165, "Assorbimento6", K::Real, "", D::None, 0},
    {166, "AssorbimentoMedio", K::Real, "", D::None, 0},
    {167, "RT60", K::Real, "s", D::None, 0},
    {168, "SuperficieAmbiente", K::Real, "m2", D::Integer, 94},
    {169, "AmbienteAbilitato", K::Boolean, "", D::Boolean, 0},
};

std::array<SlotInfo, kProjectSlotCount> BuildTable() {
    std::array<SlotInfo, kProjectSlotCount> table{};
    // Every entry starts at its own slot number with no name, kind Unnamed and default None, so
    // slots absent from kNamed, such as 1, 5 and 6, still report the right index.
    for (int i = 0; i < kProjectSlotCount; ++i) table[static_cast<std::size_t>(i)].index = i;
    for (const SlotInfo& info : kNamed) {
        // at() throws std::out_of_range for a slot number of 201 or more, and a negative one
        // converts to a huge size and throws too.
        SlotInfo& entry = table.at(static_cast<std::size_t>(info.index));
        // A name already here means an earlier kNamed entry used the same slot number, so the
        // repeat throws instead of silently overwriting it.
        if (!entry.name.empty()) throw std::logic_error("project slot named twice");
        entry = info;
    }
    return table;
}

}  // namespace

const std::array<SlotInfo, kProjectSlotCount>& ProjectSlotTable() {
    // The function-local static is built on the first call only, and C++ makes that initialization
    // thread-safe. If BuildTable throws, the exception reaches that first caller and the next call
    // tries again.
    static const std::array<SlotInfo, kProjectSlotCount> table = BuildTable();
    return table;
}

const SlotInfo& ProjectSlot(int index) {
    // at() throws std::out_of_range for an index outside 0..200, since a negative int becomes a
    // huge size_t.
    return ProjectSlotTable().at(static_cast<std::size_t>(index));
}

bool ProjectSlotHoldsNumber(int index) {
    // Text, Date and Unnamed slots answer false, so a slot with no name never counts as numeric.
    const SlotKind kind = ProjectSlot(index).kind;
    return kind == SlotKind::Real || kind == SlotKind::IntegerCode || kind == SlotKind::Boolean;
}

std::optional<int> FindProjectSlot(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot and return 1.
    if (name.empty()) return std::nullopt;
    // The scan runs linearly in slot order over all 201 entries and returns the first match.
    for (const SlotInfo& info : ProjectSlotTable())
        if (info.name == name) return info.index;
    return std::nullopt;
}

}  // namespace zeph
