// Reading measurement files (FRD, ZMA, ADX, Clio TXT) onto the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "data/tension_spline.h"
#include "driver-editor/procedures/knot_tension_spline.h"
#include "driver-editor/procedures/measured_curve_file.h"
#include "graph/model/bode_graph.h"
#include "driver-editor/procedures/kelvra_test_support.h"

namespace zeph {
namespace {

std::string Num(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// A file whose points lie exactly on grid points first..last.
std::string OnGridFile(int first, int last, const std::string& eol, double (*magnitude)(int),
                       double (*phase)(int)) {
    std::string text = "* Measured with a test rig" + eol + "' second comment" + eol + "Freq  dB  deg" + eol;
    for (int i = first; i <= last; ++i)
        text += Num(GridFrequency(i)) + " " + Num(magnitude(i)) + " " + Num(phase(i)) + eol;
    return text;
}

double RampMagnitude(int i) { return 80.0 + 0.25 * (i % 7) - 0.5 * (i % 3); }
double RampPhase(int i) { return -90.0 + 0.5 * (i % 11); }

TEST(MeasuredCurveFile, FrdOnTheGridGivesItsValuesBack) {
    MeasuredCurve curve;
    ASSERT_EQ(ReadMeasuredCurve(OnGridFile(100, 300, "\r\n", RampMagnitude, RampPhase), false, curve),
              CurveFileError::None);
    EXPECT_EQ(curve.Lo, 100);
    EXPECT_EQ(curve.Hi, 300);
    EXPECT_EQ(curve.Read.Size(), 201u);
    for (int i = 0; i <= kGridLast; ++i) {
        const auto p = static_cast<std::size_t>(i);
        if (i < 100 || i > 300) {
            EXPECT_EQ(curve.Magnitude[p], 0.0f) << i;
            EXPECT_EQ(curve.Phase[p], 0.0f) << i;
        } else {
            EXPECT_FLOAT_EQ(curve.Magnitude[p], static_cast<float>(RampMagnitude(i))) << i;
            EXPECT_FLOAT_EQ(curve.Phase[p], static_cast<float>(RampPhase(i))) << i;
        }
    }
}

TEST(MeasuredCurveFile, LineEndsDoNotMatter) {
    MeasuredCurve crlf, lf, cr;
    ASSERT_EQ(ReadMeasuredCurve(OnGridFile(150, 250, "\r\n", RampMagnitude, RampPhase), false, crlf),
              CurveFileError::None);
    ASSERT_EQ(ReadMeasuredCurve(OnGridFile(150, 250, "\n", RampMagnitude, RampPhase), false, lf),
              CurveFileError::None);
    ASSERT_EQ(ReadMeasuredCurve(OnGridFile(150, 250, "\r", RampMagnitude, RampPhase), false, cr),
              CurveFileError::None);
    EXPECT_EQ(crlf.Magnitude, lf.Magnitude);
    EXPECT_EQ(crlf.Magnitude, cr.Magnitude);
    EXPECT_EQ(crlf.Phase, lf.Phase);
    EXPECT_EQ(crlf.Phase, cr.Phase);
}

// Files saved by editors that mark UTF-8 keep their first point.
TEST(MeasuredCurveFile, AByteOrderMarkDoesNotCostTheFirstPoint) {
    const MeasuredColumns points = ReadCurveColumns("\xEF\xBB\xBF" "20 85 10\r\n200 90 -5\r\n", false);
    ASSERT_EQ(points.Size(), 2u);
    EXPECT_DOUBLE_EQ(points.Frequency[0], 20);
    EXPECT_DOUBLE_EQ(points.Magnitude[0], 85);
    EXPECT_DOUBLE_EQ(points.Phase[0], 10);
}

// A measurement saved as "Unicode" text (UTF-16 behind its byte-order mark)
// reads as the same points.
TEST(MeasuredCurveFile, Utf16FilesReadTheirPoints) {
    const std::string text = "Freq dB deg\r\n20 85 10\r\n200 90 -5\r\n";
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : text) {
            bytes += bigEndian ? '\0' : c;
            bytes += bigEndian ? c : '\0';
        }
        const MeasuredColumns points = ReadCurveColumns(bytes, false);
        ASSERT_EQ(points.Size(), 2u);
        EXPECT_DOUBLE_EQ(points.Frequency[0], 20);
        EXPECT_DOUBLE_EQ(points.Magnitude[1], 90);
        EXPECT_DOUBLE_EQ(points.Phase[1], -5);
        MeasuredCurve curve;
        EXPECT_EQ(ReadMeasuredCurve(bytes, false, curve), CurveFileError::None);
    }
}

TEST(MeasuredCurveFile, ZmaWithTabsAndExponents) {
    const std::string zma =
        "\"Impedance\"\r\n"
        "\t20\t6.5E+00\t1.0e1\r\n"
        "200\t\t1.25e1\t-2E1\r\n"
        "  2000 \t 8.0 \t -45\r\n";
    MeasuredColumns points = ReadCurveColumns(zma, false);
    ASSERT_EQ(points.Size(), 3u);
    EXPECT_DOUBLE_EQ(points.Frequency[0], 20);
    EXPECT_DOUBLE_EQ(points.Magnitude[0], 6.5);
    EXPECT_DOUBLE_EQ(points.Phase[0], 10);
    EXPECT_DOUBLE_EQ(points.Frequency[1], 200);
    EXPECT_DOUBLE_EQ(points.Magnitude[1], 12.5);
    EXPECT_DOUBLE_EQ(points.Phase[1], -20);
    EXPECT_DOUBLE_EQ(points.Magnitude[2], 8);

    MeasuredCurve curve;
    ASSERT_EQ(ReadMeasuredCurve(zma, false, curve), CurveFileError::None);
    EXPECT_EQ(curve.Lo, 100);
    EXPECT_EQ(curve.Hi, 300);
    EXPECT_FLOAT_EQ(curve.Magnitude[100], 6.5f);
    EXPECT_FLOAT_EQ(curve.Magnitude[200], 12.5f);
    EXPECT_FLOAT_EQ(curve.Magnitude[300], 8.0f);
    EXPECT_FLOAT_EQ(curve.Phase[300], -45.0f);
}

TEST(MeasuredCurveFile, AdxDropsItsFourHeaderLinesEvenWhenNumeric) {
    const std::string adx = "1\r\n2\r\n20 99 99\r\n30 99 99\r\n20 80 0\r\n200 90 -10\r\n2000 85 -20\r\n";
    EXPECT_EQ(ReadCurveColumns(adx, false).Size(), 5u);
    MeasuredColumns points = ReadCurveColumns(adx, true);
    ASSERT_EQ(points.Size(), 3u);
    EXPECT_DOUBLE_EQ(points.Frequency[0], 20);
    EXPECT_DOUBLE_EQ(points.Magnitude[0], 80);
    MeasuredCurve curve;
    ASSERT_EQ(ReadMeasuredCurve(adx, true, curve), CurveFileError::None);
    EXPECT_EQ(curve.Lo, 100);
    EXPECT_EQ(curve.Hi, 300);
    EXPECT_FLOAT_EQ(curve.Magnitude[200], 90.0f);
}

TEST(MeasuredCurveFile, ClioTextWithHeadingBlock) {
    const std::string clio =
        "CLIO Sinusoidal - Frequency Response\r\n"
        "Date 01/02/2024 Time 10:11\r\n"
        "\r\n"
        "Freq [Hz]      dBSPL       Phase [Deg]\r\n"
        "   20.00        72.31        120.5\r\n"
        "  200.00        88.00        -12.0\r\n"
        " 2000.00        86.50        -80.25\r\n";
    MeasuredCurve curve;
    ASSERT_EQ(ReadMeasuredCurve(clio, false, curve), CurveFileError::None);
    ASSERT_EQ(curve.Read.Size(), 3u);
    EXPECT_FLOAT_EQ(curve.Magnitude[100], 72.31f);
    EXPECT_FLOAT_EQ(curve.Magnitude[200], 88.0f);
    EXPECT_FLOAT_EQ(curve.Phase[300], -80.25f);
}

TEST(MeasuredCurveFile, PhaseFallingThroughMinus180ContinuesWithoutJump) {
    // The file's phase wraps from -179 to +178: it goes on at -182.
    std::string text;
    const double phases[] = {-150, -165, -179, 178, 165, 150, 130};
    for (int k = 0; k < 7; ++k) text += Num(GridFrequency(200 + k)) + " 80 " + Num(phases[k]) + "\n";
    MeasuredCurve curve;
    ASSERT_EQ(ReadMeasuredCurve(text, false, curve), CurveFileError::None);
    const float expected[] = {-150, -165, -179, -182, -195, -210, -230};
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(curve.Phase[200 + static_cast<std::size_t>(k)], expected[k], 1e-3) << k;
    for (std::size_t i = 201; i <= 206; ++i) EXPECT_LE(std::fabs(curve.Phase[i] - curve.Phase[i - 1]), 180.0f);
}

TEST(MeasuredCurveFile, UnwrapRemovesSeveralTurnsAtOnce) {
    std::vector<double> v = {0, 350, 1090, -1000, 180, -180};
    UnwrapPhase(v.data(), v.size());
    for (std::size_t i = 1; i < v.size(); ++i) EXPECT_LE(std::fabs(v[i] - v[i - 1]), 180.0) << i;
    EXPECT_DOUBLE_EQ(v[1], -10);
    EXPECT_DOUBLE_EQ(v[2], 10);
    EXPECT_DOUBLE_EQ(v[3], 80);
    EXPECT_DOUBLE_EQ(v[4], 180);  // a step of exactly 180 stays
}

TEST(MeasuredCurveFile, PointsArePlacedByFrequencyNotByLineNumber) {
    // 20 Hz to 20 kHz in steps of 20 Hz: linearly spaced, with a magnitude
    // that is a straight line over log frequency.
    std::string text;
    for (int f = 20; f <= 20000; f += 20) text += std::to_string(f) + " " + Num(20.0 * std::log10(f)) + " 0\n";
    MeasuredCurve curve;
    ASSERT_EQ(ReadMeasuredCurve(text, false, curve), CurveFileError::None);
    EXPECT_EQ(curve.Lo, 100);
    EXPECT_EQ(curve.Hi, 400);
    for (int i = 100; i <= 400; ++i)
        EXPECT_NEAR(curve.Magnitude[static_cast<std::size_t>(i)], 20.0 * std::log10(GridFrequency(i)), 2e-3) << i;
}

TEST(MeasuredCurveFile, SplinePassesThroughItsKnotsAndKeepsStraightLines) {
    const std::vector<double> x = {0, 0.3, 1, 1.1, 3}, y = {1, -2, 5, 4, 0};
    std::vector<double> out(x.size());
    TensionSplineAt(x, y, 30, x, out);
    for (std::size_t k = 0; k < x.size(); ++k) EXPECT_NEAR(out[k], y[k], 1e-12) << k;
    const std::vector<double> line = {2, 2.6, 4, 4.2, 8};  // y = 2 + 2x
    const std::vector<double> at = {-1, 0.15, 0.65, 2.5, 7};
    std::vector<double> lineOut(at.size());
    TensionSplineAt(x, line, 30, at, lineOut);
    const double expected[] = {2, 2.3, 3.3, 7, 8};  // outside the knots: clamped to the ends
    for (std::size_t k = 0; k < at.size(); ++k) EXPECT_NEAR(lineOut[k], expected[k], 1e-12) << k;
}

TEST(MeasuredCurveFile, ALogSpacedFileOnTheGridMatchesTheIndexSpline) {
    // Points every 4th grid point from 120 to 320: the spline over log
    // frequency and the spline over the point number are the same spline.
    std::vector<PuntoCurva> knots;
    std::string text;
    for (int k = 0; k <= 50; ++k) {
        const int i = 120 + 4 * k;
        const double y = 85 + 6 * std::sin(k * 0.7) + (k % 5 == 0 ? 4 : 0);
        knots.push_back({static_cast<double>(GridFrequency(i)), y});
        text += Num(GridFrequency(i)) + " " + Num(y) + " 0\n";
    }
    std::vector<PuntoCurva> resampled(201);
    RicampionaCurva(knots, kCurveTension, resampled);
    MeasuredCurve curve;
    ASSERT_EQ(ReadMeasuredCurve(text, false, curve), CurveFileError::None);
    ASSERT_EQ(curve.Lo, 120);
    ASSERT_EQ(curve.Hi, 320);
    for (std::size_t k = 0; k <= 200; ++k) EXPECT_NEAR(curve.Magnitude[120 + k], resampled[k].y, 1e-3) << k;
}

// The resampling through every point of the file, as the reader did before
// it solved the spline around the grid points only.
MeasuredCurve WholeSplineCurve(std::string_view bytes, bool adx) {
    const MeasuredColumns read = ReadCurveColumns(bytes, adx);
    const std::size_t n = read.Size();
    MeasuredCurve curve;
    curve.Lo = GridPointAtOrAbove(read.Frequency.front());
    curve.Hi = std::min(GridPointAtOrAbove(read.Frequency.back()), kGridLast);
    std::vector<double> x(n), phase = read.Phase;
    for (std::size_t j = 0; j < n; ++j) x[j] = std::log10(read.Frequency[j]);
    UnwrapPhase(phase.data(), n);
    const std::size_t m = static_cast<std::size_t>(curve.Hi - curve.Lo + 1);
    std::vector<double> at(m), magnitudeOut(m), phaseOut(m);
    for (std::size_t k = 0; k < m; ++k) at[k] = std::log10(static_cast<double>(GridFrequency(curve.Lo + static_cast<int>(k))));
    const std::span<const double> values[2] = {read.Magnitude, phase};
    const std::span<double> results[2] = {magnitudeOut, phaseOut};
    EXPECT_TRUE(TensionSplineAt(x, values, kCurveTension, at, results));
    UnwrapPhase(phaseOut.data(), m);
    for (std::size_t k = 0; k < m; ++k) {
        curve.Magnitude[static_cast<std::size_t>(curve.Lo) + k] = static_cast<float>(magnitudeOut[k]);
        curve.Phase[static_cast<std::size_t>(curve.Lo) + k] = static_cast<float>(phaseOut[k]);
    }
    return curve;
}

// `lines` points from 2 Hz to 200 kHz, evenly spaced in log frequency, with
// a rippled level and a phase that turns many times, as measurement programs
// export them.
std::string LongMeasurement(int lines) {
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 40u);
    const double ratio = std::pow(100000.0, 1.0 / (lines - 1));
    double f = 2.0;
    char line[96];
    for (int k = 0; k < lines; ++k, f *= ratio) {
        const double x = static_cast<double>(k) / lines;
        const int n = std::snprintf(line, sizeof line, "%.9g %.4f %.3f\n", f, 80.0 + 3 * std::sin(x * 400) + std::sin(k * 0.37),
                                    std::remainder(-5040.0 * x + 7 * std::sin(k * 0.11), 360.0));
        text.append(line, static_cast<std::size_t>(n));
    }
    return text;
}

