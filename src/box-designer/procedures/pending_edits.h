#pragma once
// Values typed and not yet taken, in every window that takes values: the
// project window, the configuration window and the three tool windows. A
// command that works on the project (Save, Exit, Open, New Project) or hands
// its values or curves out of the program (Print, a graph's picture or data
// table copied or saved) takes them first, as Enter in their boxes takes
// them, so that it works on what the windows show.
namespace zeph {

struct ProjectSession;

// Takes what each window holds typed and not yet taken: the project window
// first (its box may be read by the configuration's recompute) with its
// power and lower limit, then the
// configuration window, then the passive filter, active filter and room
// windows that are open. A proposal of the active filter window that the
// user has not typed over is not taken: it stays a proposal. False at the
// first value refused, with its message shown (the project window's the
// model's; the others' naming the value and its box, which is marked red):
// the command stops, and what was taken before it stays taken.
bool TakePendingEdit(ProjectSession& s);

}  // namespace zeph
