/*
 * Writes and reads a graph's settings and its curves as text with one value per line. The writer
 * puts the values in a fixed order and adds blank lines in reserved places. The reader walks the
 * same order, checks each value's kind and some ranges, and stops at the first bad line with a
 * message that names it. Both functions must keep the same order, so a field added to one goes
 * into the other at the same place.
 */
#include "graph/model/properties_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "common/text_record.h"

namespace zeph {

bool ValidGraphXMin(double xMin) { return xMin == 2 || xMin == 20 || xMin == 200; }

// The span must be a whole 1 to 6 decades that ends at or below 200 kHz, with a tiny tolerance for
// pow's rounding. xMin 20 with range 4 ends at 200000 and is accepted; with range 5 it ends at
// 2000000 and is refused. A NaN fails the first test.
bool ValidGraphXRange(double xMin, double xRange) {
    if (!(xRange >= 1) || xRange != std::floor(xRange) || xRange > 6) return false;
    return xMin * std::pow(10.0, xRange) <= 200000.0 * (1 + 1e-12);
}

bool ValidGraphSmoothing(std::int32_t smoothing) { return smoothing == 1 || smoothing == 3 || smoothing == 6; }

bool ValidGraphGridStyle(std::int32_t gridStyle) { return gridStyle >= 0 && gridStyle <= 3; }

namespace {

// Each value becomes one line ended by CR LF. Empty writes bare line ends that hold reserved
// places.
class LineWriter {
public:
    void Value(const Variant& v) { text_ += TextRecordWriter::Encode(v) + "\r\n"; }
    void Bool(bool v) { Value(Variant(v)); }
    void Long(std::int32_t v) { Value(Variant(static_cast<int>(v))); }
    void Single(float v) { Value(Variant(v)); }
    void Text(const std::string& v) { Value(Variant(v)); }
    void Empty(int count) {
        for (int i = 0; i < count; ++i) text_ += "\r\n";
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// A line ends at CR, LF or CR LF, and CR LF counts once. A last line without an ending is kept,
// and a final ending adds no empty line. "a\r\nb" gives "a","b", while "a\r\r" gives "a","".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Only blanks and tabs are trimmed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Compares without regard to ASCII letter case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Each read takes one line even when it fails. pos_ then holds the 1-based number of the line just
// read, and Fail reports that number.
class LineReader {
public:
    explicit LineReader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

    // Accepts #TRUE# or #FALSE# in any letter case. On failure `out` is left as it was.
    bool Bool(bool& out) {
        std::string_view s;
        if (!Next(s)) return false;
        s = Trim(s);
        if (EqualsNoCase(s, "#TRUE#")) out = true;
        else if (EqualsNoCase(s, "#FALSE#")) out = false;
        else return Fail("a Boolean");
        return true;
    }
    // The text is read as a long long and must then fit T. A curve's 16-bit Width refuses "40000"
    // as out of range, and from_chars refuses a leading '+'.
    template <typename T>
    bool Whole(T& out) {
        std::string_view s;
        if (!Next(s)) return false;
        s = Trim(s);
        long long v = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return Fail("a whole number");
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return Fail("a whole number in range");
        out = static_cast<T>(v);
        return true;
    }
    // Out-of-range text makes from_chars fail. Infinite values and those beyond float's largest
    // magnitude are refused as well.
    bool Single(float& out) {
        std::string_view s;
        if (!Next(s)) return false;
        s = Trim(s);
        double v = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) ||
            std::fabs(v) > std::numeric_limits<float>::max())
            return Fail("a number");
        out = static_cast<float>(v);
        return true;
    }
    // Blanks outside the quotes are trimmed and those inside are kept. A quote inside the text is
    // refused.
    bool Text(std::string& out) {
        std::string_view s;
        if (!Next(s)) return false;
        s = Trim(s);
        if (s.size() < 2 || s.front() != '"' || s.back() != '"') return Fail("a quoted text");
        s = s.substr(1, s.size() - 2);
        if (s.find('"') != std::string_view::npos) return Fail("a quoted text");
        out = std::string(s);
        return true;
    }
    // Skipped lines may hold anything; Skip fails only when the lines run out.
    bool Skip(int count) {
        std::string_view s;
        for (int i = 0; i < count; ++i)
            if (!Next(s)) return false;
        return true;
    }
    // Checks a value already stored by the previous read, so the message names that line.
    bool Check(bool ok, const char* what) { return ok || Fail(what); }
    const std::string& Error() const { return error_; }

private:
    bool Next(std::string_view& s) {
        if (pos_ >= lines_.size()) {
            error_ = "the file ends at line " + std::to_string(lines_.size()) + " of " +
                     std::to_string(kPropertiesFileLines);
            return false;
        }
        s = lines_[pos_++];
        return true;
    }
    bool Fail(const char* what) {
        error_ = "line " + std::to_string(pos_) + " does not hold " + what;
        return false;
    }

