#pragma once
// Reading a number from the text of a value box, a file or a setting. It is
// the lowest unit of the number conversions: a tagged value reads its text
// through it, and the number formats build on both.
#include <string_view>

namespace zeph {

// Text to single-precision number. Blanks at both ends are ignored; only the
// part before the first inner blank counts; the first "," reads as "."; the
// number at the start is read (sign, digits, point, exponent by "E" or "D").
// A text without any digit, or that does not begin with a number, gives 0.
// So "12,5", "12.5" and " 12,50 mm" give 12.5, "1.000,5" gives 1, "x12" 0.
float ParseNumber(std::string_view text);

}  // namespace zeph
