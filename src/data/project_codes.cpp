/*
 * Sets the range of whole-number codes each project slot accepts and refuses a file value outside
 * it. ProjectCodeRange picks the range, CheckCode tests a value against it, and CheckProjectCode
 * combines the two per slot, also holding true/false slots to a truth value.
 */
#include "data/project_codes.h"

#include <cmath>

#include "common/text_record.h"
#include "data/driver_value_limits.h"
#include "data/project_slots.h"

namespace zeph {

namespace {

// Same order as the alignmentCounts entries.
constexpr int kAlignmentSlots[] = {slot::AllineamentoChiusa, slot::AllineamentoReflex, slot::AllineamentoSim,
                                   slot::AllineamentoDR};
// Any row, when the list's length is not known.
constexpr int kAnyRow = 1000000000;

// Unset values pass every check below.
bool Unset(const Variant& value) { return value.isEmpty() || value.isNull(); }

}  // namespace

std::optional<CodeRange> ProjectCodeRange(int s, const std::array<int, 4>* alignmentCounts) {
    if (s == slot::TipoSistema) return CodeRange{-1, 3};
    if (s == slot::Configurazione) return CodeRange{0, 3};
    if (s == slot::Bobine) return CodeRange{0, 1};
    for (std::size_t list = 0; list < std::size(kAlignmentSlots); ++list) {
        if (s != kAlignmentSlots[list]) continue;
        const int count = alignmentCounts ? (*alignmentCounts)[list] : -1;
        // Counts {5, ...} give the sealed range -1 to 5; a missing pointer or a count of -1 gives
        // any row.
        return CodeRange{-1, count >= 0 ? count : kAnyRow};
    }
    return std::nullopt;
}

void CheckCode(const std::string& name, const Variant& value, CodeRange range, int place, bool byItem) {
    if (Unset(value)) return;
    const double d = value.toDouble();
    // 2.5 fails the whole-number test, and so does any non-numeric value.
    if (value.isNumeric() && d == std::floor(d) && d >= range.low && d <= range.high) return;
    throw FileFormatError("code no version writes", FileProblem::Code, place, byItem,
                          {name, LimitText(range.low), LimitText(range.high)});
}

void CheckProjectCode(int s, const Variant& value, int place, const std::array<int, 4>* alignmentCounts, bool byItem) {
    if (const auto range = ProjectCodeRange(s, alignmentCounts)) {
        CheckCode(std::string(ProjectSlot(s).name), value, *range, place, byItem);
        return;
    }
    // A Boolean slot passes when it is unset or boolIf is true; otherwise it must hold 0, -1 or 1.
    if (ProjectSlot(s).kind != SlotKind::Boolean || Unset(value) || value.boolIf()) return;
    const double d = value.toDouble();
    if (value.isNumeric() && (d == 0 || d == -1 || d == 1)) return;
    throw FileFormatError("truth value expected", FileProblem::TrueOrFalse, place, byItem);
}

}  // namespace zeph
