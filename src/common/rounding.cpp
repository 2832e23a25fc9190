#include "common/rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace zeph {

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double floorValue = std::floor(value);
    double diff = value - floorValue;  // exact for doubles
    if (diff < 0.5) return floorValue;
    if (diff > 0.5) return floorValue + 1.0;
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

std::int64_t RoundHalfEvenToInt(double value) {
    if (std::isnan(value)) return 0;
    double r = RoundHalfEven(value);
    if (r >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (r <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

std::int32_t RoundHalfEvenToInt32(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int32_t>(std::clamp(RoundHalfEven(value), -2147483648.0, 2147483647.0));
}

std::int16_t RoundHalfEvenToInt16(double value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(RoundHalfEvenToInt32(value), -32768, 32767));
}

double RoundHalfAwayFromZero(double value) {
    // std::round rounds halves away from zero and is exact.
    return std::round(value);
}

namespace {

// Exact decimal expansion of a finite non-negative double, split into its
// integer digits and its fraction digits (the expansion of a double is finite).
void ExactDigits(double magnitude, std::string& integerPart, std::string& fraction) {
    // magnitude = f 2^E with 0.5 <= f < 1 is a multiple of 2^(E - 53), whose
    // expansion has 53 - E fraction digits: that many digits are exact.
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int digits = std::clamp(53 - exponent, 0, 1100);
    std::vector<char> buffer(static_cast<std::size_t>(digits) + 400);
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::fixed, digits);
    std::string text(buffer.data(), result.ptr);
    auto dot = text.find('.');
    integerPart = text.substr(0, dot);
    fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
}

// Adds one unit in the last place of a digit string; returns true on carry out.
bool Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it == '9') {
            *it = '0';
        } else {
            ++*it;
            return false;
        }
    }
    return true;
}

}  // namespace

std::string FormatFixed(double value, int decimals, HalfRule rule, char separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (decimals < 0) decimals = 0;
    if (decimals > 20) decimals = 20;

    bool negative = std::signbit(value);
    std::string integerPart, fraction;
    ExactDigits(std::fabs(value), integerPart, fraction);

    std::string kept = fraction.substr(0, std::min<std::size_t>(fraction.size(), decimals));
    kept.resize(decimals, '0');
    std::string rest = fraction.size() > static_cast<std::size_t>(decimals) ? fraction.substr(decimals) : "";

    bool roundUp = false;
    if (!rest.empty()) {
        char first = rest[0];
        bool exactHalf = first == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
        if (first > '5' || (first == '5' && !exactHalf)) {
            roundUp = true;
        } else if (exactHalf) {
            if (rule == HalfRule::AwayFromZero) {
                roundUp = true;
            } else {
                char last = decimals > 0 ? kept.back() : integerPart.back();
                roundUp = ((last - '0') % 2) == 1;
            }
        }
    }
    if (roundUp) {
        std::string all = integerPart + kept;
        if (Increment(all)) all.insert(all.begin(), '1');
        integerPart = all.substr(0, all.size() - decimals);
        kept = all.substr(all.size() - decimals);
    }

    bool isZero = integerPart.find_first_not_of('0') == std::string::npos &&
                  kept.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (negative && !isZero) out += '-';
    out += integerPart.empty() ? "0" : integerPart;
    if (decimals > 0) {
        out += separator;
        out += kept;
    }
    return out;
}

}  // namespace zeph