// How many single-precision steps apart two stored values are.
std::int64_t FloatSteps(float a, float b) {
    auto ordered = [](float v) {
        std::int32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits < 0 ? std::int64_t{INT32_MIN} - bits : std::int64_t{bits};
    };
    return std::abs(ordered(a) - ordered(b));
}

// The files of every format, and long ones, read onto the grid: a file
// whose grid points lie within the spline's reach of each other gives the
// values of the spline through all its points to the bit; a longer one at
// most one single-precision step from them.
TEST(MeasuredCurveFile, SolvingAroundTheGridPointsKeepsTheValuesOfTheWholeSpline) {
    struct Case {
        const char* what;
        std::string text;
        bool adx;
        std::int64_t steps;  // the most a stored value may move
    };
    std::string sparse;  // points only every 100 Hz, in several turns of phase
    for (int f = 100; f <= 20000; f += 100) sparse += std::to_string(f) + " " + Num(85 + std::sin(f * 1e-3)) + " " + Num(std::remainder(-0.05 * f, 360.0)) + "\r\n";
    const std::vector<Case> cases = {
        {"FRD on the grid", OnGridFile(150, 250, "\r\n", RampMagnitude, RampPhase), false, 0},
        {"ZMA with tabs", "\"Impedance\"\r\n\t20\t6.5E+00\t1.0e1\r\n200\t\t1.25e1\t-2E1\r\n  2000 \t 8.0 \t -45\r\n", false, 0},
        {"ADX", "1\r\n2\r\n20 99 99\r\n30 99 99\r\n20 80 0\r\n200 90 -10\r\n2000 85 -20\r\n", true, 0},
        {"Clio TXT", "CLIO Sinusoidal\r\n\r\nFreq [Hz]  dBSPL  Phase [Deg]\r\n 20.00  72.31  120.5\r\n 200.00  88.00  -12.0\r\n 2000.00  86.50  -80.25\r\n", false, 0},
        {"200 points, many turns", sparse, false, 0},
        {"64000 lines", LongMeasurement(64000), false, 0},
        {"1M lines", LongMeasurement(1000000), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeasuredCurve curve;
        ASSERT_EQ(ReadMeasuredCurve(c.text, c.adx, curve), CurveFileError::None);
        const MeasuredCurve whole = WholeSplineCurve(c.text, c.adx);
        ASSERT_EQ(curve.Lo, whole.Lo);
        ASSERT_EQ(curve.Hi, whole.Hi);
        int moved = 0;
        for (std::size_t i = 0; i < kGridPoints; ++i) {
            ASSERT_LE(FloatSteps(curve.Magnitude[i], whole.Magnitude[i]), c.steps) << i << ": " << curve.Magnitude[i] << " against " << whole.Magnitude[i];
            ASSERT_LE(FloatSteps(curve.Phase[i], whole.Phase[i]), c.steps) << i << ": " << curve.Phase[i] << " against " << whole.Phase[i];
            moved += curve.Magnitude[i] != whole.Magnitude[i] || curve.Phase[i] != whole.Phase[i];
        }
        // A rounding that lands on the other side is rare: a handful of points at most.
        EXPECT_LE(moved, 5);
    }
}

// Runs far apart, each solved alone, against the whole spline in double
// precision: a few units in the last place.
TEST(MeasuredCurveFile, TheSplineNearTheQueriesAgreesWithTheWholeSpline) {
    const std::size_t n = 200000;
    std::vector<double> x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = std::log10(2.0) + 5.0 * static_cast<double>(i) / (n - 1) + 1e-7 * std::sin(static_cast<double>(i));
        y[i] = 80 + 5 * std::sin(i * 1e-3) + std::sin(i * 0.9);
    }
    std::vector<double> at;
    for (int k = 0; k <= 500; ++k) at.push_back(std::log10(static_cast<double>(GridFrequency(k))));
    at.push_back(-1);    // before the first knot
    at.push_back(at[3]);  // out of order
    std::vector<double> whole(at.size()), near(at.size());
    const std::span<const double> ys[1] = {y};
    const std::span<double> wholeOut[1] = {whole}, nearOut[1] = {near};
    ASSERT_TRUE(TensionSplineAt(x, ys, kCurveTension, at, wholeOut));
    TensionSplineNear(n, [&](std::size_t i) { return x[i]; }, ys, kCurveTension, at, nearOut);
    for (std::size_t k = 0; k < at.size(); ++k) EXPECT_NEAR(near[k], whole[k], 1e-12 * std::fabs(whole[k])) << k;
    // One run over every knot is the whole spline itself.
    TensionSplineNear(n, [&](std::size_t i) { return x[i]; }, ys, kCurveTension, at, nearOut, n);
    for (std::size_t k = 0; k < at.size(); ++k) EXPECT_EQ(near[k], whole[k]) << k;
}

