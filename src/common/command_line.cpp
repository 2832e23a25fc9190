#include "common/command_line.h"

#include <sstream>

#include "common/files.h"
#include "common/program_context.h"
#include "common/text_case.h"

namespace zeph {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& extensions) {
    std::vector<std::string> known;
    std::istringstream list(extensions);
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
            if (ext.empty()) continue;
            for (const std::string& k : known) {
                if (ext == k) {
                    result.FileLineaComandi = argument;
                    break;
                }
            }
        }
    }
    return result;
}

std::string CommandLineFileProblem(const CommandLine& commandLine) {
    const std::string& file = commandLine.FileLineaComandi;
    if (file.empty() || FileExists(file)) return {};
    return NotAFileReason(file);
}

bool ReportCommandLineFileProblem(ProgramContext& ctx, const CommandLine& commandLine) {
    const std::string reason = CommandLineFileProblem(commandLine);
    if (reason.empty()) return false;
    ShowFileError(ctx, kSystemFileError, commandLine.FileLineaComandi, reason);
    return true;
}

}  // namespace zeph
