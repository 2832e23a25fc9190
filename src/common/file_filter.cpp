/*
 * Turns the callers' "|"-separated file filters into the dialog's ";;" form and picks the save
 * dialog's default suffix. Split and JoinPatterns do the text work. ConvertFileFilter walks the
 * pieces as description and pattern pairs, while DefaultSuffix looks only at the first pattern.
 */
#include "common/file_filter.h"

#include <vector>

#include "common/text_case.h"

namespace zeph {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto end = text.find(separator, start);
        // Every separator yields a piece, so "a||b" gives "a", "" and "b", and an empty text gives
        // one empty piece.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// "*.PGT; *.PBP" -> "*.PGT *.PBP"; empty patterns are dropped.
std::string JoinPatterns(const std::string& patterns) {
    std::string joined;
    for (const auto& piece : Split(patterns, ';')) {
        std::string pattern = TrimBlanks(piece);
        if (pattern.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += pattern;
    }
    return joined;
}

}  // namespace

std::string ConvertFileFilter(const std::string& filter) {
    if (TrimBlanks(filter).empty()) return std::string();
    std::vector<std::string> parts = Split(filter, '|');
    std::string result;
    // Pieces are taken two at a time; an odd count leaves a last description without patterns,
    // which then gets "*".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string description = TrimBlanks(parts[i]);
        std::string patterns = i + 1 < parts.size() ? JoinPatterns(parts[i + 1]) : std::string();
        // A pair with neither a description nor a pattern, as from "||" or a trailing "|", is
        // skipped.
        if (description.empty() && patterns.empty()) continue;
        if (patterns.empty()) patterns = "*";
        // "Image (*.jpg;*.png)" already names its patterns: they are shown once,
        // as the dialog lists them.
        const std::size_t open = description.rfind('(');
        // For example, "Image (*.jpg;*.png)" with patterns "*.JPG;*.png" compares equal ignoring
        // case and becomes "Image (*.JPG *.png)".
        if (open != std::string::npos && description.back() == ')') {
            const std::string named = JoinPatterns(description.substr(open + 1, description.size() - open - 2));
            if (LowerAscii(named) == LowerAscii(patterns)) description = TrimBlanks(description.substr(0, open));
        }
        if (!result.empty()) result += ";;";
        result += (description.empty() ? patterns : description) + " (" + patterns + ")";
    }
    return result;
}

std::string DefaultSuffix(const std::string& defaultExtension) {
    // Split always returns at least one piece, so front() exists even for an empty argument.
    std::string first = TrimBlanks(Split(defaultExtension, ';').front());
    auto dot = first.rfind('.');
    // "*.PGT" gives "PGT" and then "pgt"; "*.*" gives "*", and "*" alone has no dot, so both are
    // refused below.
    std::string suffix = dot == std::string::npos ? first : first.substr(dot + 1);
    if (suffix.empty()) return std::string();
    for (char c : suffix)
        if (c == '*' || c == '?' || c == '[' || c == '/' || c == ' ') return std::string();
    return LowerAscii(suffix);
}

}  // namespace zeph
