// Complex arithmetic, second-order transfer functions, piston directivity and
// tension-spline resampling.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <stdexcept>

#include "data/complex.h"
#include "data/piston.h"
#include "data/tension_spline.h"
#include "data/transfer_functions.h"

using namespace zeph;

// Points on the imaginary axis give 0 rather than ±90, the negative real axis gives 180, and the
// third quadrant gives 225 rather than -135, while the fourth quadrant stays negative (-45).
TEST(ComplexArithmetic, ArgumentFollowsItsQuadrantRules) {
    struct Case {
        Complex z;
        double degrees;
    };
    const Case cases[] = {{{0, 5}, 0},   {{0, -5}, 0},      {{-1, 0}, 180},   {{-1, -1}, 225},
                          {{1, 1}, 45},  {{1, -1}, -45},    {{-1, 1}, 135},   {{2, 0}, 0}};
    for (const auto& c : cases) {
        // The streamed real and imaginary parts name the case that failed.
        EXPECT_NEAR(ComplexArgDeg(c.z), c.degrees, 1e-9) << c.z.re << "," << c.z.im;
    }
    // A 3-4-5 triangle: sqrt(9 + 16) = 5, exact in double.
    EXPECT_DOUBLE_EQ(ComplexAbs({3, -4}), 5.0);
}

TEST(ComplexArithmetic, OperationsAndGuardedDivision) {
    const Complex a{1, 2}, b{3, -1};
    // (1 + 2i)(3 - i) = 3 - i + 6i - 2i² = 5 + 5i.
    Complex p = ComplexMul(a, b);
    EXPECT_DOUBLE_EQ(p.re, 5);
    EXPECT_DOUBLE_EQ(p.im, 5);
    Complex s = ComplexSub(a, b);
    EXPECT_DOUBLE_EQ(s.re, -2);
    EXPECT_DOUBLE_EQ(s.im, 3);
    Complex q = ComplexDiv(p, b);  // back to a, slightly smaller through the guard
    // The 1e-6 tolerance on each part together with the strict less-than on the modulus pins the
    // quotient just below a.
    EXPECT_NEAR(q.re, 1, 1e-6);
    EXPECT_NEAR(q.im, 2, 1e-6);
    EXPECT_LT(ComplexAbs(q), ComplexAbs(a));

    // A zero divisor gives exactly 0 + 0i, with no infinity or NaN.
    Complex zero = ComplexDiv({1, 0}, {0, 0});
    EXPECT_EQ(zero.re, 0);
    EXPECT_EQ(zero.im, 0);
    Complex one = ComplexDiv({1, 0}, {1, 0});
    // 1 / 1 gives 1 / (1 + 1e-6): for a divisor of modulus 1, the guard adds 1e-6 to the
    // denominator.
    EXPECT_DOUBLE_EQ(one.re, 1 / (1 + 1e-6));
    EXPECT_EQ(one.im, 0);

    // Two 8-ohm loads in parallel: 8 × 8 / 16 = 4, off by the division guard only.
    Complex half = ComplexParallel({8, 0}, {8, 0});
    EXPECT_NEAR(half.re, 4, 1e-6);
    // A short in parallel gives exactly 0.
    Complex shorted = ComplexParallel({8, 0}, {0, 0});
    EXPECT_EQ(shorted.re, 0);
    // Series is the plain sum: (1 + 2i) + (3 - i) = 4 + i.
    Complex series = ComplexSeries(a, b);
    EXPECT_DOUBLE_EQ(series.re, 4);
    EXPECT_DOUBLE_EQ(series.im, 1);

    // Magnitude 2 at 90 degrees lies on the imaginary axis; the 1e-12 tolerance absorbs the
    // rounding of cos(π/2).
    Complex polar = ComplexFromPolar(2, 90);
    EXPECT_NEAR(polar.re, 0, 1e-12);
    EXPECT_NEAR(polar.im, 2, 1e-12);
}

