#pragma once
// The box designer's project session: what the models work on
// (ModelSession, box-designer/models/model_session.h) and the logic objects
// of the windows, with the flags and files that only windows and procedures
// use. One per program run, passed by reference; a test builds a fresh one.
// The windows' handlers are not connected here: whoever builds a session
// connects them to the procedures (InstallProjectWindowHandlers), and with
// them what the models give the windows outside a candidate's solve
// (ModelSession::applyNow).
//
// Owns: the windows' logic objects (among them the project window's value
// boxes, which the models read and write), the layout manager, the
// command-line file, the project's file state, the command line and the
// driver hand-off. Does not own: the program context and the settings array
// (the start-up's, shared by reference).
#include <functional>
#include <optional>
#include <string>

#include "common/command_line.h"
#include "common/control_state.h"
#include "data/project_files.h"
#include "box-designer/models/model_session.h"
#include "box-designer/procedures/value_box_fields.h"
#include "box-designer/state/configuration_window.h"
#include "box-designer/state/driver_hand_off.h"
#include "box-designer/state/filter_windows.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/state/layout_manager.h"
#include "box-designer/state/main_window.h"
#include "box-designer/state/project_window.h"
#include "box-designer/state/room_window.h"

namespace zeph {

struct ProjectSession;

struct ProjectSession : ModelSession {
    ProjectSession(ProgramContext& context, SettingsArray& environment);

    // True while a window loads: the project window's OK does nothing.
    bool CaricamentoInCorso = false;

    // The command line the program started with (ParseCommandLine): the
    // project file it named and its switches. The main window sets it once,
    // before the first action; the start, the project window's OK and the
    // exit read the "/c" file from here.
    CommandLine commandLine;
    // The command-line file could not be opened at start (damaged, of
    // another version, gone), or the project it gave was replaced since (New
    // Project, another file opened): it is the user's file, not this
    // session's project's, and neither an OK nor the exit writes a project
    // into it.
    bool CommandLineFileUnread = false;
    // The design whose alignment switching the active filter off left, kept
    // until the filter is switched on again: the same design then takes its
    // alignment back (AbilitaFiltroAttivo). Nothing while none was left.
    std::optional<ProjectValues> DesignLeftByActiveFilterOff;
    // Whether the project shown is the one the "/c" file gave, to be handed
    // back into it: "/c" was given, the file exists and its project was
    // read and not replaced since.
    bool HoldsCommandLineProject() const;
    // A filter or the room switched in or out: `on` goes into its switch
    // slot, and its window's box and the graph window's box are ticked to
    // match, each unless the click came from it. False, and nothing done,
    // when the slot already holds `on`.
    bool StoreSwitch(int switchSlot, bool on, CheckBoxState& windowBox, bool fromWindowBox, CheckBoxState& graphBox,
                     bool fromGraphBox);
    // The last-project file and its note as this copy of the program found
    // them when it started ("" none; nothing until the start-up looked).
    // Another copy running in the same home may store its own project there
    // meanwhile: this copy's exit then neither replaces nor removes it.
    std::optional<std::string> LastProjectAtStart;

    ProjectFileState files;
    // The project as it was last opened or saved, as a save writes it: its
    // values and its driver's parameters. The project is modified while a
    // save would write anything else (Modificato, project_open.h). None
    // before any project; a project never saved (a new one) has nothing
    // saved to come back to, and is modified until it is.
    struct SavedProject {
        ProjectValues values;
        DriverParameterValues driver;
        bool nothingSaved = false;
    };
    std::optional<SavedProject> LastSaved;
    // The program's projects folder (of its registry entry): where the file
    // dialogs start while the user has opened or stored no project yet.
    std::string ProjectsFolder;
    // The folder a project's own file dialogs start in: that of the project
    // the user last opened or stored, else the projects folder.
    std::string DocumentsFolder() const { return files.ProjectFolder.empty() ? ProjectsFolder : files.ProjectFolder; }
    // The registry, folders and shell that driver loading and the hand-off
    // to the driver program use, and the remembered driver folder.
    DriverHandOff driverHandOff;

    MainWindow mdiMainForm;
    GraphWindow frmGrafici;
    ProjectWindow frmProgetto;
    // The project window's value boxes as the models see them.
    ValueBoxFields frmProgettoFields{frmProgetto};
    ConfigurationWindow frmConfigurazione;
    ActiveFilterWindow frmFiltroAttivo;
    PassiveFilterWindow frmFiltroPassivo;
    RoomWindow frmAmbiente;
    // The layout manager; the Qt main window installs its host.
    LayoutManager modLayout{ctx, Environment.at(tundo_settings::ModoLayout), mdiMainForm, frmGrafici};
    // The program file registered for a product name in the hand-off's
    // registry; "" when none is (or there is no registry).
    std::string ProgramPath(const std::string& productName) const;

    // Fills the alignment list with "---" and the names of a box type's
    // alignments, without selecting anything or running its handler.
    void FillAlignmentList(int boxType);
};

// A filter window follows its filter switched off: its switch and the graph
// window's `graphBox` cleared (they take nothing, the switch being already
// off), its OK image greyed, the window closed, its menu item unticked and
// the windows arranged.
template <typename FilterWindow>
void CloseFilterWindow(ProjectSession& s, FilterWindow& w, CheckBoxState& graphBox, MenuItemState& menuItem) {
    {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        w.chkEnabled.SetTicked(false);
        graphBox.SetTicked(false);
    }
    w.imgOk.Picture = w.imgOkGreyed.Picture;
    w.Unload(s.frmGrafici, s.mdiMainForm);
    menuItem.Checked = false;
    s.mdiMainForm.ApplicaLayout(s.LayoutMode(), false);
}

// Shows the record's arrangement and coil wiring in the configuration
// window and refreshes its values.
void AggiornaConfigurazione(ProjectSession& s);
// Enables the ten project menu items when the record is open (Aperto).
void AbilitaMenuProgetto(ProjectSession& s);
// The configuration window shows the project's driver, `configured` and the
// added Ra and Ma.
void ShowDrivers(ProjectSession& s, const clsLoudspeaker& configured);

}  // namespace zeph
