#pragma once
// The limits a driver's values are typed within in the driver program, and
// which every reader of a driver or project file holds the same values to:
// a value no box takes (an area of 1e-30 cm², a negative one) is refused
// with its place named, as a box refuses it.
//
// A number box of the driver program takes kNumberBoxCharacters characters
// and no sign (common/number_entry.h), so a value is 0 (not given) or lies
// from the least that box holds to the largest; the slope takes a sign and
// is checked from -kMaxSlope to kMaxSlope; the off-axis angle's box takes
// three characters.
#include <optional>
#include <string>

#include "common/variant.h"
#include "data/file_types.h"

namespace zeph {

// The slope of the upper roll-off, dB/octave, either way.
inline constexpr double kMaxSlope = 4.0;
// The characters of the off-axis angle's box.
inline constexpr int kOffAxisAngleCharacters = 3;

struct DriverValueLimits {
    double low;
    double high;
};

// The limits of parameter `index`; nothing for a parameter the user types in
// no number box (texts, the date, the type and the coil flag, and the values
// only the program works out), the magnet volume aside: it is held to what
// the largest magnet gives, so that the gross volumes of two such drivers
// side by side stay within what the project files hold. A value of 0 is
// always taken: it says that the value is not given.
std::optional<DriverValueLimits> LimitsOfDriverValue(int index);

// Whether parameter `index` holds a number (a truth value counts as one):
// all but the texts, the date and the two reserved values of any kind. A
// reader refuses any other text there.
bool DriverParameterHoldsNumber(int index);

// Whether `value` is taken as parameter `index`: 0, a value within the
// parameter's limits, or any value of a parameter without limits. A value
// that is not a number (an empty one, a text) is left to the reader.
bool DriverValueWithinLimits(int index, const Variant& value);

// A limit as a message shows it, as a person reads it: plain decimals
// ("0.000001", "99999999") with the locale's separator, and from a billion
// on the digits of a single before a power of ten ("1 × 10¹⁸",
// "7.853981 × 10¹⁷"), not a row of 19 digits.
std::string LimitText(double value);
// A single's limit in the fewest digits that read back as it (-5.6, not
// the -5.599999904632568 of its double); from a billion on as above.
std::string LimitText(float value);
// A whole number's limit (a code's), as above.
inline std::string LimitText(int value) { return LimitText(static_cast<double>(value)); }

// The name a message gives parameter `index` ("Sd", "Bl", "SPL"), and with
// its unit ("Sd (cm²)").
std::string DriverValueName(int index);
std::string DriverValueCaption(int index);

// Throws a FileFormatError (FileProblem::ValueOutsideLimits, naming the
// value and its limits) at line `place`, or item `place` when `byItem`, when
// `value` is not taken as parameter `index`.
void CheckDriverValue(int index, const Variant& value, int place, bool byItem = false);

// The first of `parameters` that is not taken; -1 when all are.
int FirstDriverValueOutsideLimits(const DriverParameterValues& parameters);
// CheckDriverValue for each of `parameters`, all at one place: for the
// values a reader works out from others (an area from the diameter).
void CheckDriverValues(const DriverParameterValues& parameters, int place, bool byItem = false);

}  // namespace zeph
