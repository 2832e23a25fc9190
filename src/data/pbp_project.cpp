/*
 * Turns a .pbp byte record into project data. It reads 121 project values and then 22 driver
 * values in order, refuses an empty record, and checks every value and code by its 1-based item
 * number. Only after those checks does it rewrite the older codes into this program's slots: the
 * arrangement code is split into an arrangement and a coils value, the shared alignment is copied
 * into the current box type's own slot, and the graph code is mapped per box type.
 */
#include "data/pbp_project.h"

#include <cmath>

#include "data/driver_value_limits.h"
#include "data/project_codes.h"
#include "data/project_value_limits.h"
#include "data/typed_values.h"

namespace zeph {

namespace {

// Driver values follow the project values in the record, so their item numbers run from 122.
constexpr int kPbpProjectValues = 121;
constexpr int kPbpDriverValues = 22;

}  // namespace

ProjectFileData DecodePbp(const std::string& bytes) {
    if (bytes.empty()) throw NoRecordError();
    TypedValueReader reader(bytes);
    ProjectFileData data;
    for (int i = 0; i < kPbpProjectValues; ++i) data.values[static_cast<std::size_t>(i)] = reader.Read();
    for (int i = 0; i < kPbpDriverValues; ++i) data.parameters[static_cast<std::size_t>(i)] = reader.Read();
    // A record that reads but holds nothing is refused the same way as empty bytes.
    if (AllEmpty(data.values) && AllEmpty(data.parameters)) throw NoRecordError();
    for (int i = 0; i < kPbpProjectValues; ++i)
        CheckProjectValue(i, data.values[static_cast<std::size_t>(i)], i + 1, true);
    // The codes: the box type, the switches, the alignment row, and the
    // arrangement in its own five codes (see below).
    for (int i = 0; i < kPbpProjectValues; ++i)
        if (i != slot::Configurazione) CheckProjectCode(i, data.values[static_cast<std::size_t>(i)], i + 1, nullptr, true);
    // Range 0..4 rather than the slot's usual 0..3, because this format packs the coils choice
    // into the same code (see the switch below).
    CheckCode("Configurazione", data.values[slot::Configurazione], {0, 4}, slot::Configurazione + 1, true);
    // The sealed list's range with no row counts given, so -1 or any whole row passes.
    CheckCode("AllineamentoPbp", data.values[slot::AllineamentoPbp], *ProjectCodeRange(slot::AllineamentoChiusa),
              slot::AllineamentoPbp + 1, true);
    for (int i = 0; i < kPbpDriverValues; ++i)
        CheckDriverValue(i, data.parameters[static_cast<std::size_t>(i)], kPbpProjectValues + i + 1, true);
    // Ra and Ma are checked against the driver, so this runs only after the driver values are
    // read.
    for (const int added : {slot::Ra, slot::Ma})
        CheckAddedValue(added, data.values[static_cast<std::size_t>(added)], data.parameters, added + 1, true);

    ProjectValues& v = data.values;
    VgOfStoredPower(v);
    // Example: code 3 becomes arrangement 2 with Bobine 1, and code 4 becomes arrangement 2 with
    // Bobine 0; code 0 leaves Bobine as read.
    switch (v[slot::Configurazione].toInteger()) {
        case 0: v[slot::Configurazione] = Variant(0); break;
        case 1: v[slot::Configurazione] = Variant(1); v[slot::Bobine] = Variant(1); break;
        case 2: v[slot::Configurazione] = Variant(1); v[slot::Bobine] = Variant(0); break;
        case 3: v[slot::Configurazione] = Variant(2); v[slot::Bobine] = Variant(1); break;
        case 4: v[slot::Configurazione] = Variant(2); v[slot::Bobine] = Variant(0); break;
        default: break;
    }

    const double type = v[slot::TipoSistema].toDouble();
    // Only the current box type's slot receives the alignment; a double-reflex box or no box gets
    // none.
    if (type == kSealed) v[slot::AllineamentoChiusa] = v[slot::AllineamentoPbp];
    else if (type == kVented) v[slot::AllineamentoReflex] = v[slot::AllineamentoPbp];
    else if (type == kSymmetric) v[slot::AllineamentoSim] = v[slot::AllineamentoPbp];

    // g is read before graph overwrites the same slot, so every comparison below sees the stored
    // number.
    const double g = v[slot::GraficoChiusa].toDouble();
    Variant& graph = v[slot::GraficoChiusa];
    if (type == kSealed) {
        if (g == 0) {
            graph = Variant(false);
        } else if (g == 1) {
            graph = Variant(false);
            // Vc 24 becomes 20.
            v[slot::Vc] = Variant(static_cast<float>(v[slot::Vc].toDouble() / 1.2));
        } else if (g == 2) {
            graph = Variant(true);
            v[slot::QtcPiena] = v[slot::Qtc];
            v[slot::CampoModificatoChiusa] = Variant(2);
        }
    } else if (type == kVented || type == kDoubleReflex) {
        if (g == 0) graph = Variant(false);
        else if (g == 1) graph = Variant(true);
    } else if (type == kSymmetric) {
        // Whole codes 0 to 5 mean the empty graph; any other code leaves the slot as read.
        if (g >= 0 && g <= 5 && g == std::floor(g)) graph = Variant(false);
        else if (g == 6) graph = Variant(true);
    }
    return data;
}

}  // namespace zeph
