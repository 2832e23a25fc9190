#pragma once
// The logic of the box designer's main window as the models and the project
// windows see it: the menu items they enable and tick, the project-name label
// and the layout service.
#include <functional>
#include <string>

#include "common/control_state.h"
#include "graph/model/graph_cursor.h"
#include "box-designer/state/window_host.h"

namespace zeph {

class MainWindow {
public:
    MainWindow();

    // Menu items that the models enable and tick. All start disabled.
    MenuItemState mnuFileStampaProgetto;
    MenuItemState mnuFileSalvaProgetto;
    MenuItemState mnuFileProprieta;
    MenuItemState mnuGraficoCancellaCurve;
    MenuItemState mnuGraficoCopia;
    MenuItemState mnuGraficoProprieta;
    MenuItemState mnuGraficoSalva;
    MenuItemState mnuProgettoFiltroAttivo;
    MenuItemState mnuProgettoFiltroPassivo;
    MenuItemState mnuProgettoAmbiente;
    MenuItemState mnuFileCaricaAltoparlante;

    LabelState lblNomeProgetto;

    // Arranges the child windows again: mode 2 floating, 3 vertical; the
    // flag forces the vertical layout. The layout manager installs it;
    // until then nothing is arranged. Counted, for tests and the probe.
    std::function<void(int mode, bool forced)> LayoutHandler;
    bool Minimised = false;
    bool AvvioInCorso = false;
    // True once the exit has stored the project: the windows that close
    // after it switch nothing off.
    bool UscitaInCorso = false;
    // True while a restore shows the project again (Esc, the undo image, a
    // memory): the windows it shows stay where they are and the document
    // area keeps the view the user scrolled to.
    bool KeepView = false;
    int LayoutRequests = 0;
    void ApplicaLayout(int mode, bool forced);

    // The driver open of the configuration window (path, silent): installed
    // by the driver loader; until then a driver load counts as cancelled.
    std::function<void(const std::string& path, bool silent)> LoadSpeakerHandler;
    // A graph's own commands (copy, save, properties) on graph 0 (response)
    // or 1 (impedance), installed by the graph window's widget.
    std::function<void(int graph, GraphMenuCommand command)> GraphCommandHandler;
    // The Project menu's tool-window items (ActiveFilter, PassiveFilter,
    // Room): open the window when it is closed, close it otherwise.
    // Installed by the tool windows; until then the window's own open and
    // close run.
    std::function<void(ChildWindow window)> ToolWindowMenuHandler;

    // The shortcut keys of the main window, which every working window passes
    // on from its key-down (key codes and shift bits as the keys give them:
    // Ctrl is 2). The main window installs the handler.
    std::function<void(int keyCode, int shift)> ShortcutHandler;
    void GestioneShortcut(int keyCode, int shift) { if (ShortcutHandler) ShortcutHandler(keyCode, shift); }

    // The service that shows the child windows; null shows nothing.
    WindowHost* Host = nullptr;
    void ShowWindow(ChildWindow window) { if (Host) Host->ShowWindow(window); }
    void UnloadWindow(ChildWindow window) { if (Host) Host->UnloadWindow(window); }
    bool IsLoaded(ChildWindow window) const { return Host && Host->IsLoaded(window); }
    bool ShowDialog(ChildWindow window) { return Host && Host->ShowDialog(window); }
};

}  // namespace zeph
