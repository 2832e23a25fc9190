/*
 * Gives the allowed range of each numeric driver parameter, writes those limits as text, and
 * checks values against them. LimitsOfDriverValue finds the range from number-box sizes or model
 * constants. DriverValueWithinLimits applies that range, letting through zero, non-numbers and
 * unlimited parameters. CheckDriverValue throws a FileFormatError naming the value's caption and
 * both limits written by LimitText. The two loops over all parameters either find or throw on the
 * first value outside its limits.
 */
#include "data/driver_value_limits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/model_constants.h"
#include "common/number_entry.h"
#include "common/numbers.h"
#include "common/text_record.h"

namespace zeph {

namespace {

// The parameters typed in a number box of the driver editor and its inputs
// (Sd through the area input).
bool TypedInANumberBox(int index) {
    // Only these parameters take the general number-box limits. Any other index, -1 included, has
    // none, except Slope, OffAxisAngle and MagnetVolume, which are handled before this check.
    switch (index) {
        case parameter::Zn: case parameter::Dn: case parameter::Df: case parameter::Pt:
        case parameter::D: case parameter::Xmx: case parameter::Fs: case parameter::Re:
        case parameter::Mms: case parameter::Vas: case parameter::Cms: case parameter::Qts:
        case parameter::Qes: case parameter::Qms: case parameter::Bxl: case parameter::Spl:
        case parameter::Le: case parameter::Zo: case parameter::F1: case parameter::F2:
        case parameter::MaTest: case parameter::FMa: case parameter::Qa: case parameter::Fa:
        case parameter::Am: case parameter::Dm: case parameter::Offset: case parameter::Dfl:
        case parameter::Sfl: case parameter::PMax: case parameter::Sd:
            return true;
        default:
            return false;
    }
}

}  // namespace

namespace {

// From here on a limit is written as a power of ten.
constexpr double kPowerOfTenFrom = 1e9;

// The exponent's digits raised ("18" as "¹⁸").
std::string Superscript(const std::string& digits) {
    static const char* const raised[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                         "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text;
    // The digits index the table by their offset from '0'. A minus sign maps to the raised minus.
    for (char c : digits) text += c == '-' ? std::string("\u207B") : std::string(raised[c - '0']);
    return text;
}

}  // namespace

std::string LimitText(double value) {
    char buffer[64];
    std::string text;
    // For example, 1e18 gives "1e+18". The plus is dropped, leaving "18", so the text becomes "1 ×
    // 10¹⁸".
    if (std::fabs(value) >= kPowerOfTenFrom && std::isfinite(value)) {
        // The shortest digits that give the single back: "1e+18", "7.853981e+17".
        auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                    std::chars_format::scientific);
        const std::string written(buffer, result.ptr);
        const std::size_t e = written.find('e');
        std::string exponent = written.substr(e + 1);
        if (exponent.front() == '+') exponent.erase(0, 1);
        // Leading zeros are removed but one digit is always kept: "09" becomes "9".
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        text = written.substr(0, e) + " \u00D7 10" + Superscript(exponent);
    } else {
        // Below the threshold, the double is written in fixed notation.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        text.assign(buffer, result.ptr);
    }
    for (char& c : text)
        if (c == '.') c = LocaleDecimalSeparator();
    return text;
}

std::string LimitText(float value) {
    // Large finite values use the power-of-ten form of the double overload. Smaller ones get the
    // shortest digits that give the float back.
    if (std::fabs(value) >= kPowerOfTenFrom && std::isfinite(value)) return LimitText(static_cast<double>(value));
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == '.') c = LocaleDecimalSeparator();
    return text;
}

std::optional<DriverValueLimits> LimitsOfDriverValue(int index) {
    if (index == parameter::Slope) return DriverValueLimits{-kMaxSlope, kMaxSlope};
    if (index == parameter::OffAxisAngle) {
        const BoxMagnitudes box = NumberBoxMagnitudes(kOffAxisAngleCharacters);
        return DriverValueLimits{box.least, box.largest};
    }
    if (index == parameter::MagnetVolume) {
        // No box types it: it is worked out from the magnet's sizes, so it is
        // at most what the largest magnet the boxes take gives, either way
        // (0 or less says it is not given).
        const double largest = NumberBoxMagnitudes(kNumberBoxCharacters).largest;
        // This is a cylinder whose diameter and height are both the largest box value, divided by
        // 1000000.
        const double volume = constants::kPi * (largest / 2) * (largest / 2) * largest / 1000000;
        return DriverValueLimits{-volume, volume};
    }
    if (!TypedInANumberBox(index)) return std::nullopt;
    const BoxMagnitudes box = NumberBoxMagnitudes(kNumberBoxCharacters);
    return DriverValueLimits{box.least, box.largest};
}

bool DriverParameterHoldsNumber(int index) {
    switch (index) {
        case parameter::Name: case parameter::Text2: case parameter::Date: case parameter::Text8:
        case parameter::Notes: case parameter::Reserved35: case parameter::Reserved36:
            return false;
        default:
            // Any index outside 0..kDriverParameterCount-1 holds no number.
            return index >= 0 && index < kDriverParameterCount;
    }
}

bool DriverValueWithinLimits(int index, const Variant& value) {
    if (!value.isNumeric()) return true;
    const auto limits = LimitsOfDriverValue(index);
    if (!limits) return true;
    const double v = value.toDouble();
    // Zero passes even when the lower limit is above it.
    if (v == 0) return true;
    // The limits as the single-precision values that keep them: a file
    // written from a box's least value reads back as its single.
    return v >= static_cast<float>(limits->low) && v <= static_cast<float>(limits->high);
}

std::string DriverValueName(int index) {
    if (index == parameter::Bxl) return "Bl";
    if (index == parameter::Spl) return "SPL";
    return std::string(SpeakerParameterName(index));
}

std::string DriverValueCaption(int index) {
    std::string name = DriverValueName(index);
    const std::string_view unit = SpeakerParameterUnit(index);
    if (!unit.empty()) name += " (" + std::string(unit) + ")";
    return name;
}

void CheckDriverValue(int index, const Variant& value, int place, bool byItem) {
    if (DriverValueWithinLimits(index, value)) return;
    // The dereference holds: DriverValueWithinLimits returns true for a parameter with no limits,
    // so limits exist here.
    const DriverValueLimits limits = *LimitsOfDriverValue(index);
    throw FileFormatError("driver value outside its limits", FileProblem::ValueOutsideLimits, place, byItem,
                          {DriverValueCaption(index), LimitText(limits.low), LimitText(limits.high)});
}

int FirstDriverValueOutsideLimits(const DriverParameterValues& parameters) {
    for (int i = 0; i < kDriverParameterCount; ++i)
        if (!DriverValueWithinLimits(i, parameters[static_cast<std::size_t>(i)])) return i;
    // -1 means every parameter is within its limits.
    return -1;
}

void CheckDriverValues(const DriverParameterValues& parameters, int place, bool byItem) {
    // Throws at the first parameter outside its limits, so later ones are not checked.
    for (int i = 0; i < kDriverParameterCount; ++i) CheckDriverValue(i, parameters[static_cast<std::size_t>(i)], place, byItem);
}

}  // namespace zeph
