#pragma once
// Loading a driver file into the project, and the hand-off that lets the
// user edit the project's driver in the driver program and reads it back.
// The registry, folders and shell come from the session's driverHandOff.
#include <string>
#include <vector>

namespace zeph {

struct ProgramContext;
struct ProjectSession;

// Error text of a driver that cannot be used (Fs, Qts or Vas not above 0).
inline constexpr int kRejectedDriverError = 12;
// Language string of the note shown while the desktop's own driver program
// has the hand-off file: the user closes it, then confirms.
inline constexpr int kDesktopDriverProgramWaitString = 476;
// Language string of the message shown when the driver program is neither
// registered nor beside this program, and the desktop has no program for
// driver files either.
inline constexpr int kDriverProgramNotFoundString = 488;
// Language string that leads the message of a driver program that was found
// but could not be started; the program's path and the reason follow.
inline constexpr int kDriverProgramNotStartedString = 489;
// Language string of the refusal of a driver whose calculation failed
// (MissingBoxValues): "%1" its name, "%2" the values missing.
inline constexpr int kIncompleteDriverString = 354;
// "%1" the driver, "%2" the added value's caption, "%3" its value, "%4" and
// "%5" the limits it would need with that driver.
inline constexpr int kAddedValueRefusesDriverString = 365;
// The driver program's file name.
inline constexpr const char* kDriverProgramFileName = "Kelvra2";

// Where the driver program built or installed with the program
// `ownProgramFile` sits: in a build tree each program has its own folder, so
// "<folder>/../Kelvra2/Kelvra2" first; installed, the two share a folder, so
// "<folder>/Kelvra2" next. Empty when the own program file is unknown.
std::vector<std::string> CompanionDriverPrograms(const std::string& ownProgramFile);

// The refusal of driver `name`, whose values `missing` are missing or 0.
std::string IncompleteDriverText(const ProgramContext& ctx, const std::string& name,
                                 const std::vector<std::string>& missing);

// Reads a driver file (unless silent, the user picks it in the open dialog)
// and makes it the project's driver: checked (Fs, Qts and Vas above 0, else
// error text 12; the values its calculation works out there, else
// IncompleteDriverText), copied into ProjectSpeaker and ConfiguredSpeaker, shown and
// configured in the configuration window, the box-type and alignment lists
// enabled (the sealed box chosen when no type is), and the project
// recomputed from the windows. An empty or bare path, and the hand-off file
// when not silent, are looked for in the remembered driver folder.
//
// Success leaves ErroreCalcolo clear. A cancelled dialog, an unreadable or
// damaged file or a rejected driver sets it and changes nothing else.
void LoadSpeaker(ProjectSession& s, std::string path, bool silent);

// Once at start-up, after the session's driverHandOff is filled: installs
// LoadSpeaker as the main window's driver loader (its File menu item and New
// Project run CaricaAltoparlante, which loads the project's driver file, not
// silently) and in driverHandOff.LoadSpeakerCommand, and connects the
// configuration window's list and options to their handlers.
void InstallDriverLoading(ProjectSession& s);

// What waits in any window is taken first (CommitEdit): a value refused
// stops the hand-off before anything starts, with ErroreCalcolo set. Then
// writes the project's driver to "TempSpeaker.spk" in a private folder made
// for this hand-off, runs the driver program on it ("/s") and waits until it
// ends, then loads the file back silently and removes it with its folder.
// The driver program is started with an argument list, never through a
// shell, and the clipboard is left alone.
//
// The driver program is the registered one when its file exists; otherwise
// the first of driverHandOff.driverProgramCandidates that exists, which is
// first run with "/h" so that it registers itself (and the registry is read
// again); otherwise the file is handed to the desktop's opener for its type.
// When none of these can take the file, a message says that the driver
// program cannot be found.
//
// The file is read back only after a driver program has had it: a driver
// program that cannot be started, or that cannot be found, is reported and
// the project keeps its driver untouched. A file that cannot be written
// stops the hand-off before anything starts; a file that comes back damaged
// or rejected is reported and the project keeps its driver.
void EditSpeaker(ProjectSession& s);

}  // namespace zeph
