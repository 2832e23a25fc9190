#pragma once
// The driver program as a whole, without its windows: the program-wide state,
// the start-up before the main window shows, the language switch, the start
// action, opening and saving the current driver with the folder rules, the
// two states of the menu bar, and the exit sequence.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/error_report.h"
#include "common/help_page.h"
#include "common/language_support.h"
#include "common/program_context.h"
#include "common/program_registry.h"
#include "common/settings_file.h"
#include "common/startup_environment.h"
#include "data/files_seen.h"
#include "data/loudspeaker.h"
#include "driver-editor/procedures/curve_view.h"
#include "driver-editor/procedures/impedance_parameters.h"
#include "driver-editor/state/kelvra_settings.h"
#include "driver-editor/state/parameter_fields.h"
#include "graph/model/bode_graph.h"

namespace zeph {

class ShellServices;

inline constexpr const char* kKelvraProductName = "Kelvra";
inline constexpr const char* kKelvraFolderWord = "Speakers";
inline constexpr const char* kKelvraProgramName = "Kelvra2";

inline constexpr ProgramNames kKelvraNames{kKelvraProductName, kKelvraFolderWord, kKelvraProgramName};

// What the start-up takes from the machine; tests give their own.
struct KelvraStartupEnvironment : StartupEnvironment {
    KelvraStartupEnvironment() { versionMajor = 2; }
    std::string temporaryFolder;  // "" takes SystemTemporaryFolder()
    ScreenMetrics screen;         // the screen the window is fitted to
};

// Enabled states of the menu bar and its items, as the window shows them.
struct KelvraMenuState {
    bool File = true, Driver = true, Help = true;  // the three menus
    bool CaricaAltoparlante = true;
    bool SalvaAltoparlante = false;
    bool Proprieta = false;
    bool Preferenze = true;
    bool Esce = true;
    bool Nuovo = true;
    bool Misura = true;
    bool Modifica = false;
    bool ImportaRisposta = true;
    bool ImportaImpedenza = true;
    bool CalcolaParametriDaImpedenza = true;
    bool ImportaParametriDaTesto = true;
    bool Aiuto = false;
    bool Informazioni = true;
};

// The program-wide state of the driver program: one per run, passed by
// reference; a test builds a fresh one.
struct KelvraSession {
    KelvraSession();
    KelvraSession(const KelvraSession&) = delete;
    KelvraSession& operator=(const KelvraSession&) = delete;

    ProgramContext ctx;
    ProgramRegistry registry;
    std::unique_ptr<LanguageSupport> language;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<ErrorReporter> reporter;
    KelvraPlacement placement;
    CommandLine commandLine;
    HelpPage help;
    std::string documentsFolder;  // the user's documents folder
    std::string temporaryFolder;  // the system's temporary folder

    // The current driver and its backup copy.
    clsLoudspeaker Altoparlante;
    clsLoudspeaker AltoparlanteBackup;
    bool AltoparlantePresente = false;  // a driver is loaded or confirmed
    bool AltoparlanteSalvato = false;   // it has no unsaved change
    bool AltoparlanteConfermato = false; // the edited driver was accepted with Ok
    bool ChangedSinceOpened = false;    // changed since its file was opened (saved copies or not); with
                                        // "/c", another file opened than the hand-off file
    std::string SpeakerFile;            // full path of the current driver file
    std::string SpeakerFolder;          // remembered driver folder, ends in "/" once set
    // The driver files opened and saved, as they were then: a save by the
    // user over one that changed on disk since asks first.
    FilesSeen driverFilesSeen;

    // The settings as the start-up wrote them, and whether the user has
    // confirmed the preferences with OK since: after a start on a driver
    // file the exit stores those and nothing else.
    std::array<Variant, kSettingsCount> SettingsAtStartUp;
    bool PreferencesConfirmed = false;

    // The exit question and the unused second question.
    std::array<std::string, 2> Domande;
    bool SplashInformazioni = false;
    // Index of the language flag in use: 0 English, 1 Italian.
    int LanguageIndex = 0;

    // The graph of the curve view and its logic.
    std::unique_ptr<BodeGraph> graph;
    std::unique_ptr<CurveView> curves;

    // The editor's input boxes. Until the editor's window gives its own, the
    // session's plain boxes stand in.
    FieldTexts ownFields;
    ParameterFields* fields = &ownFields;

    // What the window mirrors.
    KelvraMenuState menu;
    std::string NomeAltoparlante;  // the name plate of the menu bar
    bool CurvesTabEnabled = false; // tab 2 and its import panels
    bool OkEnabled = false;        // the editor's Ok button
    // The open tab: 0 data sheet, 1 parameters, 2 curves.
    int OpenTab = 0;