TEST(TransferFunctions, LevelAndPhaseAtTheCorner) {
    // At the corner (f equals fc, both 50 Hz) a second-order section's magnitude is Q times its
    // gain, so the level is 20 log10(Q) + gain. For example, Q 0.5 with gain -3 gives -6.02 - 3 =
    // -9.02 dB. The phase there is +90 for the high-pass and -90 for the low-pass, whatever Q is.
    for (float q : {0.5f, 0.707f, 1.0f, 2.0f}) {
        for (float gain : {0.0f, -3.0f}) {
            float level = 0, phase = 0;
            HighPass2(50, q, gain, 50, level, phase);
            EXPECT_NEAR(level, 20 * std::log10(q) + gain, 1e-4) << q;
            EXPECT_NEAR(phase, 90, 1e-4);
            LowPass2(50, q, gain, 50, level, phase);
            EXPECT_NEAR(level, 20 * std::log10(q) + gain, 1e-4) << q;
            EXPECT_NEAR(phase, -90, 1e-4);
        }
    }
}

TEST(TransferFunctions, AsymptotesAndPhaseRange) {
    float level = 0, phase = 0;
    // A decade below a 100 Hz high-pass corner, the 40 dB per decade slope gives about -40 dB; Q
    // 0.707 changes little there.
    HighPass2(100, 0.707f, 0, 10, level, phase);
    EXPECT_NEAR(level, -40, 0.05);
    // A decade above the low-pass corner: -40 dB plus the gain of 2, so -38.
    LowPass2(100, 0.707f, 2, 1000, level, phase);
    EXPECT_NEAR(level, -38, 0.05);

    // Far below the high-pass corner the phase nears +180 from below; far above, it goes to 0 at 0
    // dB. The low-pass mirrors this, from 0 down toward -180.
    HighPass2(100, 0.707f, 0, 2, level, phase);
    EXPECT_GT(phase, 170);
    EXPECT_LT(phase, 180);
    HighPass2(100, 0.707f, 0, 20000, level, phase);
    EXPECT_NEAR(phase, 0, 1);
    EXPECT_NEAR(level, 0, 0.01);
    LowPass2(100, 0.707f, 0, 2, level, phase);
    EXPECT_NEAR(phase, 0, 2);
    EXPECT_NEAR(level, 0, 0.01);
    LowPass2(100, 0.707f, 0, 20000, level, phase);
    EXPECT_LT(phase, -179);

    // The high-pass phase falls steadily from +180 to 0 across the corner.
    float previous = 181;
    // 10% steps from 2 Hz to 200 kHz, about 121 points. The start value 181 lets the first point
    // pass, and each phase must be strictly below the one before it while staying positive.
    for (float f = 2; f < 200000; f *= 1.1f) {
        HighPass2(100, 0.707f, 0, f, level, phase);
        EXPECT_LT(phase, previous) << f;
        EXPECT_GT(phase, 0);
        previous = phase;
    }
}

TEST(PistonDirectivity, TableValues) {
    // The test below maps x = 3.84 and 10.0 to entries 192 and 500, so entries step x by 0.02:
    // entry 100 is x = 2, where J1 ≈ 0.5767. Entry 250 (x = 5) holds 0.3276, the size of J1 there.
    EXPECT_EQ(PistonBesselTable(0), 0.0f);
    EXPECT_NEAR(PistonBesselTable(1), 0.0099995f, 1e-7);
    EXPECT_NEAR(PistonBesselTable(10), 0.0995008f, 1e-7);
    EXPECT_NEAR(PistonBesselTable(100), 0.5767248f, 1e-7);
    EXPECT_NEAR(PistonBesselTable(192), 0.0033369f, 1e-7);
    EXPECT_NEAR(PistonBesselTable(250), 0.3275791f, 1e-7);
    EXPECT_NEAR(PistonBesselTable(500), 0.0434727f, 1e-7);
}

