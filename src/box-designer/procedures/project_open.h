#pragma once
// Opening and storing a whole project: the project files' data applied to
// the project record, the project driver, the windows, the filters and the
// room, and recomputed; the record, the driver and the computed curves
// collected for a save; and the last project kept in "LastProject.tundo" in
// the program's data folder.
//
// None returns a value: a failure or a cancelled dialog leaves ErroreCalcolo
// set, and a successful open or store leaves it clear.
#include <string>

#include "data/project_files.h"

namespace zeph {

struct ProjectSession;

inline constexpr const char* kLastProjectFileName = "LastProject.tundo";
// The question asked before the last project is stored at exit.
inline constexpr int kStoreLastProjectString = 158;
// Language string of the refusal of a project's driver whose calculation
// failed: "%1" its name, "%2" the values missing (MissingCurveValues).
inline constexpr int kIncompleteProjectDriverString = 355;
// Language string of a project's driver kept without a value every box is
// worked out from (MissingBoxValues), whose box shows no results: "%1" its
// name, "%2" the values missing.
inline constexpr int kProjectDriverWithoutBoxValuesString = 496;

// Reads a project (the open dialog unless silent; the chosen file comes back
// in `path`) and applies it: the project name from the file name (the last
// project keeps its own), the date (the file's date when none is stored),
// the driver, the record, the configured driver, the box type and its panel,
// the filters and the room as stored, the project windows, the graph titles
// and the menus; then recomputes it from the windows, takes the undo copy
// and notes it as saved (NoteProjectSaved).
//
// The data are checked before anything is applied, and a failure while they
// are applied puts the previous project, driver, windows and curves back,
// shows the file error and sets ErroreCalcolo. A cancelled dialog or an
// unreadable file keeps the current project: it is recomputed, the undo copy
// is taken again, and ErroreCalcolo stays set.
void OpenProject(ProjectSession& s, std::string& path, bool silent, const ProjectFolders& folders = {});

// Writes the project (the save dialog unless silent; the file written comes
// back in `path`): the record with the driver file path in slot 4 and a date
// (today when the record holds none; the record keeps its empty date), the
// project driver with its curves, and the total response and impedance
// curves. On success the project-name label shows the name the file gave
// and the folder becomes the project folder.
void StoreProject(ProjectSession& s, std::string& path, bool silent, const ProjectFolders& folders = {});
// What StoreProject writes, without a file: the record (slot 4 set to the
// driver file), the driver with its curves, the totals and the date.
ProjectFileData CollectProjectData(ProjectSession& s);
// The record's values as StoreProject writes them: each box's field the one
// its shown values came from, slot 4 the driver file; the date as it is.
ProjectValues ValuesAsSaved(const ProjectSession& s);

// "Modified" is a question asked of the project, never a flag: whether a
// save would now write other values or another driver than the project as
// last opened or saved (ProjectSession::LastSaved), compared as written (a
// whole number read and the same number typed are one value). The field
// each box solves from is no part of it: which box drives the calculation
// changes no value of the design. NoteProjectSaved takes the project as a
// save writes it now as the one to compare with (after an open or a save);
// NoteProjectNeverSaved notes that there is none (a new project), so that
// the project is modified until it is saved. Before any project there is
// nothing to lose: not modified.
bool Modificato(const ProjectSession& s);
void NoteProjectSaved(ProjectSession& s);
void NoteProjectNeverSaved(ProjectSession& s);

// Beside the last-project file, the path of the project's own file on its
// first line and, on the second, that file as the project last read or
// wrote it (FileStampText), so that a save after the next start still asks
// when another program changed the file meanwhile; no note when the project
// had no file of its own. An older note of the path alone is still read.
inline constexpr const char* kLastProjectSourceFileName = "LastProject.source";
// Language string of the message when that note cannot be written: "%1"
// the project's own file, "%2" why.
inline constexpr int kUnwrittenNoteString = 371;

// Language string of a start-up file that is no file to read (a pipe, a
// device, a folder), which is neither read nor replaced: "%1" the file,
// "%2" why.
inline constexpr int kNoStartUpFileString = 363;
// Language string of a damaged note beside the last project: "%1" the note,
// "%2" the line that is wrong.
inline constexpr int kDamagedLastProjectNoteString = 364;

// The last-project file in a data folder, and the note of its own file.
std::string LastProjectPath(const std::string& dataFolder);
std::string LastProjectSourcePath(const std::string& dataFolder);
// Opens the last project silently when its file exists; the registry's
// projects folder is kept as it was. The project is not a silent second
// copy of its own file: when its own file still exists, the project takes
// that file as its file (Save writes there, asking first when the file is no
// longer as the note says the project saw it), and it is measured against
// that file: unchanged when the file holds the same design, else against
// the file as an open computes it (a value typed back to the file's is no
// change). A project that had no file of its own, or whose file is gone,
// counts as changed. A last-project file or note that is no file to read is
// said and not read; a damaged note is said naming its line, and the project
// opens unchanged without its own file.
void LoadLastProject(ProjectSession& s, const std::string& dataFolder, const ProjectFolders& folders = {});
// Stores the project as the last project, after a Yes to the question when
// settings item 19 asks for it (No stores nothing and sets ErroreCalcolo,
// as a cancelled dialog does), and notes the project's own file beside it.
// The file is replaced only once the new one is completely written, so a
// failed store keeps the previous last project. A note that cannot be
// written is removed (an earlier one would name another project's file) and
// the user is told that the next start opens the project without its file.
void SaveLastProject(ProjectSession& s, const std::string& dataFolder, const ProjectFolders& folders = {});
// The note beside the last project takes again the own file as it stands,
// when the note names `written`, a file this copy has just written after
// the last project was stored (the "/c" file given back at exit).
void NoteOwnFileAsWritten(const ProjectSession& s, const std::string& dataFolder, const std::string& written);
// The last-project file and its note deleted.
void RemoveLastProject(const std::string& dataFolder);
// The last-project file and its note as they stand now ("" when there is
// neither), to be compared with what a copy of the program found at start.
std::string LastProjectContents(const std::string& dataFolder);
// True when another copy of the program, running in the same home, stored
// its project as the last project since this one started: the file holds
// something else than at start. A last project removed meanwhile is no
// one's to keep.
bool LastProjectStoredByAnother(const ProjectSession& s, const std::string& dataFolder);
// Whether the project has a file of its own (not none, not the last-project file).
bool HasOwnProjectFile(const ProjectSession& s);

}  // namespace zeph
