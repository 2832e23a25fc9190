/*
 * Reads a single-precision number from text in steps. It trims blanks, cuts at the first inner
 * blank, reads the first comma as a point, then copies the longest number at the start into a
 * clean string for from_chars. Results outside double range saturate or become zero, and results
 * beyond float range saturate to the largest float.
 */
#include "common/parse_number.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zeph {

namespace {

// Only space and tab count as blanks here, unlike the paste check, which also trims CR and LF.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

float ParseNumber(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    std::string s(text.substr(first, last - first));
    if (s.empty()) return 0.0f;
    bool hasDigit = false;
    for (char c : s) hasDigit = hasDigit || std::isdigit(static_cast<unsigned char>(c));
    if (!hasDigit) return 0.0f;
    auto blank = s.find_first_of(" \t");
    if (blank != std::string::npos) s.resize(blank);
    auto comma = s.find(',');
    // Only the first comma changes: "1.000,5" becomes "1.000.5", and the scan below stops at its
    // second point, giving 1.
    if (comma != std::string::npos) s[comma] = '.';

    // Scan the longest number at the start: sign, digits, one point, exponent.
    std::string number;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    std::size_t mantissaDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { number += s[i++]; ++mantissaDigits; }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { number += s[i++]; ++mantissaDigits; }
    }
    // A sign or point with no digit, such as "-", "." or "-.", reads as 0.
    if (mantissaDigits == 0) return 0.0f;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        std::size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) { exponent += s[j++]; ++expDigits; }
        // An exponent marker with no digits after it is left out, so "12e" and "12E+" read as 12.
        if (expDigits > 0) number += exponent;
    }
    // from_chars is independent of the C locale (Qt sets it from the user's).
    const char* begin = number.c_str();
    // from_chars takes no leading "+", so it is skipped.
    if (*begin == '+') ++begin;
    double value = 0.0;
    auto result = std::from_chars(begin, number.c_str() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large in magnitude saturates below; too small is zero.
        bool negative = *begin == '-';
        // The exponent was written as lowercase "e" above. A missing or non-negative exponent
        // means the value overflowed, and a negative one means it underflowed.
        bool large = number.find_first_of("eE") == std::string::npos ||
                     number[number.find_first_of("eE") + 1] != '-';
        value = large ? (negative ? -HUGE_VAL : HUGE_VAL) : 0.0;
    }
    // Beyond the single-precision range the value saturates.
    const double maxFloat = std::numeric_limits<float>::max();
    // Values past float range, including the infinities set above, clamp to the largest float in
    // magnitude instead of becoming infinite.
    if (value > maxFloat) return std::numeric_limits<float>::max();
    if (value < -maxFloat) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

}  // namespace zeph
