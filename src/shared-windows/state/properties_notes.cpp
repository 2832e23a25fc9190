#include "shared-windows/state/properties_notes.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/shell.h"

namespace zeph {

namespace {

// Encodes one code point as one to four UTF-8 bytes; for example, U+00E9 gives 0xC3 (0xC0|3) and
// then 0xA9 (0x80|0x29).
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Code points of a UTF-8 text; a malformed byte stands for itself.
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte sets how many continuation bytes follow and which of its low bits start
        // the code point: for C3 A9, extra is 1, c starts at 0x03 and becomes 0x03<<6 | 0x29 =
        // 0xE9.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
        bool ok = b < 0x80 || (extra > 0 && i + static_cast<std::size_t>(extra) < text.size() + 1);
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= text.size()) {
                ok = false;
                break;
            }
            const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        // On a truncated sequence or a byte that is not a continuation byte, only the lead byte is
        // consumed and kept as a code point of its own value, so a stray 0xA9 becomes U+00A9 and
        // decoding resumes at the next byte.
        if (!ok) {
            out += static_cast<char32_t>(b);
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Destinations whose text is not part of the notes.
bool HiddenDestination(std::string_view word) {
    // A control word in this list hides the rest of its group (see Run), and with it every group
    // nested inside, since nested groups copy the flag.
    static constexpr std::string_view kHidden[] = {"fonttbl", "colortbl", "stylesheet", "info",    "pict",
                                                   "header",  "footer",   "object",     "themedata", "listtable",
                                                   "listoverridetable", "generator", "latentstyles", "rsidtbl"};
    for (std::string_view h : kHidden)
        if (word == h) return true;
    return false;
}

// Reads `in` once, from `pos` to the end, and appends the visible text to `out` as UTF-8.
struct RtfReader {
    std::string_view in;
    std::size_t pos = 0;
    std::string out;

    struct Group {
        bool hidden = false;
        int skipAfterUnicode = 1;
    };

    void Run() {
        std::vector<Group> groups{Group{}};
        int pendingSkip = 0;  // characters still to skip after a \uN
        while (pos < in.size()) {
            const char ch = in[pos];
            if (ch == '{') {
                ++pos;
                groups.push_back(groups.back());
                // "{\*\dest ...}": an optional destination this reader does not know.
                if (in.substr(pos, 2) == "\\*") groups.back().hidden = true;
                continue;
            }
            if (ch == '}') {
                ++pos;
                // The outermost group is never popped, so a surplus '}' cannot empty the stack
                // that back() relies on.
                if (groups.size() > 1) groups.pop_back();
                continue;
            }
            // Raw line breaks in rich text only format the source; the breaks in the notes come
            // from \par and \line.
            if (ch == '\r' || ch == '\n') {
                ++pos;
                continue;
            }
            if (ch != '\\') {
                ++pos;
                if (pendingSkip > 0) {
                    --pendingSkip;
                    continue;
                }
                if (!groups.back().hidden) out += ch;
                continue;
            }
            // A control symbol or word.
            ++pos;
            // A lone backslash at the very end stops the reading.
            if (pos >= in.size()) break;
            const char next = in[pos];
            // An escaped backslash or brace is a literal character and counts as one character of
            // a pending skip.
            if (next == '\\' || next == '{' || next == '}') {
                ++pos;
                if (pendingSkip > 0) {
                    --pendingSkip;
                    continue;
                }
                if (!groups.back().hidden) out += next;
                continue;
            }
            if (next == '\'') {
                ++pos;
                // \'hh consumes up to two hex digits; the byte counts as one skipped character, or
                // goes through DecodeText as a one-byte text, and is dropped when no digit could
                // be read.
                const std::string hex(in.substr(pos, 2));
                pos += hex.size();
                if (pendingSkip > 0) {
                    --pendingSkip;
                    continue;
                }
                char* end = nullptr;
                const long byte = std::strtol(hex.c_str(), &end, 16);
                if (end == hex.c_str() || groups.back().hidden) continue;
                out += DecodeText(std::string(1, static_cast<char>(byte)));
                continue;
            }
            if (!std::isalpha(static_cast<unsigned char>(next))) {
                // "\~" is a non-breaking space; other symbols are dropped.
                ++pos;
                if (next == '~' && !groups.back().hidden) out += ' ';
                continue;
            }
            // A control word is its letters, then an optional signed number as its parameter.
            std::size_t start = pos;
            while (pos < in.size() && std::isalpha(static_cast<unsigned char>(in[pos]))) ++pos;
            const std::string_view word = in.substr(start, pos - start);
            bool hasParam = false;
            long param = 0;
            if (pos < in.size() && (in[pos] == '-' || std::isdigit(static_cast<unsigned char>(in[pos])))) {
                std::size_t p = pos;
                if (in[p] == '-') ++p;
                while (p < in.size() && std::isdigit(static_cast<unsigned char>(in[p]))) ++p;
                param = std::strtol(std::string(in.substr(pos, p - pos)).c_str(), nullptr, 10);
                hasParam = true;
                pos = p;
            }
            if (pos < in.size() && in[pos] == ' ') ++pos;  // the delimiter belongs to the word
            Group& g = groups.back();
            // The destination word hides the group it opens, from here to that group's '}'.
            if (HiddenDestination(word)) {
                g.hidden = true;
            } else if (word == "uc" && hasParam) {
                g.skipAfterUnicode = static_cast<int>(param < 0 ? 0 : param);
            } else if (word == "u" && hasParam) {
                long cp = param < 0 ? param + 65536 : param;
                if (!g.hidden && cp > 0) AppendUtf8(out, static_cast<char32_t>(cp));
                pendingSkip = g.skipAfterUnicode;
            } else if (!g.hidden && (word == "par" || word == "line")) {
                out += "\r\n";
            } else if (!g.hidden && word == "tab") {
                out += '\t';
            }
        }
    }
};

}  // namespace

// Leading spaces, tabs and line breaks are passed over, so "  {\rtf1..." is rich text, while an
// empty or all-blank text is not.
bool IsRichText(const std::string& text) {
    std::size_t i = text.find_first_not_of(" \t\r\n");
    return i != std::string::npos && text.compare(i, 5, "{\\rtf") == 0;
}

std::string NotesPlainText(const std::string& notes) {
    if (!IsRichText(notes)) return notes;
    // Reading starts at the first '{', which IsRichText has just found after the blanks.
    RtfReader reader{notes, notes.find('{'), {}};
    reader.Run();
    // Trailing CR and LF are removed, including the one from the closing \par that NotesRichText
    // always writes.
    std::string& out = reader.out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

std::string NotesRichText(const std::string& plain) {
    // Empty notes stay empty instead of becoming a header with an empty body.
    if (plain.empty()) return std::string();
    const LinkMatch link = FindLink(plain);
    std::string body;
    auto emit = [&body](const std::string& part) {
        for (char32_t c : CodePoints(part)) {
            if (c == '\\' || c == '{' || c == '}') {
                body += '\\';
                body += static_cast<char>(c);
            } else if (c == '\t') {
                body += "\\tab ";
            } else if (c == '"') {
                // A file's text item cannot hold a double quote.
                body += "\\'22";
            } else if (c < 0x80) {
                body += static_cast<char>(c);
            } else {
                // A signed 16-bit number with "?" for readers without Unicode.
                long n = c > 0xFFFF ? '?' : static_cast<long>(c);
                if (n > 32767) n -= 65536;
                body += "\\u" + std::to_string(n) + "?";
            }
        }
    };
    // Breaks at CR LF, LF or CR, each written as one \par: "a\r\nb" gives a, \par, b, with the CR
    // LF pair taken as a single break.
    auto emitLines = [&](const std::string& part) {
        std::size_t i = 0;
        while (i < part.size()) {
            std::size_t br = part.find_first_of("\r\n", i);
            emit(part.substr(i, br == std::string::npos ? std::string::npos : br - i));
            if (br == std::string::npos) break;
            body += "\\par\r\n";
            i = br + ((part[br] == '\r' && br + 1 < part.size() && part[br + 1] == '\n') ? 2 : 1);
        }
    };
    // The text before and after the link keeps its line breaks; the link text itself goes through
    // emit alone.
    if (link.found) {
        emitLines(plain.substr(0, link.start));
        body += "\\cf1\\ul ";
        emit(link.text);
        body += "\\cf0\\ulnone ";
        emitLines(plain.substr(link.start + link.length));
    } else {
        emitLines(plain);
    }
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}\r\n"
           "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
           "\\viewkind4\\uc1\\pard\\b\\f0\\fs17 " +
           body + "\\par\r\n}";
}

// n counts code points, so a multibyte character before the point counts once.
std::string WordBeforePoint(const std::string& utf8Text, int n) {
    if (n <= 0) return std::string();
    const std::u32string text = CodePoints(utf8Text);
    const int length = static_cast<int>(text.size());
    auto isWord = [&](int position) {  // 1-based
        const char32_t c = text[static_cast<std::size_t>(position - 1)];
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
               c == '_' || c == '-' || c == '.' || c == '/';
    };
    // A point beyond the end of the text gives "".
    if (n > length) return std::string();
    // For "go a.b c" and n 4: scanning back from position 4 ('a'), the space at 3 makes start 4;
    // scanning forward, the space at 7 makes end 6, so the result is "a.b".
    int start = 1;
    for (int p = n; p >= 1; --p) {
        if (!isWord(p)) {
            start = p + 1;
            break;
        }
    }
    int end = length;
    for (int p = n; p <= length; ++p) {
        if (!isWord(p)) {
            end = p - 1;
            break;
        }
    }
    // When position n is not a word character, both scans stop there at once with start n+1 and
    // end n-1, and the result is empty.
    if (end < start) return std::string();
    std::string out;
    for (int p = start; p <= end; ++p) AppendUtf8(out, text[static_cast<std::size_t>(p - 1)]);
    return out;
}

}  // namespace zeph
