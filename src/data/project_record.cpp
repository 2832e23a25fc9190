/*
 * Fills and copies the project record. New-project defaults come from the slot table, language
 * strings, today's date and the settings array. Pg, Vg, Flm, Ma and Ra are loaded last from the
 * preferences, so Vg is computed from the Pg just stored. The memories are ten whole-record
 * copies, each with a used flag and a label. Store, recall and clear ignore any index outside
 * 0..9.
 */
#include "data/project_record.h"

#include <cmath>

#include "common/dates.h"
#include "common/program_context.h"

namespace zeph {

namespace {

Variant SettingItem(std::span<const Variant> environment, int index) {
    // An index below 0 or past the end of the array yields an empty Variant instead of reading out
    // of range.
    if (index < 0 || static_cast<std::size_t>(index) >= environment.size()) return Variant();
    return environment[static_cast<std::size_t>(index)];
}

bool ValidMemory(int memory) { return memory >= 0 && memory < kMemoryCount; }

}  // namespace

float TensioneDaPotenza(float power) {
    // The negated test sends 0, negatives and NaN alike to 0 V.
    if (!(power > 0.0f)) return 0.0f;
    // Worked in double and rounded to float on return: 12.5 W gives sqrt(100) = 10 V.
    return static_cast<float>(std::sqrt(8.0 * static_cast<double>(power)));
}

void VgOfStoredPower(ProjectValues& values) {
    Variant& vg = values[slot::Vg];
    if (vg.isEmpty() || vg.isNull()) return;
    const double fromPower = TensioneDaPotenza(values[slot::Pg].toSingle());
    // A stored Vg within a relative 1e-6 of the recomputed voltage is kept; with Pg 50, 20 stays
    // and 19 becomes 20. When Pg gives 0, only an exact 0 survives, and a NaN Vg fails the test
    // and is replaced.
    if (!(std::fabs(vg.toDouble() - fromPower) <= 1e-6 * fromPower)) vg = Variant(static_cast<float>(fromPower));
}

std::string TodayShortDateText() { return FormatDateIso(std::floor(Now())); }

void CaricaValoriPreferenze(Progetto& project, std::span<const Variant> environment) {
    auto& v = project.Valori;
    v[slot::Pg] = SettingItem(environment, setting::PgPredefinito);
    // Pg must be written first, since Vg is derived from the value just copied in.
    v[slot::Vg] = Variant(TensioneDaPotenza(v[slot::Pg].toSingle()));
    v[slot::Flm] = SettingItem(environment, setting::FlmPredefinito);
    v[slot::Ma] = SettingItem(environment, setting::MaPredefinito);
    v[slot::Ra] = SettingItem(environment, setting::RaPredefinito);
}

void InizializzaProgetto(Progetto& project, const ProgramContext& ctx, std::span<const Variant> environment,
                         const std::string& todayShortDate) {
    auto& v = project.Valori;
    for (const SlotInfo& info : ProjectSlotTable()) {
        Variant& target = v[static_cast<std::size_t>(info.index)];
        switch (info.defaultKind) {
            case SlotDefault::None:
            // Vg is left alone here because CaricaValoriPreferenze, called after the loop, sets it
            // from Pg.
            case SlotDefault::VoltageFromPower:
                break;
            case SlotDefault::LanguageString:
                target = Variant(ctx.LanguageString(info.defaultNumber));
                break;
            case SlotDefault::TodayShortDate:
                target = Variant(todayShortDate);
                break;
            case SlotDefault::Setting:
                // The drive-level settings come in through CaricaValoriPreferenze.
                if (info.index != slot::Pg && info.index != slot::Flm && info.index != slot::Ma &&
                    info.index != slot::Ra)
                    target = SettingItem(environment, info.defaultNumber);
                break;
            case SlotDefault::Integer:
                target = Variant(info.defaultNumber);
                break;
            case SlotDefault::Boolean:
                target = Variant(info.defaultNumber != 0);
                break;
            case SlotDefault::EmptyText:
                target = Variant(std::string());
                break;
        }
    }
    CaricaValoriPreferenze(project, environment);
    project.Aperto = 0;
}

void MemorizzaProgetto(ProjectRecords& records, int memory, const Progetto& project) {
    if (!ValidMemory(memory)) return;
    records.Memorie[static_cast<std::size_t>(memory)] = project;
    records.MemorieUsate[static_cast<std::size_t>(memory)] = -1;
}

Progetto RichiamaProgetto(const ProjectRecords& records, int memory) {
    if (!ValidMemory(memory)) return Progetto{};
    return records.Memorie[static_cast<std::size_t>(memory)];
}

void CancellaMemoria(ProjectRecords& records, int memory) {
    if (!ValidMemory(memory)) return;
    // Only the flag and label are reset; the record in Memorie stays, so a later recall still
    // returns it.
    records.MemorieUsate[static_cast<std::size_t>(memory)] = 0;
    records.MemorieEtichette[static_cast<std::size_t>(memory)].clear();
}

}  // namespace zeph
