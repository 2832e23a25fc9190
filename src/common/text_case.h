#pragma once
// Small text helpers shared by the services: ASCII letter case and blanks.
#include <string>
#include <vector>

namespace zeph {

// Lower-cases the ASCII letters; other bytes (UTF-8 included) stay as they are.
std::string LowerAscii(std::string text);
// Upper-cases the first byte when it is an ASCII letter.
std::string CapitalizedAscii(std::string text);
// Removes blanks (spaces and tabs) at both ends.
std::string TrimBlanks(const std::string& text);
// Removes spaces at both ends; tabs stay.
std::string TrimSpaces(const std::string& text);
// `text` with each "%1", "%2" ... "%9" replaced by the matching entry of
// `values`; a place without a value stays as it is.
std::string FillPlaces(const std::string& text, const std::vector<std::string>& values);
// The items as a list in words: "a", "a and b", "a, b and c", with `andWord`
// ("and", or the language's own) before the last one.
std::string JoinedAsList(const std::vector<std::string>& items, const std::string& andWord);

}  // namespace zeph
