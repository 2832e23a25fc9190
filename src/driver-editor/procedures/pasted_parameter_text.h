#pragma once
// Rewriting of parameter text pasted from a data sheet into name-value lines.
#include <string>
#include <string_view>

namespace zeph::driver_program {

// Rewrites the text line by line; lines end in CR LF (a lone CR or LF does
// not end a line). In each line every character other than an ASCII letter, a
// digit, "." or "," separates pieces; the line becomes all pieces but the last
// run together, "-", the last piece, and CR LF: "Fs = 35.2" gives
// "Fs-35.2". A unit after the value is left out first, so "Vas 12.5 l"
// gives "Vas-12.5", as "Vas 12.5" does. An empty line, such as the rest
// after a final CR LF, gives nothing, so rewriting a rewritten text changes
// nothing. The text is UTF-8; a character outside ASCII is one separator.
std::string ElaboraTesto(std::string_view text);

}  // namespace zeph::driver_program
