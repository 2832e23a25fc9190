/*
 * Hands documents, links and programs to the desktop through the ShellServices interface; nothing
 * here opens anything itself. ApriDocumento sorts a target into either a local path or a web or
 * mail address and calls the matching service. ShellAndWait checks the program name before
 * RunAndWait. FindLink locates the first link in a text, and EvidenziaLink marks that link in a
 * rich-text box.
 */
#include "common/shell.h"

#include "common/text_case.h"

namespace zeph {

bool IsOpenableLink(const std::string& address) {
    std::string lower = LowerAscii(address.substr(0, 8));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
}

namespace {

// The scheme of an address ("http" of "http://x"), "" when it has none.
std::string Scheme(const std::string& target) {
    auto colon = target.find(':');
    // A leading colon gives no scheme, so ":x" is not read as one.
    if (colon == std::string::npos || colon == 0) return std::string();
    for (std::size_t i = 0; i < colon; ++i) {
        char c = target[i];
        // The first byte must be a letter, and digits, '+', '-' and '.' are allowed only after it:
        // "c++:x" gives "c++", while "1a:x" gives "".
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return std::string();
    }
    return LowerAscii(target.substr(0, colon));
}

}  // namespace

bool ApriDocumento(ShellServices& shell, const std::string& target) {
    if (target.empty()) return false;
    // A leading '/' is an absolute local path and skips the scheme check.
    if (target[0] == '/') return shell.OpenLocalFile(target);
    std::string scheme = Scheme(target);
    if (scheme == "file") {
        std::string path = target.substr(5);
        if (path.rfind("//", 0) == 0) path = path.substr(2);
        return !path.empty() && path[0] == '/' && shell.OpenLocalFile(path);
    }
    if (IsOpenableLink(target)) return shell.OpenUrl(target);
    return false;
}

RunResult ShellAndWait(ShellServices& shell, const std::string& program, const std::vector<std::string>& arguments,
                       int timeoutSeconds) {
    if (program.empty()) {
        RunResult result;
        result.error = "no program given";
        return result;
    }
    // A negative time-out is passed on as 0, which RunAndWait takes as no time limit.
    return shell.RunAndWait(program, arguments, timeoutSeconds < 0 ? 0 : timeoutSeconds);
}

LinkMatch FindLink(const std::string& text) {
    LinkMatch match;
    std::size_t best = std::string::npos;
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        std::size_t pos = text.find(scheme);
        if (pos < best) best = pos;
    }
    if (best == std::string::npos) return match;
    // The link runs to the next blank or line break, so a comma right after it stays part of the
    // link.
    std::size_t end = text.find_first_of(" \t\r\n", best);
    if (end == std::string::npos) end = text.size();
    match.found = true;
    match.start = best;
    match.length = end - best;
    match.text = text.substr(best, match.length);
    return match;
}

std::string EvidenziaLink(LinkHighlightTarget& box) {
    LinkMatch link = FindLink(box.PlainText());
    if (!link.found) return std::string();
    box.ClearUnderline();
    box.MarkLink(link.start, link.length);
    return link.text;
}

}  // namespace zeph
