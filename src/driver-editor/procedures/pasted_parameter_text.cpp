#include "driver-editor/procedures/pasted_parameter_text.h"

#include <algorithm>
#include <vector>

namespace zeph {

namespace {

bool IsKept(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == ',';
}

// The pieces of a line: runs of kept characters between separators. Each
// separator character ends a piece, so neighbouring separators give empty
// pieces; a UTF-8 sequence counts as one separator.
std::vector<std::string> Pieces(std::string_view line) {
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (IsKept(c)) {
            pieces.back() += static_cast<char>(c);
            continue;
        }
        if (c >= 0x80) {
            // Skip the continuation bytes of this character.
            while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xC0) == 0x80) ++i;
        }
        pieces.emplace_back();
    }
    return pieces;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A piece that starts a number: "35", "0,38", ".5", "35Hz".
bool IsNumber(const std::string& piece) {
    if (piece.empty()) return false;
    if (IsDigit(piece[0])) return true;
    return (piece[0] == '.' || piece[0] == ',') && piece.size() > 1 && IsDigit(piece[1]);
}

// A run of kept characters with the separators around it.
struct Run {
    std::string text;
    std::string before;  // every separator since the previous run
    char after = 0;      // the separator that ends it (0 at the end of the line)
};

std::vector<Run> Runs(std::string_view line) {
    std::vector<Run> runs;
    std::string gap;
    Run* open = nullptr;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (IsKept(c)) {
            if (open == nullptr) {
                runs.push_back(Run{std::string(), gap, 0});
                gap.clear();
                open = &runs.back();
            }
            open->text += static_cast<char>(c);
            continue;
        }
        // The typographic minus sign of a data sheet reads as "-".
        const bool minusSign = line.substr(i, 3) == "\xE2\x88\x92";
        if (c >= 0x80)
            while (i + 1 < line.size() && (static_cast<unsigned char>(line[i + 1]) & 0xC0) == 0x80) ++i;
        const char separator = minusSign ? '-' : c >= 0x80 ? ' ' : static_cast<char>(c);
        if (open != nullptr) open->after = separator;
        open = nullptr;
        gap += separator;
    }
    return runs;
}

// A measurement condition rather than a value: a number after "@"
// ("@ 1kHz") or either side of "/" ("2.83V/1m", "1W/1m").
bool IsCondition(const Run& run) {
    return IsNumber(run.text) &&
           (run.before.find_first_of("@/") != std::string::npos || run.after == '/');
}

// A number that belongs to a unit written before the value: the exponent
// of "cm^2" or "10^-3", or the base of that power. "Effective Piston Area Sd
// cm^2 346.4" is the area 346.4, not 2.
bool IsUnitPower(const Run& run) {
    if (!IsNumber(run.text)) return false;
    const std::size_t last = run.before.find_last_not_of('-');
    return run.after == '^' || (last != std::string::npos && run.before[last] == '^');
}

// The sign of a negative value: a "-" right before the number that is not
// the dash of a rewritten line, that is, one that follows another separator
// ("Slope: -2", "Slope -2", and "Slope--2" once rewritten). A "-" straight
// after the name ("Fs-35.2") is that dash.
std::string Sign(const Run& run) {
    const std::string& gap = run.before;
    return gap.size() >= 2 && gap.back() == '-' ? "-" : "";
}

bool HasLetter(const std::string& piece) {
    return std::any_of(piece.begin(), piece.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// A number ends where its digits end: "35Hz" is 35.
std::string NumberPart(const std::string& piece) {
    return piece.substr(0, std::min(piece.size(), piece.find_first_not_of("0123456789.,")));
}

// One line rewritten, without its line end.
std::string RewriteLine(std::string_view line) {
    const std::vector<Run> runs = Runs(line);
    // The value is the first number after the name; whatever follows it
    // (a unit, a second condition such as "2.83V/1m") is left out, and so
    // is a condition written before it.
    std::string name;
    bool conditions = false;
    std::vector<std::string> kept;
    for (const Run& run : runs) {
        if (IsCondition(run)) {
            conditions = true;
            continue;
        }
        if (IsUnitPower(run)) {
            // Part of the unit's piece ("cm2"), as the unit reads unpasted.
            // A power with no unit before it ("^2 Qms") is left out: it would
            // begin a piece with a number, which rewriting the line again
            // would take for the value.
            conditions = true;
            if (kept.empty() || !HasLetter(kept.back())) continue;
            name += run.text;
            kept.back() += run.text;
            continue;
        }
        if (IsNumber(run.text)) return name + "-" + Sign(run) + NumberPart(run.text);
        name += run.text;
        kept.push_back(run.text);
    }
    std::vector<std::string> pieces;
    if (conditions) {
        pieces = kept.empty() ? std::vector<std::string>(1) : kept;
    } else {
        // No number at all: all pieces but the last, "-", the last.
        pieces = Pieces(line);
    }
    std::string result;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) result += pieces[i];
    return result + "-" + pieces.back();
}

}  // namespace

std::string ElaboraTesto(std::string_view text) {
    std::string result;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty()) {
            result += RewriteLine(line);
            result += "\r\n";
        }
        start = end + 2;
    }
    return result;
}

}  // namespace zeph