TEST(PistonDirectivity, LevelsAndSymmetry) {
    // 0.2 m at 30 degrees and 1 kHz gives x ≈ 0.91 and 2J1(x)/x ≈ 0.896, about -0.94 dB.
    EXPECT_NEAR(DirettivitaPistone(0.2f, 1000, 30), -0.94, 0.01);
    // On axis the result is exactly 0; a zero diameter gives 0 at any angle; negative angles
    // mirror positive ones; angles past 90 give the 90-degree value.
    EXPECT_EQ(DirettivitaPistone(0.2f, 1000, 0), 0.0);
    EXPECT_EQ(DirettivitaPistone(0.0f, 5000, 45), 0.0);
    EXPECT_EQ(DirettivitaPistone(0.2f, 1000, -30), DirettivitaPistone(0.2f, 1000, 30));
    EXPECT_EQ(DirettivitaPistone(0.2f, 1000, 120), DirettivitaPistone(0.2f, 1000, 90));

    // x = pi * d * f / c at 90 degrees: choose f so that m lands on 192 and 500.
    const float d = 0.1f;
    // Solves x = π d f / c for f with c = 344 and sin 90 = 1. For example, x = 10 with d = 0.1
    // needs f ≈ 10950 Hz.
    auto frequencyFor = [&](double x) { return static_cast<float>(x * 344.0 / (3.14159265 * d)); };
    // 2 × 0.0033369 / 3.84 ≈ 0.00174, which is -55.2 dB.
    EXPECT_NEAR(DirettivitaPistone(d, frequencyFor(3.84), 90), -55.2, 0.1);
    // 2 × 0.0434727 / 10 ≈ 0.0087, which is -41.2 dB.
    EXPECT_NEAR(DirettivitaPistone(d, frequencyFor(10.0), 90), -41.2, 0.1);
}

TEST(PistonDirectivity, ContinuesSmoothlyPastTheTable) {
    // 0.2 m at 30 degrees leaves the table near 11 kHz. The last table point
    // (x = 10.00) and the first one past it (x = 10.02) lie close together;
    // the old extrapolation dropped by 54 dB there.
    const float d = 0.2f;
    // The extra 0.5 is sin 30, so x = 10 again needs about 10950 Hz for d = 0.2.
    auto frequencyFor = [&](double x) { return static_cast<float>(x * 344.0 / (3.14159265 * d * 0.5)); };
    const double inside = DirettivitaPistone(d, frequencyFor(10.0), 30);
    const double outside = DirettivitaPistone(d, frequencyFor(10.02), 30);
    EXPECT_NEAR(inside, -41.2, 0.1);
    // The two levels, one table step apart in x, may differ by under 3 dB.
    EXPECT_LT(std::fabs(outside - inside), 3.0);
    // Beyond the table it is still 20*log10|2*J1(x)/x|.
    const double x = 3.14159265 * 0.2 * 20000 / 344 * 0.5;
    const double exact = 20 * std::log10(2 * std::fabs(std::cyl_bessel_j(1.0, x)) / x);
    EXPECT_NEAR(DirettivitaPistone(d, 20000, 30), exact, 0.05);
}

