#pragma once
// Arithmetic for calculations that run with errors skipped: a step that fails
// (division by zero, square root or logarithm out of range, an overflow, a
// value that is not a finite number) leaves its target as it was, and the
// calculation goes on with the next step.
//
// A `Checked` value carries a double and whether every operation that made it
// succeeded. Once failed, it stays failed through every later operation, and
// `StoreTo` refuses to store it. A step therefore reads
//
//     (Checked(1.0) / (1.0 / qts - 1.0 / qes)).StoreTo(qms);
//
// and leaves `qms` untouched when Qts equals Qes.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>

#include "common/variant.h"

namespace zeph {

class Checked {
public:
    Checked(double value) : value_(value), ok_(std::isfinite(value)) {}  // NOLINT: implicit on purpose
    static Checked Failed() { return Checked(0.0, false); }

    bool ok() const { return ok_; }
    // The value; meaningful only when ok().
    double value() const { return value_; }

    // Stores the value when it is good and fits the target; returns whether it did.
    bool StoreTo(double& target) const {
        if (!ok_) return false;
        target = value_;
        return true;
    }
    bool StoreTo(float& target) const {
        if (!ok_ || std::fabs(value_) > static_cast<double>(FLT_MAX)) return false;
        target = static_cast<float>(value_);
        return true;
    }

    friend Checked operator+(Checked a, Checked b) { return Make(a.value_ + b.value_, a.ok_ && b.ok_); }
    friend Checked operator-(Checked a, Checked b) { return Make(a.value_ - b.value_, a.ok_ && b.ok_); }
    friend Checked operator*(Checked a, Checked b) { return Make(a.value_ * b.value_, a.ok_ && b.ok_); }
    // Division by an exact zero fails, 0/0 included.
    friend Checked operator/(Checked a, Checked b) {
        if (!a.ok_ || !b.ok_ || b.value_ == 0.0) return Failed();
        return Make(a.value_ / b.value_, true);
    }
    Checked operator-() const { return Make(-value_, ok_); }

private:
    Checked(double value, bool ok) : value_(value), ok_(ok) {}
    static Checked Make(double value, bool ok) { return Checked(value, ok && std::isfinite(value)); }

    double value_;
    bool ok_;

    friend Checked Sqrt(Checked x);
    friend Checked Log(Checked x);
    friend Checked Log10(Checked x);
    friend Checked Pow(Checked x, Checked y);
    friend Checked Abs(Checked x);
    friend Checked Int(Checked x);
};

// Square root; a negative argument fails.
inline Checked Sqrt(Checked x) {
    if (!x.ok_ || x.value_ < 0.0) return Checked::Failed();
    return Checked::Make(std::sqrt(x.value_), true);
}
// Natural logarithm; an argument of 0 or less fails.
inline Checked Log(Checked x) {
    if (!x.ok_ || x.value_ <= 0.0) return Checked::Failed();
    return Checked::Make(std::log(x.value_), true);
}
// Log(x) in two steps, for logarithms formed a column at a time (see
// batch_math.h): LogArgument gives what to take the logarithm of (1 where
// Log would fail), BatchedLog the result Log(x) would give.
inline double LogArgument(const Checked& x) { return x.ok() && x.value() > 0.0 ? x.value() : 1.0; }
inline Checked BatchedLog(const Checked& x, double logOfArgument) {
    return x.ok() && x.value() > 0.0 ? Checked(logOfArgument) : Checked::Failed();
}
inline Checked Log10(Checked x) {
    if (!x.ok_ || x.value_ <= 0.0) return Checked::Failed();
    return Checked::Make(std::log10(x.value_), true);
}
// Power; a negative base with a fractional exponent, or 0 to a negative
// power, fails.
inline Checked Pow(Checked x, Checked y) {
    if (!x.ok_ || !y.ok_) return Checked::Failed();
    if (x.value_ < 0.0 && std::trunc(y.value_) != y.value_) return Checked::Failed();
    if (x.value_ == 0.0 && y.value_ < 0.0) return Checked::Failed();
    return Checked::Make(std::pow(x.value_, y.value_), true);
}
inline Checked Abs(Checked x) { return Checked::Make(std::fabs(x.value_), x.ok_); }
// Integer part, rounded towards minus infinity.
inline Checked Int(Checked x) { return Checked::Make(std::floor(x.value_), x.ok_); }

// Checks of a whole column of results that were formed in plain arithmetic:
// a loop computes every point unchecked, one check of each column finds
// whether a step would have failed, and a column that fails is computed
// again in checked arithmetic. Each is true when every value lies within
// low..high; a value that is not a number fails. They are built for the
// processor's widest vector lanes whoever calls them.
bool AllWithin(const double* values, std::size_t n, double low, double high);
bool AllWithin(const float* values, std::size_t n, float low, float high);

// The bounds of a term a checked step stores into a single: a plain result
// converted to single precision shows an overflow as an infinity, and a
// value of exactly the largest single may have been rounded down to it, so
// the check stops one step short.
inline constexpr float kLargestSingleTerm = 3.40282326e38f;  // the single just below FLT_MAX
static_assert(static_cast<double>(FLT_MAX) - static_cast<double>(kLargestSingleTerm) == 0x1p104);
// The bounds of a logarithm's argument whose logarithm is a finite number.
inline constexpr double kSmallestLogArgument = std::numeric_limits<double>::denorm_min();

// A tagged value read as a single-precision number. Empty, null and
// non-numeric texts read as 0 (through the tagged value's own rules); a value
// that does not fit single precision reads as 0 as well, since its conversion
// is a failed step.
inline float ReadSingle(const Variant& value) {
    const double v = value.toDouble();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return 0.0f;
    return static_cast<float>(v);
}

}  // namespace zeph
