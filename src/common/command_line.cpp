/*
 * Turns the program's argument list into a CommandLine, makes a relative file name absolute, and
 * finds and reports why that file cannot be opened. ResolveCommandLineFile and the problem check
 * read the fields ParseCommandLine fills. ReportCommandLineFileProblem shows the reason
 * CommandLineFileProblem gives, under the name NamedFile picks.
 */
#include "common/command_line.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "common/files.h"
#include "common/program_context.h"
#include "common/text_case.h"

namespace zeph {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& extensions) {
    std::vector<std::string> known;
    std::istringstream list(extensions);
    // Splitting on whitespace lets blanks of any count separate the extensions; each is lowered so
    // that the match ignores case.
    for (std::string ext; list >> ext;) known.push_back(LowerAscii(ext));

    CommandLine result;
    for (const std::string& argument : arguments) {
        std::string lower = LowerAscii(argument);
        if (lower == "/c") {
            result.OpzioneRestituisci = true;
        } else if (lower == "/s") {
            result.OpzioneSenzaSplash = true;
        } else if (lower == "/h") {
            result.OpzioneSoloPercorsi = true;
        } else if (result.FileLineaComandi.empty()) {
            std::string ext = LowerAscii(GetFileExtension(argument));
            for (const std::string& k : known) {
                if (!ext.empty() && ext == k) {
                    result.FileLineaComandi = argument;
                    break;
                }
            }
            // Only the first non-matching argument is kept; for "a.txt box.tundo" it is set to
            // a.txt, then cleared below once box.tundo is found.
            if (result.FileLineaComandi.empty() && result.OtherArgument.empty()) result.OtherArgument = argument;
        }
    }
    if (!result.FileLineaComandi.empty()) result.OtherArgument.clear();
    return result;
}

void ResolveCommandLineFile(CommandLine& commandLine) {
    std::string& file = commandLine.FileLineaComandi;
    if (file.empty() || std::filesystem::path(file).is_absolute()) return;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(file, error);
    // On an error from absolute the relative name stays as typed; lexically_normal removes the
    // ".." of "../b.pgt" without touching the disk.
    if (!error) file = full.lexically_normal().string();
}

namespace {

// The name the problem is about: the file, else the other argument.
const std::string& NamedFile(const CommandLine& commandLine) {
    return commandLine.FileLineaComandi.empty() ? commandLine.OtherArgument : commandLine.FileLineaComandi;
}

}  // namespace

std::string CommandLineFileProblem(const CommandLine& commandLine) {
    if (!commandLine.FileLineaComandi.empty()) {
        if (FileExists(commandLine.FileLineaComandi)) return {};
        return NotAFileReason(commandLine.FileLineaComandi);
    }
    // A name the program would not open anyway is only told when there is
    // nothing of that name: the user meant a file and mistyped it.
    const std::string& other = commandLine.OtherArgument;
    if (other.empty() || FileExists(other, true)) return {};
    return NotAFileReason(other);
}

bool ReportCommandLineFileProblem(ProgramContext& ctx, const CommandLine& commandLine) {
    const std::string reason = CommandLineFileProblem(commandLine);
    if (reason.empty()) return false;
    ShowFileError(ctx, kSystemFileError, NamedFile(commandLine), reason);
    return true;
}

}  // namespace zeph
