/*
 * Builds the 501-point logarithmic grid and its natural logarithms once, on first use, and finds
 * the first point at or above a frequency; logs come from the stored single values.
 */
#include "common/frequency_grid.h"

#include <algorithm>
#include <cmath>

namespace zeph {

namespace {

std::array<float, kGridPoints> BuildGrid() {
    std::array<float, kGridPoints> grid{};
    // ln(100000)/2.302585093 is log10(100000) = 5, so each step multiplies by 10^(5/500) ≈ 1.0233
    // across five decades.
    const double ratio = std::pow(10.0, std::log(100000.0) / 2.302585093 / 500.0);
    double f = 2.0;
    for (int i = 0; i < kGridPoints; ++i) {
        grid[static_cast<unsigned>(i)] = static_cast<float>(f);
        f *= ratio;
    }
    return grid;
}

std::array<double, kGridPoints> BuildGridLogs() {
    std::array<double, kGridPoints> logs{};
    const std::array<float, kGridPoints>& grid = FrequencyGrid();
    for (std::size_t i = 0; i < logs.size(); ++i) logs[i] = std::log(static_cast<double>(grid[i]));
    return logs;
}

}  // namespace

const std::array<float, kGridPoints>& FrequencyGrid() {
    static const std::array<float, kGridPoints> grid = BuildGrid();
    return grid;
}

int GridPointAtOrAbove(float f) {
    // NaN compares false with every point, so it is mapped to kGridPoints explicitly.
    if (std::isnan(f)) return kGridPoints;
    const std::array<float, kGridPoints>& grid = FrequencyGrid();
    return static_cast<int>(std::lower_bound(grid.begin(), grid.end(), f) - grid.begin());
}

const std::array<double, kGridPoints>& FrequencyGridLogs() {
    static const std::array<double, kGridPoints> logs = BuildGridLogs();
    return logs;
}

}  // namespace zeph
