// Checked arithmetic: a failing step leaves its target as it was.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "data/checked_math.h"

using namespace zeph;

// Each case builds an expression with Checked and states whether it should still be valid.
// Division by zero, a negative root or log, overflow, NaN or infinite input, a fractional power of
// a negative number and zero to a negative power all fail.
TEST(CheckedMath, FailuresPropagateAndAreNeverStored) {
    struct Case {
        const char* name;
        Checked value;
        bool ok;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"1/0", Checked(1.0) / 0.0, false},
        {"0/0", Checked(0.0) / 0.0, false},
        {"-1/0", Checked(-1.0) / 0.0, false},
        {"sqrt(-1)", Sqrt(-1.0), false},
        {"sqrt(0)", Sqrt(0.0), true},
        {"log(0)", Log(0.0), false},
        {"log10(-2)", Log10(-2.0), false},
        {"log(1)", Log(1.0), true},
        {"overflow", Checked(1e308) * 10.0, false},
        {"NaN input", Checked(nan), false},
        {"infinite input", Checked(inf) - 1.0, false},
        {"(-8)^0.25", Pow(-8.0, 0.25), false},
        {"(-2)^3", Pow(-2.0, 3.0), true},
        {"0^-1", Pow(0.0, -1.0), false},
        {"failure survives later steps", Abs(Int(Sqrt(-4.0) + 10.0) * 0.0), false},
        {"a good chain", Abs(Checked(-9.0) / 3.0), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ok(), c.ok) << c.name;
        // Targets start at 42, so an unchanged value proves a failing StoreTo wrote nothing.
        double d = 42;
        float f = 42;
        EXPECT_EQ(c.value.StoreTo(d), c.ok) << c.name;
        EXPECT_EQ(c.value.StoreTo(f), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(d, 42);
            EXPECT_EQ(f, 42);
        }
    }
    EXPECT_EQ((Abs(Checked(-9.0) / 3.0)).value(), 3.0);
    // Int rounds down: -2.5 gives -3.
    EXPECT_EQ(Int(Checked(-2.5)).value(), -3.0);
}

TEST(CheckedMath, SinglePrecisionTargetsRefuseWhatDoesNotFit) {
    float f = 1;
    // 1e39 is beyond the single range, so StoreTo refuses it for a float but takes it for a
    // double.
    EXPECT_FALSE(Checked(1e39).StoreTo(f));
    EXPECT_EQ(f, 1);
    double d = 1;
    EXPECT_TRUE(Checked(1e39).StoreTo(d));
    EXPECT_TRUE(Checked(FLT_MAX).StoreTo(f));
    EXPECT_TRUE(Checked(1e-50).StoreTo(f));  // underflows to 0 like any single
    EXPECT_EQ(f, 0);
}

TEST(CheckedMath, ReadSingleOfTaggedValues) {
    // Empty, Null, non-numeric text and the out-of-range 1e40 read as 0. "7,5" reads as 7.5, and
    // true reads as -1.
    EXPECT_EQ(ReadSingle(Variant()), 0.0f);
    EXPECT_EQ(ReadSingle(Variant::Null()), 0.0f);
    EXPECT_EQ(ReadSingle(Variant("abc")), 0.0f);
    EXPECT_EQ(ReadSingle(Variant("7,5")), 7.5f);
    EXPECT_EQ(ReadSingle(Variant(true)), -1.0f);
    EXPECT_EQ(ReadSingle(Variant(1e40)), 0.0f);
    EXPECT_EQ(ReadSingle(Variant(3)), 3.0f);
}

// The column check: one value outside the bounds, wherever it stands in the
// column (in the vector lanes or in the points left over after them), fails
// the whole column; the bounds themselves pass.
template <typename T>
void CheckColumnsWithOneMiss() {
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const T inf = std::numeric_limits<T>::infinity();
    const T low = -2, high = 3;
    struct Case {
        const char* name;
        T value;
        bool within;
    };
    const Case cases[] = {
        {"low bound", low, true},
        {"high bound", high, true},
        {"just below", std::nextafter(low, -inf), false},
        {"just above", std::nextafter(high, inf), false},
        {"NaN", nan, false},
        {"-NaN", -nan, false},
        {"+inf", inf, false},
        {"-inf", -inf, false},
    };
    // Every column length from 1 to 19, with the odd value at each position in turn.
    for (std::size_t n = 1; n <= 19; ++n) {
        for (std::size_t at = 0; at < n; ++at) {
            for (const Case& c : cases) {
                std::vector<T> column(n, T(1));
                column[at] = c.value;
                EXPECT_EQ(AllWithin(column.data(), n, low, high), c.within) << c.name << " at " << at << " of " << n;
            }
        }
    }
    // A null pointer with zero length passes, as an empty column.
    EXPECT_TRUE(AllWithin(static_cast<const T*>(nullptr), 0, low, high)) << "an empty column";
}

TEST(ColumnCheck, OneValueOutsideTheBoundsFailsTheColumnWhereverItStands) {
    CheckColumnsWithOneMiss<double>();
    CheckColumnsWithOneMiss<float>();
}
