#pragma once
// A file's bytes in and out, and a text's lines.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zeph::testing {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The file's bytes; "" when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of `text`, split at `end` (CR LF unless given); a last line
// without its end is a line too.
inline std::vector<std::string> Lines(const std::string& text, const std::string& end = "\r\n") {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find(end, start);
        if (stop == std::string::npos) stop = text.size();
        lines.push_back(text.substr(start, stop - start));
        start = stop + end.size();
    }
    return lines;
}

// `text` with its line `line` (from 1) replaced, CR LF between lines.
inline std::string WithLine(const std::string& text, std::size_t line, const std::string& replacement) {
    std::vector<std::string> lines = Lines(text);
    EXPECT_LE(line, lines.size()) << "the text has no line " << line;
    if (line == 0 || line > lines.size()) return text;
    lines[line - 1] = replacement;
    std::string joined;
    for (const std::string& each : lines) joined += each + "\r\n";
    return text.ends_with("\r\n") ? joined : joined.substr(0, joined.size() - 2);
}

// The same for a text whose every line must end in `end`: a last line
// without it is a test failure.
inline std::vector<std::string> EndedLines(const std::string& text, const std::string& end = "\r\n") {
    EXPECT_TRUE(text.empty() || text.ends_with(end)) << "the last line does not end in its line end";
    return Lines(text, end);
}

// The first line where two files differ, "" when they are the same.
inline std::string FirstDifferentLine(const std::string& a, const std::string& b) {
    std::size_t start = 0;
    for (int line = 1;; ++line) {
        const std::size_t endA = a.find('\n', start), endB = b.find('\n', start);
        const std::string x = a.substr(start, endA - start), y = b.substr(start, endB - start);
        if (x != y) return "line " + std::to_string(line) + ": " + x + " and " + y;
        if (endA == std::string::npos || endB == std::string::npos) return {};
        start = endA + 1;
    }
}

}  // namespace zeph::testing
