#pragma once
// The codes a project file holds where the program chooses among a few
// things (the box type, the drivers' arrangement and their coils, an
// alignment row, a switch), and what a reader does with one no version of
// the program writes: the file is damaged there, and it is refused naming
// the line (or item) rather than opened with the code replaced.
#include <array>
#include <optional>
#include <string>

#include "common/variant.h"

namespace zeph {

// The box type codes of slot 9 (TipoSistema).
inline constexpr int kNoBox = -1;
inline constexpr int kSealed = 0;
inline constexpr int kVented = 1;
inline constexpr int kSymmetric = 2;
inline constexpr int kDoubleReflex = 3;

struct CodeRange {
    int low;
    int high;
};

// The whole numbers slot `slot` holds in a .tundo file: the box type -1
// (none) to 3, the arrangement 0 to 3, the coils 0 or 1, and an alignment
// row -1 to its list's length (`alignmentCounts`: the sealed, vented,
// symmetric and double-reflex lists, -1 when not known, and then any row
// from -1). Nothing for a slot that holds no such code.
std::optional<CodeRange> ProjectCodeRange(int slot, const std::array<int, 4>* alignmentCounts = nullptr);

// Throws a FileFormatError (FileProblem::Code, naming `name` and the range)
// at line `place`, or item `place` when `byItem`, when `value` is not empty
// and is no whole number within `range`.
void CheckCode(const std::string& name, const Variant& value, CodeRange range, int place, bool byItem = false);

// CheckCode for slot `slot` by its own range and name, and for a true/false
// slot FileProblem::TrueOrFalse when the value is neither a truth value nor
// 0, -1 or 1. Any other slot is left as it is.
void CheckProjectCode(int slot, const Variant& value, int place, const std::array<int, 4>* alignmentCounts = nullptr,
                      bool byItem = false);

}  // namespace zeph
