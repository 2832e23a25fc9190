#pragma once
// The message when a command, or a switch, takes what was typed into a
// window and the window refuses a value: the value and its box are named,
// and the command stopped there (values taken before it, in boxes that
// accepted them, stay taken). The refused box is already marked red and
// asked to take the focus.
#include <string>

namespace zeph {

struct ProjectSession;

// Language string of the message: "%1" the value refused as its box shows
// it, "%2" the box's name, "%3" the window's.
inline constexpr int kTypedValueRefusedString = 470;

// A box's name as its label shows it, without the closing colon.
std::string BoxName(const std::string& label);

// Shows the message, with the wait pointer put back first.
void TellTypedValueRefused(ProjectSession& s, const std::string& value, const std::string& label,
                           const std::string& window);

}  // namespace zeph
