#include "driver-editor/procedures/measured_curve_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <span>

#include "common/files.h"
#include "driver-editor/procedures/knot_tension_spline.h"

namespace zeph {

namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

// TooLarge: a number no curve can hold, beyond single precision. NotFinite:
// no number at all ("inf", "nan", and the "1.#INF", "1.#QNAN" and "-1.#IND"
// of older Windows programs), what a measurement program writes for a point
// it could not measure. Text: a field that is not a number as a whole
// ("abc", "8O.5", "85dB"), its leading number, if any, kept in the value.
enum class NumberRead { None, Value, TooLarge, NotFinite, Text };

bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// The number at the start of a field: an optional sign, digits with a
// decimal point, an optional exponent. With `commaDecimal` a comma between
// digits is a decimal point too ("20,5" reads as 20.5), as a measurement
// program writes it under a language with the decimal comma. `used` gets
// the count of characters the number takes.
NumberRead ReadLeadingNumber(std::string_view field, double& value, bool commaDecimal, std::size_t& used) {
    used = 0;
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    if (StartsWithWord(field.substr(i), "nan") || StartsWithWord(field.substr(i), "inf")) return NumberRead::NotFinite;
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
    std::size_t comma = std::string_view::npos;
    if (i < field.size() && field[i] == '.') {
        ++i;
        while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
    } else if (commaDecimal && digits > 0 && i + 1 < field.size() && field[i] == ',' && IsDigit(field[i + 1])) {
        comma = i++;
        while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
    }
    if (digits == 0) return NumberRead::None;
    if (i < field.size() && field[i] == '#') return NumberRead::NotFinite;  // 1.#INF, 1.#QNAN, -1.#IND
    bool negativeExponent = false;
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < field.size() && (field[j] == '+' || field[j] == '-')) negativeExponent = field[j++] == '-';
        std::size_t expDigits = 0;
        while (j < field.size() && IsDigit(field[j])) ++j, ++expDigits;
        if (expDigits > 0) i = j;
        else negativeExponent = false;
    }
    used = i;
    double v = 0;
    // from_chars takes no "+" and ignores the C locale; it knows only the
    // decimal point, so a decimal comma is read from a copy with a point.
    std::string withPoint;
    const char* first = field.data() + mantissaStart;
    const char* last = field.data() + i;
    if (comma != std::string_view::npos) {
        withPoint.assign(first, last);
        withPoint[comma - mantissaStart] = '.';
        first = withPoint.data();
        last = first + withPoint.size();
    }
    auto result = std::from_chars(first, last, v, std::chars_format::general);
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

bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// Reads up to three fields of a line from `p` into `values` and `read`:
// blanks and TABs separate fields, and so does one `mark` (";" or ",") with
// blanks around it. Outside comma-separated columns a comma between digits
// is a decimal comma. An empty column reads None; a field with more than a
// number, Text. Returns the count of fields read; leaves `p` after the last
// one read.
int ReadFields(const char*& p, const char* end, char mark, double (&values)[3], NumberRead (&read)[3]) {
    auto atLineEnd = [&] { return p >= end || IsLineEnd(*p); };
    auto skipBlanks = [&] {
        while (p < end && IsBlankOrTab(*p)) ++p;
    };
    read[0] = read[1] = read[2] = NumberRead::None;
    values[0] = values[1] = values[2] = 0;
    const bool commaDecimal = mark != ',';
    int count = 0;
    while (count < 3 && !atLineEnd()) {
        const std::size_t left = static_cast<std::size_t>(end - p);
        // The number ends at the first character that cannot continue it,
        // which a blank, a TAB, a column mark and a line end mark all are.
        const char* const field = p;
        std::size_t used = 0;
        read[count] = ReadLeadingNumber(std::string_view(p, left), values[count], commaDecimal, used);
        while (!atLineEnd() && !IsBlankOrTab(*p) && *p != mark) ++p;
        // A comma that ends the field ("20, 85.3, -10") separates columns.
        auto length = static_cast<std::size_t>(p - field);
        if (length > used && field[length - 1] == ',') --length;
        if ((read[count] == NumberRead::None && length > 0) || (read[count] == NumberRead::Value && used < length))
            read[count] = NumberRead::Text;
        skipBlanks();
        if (p < end && *p == mark) {
            ++p;
            skipBlanks();
        }
        ++count;
    }
    return count;
}

