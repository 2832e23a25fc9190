#pragma once
// The graph window's procedures that run the models or other windows: its
// load with the project's titles and flags, the auto-refresh box, the
// memory buttons with their label dialog, and the undo image.
#include <string>

namespace zeph {

struct ProjectSession;

// The window's handlers that reach the settings: the auto-refresh box
// stores its state in settings item 9. Run before the load.
void InstallGraphWindowHandlers(ProjectSession& s);
// The load of the graph window: the load sequence (captions, graph set-up),
// then the titles, print titles, project-name label and flag boxes from the
// project. After it settings item 9 is False.
void LoadGraphWindow(ProjectSession& s);
// The unload: the View-menu item hidden, the open flag cleared.
void UnloadGraphWindow(ProjectSession& s);
// The language switch while the window is open: captions, curve captions
// and graph titles again. Print titles wait for SettaTitoliGrafici.
void GraphWindowLanguageChanged(ProjectSession& s);
// After a language switch with a calculated project open: the titles and
// print titles (SettaTitoliGrafici), then each graph redrawn with its moving
// cursor hidden and shown again as it was, so that an open cursor panel is
// rebuilt in the new language.
void GraphsAfterLanguageSwitch(ProjectSession& s);

// Left click on memory button 0..9: a used memory becomes the project again
// and is recomputed (history cleared, no undo copy); an empty one stores the
// project and takes the menu-bar colour. Either way it becomes the current
// memory. Other indexes are ignored.
void MemoryButtonClick(ProjectSession& s, int index);
// Every memory is emptied, with its name and its button's colour: another
// project opened or started keeps none of the one before, whose box or
// driver a recall would mix into it. The graph's kept traces stay.
void ClearMemories(ProjectSession& s);
// Right click: the memory becomes the current one and the label dialog is
// shown; afterwards an empty memory's button takes the window's colour
// again and the button's tool tip shows the memory's name.
void MemoryButtonRightClick(ProjectSession& s, int index);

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

// The undo image enabled or disabled, with its picture.
void AbilitaUndo(ProjectSession& s);
void DisabilitaUndo(ProjectSession& s);
// The undo image: the undo copy becomes the project again (recomputed,
// history cleared) and the image is disabled. A disabled image does nothing.
void UndoImageClick(ProjectSession& s);

}  // namespace zeph
