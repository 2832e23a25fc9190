#pragma once
// What loading a driver into the project and handing it to the driver program
// need of the program around them: the program registry (where the driver
// program is and which folder it keeps its drivers in), the user's documents
// folder, the shell that runs the driver program, the root of the private
// hand-off folders, and the remembered driver folder.
//
// The box designer's main window fills it once at start-up; a test fills its
// own. Every pointer may stay null: no registry means the driver program is
// not registered, no shell means it cannot be started.
#include <functional>
#include <string>
#include <vector>

namespace zeph {

class ProgramRegistry;
class ShellServices;

// Product name of the driver program in the program registry.
inline constexpr const char* kDriverProgramProductName = "Kelvra";
// Name of the driver file handed to the driver program; a driver with
// measured curves goes in the format that keeps them.
inline constexpr const char* kTempSpeakerFileName = "TempSpeaker.spk";
inline constexpr const char* kTempSpeakerCurvesFileName = "TempSpeaker.speaker";
// The word that marks a path as the hand-off file (compared in this case only).
inline constexpr const char* kTempSpeakerWord = "TempSpeaker";

struct DriverHandOff {
    const ProgramRegistry* registry = nullptr;
    std::string documentsFolder;
    ShellServices* shell = nullptr;
    // Where the private hand-off folder is created; "" is the system's
    // temporary folder.
    std::string temporaryRoot;

    // Where the driver program may be when the registry names none (it has
    // never run on this machine): the programs built or installed with this
    // one, in the order they are tried (see CompanionDriverPrograms).
    std::vector<std::string> driverProgramCandidates;
    // Reads the program registry again, after a driver program found among
    // the candidates has registered itself; empty: nothing is read again.
    std::function<void()> ReloadRegistry;

    // The folder that an empty, bare or hand-off path is looked for in. Empty
    // until the first driver load of the run; it ends in "/" once set.
    std::string SpeakerFolder;

    // The File menu's load-driver command, which New Project also runs: lets
    // the user pick a driver file for the project. Set by
    // InstallDriverLoading (box-designer/procedures/driver_loading.h), so
    // that the main window's procedures can run it; empty until then.
    std::function<void()> LoadSpeakerCommand;
    void CaricaAltoparlante() const {
        if (LoadSpeakerCommand) LoadSpeakerCommand();
    }
};

}  // namespace zeph
