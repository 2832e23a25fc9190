#pragma once
// File-dialog filters. The callers write a filter as description and pattern
// pairs separated by "|" ("Projects|*.PGT;*.PBP|Drivers|*.SPK"); the dialog
// wants "Projects (*.PGT *.PBP);;Drivers (*.SPK)".
#include <string>

namespace zeph {

// Converts a "|"-separated filter to the dialog's ";;"-separated form. The
// patterns of a pair are separated by ";" (blanks around them are dropped).
// A description without a pattern after it gets "*"; a pair with an empty
// description is shown by its patterns. An empty filter gives "".
std::string ConvertFileFilter(const std::string& filter);

// The extension the save dialog adds to a name typed without one, from the
// callers' default-extension argument ("*.PGT" or "*.SPK;*.MIS;*.PBS"): the
// extension of its first pattern in lower case ("pgt"). "" when the argument
// is empty or its first pattern names no single extension ("*.*", "*").
std::string DefaultSuffix(const std::string& defaultExtension);

}  // namespace zeph
