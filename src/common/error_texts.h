#pragma once
// The numbered error messages of each program, filled from its language
// strings every time the language is set.
#include <functional>
#include <string>

#include "common/program_context.h"

namespace zeph {

using LanguageLookup = std::function<std::string(int)>;

// The box designer: entry 0 from string 276 and entries 11 to 19 from
// strings 265, 273, 268, 269, 270, 267, 274, 271, 272; the others empty.
// The file reasons from strings 310, 311, 313 to 319, 393 and 394.
void FillTundoErrorTexts(ProgramContext& ctx, const LanguageLookup& languageString);

// The driver editor: entry 0 empty, 1 from string 46, 2 from 47, 3 from 169,
// LF, 48, and 11 from 36; the others empty. The file reasons from strings
// 315 to 325.
void FillKelvraErrorTexts(ProgramContext& ctx, const LanguageLookup& languageString);

}  // namespace zeph
