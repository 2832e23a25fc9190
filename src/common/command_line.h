#pragma once
// The command line of both programs: a file to open and the switches "/s"
// (no splash window), "/c" (write the file back at exit) and "/h" (register
// in "paths.set" and end).
#include <string>
#include <vector>

namespace zeph {

struct ProgramContext;

// The extensions each program opens, lower case, separated by single blanks.
inline constexpr const char* kTundoExtensions = ".pgt .pbp .tundo";
inline constexpr const char* kKelvraExtensions = ".spk .pbs .mis .speaker";

struct CommandLine {
    // The file named on the command line; "" when no argument has one of the
    // program's extensions.
    std::string FileLineaComandi;
    // The first other argument, when no file was named: a name without one
    // of the program's extensions, which is not opened ("" none).
    std::string OtherArgument;
    bool OpzioneRestituisci = false;   // "/c"
    bool OpzioneSenzaSplash = false;   // "/s"
    bool OpzioneSoloPercorsi = false;  // "/h"
};

// Reads the program's arguments (without the program's own name). A switch is
// a whole argument equal, in any case, to "/c", "/s" or "/h"; a path never
// sets one. The file is the first other argument whose last extension, in any
// case, is one of `extensions`.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& extensions);

// The file named on the command line as a full path: a name relative to the
// folder the program started in (the shell's "box.tundo", "../b.pgt") is
// resolved against it, so that the save dialog starts in its folder and the
// last project names it wherever the program works later. A full path, and
// no file, stay as they are.
void ResolveCommandLineFile(CommandLine& commandLine);

// Why the file named on the command line cannot be opened, in the system's
// words (no such file, a folder): "" when no file is named or it is a file.
// Without a file of the program's extensions, a first other argument that
// names nothing at all is not found either.
std::string CommandLineFileProblem(const CommandLine& commandLine);

// At start-up, before the program goes on as if no file had been named: the
// file error box with that reason and the file's name. False when there was
// nothing to report.
bool ReportCommandLineFileProblem(ProgramContext& ctx, const CommandLine& commandLine);

}  // namespace zeph
