#pragma once
// The graph window's procedures that run the models or other windows: its
// load with the project's titles and flags, the auto-refresh box and the
// undo image. Its memory buttons are project_memories.h's.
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

// The undo image enabled or disabled, with its picture.
void AbilitaUndo(ProjectSession& s);
void DisabilitaUndo(ProjectSession& s);
// UndoImageClick: project_memories.h.

}  // namespace zeph
