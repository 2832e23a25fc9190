#pragma once
// The project files of the box-design program: .pgt (text, version "3.0"),
// .tundo (text, the complete project with its driver curves and graph curves)
// and .pbp (binary import of the older program's projects), with the
// dispatch that shows the open and save dialogs and chooses the format by
// extension.
//
// Readers parse into a fresh ProjectFileData and hand it over only when the
// whole file was read; writers go through a temporary file renamed over the
// target.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/file_types.h"
#include "data/files_seen.h"
#include "data/project_file_data.h"
#include "data/project_record.h"
#include "data/project_value_limits.h"

namespace zeph {

struct ProgramContext;

// The file procedures' own state, one per program run.
struct ProjectFileState {
    std::string ProjectFile;    // path of the open project file
    std::string ProjectFolder;  // folder of the last project opened or stored by the user
    std::string SpeakerFile;    // path of the project's driver file
    // The project files read and written, as they were then: a save by the
    // user over one that changed on disk since asks first.
    FilesSeen seen;
};

// Folders of the program registry that the dialogs use and keep.
struct ProjectFolders {
    // The projects folder of this program's registry entry (may be null).
    std::string* registryProjectsFolder = nullptr;
    // The lengths of the alignment lists a project opens into (may be null).
    const std::array<int, 4>* alignmentCounts = nullptr;
};

constexpr int kTundoFormatVersion = 2;
constexpr int kNewerVersionString = 138;
// The refusal of a format that has no place for parts of the project: "%1"
// the parts, each named by its own string, as a list ("a, b and c", the
// "and" string 375).
constexpr int kFormatCannotHoldString = 441;
constexpr int kInductorPartString = 442;
constexpr int kRoomPartString = 443;
constexpr int kDoubleReflexPartString = 444;
constexpr int kSymmetricAbsorbentPartString = 462;
constexpr int kMeasuredCurvesPartString = 463;
constexpr int kMagnetVolumePartString = 373;
constexpr int kPortEndCorrectionsPartString = 374;
constexpr int kListAndString = 375;
constexpr int kSwitchedOffPassiveFilterPartString = 465;

// The parts of a design that a project format may have no place for.
enum class ProjectPart {
    DoubleReflexBox,
    Inductor,
    Room,
    SymmetricAbsorbent,
    MeasuredCurves,
    MagnetVolume,
    PortEndCorrections,
    SwitchedOffPassiveFilter
};

// What a project file of this extension (".pgt", ".tundo", lower case) would
// lose of the project: a .pgt file has no block for the double-reflex box,
// nor a place for the passive filter's inductor, the room's sizes and
// switch, the symmetric band-pass box's absorbent, the driver's measured
// curves, a magnet volume given with the driver (it reopens with the one
// its magnet's sizes give) or a number of corrected port ends other than
// its one, so they would come back empty or other. Nothing for .tundo. A
// passive filter switched off that keeps its capacitor is lost as well: the
// file writes it as no filter, since its reader switches on a filter whose
// values it finds. (A switched-off active filter is written as no filter
// too; its values are the window's proposal, which an alignment sets anew.)
std::vector<ProjectPart> PartsFormatCannotHold(const std::string& extension, const ProjectFileData& data);
// Whether a file of this extension keeps everything the project shows.
bool FormatHoldsProject(const std::string& extension, const ProjectFileData& data);
// The refusal naming what a file of this extension would lose.
std::string FormatRefusalText(const ProgramContext& ctx, const std::string& extension, const ProjectFileData& data);
// The save dialog's filter: the formats that hold the project, .tundo first.
std::string SaveProjectFilter(ProgramContext& ctx, const ProjectFileData& data);

// The codecs, without dialogs or files. The encoders throw on a value that
// has no written form; the decoders throw std::runtime_error subclasses on a
// malformed file (NewerProjectVersion for a .tundo of a later format).
class NewerProjectVersion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string EncodePgt(const ProjectFileData& data);
ProjectFileData DecodePgt(const std::string& utf8Text);
std::string EncodeTundo(const ProjectFileData& data);
// `alignmentCounts`, when given, holds the lengths of the four alignment
// lists (project_codes.h): a row beyond its list is refused.
ProjectFileData DecodeTundo(const std::string& utf8Text, const std::array<int, 4>* alignmentCounts = nullptr);
// The project in a file's bytes, decoded by the file's extension (".pgt",
// ".tundo" or ".pbp", any case) and its indexes brought into range; throws
// on another extension and on a malformed file, a code no version writes
// among them.
ProjectFileData DecodeProjectFile(const std::string& path, const std::string& bytes,
                                  const std::array<int, 4>* alignmentCounts = nullptr);

// Whether two projects hold the same design as a file of this extension
// keeps it: both are written in that format and read back, and their values
// (the name and the date aside), driver parameters and driver curves
// compared. The graph curves, which are computed, are not compared.
bool SameDesignInFormat(const std::string& extension, const ProjectFileData& a, const ProjectFileData& b);


// Reads a project. Unless silent, shows the open dialog; `fileName` receives
// the chosen path (a cancelled dialog leaves it as it was). True when a
// project was read into `out`; `out` is untouched otherwise. A file of
// another extension is refused with the file-error message.
bool LoadProject(ProgramContext& ctx, ProjectFileState& state, std::string& fileName, ProjectFileData& out,
                 bool silent, const ProjectFolders& folders = {});

// Writes a project. Unless silent, shows the save dialog, which offers the
// formats that hold the project (.tundo first) and proposes `fileName`, or
// the project's name with ".tundo" when `fileName` is empty or of a format
// that cannot hold the project. A cancelled dialog keeps ProjectFile and
// `fileName` as they were. A name of another extension gets ".tundo"
// appended. A format that cannot hold the project is refused with a message
// before anything is written or changed, and so is, unless the user chooses
// to replace it, a file that changed on disk since this window read or wrote
// it (state.seen). Before writing, data.values[0]
// becomes the file name up to its first "." (not for "LastProject.tundo");
// after writing, that name is copied into slot 0 of `live` when it is given.
bool SaveProject(ProgramContext& ctx, ProjectFileState& state, std::string& fileName, ProjectFileData& data,
                 bool silent, const ProjectFolders& folders = {}, Progetto* live = nullptr);

}  // namespace zeph
