#pragma once
// Free texts: the notes of a project or a driver, a driver's description,
// pasted parameter text, a settings item that holds a name. Each holds at
// most kMaxFreeTextCharacters characters, as many as a one-line box holds:
// the file formats, the report and the boxes handle that well, and no paste
// of a megabyte can hold a window for minutes.
#include <cstddef>
#include <string>

namespace zeph {

struct ProgramContext;

inline constexpr std::size_t kMaxFreeTextCharacters = 32767;

// Language string of the message shown when a text was cut to the limit;
// "%1" is the limit.
inline constexpr int kFreeTextCutString = 357;

// The characters of a UTF-8 text (its bytes that do not continue one).
std::size_t Utf8Characters(const std::string& text);

// The message that a text was cut to the limit, in the current language.
std::string FreeTextCutMessage(const ProgramContext& ctx);

}  // namespace zeph
