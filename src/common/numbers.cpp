#include "common/numbers.h"

#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "common/rounding.h"

namespace zeph {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char g_decimalSeparator = ',';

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
    if (mantissaDigits == 0) return 0.0f;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        std::size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) { exponent += s[j++]; ++expDigits; }
        if (expDigits > 0) number += exponent;
    }
    // from_chars is independent of the C locale (Qt sets it from the user's).
    const char* begin = number.c_str();
    if (*begin == '+') ++begin;
    double value = 0.0;
    auto result = std::from_chars(begin, number.c_str() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large in magnitude saturates below; too small is zero.
        bool negative = *begin == '-';
        bool large = number.find_first_of("eE") == std::string::npos ||
                     number[number.find_first_of("eE") + 1] != '-';
        value = large ? (negative ? -HUGE_VAL : HUGE_VAL) : 0.0;
    }
    // Beyond the single-precision range the value saturates.
    const double maxFloat = std::numeric_limits<float>::max();
    if (value > maxFloat) return std::numeric_limits<float>::max();
    if (value < -maxFloat) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

char LocaleDecimalSeparator() { return g_decimalSeparator; }
void SetLocaleDecimalSeparator(char separator) { g_decimalSeparator = separator; }

std::string FormatSingle(float value, int decimals, char separator) {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    return FormatFixed(value, decimals, HalfRule::AwayFromZero, separator);
}

std::string FormatSingle(float value, int decimals) {
    return FormatSingle(value, decimals, g_decimalSeparator);
}

float FormattedNumber(const Variant& value) {
    if (auto text = value.textIf()) return ParseNumber(*text);
    if (value.boolIf()) return 0.0f;  // "True"/"False" hold no digits
    return static_cast<float>(value.toDouble());
}

std::string FormatNumber(const Variant& value, int decimals, char separator) {
    if (value.isNull()) throw std::invalid_argument("a null value has no text form");
    return FormatSingle(FormattedNumber(value), decimals, separator);
}

std::string FormatNumber(const Variant& value, int decimals) {
    return FormatNumber(value, decimals, g_decimalSeparator);
}

}  // namespace zeph
