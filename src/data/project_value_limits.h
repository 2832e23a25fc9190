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
// volume and the gross volume of its chamber, which adds the drivers' own
// volume, are held only to what a single holds, either side of 0: they come
// out below 0 when the port is too wide for its tuning, and beyond
// kLargestProjectValue for two drivers of the largest magnet side by side.
#include <array>
#include <optional>
#include <string>

#include "common/variant.h"
#include "data/file_types.h"
#include "data/project_record.h"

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

// The resistance and the mass the configuration window adds to the driver
// (Ra, Ma) are taken up to a share of the driver's own value, 10 Re, 3 Mms,
// and above minus it: each arrangement scales both alike, and a total below
// that is no driver. The driver parameter and the share of `slot`.
struct AddedValueShare {
    int parameter;
    double share;
};
std::optional<AddedValueShare> AddedValueShareOf(int slot);
// The limits of added value `slot` for a driver whose own value is `own`.
ProjectValueLimits AddedValueLimits(int slot, double own);
// CheckProjectValue for an added value, once the driver `driver` is read:
// throws when `value` lies outside its share of the driver's own value. A
// driver without that value (a project saved before its driver came) holds
// it to nothing.
void CheckAddedValue(int slot, const Variant& value, const DriverParameterValues& driver, int place,
                     bool byItem = false);

// Brings the index slots of a read project into range: box type -1..3,
// configuration 0..3 and coil wiring 0..1 (0 otherwise), alignments -1 or
// more (0, none, otherwise). With `alignmentCounts` (the number of entries of
// the sealed, vented, symmetric and double-reflex alignment lists, -1 when
// not known) an alignment beyond its list is none as well. An empty slot
// stays empty.
void CheckProjectIndexes(ProjectValues& values, const std::array<int, 4>* alignmentCounts = nullptr);

}  // namespace zeph