TEST(TensionSpline, HitsTheKnotsAndKeepsTheEnds) {
    std::vector<PuntoCurva> in(201);
    for (int k = 0; k < 201; ++k) {
        // 201 knots a hundredth of a decade apart, from 20 Hz to 2 kHz.
        const double f = 20 * std::pow(10.0, k / 100.0);
        in[static_cast<unsigned>(k)] = {f, 3 * std::sin(k / 7.0) + 0.01 * k * k};
    }
    std::vector<PuntoCurva> out(501);
    // With tension 30 and 501 outputs, output i sits at knot position i × 200 / 500. So even knot
    // k lands exactly on output 2.5k: knot 2 on output 5, knot 200 on output 500. x is resampled
    // along the knot index as y is, so log-spaced knots give log-spaced outputs.
    RicampionaCurva(in, 30, out);
    EXPECT_EQ(out[0].x, in[0].x);
    EXPECT_EQ(out[0].y, in[0].y);
    EXPECT_EQ(out[500].y, in[200].y);
    for (int k = 0; k <= 200; k += 2) {
        const auto i = static_cast<unsigned>(k * 500 / 200);
        EXPECT_NEAR(out[i].y, in[static_cast<unsigned>(k)].y, 1e-6) << k;
        EXPECT_NEAR(out[i].x, in[static_cast<unsigned>(k)].x, 1e-6 * in[static_cast<unsigned>(k)].x) << k;
    }
    // Knot 2 again, at the tighter tolerance of 1e-9.
    EXPECT_NEAR(out[5].y, in[2].y, 1e-9);
}

TEST(TensionSpline, StraightLineAndMonotoneDataDoNotOvershoot) {
    std::vector<PuntoCurva> line(11);
    for (int k = 0; k <= 10; ++k) line[static_cast<unsigned>(k)] = {100.0 + 10 * k, 2.0 - 0.5 * k};
    std::vector<PuntoCurva> coefficients;
    // For knots on a straight line every coefficient is 0, so the spline adds nothing to linear
    // interpolation.
    CoefficientiSpline(line, coefficients, 30);
    for (const auto& c : coefficients) {
        EXPECT_NEAR(c.x, 0, 1e-9);
        EXPECT_NEAR(c.y, 0, 1e-9);
    }
    std::vector<PuntoCurva> out(41);
    RicampionaCurva(line, 30, out);
    for (unsigned i = 0; i < out.size(); ++i) {
        // 41 outputs over 11 knots fall every 2.5 in x and every 0.125 in y.
        EXPECT_NEAR(out[i].x, 100.0 + 100.0 * i / 40, 1e-9);
        EXPECT_NEAR(out[i].y, 2.0 - 5.0 * i / 40, 1e-9);
    }

    // Monotone measured-like data on 201 points (a roll-off and a soft knee):
    // every resampled point stays between the two knots around it.
    for (int shape = 0; shape < 2; ++shape) {
        std::vector<PuntoCurva> data(201);
        for (int k = 0; k <= 200; ++k) {
            const double f = 20 * std::pow(10.0, k / 100.0);
            // Shape 0 is a 40 log10 roll-off with its corner at 100 Hz, rising toward 0. Shape 1
            // is a tanh step centred on knot 100, six knots wide. Both rise with k.
            const double y = shape == 0 ? 40 * std::log10(f / std::sqrt(f * f + 100 * 100))
                                        : std::tanh((k - 100) / 6.0);
            data[static_cast<unsigned>(k)] = {f, y};
        }
        std::vector<PuntoCurva> smooth(501);
        RicampionaCurva(data, 30, smooth);
        for (unsigned i = 1; i < smooth.size(); ++i) {
            EXPECT_GE(smooth[i].y, smooth[i - 1].y - 1e-9) << shape << " " << i;
            // Output i lies at knot position 0.4 × i; k is the knot at or below it, and next the
            // one above, held at 200 at the end.
            const unsigned k = i * 200 / 500;
            const unsigned next = std::min(k + 1, 200u);
            EXPECT_GE(smooth[i].y, data[k].y - 1e-9) << shape << " " << i;
            EXPECT_LE(smooth[i].y, data[next].y + 1e-9) << shape << " " << i;
        }
    }
}

