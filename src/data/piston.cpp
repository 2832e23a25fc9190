#include "data/piston.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "common/model_constants.h"
#include "common/rounding.h"

namespace zeph {

namespace {

constexpr int kTableLast = 500;
constexpr double kOffset = 0.000001;         // keeps numerator and denominator away from 0

const std::array<float, kTableLast + 1>& BesselTable() {
    static const std::array<float, kTableLast + 1> table = [] {
        std::array<float, kTableLast + 1> t{};
        for (int i = 0; i <= kTableLast; ++i) {
            t[static_cast<unsigned>(i)] = static_cast<float>(std::fabs(std::cyl_bessel_j(1.0, i / 50.0)));
        }
        return t;
    }();
    return table;
}

// The level of every table point, 8.685889 * ln((2 T(m) + 1e-6) / (m/50 + 1e-6)),
// worked out once with the table so that a point costs no logarithm.
const std::array<double, kTableLast + 1>& LevelTable() {
    static const std::array<double, kTableLast + 1> levels = [] {
        const auto& table = BesselTable();
        std::array<double, kTableLast + 1> l{};
        for (int m = 0; m <= kTableLast; ++m) {
            const double t = table[static_cast<unsigned>(m)];
            l[static_cast<unsigned>(m)] = constants::kDecibelFactor * std::log((2.0 * t + kOffset) / (m / 50.0 + kOffset));
        }
        return l;
    }();
    return levels;
}

// sin(theta) of the single-precision angle in radians, for 0..90 degrees.
const std::array<float, 91>& SineTable() {
    static const std::array<float, 91> sines = [] {
        std::array<float, 91> t{};
        for (int theta = 0; theta <= 90; ++theta) {
            const float radians = static_cast<float>(theta) * constants::kPiNearestSingle / 180.0f;
            t[static_cast<unsigned>(theta)] = std::sin(radians);
        }
        return t;
    }();
    return sines;
}

}  // namespace

float PistonBesselTable(int index) {
    if (index < 0 || index > kTableLast) return 0.0f;
    return BesselTable()[static_cast<unsigned>(index)];
}

double DirettivitaPistone(float d, float f, int angleDegrees) {
    int theta = std::abs(angleDegrees);
    if (theta > 90) theta = 90;
    const float lambda = constants::kSpeedOfSound / f;
    const float x = (d / 2.0f) * 2.0f * constants::kPiNearestSingle / lambda * SineTable()[static_cast<unsigned>(theta)];
    const double m = RoundHalfEven(std::fabs(static_cast<double>(x) * 50.0));
    if (m <= kTableLast) return LevelTable()[static_cast<unsigned>(m)];
    // Past the table: the same expression on the Bessel function itself.
    const double ax = std::fabs(static_cast<double>(x));
    const double j1 = std::fabs(std::cyl_bessel_j(1.0, ax));
    return constants::kDecibelFactor * std::log((2.0 * j1 + kOffset) / (ax + kOffset));
}

}  // namespace zeph
