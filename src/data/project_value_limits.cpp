#include "data/project_value_limits.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "common/drive_level_limits.h"
#include "common/text_record.h"
#include "data/checked_math.h"
#include "data/driver_value_limits.h"
#include "data/project_slots.h"

namespace zeph {

namespace {

using Limits = ProjectValueLimits;
constexpr double kLargestSingle = FLT_MAX;

// A value from `low` (taken) to kLargestProjectValue.
constexpr Limits From(double low) { return {low, kLargestProjectValue}; }
// A value above `low` up to kLargestProjectValue.
constexpr Limits Above(double low) { return {low, kLargestProjectValue, false}; }
// A value from `low` (taken) to below `high`.
constexpr Limits Below(double low, double high) { return {low, high, true, false}; }

struct Row {
    int slot;
    const char* caption;
    std::optional<Limits> typed;  // what its box takes
    Limits file;                  // what a file may hold, 0 aside
};

// A value only a model works out or refuses: no box takes it within limits
// of its own, and a file may hold what a model computes with.
constexpr Row Modelled(int slot, const char* caption) { return {slot, caption, std::nullopt, From(0)}; }
// A result a model may work out below 0: a port's length, when the port's
// end corrections alone are longer than the tuning asks (its box shows it in
// red; a file holds it), and its volume and the chamber's gross volume, which
// files saved before a port of no length took no volume held below 0 too.
// Its size, as the volume of a chamber with its drivers' own volume, is what
// a single holds: no file limit narrows what the models work out from values
// the readers take (a magnet 100 m across, two drivers side by side).
constexpr Row Signed(int slot, const char* caption) {
    return {slot, caption, std::nullopt, Limits{-kLargestSingle, kLargestSingle}};
}

const Row kRows[] = {
    // The drive level. A power of 0 drives nothing: the models would put the
    // preferred power in its place while its box still showed 0, so the box
    // takes none; a file's 0 is a power not given, which they fill in.
    {slot::Pg, "Pg (W)", Limits{0, kMaxPower, false, true}, Limits{0, kMaxPower}},
    {slot::Flm, "Flm (Hz)", From(kMinFlm), From(kMinFlm)},
    // The passive filter's boxes.
    {slot::C, "C (\u00B5F)", Below(0, 10000), Below(0, 10000)},
    {slot::L, "L (mH)", Below(0, 200), Below(0, 200)},
    // The active filter's boxes. Qt is compared as read, in single
    // precision, with 0.1 in double: a typed 0.1 lies just above it and is
    // taken. An alignment sets its filter beyond what the boxes take.
    {slot::Ft, "Ft (Hz)", Limits{0, 3000, false, false}, From(0)},
    {slot::Qt, "Qt", Limits{0.1, 20, false, false}, From(0)},
    // The room window: a size above 0 m, a position of 0 cm or more; its
    // volume and surface are results.
    {slot::Larghezza, "Width (m)", Above(0), Above(0)},
    {slot::Altezza, "Height (m)", Above(0), Above(0)},
    {slot::Profondita, "Depth (m)", Above(0), Above(0)},
    {slot::PosizioneX, "X (cm)", From(0), From(0)},
    {slot::PosizioneY, "Y (cm)", From(0), From(0)},
    {slot::PosizioneZ, "Z (cm)", From(0), From(0)},
    Modelled(slot::VolumeAmbiente, "Volume (m\u00B3)"),
    // The walls' absorption coefficients: a share of the sound, 0 to 1.
    {slot::Assorbimento1, "Assorbimento1", std::nullopt, Limits{0, 1}},
    {slot::Assorbimento2, "Assorbimento2", std::nullopt, Limits{0, 1}},
    {slot::Assorbimento3, "Assorbimento3", std::nullopt, Limits{0, 1}},
    {slot::Assorbimento4, "Assorbimento4", std::nullopt, Limits{0, 1}},
    {slot::Assorbimento5, "Assorbimento5", std::nullopt, Limits{0, 1}},
    {slot::Assorbimento6, "Assorbimento6", std::nullopt, Limits{0, 1}},
    Modelled(slot::SuperficieAmbiente, "Surface (m\u00B2)"),
    // The boxes' volumes, tunings and ports.
    Modelled(slot::Vc, "Vc (dm\u00B3)"),
    Modelled(slot::VcPiena, "Vc (dm\u00B3)"),
    Modelled(slot::Vb, "Vb (dm\u00B3)"),
    Modelled(slot::VcSim, "Vc (dm\u00B3)"),
    Modelled(slot::VbSim, "Vb (dm\u00B3)"),
    Modelled(slot::Vb1, "Vb1 (dm\u00B3)"),
    Modelled(slot::Vb2, "Vb2 (dm\u00B3)"),
    Signed(slot::VolumeLordo1, "Vl (dm\u00B3)"),
    Signed(slot::VolumeLordo2, "Vl (dm\u00B3)"),
    Signed(slot::VolumeCondotto1, "Vp (dm\u00B3)"),
    Signed(slot::VolumeCondotto2, "Vp (dm\u00B3)"),
    Modelled(slot::Fc, "Fc (Hz)"),
    Modelled(slot::FcPiena, "Fc (Hz)"),
    Modelled(slot::Fb, "Fb (Hz)"),
    Modelled(slot::FcSim, "Fc (Hz)"),
    Modelled(slot::FbSim, "Fb (Hz)"),
    Modelled(slot::Fb1, "Fb1 (Hz)"),
    Modelled(slot::Fb2, "Fb2 (Hz)"),
    // The leakage Qs: a model computes with none below 0.
    Modelled(slot::Ql, "Ql"),
    Modelled(slot::QlSim, "Ql"),
    Modelled(slot::Ql1, "Ql1"),
    Modelled(slot::Ql2, "Ql2"),
    Modelled(slot::Dt, "Dt (mm)"),
    Signed(slot::Lt, "Lt (mm)"),
    Modelled(slot::DtSim, "Dt (mm)"),
    Signed(slot::LtSim, "Lt (mm)"),
    Modelled(slot::Dt1, "Dt1 (mm)"),
    Modelled(slot::Dt2, "Dt2 (mm)"),
    Signed(slot::Lt1, "Lt1 (mm)"),
    Signed(slot::Lt2, "Lt2 (mm)"),
};

const Row* RowOf(int slot) {
    for (const Row& row : kRows)
        if (row.slot == slot) return &row;
    return nullptr;
}

}  // namespace

std::optional<ProjectValueLimits> TypedLimitsOfProjectValue(int slot) {
    const Row* row = RowOf(slot);
    return row ? row->typed : std::nullopt;
}

bool TypedProjectValueTaken(int slot, double value) {
    const auto limits = TypedLimitsOfProjectValue(slot);
    return !limits || limits->Within(value);
}

std::optional<ProjectValueLimits> LimitsOfProjectValue(int slot) {
    const Row* row = RowOf(slot);
    return row ? std::optional<ProjectValueLimits>(row->file) : std::nullopt;
}

bool ProjectValueWithinLimits(int slot, const Variant& value) {
    if (!value.isNumeric()) return true;
    const auto limits = LimitsOfProjectValue(slot);
    if (!limits) return true;
    const double v = value.toDouble();
    return v == 0 || limits->Within(v);
}

std::string ProjectValueCaption(int slot) {
    const Row* row = RowOf(slot);
    if (row) return row->caption;
    // The added values, named as the configuration window names them.
    if (slot == slot::Ra) return "Ra (\u03A9)";
    if (slot == slot::Ma) return "Ma (g)";
    return std::string(ProjectSlot(slot).name);
}

void CheckProjectValue(int slot, const Variant& value, int place, bool byItem) {
    if (ProjectValueWithinLimits(slot, value)) return;
    const ProjectValueLimits limits = *LimitsOfProjectValue(slot);
    throw FileFormatError("project value outside its limits", FileProblem::ValueOutsideLimits, place, byItem,
                          {ProjectValueCaption(slot), LimitText(limits.low), LimitText(limits.high)});
}

std::optional<AddedValueShare> AddedValueShareOf(int slot) {
    if (slot == slot::Ra) return AddedValueShare{parameter::Re, 10.0};
    if (slot == slot::Ma) return AddedValueShare{parameter::Mms, 3.0};
    return std::nullopt;
}

ProjectValueLimits AddedValueLimits(int slot, double own) {
    const auto share = AddedValueShareOf(slot);
    const double largest = share ? share->share * own : 0.0;
    // The configured driver's total is its own value and the added one,
    // both scaled alike by every arrangement (Re/2 + Ra/2 side by side):
    // above 0 exactly when the added value is above minus its own.
    return {-own, largest, false, true};
}

void CheckAddedValue(int slot, const Variant& value, const DriverParameterValues& driver, int place, bool byItem) {
    const auto share = AddedValueShareOf(slot);
    if (!share || !value.isNumeric()) return;
    const double own = ReadSingle(driver[static_cast<std::size_t>(share->parameter)]);
    if (!(own > 0)) return;
    const ProjectValueLimits limits = AddedValueLimits(slot, own);
    if (limits.Within(value.toDouble())) return;
    // The limits as a single shows them: 10 times an Re of 5.6 reads 56.
    throw FileFormatError("added value outside its limits", FileProblem::ValueAboveUpTo, place, byItem,
                          {ProjectValueCaption(slot), LimitText(static_cast<float>(limits.low)),
                           LimitText(static_cast<float>(limits.high))});
}

void CheckProjectIndexes(ProjectValues& values, const std::array<int, 4>* alignmentCounts) {
    auto check = [&](int s, double low, double high, Variant none) {
        Variant& value = values[static_cast<std::size_t>(s)];
        if (value.isEmpty()) return;
        double d = value.toDouble();
        if (!value.isNumeric() || d != std::floor(d) || d < low || d > high) value = std::move(none);
    };
    check(slot::TipoSistema, -1, 3, Variant(-1));
    check(slot::Configurazione, 0, 3, Variant(0));
    check(slot::Bobine, 0, 1, Variant(0));
    const int alignmentSlots[] = {slot::AllineamentoChiusa, slot::AllineamentoReflex, slot::AllineamentoSim,
                                  slot::AllineamentoDR};
    for (int i = 0; i < 4; ++i) {
        double high = 1e9;
        if (alignmentCounts && (*alignmentCounts)[static_cast<std::size_t>(i)] >= 0)
            high = (*alignmentCounts)[static_cast<std::size_t>(i)];
        check(alignmentSlots[i], -1, high, Variant(0));
    }
}

}  // namespace zeph
