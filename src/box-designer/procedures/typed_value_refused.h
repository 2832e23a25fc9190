#pragma once
// The message when an edit (a command, a switch, a commit in another window)
// takes what waits in the windows and a value is refused: the value and its
// box are named, and the command stopped; nothing was taken. The refused box
// is already marked red and asked to take the focus.
#include <string>

namespace zeph {

struct ProjectSession;

// Language string of the message: "%1" the value refused as its box shows
// it, "%2" the box's name, "%3" the window's.
inline constexpr int kTypedValueRefusedString = 470;

// A box's name as its label shows it, without the closing colon.
std::string BoxName(const std::string& label);

// Shows the message, with the wait pointer put back first; `why`, when
// given (the model's own words), follows it after a blank line.
void TellTypedValueRefused(ProjectSession& s, const std::string& value, const std::string& label,
                           const std::string& window, const std::string& why = {});

}  // namespace zeph
