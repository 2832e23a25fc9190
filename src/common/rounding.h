#pragma once
// The two rounding rules of the programs, each written once.
//
// Both work on the exact binary value of the number they are given: 0.125 is
// exactly representable and is a true half at two decimals, while 0.1 is not.
#include <cstdint>
#include <string>

namespace zeph {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// The rule for every conversion of a real number to a whole number.
double RoundHalfEven(double value);

// RoundHalfEven as a 64-bit integer; values beyond its range are clamped.
std::int64_t RoundHalfEvenToInt(double value);
// The same as a 32-bit and as a 16-bit integer. Not-a-number gives 0.
std::int32_t RoundHalfEvenToInt32(double value);
std::int16_t RoundHalfEvenToInt16(double value);

// Nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3).
double RoundHalfAwayFromZero(double value);

enum class HalfRule { Even, AwayFromZero };

// Fixed-point text of `value` with exactly `decimals` decimals (0..20), at
// least one integer digit, no thousands separator, `separator` as decimal
// point and a leading "-" for negative results. A result that rounds to zero
// is written without a sign. Not-a-number gives "NaN"; infinities "Inf"/"-Inf".
std::string FormatFixed(double value, int decimals, HalfRule rule, char separator = '.');

}  // namespace zeph
