#pragma once
// Handing work to the desktop: opening a document or a link with the program
// the desktop associates with it, and running another program until it ends.
// The platform layer implements ShellServices; tests use a fake.
#include <functional>
#include <string>
#include <vector>

namespace zeph {

struct RunResult {
    bool started = false;   // false: the program could not be started at all
    bool finished = false;  // it ended by itself (false after a crash or a time-out)
    bool timedOut = false;  // the wait was given up after the time-out
    int exitCode = 0;       // meaningful when finished
    std::string error;      // why it could not be started or did not finish
};

class ShellServices {
public:
    virtual ~ShellServices() = default;
    // Opens a local file or folder (an absolute path) with its associated
    // program. True when the desktop accepted it.
    virtual bool OpenLocalFile(const std::string& path) = 0;
    // Opens a local file as OpenLocalFile does, and runs `failed` when it
    // could not be opened: at once when the desktop did not accept it, or
    // later, when the program that took it says it could not open it (a
    // desktop whose opener finds no program for the file).
    virtual void OpenLocalFileOr(const std::string& path, std::function<void()> failed) {
        if (!OpenLocalFile(path) && failed) failed();
    }
    // Opens a web or mail address (already checked by the caller).
    virtual bool OpenUrl(const std::string& url) = 0;
    // Starts `program` with `arguments` (each one argument, no shell, no
    // quoting) and waits until it ends; a positive `timeoutSeconds` gives up
    // the wait after that many seconds. The caller's windows stay painted.
    virtual RunResult RunAndWait(const std::string& program, const std::vector<std::string>& arguments,
                                 int timeoutSeconds) = 0;
};

// True for the addresses a link may open: "http://", "https://", "mailto:"
// (the scheme in any case).
bool IsOpenableLink(const std::string& address);

// Opens a document, folder, web address or mail address. A path (absolute,
// or "file://" followed by one) opens as a local file; "http://", "https://"
// and "mailto:" addresses open in the desktop's browser or mail program; any
// other scheme is refused. Nothing is reported to the user; the result tells
// whether it was handed over.
bool ApriDocumento(ShellServices& shell, const std::string& target);

// Runs a program and waits for it to end (0 = no time limit).
RunResult ShellAndWait(ShellServices& shell, const std::string& program, const std::vector<std::string>& arguments,
                       int timeoutSeconds = 0);

// The first web or mail link in a text: the earliest occurrence of any of
// "http://", "https://", "mailto:" (exact case), up to the first blank, tab or
// line break after it, or to the end of the text. Positions count bytes of
// the UTF-8 text.
struct LinkMatch {
    bool found = false;
    std::size_t start = 0;
    std::size_t length = 0;
    std::string text;
};
LinkMatch FindLink(const std::string& text);

// A rich-text box as the link highlighter sees it.
class LinkHighlightTarget {
public:
    virtual ~LinkHighlightTarget() = default;
    virtual std::string PlainText() const = 0;
    // Switches the underline of the box's base font off.
    virtual void ClearUnderline() = 0;
    // Shows bytes [start, start + length) of PlainText() blue (0, 0, 255) and
    // underlined, and leaves the caret at `start` with nothing selected.
    virtual void MarkLink(std::size_t start, std::size_t length) = 0;
};

// Finds the first link of the box, shows it blue and underlined and returns
// it; "" (and the box untouched) when there is none.
std::string EvidenziaLink(LinkHighlightTarget& box);

}  // namespace zeph
