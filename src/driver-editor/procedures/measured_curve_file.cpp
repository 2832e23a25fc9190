#include "driver-editor/procedures/measured_curve_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <span>

#include "driver-editor/procedures/knot_tension_spline.h"

namespace zeph {

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
    std::size_t first = 0, last = s.size();
    while (first < last && IsBlankOrTab(s[first])) ++first;
    while (last > first && IsBlankOrTab(s[last - 1])) --last;
    return s.substr(first, last - first);
}

}  // namespace

std::string_view CurveLineReader::LeggiRiga() {
    const std::size_t start = pos_;
    while (pos_ < bytes_.size()) {
        const char c = bytes_[pos_];
        if (c == '\r') {
            std::string_view line = bytes_.substr(start, pos_ - start);
            ++pos_;
            if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
            return line;
        }
        if (c == '\n' || c == '\0') {
            std::string_view line = bytes_.substr(start, pos_ - start);
            ++pos_;
            return line;
        }
        ++pos_;
    }
    return bytes_.substr(start, pos_ - start);
}

void DividiCampi(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlankOrTab(line[i])) ++i;
        if (i >= line.size()) break;
        std::size_t start = i;
        while (i < line.size() && !IsBlankOrTab(line[i])) ++i;
        fields.push_back(line.substr(start, i - start));
    }
}

namespace {

enum class NumberRead { None, Value, TooLarge };

NumberRead ReadLeadingNumber(std::string_view field, double& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
    if (i < field.size() && field[i] == '.') {
        ++i;
        while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
    }
    if (digits == 0) return NumberRead::None;
    bool negativeExponent = false;
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < field.size() && (field[j] == '+' || field[j] == '-')) negativeExponent = field[j++] == '-';
        std::size_t expDigits = 0;
        while (j < field.size() && IsDigit(field[j])) ++j, ++expDigits;
        if (expDigits > 0) i = j;
        else negativeExponent = false;
    }
    double v = 0;
    // from_chars takes no "+" and ignores the C locale.
    auto result = std::from_chars(field.data() + mantissaStart, field.data() + i, v, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (!negativeExponent) return NumberRead::TooLarge;
        v = 0;  // too small: 0
    } else if (result.ec != std::errc()) {
        return NumberRead::None;
    }
    if (!std::isfinite(v) || v > std::numeric_limits<float>::max()) return NumberRead::TooLarge;
    value = negative ? -v : v;
    return NumberRead::Value;
}

}  // namespace

bool ReadMeasuredPoint(std::string_view line, MeasuredPoint& point) {
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '\'' || line.front() == '*') return false;
    // Three fields at most are used; a fixed list avoids allocating per line.
    std::string_view fields[3];
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size() && count < 3) {
        while (i < line.size() && IsBlankOrTab(line[i])) ++i;
        if (i >= line.size()) break;
        std::size_t start = i;
        while (i < line.size() && !IsBlankOrTab(line[i])) ++i;
        fields[count++] = line.substr(start, i - start);
    }
    if (count < 2) return false;
    double frequency = 0, magnitude = 0, phase = 0;
    if (ReadLeadingNumber(fields[0], frequency) != NumberRead::Value || !(frequency > 0)) return false;
    // A magnitude or phase field without a number reads as 0, like the
    // leading number of any text; one too large for a curve makes the line
    // unusable.
    if (ReadLeadingNumber(fields[1], magnitude) == NumberRead::TooLarge) return false;
    if (count >= 3 && ReadLeadingNumber(fields[2], phase) == NumberRead::TooLarge) return false;
    point.Frequency = frequency;
    point.Magnitude = magnitude;
    point.Phase = phase;
    return true;
}

bool IsMeasuredCurveExtension(const std::string& extension) {
    std::string e;
    for (char c : extension) e += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e == ".frd" || e == ".zma" || e == ".adx" || e == ".txt";
}

