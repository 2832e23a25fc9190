#pragma once
// Measured response and impedance files (FRD, ZMA, ADX and Clio TXT): one
// measurement point a line, "frequency magnitude [phase]", read into two
// curves on the 501-point frequency grid.
//
// The reader is a pure function over the file's bytes: it never touches a
// graph, so a refused file leaves every curve as it was.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/frequency_grid.h"
#include "data/measured_curve_limits.h"

namespace zeph {

// One number line of a measurement file.
struct MeasuredPoint {
    double Frequency = 0;  // Hz, > 0
    double Magnitude = 0;  // dB for a response, ohm for an impedance
    double Phase = 0;      // degrees; 0 when the line has no third field
};

// Reads one line after another from a file's bytes. CR, LF, CR LF and NUL
// each end a line; the last line ends at the end of the data.
class CurveLineReader {
public:
    explicit CurveLineReader(std::string_view bytes) : bytes_(bytes) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // The next line without its end mark (empty at the end of the data).
    std::string_view LeggiRiga();
    // Where the next line starts.
    std::size_t Position() const { return pos_; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Splits a line into its fields: runs of blanks and TABs separate them, and
// blanks and TABs at either end are dropped.
void DividiCampi(std::string_view line, std::vector<std::string_view>& fields);

// Reads one line into a point. Blanks, TABs or semicolons separate its
// columns, or commas when the line holds no other separator ("20,85.3,-10");
// elsewhere a comma between digits is a decimal comma ("20,5 85,3"). False
// for lines that hold no point: empty lines, comments ("'" or "*" first),
// headings, a first field that is not a number above 0, lines with a single
// field; and for a line that starts with a frequency but holds text among
// its first three fields ("100 abc 0"), which the file reader refuses.
bool ReadMeasuredPoint(std::string_view line, MeasuredPoint& point);

enum class CurveFileError {
    None,
    UnknownExtension,  // not .frd, .zma, .adx or .txt
    TooFewPoints,      // fewer than two number lines
    NotRising,         // a frequency not above the one before it
    OutsideGrid,       // the points cover fewer than two grid points
    NotANumber,        // a line starts with a frequency but holds text, or a value that is not finite
    OutsideRange,      // a value beyond the range of its quantity, or beyond single precision
};

// True for the four measurement extensions, in any letter case.
bool IsMeasuredCurveExtension(const std::string& extension);

// The number lines of a file as read, one column a field.
struct MeasuredColumns {
    std::vector<double> Frequency;
    std::vector<double> Magnitude;
    std::vector<double> Phase;
    // The line (from 1) each point was read from.
    std::vector<std::size_t> Line;
    // The first line with a frequency left out for a magnitude or phase
    // beyond single precision; 0 when there is none.
    std::size_t TooLargeLine = 0;
    // The first line that starts with a frequency but holds text, or a value
    // that is not finite ("nan", "inf"), where a value or the phase stands;
    // 0 when there is none.
    std::size_t NotANumberLine = 0;
    std::size_t Size() const { return Frequency.size(); }
};

// A file resampled onto the grid: points lo..hi hold the file's values,
// every other point 0.
struct MeasuredCurve {
    int Lo = 0;
    int Hi = 0;
    MeasuredColumns Read;  // the number lines as read, the phase unwrapped
    std::array<float, kGridPoints> Magnitude{};
    std::array<float, kGridPoints> Phase{};
};

// Tension of the resampling spline.
constexpr double kCurveTension = 30.0;

// Reads the number lines of a file in one pass, straight into columns. An
// ".adx" file's first four lines are dropped unread. A UTF-8 byte-order mark
// at the start is skipped.
MeasuredColumns ReadCurveColumns(std::string_view bytes, bool adx);

// Reads a measurement file and resamples it onto the grid. The grid points
// from the first at or above the file's first frequency (lo) to the first at
// or above its last frequency (hi, at most 500) receive the values of a
// spline under tension through the file's points, placed by log frequency;
// hi takes the file's last point. The phase is unwrapped so that no step
// exceeds 180 degrees. On an error `out` is left as it was.
//
// The spline is solved only around the grid points (TensionSplineNear). Where
// no more than 128 of the file's points lie between two grid points or
// beyond the outer ones (every file of up to 64 000 points spread over the
// grid), the values are those of the spline through all the points to the
// bit; elsewhere they differ in the last bits of a double, and the values
// stored in single precision at most by a rare last-bit rounding.
//
// A line that starts with a frequency and holds text or a value that is not
// finite among its first three fields refuses the file (NotANumber); so does
// a magnitude outside `range` or a value beyond single precision
// (OutsideRange), and a frequency not above the one before it (NotRising).
// The line of the first such fault is put in `errorLine`.
CurveFileError ReadMeasuredCurve(std::string_view bytes, bool adx, MeasuredCurve& out,
                                 std::size_t* errorLine = nullptr,
                                 const MeasuredValueRange& range = kMeasuredLevelRange);

// First grid point at or above the frequency, compared in single precision;
// 501 above the grid.
int GridPointAtOrAbove(double frequency);

// Adds or subtracts whole turns so that no step between neighbours exceeds
// 180 degrees; the first value stays.
void UnwrapPhase(double* values, std::size_t count);

}  // namespace zeph
