#pragma once
// The update check of both programs. At start-up, when the check is switched
// on and an update address is set, the program fetches "lastversion.txt"
// from its update folder: major, minor and revision of the newest version and
// the installer's file name. A newer version is offered to the user, who may
// open its download address in the browser; nothing downloaded is ever run.
#include <stdexcept>
#include <string>

#include "common/program_context.h"
#include "common/shell.h"

namespace zeph {

class UpdateCheckError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kVersionFileName = "lastversion.txt";
inline constexpr const char* kUpdateProcedure = "Update";
// Language string of the question that offers a newer version.
inline constexpr int kUpdateQuestionString = 159;

struct ProgramVersion {
    int major = 0, minor = 0, revision = 0;
};

struct ServerVersion {
    ProgramVersion version;
    std::string installer;  // a bare file name
};

// Reads the four values of the version file, separated by commas or line
// breaks, blanks around them ignored; the installer's name bare or in double
// quotes. Throws UpdateCheckError when fewer than four values are present,
// when one of the three numbers is not a whole number of 16-bit range, or
// when the installer's name is not a plain file name (it is put into an
// address).
ServerVersion ParseVersionFile(const std::string& text);

// True when `server` is a later version than `program`, number by number.
bool IsNewerVersion(const ProgramVersion& server, const ProgramVersion& program);

// Fetches a small text resource; false on any failure (no network, no
// server, an answer other than 2xx, an address the fetcher refuses).
class TextFetcher {
public:
    virtual ~TextFetcher() = default;
    virtual bool Fetch(const std::string& url, std::string& body) = 0;
    // Called from another thread when the program ends: a fetch still
    // running gives up at once (false), and so does every later one.
    virtual void Abort() {}
};

struct UpdateCheckOptions {
    bool enabled = false;     // the program's "check for updates" setting
    bool automatic = false;   // the program's "without asking" setting
    std::string baseAddress;  // the update folder, without a final "/"; "" = no check
    ProgramVersion program;
    std::string query;        // appended to every address ("?fakeParam=..."); may be ""
};

struct UpdateOffer {
    bool newer = false;
    ServerVersion server;
    std::string downloadAddress;  // base / installer
};

// The update folder as the check uses it: an https address without a query,
// fragment, blank or control character, its final "/" taken off; anything
// else gives "", which switches the check off.
std::string UpdateFolderAddress(const std::string& address);

// The query that keeps caches from answering: "?fakeParam=" and the time of
// day as HHMMSS.
std::string UpdateQuery(int hour, int minute, int second);

// The check up to the offer: nothing happens while it is switched off or no
// address is set; a failed fetch ends it silently, and so does an answer that
// is not a version file (one line on the standard error, no message: the
// server's answer is no update information). While it runs the error context
// names "Update" and the version file's address; it is cleared on the way out.
UpdateOffer CheckForUpdate(ProgramContext& ctx, TextFetcher& fetcher, const UpdateCheckOptions& options);

// The two halves of CheckForUpdate, for a fetch on another thread: the
// address to fetch ("" while the check is switched off or no address is
// set), and the check after the fetch, which alone touches `ctx` and so runs
// on the user-interface thread.
std::string UpdateCheckAddress(const UpdateCheckOptions& options);
UpdateOffer CheckFetchedVersion(ProgramContext& ctx, const UpdateCheckOptions& options, bool fetched,
                                const std::string& body);

// Tells the user of a newer version: unless `automatic`, `question` is asked
// (Yes/No); a Yes, or `automatic`, opens the download address in the
// browser. True when the address was opened.
bool OfferUpdate(ProgramContext& ctx, ShellServices& shell, const UpdateOffer& offer, bool automatic,
                 const std::string& question);

}  // namespace zeph
