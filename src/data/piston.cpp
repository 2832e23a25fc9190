#include "data/piston.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "common/rounding.h"

namespace zeph {

namespace {

constexpr int kTableLast = 500;
constexpr float kSpeedOfSound = 344.0f;
constexpr double kDecibelFactor = 8.685889;  // 20 / ln 10
constexpr double kOffset = 0.000001;         // keeps numerator and denominator away from 0
constexpr float kPiSingle = 3.14159265f;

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

}  // namespace

float PistonBesselTable(int index) {
    if (index < 0 || index > kTableLast) return 0.0f;
    return BesselTable()[static_cast<unsigned>(index)];
}

double DirettivitaPistone(float d, float f, int angleDegrees) {
    const auto& table = BesselTable();
    int theta = std::abs(angleDegrees);
    if (theta > 90) theta = 90;
    const float lambda = kSpeedOfSound / f;
    const float radians = static_cast<float>(theta) * kPiSingle / 180.0f;
    const float x = (d / 2.0f) * 2.0f * kPiSingle / lambda * std::sin(radians);
    const double m = RoundHalfEven(std::fabs(static_cast<double>(x) * 50.0));
    if (m <= kTableLast) {
        const float t = table[static_cast<unsigned>(m)];
        return kDecibelFactor * std::log((2.0 * t + kOffset) / (m / 50.0 + kOffset));
    }
    // Past the table: the same expression on the Bessel function itself.
    const double ax = std::fabs(static_cast<double>(x));
    const double j1 = std::fabs(std::cyl_bessel_j(1.0, ax));
    return kDecibelFactor * std::log((2.0 * j1 + kOffset) / (ax + kOffset));
}

}  // namespace zeph