    std::vector<std::string_view> lines_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

// The layout is 15 header lines, then 34 lines per curve (20 values and 14 blanks), then 12 tail
// values and 9 blanks: 716 lines for 20 curves.
std::string FormatGraphProperties(const GraphSettings& s, const std::array<GraphCurve, kGraphCurves>& curves,
                                  std::int32_t rangeColor) {
    LineWriter w;
    w.Bool(s.GradientBackground);
    w.Long(s.BackColor);
    w.Long(s.GraphBackColor);
    w.Long(s.GridColor);
    w.Long(s.GridFineColor);
    w.Long(s.GridStyle);
    w.Bool(s.ScaleVisible);
    w.Text(s.Title);
    w.Long(s.TitleColor);
    w.Long(s.TitleVisible);
    w.Single(s.xMin);
    w.Single(s.xRange);
    w.Text(s.xAxisCaption);
    w.Bool(s.EnableCursor);
    w.Long(s.CursorColor);
    for (const GraphCurve& c : curves) {
        w.Long(c.Color);
        w.Long(c.Style);
        w.Bool(c.Autoscale);
        w.Long(c.ScaleMode);
        w.Single(c.YRange);
        w.Single(c.YMin);
        w.Single(c.YMinStep);
        w.Single(c.YMaxStep);
        w.Text(c.UDM);
        w.Text(c.Caption);
        w.Long(c.Width);
        w.Bool(c.Visible);
        w.Bool(c.Permanent);
        w.Bool(c.EnableScale);
        w.Bool(c.EnableSmoothing);
        w.Bool(c.Smoothed);
        w.Bool(c.PenUp);
        w.Bool(c.PenDown);
        w.Bool(c.EnablePenUp);
        w.Bool(c.EnablePenDown);
        w.Empty(14);
    }
    w.Bool(s.EnableSmoothing);
    w.Long(s.Smoothing);
    w.Bool(s.EnableGradient);
    w.Bool(s.EnableCurvesPermanent);
    w.Bool(s.EnableCurvesCaptionChange);
    w.Bool(s.EnableCurvesColorChange);
    w.Bool(s.EnablePenUp);
    w.Bool(s.EnablePenDown);
    w.Bool(s.EnableScaleChange);
    w.Bool(s.EnableColorsChange);
    w.Bool(s.EnableTitleChange);
    w.Long(rangeColor);
    w.Empty(9);
    return w.Take();
}

// Values go straight into `s` and `curves`, so on failure the fields read before the bad line are
// already replaced. Lines after the last expected one are ignored.
bool ParseGraphProperties(const std::string& text, GraphSettings& s, std::array<GraphCurve, kGraphCurves>& curves,
                          std::int32_t& rangeColor, std::string& error) {
    LineReader r(SplitLines(text));
    auto fail = [&] {
        error = r.Error();
        return false;
    };
    // Each range check follows right after its read, so the error names the line that holds the
    // bad value.
    if (!(r.Bool(s.GradientBackground) && r.Whole(s.BackColor) && r.Whole(s.GraphBackColor) &&
          r.Whole(s.GridColor) && r.Whole(s.GridFineColor) && r.Whole(s.GridStyle) &&
          r.Check(ValidGraphGridStyle(s.GridStyle), "a grid style 0 to 3") && r.Bool(s.ScaleVisible) &&
          r.Text(s.Title) && r.Whole(s.TitleColor) && r.Whole(s.TitleVisible) && r.Single(s.xMin) &&
          r.Check(ValidGraphXMin(s.xMin), "a lowest frequency of 2, 20 or 200 Hz") && r.Single(s.xRange) &&
          r.Check(ValidGraphXRange(s.xMin, s.xRange), "a span of whole decades within the grid") &&
          r.Text(s.xAxisCaption) && r.Bool(s.EnableCursor) && r.Whole(s.CursorColor)))
        return fail();
    for (GraphCurve& c : curves) {
        // Each curve must have a width of at least 1, and its 14 reserved lines are skipped
        // unread.
        if (!(r.Whole(c.Color) && r.Whole(c.Style) && r.Bool(c.Autoscale) && r.Whole(c.ScaleMode) &&
              r.Single(c.YRange) && r.Single(c.YMin) && r.Single(c.YMinStep) && r.Single(c.YMaxStep) &&
              r.Text(c.UDM) && r.Text(c.Caption) && r.Whole(c.Width) && r.Check(c.Width >= 1, "a width of 1 or more") &&
              r.Bool(c.Visible) && r.Bool(c.Permanent) && r.Bool(c.EnableScale) && r.Bool(c.EnableSmoothing) &&
              r.Bool(c.Smoothed) && r.Bool(c.PenUp) && r.Bool(c.PenDown) && r.Bool(c.EnablePenUp) &&
              r.Bool(c.EnablePenDown) && r.Skip(14)))
            return fail();
    }
    // The colour is read into a local, so `rangeColor` changes only when the whole file parses.
    std::int32_t range = 0;
    if (!(r.Bool(s.EnableSmoothing) && r.Whole(s.Smoothing) &&
          r.Check(ValidGraphSmoothing(s.Smoothing), "a smoothing of 1, 3 or 6") && r.Bool(s.EnableGradient) &&
          r.Bool(s.EnableCurvesPermanent) && r.Bool(s.EnableCurvesCaptionChange) &&
          r.Bool(s.EnableCurvesColorChange) && r.Bool(s.EnablePenUp) && r.Bool(s.EnablePenDown) &&
          r.Bool(s.EnableScaleChange) && r.Bool(s.EnableColorsChange) && r.Bool(s.EnableTitleChange) &&
          r.Whole(range) && r.Skip(9)))
        return fail();
    rangeColor = range;
    return true;
}

}  // namespace zeph