TEST(MeasuredCurveFile, GridSearchMatchesTheGraphs) {
    BodeGraph graph(zeph::testing::DriverGraphSetup());
    for (double f : {0.5, 2.0, 2.01, 20.0, 999.9, 1000.0, 1002.3745, 199999.0, 200000.0, 250000.0})
        EXPECT_EQ(GridPointAtOrAbove(f), graph.SearchCursorFrequency(static_cast<float>(f))) << f;
}

TEST(MeasuredCurveFile, NumberLineRules) {
    struct Case {
        const char* line;
        bool usable;
        double f, m, p;
    };
    const Case cases[] = {
        {"100 85 10", true, 100, 85, 10},
        {"\t100 85 10", true, 100, 85, 10},      // a leading TAB is trimmed
        {"0 85 10", false, 0, 0, 0},             // frequency 0: not 8510
        {"-20 85 10", false, 0, 0, 0},
        {"100 85", true, 100, 85, 0},            // two fields: phase 0
        {"100", false, 0, 0, 0},                 // one field
        {"* 100 85 10", false, 0, 0, 0},
        {"' 100 85 10", false, 0, 0, 0},
        {"  * 100 85 10", false, 0, 0, 0},
        {"Freq dB deg", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"20,5 85,3 -10,2", true, 20.5, 85.3, -10.2},  // decimal commas
        {"20,5\t85,3\t1,5e1", true, 20.5, 85.3, 15},
        {"20;85.5;-3", true, 20, 85.5, -3},            // semicolon columns
        {"20,5 ; 85,3 ; -10,2", true, 20.5, 85.3, -10.2},
        {"20;;7", true, 20, 0, 7},                     // an empty column reads 0
        {"20,85.3,-10", true, 20, 85.3, -10},          // comma columns
        {"20, 85.3, -10", true, 20, 85.3, -10},
        {"20,5", true, 20, 5, 0},                      // one field with a comma: two columns
        {"Freq;SPL;Phase", false, 0, 0, 0},
        {"Freq,SPL,Phase", false, 0, 0, 0},
        {"20, 85", true, 20, 85, 0},                   // a comma before a blank ends the number
        {"+1.5e2 -3 .5", true, 150, -3, 0.5},
        {"100 1e39 0", false, 0, 0, 0},          // beyond single precision
        {"100 85 1e400", false, 0, 0, 0},
        {"1e-400 85 0", false, 0, 0, 0},         // underflows to 0
        // A line that starts with a frequency holds numbers: text where a
        // value or the phase stands makes it no point (the file reader
        // refuses the file, naming the line), not a value of 0 or of the
        // text's leading digits.
        {"100 x 7", false, 0, 0, 0},
        {"100 8O.5 7", false, 0, 0, 0},
        {"100 85dB 7", false, 0, 0, 0},
        {"100 85 x", false, 0, 0, 0},
        {"100Hz 85 7", false, 0, 0, 0},
        {"20;x;7", false, 0, 0, 0},
        {"20,85.3,abc", false, 0, 0, 0},
        {"2nd order fit", false, 0, 0, 0},
        {"100 85 10 99 98", true, 100, 85, 10},  // further fields ignored
        {"nan 85 10", false, 0, 0, 0},
        {"inf 85 10", false, 0, 0, 0},
        // A value that is not finite is no measurement: the point is left
        // out, as one beyond single precision is, not read as 0.
        {"100 inf 10", false, 0, 0, 0},
        {"100 -Infinity 10", false, 0, 0, 0},
        {"100 NaN 10", false, 0, 0, 0},
        {"100 85 -nan", false, 0, 0, 0},
        {"100;85,5;nan", false, 0, 0, 0},
        {"100 1.#INF 0", false, 0, 0, 0},  // older Windows programs
        {"100 -1.#IND 0", false, 0, 0, 0},
        {"100 85 1.#QNAN", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MeasuredPoint p;
        ASSERT_EQ(ReadMeasuredPoint(c.line, p), c.usable) << c.line;
        if (!c.usable) continue;
        EXPECT_DOUBLE_EQ(p.Frequency, c.f) << c.line;
        EXPECT_DOUBLE_EQ(p.Magnitude, c.m) << c.line;
        EXPECT_DOUBLE_EQ(p.Phase, c.p) << c.line;
    }
}

// A measurement program that could not measure a point writes "nan" (or
// "inf") in its place. Such a point is no measurement: read as 0 dB among
// 85 dB, each drew a dip to 0 and spikes of 10 dB around it through the
// spline, and left out, the curve was bridged over it without a word. The
// file is refused, naming the first such line.
TEST(MeasuredCurveFile, PointsWithoutAFiniteValueAreRefusedAtTheirLine) {
    std::string withGaps;
    for (int i = 100; i <= 300; i += 2) {
        const std::string f = Num(GridFrequency(i));
        if (i % 10 == 0 && i > 100 && i < 300) withGaps += f + (i % 20 == 0 ? " nan -45\r\n" : " 85 inf\r\n");
        else withGaps += f + " 85 -45\r\n";
    }
    MeasuredCurve gaps;
    gaps.Lo = -1;
    std::size_t line = 0;
    EXPECT_EQ(ReadMeasuredCurve(withGaps, false, gaps, &line), CurveFileError::NotANumber);
    EXPECT_EQ(line, 6u);  // grid point 110
    EXPECT_EQ(gaps.Lo, -1);
}

// A measurement program writes its text export with the decimal separator
// and the column separator of its language. Each style gives the points of
// the plain file: a decimal comma read as a cut ("20,5" as 20) lost every
// value's decimals without a word, or refused a file as not rising.
TEST(MeasuredCurveFile, ExportsInEachLanguagesStyleReadTheSamePoints) {
    const double points[][3] = {{20.5, 85.25, -10.5}, {31.75, 87.5, -20.25}, {1000.5, 90.125, -45.5},
                                {10000.25, 84.75, -170.5}};
    auto file = [&](const char* header, char column, bool decimalComma) {
        std::string text = std::string(header) + "\r\n";
        for (const auto& p : points) {
            for (int c = 0; c < 3; ++c) {
                std::string number = Num(p[c]);
                if (decimalComma) std::replace(number.begin(), number.end(), '.', ',');
                text += (c ? std::string(1, column) : std::string()) + number;
            }
            text += "\r\n";
        }
        return text;
    };
    const MeasuredColumns plain = ReadCurveColumns(file("Freq dB deg", ' ', false), false);
    ASSERT_EQ(plain.Size(), 4u);
    const struct {
        const char* name;
        std::string text;
    } styles[] = {
        {"blanks, decimal comma", file("Freq[Hz] dBSPL Phase[Deg]", ' ', true)},
        {"TABs, decimal comma", file("Freq\tSPL\tPhase", '\t', true)},
        {"semicolons, decimal comma", file("Freq;SPL;Phase", ';', true)},
        {"semicolons, decimal point", file("Freq;SPL;Phase", ';', false)},
        {"commas, decimal point", file("Freq,SPL,Phase", ',', false)},
    };
    for (const auto& style : styles) {
        const MeasuredColumns read = ReadCurveColumns(style.text, false);
        ASSERT_EQ(read.Size(), plain.Size()) << style.name;
        for (std::size_t j = 0; j < read.Size(); ++j) {
            EXPECT_EQ(read.Frequency[j], plain.Frequency[j]) << style.name << " point " << j;
            EXPECT_EQ(read.Magnitude[j], plain.Magnitude[j]) << style.name << " point " << j;
            EXPECT_EQ(read.Phase[j], plain.Phase[j]) << style.name << " point " << j;
        }
        MeasuredCurve curve;
        EXPECT_EQ(ReadMeasuredCurve(style.text, false, curve), CurveFileError::None) << style.name;
    }
}

TEST(MeasuredCurveFile, LineReaderSplitsAtEveryEndMark) {
    const char raw[] = "a\r\nb\rc\nd\0e\r\n\nf";
    CurveLineReader reader(std::string_view(raw, sizeof raw - 1));
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.emplace_back(reader.LeggiRiga());
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "e", "", "f"}));
}

