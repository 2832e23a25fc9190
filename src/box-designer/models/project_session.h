#pragma once
// The program-wide state of the box designer that the models work on: the
// project record with its undo copy and memories, the settings, the two
// driver objects, the alignment tables, the shared flags and the logic
// objects of the windows the models read and write. One per program run,
// passed by reference; a test builds a fresh one. The windows' handlers are
// not connected here: whoever builds a session connects them to the
// procedures (InstallProjectWindowHandlers).
//
// The program context and the settings array belong to the start-up and are
// shared by reference.
#include <array>
#include <optional>
#include <string>

#include "common/program_context.h"
#include "common/settings_file.h"
#include "common/variant.h"
#include "data/loudspeaker.h"
#include "data/project_files.h"
#include "data/project_record.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/state/layout_manager.h"
#include "box-designer/state/main_window.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/models/box_models.h"
#include "box-designer/state/configuration_window.h"
#include "box-designer/state/driver_hand_off.h"
#include "box-designer/state/filter_windows.h"
#include "box-designer/state/project_window.h"
#include "box-designer/state/room_window.h"

namespace zeph {

using SettingsArray = std::array<Variant, kSettingsCount>;

// The inputs and results of the last passive-filter run (see
// CalcolaCurveFiltroPassivo). A curve holding NaN never compares equal, so
// it is always computed again.
struct PassiveFilterMemo {
    bool valid = false;
    float c = 0, l = 0;
    std::array<float, kGridPoints> loadMagnitude{}, loadPhase{}, gain{}, phase{}, inputMagnitude{}, inputPhase{};
};

struct ProjectSession {
    ProjectSession(ProgramContext& context, SettingsArray& environment);
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    ProgramContext& ctx;
    SettingsArray& Environment;

    ProjectRecords records;
    // True when the project has changed since it was opened or saved.
    bool Modificato = false;
    // True while code rebuilds the project window's panels, combos or the
    // room values: the windows' handlers and AggiornaGrafici return at once.
    bool AggiornamentoInCorso = false;
    // True while an opened project is being applied to the windows.
    bool CaricamentoProgetto = false;
    // True while a window loads: the project window's OK does nothing.
    bool CaricamentoInCorso = false;
    // True for a new project until the user enters a box value or picks an
    // alignment: its box holds no values yet, so nothing is computed (no
    // results, no curves, no error about the empty box).
    bool WaitingForBoxValues = false;
    // The box shows no results because its values could not be computed
    // for its driver: a driver change or an open refused them. Unlike a new
    // project's box, it holds values of its own, so the next driver change
    // computes them again (ComputeForChangedDriver), as a save and reopen
    // with that driver would. A driver change that computes the box, an
    // open and New Project clear it.
    bool RefusedForDriver = false;
    // A box model that could not solve the values its project holds took
    // the valid values typed into its boxes all the same: the refusal puts
    // back nothing. Cleared at each computation.
    bool TypedValuesKept = false;
    // The field that the values shown for the sealed, vented and symmetric
    // box were computed from (-1 not yet). The field slots follow the focus
    // between computations; a saved project records this one, so that it
    // reopens with the values it showed.
    std::array<int, 3> ComputedFromField{-1, -1, -1};
    // The configured driver's Fs, Qts or Vas changed (another driver loaded
    // or given back by the driver program, another arrangement or added
    // value) since the symmetric box's sealed chamber was last solved: a
    // chamber kept at its resonance is solved again for the new driver. An
    // open clears it: a project's stored values are those of its driver.
    bool ChamberDriverChanged = false;

    // The project file named on the command line with its "/c" switch: the
    // project window's OK writes it back (the main window sets them).
    std::string FileLineaComandi;
    bool OpzioneRestituisci = false;
    // The command-line file could not be opened at start (damaged, of
    // another version, gone), or the project it gave was replaced since (New
    // Project, another file opened): it is the user's file, not this
    // session's project's, and neither an OK nor the exit writes a project
    // into it.
    bool CommandLineFileUnread = false;
    // The last-project file and its note as this copy of the program found
    // them when it started ("" none; nothing until the start-up looked).
    // Another copy running in the same home may store its own project there
    // meanwhile: this copy's exit then neither replaces nor removes it.
    std::optional<std::string> LastProjectAtStart;

    clsLoudspeaker ProjectSpeaker;     // the driver as loaded
    clsLoudspeaker ConfiguredSpeaker;  // after the configuration; every model reads it
    ProjectFileState files;
    // The program's projects folder (of its registry entry): where the file
    // dialogs start while the user has opened or stored no project yet.
    std::string ProjectsFolder;
    // The folder a project's own file dialogs start in: that of the project
    // the user last opened or stored, else the projects folder.
    std::string DocumentsFolder() const { return files.ProjectFolder.empty() ? ProjectsFolder : files.ProjectFolder; }
    // The registry, folders and shell that driver loading and the hand-off
    // to the driver program use, and the remembered driver folder.
    DriverHandOff driverHandOff;

    AlignmentTables Allineamenti;
    // The models run by CalcolaProgetto, by box type (BoxModels() unless a
    // test puts its own in).
    BoxModelTable boxModels;

    PassiveFilterMemo passiveFilterMemo;

    MainWindow mdiMainForm;
    GraphWindow frmGrafici;
    ProjectWindow frmProgetto;
    ConfigurationWindow frmConfigurazione;
    ActiveFilterWindow frmFiltroAttivo;
    PassiveFilterWindow frmFiltroPassivo;
    RoomWindow frmAmbiente;
    // The layout manager; the Qt main window installs its host.
    LayoutManager modLayout{ctx, Environment.at(tundo_settings::ModoLayout), mdiMainForm, frmGrafici};

    // The live record and its slots.
    Progetto& P() { return records.ProgettoCorrente; }
    const Progetto& P() const { return records.ProgettoCorrente; }
    Variant& Slot(int index) { return records.ProgettoCorrente.Valori.at(static_cast<std::size_t>(index)); }
    const Variant& Slot(int index) const { return records.ProgettoCorrente.Valori.at(static_cast<std::size_t>(index)); }
    float SlotSingle(int index) const { return Slot(index).toSingle(); }
    // A Boolean slot: non-zero is True.
    bool SlotBool(int index) const { return Slot(index).toDouble() != 0.0; }
    int SlotInteger(int index) const { return Slot(index).toInteger(); }
    // ParseNumber of the slot's text, as the models read many values.
    float SlotNumber(int index) const;

    // Settings item, as a number, through its rule (CheckedSetting): a value
    // out of the item's range reads as its default.
    double Setting(int index) const { return CheckedSetting(Environment, TundoSettingDefaults(), index).toDouble(); }
    // The window layout of settings item 8: kFloatingLayout or kVerticalLayout.
    int LayoutMode() const { return CheckedSetting(Environment, TundoSettingDefaults(), tundo_settings::ModoLayout).toInteger(); }
    // Language string n of the current language.
    std::string LanguageString(int n) const { return ctx.LanguageString(n); }

    BodeGraph& Response() { return frmGrafici.Response(); }
    BodeGraph& Impedance() { return frmGrafici.Impedance(); }

    // The program file registered for a product name in the hand-off's
    // registry; "" when none is (or there is no registry).
    std::string ProgramPath(const std::string& productName) const;

    // Fills the alignment list with "---" and the names of a box type's
    // alignments, without selecting anything or running its handler.
    void FillAlignmentList(int boxType);
};

}  // namespace zeph
