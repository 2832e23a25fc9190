#pragma once
// The project record of the box-design program: the open flag and the 201
// numbered slots, with the three places that hold it (the live record, the
// undo copy and the ten memories), the new-project defaults and the drive
// level taken from the preferences.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/variant.h"
#include "data/project_slots.h"

namespace zeph {

struct ProgramContext;

using ProjectValues = std::array<Variant, kProjectSlotCount>;

struct Progetto {
    // -1 once the record holds a calculated design, 0 otherwise.
    std::int16_t Aperto = 0;
    ProjectValues Valori;

    bool operator==(const Progetto&) const = default;
};

constexpr int kMemoryCount = 10;

// Every copy of the project that lives for the run. Assigning a record copies
// it whole; nothing is shared between copies.
struct ProjectRecords {
    Progetto ProgettoCorrente;    // the live record
    Progetto ProgettoPrecedente;  // the undo copy
    std::array<Progetto, kMemoryCount> Memorie;
    std::array<std::string, kMemoryCount> MemorieEtichette;
    std::array<std::int16_t, kMemoryCount> MemorieUsate{};  // -1 stored, 0 free
    int MemoriaCorrente = 0;
};

// Settings items read for a new project and for the drive level.
namespace setting {
constexpr int AutorePredefinito = 13;
constexpr int MaPredefinito = 32;
constexpr int RaPredefinito = 33;
constexpr int FlmPredefinito = 34;
constexpr int PgPredefinito = 35;
}  // namespace setting

// The generator voltage into 8 ohm of a power: sqrt(8 P) for P > 0, else 0.
float TensioneDaPotenza(float power);
// Vg as a file gives it back: Vg is always the voltage of Pg, and a stored
// one that is not (1e30, -3) is worked out again; one as the program writes
// it is kept to the bit, an empty one stays empty.
void VgOfStoredPower(ProjectValues& values);

// Today's date as the short text a new project shows.
std::string TodayShortDateText();

// Copies the drive-level preferences (settings 35, 34, 32, 33) into the
// record, with their kinds, and derives Vg from Pg. `environment` is the
// settings array 0..50; a shorter one reads as empty items.
void CaricaValoriPreferenze(Progetto& project, std::span<const Variant> environment);

// Gives the record its new-project defaults, as the slot table lists them,
// and clears Aperto. Every other slot keeps its value.
void InizializzaProgetto(Progetto& project, const ProgramContext& ctx, std::span<const Variant> environment,
                         const std::string& todayShortDate = TodayShortDateText());

// The memories. A slot outside 0..9 is ignored by store and clear; recall
// then gives an empty record.
void MemorizzaProgetto(ProjectRecords& records, int memory, const Progetto& project);
Progetto RichiamaProgetto(const ProjectRecords& records, int memory);
void CancellaMemoria(ProjectRecords& records, int memory);

}  // namespace zeph
