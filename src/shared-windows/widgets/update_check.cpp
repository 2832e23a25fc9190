/*
 * Reads the server's version file, compares it with the program's version, and builds the
 * addresses the check fetches. CheckForUpdate fetches through a TextFetcher and passes the outcome
 * to CheckFetchedVersion, which can also be called on its own after a fetch made elsewhere. While
 * the check runs, the context names the procedure and the file, and a guard clears the error
 * context on every return. OfferUpdate then asks the user, unless set to automatic, and hands only
 * an https download address to the shell.
 */
#include "shared-windows/widgets/update_check.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "common/text_case.h"

namespace zeph {
namespace {

// Values separated by commas or line breaks, blanks around them dropped; a
// value in double quotes may hold commas. Empty values (blank lines, a CR LF
// pair) are no values.
std::vector<std::string> SplitValues(const std::string& text) {
    std::vector<std::string> values;
    std::string current;
    bool quoted = false;
    auto finish = [&] {
        std::string value = TrimBlanks(current);
        if (!value.empty()) values.push_back(value);
        current.clear();
    };
    for (char c : text) {
        // Quote characters stay in the value. For example, 5,0,14,"a,b.exe" gives 5, 0, 14 and
        // "a,b.exe" with its quotes.
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ',' || c == '\n' || c == '\r')) {
            // With CR LF, the CR ends the value and the LF then ends an empty one, which finish
            // drops.
            finish();
        } else {
            current += c;
        }
    }
    finish();
    return values;
}

int ParseShort(const std::string& value, const char* what) {
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    // A lone sign or an empty value is not a number.
    if (i == value.size()) throw UpdateCheckError(std::string("the version file's ") + what + " is not a number");
    long number = 0;
    for (; i < value.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(value[i])))
            throw UpdateCheckError(std::string("the version file's ") + what + " is not a whole number");
        number = number * 10 + (value[i] - '0');
        // Accumulation stops once the value passes 32768, so a long digit string cannot overflow.
        // Any text after that point goes unchecked, and the value is reported as out of range.
        if (number > 32768) break;
    }
    if (negative) number = -number;
    // The 16-bit range: -32768 is accepted, 32768 is not.
    if (number < -32768 || number > 32767)
        throw UpdateCheckError(std::string("the version file's ") + what + " is out of range");
    return static_cast<int>(number);
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        // Letters, digits, '.', '-' and '_' only, so a slash or a blank can never reach the
        // download address.
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') continue;
        return false;
    }
    return true;
}

struct ClearErrorContext {
    ProgramContext& ctx;
    bool armed = true;
    // Runs on every way out of CheckFetchedVersion, including the return after a malformed file is
    // caught.
    ~ClearErrorContext() {
        if (armed) SetErrorContext(ctx, "", "");
    }
};

}  // namespace

ServerVersion ParseVersionFile(const std::string& text) {
    const std::vector<std::string> real = SplitValues(text);
    // Values after the fourth are ignored.
    if (real.size() < 4) throw UpdateCheckError("the version file holds fewer than four values");
    ServerVersion result;
    result.version.major = ParseShort(real[0], "major version");
    result.version.minor = ParseShort(real[1], "minor version");
    result.version.revision = ParseShort(real[2], "revision");
    std::string name = real[3];
    // The quotes are taken off first and the blanks trimmed again, so a name such as " setup.exe "
    // inside quotes still passes.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    name = TrimBlanks(name);
    if (!IsPlainFileName(name)) throw UpdateCheckError("the version file names no plain installer file");
    result.installer = name;
    return result;
}

bool IsNewerVersion(const ProgramVersion& server, const ProgramVersion& program) {
    // The first number that differs decides. For example, 5.1.0 is newer than 5.0.14, and equal
    // versions are not newer.
    if (server.major != program.major) return server.major > program.major;
    if (server.minor != program.minor) return server.minor > program.minor;
    return server.revision > program.revision;
}

std::string UpdateFolderAddress(const std::string& address) {
    constexpr const char* kScheme = "https://";
    // The scheme is compared without regard to case, but the address keeps its own case.
    if (LowerAscii(address.substr(0, 8)) != kScheme) return {};
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '?' || c == '#' || c == '\\') return {};
    }
    std::string folder = address;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (folder.size() <= 8) return {};  // no host
    return folder;
}

std::string UpdateQuery(int hour, int minute, int second) {
    char buffer[32];
    // For example, 9, 5 and 3 give "?fakeParam=090503".
    std::snprintf(buffer, sizeof buffer, "?fakeParam=%02d%02d%02d", hour, minute, second);
    return buffer;
}

std::string UpdateCheckAddress(const UpdateCheckOptions& options) {
    if (!options.enabled || options.baseAddress.empty()) return {};
    // The query goes after the file name on each call, so every fetch asks for a fresh copy.
    return options.baseAddress + "/" + kVersionFileName + options.query;
}

UpdateOffer CheckForUpdate(ProgramContext& ctx, TextFetcher& fetcher, const UpdateCheckOptions& options) {
    const std::string address = UpdateCheckAddress(options);
    // A switched-off check returns an offer with newer false and leaves the context untouched.
    if (address.empty()) return {};
    ctx.ProceduraCorrente = kUpdateProcedure;
    std::string body;
    const bool fetched = fetcher.Fetch(address, body);
    return CheckFetchedVersion(ctx, options, fetched, body);
}

UpdateOffer CheckFetchedVersion(ProgramContext& ctx, const UpdateCheckOptions& options, bool fetched,
                                const std::string& body) {
    UpdateOffer offer;
    // The same test again, so a direct call while the check is switched off is also a no-op.
    if (UpdateCheckAddress(options).empty()) return offer;
    ctx.ProceduraCorrente = kUpdateProcedure;
    ClearErrorContext clear{ctx};
    // The address without the query, used for the error context and the log line.
    const std::string versionAddress = options.baseAddress + "/" + kVersionFileName;
    // A failed fetch ends the check silently; the file is named in the context only after a fetch
    // succeeds.
    if (!fetched) return offer;
    ctx.FileCorrente = versionAddress;
    try {
        offer.server = ParseVersionFile(body);
    } catch (const UpdateCheckError& e) {
        // Whoever answers for the server decides what a malformed answer
        // says, so it is no update information: nothing is shown (a box at
        // every start would be theirs to put there), one line goes to the
        // program's log, and no update is offered.
        std::fprintf(stderr, "Update check: %s is not a version file (%s); no update information.\n",
                     versionAddress.c_str(), e.what());
        return offer;
    }
    if (!IsNewerVersion(offer.server.version, options.program)) return offer;
    offer.newer = true;
    // The bare name checked by ParseVersionFile, joined to the folder.
    offer.downloadAddress = options.baseAddress + "/" + offer.server.installer;
    return offer;
}

bool OfferUpdate(ProgramContext& ctx, ShellServices& shell, const UpdateOffer& offer, bool automatic,
                 const std::string& question) {
    if (!offer.newer) return false;
    // Asks only when not automatic; a No ends the offer with false.
    if (!automatic && !ctx.Ui->AskYesNo(question, MessageIcon::Question)) return false;
    // Only a web address reaches the browser; nothing is downloaded or run here.
    if (LowerAscii(offer.downloadAddress.substr(0, 8)) != "https://") return false;
    // The result is whether the shell opened the address.
    return ApriDocumento(shell, offer.downloadAddress);
}

}  // namespace zeph