TEST(TensionSpline, SmallInputsAndBadTension) {
    std::vector<PuntoCurva> two = {{0, 0}, {10, 20}};
    std::vector<PuntoCurva> out(5);
    // With two knots the output is the straight line between them, so out[2] lies halfway, at (5,
    // 10).
    RicampionaCurva(two, 30, out);
    EXPECT_NEAR(out[2].x, 5, 1e-12);
    EXPECT_NEAR(out[2].y, 10, 1e-12);

    std::vector<PuntoCurva> one = {{3, 4}};
    RicampionaCurva(one, 30, out);
    // One knot fills every output with its value, all five of them.
    EXPECT_EQ(out[4].y, 4);

    std::vector<PuntoCurva> untouched(3, PuntoCurva{7, 7});
    // An empty input leaves the output untouched.
    RicampionaCurva({}, 30, untouched);
    EXPECT_EQ(untouched[1].x, 7);

    // The tension must be positive: both 0 and -1 throw.
    EXPECT_THROW(RicampionaCurva(two, 0, out), std::invalid_argument);
    EXPECT_THROW(RicampionaCurva(two, -1, out), std::invalid_argument);
}

TEST(TensionSpline, TridiagonalSolveAndZeroPivot) {
    // [2 1 0; 1 2 1; 0 1 2] s = r with s = (1, 2, 3).
    std::vector<double> sub = {0, 1, 1}, diag = {2, 2, 2}, super = {1, 1, 0};
    // Rows give 2 + 2 = 4, 1 + 4 + 3 = 8 and 2 + 6 = 8. The y column is twice the x one, so its
    // solution is (2, 4, 6).
    std::vector<PuntoCurva> right = {{4, 8}, {8, 16}, {8, 16}}, solution;
    EXPECT_TRUE(RisolviTridiagonale(sub, diag, super, right, solution));
    EXPECT_NEAR(solution[0].x, 1, 1e-12);
    EXPECT_NEAR(solution[1].x, 2, 1e-12);
    EXPECT_NEAR(solution[2].y, 6, 1e-12);

    std::vector<double> zero = {0, 2, 2};
    // A zero first pivot makes the solve return false, and solution[1].x is 0 afterwards.
    EXPECT_FALSE(RisolviTridiagonale(sub, zero, super, right, solution));
    EXPECT_EQ(solution[1].x, 0);
}

TEST(TransferFunctions, FusedHighAndLowPassEqualTheSums) {
    struct Case {
        float fcHigh, qHigh, fcLow, qLow;
    };
    // The cases include a low-pass corner far above the band, corners that cross (1000 over 900)
    // and extreme Q values. Each is swept over 501 log-spaced points from 2 Hz to 200 kHz.
    const Case cases[] = {{30, 0.4f, 99999, 0.707f}, {20, 0.707f, 4000, 0.7f}, {50, 1.5f, 300, 3.0f},
                          {2, 0.2f, 200000, 0.5f},   {1000, 0.3f, 900, 0.6f}};
    for (const auto& c : cases) {
        for (int i = 0; i <= 500; ++i) {
            const float f = 2.0f * std::pow(10.0f, i / 100.0f);
            float hl = 0, hp = 0, ll = 0, lp = 0, level = 0, phase = 0;
            HighPass2(c.fcHigh, c.qHigh, 0, f, hl, hp);
            LowPass2(c.fcLow, c.qLow, 0, f, ll, lp);
            // With the low-pass on, the fused call must match the separate sections' levels and
            // phases added together, within 2e-3. With it off, only the high-pass remains.
            HighLowPass2(c.fcHigh, c.qHigh, true, c.fcLow, c.qLow, f, level, phase);
            ASSERT_NEAR(level, hl + ll, 2e-3) << c.fcHigh << " " << f;
            ASSERT_NEAR(phase, hp + lp, 2e-3) << c.fcHigh << " " << f;
            HighLowPass2(c.fcHigh, c.qHigh, false, c.fcLow, c.qLow, f, level, phase);
            ASSERT_NEAR(level, hl, 2e-3) << c.fcHigh << " " << f;
            ASSERT_NEAR(phase, hp, 2e-3) << c.fcHigh << " " << f;
        }
    }
}
