#pragma once
// The box designer's child windows and dialogs by name, and the service that
// shows them. The logic of one window opens another through the main
// window's host; the Qt main window installs the real one, tests their own.
// Without a host nothing is shown and every dialog answers Cancel.
namespace zeph {

enum class ChildWindow {
    Graphs,             // frmGrafici, the response and impedance graphs
    FloatingImpedance,  // frmResizeableForm, the impedance graph on its own
    Project,            // frmProgetto
    Configuration,      // frmConfigurazione
    ActiveFilter,       // frmFiltroAttivo
    PassiveFilter,      // frmFiltroPassivo
    Room,               // frmAmbiente
    Properties,         // frmProprietà, the project properties dialog
    Print,              // frmStampa, the report's print dialog
    Preferences,        // the preferences dialog
    About,              // the splash window shown as About
    MemoryLabel,        // frmHistory, the memory-label dialog
    GraphPreferences,   // frmBodeGraphPreferences of the graph in use
};
inline constexpr int kChildWindowCount = 13;

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Shows a child window, creating it the first time (Load and Show).
    virtual void ShowWindow(ChildWindow window) = 0;
    // Closes a child window and forgets it (Unload). A window that is not
    // loaded is left alone.
    virtual void UnloadWindow(ChildWindow window) = 0;
    virtual bool IsLoaded(ChildWindow window) const = 0;
    // Shows a dialog modally; true when the user closed it with OK.
    virtual bool ShowDialog(ChildWindow window) = 0;
};

}  // namespace zeph