// Reads the number line that starts at `p`, up to its end mark or `end`,
// into `values` (frequency, magnitude, phase). Leaves `p` at the line's end
// mark or at `end`. False for lines that hold no point; `notANumber` is set
// for a line that starts with a frequency but whose first three fields are
// not each a number (or an empty column).
bool ParseNumberLine(const char*& p, const char* end, double (&values)[3], bool* tooLarge = nullptr,
                     bool* notANumber = nullptr) {
    auto skipBlanks = [&] {
        while (p < end && IsBlankOrTab(*p)) ++p;
    };
    auto atLineEnd = [&] { return p >= end || IsLineEnd(*p); };
    auto skipLine = [&] {
        while (!atLineEnd()) ++p;
        return false;
    };
    skipBlanks();
    if (atLineEnd() || *p == '\'' || *p == '*') return skipLine();
    // Three fields at most are used: the number at the start of each, the
    // rest of the field passed over. Blanks, TABs or semicolons separate
    // the columns; a line that is one field holding commas has its columns
    // separated by commas ("20,85.3,-10").
    const char* const start = p;
    NumberRead read[3];
    int count = ReadFields(p, end, ';', values, read);
    if (count == 1 && std::find(start, p, ',') != p) {
        p = start;
        count = ReadFields(p, end, ',', values, read);
    }
    skipLine();
    if (count < 2) return false;
    if ((read[0] != NumberRead::Value && read[0] != NumberRead::Text) || !(values[0] > 0)) return false;
    // A line that starts with a frequency is a measurement point: a field
    // of it that is text ("100 abc 0", "100 8O.5 0") or not a finite number
    // ("100 nan 0") is no value; read as its leading number or 0, or left
    // out, it drew a spike or a bridge through the spline.
    if (std::find(read, read + count, NumberRead::Text) != read + count ||
        std::find(read, read + count, NumberRead::NotFinite) != read + count) {
        if (notANumber) *notANumber = true;
        return false;
    }
    // An empty column reads as 0; a value too large for a curve makes the
    // line unusable.
    if (read[1] == NumberRead::TooLarge || read[2] == NumberRead::TooLarge) {
        if (tooLarge) *tooLarge = true;
        return false;
    }
    if (read[1] != NumberRead::Value) values[1] = 0;
    if (read[2] != NumberRead::Value) values[2] = 0;
    return true;
}

}  // namespace

bool ReadMeasuredPoint(std::string_view line, MeasuredPoint& point) {
    const char* p = line.data();
    double values[3];
    if (!ParseNumberLine(p, line.data() + line.size(), values)) return false;
    point.Frequency = values[0];
    point.Magnitude = values[1];
    point.Phase = values[2];
    return true;
}

bool IsMeasuredCurveExtension(const std::string& extension) {
    std::string e;
    for (char c : extension) e += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e == ".frd" || e == ".zma" || e == ".adx" || e == ".txt";
}

