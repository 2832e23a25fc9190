/*
 * Checks that the shared frequency grid lands exactly on each decade, every 100 points, and rises
 * strictly across all points.
 */
#include <gtest/gtest.h>

#include "common/frequency_grid.h"

using namespace zeph;

TEST(FrequencyGrid, DecadePointsAreExact) {
    const auto& f = FrequencyGrid();
    EXPECT_EQ(f[0], 2.0f);
    EXPECT_EQ(f[100], 20.0f);
    EXPECT_EQ(f[200], 200.0f);
    EXPECT_EQ(f[300], 2000.0f);
    EXPECT_EQ(f[400], 20000.0f);
    EXPECT_EQ(f[500], 200000.0f);
    // Off-decade points are log-spaced: 2·10^(270/100) ≈ 1002.37.
    EXPECT_NEAR(f[270], 1002.3745f, 0.0001f);
    for (int i = 1; i < kGridPoints; ++i) EXPECT_LT(f[i - 1], f[i]);
}
