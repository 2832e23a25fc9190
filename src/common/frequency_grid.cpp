#include "common/frequency_grid.h"

#include <cmath>

namespace zeph {

namespace {

std::array<float, kGridPoints> BuildGrid() {
    std::array<float, kGridPoints> grid{};
    const double ratio = std::pow(10.0, std::log(100000.0) / 2.302585093 / 500.0);
    double f = 2.0;
    for (int i = 0; i < kGridPoints; ++i) {
        grid[static_cast<unsigned>(i)] = static_cast<float>(f);
        f *= ratio;
    }
    return grid;
}

}  // namespace

const std::array<float, kGridPoints>& FrequencyGrid() {
    static const std::array<float, kGridPoints> grid = BuildGrid();
    return grid;
}

}  // namespace zeph