    // Hooks of the editor, run where the program hands over to it. Empty
    // hooks do nothing.
    std::function<void()> ResettaTab;  // after a driver was opened

    // What the window showed of a driver that New or Measure started over,
    // until the new driver is accepted or the editor cancelled.
    struct SetAside {
        CurveView::Kept curves;
        std::string SpeakerFile;
        bool AltoparlanteSalvato = false;
        bool AltoparlanteConfermato = false;
        bool CurvesTabEnabled = false;
        std::string NomeAltoparlante;
        bool ChangedSinceOpened = false;
    };
    std::optional<SetAside> setAside;

    // What "Parameters from the impedance" wrote into Fs, Zo, Z12, F1 and F2
    // and the Re text it read the resonance for, until the user types over
    // one of them.
    struct ImpedanceReading {
        std::string re;
        std::array<std::string, 5> boxes;
    };
    std::optional<ImpedanceReading> impedanceReading;
};

// Language string n of the session's current language.
std::string KelvraString(const KelvraSession& session, int n);

// Index 0 English, 1 Italian: makes that language file current (a file that
// is not listed leaves the language as it is), stores its name in setting 5,
// refills the error texts and the exit question, and picks the help page.
void ImpostaLingua(KelvraSession& session, int index);
// A language flag's click, index as ImpostaLingua takes it: the language
// changes as ImpostaLingua changes it. A language whose file cannot be read
// (found damaged, or not in the program's folder) is not taken: the user is
// told why in the language in force, which stays, and the answer is false.
bool SwitchKelvraLanguage(KelvraSession& session, int index);

// The start-up up to the windows: registry, language files, settings,
// placement, language choice, command line. Each step runs under the
// start-up's error trap: a failure is shown in the error report and the next
// step follows. Returns false when the program must end here ("/h"); the
// settings file is then left as it was.
bool RunKelvraStartupBeforeWindows(KelvraSession& session, const KelvraStartupEnvironment& env,
                                   const std::vector<std::string>& arguments);

// Settings are written after the update check and before the window shows.
void SaveSettingsAtStartUp(KelvraSession& session);

// What the program does once its window shows.
enum class StartAction { LoadCommandLineFile, NewDriver, OpenDialog, Nothing };
StartAction ChooseStartAction(const KelvraSession& session);

// A file named on the command line whose kind this program does not open
// from there (a .crw, which only the open dialog reads, or no driver at
// all) is said so, naming the kinds it opens and the open command, before
// the start action goes on as without it. False when there was none.
bool TellCommandLineFileNotOpened(KelvraSession& session);
// Language string of that message: "%1" the kinds, "%2" the open command.
inline constexpr int kNotOpenedFromCommandLineString = 481;

// Sets up the graph of the curve view (the curve captions take the language
// of this moment).
void ImpostaGrafico(KelvraSession& session);

// Menu bar to its idle state, and the editing state (the three menus off).
void ImpostaMenu(KelvraSession& session);
void DisabilitaBarraMenu(KelvraSession& session);

// The driver's computed curves into the graph.
void AggiornaCurveAltoparlante(KelvraSession& session);

// Opens a driver file into the current driver (the open dialog unless
// silent; `fileName` is the caller's variable) and shows it. False when
// nothing was read; the driver and the window then stay as they were.
bool CaricaAltoparlante(KelvraSession& session, std::string& fileName, bool silent);

// The driver's name where the window shows it: the name plate of the menu
// bar and the first tab's name box.
void ShowDriverName(KelvraSession& session);

// A driver that lacks values its parameter calculation works out (Qes, Bl
// and the sensitivity 0 after a calculation that failed) is not written to
// any file: the user is told which values it lacks, and the answer is true.
bool RefuseIncompleteDriver(KelvraSession& session);
// Language string of that message: "%1" the values it lacks.
inline constexpr int kIncompleteDriverString = 111;

// Takes the graph's driver curves into the driver and saves it (the save
// dialog unless silent). False when cancelled, refused as incomplete
// (RefuseIncompleteDriver) or not written. A driver that
// holds curves, saved from the dialog to a format that cannot keep them
// (.spk, .mis), is written only after the user says Yes to losing them.
bool SalvaAltoparlante(KelvraSession& session, std::string& fileName, bool silent);

// "Parameters from the impedance": the resonance of the last imported
// impedance curve, with Re from the parameter page (else from the driver on
// screen). Nothing, after a message, when Re is unknown or the curve shows
// no resonance.
std::optional<ImpedanceResonance> ResonanceForMeasurement(KelvraSession& session, std::string& reText);

// Writes the resonance into the measurement boxes and notes it, with the Re
// text it was read for.
void ShowImpedanceReading(KelvraSession& session, const ImpedanceResonance& resonance, const std::string& reText);

// Z12 is the mean of Re and Zo, and F1 and F2 lie where the impedance falls
// to it: once the user types the driver's own Re over the one the resonance
// was read for (the driver shown before), the Fs, Zo, Z12, F1 and F2 still
// as read are read again from the impedance for that Re, so that Qms and Qes
// come from one measurement. Boxes the user typed over stay as typed.
void ReadImpedanceAgainForTypedRe(KelvraSession& session);

// Language string of the message at start-up when the program's data folder
// cannot be made or written: "%1" the folder, "%2" why.
inline constexpr int kKelvraUnwritableFolderString = 331;

// Language strings of the questions before a driver is dropped.
inline constexpr int kSaveNamedDriverString = 485;  // "%1" the driver's name
inline constexpr int kGiveBackString = 486;         // hand the driver back to the box designer?
inline constexpr int kNotGivenBackString = 472;     // the box designer cannot use it: save it to a file?
inline constexpr int kNeitherBackNorSavedString = 466; // "%1" what it lacks: neither given back nor saved; stay?
inline constexpr int kNeitherBackNorSavedManyString = 468; // the same, "%1" several values it lacks
inline constexpr int kDropEnteredDriverString = 487; // close and lose a driver not accepted with Ok?
inline constexpr int kDropCurvesString = 488;       // "%1" the chosen file's extension: save without the curves?
// The extensions the graph's picture may be saved with ("%1" the list).
inline constexpr int kImageExtensionsString = 495;

// Whether the driver as its file would hold it differs from the one last
// opened or saved: it changed since, or the angle box holds an angle, typed
// and not yet taken, that Open, Save and Exit would give it first. The
// title's mark and the save question below ask this one question.
bool DriverHasUnsavedChanges(const KelvraSession& session);
// The question before a command drops a driver with unsaved changes: "save
// the driver <name>?" with Yes, No and Cancel. True when the command may go
// on: nothing unsaved, No, or Yes and the driver was saved. Cancel, or a
// save that was cancelled or failed, gives false and changes nothing.
bool AskToSaveDriver(KelvraSession& session);
// The question before the window closes over a driver being entered or
// modified, not yet accepted with Ok: Yes and No. True on Yes: the typed
// values may be dropped.
bool AskToDropEnteredDriver(KelvraSession& session);
// The question before the driver's curves are saved into `path`, whose
// format keeps none of them: Yes and No. True on Yes: the file may be
// written without the curves.
bool AskToDropCurves(KelvraSession& session, const std::string& path);
// The driver's curves or values changed: it has unsaved changes, and Save
// is offered.
void MarkDriverChanged(KelvraSession& session);
// New or Measure starts over the present driver: what the window shows of
// it is kept. BringDriverBack puts it back once the editor has restored the
// driver itself (Cancel); an accepted new driver drops it.
void SetDriverAside(KelvraSession& session);
void BringDriverBack(KelvraSession& session);

// The window's placement when the exit stores it.
struct WindowGeometryTwips {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::int16_t WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
};

// The exit sequence. False when the user cancelled the exit (the window
// stays open, nothing stored). After "/c" (the driver came from the box
// designer) a driver with changes is offered back with one question, "give
// the edited driver back?": Yes writes it into the hand-off file without a
// dialog, No leaves that file as it came, Cancel keeps the program open;
// nothing else is stored. A driver the box designer cannot use (Fs, Qts or
// Vas not above 0) is not given back: the question says so and offers the
// save dialog instead (Yes; a cancelled save keeps the program open), No
// ends the program, Cancel keeps it open. One that no file takes either (it
// lacks calculated values, RefuseIncompleteDriver) is offered no save: the
// question names what it lacks, Yes keeps the program open, No ends it. A driver that lacks calculated
// values is not given back either: Yes tells what it lacks
// (RefuseIncompleteDriver) and keeps the program open. Otherwise a driver with unsaved changes is offered
// for saving; Yes whose save is cancelled or fails keeps the program open.
// After a file named on the command line without "/c" (the proposed file),
// nothing else is stored either. After either, preferences the user
// confirmed with OK are still stored, and only they.
bool RunExit(KelvraSession& session, const WindowGeometryTwips& window);

}  // namespace zeph