std::vector<MeasuredPoint> ReadCurvePoints(std::string_view bytes, bool adx) {
    std::vector<MeasuredPoint> points;
    // At most one point a line: one pass to count them saves regrowing.
    std::size_t lines = 1;
    for (char c : bytes) lines += (c == '\n' || c == '\r' || c == '\0') ? 1 : 0;
    points.reserve(std::min<std::size_t>(lines, bytes.size() / 4 + 1));
    // A byte-order mark written by an editor would hide the first line's
    // frequency and drop the file's lowest point.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    CurveLineReader reader(bytes);
    if (adx)
        for (int i = 0; i < 4 && !reader.AtEnd(); ++i) reader.LeggiRiga();
    MeasuredPoint point;
    while (!reader.AtEnd()) {
        if (ReadMeasuredPoint(reader.LeggiRiga(), point)) points.push_back(point);
    }
    return points;
}

int GridPointAtOrAbove(double frequency) {
    const auto& grid = FrequencyGrid();
    const float f = static_cast<float>(frequency);
    auto it = std::lower_bound(grid.begin(), grid.end(), f);
    return static_cast<int>(it - grid.begin());
}

void UnwrapPhase(double* values, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
        const double step = values[i] - values[i - 1];
        // remainder is exact: the new step lies in -180..180 whatever the size
        // of the turn count.
        if (std::fabs(step) > 180.0) values[i] = values[i - 1] + std::remainder(step, 360.0);
    }
}

CurveFileError ReadMeasuredCurve(std::string_view bytes, bool adx, MeasuredCurve& out) {
    std::vector<MeasuredPoint> points = ReadCurvePoints(bytes, adx);
    if (points.size() < 2) return CurveFileError::TooFewPoints;
    for (std::size_t j = 1; j < points.size(); ++j)
        if (!(points[j].Frequency > points[j - 1].Frequency)) return CurveFileError::NotRising;

    const int lo = GridPointAtOrAbove(points.front().Frequency);
    const int hi = std::min(GridPointAtOrAbove(points.back().Frequency), kGridLast);
    if (lo > kGridLast || hi - lo < 1) return CurveFileError::OutsideGrid;

    const std::size_t n = points.size();
    auto xBuffer = std::make_unique_for_overwrite<double[]>(n);
    auto magnitudeBuffer = std::make_unique_for_overwrite<double[]>(n);
    auto phaseBuffer = std::make_unique_for_overwrite<double[]>(n);
    std::span<double> x(xBuffer.get(), n), magnitude(magnitudeBuffer.get(), n), phase(phaseBuffer.get(), n);
    for (std::size_t j = 0; j < n; ++j) {
        x[j] = std::log10(points[j].Frequency);
        magnitude[j] = points[j].Magnitude;
        phase[j] = points[j].Phase;
    }
    // Unwrapped before the spline, so that it never bridges a wrap.
    UnwrapPhase(phase.data(), n);

    const std::size_t m = static_cast<std::size_t>(hi - lo + 1);
    std::vector<double> at(m), magnitudeOut(m), phaseOut(m);
    for (std::size_t k = 0; k < m; ++k) at[k] = std::log10(static_cast<double>(GridFrequency(lo + static_cast<int>(k))));
    const std::span<const double> values[2] = {magnitude, phase};
    const std::span<double> results[2] = {magnitudeOut, phaseOut};
    // Frequencies a rounding apart count as repeated.
    if (!TensionSplineAt(x, values, kCurveTension, at, results)) return CurveFileError::NotRising;
    UnwrapPhase(phaseOut.data(), m);

    auto toSingle = [](double v) {
        constexpr double top = std::numeric_limits<float>::max();
        if (std::isnan(v)) return 0.0f;
        return static_cast<float>(std::clamp(v, -top, top));
    };
    out.Lo = lo;
    out.Hi = hi;
    out.Magnitude.fill(0.0f);
    out.Phase.fill(0.0f);
    for (std::size_t k = 0; k < m; ++k) {
        out.Magnitude[static_cast<std::size_t>(lo) + k] = toSingle(magnitudeOut[k]);
        out.Phase[static_cast<std::size_t>(lo) + k] = toSingle(phaseOut[k]);
    }
    out.Points = std::move(points);
    return CurveFileError::None;
}

}  // namespace zeph
