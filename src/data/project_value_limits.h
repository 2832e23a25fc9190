#pragma once
// The limits of the box designer's own project values: what the windows
// take when a value is typed (the drive level, the filter windows' and the
// room window's boxes), and what every reader of a project file holds the
// same values to. A value no box takes (a power of 5000 W, a room 3 m
// wide placed at -50 cm) and a box value no model computes with (a volume
// below 0 or of 1e30 dm3) is refused with its place named, as a driver
// value outside its limits is (data/driver_value_limits.h).
//
// A file may hold 0 in any of these values: it says that the value is not
// given (a room of no size, a filter without values, a box not yet solved).
// The values a model works out are held to what a model can compute with:
// not below 0, and not above kLargestProjectValue, whose square a single
// still holds; no solve of a box gives one beyond it. A port's length, its
// volume and the gross volume of its chamber come out below 0 when the
// port is too wide for its tuning; they are held to the same size either
// side of 0.
#include <optional>
#include <string>

#include "common/variant.h"

namespace zeph {

inline constexpr double kLargestProjectValue = 1e18;

struct ProjectValueLimits {
    double low;
    double high;
    // Whether the limits themselves are taken.
    bool lowTaken = true;
    bool highTaken = true;

    bool Within(double value) const {
        return (lowTaken ? value >= low : value > low) && (highTaken ? value <= high : value < high);
    }
};

// The limits a window takes slot `slot` within when the user types it;
// nothing for a slot no box types, or one only a model refuses.
std::optional<ProjectValueLimits> TypedLimitsOfProjectValue(int slot);
// Whether `value`, typed into the box of slot `slot`, is taken.
bool TypedProjectValueTaken(int slot, double value);

// The limits a project file's value of slot `slot` is held to (0 aside);
// nothing for a slot without limits. Where the program itself stores more
// than a box takes (an alignment's active filter), the file takes it too.
std::optional<ProjectValueLimits> LimitsOfProjectValue(int slot);
// Whether `value` is taken as slot `slot` from a file: 0, a value within
// the slot's limits, or any value of a slot without limits. A value that is
// not a number (empty, a text) is left to the reader.
bool ProjectValueWithinLimits(int slot, const Variant& value);
// The name a message gives slot `slot`, with its unit ("Pg (W)").
std::string ProjectValueCaption(int slot);

// Throws a FileFormatError (FileProblem::ValueOutsideLimits, naming the
// value and its limits) at line `place`, or item `place` when `byItem`, when
// `value` is not taken as slot `slot`.
void CheckProjectValue(int slot, const Variant& value, int place, bool byItem = false);

}  // namespace zeph