MeasuredColumns ReadCurveColumns(std::string_view bytes, bool adx) {
    // A file saved as UTF-16 holds a NUL beside every character, and a NUL
    // ends a line: read as text first, it keeps its points.
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF"))
        return ReadCurveColumns(DecodeText(std::string(bytes)), adx);
    MeasuredColumns columns;
    // Room for the lines the file's first 64 KiB promise, and a quarter more:
    // the columns are not copied as they grow (a file may hold millions of
    // lines), nor much room taken that is never used.
    const std::size_t sample = std::min<std::size_t>(bytes.size(), 65536);
    std::size_t marks = 1;
    for (std::size_t i = 0; i < sample; ++i) marks += IsLineEnd(bytes[i]) ? 1 : 0;
    const double perByte = static_cast<double>(marks) / static_cast<double>(std::max<std::size_t>(sample, 1));
    const std::size_t room = std::min(static_cast<std::size_t>(1.25 * perByte * static_cast<double>(bytes.size())) + 16,
                                      bytes.size() / 4 + 1);
    columns.Frequency.reserve(room);
    columns.Magnitude.reserve(room);
    columns.Phase.reserve(room);
    columns.Line.reserve(room);
    // A byte-order mark written by an editor would hide the first line's
    // frequency and drop the file's lowest point.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::size_t firstLine = 1;
    if (adx) {
        CurveLineReader reader(bytes);
        for (; firstLine <= 4 && !reader.AtEnd(); ++firstLine) reader.LeggiRiga();
        bytes.remove_prefix(reader.Position());
    }
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    double values[3];
    for (std::size_t line = firstLine; p < end; ++line) {
        bool tooLarge = false;
        bool notANumber = false;
        if (ParseNumberLine(p, end, values, &tooLarge, &notANumber)) {
            columns.Frequency.push_back(values[0]);
            columns.Magnitude.push_back(values[1]);
            columns.Phase.push_back(values[2]);
            columns.Line.push_back(line);
        } else if (tooLarge) {
            if (columns.TooLargeLine == 0) columns.TooLargeLine = line;
        } else if (notANumber && columns.NotANumberLine == 0) {
            columns.NotANumberLine = line;
        }
        // Past the end mark: CR LF counts as one.
        if (p < end) {
            const char mark = *p++;
            if (mark == '\r' && p < end && *p == '\n') ++p;
        }
    }
    return columns;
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

namespace {

// The first point whose log frequency, normalised to 0..1 over the file's
// range as the spline places them, is not above its neighbour's; 0 when
// every one is. The frequencies rise., normalised to 0..1 over the
// Neighbours more than a part in 1e9 apart are told apart whatever the
// rounding (their logarithms differ by over 4e-10, their errors are below
// 1e-12), so only closer ones are placed to be compared.
std::size_t FirstPositionNotRising(const std::vector<double>& frequency) {
    const std::size_t n = frequency.size();
    const double x0 = std::log10(frequency.front());
    const double span = std::log10(frequency.back()) - x0;
    auto position = [&](std::size_t i) { return i == n - 1 ? 1.0 : (std::log10(frequency[i]) - x0) / span; };
    for (std::size_t i = 1; i < n; ++i)
        if (!(frequency[i] > frequency[i - 1] * (1 + 1e-9)) && !(position(i) > position(i - 1))) return i;
    return 0;
}

// The line of the first value beyond `range`, a line left out for a value
// beyond single precision among them; 0 when there is none.
std::size_t FirstLineOutside(const MeasuredColumns& read, const MeasuredValueRange& range) {
    std::size_t line = read.TooLargeLine;
    for (std::size_t j = 0; j < read.Size(); ++j)
        if (!range.Within(read.Magnitude[j])) {
            if (line == 0 || read.Line[j] < line) line = read.Line[j];
            break;
        }
    return line;
}

}  // namespace

CurveFileError ReadMeasuredCurve(std::string_view bytes, bool adx, MeasuredCurve& out, std::size_t* errorLine,
                                 const MeasuredValueRange& range) {
    MeasuredColumns read = ReadCurveColumns(bytes, adx);
    auto refuse = [errorLine](CurveFileError error, std::size_t line) {
        if (errorLine) *errorLine = line;
        return error;
    };
    if (read.NotANumberLine > 0) return refuse(CurveFileError::NotANumber, read.NotANumberLine);
    if (const std::size_t line = FirstLineOutside(read, range); line > 0)
        return refuse(CurveFileError::OutsideRange, line);
    const std::vector<double>& frequency = read.Frequency;
    const std::size_t n = read.Size();
    if (n < 2) return CurveFileError::TooFewPoints;
    for (std::size_t j = 1; j < n; ++j)
        if (!(frequency[j] > frequency[j - 1])) return refuse(CurveFileError::NotRising, read.Line[j]);

    const int lo = GridPointAtOrAbove(frequency.front());
    const int hi = std::min(GridPointAtOrAbove(frequency.back()), kGridLast);
    if (lo > kGridLast || hi - lo < 1) return CurveFileError::OutsideGrid;
    // Frequencies a rounding apart count as repeated.
    if (const std::size_t j = FirstPositionNotRising(frequency); j > 0)
        return refuse(CurveFileError::NotRising, read.Line[j]);

    // Unwrapped before the spline, so that it never bridges a wrap.
    UnwrapPhase(read.Phase.data(), n);

    const std::size_t m = static_cast<std::size_t>(hi - lo + 1);
    std::vector<double> at(m), magnitudeOut(m), phaseOut(m);
    for (std::size_t k = 0; k < m; ++k) at[k] = std::log10(static_cast<double>(GridFrequency(lo + static_cast<int>(k))));
    const std::span<const double> values[2] = {read.Magnitude, read.Phase};
    const std::span<double> results[2] = {magnitudeOut, phaseOut};
    TensionSplineNear(n, [&](std::size_t i) { return std::log10(frequency[i]); }, values, kCurveTension, at,
                      results);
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
    out.Read = std::move(read);
    return CurveFileError::None;
}

}  // namespace zeph
