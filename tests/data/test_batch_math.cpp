// Column-wise elementary functions against the scalar ones they stand for:
// every length (the vector lanes leave tails of 1 to 7 values), the special
// values a circuit model can produce, and the argument's quadrant rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "data/batch_math.h"
#include "data/complex.h"

using namespace zeph;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Equal, or both NaN, or within a few units in the last place.
void ExpectSame(double actual, double expected, const char* what, std::size_t k) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " @" << k;
    } else if (std::isinf(expected)) {
        EXPECT_EQ(actual, expected) << what << " @" << k;
    } else {
        EXPECT_NEAR(actual, expected, 4e-16 * std::max(1.0, std::fabs(expected))) << what << " @" << k;
    }
}

std::vector<double> Values(std::size_t n) {
    std::vector<double> v(n);
    for (std::size_t k = 0; k < n; ++k) v[k] = (static_cast<double>(k) - 3.3) * std::pow(1.7, static_cast<double>(k % 11));
    return v;
}

// Each test runs once for every lane width this build and processor offer.
class BatchMath : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!UseBatchLanes(GetParam())) GTEST_SKIP() << GetParam() << " lanes are not available here";
    }
    void TearDown() override { UseBatchLanes(0); }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Lanes, BatchMath, ::testing::Values(1, 2, 4, 8));

TEST_P(BatchMath, EveryLengthMatchesTheScalarFunctions) {
    for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 15u, 501u}) {
        SCOPED_TRACE(n);
        const std::vector<double> x = Values(n);
        std::vector<double> positive(n), out(n, -1), sines(n), cosines(n);
        for (std::size_t k = 0; k < n; ++k) positive[k] = std::fabs(x[k]) + 1e-9;
        AtanBatch(x.data(), out.data(), n);
        for (std::size_t k = 0; k < n; ++k) ExpectSame(out[k], std::atan(x[k]), "atan", k);
        LogBatch(positive.data(), out.data(), n);
        for (std::size_t k = 0; k < n; ++k) ExpectSame(out[k], std::log(positive[k]), "log", k);
        SinCosBatch(x.data(), sines.data(), cosines.data(), n);
        for (std::size_t k = 0; k < n; ++k) {
            ExpectSame(sines[k], std::sin(x[k]), "sin", k);
            ExpectSame(cosines[k], std::cos(x[k]), "cos", k);
        }
        // In place, the angles' array taking the sines.
        std::vector<double> angles = x;
        SinCosBatch(angles.data(), angles.data(), cosines.data(), n);
        for (std::size_t k = 0; k < n; ++k) ExpectSame(angles[k], std::sin(x[k]), "sin in place", k);
    }
}

TEST_P(BatchMath, SpecialValuesAsTheScalarFunctionsGiveThem) {
    const std::vector<double> x = {0.0, -0.0, kInf, -kInf, kNaN, 1e-300, 1e300, -1.0, 1.0};
    std::vector<double> out(x.size());
    AtanBatch(x.data(), out.data(), x.size());
    for (std::size_t k = 0; k < x.size(); ++k) ExpectSame(out[k], std::atan(x[k]), "atan", k);
    LogBatch(x.data(), out.data(), x.size());
    for (std::size_t k = 0; k < x.size(); ++k) ExpectSame(out[k], std::log(x[k]), "log", k);
}

TEST_P(BatchMath, ArgumentsFollowTheScalarQuadrantRule) {
    // Zero real part gives 0 whatever the imaginary part; a negative real
    // part adds 180 degrees; NaN parts behave as in the scalar form.
    const std::vector<Complex> values = {{1, 1},  {-1, 1},   {-1, -1},      {1, -1},  {0, 5},    {0, -5}, {-0.0, 2},
                                         {3, 0},  {-3, 0},   {-3, -0.0},    {kNaN, 1}, {1, kNaN}, {1e-300, 1},
                                         {1, 1e300}, {-kInf, 1}, {2.5e-7, -4e3}};
    ComplexColumns columns(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) columns.Set(k, values[k]);
    std::vector<double> degrees;
    ComplexArgDegBatch(columns, degrees);
    ASSERT_EQ(degrees.size(), values.size());
    for (std::size_t k = 0; k < values.size(); ++k) ExpectSame(degrees[k], ComplexArgDeg(values[k]), "arg", k);
}

// The arguments themselves, in both forms: the quadrant a real part's sign
// gives (-90 to 270 degrees), a signed zero kept where the real part is
// positive, and +0 wherever the real part is 0 or NaN, whatever the
// imaginary part is.
TEST_P(BatchMath, ArgumentsKeepTheirQuadrantAndTheSignOfZero) {
    struct Case {
        Complex z;
        double degrees;  // NaN: the argument is NaN
    };
    const Case cases[] = {
        {{1, 1}, 45},       {{-1, 1}, 135},    {{-1, -1}, 225},   {{1, -1}, -45},  {{2, 0.0}, 0.0},
        {{2, -0.0}, -0.0},  {{0, -5}, 0.0},    {{-0.0, 2}, 0.0},  {{0, kNaN}, 0.0}, {{0, kInf}, 0.0},
        {{kNaN, 1}, 0.0},   {{1, kNaN}, kNaN}, {{-3, -0.0}, 180}, {{-kInf, 1}, 180}, {{1e-300, 1}, 90},
    };
    ComplexColumns columns(std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) columns.Set(k, cases[k].z);
    std::vector<double> batch;
    ComplexArgDegBatch(columns, batch);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        for (const double actual : {ComplexArgDeg(c.z), batch[k]}) {
            SCOPED_TRACE(testing::Message() << c.z.re << "," << c.z.im);
            if (std::isnan(c.degrees)) {
                EXPECT_TRUE(std::isnan(actual)) << actual;
            } else if (c.degrees == 0) {
                EXPECT_EQ(actual, 0.0);
                EXPECT_EQ(std::signbit(actual), std::signbit(c.degrees));
            } else {
                EXPECT_NEAR(actual, c.degrees, 1e-9);
            }
        }
    }
}
