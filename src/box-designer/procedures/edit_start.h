#pragma once
// Who starts an edit of the project (CommitEdit, edit_transaction.h).
namespace zeph {

// A command, Enter in the power or lower-limit box, or the user's commit in
// one window, whose own values are then committed also when none of them
// waits (the project window's box is solved again).
enum class EditStart { Command, DriveLevel, ProjectWindow, Configuration, PassiveFilter, ActiveFilter, Room };

}  // namespace zeph
