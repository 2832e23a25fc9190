#pragma once
// The frequency grid shared by the graphs and the driver: 501 points from
// 2 Hz to 200 kHz, 100 points a decade.
#include <array>

namespace zeph {

constexpr int kGridPoints = 501;
constexpr int kGridLast = 500;  // highest point index ("Points")

// f(0) = 2 Hz and each further point the previous one times
// r = 10^(ln(100000) / 2.302585093 / 500), the running product held in double
// precision and each point stored in single precision. The decade points 20,
// 200, 2000, 20000 and 200000 Hz come out exact.
const std::array<float, kGridPoints>& FrequencyGrid();

// The natural logarithm of each grid point's frequency (of its single).
const std::array<double, kGridPoints>& FrequencyGridLogs();

// The first grid point at or above frequency f (kGridPoints when none is;
// none is for a frequency that is not a number).
int GridPointAtOrAbove(float f);

// Frequency of one grid point; `point` must lie in 0..500.
inline float GridFrequency(int point) { return FrequencyGrid()[static_cast<unsigned>(point)]; }

}  // namespace zeph