TEST(MeasuredCurveFile, FieldSplitter) {
    std::vector<std::string_view> fields;
    DividiCampi(" \t20 \t 85\t\t-3  ", fields);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], "20");
    EXPECT_EQ(fields[1], "85");
    EXPECT_EQ(fields[2], "-3");
    DividiCampi("   ", fields);
    EXPECT_TRUE(fields.empty());
}

struct MalformedCase {
    const char* name;
    std::string bytes;
    CurveFileError expected;
};

std::string ManyPoints(double from, double step, int count) {
    std::string text;
    for (int k = 0; k < count; ++k) text += Num(from + step * k) + " 80 0\n";
    return text;
}

class MalformedFile : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFile, IsRefusedOrReadWithinTheGrid) {
    const MalformedCase& c = GetParam();
    MeasuredCurve curve;
    curve.Magnitude.fill(-7.0f);
    curve.Phase.fill(-7.0f);
    curve.Lo = -1;
    const CurveFileError error = ReadMeasuredCurve(c.bytes, false, curve);
    EXPECT_EQ(error, c.expected);
    if (error != CurveFileError::None) {
        // Refused: nothing written.
        EXPECT_EQ(curve.Lo, -1);
        for (float v : curve.Magnitude) ASSERT_EQ(v, -7.0f);
        return;
    }
    EXPECT_GE(curve.Lo, 0);
    EXPECT_LE(curve.Hi, kGridLast);
    EXPECT_LT(curve.Lo, curve.Hi);
    for (float v : curve.Magnitude) ASSERT_TRUE(std::isfinite(v));
    for (float v : curve.Phase) ASSERT_TRUE(std::isfinite(v));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedFile,
    ::testing::Values(
        MalformedCase{"Empty", "", CurveFileError::TooFewPoints},
        MalformedCase{"CommentsOnly", "* one\r\n' two\r\n\r\nFreq dB\r\n", CurveFileError::TooFewPoints},
        MalformedCase{"OnePoint", "100 85 0\r\n", CurveFileError::TooFewPoints},
        MalformedCase{"TwoFields", "20 85\r\n2000 80\r\n", CurveFileError::None},
        MalformedCase{"FallingFrequencies", "2000 85 0\r\n200 80 0\r\n20 75 0\r\n", CurveFileError::NotRising},
        MalformedCase{"RepeatedFrequency", "20 85 0\r\n200 80 0\r\n200 75 0\r\n", CurveFileError::NotRising},
        MalformedCase{"Reaching250kHz", "20000 85 0\r\n100000 80 0\r\n250000 70 0\r\n", CurveFileError::None},
        MalformedCase{"AboveTheGrid", "210000 85 0\r\n250000 80 0\r\n", CurveFileError::OutsideGrid},
        MalformedCase{"BelowTheGrid", "0.5 85 0\r\n1.5 80 0\r\n", CurveFileError::OutsideGrid},
        MalformedCase{"AllInOneGridStep", "1000 85 0\r\n1001 80 0\r\n1002 75 0\r\n", CurveFileError::OutsideGrid},
        MalformedCase{"NulBytes",
                      std::string("20 85 0") + '\0' + '\0' + "200 80 0" + '\0' + "garbage" + '\0' + "2000 75 0",
                      CurveFileError::None},
        MalformedCase{"DecimalComma", "20,0 85,5 0\r\n20,5 85,0 0\r\n21,0 84,0 0\r\n", CurveFileError::None},
        // A line that starts with a frequency and holds a value that is not
        // finite, or one beyond single precision, refuses the file; one that
        // starts with no frequency holds no point.
        MalformedCase{"NotANumberAndInfinity",
                      "nan 85 0\r\ninf 80 0\r\n20 nan inf\r\n200 -inf NaN\r\n2000 1e999 0\r\n20000 80 0\r\n",
                      CurveFileError::NotANumber},
        MalformedCase{"NotANumberAmongPoints",
                      "nan 85 0\r\n20 85 0\r\n50 nan inf\r\n200 -inf NaN\r\n2000 1e999 0\r\n20000 80 0\r\n",
                      CurveFileError::NotANumber},
        MalformedCase{"BeyondSinglePrecision", "20 85 0\r\n2000 1e999 0\r\n20000 80 0\r\n",
                      CurveFileError::OutsideRange},
        MalformedCase{"EveryPointOnOneLine", "20 85 0 200 80 0 2000 75 0", CurveFileError::TooFewPoints},
        MalformedCase{"HugeValues", "20 3e38 -3e38\r\n30 -3e38 3e38\r\n40 3e38 -3e38\r\n", CurveFileError::OutsideRange},
        MalformedCase{"HugePhases", "20 85 -3e38\r\n30 85 3e38\r\n40 85 -3e38\r\n", CurveFileError::None},
        MalformedCase{"CloseFrequencies", ManyPoints(1000, 1e-9, 3) + "2000 80 0\n", CurveFileError::None},
        MalformedCase{"FrequenciesARoundingApart", "1000 80 0\n1000.0000000000001 81 0\n2000 80 0\n",
                      CurveFileError::NotRising}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST(MeasuredCurveFile, AFileReaching250kHzEndsAtTheLastGridPoint) {
    MeasuredCurve curve;
    ASSERT_EQ(ReadMeasuredCurve("20000 85 0\r\n100000 80 0\r\n250000 70 0\r\n", false, curve), CurveFileError::None);
    EXPECT_EQ(curve.Lo, 400);
    EXPECT_EQ(curve.Hi, 500);
    // 200 kHz lies between the file's last two points.
    EXPECT_GT(curve.Magnitude[500], 70.0f);
    EXPECT_LT(curve.Magnitude[500], 80.0f);
}

TEST(MeasuredCurveFile, AMillionLineFileIsRead) {
    // Its speed is measured by the benchmark of the reader. Frequencies rise
    // linearly from 2 Hz in steps of 0.2 Hz; the level is a straight line.
    std::string text;
    text.reserve(32u * 1000000u);
    char line[64];
    for (int k = 0; k < 1000000; ++k) {
        char* end = std::to_chars(line, line + 40, 2.0 + 0.2 * k, std::chars_format::fixed, 1).ptr;
        const char tail[] = " 80 -90\n";
        std::memcpy(end, tail, sizeof tail - 1);
        text.append(line, static_cast<std::size_t>(end - line) + sizeof tail - 1);
    }
    MeasuredCurve curve;
    ASSERT_EQ(ReadMeasuredCurve(text, false, curve), CurveFileError::None);
    EXPECT_EQ(curve.Read.Size(), 1000000u);
    EXPECT_EQ(curve.Lo, 0);
    EXPECT_EQ(curve.Hi, 500);
    for (int i = 0; i <= kGridLast; ++i) {
        ASSERT_NEAR(curve.Magnitude[static_cast<std::size_t>(i)], 80.0f, 1e-3f) << i;
        ASSERT_NEAR(curve.Phase[static_cast<std::size_t>(i)], -90.0f, 1e-3f) << i;
    }
}

}  // namespace
}  // namespace zeph
