#pragma once
// Tagged value: what a project slot, a driver parameter and a settings item
// hold. It keeps its kind; on use, empty reads as 0 or "", a Boolean as -1 or
// 0, and a text as a number through ParseNumber.
#include <cstdint>
#include <string>
#include <variant>

namespace zeph {

enum class VariantKind { Empty, Null, Integer, Single, Double, Boolean, Text, Date };

struct DateValue {
    double serial = 0;  // days from 30 December 1899
    bool operator==(const DateValue&) const = default;
};

class Variant {
public:
    Variant() = default;
    Variant(int v) : value_(static_cast<std::int32_t>(v)) {}
    Variant(float v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(bool v) : value_(v) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(DateValue v) : value_(v) {}

    static Variant Null() {
        Variant v;
        v.value_ = NullTag{};
        return v;
    }
    static Variant FromDate(double serial) { return Variant(DateValue{serial}); }

    VariantKind kind() const;
    bool isEmpty() const { return kind() == VariantKind::Empty; }
    bool isNull() const { return kind() == VariantKind::Null; }
    bool isNumeric() const;  // Integer, Single or Double

    // Numeric reading: empty 0, Boolean -1/0, text through ParseNumber, a date
    // its serial number. A null reads as 0 here; callers that must refuse a
    // null test isNull() first.
    double toDouble() const;
    float toSingle() const { return static_cast<float>(toDouble()); }
    // Whole number, halves to even, clamped to the 32-bit range.
    std::int32_t toInteger() const;
    // Non-zero numbers are true; a text is read as a number, except "True" and
    // "False" in any case.
    bool toBool() const;
    // Text: numbers in their shortest exact form with "." (files' form), a
    // Boolean as "True"/"False", a date in ISO form, empty and null as "".
    std::string toText() const;
    double toDate() const;  // serial; a text is read tolerantly, else 0

    // Exact comparison of kind and value.
    bool operator==(const Variant& other) const { return value_ == other.value_; }

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    std::variant<std::monostate, NullTag, std::int32_t, float, double, bool, std::string, DateValue> value_;
    friend struct VariantAccess;

public:
    // Raw access for writers that print each kind in its own form.
    const std::int32_t* integerIf() const { return std::get_if<std::int32_t>(&value_); }
    const float* singleIf() const { return std::get_if<float>(&value_); }
    const double* doubleIf() const { return std::get_if<double>(&value_); }
    const bool* boolIf() const { return std::get_if<bool>(&value_); }
    const std::string* textIf() const { return std::get_if<std::string>(&value_); }
    const DateValue* dateIf() const { return std::get_if<DateValue>(&value_); }
};

// Shortest text that reads back to the same float/double, with "." as decimal
// point, no exponent, and no "0" before the point of a magnitude below 1
// (".5", "-.25"), as the text files write numbers.
std::string FormatFileNumber(double value);
std::string FormatFileNumber(float value);

}  // namespace zeph
