#pragma once
// The .pbp project of the older program Quenfield: a binary record of 121
// project values and 22 driver values, read (never written) into a project.
#include <string>

#include "data/project_file_data.h"

namespace zeph {

// Throws on a malformed record, a value outside its limits and a code that
// program never writes among them.
ProjectFileData DecodePbp(const std::string& bytes);

}  // namespace zeph
