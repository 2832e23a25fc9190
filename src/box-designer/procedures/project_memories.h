#pragma once
// The graph window's memory buttons: projects kept and recalled within the
// session, and the label dialog that names them; and its undo image.
#include <string>

namespace zeph {

struct ProjectSession;

// Left click on memory button 0..9. What waits in any window is taken first
// (CommitEdit): the memory keeps, or is recalled over, the project the
// windows show; a value refused stops the click. Then a used memory becomes
// the project again, recomputed (history cleared), and takes the undo copy
// (TakeUndoCopy) as a choice of the user's; an empty one stores the project
// and takes the menu-bar colour. Either way it
// becomes the current memory. Other indexes are ignored.
void MemoryButtonClick(ProjectSession& s, int index);
// Every memory is emptied, with its name and its button's colour: another
// project opened or started keeps none of the one before, whose box or
// driver a recall would mix into it. The graph's kept traces stay.
void ClearMemories(ProjectSession& s);
// Right click: the memory becomes the current one and the label dialog is
// shown; afterwards an empty memory's button takes the window's colour
// again and the button's tool tip shows the memory's name.
void MemoryButtonRightClick(ProjectSession& s, int index);

// The undo image: while anything waits in any window, the click takes that
// back (DropWaitingTexts) and nothing else; otherwise the undo copy becomes
// the project again (recomputed, history cleared) and the image is
// disabled. A disabled image does nothing.
void UndoImageClick(ProjectSession& s);

// The label dialog (frmHistory) on the current memory.
struct MemoryLabelTexts {
    std::string label;   // language string 17 and ":"
    std::string ok;      // 15
    std::string remove;  // 260
};
MemoryLabelTexts MemoryLabelCaptions(const ProjectSession& s);
std::string MemoryLabelText(const ProjectSession& s);
// OK: the text, as typed, names the current memory; its used state stays.
void MemoryLabelOk(ProjectSession& s, const std::string& text);
// Delete: the current memory is emptied and loses its name.
void MemoryLabelDelete(ProjectSession& s);

}  // namespace zeph
