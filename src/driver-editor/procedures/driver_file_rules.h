#pragma once
// The driver program's rules around opening and saving a driver file: the
// remembered driver folder, the name proposed for a save, the driver's name
// after a save, and the measured curves taken from the graph into the driver
// before it is written.
#include <string>

namespace zeph {

class BodeGraph;
class clsLoudspeaker;

// The folder of the system's temporary files: $TMPDIR, else "/tmp".
std::string SystemTemporaryFolder();

// True when the folder is a temporary one: it lies under `temporaryFolder`
// or its path holds "TempSpeaker" (in any letter case).
bool IsTemporaryDriverFolder(const std::string& folder, const std::string& temporaryFolder);

// The default driver folder: the documents folder followed by "/Zeph/Speakers/".
std::string DefaultDriverFolder(const std::string& documentsFolder);

// The remembered driver folder before an open. A folder that is empty or
// temporary becomes the driver program's registered projects folder
// (followed by "/"), or the default driver folder when none is registered.
std::string DriverFolderForOpen(const std::string& speakerFolder, const std::string& registeredFolder,
                                const std::string& documentsFolder, const std::string& temporaryFolder);

// The remembered folder after a successful open of `fileName`: the file's
// folder, unless the file is the hand-off file (its name holds "TempSpeaker").
std::string DriverFolderAfterOpen(const std::string& speakerFolder, const std::string& fileName);

// The name proposed for a save: the driver's name when the file name is
// empty, names the hand-off file ("tempspeaker" in any letter case) or is a
// pattern of the open dialog ("*.*"); `unnamed` when the driver has no name.
std::string FileNameForSave(const std::string& fileName, const std::string& driverName,
                            const std::string& unnamed);

// The remembered folder before a save: the folder part of the remembered
// folder, the default driver folder when it has none.
std::string DriverFolderForSave(const std::string& speakerFolder, const std::string& documentsFolder);

// The name proposed for a driver that holds measured curves: a .speaker
// file, the one format that keeps them (.spk and .mis hold the parameters
// alone). A .spk or .mis name takes that extension; any other name gets it.
std::string ProposalKeepingCurves(const std::string& fileName);

// The driver's name after a save: the written file's name without its
// folder and its extension, cut before its last "." (the whole name when it
// has none).
std::string DriverNameFromFile(const std::string& fileName);

// The measured curves stored with the driver for a save. When a join is set
// or the driver already holds measured curves, the four curves hold the
// deviation of the graph's curves 0 to 3 from the base that the driver model
// adds stored curves to, and the driver is flagged as holding curves
// (parameter 50); so the saved driver, opened again, draws the curves the
// graph shows; at points where a graph curve holds no data (a joined
// measurement ends) the deviation is 0 and the model shows. Otherwise they are zeros and the flag is left alone. A driver
// whose model cannot be computed keeps its stored curves as they are.
void ExtractStoredCurves(const BodeGraph& graph, clsLoudspeaker& driver);

}  // namespace zeph
