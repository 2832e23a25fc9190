#include "common/rounding.h"

#include <algorithm>
#include <array>
#include <bit>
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

using Whole128 = unsigned __int128;

constexpr std::array<Whole128, 21> kPowersOfTen = [] {
    std::array<Whole128, 21> powers{};
    Whole128 p = 1;
    for (Whole128& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// Writes the decimal digits of q backwards, ending just before `end`, and
// returns where they start.
char* WriteDigitsBackwards(Whole128 q, char* end) {
    constexpr std::uint64_t kChunk = 10'000'000'000'000'000'000ull;  // 10^19
    char* p = end;
    while (q > std::numeric_limits<std::uint64_t>::max()) {
        auto chunk = static_cast<std::uint64_t>(q % kChunk);
        q /= kChunk;
        for (int i = 0; i < 19; ++i, chunk /= 10) *--p = static_cast<char>('0' + chunk % 10);
    }
    auto rest = static_cast<std::uint64_t>(q);
    do {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    return p;
}

// FormatFixed for a finite value below 2^52 in magnitude, in whole-number
// arithmetic: the value is m 2^-s exactly (m below 2^53), so m 10^decimals
// fits in 128 bits, and its quotient by 2^s with the remainder weighed
// against the half rounds exactly as the decimal expansion does.
std::string FormatFixedSmall(std::uint64_t m, int s, bool negative, int decimals, HalfRule rule, char separator) {
    Whole128 q = 0;
    // Below 2^-75 the value times 10^20 stays below a half: q is 0.
    if (s < 128) {
        const Whole128 n = static_cast<Whole128>(m) * kPowersOfTen[static_cast<std::size_t>(decimals)];
        q = n >> s;
        const Whole128 remainder = n - (q << s);
        const Whole128 half = static_cast<Whole128>(1) << (s - 1);
        if (remainder > half || (remainder == half && (rule == HalfRule::AwayFromZero || (q & 1) != 0))) ++q;
    }
    std::array<char, 48> buffer;
    char* const end = buffer.data() + buffer.size();
    char* first = WriteDigitsBackwards(q, end);
    // At least one integer digit.
    while (end - first < decimals + 1) *--first = '0';
    const auto digits = static_cast<std::size_t>(end - first);
    const std::size_t integerDigits = digits - static_cast<std::size_t>(decimals);
    std::string out;
    out.reserve(digits + 2);
    if (negative && q != 0) out += '-';
    out.append(first, integerDigits);
    if (decimals > 0) {
        out += separator;
        out.append(first + integerDigits, static_cast<std::size_t>(decimals));
    }
    return out;
}

}  // namespace

std::string FormatFixed(double value, int decimals, HalfRule rule, char separator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (decimals < 0) decimals = 0;
    if (decimals > 20) decimals = 20;

    bool negative = std::signbit(value);
    // The fields of the double; a biased exponent below 1075 is a magnitude
    // below 2^52 (0 for zero and the subnormals, whose scale is 2^-1074).
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t mantissaBits = bits & ((std::uint64_t{1} << 52) - 1);
    if (biasedExponent == 0) return FormatFixedSmall(mantissaBits, 1074, negative, decimals, rule, separator);
    if (biasedExponent < 1075) {
        return FormatFixedSmall(mantissaBits | (std::uint64_t{1} << 52), 1075 - biasedExponent, negative, decimals, rule,
                                separator);
    }

    // Larger values by their exact decimal expansion.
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
