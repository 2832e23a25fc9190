#pragma once
// Rewriting of parameter text pasted from a data sheet into name-value lines.
#include <string>
#include <string_view>

namespace zeph {

// Rewrites the text line by line; lines end in CR LF (a lone CR or LF does
// not end a line). In each line every character other than an ASCII letter, a
// digit, "." or "," separates pieces. The value is the first number after
// the name: the line becomes the pieces before it run together, "-", the
// number and CR LF ("Fs = 35.2" gives "Fs-35.2", "Re (ohm) 6.4" gives
// "Reohm-6.4"). What follows the value is left out, so "Vas 12.5 l" gives
// "Vas-12.5" and "Sensitivity 89 dB 2.83V/1m" gives "Sensitivity-89"; a
// measurement condition before it ("@ 1kHz", "1W/1m") is left out too. A
// power in a unit before the value is part of the unit, not the value:
// "Sd cm^2 346.4" gives "Sdcm2-346.4". A
// negative value keeps its sign: a "-" (or the minus sign U+2212) right
// before the number and after another separator is the sign ("Slope: -2"
// gives "Slope--2"); one straight after the name is the dash ("Fs-35.2"). A
// line without a number becomes all pieces but the last run together, "-"
// and the last piece ("Qms" gives "-Qms"). An empty line, such as the rest
// after a final CR LF, gives nothing, so rewriting a rewritten text changes
// nothing. The text is UTF-8; a character outside ASCII is one separator.
std::string ElaboraTesto(std::string_view text);

}  // namespace zeph
