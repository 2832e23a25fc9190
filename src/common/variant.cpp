#include "common/variant.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/dates.h"
#include "common/parse_number.h"
#include "common/rounding.h"

namespace zeph {

VariantKind Variant::kind() const {
    // The case numbers follow the order of the alternatives in value_, so reordering that list
    // means changing these cases with it.
    switch (value_.index()) {
        case 0: return VariantKind::Empty;
        case 1: return VariantKind::Null;
        case 2: return VariantKind::Integer;
        case 3: return VariantKind::Single;
        case 4: return VariantKind::Double;
        case 5: return VariantKind::Boolean;
        case 6: return VariantKind::Text;
        default: return VariantKind::Date;
    }
}

bool Variant::isNumeric() const {
    auto k = kind();
    return k == VariantKind::Integer || k == VariantKind::Single || k == VariantKind::Double;
}

double Variant::toDouble() const {
    if (auto p = integerIf()) return *p;
    if (auto p = singleIf()) return *p;
    if (auto p = doubleIf()) return *p;
    if (auto p = boolIf()) return *p ? -1.0 : 0.0;
    if (auto p = textIf()) return ParseNumber(*p);
    if (auto p = dateIf()) return p->serial;
    return 0.0;
}

std::int32_t Variant::toInteger() const {
    double v = toDouble();
    if (std::isnan(v)) return 0;
    // Halves go to even, so 2.5 gives 2 and 3.5 gives 4. NaN has already given 0, and results
    // beyond the 32-bit range are clamped before the cast.
    double r = RoundHalfEven(v);
    if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (r < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

namespace {
bool EqualsNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    // Both strings must end together, so "tru" and "trueX" do not match.
    return i == a.size() && b[i] == 0;
}
}  // namespace

bool Variant::toBool() const {
    if (auto p = boolIf()) return *p;
    if (auto p = textIf()) {
        if (EqualsNoCase(*p, "true")) return true;
        if (EqualsNoCase(*p, "false")) return false;
    }
    return toDouble() != 0.0;
}

std::string Variant::toText() const {
    if (auto p = integerIf()) return std::to_string(*p);
    if (auto p = singleIf()) return FormatFileNumber(*p);
    if (auto p = doubleIf()) return FormatFileNumber(*p);
    if (auto p = boolIf()) return *p ? "True" : "False";
    if (auto p = textIf()) return *p;
    if (auto p = dateIf()) return FormatDateIso(p->serial);
    return std::string();
}

double Variant::toDate() const {
    if (auto p = dateIf()) return p->serial;
    if (auto p = textIf()) {
        auto d = ParseDateText(*p);
        // A text that does not read as a date gives 0, not its numeric reading.
        return d ? *d : 0.0;
    }
    return toDouble();
}

namespace {
template <typename T>
std::string ShortestFixed(T value) {
    if (std::isnan(value)) return "0";
    if (std::isinf(value)) return value > 0 ? "3.402823E+38" : "-3.402823E+38";
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text == "-0") text = "0";
    // to_chars in fixed form with no precision gives the shortest text that reads back to the same
    // value. So "0.5" becomes ".5", "-0.25" becomes "-.25", and negative zero is written "0".
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}
}  // namespace

std::string FormatFileNumber(double value) { return ShortestFixed(value); }
std::string FormatFileNumber(float value) { return ShortestFixed(value); }

}  // namespace zeph
