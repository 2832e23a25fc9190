/*
 * Helpers for ASCII letter case, trimming of blanks, filling of numbered places and joining of
 * word lists. None of them changes bytes above 127, so UTF-8 text passes through unchanged.
 */
#include "common/text_case.h"

namespace zeph {

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string CapitalizedAscii(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string TrimBlanks(const std::string& text) {
    // Spaces and tabs both count; a text of nothing but blanks gives "".
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string TrimSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    // A non-space exists at or after first, so find_last_not_of cannot return npos here.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string FillPlaces(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            // "%2" gives k = 1, the second value. When the digit is past the end of values, "%" is
            // copied here and the digit is copied on the next turn.
            const auto k = static_cast<std::size_t>(text[i + 1] - '1');
            if (k < values.size()) {
                out += values[k];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string JoinedAsList(const std::vector<std::string>& items, const std::string& andWord) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The last item gets the and-word before it and the others get ", ": ["a","b","c"] gives
        // "a, b and c". A single item gets no separator.
        if (i > 0) out += i + 1 == items.size() ? " " + andWord + " " : ", ";
        out += items[i];
    }
    return out;
}

}  // namespace zeph
