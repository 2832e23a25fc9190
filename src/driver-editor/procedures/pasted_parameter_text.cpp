#include "driver-editor/procedures/pasted_parameter_text.h"

#include <vector>

namespace zeph::driver_program {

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

// A piece that starts a number: "35", "0,38", ".5".
bool IsNumber(const std::string& piece) {
    if (piece.empty()) return false;
    if (IsDigit(piece[0])) return true;
    return (piece[0] == '.' || piece[0] == ',') && piece.size() > 1 && IsDigit(piece[1]);
}

// A unit written after the value ("Fs 35 Hz", "Fs 35Hz", "Sd 132 cm2") is
// dropped, so the line reads as it would without it: the pieces end at the
// last number, and that number ends where its digits end.
void DropUnitAfterValue(std::vector<std::string>& pieces) {
    std::size_t value = pieces.size();
    for (std::size_t i = pieces.size(); i-- > 0;) {
        if (IsNumber(pieces[i])) {
            value = i;
            break;
        }
    }
    if (value == pieces.size()) return;
    pieces.resize(value + 1);
    std::string& number = pieces.back();
    const std::size_t end = number.find_first_not_of("0123456789.,");
    if (end != std::string::npos) number.resize(end);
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
            std::vector<std::string> pieces = Pieces(line);
            DropUnitAfterValue(pieces);
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i) result += pieces[i];
            result += '-';
            result += pieces.back();
            result += "\r\n";
        }
        start = end + 2;
    }
    return result;
}

}  // namespace zeph::driver_program
